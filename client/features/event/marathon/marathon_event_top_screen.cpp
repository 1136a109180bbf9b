/*
 * Shows the top screen of a marathon event and handles its buttons. Open stores the event id in
 * the shared MarathonEventScreenParam and then moves to the screen, so later steps read the id
 * from there. The presenter attaches its button listeners while initializing and requests the
 * event's top data while preparing. The answer is stored first, then the model refreshes from it,
 * and UpdateData passes the model through the view's setters. The rule functions work purely on
 * the values passed to them, while the view supplies master data and player records. The screen's
 * object tree comes from a factory that RegisterTemplate registers under the screen's name.
 */
#include "client/features/event/marathon/marathon_event_top_screen.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/features/event/marathon/marathon_popups.h"
#include "client/protocol/clients/raid_event_api_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/quest_entry_services.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/see_line.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace Ludra {

namespace {
std::string MarathonTopSeparated(int32_t v) { return Zel::Common::StringUtility::Get3digitSeparatorString(v); }

// The display helpers accept an empty reference and do nothing, so the setters below can run
// against a view that lacks some of its objects.
void MarathonTopShow(const engine::Ref<engine::GameObject>& g, bool active) {
  if (g) g->SetActive(active);
}
// Toggles the object that owns the text, which hides it without touching its string.
void MarathonTopShowText(const engine::Ref<engine::Text>& t, bool active) {
  if (t) t->gameObject()->SetActive(active);
}
void MarathonTopSetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (t) t->SetText(s);
}

// Collects the episode ids that carry a travel reward, in the order of the rows; an event without
// rows gives an empty list.
std::vector<int32_t> MarathonTopRewardEpisodes(int32_t eventId) {
  std::vector<int32_t> out;
  if (auto rows = LimitedEventMasterRepository::GetLimitedEventEpisodeReward(eventId))
    for (const auto& r : *rows) out.push_back(r.limited_event_episode_id);
  return out;
}

// Without player data the result is empty, so every reward episode then counts as not cleared.
std::vector<int32_t> MarathonTopClearedEpisodes(int32_t eventId) {
  const auto& data = DataManager::PlayerData();
  // A missing end date becomes 0, and ClearedEpisodes then rejects any positive clear time.
  const int32_t end = MasterLimitedEventModel(eventId).EndDate().value_or(0);
  return data ? MarathonEventTopRules::ClearedEpisodes(data->LimitedEventEpisodeInfoList, end) : std::vector<int32_t>{};
}

// "<story><separator><episode>" of an episode of the event.
std::string MarathonTopEpisodeText(int32_t episodeId, const char* separator) {
  MasterLimitedEventEpisodeModel episode(episodeId);
  // If the story row is not found the name stays empty, and the text begins with the separator.
  std::string story;
  if (auto stories = LimitedEventMasterRepository::GetLimitedEventStory(episode.LimitedEventStoryId())) story = stories->name;
  return story + separator + episode.Name();
}
}  // namespace

// ---- rules ----

float MarathonEventTopRules::NextRewardTextSize(int32_t value) {
  // Counts the characters of the plain number, before separators are added: 12345 counts as 5
  // although more characters are drawn. Reaching the digit limit exactly already selects the small
  // size.
  return std::to_string(value).size() >= static_cast<size_t>(NextRewardChangeTextSizeDigit) ? NextRewardTextSizeSmall
                                                                                            : NextRewardTextSizeNormal;
}

// Starts from the defaults of Buttons and takes away what the event does not offer, lowering
// Visible once per hidden button so that flags and count agree. For example, with ranking on and
// exchange off, Exchange is cleared, Visible drops by one, and the reward list stays because
// ranking alone is enough to keep it.
MarathonEventTopRules::Buttons MarathonEventTopRules::ButtonsOf(bool isExchange, bool pointRanking, bool pointReward,
                                                                bool travelReward) {
  Buttons b;
  if (!isExchange) {
    b.Exchange = false;
    --b.Visible;
  }
  if (!pointRanking) {
    b.Ranking = false;
    --b.Visible;
  }
  // The reward list goes away when the event has neither travel rewards, point rewards nor a
  // ranking; any one of them keeps it.
  if (!travelReward && !pointReward && !pointRanking) {
    b.RewardList = false;
    --b.Visible;
  }
  // Must follow all the decrements above, since it compares the final count.
  b.AlignUpperLeft = b.Visible == ButtonGroupLayoutChangeCount;
  return b;
}

