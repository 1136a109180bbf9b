/*
 * Runs the mission screen: it loads the four mission sets, draws the chosen tab, receives rewards
 * singly or in bulk and plays the popups, voices and rank-up celebration that follow. The model
 * holds the sets and the tab; a tab change notifies the presenter, which has the view redraw the
 * list, badges and buttons. Clicks travel the other way, from cell to scroll view to view callback
 * to presenter. The presenter's busy_ flag keeps a second click from starting work while a receipt
 * or the entry is under way, and voiceAction_ stays empty until the entry is done, which keeps tab
 * draws silent until then. The templates at the end build the object trees these classes expect.
 */
#include "client/features/reward/mission_screen.h"

#include <memory>
#include <utility>
#include <vector>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/util/string_format.h"
#include "client/data/user/data_manager.h"
#include "client/features/reward/mission_all_receive_popup.h"
#include "client/features/reward/reward_popup.h"
#include "client/features/reward/reward_popups.h"
#include "client/protocol/clients/reward_api_clients.h"
#include "client/net/messages/api_result_codes.h"
#include "client/screens/parallel_steps.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/common/effects/out_game_effects.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"

namespace Ludra {

namespace {
// Accepts null, so callers can pass a reference that a template left unset without checking it
// first.
void MissionScreenSetActive(engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}

// Indexed by tab value, then by 0 while something is left to receive and 1 once all is received.
// The blank rank row must stay, or the limited tab's value 3 would run past the table.
const char* const kMissionBalloonKeys[4][2] = {
    {"MissionScreenDailyBalloon", "MissionScreenDailyAllReceivedBalloon"},
    {"MissionScreenWeeklyBalloon", "MissionScreenWeeklyAllReceivedBalloon"},
    {"", ""},  // the rank tab's texts go by mission rank
    {"MissionScreenLimitedBalloon", "MissionScreenLimitedAllReceivedBalloon"},
};

// A missing set or list counts as not all received, while an empty list passes, since the loop
// finds nothing to object to. One cleared mission among received ones is enough for false.
bool MissionScreenAllReceived(const MissionSet* set) {
  if (!set || !set->MissionList) return false;
  for (const MissionInfo& info : *set->MissionList)
    if (info.MissionStatus != static_cast<int32_t>(MissionStatusType::RewardGet)) return false;
  return true;
}
}  // namespace

// ---- the cell

void MissionScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  // A clone's references have to be turned from the source's objects to its own. A reference added
  // to the cell needs a line here too, or the clone would go on changing the template's object.
  Base::RemapReferences(map);
  map.Remap(_button);
  map.Remap(_buttonText);
  map.Remap(_grayOut);
  map.Remap(_completed);
  map.Remap(_titleText);
  map.Remap(_progressCountText);
  map.Remap(_targetText);
  map.Remap(_iconRoot);
  map.Remap(_remainTimeText);
}

void MissionScrollViewCell::OnAwake() {
  Base::OnAwake();
  // The listener is looked up at the moment of the click and not copied now, because the scroll
  // view assigns it only after the cells exist.
  if (_button)
    _button->AddClickListener([this] {
      if (OnButtonClickedListener) OnButtonClickedListener(this);
    });
  // Nothing that depends on a mission's status shows until SetupData has decided on it.
  MissionScreenSetActive(_button.get(), false);
  MissionScreenSetActive(_grayOut.get(), false);
  MissionScreenSetActive(_completed.get(), false);
  MissionScreenSetActive(_remainTimeText.get(), false);
}

void MissionScrollViewCell::SetupData(const MissionScrollViewCellData& data) {
  // The scroll view uses the overload with an explicit time instead, so that the cells of one draw
  // count from the same moment.
  SetupData(data, ServerTimeUtility::GetUnixTime());
}

void MissionScrollViewCell::SetupData(const MissionScrollViewCellData& data, int32_t now) {
  Base::SetupData(data);
  if (data.Model) gameObject()->SetName("Mission" + std::to_string(data.Model->MissionId()));
  const Ludra::MissionModel& m = *data.Model;
  if (_titleText) _titleText->SetText(m.Title());
  GaugeValue = m.Progress();
  if (_progressCountText) _progressCountText->SetText(std::to_string(m.ProgressValue()));
  if (_targetText) _targetText->SetText(std::to_string(m.ProgressMax()));

  // Only the limited tab shows time per mission, and a received mission has nothing left to hurry
  // for.
  const bool showRemain = data.TabIndex == MissionTabIndex::Limited && m.MissionStatus() != MissionStatusType::RewardGet;
  MissionScreenSetActive(_remainTimeText.get(), showRemain);
  if (showRemain && _remainTimeText) {
    // The rule gives a text key for the unit and one number to put into it: 7,200 s left gives the
    // hour text with 2.
    const MissionRemainText remain = MissionCellRemainText(MissionCellRemainSeconds(m, now));
    _remainTimeText->SetText(Zel::Common::StringFormatUtility::Fmt(Localization::Get(remain.Key), {remain.Value}));
  }

  // Each branch writes all three active flags, because the same cell is filled again with other
  // missions and must not keep the look of the previous one. A status value outside the enum falls
  // to the uncleared branch.
  switch (m.MissionStatus()) {
    case MissionStatusType::RewardGet:
      MissionScreenSetActive(_button.get(), false);
      MissionScreenSetActive(_grayOut.get(), true);
      MissionScreenSetActive(_completed.get(), true);
      break;
    case MissionStatusType::Clear:
      ButtonFrame = MissionCellButtonFrame::Positive;
      if (_buttonText) _buttonText->SetText(Localization::Get(ReceiptKey));
      if (_button) {
        // Cleared missions can be received whether or not they have a link, so the button is shown
        // without asking IsLink.
        _button->SetInteractable(true);
        _button->SetOnClickedSystemSe(SeDefine::System::Receive);
      }
      MissionScreenSetActive(_button.get(), true);
      MissionScreenSetActive(_grayOut.get(), false);
      MissionScreenSetActive(_completed.get(), false);
      break;
    case MissionStatusType::NoneClear:
    default:
      ButtonFrame = MissionCellButtonFrame::Normal;
      if (_buttonText) _buttonText->SetText(Localization::Get(ChallengeKey));
      // On an uncleared mission the button leads to the place where it can be played; without a
      // link there is nowhere to go and the button is hidden.
      MissionScreenSetActive(_button.get(), m.IsLink());
      MissionScreenSetActive(_grayOut.get(), false);
      MissionScreenSetActive(_completed.get(), false);
      break;
  }
  // A mission without a master row gets an empty reward icon instead of reading through a null
  // pointer.
  const auto& master = m.MasterMission();
  IconReward = master ? RewardInfoModel(master->item_type, master->item_id, master->item_count) : RewardInfoModel();
}

