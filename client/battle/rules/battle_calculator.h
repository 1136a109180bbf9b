#pragma once
// The rule engine that turns one battle command into its result: targets, hits, damage, heals,
// statuses, steal, dispel, SP and hate, every chance drawn from the battle's seeded generator in
// a fixed order. One command at a time (the calculator keeps one shared list).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client/battle/rules/battle_result.h"
#include "client/net/messages/inventory.records.h"
#include "client/net/messages/tutorial.records.h"
#include "engine/steps.h"

namespace Ludra {

class BattleCommandCalculator {
 public:
  // Forgets the units noted by the last command; the battle sequence calls it when a battle starts.
  static void ResetForBattle();

  static CommandResultPtr CalcCommandResult(const CommandResultPtr& result);
  static TargetList GetTargetList(InGameCommandData& command, const UnitList& players, const UnitList& enemies,
                                  const std::shared_ptr<SkillOption>& option, const UnitPtr& cachedAlly,
                                  const UnitPtr& cachedEnemy, std::optional<int32_t> lottedAttackCount, int32_t skillOptionIndex);
  static void OptionPruning(SkillOptionList& options);
  static SkillOptionList GroupByOverrapStatus(SkillOptionList& options);
  // Snapshots of every unit's statuses (before and after), for the whole command and for one option.
  static InGameOneCommandResultData& CacheStatusBeforeOneCommand(InGameOneCommandResultData& result);
  static InGameOneCommandResultData& CacheStatusAfterOneCommand(InGameOneCommandResultData& result);
  static InGameOneEffectResultData& CacheStatusBeforeSkillOption(const InGameOneCommandResultData& result,
                                                                 InGameOneEffectResultData& effect);
  static InGameOneEffectResultData& CacheStatusAfterSkillOption(const InGameOneCommandResultData& result,
                                                                InGameOneEffectResultData& effect);
  static void SetProtectionSkillInfo(InGameOneCommandResultData& result, const InGameOneEffectResultData& effect);
  static bool IsProtectionActive(float rate);

  // ---- the damage formula ----
  static OneDamageDetailData CalcDamageMultiStage(const BaseUnitBattleDataModel& attacker,
                                                  const BaseUnitBattleDataModel& attackee, AttackGenre genre,
                                                  const SkillOption* option, float attackBounusRate);
  static int32_t CalcHitRate(int32_t attackHitRate, const BaseUnitBattleDataModel& attacker,
                             const BaseUnitBattleDataModel& attackee);
  static bool IsAvoided(int32_t hitRate);
  static float CalcCriticalRate(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee,
                                const SkillOption* option);
  static bool IsCritical(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee,
                         const SkillOption* option);
  static bool IsCritical(float criticalRate);
  static int32_t CalcMultiStageCount(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee,
                                     const SkillOption* option);
  // A debug line with the stage count's inputs (through CalcLog); it changes nothing.
  static void MultiStageCountLog(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee,
                                 const SkillOption* option);
  static int32_t CalcBaseDamage(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee,
                                const SkillOption* option);
  static int32_t CalcSkillDamage(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee,
                                 const SkillOption& option);
  static float CalcDamageRate(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee, bool isCritical,
                              const SkillOption* option, float attackBounusRate);
  static float CalcElementRate(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee, Element element,
                               float commandElementRate);
  static float CalcUnitTypeRate(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee);
  static float CalcModeOffset(CommandMode mode);
  static float CalcAttackGenreOffset(AttackGenre attacker, AttackGenre attackee) { return attacker == attackee ? 0.0f : 0.1f; }
  static int32_t IsFavorableType(UnitType attack, UnitType target);
  static bool IsEffectiveUnitType(UnitType source, UnitType target) { return IsFavorableType(source, target) == 1; }

