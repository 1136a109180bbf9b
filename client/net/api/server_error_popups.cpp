/*
 * Turns failed requests into dialogs and ties their buttons to what happens next: a retry, a scene
 * reload, a browser page or a return to the caller. The fixed popups fill in localized texts and
 * an error number, while OpenApiErrorPopup builds its dialog from the server's result block and
 * falls back to local texts by status and code. Nothing here blocks: a popup is handed to the
 * installed UI and the flow goes on in its button handlers or in `destroyedAction`, so whatever
 * those need is captured by value.
 */
#include "client/net/api/server_error_popups.h"

#include <memory>

#include "client/core/util/action_extensions.h"
#include "client/net/api/net_log.h"
#include "client/net/messages/api_result_codes.h"

namespace Ludra {
namespace {

// Looked up on each call rather than kept, so a handler that runs later reaches the UI installed
// at that moment.
IApiUi& Ui() { return ApiServices::Ui(); }
std::string L(const std::string& key) { return Ui().Localize(key); }

void Warn(const std::string& method, const std::string& text) {
  NetLog::LogAutoFormat(engine::LogType::Warning, "ServerErrorPopups", method, "{0}", {text});
}

std::string ConvertBackSlashNewLine(std::string s) {
  // Replaces the two characters backslash and n with one real line break. The search resumes at
  // the break just written, which cannot match again, so the loop ends.
  for (size_t p = 0; (p = s.find("\\n", p)) != std::string::npos;) s.replace(p, 2, "\n");
  return s;
}

// Retry / ToTitle pair: "ToTitle" reloads at once; "Retry" only marks the choice and the re-send
// runs when the dialog has gone.
void OpenRetryOrTitle(const std::string& title, const std::string& text, std::function<void()> onRetry) {
  // The button handler and `destroyedAction` are separate closures that run after this function
  // has returned, so they share the choice through a heap flag. If the dialog goes away without
  // Retry, the flag stays false and nothing is sent again.
  auto retry = std::make_shared<bool>(false);
  PopupContent p;
  p.title = L(title);
  p.text = text;
  p.buttons.push_back({L("Retry"), true, [retry] { *retry = true; }});
  p.buttons.push_back({L("ToTitle"), true, [] { ServerErrorPopups::MoveTitle(); }});
  p.destroyedAction = [retry, onRetry] {
    if (*retry) Zel::Common::SafeCall(onRetry);
  };
  Ui().OpenPopup(std::move(p));
}

}  // namespace

std::string ErrorCodeText::GetErrorCategoryAndIdText(int32_t category, int32_t errorId) {
  // Category 4 with id 500 gives a new line holding the localized label and "4-500".
  return "\n" + L("ErrorCodeLabel") + " " + std::to_string(category) + "-" + std::to_string(errorId);
}

bool ServerErrorPopups::IsOpenableUrl(const std::string& url) {
  auto starts = [&](const char* scheme) {
    std::string s(scheme);
    if (url.size() <= s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != s[i]) return false;
    return true;
  };
  if (!(starts("http://") || starts("https://"))) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // one plain URL, no spaces or control characters
  return true;
}

std::string ServerErrorPopups::PlayerCodeText(const std::string& playerCode) {
  if (playerCode.empty()) return playerCode;
  size_t start = playerCode[0] == '-' ? 1 : 0;
  if (start == playerCode.size()) return playerCode;
  // Anything but digits after an optional minus is returned as it came, so a code that is not a
  // number is shown unchanged.
  for (size_t i = start; i < playerCode.size(); ++i)
    if (playerCode[i] < '0' || playerCode[i] > '9') return playerCode;
  std::string digits = playerCode.substr(start), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the count of digits left is a multiple of three. For "1234567" that is
    // at i = 1 (6 left) and i = 4 (3 left), giving "1,234,567"; `i > 0` stops "123456" from
    // starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return (start ? "-" : "") + out;
}

void ServerErrorPopups::MoveTitle() { Ui().ReloadScene(SceneReloadType::ToTitle); }
void ServerErrorPopups::MoveMypage() { Ui().ReloadScene(SceneReloadType::ToMyPage); }
void ServerErrorPopups::MoveBetweenTitleToMypage() { Ui().ReloadScene(SceneReloadType::ToBetweenTitleToMypage); }
void ServerErrorPopups::MoveMultiLobby() { Ui().ReloadScene(SceneReloadType::ToMultiLobby); }
void ServerErrorPopups::MoveWorldRaidTop() { Ui().MoveRaidEventTop(); }

void ServerErrorPopups::OpenNetworkErrorToMoveScreenPopup(int32_t code, SceneReloadType reloadType) {
  PopupContent p;
  p.title = L("ApiNetworkErrorTitle");
  p.text = L("ApiInfoStatusErrorToTitle") + ErrorCodeText::GetErrorCategoryAndIdText(4, code);
  p.buttons.push_back({L("ToTitle"), true, nullptr});
  // The button has no handler of its own; the reload hangs on the closing of the popup, so it
  // follows however the dialog was closed.
  p.destroyedAction = [reloadType] { Ui().ReloadScene(reloadType); };
  Ui().OpenPopup(std::move(p));
}

void ServerErrorPopups::OpenNetworkErrorLimitPopup(int32_t code, std::function<void()> onRetry) {
  Warn("OpenNetworkErrorLimitPopup", "network error limit: " + std::to_string(code));
  // The title is passed as a key and localized by the helper, but the text must arrive localized
  // because the error number is already appended to it.
  OpenRetryOrTitle("ApiNetworkErrorTitle", L("ApiNetworkErrorText") + ErrorCodeText::GetErrorCategoryAndIdText(4, code),
                   std::move(onRetry));
}

void ServerErrorPopups::OpenApiErrorServerRetryPopup(std::function<void()> onRetry) {
  Warn("OpenApiErrorServerRetryPopup", "server retry limit");
  OpenRetryOrTitle("ApiServerRetryErrorTitle", L("ApiServerRetryErrorText") + ErrorCodeText::GetErrorCategoryAndIdText(5, 1),
                   std::move(onRetry));
}

void ServerErrorPopups::OpenUnexpectedErrorPopup(std::function<void()> onRetry) {
  Warn("OpenUnexpectedErrorPopup", "unexpected response");
  PopupContent p;
  p.title = L("ApiUnexpectedErrorTitle");
  p.text = L("ApiUnexpectedErrorText") + ErrorCodeText::GetErrorCategoryAndIdText(6, 1);
  // The retry runs straight from the button here, not after the dialog has gone as in
  // OpenRetryOrTitle.
  p.buttons.push_back({L("Retry"), true, [onRetry] { Zel::Common::SafeCall(onRetry); }});
  p.buttons.push_back({L("ToTitle"), true, [] { MoveTitle(); }});
  Ui().OpenPopup(std::move(p));
}

void ServerErrorPopups::OpenResultCodePopup(int32_t code, std::function<void()> onClosed) {
  NetLog::LogAutoFormat(engine::LogType::Log, "ServerErrorPopups", "OpenResultCodePopup", "{0}",
                        {"refused with code " + std::to_string(code)});
  PopupContent p;
  p.kind = PopupKind::SimpleDynamicFontM;
  p.title = L("ConnectionError");
  p.text = L("ApiInfoStatusErrorDialog") + "\n" + L("ErrorID") + std::to_string(code);
  p.buttons.push_back({L("ApiErrorDialogButton"), true, nullptr});
  p.destroyedAction = [onClosed] { Zel::Common::SafeCall(onClosed); };
  Ui().OpenPopup(std::move(p));
}

void ServerErrorPopups::OpenSessionErrorPopup() {
  PopupContent p;
  p.title = L("ApiSessionErrorTitle");
  p.text = L("ApiSessionErrorMassage");
  p.buttons.push_back({L("ToTitle"), true, [] { MoveTitle(); }});
  Ui().OpenPopup(std::move(p));
}

void ServerErrorPopups::OpenAccountStopErrorPopup(const std::string& endPoint, std::function<void()> onBackSpot) {
  Warn("OpenAccountStopErrorPopup", "account stopped at " + endPoint);
  PopupContent p;
  p.title = L("AccountStopTitle");
  p.text = L("AccountStopText") + PlayerCodeText(ApiServices::Session().PlayerCode());
  p.buttons.push_back({L("ConfirmText"), true, [endPoint, onBackSpot] {
                         Ui().RunActAccount([endPoint, onBackSpot] {
                           // A stopped account found during login returns to the caller through
                           // `onBackSpot`; at another endpoint the player is sent to the title.
                           // Either step waits until the account request has completed.
                           if (endPoint == ApiConst::LoginEndPoint)
                             Zel::Common::SafeCall(onBackSpot);
                           else
                             MoveTitle();
                         });
                       }});
  Ui().OpenPopup(std::move(p));
}

void ServerErrorPopups::OpenApiErrorPopup(const ApiInfo& info, std::function<void()> onBackSpot) {
  const DialogInfo dialog = info.Dialog.value_or(DialogInfo{});
  const int32_t status = info.Status, code = info.Code;
  // These two codes change the fallback text, the title, the default button label and the target
  // of status 1, so they are worked out once up front.
  const bool raidClosed = code == ToInt(ApiError::InfoCodeRaidNotOpen) || code == ToInt(ApiError::InfoCodeRaidNotOpenTime);

  std::string title = dialog.Title.value_or("");
  if (title.empty()) title = L("ApiErrorDefaultTitle");
  std::string text = dialog.Message.value_or("");
  if (text.empty()) {
    switch (status) {
      case 1:
        text = code == ToInt(ApiError::InfoCodeRaidNotOpen)       ? L("ApiErrorRaidNotOpenText")
               : code == ToInt(ApiError::InfoCodeRaidNotOpenTime) ? L("ApiErrorRaidNotOpenTimeText")
                                                                  : L("ApiErrorToTitleText");
        break;
      case 2:
        if (code == ToInt(ApiError::InfoCodeRewardLimit)) {
          // `title` already holds the general default by now, so the server's own field is checked
          // again to keep a title it did send.
          if (dialog.Title.value_or("").empty()) title = L("ApiErrorRewardLimitTitle");
          text = L("ApiErrorRewardLimitText");
        } else {
          text = L("ApiErrorDialogText");
        }
        break;
      case 5: text = L("ApiErrorToMypageText"); break;
      case 6: text = L("ApiErrorToBetweenTitleAndMypageText"); break;
      case 7: text = L("ApiErrorToMultiLobbyText"); break;
      default: break;
    }
  }
  // Done after the defaults, so a closed raid shows no title even when the server sent one.
  if (raidClosed) title.clear();
  std::string okLabel = dialog.ButtonText.value_or("");
  if (okLabel.empty()) {
    switch (status) {
      case 1: okLabel = raidClosed ? L("ApiErrorRaidTopButton") : L("ApiErrorToTitleButton"); break;
      case 2: okLabel = L("ApiErrorDialogButton"); break;
      case 5:
      case 6: okLabel = L("ApiErrorToMypageButton"); break;
      case 7: okLabel = L("ApiErrorToMultiLobbyButton"); break;
      default: break;
    }
  }
  // Appended after the fallback was chosen, so server texts and local ones both carry the number
  // when the flag is 1.
  if (dialog.CodeShowFlg == 1) text += ErrorCodeText::GetErrorCategoryAndIdText(7, code);
  text = ConvertBackSlashNewLine(text);
  Warn("OpenApiErrorPopup", text);

  // Stays empty for the other statuses, such as 2 and 8, whose button then has no action of its
  // own.
  std::function<void()> confirm;
  switch (status) {
    case 1: confirm = raidClosed ? std::function<void()>(MoveWorldRaidTop) : std::function<void()>(MoveTitle); break;
    case 5: confirm = MoveMypage; break;
    case 6: confirm = MoveBetweenTitleToMypage; break;
    case 7: confirm = MoveMultiLobby; break;
    default: break;
  }

  std::function<void()> refuse;
  std::string refuseLabel;
  // Replaces title, text and label whatever the server sent, and drops the error number added
  // above. The second button opens the purchase page if its URL passes the check, then runs
  // `confirm` either way, so both buttons end in the same step.
  if (code == ToInt(ApiError::InfoCodeVelkPointBalanceShortage)) {
    title = L("VelkPointShortageTitle");
    text = L("VelkPointShortageText");
    okLabel = L("VelkPointShortageConfirm");
    refuseLabel = L("VelkPointShortagePurchase");
    refuse = [confirm] {
      const std::string& url = ApiConfig::VelkPointPurchaseUrl();
      if (IsOpenableUrl(url)) Ui().OpenBrowzer(url);
      Zel::Common::SafeCall(confirm);
    };
  }

  // A type the client does not know is shown as a dialog with buttons.
  int32_t type = dialog.Type;
  if (type != 0 && type != 1 && type != 2) type = 0;

  PopupContent p;
  p.title = title;
  p.text = text;
  // This kind gets no buttons, so `confirm` is run by the closing of the popup instead.
  if (type == 1) {
    p.kind = PopupKind::AutoCloseDynamicFontM;
    p.destroyedAction = [confirm] { Zel::Common::SafeCall(confirm); };
    Ui().OpenPopup(std::move(p));
    return;
  }
  p.kind = PopupKind::SimpleDynamicFontM;
  p.closeButton = type == 2;
  const std::string url = dialog.Url.value_or("");
  // A link takes precedence over the purchase pair: with a URL present, the dialog has one button,
  // and `refuse` is not offered.
  if (!url.empty()) {
    // The button opens a second dialog that asks before leaving the game. Confirming it runs
    // `confirm` even when the URL was rejected, so the player still moves on; its close button
    // goes to the title instead.
    p.buttons.push_back({okLabel, true, [url, confirm] {
                           PopupContent link;
                           link.title = L("ToExternalLinkPopupTitle");
                           link.text = L("OutlinkOpenText");
                           link.closeButton = true;
                           link.onCloseButton = [] { MoveTitle(); };
                           link.buttons.push_back(
                               {L("ConfirmText"), true, [url, confirm] {
                                  if (IsOpenableUrl(url))
                                    Ui().OpenBrowzer(url);
                                  else
                                    engine::Debug::LogWarning(
                                        "ServerErrorPopups: a dialog link that is not an http or https page was not opened");
                                  Zel::Common::SafeCall(confirm);
                                }});
                           Ui().OpenPopup(std::move(link));
                         }});
  } else if (refuse) {
    p.buttons.push_back({okLabel, true, confirm});
    p.buttons.push_back({refuseLabel, true, refuse});
  } else {
    p.buttons.push_back({okLabel, true, confirm});
  }
  // For these two statuses `confirm` is empty, and control returns to the caller once this dialog
  // has closed. It is bound to the first dialog, not to the link dialog that its button may open.
  if (status == 2 || status == 8) p.destroyedAction = [onBackSpot] { Zel::Common::SafeCall(onBackSpot); };
  Ui().OpenPopup(std::move(p));
}

}  // namespace Ludra
