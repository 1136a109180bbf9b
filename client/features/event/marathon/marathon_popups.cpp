/*
 * Builds and drives the popups of a marathon event: the player ranking, the point and ranking
 * rewards, and the rewards bound to episodes. Each popup registers a template builder under its
 * PrefabPath, and its opener asks the popup manager for that same path, fills the popup in the
 * creation callback and only then opens it. Filling turns a response or event data into a vector
 * of row data, and the scroll view is activated with a shared copy of it, from which its cells set
 * their texts and icons. The null checks let a popup be filled even when some of its parts are not
 * there.
 */
#include "client/features/event/marathon/marathon_popups.h"

#include <algorithm>
#include <memory>

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/user/data_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {
// Groups the digits by three, so 1234567 is split into 1, 234 and 567. Ranks, points and needed
// points go through here so that they read alike in each list.
std::string MarathonPopupSeparated(int32_t v) { return Zel::Common::StringUtility::Get3digitSeparatorString(v); }

// A null reference is skipped, so callers can toggle optional parts without a check of their own.
void MarathonPopupShow(const engine::Ref<engine::GameObject>& g, bool active) {
  if (g) g->SetActive(active);
}

// The place in the returned vector matters: the popups cast the index of a button to their tab
// category, so swapping the two would swap the lists they open. The centres are 300 apart and each
// button is 260 wide, which leaves a gap of 40.
std::vector<engine::Ref<LudraButton>> MarathonPopupTabs(engine::Transform* inner) {
  return {PopupLayout::MakeButton("Tab0", inner, {-150, 230}, {260, 60}),
          PopupLayout::MakeButton("Tab1", inner, {150, 230}, {260, 60})};
}
}  // namespace

// ---- ranking list ----

std::string MarathonRankingRowText::Of(const MarathonRankingCellData& cell) {
  // A medal event shows the bare number, a point event wraps it in the localised point text. With
  // Ranking 3, Point 500 and a non-zero MedalId the row reads 3, the player's name, 500; with
  // MedalId 0 the 500 passes through "MarathonEventPoint" first. The cell's SetupData makes the
  // same choice, so change both together or the recorded rows will differ from the displayed ones.
  const std::string point = MarathonPopupSeparated(cell.Info.Point);
  return MarathonPopupSeparated(cell.Info.Ranking) + " " + MarathonRankingRules::PlayerNameText(cell.Info) + " " +
         (cell.MedalId != 0 ? point : Localization::Format("MarathonEventPoint", point));
}

// The template builder fills these references with the template's own parts. A cloned row has to
// swap them for its copies, so a new reference member filled by the builder needs a line here too,
// or the clone keeps pointing at the template's part.
void MarathonRankingListScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  RemapParts(map);
  map.Remap(_medalIcon);
}

void MarathonRankingListScrollViewCell::OnAwake() {
  Base::OnAwake();
  MakeIcons();
}

void MarathonRankingListScrollViewCell::SetupData(const MarathonRankingCellData& data) {
  Base::SetupData(data);
  // The player info is optional in a ranking entry. Falling back to a default one lets the row
  // still show its place and points.
  const RankingPlayerInfo info = data.Info.RankingPlayerInfo.value_or(RankingPlayerInfo{});
  const std::string point = MarathonPopupSeparated(data.Info.Point);
  const std::string code = info.PlayerCode.value_or("");
  ShowEntry({data.Info.Ranking, MarathonPopupSeparated(data.Info.Ranking), Localization::Format("Level", info.Level),
             MarathonRankingRules::PlayerNameText(data.Info),
             data.MedalId != 0 ? point : Localization::Format("MarathonEventPoint", point), code, info.LeaderUnitId,
             info.LeaderUnitLevel, info.AchievementId, MarathonRankingRules::IsOwnRow(code, OwnPlayerCode())},
            this);
  EventRewardIcons::ShowMedal(_medalIcon.get(), data.MedalId, MedalIconSize);
}

