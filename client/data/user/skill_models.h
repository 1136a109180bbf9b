#pragma once
// The one view of a skill that unit models, detail popups and battle set-up read: the skill's head
// row, its level, experience and limit break, the status bonuses its limit breaks grant, and its
// option list with the questions asked of it (primary option, target, element charge and burst).
// A skill whose head row or any option's effect row is missing is not valid; callers filter on
// IsValidSkill.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/data/master/tables/skill_master.h"

namespace Ludra {

using SkillOptionModelList = std::vector<std::shared_ptr<SkillOptionDataModelBase>>;

class LudraActiveSkillModel;

// What a skill option does, read from its effect row.
struct SkillOptionQuery {
  // False when the option's effect row is missing (or the id names no effect table).
  static bool IsValidOption(const SkillOptionDataModelBase& option);
  // None when the effect id names no effect kind.
  static std::optional<SkillEnum::EffectParamType> EffectParamType(const SkillOptionDataModelBase& option);
  // The effect row's target (a damage row's "myself, may die" reads as myself); steal options aim
  // at the enemy, kinds without a target column at the user.
  static SkillEnum::Target Target(const SkillOptionDataModelBase& option);
  static SkillEnum::ElementChargeKind ElementChargeKind(const SkillOptionDataModelBase& option);
  static int32_t ElementChargeLevel(const SkillOptionDataModelBase& option);
  static int32_t ElementChargeCounterActiveSkillId(const SkillOptionDataModelBase& option);
  static int32_t ElementBurstLevel(const SkillOptionDataModelBase& option);
  static int32_t ElementBurstEffectiveActiveSkillId(const SkillOptionDataModelBase& option);
  static int32_t ParameterId(const SkillOptionDataModelBase& option);
};

// A skill of a unit or enemy at a level: its head row's values and its option models.
class LudraSkillModelBase {
 public:
  virtual ~LudraSkillModelBase() = default;

  virtual bool IsValidSkill() const;
  bool IsElementBurstSkillEffectiveSkill() const { return burstEffective_; }
  void SetIsElementBurstSkillEffectiveSkill(bool v) { burstEffective_ = v; }
  virtual SkillEnum::SkillType SkillType() const = 0;
  SkillEnum::SkillType Kind() const { return SkillType(); }
  virtual int32_t Id() const { return id_; }
  virtual const std::string& Name() const { return name_; }
  virtual const std::string& Ruby() const { return ruby_; }
  virtual std::string Description() const { return description_; }
  virtual int32_t Cost() const { return cost_; }
  virtual ::Ludra::RoleType RoleType() const { return role_; }
  virtual int32_t AddSp() const { return addSp_; }

  int32_t SkillLevel() const { return level_; }
  void SetSkillLevel(int32_t v) { level_ = v; }
  int32_t CurrentExp() const { return exp_; }
  void SetCurrentExp(int32_t v) { exp_ = v; }
  int32_t LimitBreakCount() const { return limitBreak_; }
  void SetLimitBreakCount(int32_t v) { limitBreak_ = v; }
  int32_t HpBonus() const { return hpBonus_; }
  int32_t OffenseBonus() const { return offenseBonus_; }
  int32_t DefenseBonus() const { return defenseBonus_; }
  int32_t SpeedBonus() const { return speedBonus_; }
  void SetHpBonus(int32_t v) { hpBonus_ = v; }
  void SetOffenseBonus(int32_t v) { offenseBonus_ = v; }
  void SetDefenseBonus(int32_t v) { defenseBonus_ = v; }
  void SetSpeedBonus(int32_t v) { speedBonus_ = v; }

  // The option models in the skill's order; never null, empty for a skill without details.
  const SkillOptionModelList& OptionList() const { return options_; }
  void SetOptionList(SkillOptionModelList list) { options_ = std::move(list); }
  // Refill OptionList from the master rows of (id, level) of one kind; the active fill also takes
  // the head row's direction, camera work and range.
  void CacheActiveSkillOption(int32_t id, int32_t level);
  void CachePassiveSkillOption(int32_t id, int32_t level);
  void CacheOverdriveOption(int32_t id, int32_t level);
  int32_t SkillDirectionId() const { return skillDirectionId_; }
  void SetSkillDirectionId(int32_t v) { skillDirectionId_ = v; }
  int32_t CameraWork() const { return cameraWork_; }
  void SetCameraWork(int32_t v) { cameraWork_ = v; }
  int32_t AttackRange() const { return attackRange_; }
  void SetAttackRange(int32_t v) { attackRange_ = v; }

  // The first option; a self-aimed damage option gives way to the first later enemy-aimed one.
  std::shared_ptr<SkillOptionDataModelBase> PrimaryOption() const;
  // Buddy when any option aims at a buddy, else the primary option's target.
  SkillEnum::Target TargetType() const;
  bool CheckSkillOptionByType(SkillEnum::EffectParamType type) const;
  bool IsElementChargeSkill() const { return CheckSkillOptionByType(SkillEnum::EffectParamType::ElementCharge); }
  bool IsElementBurstSkill() const { return CheckSkillOptionByType(SkillEnum::EffectParamType::ElementBurst); }
  SkillEnum::ElementChargeKind ElementChargeKind() const;
  int32_t ElementChargeMaxLevel() const;
  SkillOptionModelList ElementBurstEffectiveOptionList() const;
  // The effect skill of the burst option with the highest level not above `level` (the first of
  // equal levels); none when no option qualifies.
  std::shared_ptr<LudraActiveSkillModel> GetElementBurstEffectiveSkill(int32_t level) const;
  // The same walk over the element charge options and their counter skills.
  std::shared_ptr<LudraActiveSkillModel> GetElementChargeCounterActiveSkill(int32_t level) const;

