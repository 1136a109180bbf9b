#pragma once
// The battle view of a skill option: its strength by level or SP, its effect parameter (what the
// option does, read from its effect row), its trigger, stun, hate and pile values. The option
// rows themselves come from the skill master data; this layer adds the battle arithmetic.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "client/battle/rules/skill_enum.h"
#include "client/data/master/tables/skill_master.h"

namespace Ludra {

// What a status entry made from an effect needs of it. A model implements the views that fit its
// kind; the base hands them out (nothing when the model lacks the view).
class IUnitStatus {
 public:
  virtual ~IUnitStatus() = default;
  virtual int32_t StatusKind() const = 0;
  // -1: not limited by turns.
  virtual int32_t Turn() const = 0;
  // -1: not limited by count.
  virtual int32_t EffectCount() const = 0;
  virtual bool IsPassive() const = 0;
};

class IBuffDebuffStatus {
 public:
  virtual ~IBuffDebuffStatus() = default;
  // The limit row of the effect's limit group; 100 when the effect row or the limit row is missing.
  virtual int32_t LimitValue() const = 0;
};

class IOverrapStatus {
 public:
  virtual ~IOverrapStatus() = default;
  virtual int32_t StatusKind() const = 0;
  virtual int32_t OverrapCount() const = 0;
  virtual int32_t MaxOverrap() const = 0;
  // Only high regeneration climbs by overlap levels.
  virtual bool IsOverrapStatus() const = 0;
};

class IStepUpStatus {
 public:
  virtual ~IStepUpStatus() = default;
  virtual int32_t StatusKind() const = 0;
  virtual int32_t StepCount() const = 0;
  virtual int32_t MaxStepCount() const = 0;
  virtual int32_t LimitEffectCount() const = 0;
  virtual int32_t Priority() const = 0;
  // Only a curse climbs by steps.
  virtual bool IsStepUpStatus() const = 0;
};

class ActiveEffectDamageDataModel;
class ActiveEffectRecoverDataModel;
class AcitveEffectBuffDataModel;
class PassiveEffectBuffDataModel;
class ActiveEffectDebuffDataModel;
class PassiveEffectDebuffDataModel;
class ActiveEffectAdvantageDataModel;
class PassiveEffectAdvantageDataModel;
class ActiveEffectAbnormalDataModel;
class PassiveEffectAbnormalDataModel;
class ActiveEffectStealDataModel;
class ActiveEffectElementCharge;
class ActiveEffectElementBurst;
class ActiveEffectDispelDataModel;

// What an option does, read from its effect row: one model class for each effect kind. Members
// that only some kinds have live on those kinds' classes (reached through To...) or on the
// status views.
class SkillEffectParameterBase {
 public:
  virtual ~SkillEffectParameterBase() = default;
  // Creates the model of the effect kind; a passive skill's buff, debuff, advantage and abnormal
  // take the passive models. The level is the option's (damage and element models keep it).
  static std::shared_ptr<SkillEffectParameterBase> Create(SkillEnum::EffectParamType type, SkillEnum::SkillType skillType,
                                                          const SkillEffectRow& row, int32_t level);

  // The effect row was found.
  virtual bool IsCachedMaster() const = 0;
  virtual SkillEnum::EffectParamType EffectParamType() const = 0;
  virtual int32_t ParameterId() const = 0;
  virtual SkillEnum::Target Target() const = 0;
  virtual bool CanSuicide() const { return false; }
  virtual SkillEnum::Range Range() const = 0;
  virtual SkillEnum::ElementChargeKind ElementChargeKind() const { return SkillEnum::ElementChargeKind::None; }
  virtual int32_t ElementChargeLevel() const { return 0; }
  virtual int32_t ElementChargeCounterActiveSkillId() const { return 0; }
  virtual int32_t ElementBurstLevel() const { return 0; }
  virtual int32_t ElementBurstEffectiveActiveSkillId() const { return 0; }
  virtual bool HasBonusHit() const { return false; }
  virtual int32_t MaxBonusHitNumber() const { return 0; }
  // Permyriad.
  virtual int32_t BonusHitRate() const { return 0; }

