/*
 * Copies one limit-break condition row into a flat model of its cost and status bonus. Rows of the
 * active and the passive table pass through one shared fill, so both kinds end up in the same
 * fields. The constructors that take a skill look the row up by id and count first. The readers
 * then reduce the four bonus fields to one value, one type code and one text key.
 */
#include "client/data/user/skill_limit_break_conditions.h"

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/skill_master.h"

namespace Ludra {
using Zel::Common::DebugLog;

namespace {
// Works for both tables only while their row types share these member names; a field added here
// must exist in both.
template <class Row>
void SkillConditionsFill(SkillLimitBreakConditionsModel& m, const Row& r) {
  m.SkillId = r.skill_id;
  m.LimitBreakCount = r.limit_break;
  m.UseLimitBreakMaterialId1 = r.UnitSkillLimitBreakMaterialId1();
  m.UseLimitBreakMaterialCount1 = r.count1;
  m.UseLimitBreakMaterialId2 = r.UnitSkillLimitBreakMaterialId2();
  m.UseLimitBreakMaterialCount2 = r.count2;
  m.UseLimitBreakMaterialId3 = r.UnitSkillLimitBreakMaterialId3();
  m.UseLimitBreakMaterialCount3 = r.count3;
  m.Money = r.money;
  m.HpBonus = r.hp_bonus;
  m.OffenseBonus = r.offense_bonus;
  m.DefenseBonus = r.defense_bonus;
  m.SpeedBonus = r.speed_bonus;
}
}  // namespace

SkillLimitBreakConditionsModel::SkillLimitBreakConditionsModel(const MasterSkillActiveLimitBreakConditions& row) {
  SkillConditionsFill(*this, row);
}

SkillLimitBreakConditionsModel::SkillLimitBreakConditionsModel(const MasterSkillPassiveLimitBreakConditions& row) {
  SkillConditionsFill(*this, row);
}

// SkillId is copied from the row and not from the argument, so a failed lookup leaves it at 0 too.
SkillLimitBreakConditionsModel::SkillLimitBreakConditionsModel(const SkillInfoModel& skill, int32_t limitBreakCount) {
  switch (skill.SkillType()) {
    case SkillEnum::SkillType::Active:
      if (auto row = SkillLimitBreakConditionsRepository::GetActiveSkillMasterData(skill.Id(), limitBreakCount))
        SkillConditionsFill(*this, *row);
      break;
    case SkillEnum::SkillType::Passive:
      if (auto row = SkillLimitBreakConditionsRepository::GetPassiveSkillMasterData(skill.Id(), limitBreakCount))
        SkillConditionsFill(*this, *row);
      break;
    default: break;  // an overdrive has no limit breaks
  }
}

// For a model built with count 3 this reads row 3, while the bonuses that model has summed come
// from rows 1 and 2.
SkillLimitBreakConditionsModel::SkillLimitBreakConditionsModel(const SkillInfoModel& skill)
    : SkillLimitBreakConditionsModel(skill, skill.LimitBreakCount()) {}

// The order must match BonusType, or value and type would describe different statuses: offense 5
// with speed 3 gives 5 here and 2 there.
int32_t SkillLimitBreakConditionsModel::Bonus() const {
  for (int32_t v : {HpBonus, OffenseBonus, DefenseBonus, SpeedBonus})
    if (v != 0) return v;
  return 0;
}

int32_t SkillLimitBreakConditionsModel::BonusType() const {
  if (HpBonus != 0) return 1;
  if (OffenseBonus != 0) return 2;
  if (DefenseBonus != 0) return 3;
  if (SpeedBonus != 0) return 4;
  DebugLog::LogError("SkillLimitBreakConditionsModel: skill " + std::to_string(SkillId) + " limit break " +
                     std::to_string(LimitBreakCount) + " gives no bonus");
  return 0;
}

std::string SkillLimitBreakConditionsModel::BonusTypeString() const {
  switch (BonusType()) {
    case 1: return "StatusHp";
    case 2: return "StatusOffense";
    case 3: return "StatusDefense";
    case 4: return "StatusSpeed";
    default: return "";
  }
}

}  // namespace Ludra
