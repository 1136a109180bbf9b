/*
 * Wraps the platform's game services SDK for sign-in and achievements, and gives the account
 * popups access to the stored player and the session. Showing the achievements goes through Auth
 * first, then reports progress and opens the view; progress calls test the sign-in themselves and
 * do nothing while signed out.
 */
#include "client/boot/title/platform_game_services.h"

#include "client/data/user/data_manager.h"
#include "client/net/api/api_services.h"
#include "client/net/api/server_error_popups.h"
#include "engine/run_reset_value.h"
#include "sdk/gameservices/game_services.h"

namespace Ludra {

using sdk::gameservices::GameServices;

bool PlatformGametServicesManager::IsAuthenticated() { return GameServices::IsSignedIn(); }

void PlatformGametServicesManager::Auth(std::function<void(bool)> callback) {
  if (GameServices::IsSignedIn()) {
    if (callback) callback(true);
    return;
  }
  GameServices::Activate();
  GameServices::SignIn([callback = std::move(callback)](bool ok) {
    // Set before the callback runs, so the callback already sees it, and set for a failed sign-in
    // too. The short cut above leaves it as it was.
    PlatformGameServicesAuthState::IsAuth() = true;
    if (callback) callback(ok);
  });
}

void PlatformGametServicesManager::SignOut() {
  if (GameServices::IsSignedIn()) GameServices::SignOut();
}

void PlatformGametServicesManager::SendAchievementProgress(const std::string& achievementKey, float percent,
                                                           std::function<void(bool)> callBack) {
  // The callback is not called on this path, so a caller must not wait for it to learn that the
  // report is over.
  if (!GameServices::IsSignedIn()) return;
  GameServices::ReportProgress(
      achievementKey, percent, callBack ? std::move(callBack) : [](bool) {});
}

void PlatformGametServicesManager::ShowAchievementsUI() {
  Auth([](bool ok) {
    if (!ok) {
      PlatformGameServicesAuthState::OpenAuthErrorPopup(nullptr);
      return;
    }
    UpdateAchievements();
    GameServices::ShowAchievementsView();
  });
}

void PlatformGametServicesManager::UpdateAchievements() {
  const auto& player = DataManager::PlayerData();
  // Without a stored player or its player info there is no level to judge, so nothing is sent.
  if (!GameServices::IsSignedIn() || !player || !TutorialStateHelper::IsPlayerInfo()) return;
  const int32_t level = player->PlayerInfo.Level;
  if (!TutorialStateHelper::IsTutorialPlaying()) SendAchievementProgress(AchievementIdTutorialComplete, 100.0f, nullptr);
  const std::pair<int32_t, const char*> thresholds[] = {
      {5, AchievementIdLevel5},   {10, AchievementIdLevel10}, {15, AchievementIdLevel15}, {20, AchievementIdLevel20},
      {30, AchievementIdLevel30}, {40, AchievementIdLevel40}, {50, AchievementIdLevel50}};
  // The break relies on the table rising by level. Level 12 reports 5 and 10 and stops at 15;
  // level 50 runs through all seven.
  for (const auto& [atLeast, id] : thresholds) {
    if (level < atLeast) break;
    SendAchievementProgress(id, 100.0f, nullptr);
  }
}

void IdentitySignatureGenerator::Generate(std::function<void(const IdentityVerificationRecord&)>,
                                          std::function<void(const std::string&)> OnFailed) {
  if (OnFailed) OnFailed(kUnsupportedReason);
}

bool& PlatformGameServicesAuthState::IsAuth() {
  static engine::RunResetValue<bool> isAuth;
  return *isAuth;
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
  // Comes after the assignment above because the session takes its code from the stored player.
  ApiServices::Session().SetPlayerCode(player.PlayerCode);
  TutorialStateHelper::LocalSaveDataTutorialPlayingClear();
}

std::string TitleAccountAccess::ErrorCategoryAndIdText(int32_t category, int32_t errorId) {
  return ErrorCodeText::GetErrorCategoryAndIdText(category, errorId);
}

}  // namespace Ludra