  const ActiveEffectDamageDataModel* ToActiveDamage() const;
  const ActiveEffectRecoverDataModel* ToActiveRecover() const;
  const AcitveEffectBuffDataModel* ToActiveBuff() const;
  const PassiveEffectBuffDataModel* ToPassiveBuff() const;
  const ActiveEffectDebuffDataModel* ToActiveDebuff() const;
  const PassiveEffectDebuffDataModel* ToPassiveDebuff() const;
  const ActiveEffectAdvantageDataModel* ToActiveAdvantage() const;
  const PassiveEffectAdvantageDataModel* ToPassiveAdvantage() const;
  const ActiveEffectAbnormalDataModel* ToActiveAbnormal() const;
  const PassiveEffectAbnormalDataModel* ToPassiveAbnormal() const;
  const ActiveEffectStealDataModel* ToActiveSteal() const;
  const ActiveEffectElementBurst* ToElementBurst() const;
  const ActiveEffectDispelDataModel* ToActiveDispel() const;

  const ::Ludra::IUnitStatus* IUnitStatus() const;
  const ::Ludra::IBuffDebuffStatus* IBuffDebuffStatus() const;
  const ::Ludra::IOverrapStatus* IOverrapStatus() const;
  const ::Ludra::IStepUpStatus* IStepUpStatus() const;
  bool HasOverrapStatus() const { return IOverrapStatus() != nullptr; }
  bool HasStepUpStatus() const { return IStepUpStatus() != nullptr; }
  bool IsSkillStepUp() const { return HasStepUpStatus() && IStepUpStatus()->IsStepUpStatus(); }

  bool IsSingleOrRandomHeal() const;
  bool IsDebufOrAbnormal() const;
  bool ProtectableParamType() const;
  bool ProtectableTargetAndRange() const;
  // An effect that a protecting unit can take over from its target.
  bool Protectable() const { return ProtectableParamType() && ProtectableTargetAndRange(); }
};

// The row-holding half every model shares: the row may be missing.
template <class Row>
class SkillEffectRowModel : public SkillEffectParameterBase {
 public:
  const std::shared_ptr<const Row>& MasterData() const { return row_; }
  bool IsCachedMaster() const override { return row_ != nullptr; }
  int32_t ParameterId() const override { return row_ ? row_->parameter_id : 0; }

 protected:
  explicit SkillEffectRowModel(std::shared_ptr<const Row> row) : row_(std::move(row)) {}
  std::shared_ptr<const Row> row_;
};

class ActiveEffectDamageDataModel : public SkillEffectRowModel<MasterSkillActiveEffectDamage> {
 public:
  ActiveEffectDamageDataModel(std::shared_ptr<const MasterSkillActiveEffectDamage> row, int32_t level)
      : SkillEffectRowModel(std::move(row)), CurrentLevel(level) {}
  int32_t CurrentLevel;

  SkillEnum::EffectParamType EffectParamType() const override { return SkillEnum::EffectParamType::Damage; }
  // A row target of 4 (the user itself, and it may fall) is answered as the user itself.
  SkillEnum::Target Target() const override;
  // Damage to the user itself may bring it to 0 HP; without it such damage leaves 1 HP.
  bool CanSuicide() const override { return row_ && row_->target == 4; }
  SkillEnum::Range Range() const override;
  bool HasBonusHit() const override { return MaxBonusHitNumber() >= 1 && BonusHitRate() > 0; }
  int32_t MaxBonusHitNumber() const override { return row_ ? row_->max_bonus_hit_number : 0; }
  int32_t BonusHitRate() const override { return row_ ? row_->bonus_hit_rate : 0; }