// Keeps episodes first cleared no later than the end date, where a time of 0 means no clear. With
// an end date of 1000, first clear times 0, 900, 1000 and 1200 keep the second and third records.
// The order of the records is preserved.
std::vector<int32_t> MarathonEventTopRules::ClearedEpisodes(const std::vector<LimitedEventEpisodeInfo>& records,
                                                            int32_t endDate) {
  std::vector<int32_t> out;
  for (const auto& r : records)
    if (r.FirstClearTime != 0 && r.FirstClearTime <= endDate) out.push_back(r.LimitedEventEpisodeId);
  return out;
}

bool MarathonEventTopRules::IsTravelRewardAllClear(const std::vector<int32_t>& rewardEpisodes,
                                                   const std::vector<int32_t>& cleared) {
  // std::all_of is true for an empty range, so without this check an event with no reward rows
  // would be reported as fully cleared.
  if (rewardEpisodes.empty()) return false;
  return std::all_of(rewardEpisodes.begin(), rewardEpisodes.end(),
                     [&](int32_t e) { return std::find(cleared.begin(), cleared.end(), e) != cleared.end(); });
}

// Returns the lowest reward episode id that is not cleared. The list is taken by value because it
// is sorted here, leaving the caller's list alone. Rewards 30, 10, 20 with 10 cleared give 20. The
// result is -1 when all are cleared or when there are no reward episodes, so callers must test for
// it before using the id.
int32_t MarathonEventTopRules::NextChallengeEpisodeId(std::vector<int32_t> rewardEpisodes, const std::vector<int32_t>& cleared) {
  std::stable_sort(rewardEpisodes.begin(), rewardEpisodes.end());
  for (int32_t e : rewardEpisodes)
    if (std::find(cleared.begin(), cleared.end(), e) == cleared.end()) return e;
  return -1;
}

// Builds a one-line summary of the state just shown. Tallying takes precedence over being out of
// the ranking, as it does in UpdateRanking. Event 7 with 3400 points, no rank and no further
// reward gives "see: event marathon 7 points 3400 ranking out next complete".
std::string MarathonEventTopRules::SeeLineOf(int32_t eventId, const MarathonEventInfoModel& model) {
  std::string ranking;
  if (model.IsAggregate())
    ranking = "tallying";
  else if (model.IsRankingOut())
    ranking = "out";
  else
    ranking = std::to_string(model.MyRanking());
  const std::string next = model.NextPointRewardMst() ? std::to_string(model.NextRewardPoint()) : "complete";
  return "see: event marathon " + std::to_string(eventId) + " points " + std::to_string(model.TotalPoint()) + " ranking " +
         ranking + " next " + next;
}

// ---- view ----

bool MarathonEventTopScreenView::IsTravelRewardAllClear(int32_t eventId) {
  // Reads the reward rows and the player's records anew on each call, so the answer follows the
  // current data rather than a cached result.
  return MarathonEventTopRules::IsTravelRewardAllClear(MarathonTopRewardEpisodes(eventId), MarathonTopClearedEpisodes(eventId));
}

int32_t MarathonEventTopScreenView::GetTravelRewardNextChallengeEpisodeId(int32_t eventId) {
  return MarathonEventTopRules::NextChallengeEpisodeId(MarathonTopRewardEpisodes(eventId), MarathonTopClearedEpisodes(eventId));
}

// Runs again whenever new data arrives, so the setters start from whatever the previous call left
// on the view. The reward, ranking and common parts each look at IsTravelReward themselves, so a
// change to how travel events are shown touches more than one setter.
void MarathonEventTopScreenView::UpdateData(const MarathonEventInfoModel& model) {
  SetEventCommonInfo(model);
  SetRewardInfo(model);
  SetRankingInfo(model);
  SetQuestButtonInfo(model);
  SetButtonActive(model);
  SetPlayerMedalInfo(model);
  SetDefaultEvent(model);
}