  // ---- attack execution ----
  static void CalcAttackCommandMultiStage(InGameOneCommandResultData& result);
  static void CalcAttackSkillMultiStage(InGameOneCommandResultData& result, const UnitPtr& attacker,
                                        const std::shared_ptr<SkillOption>& option, InGameOneEffectResultData& effect,
                                        std::optional<int32_t> lottedAttackCount);
  // One pass of a damage option over its targets (the protection and bonus rate are the command's).
  static void CalcAttackSkillSubroutine(InGameOneCommandResultData& result, const TargetList& targets, const UnitPtr& attacker,
                                        const std::shared_ptr<SkillOption>& option, InGameOneEffectResultData& effect);
  static void CalcDamageStep2(OneDamageDetailData& detail, const BaseUnitBattleDataModel& attacker,
                              BaseUnitBattleDataModel& attackee, const SkillOption* option);
  static void ElapseDamageCutAndNoEffect(const OneDamageDetailData& detail, BaseUnitBattleDataModel& unit);
  // A cursed hit raises the unit's curse step and runs its curse count down by one.
  static void ElapseCurseEffectCount(const OneDamageDetailData& detail, BaseUnitBattleDataModel& unit);
  // Applies one hit and its counter: curse counts, both damages (a unit hurting itself keeps 1 HP
  // unless the option may kill its user), the dead units and the hit's entry in the damage list.
  static void ApplyAttackResultMultiStage(InGameOneEffectResultData& effect, const UnitPtr& attacker, const UnitPtr& attackee,
                                          const DamageDetailPtr& counter, const DamageDetailPtr& detail,
                                          const SkillOption* option);
  static DamageDetailPtr CalcCounterDamage(OneDamageDetailData& damage, BaseUnitBattleDataModel& attacker,
                                           BaseUnitBattleDataModel& attackee, const SkillOption* option,
                                           bool isElementChargeCounterTarget = false);
  // The statuses an element-charge counter lays on the attacker.
  static std::vector<AddedStatusData> CalcCounterStatus(const OneDamageDetailData& counter, const UnitPtr& attacker,
                                                        const UnitPtr& target, bool isElementChargeCounterTarget);
  // The counter skill of a charging unit at its level, or none.
  static BattleSkillPtr ElementChargeCounterSkill(const BaseUnitBattleDataModel& unit);
  // Adds a stun entry for the target to the effect's status list.
  static void CreateStunData(InGameOneEffectResultData& effect, const UnitPtr& target);
  static int32_t CalcStunPoint(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee,
                               const OneDamageDetailData& detail, const SkillOption* option);

  // ---- heal and turn effects ----
  static void CalcHeal(const UnitPtr& healer, const std::shared_ptr<SkillOption>& option, InGameOneEffectResultData& effect,
                       const InGameOneCommandResultData& result);
  static int64_t CalcHealValue(const SkillOption& option, const BaseUnitBattleDataModel& healer, double healeeMax,
                               const ActiveEffectRecoverDataModel& recover, const InGameOneCommandResultData& result);
  static int32_t CalcNormalHeal(const SkillOption& option, const BaseUnitBattleDataModel& healer);
  static float GetRarityRateOfCalcHeal(int32_t rarity);
  static float GetLevelRateOfCalcHeal(int32_t level);
  static float GetRollRateOfCalcHeal(int32_t role);
  static void CalcRegeneValue(InGameTurnCommandResultData& turn, const UnitPtr& unit);
  static void CalcRefreshValue(InGameTurnCommandResultData& turn, const UnitPtr& unit);
  static void CalcAbnormalDamage(InGameTurnCommandResultData& turn, const UnitPtr& unit);
  static void CalcFrozenDamage(InGameOneCommandResultData& result, const UnitPtr& unit);

