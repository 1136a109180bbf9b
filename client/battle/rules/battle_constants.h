/*
 * Gathers the numbers that battle and skill code share, split into battle-wide limits, skill
 * defaults and tests for which side a unit is on. Everything is static, so callers use the structs
 * as namespaces and no instance carries state. Plain values are compile-time constants, while maps
 * and lists come from accessor functions that return shared const references. Several values only
 * work in pairs, such as a range's two ends or a scale and its factor, so they have to be changed
 * together.
 */
#pragma once
// The named constants and fixed tables of the battle and skill rules. The tables are built on
// first use and never change; main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <array>

#include "client/core/sides/presentation_side_type.h"
#include "client/battle/rules/skill_enum.h"

namespace Ludra {

struct BattleLimitConstants {
  static constexpr int32_t MpLimit = 10;
  static constexpr int32_t NormalCommandButtonLimit = 6;
  static constexpr int32_t SortiePlayerCharacterPartialMaxNum = 4;
  static constexpr int32_t SortieEnemyCharacterTotalMaxNum = 4;
  static constexpr int32_t BaseAddStunPoint = 20;
  static constexpr int32_t AddStunPointOfCombo = 5;
  // These two bounds set both the keys generated for the hit table and the clamp applied before a
  // lookup. Because both uses read the same constants, each clamped difference has an entry.
  // Widening the range extends the same formulas and also changes the result for differences that
  // were previously cut off at the ends.
  static constexpr int32_t HitAndAvoidRateTableIndexMin = -10;
  static constexpr int32_t HitAndAvoidRateTableIndexMax = 10;
  static constexpr int32_t MaxStunPoint = 100;
  static constexpr int32_t MaxStunThreshold = 100;
  static constexpr int32_t AddStunThreshold = 10;
  static constexpr int32_t HateLimitPointOfAttack = 50;
  static constexpr int32_t HateLimitPointOfSingleHeal = 30;
  static constexpr int32_t HateLimitPointOfAllHeal = 50;
  static constexpr int32_t HateLimitPointOfSingleSupport = 30;
  static constexpr int32_t HateLimitPointOfAllSupport = 50;
  static constexpr int32_t ReturnProvocationHatePoint = 25;
  // Rates on this scale count in ten-thousandths: 10000 times MultiplyPermiriadToRate gives about
  // 1.0, and 2500 gives about 0.25.
  static constexpr int32_t SureHitRate = 10000;
  static constexpr int32_t SkillActiveBaseRate = 10000;
  static constexpr int32_t GetSpExeAttack = 9;
  static constexpr int32_t GetSpExeGuard = 3;
  static constexpr int32_t GetSpGuardAttack = 5;
  static constexpr int32_t GetSpDeadEnemy = 4;
  static constexpr int32_t GetSpChargeSuccess = 18;
  static constexpr int32_t GetSpChargeFail = 6;
  static constexpr int32_t AiAttackActionId = 9000;
  static constexpr int32_t AiGuradActionId = 9001;
  static constexpr int32_t AiChargeActionId = 9002;
  // The three fixed action ids above, 9000 to 9002, lie far below this value, so a single
  // comparison separates them from ids at or beyond it.
  static constexpr int32_t AiSkillActionIdThreshold = 10000000;
  static constexpr int32_t AiCheckPlayerSideIdThreshold = 200000;
  static constexpr int32_t AiCheckEnemySideIdThreshold = 300000;
  // A negative marker rather than a length. It also satisfies a test such as "recast <= 0", so
  // compare it for equality before treating the value as a countdown.
  static constexpr int32_t AiRecastInfinity = -1;
  static constexpr int32_t GuradRecastLimit = 2;
  static constexpr int32_t ChargeRecastLimit = 1;
  static constexpr int32_t AiBlankPercentage = -1;
  static constexpr int32_t MinResistElementValue = 0;
  // With MinResistElementValue this spans 0 to 200, and DefaultElementValue sits at the midpoint.
  // Multiplied by PercentageRate, the ends become 0 and about 2.0, and the default becomes about
  // 1.0.
  static constexpr int32_t MaxResistElementValue = 200;
  static constexpr int32_t PlayerUniqueUnitIdFormat = 7;
  static constexpr int32_t EnemyUniqueUnitIdFormat = 10;
  static constexpr int32_t TutorialLeaderSp = 80;
  static constexpr int32_t DefaultEnemyLevel = 1;
  static constexpr int32_t MultiTimelimitColorChangeTime = 5;
  static constexpr int32_t DefaultLastContinueTurn = 0;
  static constexpr int32_t ResultDiffCheckVersion = 1;

  static constexpr float AfterChargeAttackRate = 1.5f;
  static constexpr float CriticalDamageRate = 2.5f;
  static constexpr float HateDefaultPointOfAttack = 3.5f;
  static constexpr float HateDefaultPointOfHeal = 4.5f;
  static constexpr float HateDefaultPointOfSupport = 2.5f;
  static constexpr float WeakElementValueThreshold = 25.0f;
  static constexpr float PercentageRate = 0.01f;
  static constexpr float DefaultElementValue = 100.0f;
  // The counterpart of MultiplyTribeKillerRate: dividing by this or multiplying by that one scales
  // by a millionth, so 1500000 becomes about 1.5. The small factor has no exact float form, so
  // swapping one operation for the other can change the last bit of a result.
  static constexpr float DivisionValueOfAchievementBonusEffectType = 1000000.0f;
  static constexpr float DefaultUiAnimDuration = 0.2f;
  static constexpr float SwitchPlayerUnitUiAnimDuration = 0.12f;
  static constexpr float MultiplyTribeKillerRate = 0.000001f;
  static constexpr float MultiSuspendReturnWaitTime = 5.0f;
  static constexpr float MultiplyPermiriadToRate = 0.0001f;