// ---- the view

void MissionScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  // The tab buttons and badges are arrays, so each element is mapped by itself; the same goes for
  // the effect loader's entries at the end.
  for (auto& b : _tabButtons) map.Remap(b);
  for (auto& t : _tabBadgeTexts) map.Remap(t);
  map.Remap(_limitTimeRoot);
  map.Remap(_rankFrameRoot);
  map.Remap(_listRoot);
  map.Remap(CubismCharacterRootTransform);
  map.Remap(_limitTimeText);
  map.Remap(_allReceiveButtonText);
  map.Remap(_rankPlateImage);
  map.Remap(_allReceiveButton);
  map.Remap(_scrollView);
  map.Remap(_frameBackgroundView);
  for (auto& e : EffectLoader._effectObjects) map.Remap(e._effectPrefab);
}

void MissionScrollView::Activate(const std::vector<MissionScrollViewCellData>& cells, int32_t now) {
  // SetTheContents reads now_ while filling cells, so it must be stored before the list is
  // activated, or the cells would count from the time of the previous draw.
  now_ = now;
  // The list gets its own shared copy, since the caller's vector may be a temporary, as it is in
  // OnTabIndexChanged.
  Activate(std::make_shared<std::vector<MissionScrollViewCellData>>(cells), 0, false, false);
  // Handlers are assigned after the activation, to the cells the list holds by then. They go
  // through a checked reference, so a click arriving after the scroll view has gone does nothing.
  engine::Ref<MissionScrollView> self(this);
  for (MissionScrollViewCell* cell : CellList())
    if (cell)
      cell->OnButtonClickedListener = [self](MissionScrollViewCell* c) {
        if (self && self->OnAnyCellButtonClickedListener) self->OnAnyCellButtonClickedListener(c);
      };
}

// The cell list can hold inactive cells as well; only those in use are returned, and null entries
// are skipped.
std::vector<MissionScrollViewCell*> MissionScrollView::Cells() const {
  std::vector<MissionScrollViewCell*> shown;
  for (MissionScrollViewCell* cell : CellList())
    if (cell && cell->IsActiveCell()) shown.push_back(cell);
  return shown;
}

void MissionScrollView::SetTheContents(MissionScrollViewCell* cell, int32_t index, const MissionScrollViewCellData& data) {
  // Passes on the time stored by Activate, so a cell filled later still shows its remaining time
  // as of the last draw.
  cell->SetupData(data, now_);
  if (ScrollViewCommon()) ScrollViewCommon()->OnSetTheContents(cell, index, this->vertical());
}

void MissionScreenView::Initialize(std::function<void(MissionScrollViewCell*)> onCell,
                                   std::function<void(MissionTabIndex)> onTab) {
  if (_frameBackgroundView) _frameBackgroundView->Initialize();
  if (_scrollView) _scrollView->OnAnyCellButtonClickedListener = std::move(onCell);
  // Both frames belong to certain tabs and stay hidden until OnTabIndexChanged knows which one is
  // shown.
  MissionScreenSetActive(_limitTimeRoot.get(), false);
  MissionScreenSetActive(_rankFrameRoot.get(), false);
  // A button's position in the array is its tab value, so the array must keep the order daily,
  // weekly, rank, limited. The callback is copied into each button's handler.
  for (int32_t i = 0; i < TabCount; ++i)
    if (_tabButtons[i])
      _tabButtons[i]->AddClickListener([onTab, i] {
        if (onTab) onTab(static_cast<MissionTabIndex>(i));
      });
  if (_allReceiveButtonText) _allReceiveButtonText->SetText(Localization::Get(AllReceiveTextKey));
  SetRankPlate();
}

void MissionScreenView::OnTabIndexChanged(MissionTabIndex tab, const MissionSet* set, const VoiceAction& voice,
                                          bool isAfterGetReward, bool isRankUp, bool isCurrentTabCompleted, int32_t now) {
  ActiveTab = tab;
  // The list is rebuilt from the set on each call; a null set gives no cells, so the previous
  // tab's missions don't linger.
  if (_scrollView) _scrollView->Activate(MissionScrollViewCellData::CreateMissionScrollViewCellData(tab, set), now);

  // Daily and weekly sets end as a whole and show one limit for the tab. The limited tab shows the
  // time in each cell instead, and the rank tab shows its rank frame.
  const bool timed = tab == MissionTabIndex::Daily || tab == MissionTabIndex::Weekly;
  MissionScreenSetActive(_limitTimeRoot.get(), timed && set);
  if (timed && set && _limitTimeText) _limitTimeText->SetText(GetLimitTimeText(set->LimitTime));
  MissionScreenSetActive(_rankFrameRoot.get(), tab == MissionTabIndex::Rank);
  // The list's root starts at the top again (its bottom keeps its place).
  if (_listRoot) _listRoot->SetOffsetMax({_listRoot->offsetMax().x, 0});
  // The tab voice and balloon follow the player's tab choices, not receipts or rank-ups.
  if (!isAfterGetReward && !isRankUp) {
    PlayVoiceMission(tab, voice, false, isCurrentTabCompleted);
    SetTabIndexBalllonText(tab, set, isCurrentTabCompleted);
  }
  // Interactability depends on the tab's set, so it is worked out again with each draw. Before the
  // opening date the button is hidden and needs no state.
  if (IsMissionAllReceiveOpen()) SetEnabledAllReceiveButtonImage(IsMissionAllReceiveInteractable(set));
}

