// One turn of a 4-vs-4 battle shown by the real presentation (the real cinema director with its
// unit action controller, the real command result direction, the field's 3D units), frames run
// back to back, on the assets a real battle has (the example's and the demo content's battle
// bundles, loaded through the resource layer: the units' models, their attack timelines, the
// camera clips); beside it the same turn with the recording stand-ins and the turn's rule calls
// alone. Pinned to three cores of a machine shared by eight builds (load ≈21), medians of five:
// 14.7 ms a turn for 818 frames and 13.6 virtual seconds (928 times faster than shown; 5.98 ms and
// 1,980 times while the turn had no assets), 240 times the turn's rule calls.
// Target: the real turn plays at least 100x faster than its virtual duration
// (`virtual_per_wall`); `frames_per_turn` and the wall time per turn give the ratios to the
// stand-in and to the rule calls.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/battle_presentation/presentation_bench_world.h"
#include "bench/battle_sequence/turn_rule_calls.h"
#include "client/battle/presentation/directions/cinema_director_seam.h"
#include "client/battle/presentation/directions/command_result_direction.h"
#include "client/battle/presentation/install_battle_presentation.h"
#include "client/battle/presentation/wiring/battle_presentation_field.h"
#include "client/battle/rules/in_game_random.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/time.h"
#include "engine/timeline/timeline_asset.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace {

using namespace Ludra;
using master_testing::Row;
using master_testing::TableOf;

// The example battle's master with the bench's sturdy enemy (enemy 2 of 100,000,000 HP wearing
// the example's model 10020101), and the example's assets with the demo content's battle bundles
// it lacks (the attack timelines, the camera clips of every moment, the cursors' effects, the
// models), entered as downloaded: the real turn loads what a device that downloaded the battle
// loads, through the resource layer.
struct PresentationWorld {
  engine::TestWorld world;
  PresentationWorld() {
    MasterDataEnvironment::Reset();
    std::vector<mdbuild::MasterTable> tables;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(LUDRA_BATTLE_EXAMPLE_DIR) / "master"))
      if (e.path().extension() == ".csv" && e.path().stem() != "master_enemy" && e.path().stem() != "master_weapon_genre")
        tables.push_back(mdbuild::ReadTable(e.path().string()));
    // Weapon 1 is a short-range weapon.
    tables.push_back(
        TableOf<MasterWeaponGenre>({{{"weapon_genre_id", "1"}, {"weapon_direction_id", "1"}, {"attack_renge", "1"}}}));
    Row enemy = bench_rows::BenchEnemy(2, 100000000);
    enemy.push_back({"variation_id", "10020101"});
    enemy.push_back({"model_size", "3"});
    enemy.push_back({"weapon_genre_id", "1"});
    tables.push_back(TableOf<MasterEnemy>({enemy}));
    mdbuild::WriteMasterFile(tables, MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    battle_tool::InstallBattleAssets(
        bench_presentation::BattleAssetsWithContent(LUDRA_BATTLE_EXAMPLE_DIR, LUDRA_DEMO_CONTENT).string());
    LudraLocalSaveManager::LocalData().SettingData.Quality = 1;
    InstallBattlePresentation();
  }
  // The bench's party wearing the example's model 10010101, with the weapon whose attack
  // timelines the content has (player_1, enemy_1).
  static std::shared_ptr<InGameCommandInputModel::PlayerUnitList> Party() {
    auto party = bench_presentation::BenchParty();
    for (auto& unit : *party) {
      unit->Unit()->VariationId = 10010101;
      unit->Unit()->ModelSize = 2;
      unit->Unit()->WeaponType = 1;
    }
    return party;
  }
};

InGameSeams RealSeams() {
  InGameSeams seams = MakeRealBattlePresentationSeams(RecordingInGameSeams(std::make_shared<SeamRecorder>()));
  auto director = std::dynamic_pointer_cast<CinemaDirectorSeam>(seams.Director);
  CommandResultDirectionContext context;
  context.Director = MakeCinemaCommandDirector(director);
  context.Hud = seams.Hud;
  seams.DirectionFactory = director->WatchDirectionFactory(std::make_shared<InGameCommandResultDirectionFactory>(context));
  return seams;
}

// Runs the battle to the first turn's command directions (untimed), then times the frames until
// the battle waits for the next command.
void RunDirectionTurn(benchmark::State& state, bool real) {
  PresentationWorld w;
  int64_t turns = 0, frames = 0;
  double virtualSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    InGameRandomSingleton::Instance()->SetUp(static_cast<int32_t>(turns + 1));
    auto model = std::make_shared<InGameBattleModel>();
    model->Party = PresentationWorld::Party();
    model->Waves = {{{{2, 1, 1, 0, 0}, {2, 1, 2, 0, 0}, {2, 1, 3, 0, 0}, {2, 1, 4, 0, 0}}}};
    model->Seams.WriteSnapshot = [](const Ludra::InGameSnapshot&) {};
    model->StageId = 20010101;  // the example's stage
    auto* presenter = engine::GameObject::Create("InGameProgressPresenter")->AddComponent<InGameProgressBasePresenter>();
    InGameSoloBattle::Initialize(presenter, real ? RealSeams() : RecordingInGameSeams(std::make_shared<SeamRecorder>()), model);
    InGameSoloBattle::Start(presenter);
    auto progress = [presenter] { return presenter->BaseModel().CurrentProgress(); };
    for (int n = 0; progress() != Progress::CommandDirection && n < 100000; ++n) w.world.Tick();
    const double start = engine::Time::unscaledTimeAsDouble();
    state.ResumeTiming();
    int n = 0;
    while (progress() != Progress::CommandWait && n < 100000) {
      w.world.Tick();
      ++n;
    }
    state.PauseTiming();
    virtualSeconds += engine::Time::unscaledTimeAsDouble() - start;
    engine::Object::DestroyImmediate(presenter->gameObject());
    frames += n;
    ++turns;
    state.ResumeTiming();
  }
  state.counters["frames_per_turn"] = static_cast<double>(frames) / static_cast<double>(turns);
  state.counters["virtual_s_per_turn"] = virtualSeconds / static_cast<double>(turns);
  state.counters["us_per_turn"] = benchmark::Counter(
      static_cast<double>(turns), benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
  // Virtual seconds shown per wall second.
  state.counters["virtual_per_wall"] = benchmark::Counter(virtualSeconds, benchmark::Counter::kIsRate);
}

void BM_DirectionTurn4v4(benchmark::State& state) { RunDirectionTurn(state, true); }
BENCHMARK(BM_DirectionTurn4v4)->Unit(benchmark::kMillisecond);

void BM_DirectionTurnStandIn(benchmark::State& state) { RunDirectionTurn(state, false); }
BENCHMARK(BM_DirectionTurnStandIn)->Unit(benchmark::kMillisecond);

// The same turn's rule calls alone: enemy commands, the order draws, every command's calculation,
// the turn-end settlement.
void BM_DirectionTurnRuleCalls(benchmark::State& state) {
  PresentationWorld w;
  InGameRandomSingleton::Instance()->SetUp(1);
  auto party = PresentationWorld::Party();
  UnitList players(party->begin(), party->end());
  UnitList enemies;
  for (int32_t position = 1; position <= 4; ++position)
    enemies.push_back(EnemyBattleDataModel::Create({2, 1, position, 0, 0}, players, 1, false));
  bench_rows::RunTurnRuleCalls(state, party, players, enemies);
}
BENCHMARK(BM_DirectionTurnRuleCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
