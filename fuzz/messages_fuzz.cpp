// Arbitrary bytes decoded as the envelope of every response type of the end-point table.
// Anything may be rejected; nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#define LUDRA_FUZZ_GROUP(g) void FuzzDecode_##g(const std::string& text);
LUDRA_FUZZ_GROUPS
#undef LUDRA_FUZZ_GROUP

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
#define LUDRA_FUZZ_GROUP(g) FuzzDecode_##g(text);
  LUDRA_FUZZ_GROUPS
#undef LUDRA_FUZZ_GROUP
  return 0;
}
