/*
 * Keeps one shared set of shop entry hooks, built on first use.
 */
#include "client/screens/shop_entry.h"

#include "engine/run_reset_value.h"

namespace Ludra {

ShopEntryServices& ShopEntryServices::Get() {
  static engine::RunResetValue<ShopEntryServices> services;
  return *services;
}

}  // namespace Ludra