void MissionScreenView::PlayVoiceMission(MissionTabIndex tab, const VoiceAction& voice, bool isAfterGetReward,
                                         bool isCurrentTabCompleted) {
  // The action is empty during the screen's entry and while a reload falls back to the daily tab;
  // the draw then goes on without a voice.
  if (!voice) return;
  const int32_t rank = DataManager::PlayerData() ? PlayerManager::PlayerModel().MissionRank() : 0;
  // The number comes from the tab rule: rank 3 on an uncompleted rank tab gives 6, for example.
  // Without player data the rank is 0, which that tab turns into voice number 0.
  voice(isAfterGetReward ? PresetA : PresetB, PresetB, VoiceDefine::SysemPrefix::Mission,
        MissionTabVoiceNumber(tab, rank, isCurrentTabCompleted));
}

void MissionScreenView::SetTabIndexBalllonText(MissionTabIndex tab, const MissionSet* set, bool isCurrentTabCompleted) {
  const int32_t rank = DataManager::PlayerData() ? PlayerManager::PlayerModel().MissionRank() : 0;
  const std::string key = TabBalloonKey(tab, set, rank, isCurrentTabCompleted);
  // An empty key means there is no text for this case, such as a rank outside 1 to 8, and the
  // balloon keeps what it shows.
  if (!key.empty() && OnBalloonTextListener) OnBalloonTextListener(Localization::Get(key));
}

void MissionScreenView::SetNotiCount(const std::vector<int32_t>& clearCounts) {
  for (int32_t i = 0; i < TabCount; ++i) {
    // A list shorter than the number of tabs is read as zeros. Counts of 1, 2, 0, 0 show badges on
    // the first two tabs and hide the others.
    const int32_t n = i < static_cast<int32_t>(clearCounts.size()) ? clearCounts[i] : 0;
    if (!_tabBadgeTexts[i]) continue;
    _tabBadgeTexts[i]->SetText(std::to_string(n));
    MissionScreenSetActive(_tabBadgeTexts[i].get(), n > 0);
  }
}

void MissionScreenView::SetTabButtonDisenable(MissionTabIndex tab, bool disabled) {
  const int32_t i = static_cast<int32_t>(tab);
  // The range check also turns away the value -1 for no tab, which would otherwise index before
  // the array.
  if (i >= 0 && i < TabCount && _tabButtons[i]) _tabButtons[i]->SetInteractable(!disabled);
}

void MissionScreenView::SetEnabledAllReceiveButtonImage(bool enabled) {
  if (_allReceiveButton) _allReceiveButton->SetInteractable(enabled);
}

void MissionScreenView::SetRankPlate() {
  // Read anew at each call and remembered in ShownRank. The plate doesn't follow the player's rank
  // by itself, so this must be called again after a rank-up.
  ShownRank = DataManager::PlayerData() ? PlayerManager::PlayerModel().MissionRank() : 0;
  if (_rankPlateImage) PlateRankImageHelper::SetPlateRankImage(_rankPlateImage.get(), static_cast<PlateRank>(ShownRank));
}

engine::Steps MissionScreenView::ShowEnumerator() {
  // Empty steps stand in for a missing frame, so callers can wait on the result without a check of
  // their own.
  return _frameBackgroundView ? _frameBackgroundView->ShowEnumerator() : engine::Steps::Empty();
}

engine::Steps MissionScreenView::HideEnumerator() {
  return _frameBackgroundView ? _frameBackgroundView->HideEnumerator() : engine::Steps::Empty();
}

std::string MissionScreenView::GetLimitTimeText(int32_t unixTime) {
  // The conversion goes through the server time utility, and the text takes month, day, hour and
  // minute in that order; a translated format has to keep to these four values.
  const auto at = ServerTimeUtility::ConvertToDateTime(unixTime);
  return Zel::Common::StringFormatUtility::Fmt(Localization::Get(LimitTimeFormatKey),
                                               {at.Month(), at.Day(), at.Hour(), at.Minute()});
}

std::string MissionScreenView::TabBalloonKey(MissionTabIndex tab, const MissionSet* set, int32_t missionRank, bool completed) {
  // The two kinds of tab decide differently: daily, weekly and limited look at the set itself and
  // ignore the completed flag, while the rank tab goes by that flag first and then by the rank.
  // Rank 3, uncompleted, gives "MissionScreenRankBalloon3".
  switch (tab) {
    case MissionTabIndex::Daily:
    case MissionTabIndex::Weekly:
    case MissionTabIndex::Limited: return kMissionBalloonKeys[static_cast<int32_t>(tab)][MissionScreenAllReceived(set) ? 1 : 0];
    case MissionTabIndex::Rank:
      if (completed) return "MissionScreenRankCompletedBalloon";
      if (missionRank >= 1 && missionRank <= 8) return "MissionScreenRankBalloon" + std::to_string(missionRank);
      return "";
    default: return "";
  }
}

// ---- the screen

std::optional<NavigatorTalkData> MissionScreenPresenter::GetCubismCharacterInitialParametor() {
  // Stays at the origin when the view or its character root is missing, so the navigator can still
  // be created. The balloon starts with no text, which the entry fills in.
  engine::Vector2 at{};
  if (auto* v = MissionView(); v && v->CubismCharacterRootTransform) at = v->CubismCharacterRootTransform->anchoredPosition();
  return NavigatorTalkData({NavigatorCharacterId, 1, at},
                           NavigatorMotionIdSet(PresetA.BodyMotionId, PresetA.EyeMotionId, PresetA.MouthMotionId, false),
                           CharacterBalloonData{BalloonSizeConst::MiddleBalloonSize, ""}, PresetB);
}

std::function<void()> MissionScreenPresenter::GetTutorialBtnClickedEvent() {
  return [] { TutorialStateHelper::OpenPersonalTutorial(static_cast<int32_t>(PersonalTutorialNumber::Mission)); };
}

