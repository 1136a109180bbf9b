#pragma once
// Title bonus arithmetic and which titles may be listed. Fixed status boosts, attribute boosts
// and tribe killers of the same kind add up; experience and other bonuses do not stack (the
// best title counts). Ratio values are stored in ten-thousandths.
#include <cstdint>
#include <vector>

#include "client/data/master/tables/mission.records.h"
#include "client/net/messages/inventory.records.h"

namespace Ludra {

class AchievementBonusCalculator {
 public:
  static constexpr int32_t AchievementBonusRatioDividedValue = 10000;

  // Sum of `effect_count` over the titles (default: the player's) whose bonus has this type and
  // status. Titles or bonus rows the master lacks count for nothing.
  static int32_t GetAchievementBonusEffectValue(int32_t effectType, int32_t effectStatus,
                                                const std::vector<AchievementInfo>* achievements = nullptr);
  // The largest such `effect_count`; 0 when none matches.
  static int32_t GetAchievementBonusEffectMaxValue(int32_t effectType, int32_t effectStatus,
                                                   const std::vector<AchievementInfo>* achievements = nullptr);
  // Attribute boosts and tribe killers: the sum / 10000; leader experience and other bonuses:
  // the maximum / 10000; any other type is logged and gives 0.
  static float GetAchievementBonusEffectPercentValue(int32_t effectType, int32_t effectStatus,
                                                     const std::vector<AchievementInfo>* achievements = nullptr);
};

// A block of the bonus effect list: the leader block always, the player block only for a player
// with a player bonus.
struct AchievementBonusEffectCellData {
  static constexpr int32_t LeaderBlock = 0;
  static constexpr int32_t PlayerBlock = 1;
  static constexpr float RowPitch = 41.0f;
  static constexpr float LeaderBaseHeight = 278.0f;
  static constexpr float LeaderExtraSpace = 20.0f;
  int32_t Type = LeaderBlock;

  static std::vector<AchievementBonusEffectCellData> CreateCellDataList(bool hasPlayerBonus);
  // Leader: 278 + 41 per extra row, 20 more with any; player: 41 + 41 per row.
  static float BlockHeight(int32_t type, int32_t rows);
};

class AchievementDisplayRule {
 public:
  // No title: false. Empty open date: open. Else the open date's Unix seconds must have been
  // reached by the server time; a date that is not a number never opens.
  static bool IsOpen(const MasterAchievement* achievement);
  // Open, and owned when the title is hidden until obtained (`HasDisplayFlg`).
  static bool CanDisplay(const MasterAchievement* achievement, bool isGot);
};

}  // namespace Ludra
