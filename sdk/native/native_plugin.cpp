/*
 * Records the calls made to the plug-in classes and keeps the requests that are waiting for an
 * answer. A call goes through Plugin::Record first and then changes the shared per-run state, so a
 * call made to fail leaves its trace in the log but changes nothing else. Requests such as a
 * picker, an alert or a browser tab store where to answer; the test-side methods later take that
 * entry and send the text through Plugin::Answer. Methods that finish a request copy and clear it
 * before answering, so a second attempt returns false.
 */
#include "sdk/native/native_plugin.h"

#include <filesystem>
#include <map>
#include <set>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace sdk::native {

namespace {

// The alert has a method for each button, so these are kept beside the reply, whose own method
// field stays empty.
struct PendingAlert {
  Reply reply;
  std::string method1, method2;
  bool two_buttons = false;
};

struct State {
  std::vector<Call> calls;
  // Pairs of class and method. Being a set, it holds a pair once: asking twice for the same
  // failure before the call happens still fails one call.
  std::set<std::pair<std::string, std::string>> fail_next;
  // Keyed by plug-in class, so one picker of each class can wait at a time, and different classes
  // do not disturb each other.
  std::map<std::string, Reply> pickers;
  std::optional<PendingAlert> alert;
  std::optional<Reply> browser;  // method: closed, cancel_method: loaded
  bool photo_auto = true;
  std::optional<std::pair<std::string, std::string>> photo_pending;  // key, object
  std::vector<std::string> photos;
  std::vector<std::string> mounted;
  std::string clipboard;
  bool can_send_mail = true;
  std::vector<std::string> installed_apps;
};

// The state lives in a RunResetValue, so go through this function at each use; a reference held
// across engine runs would not follow the reset.
State& S() {
  static engine::RunResetValue<State> s;
  return *s;
}

// Puts a newline between items and none at the ends: "a" and "b" become "a\nb", and an empty list
// becomes an empty text.
std::string Join(const std::vector<std::string>& v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) out += (i ? "\n" : "") + v[i];
  return out;
}

}  // namespace

// Refers to the live log, which grows with later calls and is emptied by ClearCalls; CallsTo
// returns copies that stay as they were.
const std::vector<Call>& Plugin::Calls() { return S().calls; }
std::vector<Call> Plugin::CallsTo(const std::string& cls) {
  std::vector<Call> out;
  for (const Call& c : S().calls)
    if (c.cls == cls) out.push_back(c);
  return out;
}
void Plugin::ClearCalls() { S().calls.clear(); }
void Plugin::FailNext(const std::string& cls, const std::string& method) { S().fail_next.insert({cls, method}); }
void Plugin::Answer(const std::string& object, const std::string& method, const std::string& text) {
  engine::Engine::Current().SendMessage(object, method, text);
}
void Plugin::Record(std::string cls, std::string method, std::vector<std::string> args) {
  // Erasing returns how many entries were removed, so this both tests for the requested failure
  // and uses it up; the following call of the same method succeeds.
  const bool fail = S().fail_next.erase({cls, method}) > 0;
  S().calls.push_back({cls, method, std::move(args)});
  // Thrown after the push so that the failed call is in the log. The names are read back from the
  // stored entry.
  if (fail) throw NativeCallError("native call " + S().calls.back().cls + "." + S().calls.back().method + " failed");
}

// ----------------------------------------------------------------------------- pickers

