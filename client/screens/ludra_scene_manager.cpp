/*
 * Reloads the main scene behind a fade curtain and moves to the screen that the reload type names.
 * ReloadScene guards against overlap, prepares the screen manager and starts a coroutine, which
 * raises the curtain, loads the scene, drops the old screen system, moves and lowers the curtain.
 * The first screen of a run takes the shorter path of curtain, move and curtain without a scene
 * load. LudraScreenManager holds the party edit presenter, which is made anew at each reload when
 * a factory is installed.
 */
#include "client/screens/ludra_scene_manager.h"

#include "client/screens/background_manager.h"

#include <algorithm>
#include <memory>

#include "client/core/log/debug_log.h"
#include "client/screens/screen_view_templates.h"
#include "client/screens/ui_root_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/run_reset_value.h"

namespace Ludra {
using Zel::Common::DebugLog;

LudraSceneManager::Hooks& LudraSceneManager::ReloadHooks() {
  static engine::RunResetValue<Hooks> hooks;
  return *hooks;
}

// Makes the curtain on first use and returns the same one while it lives. The reference turns null
// if the object is destroyed, and the next call then builds a new curtain.
FadePresenter* LudraSceneManager::Fade() {
  if (fade_) return fade_.get();
  if (!engine::Templates::Has(FadePresenter::PrefabPath)) RegisterScreenViewTemplates();
  engine::GameObject* go = engine::InstantiateTemplate(FadePresenter::PrefabPath, transform());
  FadePresenter* fade = go ? go->GetComponent<FadePresenter>() : nullptr;
  if (!fade) {
    // A curtain without a view still runs its steps, so a reload is never held up by it.
    DebugLog::LogError(std::string("LudraSceneManager: the fade template has no FadePresenter: ") + FadePresenter::PrefabPath);
    if (go) engine::Object::Destroy(go);
    fade = engine::GameObject::Create(FadePresenter::PrefabPath, transform())->AddComponent<FadePresenter>();
  }
  fade_ = fade;
  fade_->Initialize();
  return fade_.get();
}

// Only the title-to-my-page type keeps RemainBlack, which LoadingPresenter does not hide, so the
// black screen stays up while the title's presenter is handed to the automatic move hook. An
// unknown type goes to the title.
LudraSceneManager::ReloadMove LudraSceneManager::MoveParam(ReloadType type) {
  using T = LoadingConst::Type;
  switch (type) {
    case ReloadType::ToBetweenTitleToMypage:
      return {ScreenName::TitleScreen, {.dispose = true, .loading = T::RemainBlack, .sendParam = [](ScreenPresenterBase* title) {
                                          if (auto& f = ReloadHooks().autoMypageMove) f(title);
                                        }}};
    case ReloadType::ToMyPage: return {ScreenName::MyPageScreen, {.dispose = true}};
    case ReloadType::ToMultiLobby: return {ScreenName::MultiLobbyScreen, {.dispose = true}};
    case ReloadType::ToTitle:
    default: return {ScreenName::TitleScreen, {.dispose = true}};
  }
}

// Waits until the target is shown; a refused move ends at once (it was logged) so the fade
// never stays up over a screen that will not come.
engine::Steps LudraSceneManager::MoveScreenAndWait(ReloadType type) {
  // Shared with the callback, which may run after this coroutine has ended.
  auto shown = std::make_shared<bool>(false);
  auto move = MoveParam(type);
  move.options.onCurrentScreenShowed = [shown] { *shown = true; };
  if (LudraTransitionScreenManager::Instance()->MoveScreen(move.screen, std::move(move.options)) !=
      TransitionRequestResult::Accepted)
    co_return;
  // Also ends when the manager stops changing screens without calling back, so a move that breaks
  // off cannot hold the wait for ever.
  engine::WaitUntil wait{[shown] { return *shown || !LudraTransitionScreenManager::Instance()->IsScreenChanging(); }};
  co_yield wait;
}

engine::Steps LudraSceneManager::MoveFirstScreen(ReloadType type) {
  // A duration of 0 brings the curtain up without a visible fade.
  engine::Steps show = Fade()->ShowEnumerator(0);
  co_yield show;
  engine::Steps move = MoveScreenAndWait(type);
  co_yield move;
  engine::Steps hide = Fade()->HideEnumerator(FadeTime);
  co_yield hide;
}

// A second call during a reload is logged and dropped. The flag is set before the hook runs, so a
// reload requested from inside beforeReload is refused too.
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
    // Activation is held back until loading reaches the end mark, then released under the curtain,
    // which is already up.
    load->SetAllowSceneActivation(false);
    engine::WaitUntil loaded{[load] { return load->progress() >= AsyncOperationProgressEnd; }};
    co_yield loaded;
    load->SetAllowSceneActivation(true);
  } else {
    // The remaining steps still run without a scene, so the curtain comes down and the reload flag
    // is cleared.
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
  // Cleared last, after the curtain is gone; until then further reloads are refused.
  isReloading_ = false;
}

// Replaces the presenter held so far; without a factory it becomes null and the getter below tries
// again.
void LudraScreenManager::Initialize() {
  ++initializeCount_;
  auto& factory = PartyEditManagePresenterFactory();
  partyEdit_ = factory ? factory() : nullptr;
}

std::shared_ptr<PartyEditManagePresenter> LudraScreenManager::PartyEditManagePresenter() {
  // Installed after this manager woke: made on first use.
  if (!partyEdit_) {
    auto& factory = PartyEditManagePresenterFactory();
    if (factory) partyEdit_ = factory();
  }
  return partyEdit_;
}

// The word class is needed because the member function of the same name hides the type inside this
// class's scope.
auto LudraScreenManager::PartyEditManagePresenterFactory() -> engine::Hook<std::shared_ptr<class PartyEditManagePresenter>()>& {
  static engine::RunResetValue<engine::Hook<std::shared_ptr<class PartyEditManagePresenter>()>> factory;
  return *factory;
}

}  // namespace Ludra
