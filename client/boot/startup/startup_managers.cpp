#include "client/boot/startup/startup_managers.h"

#include "client/screens/ludra_transition_screen_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "sdk/push/push.h"

namespace Ludra {
namespace {
struct Resolution {
  int32_t systemWidth = 0, systemHeight = 0, width = 0, height = 0;
};
Resolution& R() {
  static Resolution r;
  return r;
}
const bool kResetRegistered = [] {
  engine::Engine::AddRunResetHook([] { R() = Resolution{}; });
  return true;
}();
}  // namespace

void EventSystemManager::Initialize() {
  initialized_ = true;
  if (engine::EventSystem::current()) return;
  gameObject()->AddComponent<engine::EventSystem>();
}

void AndroidBackKeyManager::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  if (LudraPopupManager::Exist() && LudraPopupManager::Instance()->FindForegroundPopup(false)) return;
  if (!LudraTransitionScreenManager::Exist()) return;
  LudraTransitionScreenManager* screens = LudraTransitionScreenManager::Instance();
  if (screens->IsScreenChanging()) return;
  if (ScreenPresenterBase* screen = screens->CurrentScreen()) screen->AndroidBack();
}

void LocalPushManager::Initialize() { sdk::push::LocalPush::Initialize(); }

void RemotePushManager::Initialize() {
  engine::Ref<RemotePushManager> self(this);
  sdk::push::RemotePush::Register([self](const std::string& token) {
    if (RemotePushManager* m = self.get()) m->deviceToken_ = token;
  });
}

void ResolutionQualitySetting::SetInitialDisplaySystemResolution(int32_t width, int32_t height) {
  (void)kResetRegistered;
  R().systemWidth = width;
  R().systemHeight = height;
}
void ResolutionQualitySetting::SetInitialResolution(int32_t width, int32_t height) {
  R().width = width;
  R().height = height;
}
int32_t ResolutionQualitySetting::InitialSystemWidth() { return R().systemWidth; }
int32_t ResolutionQualitySetting::InitialSystemHeight() { return R().systemHeight; }
int32_t ResolutionQualitySetting::InitialWidth() { return R().width; }
int32_t ResolutionQualitySetting::InitialHeight() { return R().height; }

}  // namespace Ludra