  bool IsSelfDamage() const { return Target() == SkillEnum::Target::MySelf; }
  // Absolute deals the point, Coefficient the point in permyriad of the target's HP, Formula the
  // full damage formula.
  SkillEnum::EffectDamageCalcType EffectType() const;
  ::Ludra::AttackGenre AttackGenre() const;
  ::Ludra::Element Element() const;
  int32_t ElementValue() const { return row_ ? row_->element_effect : 0; }
  ::Ludra::Element SubElement() const;
  int32_t SubElementValue() const { return row_ ? row_->sub_element_effect : 0; }
  int32_t TribeKillerKind() const { return row_ ? row_->tribe_killer_kind : 0; }
  // Millionths.
  int32_t TribeKillerRate() const { return row_ ? row_->tribe_killer_rate : 0; }
  int32_t HitRate() const { return row_ ? row_->hit_rate : 0; }
  int32_t CriticalRate() const { return row_ ? row_->critical_rate : 0; }
  int32_t AttackCount() const { return row_ ? row_->hit_number : 0; }
  // Permyriad multiplier; 0 or less means 10000.
  int32_t AttackCorrection() const { return row_ ? row_->damage_correction : 0; }
  // The skill element rate's band by the option's level: the band's own rate, the next band's
  // rate and the level that reaches it (the option points' rules over the rate columns).
  int32_t BaseSkillElementRate() const;
  int32_t LimitSkillElementRate() const;
  int32_t NextLevel() const;
  float CurrentLevelSkillElementPermiriad() const;
  float GetElementScalePermyriad(float sp) const;
  float GetTribeKillerRate(Tribe tribe) const;
  float GetAbnormalExploitRate(const std::vector<SkillEnum::AbnormalType>& targetAbnormals) const;

 private:
  std::optional<std::array<int32_t, 6>> SkillElementRates() const;
};

class ActiveEffectRecoverDataModel : public SkillEffectRowModel<MasterSkillActiveEffectRecover> {
 public:
  explicit ActiveEffectRecoverDataModel(std::shared_ptr<const MasterSkillActiveEffectRecover> row)
      : SkillEffectRowModel(std::move(row)) {}
  SkillEnum::EffectParamType EffectParamType() const override { return SkillEnum::EffectParamType::Recover; }
  SkillEnum::Target Target() const override;
  SkillEnum::Range Range() const override;
  SkillEnum::EffectRecoverCalcType EffectType() const;
  SkillEnum::HealType HealType() const;
  // An HP recover of the Drain kind heals by the damage the command dealt.
  bool IsDrain() const {
    return HealType() == SkillEnum::HealType::Hp && EffectType() == SkillEnum::EffectRecoverCalcType::Drain;
  }
};

// The shared body of the status models over their rows: kind, turns and count.
template <class Row, bool Passive>
class StatusEffectModel : public SkillEffectRowModel<Row>, public ::Ludra::IUnitStatus {
 public:
  int32_t StatusKind() const override { return this->row_ ? this->row_->kind : 0; }
  int32_t Turn() const override { return this->row_ ? this->row_->turn : 0; }
  int32_t EffectCount() const override { return -1; }
  bool IsPassive() const override { return Passive; }
  // The passive models lay their status on the user itself.
  SkillEnum::Target Target() const override {
    if constexpr (Passive) {
      return SkillEnum::Target::MySelf;
    } else {
      return this->row_ ? static_cast<SkillEnum::Target>(this->row_->target) : SkillEnum::Target::MySelf;
    }
  }
  SkillEnum::Range Range() const override {
    if constexpr (Passive) {
      return SkillEnum::Range::Single;
    } else {
      return this->row_ ? static_cast<SkillEnum::Range>(this->row_->range) : SkillEnum::Range::Single;
    }
  }