// Collects the cells in use and orders them by row index, because their place in cellList is not
// relied on to match the order on screen. The pointers are borrowed from the list, so use them at
// once and do not store them.
std::vector<MarathonRankingListScrollViewCell*> MarathonRankingListScrollView::ShownCells() const {
  std::vector<MarathonRankingListScrollViewCell*> cells;
  for (const auto& c : this->cellList)
    if (c && c->IsActiveCell()) cells.push_back(c.get());
  std::sort(cells.begin(), cells.end(), [](const auto* a, const auto* b) { return a->Index() < b->Index(); });
  return cells;
}

void MarathonRankingRewardListScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_rankingRangeText);
  map.Remap(_rewardNameText);
  map.Remap(_rewardIconRoot);
}

// The model is built only to ask for its name, so the count of 0 has no meaning. This is static
// because it is also handed over as a plain function: to the row text here, and to the rules that
// build the point and travel reward rows.
std::string MarathonRankingRewardListScrollViewCell::GetRewardName(int32_t type, int32_t id) {
  return RewardInfoModel{type, id, 0}.ItemName();
}

void MarathonRankingRewardListScrollViewCell::SetupData(const MarathonRankingRewardCellData& data) {
  Base::SetupData(data);
  if (_rankingRangeText) _rankingRangeText->SetText(data.RangeText());
  if (_rewardNameText) _rewardNameText->SetText(data.RewardText(MarathonRankingRewardListScrollViewCell::GetRewardName));
  // _icons is the cell's own record of its icons and is passed in with the new rewards, so that
  // this call can replace what the cell showed for an earlier row.
  EventRewardIcons::Replace(ItemIconLoader, _rewardIconRoot.get(), data.Rewards(), _icons);
}

std::vector<MarathonRankingRewardListScrollViewCell*> MarathonRankingRewardListScrollView::ShownCells() const {
  std::vector<MarathonRankingRewardListScrollViewCell*> cells;
  for (const auto& c : this->cellList)
    if (c && c->IsActiveCell()) cells.push_back(c.get());
  std::sort(cells.begin(), cells.end(), [](const auto* a, const auto* b) { return a->Index() < b->Index(); });
  return cells;
}

void MarathonRankingListPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_listRoot);
  map.Remap(_rankingListScrollPresenter);
  map.Remap(_outOfRankingObj);
  for (auto& t : _tabButtons) map.Remap(t);
}

void MarathonRankingListPopup::OnAwake() { LudraPopupBase::OnAwake(); }

// Set IsOutOfRanking before calling this: SetEvent ends by selecting the first tab, and that reads
// the flag to choose between the list and the notice. The row vectors are cleared first, so a
// second response replaces the rows instead of adding to them.
void MarathonRankingListPopup::SetLimitedEventMarathonRankingData(const ResponseLimitedEventMarathonRanking& response,
                                                                  int32_t medalId) {
  medalId_ = medalId;
  near_.clear();
  top_.clear();
  // A list absent from the response counts as empty. The medal id is copied into each row because
  // a cell receives nothing but its row data, and needs the id to choose the point text and the
  // icon.
  for (const auto& r : response.NearRankingList.value_or(std::vector<RankingInfo>{})) near_.push_back({r, medalId});
  for (const auto& r : response.TopRankingList.value_or(std::vector<RankingInfo>{})) top_.push_back({r, medalId});
  SetEvent();
}

// Runs after near_ and top_ are filled, since its last step already shows near_. The listeners
// hold a reference that they test before use, not a bare this.
void MarathonRankingListPopup::SetEvent() {
  engine::Ref<MarathonRankingListPopup> self(this);
  for (size_t i = 0; i < _tabButtons.size(); ++i) {
    if (!_tabButtons[i]) continue;
    _tabButtons[i]->AddClickListener([self, i] {
      if (self) self->SetTabButtonActive(static_cast<TabRankingCategory>(i));
    });
  }
  SetTabButtonActive(TabRankingCategory::TabMyRanking);
}

