#include "client/net/testing/recording_api_ui.h"

#include <memory>

#include "client/core/util/action_extensions.h"
#include "engine/application.h"
#include "engine/engine.h"

namespace Ludra {

namespace {
// A test program that links this library records its UI requests unless a test installs another.
const bool kRecordingUiIsTheDefault = [] {
  ApiServices::DefaultUiFactory() = [] { return std::make_shared<RecordingApiUi>(); };
  return true;
}();
}  // namespace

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

RecordingApiUi* DefaultRecordingUi() {
  (void)kRecordingUiIsTheDefault;
  return dynamic_cast<RecordingApiUi*>(ApiServices::DefaultUi());
}

}  // namespace Ludra
