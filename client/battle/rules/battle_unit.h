/*
 * Models the fighters of a battle and the rules that read and change them. A unit holds its HP, SP
 * and MP, its statuses, skills and triggers in one base type, while virtual getters draw the fixed
 * figures from a player's models or an enemy's master row. Units refer back to one another through
 * weak pointers, so Create must hand out a shared pointer before other units, triggers or hate
 * entries can point to a unit. Killer and exploit rates are calculated into their groups first and
 * looked up later, and saved triggers go back only after both sides exist.
 */
#pragma once
// The units of a battle: the shared state and gauge rules of every unit, player units over their
// unit and equipment models, enemies over their master row with hate, AI and recast counter,
// and the per-unit groups of triggers, countdown skills and tribe-killer and exploit rates.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/rules/skill_enum.h"
#include "client/battle/rules/skill_option.h"
#include "client/battle/rules/unit_status.h"
#include "client/data/master/tables/enemy.records.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/user/battle_unit_models.h"

namespace engine {
// A declaration is enough here, because transforms are only passed on as raw pointers and not
// used.
class Transform;
}

namespace Ludra {

// Declared ahead so that UnitPtr and UnitList can appear in the trigger and rate groups, which the
// unit class in turn holds by value and which must therefore be complete before it.
class BaseUnitBattleDataModel;
class PlayerBattleDataModel;
// The resume records of a battle (battle_return.records).
struct InGameReturnPlayerData;
// These records appear below only in method signatures, so the declarations suffice; code that
// calls CreateReturnData or fills a record needs their full definitions.
struct InGameReturnEnemyData;
struct InGameReturnSkillTriggerDataGroup;
struct InGameReturnCountSkillDataGroup;
struct InGameReturnEnemyRecastData;
class EnemyBattleDataModel;
using UnitPtr = std::shared_ptr<BaseUnitBattleDataModel>;
using UnitList = std::vector<UnitPtr>;

// A skill of a unit in battle: the user-data skill model with its options wrapped once, so that
// every reader of the skill sees the same option objects.
class BattleSkill {
 public:
  // The model must not be null, since the accessors below dereference it without a check.
  explicit BattleSkill(std::shared_ptr<LudraSkillModelBase> model);
  static std::shared_ptr<BattleSkill> Active(int32_t unitId, int32_t skillId, int32_t level, int32_t exp, int32_t limitBreak);
  static std::shared_ptr<BattleSkill> Passive(int32_t skillId, int32_t level, int32_t exp, int32_t limitBreak);
  static std::shared_ptr<BattleSkill> Overdrive(int32_t overdriveId, int32_t level);

  const std::shared_ptr<LudraSkillModelBase>& Model() const { return model_; }
  SkillEnum::SkillType Kind() const { return model_->Kind(); }
  int32_t Id() const { return model_->Id(); }
  const std::string& Name() const { return model_->Name(); }
  const std::string& Ruby() const { return model_->Ruby(); }
  int32_t Cost() const { return model_->Cost(); }
  int32_t AddSp() const { return model_->AddSp(); }
  int32_t SkillLevel() const { return model_->SkillLevel(); }
  bool IsValidSkill() const { return model_->IsValidSkill(); }
  const SkillOptionList& OptionList() const { return options_; }
  // Null when the skill has no options, so callers must test the result before they use it.
  std::shared_ptr<SkillOption> PrimaryOption() const { return options_.empty() ? nullptr : options_.front(); }
  SkillEnum::Target TargetType() const;
  bool CheckSkillOptionByType(SkillEnum::EffectParamType type) const;
  // Burst and charge skills are recognised by the options they carry and not by Kind(), so a
  // change to a skill's options can change how these two tests answer.
  bool IsElementBurstSkill() const { return CheckSkillOptionByType(SkillEnum::EffectParamType::ElementBurst); }
  bool IsElementChargeSkill() const { return CheckSkillOptionByType(SkillEnum::EffectParamType::ElementCharge); }
  SkillEnum::ElementChargeKind ElementChargeKind() const;
  int32_t ElementChargeMaxLevel() const;
  // The active skill a burst uses at the charge level / the counter skill of a charge level.
  std::shared_ptr<BattleSkill> GetElementBurstEffectiveSkill(int32_t level) const;
  std::shared_ptr<BattleSkill> GetElementChargeCounterActiveSkill(int32_t level) const;
  bool IsElementBurstSkillEffectiveSkill() const { return model_->IsElementBurstSkillEffectiveSkill(); }
  // Writes through to the model, which is shared: another BattleSkill built over the same model
  // sees the new flag too.
  void SetIsElementBurstSkillEffectiveSkill(bool v) { model_->SetIsElementBurstSkillEffectiveSkill(v); }

 private:
  std::shared_ptr<LudraSkillModelBase> model_;
  SkillOptionList options_;
  // Mutable so that const methods can fill them. Changing a std::map from a const method is not
  // thread-safe, so calls on one skill from several threads would need a lock outside.
  mutable std::map<int32_t, std::shared_ptr<BattleSkill>> burst_, counter_;
};
using BattleSkillPtr = std::shared_ptr<BattleSkill>;

// ---- per-unit groups ----

// The bonus against one tribe: the killer buff kind that gives it and its rate in millionths.
struct TribeKillerDataModel {
  ::Ludra::Tribe TribeKiller;
  int32_t TribeKillerBuff;
  // A rate of 150000 stands for 0.15, or 15 percent. A float holds whole numbers exactly up to
  // 16777216, so whole millionths stay exact up to a rate of about 16.7.
  float Rate = 0.0f;
};

// Keeps the rates as a snapshot. CalcTribeKiller reads the unit and stores the result here, while
// GetTribeKillerRate takes no unit and sees only what is stored. After the unit's buffs change,
// calculate again before asking for a rate, or the old one is returned.
class TribeKillerDataGroupModel {
 public:
  TribeKillerDataGroupModel();
  static int32_t GetTribeKillerByTribe(::Ludra::Tribe tribe);
  void CalcTribeKiller(const BaseUnitBattleDataModel& unit);
  float GetTribeKillerRate(::Ludra::Tribe tribe) const;
  const std::vector<TribeKillerDataModel>& Models() const { return models_; }