engine::Steps MissionScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* m = MissionModel();
  auto* v = MissionView();
  // Without a model or view nothing is wired up. The code below relies on both pointers.
  if (!m || !v) co_return;
  busy_ = true;  // until the first list has come in
  engine::Ref<MissionScreenPresenter> self(this);
  // This subscription is what draws a chosen tab: code that changes the tab only writes it to the
  // model. The negative value for no tab is left out, as it has no set to draw.
  m->OnTabIndexChanged().Add([self](MissionTabIndex tab) {
    if (self && static_cast<int32_t>(tab) >= 0) self->UpdateTabMissionSet(tab, false, false);
  });
  if (v->_allReceiveButton) {
    // The date is checked once, here. A screen that is already set up when the date arrives keeps
    // its button hidden until it is set up again.
    if (!IsMissionAllReceiveOpen()) {
      MissionScreenSetActive(v->_allReceiveButton.get(), false);
    } else {
      v->_allReceiveButton->AddClickListener([self] {
        if (self) self->OnAllReceiveButtonClicked();
      });
    }
  }
  // The navigator talks once the screen has come in (the voice action is kept then).
  v->OnBalloonTextListener = [self](const std::string& text) {
    // While voiceAction_ is empty the tab's text is dropped, so the first draw can't replace the
    // greeting of the entry.
    if (self && self->voiceAction_) self->SetBalloon(text);
  };
  v->Initialize(
      [self](MissionScrollViewCell* cell) {
        if (self) self->OnAnyCellButtonClicked(cell);
      },
      [self](MissionTabIndex tab) {
        if (self) self->OnTabButtonClicked(tab);
      });
}

engine::Steps MissionScreenPresenter::OnInEnumerator() {
  // The entering voice moves the navigator: the screen comes in once the character is there.
  engine::WaitUntil character{[this] { return !HasNavigatorData() || GetCubismCharacterManagePresenter() != nullptr; }};
  co_yield character;
  // The base's entry and the list request run side by side; the tab is drawn once both are done.
  auto list = std::make_shared<std::optional<ResponseMissionList>>();
  std::vector<TimedSteps> parts;
  parts.push_back({0, LudraScreenPresenter::OnInEnumerator()});
  // The callback fills a shared holder, which remains empty when no list comes in; the steps below
  // check for that.
  if (MissionModel())
    parts.push_back({0, MissionApi::RequestMissionListEnumerator([list](const ResponseMissionList& r) { *list = r; })});
  engine::Steps together = RunParallel(this, std::move(parts));
  co_yield together;
  auto* m = MissionModel();
  if (!m) {
    busy_ = false;
    co_return;
  }
  // Must come before the tab is chosen, because the change notification draws from these sets.
  // When no list came, the tab is drawn from whatever the model holds.
  if (*list) m->StoreMissionList(**list);
  // A fresh model stands at no tab, so this counts as a change and triggers the first draw.
  m->SetTabIndex(MissionTabIndex::Daily);
  SetBalloon(Localization::Get("MissionScreenInLive2DSerif"));
  PlayVoice(PresetA, PresetB, VoiceDefine::SysemPrefix::Mission, EnterVoice);
  if (auto* v = MissionView()) {
    engine::Steps show = v->ShowEnumerator();
    co_yield show;
  }
  engine::Ref<MissionScreenPresenter> self(this);
  // Set only now, after the first draw and the greeting. From here on a tab choice speaks and
  // changes the balloon.
  voiceAction_ = [self](std::optional<CubismMotionSet> start, const CubismMotionSet& end, VoiceDefine::SysemPrefix prefix,
                        int32_t number) {
    if (self) self->PlayVoice(std::move(start), end, prefix, number);
  };
  // Opens the screen for clicks; until this point the handlers return at once.
  busy_ = false;
}

engine::Steps MissionScreenPresenter::OnOutEnumerator() {
  auto* v = MissionView();
  std::vector<TimedSteps> parts;
  parts.push_back({0, LudraScreenPresenter::OnOutEnumerator()});
  // The frame leaves together with the base's exit instead of after it, and the exit ends when
  // both have finished.
  parts.push_back({0, v ? v->HideEnumerator() : engine::Steps::Empty()});
  engine::Steps together = RunParallel(this, std::move(parts));
  co_yield together;
}

engine::Steps MissionScreenPresenter::OnMoveEndEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  co_yield base;
  const auto page = static_cast<int32_t>(PersonalTutorialNumber::Mission);
  // The screen's own tutorial page is held back while another tutorial is playing, so the two
  // don't overlap.
  if (!TutorialStateHelper::IsTutorialPlaying()) TutorialStateHelper::ExecutePersonalTutorial(page);
}

void MissionScreenPresenter::Run(engine::Steps steps) {
  // Steps handed over while others are running are dropped, not queued, so a double tap on a
  // receive button sends one request.
  if (busy_) return;
  busy_ = true;
  engine::Ref<MissionScreenPresenter> self(this);
  // A static function is used because a coroutine keeps its parameters in its own frame. The
  // captures of a lambda coroutine would go with the lambda object, before the steps have
  // finished. The flag is cleared through a checked reference, as the presenter may be gone by
  // then.
  struct Wrap {
    static engine::Steps Go(engine::Ref<MissionScreenPresenter> s, engine::Steps inner) {
      co_yield inner;
      if (s) s->busy_ = false;
    }
  };
  StartCoroutine(Wrap::Go(self, std::move(steps)));
}

void MissionScreenPresenter::PlayVoice(std::optional<CubismMotionSet> start, const CubismMotionSet& end,
                                       VoiceDefine::SysemPrefix prefix, int32_t suffix) {
  // Keeps the numbers in the order in which they were requested, including those of the entry and
  // of completions.
  voices_.push_back(suffix);
  PlayCubismCharacterVoice(std::move(start), end, prefix, suffix);
}

void MissionScreenPresenter::SetBalloon(const std::string& text) {
  // A copy of the last text set is kept beside the one handed to the character.
  balloon_ = text;
  SetCubismCharacterBalloonTextTalk(PresetB, text);
}

void MissionScreenPresenter::PlayCompletionVoice(MissionTabIndex tab) {
  // Voice and balloon are chosen by the same tab so that they match: the daily tab gives suffix 12
  // and the daily all-received text.
  PlayVoice(PresetA, PresetB, VoiceDefine::SysemPrefix::Mission, GetTabMissionCompleteVoiceSuffix(tab));
  SetBalloon(GetTabMissionCompleteLive2dSerif(tab));
}

