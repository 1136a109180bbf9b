/*
 * Turns raid reward master data and server answers into rows and shows them in two tabbed popups.
 * The rules in `RaidEventRewardLists` build row vectors, the popup keeps them, and a shared copy
 * goes to a scroll view whose cells fill themselves in `SetupData`. Each popup is built as a
 * template whose copies have their references moved by `RemapReferences`. `Initialized` has to run
 * before a tab is shown, because it stores the point total and reward data the rows are built
 * from. After that the tab presses drive everything through `OnClickTabAction`, and built flags
 * keep finished lists from being made again.
 */
#include "client/features/event/raid/raid_event_reward_popup.h"

#include <algorithm>
#include <charconv>

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/features/event/event_ranking_cell.h"
#include "client/features/event/raid/raid_event_unit_info_popup.h"
#include "client/protocol/clients/raid_event_api_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {
// A point or damage text as a 64-bit number; anything else counts as 0.
int64_t RaidRewardPopupPoint(const std::string& text) {
  // The whole text has to be one number. "1200" gives 1200, while "", "12a", " 12", "+12" and a
  // value too large for 64 bits all give 0. A minus sign is accepted, so "-5" gives -5.
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc{} && end == text.data() + text.size() ? v : 0;
}

// A part that is not set is skipped, so callers need no null checks of their own.
void RaidRewardPopupShow(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* g = object.get()) g->SetActive(on);
}

void RaidRewardPopupSetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}
}  // namespace

// ---- cells -----------------------------------------------------------------------------------

RaidEventRewardDestroyListScrollViewCell::Texts RaidEventRewardDestroyListScrollViewCell::TextsOf(const Data& d) {
  // The braces fill `Texts` in its declared order. The complete flag is the row's `IsRequire`
  // unchanged, so the reached test is made in `DestroyList` alone.
  return {d.ItemName, Zel::Common::StringUtility::Get3digitSeparatorString(d.RequirePoint),
          Localization::Format("Counter", d.ItemCount), d.IsRequire};
}

std::string RaidEventRewardRankingListScrollViewCell::RankText(const Data& d) {
  // Places 1 to 1 give the single text with 1; places 4 to 10 give the range text with 4 and 10.
  if (d.RequireMinRanking == d.RequireMaxRanking) return Localization::Format("RankingRangeSingle", d.RequireMinRanking);
  return Localization::Format("RankingRange", d.RequireMinRanking, d.RequireMaxRanking);
}

std::string RaidEventRewardRankListScrollViewCell::RankText(const Data& d) {
  return Localization::Format("RaidEventRewardListPopupRankText", d.Rank);
}

// The three states of `IsRecieve` map to the marks: unset shows none, true shows the mask with the
// complete icon, false shows the aggregating text alone. The aggregating text and the complete
// icon are therefore never on together.
RaidEventRewardRankListScrollViewCell::Marks RaidEventRewardRankListScrollViewCell::MarksOf(const Data& d) {
  Marks m;
  if (!d.IsRecieve) return m;
  m.Mask = *d.IsRecieve;
  m.Complete = *d.IsRecieve;
  m.Aggregate = !*d.IsRecieve;
  return m;
}

// A copied cell still points at the template's parts until this runs. A new part reference has to
// be added both here and to the copy constructor, or the copy would lose it or change the
// template's object.
void RaidEventRewardDestroyListScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_requirePointText);
  map.Remap(_countText);
  map.Remap(_completeIcon);
  map.Remap(_mask);
}

