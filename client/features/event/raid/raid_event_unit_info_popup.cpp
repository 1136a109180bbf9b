/*
 * Shows a raid's current boss and its past ranks in a two-tab popup, and the boss's HP bar and
 * countdown in a separate panel. SetData copies the server response and master data into the
 * popup, so it has to run before Open, whose tabs read those copies. OnClickAction then fills
 * either the current tab or a page of history entries, which go to a recycling scroll list. Both
 * tabs turn their data into display strings through the same entry-text builder. A history row's
 * callback records its index before another popup opens, which lets the list come back to that
 * row.
 */
#include "client/features/event/raid/raid_event_unit_info_popup.h"

#include <algorithm>
#include <charconv>

#include "client/battle/hud/unit/in_game_world_raid_boss_hp_gauge.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/features/event/raid/raid_event_ranking_popup.h"
#include "client/features/event/raid/raid_event_reward_popup.h"
#include "client/features/event/rules/raid_boss_rules.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/steps.h"

namespace Ludra {

namespace {
// The whole text has to be one decimal number. "12000" gives 12000, while "12,000" stops at the
// comma and gives 0, as do an empty text and a value too large for int64_t.
int64_t RaidUnitInfoDamage(const std::string& text) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc{} && end == text.data() + text.size() ? v : 0;
}

// The reward history may be opened once the raid rewards' history existed on the server.
constexpr const char* kRaidUnitInfoRewardHistoryFrom = "2020/2/26 00:00:00";

// The callback runs first so that the history popup has noted the row before the ranking opens.
// Data without a callback, such as the current boss's, simply opens the ranking.
void RaidUnitInfoOpenRanking(const RaidEventUnitInfoData& data) {
  if (data.callBack) data.callBack();
  RaidEventRankingListPopup::Open(data.RankingInfo);
}

// The creation callback holds its own copy of the data, so it doesn't depend on how long the
// caller's reference lives. Initialized has to come before the opening, and the qualified call
// runs the base Open even if the popup overrides it.
void RaidUnitInfoOpenRewards(const RaidEventUnitInfoData& data) {
  if (data.callBack) data.callBack();
  LudraPopupManager::CreateOncePopup<RaidEventRewardHistoryPopup>(RaidEventRewardHistoryPopup::PrefabPath,
                                                                  [data](RaidEventRewardHistoryPopup* p) {
                                                                    if (!p) return;
                                                                    p->Initialized(data);
                                                                    p->LudraPopupBase::Open();
                                                                  });
}
}  // namespace

RaidBossStatusModel::RaidBossStatusModel(int32_t unitId) : Master(MasterUnitAccessor::GetUnit(unitId)) {}

// ---- entry texts -----------------------------------------------------------------------------

RaidEventUnitInfoEntryTexts RaidEventUnitInfoEntryTexts::Of(const RaidEventUnitInfoData& d) {
  using Zel::Common::StringUtility;
  RaidEventUnitInfoEntryTexts t;
  t.Name = d.Name;
  t.Tribe = RaidBossRules::TribeName(d.Tribe);
  t.NameWithTribe = Localization::Format("RaidEnemyNameText", d.Name, t.Tribe);
  t.Rank = Localization::Format("RaidEnemyRankText", std::to_string(d.Rank));
  t.EntryNumber =
      Localization::Format("RaidEnemyEntryNumberText", StringUtility::Get3digitSeparatorString(d.RaidInfo.TotalPlayer));
  // One attack is enough to count as taking part. Otherwise the entry, medal and damage texts and
  // the reward flag keep their defaults, and the history row reads Participated to show its notice
  // instead.
  t.Participated = d.RaidInfo.MyAttack >= 1;
  if (t.Participated) {
    t.MyEntry = Localization::Format("MyEntryValueText", StringUtility::Get3digitSeparatorString(d.RaidInfo.MyAttack));
    t.Medal = StringUtility::Get3digitSeparatorString(d.RaidInfo.MyMedal);
    t.Damage = StringUtility::Get3digitSeparatorString(RaidUnitInfoDamage(d.RaidInfo.MyDamage.value_or("")));
    t.RewardButtonShown = ServerTimeUtility::CheckOverCurrentTime(std::string(kRaidUnitInfoRewardHistoryFrom));
  }
  // A missing time or a start of 0 or less leaves both time texts empty, and the history row hides
  // its time label on an empty EntryTime.
  if (d.TimeInfo && d.TimeInfo->StartTime > 0) {
    t.EntryTime = Localization::Format(
        "RaidEnemyEntryTimeText", ServerTimeUtility::ConvertToDateTime(d.TimeInfo->StartTime).ToString("yyyy/MM/dd HH:mm:ss"));
    t.EndTime = Localization::Format("RaidEnemyEndTimeText",
                                     ServerTimeUtility::ConvertToDateTime(d.TimeInfo->EndTime).ToString("yyyy/MM/dd HH:mm:ss"));
  }
  return t;
}