std::string MissionScreenPresenter::GetTabMissionCompleteLive2dSerif(MissionTabIndex tab) {
  switch (tab) {
    case MissionTabIndex::Daily: return Localization::Get("MissionScreenDailyMissionAllReceiptLive2DSerif");
    case MissionTabIndex::Weekly: return Localization::Get("MissionScreenWeeklyMissionAllReceiptLive2DSerif");
    case MissionTabIndex::Rank: return Localization::Get("MissionScreenRankMissionAllReceiptLive2DSerif");
    case MissionTabIndex::Limited: return Localization::Get("MissionScreenLimitedMissionAllReceiptLive2DSerif");
    default: return "";
  }
}

void MissionScreenPresenter::UpdateTabMissionSet(MissionTabIndex tab, bool isAfterGetReward, bool isRankUp) {
  auto* m = MissionModel();
  auto* v = MissionView();
  if (!m || !v) return;
  // Completed means that nothing is left to receive, so an uncleared mission prevents it just as a
  // cleared one does.
  const bool completed = m->GetRemainNoneRewardGetMissionCount(tab) == 0;
  const MissionSet* set = m->GetTabIndexMissionSet(tab);
  // Both flags only silence the tab's voice and balloon; the list is drawn alike in each case. A
  // tab choice passes neither, a receipt passes the first and a reload after a rank-up the second.
  v->OnTabIndexChanged(tab, set, voiceAction_, isAfterGetReward, isRankUp, completed, ServerTimeUtility::GetUnixTime());
  // Badges and the limited tab's state concern more than the shown tab, so they are refreshed with
  // each draw.
  v->SetNotiCount(m->ClearCounts());
  v->SetTabButtonDisenable(MissionTabIndex::Limited, m->IsDisenableTermMission());
}

void MissionScreenPresenter::OnTabButtonClicked(MissionTabIndex tab) {
  if (busy_) return;
  // Choosing the tab already shown changes nothing in the model and so causes no redraw.
  if (auto* m = MissionModel()) m->SetTabIndex(tab);
}

void MissionScreenPresenter::OnAnyCellButtonClicked(MissionScrollViewCell* cell) {
  if (busy_ || !cell || !cell->Data()) return;
  // Copied, because the cell can be filled with another mission while the receipt is still
  // running.
  const MissionScrollViewCellData data = *cell->Data();
  if (data.Model->MissionStatus() == MissionStatusType::Clear) {
    Run(ReceiveOneEnumerator(data));
    return;
  }
  // Reached by a mission that isn't cleared; its button shows only when there is a link to follow.
  ScreenSettingRepository::DisposeMoveScreenByLinkType(data.Model->LinkType());
}

void MissionScreenPresenter::OnAllReceiveButtonClicked() {
  auto* m = MissionModel();
  if (!m || busy_) return;
  // The tab is fixed at the moment of the click and handed in, so the receipt doesn't depend on
  // the model's tab later on.
  Run(ReceiveAllEnumerator(m->TabIndex()));
}

namespace {
std::shared_ptr<HaveUnitPopupCommand> MissionScreenHaveUnitCommand(const RewardInfoModel& reward, int32_t upOverdriveLevel,
                                                                   int32_t upLuck, int32_t crystalId, bool overLevel) {
  return std::make_shared<HaveUnitPopupCommand>(reward, upOverdriveLevel, upLuck, crystalId, overLevel,
                                                Localization::Get("PresentReceivePopupTitle"));
}
}  // namespace

engine::Steps MissionScreenPresenter::SimplePopupEnumerator(std::string titleKey, std::string textKey) {
  // The keys are taken by value since callers pass string literals: a reference would point at a
  // temporary that may be gone when the steps run. The popup itself lives in these steps' frame
  // until it has closed.
  Popups::SimplePopupSCommand popup;
  popup.Title = Localization::Get(titleKey);
  popup.Text = Localization::Get(textKey);
  popup.OkButtonFrameType = Popups::FrameType::Positive;
  engine::Steps shown = popup.Execute(nullptr);
  co_yield shown;
}

engine::Steps MissionScreenPresenter::PlayQueueEnumerator(PopupCommandQueue& queue) {
  // The queue stays with the caller, which must keep it alive until these steps end. The end flag
  // is shared with the callback, so it doesn't depend on this frame; whatever result the callback
  // is given, the wait ends.
  auto ended = std::make_shared<bool>(false);
  queue.Play([ended](bool) { *ended = true; });
  engine::WaitUntil played{[ended] { return *ended; }};
  co_yield played;
}

bool MissionScreenPresenter::IsSetRenewed(MissionTabIndex tab, const std::optional<MissionAllSet>& update) const {
  // A changed limit time is the sign that a new day or week has begun: a stored limit of 100
  // against an answered 200 means renewed. It has to be asked before the answer's sets are written
  // to the model, since that overwrites the stored limit. Sets missing on either side, and the
  // rank and limited tabs, count as not renewed.
  auto* m = MissionModel();
  if (!m || !update) return false;
  if (tab == MissionTabIndex::Daily)
    return update->DailyMissionSet && m->DailyMissionSet && update->DailyMissionSet->LimitTime != m->DailyMissionSet->LimitTime;
  if (tab == MissionTabIndex::Weekly)
    return update->WeeklyMissionSet && m->WeeklyMissionSet &&
           update->WeeklyMissionSet->LimitTime != m->WeeklyMissionSet->LimitTime;
  return false;
}

engine::Steps MissionScreenPresenter::RenewedEnumerator(MissionTabIndex tab) {
  // IsSetRenewed answers true only for the daily and weekly tabs, so anything but daily may take
  // the weekly text. The full reload follows because an in-place update would drop the new
  // period's unknown missions.
  engine::Steps popup = SimplePopupEnumerator(
      "MissionUpdate", tab == MissionTabIndex::Daily ? "MissionDailyUpdatePopupText" : "MissionWeeklyUpdatePopupText");
  co_yield popup;
  engine::Steps reload = UpdateMissionListEnumerator(false);
  co_yield reload;
}