void Picker::ShowPicker(int64_t initial_ms, const std::vector<std::string>* contents, std::nullptr_t, const std::string& object,
                        const std::string& changed_method, const std::string& canceled_method) {
  Plugin::Record(
      cls_, "ShowPicker",
      {std::to_string(initial_ms), contents ? Join(*contents) : "null", "null", object, changed_method, canceled_method});
  // Showing a second picker of the same class replaces the first, which then gets no answer.
  S().pickers[cls_] = {object, changed_method, canceled_method};
}
void Picker::SetButtonString(const std::string& positive, const std::string& negative) {
  Plugin::Record(cls_, "SetButtonString", {positive, negative});
}
std::optional<Reply> Picker::Pending(const std::string& cls) {
  auto it = S().pickers.find(cls);
  if (it == S().pickers.end()) return std::nullopt;
  return it->second;
}
// Pending returns a copy, so the reply stays usable after the erase. The value is passed on
// unchecked against the list that was shown.
bool Picker::Choose(const std::string& cls, const std::string& value) {
  auto p = Pending(cls);
  if (!p) return false;
  S().pickers.erase(cls);
  Plugin::Answer(p->object, p->method, value);
  return true;
}
bool Picker::Cancel(const std::string& cls) {
  auto p = Pending(cls);
  if (!p) return false;
  S().pickers.erase(cls);
  Plugin::Answer(p->object, p->cancel_method, "");
  return true;
}

// ----------------------------------------------------------------------------- alert

void NativeAlert::Show(const std::string& title, const std::string& message, const std::string& button1,
                       const std::string& method1, int32_t type1, const std::string& button2, const std::string& method2,
                       int32_t type2, int32_t theme, const std::string& object, const std::string& canceled_method) {
  Plugin::Record("NativeAlert", "Show",
                 {title, message, button1, method1, std::to_string(type1), button2, method2, std::to_string(type2),
                  std::to_string(theme), object, canceled_method});
  // An empty second button text means a one-button dialog. A dialog still waiting is replaced.
  S().alert = PendingAlert{{object, "", canceled_method}, method1, method2, !button2.empty()};
}
bool NativeAlert::Showing() { return S().alert.has_value(); }
bool NativeAlert::Press(int button) {
  auto& a = S().alert;
  // Button 2 of a one-button dialog is refused and the dialog stays up, so button 1 can still be
  // pressed afterwards.
  if (!a || button < 1 || button > 2 || (button == 2 && !a->two_buttons)) return false;
  // Copied because the reset below destroys the object that the reference leads to.
  const PendingAlert p = *a;
  a.reset();
  Plugin::Answer(p.reply.object, button == 1 ? p.method1 : p.method2, "");
  return true;
}
bool NativeAlert::Cancel() {
  auto& a = S().alert;
  if (!a) return false;
  const PendingAlert p = *a;
  a.reset();
  Plugin::Answer(p.reply.object, p.reply.cancel_method, "");
  return true;
}

// ----------------------------------------------------------------------------- browser

void OpenBrowser::setToolbarColor(int32_t argb) { Plugin::Record("OpenBrowser", "setToolbarColor", {std::to_string(argb)}); }
void OpenBrowser::mayLaunchUrl(const std::string& most_likely, const std::string& secondary) {
  Plugin::Record("OpenBrowser", "mayLaunchUrl", {most_likely, secondary});
}
void OpenBrowser::launchUrl(const std::string& url, const std::string& object, const std::string& closed_method,
                            const std::string& loaded_method) {
  Plugin::Record("OpenBrowser", "launchUrl", {url, object, closed_method, loaded_method});
  S().browser = Reply{object, closed_method, loaded_method};
}
// Leaves the tab open, so it can be called again, for example for a second page; Close is what
// ends the request.
bool OpenBrowser::PageLoaded(bool ok) {
  if (!S().browser) return false;
  Plugin::Answer(S().browser->object, S().browser->cancel_method, ok ? "1" : "0");
  return true;
}
bool OpenBrowser::Close() {
  if (!S().browser) return false;
  const Reply r = *S().browser;
  S().browser.reset();
  Plugin::Answer(r.object, r.method, "");
  return true;
}

// ----------------------------------------------------------------------------- mailer

bool Mailer::CanSendMail() { return S().can_send_mail; }
void Mailer::SetCanSendMail(bool v) { S().can_send_mail = v; }