// Adds the HP and countdown lines, which only the running raid has, to the texts that history
// entries share.
RaidEventUnitInfoEntryTexts RaidEventUnitInfoEntryTexts::OfCurrent(const RaidEventUnitInfoData& d,
                                                                   std::optional<Zel::Common::DateTime> battleTime) {
  using Zel::Common::StringUtility;
  RaidEventUnitInfoEntryTexts t = Of(d);
  t.MaxHp = StringUtility::Get3digitSeparatorString(d.MaxHp);
  t.CurrentHp = StringUtility::Get3digitSeparatorString(d.MaxHp - d.usersTotalDamage);
  // Stays empty when there is no battle time, which BattleTimeText receives as a case of its own,
  // distinct from zero seconds left. The cast drops fractions, so 59.9 seconds count as 59.
  std::optional<int64_t> seconds;
  if (battleTime) seconds = static_cast<int64_t>((*battleTime - ServerTimeUtility::GetCurrentDateTime()).TotalSeconds());
  t.BattleTime = Localization::Format("RaidEnemyBattleTimeText", d.BattleStateText, RaidBossRules::BattleTimeText(seconds));
  return t;
}

// ---- page buttons ----------------------------------------------------------------------------

void RaidEventUnitInfoButtonScrollView::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_buttonTemplate);
  map.Remap(_content);
}

// Has to run before CreatButton, which makes tabNum buttons. The reset to DefaultTabIndex means
// that no page is selected yet, and ChangeButtonState ignores that value.
void RaidEventUnitInfoButtonScrollView::Initialize(int32_t recordCount) {
  tabNum = RaidBossRules::PageCount(recordCount);
  currentTabIndex = DefaultTabIndex;
  endRank = recordCount - 1;
}

// Rebuilds the whole row of page buttons from the template on each call. The pages run downwards
// from left to right: with tabNum 3 the buttons stand for pages 3, 2 and 1. Does nothing if the
// template or the content is missing.
void RaidEventUnitInfoButtonScrollView::CreatButton(std::function<void(int32_t page)> onPage) {
  if (!_buttonTemplate || !_content) return;
  // The template is switched on while it is being cloned so that the copies start active, and is
  // hidden again once the row is done.
  _buttonTemplate->SetActive(true);
  // Buttons from an earlier call go first, or the new row would lie on top of them and the indexes
  // in buttons_ would no longer match the pages.
  for (auto& b : buttons_)
    if (b) engine::Object::DestroyImmediate(b.get());
  buttons_.clear();
  engine::RectTransform* templateRect = _buttonTemplate->rectTransform();
  const engine::Vector2 size = templateRect->sizeDelta();
  engine::Vector2 pos = templateRect->anchoredPosition();
  for (int32_t k = 0; k < tabNum; ++k) {
    engine::GameObject* button = engine::Instantiate(_buttonTemplate.get(), _content.get());
    const auto [high, low] = RaidBossRules::PageLabelRange(tabNum, k);
    if (auto* label = button->GetComponentInChildren<engine::Text>())
      label->SetText(Localization::Format(PageLabelKey, high, low));
    // Pages count from 1, so k = 0 gets the highest page. ChangeButtonState relies on this mapping
    // when it turns a page back into an index.
    const int32_t page = tabNum - k;
    if (auto* b = button->GetComponent<LudraButton>()) {
      // Drops whatever listeners the clone brought along, so a click reports its own page once.
      b->onClick.RemoveAllListeners();
      b->AddClickListener([onPage, page] {
        if (onPage) onPage(page);
      });
    }
    button->rectTransform()->SetAnchoredPosition(pos);
    button->transform()->SetLocalScale({1, 1, 1});
    pos.x += size.x;
    buttons_.emplace_back(button);
  }
  // The content grows to the full width of the row, for example 360 for three buttons of 120, and
  // keeps its height.
  _content->SetSizeDelta({static_cast<float>(buttons_.size()) * size.x, _content->sizeDelta().y});
  _buttonTemplate->SetActive(false);
  // Moves the row back to its start, where the highest page is, in case it had been scrolled
  // before the rebuild.
  _content->SetAnchoredPosition({0, _content->anchoredPosition().y});
}

