#pragma once
// The system dialog, the in-app browser tab and the mail composer, forwarded to the native
// plug-in on the device (which answers by message to the manager's object) and played by
// placeholders in the editor.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "engine/math.h"

namespace sdk::native {
class NativeAlert;
class OpenBrowser;
}  // namespace sdk::native

namespace Zel::Common {

class Zel_NativeAlert : public Zel_SingletonBehaviour<Zel_NativeAlert> {
 public:
  enum class AndroidThemeColor : int32_t { defaultDark = 0, defaultLight = 1, holoDark = 2, holoLight = 3, Traditional = 4 };
  enum class AndroidAlertButtonType : int32_t { positive = 0, neutral = 1, negative = 2 };

  void ShowAlert(const std::string& title, const std::string& message, const std::string& button1Text,
                 std::function<void()> button1Callback, AndroidAlertButtonType button1Type,
                 std::function<void()> canceledCallback, AndroidThemeColor theme = AndroidThemeColor::defaultLight,
                 const std::string& button2Text = "", std::function<void()> button2Callback = {},
                 AndroidAlertButtonType button2Type = AndroidAlertButtonType::negative);
  void OnButton1(const std::string& = {});
  void OnButton2(const std::string& = {});
  void OnCanceled(const std::string& = {});

 protected:
  void OnInitialize() override;
  void OnFinalize() override;

 private:
  std::function<void()> onButton1, onButton2, onCanceled;
};

// The editor's stand-in for the system dialog.
class Zel_NativeAlertEditorPopup : public engine::MonoBehaviour {
 public:
  static constexpr const char* Path = "NativeAlert/Zel_NativeAlertEditorPopup";
  static Zel_NativeAlertEditorPopup* Open(const std::string& title, const std::string& message, const std::string& button1Text,
                                          std::function<void()> button1Callback, const std::string& button2Text,
                                          std::function<void()> button2Callback);
  const std::string& title() const { return title_; }
  const std::string& message() const { return message_; }
  const std::string& button1Text() const { return button1Text_; }
  bool button2Shown() const { return !button2Text_.empty(); }
  // A button calls its callback and closes the popup.
  void PressButton1();
  void PressButton2();

 private:
  std::string title_, message_, button1Text_, button2Text_;
  std::function<void()> button1_, button2_;
};

class Zel_OpenBrowser : public Zel_SingletonBehaviour<Zel_OpenBrowser> {
 public:
  enum class SFSafariViewDissmissButtonStyle : int32_t { done = 0, close = 1, cancel = 2 };

  Zel_OpenBrowser();
  ~Zel_OpenBrowser() override;
  // Channels 0-255, packed a<<24 | r<<16 | g<<8 | b.
  void SetToolbarColor(int32_t a, int32_t r, int32_t g, int32_t b);
  // Channels 0-1, scaled by 255.
  void SetToolbarColor(float a, float r, float g, float b);
  void SetToolbarColor(const engine::Color& c);
  void MayLaunchUrl(const std::string& mostLikelyUrl, const std::string& secondary);
  void LaunchUrl(const std::string& url, std::function<void()> onViewClosed, std::function<void(bool)> onPageLoaded);
  void OnViewClosed(const std::string& = {});
  void OnPageLoaded(const std::string& receiveString);
  void SetSFSafariViewConfiguration(bool, bool) {}
  void SetSFSafariViewDissmissButtonStyle(SFSafariViewDissmissButtonStyle) {}

 protected:
  void OnInitialize() override;
  void OnFinalize() override;

 private:
  std::unique_ptr<sdk::native::OpenBrowser> native_;
  std::function<void()> onViewClosed;
  std::function<void(bool)> onPageLoaded;
};

class Zel_MailComposeViewPlugin : public Zel_SingletonBehaviour<Zel_MailComposeViewPlugin> {
 public:
  enum class SendMailResultType : int32_t { Sent = 0, Canceled = 1, Saved = 2, Failed = 3, NotSent = 4 };

  // Whether the device has a mail application set up (the mailer stand-in's scripted answer).
  static bool CanSendMail();
  void Show(const std::string& toAddress, const std::string& subject, const std::string& body, bool isHTML,
            const std::vector<std::string>& attachFilePathList, const std::string& providerName,
            std::function<void(SendMailResultType)> onComplete);
  // The result by its member name ("Sent", ...); NotSent when no name matches. Answered once.
  void OnComplete(const std::string& resultType);
  static void SimplyOpenMailer(const std::string& toAddress, const std::string& subject, const std::string& body);
  // URL-escapes the text (spaces as "+", other bytes outside letters, digits and "-_." as
  // %XX), then writes every "+" as "%20".
  static std::string EscapeURL(const std::string& url);

 protected:
  void OnInitialize() override;

 private:
  std::function<void(SendMailResultType)> onComplete;
};

struct MailerLauncher {
  // Device only: hands the seven values to the native mailer.
  static void OpenMailerWithAttachment(const std::string& attachmentFilePath, const std::string& providerName,
                                       const std::string& toAddress, const std::string& subject, const std::string& body,
                                       const std::string& chooser, const std::string& mimeType);
};

}  // namespace Zel::Common
