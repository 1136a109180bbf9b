#include "client/features/friend/player_information_popup.h"

#include "client/core/log/debug_log.h"
#include "client/screens/services/player_information_services.h"
#include "engine/run_reset_value.h"

namespace Ludra {

std::vector<PlayerInformationPopup::Shown>& PlayerInformationPopup::ShownRequests() {
  static engine::RunResetValue<std::vector<Shown>> shown;
  return *shown;
}

void PlayerInformationPopup::SetFriendData(std::shared_ptr<const PlayerInformationModel> data, std::function<void()> changed) {
  Zel::Common::DebugLog::Log("PlayerInformationPopup: " + (data ? data->PlayerCode : std::string()));
  ShownRequests().push_back({std::move(data), std::move(changed)});
}

void PlayerInformationPopup::Install() {
  PlayerInformationServices::Get().open = [](const SupporterInfo& player, std::function<void()> changed) {
    SetFriendData(std::make_shared<PlayerInformationModel>(player, false), std::move(changed));
  };
}

}  // namespace Ludra
