/*
 * Runs the footer: its buttons request screen moves, its badges follow player values, and its raid
 * button follows the state of the current raid. Data from the rest of the client comes through the
 * hooks in Services(), and most badge values pass through the model, whose subscriptions update
 * the view. Initialize must run first, since it builds the view that most other methods use
 * unchecked. The header's menu button then shows or hides the footer and refreshes the badges, and
 * Update polls the raid while the footer is active.
 */
#include "client/screens/footer_presenter.h"

#include <memory>

#include "client/core/log/localization.h"
#include "client/core/log/logger_manager.h"
#include "client/core/native/server_time_utility.h"
#include "client/screens/chat_view_controller.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ui_root_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/tween/ui_tweens.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {

using S = ScreenName;
using L = LoadingConst::Type;

void LogMove(engine::Object* owner, ScreenName screen) {
  LudraLoggerManager::LogAutoFormat(engine::LogType::Log, owner, "OnButtonClicked",
                                    "Footer move: " + std::string(ScreenNameText(screen)));
}

void LogMissing(engine::Object* owner, const char* what) {
  LudraLoggerManager::LogAutoFormat(engine::LogType::Warning, owner, what, "not installed");
}

// Common request for moves that dispose and need no parameter for the new screen. The caller picks
// the loading type; the story and raid moves also force a fade.
TransitionRequestResult DisposeMove(ScreenName screen, LoadingConst::Type loading, bool isMakeScreenAhead = false,
                                    bool isForceFade = false) {
  MoveScreenOptions<> p{.dispose = true};
  p.loading = loading;
  p.makeScreenAhead = isMakeScreenAhead;
  p.forceFade = isForceFade;
  return LudraTransitionScreenManager::Instance()->MoveScreen(screen, std::move(p));
}

}  // namespace

// Restarts the light's pulse only when the background width differs from the one handled last.
// Without that check the endless tween would begin anew every frame and never get through a cycle.
void NotiView::Update() {
  engine::RectTransform* bg = _backgroundImage.get();
  engine::RectTransform* light = _backgroundLightImage.get();
  if (!bg || !light) return;
  const engine::Vector2 size = bg->sizeDelta();
  if (size.x == _backgroundImageWidth) return;
  light->SetSizeDelta({size.x + 25, light->sizeDelta().y});
  // The old pulse loops forever, so it has to be killed or two tweens would scale the same light.
  engine::tween::Tweens::Kill(static_cast<const engine::Object*>(light));
  // Dividing by the background size makes the shrink a fixed length and not a fixed share: the
  // width scale is 1 - ReduceAnimationSize / 40 at width 40, and 1 - ReduceAnimationSize / 80 at
  // width 80.
  engine::tween::Scale(light, {1 - ReduceAnimationSize / size.x, 1 - ReduceAnimationSize / size.y, 1}, 1.0f)
      .SetEase(engine::tween::Ease::Linear)
      .SetLoops(-1, engine::tween::LoopType::Yoyo);
  _backgroundImageWidth = size.x;
  ++pulseStarts_;
}

void RegisterNotiViewTemplate() {
  engine::Templates::Register(NotiView::PrefabPath, [] {
    engine::GameObject* root = engine::GameObject::CreateUI(NotiView::PrefabPath);
    root->rectTransform()->SetSizeDelta({40, 40});
    auto* view = root->AddComponent<NotiView>();
    auto part = [](const char* name, engine::Transform* parent, engine::Vector2 size) {
      engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
      g->rectTransform()->SetSizeDelta(size);
      return g;
    };
    // The light is 65 wide for a background of 40, the same margin of 25 that NotiView::Update
    // keeps when the width changes.
    engine::GameObject* light = part("BackgroundLightImage", root->transform(), {65, 40});
    // None of the badge's graphics is a raycast target, so a tap on a badge is left to the button
    // it sits on.
    light->AddComponent<engine::Image>()->SetRaycastTarget(false);
    view->_backgroundLightImage = light->rectTransform();
    engine::GameObject* background = part("BackgroundImage", root->transform(), {40, 40});
    background->AddComponent<engine::Image>()->SetRaycastTarget(false);
    view->_backgroundImage = background->rectTransform();
    auto* number = part("NumberText", background->transform(), {40, 40})->AddComponent<engine::RichText>();
    number->SetRaycastTarget(false);
    view->_numberText = number;
    return root;
  });
}