 protected:
  explicit StatusEffectModel(std::shared_ptr<const Row> row) : SkillEffectRowModel<Row>(std::move(row)) {}
};

// The limit of a buff or debuff limit group: 100 when the group is below 0 or has no limit row.
int32_t BuffDebuffLimitValue(int32_t limitGroupId);

// Buffs and debuffs: their summed effect is capped by the limit of the row's limit group.
template <class Row, bool Passive, SkillEnum::EffectParamType Type>
class BuffDebuffEffectModel : public StatusEffectModel<Row, Passive>, public ::Ludra::IBuffDebuffStatus {
 public:
  explicit BuffDebuffEffectModel(std::shared_ptr<const Row> row) : StatusEffectModel<Row, Passive>(std::move(row)) {}
  using KindType = std::conditional_t<Type == SkillEnum::EffectParamType::Buff, SkillEnum::BuffType, SkillEnum::DebuffType>;
  // The status kind in its family's own enumeration.
  KindType Kind() const { return static_cast<KindType>(this->StatusKind()); }
  SkillEnum::EffectParamType EffectParamType() const override { return Type; }
  int32_t LimitValue() const override { return BuffDebuffLimitValue(this->row_ ? this->row_->limit_group_id : -1); }
};

class AcitveEffectBuffDataModel
    : public BuffDebuffEffectModel<MasterSkillActiveEffectBuffer, false, SkillEnum::EffectParamType::Buff> {
 public:
  using BuffDebuffEffectModel::BuffDebuffEffectModel;
};
class PassiveEffectBuffDataModel
    : public BuffDebuffEffectModel<MasterSkillPassiveEffectBuffer, true, SkillEnum::EffectParamType::Buff> {
 public:
  using BuffDebuffEffectModel::BuffDebuffEffectModel;
};
class ActiveEffectDebuffDataModel
    : public BuffDebuffEffectModel<MasterSkillActiveEffectDebuffer, false, SkillEnum::EffectParamType::Debuff> {
 public:
  using BuffDebuffEffectModel::BuffDebuffEffectModel;
  // Permyriad.
  int32_t HitRate() const { return row_ ? row_->hit_rate : 0; }
};
class PassiveEffectDebuffDataModel
    : public BuffDebuffEffectModel<MasterSkillPassiveEffectDebuffer, true, SkillEnum::EffectParamType::Debuff> {
 public:
  using BuffDebuffEffectModel::BuffDebuffEffectModel;
};

// Advantages count their uses and may climb by overlap levels.
template <class Row, bool Passive>
class AdvantageEffectModel : public StatusEffectModel<Row, Passive>, public ::Ludra::IOverrapStatus {
 public:
  explicit AdvantageEffectModel(std::shared_ptr<const Row> row) : StatusEffectModel<Row, Passive>(std::move(row)) {}
  SkillEnum::EffectParamType EffectParamType() const override { return SkillEnum::EffectParamType::Advantage; }
  int32_t StatusKind() const override { return StatusEffectModel<Row, Passive>::StatusKind(); }
  SkillEnum::AdvantageType Kind() const { return static_cast<SkillEnum::AdvantageType>(StatusKind()); }
  int32_t EffectCount() const override { return this->row_ ? this->row_->count : -1; }
  int32_t OverrapCount() const override { return this->row_ ? this->row_->overrap_count : 0; }
  int32_t MaxOverrap() const override { return this->row_ ? this->row_->max_overrap : 0; }
  bool IsOverrapStatus() const override { return StatusKind() == static_cast<int32_t>(SkillEnum::AdvantageType::HighRegene); }
};

class ActiveEffectAdvantageDataModel : public AdvantageEffectModel<MasterSkillActiveEffectAdvantage, false> {
 public:
  using AdvantageEffectModel::AdvantageEffectModel;
};
class PassiveEffectAdvantageDataModel : public AdvantageEffectModel<MasterSkillPassiveEffectAdvantage, true> {
 public:
  using AdvantageEffectModel::AdvantageEffectModel;
};

class ActiveEffectAbnormalDataModel : public StatusEffectModel<MasterSkillActiveEffectState, false>,
                                      public ::Ludra::IStepUpStatus {
 public:
  explicit ActiveEffectAbnormalDataModel(std::shared_ptr<const MasterSkillActiveEffectState> row)
      : StatusEffectModel(std::move(row)) {}
  SkillEnum::EffectParamType EffectParamType() const override { return SkillEnum::EffectParamType::Abnormal; }
  int32_t StatusKind() const override { return StatusEffectModel::StatusKind(); }
  SkillEnum::AbnormalType Kind() const { return static_cast<SkillEnum::AbnormalType>(StatusKind()); }
  int32_t StepCount() const override { return row_ ? row_->step_count : 0; }
  int32_t MaxStepCount() const override { return row_ ? row_->max_step_count : 0; }
  int32_t LimitEffectCount() const override { return row_ ? row_->limit_count : 0; }
  int32_t Priority() const override { return row_ ? row_->priority : 0; }
  bool IsStepUpStatus() const override { return StatusKind() == static_cast<int32_t>(SkillEnum::AbnormalType::Curse); }
  // Burn and frozen carry extra options (their resistance downs).
  bool HasExtraEffect() const;
  // Permyriad.
  int32_t HitRate() const { return row_ ? row_->hit_rate : 0; }
};

// A passive abnormal has no steps, not even a curse.
class PassiveEffectAbnormalDataModel : public StatusEffectModel<MasterSkillPassiveEffectState, true> {
 public:
  explicit PassiveEffectAbnormalDataModel(std::shared_ptr<const MasterSkillPassiveEffectState> row)
      : StatusEffectModel(std::move(row)) {}
  SkillEnum::EffectParamType EffectParamType() const override { return SkillEnum::EffectParamType::Abnormal; }
  SkillEnum::AbnormalType Kind() const { return static_cast<SkillEnum::AbnormalType>(StatusKind()); }
};

// Always one enemy.
class ActiveEffectStealDataModel : public SkillEffectRowModel<MasterSkillActiveEffectSteal> {
 public:
  explicit ActiveEffectStealDataModel(std::shared_ptr<const MasterSkillActiveEffectSteal> row)
      : SkillEffectRowModel(std::move(row)) {}
  SkillEnum::EffectParamType EffectParamType() const override { return SkillEnum::EffectParamType::Steal; }
  SkillEnum::Target Target() const override { return SkillEnum::Target::Enemy; }
  SkillEnum::Range Range() const override { return SkillEnum::Range::Single; }
  int32_t HitRate() const { return row_ ? row_->hit_rate : 0; }
};

// The element models act on the user itself, always hit and are limited neither by turns nor by
// count; their status kind is 0 (their own kind, -1, names no status).
template <class Row, SkillEnum::EffectParamType Type>
class ElementEffectModel : public SkillEffectRowModel<Row>, public ::Ludra::IUnitStatus {
 public:
  ElementEffectModel(std::shared_ptr<const Row> row, int32_t level) : SkillEffectRowModel<Row>(std::move(row)), level_(level) {}
  SkillEnum::EffectParamType EffectParamType() const override { return Type; }
  SkillEnum::Target Target() const override { return SkillEnum::Target::MySelf; }
  SkillEnum::Range Range() const override { return SkillEnum::Range::Single; }
  int32_t Kind() const { return -1; }
  int32_t StatusKind() const override { return 0; }
  int32_t Turn() const override { return -1; }
  int32_t EffectCount() const override { return -1; }
  bool IsPassive() const override { return false; }
  int32_t HitRate() const { return 10000; }
  // The option's level, at which the element's active skill is built.
  int32_t Level() const { return level_; }

