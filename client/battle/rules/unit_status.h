#pragma once
// Status effects of battle units: one entry (turns, uses, strength), one status (family, id and
// its entries), and the group of one unit with its stacking rules, removals, running down and
// every query and capped rate the rules read from it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/rules/skill_enum.h"
#include "client/battle/rules/skill_option.h"
#include "client/data/master/tables/config.records.h"

namespace Ludra {

struct InGameReturnUnitStatusDetailData;
struct InGameReturnUnitStatusData;

class UnitStatusDetailData {
 public:
  int32_t RemainTurn = 0;
  int32_t RemainDisplayTurn = 0;
  int32_t BaseRemainTurn = 0;
  int32_t EffectCount = 0;
  int32_t EffectDisplayCount = 0;
  int32_t BaseEffectCount = 0;
  float EffectValue = 0.0f;
  bool IsPassive = false;

  // A turn count of 0 never runs out (-1); an active entry shows one turn less than it keeps.
  // A count of 0 never runs out either.
  static UnitStatusDetailData Create(int32_t remainTurn, int32_t effectCount, float effectValue, bool isPassive);
  // An entry as a resumed battle saved it; a saved turn or count of 0 never runs out (-1).
  static UnitStatusDetailData CreateWithReturnData(const InGameReturnUnitStatusDetailData& saved);

  bool IsExistTurn() const { return RemainTurn == -1 || RemainTurn > 0; }
  bool IsExistCount() const { return EffectCount == -1 || EffectCount > 0; }
  bool IsPassiveAndExistTurn() const { return RemainTurn == -1 && EffectCount == -1 && IsPassive; }
  void ElapseTurn() {
    if (RemainTurn != -1) --RemainTurn;
  }
  void ElapseDisplayTurn() {
    if (RemainDisplayTurn != -1) --RemainDisplayTurn;
  }
  void ElapseCount() {
    if (BaseEffectCount != -1) --EffectCount;
  }
  void ElapseDisplayCount() {
    if (EffectDisplayCount != -1) --EffectDisplayCount;
  }
  void SetEffectValue(float v) { EffectValue = v; }
  void Cancel() { RemainTurn = RemainDisplayTurn = BaseRemainTurn = EffectCount = EffectDisplayCount = BaseEffectCount = 0; }
};

class UnitStatusData;
using UnitStatusPtr = std::shared_ptr<UnitStatusData>;

class UnitStatusData {
 public:
  UnitStatusType UnitStatus = UnitStatusType::Buff;
  std::vector<UnitStatusDetailData> DetailDataList;
  std::string SkillName;
  std::string SkillRuby;
  SkillEnum::SkillType OriginSkillType = SkillEnum::SkillType::Active;
  int32_t StatusId = 0;
  int32_t LimitValue = 0;
  int32_t OverrapCount = 0;
  int32_t StepCount = 0;
  SkillOptionList StepUpOptionList;
  int32_t UniqueTriggerId = 0;
  SkillOptionList ExtraOptionInfo;

  UnitStatusData() = default;
  UnitStatusData(UnitStatusType type, int32_t statusId, float effectValue, int32_t remainTurn, int32_t effectCount,
                 int32_t triggerId, int32_t limitValue, int32_t overrapCount, int32_t stepCount);
  // A status from a skill effect at the skill user's SP.
  UnitStatusData(UnitStatusType type, const SkillOption& option, const SkillEffectParameterBase& effect, float currentSp,
                 int32_t triggerId);
  // A status as a resumed battle saved it. Its options are rebuilt from their manage ids: extra
  // options of the giving skill's kind (none for a passive skill), step options as active ones.
  explicit UnitStatusData(const InGameReturnUnitStatusData& saved);
  // A snapshot: entries deep-copied, the same step options, no extra options.
  UnitStatusData(const UnitStatusData& other);
  UnitStatusData& operator=(const UnitStatusData&) = delete;

