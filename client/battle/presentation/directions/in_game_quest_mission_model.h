#pragma once
// The episode's missions in the player result: which were cleared before this battle, which now,
// and what the treasure box does, with the order in which the stars light. The group's views and
// tweens read it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/data/user/episode_info_models.h"
#include "client/data/user/item_models.h"

namespace Ludra {

class InGameQuestMissionGroupModel {
 public:
  enum class ClearStatusType : int32_t { NotClear = 0, CurrentClear = 1, AlreadyClear = 2 };
  struct MissionData {
    ClearStatusType ClearStatus = ClearStatusType::NotClear;
    std::string MissionText;
  };
  struct BoxData {
    ClearStatusType ClearStatus = ClearStatusType::NotClear;
    // `Wooden` 1, `Silver` 2, `Golden` 3.
    int32_t BoxType = 0;
    std::shared_ptr<RewardInfoModel> Reward;
  };

  std::vector<MissionData> MissionDataList;
  BoxData Box;

  // The missions of the episode by its evaluation ids (texts from the evaluation master), the
  // box's status and reward. A world raid has none.
  void SetMission(const EpisodeInfoModelBase* before, const EpisodeInfoModelBase* after, bool isWorldRaid);
  // All cleared before: AlreadyClear; all cleared now or before: CurrentClear; else NotClear. No
  // missions at all count as cleared before.
  ClearStatusType GetTreasureBoxlClearStatus() const;

  // The clear sequence: the missions cleared now, in list order, each lighting its star with the
  // last-clear sound once the cleared count passes two; then the box opens (cleared now), shakes
  // (not cleared) or stays as it stood (cleared before).
  struct ClearStep {
    size_t MissionIndex = 0;
    bool IsLastClear = false;
  };
  enum class BoxStep : int32_t { None = 0, Open = 1, Unopen = 2 };
  std::vector<ClearStep> ClearSteps() const;
  BoxStep BoxClearStep() const;

  // The rows the view's slots take: one per mission up to the slot count; missions beyond the
  // slots make no row (logged).
  static size_t RowCount(size_t missionCount, size_t slotCount);
};

}  // namespace Ludra