// Inverts the mapping of CreatButton: with tabNum 3, page 3 is index 0 and page 1 is index 2. The
// default index, an empty row and pages out of range are ignored, so callers may pass the previous
// page without checking it.
void RaidEventUnitInfoButtonScrollView::ChangeButtonState(int32_t page, ButtonState state) {
  const int32_t index = tabNum - page;
  if (page == DefaultTabIndex || buttons_.empty() || index < 0 || index >= static_cast<int32_t>(buttons_.size())) return;
  engine::GameObject* button = buttons_[static_cast<size_t>(index)].get();
  auto* image = button ? button->GetComponent<LudraImageCustom>() : nullptr;
  auto* b = button ? button->GetComponent<LudraButton>() : nullptr;
  if (!image || !b) {
    engine::Debug::LogWarning("RaidEventUnitInfoButtonScrollView: page button " + std::to_string(page) +
                              " lacks its image or button");
    return;
  }
  const bool on = state == ButtonState::On;
  image->SetSpriteName(on ? ButtonOnSpriteName : ButtonOffSpriteName);
  // The button of the page on show can't be pressed, which keeps the same page from being built
  // again by a second click.
  b->SetInteractable(!on);
}

// ---- the popup -------------------------------------------------------------------------------

void RaidEventUnitInfoPopup::RemapReferences(const engine::CloneMap& map) {
  // These are the references that RegisterTemplate fills in. A reference added there has to be
  // added here too, so that a clone works on its own objects.
  LudraPopupBase::RemapReferences(map);
  map.Remap(_currentContent);
  map.Remap(_historyContent);
  map.Remap(_currentTabButton);
  map.Remap(_historyTabButton);
  map.Remap(_leftTabImage);
  map.Remap(_rightTabImage);
  map.Remap(_pageBar);
  map.Remap(_pageButtons);
  map.Remap(_currentCell);
  map.Remap(_historyList);
  map.Remap(_historyScrollView);
}

// A response without a list counts as having no records.
int32_t RaidEventUnitInfoPopup::RecordCount() const {
  return static_cast<int32_t>(response_.RaidInfoList.value_or(std::vector<RaidInfo>{}).size());
}

// Can be called again with newer data: it overwrites the fields below and leaves the rest of
// current_ as it was. It only stores data, and the visible tab changes when OnClickAction next
// runs.
void RaidEventUnitInfoPopup::SetData(const ResponseRaidInfo& response, const MasterRaidEvent& master, const MasterEnemy& enemy,
                                     int64_t usersTotalDamage, int32_t rank) {
  if (!currentMade_) {
    current_ = RaidEventUnitInfoData{};
    currentMade_ = true;
  }
  // The time counts towards the end of an open battle, or towards the next start during a pause
  // between battles. Outside the battle phase it is cleared so that no earlier countdown stays
  // behind.
  if (master.IsBattlePhase()) {
    if (master.IsBattleOpen()) {
      current_.BattleStateText = Localization::Get("RaidEventStateBattleTime");
      current_.BattleTime = master.BattleEndDateTime();
    } else {
      current_.BattleStateText = Localization::Get("RaidEventStateCoolTime");
      current_.BattleTime = master.NextBattleStartDataTime();
    }
  } else {
    current_.BattleStateText = Localization::Get("RaidClosedText");
    current_.BattleTime.reset();
  }
  current_.MedalId = master.raid_medal_id;
  current_.Name = enemy.name;
  current_.Tribe = enemy.tribe;
  current_.MaxHp = enemy.HPMax();
  current_.Rank = rank;
  current_.usersTotalDamage = usersTotalDamage;
  response_ = response;
  // The popup keeps its own copy because the history pages read the reward lists later, whenever a
  // page is opened.
  master_ = std::make_shared<MasterRaidEvent>(master);
  // Has to follow the assignment of response_, since RecordCount reads it.
  if (_pageButtons) _pageButtons->Initialize(RecordCount());
}

