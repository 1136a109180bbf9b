/*
 * Hands the transport its session values and its UI, building a default for either one when it is
 * first asked for. The accessors share one holder that starts fresh with each engine run, while
 * the factory for the default UI sits in a separate static and outlasts the run. The fallback UI
 * shows nothing: it writes error lines and keeps just the server modal flag. Installing an object
 * drops the default it replaces, which is how the Default accessors come to return null.
 */
#include "client/net/api/api_services.h"

#include "client/core/native/server_time_utility.h"
#include "client/core/util/action_extensions.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/hook.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {
// While a default is in use, `session` and `defaultSession` own the same object, and so do the two
// UI pointers.
struct Holder {
  std::shared_ptr<IApiSessionData> session;
  std::shared_ptr<IApiUi> ui;
  std::shared_ptr<ApiSessionData> defaultSession;
  std::shared_ptr<IApiUi> defaultUi;
};

engine::Hook<std::shared_ptr<IApiUi>()>& DefaultUiFactorySlot() {
  static engine::Hook<std::shared_ptr<IApiUi>()> factory;
  return factory;
}

// The UI of a program that installed none: each request is an error line naming it. A dialog is
// never answered (nobody could see it), so the request that asked for it waits, as it would for
// a player who never taps.
class UninstalledApiUi : public IApiUi {
 public:
  void SetActiveModal(ApiModalKind type, bool active) override {
    // Just the Server flag is stored, so a Common modal reads as inactive even after it was set
    // active.
    if (type == ApiModalKind::Server) modalServer_ = active;
  }
  bool IsActiveModalFromModalType(ApiModalKind type) const override { return type == ApiModalKind::Server && modalServer_; }
  void ShowLoading() override {}
  void HideLoading() override {}
  void OpenPopup(PopupContent popup) override { Missing("the popup \"" + popup.title + "\" \"" + popup.text + "\""); }
  void ReloadScene(SceneReloadType type) override {
    Missing("a scene reload (" + std::to_string(static_cast<int32_t>(type)) + ")");
  }
  void MoveRaidEventTop() override { Missing("the raid event top"); }
  void OpenBrowzer(const std::string& url) override { Missing("the browser for " + url); }
  std::string Localize(const std::string& key) const override {
    Missing("the text " + key);
    return key;
  }
  void RunActAccount(std::function<void()> done) override {
    Missing("the act-account request");
    Zel::Common::SafeCall(done);
  }
  void QuitApplication() override {
    if (engine::Engine::Exists()) engine::Application::Quit(0);
  }
  void DisposeMoveScreen(ApiScreenTarget target, TransitionEffect) override {
    Missing("the screen move " + std::to_string(static_cast<int32_t>(target)));
  }
  void OpenTermsDialog(std::function<void(bool)> destroyed) override {
    Missing("the terms dialog");
    Zel::Common::SafeCall(destroyed, false);
  }
  void OpenInputErrorPopup(int32_t code, std::function<void()> ended) override {
    Missing("the input error popup " + std::to_string(code));
    Zel::Common::SafeCall(ended);
  }

 private:
  static void Missing(const std::string& what) {
    if (engine::Engine::Exists()) engine::Debug::LogError("ApiServices: no UI is installed for " + what);
  }
  bool modalServer_ = false;
};
Holder& H() {
  static engine::RunResetValue<Holder> h;
  return *h;
}
}  // namespace

void ApiSessionData::SetApiInfo(const ApiInfo& info) {
  apiInfo = info;
  SetOnetimeToken(info.OnetimeToken);
  ServerTimeUtility::UpdateLocalTime();
}

std::string ApiSessionData::AppVersion() const { return engine::Engine::Exists() ? engine::Application::version() : "1.0.0"; }

IApiSessionData& ApiServices::Session() {
  Holder& h = H();
  if (!h.session) {
    h.defaultSession = std::make_shared<ApiSessionData>();
    h.session = h.defaultSession;
  }
  return *h.session;
}
IApiUi& ApiServices::Ui() {
  Holder& h = H();
  if (!h.ui) {
    auto& factory = DefaultUiFactorySlot();
    // An empty hook falls through to the error UI. The result is kept in both pointers, so the
    // factory is not run again until the UI is replaced or a new run starts.
    h.defaultUi = factory ? factory() : std::make_shared<UninstalledApiUi>();
    h.ui = h.defaultUi;
  }
  return *h.ui;
}
void ApiServices::SetSession(std::shared_ptr<IApiSessionData> session) {
  // Passing null makes the next Session() call build a fresh default, since an empty `session` is
  // what triggers it.
  H().session = std::move(session);
  H().defaultSession.reset();
}
void ApiServices::SetUi(std::shared_ptr<IApiUi> ui) {
  H().ui = std::move(ui);
  H().defaultUi.reset();
}
ApiSessionData* ApiServices::DefaultSession() {
  // Builds the default first if no session is there yet; without this call the result would be
  // null before the first use.
  Session();
  return H().defaultSession.get();
}
IApiUi* ApiServices::DefaultUi() {
  Ui();
  return H().defaultUi.get();
}
auto ApiServices::DefaultUiFactory() -> engine::Hook<std::shared_ptr<IApiUi>()>& { return DefaultUiFactorySlot(); }

}  // namespace Ludra