auto NewFooterPresenter::TutorialPlayingSource() -> engine::Hook<bool()>& {
  static engine::RunResetValue<engine::Hook<bool()>> hook;
  return *hook;
}

FooterServices& NewFooterPresenter::Services() {
  static engine::RunResetValue<FooterServices> services;
  return *services;
}

// Each entry holds the target screen, the loading type and whether the move is logged. An empty
// loading type is settled at the click by GetTransitionLoadingType. A button passed to
// OnButtonClicked needs an entry here, because the lookup uses at(), which throws for a missing
// key.
const std::map<NewFooterPresenter::Button, NewFooterPresenter::Move>& NewFooterPresenter::ButtonMoveTable() {
  using B = Button;
  static const std::map<Button, Move> table = {
      {B::Home, {S::MyPageScreen, std::nullopt, true}},        {B::Character, {S::CharacterTopScreen, std::nullopt, true}},
      {B::Equipment, {S::EquipTopScreen, std::nullopt, true}}, {B::Present, {S::PresentBoxScreen, L::None, false}},
      {B::Friend, {S::FriendScreen, L::None, false}},          {B::Mission, {S::MissionScreen, std::nullopt, true}},
      {B::Setting, {S::ConfigTopScreen, std::nullopt, true}},  {B::Investigation, {S::InvestigationTop, L::Black, true}},
      {B::Shop, {S::CommonShopScreen, std::nullopt, true}},    {B::Gacha, {S::GachaScreen, std::nullopt, true}},
      {B::Item, {S::BelongingsScreen, std::nullopt, true}},
  };
  return table;
}

LoadingConst::Type NewFooterPresenter::GetTransitionLoadingType() {
  return LudraTransitionScreenManager::Instance()->CurrentScreenName() == S::MyPageScreen ? L::None : L::Black;
}

// The step service decides when it is installed, and any step below kTutorialDone counts as
// playing. The playing hook is asked only without that service; with neither, no tutorial is
// playing.
bool NewFooterPresenter::TutorialPlaying() const {
  if (Services().tutorialStep) return Services().tutorialStep() < kTutorialDone;
  return TutorialPlayingSource() && TutorialPlayingSource()();
}

// Without a step service the tutorial counts as done, so the step checks in OnButtonClicked do not
// match a step in progress.
int32_t NewFooterPresenter::TutorialStep() const { return Services().tutorialStep ? Services().tutorialStep() : kTutorialDone; }

void NewFooterPresenter::Initialize() {
  // The view is built and its buttons are bound only once, so a second call does not add the click
  // listeners again.
  if (!_view) {
    _view = gameObject()->AddComponent<NewFooterView>();
    _view->Build();
    _view->OnStart();
    SetEvent();
  }
  // The callbacks below hold a Ref and test it, because they are stored elsewhere and may be
  // called after this presenter is destroyed.
  engine::Ref<NewFooterPresenter> self = this;
  model_.IsNotiActive
      .Subscribe([self](const bool& v) {
        if (self) self->_view->SetNotiActive(v);
      })
      .AddTo(this);
  model_.PresentNotiCount
      .Subscribe([self](const int32_t& n) {
        if (self) self->_view->SetPresentNotiCount(n);
      })
      .AddTo(this);
  model_.IsFriendNotiActive
      .Subscribe([self](const bool& v) {
        if (self) self->_view->SetSupporterNotiActive(v);
      })
      .AddTo(this);
  model_.IsItemNotiActive
      .Subscribe([self](const bool& v) {
        if (self) self->_view->SetItemNotiIconViewActive(v);
      })
      .AddTo(this);
  SetFooterActive(false);
  // The header has to exist by now to drive the footer. Without one, these two listeners are not
  // set and the menu button has no effect here.
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull()) {
    header->OnMenuButtonFooterListener = [self](bool on) {
      if (self) self->OnMenuButton(on);
    };
    header->OnOverlayHideFooter = [self] {
      if (self) self->StartCoroutine(self->HideEnumerator());
    };
  }
}

