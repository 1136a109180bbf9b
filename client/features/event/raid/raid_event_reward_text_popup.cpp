/*
 * Collects granted raid rewards as list rows plus one server read per entry, shows the rows, and
 * sends the reads when the popup closes. SetRanking or SetEntry appends to rows_ and reads_, and
 * OpenRows comes after them: it filters the rows and opens the popup, or goes straight to Close.
 * The two lists are kept apart on purpose, because an entry whose row is dropped must still be
 * reported as read. The scroll view hands each row to a cell, which draws it in SetupData.
 * RegisterTemplate builds the whole layout in code.
 */
#include "client/features/event/raid/raid_event_reward_text_popup.h"

#include <algorithm>
#include <memory>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/features/event/event_ranking_cell.h"
#include "client/features/event/raid/raid_event_reward_popup.h"
#include "client/protocol/clients/raid_event_api_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

// False for an empty Models list too, which is how an entry with no drop data gets filtered out by
// OpenRows.
bool RaidRewardTextRowModel::HasItem() const {
  return std::any_of(Models.begin(), Models.end(), [](const RewardInfoModel& m) { return m.ItemType > 0; });
}

// A place takes precedence over IsRankReward, so the flag matters only for rows without a Ranking.
std::string RaidRewardTextRowModel::RankText() const {
  if (Ranking) return Localization::Format("RaidRewardTextPopupRankingBody", Rank, *Ranking);
  return Localization::Format(IsRankReward ? "RaidRewardTextPopupRankBody" : "RaidRewardTextPopupDestroyBody", Rank);
}

// The copy constructor copies these references as they are, so a clone points at its source's
// objects until they are remapped here. A new reference field needs a line in both places.
void RaidEventRewardTextPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_listRoot);
  map.Remap(_scrollView);
  map.Remap(_okButton);
}

void RaidEventRewardTextListScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_rankText);
  for (auto& slot : _slots) {
    map.Remap(slot._display);
    map.Remap(slot._nameText);
    map.Remap(slot._iconRoot);
  }
}

void RaidEventRewardTextListScrollViewCell::SetupData(const RaidRewardTextRowModel& data) {
  Base::SetupData(data);
  if (_rankText) _rankText->SetText(data.RankText());
  // The icons of the row shown before go first, because the loop below makes new ones for this
  // row.
  EventRewardIcons::Drop(_icons);
  for (size_t i = 0; i < _slots.size(); ++i) {
    Slot& slot = _slots[i];
    // The bounds test must stay first, as a row may hold fewer models than the cell has slots.
    // With two filled models, slots 0 and 1 show and slots 2 to 4 are hidden; models past the
    // fifth are not drawn.
    const bool shown = i < data.Models.size() && data.Models[i].ItemId > 0;
    if (slot._display) slot._display->SetActive(shown);
    if (!shown) continue;
    if (slot._nameText) slot._nameText->SetText(data.Models[i].ItemName());
    if (IconBase* icon = EventRewardIcons::Make(ItemIconLoader, slot._iconRoot.get(), data.Models[i])) {
      icon->gameObject()->transform()->SetLocalScale({0.4f, 0.4f, 0.4f});
      _icons.emplace_back(icon);
    }
  }
}

// Sorts by entry index, so callers need not rely on the order of cellList. The pointers are
// borrowed from that list and must not be kept or deleted.
std::vector<RaidEventRewardTextListScrollViewCell*> RaidEventRewardTextListScrollView::ShownCells() const {
  std::vector<RaidEventRewardTextListScrollViewCell*> cells;
  for (const auto& c : this->cellList)
    if (c && c->IsActiveCell()) cells.push_back(c.get());
  std::sort(cells.begin(), cells.end(), [](const auto* a, const auto* b) { return a->Index() < b->Index(); });
  return cells;
}

void RaidEventRewardTextPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  // The listener tests this reference at click time, so a click that arrives after the popup is
  // gone does nothing.
  engine::Ref<RaidEventRewardTextPopup> self(this);
  if (_okButton)
    _okButton->AddClickListener([self] {
      if (self) self->Close();
    });
}

