// One turn of a 4-vs-4 battle shown by the real presentation (the real cinema director with its
// unit action controller, the real command result direction, the field's 3D units), every unit
// attacking on a timeline of 1 s (players) or 2 s (enemies), frames run back to back; beside it
// the same turn with the recording stand-ins and the turn's rule calls alone.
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
#include "engine/test_world.h"
#include "engine/time.h"
#include "engine/timeline/timeline_asset.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace {

using namespace Ludra;
using master_testing::Row;
using master_testing::TableOf;

// Every attack timeline is on the server: 1 s for the players', 2 s for the enemies'.
class BenchAssets : public ICommandDirectionAssets {
 public:
  bool IsExistAssetOnServer(const std::string&) override { return true; }
  void LoadPlayableAsset(const std::string& key, std::function<void(std::shared_ptr<engine::TimelineAsset>)> cb) override {
    auto t = std::make_shared<engine::TimelineAsset>();
    t->SetName(key);
    t->SetDurationMode(engine::DurationMode::FixedLength);
    t->SetFixedDuration(key.find("enemy") != std::string::npos ? 2.0 : 1.0);
    cb(t);
  }
};

struct PresentationWorld {
  engine::TestWorld world;
  PresentationWorld() {
    bench_presentation::WriteBenchMaster();
    InstallBattlePresentation();
  }
  static std::shared_ptr<InGameCommandInputModel::PlayerUnitList> Party() { return bench_presentation::BenchParty(); }
};

InGameSeams RealSeams() {
  InGameSeams seams = MakeRealBattlePresentationSeams(RecordingInGameSeams(std::make_shared<SeamRecorder>()));
  auto director = std::dynamic_pointer_cast<CinemaDirectorSeam>(seams.Director);
  CommandResultDirectionContext context;
  context.Director = MakeCinemaCommandDirector(director);
  context.Assets = std::make_shared<BenchAssets>();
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
    model->WritesResumeData = false;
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