// The button of the selected tab is made non-interactable, so the open tab cannot be pressed
// again. The comparison relies on the button index being equal to the numeric value of the
// category.
void MarathonRankingListPopup::SetTabButtonActive(TabRankingCategory tab) {
  tab_ = tab;
  for (size_t i = 0; i < _tabButtons.size(); ++i)
    if (_tabButtons[i]) _tabButtons[i]->SetInteractable(static_cast<int32_t>(i) != static_cast<int32_t>(tab));
  if (tab == TabRankingCategory::TabTopRanking) {
    ShowList(top_);
    // The top list does not depend on the player's own place, so the notice is switched off here
    // even when IsOutOfRanking is true. Going back to the other tab brings it up again.
    SetOutOfRankingActivity(false);
  } else {
    ShowList(near_);
    SetOutOfRankingActivity(IsOutOfRanking);
  }
}

// Records the rows as text in shown_ and then gives the scroll view its own copy, so clearing
// near_ or top_ later does not touch what it displays. shown_ is filled even when there is no
// scroll view, or when the notice covers for a hidden list.
void MarathonRankingListPopup::ShowList(const std::vector<MarathonRankingCellData>& list) {
  shown_.clear();
  for (const auto& c : list) shown_.push_back(MarathonRankingRowText::Of(c));
  if (auto* scroll = _rankingListScrollPresenter ? _rankingListScrollPresenter->ScrollView.get() : nullptr)
    scroll->Activate(std::make_shared<std::vector<MarathonRankingCellData>>(list));
}

// The notice and the list exclude each other: one flag drives both, with opposite values.
void MarathonRankingListPopup::SetOutOfRankingActivity(bool active) {
  MarathonPopupShow(_outOfRankingObj, active);
  MarathonPopupShow(_listRoot, !active);
}

engine::Steps MarathonRankingListPopup::OnOpenPopupBegin() {
  engine::Steps base = LudraPopupBase::OnOpenPopupBegin();
  co_yield base;
  // Cleared only once the base's opening steps have been yielded and this coroutine is resumed.
  refresh_ = false;
}

void MarathonRankingListPopup::Open(const ResponseLimitedEventMarathonRanking& response, bool isOutOfRanking, int32_t medalId) {
  // The callback captures the response by value, so it does not depend on the caller's object
  // still being alive when it runs.
  LudraPopupManager::CreateOncePopup<MarathonRankingListPopup>(PrefabPath,
                                                               [response, isOutOfRanking, medalId](MarathonRankingListPopup* p) {
                                                                 if (!p) return;
                                                                 p->IsOutOfRanking = isOutOfRanking;
                                                                 p->SetLimitedEventMarathonRankingData(response, medalId);
                                                                 // The qualified name is needed: the static Open with
                                                                 // three parameters hides the inherited one, so a
                                                                 // plain Open() would not compile here.
                                                                 p->LudraPopupBase::Open();
                                                               });
}

void MarathonRankingListPopup::RegisterTemplate() {
  using namespace PopupLayout;
  // The builder runs inside the registered function, so each pointer it stores in p belongs to the
  // template. Whatever is stored here has to appear in RemapReferences as well.
  engine::Templates::Register(PrefabPath, [] {
    MarathonRankingListPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<MarathonRankingListPopup>(PrefabPath, 760, true, p, inner);
    p->_tabButtons = MarathonPopupTabs(inner);
    // The parts of a row are added between Begin and End: Begin gives the cell to furnish, End
    // returns the finished scroll view. The viewport is 440 high and a row 80, so at most five and
    // a half rows fit at once.
    auto parts = ScrollView::BeginScrollListTemplate<MarathonRankingListScrollViewCell>(
        MakeRect("List", inner, {0, -20}, {640, 440}), "MarathonRankingCell", {640, 80});
    parts.cell->BuildParts(parts.cell->gameObject());
    parts.cell->_medalIcon =
        MakeRect("MedalIcon", parts.cell->gameObject()->transform(), {180, 0}, {56, 56})->AddComponent<LudraImageCustom>();
    auto* list = ScrollView::EndScrollListTemplate<MarathonRankingListScrollView>(parts, false);
    p->_rankingListScrollPresenter = list->gameObject()->AddComponent<MarathonRankingListScrollPresenter>();
    // The presenter sits on the list's own object and must be given the scroll view, because
    // ShowList reaches the list only through it.
    p->_rankingListScrollPresenter->ScrollView = list;
    p->_listRoot = list->gameObject();
    p->_outOfRankingObj = MakeRect("OutOfRanking", inner, {0, 0}, {600, 80});
    // The text is a child of _outOfRankingObj and no reference to it is kept: toggling the parent
    // shows and hides it.
    MakeText("OutOfRankingText", p->_outOfRankingObj->transform(), {}, {600, 80})
        ->SetText(Localization::Get("MarathonRankingListPopupOutOfRanking"));
    return root;
  });
}