void MarathonEventTopScreenView::SetEventCommonInfo(const MarathonEventInfoModel& model) {
  // The same path function serves GetPredownloadAssetkeyList; the two must stay in step so that
  // the image fetched ahead is the one named here.
  BackgroundImagePath = ResourcePathUtility::GetExtraQuestMarathonEventTopBackgroundPath(model.EventId);
  MarathonTopSetText(_limitTimeText, model.LimitTime());
  // Both roots are hidden before one is shown, so a refresh never leaves the travel and point
  // layouts visible together.
  MarathonTopShow(_pointEventRoot, false);
  MarathonTopShow(_travelEventRoot, false);
  if (model.IsTravelReward()) {
    MarathonTopShow(_travelEventRoot, true);
    // Both texts start hidden because the branches below show at most one of them.
    MarathonTopShowText(_travelAllClearText, false);
    MarathonTopShowText(_travelNextChallengeText, false);
    if (IsTravelRewardAllClear(model.EventId)) {
      MarathonTopShowText(_travelAllClearText, true);
    } else if (const int32_t next = GetTravelRewardNextChallengeEpisodeId(model.EventId); next != -1) {
      // An event without episode reward rows has no next challenge: the text stays hidden.
      MarathonTopShowText(_travelNextChallengeText, true);
      MarathonTopSetText(_travelNextChallengeText,
                         MarathonTopEpisodeText(next, MarathonEventTopTextKeys::NextChallengeSeparator));
    }
    // The highest episode is set independently of the next challenge, so it also shows once all
    // reward episodes are cleared; an event with no episode reached yet gets the fixed text
    // instead.
    MarathonTopSetText(_travelHighestText, model.IsHighestLimitedEventEpisodeId()
                                               ? MarathonTopEpisodeText(model.HighestLimitedEventEpisodeId(),
                                                                        MarathonEventTopTextKeys::HighestSeparator)
                                               : Localization::Get(MarathonEventTopTextKeys::NotReached));
  } else {
    MarathonTopShow(_pointEventRoot, true);
    const std::string total = MarathonTopSeparated(model.TotalPoint());
    // An event with a medal shows the bare number, and one without puts the number into a
    // localized phrase. SetDefaultEvent chooses the matching label by the same MedalId test.
    MarathonTopSetText(_totalPointText,
                       model.MedalId() != 0 ? total : Localization::Format(MarathonEventTopTextKeys::TotalPoint, total));
  }
  MarathonTopSetText(_descriptionText, Zel::Common::StringUtility::ConvertNewLine(model.Description()));
}

// Replaces the single reward icon, which the travel and point layouts share through _rewardIcon.
// The old one is destroyed before the new one is made, so repeated updates don't stack icons. With
// no root the old icon is still removed and none takes its place. Type 2 with id 15 gives an
// object named "RewardIcon_2_15".
void MarathonEventTopScreenView::MakeRewardIcon(engine::GameObject* root, int32_t itemType, int32_t itemId) {
  if (_rewardIcon) engine::Object::DestroyImmediate(_rewardIcon.get());
  _rewardIcon = nullptr;
  if (root)
    _rewardIcon = PopupLayout::MakeRect("RewardIcon_" + std::to_string(itemType) + "_" + std::to_string(itemId),
                                        root->transform(), {}, {120, 120});
}

void MarathonEventTopScreenView::SetRewardInfo(const MarathonEventInfoModel& model) {
  if (model.IsTravelReward()) {
    // The episode whose reward is shown is the one SetEventCommonInfo names as the next challenge,
    // as both use the same lookup.
    const int32_t next = GetTravelRewardNextChallengeEpisodeId(model.EventId);
    if (next == -1) {
      MarathonTopShow(_travelCompleteRewardObj, true);
      return;
    }
    if (auto row = LimitedEventMasterRepository::GetLimitedEventEpisodeReward(model.EventId, next))
      MakeRewardIcon(_travelRewardIconRoot.get(), row->reward_type, row->reward_id);
    MarathonTopShow(_travelCompleteRewardObj, false);
    return;
  }
  // Without point rewards the whole next-reward area is hidden, including its frame, while the
  // total points stay visible.
  if (!model.PointRewardFlg()) {
    MarathonTopShow(_nextPointRoot, false);
    MarathonTopShow(_pointRewardIconRoot, false);
    MarathonTopShow(_pointCompleteRewardObj, false);
    MarathonTopShow(_footerFrame, false);
    return;
  }
  // The text is filled before it is known whether a next reward exists; when there is none, the
  // branch below hides it and shows the completion mark.
  SetNextRewardText(model, model.NextRewardPoint());
  if (auto reward = model.NextPointRewardInfoModel()) {
    MakeRewardIcon(_pointRewardIconRoot.get(), reward->ItemType, reward->ItemId);
    MarathonTopShow(_pointCompleteRewardObj, false);
  } else {
    MarathonTopShowText(_nextRewardPointText, false);
    MarathonTopShow(_pointCompleteRewardObj, true);
  }
}