 private:
  std::vector<TribeKillerDataModel> models_;
};

// The bonus against targets in one abnormal state: the exploit buff kind that gives it (-1 for
// none) and its rate in millionths.
struct AbnormalExploitDataModel {
  SkillEnum::AbnormalType AbnormalType;
  // A plain integer and not an enum, so that it can also hold the -1 for an abnormal state without
  // an exploit buff.
  int32_t AbnormalExploitBuff;
  float Rate = 0.0f;
};

// Works as the tribe killer group does: the rates come from the attacker through
// CalcAbnormalExploit, then the target's abnormal states are passed in at lookup. The order of
// that list matters for GetAbnormalExploitRate, so callers should pass it as the target holds it
// and not sort it.
class AbnormalExploitDataGroupModel {
 public:
  AbnormalExploitDataGroupModel();
  static int32_t GetAbnormalExploitByAbnormalType(SkillEnum::AbnormalType type);
  void CalcAbnormalExploit(const BaseUnitBattleDataModel& unit);
  // The last abnormal of the target's list decides.
  float GetAbnormalExploitRate(const std::vector<UnitStatusPtr>& targetAbnormals) const;
  float GetAllAbnormalExploitRate(const std::vector<UnitStatusPtr>& targetAbnormals) const;
  const std::vector<AbnormalExploitDataModel>& Models() const { return models_; }

 private:
  std::vector<AbnormalExploitDataModel> models_;
};

// Counts each skill down by turns. The state of a skill lies in the pair of its current and
// previous count, so both have to be moved together.
class UnitCountSkillGroupModel {
 public:
  // With RequiredCount 3 a reset gives previous 3 and current 3. Previous 1 with current 0 reads
  // as just ended, and previous 0 with current 0 as waiting for a reset. A RequiredCount of 0
  // resets to 0 and 0, so such a skill reads as waiting straight after the reset and not as ended.
  struct CountData {
    BattleSkillPtr SkillData;
    int32_t RequiredCount = 0;
    int32_t CurrentTurnCount = 0;
    int32_t PrevTurnCount = 0;
    // The previous count separates the step on which the count reaches 0 from later steps on which
    // it merely stays there; without it a finished skill would look newly finished each turn.
    bool IsCountDownEnded() const { return CurrentTurnCount == 0 && PrevTurnCount > 0; }
    bool IsWaitForReset() const { return CurrentTurnCount == 0 && PrevTurnCount == 0; }
    // The previous count comes first. SetCountManually(1, 0) makes IsCountDownEnded true, whereas
    // (0, 1) makes neither test true, so swapped arguments lose the end of the countdown.
    void SetCountManually(int32_t prev, int32_t current) { PrevTurnCount = prev, CurrentTurnCount = current; }
    void CountReset() { PrevTurnCount = CurrentTurnCount = RequiredCount; }
    void CountDown();
  };
  UnitCountSkillGroupModel() = default;
  explicit UnitCountSkillGroupModel(const std::vector<std::pair<BattleSkillPtr, int32_t>>& skills);
  std::vector<CountData> CountDataList;
  // Suspending and resuming change only this flag. The counts keep their values, so a resumed
  // countdown goes on from where it stood and does not start over.
  bool IsCountSuspended = false;
  void CountDown();
  void CountReset();
  void CountSuspend() { IsCountSuspended = true; }
  void CountResume() { IsCountSuspended = false; }
  // Gives a raw pointer and not a copy. Do not hold it across a change to CountDataList, since a
  // growing vector may move its entries.
  const CountData* CurrentCountEndSkill() const;
  bool IsAllCountDownWaitForReset() const;
  bool IsAllCountMax() const;
  // Resume: the suspension and, for each skill, the counts its first saved entry holds (a skill
  // without one keeps its counts).
  void ApplyReturnData(const InGameReturnCountSkillDataGroup& saved);
};

// One conditional skill effect waiting on a unit. It ties the option to the unit that carries it
// and the unit that used the skill, and keeps its own enable flag and remaining turns.
class UnitSkillTriggerData {
 public:
  // Check is const and only reports one of these outcomes; putting the effect on or taking it off
  // is left to the caller.
  enum class CheckResultType : int32_t { None = 0, Add = 1, Cancel = 2 };
  UnitSkillTriggerData(int32_t uniqueId, std::shared_ptr<SkillOption> option, const UnitPtr& myself, const UnitPtr& skillUser);
  std::shared_ptr<const MasterSkillTrigger> Row;
  std::shared_ptr<SkillOption> Option;
  int32_t UniqueId = 0;
  // Weak, because the unit's own TriggerDataGroup holds this trigger by shared pointer. A strong
  // pointer back would form a cycle and keep the unit alive after the battle drops it.
  std::weak_ptr<BaseUnitBattleDataModel> Myself;
  std::weak_ptr<BaseUnitBattleDataModel> SkillUser;
  bool IsTriggerEnable = true;
  int32_t CachedSp = 0;
  // Turns left, with -1 for no limit. The starting 0 means expired, so a trigger needs a value
  // here before IsExistTurn answers true.
  int32_t RemainTurn = 0;