 private:
  int32_t level_;
};

class ActiveEffectElementCharge
    : public ElementEffectModel<MasterSkillActiveEffectCharge, SkillEnum::EffectParamType::ElementCharge> {
 public:
  using ElementEffectModel::ElementEffectModel;
  SkillEnum::ElementChargeKind ElementChargeKind() const override {
    return row_ ? static_cast<SkillEnum::ElementChargeKind>(row_->kind) : SkillEnum::ElementChargeKind::None;
  }
  int32_t ElementChargeLevel() const override { return row_ ? row_->level : 0; }
  int32_t ElementChargeCounterActiveSkillId() const override { return row_ ? row_->counter_skill_active_id : 0; }
};

class ActiveEffectElementBurst
    : public ElementEffectModel<MasterSkillActiveEffectBurst, SkillEnum::EffectParamType::ElementBurst> {
 public:
  using ElementEffectModel::ElementEffectModel;
  int32_t ElementBurstLevel() const override { return row_ ? row_->level : 0; }
  int32_t ElementBurstEffectiveActiveSkillId() const override { return row_ ? row_->effective_skill_active_id : 0; }
};

class ActiveEffectDispelDataModel : public SkillEffectRowModel<MasterSkillActiveEffectDispel>, public ::Ludra::IUnitStatus {
 public:
  // Reads the exclude list of the row's exclude id once.
  explicit ActiveEffectDispelDataModel(std::shared_ptr<const MasterSkillActiveEffectDispel> row);
  SkillEnum::EffectParamType EffectParamType() const override { return SkillEnum::EffectParamType::Dispel; }
  SkillEnum::Target Target() const override;
  SkillEnum::Range Range() const override;
  int32_t StatusKind() const override { return row_ ? row_->kind : 0; }
  int32_t Turn() const override { return 0; }
  int32_t EffectCount() const override { return -1; }
  bool IsPassive() const override { return false; }
  SkillEnum::DispelType Kind() const;
  SkillEnum::EffectDispelCalcType EffectType() const;
  // Above 0: the most statuses one dispel removes.
  int32_t EffectValue() const { return row_ ? row_->effect_value : 0; }
  int32_t Exclude() const { return row_ ? row_->exclude : 0; }
  int32_t HitRate() const { return row_ ? row_->hit_rate : 0; }
  const std::vector<DispelExcludeModel>& ExcludeList() const { return excludes_; }
  // Whether the status may not be removed by this dispel: a family the kind does not let through
  // (abnormal states never are), or a status of the exclude list.
  bool IsExcludeDispel(UnitStatusType statusType, int32_t statusId) const;

