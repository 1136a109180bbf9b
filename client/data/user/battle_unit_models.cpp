#include "client/data/user/battle_unit_models.h"

namespace Ludra {

LudraActiveSkillModel::LudraActiveSkillModel(int32_t skillId, int32_t level, int32_t exp, int32_t limitBreak) {
  kind_ = SkillEnum::SkillType::Active;
  id_ = skillId;
  level_ = level;
  exp_ = exp;
  limitBreak_ = limitBreak;
  auto head = SkillMasterRepository::GetActiveSkill(skillId);
  if (!head) return;
  valid_ = true;
  name_ = head->name;
  ruby_ = head->ruby;
  cost_ = head->cost;
  addSp_ = head->overdrive_add;
  role_ = head->RoleAsEnum();
  options_ = SkillMasterRepository::GetActiveOptionList(skillId, level);
  if (auto lb = SkillLimitBreakConditionsRepository::GetActiveSkillMasterData(skillId, limitBreak)) {
    hpBonus_ = lb->hp_bonus;
    offenseBonus_ = lb->offense_bonus;
    defenseBonus_ = lb->defense_bonus;
    speedBonus_ = lb->speed_bonus;
  }
}

LudraPassiveSkillModel::LudraPassiveSkillModel(int32_t skillId, int32_t level, int32_t exp, int32_t limitBreak) {
  kind_ = SkillEnum::SkillType::Passive;
  id_ = skillId;
  level_ = level;
  exp_ = exp;
  limitBreak_ = limitBreak;
  auto head = SkillMasterRepository::GetPassiveSkill(skillId);
  if (!head) return;
  valid_ = true;
  name_ = head->name;
  ruby_ = head->ruby;
  role_ = head->RoleAsEnum();
  options_ = SkillMasterRepository::GetPassiveOptionList(skillId, level);
  if (auto lb = SkillLimitBreakConditionsRepository::GetPassiveSkillMasterData(skillId, limitBreak)) {
    hpBonus_ = lb->hp_bonus;
    offenseBonus_ = lb->offense_bonus;
    defenseBonus_ = lb->defense_bonus;
    speedBonus_ = lb->speed_bonus;
  }
}

LudraUnitOverdriveModel::LudraUnitOverdriveModel(int32_t overdriveId, int32_t level) {
  kind_ = SkillEnum::SkillType::Overdrive;
  id_ = overdriveId;
  level_ = level;
  auto head = SkillMasterRepository::GetOverdrive(overdriveId);
  if (!head) return;
  valid_ = true;
  name_ = head->name;
  ruby_ = head->ruby;
  options_ = SkillMasterRepository::GetOverdriveOptionList(overdriveId, level);
}

std::vector<std::shared_ptr<LudraUnitActiveSkillModel>> UnitModel::GetActiveSkillModelList() const {
  std::vector<std::shared_ptr<LudraUnitActiveSkillModel>> out;
  for (const auto& s : ActiveSkills)
    if (s && s->Id() != 0 && s->IsValidSkill()) out.push_back(s);
  return out;
}
std::vector<std::shared_ptr<LudraPassiveSkillModel>> UnitModel::GetPassiveSkillModelList() const {
  std::vector<std::shared_ptr<LudraPassiveSkillModel>> out;
  for (const auto& s : PassiveSkills)
    if (s && s->Id() != 0 && s->IsValidSkill()) out.push_back(s);
  return out;
}

}  // namespace Ludra
