// The hooks the code declares, as app/hook_census_gen.py reads them from the sources at build
// time: each one's name, where it is declared, and whether it is filled now; and each function
// slot kept in static storage in another shape than a hook, which the census refuses.
#pragma once

#include <functional>
#include <vector>

namespace ludra_app {

struct HookCensusEntry {
  const char* name;   // "Owner::Accessor()" or "Owner::Accessor().field"
  const char* where;  // "path:line" of its declaration
  // Its declaration's comment (or its hooks struct's) says what the program does while it is
  // unset (a built-in default that tests replace, such as the protocol client).
  bool defaulted;
  std::function<bool()> filled;
};

struct HookCensusStray {
  const char* name;   // "Owner::Name()", "Owner::Accessor().field" or "Owner::SetName(...)"
  const char* where;  // "path:line" of its declaration
  const char* shape;  // what it is instead of an engine::Hook
};

const std::vector<HookCensusEntry>& HookCensusTable();
const std::vector<HookCensusStray>& HookCensusStrays();

}  // namespace ludra_app