// Looks up the master rewards for each granted rank and place; one entry can yield several rows,
// each with its own read. Rows are appended, not replaced.
void RaidEventRewardTextPopup::SetRanking(const std::vector<RankingRewardInfo>& rewardList, const MasterRaidEvent& master) {
  if (_titleText) _titleText->SetText(Localization::Get("RaidRewardTextPopupRankingTitle"));
  for (const auto& info : rewardList) {
    Zel::Common::DebugLog::Log("raid reward text: rank " + std::to_string(info.Rank) + " place " + std::to_string(info.Ranking));
    for (const auto& r : master.GetRankingRewardListByMyRank(info.Rank, info.Ranking)) {
      if (!r) continue;
      reads_.push_back({true, master.raid_id, r->rank_id});
      // All five slots are copied even when empty, so a reward keeps its slot position and HasItem
      // decides later whether the row stays.
      rows_.push_back({r->rank_id,
                       info.Ranking,
                       false,
                       {{r->reward_type1, r->reward_id1, r->reward_count1},
                        {r->reward_type2, r->reward_id2, r->reward_count2},
                        {r->reward_type3, r->reward_id3, r->reward_count3},
                        {r->reward_type4, r->reward_id4, r->reward_count4},
                        {r->reward_type5, r->reward_id5, r->reward_count5}}});
    }
  }
}

// Join rows go straight into rows_ while rank reward rows wait in rankRows. Entries for ranks 1
// and 2 thus give join 1, join 2, rank 1, rank 2.
void RaidEventRewardTextPopup::SetEntry(const std::vector<RaidJoinRewardInfo>& rewardList, const MasterRaidEvent& master) {
  if (_titleText) _titleText->SetText(Localization::Get("RaidRewardTextPopupEntryTitle"));
  std::vector<RaidRewardTextRowModel> rankRows;
  for (const auto& info : rewardList) {
    // Keeps a looked-up event alive while the raw pointer below refers to it.
    std::shared_ptr<const MasterRaidEvent> other;
    const MasterRaidEvent* event = &master;
    if (info.RaidId != master.raid_id) {
      other = RaidEventMasterRepository::GetRaidEvent(info.RaidId);
      event = other.get();
    }
    // An entry whose raid has no master row adds neither a row nor a read.
    if (!event) continue;
    RaidRewardTextRowModel row{info.Rank, std::nullopt, false, {}};
    // If any link in this chain is missing, the row is still added with no models. OpenRows drops
    // it later, but its read is sent.
    if (auto manage = event->EnemyManage(info.Rank))
      if (auto drop = manage->EnemyDrop())
        for (const auto& m : drop->RewardJoinInfos())
          if (m) row.Models.push_back(*m);
    rows_.push_back(std::move(row));
    reads_.push_back({false, info.RaidId, info.Rank});
    // The rank reward of that rank comes from the event being shown.
    const auto& rankRewards = master.RankRewardList();
    if (!rankRewards) continue;
    if (auto slots = RaidEventRewardLists::FindRankReward(*rankRewards, info.Rank))
      rankRows.push_back({info.Rank, std::nullopt, true, std::move(*slots)});
  }
  rows_.insert(rows_.end(), rankRows.begin(), rankRows.end());
}

std::vector<std::string> RaidEventRewardTextPopup::ShownTexts() const { return shown_; }

void RaidEventRewardTextPopup::OpenRows() {
  // Only rows_ is filtered; reads_ stays whole so that the dropped entries are still reported.
  std::erase_if(rows_, [](const RaidRewardTextRowModel& r) { return !r.HasItem(); });
  if (rows_.empty()) {
    Close();
    return;
  }
  shown_.clear();
  for (const auto& row : rows_) {
    std::string text = row.RankText();
    // Uses the same slot limit and item id test as the cell, so the text names what the cell
    // displays. Change both together.
    for (size_t i = 0; i < row.Models.size() && i < RaidEventRewardTextListScrollViewCell::SlotCount; ++i)
      if (row.Models[i].ItemId > 0) text += " " + row.Models[i].ItemName();
    shown_.push_back(std::move(text));
  }
  Open();
  // The list gets its own copy of the rows, so rows_ stays with the popup.
  if (auto* scroll = _scrollView.get()) scroll->Activate(std::make_shared<std::vector<RaidRewardTextRowModel>>(rows_));
}