  UnitPtr Target() const;
  // Without a target there is no unit for the effect to go to.
  bool IsNeverAdd() const { return Target() == nullptr; }
  // A trigger with 2 turns passes at 2 and at 1 and fails at 0. The -1 is tested on its own
  // because it would fail the test for a positive count.
  bool IsExistTurn() const { return RemainTurn == -1 || RemainTurn > 0; }
  void TriggerEnable() { IsTriggerEnable = true; }
  void TriggerDisable() { IsTriggerEnable = false; }
  // Counts down only from a positive value. This leaves the unlimited -1 untouched and stops an
  // expired trigger at 0; a plain decrement would take 0 to -1 and make the trigger endless.
  void ElapseTurn() {
    if (RemainTurn > 0) --RemainTurn;
  }
  CheckResultType Check(const UnitList* dead, const UnitList* revived, const UnitList* survived) const;
};
using TriggerPtr = std::shared_ptr<UnitSkillTriggerData>;

// The triggers one unit carries. CheckTrigger is const and returns the triggers to add and to
// cancel in two lists, leaving TriggerList as it is, so the caller has to act on the result.
class UnitSkillTriggerDataGroup {
 public:
  struct TriggerCheckResult {
    // Shared pointers, so a trigger in a result stays valid even if TriggerList is cleared while
    // the result is being worked through.
    std::vector<TriggerPtr> AddTrigger, CancelTrigger;
  };
  std::vector<TriggerPtr> TriggerList;
  void AddTrigger(int32_t uniqueId, std::shared_ptr<SkillOption> option, const UnitPtr& myself, const UnitPtr& skillUser);
  TriggerCheckResult CheckTrigger(const UnitList* dead, const UnitList* revived, const UnitList* survived) const;
  // Only empties the list. Effects that the triggers have already put on a unit live in its status
  // group and are not touched here.
  void AllCancel() { TriggerList.clear(); }
  void CancelNeverAddTrigger();
};

// ---- units ----

enum class UnitSide : int32_t { Player = 0, Enemy = 1 };

// Declared early so that the base presenter can name both sides in its conversion methods.
class IPlayerCharacter3dInGamePresenter;
class IEnemyCharacter3dInGamePresenter;

// A unit's 3D presenter, which the battle presentation makes and sets on the unit. The rules only
// hold it (weakly: the scene owns it) and hand it to the command results.
class ICharacter3dInGameBasePresenter {
 public:
  virtual ~ICharacter3dInGameBasePresenter() = default;
  // The unit the presenter shows.
  virtual UnitPtr BaseBattleDataModel() const = 0;
  // Where the unit stands in the 3D scene; none for a presenter placed by nothing.
  virtual engine::Transform* Character3dTransform() const { return nullptr; }
  // Both sides derive from this base virtually, and C++ does not allow a static_cast down from a
  // virtual base. Each side returns itself from its own conversion instead, and the default null
  // says the presenter is not of that side.
  virtual IPlayerCharacter3dInGamePresenter* ToPlayer3d() { return nullptr; }
  virtual IEnemyCharacter3dInGamePresenter* ToEnemy3d() { return nullptr; }
};
// Virtual inheritance lets a concrete presenter combine this interface with another class built on
// the same base and still contain one base object, so conversions to the base stay unambiguous.
class IPlayerCharacter3dInGamePresenter : public virtual ICharacter3dInGameBasePresenter {
 public:
  IPlayerCharacter3dInGamePresenter* ToPlayer3d() override { return this; }
};
class IEnemyCharacter3dInGamePresenter : public virtual ICharacter3dInGameBasePresenter {
 public:
  IEnemyCharacter3dInGamePresenter* ToEnemy3d() override { return this; }
};

// The common part of both kinds of unit. Code that works on either side goes through the virtual
// getters for fixed figures and through this class for gauges, statuses and triggers. An instance
// must be owned by a shared pointer before shared_from_this is used on it; otherwise that call
// throws std::bad_weak_ptr.
class BaseUnitBattleDataModel : public std::enable_shared_from_this<BaseUnitBattleDataModel> {
 public:
  virtual ~BaseUnitBattleDataModel() = default;

  // ---- what each kind supplies ----
  virtual const std::string& UniqueUnitId() const = 0;
  virtual int32_t UnitId() const = 0;
  virtual int32_t CharacterId() const = 0;
  virtual int32_t VariationId() const = 0;
  virtual int32_t VoiceType() const = 0;
  virtual const std::string& Title() const = 0;
  virtual const std::string& UnitName() const = 0;
  virtual int32_t Role() const = 0;
  virtual UnitType GetUnitType() const = 0;
  virtual ::Ludra::AttackGenre AttackGenre() const = 0;
  virtual UnitWeightType Weight() const = 0;
  virtual int32_t MultiStageRate() const = 0;
  virtual ::Ludra::Tribe Tribe() const = 0;
  virtual int32_t WeaponGenreId() const = 0;
  virtual int32_t AttackRange() const = 0;
  virtual int32_t WeaponType() const = 0;
  virtual int32_t ModelSize() const = 0;
  // Where the unit stands in the 3D scene, from the presenter of its side; none without one.
  virtual engine::Transform* Character3dTransform() const = 0;
  virtual int32_t EquipHp() const = 0;
  // The defaults from here to the supporter defence are those of an enemy, which overrides none of
  // them, so shared formulas can add these terms for either side without asking which it is.
  virtual int32_t Rarity() const { return 0; }
  virtual float CharacterFriendlyRate() const { return 0.0f; }
  virtual float SupporterBonusRate() const { return 0.0f; }
  virtual int32_t CharacterFriendlyOffense() const { return 0; }
  virtual int32_t SupporterBonusOffense() const { return 0; }
  virtual int32_t CharacterFriendlyDefense() const { return 0; }
  virtual int32_t SupporterBonusDefense() const { return 0; }
  virtual int32_t UnitOffense() const = 0;
  virtual int32_t EquipOffense() const = 0;
  virtual int32_t UnitDefense() const = 0;
  virtual int32_t EquipDefense() const = 0;
  virtual int32_t UnitSpeed() const = 0;
  virtual int32_t EquipSpeed() const = 0;
  virtual int32_t CurrentLevel() const = 0;
  virtual int64_t HpLimit() const = 0;
  virtual int32_t CurrentLevelSpLimit() const = 0;
  virtual bool HasOverdrive() const = 0;
  virtual BattleSkillPtr UnitOverdrive() const = 0;
  virtual int32_t OverdriveLevel() const = 0;
  virtual UnitSide GetUnitSide() const = 0;
  virtual DefaultAttackType GetDefaultAttackType() const = 0;
  virtual int32_t StunValue() const = 0;
  virtual int32_t ResistStun() const = 0;
  virtual int32_t StunThresholdBase() const = 0;
  virtual int32_t StunBonus() const = 0;
  virtual void AddPassive() = 0;
  virtual int32_t GetUnitResistElement(Element element) const = 0;
  // The achievement bonus of a kind and status (player leaders only).
  virtual int32_t GetAchievementBonusEffectValue(int32_t /*type*/, int32_t /*status*/) const { return 0; }

  // ---- fields ----
  int32_t OrderId = 0;
  CommandMode CurrentTurnMode = kCommandModeNone;
  // Starts as Attack so that IsPrevTurnCharged is false on a unit's first turn.
  CommandMode PrevTurnMode = CommandMode::Attack;
  // The MP at the last ResetPrevMp. It starts at 0 while the gauge starts at 10, so reset it
  // before reading a difference, or the starting MP shows up as a gain.
  int32_t PrevMp = 0;
  // The MP at the last RecordMp, kept apart from PrevMp so that the two moments can be compared
  // with each other and with the current gauge.
  int32_t MPAfterCommandExc = 0;
  int32_t LastConsumptionSP = 0;
  UnitStatusDataGroup StatusDataGroup;
  UnitSkillTriggerDataGroup TriggerDataGroup;
  TribeKillerDataGroupModel TribeKillerGroup;
  AbnormalExploitDataGroupModel AbnormalExploitGroup;
  std::vector<BattleSkillPtr> LudraUnitActiveSkillDataList;
  std::vector<BattleSkillPtr> LudraPassiveSkillDataList;
  bool IsAvailableSpcialSkill = false;
  int32_t StunPoint = 0;
  int32_t StunThreshold = 0;
  bool IsExecutedOneShotEffectStatus = false;
  SkillEnum::ElementChargeKind ElementChargeKind = SkillEnum::ElementChargeKind::None;
  int32_t ElementChargeLevel = 0;
  // Set by StorePrevParameter, which has to run before the level changes; afterwards both fields
  // would hold the new level and the change could not be seen.
  int32_t PrevElementChargeLevel = 0;

