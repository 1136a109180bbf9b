#pragma once
// The rule calls of one command turn, measured alone: every party member attacks, the enemies
// take their commands, the order is drawn, each command is calculated and the turn settled. The
// party's hit points are refilled each round, so the wave never falls.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "client/battle/input/in_game_command_input_model.h"
#include "client/battle/sequence/in_game_turn_decision.h"
#include "client/battle/sequence/in_game_turn_settlement.h"

namespace Ludra::bench_rows {

inline void RunTurnRuleCalls(benchmark::State& state, const std::shared_ptr<InGameCommandInputModel::PlayerUnitList>& party,
                             const UnitList& players, const UnitList& enemies) {
  InGameCommandInputModel input({InGameMode::Single, false, party});
  InGameSettlementTarget target;
  int64_t turns = 0;
  for (auto _ : state) {
    for (const auto& p : players) p->SetCurrentHp(p->HpLimit());
    input.RefreshCommandList();
    for (const auto& p : *party) input.CurrentCommandRegister(std::make_shared<InGameCommandData>(p, CommandMode::Attack));
    InGameTurnInput in;
    in.Players = players;
    in.Enemies = enemies;
    auto turn = InGameTurnDecision::DecideTurn(in, input);
    benchmark::DoNotOptimize(InGameTurnSettlement::OnAllCommandEnd(turn, in, false, target));
    ++turns;
  }
  state.counters["us_per_turn"] = benchmark::Counter(
      static_cast<double>(turns), benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

}  // namespace Ludra::bench_rows
