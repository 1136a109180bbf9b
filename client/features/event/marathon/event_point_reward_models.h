#pragma once
// What the point reward views show, built from the master rows and the quest result's records:
// the reward list's rows (reached or not) with the threshold it opens at, and the all-reward
// popup's contents for a marathon event and for a world raid.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/data/master/tables/event_master.h"
#include "client/data/user/item_models.h"
#include "client/net/messages/event.records.h"
#include "client/net/messages/quest.records.h"

namespace Ludra {

struct MarathonPointRewardCellData {
  int32_t RewardId = 0;
  int32_t ItemType = 0;
  int32_t NeedPoint = 0;
  std::string RewardName;
  int32_t RewardCount = 0;
  bool IsGet = false;
  int32_t MedalId = 0;  // 0 for a point event
};

struct MarathonPointRewardList {
  std::vector<MarathonPointRewardCellData> Cells;
  // The last reached row in table order; the list scrolls to it only from index 1 on.
  int32_t ScrollIndex = 0;
};

struct EventPointRewardCellData {
  int32_t PointValue = 0;
  RewardInfoModel RewardModel;
  int32_t MedalId = 0;
};

// The all-reward popup's contents.
struct EventPointAllRewardContents {
  static constexpr const char* PrefabPath = "EventPointAllRewardPopup";
  static constexpr const char* WorldRaidPrefabPath = "WorldRaidPointAllRewardPopup";
  static constexpr float OneCellPositionAddY = -40.0f;

  std::string TotalPointText;
  // Empty with the next text hidden.
  std::optional<std::string> NextRewardPointText;
  std::vector<EventPointRewardCellData> Cells;
  // How far the list moves down: 40 units with exactly one reward.
  float ScrollRootAddY = 0;
  bool HiddenPresentBoxText = false;
  // The total count label's key; empty for the world raid (the template's own label stays).
  std::string TotalCountLabelKey;

  // The rewards just reached in a marathon event; the next threshold is the smallest above the
  // last record's.
  static EventPointAllRewardContents ForEvent(const std::vector<LimitedEventPointRewardInfo>& rewards, int32_t totalPoint);
  // A world raid's rewards; a next point below 1 shows "--".
  static EventPointAllRewardContents ForWorldRaid(const std::vector<RaidPointRewardInfo>& rewards, int32_t totalPoint,
                                                  int32_t nextPoint);
};

struct EventPointRewardRules {
  // Every point reward row of the event in table order, reached at `point` or more.
  static MarathonPointRewardList CreatePointRewardList(int32_t eventId, int32_t point, int32_t medalId,
                                                       const std::function<std::string(int32_t, int32_t)>& itemName);
};

}  // namespace Ludra