engine::Steps MissionScreenPresenter::ReceiveOneEnumerator(MissionScrollViewCellData data) {
  auto* m = MissionModel();
  if (!m) co_return;
  const MissionTabIndex tab = data.TabIndex;
  // The master row's id is preferred, with the mission's own id as the fallback when the master
  // lacks it.
  const int32_t missionId = data.Model->MasterMission() ? data.Model->MasterMission()->mission_id : data.Model->MissionId();
  std::optional<ResponseMissionGetreward> answer;
  int32_t error = 0;
  engine::Steps request = MissionApi::RequestMissionGetrewardEnumerator(
      missionId, [&answer, &error](const std::optional<ResponseMissionGetreward>& r, int32_t code) {
        answer = r;
        error = code;
      });
  co_yield request;
  if (!answer) {
    if (error == ToInt(ApiError::InfoCodeMissionGetRewardExpired)) {
      const bool limited = tab == MissionTabIndex::Limited;
      engine::Steps popup = SimplePopupEnumerator(limited ? "MissionEndPeriod" : "MissionUpdate",
                                                  limited ? "MissionEndPeriodText" : "MissionMissionIdExpired");
      co_yield popup;
    } else if (error == ToInt(ApiError::InfoCodeRewardLimitTimeExpired)) {
      engine::Steps popup = SimplePopupEnumerator("ItemTimelimitedText", "MissionRewardLimitedTimePeriodText");
      co_yield popup;
    } else {
      // Any other code was the request layer's to show; the screen stays as it was.
      Zel::Common::DebugLog::Log("ResponseMissionGetreward is null");
      co_return;
    }
    // Both kinds of expiry end here: the shown list is out of date, so it is fetched again after
    // the popup.
    engine::Steps reload = UpdateMissionListEnumerator(false);
    co_yield reload;
    co_return;
  }
  // Checked before any reward popup. When the period has changed during the request, the player
  // gets the renewal notice and a fresh list instead of the steps below.
  if (IsSetRenewed(tab, answer->UpdateMissionInfo)) {
    engine::Steps renewed = RenewedEnumerator(tab);
    co_yield renewed;
    co_return;
  }

  const ResponseMissionGetreward& reward = *answer;
  const RewardInfoModel rewardModel(reward.RewardInfo.value_or(RewardInfo{}));
  // One popup is shown per receipt, chosen in this order: a unit already owned, a title already
  // owned, then the plain reward. A reward missing from the answer is treated as an empty one.
  if (reward.IsUnitOverlap == 1) {
    PopupCommandQueue queue(LudraPopupManager::Instance()->Mono());
    queue.AddCommand(MissionScreenHaveUnitCommand(rewardModel, reward.UpOverdriveLevel, reward.UpLuck,
                                                  reward.UnitLimitBreakCrystalId, reward.OverDriveLevelOver == 1));
    engine::Steps played = PlayQueueEnumerator(queue);
    co_yield played;
  } else if (reward.IsDuplicateAchievement == 1 && rewardModel.IsAchevementType()) {
    DuplicateAchievementPopupCommand popup(std::vector<int32_t>{rewardModel.ItemId});
    engine::Steps shown = popup.Execute(nullptr);
    co_yield shown;
  } else {
    // The reward popup: the item's icon and its text, with the present-box note when it went there.
    auto closed = std::make_shared<bool>(false);
    RewardPopup* popup = CommonPopupUtility::CreateRewardPopup<RewardPopup>(
        [&rewardModel](RewardPopup* p) { p->SetRewardItem(rewardModel, rewardModel.SendType == 1); });
    if (popup) {
      // Hooked up before the popup opens, so that its closing can't be missed; the wait below has
      // no other way to end. If no popup could be made, the wait is skipped.
      popup->SetDestroyedAction([closed] { *closed = true; });
      popup->Open();
      engine::WaitUntil gone{[closed] { return *closed; }};
      co_yield gone;
    }
  }

  const bool rankUp = answer->IsRankUp == 1;
  // The model still has the state before the receipt, so the mission just received is counted and
  // 1 means it was the last. Asking after the overwrite would need 0 instead. A rank-up on the
  // rank tab is left out because RankUpEnumerator plays the completion voice itself.
  if (m->GetRemainNoneRewardGetMissionCount(tab) == 1 && (tab != MissionTabIndex::Rank || !rankUp)) PlayCompletionVoice(tab);
  if (answer->AddCharacterId > 0) {
    RewardFriendshipReleaseCommand release(std::vector<int32_t>{answer->AddCharacterId});
    engine::Steps shown = release.Execute(nullptr);
    co_yield shown;
  }
  // Without a rank-up the sets in the answer are enough and no further request is made. The first
  // flag keeps the tab voice from talking over the receipt.
  if (!rankUp) {
    m->OverwriteAllMissionSets(answer->UpdateMissionInfo);
    UpdateTabMissionSet(m->TabIndex(), true, false);
    co_return;
  }
  // After a rank-up the whole list is loaded, as an in-place update drops missions whose ids the
  // model doesn't know yet. The celebration comes first, so the new list appears behind it and not
  // before.
  engine::Steps celebration = RankUpEnumerator();
  co_yield celebration;
  engine::Steps reload = UpdateMissionListEnumerator(true);
  co_yield reload;
}

