#include "client/net/api/api_services.h"

#include "client/core/native/server_time_utility.h"
#include "client/core/util/action_extensions.h"
#include "engine/application.h"
#include "engine/engine.h"

namespace Ludra {
namespace {
struct Holder {
  std::shared_ptr<IApiSessionData> session;
  std::shared_ptr<IApiUi> ui;
  std::shared_ptr<ApiSessionData> defaultSession;
  std::shared_ptr<RecordingApiUi> defaultUi;
};
Holder& H() {
  static Holder h;
  static const bool reset = [] {
    engine::Engine::AddRunResetHook([] { h = Holder{}; });
    return true;
  }();
  (void)reset;
  return h;
}
}  // namespace

void ApiSessionData::SetApiInfo(const ApiInfo& info) {
  apiInfo = info;
  SetOnetimeToken(info.OnetimeToken);
  ServerTimeUtility::UpdateLocalTime();
}

std::string ApiSessionData::AppVersion() const { return engine::Engine::Exists() ? engine::Application::version() : "1.0.0"; }

void RecordingApiUi::SetActiveModal(ApiModalKind type, bool active) {
  if (type == ApiModalKind::Server) modalServer = active;
}
bool RecordingApiUi::IsActiveModalFromModalType(ApiModalKind type) const { return type == ApiModalKind::Server && modalServer; }
void RecordingApiUi::RunActAccount(std::function<void()> done) {
  ++actAccountRuns;
  Zel::Common::SafeCall(done);
}
void RecordingApiUi::QuitApplication() {
  ++quits;
  if (engine::Engine::Exists()) engine::Application::Quit(0);
}

RecordingApiUi::Opened* RecordingApiUi::LastOpen() {
  for (auto it = popups.rbegin(); it != popups.rend(); ++it)
    if (it->open) return &*it;
  return nullptr;
}
size_t RecordingApiUi::OpenCount() const {
  size_t n = 0;
  for (auto& p : popups) n += p.open ? 1 : 0;
  return n;
}
void RecordingApiUi::Press(Opened& popup, size_t button) {
  if (!popup.open || button >= popup.content.buttons.size()) return;
  auto handler = popup.content.buttons[button].onClick;
  Zel::Common::SafeCall(handler);
  Dismiss(popup);
}
void RecordingApiUi::PressByLabel(Opened& popup, const std::string& label) {
  for (size_t i = 0; i < popup.content.buttons.size(); ++i)
    if (popup.content.buttons[i].label == label) return Press(popup, i);
}
void RecordingApiUi::PressClose(Opened& popup) {
  if (!popup.open || !popup.content.closeButton) return;
  auto handler = popup.content.onCloseButton;
  Zel::Common::SafeCall(handler);
  Dismiss(popup);
}
void RecordingApiUi::Dismiss(Opened& popup) {
  if (!popup.open) return;
  popup.open = false;
  auto destroyed = popup.content.destroyedAction;
  Zel::Common::SafeCall(destroyed);
}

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
    h.defaultUi = std::make_shared<RecordingApiUi>();
    h.ui = h.defaultUi;
  }
  return *h.ui;
}
void ApiServices::SetSession(std::shared_ptr<IApiSessionData> session) {
  H().session = std::move(session);
  H().defaultSession.reset();
}
void ApiServices::SetUi(std::shared_ptr<IApiUi> ui) {
  H().ui = std::move(ui);
  H().defaultUi.reset();
}
ApiSessionData* ApiServices::DefaultSession() {
  Session();
  return H().defaultSession.get();
}
RecordingApiUi* ApiServices::DefaultUi() {
  Ui();
  return H().defaultUi.get();
}

}  // namespace Ludra
