/*
 * Holds the mission screen's state and the rules that turn it into cells, counters, remaining
 * times, voice numbers and merged unit rewards. StoreMissionList replaces the four tab sets, and
 * the overwrite methods later patch them in place from partial updates. The counters and cell
 * builders read a set through its tab and treat a missing set or list as empty. Each cell wraps
 * one mission record in a MissionModel, which looks up its master row on first use and derives
 * title, progress and reward expiry from it.
 */
#include "client/features/reward/mission_models.h"

#include <algorithm>
#include <charconv>

#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/item_master.h"
#include "client/data/master/tables/other_master.h"

namespace Ludra {

namespace {

constexpr int32_t kMissionEventGachaTicketLimitType = 2;
constexpr int32_t kMissionStaminaLimitType = 3;

// Parses leading digits and stops at the first other character, so "12a" gives 12. Text that
// doesn't start with a number, or one too large for 32 bits, leaves the initial 0, because
// from_chars doesn't touch the value on failure.
int32_t MissionLimitDateSeconds(const std::string& text) {
  int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The limit date of a time-limited reward item; none when the reward has no such limit.
std::optional<int32_t> MissionRewardLimitDate(const MasterMission* master) {
  if (!master) return std::nullopt;
  // Only two item types can carry a limit, and each has its own master table and its own limit
  // type value that marks a fixed date. A missing row or another limit type falls through to no
  // limit.
  if (master->item_type == static_cast<int32_t>(ItemType::EventGachaTicket)) {
    auto ticket = MasterGachaRepository::GetEventGachaTicket(master->item_id);
    if (ticket && ticket->limit_time_type == kMissionEventGachaTicketLimitType)
      return MissionLimitDateSeconds(ticket->limit_date);
  } else if (master->item_type == static_cast<int32_t>(ItemType::Stamina)) {
    auto stamina = MasterStaminaItemRepository::GetStaminaItem(master->item_id);
    if (stamina && stamina->limit_time_type == kMissionStaminaLimitType) return MissionLimitDateSeconds(stamina->limit_date);
  }
  return std::nullopt;
}

// Returns the slot rather than its content, so null means a tab without a set, while an empty
// optional means a set that hasn't been filled.
std::optional<MissionSet>* MissionSetSlot(MissionScreenModel& model, MissionTabIndex tab) {
  switch (tab) {
    case MissionTabIndex::Daily: return &model.DailyMissionSet;
    case MissionTabIndex::Weekly: return &model.WeeklyMissionSet;
    case MissionTabIndex::Rank: return &model.RankMissionSet;
    case MissionTabIndex::Limited: return &model.TermMissionSet;
    default: return nullptr;
  }
}

}  // namespace

// ---- MissionModel ----

const std::shared_ptr<const Ludra::MasterMission>& MissionModel::MasterMission() const {
  // The lookup result is kept even when it is a null row, so an unknown mission id is searched
  // only once. Callers must therefore test the returned pointer before using it.
  if (!master_) master_ = MasterMissionRepository::GetMission(info_.MissionId);
  return *master_;
}
int32_t MissionModel::ProgressMax() const { return MasterMission() ? MasterMission()->target_value : 0; }
float MissionModel::Progress() const {
  // A missing master row also yields 0 here, so this test covers both that case and a zero target
  // and avoids dividing by zero. Progress isn't capped: a value of 6 against a target of 5 gives
  // 1.2.
  int32_t max = ProgressMax();
  return max == 0 ? 0.0f : static_cast<float>(ProgressValue()) / static_cast<float>(max);
}
std::string MissionModel::Title() const { return MasterMission() ? MasterMission()->title : std::string(); }
int32_t MissionModel::LinkType() const { return MasterMission() ? MasterMission()->link_type : 0; }
bool MissionModel::IsOverLimitTime() const {
  // A limit time of 0 stands for no limit and is never over.
  return LimitTime() != 0 && ServerTimeUtility::CheckNotIncludeOverCurrentTime(LimitTime());
}
// Folds "no limit" into 0, which MissionCellRemainSeconds then ignores. The expiry check below
// works on the optional itself instead.
int32_t MissionModel::GetMissionRewardLimitedTime() const { return MissionRewardLimitDate(MasterMission().get()).value_or(0); }
bool MissionModel::IsMissionRewardLimitedTimeExpired() const {
  auto date = MissionRewardLimitDate(MasterMission().get());
  return date && ServerTimeUtility::CheckOverCurrentTime(*date);
}

// ---- MissionScreenModel ----

void MissionScreenModel::SetTabIndex(MissionTabIndex tab) {
  // Selecting the current tab again raises no event. On a real change the index is stored first,
  // so listeners that read the model already see the new tab.
  if (tab == tabIndex_) return;
  tabIndex_ = tab;
  tabIndexChanged_.Invoke(tab);
}

const MissionSet* MissionScreenModel::GetTabIndexMissionSet(MissionTabIndex tab) const {
  // The cast lets the const getter share the slot lookup; nothing is modified, and the result is
  // handed out as const.
  auto* slot = MissionSetSlot(const_cast<MissionScreenModel&>(*this), tab);
  return slot && *slot ? &**slot : nullptr;
}

void MissionScreenModel::StoreMissionList(const ResponseMissionList& response) {
  // A full replacement: a set absent from the response clears the stored one, unlike the overwrite
  // path below, which keeps it.
  DailyMissionSet = response.DailyMissionSet;
  WeeklyMissionSet = response.WeeklyMissionSet;
  RankMissionSet = response.RankMissionSet;
  TermMissionSet = response.TermMissionSet;
}

// Patches a stored set with a partial one. Without an update the target stays as it was, and the
// limit time is taken over even when the update has no mission list.
void MissionScreenModel::OverwriteMissionSet(std::optional<MissionSet>& target, const std::optional<MissionSet>& update) {
  if (!update) return;
  if (!target) target.emplace();
  target->LimitTime = update->LimitTime;
  if (!update->MissionList) return;
  if (!target->MissionList) target->MissionList.emplace();
  for (const MissionInfo& updated : *update->MissionList) {
    auto& list = *target->MissionList;
    auto it = std::find_if(list.begin(), list.end(), [&](const MissionInfo& m) { return m.MissionId == updated.MissionId; });
    // Only missions already in the list are replaced, at their old position. An unknown id is
    // skipped, so an update neither adds nor removes missions.
    if (it != list.end()) *it = updated;
  }
}

void MissionScreenModel::OverwriteAllMissionSets(const std::optional<MissionAllSet>& update) {
  if (!update) return;
  OverwriteMissionSet(DailyMissionSet, update->DailyMissionSet);
  OverwriteMissionSet(WeeklyMissionSet, update->WeeklyMissionSet);
  OverwriteMissionSet(RankMissionSet, update->RankMissionSet);
  OverwriteMissionSet(TermMissionSet, update->TermMissionSet);
}

int32_t MissionScreenModel::GetRemainNoneRewardGetMissionCount(MissionTabIndex tab) const {
  const MissionSet* set = GetTabIndexMissionSet(tab);
  if (!set || !set->MissionList) return 0;
  return static_cast<int32_t>(std::count_if(set->MissionList->begin(), set->MissionList->end(), [](const MissionInfo& m) {
    // Counts everything whose reward hasn't been collected, so cleared missions still waiting for
    // receipt are included along with unfinished ones.
    return m.MissionStatus != static_cast<int32_t>(MissionStatusType::RewardGet);
  }));
}

bool MissionScreenModel::IsDisenableTermMission() const {
  return !TermMissionSet || !TermMissionSet->MissionList || TermMissionSet->MissionList->empty();
}

std::vector<int32_t> MissionScreenModel::ClearCounts() const {
  std::vector<int32_t> counts;
  // The result has four entries in this fixed order, and a missing set contributes 0 instead of
  // being left out, so an index keeps its tab.
  for (MissionTabIndex tab : {MissionTabIndex::Daily, MissionTabIndex::Weekly, MissionTabIndex::Rank, MissionTabIndex::Limited}) {
    const MissionSet* set = GetTabIndexMissionSet(tab);
    int32_t n = 0;
    if (set && set->MissionList)
      for (const MissionInfo& m : *set->MissionList) n += m.MissionStatus == static_cast<int32_t>(MissionStatusType::Clear);
    counts.push_back(n);
  }
  return counts;
}

// ---- cells ----

std::vector<MissionScrollViewCellData> MissionScrollViewCellData::CreateMissionScrollViewCellData(MissionTabIndex tab,
                                                                                                  const MissionSet* set) {
  std::vector<MissionScrollViewCellData> cells;
  if (!set || !set->MissionList) return cells;
  for (const MissionInfo& info : *set->MissionList) cells.push_back({std::make_shared<MissionModel>(info), tab});
  // Sorting by id first and then stably by status keeps the ids ascending within each status.
  // Cleared 5, unfinished 3, collected 2 and cleared 1 end up as 1, 5, 3, 2.
  std::stable_sort(cells.begin(), cells.end(),
                   [](const auto& a, const auto& b) { return a.Model->MissionId() < b.Model->MissionId(); });
  auto rank = [](MissionStatusType s) {
    switch (s) {
      case MissionStatusType::Clear: return 0;
      case MissionStatusType::NoneClear: return 1;
      default: return 2;
    }
  };
  std::stable_sort(cells.begin(), cells.end(),
                   [&](const auto& a, const auto& b) { return rank(a.Model->MissionStatus()) < rank(b.Model->MissionStatus()); });
  return cells;
}

bool IsMissionAllReceiveOpen() { return ServerTimeUtility::CheckOverCurrentTime(std::string(kMissionAllReceiveStartDate)); }

// True as soon as one cleared mission has a reward that hasn't expired. If the only cleared
// missions have expired rewards, the answer is false. The status is tested first, which spares the
// master lookup for the rest.
bool IsMissionAllReceiveInteractable(const MissionSet* set) {
  if (!set || !set->MissionList) return false;
  return std::any_of(set->MissionList->begin(), set->MissionList->end(), [](const MissionInfo& info) {
    if (info.MissionStatus != static_cast<int32_t>(MissionStatusType::Clear)) return false;
    return !MissionModel(info).IsMissionRewardLimitedTimeExpired();
  });
}

// Takes the nearer of the mission's limit and the reward's limit, floored at 0. With limits 1000
// and 700 and now at 400, it is min(600, 300) = 300. The 64-bit difference keeps the subtraction
// from overflowing.
int32_t MissionCellRemainSeconds(const MissionModel& model, int32_t now) {
  int64_t remaining = static_cast<int64_t>(model.LimitTime()) - now;
  int32_t rewardLimit = model.GetMissionRewardLimitedTime();
  if (rewardLimit > 0) remaining = std::min(remaining, static_cast<int64_t>(rewardLimit) - now);
  return static_cast<int32_t>(std::max<int64_t>(remaining, 0));
}

// Picks the largest unit that fits and rounds down, so a day and a half reads as 1 day. Less than
// a minute gives the minute text with 0.
MissionRemainText MissionCellRemainText(int32_t remainingSeconds) {
  if (remainingSeconds >= ServerTimeUtility::DayBySec)
    return {"MissionCellRemainLimitDayText", remainingSeconds / ServerTimeUtility::DayBySec};
  if (remainingSeconds / ServerTimeUtility::HourBySec >= 1)
    return {"MissionCellRemainLimitHourText", remainingSeconds / ServerTimeUtility::HourBySec};
  return {"MissionCellRemainLimitMinuteText", (remainingSeconds / ServerTimeUtility::MinuteBySec) % 60};
}

int32_t MissionTabVoiceNumber(MissionTabIndex tab, int32_t missionRank, bool completed) {
  switch (tab) {
    case MissionTabIndex::Daily: return completed ? 12 : 2;
    case MissionTabIndex::Weekly: return completed ? 13 : 3;
    case MissionTabIndex::Rank:
      if (completed) return 14;
      // Ranks 1 to 8 map to 4 to 11, so rank 3 gives 6; a rank outside that range gives 0. The
      // completed numbers equal those of GetTabMissionCompleteVoiceSuffix, but the fallback there
      // is −1, not 0.
      return missionRank >= 1 && missionRank <= 8 ? 4 + (missionRank - 1) : 0;
    case MissionTabIndex::Limited: return completed ? 16 : 15;
    default: return 0;
  }
}

int32_t GetTabMissionCompleteVoiceSuffix(MissionTabIndex tab) {
  switch (tab) {
    case MissionTabIndex::Daily: return 12;
    case MissionTabIndex::Weekly: return 13;
    case MissionTabIndex::Rank: return 14;
    case MissionTabIndex::Limited: return 16;
    default: return -1;
  }
}

// Gathers unit rewards into one entry per item id, in order of first appearance; other item types
// and entries without a reward are left out. Two entries for one unit with counts 1 and 2 become
// one with count 3, with the level and luck gains summed too. Fields not summed or flagged keep
// the first entry's values.
std::vector<MissionRewardInfo> MergeMissionUnitRewards(const std::vector<MissionRewardInfo>& rewards) {
  std::vector<MissionRewardInfo> merged;
  std::vector<int32_t> entries;  // how many rewards each merged unit gathered
  for (const MissionRewardInfo& reward : rewards) {
    if (!reward.RewardInfo || reward.RewardInfo->ItemType != static_cast<int32_t>(ItemType::Unit)) continue;
    auto it = std::find_if(merged.begin(), merged.end(),
                           [&](const MissionRewardInfo& m) { return m.RewardInfo->ItemId == reward.RewardInfo->ItemId; });
    if (it == merged.end()) {
      MissionRewardInfo first = reward;
      // Flags are normalised to 0 or 1, so later comparisons with 1 see no other value.
      first.IsUnitOverlap = reward.IsUnitOverlap == 1 ? 1 : 0;
      first.IsDuplicateAchievement = reward.IsDuplicateAchievement == 1 ? 1 : 0;
      merged.push_back(first);
      entries.push_back(1);
      continue;
    }
    size_t index = static_cast<size_t>(it - merged.begin());
    ++entries[index];
    it->RewardInfo->Count += reward.RewardInfo->Count;
    it->UpOverdriveLevel += reward.UpOverdriveLevel;
    it->UpLuck += reward.UpLuck;
    it->OverDriveLevelOver += reward.OverDriveLevelOver;
    // The last entry's flag decides, unless the group has more than one entry.
    it->IsUnitOverlap = 1;
    // Once set by any entry of the group, this flag stays set.
    if (reward.IsDuplicateAchievement == 1) it->IsDuplicateAchievement = 1;
  }
  return merged;
}

// Expects an entry from MergeMissionUnitRewards: a unit received twice in one receipt passes the
// overlap test even if neither entry was flagged, because merging sets the flag.
bool IsMissionHaveUnitPopupDue(const MissionRewardInfo& merged) {
  return merged.IsUnitOverlap == 1 && merged.RewardInfo && merged.RewardInfo->SendType == 0;
}

int32_t MissionExpiredCount(int32_t clearedMissionCount, const ResponseMissionGetrewardmulti& response) {
  // A missing list counts as no answers, so every cleared mission is then reported as expired.
  // With 5 cleared and 3 answered, the result is 2.
  int32_t answered = response.MissionRewardInfoList ? static_cast<int32_t>(response.MissionRewardInfoList->size()) : 0;
  return clearedMissionCount - answered;
}

}  // namespace Ludra