// ---- reward list ----

namespace {
void MarathonPopupSetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
}  // namespace

void MarathonPointRewardListScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_needPointText);
  map.Remap(_rewardCountText);
  map.Remap(_completeIcon);
  map.Remap(_grayMask);
  map.Remap(_medalIcon);
}

void MarathonPointRewardListScrollViewCell::SetupData(const Data& data) {
  Base::SetupData(data);
  MarathonPopupSetText(_needPointText, MarathonPopupSeparated(data.NeedPoint));
  MarathonPopupSetText(_nameText, data.RewardName);
  MarathonPopupSetText(_rewardCountText, Localization::Format("Counter", data.RewardCount));
  // Mark and mask both follow IsGet and are set in either case, not just when it is true, so a
  // cell that showed an obtained reward and is then given an open one loses them again.
  MarathonPopupShow(_completeIcon, data.IsGet);
  MarathonPopupShow(_grayMask, data.IsGet);
  EventRewardIcons::Replace(ItemIconLoader, _iconRoot.get(), {RewardInfoModel(data.ItemType, data.RewardId, data.RewardCount)},
                            _icons);
  EventRewardIcons::ShowMedal(_medalIcon.get(), data.MedalId, MedalIconSize);
}

void MarathonRewardListPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_pointListRoot);
  map.Remap(_rankingListRoot);
  map.Remap(_rankingRewardScrollView);
  map.Remap(_pointRewardScrollPresenter);
  map.Remap(_titleRoot);
  map.Remap(_titleText);
  map.Remap(_pointTabLabel);
  for (auto& t : _tabButtons) map.Remap(t);
}

void MarathonRewardListPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  engine::Ref<MarathonRewardListPopup> self(this);
  for (size_t i = 0; i < _tabButtons.size(); ++i)
    if (_tabButtons[i])
      _tabButtons[i]->AddClickListener([self, i] {
        if (self) self->SetTabButtonActive(static_cast<TabRewardCategory>(i));
      });
}

// The fields come first because both Create methods and SetTabButtonActive read them. Those
// methods hide a list whose flag is off, then the branches choose the header: one kind of reward
// gets a title and no tabs, both kinds get tabs and no title.
void MarathonRewardListPopup::SetMarathonEventInfoModel(const LimitedEventProgressModel& progress) {
  eventId_ = progress.EventId();
  point_ = progress.Point();
  medalId_ = progress.MedalId();
  pointReward_ = progress.PointRewardFlg();
  pointRanking_ = progress.PointRankingFlg();
  CreatePointRewardList();
  CreateRankingRewardList();
  const std::string pointTitle =
      Localization::Get(medalId_ != 0 ? "MarathonEventRewardListPopupMedalPointTitle" : "MarathonEventRewardListPopupPointTitle");
  if (pointReward_ && !pointRanking_) {
    SetTabButtonActive(TabRewardCategory::TabPoint);
    MarathonPopupShow(_titleRoot, true);
    if (_titleText) _titleText->SetText(pointTitle);
  } else if (!pointReward_ && pointRanking_) {
    SetTabButtonActive(TabRewardCategory::TabRanking);
    MarathonPopupShow(_titleRoot, true);
    if (_titleText) _titleText->SetText(Localization::Get("MarathonEventRewardListPopupRankingTitle"));
  } else {
    // Reached with both flags on or both off. With both on, the point list opens first and its tab
    // takes the title text. With both off, the lists were already hidden above and the tabs are
    // hidden too, so only the frame is left.
    MarathonPopupShow(_titleRoot, false);
    SetTabButtonActive(TabRewardCategory::TabPoint);
    if (_pointTabLabel) _pointTabLabel->SetText(pointTitle);
  }
}

