/*
 * Carries out a screen move in two halves. Start checks the request, makes or reuses the target
 * and raises the moving flag, all within the caller's own call. MoveScreenEnumerator then runs as
 * a coroutine that takes the old screen out, prepares the new one, switches or cross-fades, and
 * stacks it. The halves share pendingTarget_, currentScreen_ and prevScreen_, and while the flag
 * is up further requests are refused. A screen may be destroyed during a wait, so references are
 * tested again afterwards. Device, modal and parent-list services are reached through hooks that
 * are tested before they are called.
 */
#include "client/screens/ludra_transition_screen_manager.h"

#include <algorithm>
#include <limits>

#include "client/core/device/device_helpers.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/logger_manager.h"
#include "client/core/util/string_format.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/screens/background_manager.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/header_presenter.h"
#include "client/screens/loading_views.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/parallel_steps.h"
#include "client/screens/screen_setting.h"
#include "client/screens/ui_root_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/run_reset_value.h"
#include "sdk/crashreport/crash_report.h"

namespace Ludra {
using Zel::Common::DebugLog;
namespace {

struct Hooks {
  engine::Hook<void(bool)> modal;
  engine::Hook<std::vector<ScreenName>(ScreenName)> parents;
  engine::Hook<Quality()> quality;
  engine::Hook<void()> tapEffect;
  engine::Hook<engine::Steps()> display;
  engine::Hook<void(bool)> neverSleep;
};

// Built on first use, so code that installs a hook does not depend on the order in which static
// objects are constructed.
Hooks& TheHooks() {
  static engine::RunResetValue<Hooks> hooks;
  return *hooks;
}

// A value without a name is written as its number, so a log line still identifies the request: an
// unnamed 999 gives "999".
std::string NameOf(ScreenName n) {
  std::string_view t = ScreenNameText(n);
  return t.empty() ? std::to_string(static_cast<int32_t>(n)) : std::string(t);
}

}  // namespace

namespace {

// Null for an empty reference as well as for a presenter of another type, so callers need one test
// for both.
LudraScreenPresenter* Game(const engine::Ref<ScreenPresenterBase>& s) { return dynamic_cast<LudraScreenPresenter*>(s.get()); }

// The empty string stands for "no background" throughout the move, which also covers a destroyed
// screen.
std::string SafeBackgroundPath(const engine::Ref<ScreenPresenterBase>& s) {
  LudraScreenPresenter* g = Game(s);
  return g ? g->BackgroundPath() : std::string();
}

std::optional<std::string> SafeBgPrefabPath(const engine::Ref<ScreenPresenterBase>& s) {
  LudraScreenPresenter* g = Game(s);
  return g ? g->BgPrefabPath() : std::nullopt;
}

void AlignDepth(const engine::Ref<ScreenPresenterBase>& s, float base) {
  if (LudraScreenPresenter* g = Game(s)) g->AlignCameraDepth(base);
}

}  // namespace

// The accessors return the hook itself by reference, so assigning to the result installs a service
// for later moves.
auto LudraTransitionScreenManager::TransitionModalHook() -> engine::Hook<void(bool)>& { return TheHooks().modal; }
auto LudraTransitionScreenManager::ParentScreenListSource() -> engine::Hook<std::vector<ScreenName>(ScreenName)>& {
  return TheHooks().parents;
}

auto LudraTransitionScreenManager::DisplayQualitySource() -> engine::Hook<Quality()>& { return TheHooks().quality; }
auto LudraTransitionScreenManager::TapEffectResizeHook() -> engine::Hook<void()>& { return TheHooks().tapEffect; }

auto LudraTransitionScreenManager::DisplaySettingUpdater() -> engine::Hook<engine::Steps()>& { return TheHooks().display; }
auto LudraTransitionScreenManager::InGameNeverSleepHook() -> engine::Hook<void(bool)>& { return TheHooks().neverSleep; }

engine::Steps LudraTransitionScreenManager::UpdateScreenSetting() {
  if (auto& resize = TapEffectResizeHook()) resize();
  if (auto& display = DisplaySettingUpdater()) {
    // The nested sequence is a named local, so it stays alive in this coroutine's frame for as
    // long as it is waited on.
    engine::Steps update = display();
    co_yield update;
  }
}

void LudraTransitionScreenManager::UpdateSleepSetting(ScreenName screen) {
  const bool playing =
      screen == ScreenName::InGameScreen || screen == ScreenName::MultiRoomScreen || screen == ScreenName::MultiLoadingScreen;
  // Called on every move, with false as well as true, so entering any other screen withdraws the
  // request made for a battle or room.
  if (auto& neverSleep = InGameNeverSleepHook()) neverSleep(playing);
}

bool LudraTransitionScreenManager::IsResourceLoadRunning() {
  using Zel::ResourceControl::Zel_ResourceManager;
  // Without a resource manager, or with loading switched off, the answer is false, so a move does
  // not wait for a queue that is not being worked on.
  if (!Zel_ResourceManager::Exist()) return false;
  const Zel_ResourceManager* rm = Zel_ResourceManager::Instance();
  // Every weight: a move waits for all running loads, not only the urgent ones.
  return rm->isLoadEnable && rm->GetQueExecutingCountByWeight(std::numeric_limits<int32_t>::max()) > 0;
}

void LudraTransitionScreenManager::OnInitialize() {
  currentScreen_ = nullptr;
  prevScreen_ = nullptr;
  stackScreenDic_.clear();
  screenFootPrint_.clear();
  stackScreenInfo_.clear();
  history_.clear();
}

// An empty result means the move may go ahead. The name is checked before the template lookup
// because the name is the template's key.
std::string LudraTransitionScreenManager::RefusalReason(const Param& p) const {
  if (p.ScreenName == ScreenName::None) return "no target screen";
  if (ScreenNameText(p.ScreenName).empty()) return "unknown screen value";
  // A disposing move may target the screen already shown, since it builds a fresh instance; a
  // plain move there is refused.
  if (!p.IsShouldDisposeMove && currentScreen_ && currentScreenName_ == p.ScreenName) return "already on this screen";
  // The key is tested before at(), which throws when it is missing, and the reference is tested
  // too, since a stacked entry can be empty. A live stacked screen needs no template.
  bool reuse = !p.IsShouldDisposeMove && stackScreenDic_.count(p.ScreenName) && stackScreenDic_.at(p.ScreenName);
  if (!reuse && !engine::Templates::Has(std::string(ScreenNameText(p.ScreenName)))) return "no screen template";
  return {};
}

TransitionRequestResult LudraTransitionScreenManager::Start(Param param) {
  // A blocked manager refuses silently (the home screen's talk scene blocks on purpose).
  if (isBlockTransition_) return TransitionRequestResult::Refused;
  if (isScreenChanging_) {
    DebugLog::LogError(kAlreadyMovingError);
    return TransitionRequestResult::Refused;
  }
  if (std::string reason = RefusalReason(param); !reason.empty()) {
    DebugLog::LogError("MoveScreen refused: " + NameOf(param.ScreenName) + " (" + reason + ")");
    return TransitionRequestResult::Refused;
  }

  // The target is made (or taken from the stack) before anything changes, so a template that
  // fails to build leaves the current screen exactly as it was.
  ScreenPresenterBase* target = nullptr;
  bool wasStacked = false;
  if (!param.IsShouldDisposeMove) {
    auto it = stackScreenDic_.find(param.ScreenName);
    if (it != stackScreenDic_.end() && it->second) {
      target = it->second.get();
      wasStacked = true;
    }
  }
  if (!target) {
    engine::GameObject* go = engine::InstantiateTemplate(std::string(ScreenNameText(param.ScreenName)));
    target = go ? go->GetComponent<ScreenPresenterBase>() : nullptr;
    if (!target) {
      // An object that was built but carries no presenter is destroyed here, so the refused move
      // leaves nothing behind.
      if (go) engine::Object::DestroyImmediate(go);
      DebugLog::LogError("MoveScreen refused: " + NameOf(param.ScreenName) + " (the screen template did not load)");
      return TransitionRequestResult::Refused;
    }
  }
  // A stacked screen was deactivated when it was last left, so it is activated again. It stays
  // invisible until MoveScreenEnumerator has prepared it.
  target->gameObject()->SetActive(true);
  target->SetAllObjectVisible(false);

  isBackTransition_ = param.IsBackScreen;
  // Raised before the coroutine starts, so a second request made from any step of this move is
  // refused.
  SetIsScreenChanging(true);
  // A crash report names the screen the player was moving to; the move goes to the game's log.
  sdk::crashreport::CrashReport::Log("遷移先:" + NameOf(param.ScreenName) + "\n");
  // currentScreenName_ still names the screen being left; the coroutine replaces it later.
  LudraLoggerManager::LogAutoFormat(
      engine::LogType::Log, this, "MoveScreenEnumerator",
      Zel::Common::StringFormatUtility::Fmt("MoveScreen {0} => {1}", {NameOf(currentScreenName_), NameOf(param.ScreenName)}));
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull()) {
    header->SetNextMoveHeaderType(param.ScreenName);
    header->InitMenuButtonAndOverlayButton();
  }
  if (LoadingEffectPresenter* e = UIRootManager::LoadingEffectOrNull()) {
    e->CleanUpEffect();
    e->SetLoadingEffectCreateRootActive(false);
  }
  // On the first move there is nothing to leave, so prevScreen_ stays empty. Otherwise the old
  // screen's cameras go to 31.0 and up, above the 30.3 the target gets while it is being prepared.
  if (currentScreen_) {
    prevScreen_ = currentScreen_;
    prevScreenName_ = currentScreenName_;
    AlignDepth(currentScreen_, TransitionOverScreenDepth);
    transitionDistinationScreenName_ = param.ScreenName;
  }
  // Set before StartCoroutine because the coroutine takes its target from this member, not from an
  // argument.
  pendingTarget_ = target;
  StartCoroutine(MoveScreenEnumerator(std::move(param), wasStacked));
  return TransitionRequestResult::Accepted;
}