  static UnitStatusPtr CreateStun();
  static UnitStatusPtr CreateSupporterBonus();
  static UnitStatusPtr Create2TurnAbnormal(SkillEnum::AbnormalType id);
  static UnitStatusPtr CreateStepUpUnitStatusData(UnitStatusType type, const SkillOptionList* skillOptions,
                                                  const UnitStatusPtr& existing, const std::shared_ptr<SkillOption>& option,
                                                  float currentSp, int32_t triggerId);
  static SkillOptionList GetStepUpOptionList(const std::shared_ptr<SkillOption>& option, const SkillOptionList* skillOptions);
  // The stacking rule: the status list after adding the new status.
  static std::vector<UnitStatusPtr> CalcStatusList(const std::vector<UnitStatusPtr>& list, const UnitStatusPtr& added);

  // An active status given for N turns keeps N + 1: the turn it is applied in does not count.
  void AddActive(int32_t remainTurn, int32_t effectCount, float effectValue);
  void AddPassive(int32_t remainTurn, int32_t effectCount, float effectValue);
  void ElapseTurn();
  void ElapseDisplayTurn();
  void ElapseCount();
  void ElapseDisplayCount();

  float EffectValue() const;
  bool IsDispelExclude() const;
  std::shared_ptr<SkillOption> GetStepUpOptionByStep(int32_t step) const;
  std::shared_ptr<SkillOption> GetCurrentStepOption() const { return GetStepUpOptionByStep(StepCount); }
  bool UpdateStepCount(int32_t step);
  bool StepCountUp() { return UpdateStepCount(StepCount + 1); }
  // The options of the skill in the option's group, the option itself left out.
  void SetExtraOptionInfo(const SkillOption& option, const SkillOptionList* skillOptions);

  SkillEnum::BuffType ToBuff() const { return static_cast<SkillEnum::BuffType>(StatusId); }
  SkillEnum::DebuffType ToDebuff() const { return static_cast<SkillEnum::DebuffType>(StatusId); }
  SkillEnum::AdvantageType ToAdvantage() const { return static_cast<SkillEnum::AdvantageType>(StatusId); }
  SkillEnum::AbnormalType ToAbnormal() const { return static_cast<SkillEnum::AbnormalType>(StatusId); }