void MarathonEventTopScreenView::SetNextRewardText(const MarathonEventInfoModel& model, int32_t value) {
  if (!_nextRewardPointText) return;
  // The size is chosen from the raw value rather than the separated text, which keeps the digit
  // limit independent of how separators are written.
  _nextRewardPointText->SetFontSize(static_cast<int>(MarathonEventTopRules::NextRewardTextSize(value)));
  const std::string separated = MarathonTopSeparated(value);
  _nextRewardPointText->SetText(
      model.MedalId() != 0 ? separated : Localization::Format(MarathonEventTopTextKeys::NextRewardPoint, separated));
}

void MarathonEventTopScreenView::SetRankingInfo(const MarathonEventInfoModel& model) {
  // Travel events skip the ranking display; the ranking button is still decided separately in
  // SetButtonActive.
  if (model.IsTravelReward()) return;
  if (model.PointRankingFlg()) {
    UpdateRanking(model);
    return;
  }
  MarathonTopShow(_myRankingRoot, false);
  if (_totalPointBlock) {
    auto* rt = _totalPointBlock->rectTransform();
    // Takes the whole current position and changes y alone, so the block keeps its horizontal
    // place while moving into the room left by the hidden ranking.
    engine::Vector2 p = rt->anchoredPosition();
    p.y = MarathonEventTopRules::TotalPointCenterPosY;
    rt->SetAnchoredPosition(p);
  }
}

void MarathonEventTopScreenView::UpdateRanking(const MarathonEventInfoModel& model) {
  // Set on every update in both directions, so the button works again once tallying is over.
  if (_rankingButton) _rankingButton->SetInteractable(!model.IsAggregate());
  // Returns early during tallying, so no rank is written while the results are being worked out,
  // even if the model holds one.
  if (model.IsAggregate()) {
    MarathonTopSetText(_myRankingText, Localization::Get(MarathonEventTopTextKeys::Aggregating));
    MarathonTopSetText(_eventHeldTitleText, Localization::Get(MarathonEventTopTextKeys::AggregationTitle));
    return;
  }
  MarathonTopSetText(_eventHeldTitleText, Localization::Get(model.IsEventEnd() ? MarathonEventTopTextKeys::EndedTitle
                                                                               : MarathonEventTopTextKeys::HeldTitle));
  MarathonTopSetText(_myRankingText, model.IsRankingOut() ? Localization::Get(MarathonEventTopTextKeys::RankingOut)
                                                          : Localization::Format(MarathonEventTopTextKeys::MyRanking,
                                                                                 MarathonTopSeparated(model.MyRanking())));
}

void MarathonEventTopScreenView::SetQuestButtonInfo(const MarathonEventInfoModel& model) {
  // Quests can be entered neither during tallying nor after the end, and the caption above the
  // button follows the same condition.
  const bool open = !model.IsAggregate() && !model.IsEventEnd();
  if (_questButton) _questButton->SetInteractable(open);
  MarathonTopShowText(_nextQuestText, open);
  if (open) MarathonTopSetText(_nextQuestText, Localization::Get(MarathonEventTopTextKeys::NextQuest));
  // Both notices are cleared first because they occupy the same spot in the template; the branches
  // below then show at most one.
  MarathonTopShow(_aggregationTimeObj, false);
  MarathonTopShow(_eventEndObj, false);
  // The tallying notice needs a ranking to tally. A tallying event without one falls through to
  // the end check.
  if (model.IsAggregate() && model.PointRankingFlg()) {
    MarathonTopShow(_aggregationTimeObj, true);
    MarathonTopSetText(_aggregationEndTimeText, model.EventResultStartTime());
  } else if (model.IsEventEnd()) {
    MarathonTopShow(_eventEndObj, true);
  }
}

