/*
 * Keeps one shared opener and passes it the player and the `changed` callback; with none
 * installed, `changed` is dropped unrun and the warning names the player code, or an empty text
 * without one.
 */
#include "client/screens/services/player_information_services.h"

#include "client/core/log/debug_log.h"
#include "engine/run_reset_value.h"

namespace Ludra {

PlayerInformationServices& PlayerInformationServices::Get() {
  static engine::RunResetValue<PlayerInformationServices> services;
  return *services;
}

void PlayerInformationServices::Open(const SupporterInfo& player, std::function<void()> changed) {
  auto& open = Get().open;
  if (!open) {
    Zel::Common::DebugLog::LogWarning("player information: no popup installed for " + player.PlayerCode.value_or(""));
    return;
  }
  open(player, std::move(changed));
}

}  // namespace Ludra
