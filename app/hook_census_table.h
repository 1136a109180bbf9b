// The hooks the client's code declares and calls, as app/hook_census_gen.py reads them from the
// sources at build time: each one's name, where it is declared, and whether it is filled now.
#pragma once

#include <functional>
#include <vector>

namespace ludra_app {

struct HookCensusEntry {
  const char* name;   // "Owner::Accessor", "Owner::Accessor().field" or "Owner::SetName(...)"
  const char* where;  // "path:line" of its declaration
  // Its declaration's comment says what the program does while it is unset (a built-in default
  // that tests replace, such as the protocol client).
  bool defaulted;
  std::function<bool()> filled;
  // A setter's hook (`Owner::SetName(...)`): the call that fills it ("path:line"; empty when no
  // source calls it), read from the sources, since its slot is out of reach. Null for a slot.
  const char* filledAt;
};

const std::vector<HookCensusEntry>& HookCensusTable();

}  // namespace ludra_app