void MarathonEventTopScreenView::SetButtonActive(const MarathonEventInfoModel& model) {
  const auto b = MarathonEventTopRules::ButtonsOf(model.IsExchange(), model.PointRankingFlg(), model.PointRewardFlg(),
                                                  model.IsTravelReward());
  if (_exchangeButton) _exchangeButton->gameObject()->SetActive(b.Exchange);
  if (_rankingButton) _rankingButton->gameObject()->SetActive(b.Ranking);
  if (_rewardListButton) _rewardListButton->gameObject()->SetActive(b.RewardList);
  // Moves the group to upper left when the count calls for it; otherwise the current alignment
  // stays, which is MiddleCenter as built in RegisterTemplate.
  if (_buttonGroup && b.AlignUpperLeft) _buttonGroup->SetChildAlignment(engine::TextAnchor::UpperLeft);
}

void MarathonEventTopScreenView::SetPlayerMedalInfo(const MarathonEventInfoModel& model) {
  if (!model.IsExchange()) {
    MarathonTopShow(_playerTotalMedalsObj, false);
    return;
  }
  // Stays 0 when the player data is absent or holds no entry for this medal, so the counter shows
  // 0 instead of disappearing.
  int32_t count = 0;
  if (const auto& data = DataManager::PlayerData())
    for (const auto& m : data->MedalList)
      if (m.MedalId == model.MedalId()) count = m.Count;
  MarathonTopShow(_playerTotalMedalsObj, true);
  MarathonTopSetText(_totalMedalCountText, std::to_string(count));
}

void MarathonEventTopScreenView::SetDefaultEvent(const MarathonEventInfoModel& model) {
  MarathonTopSetText(_totalCountLabel, Localization::Get(model.MedalId() != 0 ? MarathonEventTopTextKeys::MedalLabel
                                                                              : MarathonEventTopTextKeys::PointLabel));
}

// ---- presenter ----

std::optional<std::vector<std::string>> MarathonEventTopScreenPresenter::GetPredownloadAssetkeyList() const {
  // The id comes from the shared parameter, which Open sets before it starts the move.
  const int32_t id = MarathonEventScreenParam::Instance().EventId();
  return std::vector<std::string>{ResourcePathUtility::GetExtraQuestMarathonEventTopBackgroundPath(id)};
}

engine::Steps MarathonEventTopScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  // The listeners are attached after the base class has finished its own initialization.
  SetEvent();
}

void MarathonEventTopScreenView::SetExchangeButtonAddListener(std::function<void()> listener) {
  if (_exchangeButton) _exchangeButton->AddClickListener(std::move(listener));
}

void MarathonEventTopScreenView::SetRankingButtonAddListener(std::function<void()> listener) {
  if (_rankingButton) _rankingButton->AddClickListener(std::move(listener));
}

void MarathonEventTopScreenView::SetRewardListButtonAddListener(std::function<void()> listener) {
  if (_rewardListButton) _rewardListButton->AddClickListener(std::move(listener));
}

void MarathonEventTopScreenView::SetQuestButtonAddListener(std::function<void()> listener) {
  if (_questButton) _questButton->AddClickListener(std::move(listener));
}

void MarathonEventTopScreenPresenter::SetEvent() {
  auto* v = TopView();
  if (!v) return;
  engine::Ref<MarathonEventTopScreenPresenter> self(this);
  // A tap while an answer is awaited does nothing.
  auto guarded = [self](void (MarathonEventTopScreenPresenter::*f)()) {
    // The listener tests its reference to the presenter and the busy flag at the moment of the
    // tap, not when it is registered. Wrapping the handlers here keeps that check in one place for
    // all four buttons.
    return [self, f] {
      if (self && !self->busy_) (self.get()->*f)();
    };
  };
  v->SetExchangeButtonAddListener(guarded(&MarathonEventTopScreenPresenter::OnExchangeButtonClickd));
  v->SetRankingButtonAddListener(guarded(&MarathonEventTopScreenPresenter::OnRankingButtonClickd));
  v->SetRewardListButtonAddListener(guarded(&MarathonEventTopScreenPresenter::OnRewardListButtonClickd));
  v->SetQuestButtonAddListener(guarded(&MarathonEventTopScreenPresenter::OnQuestButtonClickd));
}

engine::Steps MarathonEventTopScreenPresenter::OnPrepareInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  // The request is part of preparing the screen, so the view is filled from the answer before this
  // step ends.
  engine::Steps top = RequestTopEnumerator();
  co_yield top;
}