// Cells are reused for other entries while scrolling, so every part is set on each call, the off
// states included. A part left untouched would keep showing the previous entry.
void RaidEventRewardDestroyListScrollViewCell::SetupData(const Data& data) {
  Base::SetupData(data);
  const Texts texts = TextsOf(data);
  RaidRewardPopupSetText(_nameText, texts.Name);
  RaidRewardPopupSetText(_requirePointText, texts.RequirePoint);
  RaidRewardPopupSetText(_countText, texts.Count);
  RaidRewardPopupShow(_completeIcon, texts.CompleteShown);
  RaidRewardPopupShow(_mask, texts.CompleteShown);
  // A destroy reward has exactly one item, so the icon list is built here from the row's own type,
  // id and count. `_icons` is handed over with it because it holds the icons of the entry shown
  // before.
  EventRewardIcons::Replace(ItemIconLoader, _iconRoot.get(), {RewardInfoModel(data.ItemType, data.ItemId, data.ItemCount)},
                            _icons);
}

void RaidEventRewardRankingListScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_rankText);
}

// This cell has no name of its own to show: the name text takes the whole item list, one item per
// line, and the icons come from the same list in the same order.
void RaidEventRewardRankingListScrollViewCell::SetupData(const Data& data) {
  Base::SetupData(data);
  RaidRewardPopupSetText(_rankText, RankText(data));
  RaidRewardPopupSetText(_nameText, RaidEventRewardLists::ItemListText(data.ItemList));
  EventRewardIcons::Replace(ItemIconLoader, _iconRoot.get(), data.ItemList, _icons);
}

void RaidEventRewardRankListScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_rankText);
  map.Remap(_mask);
  map.Remap(_aggregateText);
  map.Remap(_completeIcon);
}

// All three marks are set from one `MarksOf` result, so a reused cell that was complete before is
// cleared when its new entry has an unset `IsRecieve`.
void RaidEventRewardRankListScrollViewCell::SetupData(const Data& data) {
  Base::SetupData(data);
  const Marks marks = MarksOf(data);
  RaidRewardPopupSetText(_rankText, RankText(data));
  RaidRewardPopupSetText(_nameText, RaidEventRewardLists::ItemListText(data.ItemList));
  RaidRewardPopupShow(_mask, marks.Mask);
  RaidRewardPopupShow(_aggregateText, marks.Aggregate);
  RaidRewardPopupShow(_completeIcon, marks.Complete);
  EventRewardIcons::Replace(ItemIconLoader, _iconRoot.get(), data.ItemList, _icons);
}

// ---- lists -----------------------------------------------------------------------------------

std::vector<RewardInfoModel> RaidEventRewardLists::ItemsOf(const MasterRaidLimitedEventRankingReward& r) {
  // The table keeps its items in five numbered column groups; they are gathered in slot order
  // first, so dropping the empty ones leaves the rest in that order.
  std::vector<RewardInfoModel> all{{r.reward_type1, r.reward_id1, r.reward_count1},
                                   {r.reward_type2, r.reward_id2, r.reward_count2},
                                   {r.reward_type3, r.reward_id3, r.reward_count3},
                                   {r.reward_type4, r.reward_id4, r.reward_count4},
                                   {r.reward_type5, r.reward_id5, r.reward_count5}};
  // Only the type decides whether a slot is empty. A slot with a type but a count of 0 stays in
  // the list.
  std::erase_if(all, [](const RewardInfoModel& m) { return m.ItemType == 0; });
  return all;
}

// Empty slots stay in, so the result has three entries and an index is also the slot number.
// `ItemsOf` is the variant for display, where the gaps are dropped.
std::vector<RewardInfoModel> RaidEventRewardLists::SlotsOf(const MasterRaidLimitedEventRankReward& r) {
  return {{r.reward_type1, r.reward_id1, r.reward_count1},
          {r.reward_type2, r.reward_id2, r.reward_count2},
          {r.reward_type3, r.reward_id3, r.reward_count3}};
}

std::vector<RewardInfoModel> RaidEventRewardLists::ItemsOf(const MasterRaidLimitedEventRankReward& r) {
  auto all = SlotsOf(r);
  std::erase_if(all, [](const RewardInfoModel& m) { return m.ItemType == 0; });
  return all;
}