  bool Is(UnitStatusType t, int32_t id) const { return UnitStatus == t && StatusId == id; }
  bool IsAbnormal(SkillEnum::AbnormalType a) const { return Is(UnitStatusType::Abnormal, static_cast<int32_t>(a)); }
  bool IsAdvantage(SkillEnum::AdvantageType a) const { return Is(UnitStatusType::Advantage, static_cast<int32_t>(a)); }
  bool IsPoison() const { return IsAbnormal(SkillEnum::AbnormalType::Poison); }
  bool IsSealed() const { return IsAbnormal(SkillEnum::AbnormalType::Sealed); }
  bool IsSleep() const { return IsAbnormal(SkillEnum::AbnormalType::Sleep); }
  bool IsParalyze() const { return IsAbnormal(SkillEnum::AbnormalType::Paralyze); }
  bool IsBleeding() const { return IsAbnormal(SkillEnum::AbnormalType::Bleeding); }
  bool IsBurn() const { return IsAbnormal(SkillEnum::AbnormalType::Burn); }
  bool IsFrozen() const { return IsAbnormal(SkillEnum::AbnormalType::Frozen); }
  bool IsCurse() const { return IsAbnormal(SkillEnum::AbnormalType::Curse); }
  bool IsStun() const { return IsAbnormal(SkillEnum::AbnormalType::Stun); }
  bool IsKnockedOut() const { return IsAbnormal(SkillEnum::AbnormalType::Petrify); }
  bool IsUncontrollable() const { return IsSleep() || IsParalyze() || IsKnockedOut() || IsStun(); }
  bool IsUncontrollableDirection() const { return IsSleep() || IsParalyze() || IsKnockedOut(); }
  // Sleep, paralysis and stun hold a unit still (and keep counters off it); every other abnormal
  // is dynamic. The counters are the dynamic advantages: a new one wipes every other advantage.
  bool IsStaticAbnormal() const { return IsSleep() || IsParalyze() || IsStun(); }
  bool IsDynamicAbnormal() const { return UnitStatus == UnitStatusType::Abnormal && !IsStaticAbnormal(); }
  bool IsDynamicAdvantage() const { return IsCounter() || IsParryCounter(); }
  bool IsStaticAdvantage() const { return UnitStatus == UnitStatusType::Advantage && !IsDynamicAdvantage(); }
  bool IsHealableAbnormal() const { return UnitStatus == UnitStatusType::Abnormal && !IsKnockedOut() && !IsStun(); }
  bool IsRegene() const { return IsAdvantage(SkillEnum::AdvantageType::Regene); }
  bool IsHighRegene() const { return IsAdvantage(SkillEnum::AdvantageType::HighRegene); }
  bool IsCounter() const { return IsAdvantage(SkillEnum::AdvantageType::Counter); }
  bool IsParryCounter() const { return IsAdvantage(SkillEnum::AdvantageType::ParryCounter); }
  bool IsProvocation() const { return IsAdvantage(SkillEnum::AdvantageType::Provocation); }
  bool IsProtection() const { return IsAdvantage(SkillEnum::AdvantageType::Protection); }
  bool IsReraise() const { return IsAdvantage(SkillEnum::AdvantageType::Reraise); }
  bool IsGats() const { return IsAdvantage(SkillEnum::AdvantageType::Gats); }
  bool IsTribeKillerBuff() const { return UnitStatus == UnitStatusType::Buff && StatusId >= 370 && StatusId <= 382; }
  bool IsAbnormalExploitBuff() const { return UnitStatus == UnitStatusType::Buff && StatusId >= 450 && StatusId <= 460; }
  bool IsOneShotEffect() const { return Is(UnitStatusType::Buff, static_cast<int32_t>(SkillEnum::BuffType::FirstSpUp)); }
  bool IsReverseTarget() const { return false; }

  // The status's icon row (effect type = the status family, kind = the status id), looked up on
  // first use and kept; while there is none the next call looks again.
  std::shared_ptr<const MasterIcon> GetMasterIcon() const;
  bool IsIconDisplay() const;

 private:
  mutable std::shared_ptr<const MasterIcon> icon_;
};

// What the abnormal success rate reads of the unit that gives the abnormal.
struct AbnormalGiver {
  bool isEnemy = false;
  int32_t rarity = 0;
  int32_t level = 1;
  int32_t role = 0;
  float currentSp = 0.0f;
};

class UnitStatusDataGroup {
 public:
  struct AddResult {
    UnitStatusPtr AddedStatus;
  };

  std::vector<UnitStatusPtr> StatusDataList;

  std::vector<UnitStatusPtr> BuffList() const { return Family(UnitStatusType::Buff); }
  std::vector<UnitStatusPtr> DebuffList() const { return Family(UnitStatusType::Debuff); }
  std::vector<UnitStatusPtr> AdvantageList() const { return Family(UnitStatusType::Advantage); }
  std::vector<UnitStatusPtr> AbnormalList() const { return Family(UnitStatusType::Abnormal); }

  // ---- adding ----
  std::optional<AddResult> AddStatus(const std::shared_ptr<SkillOption>& option, float currentSp, const SkillOptionList* skill);
  std::optional<AddResult> AddBuff(const std::shared_ptr<SkillOption>& option, float currentSp, int32_t triggerId);
  std::optional<AddResult> AddDebuff(const std::shared_ptr<SkillOption>& option, float currentSp, int32_t triggerId);
  std::optional<AddResult> AddAdvantage(const std::shared_ptr<SkillOption>& option, float currentSp, int32_t triggerId);
  AddResult AddAbnormal(const std::shared_ptr<SkillOption>& option, float currentSp, int32_t triggerId,
                        const SkillOptionList* skill);
  void AddStun();
  void AddSupporterBonus(int32_t level);
  void AddManualStatus(const UnitStatusPtr& status);
  void Add2TurnAbnormal(SkillEnum::AbnormalType id);
  int32_t GetOverrapStatusCount(const SkillOption& option) const;