// The flag keeps a second click, made while the reads are running, from sending them again.
// Nothing here resets it.
void RaidEventRewardTextPopup::Close() {
  if (closing_) return;
  closing_ = true;
  StartCoroutine(CloseWithReads());
}

engine::Steps RaidEventRewardTextPopup::CloseWithReads() {
  // The reads start together; the popup goes once all of them have ended.
  auto pending = std::make_shared<int32_t>(static_cast<int32_t>(reads_.size()));
  for (const auto& read : reads_) {
    engine::Steps request = read.ranking ? RaidEventApiUtility::RequestReadRankingReward(read.raidId, read.rank, nullptr)
                                         : RaidEventApiUtility::RequestRaidReadJoinReward(read.rank, nullptr);
    // The request and the counter are passed as parameters because a coroutine keeps its
    // parameters in its own frame. Captures would live in this temporary lambda, which is gone by
    // the time the coroutine resumes.
    StartCoroutine([](engine::Steps r, std::shared_ptr<int32_t> left) -> engine::Steps {
      co_yield r;
      --*left;
    }(std::move(request), pending));
  }
  // With no reads the counter starts at 0 and the wait is over at once. With three, it ends when
  // the third wrapper has counted down.
  engine::WaitUntil all{[pending] { return *pending <= 0; }};
  co_yield all;
  // The base version has to be named: this class's own Close would return at once, since closing_
  // is already set.
  LudraPopupBase::Close();
}

// The cell's parts are filled in between the Begin and End calls of the scroll list, and the
// finished view supplies _listRoot.
void RaidEventRewardTextPopup::RegisterTemplate() {
  using namespace PopupLayout;
  engine::Templates::Register(PrefabPath, [] {
    RaidEventRewardTextPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<RaidEventRewardTextPopup>(PrefabPath, 560, true, p, inner);
    p->_titleText = MakeText("TitleText", inner, {0, 230}, {600, 40});
    auto parts = ScrollView::BeginScrollListTemplate<RaidEventRewardTextListScrollViewCell>(
        MakeRect("List", inner, {0, 10}, {600, 360}), "RewardTextCell", {600, 110});
    engine::Transform* cell = parts.cell->gameObject()->transform();
    parts.cell->_rankText = MakeText("RankText", cell, {0, 35}, {600, 36});
    for (size_t i = 0; i < RaidEventRewardTextListScrollViewCell::SlotCount; ++i) {
      auto& slot = parts.cell->_slots[i];
      // Slots are 120 apart and centred on the row: x is -240 for the first, 0 for the third and
      // 240 for the fifth. A width of 110 leaves a gap of 10.
      slot._display = MakeRect("Slot" + std::to_string(i + 1), cell, {-240.0f + 120.0f * static_cast<float>(i), -20}, {110, 70});
      // Icon and name are children of the slot's display object, so hiding that object hides both.
      slot._iconRoot = MakeRect("IconRoot", slot._display->transform(), {0, 8}, {60, 60})->transform();
      slot._nameText = MakeText("NameText", slot._display->transform(), {0, -28}, {110, 24});
    }
    parts.cell->ItemIconLoader = EventRewardIcons::Factory(root->transform());
    p->_scrollView = ScrollView::EndScrollListTemplate<RaidEventRewardTextListScrollView>(parts, false);
    p->_listRoot = p->_scrollView->gameObject()->transform();
    p->_okButton = MakeButton("OkButton", inner, {0, -220}, {200, 60});
    return root;
  });
}

}  // namespace Ludra