  int64_t CurrentHp() const { return hp_; }
  int32_t CurrentSp() const { return sp_; }
  int32_t CurrentMp() const { return mp_; }
  // Stores the value unclamped, unlike OverrideCurrentHp. Keep it at 0 or above: a negative HP
  // would count as neither dead, which needs exactly 0, nor knocked out, which needs more than 0.
  void SetCurrentHp(int64_t hp) { hp_ = hp; }
  // This and the MP setter store what they are given, without any limit check.
  void SetCurrentSp(int32_t sp) { sp_ = sp; }
  void SetCurrentMp(int32_t mp) { mp_ = mp; }
  void SetOrderId(int32_t id) { OrderId = id; }
  void SetCurrentTurnMode(CommandMode mode) { CurrentTurnMode = mode; }
  void SetPrevTurnMode(CommandMode mode) { PrevTurnMode = mode; }

  // ---- derived ----
  int32_t CalculatedOffense() const;
  int32_t CalculatedDefense() const;
  // Debug hooks over the sums above: they evaluate the terms and report nothing.
  void LogCalculatedOffense() const { (void)CalculatedOffense(); }
  void LogCalculatedDefense() const { (void)CalculatedDefense(); }
  int32_t TotalSpeed() const;
  int32_t GetSkillLimitBreakBonusHp() const;
  int32_t GetSkillLimitBreakBonusOffense() const;
  int32_t GetSkillLimitBreakBonusDefense() const;
  int32_t GetSkillLimitBreakBonusSpeed() const;
  // The HP limit as a double, read once; a limit of 0 reads as 1 so that no quotient is NaN.
  double DHpLimit() const;
  float RemainHpPercentage() const;
  bool IsDead() const { return hp_ == 0; }
  // The HP test keeps this state apart from death, so a unit at 0 HP counts as dead and not also
  // as knocked out, even while the status is still on it.
  bool IsKnockedOut() const { return hp_ > 0 && StatusDataGroup.IsKnockedOut(); }
  bool IsDeadOrKnockedOut() const { return IsDead() || IsKnockedOut(); }
  bool IsUncontrollable() const { return StatusDataGroup.IsUncontrollable(); }
  bool IsSealed() const { return StatusDataGroup.IsSealed(); }
  bool IsReverseTarget() const { return StatusDataGroup.IsReverseTarget(); }
  int32_t HitRate() const { return StatusDataGroup.GetHitRate(); }
  int32_t AvoidanceRate() const { return StatusDataGroup.GetAvoidanceRate(); }
  bool IsPrevTurnCharged() const { return PrevTurnMode == CommandMode::Charge; }
  // The limit is inclusive at 100: a threshold of 99 still lets the unit be stunned by this test,
  // and 100 does not.
  bool IsStoppedStun() const { return StunThreshold > 99; }
  int32_t StunRate() const;
  // Needs both a kind and a positive level, so a kind set with level 0 does not count as charging.
  bool IsElementCharging() const { return ElementChargeKind != SkillEnum::ElementChargeKind::None && ElementChargeLevel > 0; }
  int32_t GetTotalResistElement(Element element) const;
  PlayerBattleDataModel* CastToPlayer();
  EnemyBattleDataModel* CastToEnemy();
  const PlayerBattleDataModel* CastToPlayer() const;
  const EnemyBattleDataModel* CastToEnemy() const;
  BattleSkillPtr GetActiveSkill(int32_t skillId) const;
  // This and the next four only work out an amount from the statuses and the current HP limit. HP
  // stays as it is until the caller passes the amount to Damage or Heal.
  int64_t CalcPoisonDamage() const { return StatusDataGroup.CalcPoisonDamage(HpLimit()); }
  int64_t CalcBleedingDamage() const { return StatusDataGroup.CalcBleedingDamage(HpLimit()); }
  int64_t CalcBurnDamage() const { return StatusDataGroup.CalcBurnDamage(HpLimit()); }
  int64_t CalcFrozenDamage() const { return StatusDataGroup.CalcFrozenDamage(HpLimit()); }
  int64_t CalcRegeneHeal() const { return StatusDataGroup.CalcRegeneHeal(HpLimit()); }
  // Takes no HP limit, unlike the amounts above, so the result depends on the statuses alone.
  int32_t CalcRefreshRecover() const { return StatusDataGroup.CalcRefreshRecover(); }
  AbnormalGiver AsAbnormalGiver() const;

  // The unit's 3D presenter, when the presentation set one and it still exists.
  std::shared_ptr<ICharacter3dInGameBasePresenter> Character3dInGame() const { return presenter_.lock(); }
  void SetCharacter3dInGame(const std::shared_ptr<ICharacter3dInGameBasePresenter>& presenter) { presenter_ = presenter; }

  // ---- changes ----
  void Damage(int64_t amount);
  void Heal(int64_t amount);
  // Clears the statuses but leaves HP and the trigger group alone. IsDead looks at HP only, so HP
  // must reach 0 separately for the unit to count as dead.
  void Dead() { StatusDataGroup.AllCancel(); }
  void Revive();
  void Reraise();
  void Gats();
  virtual void DownSp(int32_t n);
  virtual void UpSp(int32_t n);
  // Not virtual, unlike UpSp, so a subclass that overrides UpSp does not alter what this call does
  // through a base pointer.
  void ForceUpSp(int32_t n);
  virtual void DownMp(int32_t n);
  virtual void UpMp(int32_t n);
  void ResetPrevMp() { PrevMp = mp_; }
  void RecordMp() { MPAfterCommandExc = mp_; }
  void UpStunPoint(int32_t points);
  // Adds the status only; the stun points and the threshold are separate state and are not changed
  // by this line.
  void Stun() { StatusDataGroup.AddStun(); }
  void DeclineStunPoint();
  // Cancels by status type and abnormal kind together, so other abnormal states stay on the unit.
  // The gathered stun points are not reset here.
  void ReleaseStun() {
    StatusDataGroup.CancelStatus(UnitStatusType::Abnormal, static_cast<int32_t>(SkillEnum::AbnormalType::Stun));
  }
  void ElementCharge(SkillEnum::ElementChargeKind kind, int32_t level);
  // Clears kind and level in one call, which turns IsElementCharging off on both of its
  // conditions.
  void ResetElementCharge() { ElementCharge(SkillEnum::ElementChargeKind::None, 0); }
  void StorePrevParameter() { PrevElementChargeLevel = ElementChargeLevel; }
  void ExecuteOneShotStatus();
  // HP as given, clamped to 0..HpLimit.
  void OverrideCurrentHp(int64_t hp);
  // Resume, once every unit of both sides exists: the saved triggers, their units found by id.
  void ApplyReturnTriggerData(const InGameReturnSkillTriggerDataGroup& saved, const UnitList& players, const UnitList& enemies);

