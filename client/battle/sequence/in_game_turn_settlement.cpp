/*
 * Settles a decided turn by turning its record into turn-end changes on the units, a summary for
 * the caller and additions to the battle's running totals. OnAllCommandEnd first notes which
 * charges held and who is knocked out, then works through the enemies, then the players, and last
 * judges annihilation and collects counters, steals and chests. The order matters: a wave that
 * falls to its own turn-end damage can spare the players theirs. Revivals run repeatedly during
 * those loops and rely on the abnormal damage entries gathered so far in the shared record.
 */
#include "client/battle/sequence/in_game_turn_settlement.h"

#include <algorithm>
#include <cmath>

#include "client/battle/rules/battle_calculator.h"
#include "client/battle/rules/skill_option.h"

namespace Ludra {

// The first call for a unit creates its entry with zeroed counters; later calls rewrite the id and
// owner and leave the counts alone. The reference stays valid while other units are added, since a
// std::map does not move its elements.
InGameJudgeUnitData& InGameJudgeCounters::Of(const PlayerBattleDataModel& unit) {
  auto& d = Units[unit.UniqueUnitId()];
  d.UnitId = unit.UnitId();
  d.Owner = unit.IsMyCollectUnit ? 1 : 2;
  return d;
}

int32_t InGameTurnSettlement::ChargeSp(bool chargeHeld, int32_t overdriveLevel, float upSpRate) {
  float base = chargeHeld ? 18.0f : 6.0f;
  // The two rates add up before they multiply the base. With a level rate of 1 and an upSpRate of
  // 0.25, a held charge gives 18 * 1.25 = 22.5, so 23 SP, and a broken one 7.5, so 8.
  float rate = SpGauge::GetSpRateFromOverdriveLevel(overdriveLevel) + upSpRate;
  return static_cast<int32_t>(std::ceil(base * rate));
}

namespace {

bool Contains(const UnitList& l, const UnitPtr& u) { return std::find(l.begin(), l.end(), u) != l.end(); }

// Brings a unit back only if it holds the status, is dead now and has a lethal entry in the
// abnormal damage list. A unit felled by a command is therefore not revived here.
template <class ReturnData>
std::vector<ReturnData> ReviveAtTurnEnd(const InGameTurnInput& input, const InGameTurnCommandResultData& record, bool gats) {
  UnitList diedOfDamage;
  for (const auto& a : record.AbnormalDamageList)
    if (a.IsDeadByThisDamage) diedOfDamage.push_back(a.Unit);
  std::vector<ReturnData> out;
  for (const auto* side : {&input.Players, &input.Enemies})
    for (const auto& u : *side) {
      bool has = gats ? u->StatusDataGroup.IsGats() : u->StatusDataGroup.IsReraise();
      // A unit already brought back by an earlier pass of this turn end is not counted twice.
      if (!has || !u->IsDead() || !Contains(diedOfDamage, u)) continue;
      if (gats)
        u->Gats();
      else
        u->Reraise();
      // The entry is made after the revival, so it describes the unit as it came back and not as
      // it died.
      out.push_back(ReturnData::Of(u));
    }
  return out;
}

}  // namespace

std::vector<InGameGatsReturnData> InGameTurnSettlement::GatsCheckAllCommandEnd(const InGameTurnInput& input,
                                                                               const InGameTurnCommandResultData& record) {
  return ReviveAtTurnEnd<InGameGatsReturnData>(input, record, true);
}

std::vector<InGameReraiseReturnData> InGameTurnSettlement::ReraiseCheckAllCommandEnd(const InGameTurnInput& input,
                                                                                     const InGameTurnCommandResultData& record) {
  return ReviveAtTurnEnd<InGameReraiseReturnData>(input, record, false);
}

InGameTurnEndData InGameTurnSettlement::OnAllCommandEnd(InGameDecidedTurn& turn, const InGameTurnInput& input, bool isLastWave,
                                                        InGameSettlementTarget& target) {
  InGameTurnEndData end;
  auto& record = turn.Record;
  // Being listed as a target of damage is enough to break a charge, whatever the amount was.
  UnitList damaged;
  for (const auto& c : record.OneCommandResultDataList)
    for (const auto& e : c->EffectResultList)
      for (const auto& d : e->DamageUnitDataList)
        if (!Contains(damaged, d.DamagedUnit)) damaged.push_back(d.DamagedUnit);
  for (const auto& u : turn.ChargedUnitList)
    if (!Contains(damaged, u)) end.ChargeSuccessUnitList.push_back(u);
  // Taken before stun points decline and statuses age, so it holds those knocked out when the
  // commands ended. The chest step at the bottom uses this list.
  for (const auto* side : {&input.Enemies, &input.Players})
    for (const auto& u : *side)
      if (u->StatusDataGroup.IsKnockedOut()) end.KnockedOutUnitList.push_back(u);

  // Callers pass one of the three lists and null for the others, and both sides re-evaluate their
  // trigger statuses against it.
  auto reevaluate = [&](const UnitList* dead, const UnitList* reraise, const UnitList* gats) {
    BattleCommandCalculator::CalcTriggerStatus(input.Players, dead, reraise, gats);
    BattleCommandCalculator::CalcTriggerStatus(input.Enemies, dead, reraise, gats);
  };
  // Guts goes before reraise: a unit raised by guts is no longer dead when reraise is checked, so
  // it does not spend both. The triggers are re-evaluated after each step because every change may
  // switch other statuses.
  auto revivals = [&] {
    UnitList dead;
    for (const auto& a : record.AbnormalDamageList)
      if (a.IsDeadByThisDamage) dead.push_back(a.Unit);
    reevaluate(&dead, nullptr, nullptr);
    for (auto& g : GatsCheckAllCommandEnd(input, record)) record.GatsReturnList.push_back(std::move(g));
    UnitList gats;
    for (const auto& g : record.GatsReturnList) gats.push_back(g.Unit);
    reevaluate(nullptr, nullptr, &gats);
    for (auto& r : ReraiseCheckAllCommandEnd(input, record)) record.ReraiseReturnList.push_back(std::move(r));
    UnitList reraise;
    for (const auto& r : record.ReraiseReturnList) reraise.push_back(r.Unit);
    reevaluate(nullptr, &reraise, nullptr);
  };

  for (const auto& u : input.Enemies) {
    auto* enemy = u->CastToEnemy();
    if (!u->IsDead()) {
      // Regeneration comes before abnormal damage, so the healed HP counts when the damage is
      // judged lethal. MP is recorded before refresh can change it.
      BattleCommandCalculator::CalcRegeneValue(record, u);
      u->RecordMp();
      BattleCommandCalculator::CalcRefreshValue(record, u);
      BattleCommandCalculator::CalcAbnormalDamage(record, u);
    }
    if (u->IsDead()) {
      if (enemy) enemy->CountSkillGroup.CountSuspend();
      continue;
    }
    // Statuses age after regeneration and damage were calculated, so one in its last turn still
    // takes effect at this turn end.
    u->StatusDataGroup.ElapseTurn();
    u->DeclineStunPoint();
    if (enemy) enemy->DeclineHatePointOnTurnEnd();
    revivals();
    if (!enemy) continue;
    if (u->IsKnockedOut()) {
      enemy->CountSkillGroup.CountSuspend();
    } else {
      // A suspended counter resumes and counts down in the same turn end, without losing a turn in
      // between.
      if (enemy->CountSkillGroup.IsCountSuspended) enemy->CountSkillGroup.CountResume();
      enemy->CountSkillGroup.CountDown();
    }
  }

  // Fixed after the enemy loop, so enemies that fell to turn-end damage count. On a win the
  // players skip regeneration and refresh as well as damage, but still age their statuses and gain
  // MP and SP.
  const bool won = isLastWave && InGameTurnDecision::IsAnnihilated(input.Enemies);
  for (const auto& u : input.Players) {
    if (u->IsDead()) continue;
    u->RecordMp();
    if (!won) {
      BattleCommandCalculator::CalcRegeneValue(record, u);
      BattleCommandCalculator::CalcRefreshValue(record, u);
      BattleCommandCalculator::CalcAbnormalDamage(record, u);
    }
    revivals();
    // A second check is needed because the damage above may have killed the player. One brought
    // back by the revivals passes it and gains MP and SP as usual.
    if (u->IsDead()) continue;
    // Read before ageing and compared afterwards, so the enemies refresh their hate for this
    // player just on the turn its provocation runs out.
    bool provoked = u->StatusDataGroup.IsProvocation();
    u->StatusDataGroup.ElapseTurn();
    if (provoked && !u->StatusDataGroup.IsProvocation())
      for (const auto& e : input.Enemies)
        if (auto* enemy = e->CastToEnemy()) enemy->RefreshHatePoint(u);
    u->DeclineStunPoint();
    if (u->IsKnockedOut()) continue;
    // A charging player gains 2 MP even if the charge was broken; the hit costs SP only, through
    // the smaller base in ChargeSp.
    if (Contains(turn.ChargedUnitList, u)) {
      u->UpMp(2);
      u->UpSp(ChargeSp(Contains(end.ChargeSuccessUnitList, u), u->OverdriveLevel(), u->StatusDataGroup.GetUpSpRate()));
    } else {
      u->UpMp(1);
      u->UpSp(0);
    }
  }

  // Collects the returned units that are not knocked out again by now. They get their passives
  // back, and the turn's list shrinks to them.
  UnitList stillOut;
  for (const auto& u : turn.ReturnFromKnockedOutList)
    if (!u->IsKnockedOut()) {
      u->AddPassive();
      stillOut.push_back(u);
    }
  turn.ReturnFromKnockedOutList = stillOut;
  end.IsPlayerAnnihilation = InGameTurnDecision::IsAnnihilated(input.Players);
  end.IsEnemyAnnihilation = InGameTurnDecision::IsAnnihilated(input.Enemies);
  // The turn's record carries its outcome too: the turn-end direction and a later continue
  // read it from there.
  record.IsPlayerAnnihilation = end.IsPlayerAnnihilation;
  record.IsEnemyAnnihilation = end.IsEnemyAnnihilation;

  UnitList deadByCommand;
  for (const auto& c : record.OneCommandResultDataList) {
    const auto& cmd = c->CommandData;
    // Cancelled commands and enemy commands add nothing to the report's counters, while the steals
    // and deaths below are read for both sides.
    if (cmd->GetUnitSide() == UnitSide::Player && !c->CancelData.IsCanceled) {
      if (const auto* p = cmd->BattleData->CastToPlayer()) {
        auto& j = target.JudgeData.Of(*p);
        for (const auto& e : c->EffectResultList)
          for (const auto& d : e->DamageUnitDataList)
            for (const auto& h : d.DamageList)
              if (h.DamageData) j.GivenDamage += h.DamageData->Damage;
        auto skill = cmd->SkillDataForCalculation();
        if (skill && (cmd->CommandType == CommandTypeEnum::Skill || cmd->CommandType == CommandTypeEnum::Overdrive)) {
          if (cmd->CommandType == CommandTypeEnum::Skill)
            ++j.SkillCounts[skill->Id()];
          else
            ++j.OverdriveCount;
          // Only the primary option decides whether a skill counts as a heal; a skill that
          // recovers through another option does not raise HealCount.
          auto primary = skill->PrimaryOption();
          auto effect = primary ? primary->EffectParameter() : nullptr;
          if (effect && effect->EffectParamType() == SkillEnum::EffectParamType::Recover) ++j.HealCount;
        }
      }
    }
    // One steal per command, the one its direction shows: a chest is never won unseen.
    if (auto s = c->GetStealData(); s && s->IsHit && !s->AlreadyStealed) {
      target.StealSuccessDataList.push_back(*s);
      target.DropList.push_back(s->TreasureBox);
    }
    // Remembered for the knocked-out enemies further down, so that one killed by a command does
    // not drop its chest a second time there.
    for (const auto& u : c->DeadUnitList()) {
      deadByCommand.push_back(u);
      if (const auto* enemy = u->CastToEnemy(); enemy && enemy->TreasureBox > 0) target.DropList.push_back(enemy->TreasureBox);
    }
  }
  for (const auto& a : record.AbnormalDamageList)
    if (const auto* enemy = a.Unit->CastToEnemy(); enemy && enemy->TreasureBox > 0 && a.IsDeadByThisDamage)
      target.DropList.push_back(enemy->TreasureBox);
  // When the wave is down, enemies that were knocked out at the start of the settlement give their
  // chests too, although no command killed them.
  if (end.IsEnemyAnnihilation && !end.KnockedOutUnitList.empty())
    for (const auto& u : end.KnockedOutUnitList)
      if (const auto* enemy = u->CastToEnemy(); enemy && enemy->TreasureBox > 0 && !Contains(deadByCommand, u))
        target.DropList.push_back(enemy->TreasureBox);
  return end;
}

}  // namespace Ludra