// An empty reference or a presenter of another type counts as having no navigator data, so the
// characters are hidden for it too.
void LudraTransitionScreenManager::HideNavigatorsWithoutData(const engine::Ref<ScreenPresenterBase>& screen) {
  LudraScreenPresenter* g = Game(screen);
  if (g && g->HasNavigatorData()) return;
  if (CharacterCubismManager::Exist()) CharacterCubismManager::Instance()->AllHideCubismCharacter();
}

// The reference is taken by value: a coroutine's reference parameter could dangle once the caller
// has moved on, while a copy lives in the frame. It is tested again between the two steps because
// the first may destroy the screen.
engine::Steps LudraTransitionScreenManager::Leave(engine::Ref<ScreenPresenterBase> screen) {
  if (!screen) co_return;
  engine::Steps before = screen->BeforeMoveOutEnumerator();
  co_yield before;
  if (!screen) co_return;
  engine::Steps out = screen->OnMoveOutEnumerator();
  co_yield out;
}

engine::Steps LudraTransitionScreenManager::CrossFade(engine::Ref<ScreenPresenterBase> current,
                                                      engine::Ref<ScreenPresenterBase> prev, std::string currentPath,
                                                      std::string prevPath, bool back) {
  BackgroundManager* bg = BackgroundManager::Instance();
  // The fade-in starts from the current alpha, so the groups are set to 0 first; otherwise a
  // screen already at 1 would show no fade.
  if (LudraScreenPresenter* g = Game(current)) {
    g->SetAllCanvasGroupAlpha(0);
    g->SetAll3dObjectAlpha(0);
  }
  // Forward, the entering screen starts at 31.0 and the leaving one at 30.3; going back, the two
  // are swapped, so the old screen fades away above the new one. Cameras step by 0.1, so a lower
  // screen with three cameras uses 30.3, 30.4 and 30.5, just under the upper background's 30.6.
  AlignDepth(current, back ? TransitionUnderScreenDepth : TransitionOverScreenDepth);
  AlignDepth(prev, back ? TransitionOverScreenDepth : TransitionUnderScreenDepth);
  std::vector<TimedSteps> parts;
  if (LudraScreenPresenter* g = Game(current)) parts.push_back({0, g->FadeInScreenEnumerator()});
  // With 0.5 s fades, the entering screen is full at 0.5 s and the leaving one, started 0.1 s
  // later, is gone at about 0.6 s.
  if (LudraScreenPresenter* g = Game(prev)) parts.push_back({PrevFadeOutDelay, g->FadeOutScreenEnumerator()});
  // The navigator characters go on the layer of the entering screen's background.
  const int navigatorLayer =
      currentPath.empty() ? (back ? TransitionLayerA : TransitionLayerB) : (back ? TransitionLayerB : TransitionLayerA);
  // If the entering screen has no background, this is the layer the leaving background does not
  // use: B going forward, A going back.
  if (CharacterCubismManager* n = CharacterCubismManager::Instance()) n->SetLayer(navigatorLayer);
  if (currentPath.empty()) {
    // With nothing to show in its place, the old background itself fades out. Forward it sits at
    // 30.0, below both screens; going back it sits at 30.6, between the entering screen at 30.3
    // and the leaving one at 31.0.
    bg->SetCameraDepth(prevPath, back ? TransitionOverBackgroundDepth : TransitionUnderBackgroundDepth);
    bg->SetLayerAndCullingMask(prevPath, back ? TransitionLayerB : TransitionLayerA);
    parts.push_back({0, bg->HideEnumerator(prevPath)});
  } else {
    // Forward, the new background at 30.6 lies between the leaving screen (30.3) and the entering
    // one (31.0), so it covers the old screen. Going back it is at 30.0, below both.
    bg->SetCameraDepth(currentPath, back ? TransitionUnderBackgroundDepth : TransitionOverBackgroundDepth);
    bg->SetLayerAndCullingMask(prevPath, back ? TransitionLayerA : TransitionLayerB);
    // Comes after the call for prevPath because a forced fade can have equal paths, and then the
    // entering screen's layer has to be the last one set.
    bg->SetLayerAndCullingMask(currentPath, back ? TransitionLayerB : TransitionLayerA);
    parts.push_back({0, bg->ShowEnumerator(currentPath)});
  }
  HideNavigatorsWithoutData(current);
  engine::Steps all = RunParallel(this, std::move(parts));
  co_yield all;
}