  // ---- removing ----
  void CancelStatus(UnitStatusType type, int32_t id);
  void CancelTriggerStatus(int32_t triggerId);
  void AllCancel() { StatusDataList.clear(); }
  // None (with an error) when the option is not a dispel; else the removed statuses, newest
  // EffectValue of them when the dispel names a count.
  std::optional<std::vector<UnitStatusPtr>> DispelStatus(const SkillOption& option);
  void ReleaseStun();
  void ReleaseOneShotEffectStatus();
  void ReleaseExclusionStatus();
  std::vector<UnitStatusPtr> ReleaseAbnormal(SkillEnum::HealType healType);
  bool IsEffectiveHealType(SkillEnum::HealType healType) const;

  // ---- running down ----
  void ElapseTurn();
  void ElapseDisplayTurn();
  void ElapseCount(UnitStatusType type, int32_t id);
  void ElapseDisplayCount(UnitStatusType type, int32_t id);
  void UpdateStatusList();
  void CurseStepCountUp();

  // ---- queries ----
  bool IsUncontrollable() const {
    return AnyOf([](const UnitStatusData& s) { return s.IsUncontrollable(); });
  }
  bool IsNotMoveAbnormalDitrection() const {
    return AnyOf([](const UnitStatusData& s) { return s.IsUncontrollableDirection(); });
  }
  bool IsSealed() const { return AnyAbnormal(SkillEnum::AbnormalType::Sealed); }
  bool IsKnockedOut() const { return AnyAbnormal(SkillEnum::AbnormalType::Petrify); }
  bool IsSleep() const { return AnyAbnormal(SkillEnum::AbnormalType::Sleep); }
  bool IsStun() const { return AnyAbnormal(SkillEnum::AbnormalType::Stun); }
  bool IsParalyze() const { return AnyAbnormal(SkillEnum::AbnormalType::Paralyze); }
  bool IsPoison() const { return AnyAbnormal(SkillEnum::AbnormalType::Poison); }
  bool IsBleeding() const { return AnyAbnormal(SkillEnum::AbnormalType::Bleeding); }
  bool IsBurn() const { return AnyAbnormal(SkillEnum::AbnormalType::Burn); }
  bool IsFrozen() const { return AnyAbnormal(SkillEnum::AbnormalType::Frozen); }
  bool IsCurse() const { return AnyAbnormal(SkillEnum::AbnormalType::Curse); }
  bool HasHealableAbnormal() const {
    return AnyOf([](const UnitStatusData& s) { return s.IsHealableAbnormal(); });
  }
  bool IsContainsStaticAbnormal() const {
    return AnyOf([](const UnitStatusData& s) { return s.IsStaticAbnormal(); });
  }
  bool IsNoEffectAbnormal() const { return AnyAdvantage(SkillEnum::AdvantageType::NoEffectAbnormal); }
  bool IsNoEffectPhysics() const { return AnyAdvantage(SkillEnum::AdvantageType::NoEffectPhysics); }
  bool IsNoEffectMagic() const { return AnyAdvantage(SkillEnum::AdvantageType::NoEffectMagic); }
  bool IsDamageCutAll() const { return AnyAdvantage(SkillEnum::AdvantageType::DamageCutAll); }
  bool IsDamageCutPhysics() const { return AnyAdvantage(SkillEnum::AdvantageType::DamageCutPhysics); }
  bool IsDamageCutMagic() const { return AnyAdvantage(SkillEnum::AdvantageType::DamageCutMagic); }
  bool IsCounter() const { return AnyAdvantage(SkillEnum::AdvantageType::Counter); }
  bool IsParryCounter() const { return AnyAdvantage(SkillEnum::AdvantageType::ParryCounter); }
  bool IsAnyCounter() const { return IsCounter() || IsParryCounter(); }
  bool IsProvocation() const { return AnyAdvantage(SkillEnum::AdvantageType::Provocation); }
  bool IsProtection() const { return AnyAdvantage(SkillEnum::AdvantageType::Protection); }
  bool IsReraise() const { return AnyAdvantage(SkillEnum::AdvantageType::Reraise); }
  bool IsGats() const { return AnyAdvantage(SkillEnum::AdvantageType::Gats); }
  bool IsHighREgene() const { return AnyAdvantage(SkillEnum::AdvantageType::HighRegene); }
  bool IsAllAbnormalExploit() const { return First(UnitStatusType::Buff, 460) != nullptr; }
  bool IsReverseTarget() const { return false; }
  bool IsNoEffectAttack(AttackGenre genre) const;
  bool IsExistDamageCutAny(AttackGenre genre) const;