// No result means there is no row for the rank; a row whose slots are all empty still returns
// three entries of type 0. Callers have to tell the two apart.
std::optional<std::vector<RewardInfoModel>> RaidEventRewardLists::FindRankReward(
    const std::vector<MasterRaidLimitedEventRankReward>& list, int32_t rank) {
  for (const auto& r : list)
    if (r.rank_id == rank) return SlotsOf(r);
  return std::nullopt;
}

// Two items give two lines, each ended by a line break, the last one too. An empty list gives an
// empty text, which also clears what a reused cell showed before.
std::string RaidEventRewardLists::ItemListText(const std::vector<RewardInfoModel>& items) {
  std::string text;
  for (const auto& m : items) text += m.ItemName() + " ×" + std::to_string(m.Count) + "\n";
  return text;
}

std::vector<RaidEventRewardDestroyListScrollViewCell::Data> RaidEventRewardLists::DestroyList(
    const std::vector<MasterRaidLimitedEventPointReward>& rewards, int64_t totalPoint, std::optional<int32_t> rank,
    int32_t& scrollTarget) {
  std::vector<RaidEventRewardDestroyListScrollViewCell::Data> out;
  // Reset first, because the caller's variable may hold an old position and no row may be reached.
  scrollTarget = 0;
  for (const auto& r : rewards) {
    // Without a rank every reward is taken, which suits a list already cut down to one rank.
    if (rank && r.rank_id != *rank) continue;
    const bool reached = totalPoint >= r.require_point;
    // The size before the row is added is that row's own index. With 100, 500 and 1000 points
    // required and a total of 600, the first two rows are reached and the target ends as 1.
    // Skipped ranks do not count, since the index is into the output. The last reached row in
    // master order wins, not the one with the highest requirement.
    if (reached) scrollTarget = static_cast<int32_t>(out.size());
    // The row is filled by position: the struct declares the id before the type, while the name
    // lookup takes the type first. Both are plain integers, so a swap would compile unnoticed.
    out.push_back({r.reward_id, r.reward_type, ItemInfoUtility::GetItemName(r.reward_type, r.reward_id), r.reward_count,
                   r.require_point, reached});
  }
  return out;
}

std::vector<RaidEventRewardRankingListScrollViewCell::Data> RaidEventRewardLists::RankingList(
    const std::vector<MasterRaidLimitedEventRankingReward>& rewards, int32_t rank) {
  std::vector<RaidEventRewardRankingListScrollViewCell::Data> out;
  // Rows keep the master order, and a place range whose slots are all empty still gets its row,
  // with an empty item list.
  for (const auto& r : rewards)
    if (r.rank_id == rank) out.push_back({r.require_min_ranking, r.require_max_ranking, ItemsOf(r)});
  return out;
}

std::vector<RaidEventRewardRankListScrollViewCell::Data> RaidEventRewardLists::RankList(
    const std::vector<MasterRaidLimitedEventRankReward>& rewards, int32_t unitRank, const ResponseRaidInfo& info) {
  // The ranks that will carry a mark. Ranks outside this list keep `IsRecieve` unset and show no
  // mark at all.
  std::vector<int32_t> entered;
  // `value_or` returns a temporary vector, and binding it to a const reference keeps it alive to
  // the end of the function. A missing list acts as an empty one, so no rank counts as fought.
  const auto& infos = info.RaidInfoList.value_or(std::vector<RaidInfo>{});
  for (size_t i = 0; i < infos.size(); ++i) {
    // The entry's position gives the rank: index 0 is rank 1. The order of the server's list
    // therefore matters.
    const int32_t rank = static_cast<int32_t>(i) + 1;
    if (RaidRewardPopupPoint(infos[i].MyDamage.value_or("")) > 0 && rank != unitRank) entered.push_back(rank);
  }
  // The master list is const and shared, so a copy is sorted. The loop below needs ascending
  // ranks, because it stops at a row count and not at a rank.
  std::vector<MasterRaidLimitedEventRankReward> sorted(rewards.begin(), rewards.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.rank_id < b.rank_id; });
  const auto& batching = info.BatchingList.value_or(std::vector<int32_t>{});
  std::vector<RaidEventRewardRankListScrollViewCell::Data> out;
  for (const auto& r : sorted) {
    // With `unitRank` 7 and rewards for ranks 5 to 14, ranks 5 and 6 are skipped before they
    // count, and rows 7, 8, 9, 10 and 11 are made. Near the top rank fewer rows remain, and past
    // it the result is empty.
    if (r.rank_id < unitRank) continue;
    if (out.size() == 5) break;
    RaidEventRewardRankListScrollViewCell::Data d{r.rank_id, std::nullopt, ItemsOf(r)};
    // A fought rank found in the batching list gets false, one not in it gets true. If ranks 8 and
    // 9 were fought and the list holds 9, rank 8 shows as complete and rank 9 as aggregating.
    if (std::find(entered.begin(), entered.end(), r.rank_id) != entered.end())
      d.IsRecieve = std::find(batching.begin(), batching.end(), r.rank_id) == batching.end();
    out.push_back(std::move(d));
  }
  return out;
}