// The steps run strictly one after another, each waited for before the next. Param is taken by
// value so its callbacks survive until the end of the move.
engine::Steps LudraTransitionScreenManager::MoveScreenEnumerator(Param param, bool wasStacked) {
  engine::Ref<ScreenPresenterBase> prev = prevScreen_;
  {
    engine::Steps setting = UpdateScreenSetting();
    co_yield setting;
  }
  // By default the old screen finishes leaving before the target is touched. With
  // IsMakeScreenAhead it leaves further down, after the target has been initialised and prepared.
  if (!param.IsMakeScreenAhead && prev) {
    engine::Steps leave = Leave(prev);
    co_yield leave;
  }
  // Switched after the default leave, so the old screen's leaving steps still see themselves as
  // CurrentScreen(). In a make-ahead move they already see the target there.
  currentScreen_ = pendingTarget_;
  pendingTarget_ = nullptr;
  engine::Ref<ScreenPresenterBase> current = currentScreen_;
  if (!current) {
    DebugLog::LogError("MoveScreen " + NameOf(param.ScreenName) + ": the screen was destroyed during the move");
    // Each early exit has to lower the flag, or every later move would be refused as already
    // moving.
    SetIsScreenChanging(false);
    co_return;
  }
  currentScreenName_ = param.ScreenName;
  AlignDepth(current, TransitionUnderScreenDepth);
  UpdateSleepSetting(currentScreenName_);
  UIRootManager* root = UIRootManager::Instance();
  engine::Ref<LoadingPresenter> loading = root ? root->GetLoadingPresenter() : nullptr;
  // The loading view is fully shown before the target initialises, so that work happens behind it.
  if (loading) {
    loading->Model()->SetLoadingType(param.LoadingType);
    engine::Steps show = loading->ShowEnumerator();
    co_yield show;
  }
  // OnInitialize runs once per instance: a screen reused from the stack had it on its first visit,
  // while a disposing move always has a new instance.
  if (param.IsShouldDisposeMove || !wasStacked) {
    engine::Steps init = current->OnInitialize();
    co_yield init;
  }
  // Needs both names in place: prevScreenName_ from Start and currentScreenName_ from above.
  CheckAndSaveTransitionHistory();
  // The data arrives after OnInitialize and before OnPrepareInEnumerator. The background path is
  // read afterwards, so a presenter can choose its background from the data it was sent.
  if (param.SendParam && current) param.SendParam(current.get());
  const std::string currentPath = SafeBackgroundPath(current);
  const std::optional<std::string> currentPrefab = SafeBgPrefabPath(current);
  const std::string prevPath = SafeBackgroundPath(prev);
  BackgroundManager* bg = BackgroundManager::Instance();
  if (!currentPath.empty()) {
    engine::Steps load = bg->LoadEnumerator(currentPath, currentPrefab);
    co_yield load;
  }
  if (current) {
    engine::Steps prepare = current->OnPrepareInEnumerator();
    co_yield prepare;
  }
  if (param.IsMakeScreenAhead && prev) {
    engine::Steps leave = Leave(prev);
    co_yield leave;
  }
  transitionDistinationScreenName_ = ScreenName::None;
  if (BackgroundPresenter* p = bg->GetBackgroundPresenter(currentPath)) {
    // The characters and the mask are drawn with the entering background's camera, which exists
    // only once the background has been loaded above.
    if (CharacterCubismManager* n = CharacterCubismManager::Instance()) n->SetRenderCamera(p->Camera());
    bg->SetMaskRenderCamera(p->Camera());
  }
  // A black loading hides the move: no character of the previous screen is carried over.
  if (LoadingConst::IsBlack(param.LoadingType) && CharacterCubismManager::Exist())
    CharacterCubismManager::Instance()->DestroyAllCubismCharacter();
  if (LudraScreenPresenter* g = Game(current)) {
    engine::Steps navigator = g->ShowCubismCharacterEnumerator();
    co_yield navigator;
  }
  if (!current) {
    SetIsScreenChanging(false);
    co_return;
  }
  current->SetAllObjectVisible(true);
  if (param.OnCurrentScreenShowed) param.OnCurrentScreenShowed();
  // IsForceImmediateMove wins over everything, and IsForceFade overrides the remaining conditions.
  // A plain move from background "a" to "a" switches at once, while "a" to "b" cross-fades, unless
  // there is no previous screen, the loading is black or the screen was made ahead.
  const bool immediate =
      param.IsForceImmediateMove || (!param.IsForceFade && (!prev || prevPath == currentPath ||
                                                            LoadingConst::IsBlack(param.LoadingType) || param.IsMakeScreenAhead));
  // The old screen may have been destroyed while leaving. The identity test keeps the screen just
  // shown from being deactivated as its own predecessor.
  const bool livePrev = prev && prev.get() != current.get();
  if (immediate) {
    if (!currentPath.empty()) {
      bg->SetVisible(currentPath, true);
      bg->SetLayerAndCullingMask(currentPath, DefaultLayer);
      if (CharacterCubismManager* n = CharacterCubismManager::Instance()) n->SetLayer(DefaultLayer);
    }
    // A stacked screen may have been faded to 0 when it was last left, and no fade-in runs on this
    // path to bring it back.
    if (LudraScreenPresenter* g = Game(current)) g->SetAllCanvasGroupAlpha(1);
    if (livePrev) {
      prev->SetAllObjectVisible(false);
      prev->gameObject()->SetActive(false);
    }
  } else {
    engine::Steps fade = CrossFade(current, livePrev ? prev : nullptr, currentPath, prevPath, param.IsBackScreen);
    co_yield fade;
    bg->DestroyBgPrefab(prevPath);
    if (!currentPath.empty()) {
      // The raised depth and the separate layer serve only the cross-fade; afterwards the
      // background returns to depth 0 and the default layer, as on an immediate move.
      bg->SetCameraDepth(currentPath, 0);
      bg->SetLayerAndCullingMask(currentPath, DefaultLayer);
      if (CharacterCubismManager* n = CharacterCubismManager::Instance()) n->SetLayer(DefaultLayer);
    }
    if (current) current->SetAllObjectVisible(true);
    // Tested again because the fade took several frames, during which the old screen may have been
    // destroyed.
    if (livePrev && prev) prev->gameObject()->SetActive(false);
  }
  // With equal paths the background belongs to the current screen as well, so it is kept.
  if (!prevPath.empty() && prevPath != currentPath) bg->RemoveBackgroundPresenter(prevPath);
  // Repeated here for the immediate path, which does not go through CrossFade.
  HideNavigatorsWithoutData(current);
  // The target of a disposing move is not in the stack yet, so it survives this call. A make-ahead
  // move disposes after OnMoveInEnumerator instead.
  if (param.IsShouldDisposeMove && !param.IsMakeScreenAhead) DisposeStackScreens();
  if (LoadingEffectPresenter* e = UIRootManager::LoadingEffectOrNull()) {
    e->CleanUpEffect();
    e->SetLoadingEffectCreateRootActive(true);
  }
  if (UIRootManager* r = UIRootManager::Instance())
    r->SetPostEffectEnabled(currentScreenName_ == ScreenName::CharacterInformationScreen);
  if (current) {
    engine::Steps beforeIn = current->BeforeMoveInEnumerator();
    co_yield beforeIn;
  }
  // Loads the entering screen started stay behind the loading view until they have finished.
  while (IsResourceLoadRunning()) co_yield engine::NextFrame{};
  if (loading) {
    engine::Steps hide = loading->HideEnumerator();
    co_yield hide;
  }
  if (NewFooterPresenter* footer = UIRootManager::FooterOrNull()) {
    // This only switches the icon off; a screen that allows it leaves the icon's state alone here.
    if (!ScreenSettingRepository::IsAllowedToShowMissionNotiIcon(currentScreenName_)) footer->SetMissionNotiIconViewActive(false);
    footer->SetGuildSymbol();
  }
  if (current) {
    engine::Steps in = current->OnMoveInEnumerator();
    co_yield in;
  }
  if (param.IsShouldDisposeMove && param.IsMakeScreenAhead) DisposeStackScreens();
  // Has to follow the disposal, which would otherwise destroy the new screen too. Screens are
  // recorded on their first visit, so moving A, B, A leaves the footprint A, B.
  if (current && !stackScreenDic_.count(currentScreenName_)) {
    stackScreenDic_[currentScreenName_] = current;
    screenFootPrint_.push_back(currentScreenName_);
  }
  // Lowered before the end steps, so OnMoveEndEnumerator and OnMoveScreenEnd can request the next
  // move without being refused.
  SetIsScreenChanging(false);
  if (current) {
    engine::Steps end = current->OnMoveEndEnumerator();
    co_yield end;
  }
  if (param.OnMoveScreenEnd) param.OnMoveScreenEnd();
  // Rebuilt as text from the stack, in ScreenName order rather than order of visit; an entry whose
  // screen is gone reads "null".
  stackScreenInfo_.clear();
  for (const auto& [name, screen] : stackScreenDic_)
    stackScreenInfo_.push_back(NameOf(name) + ":" + (screen ? screen->gameObject()->name() : std::string("null")));
}