  // SP bar colours as RGBA bytes (the rules stay free of the engine's UI types).
  using Rgba = std::array<uint8_t, 4>;
  // Alpha is 0 here, so this entry is fully transparent, unlike levels 1 to 5, which are opaque.
  static constexpr Rgba SpBarColor0{0, 0, 0, 0};
  static constexpr Rgba SpBarColor1{229, 120, 11, 255};
  static constexpr Rgba SpBarColor2{229, 148, 34, 255};
  static constexpr Rgba SpBarColor3{235, 176, 59, 255};
  static constexpr Rgba SpBarColor4{242, 200, 73, 255};
  static constexpr Rgba SpBarColor5{242, 222, 121, 255};

  // The hit-rate factor by (hit rate - avoidance rate), for the differences -10..10.
  static const std::map<int32_t, float>& HitAndAvoidRateTable();
  // The factor of a difference clamped to -10..10 first.
  static float HitAndAvoidRate(int32_t difference);
  // Keys run from 0 to 5 and nothing clamps them, unlike HitAndAvoidRate. Calling at() with
  // another key throws, and the const map offers no operator[], so check a level that may lie
  // outside the range.
  static const std::map<int32_t, Rgba>& SpBarColorDic();

  // The localised name of a tribe; empty for None and unknown values.
  static std::string GetTribeName(Tribe tribe);
  // Takes a raw number and leaves the range check to the enum overload, so 0 and 14 both come back
  // as an empty string.
  static std::string GetTribeName(int32_t tribe) { return GetTribeName(static_cast<Tribe>(tribe)); }
  // The height factor of an enemy's damage text: 1.5 for odd indices, 1.0 for even ones.
  static float GetEnemyDamageTextOffsetY(int32_t index) { return index % 2 != 0 ? 1.5f : 1.0f; }
};
// The presentation's name for the same constants (the SP bar colours, the damage text heights).
using InGameBattleConstants = BattleLimitConstants;

struct SkillConstants {
  static constexpr int32_t BlankSkillId = 0;
  static constexpr int32_t BlankTriggerId = 0;
  // Marks an unlimited duration, as InfinityCount does for uses. Decrementing it like an ordinary
  // number would turn -1 into -2, which no longer equals the marker.
  static constexpr int32_t InfinityTurn = -1;
  static constexpr int32_t InfinityCount = -1;
  static constexpr int32_t BlankSkillPoint = 0;
  static constexpr int32_t BlankSkillBonus = 0;
  static constexpr int32_t EnemySkillCountMax = 3;
  static constexpr int32_t IcePillarHp = 2000;
  static constexpr float MaxSkillPoint = 10.0f;
  static constexpr float AriaBonusRate = 0.05f;
  static constexpr int32_t AriaQueueMax = 5;
  static constexpr int32_t RequiredOverdriveSp = 100;
  static constexpr int32_t AddSpLimitBreak = 25;
  static constexpr int32_t BlankPileCoefficient = 0;
  static constexpr int32_t BlankHate = 0;
  static constexpr int32_t BlankStun = 0;
  static constexpr int32_t EquipSkillLevel = 1;
  static constexpr int32_t EquipSkillExp = 0;
  static constexpr int32_t EquipSkillLimitBreak = 1;
  static constexpr int32_t DefaultOverdriveLevel = 1;
  static constexpr int32_t OverdriveLevelDefaultLevel = 1;
  static constexpr int32_t OverdriveLevelLimit = 5;
  static constexpr int32_t SkillLevelLimit = 100;
  static constexpr int32_t SkillPointUpIntervalLevel = 20;
  static constexpr int32_t EnemySkillLevel = 1;
  static constexpr int32_t EnemySkillLimitBreak = 1;
  static constexpr int32_t EnemySkillExp = 0;
  static constexpr int32_t SupporterBonusValue = 10;

  // Skill slots 1-3 hold active skills, 4-5 passive ones.
  static const std::vector<SkillEnum::SkillType>& SkillTypeList();
  // Buffs the exclusion release removes.
  static const std::vector<SkillEnum::BuffType>& ExclusionBuffList();
  // Statuses that a dispel never removes.
  static const std::vector<SkillEnum::BuffType>& DispelExcludeBuffList();
  // This list and the advantage list below are empty, so a lookup in either finds nothing; only
  // the buff list holds entries.
  static const std::vector<SkillEnum::DebuffType>& DispelExcludeDebuffList();
  static const std::vector<SkillEnum::AdvantageType>& DispelExcludeAdvantageList();
};

// The side of the battle presentation: Presentation::UnitSideType (presentation_side_type.h).

struct UnitSideTypeExtensions {
  // None belongs to neither side, so a false result here does not mean the unit is an enemy. Call
  // IsEnemySide for that instead of negating this.
  static bool IsPlayerSide(Presentation::UnitSideType side) {
    return side == Presentation::UnitSideType::Player || side == Presentation::UnitSideType::PlayerAll;
  }
  static bool IsEnemySide(Presentation::UnitSideType side) {
    return side == Presentation::UnitSideType::Enemy || side == Presentation::UnitSideType::EnemyAll;
  }
};

}  // namespace Ludra