void RaidEventUnitInfoPopup::Open() {
  // Both tabs stay hidden until the step after the base opening, so content from an earlier
  // opening doesn't show in between.
  if (_currentContent) _currentContent->SetActive(false);
  if (_historyContent) _historyContent->SetActive(false);
  LudraPopupBase::Open();
  // Once the base opening has run, the chosen tab shows and the tab buttons take their tabs.
  engine::Ref<RaidEventUnitInfoPopup> self(this);
  // The popup is passed as a parameter and not captured, because the coroutine's frame keeps its
  // parameters while the captures would go with the temporary lambda at the first suspension.
  StartCoroutine([](engine::Ref<RaidEventUnitInfoPopup> popup) -> engine::Steps {
    co_yield nullptr;
    // The popup may have been destroyed during the wait, in which case there is nothing left to
    // fill.
    if (!popup) co_return;
    popup->OnClickAction(popup->Type);
    if (popup->_currentTabButton) {
      // Clearing first keeps repeated openings from adding a second listener to the same button.
      popup->_currentTabButton->onClick.RemoveAllListeners();
      popup->_currentTabButton->AddClickListener([popup] {
        if (popup) popup->OnClickAction(InfoType::Current);
      });
    }
    if (popup->_historyTabButton) {
      popup->_historyTabButton->onClick.RemoveAllListeners();
      popup->_historyTabButton->AddClickListener([popup] {
        if (popup) popup->OnClickAction(InfoType::History);
      });
    }
  }(self));
}

// Switches the tabs and fills the chosen one anew each time. The button of the open tab is
// disabled, so only the other one can be pressed. The current tab returns early, and everything
// after that belongs to the history.
void RaidEventUnitInfoPopup::OnClickAction(InfoType type) {
  shown_ = type;
  const bool current = type == InfoType::Current;
  if (_currentContent) _currentContent->SetActive(current);
  if (_historyContent) _historyContent->SetActive(!current);
  if (_currentTabButton) _currentTabButton->SetInteractable(!current);
  if (_historyTabButton) _historyTabButton->SetInteractable(current);
  if (_leftTabImage) _leftTabImage->SetSpriteName(SpriteNameUtility::GetLeftTabButtonSpriteName(current));
  if (_rightTabImage) _rightTabImage->SetSpriteName(SpriteNameUtility::GetRightTabButtonSpriteName(!current));
  const int32_t n = RecordCount();
  if (current) {
    // Ranks start at 1 and the record of rank r is at index r - 1, so rank 3 needs at least three
    // records and reads index 2. If the rank has no record, the cell keeps what it showed before.
    if (n > 0 && n >= current_.Rank && current_.Rank >= 1) {
      current_.RaidInfo = (*response_.RaidInfoList)[static_cast<size_t>(current_.Rank - 1)];
      currentTexts_ = RaidEventUnitInfoEntryTexts::OfCurrent(current_, current_.BattleTime);
      if (_currentCell) {
        // The old lines are destroyed immediately because the loop ends on childCount, which has
        // to fall with each turn.
        engine::Transform* t = _currentCell->transform();
        while (t->childCount() > 0) engine::Object::DestroyImmediate(t->GetChild(0)->gameObject());
        const auto& x = *currentTexts_;
        // Nine lines go down in steps of 38, from 150 to -154. For a player who hasn't attacked,
        // the last three are empty and still take up their places.
        float y = 150;
        for (const auto* text : {&x.NameWithTribe, &x.Rank, &x.EntryNumber, &x.MaxHp, &x.CurrentHp, &x.BattleTime, &x.MyEntry,
                                 &x.Medal, &x.Damage}) {
          PopupLayout::MakeText("Text", t, {0, y}, {600, 34})->SetText(*text);
          y -= 38;
        }
      }
    }
    return;
  }
  // The bar is hidden through its alpha when all ranks fit on one page. Its object stays active,
  // and the buttons are still made.
  if (_pageBar) _pageBar->SetAlpha(n > RaidBossRules::RanksPerPage ? 1.0f : 0.0f);
  engine::Ref<RaidEventUnitInfoPopup> self(this);
  if (_pageButtons) {
    _pageButtons->CreatButton([self](int32_t page) {
      if (self) self->CreateUnitInfoHistory(page);
    });
    // The history opens on the highest page, the leftmost button. The buttons have to exist by
    // now, as this call also marks one of them as selected.
    CreateUnitInfoHistory(_pageButtons->tabNum);
  } else {
    CreateUnitInfoHistory(RaidBossRules::PageCount(n));
  }
}