namespace {
// Takes a sub-screen through the entering steps of a move with no leaving, loading or background
// steps. If the sub-screen is destroyed at a point where it is tested, the sequence ends there and
// onComplete is not called.
engine::Steps InScreenChangeEnumerator(engine::Ref<ScreenPresenterBase> next, std::function<void(ScreenPresenterBase*)> send,
                                       std::function<void()> onComplete) {
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull()) header->SetNextMoveHeaderType(next->GetScreenName());
  engine::Steps init = next->OnInitialize();
  co_yield init;
  if (!next) co_return;
  if (send) send(next.get());
  engine::Steps prepare = next->OnPrepareInEnumerator();
  co_yield prepare;
  if (!next) co_return;
  next->SetAllObjectVisible(true);
  // The sub-screen's navigator comes in and the sub-screen fades in over the current one.
  if (LudraScreenPresenter* g = Game(next)) {
    engine::Steps navigator = g->ShowCubismCharacterEnumerator();
    co_yield navigator;
  }
  if (LudraScreenPresenter* g = Game(next)) {
    engine::Steps fade = g->FadeInScreenEnumerator();
    co_yield fade;
  }
  if (!next) co_return;
  engine::Steps before = next->BeforeMoveInEnumerator();
  co_yield before;
  if (!next) co_return;
  engine::Steps in = next->OnMoveInEnumerator();
  co_yield in;
  if (!next) co_return;
  engine::Steps end = next->OnMoveEndEnumerator();
  co_yield end;
  if (onComplete) onComplete();
}
}  // namespace

