#pragma once
// The golden battle's turn steps, shared by the rules' trace test and the panels' fixture, which
// must play the very battle the trace records: the commands of a turn in their order and the
// turn-end steps in theirs.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/battle/rules/battle_calculator.h"
#include "client/battle/rules/battle_result.h"
#include "client/battle/rules/battle_unit.h"
#include "client/battle/rules/testing/battle_master.h"

namespace Ludra::battle_testing {

// The units of the golden battle: two players (the striker leads) against two enemies.
struct GoldenBattleUnits {
  std::shared_ptr<PlayerBattleDataModel> striker, healer;
  std::shared_ptr<EnemyBattleDataModel> e1, e2;
  UnitList players, enemies;
  UnitList Everyone() const { return {striker, healer, e1, e2}; }
};

// The golden battle's units at its start, passive triggers added; the random source is the caller's.
inline GoldenBattleUnits MakeGoldenBattleUnits() {
  GoldenBattleUnits u;
  u.striker = GoldenPlayerUnit(101, 1001, 2400, 900, 500, 130, 1, 1);
  u.healer = GoldenPlayerUnit(102, 1002, 2000, 400, 450, 110, 4, 4);
  u.players = {u.striker, u.healer};
  u.e1 = EnemyBattleDataModel::Create({3001, 5, 1, 0, 0}, u.players, 1, false);
  u.e2 = EnemyBattleDataModel::Create({3002, 3, 2, 0, 0}, u.players, 1, false);
  u.enemies = {u.e1, u.e2};
  BattleCommandCalculator::AddPassiveTrigger(u.players, u.enemies);
  return u;
}

// The commands of `turn`: a unit that cannot act gives the uncontrollable command; the striker
// uses its skill (attacks in turn 2) on the first enemy standing, the healer heals the striker
// (guards in turn 3) and each live enemy takes its own command.
inline std::vector<CommandPtr> GoldenTurnCommands(const GoldenBattleUnits& u, int32_t turn) {
  std::vector<CommandPtr> commands;
  if (u.striker->IsUncontrollable()) {
    commands.push_back(std::make_shared<InGameCommandData>(u.striker));
  } else if (!u.striker->IsDeadOrKnockedOut()) {
    auto c = turn == 2 ? std::make_shared<InGameCommandData>(u.striker, CommandMode::Attack)
                       : std::make_shared<InGameCommandData>(u.striker, u.striker->LudraUnitActiveSkillDataList[0]);
    c->SelectedTargetBattleData = u.e1->IsDeadOrKnockedOut() ? u.e2 : u.e1;
    commands.push_back(c);
  }
  if (!u.healer->IsDeadOrKnockedOut()) {
    auto c = turn == 3 ? std::make_shared<InGameCommandData>(u.healer, CommandMode::Guard)
                       : std::make_shared<InGameCommandData>(u.healer, u.healer->LudraUnitActiveSkillDataList[0]);
    c->SelectedTargetBattleData = u.striker;
    commands.push_back(c);
  }
  for (const auto& e : {u.e1, u.e2})
    if (!e->IsDeadOrKnockedOut()) commands.push_back(InGameCommandData::CreateEnemyCommandData(e, u.players, u.enemies, turn));
  return commands;
}

// The turn's end: the stuns taken at the turn's start end, regene, refresh and abnormal damage
// apply, the enemies' counted skills count (suspended while down), hate and stun points decline
// and the statuses age a turn.
inline void GoldenTurnEnd(const GoldenBattleUnits& u, const UnitList& stunned) {
  InGameTurnCommandResultData end;
  const UnitList everyone = u.Everyone();
  for (const auto& s : stunned) s->ReleaseStun();
  for (const auto& x : everyone) {
    BattleCommandCalculator::CalcRegeneValue(end, x);
    BattleCommandCalculator::CalcRefreshValue(end, x);
    BattleCommandCalculator::CalcAbnormalDamage(end, x);
  }
  for (const auto& e : {u.e1, u.e2}) {
    if (e->IsDeadOrKnockedOut()) {
      e->CountSkillGroup.CountSuspend();
    } else {
      e->CountSkillGroup.CountResume();
      e->CountSkillGroup.CountDown();
    }
    e->DeclineHatePointOnTurnEnd();
  }
  for (const auto& x : everyone) {
    x->StatusDataGroup.ElapseTurn();
    x->DeclineStunPoint();
  }
}

}  // namespace Ludra::battle_testing