void NewFooterPresenter::SetEvent() {
  engine::Ref<NewFooterPresenter> self = this;
  // Binds a click to a button found by name. A view that lacks the button is accepted, and that
  // entry is skipped.
  auto bind = [this, self](const char* name, std::function<void(NewFooterPresenter*)> onClick) {
    engine::Button* b = _view->ButtonOf(name);
    if (!b) return;
    b->onClick.AddListener([self, onClick] {
      if (NewFooterPresenter* p = self.get()) onClick(p);
    });
  };
  const std::pair<const char*, Button> moves[] = {
      {"HomeButton", Button::Home},           {"CharacterButton", Button::Character},
      {"EquipmentButton", Button::Equipment}, {"PresentButton", Button::Present},
      {"FriendButton", Button::Friend},       {"MissionButton", Button::Mission},
      {"SettingButton", Button::Setting},     {"InvestigationButton", Button::Investigation},
      {"ShopButton", Button::Shop},           {"GachaButton", Button::Gacha},
      {"ItemButton", Button::Item},
  };
  // The init capture gives each listener its own copy of the button, which it still needs after
  // the loop has ended.
  for (const auto& [name, button] : moves) bind(name, [button = button](NewFooterPresenter* p) { p->OnButtonClicked(button); });
  bind("NoticeButton", [](NewFooterPresenter* p) { p->OnNoticeButtonClicked(); });
  bind("MultiButton", [](NewFooterPresenter* p) { p->OnMultiButtonClicked(); });
  bind("QuestButton", [](NewFooterPresenter* p) { p->OnQuestButtonClicked(); });
  bind("GuildButton", [](NewFooterPresenter* p) { p->OnGuildButtonClicked(); });
  bind("StaminaBonusForRookieButton", [](NewFooterPresenter* p) { p->OnStaminaBonusForRookieButtonClicked(); });
  bind("RaidButton", [](NewFooterPresenter* p) { p->_view->OnRaidButtonClicked(); });
  bind("EventSpeechBubbles", [](NewFooterPresenter* p) { p->_view->OnEventSpeechBubbleClicked(); });
}

void NewFooterPresenter::SetFooterActive(bool active) { _view->SetFooterActive(active); }

engine::Steps NewFooterPresenter::ShowEnumerator(float canvasGroupAlphaDuration) {
  // Turns on the raid polling in Update from the first frame of the show, before the fade has
  // finished.
  isActive_ = true;
  HeaderPresenter* header = UIRootManager::HeaderOrNull();
  const bool myPage = header && header->Model()->HeaderType() == HeaderSetting::HeaderTypeEnum::MyPage;
  showHandle_ = _view->StartCoroutine(_view->ShowEnumerator(canvasGroupAlphaDuration, myPage));
  // The wait uses a local copy of the handle, because StopShowSequence can clear the member while
  // this coroutine is suspended.
  engine::Coroutine handle = showHandle_;
  co_yield handle;
}

engine::Steps NewFooterPresenter::HideEnumerator() {
  // Raid polling stops as soon as the hide begins, not when it ends.
  isActive_ = false;
  hideHandle_ = _view->StartCoroutine(_view->HideEnumerator());
  engine::Coroutine handle = hideHandle_;
  co_yield handle;
}

// Each coroutine is stopped on the object that started it: the menu one on this presenter, the
// show one on the view. The menu handle may belong to a show or a hide, since OnMenuButton stores
// both there.
void NewFooterPresenter::StopShowSequence() {
  if (menuHandle_) StopCoroutine(menuHandle_);
  if (showHandle_) _view->StopCoroutine(showHandle_);
  menuHandle_ = {};
  showHandle_ = {};
}

void NewFooterPresenter::StopHideSequence() {
  if (hideHandle_) _view->StopCoroutine(hideHandle_);
  hideHandle_ = {};
}

// Shows or hides the footer for the header's menu button and refreshes the badges in both cases.
// On the MyPage header the call is ignored.
void NewFooterPresenter::OnMenuButton(bool isOn) {
  HeaderPresenter* header = UIRootManager::HeaderOrNull();
  if (header && header->Model()->HeaderType() == HeaderSetting::HeaderTypeEnum::MyPage) return;
  // Both directions are stopped before the new one starts, so quick presses cannot leave a show
  // and a hide working against each other.
  StopShowSequence();
  StopHideSequence();
  // A fade already started on the canvas group is a tween of its own, so it is killed as well as
  // the coroutines.
  engine::tween::Tweens::Kill(_view->Group());
  menuHandle_ = StartCoroutine(isOn ? ShowEnumerator(ShowAlphaDuration) : HideEnumerator());
  SetStrengthenQuestText();
  SetInformationNotiActive();
  SetPresentNotiCount();
  SetFriendNotiActive();
  SetItemNotiActive();
  SetEventInfo();
  SetGuildChatNotiIconActive(Services().guildChatUnread && Services().guildChatUnread());
  // Without player values the guild badge goes off.
  std::optional<FooterPlayerValues> v = Services().playerValues ? Services().playerValues() : std::nullopt;
  SetGuildNotiIconViewActive(v && v->IsNotifyMission);
  SetGuildSymbol();
}