void LudraTransitionScreenManager::RunInScreenChange(ScreenPresenterBase* next, std::function<void(ScreenPresenterBase*)> send,
                                                     std::function<void()> onComplete) {
  next->gameObject()->SetActive(true);
  // Runs as the sub-screen's own coroutine, not the manager's, so the object is activated first.
  next->StartCoroutine(InScreenChangeEnumerator(next, std::move(send), std::move(onComplete)));
}

engine::Steps LudraTransitionScreenManager::ChangeCurrentScreeenBackGround(std::string bgPath) {
  engine::Ref<BackgroundPresenter> p = BackgroundManager::Instance()->GetBackgroundPresenter(SafeBackgroundPath(currentScreen_));
  // Without a background there is nothing to swap; the sequence still takes one frame before it
  // ends.
  if (!p) {
    co_yield engine::NextFrame{};
    co_return;
  }
  if (!bgPath.empty()) {
    engine::Steps load = p->LoadEnumerator(bgPath);
    co_yield load;
  }
  // The presenter may be removed during the load, for instance by a move that starts meanwhile, so
  // it is tested before use.
  if (!p) co_return;
  engine::Steps show = p->ShowEnumerator();
  co_yield show;
  if (p) p->SetVisible(true);
  co_yield engine::NextFrame{};
}