void MarathonRewardListPopup::SetTabButtonActive(TabRewardCategory tab) {
  tab_ = tab;
  // A list whose flag is off is left alone: its Create method has hidden it, and selecting a tab
  // must not bring it back. With both flags on, exactly one of the two is shown, which matters
  // because they occupy the same rectangle.
  if (pointReward_) MarathonPopupShow(_pointListRoot, tab == TabRewardCategory::TabPoint);
  if (pointRanking_) MarathonPopupShow(_rankingListRoot, tab == TabRewardCategory::TabRanking);
  const bool both = pointReward_ && pointRanking_;
  for (size_t i = 0; i < _tabButtons.size(); ++i) {
    if (!_tabButtons[i]) continue;
    // Tabs are shown only when there is something to switch between. With points alone both
    // buttons are inactive, and the interactable state set next has no visible effect.
    _tabButtons[i]->gameObject()->SetActive(both);
    _tabButtons[i]->SetInteractable(static_cast<int32_t>(i) != static_cast<int32_t>(tab));
  }
}

void MarathonRewardListPopup::CreatePointRewardList() {
  if (!pointReward_) {
    MarathonPopupShow(_pointListRoot, false);
    return;
  }
  // The rows are built on the first call and kept, so eventId_, point_ and medalId_ must be set
  // before it. An empty result is not remembered as done: the next call asks the rules again.
  if (points_.Cells.empty())
    points_ = EventPointRewardRules::CreatePointRewardList(eventId_, point_, medalId_,
                                                           MarathonRankingRewardListScrollViewCell::GetRewardName);
  auto* presenter = _pointRewardScrollPresenter.get();
  // ScrollIndex comes from the same rules call as the rows, so the two must be passed on together;
  // an index from another list could point at the wrong row.
  if (auto* scroll = presenter ? presenter->ScrollView.get() : nullptr)
    scroll->Activate(std::make_shared<std::vector<MarathonPointRewardCellData>>(points_.Cells), points_.ScrollIndex);
}

void MarathonRewardListPopup::CreateRankingRewardList() {
  if (!pointRanking_) {
    MarathonPopupShow(_rankingListRoot, false);
    return;
  }
  // Kept after the first build like the point rows. Unlike them, this list is activated without a
  // start index.
  if (rankings_.empty()) rankings_ = MarathonRankingRules::RankingRewardCells(eventId_, true);
  if (auto* scroll = _rankingRewardScrollView.get())
    scroll->Activate(std::make_shared<std::vector<MarathonRankingRewardCellData>>(rankings_));
}

