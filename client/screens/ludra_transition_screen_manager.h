#pragma once
// Moves the client from one screen to the next, one move at a time: loads or reuses the target's
// presenter, drives the leaving and entering screens through their steps and keeps every visited
// screen alive (the stacked screens) until a move asks for them to be disposed.
//
// A request that cannot be carried out (no target, no template for it, a template whose load
// fails or gives no screen, a non-disposing move to the screen already shown) is refused and
// logged before anything changes, so the current screen stays as it was. Every start answers
// whether it was accepted.
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "client/screens/screen_name.h"
#include "client/screens/screen_presenter_base.h"
#include "engine/hook.h"

namespace Ludra {

enum class Quality : int32_t;  // the player's graphics setting (client/core/device)

// The loading view shown during a move.
struct LoadingConst {
  enum class Type : int32_t { None = 0, Black = 1, Tips = 2, RemainBlack = 3 };
  // What the loading bar shows: the turning icon alone, or the icon with the progress bar.
  enum class LoadingBarType : int32_t { OnlyIcon = 0, IconAndBar = 1 };
  static bool IsBlack(Type t) { return t == Type::Black || t == Type::RemainBlack; }
};

enum class TransitionRequestResult { Accepted, Refused };

// How a move to a screen goes. Each field left out keeps a plain move's choice, so a call names
// only what it changes: `MoveScreen(ScreenName::MyPageScreen, {.dispose = true, .loading = Black})`.
template <class T = ScreenPresenterBase>
struct MoveScreenOptions {
  // Disposes the stacked screens (the target is made afresh, also when it is the screen shown).
  bool dispose = false;
  LoadingConst::Type loading = LoadingConst::Type::None;
  // Builds the target's screen before the current one leaves.
  bool makeScreenAhead = false;
  bool forceImmediateMove = false;
  bool forceFade = false;
  // A move back: the screens cross-fade the other way.
  bool back = false;
  // Gets the target before it enters, cast to T (null when it is not a T).
  std::function<void(T*)> sendParam = nullptr;
  std::function<void()> onCurrentScreenShowed = nullptr;
  // At the end of a move that was carried out (a refused one answers `Refused` instead).
  std::function<void()> onMoveScreenEnd = nullptr;
};

class LudraTransitionScreenManager : public Zel::Common::Zel_SingletonBehaviour<LudraTransitionScreenManager> {
 public:
  static constexpr float TransitionOverScreenDepth = 31.0f;
  static constexpr float TransitionOverBackgroundDepth = 30.6f;
  static constexpr float TransitionUnderScreenDepth = 30.3f;
  static constexpr float TransitionUnderBackgroundDepth = 30.0f;
  static constexpr const char* kAlreadyMovingError = "すでに遷移中です";
  static constexpr float PrevFadeOutDelay = 0.1f;
  // Render layers: the current background and the navigator characters, and the two layers
  // that keep two backgrounds apart during a cross-fade.
  static constexpr int DefaultLayer = 22, TransitionLayerA = 27, TransitionLayerB = 28;

  // The one way to move to a screen; answers whether the move was accepted.
  template <class T = ScreenPresenterBase>
  TransitionRequestResult MoveScreen(ScreenName screen, MoveScreenOptions<T> options = {}) {
    Param p;
    p.ScreenName = screen;
    p.IsShouldDisposeMove = options.dispose;
    p.LoadingType = options.loading;
    p.IsMakeScreenAhead = options.makeScreenAhead;
    p.IsForceImmediateMove = options.forceImmediateMove;
    p.IsForceFade = options.forceFade;
    p.IsBackScreen = options.back;
    if constexpr (std::is_same_v<T, ScreenPresenterBase>)
      p.SendParam = std::move(options.sendParam);
    else if (options.sendParam)
      p.SendParam = [send = std::move(options.sendParam)](ScreenPresenterBase* s) { send(dynamic_cast<T*>(s)); };
    p.OnCurrentScreenShowed = std::move(options.onCurrentScreenShowed);
    p.OnMoveScreenEnd = std::move(options.onMoveScreenEnd);
    return Start(std::move(p));
  }

  // Shows `nextScreen` (a presenter the current screen made and holds) inside the current
  // screen; touches neither the current screen, the stack, the history nor the move flag.
  template <class T>
  void InScreenChange(T* nextScreen, std::function<void(T*)> onSendData, std::function<void()> onComplete) {
    if (!nextScreen) return;
    std::function<void(ScreenPresenterBase*)> send;
    if (onSendData) send = [onSendData](ScreenPresenterBase* s) { onSendData(dynamic_cast<T*>(s)); };
    RunInScreenChange(nextScreen, std::move(send), std::move(onComplete));
  }

  // Swaps the current screen's background picture for `bgPath` (empty: shows it again as it is).
  engine::Steps ChangeCurrentScreeenBackGround(std::string bgPath);

  bool FindStackScreen(ScreenName target) const { return stackScreenDic_.count(target) > 0; }

