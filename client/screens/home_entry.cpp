/*
 * Gives every caller the same services object, held in a function-local static.
 */
#include "client/screens/home_entry.h"

#include "engine/run_reset_value.h"

namespace Ludra {

HomeEntryServices& HomeEntryServices::Get() {
  static engine::RunResetValue<HomeEntryServices> services;
  return *services;
}

}  // namespace Ludra
