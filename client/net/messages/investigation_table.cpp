// The client-wide table of running investigations and their return times.
#include <algorithm>
#include <array>
#include <map>

#include "client/core/log/debug_log.h"
#include "client/net/messages/investigation.records.h"
#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {

using Entry = ResponseInvestigationTop::ReturnTimeDataType;
// Slot numbers run from 1 to 3 in the infos, while positions in returnTimes run from 0 to 2.
constexpr int kSlots = 3;
// Units returning within this many seconds of an earlier return need no notice of their own.
constexpr int64_t kGroupSeconds = 5 * 60;

struct Table {
  std::map<int32_t, InvestigationInfo> infos;  // by slot number 1 to 3
  std::array<Entry, kSlots> returnTimes{};
};
Table& T() {
  static engine::RunResetValue<Table> t;
  return *t;
}

// The first pair of brackets fetches the hook and the second calls it.
int64_t Now() { return SharedRecordServices::CurrentServerUnixTime()(); }

// Puts the info in its slot and sets the slot's return time; false (logged) for a number
// outside the three slots, which would otherwise write past the table.
bool Put(const InvestigationInfo& info) {
  if (info.No < 1 || info.No > kSlots) {
    Zel::Common::DebugLog::LogError("Investigation: slot number " + std::to_string(info.No) +
                                    " is outside 1 to 3; the info is not kept");
    return false;
  }
  Table& t = T();
  t.infos[info.No] = info;
  // Slot 2 with 90 seconds left at time 1000 is stored at position 1 with the return time 1090.
  t.returnTimes[info.No - 1] = Entry{info.No - 1, Now() + info.CompleteRemainSeconds};
  return true;
}

// Keeps the first return time of each group and sets the others in it to the minimum time. A group
// is measured from its first member, not from one member to the next: of 1000, 1200 and 1400, the
// 1200 is within 300 of 1000 and is cleared, while 1400 starts a group of its own. A difference of
// exactly 300 still belongs to the group.
void CheckReturnTimes() {
  Table& t = T();
  std::array<Entry, kSlots> sorted = t.returnTimes;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.Time < b.Time; });
  int i = 0;
  while (i < kSlots) {
    int last = i;
    for (int j = i + 1; j < kSlots; ++j)
      // Compared without subtracting: an empty entry holds the minimum time.
      if (sorted[j].Time <= sorted[i].Time + kGroupSeconds) last = j;
    for (int j = i + 1; j <= last; ++j) sorted[j].Time = ResponseInvestigationTop::kMinTime;
    i = last > i ? last + 1 : i + 1;
  }
  // Sorting mixed up the slots, so Index leads each time back to its own position.
  for (const Entry& e : sorted) t.returnTimes[e.Index].Time = e.Time;
}

}  // namespace

void ResponseInvestigationTop::Clear() {
  T().infos.clear();
  T().returnTimes = {};
}

void ResponseInvestigationTop::UpdateInvestigationingUnitIdListShared(const InvestigationInfo& info) {
  if (Put(info)) CheckReturnTimes();
}

// Slots that infos does not name keep what they held. Grouping waits until every info is in, so
// that it compares the new times with each other.
void ResponseInvestigationTop::ReplaceInvestigaitonUnitIdListShared(const std::vector<InvestigationInfo>& infos) {
  for (const auto& info : infos) Put(info);
  CheckReturnTimes();
}

// Matches values to slots by position, the first value being slot 1, and ignores values beyond the
// third. The infos are not touched. The time is read once, so all values count from the same
// moment.
void ResponseInvestigationTop::SetInvestigationReturnTime(const std::vector<int32_t>& remainSeconds) {
  int64_t now = Now();
  for (size_t i = 0; i < remainSeconds.size() && i < kSlots; ++i)
    T().returnTimes[i] = Entry{static_cast<int32_t>(i), now + remainSeconds[i]};
  CheckReturnTimes();
}

// Gives three values in slot order; an empty slot, or one grouped under an earlier return, shows
// the minimum time.
std::vector<int64_t> ResponseInvestigationTop::InvestigationReturnTimeList() {
  std::vector<int64_t> times;
  for (const Entry& e : T().returnTimes) times.push_back(e.Time);
  return times;
}

std::optional<InvestigationInfo> ResponseInvestigationTop::GetInvestigationInfoShared(int32_t no) {
  auto it = T().infos.find(no);
  if (it == T().infos.end()) return std::nullopt;
  return it->second;
}

std::vector<InvestigationInfo> ResponseInvestigationTop::InvestigationInfoListShared() {
  std::vector<InvestigationInfo> list;
  for (const auto& [no, info] : T().infos) list.push_back(info);
  return list;
}

// Joins the lists in slot order without removing duplicates; a slot without a list adds nothing.
std::vector<int32_t> ResponseInvestigationTop::InvestigationingUnitIdListShared() {
  std::vector<int32_t> ids;
  for (const auto& [no, info] : T().infos)
    if (info.InvestigationingUnitIdList)
      ids.insert(ids.end(), info.InvestigationingUnitIdList->begin(), info.InvestigationingUnitIdList->end());
  return ids;
}

std::vector<int32_t> ResponseInvestigationTop::AvailableUnitIdListShared() {
  std::vector<int32_t> ids;
  for (const auto& [no, info] : T().infos)
    if (info.AvailableUnitIdList) ids.insert(ids.end(), info.AvailableUnitIdList->begin(), info.AvailableUnitIdList->end());
  return ids;
}

MypageInvestigationInfo ResponseInvestigationTop::GetMypageInvestigationInfo() {
  MypageInvestigationInfo summary;
  summary.InvestigationingCount = 0;
  summary.InvestigationCompleteCount = 0;
  // The list must exist before the loop adds to it, and an empty table then gives an empty list,
  // not an absent one.
  summary.InvestigationStatusList = std::vector<int32_t>{};
  for (const auto& [no, info] : T().infos) {
    // Statuses other than 1 and 2 are in neither count but still appear in the list. Statuses 1, 2
    // and 0 give one of each count and a list of three.
    if (info.Status == 1) ++summary.InvestigationingCount;
    if (info.Status == 2) ++summary.InvestigationCompleteCount;
    summary.InvestigationStatusList->push_back(info.Status);
  }
  return summary;
}

}  // namespace Ludra