void MarathonRewardListPopup::RegisterTemplate() {
  using namespace PopupLayout;
  engine::Templates::Register(PrefabPath, [] {
    MarathonRewardListPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<MarathonRewardListPopup>(PrefabPath, 760, true, p, inner);
    p->_tabButtons = MarathonPopupTabs(inner);
    // Being a child of the first tab, the label vanishes with it when the tabs are hidden. It
    // carries the point title, so button 0 has to stay the one for TabPoint.
    p->_pointTabLabel = MakeText("PointTabLabel", p->_tabButtons[0]->transform(), {}, {260, 60});
    p->_titleRoot = MakeRect("TitleRoot", inner, {0, 300}, {600, 50});
    p->_titleText = MakeText("TitleText", p->_titleRoot->transform(), {}, {600, 50});
    // One icon loader, made on the popup's root, serves the cells of both lists.
    const auto icons = EventRewardIcons::Factory(root->transform());
    auto points = ScrollView::BeginScrollListTemplate<MarathonPointRewardListScrollViewCell>(
        MakeRect("PointRewardList", inner, {0, -20}, {640, 440}), "MarathonPointRewardCell", {640, 110});
    engine::Transform* pointCell = points.cell->gameObject()->transform();
    points.cell->_needPointText = MakeText("NeedPointText", pointCell, {-220, 0}, {160, 60});
    points.cell->_medalIcon = MakeRect("MedalIcon", pointCell, {-120, 0}, {56, 56})->AddComponent<LudraImageCustom>();
    points.cell->_iconRoot = MakeRect("RewardIconRoot", pointCell, {-40, 0}, {100, 100})->transform();
    points.cell->_nameText = MakeText("RewardNameText", pointCell, {110, 15}, {200, 40});
    points.cell->_rewardCountText = MakeText("RewardCountText", pointCell, {110, -25}, {200, 40});
    // The mask has the size of the whole row, 640 by 110. If the row height given to the list
    // template changes, change this as well or part of an obtained row stays uncovered.
    points.cell->_grayMask = MakeRect("GrayMask", pointCell, {}, {640, 110});
    points.cell->_completeIcon = MakeRect("CompleteIcon", pointCell, {260, 0}, {80, 80});
    points.cell->ItemIconLoader = icons;
    auto* pointScroll = ScrollView::EndScrollListTemplate<MarathonPointRewardListScrollView>(points, false);
    p->_pointListRoot = pointScroll->gameObject();
    p->_pointRewardScrollPresenter = p->_pointListRoot->AddComponent<MarathonPointRewardListScrollPresenter>();
    p->_pointRewardScrollPresenter->ScrollView = pointScroll;
    auto parts = ScrollView::BeginScrollListTemplate<MarathonRankingRewardListScrollViewCell>(
        MakeRect("RankingRewardList", inner, {0, -20}, {640, 440}), "MarathonRankingRewardCell", {640, 120});
    engine::Transform* cell = parts.cell->gameObject()->transform();
    parts.cell->_rankingRangeText = MakeText("RankingRangeText", cell, {-220, 0}, {180, 60});
    parts.cell->_rewardNameText = MakeText("RewardNameText", cell, {20, 0}, {280, 110});
    parts.cell->_rewardIconRoot = MakeRect("RewardIconRoot", cell, {240, 0}, {200, 100})->transform();
    parts.cell->ItemIconLoader = icons;
    // This list has no presenter; the popup holds the scroll view itself, which is why
    // CreateRankingRewardList activates it directly while the point list goes through ScrollView
    // of its presenter.
    p->_rankingRewardScrollView = ScrollView::EndScrollListTemplate<MarathonRankingRewardListScrollView>(parts, false);
    p->_rankingListRoot = p->_rankingRewardScrollView->gameObject();
    return root;
  });
}

// ---- travel reward list ----

void MarathonTravelRewardListScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_storyNameText);
  map.Remap(_episodeNameText);
  map.Remap(_rewardCountText);
  map.Remap(_completeIcon);
  map.Remap(_grayMask);
}

// Differs from a point reward row in naming a story and an episode as the condition instead of a
// number of points; reward, count and obtained marks are handled in the same way.
void MarathonTravelRewardListScrollViewCell::SetupData(const Data& data) {
  Base::SetupData(data);
  MarathonPopupSetText(_storyNameText, data.StoryName);
  MarathonPopupSetText(_episodeNameText, data.EpisodeName);
  MarathonPopupSetText(_nameText, data.RewardName);
  MarathonPopupSetText(_rewardCountText, Localization::Format("Counter", data.RewardCount));
  MarathonPopupShow(_completeIcon, data.IsGet);
  MarathonPopupShow(_grayMask, data.IsGet);
  EventRewardIcons::Replace(ItemIconLoader, _iconRoot.get(), {RewardInfoModel(data.ItemType, data.RewardId, data.RewardCount)},
                            _icons);
}

void MarathonTravelRewardListPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_listRoot);
  map.Remap(_scrollView);
}