TransitionRequestResult NewFooterPresenter::OnButtonClicked(Button button) {
  const Move& m = ButtonMoveTable().at(button);
  if (m.log) LogMove(this, m.screen);
  const L loading = m.loading.value_or(GetTransitionLoadingType());
  // The shop needs a parameter sent to its screen, so it builds its own request and returns before
  // the tutorial check. The tab service is looked up when sendParam runs, not at the click.
  if (button == Button::Shop) {
    MoveScreenOptions<> p{.dispose = true};
    p.loading = loading;
    p.sendParam = [](ScreenPresenterBase* shop) {
      if (auto& tab = Services().shopTargetTab) tab(shop, S::RecommendedShopScreen);
    };
    return LudraTransitionScreenManager::Instance()->MoveScreen(m.screen, std::move(p));
  }
  // The step is read before the move is requested, so the check below uses the step that applied
  // at the click.
  const int32_t step = TutorialStep();
  TransitionRequestResult r =
      LudraTransitionScreenManager::Instance()->MoveScreen(m.screen, {.dispose = true, .loading = loading});
  // Only two pairs report to the tutorial: the character button in the party update step and the
  // gacha button in the gacha retry step.
  if ((button == Button::Character && step == kPartyUpdateStep) || (button == Button::Gacha && step == kRetryGachaStep))
    if (auto& event = Services().tutorialEvent) event();
  return r;
}

void NewFooterPresenter::OnNoticeButtonClicked() {
  FooterServices& s = Services();
  if (s.openWebView)
    s.openWebView(Localization::Get(kNoticeTitleKey), s.informationTopUrl ? s.informationTopUrl() : "");
  else
    LogMissing(this, "OnNoticeButtonClicked");
  if (s.noticeOpened) s.noticeOpened(ServerTimeUtility::GetCurrentUnixTime());
  // Clears the badge at once, without waiting for the next refresh from the menu button.
  model_.SetNotiActive(false);
}

void NewFooterPresenter::QuestStage(bool isMulti, int32_t type) {
  if (auto& stage = Services().questStage) stage(isMulti, type);
}

// Opens the quest choice and passes it one callback for each destination. The choice may be
// answered later, so each callback checks that the presenter still exists and reads the current
// screen or loading type only when it runs.
void NewFooterPresenter::OnQuestButtonClicked() {
  auto& open = Services().openQuestChoice;
  if (!open) {
    LogMissing(this, "OnQuestButtonClicked");
    return;
  }
  engine::Ref<NewFooterPresenter> self = this;
  auto story = [self] {
    NewFooterPresenter* p = self.get();
    if (!p) return;
    const ScreenName current = LudraTransitionScreenManager::Instance()->CurrentScreenName();
    // The player is already on the story screen, so no move is requested. The menu button's image
    // is switched back and the footer closes instead.
    if (current == S::QuestStorySelectScreen) {
      if (HeaderPresenter* header = UIRootManager::HeaderOrNull()) header->SwitchMenuButtonImage(false);
      p->StartCoroutine(p->HideEnumerator());
      return;
    }
    // The stage is handed over before the move is requested, so it is already set when the new
    // screen starts to load.
    p->QuestStage(false, 0);
    DisposeMove(S::QuestStorySelectScreen, current == S::StoryRecollectionSelectStoryScreen ? L::Black : L::None, false, true);
  };
  auto single = [self] {
    if (!self) return;
    self->QuestStage(false, 0);
    DisposeMove(S::ExtraQuestTopScreen, L::None);
  };
  auto treasure = [self] {
    if (!self) return;
    LogMove(self.get(), S::TreasureHouseTopScreen);
    DisposeMove(S::TreasureHouseTopScreen, GetTransitionLoadingType());
  };
  open(story, single, treasure);
}

