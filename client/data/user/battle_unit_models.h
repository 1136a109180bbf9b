#pragma once
// The least form of the user-data models a battle reads: skill models over the skill master
// data, a unit's model and its equipment's model as plain values. The user-data layer fills in
// how a unit record becomes these values (level scaling, limit breaks, skill lists).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/data/master/tables/skill_master.h"
#include "client/data/master/tables/unit.records.h"

namespace Ludra {

using SkillOptionModelList = std::vector<std::shared_ptr<SkillOptionDataModelBase>>;

// A skill of a unit or enemy at a level: its head row's values and its option models.
class LudraSkillModelBase {
 public:
  virtual ~LudraSkillModelBase() = default;
  SkillEnum::SkillType Kind() const { return kind_; }
  int32_t Id() const { return id_; }
  const std::string& Name() const { return name_; }
  const std::string& Ruby() const { return ruby_; }
  int32_t Cost() const { return cost_; }
  int32_t AddSp() const { return addSp_; }
  ::Ludra::RoleType RoleType() const { return role_; }
  int32_t SkillLevel() const { return level_; }
  int32_t CurrentExp() const { return exp_; }
  int32_t LimitBreakCount() const { return limitBreak_; }
  // The option models in the skill's order; empty for a skill without details.
  const SkillOptionModelList& OptionList() const { return options_; }
  bool IsValidSkill() const { return valid_; }
  int32_t HpBonus() const { return hpBonus_; }
  int32_t OffenseBonus() const { return offenseBonus_; }
  int32_t DefenseBonus() const { return defenseBonus_; }
  int32_t SpeedBonus() const { return speedBonus_; }
  bool IsElementBurstSkillEffectiveSkill() const { return burstEffective_; }
  void SetIsElementBurstSkillEffectiveSkill(bool v) { burstEffective_ = v; }

 protected:
  SkillEnum::SkillType kind_ = SkillEnum::SkillType::Active;
  int32_t id_ = 0;
  std::string name_;
  std::string ruby_;
  int32_t cost_ = 0;
  int32_t addSp_ = 0;
  ::Ludra::RoleType role_ = ::Ludra::RoleType::None;
  int32_t level_ = 0;
  int32_t exp_ = 0;
  int32_t limitBreak_ = 0;
  SkillOptionModelList options_;
  bool valid_ = false;
  int32_t hpBonus_ = 0, offenseBonus_ = 0, defenseBonus_ = 0, speedBonus_ = 0;
  bool burstEffective_ = false;
};

class LudraActiveSkillModel : public LudraSkillModelBase {
 public:
  LudraActiveSkillModel(int32_t skillId, int32_t level, int32_t exp, int32_t limitBreak);
};

// An active skill bound to a unit (or an enemy).
class LudraUnitActiveSkillModel : public LudraActiveSkillModel {
 public:
  LudraUnitActiveSkillModel(int32_t unitId, int32_t skillId, int32_t level, int32_t exp, int32_t limitBreak)
      : LudraActiveSkillModel(skillId, level, exp, limitBreak), unitId_(unitId) {}
  int32_t UnitId() const { return unitId_; }

 private:
  int32_t unitId_;
};

class LudraPassiveSkillModel : public LudraSkillModelBase {
 public:
  // Skill level 0: not learned.
  LudraPassiveSkillModel(int32_t skillId, int32_t level, int32_t exp, int32_t limitBreak);
};

class LudraUnitOverdriveModel : public LudraSkillModelBase {
 public:
  LudraUnitOverdriveModel(int32_t overdriveId, int32_t level);
};

// A unit's values at its level and limit breaks, as the user-data layer computes them.
struct UnitModel {
  int32_t UnitId = 0;
  int32_t CharacterId = 0;
  int32_t VariationId = 0;
  int32_t VoiceType = 0;
  std::string Title;
  std::string UnitName;
  int32_t Role = 0;
  int32_t Type = 0;
  int32_t AttackGenre = 1;
  int32_t MultiStageRate = 0;
  int32_t Tribe = 0;
  int32_t Weight = 0;
  int32_t ModelSize = 0;
  int32_t DefaultAttackType = 0;
  int32_t Rarity = 1;
  int32_t Level = 1;
  int32_t Hp = 0;
  int32_t Offense = 0;
  int32_t Defense = 0;
  int32_t Speed = 0;
  int32_t OverdriveLevel = 1;
  int32_t HateLimit = 0;
  int32_t WeaponGenreId = 0;
  int32_t AttackRange = 1;
  int32_t WeaponType = 0;
  std::vector<int32_t> ResistElement = std::vector<int32_t>(10, 0);  // by element 0..9
  std::shared_ptr<LudraUnitOverdriveModel> UnitOverDriveModel;
  std::vector<std::shared_ptr<LudraUnitActiveSkillModel>> ActiveSkills;
  std::vector<std::shared_ptr<LudraPassiveSkillModel>> PassiveSkills;

  int32_t Sp() const { return 100 + 25 * (OverdriveLevel - 1 > 0 ? OverdriveLevel - 1 : 0); }
  bool HasOverdrive() const { return UnitOverDriveModel != nullptr; }
  int32_t GetResistElement(int32_t element) const {
    return element >= 0 && element < static_cast<int32_t>(ResistElement.size()) ? ResistElement[static_cast<size_t>(element)] : 0;
  }
  // The non-empty valid skills (element-burst skills are the battle rules' to add).
  std::vector<std::shared_ptr<LudraUnitActiveSkillModel>> GetActiveSkillModelList() const;
  std::vector<std::shared_ptr<LudraPassiveSkillModel>> GetPassiveSkillModelList() const;
};

struct EquipmentInfoModel {
  int32_t CurrentLevelHp = 0;
  int32_t CurrentLevelOffense = 0;
  int32_t CurrentLevelDefense = 0;
  int32_t CurrentLevelSpeed = 0;
  int32_t PassiveSkillId = 0;
  bool HasPassiveSkill() const { return PassiveSkillId != 0; }
};

}  // namespace Ludra