// ---- the shared popup part -------------------------------------------------------------------

void RaidEventRewardPopupBase::RemapReferences(const engine::CloneMap& map) {
  // The base's references are moved first, then the ones both popups share; each derived popup
  // calls this before adding its own.
  LudraPopupBase::RemapReferences(map);
  map.Remap(_destroyListRoot);
  map.Remap(_rankListRoot);
  map.Remap(_destroyScrollView);
  map.Remap(_rankScrollView);
}

// The image and the button sit on the same object, and the image comes back through `image` so
// that the tab code can change its sprite later.
LudraButton* RaidEventRewardPopupBase::MakeImageButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                                       engine::Vector2 size, engine::Ref<LudraImageCustom>& image) {
  engine::GameObject* g = PopupLayout::MakeRect(name, parent, pos, size);
  image = g->AddComponent<LudraImageCustom>();
  return g->AddComponent<LudraButton>();
}

namespace {
// A cell is as wide as the list, and at 120 high a little over three and a half of them fit into
// 440.
constexpr engine::Vector2 kRaidRewardListSize{640, 440}, kRaidRewardCellSize{640, 120};

// A reward list's cell prototype with the parts every reward cell has: the name and the icon root.
template <class Cell>
ScrollView::ScrollListPrototype<Cell> RaidRewardPopupBeginList(
    engine::Transform* inner, const std::string& name, const std::shared_ptr<const ItemIconLoaderScriptableObject>& icons) {
  using namespace PopupLayout;
  // The cell's parts have to be added between the begin and end calls of the template. This helper
  // makes the common ones and returns the open prototype, so each list adds its own parts before
  // closing it. The cell object is named after the list, such as "DestroyListCell".
  auto parts = ScrollView::BeginScrollListTemplate<Cell>(MakeRect(name, inner, {0, -20}, kRaidRewardListSize), name + "Cell",
                                                         kRaidRewardCellSize);
  engine::Transform* cell = parts.cell->gameObject()->transform();
  parts.cell->_nameText = MakeText("NameText", cell, {-40, 0}, {260, 110});
  parts.cell->_iconRoot = MakeRect("IconRoot", cell, {120, 0}, {200, 100})->transform();
  parts.cell->ItemIconLoader = icons;
  return parts;
}
}  // namespace

RaidEventRewardDestroyListScrollView* RaidEventRewardPopupBase::MakeDestroyList(
    engine::Transform* inner, const std::shared_ptr<const ItemIconLoaderScriptableObject>& icons) {
  using namespace PopupLayout;
  auto parts = RaidRewardPopupBeginList<RaidEventRewardDestroyListScrollViewCell>(inner, "DestroyList", icons);
  engine::Transform* cell = parts.cell->gameObject()->transform();
  parts.cell->_requirePointText = MakeText("RequirePointText", cell, {-230, 20}, {160, 40});
  parts.cell->_countText = MakeText("CountText", cell, {-230, -25}, {160, 40});
  // The mask has the size of the whole cell, so it covers the texts and icons as well as the
  // background.
  parts.cell->_mask = MakeRect("Mask", cell, {}, kRaidRewardCellSize);
  parts.cell->_completeIcon = MakeRect("CompleteIcon", cell, {270, 0}, {80, 80});
  return ScrollView::EndScrollListTemplate<RaidEventRewardDestroyListScrollView>(parts, false);
}