void MarathonTravelRewardListPopup::SetMarathonEventInfoModel(int32_t eventId) {
  // Built once per popup from the player's episode records. Without player data an empty record
  // list is passed, so the rules still run and can produce the rows. An empty result is built anew
  // on the next call.
  if (list_.Cells.empty()) {
    const auto& data = DataManager::PlayerData();
    list_ = TravelRewardRules::CreateTravelRewardList(
        eventId, data ? data->LimitedEventEpisodeInfoList : std::vector<LimitedEventEpisodeInfo>{},
        MarathonRankingRewardListScrollViewCell::GetRewardName);
  }
  if (auto* scroll = _scrollView.get())
    scroll->Activate(std::make_shared<std::vector<MarathonTravelRewardCellData>>(list_.Cells), list_.ScrollIndex);
}

void MarathonTravelRewardListPopup::RegisterTemplate() {
  using namespace PopupLayout;
  engine::Templates::Register(PrefabPath, [] {
    MarathonTravelRewardListPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<MarathonTravelRewardListPopup>(PrefabPath, 760, true, p, inner);
    // With rows of 120 in a viewport of 520, at most four and a third fit at once. The list is
    // taller than in the reward popup, which needs room for tabs.
    auto parts = ScrollView::BeginScrollListTemplate<MarathonTravelRewardListScrollViewCell>(
        MakeRect("List", inner, {0, -20}, {640, 520}), "MarathonTravelRewardCell", {640, 120});
    engine::Transform* cell = parts.cell->gameObject()->transform();
    parts.cell->_storyNameText = MakeText("StoryNameText", cell, {-150, 30}, {300, 40});
    parts.cell->_episodeNameText = MakeText("EpisodeNameText", cell, {-150, -20}, {300, 40});
    parts.cell->_iconRoot = MakeRect("RewardIconRoot", cell, {50, 0}, {100, 100})->transform();
    parts.cell->_nameText = MakeText("RewardNameText", cell, {200, 20}, {180, 40});
    parts.cell->_rewardCountText = MakeText("RewardCountText", cell, {200, -25}, {180, 40});
    parts.cell->_grayMask = MakeRect("GrayMask", cell, {}, {640, 120});
    parts.cell->_completeIcon = MakeRect("CompleteIcon", cell, {280, 0}, {80, 80});
    parts.cell->ItemIconLoader = EventRewardIcons::Factory(root->transform());
    p->_scrollView = ScrollView::EndScrollListTemplate<MarathonTravelRewardListScrollView>(parts, false);
    p->_listRoot = p->_scrollView->gameObject();
    return root;
  });
}

// ---- openers ----

void MarathonEventPopupOpeners::OpenRewardList(const LimitedEventProgressModel& progress) {
  // The callback owns a copy of the progress, so it does not matter whether the caller's model
  // still exists or has changed by the time the popup is filled. The shared pointer keeps copies
  // of the callback cheap.
  auto copy = std::make_shared<LimitedEventProgressModel>(progress);
  LudraPopupManager::CreateOncePopup<MarathonRewardListPopup>(MarathonRewardListPopup::PrefabPath,
                                                              [copy](MarathonRewardListPopup* p) {
                                                                if (!p) return;
                                                                p->SetMarathonEventInfoModel(*copy);
                                                                p->Open();
                                                              });
}

void MarathonEventPopupOpeners::OpenTravelRewardList(int32_t eventId) {
  LudraPopupManager::CreateOncePopup<MarathonTravelRewardListPopup>(MarathonTravelRewardListPopup::PrefabPath,
                                                                    [eventId](MarathonTravelRewardListPopup* p) {
                                                                      if (!p) return;
                                                                      // Fill before opening, as in the other openers, so
                                                                      // the popup does not begin to open with an empty
                                                                      // list.
                                                                      p->SetMarathonEventInfoModel(eventId);
                                                                      p->Open();
                                                                    });
}

// Call this before any of the popups is opened, since the openers look them up by the PrefabPath
// registered here. A new popup of this family needs its line here too.
void MarathonEventPopupOpeners::RegisterTemplates() {
  MarathonRankingListPopup::RegisterTemplate();
  MarathonRewardListPopup::RegisterTemplate();
  MarathonTravelRewardListPopup::RegisterTemplate();
}

}  // namespace Ludra
