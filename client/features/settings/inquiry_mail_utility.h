#pragma once
// Support mail from the help pages: a link of the help page sends the app a message whose
// "kind" argument names the inquiry; the composer opens with that kind's subject and a body
// holding the player's code, the device model and the app version, the log archive attached.
#include <cstdint>
#include <functional>
#include <string>

#include "sdk/webview/web_view.h"

namespace Ludra {

class InquiryMailUtility {
 public:
  enum MailId : int32_t { BugReportId = 1, DataTransferId = 2, UserOpinionId = 3, AccountFriezetId = 4, SettlementId = 5 };
  static constexpr const char* KindArgument = "kind";
  static constexpr const char* MailerNotSettingTitleKey = "MailerNotSettingPopupTitle";
  static constexpr const char* MailerNotSettingTextKey = "MailerNotSettingPopupText";

  // Settings of the build.
  static std::string& MailAddress();
  static std::string& MailProviderName();
  // The localisation keys of a kind's subject and body ("InquiryMailSubject3", "InquiryMailBody3").
  static std::string SubjectKey(int32_t kind);
  static std::string BodyKey(int32_t kind);

  // One page message (a "ludra-webview://…" link); `callback` gets false only when no mail can be
  // composed. A message of another scheme, without a kind of 1 to 5, or from a page off the help
  // page's host opens nothing.
  static void InquiryMessageReceived(const sdk::webview::PageMessage& message, std::function<void(bool)> callback);
  // The same for a message text of the page the web view shows now.
  static void InquiryMessageReceived(const std::string& message, std::function<void(bool)> callback);
  static void OpenMail(const std::string& subject, const std::string& body, std::function<void(bool)> callback);
  static void CreateMailerNotSettingPopup();
  // The help page `url` in the web view popup: its support-mail links compose here, and without
  // a mailer the page closes and `CreateMailerNotSettingPopup` tells so. `destroyed` runs once the
  // popup is gone.
  static void OpenHelpPage(const std::string& url, std::function<void()> destroyed = nullptr);
};

}  // namespace Ludra
