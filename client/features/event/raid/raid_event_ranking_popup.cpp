/*
 * Shows a raid ranking in two tabs, the places near the player and the top places. Open creates
 * the popup and passes the ranking to SetRaidEventRankingData; both overloads end in Fill, which
 * stores the two lists and selects the player's own tab. SetTabButtonActive then picks a list, and
 * ShowList hands it to the scroll view. RaidRankingRow::Of turns one entry into display texts,
 * both for the popup's shown_ rows and for the visible cells, so the two agree.
 */
#include "client/features/event/raid/raid_event_ranking_popup.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/protocol/clients/supporter_api_client.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/services/player_information_services.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "client/ui/framework/text/rich_text_escape.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {
// The damage text as a 64-bit number; anything else counts as 0.
int64_t RaidRankingPoint(const std::string& text) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text has to be a number that fits: "1200" gives 1200, while "", "12a" and a value
  // beyond 64 bits give 0.
  return ec == std::errc{} && end == text.data() + text.size() ? v : 0;
}

}  // namespace

RaidRankingRow RaidRankingRow::Of(const RaidRankingCellData& cell, const std::string& ownPlayerCode) {
  const RaidRankingInfo& info = cell.RankingInfo;
  // An entry without player data falls back to a default record, so the row is still built, with
  // an empty name and code.
  const RaidRankingPlayerInfo player = info.RankingPlayerInfo.value_or(RaidRankingPlayerInfo{});
  RaidRankingRow row;
  row.RankingText = Zel::Common::StringUtility::Get3digitSeparatorString(info.Ranking);
  row.LevelText = Localization::Format("Level", player.Level);
  // Escaped so that markup typed into a player name shows as plain characters instead of styling
  // the row.
  row.NameText = RichTextEscape::Escape(player.PlayerName.value_or(""));
  row.PointText = Localization::Format(
      "MarathonEventPoint", Zel::Common::StringUtility::Get3digitSeparatorString(RaidRankingPoint(info.Point.value_or(""))));
  row.PlayerCode = player.PlayerCode.value_or("");
  // The empty check matters: before the own code is known, entries without a code would otherwise
  // match it and be marked as the player's.
  row.IsOwn = !ownPlayerCode.empty() && row.PlayerCode == ownPlayerCode;
  row.FrameSprite = row.IsOwn ? SpriteNameUtility::GetListEmbossActive() : SpriteNameUtility::GetListEmboss();
  row.TopSprite = EventRankingCellParts::TopSprite(info.Ranking);
  return row;
}

void RaidEventRankingListScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  RemapParts(map);
}

void RaidEventRankingListScrollViewCell::OnAwake() {
  Base::OnAwake();
  MakeIcons();
}

void RaidEventRankingListScrollViewCell::SetupData(const RaidRankingCellData& data) {
  Base::SetupData(data);
  // The row is built from the data on each call, so nothing of the cell's earlier entry stays in
  // row_.
  row_ = RaidRankingRow::Of(data, OwnPlayerCode());
  gameObject()->SetName("RaidRankingCell_" + row_.RankingText);
  const RaidRankingPlayerInfo info = data.RankingInfo.RankingPlayerInfo.value_or(RaidRankingPlayerInfo{});
  ShowEntry({data.RankingInfo.Ranking, row_.RankingText, row_.LevelText, row_.NameText, row_.PointText, row_.PlayerCode,
             info.LeaderUnitId, info.LeaderUnitLevel, info.AchievementId, row_.IsOwn},
            this);
}

std::vector<RaidEventRankingListScrollViewCell*> RaidEventRankingListScrollView::ShownCells() const {
  std::vector<RaidEventRankingListScrollViewCell*> cells;
  for (const auto& c : this->cellList)
    if (c && c->IsActiveCell()) cells.push_back(c.get());
  // Sorted by index so that callers get the cells in list order, whatever order cellList holds
  // them in. The pointers are borrowed from the scroll view.
  std::sort(cells.begin(), cells.end(), [](const auto* a, const auto* b) { return a->Index() < b->Index(); });
  return cells;
}

void RaidEventRankingListPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_listRoot);
  map.Remap(_outOfRankingObj);
  map.Remap(_scrollView);
  for (auto& t : _tabButtons) map.Remap(t);
}

void RaidEventRankingListPopup::SetRaidEventRankingData(const ResponseRaidRanking& response) {
  // A list missing from the response counts as empty, which for the near list leads to the
  // out-of-ranking notice.
  Fill(response.NearRankingList.value_or(std::vector<RaidRankingInfo>{}),
       response.TopRankingList.value_or(std::vector<RaidRankingInfo>{}));
}

void RaidEventRankingListPopup::SetRaidEventRankingData(const DefeatedRaidRankingInfo& ranking) {
  Fill(ranking.NearRankingList.value_or(std::vector<RaidRankingInfo>{}),
       ranking.TopRankingList.value_or(std::vector<RaidRankingInfo>{}));
}