RaidEventRewardRankingListScrollView* RaidEventRewardPopupBase::MakeRankingList(
    engine::Transform* inner, const std::shared_ptr<const ItemIconLoaderScriptableObject>& icons) {
  auto parts = RaidRewardPopupBeginList<RaidEventRewardRankingListScrollViewCell>(inner, "RankingList", icons);
  parts.cell->_rankText = PopupLayout::MakeText("RankText", parts.cell->gameObject()->transform(), {-230, 0}, {160, 60});
  return ScrollView::EndScrollListTemplate<RaidEventRewardRankingListScrollView>(parts, false);
}

RaidEventRewardRankListScrollView* RaidEventRewardPopupBase::MakeRankList(
    engine::Transform* inner, const std::shared_ptr<const ItemIconLoaderScriptableObject>& icons) {
  using namespace PopupLayout;
  auto parts = RaidRewardPopupBeginList<RaidEventRewardRankListScrollViewCell>(inner, "RankList", icons);
  engine::Transform* cell = parts.cell->gameObject()->transform();
  parts.cell->_rankText = MakeText("RankText", cell, {-230, 0}, {160, 60});
  parts.cell->_mask = MakeRect("Mask", cell, {}, kRaidRewardCellSize);
  // This takes the same spot as the complete icon below, which works because `MarksOf` never turns
  // both on.
  parts.cell->_aggregateText = MakeRect("AggregateText", cell, {270, 0}, {100, 40});
  // The caption is fixed here in the template. `SetupData` only switches the parent object on and
  // off and never sets this text.
  MakeText("Text", parts.cell->_aggregateText->transform(), {}, {100, 40})
      ->SetText(Localization::Get("RaidEventRewardListPopupAggregateText"));
  parts.cell->_completeIcon = MakeRect("CompleteIcon", cell, {270, 0}, {80, 80});
  return ScrollView::EndScrollListTemplate<RaidEventRewardRankListScrollView>(parts, false);
}

void RaidEventRewardPopupBase::ShowDestroyRows(const std::vector<MasterRaidLimitedEventPointReward>& rewards,
                                               std::optional<int32_t> rank) {
  // The first call decides the rows, so `totalPoint` has to be set before it. Later calls return
  // here, which leaves the list and its scroll position as the player left them.
  if (destroyBuilt_) return;
  destroyBuilt_ = true;
  destroy_ = RaidEventRewardLists::DestroyList(rewards, totalPoint, rank, destroyScrollTarget_);
  // The reached rewards lie above: the list opens with the last one reached at its end.
  if (auto* scroll = _destroyScrollView.get())
    scroll->Activate(std::make_shared<std::vector<RaidEventRewardDestroyCellData>>(destroy_), destroyScrollTarget_);
}

void RaidEventRewardPopupBase::ShowRankRows() {
  // There is no built flag here: each call hands the scroll view a new copy of `rank_`, and the
  // caller decides when the rows need rebuilding.
  if (auto* scroll = _rankScrollView.get()) scroll->Activate(std::make_shared<std::vector<RaidEventRewardRankCellData>>(rank_));
}

// ---- the raid top's reward popup -------------------------------------------------------------

void RaidEventRewardPopup::RemapReferences(const engine::CloneMap& map) {
  RaidEventRewardPopupBase::RemapReferences(map);
  map.Remap(_rankingListRoot);
  map.Remap(_rankingScrollView);
  // The arrays are moved entry by entry, so their order, which is that of `RewardListType`, stays
  // the same in the copy.
  for (auto& b : _tabButtons) map.Remap(b);
  for (auto& i : _tabImages) map.Remap(i);
  map.Remap(_emptyText);
}