void LudraTransitionScreenManager::SetIsScreenChanging(bool v) {
  // The flag changes before the hook is called, so a modal that asks IsScreenChanging() gets the
  // new state.
  isScreenChanging_ = v;
  if (auto& modal = TransitionModalHook()) modal(v);
}

void LudraTransitionScreenManager::CheckAndSaveTransitionHistory() {
  // A screen without a settings row counts as having no parents.
  auto& source = ParentScreenListSource();
  std::vector<ScreenName> parents =
      source ? source(currentScreenName_) : ScreenSettingRepository::ParentsOrEmpty(currentScreenName_);
  // With a single parent the way back is unambiguous, so nothing is stored. For parents {A, B},
  // arriving from B records B; arriving from C leaves any earlier entry as it was.
  if (parents.size() > 1 && std::find(parents.begin(), parents.end(), prevScreenName_) != parents.end())
    history_[currentScreenName_] = prevScreenName_;
}

void LudraTransitionScreenManager::DisposeStackScreens() {
  // The stack is moved into a local first, so OnFinalize sees an empty stack and cannot disturb
  // this loop by changing it. The clear() is needed because a moved-from map has an unspecified
  // content.
  auto stacked = std::move(stackScreenDic_);
  stackScreenDic_.clear();
  for (auto& [name, screen] : stacked) {
    if (!screen) continue;
    screen->OnFinalize();
    // OnFinalize may already have destroyed the screen, hence the second test.
    if (screen) engine::Object::DestroyImmediate(screen->gameObject());
  }
  prevScreen_ = nullptr;
  screenFootPrint_.clear();
  // Comes last, since the screens hold assets that can be released only once they are destroyed.
  UnloadAssets();
}

void LudraTransitionScreenManager::UnloadAssets() {
  // Engine assets are released with their last holder, so the unused ones are already gone when
  // the screens are; what is left is the collection point.
  GcUtility::CommonGC();
}

}  // namespace Ludra
