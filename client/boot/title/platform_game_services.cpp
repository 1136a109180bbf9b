#include "client/boot/title/platform_game_services.h"

#include "client/data/user/data_manager.h"
#include "client/net/api/api_services.h"
#include "client/net/api/server_error_popups.h"
#include "sdk/gameservices/game_services.h"

namespace Ludra {

using sdk::gameservices::GameServices;

void PlatformGametServicesManager::Auth(std::function<void(bool)> callback) {
  if (GameServices::IsSignedIn()) {
    if (callback) callback(true);
    return;
  }
  GameServices::SignIn(std::move(callback));
}

std::string PlatformGametServicesManager::GetUserId() { return GameServices::AccountId(); }
std::string PlatformGametServicesManager::GetIdToken() { return GameServices::IdToken(); }

std::string TitleAccountAccess::CurrentPlayerCode() {
  const auto& player = DataManager::PlayerData();
  return player ? player->PlayerCode.Get() : std::string();
}

void TitleAccountAccess::StoreRestoredAccount(const std::string& clientId, const std::string& playerCode) {
  PlayerData& player = DataManager::MutablePlayerData();
  player.ClientId = clientId;
  player.PlayerCode = playerCode;
  ApiServices::Session().SetPlayerCode(player.PlayerCode);
  TutorialStateHelper::LocalSaveDataTutorialPlayingClear();
}

std::string TitleAccountAccess::ErrorCategoryAndIdText(int32_t category, int32_t errorId) {
  return ErrorCodeText::GetErrorCategoryAndIdText(category, errorId);
}

}  // namespace Ludra