// The rank, the total and the master are stored before the first tab is shown, since showing it
// builds the destroy rows at once. The master is copied because the button presses read it long
// after the caller's reference may have ended.
void RaidEventRewardPopup::Initialized(const ResponseRaidTop& response, const MasterRaidEvent& master) {
  unitRank = response.Rank;
  totalPoint = RaidRewardPopupPoint(response.TotalDamage.value_or(""));
  master_ = std::make_shared<MasterRaidEvent>(master);
  OnClickTabAction(RewardListType::Destroy, *master_, nullptr);
  engine::Ref<RaidEventRewardPopup> self(this);
  auto bind = [&](RewardListType type, std::function<void()> press) {
    auto& b = _tabButtons[static_cast<size_t>(type)];
    if (!b) return;
    // Clearing first keeps one action per button. Without it, a second `Initialized` would make
    // one press run the handler twice.
    b->onClick.RemoveAllListeners();
    b->AddClickListener(std::move(press));
  };
  bind(RewardListType::Destroy, [self] {
    if (self) self->OnClickTabAction(RewardListType::Destroy, *self->master_, nullptr);
  });
  bind(RewardListType::Ranking, [self] {
    if (self) self->OnClickTabAction(RewardListType::Ranking, *self->master_, nullptr);
  });
  // The rank tab shows once a fresh raid info has arrived; without one the tab shown stays.
  bind(RewardListType::Rank, [self] {
    if (!self) return;
    // The raid info is passed on by pointer and used only during this call: `OnClickTabAction`
    // builds the rows from it before returning and keeps no pointer. `self` is tested again
    // because the popup may have closed while the request ran.
    self->StartCoroutine(RaidEventApiUtility::RequestLimitedEventRaidInfoEnumerator([self](const ResponseRaidInfo& info) {
      if (self) self->OnClickTabAction(RewardListType::Rank, *self->master_, &info);
    }));
  });
}

void RaidEventRewardPopup::OnClickTabAction(RewardListType type, const MasterRaidEvent& master, const ResponseRaidInfo* info) {
  // Leaving before any change keeps the old tab's list, sprites and buttons together, and it makes
  // the later use of `*info` valid.
  if (type == RewardListType::Rank && !info) return;
  tab_ = type;
  if (_destroyListRoot) _destroyListRoot->SetActive(type == RewardListType::Destroy);
  if (_rankingListRoot) _rankingListRoot->SetActive(type == RewardListType::Ranking);
  if (_rankListRoot) _rankListRoot->SetActive(type == RewardListType::Rank);
  // The entries follow `RewardListType`, not the screen. Ranking is index 1 but takes the
  // right-hand sprite, and rank is index 2 but takes the middle one.
  const std::array<std::string, 3> sprites{SpriteNameUtility::GetLeftTabButtonSpriteName(type == RewardListType::Destroy),
                                           SpriteNameUtility::GetRightTabButtonSpriteName(type == RewardListType::Ranking),
                                           SpriteNameUtility::GetMiddleTabButtonSpriteName(type == RewardListType::Rank)};
  for (size_t i = 0; i < 3; ++i) {
    if (_tabImages[i]) _tabImages[i]->SetSpriteName(sprites[i]);
    // The selected tab's own button is off, so fetching the rank list again needs a change to
    // another tab first.
    if (_tabButtons[i]) _tabButtons[i]->SetInteractable(static_cast<int32_t>(i) != static_cast<int32_t>(type));
  }
  // Only the rank tab turns this text back on, so an empty rank list leaves no message over the
  // other two lists.
  if (_emptyText) _emptyText->gameObject()->SetActive(false);
  switch (type) {
    case RewardListType::Destroy: ShowDestroyRows(*master.DestroyRewardList(), unitRank); break;
    case RewardListType::Ranking: {
      // The rows depend only on the master and `unitRank`, so one build serves every later visit
      // to this tab.
      if (rankingBuilt_) break;
      rankingBuilt_ = true;
      ranking_ = RaidEventRewardLists::RankingList(*master.RankingRewardList(), unitRank);
      if (auto* scroll = _rankingScrollView.get())
        scroll->Activate(std::make_shared<std::vector<RaidEventRewardRankingCellData>>(ranking_));
      break;
    }
    case RewardListType::Rank:
      // Unlike the other two lists this one is rebuilt each time, as its marks come from the raid
      // info just received.
      rank_ = RaidEventRewardLists::RankList(*master.RankRewardList(), unitRank, *info);
      ShowRankRows();
      if (_emptyText) {
        _emptyText->SetText(Localization::Get("RaidEventRewardListPopupRankEmptyText"));
        _emptyText->gameObject()->SetActive(rank_.empty());
      }
      break;
  }
}