engine::Steps MarathonEventTopScreenPresenter::RequestTopEnumerator() {
  // Blocks the guarded button handlers until the flag is cleared at the end, which also happens
  // when no answer came.
  busy_ = true;
  auto* m = TopModel();
  const int32_t eventId = m ? m->EventId : 0;
  std::optional<ResponseLimitedEventMarathonTop> answer;
  // The callback writes into answer by reference. That local lives in the coroutine's frame, so it
  // stays valid while the request is suspended. An answer still empty afterwards means the
  // callback never ran.
  engine::Steps request = MarathonRankingApi::RequestLimitedEventMarathonTopEnumerator(
      eventId, [&answer](const ResponseLimitedEventMarathonTop& r) { answer = r; });
  co_yield request;
  // Looked up again because the pointer taken before the wait may no longer hold; the event id is
  // a copy and stays usable.
  m = TopModel();
  // A failed request is the transport's to handle (its retry or its way to the title).
  if (m && answer) {
    // The order matters: the answer is stored, the model rereads it, and then the view and the log
    // line use the refreshed model. Updating the view earlier would show the old values.
    MarathonEventUtility::SetMarathonEventInfo(eventId, *answer);
    m->UpdateEventInfoModel();
    if (auto* v = TopView()) v->UpdateData(*m);
    SeeLine::Print(MarathonEventTopRules::SeeLineOf(eventId, *m));
  }
  busy_ = false;
}

engine::Steps MarathonEventTopScreenPresenter::BeforeInEnumerator() {
  engine::Steps base = LudraScreenPresenter::BeforeInEnumerator();
  co_yield base;
  const int32_t bgm = MarathonEventScreenParam::Instance().EventInfoModel->LimitedEventModel().BgmNo();
  // A number of 0 or less means the event starts no music of its own here.
  if (auto* sound = LudraSoundManager::Instance(); sound && bgm > 0) sound->PlayBgm(static_cast<BgmDefine::Bgm>(bgm));
}

engine::Steps MarathonEventTopScreenPresenter::OnInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnInEnumerator();
  co_yield base;
  auto* m = TopModel();
  // An event without a how-to page (id 0) has nothing to show.
  if (!m || m->TutorialPopupId() < 1) co_return;
  // Must be a reference: SaveLocalData takes no argument, so an id added to a copy would not be
  // stored.
  auto& save = LudraLocalSaveManager::LocalData().MarathonEventSaveData;
  const auto& seen = save.HowToPlayEventIdList;
  if (std::find(seen.begin(), seen.end(), m->EventId) != seen.end()) co_return;
  // The how-to-play page shows once per event on this device.
  TutorialStateHelper::OpenPersonalTutorial(m->TutorialPopupId());
  // Adding the id changes the data in memory, and the save that follows makes it last. Without
  // both, the page would open again on a later visit.
  save.AddHowToPlayEventIdList(m->EventId);
  LudraLocalSaveManager::SaveLocalData();
}

std::function<void()> MarathonEventTopScreenPresenter::GetTutorialBtnClickedEvent() {
  // The page id is read when the callback is created and copied into it, so a later change of the
  // model does not alter a callback already handed out.
  const int32_t id = TopModel() ? TopModel()->TutorialPopupId() : 0;
  return [id] { TutorialStateHelper::OpenPersonalTutorial(id); };
}

void MarathonEventTopScreenPresenter::OnExchangeButtonClickd() {
  auto* m = TopModel();
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!m || !manager) return;
  manager->MoveScreen(ScreenName::CommonShopScreen,
                      {.dispose = true, .sendParam = [](ScreenPresenterBase* shop) {
                         if (auto& set = NewFooterPresenter::Services().shopTargetTab)
                           set(shop, ScreenName::ExchangeTopScreen);
                         else
                           engine::Debug::LogError("marathon: the shop's tab choice is not installed");
                       }});
}

void MarathonEventTopScreenPresenter::OnRankingButtonClickd() {
  auto* m = TopModel();
  if (!m) return;
  const int32_t eventId = m->EventId;
  // Copied before the request starts, so the popup gets the values from the time of the tap and
  // the callback does not touch the model after the wait.
  const bool out = m->IsRankingOut();
  const int32_t medal = m->MedalId();
  StartCoroutine(MarathonRankingApi::RequestLimitedEventMarathonRankingEnumerator(
      eventId, [out, medal](const ResponseLimitedEventMarathonRanking& r) { MarathonRankingListPopup::Open(r, out, medal); }));
}

