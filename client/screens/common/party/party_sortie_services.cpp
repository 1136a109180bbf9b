/*
 * Hands every caller the same services object, kept in a function-local static built on first
 * call.
 */
#include "client/screens/common/party/party_sortie_services.h"

#include "engine/run_reset_value.h"

namespace Ludra {

PartySortieServices& PartySortieServices::Get() {
  static engine::RunResetValue<PartySortieServices> services;
  return *services;
}

}  // namespace Ludra
