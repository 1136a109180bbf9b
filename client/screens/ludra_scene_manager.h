#pragma once
// Restarts the screen system by loading the main scene again (back to the title, the home screen
// or the co-op lobby) and makes the first move of a freshly started main scene, both behind a
// full-screen fade. Survives the reload it runs; the transition manager and the UI root do not.
#include <functional>
#include <memory>

#include "client/core/app/zel_singleton.h"
#include "client/screens/fade_view.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "engine/steps.h"
#include "engine/hook.h"

namespace Ludra {

class LudraSceneManager : public Zel::Common::Zel_SingletonBehaviour<LudraSceneManager> {
 public:
  static constexpr float FadeTime = 0.5f;
  static constexpr float AsyncOperationProgressEnd = 0.9f;
  static constexpr const char* MainSceneName = "Main";
  static constexpr const char* kDuplicationError = "ReloadScene Duplication Error";
  enum class ReloadType : int32_t { ToTitle = 0, ToBetweenTitleToMypage = 1, ToMyPage = 2, ToMultiLobby = 3 };

  // What the other subsystems do around a reload: close the web-socket session and every
  // never-sleep request before, show the reload modal while it runs, and tell the title screen
  // to go on to the home screen by itself. Reset each engine run.
  struct Hooks {
    engine::Hook<void()> beforeReload;
    engine::Hook<void(bool)> reloadModal;
    engine::Hook<void(ScreenPresenterBase*)> autoMypageMove;
  };
  static Hooks& ReloadHooks();

  // The move a reload or start-up makes: a disposing move to the type's screen.
  struct ReloadMove {
    ScreenName screen = ScreenName::None;
    MoveScreenOptions<> options;
  };
  static ReloadMove MoveParam(ReloadType type);

  engine::Steps MoveFirstScreen(ReloadType type);
  void ReloadScene(ReloadType type);
  bool IsReloading() const { return isReloading_; }
  // The curtain, made on first use from its template under the manager (which survives reloads).
  FadePresenter* Fade();

 private:
  engine::Steps MoveScreenAndWait(ReloadType type);
  engine::Steps ReloadEnumerator(ReloadType type);
  engine::Ref<FadePresenter> fade_;
  bool isReloading_ = false;
};

// Holds the few models several screens share across moves; survives a scene reload.
class PartyEditManagePresenter;
class GachaResultModel;
class CharacterEpisodeScreenParam;

class LudraScreenManager : public Zel::Common::Zel_SingletonBehaviour<LudraScreenManager> {
 public:
  int ExtraQuestTopScreenTabIndex = 0;
  // Resets the shared presenters (run on every reload); the shared models stay.
  void Initialize();
  int InitializeCount() const { return initializeCount_; }

  // The one party edit of the screens, made by the factory the party area installs (none before
  // it is installed); every `Initialize` replaces it with a fresh one.
  std::shared_ptr<class PartyEditManagePresenter> PartyEditManagePresenter();
  static engine::Hook<std::shared_ptr<class PartyEditManagePresenter>()>& PartyEditManagePresenterFactory();
  // The run's one draw store, between a draw button, the performance and the result screen. The
  // store's type sits with the gacha models above the screens, so this is defined beside it
  // (client/screens/common/gacha/gacha_result_model.cpp).
  static GachaResultModel& GachaStorageModel();
  // The character episode screen's parameters in use (the story it lists); defined beside its
  // type in the character area, whose screens alone use it.
  static CharacterEpisodeScreenParam& CharacterEpisodeStorageModel();

 protected:
  void OnInitialize() override { Initialize(); }

 private:
  int initializeCount_ = 0;
  std::shared_ptr<class PartyEditManagePresenter> partyEdit_;
};

}  // namespace Ludra
