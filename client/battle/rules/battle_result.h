#pragma once
// One battle command and the records of what it did, nested from a turn down to one hit. The
// records name the shared units and statuses; they never copy a unit.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "client/battle/rules/battle_coop.records.h"
#include "client/battle/rules/battle_unit.h"

namespace Ludra {

// The presentation's record of one command result (made by the battle presentation); the turn
// result only holds them.
class ICommandResultDirection;

enum class CommandTypeEnum : int32_t { Normal = 0, Skill = 1, Overdrive = 2, Uncontrollable = 3 };
// A command mode's name as the logs write it ("Attack", "Charge", "Guard"; "None" for any other).
const char* CommandModeName(CommandMode mode);

class InGameCommandData {
 public:
  // A skill (active or passive) command; an overdrive command; a normal command; an uncontrollable command.
  InGameCommandData(UnitPtr unit, BattleSkillPtr skill, CommandTypeEnum type = CommandTypeEnum::Skill);
  InGameCommandData(UnitPtr unit, CommandMode mode);
  explicit InGameCommandData(UnitPtr unit);
  // An enemy's command from its AI judgement.
  InGameCommandData(UnitPtr unit, const EnemyAiGroupModel::JudgeData& judge);
  // A co-op partner's command, as its message gives it; it costs no MP. Only for a message that
  // `IsKnownCommandMessage` accepts.
  InGameCommandData(UnitPtr unit, UnitPtr target, const IngameCmdPlayerParam& message);
  // Whether a received command message names a command this client has: a `CommandTypeEnum` and
  // a `CommandMode` (or none). The numbers come from another peer, so anything else is refused
  // rather than cast into a command no rule handles.
  static bool IsKnownCommandMessage(const IngameCmdPlayerParam& message);

  BattleSkillPtr SkillData;
  // The skill model as the model type the caller knows it to be (an overdrive, a passive skill):
  // none without a skill; a model of any other type than exactly that one is a wrong cast, logged
  // as an error, and gives none.
  template <class T>
  std::shared_ptr<T> GetCastSkillData() const {
    if (!SkillData || !SkillData->Model()) return nullptr;
    const std::shared_ptr<LudraSkillModelBase>& model = SkillData->Model();
    const LudraSkillModelBase& held = *model;
    if (typeid(held) != typeid(T)) {
      LogInvalidSkillCast(typeid(held).name(), typeid(T).name());
      return nullptr;
    }
    return std::static_pointer_cast<T>(model);
  }
  UnitPtr BattleData;
  CommandTypeEnum CommandType = CommandTypeEnum::Normal;
  CommandMode Mode = kCommandModeNone;
  bool IsOthersCommand = false;
  UnitPtr SelectedTargetBattleData;
  std::optional<EnemyAiGroupModel::JudgeData> AiJudgeData;
  std::map<int32_t, BattleSkillPtr> BurstSkills;

  // The localised name of a normal command; empty for any other mode.
  static std::string GetNormalCommandName(CommandMode mode);
  static std::string GetUncontrollableCommandName();
  // The burst's skill at the unit's charge level for a burst skill, else the skill.
  BattleSkillPtr SkillDataForCalculation() const;
  // The name, reading and MP cost shown for the command: before it acts (the unit's charge level
  // now) and after it acted (the level the command started from). An element-charge skill shows
  // its counter skill of the next level, a burst skill the skill it uses at the level; any other
  // command, or a lookup that finds nothing, what was fixed when the command was made.
  std::string CommandName() const;
  std::string CommandRuby() const;
  int32_t Mp() const;
  std::string UsedCommandName() const;
  std::string UsedCommandRuby() const;
  // Overwrites the name or reading fixed at creation.
  void SetUsedCommandName(std::string name) { name_ = std::move(name); }
  void SetUsedCommandRuby(std::string ruby) { ruby_ = std::move(ruby); }
  UnitSide GetUnitSide() const { return BattleData->GetUnitSide(); }
  SkillEnum::Target TargetType() const;

  static std::shared_ptr<InGameCommandData> CreatePlayerAutoCommand(const UnitPtr& executer, const UnitList& allies,
                                                                    const UnitList& enemies);
  static std::shared_ptr<InGameCommandData> CreateEnemyCommandData(const std::shared_ptr<EnemyBattleDataModel>& enemy,
                                                                   const UnitList& players, const UnitList& enemies,
                                                                   int32_t turnCountFromWaveStart);