 protected:
  // Starts at 0, so a unit reads as dead until its HP has been set.
  int64_t hp_ = 0;
  int32_t sp_ = 0;
  int32_t mp_ = 10;
  // Empty until the first read, then kept. An HP limit that changes afterwards does not show in
  // it, so the unit's figures should be final before DHpLimit is first called.
  mutable std::optional<double> dHpLimit_;
  // Mutable because UniqueUnitId is const and returns a reference, which needs a string that lives
  // as long as the unit.
  mutable std::string uniqueUnitId_;
  std::weak_ptr<ICharacter3dInGameBasePresenter> presenter_;
};

// Most getters read the shared unit model at the time of the call, so a change to the model shows
// at once. The unit model must not be null, while the equipment may be and then adds 0 to each
// figure.
class PlayerBattleDataModel : public BaseUnitBattleDataModel {
 public:
  // Use Create to get a working unit, as the private Build step belongs with it and cannot be
  // called from outside.
  PlayerBattleDataModel(bool isMyCollectUnit, bool isMyControlUnit, bool isLeader, std::string playerCode,
                        std::shared_ptr<UnitModel> unit, std::shared_ptr<EquipmentInfoModel> equipment,
                        int32_t characterFriendlyLevel, int32_t supporterBonus, std::vector<int32_t> achievementIds);
  // Builds the unit; call once it is held by a shared pointer.
  static std::shared_ptr<PlayerBattleDataModel> Create(bool isMyCollectUnit, bool isMyControlUnit, bool isLeader,
                                                       std::string playerCode, std::shared_ptr<UnitModel> unit,
                                                       std::shared_ptr<EquipmentInfoModel> equipment,
                                                       int32_t characterFriendlyLevel, int32_t supporterBonus,
                                                       std::vector<int32_t> achievementIds);

  const std::string& UniqueUnitId() const override;
  int32_t UnitId() const override { return unit_->UnitId; }
  int32_t CharacterId() const override { return unit_->CharacterId; }
  int32_t VariationId() const override { return unit_->VariationId; }
  int32_t VoiceType() const override { return unit_->VoiceType; }
  const std::string& Title() const override { return unit_->Title; }
  const std::string& UnitName() const override { return unit_->UnitName; }
  int32_t Role() const override { return unit_->Role; }
  // The cast does no range check, so the integer in the model has to match the enum's numbering;
  // the other casts in this class rely on the same.
  UnitType GetUnitType() const override { return static_cast<UnitType>(unit_->Type); }
  ::Ludra::AttackGenre AttackGenre() const override { return static_cast<::Ludra::AttackGenre>(unit_->AttackGenre); }
  UnitWeightType Weight() const override { return static_cast<UnitWeightType>(unit_->Weight); }
  int32_t MultiStageRate() const override { return unit_->MultiStageRate; }
  ::Ludra::Tribe Tribe() const override { return static_cast<::Ludra::Tribe>(unit_->Tribe); }
  int32_t WeaponGenreId() const override { return unit_->WeaponGenreId; }
  int32_t AttackRange() const override { return unit_->AttackRange; }
  int32_t WeaponType() const override { return unit_->WeaponType; }
  int32_t ModelSize() const override { return unit_->ModelSize; }
  // The presenter is held weakly and the raw pointer does not keep it alive, so fetch the
  // transform when it is needed and do not store it.
  engine::Transform* Character3dTransform() const override;
  // The unit's player 3D presenter, while one is set and exists.
  std::shared_ptr<IPlayerCharacter3dInGamePresenter> Player3d() const;
  int32_t Rarity() const override { return unit_->Rarity; }
  int32_t UnitOffense() const override { return unit_->Offense; }
  int32_t EquipOffense() const override { return equip_ ? equip_->CurrentLevelOffense : 0; }
  int32_t UnitDefense() const override { return unit_->Defense; }
  int32_t EquipDefense() const override { return equip_ ? equip_->CurrentLevelDefense : 0; }
  int32_t UnitSpeed() const override { return unit_->Speed; }
  int32_t EquipSpeed() const override { return equip_ ? equip_->CurrentLevelSpeed : 0; }
  int32_t EquipHp() const override { return equip_ ? equip_->CurrentLevelHp : 0; }
  int32_t CurrentLevel() const override { return unit_->Level; }
  int64_t HpLimit() const override;
  int32_t CurrentLevelSpLimit() const override { return unit_->Sp(); }
  // Follows the skill pointer and not the level: OverdriveLevel reads the unit model and returns a
  // number even where this is false.
  bool HasOverdrive() const override { return overdrive_ != nullptr; }
  BattleSkillPtr UnitOverdrive() const override { return overdrive_; }
  int32_t OverdriveLevel() const override { return unit_->OverdriveLevel; }
  UnitSide GetUnitSide() const override { return UnitSide::Player; }
  DefaultAttackType GetDefaultAttackType() const override { return static_cast<DefaultAttackType>(unit_->DefaultAttackType); }
  int32_t StunValue() const override { return 0; }
  int32_t ResistStun() const override { return 0; }
  // Fixed for players, whereas an enemy supplies its own base. Together with the zero stun value,
  // resistance and bonus around it, it gives player units the same stun figures whatever their
  // model holds.
  int32_t StunThresholdBase() const override { return 50; }
  int32_t StunBonus() const override { return 0; }
  void AddPassive() override;
  int32_t GetUnitResistElement(Element element) const override { return unit_->GetResistElement(static_cast<int32_t>(element)); }
  int32_t GetAchievementBonusEffectValue(int32_t type, int32_t status) const override;