// Waits for the multi quest tutorial to finish and then opens the choice between the two multi
// entries. With no tutorial service the wait is skipped.
engine::Steps NewFooterPresenter::MultiEntryEnumerator() {
  // The flag is shared with the tutorial's callback, which may still run after this coroutine was
  // stopped and its locals are gone.
  auto ended = std::make_shared<bool>(false);
  if (auto& tutorial = Services().personalTutorial)
    tutorial(kMultiQuestTutorial, [ended] { *ended = true; });
  else
    *ended = true;
  while (!*ended) co_yield engine::NextFrame{};
  auto& open = Services().openMultiChoice;
  if (!open) {
    LogMissing(this, "OnMultiButtonClicked");
    co_return;
  }
  // This coroutine ends once the choice is open, so the answers rely on the Ref. Type 1 leads to
  // the extra quest screen and type 2 to the lobby.
  engine::Ref<NewFooterPresenter> self = this;
  open(
      [self] {
        if (!self) return;
        self->QuestStage(true, 1);
        DisposeMove(S::ExtraQuestTopScreen, L::None);
      },
      [self] {
        if (!self) return;
        self->QuestStage(true, 2);
        DisposeMove(S::MultiLobbyScreen, L::None);
      });
}

void NewFooterPresenter::OnMultiButtonClicked() { StartCoroutine(MultiEntryEnumerator()); }

void NewFooterPresenter::SetInformationNotiActive() {
  std::optional<FooterPlayerValues> v = Services().playerValues ? Services().playerValues() : std::nullopt;
  if (TutorialPlaying() || !v) {
    model_.SetNotiActive(false);
    return;
  }
  // Equal times still count as new: with an update time of 100 the badge shows for a last opening
  // at 100 and is off for one at 101.
  if (v->InformationUpdateTime >= v->LastOpenNoticePopupUnixTime) {
    model_.SetNotiActive(true);
    _view->Badge("NotiIconView")->SetText(Localization::Get(kNewLabelKey));
  } else {
    model_.SetNotiActive(false);
  }
}

void NewFooterPresenter::SetFriendNotiActive() {
  std::optional<FooterPlayerValues> v = Services().playerValues ? Services().playerValues() : std::nullopt;
  // The badge needs player values and a finished tutorial. Its label is set only when it turns on,
  // since a hidden badge shows no text.
  const bool on = !TutorialPlaying() && v && v->IsFriendNotice;
  model_.SetSupporterNotiActive(on);
  if (on) _view->Badge("FriendNotiIconView")->SetText(Localization::Get(kFriendLabelKey));
}

// During the tutorial a given count is replaced by 0, while the overload without a parameter
// leaves the model's count as it stands.
void NewFooterPresenter::SetPresentNotiCount(int32_t count) { model_.SetPresentNotiCount(TutorialPlaying() ? 0 : count); }

void NewFooterPresenter::SetPresentNotiCount() {
  if (TutorialPlaying()) return;
  std::optional<FooterPlayerValues> v = Services().playerValues ? Services().playerValues() : std::nullopt;
  if (v) model_.SetPresentNotiCount(v->NotiCount);
}

void NewFooterPresenter::SetItemNotiActive() {
  std::optional<FooterPlayerValues> v = Services().playerValues ? Services().playerValues() : std::nullopt;
  model_.SetItemNotiActive(v && v->IsShowBadgeItem);
}

void NewFooterPresenter::SetMissionNotiIconViewActive(bool v) { _view->SetMissionNotiIconViewActive(v && !TutorialPlaying()); }
void NewFooterPresenter::SetGachaNotiIconViewActive(bool v) { _view->SetGachaNotiIconViewActive(v && !TutorialPlaying()); }

void NewFooterPresenter::SetGuildButtonActive(bool v) {
  _view->SetGuildButtonInteractable(v);
  // The lock shows the opposite of the button: enabling the button hides it. SetActive is called
  // only if the lock is in the wrong state, so repeated calls change nothing.
  if (engine::GameObject* lock = _view->GuildLock(); lock && lock->activeSelf() == v) lock->SetActive(!v);
}

// Before Initialize has built the view, this query and the two after it answer false or null.
bool NewFooterPresenter::IsGuildNotiIconViewActive() const {
  NotiView* b = _view ? _view->Badge("_guildNotiIconView") : nullptr;
  return b && b->IsNotiActive();
}
bool NewFooterPresenter::IsMissionNotiIconViewActive() const {
  NotiView* b = _view ? _view->Badge("_missionNotiIconView") : nullptr;
  return b && b->IsNotiActive();
}
NotiView* NewFooterPresenter::PresentNoti() const { return _view ? _view->Badge("PresentNotiIconView") : nullptr; }

