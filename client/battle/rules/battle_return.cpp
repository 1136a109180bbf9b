/*
 * Turns the live state of battle units into plain records and writes such records back onto units
 * that already exist. CreateReturnData on a player or enemy gathers the unit's own values and
 * calls BattleReturnData for its status and trigger groups. Restoring takes two steps:
 * ApplyReturnData sets a unit's values and statuses, then ApplyReturnTriggerData rebuilds its
 * triggers, which refer to other units. Object references are flattened to ids on the way out and
 * looked up or rebuilt on the way back.
 */
#include "client/battle/rules/battle_return.h"

namespace Ludra {

InGameReturnUnitStatusDataGroup BattleReturnData::CreateStatusGroup(const UnitStatusDataGroup& group) {
  InGameReturnUnitStatusDataGroup out;
  for (const auto& s : group.StatusDataList) {
    InGameReturnUnitStatusData r;
    // Enums are stored as their int32 numbers, so renumbering the enumerators would change the
    // meaning of records already saved.
    r.StatusType = static_cast<int32_t>(s->UnitStatus);
    r.StatusId = s->StatusId;
    r.LimitValue = s->LimitValue;
    r.OverrapCount = s->OverrapCount;
    r.StepCount = s->StepCount;
    r.UniqueTriggerId = s->UniqueTriggerId;
    r.SkillName = s->SkillName;
    r.SkillRuby = s->SkillRuby;
    r.OriginSkillType = static_cast<int32_t>(s->OriginSkillType);
    // The values are matched to the record's members by position, so their order here must follow
    // the record's declaration.
    for (const auto& d : s->DetailDataList)
      r.DetailDataList.push_back({d.RemainTurn, d.RemainDisplayTurn, d.BaseRemainTurn, d.EffectCount, d.EffectDisplayCount,
                                  d.BaseEffectCount, d.EffectValue, d.IsPassive});
    // An option is reduced to its manage id and level; null entries are dropped, so the saved list
    // can be shorter than the live one.
    for (const auto& o : s->ExtraOptionInfo)
      if (o) r.ExtraOptionInfo.push_back({o->ManageId(), o->Level()});
    for (const auto& o : s->StepUpOptionList)
      if (o) r.StepUpOptionList.push_back({o->ManageId(), o->Level()});
    out.StatusList.push_back(std::move(r));
  }
  return out;
}

void BattleReturnData::ApplyStatusGroup(UnitStatusDataGroup& group, const InGameReturnUnitStatusDataGroup& saved) {
  // Cancelling first keeps the restored statuses from piling up on those the unit already has. The
  // saved ones then go straight into the list, not through AddStatus, one for each record and in
  // saved order.
  group.AllCancel();
  for (const auto& s : saved.StatusList) group.StatusDataList.push_back(std::make_shared<UnitStatusData>(s));
}

InGameReturnSkillTriggerDataGroup BattleReturnData::CreateTriggerGroup(const UnitSkillTriggerDataGroup& group) {
  InGameReturnSkillTriggerDataGroup out;
  for (const auto& t : group.TriggerList) {
    InGameReturnSkillTriggerData r;
    r.UniqueTriggerId = t->UniqueId;
    r.IsTriggerEnable = t->IsTriggerEnable;
    r.OptionManageId = t->Option ? t->Option->ManageId() : 0;
    r.Level = t->Option ? t->Option->Level() : 0;
    r.CachedSp = t->CachedSp;
    // A trigger without an option is saved with skill type -1, which ApplyTriggerGroup does not
    // recognise, so that trigger is not restored.
    r.SkillType = t->Option ? static_cast<int32_t>(t->Option->SkillType()) : -1;
    r.RemainTurn = t->RemainTurn;
    // Both units are held weakly. One that no longer exists leaves its id in the record unset.
    if (auto m = t->Myself.lock()) r.MyselfUniqueUnitId = m->UniqueUnitId();
    if (auto u = t->SkillUser.lock()) r.SkillUserUniqueUnitId = u->UniqueUnitId();
    out.TriggerList.push_back(std::move(r));
  }
  return out;
}

void BattleReturnData::ApplyTriggerGroup(UnitSkillTriggerDataGroup& group, const InGameReturnSkillTriggerDataGroup& saved,
                                         const UnitList& players, const UnitList& enemies) {
  group.AllCancel();
  // Returns the first unit with the id, or null when neither list has it.
  auto find = [&](const std::string& id) -> UnitPtr {
    for (const auto* list : {&players, &enemies})
      for (const auto& u : *list)
        if (u->UniqueUnitId() == id) return u;
    return nullptr;
  };
  for (const auto& r : saved.TriggerList) {
    std::shared_ptr<SkillOption> option;
    // The cases are the numbers CreateTriggerGroup took from SkillType(), and each picks the
    // factory that rebuilds the option from manage id and level. For example, type 1 with level 3
    // becomes SkillOption::Passive(id, 3). The default's continue moves on to the next saved
    // trigger, so nothing is added for this one.
    switch (r.SkillType) {
      case 0: option = SkillOption::Active(r.OptionManageId, r.Level); break;
      case 1: option = SkillOption::Passive(r.OptionManageId, r.Level); break;
      case 2: option = SkillOption::Overdrive(r.OptionManageId, r.Level); break;
      default: continue;
    }
    UnitPtr user = r.SkillUserUniqueUnitId ? find(*r.SkillUserUniqueUnitId) : nullptr;
    auto t = std::make_shared<UnitSkillTriggerData>(r.UniqueTriggerId, option, find(r.MyselfUniqueUnitId), user);
    t->IsTriggerEnable = r.IsTriggerEnable;
    t->CachedSp = r.CachedSp;
    t->RemainTurn = r.RemainTurn;
    group.TriggerList.push_back(t);
  }
}

// Call this only when both lists hold all the units of the battle: a player's trigger may name an
// enemy as its user, and an id that is not found becomes a null unit.
void BaseUnitBattleDataModel::ApplyReturnTriggerData(const InGameReturnSkillTriggerDataGroup& saved, const UnitList& players,
                                                     const UnitList& enemies) {
  BattleReturnData::ApplyTriggerGroup(TriggerDataGroup, saved, players, enemies);
}

InGameReturnPlayerData PlayerBattleDataModel::CreateReturnData() const {
  InGameReturnPlayerData r;
  r.UniqueId = UniqueUnitId();
  r.UnitId = UnitId();
  // Clamped because the record's value is cast to 32 bits: 3,000,000,000 is saved as 2,147,483,647
  // instead of wrapping to a negative number.
  r.Hp = static_cast<int32_t>(std::clamp<int64_t>(CurrentHp(), INT32_MIN, INT32_MAX));
  r.Sp = CurrentSp();
  r.Mp = CurrentMp();
  r.Stun = StunPoint;
  r.CurrentTurnMode = static_cast<int32_t>(CurrentTurnMode);
  r.PrevTurnMode = static_cast<int32_t>(PrevTurnMode);
  r.IsExecutedOneShotEffectStatus = IsExecutedOneShotEffectStatus;
  r.StatusGroup = BattleReturnData::CreateStatusGroup(StatusDataGroup);
  r.TriggerGroup = BattleReturnData::CreateTriggerGroup(TriggerDataGroup);
  // Kind and level are saved as 0 and 0 unless a charge is running, so leftover values of an ended
  // charge are not carried over.
  bool charging = IsElementCharging();
  r.ElementChargeKind = charging ? static_cast<int32_t>(ElementChargeKind) : 0;
  r.ElementChargeLevel = charging ? ElementChargeLevel : 0;
  return r;
}

// The record's UniqueId and UnitId are not compared with this unit, so the caller must pass the
// matching record. Its TriggerGroup is left for ApplyReturnTriggerData.
void PlayerBattleDataModel::ApplyReturnData(const InGameReturnPlayerData& r) {
  SetCurrentHp(r.Hp);
  SetCurrentSp(r.Sp);
  SetCurrentMp(r.Mp);
  StunPoint = r.Stun;
  IsExecutedOneShotEffectStatus = r.IsExecutedOneShotEffectStatus;
  PrevTurnMode = static_cast<CommandMode>(r.PrevTurnMode);
  CurrentTurnMode = static_cast<CommandMode>(r.CurrentTurnMode);
  ElementCharge(static_cast<SkillEnum::ElementChargeKind>(r.ElementChargeKind), r.ElementChargeLevel);
  BattleReturnData::ApplyStatusGroup(StatusDataGroup, r.StatusGroup);
}

InGameReturnEnemyData EnemyBattleDataModel::CreateReturnData() const {
  InGameReturnEnemyData r;
  r.UniqueId = UniqueUnitId();
  r.EnemyId = UnitId();
  r.Hp = CurrentHp();
  r.Sp = CurrentSp();
  r.Mp = CurrentMp();
  r.Stun = StunPoint;
  r.CurrentTurnMode = static_cast<int32_t>(CurrentTurnMode);
  r.PrevTurnMode = static_cast<int32_t>(PrevTurnMode);
  r.IsExecutedOneShotEffectStatus = IsExecutedOneShotEffectStatus;
  r.IsStealed = IsStealed;
  r.StatusGroup = BattleReturnData::CreateStatusGroup(StatusDataGroup);
  r.TriggerGroup = BattleReturnData::CreateTriggerGroup(TriggerDataGroup);
  r.CountSkill.IsCountSuspended = CountSkillGroup.IsCountSuspended;
  // Id 0 stands for an entry without skill data; UnitCountSkillGroupModel::ApplyReturnData uses
  // the same fallback, so such entries still match.
  for (const auto& c : CountSkillGroup.CountDataList)
    r.CountSkill.CountDataList.push_back({c.SkillData ? c.SkillData->Id() : 0, c.CurrentTurnCount, c.PrevTurnCount});
  // Hate against a target that no longer exists is not saved.
  for (const auto& h : HateList)
    if (auto t = h.Target()) r.HateList.push_back({t->UniqueUnitId(), h.HatePoint});
  r.RecastData = {static_cast<int32_t>(RecastModel.Category), RecastModel.RecastCount, RecastModel.RecastLimit, RecastModel.AiId};
  return r;
}

// As for players, the ids are not checked and the triggers are not applied here.
void EnemyBattleDataModel::ApplyReturnData(const InGameReturnEnemyData& r) {
  SetCurrentHp(r.Hp);
  SetCurrentSp(r.Sp);
  SetCurrentMp(r.Mp);
  StunPoint = r.Stun;
  IsExecutedOneShotEffectStatus = r.IsExecutedOneShotEffectStatus;
  IsStealed = r.IsStealed;
  PrevTurnMode = static_cast<CommandMode>(r.PrevTurnMode);
  CurrentTurnMode = static_cast<CommandMode>(r.CurrentTurnMode);
  BattleReturnData::ApplyStatusGroup(StatusDataGroup, r.StatusGroup);
  CountSkillGroup.ApplyReturnData(r.CountSkill);
  // Saved hate only updates entries already in HateList, so the list must be filled beforehand. A
  // saved id without an entry is ignored, and an entry without a saved id keeps its present hate.
  for (const auto& saved : r.HateList)
    for (auto& h : HateList)
      if (auto t = h.Target(); t && t->UniqueUnitId() == saved.UniqueId) {
        h.SetHate(saved.HatePoint);
        break;
      }
  RecastModel.ApplyReturnData(r.RecastData);
}

void UnitCountSkillGroupModel::ApplyReturnData(const InGameReturnCountSkillDataGroup& saved) {
  IsCountSuspended = saved.IsCountSuspended;
  // Walks the live entries and takes counts from the first saved one with the same skill id.
  // Entries are never added or removed, and one without a match keeps its counts.
  for (auto& c : CountDataList) {
    int32_t id = c.SkillData ? c.SkillData->Id() : 0;
    for (const auto& d : saved.CountDataList)
      if (d.SkillId == id) {
        c.SetCountManually(d.PrevRemainCount, d.CurrentRemainCount);
        break;
      }
  }
}

void EnemyRecastModel::ApplyReturnData(const InGameReturnEnemyRecastData& saved) {
  Category = static_cast<CommandCategory>(saved.Category);
  RecastCount = saved.RecastCount;
  RecastLimit = saved.RecastLimit;
  AiId = saved.AiId;
}

}  // namespace Ludra