void RaidEventRewardPopup::Open(const ResponseRaidTop& response, const MasterRaidEvent& master) {
  auto raid = std::make_shared<MasterRaidEvent>(master);
  // The callback owns copies of both arguments, so it does not depend on the caller's objects
  // still being there when the popup is ready.
  LudraPopupManager::CreateOncePopup<RaidEventRewardPopup>(PrefabPath, [response, raid](RaidEventRewardPopup* p) {
    if (!p) return;
    p->Initialized(response, *raid);
    // The base has to be named, because the static `Open` of this class hides it. It comes after
    // `Initialized`, so the popup opens with its first list already filled.
    p->LudraPopupBase::Open();
  });
}

void RaidEventRewardPopup::RegisterTemplate() {
  using namespace PopupLayout;
  engine::Templates::Register(PrefabPath, [] {
    RaidEventRewardPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<RaidEventRewardPopup>(PrefabPath, 760, true, p, inner);
    const char* names[3] = {"DestroyTab", "RankingTab", "RankTab"};
    const float xs[3] = {-200, 200, 0};  // destroy on the left, rank in the middle, ranking on the right
    for (size_t i = 0; i < 3; ++i) {
      // The index is the `RewardListType` value, which `Initialized` and `OnClickTabAction` rely
      // on to find a tab's button and image. Only `xs` decides where it appears; centres 200 apart
      // and 190 wide leave gaps of 10.
      p->_tabButtons[i] = MakeImageButton(names[i], inner, {xs[i], 230}, {190, 60}, p->_tabImages[i]);
    }
    // One icon factory serves the cells of all three lists.
    const auto icons = EventRewardIcons::Factory(root->transform());
    p->_destroyScrollView = MakeDestroyList(inner, icons);
    p->_destroyListRoot = p->_destroyScrollView->gameObject();
    p->_rankingScrollView = MakeRankingList(inner, icons);
    p->_rankingListRoot = p->_rankingScrollView->gameObject();
    p->_rankScrollView = MakeRankList(inner, icons);
    p->_rankListRoot = p->_rankScrollView->gameObject();
    p->_emptyText = MakeText("EmptyText", inner, {0, 0}, {600, 60});
    return root;
  });
}

// ---- a past rank's reward popup --------------------------------------------------------------

void RaidEventRewardHistoryPopup::RemapReferences(const engine::CloneMap& map) {
  RaidEventRewardPopupBase::RemapReferences(map);
  map.Remap(_pointTabButton);
  map.Remap(_rankTabButton);
  map.Remap(_leftTabImage);
  map.Remap(_rightTabImage);
  map.Remap(_noRankRewardText);
}

