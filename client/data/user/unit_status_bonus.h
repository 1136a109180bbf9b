#pragma once
// The bonuses on a unit's statuses, added to running totals always in this order: the party
// leader's achievement bonus (party slots only), the unit's skill bonus, the closeness-maximum
// bonus (offense and defense only, from the unit's own base values, so earlier bonuses do not
// raise it).
#include <cstdint>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "client/net/messages/inventory.records.h"

namespace Ludra {

struct UnitStatusBonusCalculator {
  // Achievement bonus effect type and statuses of the status bonus.
  static constexpr int32_t StatusUp = 1;
  static constexpr int32_t HpUp = 1, AtkUp = 2, DefenseUp = 3, SpeedUp = 4;

  // The sum of `BonusEffectCount` over the achievements of `achievementList` (null: the player's
  // own) whose master effect type and status match; 0 when none match.
  static int32_t GetAchievementBonusEffectValue(int32_t effectType, int32_t effectStatus,
                                                const std::vector<AchievementInfo>* achievementList);
  static void AddAchievementPartyLeaderBonusUnitStatus(const std::vector<AchievementInfo>* achievementList, int32_t& hp,
                                                       int32_t& offense, int32_t& defense, int32_t& speed);
  static void AddSkillBonusUnitStatus(const UnitStatusValues& bonus, int32_t& hp, int32_t& offense, int32_t& defense,
                                      int32_t& speed);
  // Only at closeness level 17 of a character with friendship: floor(p / 100 × base) with p the
  // game config's percentage, in single precision. `characterInfo` null: the player's record of
  // `characterId` (none: no bonus).
  static void AddFriendlyMaxBonusUnitStatus(int32_t characterId, const UnitModel& unit, int32_t& offense, int32_t& defense,
                                            const CharacterInfo* characterInfo = nullptr);
};

}  // namespace Ludra