 protected:
  // Fills the option list (and, for active skills, direction, camera work and range) of the kind.
  LudraSkillModelBase(SkillEnum::SkillType kind, int32_t id, int32_t level);
  template <class Row>
  void AddLimitBreakBonuses(const std::vector<std::shared_ptr<const Row>>& rows);
  // Takes the head row's texts and the arguments; false (logged) without a head row, when level,
  // experience, limit break and bonuses stay 0.
  template <class Master>
  bool TakeMaster(const Master& master, const char* missingText, int32_t skillId, int32_t level, int32_t exp, int32_t limitBreak);

  int32_t id_ = 0;
  std::string name_;
  std::string ruby_;
  std::string description_;
  int32_t cost_ = 0;
  int32_t addSp_ = 0;
  ::Ludra::RoleType role_ = ::Ludra::RoleType::None;
  int32_t level_ = 0;
  int32_t exp_ = 0;
  int32_t limitBreak_ = 0;
  bool hasMaster_ = false;
  SkillOptionModelList options_;
  int32_t skillDirectionId_ = 0, cameraWork_ = 0, attackRange_ = 0;
  int32_t hpBonus_ = 0, offenseBonus_ = 0, defenseBonus_ = 0, speedBonus_ = 0;
  bool burstEffective_ = false;
};

class LudraActiveSkillModel : public LudraSkillModelBase {
 public:
  LudraActiveSkillModel(int32_t skillId, int32_t level, int32_t exp, int32_t limitBreak);
  SkillEnum::SkillType SkillType() const override { return SkillEnum::SkillType::Active; }
  bool IsValidSkill() const override { return hasMaster_ && LudraSkillModelBase::IsValidSkill(); }
  const MasterActiveSkillModel& MasterModel() const { return master_; }
  int32_t SkillRange() const { return master_.SkillRange(); }

 private:
  MasterActiveSkillModel master_;
};

// An active skill bound to a unit (or an enemy).
class LudraUnitActiveSkillModel : public LudraActiveSkillModel {
 public:
  LudraUnitActiveSkillModel(int32_t unitId, int32_t skillId, int32_t level, int32_t exp, int32_t limitBreak)
      : LudraActiveSkillModel(skillId, level, exp, limitBreak), unitId_(unitId) {}
  int32_t UnitId() const { return unitId_; }
  void SetUnitId(int32_t v) { unitId_ = v; }

 private:
  int32_t unitId_;
};

class LudraPassiveSkillModel : public LudraSkillModelBase {
 public:
  // Skill level 0: not learned.
  LudraPassiveSkillModel(int32_t skillId, int32_t level, int32_t exp, int32_t limitBreak);
  SkillEnum::SkillType SkillType() const override { return SkillEnum::SkillType::Passive; }
  bool IsValidSkill() const override { return hasMaster_ && LudraSkillModelBase::IsValidSkill(); }
  int32_t Cost() const override { return 0; }
  int32_t AddSp() const override { return 0; }
  const PassiveSkillMasterModel& MasterModel() const { return master_; }

 private:
  PassiveSkillMasterModel master_;
};

class LudraOverdriveModel : public LudraSkillModelBase {
 public:
  LudraOverdriveModel(int32_t overdriveId, int32_t level);
  SkillEnum::SkillType SkillType() const override { return SkillEnum::SkillType::Overdrive; }
  bool IsValidSkill() const override { return row_ && LudraSkillModelBase::IsValidSkill(); }
  int32_t Cost() const override { return 0; }
  ::Ludra::RoleType RoleType() const override { return ::Ludra::RoleType::None; }
  int32_t AddSp() const override { return 0; }
  // The description of the level (1 to 5); any other level shows the first.
  std::string Description() const override { return GetDescription(); }
  std::string GetDescription() const;
  const std::shared_ptr<const MasterOverdrive>& MasterData() const { return row_; }
  int32_t OverdriveLevel() const { return level_; }
  void SetOverdriveLevel(int32_t v) { level_ = v; }

 private:
  std::shared_ptr<const MasterOverdrive> row_;
};

class LudraUnitOverdriveModel : public LudraOverdriveModel {
 public:
  LudraUnitOverdriveModel(int32_t unitId, int32_t overdriveId, int32_t level)
      : LudraOverdriveModel(overdriveId, level), unitId_(unitId) {}
  // An overdrive without an owner (an enemy's, or one the battle builds by id).
  LudraUnitOverdriveModel(int32_t overdriveId, int32_t level) : LudraUnitOverdriveModel(0, overdriveId, level) {}
  int32_t UnitId() const { return unitId_; }
  void SetUnitId(int32_t v) { unitId_ = v; }

 private:
  int32_t unitId_;
};

}  // namespace Ludra