// The total is the player's damage on this one past rank, not the event total the other popup
// uses. Both reward lists are copied, as the rank rows are built only when that tab is first
// pressed.
void RaidEventRewardHistoryPopup::Initialized(const RaidEventUnitInfoData& data) {
  if (_noRankRewardText) _noRankRewardText->SetActive(false);
  totalPoint = RaidRewardPopupPoint(data.RaidInfo.MyDamage.value_or(""));
  destroyRewards_ = data.DestroyRewardList;
  rankRewards_ = data.RankRewardList;
  OnClickTabAction(RewardListType::Destroy);
  engine::Ref<RaidEventRewardHistoryPopup> self(this);
  if (_pointTabButton) {
    _pointTabButton->onClick.RemoveAllListeners();
    _pointTabButton->AddClickListener([self] {
      if (self) self->OnClickTabAction(RewardListType::Destroy);
    });
  }
  if (_rankTabButton) {
    _rankTabButton->onClick.RemoveAllListeners();
    _rankTabButton->AddClickListener([self] {
      if (self) self->OnClickTabAction(RewardListType::Rank);
    });
  }
}

void RaidEventRewardHistoryPopup::OnClickTabAction(RewardListType type) {
  const bool rank = type == RewardListType::Rank;
  // This popup has two tabs, so any type other than `Rank`, `Ranking` included, selects the
  // destroy list.
  tab_ = rank ? RewardListType::Rank : RewardListType::Destroy;
  if (_destroyListRoot) _destroyListRoot->SetActive(!rank);
  if (_rankListRoot) _rankListRoot->SetActive(rank);
  if (_leftTabImage) _leftTabImage->SetSpriteName(SpriteNameUtility::GetLeftTabButtonSpriteName(!rank));
  if (_rightTabImage) _rightTabImage->SetSpriteName(SpriteNameUtility::GetRightTabButtonSpriteName(rank));
  // The two buttons are opposites: the one for the tab shown is off, the other is on.
  if (_pointTabButton) _pointTabButton->SetInteractable(rank);
  if (_rankTabButton) _rankTabButton->SetInteractable(!rank);
  if (!rank) {
    // No rank filter is given, so every reward that `Initialized` stored becomes a row.
    ShowDestroyRows(destroyRewards_, std::nullopt);
    return;
  }
  // The stored rewards do not change between presses, so the rows are built on the first visit
  // only.
  if (rankBuilt_) return;
  rankBuilt_ = true;
  // A past rank's rank rewards were all granted.
  rank_.clear();
  // True gives each row the mask and the complete icon. Here the rows keep the order of the stored
  // list, with no sorting and no limit of five.
  for (const auto& r : rankRewards_) rank_.push_back({r.rank_id, true, RaidEventRewardLists::ItemsOf(r)});
  ShowRankRows();
  if (_noRankRewardText) _noRankRewardText->SetActive(rank_.empty());
}

void RaidEventRewardHistoryPopup::RegisterTemplate() {
  using namespace PopupLayout;
  engine::Templates::Register(PrefabPath, [] {
    RaidEventRewardHistoryPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<RaidEventRewardHistoryPopup>(PrefabPath, 760, true, p, inner);
    // The button and its image are kept as separate named members here, left for points and right
    // for ranks, instead of an array indexed by type.
    p->_pointTabButton = MakeImageButton("PointTab", inner, {-150, 230}, {260, 60}, p->_leftTabImage);
    p->_rankTabButton = MakeImageButton("RankTab", inner, {150, 230}, {260, 60}, p->_rightTabImage);
    const auto icons = EventRewardIcons::Factory(root->transform());
    p->_destroyScrollView = MakeDestroyList(inner, icons);
    p->_destroyListRoot = p->_destroyScrollView->gameObject();
    p->_rankScrollView = MakeRankList(inner, icons);
    p->_rankListRoot = p->_rankScrollView->gameObject();
    // The member is the parent object and the text is its child, so showing or hiding the message
    // takes one `SetActive` call and the caption stays fixed.
    p->_noRankRewardText = MakeRect("NoRankRewardText", inner, {0, 0}, {600, 60});
    MakeText("Text", p->_noRankRewardText->transform(), {}, {600, 60})
        ->SetText(Localization::Get("RaidEventRewardHistoryNoRankReward"));
    return root;
  });
}

}  // namespace Ludra
