/*
 * Connects game code to the platform's alert, browser tab and mail composer. Each component stores
 * the caller's callbacks, then hands the request to the plug-in. Alert and browser calls also pass
 * the game object's name and message names, and a reply comes back as text to the handler
 * registered under that name, which runs the stored callback. In the editor, alerts, URLs and
 * mails go to a popup object, an ordinary URL open and a mailto link instead. OnInitialize must
 * run before a request, since it registers the handlers and creates the browser object.
 */
#include "client/core/native/native_dialogs.h"

#include <cstdio>

#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "sdk/native/native_plugin.h"

namespace Zel::Common {

namespace {
// Made once and shared, as the plug-in's dialog object is.
sdk::native::NativeAlert& AlertObject() {
  static sdk::native::NativeAlert a;
  return a;
}
}  // namespace

// ----------------------------------------------------------------------------- alert

void Zel_NativeAlert::OnInitialize() {
  // These names must match the strings that ShowAlert passes to the plug-in; a name changed in one
  // place alone leaves the reply without its handler. The lambdas hold this, so they must not
  // outlive the component.
  RegisterMessage("OnButton1", [this](const std::string& t) { OnButton1(t); });
  RegisterMessage("OnButton2", [this](const std::string& t) { OnButton2(t); });
  RegisterMessage("OnCanceled", [this](const std::string& t) { OnCanceled(t); });
}
void Zel_NativeAlert::OnFinalize() {
  onButton1 = nullptr;
  onButton2 = nullptr;
  onCanceled = nullptr;
}

void Zel_NativeAlert::ShowAlert(const std::string& title, const std::string& message, const std::string& button1Text,
                                std::function<void()> button1Callback, AndroidAlertButtonType button1Type,
                                std::function<void()> canceledCallback, AndroidThemeColor theme, const std::string& button2Text,
                                std::function<void()> button2Callback, AndroidAlertButtonType button2Type) {
  onButton1 = std::move(button1Callback);
  onButton2 = std::move(button2Callback);
  onCanceled = std::move(canceledCallback);
  if (engine::Application::isEditor()) {
    Zel_NativeAlertEditorPopup::Open(title, message, button1Text, onButton1, button2Text, onButton2);
    return;
  }
  AlertObject().Show(title, message, button1Text, "OnButton1", static_cast<int32_t>(button1Type), button2Text, "OnButton2",
                     static_cast<int32_t>(button2Type), static_cast<int32_t>(theme), gameObject()->name(), "OnCanceled");
}
void Zel_NativeAlert::OnButton1(const std::string&) { ActionExtensions::SafeCall(onButton1); }
void Zel_NativeAlert::OnButton2(const std::string&) { ActionExtensions::SafeCall(onButton2); }
void Zel_NativeAlert::OnCanceled(const std::string&) { ActionExtensions::SafeCall(onCanceled); }

Zel_NativeAlertEditorPopup* Zel_NativeAlertEditorPopup::Open(const std::string& title, const std::string& message,
                                                             const std::string& button1Text,
                                                             std::function<void()> button1Callback,
                                                             const std::string& button2Text,
                                                             std::function<void()> button2Callback) {
  // The fields are filled after AddComponent returns, so nothing that runs inside AddComponent can
  // rely on them. The popup's object is destroyed by a button press, and the returned pointer
  // should not be kept past that.
  auto* p = engine::GameObject::Create("Zel_NativeAlertEditorPopup")->AddComponent<Zel_NativeAlertEditorPopup>();
  p->title_ = title;
  p->message_ = message;
  p->button1Text_ = button1Text;
  p->button2Text_ = button2Text;
  p->button1_ = std::move(button1Callback);
  p->button2_ = std::move(button2Callback);
  return p;
}
void Zel_NativeAlertEditorPopup::PressButton1() {
  // Copied out first, since the member goes away with the popup. Destroy comes before the call so
  // that the popup is already dismissed when the callback runs, even if that opens another alert.
  auto cb = button1_;
  engine::Object::Destroy(gameObject());
  ActionExtensions::SafeCall(cb);
}
void Zel_NativeAlertEditorPopup::PressButton2() {
  if (!button2Shown()) return;  // no second button on the popup
  auto cb = button2_;
  engine::Object::Destroy(gameObject());
  ActionExtensions::SafeCall(cb);
}

// ----------------------------------------------------------------------------- browser

Zel_OpenBrowser::Zel_OpenBrowser() = default;
// Defined here, where the plug-in's header makes OpenBrowser a complete type, as deleting it
// through native_ requires.
Zel_OpenBrowser::~Zel_OpenBrowser() = default;

void Zel_OpenBrowser::OnInitialize() {
  native_ = std::make_unique<sdk::native::OpenBrowser>();
  RegisterMessage("OnViewClosed", [this](const std::string& t) { OnViewClosed(t); });
  RegisterMessage("OnPageLoaded", [this](const std::string& t) { OnPageLoaded(t); });
}
void Zel_OpenBrowser::OnFinalize() {
  onViewClosed = nullptr;
  onPageLoaded = nullptr;
}

void Zel_OpenBrowser::SetToolbarColor(int32_t a, int32_t r, int32_t g, int32_t b) {
  if (engine::Application::isEditor()) return;
  // Packs the channels as 0xAARRGGBB: 255, 18, 52, 86 gives 0xFF123456. The mask keeps 8 bits, so
  // 256 wraps to 0, and shifting unsigned values keeps a high alpha from running into a sign bit.
  const uint32_t packed = (static_cast<uint32_t>(a & 0xFF) << 24) | (static_cast<uint32_t>(r & 0xFF) << 16) |
                          (static_cast<uint32_t>(g & 0xFF) << 8) | static_cast<uint32_t>(b & 0xFF);
  native_->setToolbarColor(static_cast<int32_t>(packed));
}
// Channels are expected in 0 to 1 and are truncated, not rounded: 0.5 gives 127. Larger values
// wrap in the mask instead of stopping at 255; 1.1 gives 280, which ends as 24.
void Zel_OpenBrowser::SetToolbarColor(float a, float r, float g, float b) {
  SetToolbarColor(static_cast<int32_t>(a * 255), static_cast<int32_t>(r * 255), static_cast<int32_t>(g * 255),
                  static_cast<int32_t>(b * 255));
}
void Zel_OpenBrowser::SetToolbarColor(const engine::Color& c) { SetToolbarColor(c.a, c.r, c.g, c.b); }

void Zel_OpenBrowser::MayLaunchUrl(const std::string& mostLikelyUrl, const std::string& secondary) {
  if (engine::Application::isEditor()) return;
  native_->mayLaunchUrl(mostLikelyUrl, secondary);
}

void Zel_OpenBrowser::LaunchUrl(const std::string& url, std::function<void()> viewClosed, std::function<void(bool)> pageLoaded) {
  // Stored before anything is launched, because the editor branch runs both handlers before this
  // method returns.
  onViewClosed = std::move(viewClosed);
  onPageLoaded = std::move(pageLoaded);
  if (engine::Application::isEditor()) {
    DebugLog::Log("Open URL : " + url);
    engine::Application::OpenURL(url);
    OnViewClosed();
    OnPageLoaded("1");
    return;
  }
  try {
    native_->launchUrl(url, gameObject()->name(), "OnViewClosed", "OnPageLoaded");
  } catch (const std::exception&) {
    // A tab that cannot open leaves the game where it is.
  }
}
void Zel_OpenBrowser::OnViewClosed(const std::string&) { ActionExtensions::SafeCall(onViewClosed); }
void Zel_OpenBrowser::OnPageLoaded(const std::string& receiveString) {
  ActionExtensions::SafeCall(onPageLoaded, receiveString == "1");
}

// ----------------------------------------------------------------------------- mail

void Zel_MailComposeViewPlugin::OnInitialize() {
  RegisterMessage("OnComplete", [this](const std::string& t) { OnComplete(t); });
}

bool Zel_MailComposeViewPlugin::CanSendMail() { return sdk::native::Mailer::CanSendMail(); }

void Zel_MailComposeViewPlugin::Show(const std::string& toAddress, const std::string& subject, const std::string& body, bool,
                                     const std::vector<std::string>& attachFilePathList, const std::string& providerName,
                                     std::function<void(SendMailResultType)> complete) {
  onComplete = std::move(complete);
  if (engine::Application::isEditor()) {
    SimplyOpenMailer(toAddress, subject, body);
    return;
  }
  // Only the first path is passed on, and an empty list becomes an empty path.
  MailerLauncher::OpenMailerWithAttachment(attachFilePathList.empty() ? "" : attachFilePathList.front(), providerName, toAddress,
                                           subject, body, "contact.appchoose", "text/plain");
  // Reported as soon as the request has been handed over, so Sent does not prove that the user
  // sent the mail.
  OnComplete("Sent");
}

void Zel_MailComposeViewPlugin::OnComplete(const std::string& resultType) {
  static const std::pair<const char*, SendMailResultType> kNames[] = {{"Sent", SendMailResultType::Sent},
                                                                      {"Canceled", SendMailResultType::Canceled},
                                                                      {"Saved", SendMailResultType::Saved},
                                                                      {"Failed", SendMailResultType::Failed},
                                                                      {"NotSent", SendMailResultType::NotSent}};
  // Text that matches no name exactly keeps this value.
  SendMailResultType result = SendMailResultType::NotSent;
  for (const auto& [name, value] : kNames)
    if (resultType == name) result = value;
  // The member is emptied before the call, so a repeated message cannot run the callback twice,
  // and a callback that calls Show again keeps the new one it stores. The explicit nullptr is
  // needed because a moved-from std::function has an unspecified state.
  auto cb = std::move(onComplete);
  onComplete = nullptr;
  ActionExtensions::SafeCall(cb, result);
}

std::string Zel_MailComposeViewPlugin::EscapeURL(const std::string& url) {
  std::string out;
  // Works byte by byte, so a UTF-8 é becomes %C3%A9. The unsigned type matters: a negative char is
  // invalid for isalnum and would print as more than two hex digits.
  for (unsigned char c : url) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += "%20";  // the escaper's "+", written as "%20" for mailers
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

void Zel_MailComposeViewPlugin::SimplyOpenMailer(const std::string& toAddress, const std::string& subject,
                                                 const std::string& body) {
  // Escaping keeps an & in the subject from starting a new field: it is written as %26.
  engine::Application::OpenURL("mailto:" + toAddress + "?subject=" + EscapeURL(subject) + "&body=" + EscapeURL(body));
}

void MailerLauncher::OpenMailerWithAttachment(const std::string& attachmentFilePath, const std::string& providerName,
                                              const std::string& toAddress, const std::string& subject, const std::string& body,
                                              const std::string& chooser, const std::string& mimeType) {
  if (engine::Application::isEditor()) return;
  sdk::native::Mailer::OpenMailerWithAttachment(attachmentFilePath, providerName, toAddress, subject, body, chooser, mimeType);
}

}  // namespace Zel::Common
