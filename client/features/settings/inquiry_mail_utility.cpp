/*
 * Turns a message from a help page into a support mail carrying the player's code, the device
 * model, the app version and the packed logs. OpenHelpPage shows the page and passes its messages
 * to InquiryMessageReceived, which checks the page's host and opens a mail for each known inquiry
 * kind. When the device cannot send mail, OpenMail reports false, and the page gives way to a
 * popup that says so.
 */
#include "client/features/settings/inquiry_mail_utility.h"

#include "client/boot/wakeup/device_info_utility.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/log/logger_manager.h"
#include "client/core/native/native_dialogs.h"
#include "client/core/native/string_utility.h"
#include "client/data/user/data_manager.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/popups/web_view_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "engine/application.h"
#include "engine/run_reset_value.h"
#include "sdk/webview/web_view.h"

namespace Ludra {
namespace {
struct InquiryMailSettings {
  std::string address = "support@ludra.example";
  std::string provider = "jp.ludra.game.fileprovider";
};
// One shared record: MailAddress and MailProviderName hand out references into it, so an
// assignment through them changes what the next mail uses.
InquiryMailSettings& InquirySettings() {
  static engine::RunResetValue<InquiryMailSettings> s;
  return *s;
}
using MailResult = Zel::Common::Zel_MailComposeViewPlugin::SendMailResultType;
}  // namespace

std::string& InquiryMailUtility::MailAddress() { return InquirySettings().address; }
std::string& InquiryMailUtility::MailProviderName() { return InquirySettings().provider; }
// The kind's number is the end of the text key, so kind 2 reads "InquiryMailSubject2"; a new kind
// needs both a subject and a body text.
std::string InquiryMailUtility::SubjectKey(int32_t kind) { return "InquiryMailSubject" + std::to_string(kind); }
std::string InquiryMailUtility::BodyKey(int32_t kind) { return "InquiryMailBody" + std::to_string(kind); }

void InquiryMailUtility::InquiryMessageReceived(const std::string& message, std::function<void(bool)> callback) {
  auto parsed = sdk::webview::PageMessage::Parse(message);
  if (!parsed) {
    Zel::Common::DebugLog::LogError("inquiry: a page message of another scheme is ignored");
    return;
  }
  // The text does not name its page, so the address comes from the web view; the overload below
  // decides by it.
  parsed->pageUrl = sdk::webview::WebView::CurrentUrl();
  InquiryMessageReceived(*parsed, std::move(callback));
}

void InquiryMailUtility::InquiryMessageReceived(const sdk::webview::PageMessage& message, std::function<void(bool)> callback) {
  // Only the help pages may start a mail that carries the player's code and the logs.
  const std::string host = LudraWebViewManager::WebHost(message.pageUrl);
  // An empty host is refused by itself, because it would equal the help host if that were empty
  // too.
  if (host.empty() || host != LudraWebViewManager::WebHost(Popups::ServiceUrlTable::HelpUrl())) {
    Zel::Common::DebugLog::LogError("inquiry: a message of a page other than the help pages is ignored");
    return;
  }
  const sdk::webview::PageMessage* parsed = &message;
  const auto& player = DataManager::PlayerData();
  // Without player data the code stays empty and the mail is still offered.
  const std::string playerCode = player ? player->PlayerCode.Get() : std::string();
  const std::string deviceModel = engine::SystemInfo::deviceModel();
  const std::string appVersion = Zel::Common::DeviceInfoUtility::Device().AppVersion;
  // Each matching argument opens its own mail, so the callback is copied, not moved, and an
  // unknown kind skips only itself.
  for (const auto& [key, value] : parsed->args) {
    if (key != KindArgument) continue;
    const int32_t kind = Zel::Common::HexStringUtility::ConvertStringToInt(value);
    // A range check is enough only while the kinds are consecutive, with BugReportId the lowest
    // and SettlementId the highest.
    if (kind < BugReportId || kind > SettlementId) {
      Zel::Common::DebugLog::LogError("inquiry: unknown inquiry kind " + value);
      continue;
    }
    OpenMail(Localization::Get(SubjectKey(kind)), Localization::Format(BodyKey(kind), playerCode, deviceModel, appVersion),
             callback);
  }
}

void InquiryMailUtility::OpenMail(const std::string& subject, const std::string& body, std::function<void(bool)> callback) {
  // Asked first, so that no logs are packed for a mail that cannot be sent.
  if (!Zel::Common::Zel_MailComposeViewPlugin::CanSendMail()) {
    if (callback) callback(false);
    return;
  }
  std::vector<std::string> attachments;
  // If no archive is made, the mail opens without an attachment.
  if (auto archive = LudraLoggerManager::CompressLogFiles()) attachments.push_back(*archive);
  // The callback is not told how the mail ended; a failed or unsent one is only logged.
  Zel::Common::Zel_MailComposeViewPlugin::Instance()->Show(
      MailAddress(), subject, body, false, attachments, MailProviderName(), [](MailResult result) {
        if (result == MailResult::Failed || result == MailResult::NotSent)
          Zel::Common::DebugLog::LogError(std::string("inquiry: the mail was ") +
                                          (result == MailResult::Failed ? "Failed" : "NotSent"));
      });
}

void InquiryMailUtility::CreateMailerNotSettingPopup() {
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([](Popups::LudraSimplePopup* p) {
    p->SetTitleText(Localization::Get(MailerNotSettingTitleKey));
    p->SetText(Localization::Get(MailerNotSettingTextKey));
    p->SetOkButtonText(Localization::Get("ConfirmText"));
  });
  if (popup) popup->Open();
}

void InquiryMailUtility::OpenHelpPage(const std::string& url, std::function<void()> destroyed) {
  Popups::WebViewPopup::CreatePopup(
      Localization::Get("ConfigTopScreenHelpTitle"), url,
      [](const sdk::webview::PageMessage& message, Popups::WebViewPopup* popup) {
        // Held as a Ref and tested before the close, as the page may be gone when the callback
        // runs.
        engine::Ref<Popups::WebViewPopup> page(popup);
        InquiryMessageReceived(message, [page](bool composed) {
          if (composed) return;
          if (page) page->Close();
          CreateMailerNotSettingPopup();
        });
      },
      std::move(destroyed));
}

}  // namespace Ludra