void MarathonEventTopScreenPresenter::OnRewardListButtonClickd() {
  auto* m = TopModel();
  if (!m || !m->EventInfoModel) return;
  // A travel event's list is opened by event id alone, while the point list needs the event's info
  // model, which is why that pointer is checked above.
  if (m->IsTravelReward())
    MarathonEventPopupOpeners::OpenTravelRewardList(m->EventId);
  else
    MarathonEventPopupOpeners::OpenRewardList(*m->EventInfoModel);
}

void MarathonEventTopScreenPresenter::OnQuestButtonClickd() {
  auto* m = TopModel();
  auto* manager = LudraTransitionScreenManager::Instance();
  // A tap during a running transition is dropped, so a second move is not started on top of the
  // first.
  if (!m || !manager || manager->IsScreenChanging() || !m->EventInfoModel) return;
  // After the event's end the quest area's check shows its time-limit notice; the top stays.
  if (QuestEntryServices::CheckQuestLimitTimeOver(m->EventInfoModel->LimitedEventModel().EndDate().value_or(0))) return;
  // Captured by value below, because the callback runs as part of the move and must not depend on
  // this function's locals.
  const std::string background = ResourcePathUtility::GetExtraQuestMarathonEventStoryBackgroundPath(m->EventId);
  manager->MoveScreen<LudraScreenPresenter>(
      ScreenName::MarathonEventStorySelectScreen,
      {.dispose = true, .makeScreenAhead = true, .sendParam = [background](LudraScreenPresenter* stories) {
         if (stories) stories->SetBackgroundPath(background);
       }});
}

void MarathonEventTopScreenPresenter::OnBackScreen() {
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  // The way back depends on how the screen was entered: from a banner it leads to My Page,
  // otherwise to the extra quest top. The flag is the one Open stored.
  if (MarathonEventScreenParam::Instance().IsChangeScreenFromBanner()) {
    manager->MoveScreen(ScreenName::MyPageScreen, {.dispose = true, .loading = LoadingConst::Type::Black, .back = true});
    return;
  }
  // Read before the move begins, while the manager still describes the present screen, and then
  // handed to the extra quest screen as its parent.
  const ScreenName previous = manager->PrevScreenName();
  manager->MoveScreen<LudraScreenPresenter>(
      ScreenName::ExtraQuestTopScreen,
      {.dispose = true, .makeScreenAhead = true, .back = true, .sendParam = [previous](LudraScreenPresenter* extra) {
         if (extra) extra->SaveLastTransitionParentScreenName(previous);
       }});
}

void MarathonEventTopScreenPresenter::Open(int32_t eventId, bool fromBanner) {
  auto* manager = LudraTransitionScreenManager::Instance();
  // Ids start at 1; a smaller one is logged and leaves both the shared parameter and the current
  // screen unchanged.
  if (!manager || eventId < 1) {
    engine::Debug::LogError("marathon: no event top for event " + std::to_string(eventId));
    return;
  }
  auto& param = MarathonEventScreenParam::Instance();
  // Both parameters must be in place before MoveScreen, since the new screen reads the event id
  // from them while it loads.
  param.SetEventId(eventId);
  param.SetIsChangeScreenFromBanner(fromBanner);
  manager->MoveScreen(ScreenName::MarathonEventTopScreen, {.dispose = true});
}

