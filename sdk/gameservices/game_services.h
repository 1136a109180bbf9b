#pragma once
// Stand-in for the platform's game services: a signed-in player (or none), sign-in and sign-out,
// and an ID token that a server can check. The token is "<user id>.<hex HMAC-SHA256 of the
// user id under the shared token key>"; the key is a setting shared with the loopback server
// (default kDefaultTokenKey). Every request is recorded; tokens are never written to the record.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk::gameservices {

inline constexpr const char* kDefaultTokenKey = "ludra-platform-token-key";

class GameServices {
 public:
  // The player the platform would sign in (none: every sign-in fails). Reset each engine run.
  static void SetPlatformUser(std::optional<std::string> userId);
  static void SetTokenKey(std::string key);
  static const std::string& TokenKey();

  // Answers in the next frame.
  static void SignIn(std::function<void(bool success)> done);
  static void SignOut();
  static bool IsSignedIn();
  static std::string AccountId();  // empty when signed out
  static std::string IdToken();    // empty when signed out

  // The client's set-up before a sign-in: made the default social platform, initialised with the
  // default configuration, its debug log off (each recorded).
  static void Activate();
  // Reports an achievement's progress (signed in only; answers in the next frame, false when
  // signed out). Recorded as "Progress <key> <percent>".
  static void ReportProgress(const std::string& key, float percent, std::function<void(bool)> done);
  // Opens the platform's achievements view (recorded).
  static void ShowAchievementsView();

  static std::string MakeIdToken(const std::string& userId, const std::string& key);
  // True (and `userId` set) when the token was made under `key`; compared in constant time.
  static bool VerifyIdToken(const std::string& token, const std::string& key, std::string* userId = nullptr);

  static const std::vector<std::string>& Records();
};

}  // namespace sdk::gameservices