void Mailer::OpenMailerWithAttachment(const std::string& attachment_path, const std::string& provider, const std::string& to,
                                      const std::string& subject, const std::string& body, const std::string& chooser,
                                      const std::string& mime_type) {
  // Recorded whatever the flag set by SetCanSendMail says.
  Plugin::Record("Mailer", "OpenMailerWithAttachment", {attachment_path, provider, to, subject, body, chooser, mime_type});
}

// ----------------------------------------------------------------------------- photos

std::string PhotoStorage::getGallaryPath() {
  Plugin::Record("PhotoStorage", "getGallaryPath", {});
  const std::string path = engine::Application::persistentDataPath() + "/Gallery";
  std::error_code ec;
  // With the error code overload, an existing folder is no error and a failure does not throw; the
  // path is returned either way.
  std::filesystem::create_directories(path, ec);
  return path;
}
void PhotoStorage::scan(const std::string& key, const std::string& object, const std::string& path) {
  Plugin::Record("PhotoStorage", "scan", {key, object, path});
  if (!S().photo_auto) {
    // One scan can wait at a time. The path is not kept, so a scan answered by hand does not
    // appear in Registered, even when the result is "Success".
    S().photo_pending = {{key, object}};
    return;
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path gallery = fs::path(engine::Application::persistentDataPath()) / "Gallery";
  // The parent folder is compared as a written path. With a data folder of /d, an existing
  // /d/Gallery/a.png passes, while a picture in /d/Gallery/sub, or the same file reached through a
  // different spelling of the folder, gets ",Failure".
  const bool ok = fs::is_regular_file(path, ec) && fs::path(path).parent_path() == gallery;
  if (ok) S().photos.push_back(path);
  Plugin::Answer(object, "callbackFromNative", key + (ok ? ",Success" : ",Failure"));
}
void PhotoStorage::SetAutoAnswer(bool v) { S().photo_auto = v; }
bool PhotoStorage::Answer(const std::string& result) {
  auto& p = S().photo_pending;
  if (!p) return false;
  const auto [key, object] = *p;
  p.reset();
  Plugin::Answer(object, "callbackFromNative", key + "," + result);
  return true;
}
std::vector<std::string> PhotoStorage::Registered() { return S().photos; }

// ----------------------------------------------------------------------------- expansion files

void ObbMounter::mount(const std::string& path, const std::string& key, const std::string& object,
                       const std::string& error_method) {
  Plugin::Record("ObbMounter", "mount", {path, key, object, error_method});
  std::error_code ec;
  // Success is silent: the path joins the mounted list and no message is sent. A file system error
  // counts as a missing file.
  if (std::filesystem::is_regular_file(path, ec))
    S().mounted.push_back(path);
  else
    Plugin::Answer(object, error_method, "expansion file not found: " + path);
}
std::vector<std::string> ObbMounter::Mounted() { return S().mounted; }

// ----------------------------------------------------------------------------- clipboard

void Clipboard::setText(const std::string& text) {
  Plugin::Record("Clipboard", "setText", {text});
  S().clipboard = text;
}
std::string Clipboard::getText() {
  // Reads are logged too, so a test that counts clipboard calls sees them beside the writes.
  Plugin::Record("Clipboard", "getText", {});
  return S().clipboard;
}

bool AppLauncher::IsInstalled(const std::string& nameOrPackage) {
  for (const auto& a : S().installed_apps)
    if (a == nameOrPackage) return true;
  return false;
}
bool AppLauncher::Open(const std::string& app, const std::string& value) {
  // Logged as "open" in lower case, which is the spelling FailNext must be given. The call is
  // logged even when the app is not installed and the result is false.
  Plugin::Record("AppLauncher", "open", {app, value});
  return IsInstalled(app);
}
void AppLauncher::SetInstalledApps(std::vector<std::string> namesOrPackages) { S().installed_apps = std::move(namesOrPackages); }

void StorePage::Open(const std::string& url) { Plugin::Record("StorePage", "open", {url}); }

}  // namespace sdk::native