// Builds the entries of one page, hands them to the list and moves the button highlight. A page
// above zero reads RaidInfoList directly, so the list has to be present. With page 0 or less the
// entries stay as they are and are only shown again.
void RaidEventUnitInfoPopup::CreateUnitInfoHistory(int32_t page) {
  const int32_t n = RecordCount();
  if (page > 0) {
    history_.clear();
    const auto& infos = *response_.RaidInfoList;
    const auto rankings = response_.DefeatedRaidRankingInfoList.value_or(std::vector<DefeatedRaidRankingInfo>{});
    const auto times = response_.DefeatTimeInfoList.value_or(std::vector<DefeatedTimeRaidInfo>{});
    engine::Ref<RaidEventUnitInfoPopup> self(this);
    for (int32_t r : RaidBossRules::PageRanks(page, n)) {
      // Ranks count from 1 while the server's lists count from 0.
      const size_t i = static_cast<size_t>(r - 1);
      RaidEventUnitInfoData e;
      e.MedalId = current_.MedalId;
      // Past bosses take name and tribe from the current enemy, since the records are only told
      // apart by rank. SetData therefore has to have filled current_.
      e.Name = Localization::Format("RaidEventEnemyHistoryBossNameText", current_.Name);
      e.Tribe = current_.Tribe;
      e.Rank = r;
      e.RaidInfo = infos[i];
      // A rank the server kept no ranking or time for shows none.
      if (i < rankings.size()) e.RankingInfo = rankings[i];
      if (i < times.size()) e.TimeInfo = times[i];
      // Each entry carries just the rewards of its own rank, which the reward popup receives with
      // it. Without master data both lists stay empty.
      if (master_) {
        for (const auto& d : *master_->DestroyRewardList())
          if (d.rank_id == r) e.DestroyRewardList.push_back(d);
        for (const auto& k : *master_->RankRewardList())
          if (k.rank_id == r) e.RankRewardList.push_back(k);
      }
      // Taken before the push, so it is the position the entry is about to get within this page:
      // the first one is 0.
      const int32_t index = static_cast<int32_t>(history_.size());
      // Holds a reference that is checked on use, because copies of the entry travel to the list,
      // its cells and other popups and may outlive this one.
      e.callBack = [self, index] {
        if (self) self->scrollIndex_ = index;
      };
      history_.push_back(std::move(e));
    }
  }
  ShowHistoryRows();
  // Skips the highlight only when no page was asked for and none was selected. The old button is
  // switched off before the new one goes on because both can be the same: reopening page 3 while 3
  // is selected has to leave it on.
  if (_pageButtons && !(_pageButtons->currentTabIndex == page && page < 1)) {
    _pageButtons->ChangeButtonState(_pageButtons->currentTabIndex, RaidEventUnitInfoButtonScrollView::ButtonState::Off);
    _pageButtons->ChangeButtonState(page, RaidEventUnitInfoButtonScrollView::ButtonState::On);
    _pageButtons->currentTabIndex = page;
  }
}

void RaidEventUnitInfoScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  for (auto* t : {&_nameText, &_rankText, &_entryNumberText, &_unparticipatedText, &_damageText, &_entryTimeText}) map.Remap(*t);
  map.Remap(_rankingButton);
  map.Remap(_rewardButton);
}

// Runs again whenever the cell is given another entry, so each text, visibility and listener has
// to be set in both directions and not only when it applies.
void RaidEventUnitInfoScrollViewCell::SetupData(const RaidEventUnitInfoData& data) {
  Base::SetupData(data);
  const auto texts = RaidEventUnitInfoEntryTexts::Of(data);
  gameObject()->SetName("HistoryRow_" + std::to_string(data.Rank));
  if (_nameText) _nameText->SetText(texts.NameWithTribe);
  if (_rankText) _rankText->SetText(texts.Rank);
  if (_entryNumberText) _entryNumberText->SetText(texts.EntryNumber);
  // This notice and the damage text share one place in the row. They don't overlap, because the
  // damage text is empty when the player didn't take part.
  if (_unparticipatedText) _unparticipatedText->gameObject()->SetActive(!texts.Participated);
  if (_damageText) _damageText->SetText(texts.Damage);
  if (_entryTimeText) {
    _entryTimeText->gameObject()->SetActive(!texts.EntryTime.empty());
    _entryTimeText->SetText(texts.EntryTime);
  }
  // A recycled cell answers for the entry it shows now.
  if (auto* ranking = _rankingButton.get()) {
    ranking->onClick.RemoveAllListeners();
    // The listener copies the entry, since the reference passed in needn't live until the click.
    ranking->AddClickListener([data] { RaidUnitInfoOpenRanking(data); });
  }
  if (auto* reward = _rewardButton.get()) {
    // Cleared before the visibility check, so a cell reused for an entry without rewards doesn't
    // keep the previous entry's listener.
    reward->onClick.RemoveAllListeners();
    reward->gameObject()->SetActive(texts.RewardButtonShown);
    if (texts.RewardButtonShown) reward->AddClickListener([data] { RaidUnitInfoOpenRewards(data); });
  }
}

// Recycled cells needn't stand in cellList in display order, so the active ones are sorted by the
// index of the entry they show.
std::vector<RaidEventUnitInfoScrollViewCell*> RaidEventUnitInfoScrollView::ShownCells() const {
  std::vector<RaidEventUnitInfoScrollViewCell*> cells;
  for (const auto& c : this->cellList)
    if (c && c->IsActiveCell()) cells.push_back(c.get());
  std::sort(cells.begin(), cells.end(), [](const auto* a, const auto* b) { return a->Index() < b->Index(); });
  return cells;
}

void RaidEventUnitInfoPopup::ShowHistoryRows() {
  auto* scroll = _historyScrollView.get();
  if (!scroll) return;
  // The list returns to the entry last opened.
  const int32_t at = scrollIndex_ > 0 && scrollIndex_ < static_cast<int32_t>(history_.size()) ? scrollIndex_ : 0;
  // The list gets its own copy of the entries, so clearing history_ for the next page doesn't
  // touch what it is still showing.
  scroll->Activate(std::make_shared<std::vector<RaidEventUnitInfoData>>(history_), at, true, true);
}