 private:
  static void LogInvalidSkillCast(const char* held, const char* wanted);
  // The skill whose name, reading and cost stand for the command at a charge level, or none.
  BattleSkillPtr ShownSkill(int32_t level) const;
  std::string name_;
  std::string ruby_;
  int32_t mp_ = 0;
};
using CommandPtr = std::shared_ptr<InGameCommandData>;

struct OneDamageDetailData {
  int64_t Damage = 0;
  int32_t MultiStageCount = 0;
  AttackGenre Genre = AttackGenre::Physics;
  bool IsWeakMainElement = false, IsLucrativeMainElement = false;
  Element WeakElement = Element::None;
  bool IsWeakType = false, IsTribeKiller = false, IsAbnormalExploit = false, IsCritical = false, IsCurse = false,
       IsAvoided = false, IsNoEffect = false, IsParry = false, IsStun = false, IsCounterData = false, IsCounterHappened = false,
       IsElementChargeCounterHappened = false;
  int32_t ElementChargeCounterLevel = 0;
  SkillEnum::ElementChargeKind ElementChargeKind = SkillEnum::ElementChargeKind::None;
  bool HasShowed = false;
  bool IsHit() const { return !IsAvoided && !IsParry && !IsNoEffect; }
  bool IsWeak() const { return IsWeakMainElement || IsTribeKiller || IsAbnormalExploit; }
};
using DamageDetailPtr = std::shared_ptr<OneDamageDetailData>;

struct TargetUnitData {
  explicit TargetUnitData(UnitPtr t) : Target(std::move(t)) {}
  UnitPtr Target;
  bool IsSelectedFromHate = false;
  bool IsHit = false;
};
using TargetPtr = std::shared_ptr<TargetUnitData>;
using TargetList = std::vector<TargetPtr>;

struct HitDamageData {
  DamageDetailPtr DamageData;
  DamageDetailPtr CountDamageData;
};
struct UnitDamageData {
  UnitPtr DamagedUnit;
  std::vector<HitDamageData> DamageList;
};
struct HealData {
  UnitPtr HealedUnit;
  std::vector<int64_t> HealList;
  std::vector<UnitStatusPtr> ReleasedAbnormal;
};
struct SpBoostData {
  UnitPtr BoostedUnit;
  std::vector<int32_t> Values;
};
struct AddedStatusData {
  UnitPtr Target;
  UnitStatusPtr UnitStatusData;
  std::vector<UnitStatusPtr> StatusTemp;
  bool IsAvoided = false, IsNoEffect = false, IsShowedInTimeline = false, IsCounterData = false;
  bool IsHit() const { return UnitStatusData && !IsAvoided && !IsNoEffect; }
};
struct StatusTempData {
  std::vector<UnitStatusPtr> BeforeStatusList;
  std::vector<UnitStatusPtr> AfterStatusList;
};
struct DispelData {
  UnitPtr Target;
  std::vector<UnitStatusPtr> DispelStatusList;
  SkillEnum::DispelType DispelType = SkillEnum::DispelType::None;
  bool IsAvoided = false, IsNoEffect = false, IsShowedInTimeline = false;
  bool IsHit() const { return !IsAvoided && !IsNoEffect && !DispelStatusList.empty(); }
};
struct InGameStealData {
  int32_t Wave = 0, PositionId = 0, TreasureBox = 0;
  bool IsHit = false, AlreadyStealed = false;
};
struct InGameAbnormalDamageData {
  SkillEnum::AbnormalType Type = SkillEnum::AbnormalType::None;
  UnitPtr Unit;
  int64_t Damage = 0;
  bool IsDeadByThisDamage = false;
};
struct InGameRegeneHealData {
  UnitPtr Unit;
  int64_t HealValue = 0;
};
struct InGameRefreshRecoverData {
  UnitPtr Unit;
  int32_t MpRecoverValue = 0;
};
struct UnitSpGainData {
  UnitPtr Target;
  int32_t GetSp = 0;
};

// A unit that died and came back by its reraise status (`InGameReraiseReturnData`), or that a guts
// status kept alive (`InGameGatsReturnData`): its HP and SP after that and a copy of its statuses
// then. `Kind` only keeps the two apart as types.
template <class Kind>
struct InGameUnitReturnData {
  InGameUnitReturnData(UnitPtr unit, int64_t returnHp, int32_t returnSp, std::vector<UnitStatusPtr> returnStatus)
      : Unit(std::move(unit)), ReturnHp(returnHp), ReturnSp(returnSp), ReturnStatus(std::move(returnStatus)) {}
  // The unit as it stands now, its statuses copied.
  static InGameUnitReturnData Of(const UnitPtr& unit);
  UnitPtr Unit;
  int64_t ReturnHp = 0;
  int32_t ReturnSp = 0;
  std::vector<UnitStatusPtr> ReturnStatus;
};
struct ReraiseReturnKind;
struct GatsReturnKind;
using InGameReraiseReturnData = InGameUnitReturnData<ReraiseReturnKind>;
using InGameGatsReturnData = InGameUnitReturnData<GatsReturnKind>;
extern template struct InGameUnitReturnData<ReraiseReturnKind>;
extern template struct InGameUnitReturnData<GatsReturnKind>;

// The limit of a buff or debuff group, read from the master data once; a missing row reads as 100.
class BuffDebuffLimitData {
 public:
  explicit BuffDebuffLimitData(int32_t id);
  int32_t LimitValue() const { return limit_; }

