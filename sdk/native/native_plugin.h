#pragma once
// Stand-in for the native plug-in of the phone. Each class here takes the calls the game makes
// on the device (by the same names and in the same argument order), records them, and answers
// the way the device does: a text message to a named engine object and method, delivered
// through Engine::SendMessage, so the answer arrives in a later frame. Tests read what was asked
// (Plugin::Calls) and drive the answers (the static "test side" members of each class).
// Everything recorded starts afresh with each engine run. Main thread only.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sdk::native {

struct Call {
  std::string cls;                // plug-in class, e.g. "DatePicker"
  std::string method;             // e.g. "ShowPicker"
  std::vector<std::string> args;  // as texts; an absent value is "null"
  bool operator==(const Call&) const = default;
};

// Raised by a call that a test made fail (as a call into a missing plug-in class would).
class NativeCallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Plugin {
 public:
  static const std::vector<Call>& Calls();
  static std::vector<Call> CallsTo(const std::string& cls);
  static void ClearCalls();
  // Makes the next call of `cls.method` raise NativeCallError (recorded all the same).
  static void FailNext(const std::string& cls, const std::string& method);
  // Sends `text` to `method` of the engine object named `object`, in the next frame.
  static void Answer(const std::string& object, const std::string& method, const std::string& text);

  // Internal: records a call and raises when a failure was asked for.
  static void Record(std::string cls, std::string method, std::vector<std::string> args);
};

// Where the plug-in answers a pending request.
struct Reply {
  std::string object;
  std::string method;
  std::string cancel_method;
};

// The date, time and list pickers ("DatePicker", "TimePicker", "CustomPicker").
class Picker {
 public:
  explicit Picker(std::string cls) : cls_(std::move(cls)) {}
  // Initial time in Unix milliseconds (0 for the list), the list's texts (absent for the
  // others), an unused value, then where to answer: the chosen value to `changed_method`,
  // a cancel to `canceled_method`.
  void ShowPicker(int64_t initial_ms, const std::vector<std::string>* contents, std::nullptr_t, const std::string& object,
                  const std::string& changed_method, const std::string& canceled_method);
  void SetButtonString(const std::string& positive, const std::string& negative);

  // Test side: the picker of that class shown last and not yet answered.
  static std::optional<Reply> Pending(const std::string& cls);
  // Answers it: a date or time as decimal Unix milliseconds, a list choice as its text.
  static bool Choose(const std::string& cls, const std::string& value);
  static bool Cancel(const std::string& cls);

 private:
  std::string cls_;
};

// The system dialog with up to two buttons ("NativeAlert").
class NativeAlert {
 public:
  void Show(const std::string& title, const std::string& message, const std::string& button1, const std::string& method1,
            int32_t type1, const std::string& button2, const std::string& method2, int32_t type2, int32_t theme,
            const std::string& object, const std::string& canceled_method);
  // Test side: press button 1 or 2 of the dialog shown, or dismiss it.
  static bool Press(int button);
  static bool Cancel();
  static bool Showing();
};

// The in-app browser tab ("OpenBrowser").
class OpenBrowser {
 public:
  void setToolbarColor(int32_t argb);
  void mayLaunchUrl(const std::string& most_likely, const std::string& secondary);
  void launchUrl(const std::string& url, const std::string& object, const std::string& closed_method,
                 const std::string& loaded_method);
  // Test side: the page finished loading ("1") or failed ("0"); the player closed the tab.
  static bool PageLoaded(bool ok);
  static bool Close();
};

// The mailer ("Mailer"): opened with one attachment through a chooser; it does not answer.
class Mailer {
 public:
  // Whether a mail application is set up (scripted; true unless a test or run says otherwise).
  static bool CanSendMail();
  static void SetCanSendMail(bool v);
  static void OpenMailerWithAttachment(const std::string& attachment_path, const std::string& provider, const std::string& to,
                                       const std::string& subject, const std::string& body, const std::string& chooser,
                                       const std::string& mime_type);
};

// The photo gallery ("PhotoStorage"): a folder "Gallery" under the data folder.
class PhotoStorage {
 public:
  // Creates the folder when missing.
  std::string getGallaryPath();
  // Registers a saved picture. By default the stand-in answers at once (to arrive next frame)
  // with "<key>,Success" when the file is in the gallery folder and "<key>,Failure" otherwise.
  void scan(const std::string& key, const std::string& object, const std::string& path);
  // Test side: without auto-answer a scan waits for Answer(result).
  static void SetAutoAnswer(bool v);
  static bool Answer(const std::string& result);
  static std::vector<std::string> Registered();  // paths scanned successfully
};

// Expansion files ("ObbMounter"): a missing file is answered with an error text.
class ObbMounter {
 public:
  void mount(const std::string& path, const std::string& key, const std::string& object, const std::string& error_method);
  static std::vector<std::string> Mounted();
};

// The app store's page of an app ("StorePage"): opened by its store address.
class StorePage {
 public:
  static void Open(const std::string& url);
};

// The app opener ("AppLauncher"): hands a URL or an id to an installed app. The installed apps
// are scripted by name ("twitter", "facebook", "line", "youtube") or package; none by default.
class AppLauncher {
 public:
  // True when the app named `app` is installed and took the value.
  static bool Open(const std::string& app, const std::string& value);
  static bool IsInstalled(const std::string& nameOrPackage);
  static void SetInstalledApps(std::vector<std::string> namesOrPackages);
};

// The system clipboard ("Clipboard").
class Clipboard {
 public:
  void setText(const std::string& text);
  std::string getText();
};

}  // namespace sdk::native
