#pragma once
// What one limit break of a skill costs (up to three materials and gold) and gives (one status
// bonus), from the active or passive skill's condition row of that limit-break count. An
// overdrive skill has no conditions: every value stays 0.
#include <cstdint>
#include <string>

#include "client/data/master/tables/skill.records.h"
#include "client/data/user/battle_unit_models.h"

namespace Ludra {

struct SkillLimitBreakConditionsModel {
  int32_t SkillId = 0;
  int32_t LimitBreakCount = 0;
  int32_t LimitBreakMax = 0;  // set by no constructor
  int32_t UseLimitBreakMaterialId1 = 0, UseLimitBreakMaterialCount1 = 0;
  int32_t UseLimitBreakMaterialId2 = 0, UseLimitBreakMaterialCount2 = 0;
  int32_t UseLimitBreakMaterialId3 = 0, UseLimitBreakMaterialCount3 = 0;
  int32_t Money = 0;
  int32_t HpBonus = 0, OffenseBonus = 0, DefenseBonus = 0, SpeedBonus = 0;

  SkillLimitBreakConditionsModel() = default;
  explicit SkillLimitBreakConditionsModel(const MasterSkillActiveLimitBreakConditions& row);
  explicit SkillLimitBreakConditionsModel(const MasterSkillPassiveLimitBreakConditions& row);
  // The skill's row of `limitBreakCount` (none found: all 0).
  SkillLimitBreakConditionsModel(const SkillInfoModel& skill, int32_t limitBreakCount);
  // The row of the skill's own count: the one its next limit break pays for.
  explicit SkillLimitBreakConditionsModel(const SkillInfoModel& skill);

  // The first non-zero bonus in the order hp, offense, defense, speed (0 when none).
  int32_t Bonus() const;
  // 1 hp, 2 offense, 3 defense, 4 speed; 0 and logged when no bonus is set.
  int32_t BonusType() const;
  // The localisation key of that status's name; empty and logged when no bonus is set.
  std::string BonusTypeString() const;
};

}  // namespace Ludra
