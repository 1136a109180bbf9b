/*
 * Turns live battle units into saved entries and puts such entries back onto units. Both
 * directions pass through the rules' return records: Create asks the unit for one and moves its
 * parts out, Apply fills one and hands it to the unit. Two things take their own path: a player's
 * HP, read from and set on the unit directly, and the triggers, which the two helpers convert.
 * Restoring a unit therefore takes two calls, Apply and then ApplyReturnTriggerData.
 */
#include "client/battle/save/in_game_snapshot.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace Ludra {

namespace {

// An absent skill user is stored as an empty text, so the saved form needs no null for it. The
// braces fill the fields by position, so a field added or moved in the saved trigger has to be
// matched here.
InGameSavedSkillTriggerDataGroup SavedTriggers(const UnitSkillTriggerDataGroup& group) {
  InGameSavedSkillTriggerDataGroup out;
  for (auto& t : BattleReturnData::CreateTriggerGroup(group).TriggerList)
    out.TriggerList.push_back({t.UniqueTriggerId, t.IsTriggerEnable, t.OptionManageId, t.Level, t.CachedSp, t.SkillType,
                               t.RemainTurn, std::move(t.MyselfUniqueUnitId), t.SkillUserUniqueUnitId.value_or("")});
  return out;
}

InGameReturnSkillTriggerDataGroup RulesTriggers(const InGameSavedSkillTriggerDataGroup& group) {
  InGameReturnSkillTriggerDataGroup out;
  for (const auto& t : group.TriggerList) {
    std::optional<std::string> user;
    // Undoes the empty text from SavedTriggers: "" leaves the optional unset, while a non-empty id
    // is passed on as the user.
    if (!t.SkillUserUniqueUnitId.empty()) user = t.SkillUserUniqueUnitId;
    out.TriggerList.push_back({t.UniqueTriggerId, t.IsTriggerEnable, t.OptionManageId, t.Level, t.CachedSp, t.SkillType,
                               t.RemainTurn, t.MyselfUniqueUnitId, std::move(user)});
  }
  return out;
}

}  // namespace

InGameSavedPlayerData InGameUnitSnapshot::Create(const PlayerBattleDataModel& unit) {
  auto r = unit.CreateReturnData();
  InGameSavedPlayerData s;
  // r is a local record used once, so its text and groups are moved out and must not be read again
  // below.
  s.UniqueId = std::move(r.UniqueId);
  s.UnitId = r.UnitId;
  s.Hp = unit.CurrentHp();  // the whole 64-bit value
  s.Sp = r.Sp;
  s.Mp = r.Mp;
  s.Stun = r.Stun;
  s.PrevTurnMode = r.PrevTurnMode;
  s.CurrentTurnMode = r.CurrentTurnMode;
  s.IsExecutedOneShotEffectStatus = r.IsExecutedOneShotEffectStatus;
  s.StatusGroup = std::move(r.StatusGroup);
  s.TriggerGroup = SavedTriggers(unit.TriggerDataGroup);
  s.ElementChargeKind = r.ElementChargeKind;
  s.ElementChargeLevel = r.ElementChargeLevel;
  return s;
}

InGameSavedEnemyData InGameUnitSnapshot::Create(const EnemyBattleDataModel& unit) {
  auto r = unit.CreateReturnData();
  InGameSavedEnemyData s;
  s.UniqueId = std::move(r.UniqueId);
  s.EnemyId = r.EnemyId;
  // Enemy HP goes through the return record in both directions, so the enemy Apply needs no
  // separate HP call.
  s.Hp = r.Hp;
  s.Sp = r.Sp;
  s.Mp = r.Mp;
  s.Stun = r.Stun;
  s.PrevTurnMode = r.PrevTurnMode;
  s.CurrentTurnMode = r.CurrentTurnMode;
  s.IsExecutedOneShotEffectStatus = r.IsExecutedOneShotEffectStatus;
  s.StatusGroup = std::move(r.StatusGroup);
  s.TriggerGroup = SavedTriggers(unit.TriggerDataGroup);
  s.HateList = std::move(r.HateList);
  s.CountSkill.CountDataList = std::move(r.CountSkill.CountDataList);
  s.CountSkill.IsCountSuspended = r.CountSkill.IsCountSuspended;
  s.RecastData = r.RecastData;
  s.IsStealed = r.IsStealed;
  return s;
}

void InGameUnitSnapshot::Apply(PlayerBattleDataModel& unit, const InGameSavedPlayerData& s) {
  InGameReturnPlayerData r;
  r.UniqueId = s.UniqueId;
  r.UnitId = s.UnitId;
  r.Sp = s.Sp;
  r.Mp = s.Mp;
  r.Stun = s.Stun;
  r.CurrentTurnMode = s.CurrentTurnMode;
  r.PrevTurnMode = s.PrevTurnMode;
  r.IsExecutedOneShotEffectStatus = s.IsExecutedOneShotEffectStatus;
  r.StatusGroup = s.StatusGroup;
  r.ElementChargeKind = s.ElementChargeKind;
  r.ElementChargeLevel = s.ElementChargeLevel;
  unit.ApplyReturnData(r);
  // r was filled without HP, so this has to come after ApplyReturnData; in the other order that
  // call could overwrite the saved value.
  unit.SetCurrentHp(s.Hp);
}

void InGameUnitSnapshot::Apply(EnemyBattleDataModel& unit, const InGameSavedEnemyData& s) {
  InGameReturnEnemyData r;
  r.UniqueId = s.UniqueId;
  r.EnemyId = s.EnemyId;
  r.Hp = s.Hp;
  r.Sp = s.Sp;
  r.Mp = s.Mp;
  r.Stun = s.Stun;
  r.CurrentTurnMode = s.CurrentTurnMode;
  r.PrevTurnMode = s.PrevTurnMode;
  r.IsExecutedOneShotEffectStatus = s.IsExecutedOneShotEffectStatus;
  r.IsStealed = s.IsStealed;
  r.StatusGroup = s.StatusGroup;
  r.CountSkill.IsCountSuspended = s.CountSkill.IsCountSuspended;
  r.CountSkill.CountDataList = s.CountSkill.CountDataList;
  r.HateList = s.HateList;
  r.RecastData = s.RecastData;
  unit.ApplyReturnData(r);
}

void InGameUnitSnapshot::ApplyReturnTriggerData(BaseUnitBattleDataModel& unit, const InGameSavedSkillTriggerDataGroup& saved,
                                                const UnitList& players, const UnitList& enemies) {
  unit.ApplyReturnTriggerData(RulesTriggers(saved), players, enemies);
}

}  // namespace Ludra
