#pragma once
// The client's side of the platform's game services, as far as the account link needs it
// (sign-in, the signed-in user's ID and ID token), and what the account popups need of the
// device's account and the transport. Kept apart from the popups: the transport's headers and
// the UI framework's declare names of the same spelling.
#include <cstdint>
#include <utility>
#include <functional>
#include <optional>
#include <string>

namespace Ludra {

// The identity-verification data of a signed-in player on the platforms that have it.
struct IdentityVerificationRecord {
  IdentityVerificationRecord(std::string publicKeyUrl, uint64_t timestamp, std::string signature, std::string salt,
                             std::string playerId, std::string alias, std::string bundleId)
      : PublicKeyUrl(std::move(publicKeyUrl)), Timestamp(timestamp), Signature(std::move(signature)), Salt(std::move(salt)),
        PlayerID(std::move(playerId)), Alias(std::move(alias)), BundleID(std::move(bundleId)) {}
  std::string PublicKeyUrl;
  uint64_t Timestamp;
  std::string Signature, Salt, PlayerID, Alias, BundleID;
};

class PlatformGametServicesManager {
 public:
  // The achievements that mirror the player's progress, as the game services console names them.
  static constexpr const char* AchievementIdTutorialComplete = "CgkIludra0achv001";
  static constexpr const char* AchievementIdLevel5 = "CgkIludra0achv005";
  static constexpr const char* AchievementIdLevel10 = "CgkIludra0achv010";
  static constexpr const char* AchievementIdLevel15 = "CgkIludra0achv015";
  static constexpr const char* AchievementIdLevel20 = "CgkIludra0achv020";
  static constexpr const char* AchievementIdLevel30 = "CgkIludra0achv030";
  static constexpr const char* AchievementIdLevel40 = "CgkIludra0achv040";
  static constexpr const char* AchievementIdLevel50 = "CgkIludra0achv050";
  // The identity-verification record of the signed-in player; this platform has none, so it
  // stays empty.
  static inline std::optional<IdentityVerificationRecord> GameCenterAuthData;

  static bool IsAuthenticated();
  // Calls `callback(true)` at once when the local user is already signed in; otherwise sets the
  // client up, signs the user in and calls back with the result.
  static void Auth(std::function<void(bool)> callback);
  static void SignOut();
  // Reports one achievement's progress while signed in; dropped silently otherwise.
  static void SendAchievementProgress(const std::string& achievementKey, float percent, std::function<void(bool)> callBack);
  // Signs in, reports the achievements reached and opens the platform's achievements view; a
  // failed sign-in opens the sign-in error popup.
  static void ShowAchievementsUI();
  // Reports (again) the achievements the player has reached: the tutorial's once it is over, then
  // each level threshold up to the first one the player's level is below.
  static void UpdateAchievements();
  static std::string GetUserId();  // empty while signed out
  // The platform's proof of the signed-in user that the server checks; empty while signed out.
  static std::string GetIdToken();
};

struct IdentitySignatureGenerator {
  static constexpr const char* kUnsupportedReason = "identity verification is not available on this platform";
  // This platform has no identity verification: `onFailed` at once with the reason.
  static void Generate(std::function<void(const IdentityVerificationRecord&)> OnSucceeded,
                       std::function<void(const std::string&)> OnFailed);
};

struct PlatformGameServicesAuthState {
  // Set once a sign-in attempt has completed, whatever its result.
  static bool& IsAuth();
  // The sign-in failure popup; `closeAction` runs once it is gone.
  static void OpenAuthErrorPopup(std::function<void()> closeAction);
};

// The account the link flows read and write on the device.
struct TitleAccountAccess {
  static std::string CurrentPlayerCode();
  // Stores the restored account (written to the host save data at once), makes it the
  // session's player and ends the saved tutorial (step 1000).
  static void StoreRestoredAccount(const std::string& clientId, const std::string& playerCode);
  // The transport's error-code line (category and id) for a failure popup.
  static std::string ErrorCategoryAndIdText(int32_t category, int32_t errorId);
};

}  // namespace Ludra