  ScreenPresenterBase* CurrentScreen() const { return currentScreen_.get(); }
  ScreenPresenterBase* PrevScreen() const { return prevScreen_.get(); }
  ScreenName CurrentScreenName() const { return currentScreenName_; }
  ScreenName PrevScreenName() const { return prevScreenName_; }
  ScreenName TransitionDistinationScreenName() const { return transitionDistinationScreenName_; }
  bool IsScreenChanging() const { return isScreenChanging_; }
  bool IsBlockTransition() const { return isBlockTransition_; }
  void SetIsBlockTransition(bool v) { isBlockTransition_ = v; }
  bool IsBackTransition() const { return isBackTransition_; }
  const std::map<ScreenName, ScreenName>& LastTransitionHistoryDictionary() const { return history_; }
  void SetLastTransitionParent(ScreenName screen, ScreenName parent) { history_[screen] = parent; }
  const std::vector<ScreenName>& ScreenFootPrint() const { return screenFootPrint_; }

  // Services the screen system's other parts plug in (the transition modal, the parent lists of
  // the screen settings; unset: the settings table's own parents). Reset each engine run.
  static engine::Hook<void(bool)>& TransitionModalHook();
  static engine::Hook<std::vector<ScreenName>(ScreenName)>& ParentScreenListSource();
  // The player's graphics quality from the settings record (unset: Highest, the record's default).
  static engine::Hook<Quality()>& DisplayQualitySource();
  // Resizes the tap effect to its own scale (the UI framework fills it).
  static engine::Hook<void()>& TapEffectResizeHook();
  // The device side of a move (unset: nothing changes): the target frame rate and resolution of
  // the player's quality, a sequence the move waits for; and the in-game never-sleep request.
  static engine::Hook<engine::Steps()>& DisplaySettingUpdater();
  static engine::Hook<void(bool)>& InGameNeverSleepHook();
  // Points the two at the core's quality setting and sleep manager. Kept apart from the manager
  // itself so that a program can link the manager without the core's device managers.
  static void InstallDeviceSettings();

  // Queued first in every move: the tap effect's size, then the display settings of the player's
  // quality, which the move waits for.
  engine::Steps UpdateScreenSetting();
  // The in-game never-sleep request is on exactly for the battle and co-op room screens.
  static void UpdateSleepSetting(ScreenName screen);
  // Whether the resource manager accepts loads and still has queued loads running.
  static bool IsResourceLoadRunning();

  // Finalises and destroys every stacked screen, then unloads the assets nothing uses any more.
  void DisposeStackScreens();
  // Unloads every asset no longer in use and runs the full collection.
  static void UnloadAssets();

 protected:
  void OnInitialize() override;
  using Zel_SingletonBehaviour::Start;  // the behaviour's own start stays beside the request below

 private:
  // A move as the manager carries it out.
  struct Param {
    Ludra::ScreenName ScreenName = Ludra::ScreenName::None;
    bool IsShouldDisposeMove = false;
    LoadingConst::Type LoadingType = LoadingConst::Type::None;
    bool IsMakeScreenAhead = false;
    bool IsForceImmediateMove = false;
    bool IsForceFade = false;
    std::function<void(ScreenPresenterBase*)> SendParam;
    std::function<void()> OnCurrentScreenShowed;
    std::function<void()> OnMoveScreenEnd;
    bool IsBackScreen = false;
  };
  TransitionRequestResult Start(Param param);
  std::string RefusalReason(const Param& p) const;
  engine::Steps MoveScreenEnumerator(Param param, bool wasStacked);
  engine::Steps Leave(engine::Ref<ScreenPresenterBase> screen);
  // Hides every navigator character unless `screen` has navigator data.
  static void HideNavigatorsWithoutData(const engine::Ref<ScreenPresenterBase>& screen);
  engine::Steps CrossFade(engine::Ref<ScreenPresenterBase> current, engine::Ref<ScreenPresenterBase> prev,
                          std::string currentPath, std::string prevPath, bool back);
  void SetIsScreenChanging(bool v);
  void RunInScreenChange(ScreenPresenterBase* next, std::function<void(ScreenPresenterBase*)> send,
                         std::function<void()> onComplete);
  void CheckAndSaveTransitionHistory();

  engine::Ref<ScreenPresenterBase> currentScreen_, prevScreen_;
  ScreenName currentScreenName_ = ScreenName::None, prevScreenName_ = ScreenName::None;
  ScreenName transitionDistinationScreenName_ = ScreenName::None;
  bool isScreenChanging_ = false, isBlockTransition_ = false, isBackTransition_ = false;
  std::map<ScreenName, engine::Ref<ScreenPresenterBase>> stackScreenDic_;
  std::map<ScreenName, ScreenName> history_;
  std::vector<ScreenName> screenFootPrint_;
  std::vector<std::string> stackScreenInfo_;
  engine::Ref<ScreenPresenterBase> pendingTarget_;
};

}  // namespace Ludra