  // The first status of a family and id, or none.
  UnitStatusPtr First(UnitStatusType type, int32_t id) const;
  UnitStatusPtr GetRegene() const;
  UnitStatusPtr GetRefresh() const { return First(UnitStatusType::Advantage, 150); }
  UnitStatusPtr GetDamageCutAll() const { return FirstAdvantage(SkillEnum::AdvantageType::DamageCutAll); }
  UnitStatusPtr GetDamageCutPhysics() const { return FirstAdvantage(SkillEnum::AdvantageType::DamageCutPhysics); }
  UnitStatusPtr GetDamageCutMagic() const { return FirstAdvantage(SkillEnum::AdvantageType::DamageCutMagic); }
  UnitStatusPtr GetCounter() const { return FirstAdvantage(SkillEnum::AdvantageType::Counter); }
  UnitStatusPtr GetParryCounter() const { return FirstAdvantage(SkillEnum::AdvantageType::ParryCounter); }
  UnitStatusPtr GetReraise() const { return FirstAdvantage(SkillEnum::AdvantageType::Reraise); }
  UnitStatusPtr GetGats() const { return FirstAdvantage(SkillEnum::AdvantageType::Gats); }
  UnitStatusPtr GetPoison() const { return FirstAbnormal(SkillEnum::AbnormalType::Poison); }
  UnitStatusPtr GetBleeding() const { return FirstAbnormal(SkillEnum::AbnormalType::Bleeding); }
  UnitStatusPtr GetBurn() const { return FirstAbnormal(SkillEnum::AbnormalType::Burn); }
  UnitStatusPtr GetFrozen() const { return FirstAbnormal(SkillEnum::AbnormalType::Frozen); }
  UnitStatusPtr GetCurse() const { return FirstAbnormal(SkillEnum::AbnormalType::Curse); }
  // Fills an empty slot with the first status of the family and id (a family outside the four
  // leaves it as it is); the list form appends that first status when there is one.
  void GetStatusIfNull(UnitStatusPtr& slot, UnitStatusType type, int32_t id) const;
  void GetStatusIfNull(std::vector<UnitStatusPtr>& list, UnitStatusType type, int32_t id) const;
  UnitStatusPtr GetAbnormalByStatusId(int32_t id) const { return First(UnitStatusType::Abnormal, id); }
  UnitStatusPtr GetLastUncontrollableAbnormal() const;
  std::vector<UnitStatusPtr> GetTribeKillerBuffList() const;
  std::vector<UnitStatusPtr> GetAbnormalExploitBuffList() const;
  std::vector<UnitStatusPtr> OneShotEffectStatusList() const;