// Registers a builder that puts the popup together in code and fills the references the other
// methods use. Names and positions set here matter elsewhere: page buttons are laid out from the
// template button's place and size.
void RaidEventUnitInfoPopup::RegisterTemplate() {
  using namespace PopupLayout;
  engine::Templates::Register(PrefabPath, [] {
    RaidEventUnitInfoPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<RaidEventUnitInfoPopup>(PrefabPath, 860, true, p, inner);
    p->_currentTabButton =
        RaidEventRewardPopupBase::MakeImageButton("CurrentTab", inner, {-150, 300}, {260, 60}, p->_leftTabImage);
    p->_historyTabButton =
        RaidEventRewardPopupBase::MakeImageButton("HistoryTab", inner, {150, 300}, {260, 60}, p->_rightTabImage);
    p->_currentContent = MakeRect("CurrentContent", inner, {0, -20}, {640, 560});
    p->_currentCell = MakeRect("CurrentCell", p->_currentContent->transform(), {}, {640, 560});
    p->_historyContent = MakeRect("HistoryContent", inner, {0, -20}, {640, 560});
    engine::GameObject* bar = MakeRect("PageBar", p->_historyContent->transform(), {0, 250}, {640, 60});
    p->_pageBar = bar->AddComponent<engine::CanvasGroup>();
    p->_pageButtons = bar->AddComponent<RaidEventUnitInfoButtonScrollView>();
    p->_pageButtons->_content = MakeRect("Content", bar->transform(), {}, {640, 60})->rectTransform();
    // Only receives the button's image from the helper. ChangeButtonState looks the image up on
    // each clone instead.
    engine::Ref<LudraImageCustom> image;
    LudraButton* button = RaidEventRewardPopupBase::MakeImageButton("PageButton", p->_pageButtons->_content->transform(),
                                                                    {-260, 0}, {120, 50}, image);
    // CreatButton finds this text by searching the clone's children, so the button needs a text
    // below it to show its page range.
    MakeText("Label", button->transform(), {}, {120, 50});
    p->_pageButtons->_buttonTemplate = button->gameObject();
    // The template itself is never a page, so it stays hidden until CreatButton clones it.
    button->gameObject()->SetActive(false);
    auto parts = ScrollView::BeginScrollListTemplate<RaidEventUnitInfoScrollViewCell>(
        MakeRect("HistoryList", p->_historyContent->transform(), {0, -40}, {640, 480}), "HistoryRow", {640, 120});
    RaidEventUnitInfoScrollViewCell* cell = parts.cell;
    engine::Transform* c = cell->gameObject()->transform();
    cell->_nameText = MakeText("NameText", c, {-100, 40}, {400, 34});
    cell->_rankText = MakeText("RankText", c, {200, 40}, {200, 34});
    cell->_entryNumberText = MakeText("EntryNumberText", c, {-100, 0}, {400, 34});
    cell->_unparticipatedText = MakeText("UnparticipatedText", c, {-100, -40}, {400, 34});
    cell->_damageText = MakeText("DamageText", c, {-100, -40}, {400, 34});
    cell->_entryTimeText = MakeText("EntryTimeText", c, {100, 0}, {300, 30});
    cell->_rankingButton = MakeButton("RankingButton", c, {260, 0}, {100, 50});
    cell->_rewardButton = MakeButton("RewardButton", c, {260, -50}, {100, 50});
    p->_historyScrollView = ScrollView::EndScrollListTemplate<RaidEventUnitInfoScrollView>(parts, false);
    p->_historyList = p->_historyScrollView->gameObject();
    return root;
  });
}

// ---- the boss panel --------------------------------------------------------------------------

void RaidEventUnitInfoView::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  for (auto* t : {&_nameText, &_rankText, &_hpText, &_damageText, &_entryText, &_stateText, &_remainLabelText, &_timeText})
    map.Remap(*t);
  map.Remap(_topHpBar);
  map.Remap(_backHpBar);
}

// Remembers the full width of the bar before any update shrinks it. SetGage scales from this size,
// so it has to be known before the first UpdateInfo.
void RaidEventUnitInfoView::Awake() {
  if (_topHpBar) defaultBarSize_ = _topHpBar->rectTransform()->sizeDelta();
}

// Refreshes the numbers and the bar but leaves the state text and the countdown alone, so it can
// run again during a battle.
void RaidEventUnitInfoView::UpdateInfo(const ResponseRaidTop& response, const MasterEnemy& enemy) {
  const int64_t maxHp = enemy.HPMax();
  const int64_t hp = RaidBossRules::CurrentHp(maxHp, response.DamagedHP);
  SetGage(maxHp, hp);
  if (_hpText) _hpText->SetText(Zel::Common::StringUtility::Get3digitSeparatorString(hp));
  if (_nameText) _nameText->SetText(enemy.name);
  if (_damageText) _damageText->SetText(response.TotalDamage.value_or(""));
  if (_entryText) _entryText->SetText(std::to_string(response.TotalAttack));
  if (_rankText) _rankText->SetText(std::to_string(response.Rank));
}