auto NewFooterPresenter::GuildButtonHook() -> engine::Hook<void()>& {
  static engine::RunResetValue<engine::Hook<void()>> hook;
  return *hook;
}

// The hook takes the click over completely; without one, only a warning is logged.
void NewFooterPresenter::OnGuildButtonClicked() {
  if (auto& hook = GuildButtonHook()) {
    hook();
    return;
  }
  LogMissing(this, "OnGuildButtonClicked");
}

void NewFooterPresenter::OnRaidButtonClicked() {
  // The move is handed to the tutorial as its continuation, or run at once without a tutorial
  // service. The header change below does not wait for it.
  auto move = [] { DisposeMove(S::RaidEventTopScreen, L::Black, false, true); };
  if (auto& tutorial = Services().personalTutorial)
    tutorial(kRaidMyPageTopTutorial, move);
  else
    move();
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull()) header->SwitchHeader(*HeaderSetting::CreateNoneHeaderSetting());
}

void NewFooterPresenter::Update() {
  if (isActive_) UpdateRaid();
}

// Follows one raid at a time, with masterRaid_ at 0 while none is chosen. A held raid is picked,
// its button is set up once, and its state is then read every frame. In the battle phase the texts
// and the AP are updated; outside it, an ended raid is dropped and one in the result phase shows
// the close text.
void NewFooterPresenter::UpdateRaid() {
  FooterServices& s = Services();
  if (!s.raidState) return;
  // Read once, on the first frame shown: the UI root (and so the footer) is made on the title
  // screen, before the master data is downloaded.
  if (!raidListRead_) {
    raidListRead_ = true;
    if (s.raidEventIds) masterRaidList_ = s.raidEventIds();
  }
  if (masterRaid_ == 0) {
    // The first held raid in list order wins. If 3 and 5 are both held and 3 comes first, 5 has to
    // wait until 3 has ended.
    for (int32_t id : masterRaidList_)
      if (s.raidState(id).Holding) {
        masterRaid_ = id;
        break;
      }
    if (masterRaid_ == 0) {
      _view->SetButtonDeffault();
      return;
    }
    // Reached once for each raid picked, because masterRaid_ is not 0 on the following frames. The
    // selection, the listener and the start push are therefore not repeated.
    if (s.selectRaid) s.selectRaid(masterRaid_);
    engine::Ref<NewFooterPresenter> self = this;
    _view->SetRaidEventButton([self] {
      if (self) self->OnRaidButtonClicked();
    });
    if (s.raidStartPush) s.raidStartPush();
    engine::Debug::Log("Footer raid shown: " + std::to_string(masterRaid_));
  }
  const FooterRaidState state = s.raidState(masterRaid_);
  if (!state.IsBattlePhase) {
    if (state.RaidPhase == FooterRaidState::Phase::End) {
      engine::Debug::Log("Footer raid ended: " + std::to_string(masterRaid_));
      _view->SetButtonDeffault();
      // Back to 0, so that the next frame searches the list again and can pick another raid.
      masterRaid_ = 0;
    } else if (state.RaidPhase == FooterRaidState::Phase::Result) {
      _view->SetRaidEventCloseText();
    }
    // Cleared outside the battle phase, so that the next battle phase sends its open push again.
    isRaidOpenPushSchedule_ = false;
    return;
  }
  _view->SetRaidEventText(state.IsBattleOpen, state.EndDateTime);
  if (s.raidAp) _view->SetRaidAp(s.raidAp());
  if (s.raidApFullRemainTime) _view->SetApRecoveryRemainTime(s.raidApFullRemainTime());
  if (s.latestAp && s.playerAp) s.latestAp(s.playerAp());
  // Sends the push once per battle phase, although this point is reached every frame. Without a
  // source of open ids the push gets an empty list.
  if (!isRaidOpenPushSchedule_) {
    isRaidOpenPushSchedule_ = true;
    if (s.raidOpenPush) s.raidOpenPush(s.raidOpenIds ? s.raidOpenIds(masterRaid_) : std::vector<int32_t>{});
  }
}

}  // namespace Ludra
