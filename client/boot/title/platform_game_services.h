#pragma once
// The client's side of the platform's game services, as far as the account link needs it
// (sign-in, the signed-in user's ID and ID token), and what the account popups need of the
// device's account and the transport. Kept apart from the popups: the transport's headers and
// the UI framework's declare names of the same spelling.
#include <cstdint>
#include <functional>
#include <string>

namespace Ludra {

class PlatformGametServicesManager {
 public:
  // Calls `callback(true)` at once when the local user is already signed in; otherwise signs
  // the user in and calls back with the result.
  static void Auth(std::function<void(bool)> callback);
  static std::string GetUserId();  // empty while signed out
  // The platform's proof of the signed-in user that the server checks; empty while signed out.
  static std::string GetIdToken();
};

struct PlatformGameServicesAuthState {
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
