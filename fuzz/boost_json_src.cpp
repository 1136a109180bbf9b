// Boost.JSON compiled into each fuzz target with the sanitizers and coverage of the fuzz preset:
// the system's library is not instrumented, so without this copy the fuzzer sees none of the
// parser's branches and grows no JSON beyond what its seeds hold. The target's own definitions
// take precedence over the shared library's.
#include <boost/json/src.hpp>