void MarathonEventTopScreenPresenter::RegisterTemplate() {
  const std::string name(ScreenNameText(ScreenName::MarathonEventTopScreen));
  // The factory runs later than this call, so it holds its own copy of the name.
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    MarathonEventTopScreenView* v = nullptr;
    // Fills v with the view it creates; the assignments below depend on it. A new view field needs
    // its object made here, otherwise the setters skip it as empty.
    engine::GameObject* root = BuildScreenTemplateRoot<MarathonEventTopScreenPresenter>(name, v);
    engine::Transform* r = root->transform();
    v->_limitTimeText = MakeText("LimitTimeText", r, {0, 460}, {800, 40});
    v->_descriptionText = MakeText("DescriptionText", r, {-400, 200}, {800, 200});
    v->_eventHeldTitleText = MakeText("EventHeldTitleText", r, {400, 300}, {400, 40});
    v->_myRankingRoot = MakeRect("MyRankingRoot", r, {400, 240}, {400, 60});
    v->_myRankingText = MakeText("MyRankingText", v->_myRankingRoot->transform(), {}, {400, 60});
    v->_pointEventRoot = MakeRect("PointEventRoot", r, {400, 0}, {600, 400});
    engine::Transform* point = v->_pointEventRoot->transform();
    // The starting height applies to events with a ranking; SetRankingInfo replaces y when there
    // is none. Text and label are children, so they move along with the block.
    v->_totalPointBlock = MakeRect("TotalPointBlock", point, {0, 120}, {600, 60});
    v->_totalPointText = MakeText("TotalPointText", v->_totalPointBlock->transform(), {100, 0}, {400, 60});
    v->_totalCountLabel = MakeText("TotalCountLabel", v->_totalPointBlock->transform(), {-200, 0}, {200, 60});
    v->_footerFrame = MakeRect("FooterFrame", point, {0, -60}, {600, 200});
    v->_nextPointRoot = MakeRect("NextPointRoot", point, {-80, -60}, {400, 60});
    v->_nextRewardPointText = MakeText("NextRewardPointText", v->_nextPointRoot->transform(), {}, {400, 60});
    v->_pointRewardIconRoot = MakeRect("PointRewardIconRoot", point, {220, -60}, {120, 120});
    // Lies exactly over the icon root, so the completion mark covers the spot where the reward
    // icon is drawn. The travel layout pairs its two objects the same way.
    v->_pointCompleteRewardObj = MakeRect("PointCompleteReward", point, {220, -60}, {120, 120});
    // Shares position and size with PointEventRoot, which works because SetEventCommonInfo shows
    // one of the two.
    v->_travelEventRoot = MakeRect("TravelEventRoot", r, {400, 0}, {600, 400});
    engine::Transform* travel = v->_travelEventRoot->transform();
    v->_travelAllClearText = MakeText("TravelAllClearText", travel, {0, 120}, {600, 40});
    v->_travelNextChallengeText = MakeText("TravelNextChallengeText", travel, {0, 60}, {600, 40});
    v->_travelHighestText = MakeText("TravelHighestText", travel, {0, 0}, {600, 40});
    v->_travelRewardIconRoot = MakeRect("TravelRewardIconRoot", travel, {220, -100}, {120, 120});
    v->_travelCompleteRewardObj = MakeRect("TravelCompleteReward", travel, {220, -100}, {120, 120});
    v->_aggregationTimeObj = MakeRect("AggregationTime", r, {400, -240}, {600, 40});
    v->_aggregationEndTimeText = MakeText("AggregationEndTimeText", v->_aggregationTimeObj->transform(), {}, {600, 40});
    v->_eventEndObj = MakeRect("EventEnd", r, {400, -240}, {600, 40});
    v->_playerTotalMedalsObj = MakeRect("PlayerTotalMedals", r, {-700, -300}, {300, 60});
    v->_totalMedalCountText = MakeText("TotalMedalCountText", v->_playerTotalMedalsObj->transform(), {}, {300, 60});
    engine::GameObject* buttons = MakeRect("Buttons", r, {0, -400}, {1400, 140});
    v->_buttonGroup = buttons->AddComponent<engine::HorizontalLayoutGroup>();
    v->_buttonGroup->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // The three buttons are 300 apart and 280 wide, which leaves a gap of 20 between neighbours:
    // -450, -150, 150.
    v->_exchangeButton = MakeButton("ExchangeButton", buttons->transform(), {-450, 0}, {280, 120});
    v->_rankingButton = MakeButton("RankingButton", buttons->transform(), {-150, 0}, {280, 120});
    v->_rewardListButton = MakeButton("RewardListButton", buttons->transform(), {150, 0}, {280, 120});
    // A child of the root rather than of the button group, so hiding other buttons or changing the
    // group's alignment does not move it.
    v->_questButton = MakeButton("EventQuestButton", r, {600, -300}, {360, 120});
    v->_nextQuestText = MakeText("NextQuestText", v->_questButton->transform(), {0, 80}, {360, 40});
    return root;
  });
}

}  // namespace Ludra