engine::Steps MissionScreenPresenter::ReceiveAllEnumerator(MissionTabIndex tab) {
  auto* m = MissionModel();
  if (!m) co_return;
  // Only cleared missions are sent, but they are not filtered by reward expiry. Their number is
  // kept, because the expired ones are worked out from it afterwards.
  std::vector<int32_t> ids;
  if (const MissionSet* set = m->GetTabIndexMissionSet(tab); set && set->MissionList)
    for (const MissionInfo& info : *set->MissionList)
      if (info.MissionStatus == static_cast<int32_t>(MissionStatusType::Clear)) ids.push_back(info.MissionId);
  const int32_t clearedMissionCount = static_cast<int32_t>(ids.size());
  std::optional<ResponseMissionGetrewardmulti> answer;
  engine::Steps request = MissionApi::RequestMissionGetAllRewardEnumerator(
      ids, [&answer](const std::optional<ResponseMissionGetrewardmulti>& r, int32_t) { answer = r; });
  co_yield request;
  if (!answer) {
    Zel::Common::DebugLog::Log("ResponseMissionGetrewardmulti is null");
    co_return;
  }
  if (IsSetRenewed(tab, answer->UpdateMissionInfo)) {
    engine::Steps renewed = RenewedEnumerator(tab);
    co_yield renewed;
    co_return;
  }
  // An answer without a reward list leaves nothing to show, yet the missions may have changed, so
  // the list is fetched again.
  if (!answer->MissionRewardInfoList) {
    Zel::Common::DebugLog::Log("受け取りプレゼント情報がありません。");
    engine::Steps reload = UpdateMissionListEnumerator(false);
    co_yield reload;
    co_return;
  }

  // With 3 missions sent and 2 rewards answered, the popup is told that 1 had expired.
  const int32_t expiredCount = MissionExpiredCount(clearedMissionCount, *answer);
  // The popups play in the order they are added: the list of what was received, new characters,
  // one popup for each unit due, then duplicate titles.
  PopupCommandQueue queue(LudraPopupManager::Instance()->Mono());
  queue.AddCommand(std::make_shared<MissionAllReceivePopupCommand>(*answer, expiredCount));
  const auto characters = answer->AddCharacterIdList.value_or(std::vector<int32_t>{});
  if (!characters.empty()) queue.AddCommand(std::make_shared<RewardFriendshipReleaseCommand>(characters));
  std::vector<int32_t> duplicateIds;
  for (const MissionRewardInfo& merged : MergeMissionUnitRewards(*answer->MissionRewardInfoList)) {
    const RewardInfoModel model(merged.RewardInfo.value_or(RewardInfo{}));
    // Merging first means that a unit received twice opens one popup with the summed gains. The
    // overdrive-over value is a sum too and can exceed 1, hence the test for more than 0 where the
    // single receipt compares with 1.
    if (IsMissionHaveUnitPopupDue(merged))
      queue.AddCommand(MissionScreenHaveUnitCommand(model, merged.UpOverdriveLevel, merged.UpLuck, merged.UnitLimitBreakCrystalId,
                                                    merged.OverDriveLevelOver > 0));
    if (merged.IsDuplicateAchievement == 1) duplicateIds.push_back(model.ItemId);
  }
  queue.AddCommand(std::make_shared<DuplicateAchievementPopupCommand>(duplicateIds));
  engine::Steps played = PlayQueueEnumerator(queue);
  co_yield played;

  const bool rankUp = answer->IsRankUp == 1;
  // The celebration is waited for before the reload starts, so that the new list doesn't redraw
  // the screen underneath it.
  if (rankUp) {
    engine::Steps celebration = RankUpEnumerator();
    co_yield celebration;
  }
  // The reload redraws once more when it comes in; the answer's sets show until then.
  StartCoroutine(UpdateMissionListEnumerator(rankUp));
  // An answer without sets leaves the model as it is; the redraw then shows the old state until
  // the reload comes in.
  if (answer->UpdateMissionInfo) m->OverwriteAllMissionSets(answer->UpdateMissionInfo);
  UpdateTabMissionSet(m->TabIndex(), true, false);
}

engine::Steps MissionScreenPresenter::RankUpEnumerator() {
  auto done = std::make_shared<bool>(false);
  auto* v = MissionView();
  OutGameEffectBase* effect = nullptr;
  if (v) {
    OutGameEffectData data(OutGameEffectConst::EffectType::Gradeup);
    // A tap clears the effect early without its completion: it ends the wait too, or the screen
    // would wait for an effect that has gone.
    auto finish = [done] { *done = true; };
    data.UpgradeEffectData.emplace(Localization::Get("MissionRankUpEffectText"), true, true, finish, finish);
    effect = v->EffectLoader.CreateEffect(data);
  }
  // Only the effect calls finish. If none could be created, the flag would stay false and the wait
  // would not end, so the steps go straight to the popup.
  if (effect) {
    engine::WaitUntil completed{[done] { return *done; }};
    co_yield completed;
  } else {
    Zel::Common::DebugLog::Log("MissionScreen: no grade-up effect; the rank-up popup shows alone");
  }
  engine::Steps popup = SimplePopupEnumerator("MissionRankupPopupTitle", "MissionRankupPopupText");
  co_yield popup;
  // View and model are fetched again after the waits instead of relying on the earlier pointers.
  // The plate changes only here, so the old rank stays visible during the celebration.
  if (auto* view = MissionView()) view->SetRankPlate();
  if (auto* m = MissionModel()) PlayCompletionVoice(m->TabIndex());
}

engine::Steps MissionScreenPresenter::UpdateMissionListEnumerator(bool isRankUp) {
  std::optional<ResponseMissionList> list;
  engine::Steps request = MissionApi::RequestMissionListEnumerator([&list](const ResponseMissionList& r) { list = r; });
  co_yield request;
  auto* m = MissionModel();
  // A failed request keeps the current sets and the drawn tab.
  if (!list || !m) co_return;
  m->StoreMissionList(*list);
  // After a reload the limited tab may have no missions left and would be disabled while still
  // open, so the screen goes back to the daily tab.
  if (m->TabIndex() == MissionTabIndex::Limited && m->IsDisenableTermMission()) {
    // The subscription redraws the daily tab as a tab choice would; the flags below are for the
    // tab that stays.
    MissionScreenView::VoiceAction keep = std::move(voiceAction_);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly. With it
    // empty, the redraw caused by the tab change stays silent, and the voice is put back before
    // the draw below.
    voiceAction_ = nullptr;
    m->SetTabIndex(MissionTabIndex::Daily);
    voiceAction_ = std::move(keep);
  }
  // Unless there was a rank-up, the tab speaks again here, going by the new list.
  UpdateTabMissionSet(m->TabIndex(), false, isRankUp);
}

// ---- templates