 private:
  int32_t limit_ = 100;
};

// Status snapshots per unit, in the order the units were first snapped.
using StatusCache = std::vector<std::pair<UnitPtr, StatusTempData>>;

// What a draining effect gives back to its user.
struct DrainData {
  int64_t DrainValue = 0;
};

class InGameOneEffectResultData {
 public:
  std::shared_ptr<SkillOption> Option;
  TargetList TargetUnitList;
  int32_t CommandHitCount = 0;
  std::vector<UnitDamageData> DamageUnitDataList;
  std::vector<HealData> HealUnitDataList;
  std::vector<SpBoostData> SpBoostUnits;
  DrainData DrainValueData;
  UnitList DeadUnitList;
  std::vector<AddedStatusData> StatusList;
  StatusCache StatusTempDic;
  bool IsStunByCounterDamage = false;
  std::set<UnitPtr> ReturnFromUncontrollableList, ReturnFromSealList;
  std::vector<InGameStealData> StealDataList;
  UnitPtr ElementChargeCounterdUnit;
  DamageDetailPtr ElementChargeCounterDamage;
  std::vector<AddedStatusData> ElementChargeCounterStatusList;
  int32_t AttackCount = 0;
  std::vector<DispelData> DispelList;

  bool IsDrainEffect() const;
  // An advantage the presentation shows as a barrier: no effect of physical, magic or abnormal attacks.
  bool IsBarrierEffect() const;
  bool ElementChargeCounterd() const { return ElementChargeCounterdUnit && ElementChargeCounterDamage; }
  std::vector<UnitStatusPtr> GetAddedStatusList(const std::string& uniqueId) const;
};
using EffectPtr = std::shared_ptr<InGameOneEffectResultData>;

struct ProtectionDetail {
  TargetPtr Protector;
  TargetPtr Protectee;
  bool ProtectionActive = false;
};
struct ElementChargeData {
  SkillEnum::ElementChargeKind Kind = SkillEnum::ElementChargeKind::None;
  int32_t PrevLevel = 0, Level = 0;
};
enum class CancelReasonType : int32_t { Abnormal = 0, Sealed = 1, Dead = 2 };
struct CommandCancelData {
  bool IsCanceled = false;
  CancelReasonType CancelReason = CancelReasonType::Abnormal;
  SkillEnum::AbnormalType AbnormalType = SkillEnum::AbnormalType::None;
};

class InGameOneCommandResultData {
 public:
  enum class AnnihilationInfoType : int32_t { None = 0, EnemyAnnihilation = 1, PlayerAnnihilation = 2 };
  std::optional<ElementChargeData> ElementCharge;
  BattleSkillPtr ElementBurstEffectiveSkill;
  ProtectionDetail ProtectionInfo;
  std::optional<int32_t> LottedAttackCount;
  int32_t MaxBonusHitCount = 0;
  AnnihilationInfoType AnnihilationInfo = AnnihilationInfoType::None;
  CommandPtr CommandData;
  // The acting unit's 3D presenter (held weakly: the scene owns it), by its side.
  std::weak_ptr<IPlayerCharacter3dInGamePresenter> UsedPlayerUnit;
  std::weak_ptr<IEnemyCharacter3dInGamePresenter> UsedEnemyUnit;
  CommandCancelData CancelData;
  TargetList TargetUnitList;
  std::vector<InGameReraiseReturnData> ReraiseUnitList;
  std::vector<InGameGatsReturnData> GatsUnitList;
  UnitList CanceledCommandUnitList;
  std::vector<EffectPtr> EffectResultList;
  UnitList PlayerUnitList, EnemyUnitList;
  std::vector<UnitSpGainData> SpDataList;
  StatusCache StatusCacheDic;
  float AttackBounusRate = 0.0f;
  bool ElementChargeCounterd = false;
  UnitList ElementChargeCounterdUnitList;
  std::vector<DamageDetailPtr> ElementChargeCounterDamageList;
  std::vector<AddedStatusData> ElementChargeCounterStatusList;
  SkillOptionList OverrapStatusOptionList;
  std::vector<InGameAbnormalDamageData> AbnormalDamageList;
  bool IsEnemyLastKillAbnormalDamage = false;
  bool IsBeforeCommandDeadOrKnockedOutAlly = false;

