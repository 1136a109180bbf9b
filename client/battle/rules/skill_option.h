#pragma once
// The battle view of a skill option: its strength by level or SP, its effect parameter (what the
// option does, read from its effect row), its trigger, stun, hate and pile values. The option
// rows themselves come from the skill master data; this layer adds the battle arithmetic.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/rules/skill_enum.h"
#include "client/data/master/tables/skill_master.h"

namespace Ludra {

// What an option does, from its effect row. One class answers for every effect kind; members
// that a kind lacks answer 0, false or nothing (Has... says whether a status view exists).
class SkillEffectParameter {
 public:
  SkillEffectParameter(SkillEnum::EffectParamType type, SkillEnum::SkillType skillType, SkillEffectRow row, int32_t level);

  bool IsCachedMaster() const { return HasEffectRow(row_); }
  SkillEnum::EffectParamType EffectParamType() const { return type_; }
  int32_t ParameterId() const;
  SkillEnum::Target Target() const;
  bool CanSuicide() const;
  SkillEnum::Range Range() const;
  bool IsPassiveModel() const { return passive_; }

  // Element charge and burst.
  SkillEnum::ElementChargeKind ElementChargeKind() const;
  int32_t ElementChargeLevel() const;
  int32_t ElementChargeCounterActiveSkillId() const;
  int32_t ElementBurstLevel() const;
  int32_t ElementBurstEffectiveActiveSkillId() const;

  // Bonus hits (damage only).
  bool HasBonusHit() const { return MaxBonusHitNumber() >= 1 && BonusHitRate() > 0; }
  int32_t MaxBonusHitNumber() const;
  int32_t BonusHitRate() const;

  // The status views.
  bool HasUnitStatus() const;
  int32_t StatusKind() const;
  int32_t Turn() const;
  int32_t EffectCount() const;
  bool IsPassive() const;
  bool HasBuffDebuffStatus() const;
  // The limit row of the effect's limit group; 100 when the effect row or the limit row is missing.
  int32_t LimitValue() const;
  bool HasOverrapStatus() const;
  int32_t OverrapCount() const;
  int32_t MaxOverrap() const;
  bool IsOverrapStatus() const;
  bool HasStepUpStatus() const;
  int32_t StepCount() const;
  int32_t MaxStepCount() const;
  int32_t LimitEffectCount() const;
  int32_t Priority() const;
  bool IsStepUpStatus() const;
  bool IsSkillStepUp() const { return HasStepUpStatus() && IsStepUpStatus(); }
  // Burn and frozen carry extra options (their resistance downs).
  bool HasExtraEffect() const;
  // Permyriad; 10000 for the element kinds, 0 where a kind has none.
  int32_t HitRate() const;

  // Damage.
  SkillEnum::EffectDamageCalcType DamageEffectType() const;
  bool IsSelfDamage() const { return type_ == SkillEnum::EffectParamType::Damage && Target() == SkillEnum::Target::MySelf; }
  AttackGenre Genre() const;
  Element DamageElement() const;
  int32_t ElementValue() const;
  int32_t TribeKillerKind() const;
  int32_t TribeKillerRate() const;
  int32_t CriticalRate() const;
  int32_t AttackCount() const;
  int32_t AttackCorrection() const;
  // The skill element rate's band by the option's level: the band's own rate, the next band's
  // rate and the level that reaches it (the option points' rules over the rate columns).
  int32_t BaseSkillElementRate() const;
  int32_t LimitSkillElementRate() const;
  int32_t NextLevel() const;
  float CurrentLevelSkillElementPermiriad() const;
  float GetElementScalePermyriad(float sp) const;
  float GetTribeKillerRate(Tribe tribe) const;
  float GetAbnormalExploitRate(const std::vector<SkillEnum::AbnormalType>& targetAbnormals) const;

  // Recover.
  SkillEnum::EffectRecoverCalcType RecoverEffectType() const;
  SkillEnum::HealType HealType() const;

  // Dispel.
  SkillEnum::DispelType DispelKind() const;
  SkillEnum::EffectDispelCalcType DispelEffectType() const;
  int32_t DispelEffectValue() const;
  const std::vector<DispelExcludeModel>& ExcludeList() const { return excludes_; }
  bool IsExcludeDispel(UnitStatusType statusType, int32_t statusId) const;

  bool IsSingleOrRandomHeal() const;
  bool IsDebufOrAbnormal() const;
  bool Protectable() const;

  const SkillEffectRow& Row() const { return row_; }

 private:
  std::optional<std::array<int32_t, 6>> SkillElementRates() const;
  SkillEnum::EffectParamType type_;
  bool passive_;
  SkillEffectRow row_;
  int32_t level_;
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
  const std::shared_ptr<SkillEffectParameter>& EffectParameter() const { return effect_; }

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
  std::shared_ptr<SkillEffectParameter> effect_;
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