// Drops the battle time along with the old text, so SetBattleTime has to be called after this and
// not before.
void RaidEventUnitInfoView::Initialized(const ResponseRaidTop& response, const MasterEnemy& enemy) {
  UpdateInfo(response, enemy);
  if (_timeText) _timeText->SetText(PlaceholderTimeText);
  battleTime_.reset();
}

void RaidEventUnitInfoView::SetState(const char* key, const char* material, const char* timeMaterial, engine::Color color) {
  if (_stateText) {
    _stateText->SetText(Localization::Get(key));
    _stateText->SetColor(color);
  }
  stateMaterial_ = material;
  timeMaterial_ = timeMaterial;
}

void RaidEventUnitInfoView::SetFightBattleStateText() {
  SetState("RaidEventStateBattleTime", FightMaterial, FightMaterial, engine::Color{1, 1, 1, 1});
  stateColor_ = engine::Color{1, 1, 1, 1};
}

void RaidEventUnitInfoView::SetCoolTimeBattleStateText() {
  SetState("RaidEventStateCoolTime", CoolTimeMaterial, CoolTimeMaterial, engine::Color{1, 1, 1, 1});
  stateColor_ = engine::Color{1, 1, 1, 1};
}

void RaidEventUnitInfoView::SetEndBattleStateText() {
  SetState("RaidClosedText", EndMaterial, EndMaterial, engine::Color{1, 0, 0, 1});
  stateColor_ = engine::Color{1, 0, 0, 1};
}

// Without a time the fixed text goes up at once, and UpdateBattleTime then leaves it alone. With a
// time the label changes at the next UpdateBattleTime.
void RaidEventUnitInfoView::SetBattleTime(std::optional<Zel::Common::DateTime> time) {
  battleTime_ = time;
  if (!time && _timeText) _timeText->SetText(NoTimeText);
}

// Returns true once the time has passed, and false while it runs or when none is set. The time
// isn't cleared on expiry, so further calls keep returning true until SetBattleTime or Initialized
// replaces it.
bool RaidEventUnitInfoView::UpdateBattleTime() {
  if (!battleTime_) return false;
  const auto span = *battleTime_ - ServerTimeUtility::GetCurrentDateTime();
  if (span.Ticks() < 0) return true;
  // Fractions are dropped, so the last second before the end reads 00:00:00 while the result is
  // still false.
  const int64_t s = static_cast<int64_t>(span.TotalSeconds());
  char text[32];
  // Hours aren't split into days: 90061 seconds show as 25:01:01.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                static_cast<int>(s % 60));
  if (_timeText) _timeText->SetText(text);
  return false;
}

// The layout picks the sprites and the share of the front bar's width. Scaling starts from the
// size saved in Awake and not from the present one, so repeated calls don't add up: a 400 wide bar
// at a rate of 0.25 is 100 each time.
void RaidEventUnitInfoView::SetGage(int64_t maxHp, int64_t currentHp) {
  const auto layout = InGameWorldRaidBossHpGauge::CalculateLayout(maxHp, currentHp, static_cast<int32_t>(_barSprites.size()));
  if (_topHpBar) {
    // A negative index means there is no sprite to choose, so the front bar keeps its last one and
    // only its width changes.
    if (layout.frontIndex >= 0) _topHpBar->SetSpriteName(_barSprites[static_cast<size_t>(layout.frontIndex)]);
    _topHpBar->rectTransform()->SetSizeDelta({defaultBarSize_.x * static_cast<float>(layout.widthRate), defaultBarSize_.y});
  }
  if (_backHpBar) {
    // Switched in both directions, so the back bar returns if a later update has a sprite for it
    // again.
    _backHpBar->gameObject()->SetActive(layout.backIndex >= 0);
    if (layout.backIndex >= 0) _backHpBar->SetSpriteName(_barSprites[static_cast<size_t>(layout.backIndex)]);
  }
}

// Registers the reward popups together with this one, since a history row opens the reward history
// by its prefab path.
void RegisterRaidEventUnitInfoTemplates() {
  RaidEventUnitInfoPopup::RegisterTemplate();
  RaidEventRewardPopup::RegisterTemplate();
  RaidEventRewardHistoryPopup::RegisterTemplate();
}

}  // namespace Ludra
