#include "client/battle/rules/battle_return.h"

namespace Ludra {

InGameReturnUnitStatusDataGroup BattleReturnData::CreateStatusGroup(const UnitStatusDataGroup& group) {
  InGameReturnUnitStatusDataGroup out;
  for (const auto& s : group.StatusDataList) {
    InGameReturnUnitStatusData r;
    r.StatusType = static_cast<int32_t>(s->UnitStatus);
    r.StatusId = s->StatusId;
    r.LimitValue = s->LimitValue;
    r.OverrapCount = s->OverrapCount;
    r.StepCount = s->StepCount;
    r.UniqueTriggerId = s->UniqueTriggerId;
    r.SkillName = s->SkillName;
    r.SkillRuby = s->SkillRuby;
    r.OriginSkillType = static_cast<int32_t>(s->OriginSkillType);
    for (const auto& d : s->DetailDataList)
      r.DetailDataList.push_back({d.RemainTurn, d.RemainDisplayTurn, d.BaseRemainTurn, d.EffectCount, d.EffectDisplayCount,
                                  d.BaseEffectCount, d.EffectValue, d.IsPassive});
    for (const auto& o : s->ExtraOptionInfo)
      if (o) r.ExtraOptionInfo.push_back({o->ManageId(), o->Level()});
    for (const auto& o : s->StepUpOptionList)
      if (o) r.StepUpOptionList.push_back({o->ManageId(), o->Level()});
    out.StatusList.push_back(std::move(r));
  }
  return out;
}

void BattleReturnData::ApplyStatusGroup(UnitStatusDataGroup& group, const InGameReturnUnitStatusDataGroup& saved) {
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
    r.SkillType = t->Option ? static_cast<int32_t>(t->Option->SkillType()) : -1;
    r.RemainTurn = t->RemainTurn;
    if (auto m = t->Myself.lock()) r.MyselfUniqueUnitId = m->UniqueUnitId();
    if (auto u = t->SkillUser.lock()) r.SkillUserUniqueUnitId = u->UniqueUnitId();
    out.TriggerList.push_back(std::move(r));
  }
  return out;
}