  // Tests for exactly 17, so raising the highest level means changing this number as well.
  bool IsCharacterFriendlyLevelMax() const { return characterFriendlyLevel_ == 17; }
  bool IsExistSupporterBonus() const { return supporterBonus_ > 0; }
  // The equipment's passive skill at the equipment skill level; none without one.
  BattleSkillPtr EquipPassiveSkill() const;
  float CharacterFriendlyRate() const override;
  int32_t CharacterFriendlyOffense() const override;
  int32_t CharacterFriendlyDefense() const override;
  // A percentage of 15 becomes 0.15, and the float divisor keeps the fraction even if the
  // percentage is a whole number. The figure comes from the statuses and not from supporterBonus_,
  // so the rate can be read only once the bonus is in the status group.
  float SupporterBonusRate() const override { return StatusDataGroup.GetSupporterBonusPercentage() / 100.0f; }
  int32_t SupporterBonusOffense() const override;
  int32_t SupporterBonusDefense() const override;
  int32_t HateLimit() const { return unit_->HateLimit; }
  const std::shared_ptr<UnitModel>& Unit() const { return unit_; }

  // The unit's resume record, and back: gauges, stun, one-shot flag, turn modes, element charge
  // and statuses.
  InGameReturnPlayerData CreateReturnData() const;
  // Triggers are not part of this record. They refer to other units and come back through
  // ApplyReturnTriggerData when those units exist.
  void ApplyReturnData(const InGameReturnPlayerData& saved);

  std::string PlayerCode;
  // This player commands the unit (in co-op the server hands the units out each round).
  bool IsMyControlUnit = false;
  void SetIsMyControl(bool flag) { IsMyControlUnit = flag; }
  bool IsMyCollectUnit = false;
  bool IsLeaderUnit = false;

 private:
  // Kept out of the constructor because shared_from_this cannot work before a shared pointer owns
  // the object, and steps such as adding triggers take the unit as a UnitPtr.
  void Build();
  std::shared_ptr<UnitModel> unit_;
  std::shared_ptr<EquipmentInfoModel> equip_;
  std::vector<int32_t> achievements_;
  int32_t characterFriendlyLevel_ = 0;
  int32_t supporterBonus_ = 0;
  BattleSkillPtr overdrive_;
};

// One hate entry of an enemy: the player unit and its hate, held within 0..the unit's HateLimit.
class InGameHateData {
 public:
  // Takes the player unit without owning it; Target() returns null once that unit is gone, so
  // callers must check it.
  explicit InGameHateData(const std::shared_ptr<PlayerBattleDataModel>& target) : target_(target) {}
  std::shared_ptr<PlayerBattleDataModel> Target() const { return target_.lock(); }
  // Change it through SetHate, UpHate or DownHate. Writing the field directly skips the limits.
  int32_t HatePoint = 0;
  void SetHate(int32_t hate);
  // Adds in 64 bits so that the sum cannot overflow: 2000000000 plus 500000000 gives 2500000000,
  // which is cut to 2147483647 before the cast and then brought down to the unit's own limit by
  // SetHate.
  void UpHate(int32_t up) { SetHate(static_cast<int32_t>(std::min<int64_t>(int64_t{HatePoint} + up, INT32_MAX))); }
  // Hate of 30 lowered by 50 hands -20 to SetHate, which holds it at 0. The subtraction is done in
  // 64 bits for the same reason as the sum above.
  void DownHate(int32_t down) { SetHate(static_cast<int32_t>(std::max<int64_t>(int64_t{HatePoint} - down, INT32_MIN))); }

 private:
  std::weak_ptr<PlayerBattleDataModel> target_;
};

// ---- enemy data and AI ----

class EnemyDataModel {
 public:
  // The enemy may have no master row. The getters allow for that and fall back to defaults, but
  // code that uses Row() directly has to check for null.
  EnemyDataModel(int32_t enemyId, int32_t level);
  const std::shared_ptr<const MasterEnemy>& Row() const { return row_; }
  int32_t CurrentLevel = 1;
  // The row's values under the names the rules use; 0 (an empty name) without a row.
  int32_t EnemyId() const { return Get(&MasterEnemy::enemy_id); }
  int32_t CharacterId() const { return Get(&MasterEnemy::character_id); }
  int32_t VariationId() const { return Get(&MasterEnemy::variation_id); }
  int32_t VoiceType() const { return Get(&MasterEnemy::voice_type); }
  int32_t Weight() const { return Get(&MasterEnemy::weight); }
  int32_t Tribe() const { return Get(&MasterEnemy::tribe); }
  int32_t ModelSize() const { return Get(&MasterEnemy::model_size); }
  const std::string& UnitName() const;
  int32_t UnitType() const { return Get(&MasterEnemy::type); }
  // A row-less enemy attacks physically (genre 1), as a default player unit does.
  int32_t AttackGenre() const { return row_ ? row_->genre : 1; }
  int32_t DefaultAttackType() const { return Get(&MasterEnemy::range); }
  int32_t Role() const { return 0; }
  int32_t Stun() const { return Get(&MasterEnemy::stun); }
  int32_t StunThreshold() const { return Get(&MasterEnemy::stun_threshold); }
  int32_t ResistStun() const { return Get(&MasterEnemy::resist_stun); }
  int32_t StunBonus() const { return Get(&MasterEnemy::stun_bonus); }
  int32_t HateTheshold() const { return Get(&MasterEnemy::hate_threshold); }
  int32_t ResistFlame() const { return Get(&MasterEnemy::resist_flame); }
  int32_t ResistWind() const { return Get(&MasterEnemy::resist_wind); }
  int32_t ResistEarth() const { return Get(&MasterEnemy::resist_earth); }
  int32_t ResistWater() const { return Get(&MasterEnemy::resist_water); }
  int32_t ResistIce() const { return Get(&MasterEnemy::resist_ice); }
  int32_t ResistShining() const { return Get(&MasterEnemy::resist_shining); }
  int32_t ResistThunder() const { return Get(&MasterEnemy::resist_thunder); }
  int32_t ResistDark() const { return Get(&MasterEnemy::resist_darkness); }
  int32_t ResistPoison() const { return Get(&MasterEnemy::resist_poison); }
  int32_t GrowthRate() const { return Get(&MasterEnemy::growth_rate); }
  int32_t PileCoefficient() const { return Get(&MasterEnemy::pile_coefficient); }
  int32_t LevelMax() const { return Get(&MasterEnemy::max_level); }
  int32_t ActionRateAttack() const { return Get(&MasterEnemy::action_rate_attack); }
  int32_t ActionRateCharge() const { return Get(&MasterEnemy::action_rate_charge); }
  int32_t ActionRateGuard() const { return Get(&MasterEnemy::action_rate_guard); }
  // The enemy's AI group id.
  int32_t ActionRateAi() const { return Get(&MasterEnemy::action_rate_ai); }
  int32_t SkillId1() const { return Get(&MasterEnemy::skill_1); }
  int32_t SkillId2() const { return Get(&MasterEnemy::skill_2); }
  int32_t SkillId3() const { return Get(&MasterEnemy::skill_3); }
  int32_t Skill1Turn() const { return Get(&MasterEnemy::skill_1_turn); }
  int32_t Skill2Turn() const { return Get(&MasterEnemy::skill_2_turn); }
  int32_t Skill3Turn() const { return Get(&MasterEnemy::skill_3_turn); }
  int32_t Passive1() const { return Get(&MasterEnemy::passive_skill_1); }
  int32_t Passive2() const { return Get(&MasterEnemy::passive_skill_2); }
  int32_t Passive3() const { return Get(&MasterEnemy::passive_skill_3); }
  int32_t DropId() const { return Get(&MasterEnemy::enemy_drop_id); }
  bool IsImmovablePositionWhenCommandDirection() const { return row_ && row_->IsImmovablePositionWhenCommandDirection(); }
  bool IsRotateOnlyPartsWhenCommandDirection() const { return row_ && row_->IsRotateOnlyPartsWhenCommandDirection(); }
  // The enemy's weapon genre row, asked for once; null without one.
  std::shared_ptr<const MasterWeaponGenre> WeaponGenre() const;
  // The level ratio ((L - 1) / (Lmax - 1)) ^ (g / 100); 0 when Lmax is 1 or less or L below 1.
  static float LevelRatio(int32_t level, int32_t maxLevel, int32_t growthRate);
  // HP has a 64-bit version of its own, as enemy HP can be larger than the other figures. For the
  // ratio, level 51 of 101 with growth 200 gives (50 / 100) squared, or 0.25, and with growth 100
  // it gives 0.5. The top level gives 1.
  static int64_t ScaleHp(int64_t min, int64_t max, float ratio);
  static int32_t Scale(int32_t min, int32_t max, float ratio);
  int64_t Hp() const;
  int32_t Offense() const;
  int32_t Defense() const;
  int32_t Speed() const;
  // The experience the enemy gives at its level.
  int32_t Ex() const;
  int32_t GetResistElement(Element element) const;
  // The skill ids of the three slots, empty slots (0) included; all 0 without a row.
  std::array<int32_t, 3> GetActiveSkillIdList() const;
  std::array<int32_t, 3> GetPassiveSkillIdList() const;
  std::vector<BattleSkillPtr> GetActiveSkillModelList() const;
  std::vector<BattleSkillPtr> GetPassiveSkillModelList() const;