void RegisterMissionScreenTemplate() {
  using namespace PopupLayout;
  engine::Templates::Register("MissionScrollViewCell", [] {
    engine::GameObject* root = MakeRect("MissionScrollViewCell", nullptr, {}, {1000, MissionScrollViewCell::CellSize});
    // Laid out from the list's top edge downwards.
    root->rectTransform()->SetAnchorMin({0.5f, 1});
    root->rectTransform()->SetAnchorMax({0.5f, 1});
    root->rectTransform()->SetPivot({0.5f, 1});
    auto* cell = root->AddComponent<MissionScrollViewCell>();
    cell->_scrollViewCellCommon = root->AddComponent<ScrollView::LudraScrollViewCellCommon>();
    cell->CanvasGroup = root->AddComponent<engine::CanvasGroup>();
    cell->_titleText = MakeText("Title", root->transform(), {-100, 40}, {600, 40});
    cell->_progressCountText = MakeText("ProgressCount", root->transform(), {150, -30}, {100, 30});
    cell->_targetText = MakeText("Target", root->transform(), {260, -30}, {100, 30});
    cell->_iconRoot = MakeRect("Icon", root->transform(), {-420, 0}, {100, 100})->rectTransform();
    cell->_remainTimeText = MakeText("RemainTime", root->transform(), {-100, -40}, {300, 30});
    // Made after the texts and the icon, so it covers them, and before the completed mark and the
    // button, which lie above it.
    cell->_grayOut = MakeRect("GrayOut", root->transform(), {}, {1000, MissionScrollViewCell::CellSize})->rectTransform();
    cell->_completed = MakeRect("Completed", root->transform(), {400, 0}, {160, 70})->rectTransform();
    // Takes the same place and size as the completed mark. This works because SetupData doesn't
    // show the two together.
    cell->_button = MakeButton("ActionButton", root->transform(), {400, 0}, {160, 70});
    cell->_buttonText = MakeText("Text", cell->_button->transform(), {}, {160, 70});
    return root;
  });

  const std::string name(ScreenNameText(ScreenName::MissionScreen));
  engine::Templates::Register(name, [name] {
    MissionScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<MissionScreenPresenter>(name, view);
    const char* tabNames[MissionScreenView::TabCount] = {"DailyTab", "WeeklyTab", "RankTab", "LimitedTab"};
    // Tabs stand 220 apart and are 200 wide, at x = -600, -380, -160 and 60. The names above
    // follow the tab values, because a click handler turns the position in the array into the tab.
    for (int32_t i = 0; i < MissionScreenView::TabCount; ++i) {
      view->_tabButtons[i] = MakeButton(tabNames[i], root->transform(), {-600.0f + 220 * i, 420}, {200, 70});
      view->_tabBadgeTexts[i] = MakeText("Badge", view->_tabButtons[i]->transform(), {90, 30}, {40, 40});
    }
    view->_limitTimeRoot = MakeRect("LimitTime", root->transform(), {300, 340}, {400, 40})->rectTransform();
    view->_limitTimeText = MakeText("Text", view->_limitTimeRoot->transform(), {}, {400, 40});
    view->_rankFrameRoot = MakeRect("RankFrame", root->transform(), {-600, 340}, {300, 60})->rectTransform();
    view->_rankPlateImage =
        MakeRect("RankPlate", view->_rankFrameRoot->transform(), {}, {300, 60})->AddComponent<LudraImageCustom>();
    // Behind the list (made first, so drawn first).
    engine::GameObject* frame = MakeRect("FrameBackground", root->transform(), {0, -60}, {1080, 720});
    auto* f = frame->AddComponent<FrameBackgroundView>();
    f->_topCanvasGroup = frame->AddComponent<engine::CanvasGroup>();
    f->_backgroundRectTransform = MakeRect("Background", frame->transform(), {}, {1080, 720})->rectTransform();
    // Repeats the size of the background rectangle made just above; the two have to be changed
    // together.
    f->_backgroundBaseWidth = 1080;
    f->_backgroundBaseHeight = 720;
    f->_innerCanvasGroup = MakeRect("Inner", frame->transform(), {}, {1040, 680})->AddComponent<engine::CanvasGroup>();
    view->_frameBackgroundView = f;
    view->_listRoot = MakeRect("List", root->transform(), {0, 260}, {1000, 640})->rectTransform();
    engine::GameObject* content = MakeRect("Content", view->_listRoot->transform(), {}, {1000, 0});
    // Anchored at the top edge like the cells, so positions in the list are reckoned downwards.
    // The height starts at 0, as there are no missions yet.
    content->rectTransform()->SetAnchorMin({0.5f, 1});
    content->rectTransform()->SetAnchorMax({0.5f, 1});
    content->rectTransform()->SetPivot({0.5f, 1});
    view->_scrollView = view->_listRoot->gameObject()->AddComponent<MissionScrollView>();
    view->_scrollView->SetContent(content->rectTransform());
    view->_scrollView->SetHorizontal(false);
    view->_scrollView->SetVertical(true);
    // The cell template is looked up by name when this factory runs, so it must be registered by
    // then; the registration at the top of this function sees to that. This one cell serves as the
    // pattern for the list's cells.
    view->_scrollView->cellBase =
        engine::InstantiateTemplate("MissionScrollViewCell", content->transform())->GetComponent<MissionScrollViewCell>();
    view->_scrollView->_scrollViewCommon = view->_listRoot->gameObject()->AddComponent<ScrollView::LudraScrollViewCommon>();
    view->CubismCharacterRootTransform =
        MakeRect("CubismCharacterRoot", root->transform(), {650, -100}, {10, 10})->rectTransform();
    view->_balloonRoot = MakeRect("BalloonRoot", root->transform(), {650, 250}, {465, 183})->transform();
    view->_allReceiveButton = MakeButton("AllReceiveButton", root->transform(), {700, -420}, {240, 70});
    view->_allReceiveButtonText = MakeText("Text", view->_allReceiveButton->transform(), {}, {240, 70});
    // Over everything: the rank-up's grade-up effect.
    view->EffectLoader.AddUpgradeEffect(root->transform());
    return root;
  });
}

}  // namespace Ludra