  // The record of a command before it is calculated; sets the unit's turn modes. The acting
  // unit's own side comes first (for an enemy's command, the enemies).
  static std::shared_ptr<InGameOneCommandResultData> ConvertToOneCommandResultData_New(const CommandPtr& command,
                                                                                       const UnitList& players,
                                                                                       const UnitList& enemies);
  static std::shared_ptr<InGameOneCommandResultData> ConvertToOneCommandResultData_New(
      const CommandPtr& command, const std::shared_ptr<IPlayerCharacter3dInGamePresenter>& player3d,
      const std::shared_ptr<IEnemyCharacter3dInGamePresenter>& enemy3d, const UnitList& players, const UnitList& enemies);
  // The unit that acts, whether or not a presenter shows it.
  UnitPtr ActingUnit() const { return CommandData ? CommandData->BattleData : nullptr; }
  // The acting unit's presenter by its side, and the unit that presenter shows; none without one.
  std::shared_ptr<ICharacter3dInGameBasePresenter> UsedUnit() const;
  UnitPtr UsedUnitBattleModel() const;
  bool ElementCharged() const { return ElementCharge.has_value(); }
  bool IsElementBursted() const { return ElementBurstEffectiveSkill != nullptr; }
  bool HittedBonus() const { return LottedAttackCount.has_value(); }
  int32_t BonusedAttackCount() const { return LottedAttackCount.value_or(0); }
  // The units freed this command from an uncontrollable state or from seal, over every effect.
  std::set<UnitPtr> ReturnFromUncontrollableList() const;
  std::set<UnitPtr> ReturnFromSealList() const;
  // A skill or overdrive whose skill steals.
  bool IsSteal() const;
  // The first steal attempt of the effects, or none.
  std::optional<InGameStealData> GetStealData() const;
  // Notes whether every unit of the own side but the acting one is down; the sequence calls it
  // right before it checks and calculates the command.
  void SetBeforeCommandDeadOrKnockedOutAlly();
  // One line for the battle log: side, unit, what it does.
  std::string GetLogText() const;
  UnitList DeadUnitList() const;
  bool IsStunByCounterDamage() const;
  bool IsSealedCommand() const;
  int64_t TotalDamage() const;
  int32_t GetUnitGetSp(const UnitPtr& unit) const;
  void RegistOrAddSp(const UnitPtr& unit, int32_t sp);
  void AddOverrapStatusList(const SkillOptionList& options) {
    OverrapStatusOptionList.insert(OverrapStatusOptionList.end(), options.begin(), options.end());
  }
  std::shared_ptr<SkillOption> GetOverrapStatus(int32_t statusKind, int32_t overrapCount) const;
};
using CommandResultPtr = std::shared_ptr<InGameOneCommandResultData>;

struct InGameTurnCommandResultData {
  InGameTurnCommandResultData() = default;
  InGameTurnCommandResultData(int32_t wave, int32_t turn) : Wave(wave), Turn(turn) {}
  int32_t Wave = 0, Turn = 0;
  std::vector<CommandResultPtr> OneCommandResultDataList;
  UnitList ChargedUnitList;
  // None until the battle sequence sets it.
  std::optional<UnitList> ChargeSuccessUnitList;
  std::vector<std::shared_ptr<ICommandResultDirection>> CommandDirectionDataList;
  std::vector<InGameAbnormalDamageData> AbnormalDamageList;
  std::vector<InGameRegeneHealData> RegeneHealList;
  std::vector<InGameRefreshRecoverData> RefreshRecoverList;
  UnitList ReturnFromKnockedOutList;
  UnitList KnockedOutUnitList;
  std::vector<InGameReraiseReturnData> ReraiseReturnList;
  std::vector<InGameGatsReturnData> GatsReturnList;
  bool IsPlayerAnnihilation = false;
  bool IsEnemyAnnihilation = false;
  // The units freed during the turn so far, over every command result.
  std::set<UnitPtr> ReturnFromUncontrollableList() const;
  std::set<UnitPtr> ReturnFromSealList() const;
};
using TurnResultPtr = std::shared_ptr<InGameTurnCommandResultData>;

// Every turn of a battle, in turn order.
struct InGameAllCommandResultData {
  std::vector<TurnResultPtr> TurnCommandResultList;
};

}  // namespace Ludra