 private:
  // Reads the column named by a member pointer, so the null check stands in one place. It fits
  // 32-bit integer columns only, which is why the name and the attack genre, with its default of
  // 1, have accessors of their own.
  int32_t Get(int32_t MasterEnemy::*column) const { return row_ ? (*row_).*column : 0; }
  std::shared_ptr<const MasterEnemy> row_;
  mutable std::shared_ptr<const MasterWeaponGenre> weaponGenre_;
  // Tells a lookup that found nothing from one not yet made. With the pointer alone, an enemy
  // without a weapon genre would be looked up again on each call.
  mutable bool weaponGenreRead_ = false;
};

enum class CommandCategory : int32_t { None = 0, CountSkill = 1, Ai = 2, Attack = 3, Gurad = 4, Charge = 5, Uncontrollable = 6 };

// Counts how often an enemy has repeated the same kind of command, so that a limit can stop it.
// Category and AiId say which command the count belongs to.
class EnemyRecastModel {
 public:
  CommandCategory Category = CommandCategory::None;
  int32_t RecastCount = 1;
  int32_t RecastLimit = -1;
  int32_t AiId = -1;
  void Register(CommandCategory category, int32_t limit, int32_t aiId);
  void Increment();
  // A limit of -1 means no limit. The count starts at 1, so with a limit of 3 the test is false at
  // 1 and 2 and true at 3, and a limit of 1 blocks a repeat at once.
  bool IsCantRecast() const { return RecastLimit != -1 && RecastCount >= RecastLimit; }
  void ApplyReturnData(const InGameReturnEnemyRecastData& saved);
};

// The outcome of testing one AI entry. SingleTarget may be null even when the entry applies, for
// example when the action is not aimed at one unit.
struct AiJudgeResult {
  bool IsApplicable = false;
  UnitPtr SingleTarget;
  int32_t PassedTurn = 0;
};

enum class AiJudgeUnitRangeType : int32_t { None = 0, Myself = 1, PlayerAny = 2, PlayerAll = 3, EnemyAny = 4, EnemyAll = 5 };

class EnemyAiDataModel {
 public:
  explicit EnemyAiDataModel(int32_t aiId);
  // Takes a row already at hand, which saves the lookup by id. The row may be null; IsSkillAction
  // then answers false.
  explicit EnemyAiDataModel(std::shared_ptr<const MasterEnemyAi> row);
  const std::shared_ptr<const MasterEnemyAi>& Row() const { return row_; }
  BattleSkillPtr SkillData;
  bool IsValidAi() const;
  // Ids from 10000000 up are skills and 9999999 and below are plain commands, so a new plain
  // command must stay below that bound.
  bool IsSkillAction() const { return row_ && row_->action_id > 9999999; }
  CommandMode Mode() const;
  AiJudgeUnitRangeType AiUnitJudgeRange() const;
  bool ShouldSelectSingleTargetAction() const;
  // Const and given the turn from outside, so the entry itself keeps no progress between calls.
  // The enemy is passed as a changeable reference, however, so a call should not be assumed free
  // of effects on it.
  AiJudgeResult Judge(EnemyBattleDataModel& myself, const UnitList& players, const UnitList& enemies, int32_t passedTurn,
                      bool isRetargeting) const;

