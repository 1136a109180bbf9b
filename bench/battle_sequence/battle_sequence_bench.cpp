// Whole battles per second run headless on the progress presenter with the recording stand-ins,
// and beside them the same kind of turns' rule calls made without the sequence (enemy commands,
// the ordering draws, every command's calculation, the turn-end settlement).
// Target: one turn through the pipeline (command wait to the next command wait) costs at most 4x
// the rule calls it makes. Without the snapshot writes a turn is about 2x; with them about
// 3.7-3.9x on the shared machine (4.2-4.5x before the writes dropped their count, the mirror's
// count and the zeroing of freed pages). What the writes cost now, per the profile: two
// snapshots a battle (stage start, next wave), each a transaction on the save and one on its
// mirror: an update of enciphered rows, then a commit appending six pages to the write-ahead log
// (about a third of a battle together). Run with stderr discarded: the battle's own log lines
// (the command log each turn) otherwise cost what the terminal or pipe makes them cost.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/battle_sequence/bench_enemy_row.h"
#include "bench/battle_sequence/turn_rule_calls.h"
#include "client/battle/rules/in_game_random.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace {

using namespace Ludra;
using master_testing::Row;
using master_testing::TableOf;

struct World {
  engine::TestWorld world;
  World() {
    MasterDataEnvironment::Reset();
    std::vector<mdbuild::MasterTable> tables{
        TableOf<MasterEnemy>({bench_rows::BenchEnemy(1, 6000), bench_rows::BenchEnemy(2, 100000000)}), TableOf<MasterEnemyAi>({}),
        TableOf<MasterWeaponGenre>({}),
        // The party's units, which the result looks up for its win voice.
        TableOf<MasterUnit>({{{"unit_id", "1"}}, {{"unit_id", "2"}}, {{"unit_id", "3"}}})};
    mdbuild::WriteMasterFile(tables, MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  }
  static std::shared_ptr<InGameCommandInputModel::PlayerUnitList> Party() { return bench_rows::BenchParty(3, 100000); }
};

void BM_WholeBattleHeadless(benchmark::State& state) {
  World w;
  int64_t turns = 0, frames = 0, battles = 0;
  for (auto _ : state) {
    InGameRandomSingleton::Instance()->SetUp(static_cast<int32_t>(battles));
    auto model = std::make_shared<InGameBattleModel>();
    model->Party = World::Party();
    model->Waves = {{{{1, 1, 1, 1, 0}, {1, 1, 2, 0, 0}}}, {{{1, 1, 1, 2, 0}, {1, 1, 2, 0, 0}}, true}};
    // Argument 0 leaves out the snapshot writes (the in-game save's two files per snapshot).
    if (state.range(0) == 0) model->Seams.WriteSnapshot = [](const Ludra::InGameSnapshot&) {};
    auto* presenter = engine::GameObject::Create("InGameProgressPresenter")->AddComponent<InGameProgressBasePresenter>();
    InGameSoloBattle::Initialize(presenter, RecordingInGameSeams(std::make_shared<SeamRecorder>()), model);
    InGameSoloBattle::Start(presenter);
    int n = 0;
    while (model->Result.empty() && n < 100000) {
      w.world.Tick();
      ++n;
    }
    engine::Object::DestroyImmediate(presenter->gameObject());
    turns += static_cast<int64_t>(model->Turns.size());
    frames += n;
    ++battles;
  }
  state.counters["battles_per_s"] = benchmark::Counter(static_cast<double>(battles), benchmark::Counter::kIsRate);
  state.counters["turns_per_battle"] = static_cast<double>(turns) / static_cast<double>(battles);
  state.counters["frames_per_turn"] = static_cast<double>(frames) / static_cast<double>(turns);
  state.counters["us_per_turn"] = benchmark::Counter(
      static_cast<double>(turns), benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_WholeBattleHeadless)->ArgName("snapshots")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The rule calls of one turn of the same party against a wave that never falls.
void BM_TurnRuleCallsOnly(benchmark::State& state) {
  World w;
  InGameRandomSingleton::Instance()->SetUp(1);
  auto party = World::Party();
  UnitList players(party->begin(), party->end());
  UnitList enemies{EnemyBattleDataModel::Create({2, 1, 1, 0, 0}, players, 1, false),
                   EnemyBattleDataModel::Create({2, 1, 2, 0, 0}, players, 1, false)};
  bench_rows::RunTurnRuleCalls(state, party, players, enemies);
}
BENCHMARK(BM_TurnRuleCallsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
