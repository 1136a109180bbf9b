#include "client/screens/ludra_scene_manager.h"

#include "client/screens/background_manager.h"

#include <algorithm>
#include <memory>

#include "client/core/log/debug_log.h"
#include "client/screens/ui_root_manager.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/run_reset_value.h"

namespace Ludra {
using Zel::Common::DebugLog;

engine::Steps FadePresenter::FadeTo(float target, float duration) {
  float start = alpha_;
  float elapsed = 0;
  while (duration > 0 && elapsed < duration) {
    co_yield engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
    alpha_ = start + (target - start) * std::min(elapsed / duration, 1.0f);
  }
  alpha_ = target;
}

engine::Steps FadePresenter::ShowEnumerator(float duration) {
  shown_ = true;
  engine::Steps fade = FadeTo(1.0f, duration);
  co_yield fade;
}

engine::Steps FadePresenter::HideEnumerator(float duration) {
  engine::Steps fade = FadeTo(0.0f, duration);
  co_yield fade;
  shown_ = false;
}

LudraSceneManager::Hooks& LudraSceneManager::ReloadHooks() {
  static engine::RunResetValue<Hooks> hooks;
  return *hooks;
}

FadePresenter* LudraSceneManager::Fade() {
  if (!fade_) fade_ = gameObject()->AddComponent<FadePresenter>();
  return fade_.get();
}

LudraTransitionScreenManager::Param LudraSceneManager::MoveParam(ReloadType type) {
  using T = LoadingConst::Type;
  switch (type) {
    case ReloadType::ToBetweenTitleToMypage: {
      auto p = LudraTransitionScreenManager::GetDisposeMoveParam(ScreenName::TitleScreen);
      p.LoadingType = T::RemainBlack;
      p.SendParam = [](ScreenPresenterBase* title) {
        if (auto& f = ReloadHooks().autoMypageMove) f(title);
      };
      return p;
    }
    case ReloadType::ToMyPage: return LudraTransitionScreenManager::GetDisposeMoveParam(ScreenName::MyPageScreen);
    case ReloadType::ToMultiLobby: return LudraTransitionScreenManager::GetDisposeMoveParam(ScreenName::MultiLobbyScreen);
    case ReloadType::ToTitle:
    default: return LudraTransitionScreenManager::GetDisposeMoveParam(ScreenName::TitleScreen);
  }
}

// Waits until the target is shown; a refused move ends at once (it was logged) so the fade
// never stays up over a screen that will not come.
engine::Steps LudraSceneManager::MoveScreenAndWait(ReloadType type) {
  auto shown = std::make_shared<bool>(false);
  auto p = MoveParam(type);
  p.OnCurrentScreenShowed = [shown] { *shown = true; };
  if (LudraTransitionScreenManager::Instance()->DisposeMoveScreen(std::move(p)) != TransitionRequestResult::Accepted)
    co_return;
  engine::WaitUntil wait{[shown] { return *shown || !LudraTransitionScreenManager::Instance()->IsScreenChanging(); }};
  co_yield wait;
}

engine::Steps LudraSceneManager::MoveFirstScreen(ReloadType type) {
  engine::Steps show = Fade()->ShowEnumerator(0);
  co_yield show;
  engine::Steps move = MoveScreenAndWait(type);
  co_yield move;
  engine::Steps hide = Fade()->HideEnumerator(FadeTime);
  co_yield hide;
}

void LudraSceneManager::ReloadScene(ReloadType type) {
  if (isReloading_) {
    DebugLog::LogError(kDuplicationError);
    return;
  }
  isReloading_ = true;
  if (auto& f = ReloadHooks().beforeReload) f();
  LudraScreenManager::Instance()->Initialize();
  StartCoroutine(ReloadEnumerator(type));
}

engine::Steps LudraSceneManager::ReloadEnumerator(ReloadType type) {
  auto& hooks = ReloadHooks();
  if (hooks.reloadModal) hooks.reloadModal(true);
  engine::Steps show = Fade()->ShowEnumerator(FadeTime);
  co_yield show;
  std::shared_ptr<engine::SceneLoadOperation> load = engine::SceneManager::LoadSceneAsync(MainSceneName);
  if (load) {
    load->SetAllowSceneActivation(false);
    engine::WaitUntil loaded{[load] { return load->progress() >= AsyncOperationProgressEnd; }};
    co_yield loaded;
    load->SetAllowSceneActivation(true);
  } else {
    DebugLog::LogError(std::string("ReloadScene: no scene ") + MainSceneName);
  }
  // The screen system starts afresh: stacked screens, history, header and footer go.
  LudraTransitionScreenManager::RemoveInstance();
  UIRootManager::RemoveInstance();
  if (BackgroundManager::Exist()) BackgroundManager::Instance()->Clear();
  if (load) {
    engine::WaitUntil done{[load] { return load->isDone(); }};
    co_yield done;
  }
  engine::Steps move = MoveScreenAndWait(type);
  co_yield move;
  engine::Steps hide = Fade()->HideEnumerator(FadeTime);
  co_yield hide;
  if (ReloadHooks().reloadModal) ReloadHooks().reloadModal(false);
  isReloading_ = false;
}

void LudraScreenManager::Initialize() { ++initializeCount_; }

}  // namespace Ludra