void RaidEventRankingListPopup::Fill(const std::vector<RaidRankingInfo>& nearList, const std::vector<RaidRankingInfo>& topList) {
  near_.clear();
  top_.clear();
  for (const auto& r : nearList) near_.push_back({r});
  for (const auto& r : topList) top_.push_back({r});
  engine::Ref<RaidEventRankingListPopup> self(this);
  for (size_t i = 0; i < _tabButtons.size(); ++i) {
    if (!_tabButtons[i]) continue;
    // Fill may run again on the same popup; without the removal each run would add another
    // listener to the tab.
    _tabButtons[i]->onClick.RemoveAllListeners();
    _tabButtons[i]->AddClickListener([self, i] {
      // The index is cast straight to the enum, so the order of _tabButtons has to match the
      // values of RankingListType.
      if (self) self->SetTabButtonActive(static_cast<RankingListType>(i));
    });
  }
  SetTabButtonActive(RankingListType::Self);
}

void RaidEventRankingListPopup::SetTabButtonActive(RankingListType type) {
  tab_ = type;
  // The selected tab shows as pressed (it takes no tap).
  for (size_t i = 0; i < _tabButtons.size(); ++i)
    if (_tabButtons[i]) _tabButtons[i]->SetInteractable(static_cast<int32_t>(i) != static_cast<int32_t>(type));
  // Only the player's own tab has the notice. An empty top list shows as an empty scroll view
  // instead.
  const bool out = type == RankingListType::Self && near_.empty();
  ShowList(type == RankingListType::All ? top_ : near_);
  if (_outOfRankingObj) _outOfRankingObj->SetActive(out);
  // The list and the notice are switched as opposites, so exactly one of them is active when both
  // exist.
  if (_listRoot) _listRoot->SetActive(!out);
}

void RaidEventRankingListPopup::ShowList(const std::vector<RaidRankingCellData>& list) {
  shown_.clear();
  const auto& player = DataManager::PlayerData();
  // Without player data the own code stays empty, and no row is marked as the player's.
  const std::string own = player ? player->PlayerCode.Get() : std::string();
  for (const auto& c : list) shown_.push_back(RaidRankingRow::Of(c, own));
  // The scroll view gets its own copy of the list, so a later Fill can clear near_ and top_
  // without changing what it holds.
  if (auto* scroll = _scrollView.get()) scroll->Activate(std::make_shared<std::vector<RaidRankingCellData>>(list));
}

std::vector<LudraButton*> RaidEventRankingListPopup::PlayerButtons() const {
  std::vector<LudraButton*> buttons;
  if (auto* scroll = _scrollView.get())
    for (auto* cell : scroll->ShownCells()) buttons.push_back(cell->_playerButton.get());
  return buttons;
}

template <class Ranking>
void RaidEventRankingListPopup::Open(const Ranking& ranking) {
  // The ranking is captured by value, so the callback does not depend on the caller's object.
  LudraPopupManager::CreateOncePopup<RaidEventRankingListPopup>(PrefabPath, [ranking](RaidEventRankingListPopup* p) {
    if (!p) return;
    p->SetRaidEventRankingData(ranking);
    // The qualified name is needed because the static Open template of this class hides the
    // inherited one.
    p->LudraPopupBase::Open();
  });
}
// The template body is in this source file, so other files can link only to the types instantiated
// here. A further ranking type needs its own line and a matching SetRaidEventRankingData overload.
template void RaidEventRankingListPopup::Open<ResponseRaidRanking>(const ResponseRaidRanking&);
template void RaidEventRankingListPopup::Open<DefeatedRaidRankingInfo>(const DefeatedRaidRankingInfo&);

void RaidEventRankingListPopup::RegisterTemplate() {
  using namespace PopupLayout;
  engine::Templates::Register(PrefabPath, [] {
    RaidEventRankingListPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<RaidEventRankingListPopup>(PrefabPath, 760, true, p, inner);
    p->_tabButtons = {MakeButton("TabSelf", inner, {-150, 230}, {260, 60}), MakeButton("TabAll", inner, {150, 230}, {260, 60})};
    auto parts = ScrollView::BeginScrollListTemplate<RaidEventRankingListScrollViewCell>(
        MakeRect("List", inner, {0, -20}, {640, 440}), "RaidRankingCell", {640, 80});
    // The cell's parts are added before the list template is completed below.
    parts.cell->BuildParts(parts.cell->gameObject());
    p->_scrollView = ScrollView::EndScrollListTemplate<RaidEventRankingListScrollView>(parts, false);
    // The list root is the scroll view's own object, so switching it off hides the whole list.
    p->_listRoot = p->_scrollView->gameObject();
    p->_outOfRankingObj = MakeRect("OutOfRanking", inner, {0, 0}, {600, 80});
    // The text is a child of the notice object and appears and disappears with it.
    MakeText("OutOfRankingText", p->_outOfRankingObj->transform(), {}, {600, 80})->SetText(Localization::Get(OutOfRankingKey));
    return root;
  });
}

}  // namespace Ludra