 private:
  std::shared_ptr<const MasterEnemyAi> row_;
};

class EnemyAiGroupModel {
 public:
  // Pairs the chosen entry with its own result, so that the target found while judging is used for
  // the action and need not be searched for again.
  struct JudgeData {
    std::shared_ptr<EnemyAiDataModel> Ai;
    AiJudgeResult AiJudgeData;
  };
  EnemyAiGroupModel() = default;
  explicit EnemyAiGroupModel(int32_t groupId);
  std::vector<std::shared_ptr<EnemyAiDataModel>> aiList;
  // The skill ids of the group's skill actions in order, and their valid skills as the enemy's
  // (what a battle must load for the group).
  std::vector<int32_t> GetAiSkillIdList() const;
  std::vector<BattleSkillPtr> GetAiSkillModelList(int32_t enemyId) const;
  // Check the optional before use: a group made by the default constructor has an empty aiList and
  // so nothing to choose from.
  std::optional<JudgeData> Judge(EnemyBattleDataModel& myself, const UnitList& players, const UnitList& enemies,
                                 int32_t passedTurn) const;
};

// Adds to the base what decides an enemy's next command: hate towards each player, the AI entries,
// the skill countdowns and the repeat limit. Its figures are scaled from the master row by level,
// and it has no equipment or overdrive.
class EnemyBattleDataModel : public BaseUnitBattleDataModel {
 public:
  // What a wave supplies to place one enemy. Everything else about it comes from the master row
  // that EnemyId names.
  struct EnemyInfo {
    int32_t EnemyId = 0;
    int32_t EnemyLevel = 1;
    int32_t Position = 0;
    int32_t TreasureBox = 0;
    int32_t StealBox = 0;
  };
  EnemyBattleDataModel(const EnemyInfo& info, int32_t wave, bool isWorldRaidBoss);
  // Takes the player units because hate entries point to them, so the player side has to be
  // created before the enemies.
  static std::shared_ptr<EnemyBattleDataModel> Create(const EnemyInfo& info, const UnitList& players, int32_t wave,
                                                      bool isWorldRaidBoss);

  const std::string& UniqueUnitId() const override;
  int32_t UnitId() const override { return data_.EnemyId(); }
  int32_t CharacterId() const override { return data_.CharacterId(); }
  int32_t VariationId() const override { return data_.VariationId(); }
  int32_t VoiceType() const override { return data_.VoiceType(); }
  // Enemies have no title.
  const std::string& Title() const override;
  const std::string& UnitName() const override;
  int32_t Role() const override { return 0; }
  UnitType GetUnitType() const override;
  ::Ludra::AttackGenre AttackGenre() const override;
  UnitWeightType Weight() const override;
  int32_t MultiStageRate() const override;
  ::Ludra::Tribe Tribe() const override;
  int32_t WeaponGenreId() const override;
  int32_t AttackRange() const override;
  int32_t WeaponType() const override;
  int32_t ModelSize() const override { return data_.ModelSize(); }
  engine::Transform* Character3dTransform() const override;
  // The enemy's 3D presenter, while one is set and exists.
  std::shared_ptr<IEnemyCharacter3dInGamePresenter> Enemy3d() const;
  int32_t EquipHp() const override { return 0; }
  bool IsImmovablePositionWhenCommandDirection() const { return data_.IsImmovablePositionWhenCommandDirection(); }
  bool IsRotateOnlyPartsWhenCommandDirection() const { return data_.IsRotateOnlyPartsWhenCommandDirection(); }
  int32_t UnitOffense() const override { return data_.Offense(); }
  int32_t EquipOffense() const override { return 0; }
  int32_t UnitDefense() const override { return data_.Defense(); }
  int32_t EquipDefense() const override { return 0; }
  int32_t UnitSpeed() const override { return data_.Speed(); }
  int32_t EquipSpeed() const override { return 0; }
  int32_t CurrentLevel() const override { return data_.CurrentLevel; }
  // Worked out from the row and level through the data model at each call, while DHpLimit keeps
  // its first reading.
  int64_t HpLimit() const override { return data_.Hp(); }
  // A fixed limit for enemies, where a player's comes from the unit model.
  int32_t CurrentLevelSpLimit() const override { return 100; }
  bool HasOverdrive() const override { return false; }
  BattleSkillPtr UnitOverdrive() const override { return nullptr; }
  // Only a placeholder figure for shared code, since HasOverdrive is false and UnitOverdrive is
  // null; test one of those and not the level.
  int32_t OverdriveLevel() const override { return 1; }
  UnitSide GetUnitSide() const override { return UnitSide::Enemy; }
  DefaultAttackType GetDefaultAttackType() const override;
  int32_t StunValue() const override;
  int32_t ResistStun() const override;
  int32_t StunThresholdBase() const override;
  int32_t StunBonus() const override;
  void AddPassive() override;
  int32_t GetUnitResistElement(Element element) const override { return data_.GetResistElement(element); }
  int32_t HateThreshold() const;

  const EnemyDataModel& DataModel() const { return data_; }
  // Entries are held by value, so GetHateData's pointer leads into this vector.
  std::vector<InGameHateData> HateList;
  EnemyRecastModel RecastModel;
  EnemyAiGroupModel AiGroup;
  // Each active skill with its count-down turns (the master's first three; later ones 0), in the
  // order of the active skill list.
  std::vector<std::pair<BattleSkillPtr, int32_t>> UnitActiveSkillTurnDic;
  // Its constructor takes pairs of the type above. A skill listed with 0 turns therefore resets
  // straight to waiting and does not come up as ended by a reset.
  UnitCountSkillGroupModel CountSkillGroup;
  int32_t PositionId = 0;
  int32_t TreasureBox = 0;
  int32_t StealBox = 0;
  bool IsStealed = false;
  int32_t PopWave = 0;
  bool IsWorldRaidBoss = false;

  // Changes made through the pointer reach the list itself. Do not keep it across additions to or
  // removals from HateList, and check for null before use.
  InGameHateData* GetHateData(const UnitPtr& target);
  void AddHatePoint(const UnitPtr& target, int32_t points);
  void ApplyProvocation();
  void DeclineHatePointOnTurnEnd();
  void DeclineHatePointOnAttack(const UnitPtr& target, bool isHit);
  void RefreshHatePoint(const UnitPtr& target);
  bool ContainsOverHateThresholdUnit() const;
  UnitPtr SelectHateTarget();
  UnitPtr GetHateUnitOrRandom();
  CommandMode SelectNormalCommandMode();
  std::string GetHateListText() const;
  // The enemy's resume record, and back: gauges, stun, one-shot flag, turn modes, statuses,
  // countdowns, hate by the targets' unique ids and the recast counter (no element charge).
  InGameReturnEnemyData CreateReturnData() const;
  // Hate is matched by the targets' unique ids, so the player units must exist under the same ids
  // as when the record was made, or their hate has nowhere to go.
  void ApplyReturnData(const InGameReturnEnemyData& saved);

 private:
  // Held by value and open to others only through the const DataModel().
  EnemyDataModel data_;
};

}  // namespace Ludra