 private:
  std::vector<DispelExcludeModel> excludes_;
};

// One option of a skill in battle, over its master option model.
class SkillOption {
 public:
  explicit SkillOption(std::shared_ptr<const SkillOptionDataModelBase> model);
  static std::shared_ptr<SkillOption> Active(int32_t manageId, int32_t level);
  static std::shared_ptr<SkillOption> Passive(int32_t manageId, int32_t level);
  static std::shared_ptr<SkillOption> Overdrive(int32_t manageId, int32_t level);
  static std::vector<std::shared_ptr<SkillOption>> Wrap(const std::vector<std::shared_ptr<SkillOptionDataModelBase>>& models);

  const std::shared_ptr<const SkillOptionDataModelBase>& Model() const { return model_; }
  bool IsValidOption() const;
  const std::string& SkillName() const { return model_->SkillName(); }
  const std::string& SkillRuby() const { return model_->SkillRuby(); }
  SkillEnum::SkillType SkillType() const { return model_->SkillType(); }
  bool IsOverdrive() const { return SkillType() == SkillEnum::SkillType::Overdrive; }
  int32_t ManageId() const { return model_->ManageId(); }
  int32_t Level() const { return model_->Level(); }
  int32_t Id() const;
  int32_t EffectId() const { return model_->EffectId(); }
  int32_t Stun() const;
  int32_t Hate() const;
  int32_t PileCoefficient() const;
  int32_t TriggerId() const;
  int32_t GroupId() const;
  bool IsElementChargeCounterTarget() const;
  // The option's strength: by level for active and passive options (the argument is ignored),
  // by the user's SP for overdrive options.
  int32_t GetPoint(float calcValue) const;
  // Overdrive only: the damage scale in permyriad at the SP.
  float GetOverdriveScalePermyriad(float sp) const;
  bool IsReleased() const;
  // None when the effect id names no table.
  const std::shared_ptr<SkillEffectParameterBase>& EffectParameter() const { return effect_; }

  // The strength of a detail row's six level points at a level (0 points are undefined steps).
  static int32_t PointByLevel(const std::array<int32_t, 6>& points, int32_t level, bool passive);
  // Its parts: the band's own point, the next band's point and the level that reaches it.
  static int32_t BasePointByLevel(const std::array<int32_t, 6>& points, int32_t level);
  static int32_t LimitPointByLevel(const std::array<int32_t, 6>& points, int32_t level);
  static int32_t NextLevelByPoints(const std::array<int32_t, 6>& points, int32_t level, bool passive);
  // floor(low + (high - low) x offset) with the overdrive offset of the SP; SP below 0 asks for the
  // level-1 value (offset 0).
  static float PointBySp(int32_t low, int32_t high, float sp);

 private:
  // Makes the effect parameter from the effect id's table (none for an id of no table).
  void CacheEffectParameter();
  std::shared_ptr<const SkillOptionDataModelBase> model_;
  std::shared_ptr<SkillEffectParameterBase> effect_;
};

using SkillOptionList = std::vector<std::shared_ptr<SkillOption>>;

// The SP gauge arithmetic shared by overdrive options, SP gains and the HUD.
struct SpGauge {
  // sp / 100 below 100, else (sp / 100 - 1) x 4 + 1: 100 SP is gauge 1, each further 25 SP one more.
  static float GetSpGaugeCountRate(float sp);
  static int32_t GetSpGaugeCount(float sp);
  static float CalcOverdriveLevelOffsetFromSp(float sp);
  static int32_t GetSpRoundPercentage(int32_t gaugeCount);
  static float GetSpRateFromOverdriveLevel(int32_t level);
};

}  // namespace Ludra