void BattleReturnData::ApplyTriggerGroup(UnitSkillTriggerDataGroup& group, const InGameReturnSkillTriggerDataGroup& saved,
                                         const UnitList& players, const UnitList& enemies) {
  group.AllCancel();
  auto find = [&](const std::string& id) -> UnitPtr {
    for (const auto* list : {&players, &enemies})
      for (const auto& u : *list)
        if (u->UniqueUnitId() == id) return u;
    return nullptr;
  };
  for (const auto& r : saved.TriggerList) {
    std::shared_ptr<SkillOption> option;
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

InGameReturnPlayerData BattleReturnData::CreateReturnData(const PlayerBattleDataModel& u) {
  InGameReturnPlayerData r;
  r.UniqueId = u.UniqueUnitId();
  r.UnitId = u.UnitId();
  r.Hp = static_cast<int32_t>(std::clamp<int64_t>(u.CurrentHp(), INT32_MIN, INT32_MAX));
  r.Sp = u.CurrentSp();
  r.Mp = u.CurrentMp();
  r.Stun = u.StunPoint;
  r.CurrentTurnMode = static_cast<int32_t>(u.CurrentTurnMode);
  r.PrevTurnMode = static_cast<int32_t>(u.PrevTurnMode);
  r.IsExecutedOneShotEffectStatus = u.IsExecutedOneShotEffectStatus;
  r.StatusGroup = CreateStatusGroup(u.StatusDataGroup);
  r.TriggerGroup = CreateTriggerGroup(u.TriggerDataGroup);
  bool charging = u.IsElementCharging();
  r.ElementChargeKind = charging ? static_cast<int32_t>(u.ElementChargeKind) : 0;
  r.ElementChargeLevel = charging ? u.ElementChargeLevel : 0;
  return r;
}

void BattleReturnData::ApplyReturnData(PlayerBattleDataModel& u, const InGameReturnPlayerData& r) {
  u.SetCurrentHp(r.Hp);
  u.SetCurrentSp(r.Sp);
  u.SetCurrentMp(r.Mp);
  u.StunPoint = r.Stun;
  u.IsExecutedOneShotEffectStatus = r.IsExecutedOneShotEffectStatus;
  u.PrevTurnMode = static_cast<CommandMode>(r.PrevTurnMode);
  u.CurrentTurnMode = static_cast<CommandMode>(r.CurrentTurnMode);
  u.ElementCharge(static_cast<SkillEnum::ElementChargeKind>(r.ElementChargeKind), r.ElementChargeLevel);
  ApplyStatusGroup(u.StatusDataGroup, r.StatusGroup);
}

InGameReturnEnemyData BattleReturnData::CreateReturnData(const EnemyBattleDataModel& u) {
  InGameReturnEnemyData r;
  r.UniqueId = u.UniqueUnitId();
  r.EnemyId = u.UnitId();
  r.Hp = u.CurrentHp();
  r.Sp = u.CurrentSp();
  r.Mp = u.CurrentMp();
  r.Stun = u.StunPoint;
  r.CurrentTurnMode = static_cast<int32_t>(u.CurrentTurnMode);
  r.PrevTurnMode = static_cast<int32_t>(u.PrevTurnMode);
  r.IsExecutedOneShotEffectStatus = u.IsExecutedOneShotEffectStatus;
  r.IsStealed = u.IsStealed;
  r.StatusGroup = CreateStatusGroup(u.StatusDataGroup);
  r.TriggerGroup = CreateTriggerGroup(u.TriggerDataGroup);
  r.CountSkill.IsCountSuspended = u.CountSkillGroup.IsCountSuspended;
  for (const auto& c : u.CountSkillGroup.CountDataList)
    r.CountSkill.CountDataList.push_back({c.SkillData ? c.SkillData->Id() : 0, c.CurrentTurnCount, c.PrevTurnCount});
  for (const auto& h : u.HateList)
    if (auto t = h.Target()) r.HateList.push_back({t->UniqueUnitId(), h.HatePoint});
  r.RecastData = {static_cast<int32_t>(u.RecastModel.Category), u.RecastModel.RecastCount, u.RecastModel.RecastLimit,
                  u.RecastModel.AiId};
  return r;
}

void BattleReturnData::ApplyReturnData(EnemyBattleDataModel& u, const InGameReturnEnemyData& r) {
  u.SetCurrentHp(r.Hp);
  u.SetCurrentSp(r.Sp);
  u.SetCurrentMp(r.Mp);
  u.StunPoint = r.Stun;
  u.IsExecutedOneShotEffectStatus = r.IsExecutedOneShotEffectStatus;
  u.IsStealed = r.IsStealed;
  u.PrevTurnMode = static_cast<CommandMode>(r.PrevTurnMode);
  u.CurrentTurnMode = static_cast<CommandMode>(r.CurrentTurnMode);
  ApplyStatusGroup(u.StatusDataGroup, r.StatusGroup);
  u.CountSkillGroup.IsCountSuspended = r.CountSkill.IsCountSuspended;
  for (auto& c : u.CountSkillGroup.CountDataList) {
    int32_t id = c.SkillData ? c.SkillData->Id() : 0;
    for (const auto& d : r.CountSkill.CountDataList)
      if (d.SkillId == id) {
        c.PrevTurnCount = d.PrevRemainCount;
        c.CurrentTurnCount = d.CurrentRemainCount;
        break;
      }
  }
  for (const auto& saved : r.HateList)
    for (auto& h : u.HateList)
      if (auto t = h.Target(); t && t->UniqueUnitId() == saved.UniqueId) {
        h.SetHate(saved.HatePoint);
        break;
      }
  u.RecastModel.Category = static_cast<CommandCategory>(r.RecastData.Category);
  u.RecastModel.RecastCount = r.RecastData.RecastCount;
  u.RecastModel.RecastLimit = r.RecastData.RecastLimit;
  u.RecastModel.AiId = r.RecastData.AiId;
}

}  // namespace Ludra