  int32_t ProvocationValue() const;
  float ProtectionRate() const;
  float GetCurseDamageBonusRate() const;
  float GetSupporterBonusPercentage() const;
  float GetCounterDamageRate() const;
  int64_t CalcCounterDamage(int64_t damage) const;
  int64_t CalcRegeneHeal(int64_t hpMax) const;
  int32_t CalcRefreshRecover() const;
  int64_t CalcPoisonDamage(int64_t hpMax) const { return ShareOfFirst(SkillEnum::AbnormalType::Poison, hpMax); }
  int64_t CalcBleedingDamage(int64_t hpMax) const { return ShareOfFirst(SkillEnum::AbnormalType::Bleeding, hpMax); }
  int64_t CalcBurnDamage(int64_t hpMax) const { return ShareOfFirst(SkillEnum::AbnormalType::Burn, hpMax); }
  int64_t CalcFrozenDamage(int64_t hpMax) const { return ShareOfFirst(SkillEnum::AbnormalType::Frozen, hpMax); }
  int64_t GetReraiseHealHp(int64_t hpMax) const { return ReviveHp(SkillEnum::AdvantageType::Reraise, hpMax); }
  int64_t GetGatsRemainHp(int64_t hpMax) const { return ReviveHp(SkillEnum::AdvantageType::Gats, hpMax); }
  int64_t CalcDamageCut(int64_t damage, AttackGenre genre) const;

  float GetOffenseRate(AttackGenre genre) const;
  float CalcSkillOffenseRate(AttackGenre genre) const;
  float GetDefenseRate(AttackGenre genre) const;
  float GetAllStatusPermyriad() const;
  float GetSpeedRate() const;
  float GetHealRate() const;
  int32_t GetHitRate() const;
  int32_t GetAvoidanceRate() const;
  int32_t GetCriticalRate() const;
  float GetUpSpRate() const;
  int32_t GetFirstSpUpValue(int32_t overdriveLevel) const;
  float GetUnitTypeUpPermyriad(UnitType type) const;
  float GetElementRatePermiriad(Element element) const;
  int32_t GetElementResistanceValue(Element element) const;
  float GetElementResistanceFromAbnormal(Element element, float resistance) const;
  float GetResistAbnormalPermyriad(SkillEnum::AbnormalType abnormal) const;
  // None when the target already has the abnormal with infinite turns, or a stronger passive one.
  std::optional<int32_t> GetAbnormalSuccessRate(const SkillOption& option, const SkillEffectParameterBase& effect,
                                                const AbnormalGiver& giver) const;

  // The clamped sum of a capped kind (buff/debuff ids, genre ids when not 0).
  float CappedSum(int32_t mainId, int32_t genreId, bool withDebuff) const;

 private:
  std::vector<UnitStatusPtr> Family(UnitStatusType t) const;
  template <class P>
  bool AnyOf(P p) const {
    for (const auto& s : StatusDataList)
      if (p(*s)) return true;
    return false;
  }
  UnitStatusPtr FirstAbnormal(SkillEnum::AbnormalType a) const {
    return First(UnitStatusType::Abnormal, static_cast<int32_t>(a));
  }
  UnitStatusPtr FirstAdvantage(SkillEnum::AdvantageType a) const {
    return First(UnitStatusType::Advantage, static_cast<int32_t>(a));
  }
  bool AnyAbnormal(SkillEnum::AbnormalType a) const { return FirstAbnormal(a) != nullptr; }
  bool AnyAdvantage(SkillEnum::AdvantageType a) const { return FirstAdvantage(a) != nullptr; }
  float SumOf(UnitStatusType t, int32_t id) const;
  int64_t ShareOfFirst(SkillEnum::AbnormalType a, int64_t hpMax) const;
  int64_t ReviveHp(SkillEnum::AdvantageType a, int64_t hpMax) const;
  void Merge(const UnitStatusPtr& s) { StatusDataList = UnitStatusData::CalcStatusList(StatusDataList, s); }
  template <class P>
  void RemoveIf(P p) {
    std::vector<UnitStatusPtr> kept;
    for (auto& s : StatusDataList)
      if (!p(*s)) kept.push_back(s);
    StatusDataList = std::move(kept);
  }
};

// The giver's factors of the abnormal success rate.
struct AbnormalHitRates {
  static float GetAbnormalHitRateFromLevel(float level);
  static float GetAbnormalHitRateFromRarity(int32_t rarity);
  static float GetAbnormalHitRateFromRole(int32_t role);
};

}  // namespace Ludra