  // ---- statuses, steal, dispel, triggers ----
  static void CalcStatus(const UnitPtr& user, const std::shared_ptr<SkillOption>& option, InGameOneEffectResultData& effect,
                         InGameOneCommandResultData& result);
  static void CalcProvocation(InGameOneCommandResultData& result, const InGameOneEffectResultData& effect);
  static void CalcSteal(const UnitPtr& user, const std::shared_ptr<SkillOption>& option, InGameOneEffectResultData& effect);
  static void CalcDispel(const UnitPtr& user, const std::shared_ptr<SkillOption>& option, InGameOneEffectResultData& effect,
                         InGameOneCommandResultData& result);
  static void AddPassiveTrigger(const UnitList& players, const UnitList& enemies);
  // The enemies' half of the above: enemies as the own side, players as the opposite one.
  static void AddEnemyPassiveTrigger(const UnitList& players, const UnitList& enemies);
  static void CalcTriggerStatus(const UnitList& targets, const UnitList* dead, const UnitList* reraise, const UnitList* gats);
  // The status a fired trigger lays on its unit, after its hit draw; none when avoided or refused.
  static std::optional<UnitStatusDataGroup::AddResult> AddTriggerStatus(const UnitSkillTriggerData& trigger);

  // ---- SP and hate ----
  static void GiveSp(InGameOneCommandResultData& result);
  static void CalcHateWithCommandResult(InGameOneCommandResultData& result);
  static int32_t CalcHatePoint(float defaultPoint, double basePoint);
  static double CalcHateBasePointOfHeal(int64_t totalHeal, bool isAllTarget);
  static double CalcHateBasePointOfAttack(int64_t totalDamage, const BaseUnitBattleDataModel& target);
  // A debug text of one hate computation: the point, the corrected hate, the default point, the
  // base point, the exponent and the default point again.
  static std::string GetHateCalcText(int32_t correctedHate, float defaultPoint, double basePoint);

  static int32_t CalcOrderValue(const BaseUnitBattleDataModel& unit);
  // Whether the command may be chosen now; `outputLog` asks for nothing more.
  static bool IsAvailableCommand(const InGameCommandData* command, bool existsBuddy, bool outputLog = false);
  static bool ExistsCommandTarget(const InGameOneCommandResultData* result, const SkillOptionList* options);
  // The status list's texts, from the status's first entry ("-" without one).
  static std::string GetUnitStatusTurnString(const UnitStatusData& status);
  static std::string GetUnitStatusCenterCountString(const UnitStatusData& status);
  static bool IsTurnInfinity(const UnitStatusData& status);
  // The overlap count ("x2") or, without one, the step count ("+2"); empty for neither or no status.
  static std::string GetUnitStatusOverrapCountString(const UnitStatusData* status);
  // Names of the role icon assets: "icon_role_<role>" and the gray "icon_role_<role>_gray" for
  // the roles 0 to 4; any other role gives the name format itself.
  static std::string GetRoleIconName(int32_t role);
  static std::string GetGrayRoleIconName(int32_t role);
  // The gray role icon of the skill for a skill command (mode None); empty otherwise.
  static std::string GetCommandIconName(CommandMode mode, const BattleSkill* skill);
  static UnitInfo ConvertToUnitInfo(const TutorialUnitInfo& unit);
  // A hook for debug calculation logs; it does nothing.
  static void CalcLog(const std::string& body) { (void)body; }

  // The display counts the presentation runs down while it shows a unit's hits (one step, then
  // one frame's wait): damage cut and no effect, guts or reraise of a dead unit, counters, and
  // no effect of abnormals.
  static engine::Steps UpdateEffectDisplayCount(UnitDamageData unitDamageData);

 private:
  static void CacheStatus(StatusCache& cache, const UnitList& a, const UnitList& b);
  static void CacheStatusAfter(StatusCache& cache);
  static void AddSidePassiveTrigger(const UnitList& own, const UnitList& other);
  static void AfterHit(InGameOneCommandResultData& result, InGameOneEffectResultData& effect, const UnitPtr& attacker,
                       const UnitPtr& hitUnit, const DamageDetailPtr& counter, const DamageDetailPtr& detail,
                       const SkillOption* option, bool isNormalAttack, bool isElementChargeCounterTarget);
  static bool HasEarlierMiss(const InGameOneCommandResultData& result, const UnitPtr& target);
};

}  // namespace Ludra
