#pragma once
// The mission screen's data: the four mission sets and the current tab, one mission with its
// master row, the cell list of a tab, and the rules the screen and its cells decide by (cell order,
// remaining-time text, tab voices, the receive-all button, merging unit rewards of a bulk receipt).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/util/event.h"
#include "client/data/master/tables/mission.records.h"
#include "client/net/messages/present.records.h"
#include "client/screens/screen_presenter_base.h"

namespace Ludra {

enum class MissionStatusType : int32_t { NoneClear = 0, Clear = 1, RewardGet = 2 };

class MissionModel {
 public:
  explicit MissionModel(MissionInfo info) : info_(std::move(info)) {}

  int32_t MissionId() const { return info_.MissionId; }
  MissionStatusType MissionStatus() const { return static_cast<MissionStatusType>(info_.MissionStatus); }
  int32_t ProgressValue() const { return info_.ProgressValue; }
  int32_t LimitTime() const { return info_.LimitTime; }

  // Looked up by id on first use and kept; null when the master lacks the mission.
  const std::shared_ptr<const Ludra::MasterMission>& MasterMission() const;
  int32_t ProgressMax() const;
  // ProgressValue / ProgressMax; 0 for a target of 0.
  float Progress() const;
  std::string Title() const;
  int32_t LinkType() const;
  bool IsLink() const { return LinkType() != 0; }
  // A limit that is set and lies before the server time.
  bool IsOverLimitTime() const;
  // The Unix seconds a time-limited reward item expires at (event gacha tickets of limit type 2,
  // stamina items of limit type 3); 0 for none.
  int32_t GetMissionRewardLimitedTime() const;
  bool IsMissionRewardLimitedTimeExpired() const;

 private:
  MissionInfo info_;
  mutable std::optional<std::shared_ptr<const Ludra::MasterMission>> master_;
};

class MissionScreenModel : public ScreenModelBase {
 public:
  enum class MissionTabIndex : int32_t { None = -1, Daily = 0, Weekly = 1, Rank = 2, Limited = 3 };

  std::optional<MissionSet> DailyMissionSet;
  std::optional<MissionSet> WeeklyMissionSet;
  std::optional<MissionSet> RankMissionSet;
  std::optional<MissionSet> TermMissionSet;

  MissionTabIndex TabIndex() const { return tabIndex_; }
  // Writes the tab and notifies the subscribers, only on a change.
  void SetTabIndex(MissionTabIndex tab);
  Zel::Common::Event<MissionTabIndex>& OnTabIndexChanged() { return tabIndexChanged_; }

  // The set shown on a tab; null for a missing set or a value that is no tab.
  const MissionSet* GetTabIndexMissionSet(MissionTabIndex tab) const;
  const MissionSet* GetCurrentTabIndexMissionSet() const { return GetTabIndexMissionSet(tabIndex_); }

  // The four sets of a list answer, replaced whole.
  void StoreMissionList(const ResponseMissionList& response);
  // Without an update nothing changes; else the limit time is the update's and each updated
  // mission replaces, in place, the first target mission of its id (unknown ones are dropped).
  static void OverwriteMissionSet(std::optional<MissionSet>& target, const std::optional<MissionSet>& update);
  void OverwriteAllMissionSets(const std::optional<MissionAllSet>& update);

  // The missions of a tab not yet received; none of a missing set.
  int32_t GetRemainNoneRewardGetMissionCount(MissionTabIndex tab) const;
  // The limited tab is disabled while its set is missing or empty.
  bool IsDisenableTermMission() const;
  // The tab badges: the cleared missions of the daily, weekly, rank and term sets.
  std::vector<int32_t> ClearCounts() const;

 private:
  MissionTabIndex tabIndex_ = MissionTabIndex::None;
  Zel::Common::Event<MissionTabIndex> tabIndexChanged_;
};

using MissionTabIndex = MissionScreenModel::MissionTabIndex;

struct MissionScrollViewCellData {
  std::shared_ptr<MissionModel> Model;
  MissionTabIndex TabIndex = MissionTabIndex::None;

  // One cell per mission: by id, then stably cleared first, not cleared next, received last.
  static std::vector<MissionScrollViewCellData> CreateMissionScrollViewCellData(MissionTabIndex tab, const MissionSet* set);
};

// The fixed date from which the receive-all button exists ("2020/2/26 00:00:00", server time).
inline constexpr const char* kMissionAllReceiveStartDate = "2020/2/26 00:00:00";
bool IsMissionAllReceiveOpen();
// Once open: the button is interactable exactly when a cleared mission's reward has not expired.
bool IsMissionAllReceiveInteractable(const MissionSet* set);

// Remaining seconds of a limited-tab cell: to the mission's limit, or to its reward's expiry when
// that comes first; never below 0.
int32_t MissionCellRemainSeconds(const MissionModel& model, int32_t now);
// Whole days from 86,400 s, else whole hours from 3,600 s, else the minutes of the hour.
struct MissionRemainText {
  std::string Key;
  int32_t Value = 0;
};
MissionRemainText MissionCellRemainText(int32_t remainingSeconds);

// The navigator's voice number of a tab: daily 2/12, weekly 3/13, rank 4..11 by mission rank 1..8
// (0 for other ranks)/14, limited 15/16 (not completed/completed); 0 for any other value.
int32_t MissionTabVoiceNumber(MissionTabIndex tab, int32_t missionRank, bool completed);
// The completion voice suffix: 12, 13, 14, 16 for tabs 0 to 3, else -1.
int32_t GetTabMissionCompleteVoiceSuffix(MissionTabIndex tab);

// The unit rewards of a bulk receipt, one per unit in the order of first appearance: counts,
// overdrive levels, luck and overdrive-over summed, overlap when the last entry overlaps or the
// unit came more than once, duplicate title when any entry has one.
std::vector<MissionRewardInfo> MergeMissionUnitRewards(const std::vector<MissionRewardInfo>& rewards);
// Whether a merged unit reward opens a have-unit popup (overlapping and not sent to the box).
bool IsMissionHaveUnitPopupDue(const MissionRewardInfo& merged);
// Missions sent less rewards answered: the rewards that had expired.
int32_t MissionExpiredCount(int32_t clearedMissionCount, const ResponseMissionGetrewardmulti& response);

}  // namespace Ludra
