#pragma once
// The dialogs that explain failed server calls to the player, and where they lead.
#include <cstdint>
#include <functional>
#include <string>

#include "client/net/api/api_services.h"
#include "client/net/messages/envelope.h"

namespace Ludra {

struct ErrorCodeText {
  // The error-code line shown in dialogs: category and id.
  static std::string GetErrorCategoryAndIdText(int32_t category, int32_t errorId);
};

struct ServerErrorPopups {
  static void OpenNetworkErrorToMoveScreenPopup(int32_t code, SceneReloadType reloadType);
  static void OpenNetworkErrorLimitPopup(int32_t code, std::function<void()> onRetry);
  static void OpenApiErrorPopup(const ApiInfo& info, std::function<void()> onBackSpot);
  static void OpenApiErrorServerRetryPopup(std::function<void()> onRetry);
  static void OpenUnexpectedErrorPopup(std::function<void()> onRetry);
  static void OpenSessionErrorPopup();
  // A request the server refused with a result code (status 3) that its caller has no answer of
  // its own for: the connection error dialog ("ConnectionError", "ApiInfoStatusErrorDialog" and
  // the code after "ErrorID"), in front, with one button; `onClosed` runs once it is gone.
  static void OpenResultCodePopup(int32_t code, std::function<void()> onClosed);
  static void OpenAccountStopErrorPopup(const std::string& endPoint, std::function<void()> onBackSpot);
  static void MoveTitle();
  static void MoveMypage();
  static void MoveBetweenTitleToMypage();
  static void MoveMultiLobby();
  static void MoveWorldRaidTop();

  // Only http and https pages are opened from a server-sent dialog.
  static bool IsOpenableUrl(const std::string& url);
  // The number with three-digit group separators; a text that is not a number stays as it is.
  static std::string PlayerCodeText(const std::string& playerCode);
};

}  // namespace Ludra
