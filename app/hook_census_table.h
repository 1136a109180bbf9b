// The hooks the client's code declares and calls, as app/hook_census_gen.py reads them from the
// sources at build time: each one's name, where it is declared, and whether it is filled now.
#pragma once

#include <functional>
#include <vector>

namespace ludra_app {

struct HookCensusEntry {
  const char* name;   // "Owner::Accessor" or "Owner::Accessor().field"
  const char* where;  // "path:line" of its declaration
  // Its declaration's comment says what the program does while it is unset (a built-in default
  // that tests replace, such as the protocol client).
  bool defaulted;
  std::function<bool()> filled;
};

const std::vector<HookCensusEntry>& HookCensusTable();

}  // namespace ludra_app
