// One frame of the gacha performance screen on a logged-in client, over a whole ten-item draw
// (the start movie and its ending, each item's magic circle, the rarity-5 character's line, the
// result cards, the next-item waits): the time of one engine frame, steady_clock around the
// frame alone. Once the performance has left for the result screen it is entered again and
// started by a tap, outside the timed frames, so every iteration is one timed frame of the
// performance. There is no plain side: the figure is the frame's share of a 16.7 ms budget, and
// `longest_ms` is the longest single frame seen (a one-off cost inside the performance).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/data/master/tables/config.records.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/gacha/gacha_install.h"
#include "client/features/gacha/ui/performance/gacha_performance_screen.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/gacha/gacha_result_model.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"
#include "sdk/movie/movie.h"
#include "testserver/endpoint_answers.h"
#include "client/features/gacha/testing/gacha_performance_fixture.h"
#include "tools/content/content_builder.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using BenchState = GachaPerformanceScreenPresenter::PerformanceState;
using gacha_testing::GachaPerformanceItem;
using gacha_testing::GachaPerformanceOptions;
using gacha_testing::GachaPerformanceRoot;
using gacha_testing::GachaPerformanceTables;

// Ten items: mostly plain swords and shields, two new pick-ups and the rarity-5 character.
std::vector<GachaItemInfo> GachaBenchDraw() {
  return {GachaPerformanceItem(3, 101),    GachaPerformanceItem(3, 104), GachaPerformanceItem(3, 101),
          GachaPerformanceItem(3, 105, 1), GachaPerformanceItem(3, 101), GachaPerformanceItem(2, 2001),
          GachaPerformanceItem(3, 104),    GachaPerformanceItem(3, 101), GachaPerformanceItem(3, 104),
          GachaPerformanceItem(2, 3001, 1)};
}

// The result screen the performance leaves for, as a bare screen.
class GachaBenchResult : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::GachaResultScreen; }
};

class GachaBenchClient : public testing_support::LoginScenario {
 public:
  GachaBenchClient() : LoginScenario(GachaPerformanceOptions()) {}
  void TestBody() override {}
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  bool Start() {
    testserver::InstallEndpointAnswers(server);
    ClientScenario::SetUp();
    if (!LogIn(GachaPerformanceTables())) return false;
    // Movies of half a second each: the start and the three endings.
    const fs::path movies = GachaPerformanceRoot() / "movies";
    sdk::movie::MovieSystem::SetFolder(movies.string());
    for (const char* part : {"start", "rarity_01", "rarity_02", "rarity_03"})
      sdk::movie::WriteMovieFile((movies / GachaPerformanceMovieView::MoviePath /
                                  (std::string("gacha_movie_") + part + GachaPerformanceMovieView::MovieSuffix))
                                     .string(),
                                 {500, 1920, 1080, 30});
    InstallGacha();
    const std::string result(ScreenNameText(ScreenName::GachaResultScreen));
    engine::Templates::Register(result, [result] {
      auto* go = engine::GameObject::Create(result);
      go->AddComponent<GachaBenchResult>();
      return go;
    });
    world->Tick();
    return true;
  }
  void Stop() {
    GachaResultModel::Instance() = GachaResultModel();
    TearDownLoggedIn(GachaPerformanceRoot());
  }
  // Enters the performance with the ten-item draw and taps its start button; null when either fails.
  GachaPerformanceScreenPresenter* EnterAndStart() {
    ResponseGachaSummon r{};
    r.GachaResult = GachaBenchDraw();
    GachaResultModel::Instance().Save(nullptr, nullptr, r);
    // The move to the result screen of the draw before may still be running.
    if (!RunUntil([] { return !LudraTransitionScreenManager::Instance()->IsScreenChanging(); })) return nullptr;
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::GachaPerformanceScreen, {.dispose = true});
    GachaPerformanceScreenPresenter* screen = nullptr;
    if (!RunUntil([&] {
          auto* m = LudraTransitionScreenManager::Instance();
          screen = dynamic_cast<GachaPerformanceScreenPresenter*>(m->CurrentScreen());
          return screen && !m->IsScreenChanging() && screen->IsPrepared();
        }))
      return nullptr;
    if (!engine::testing::Tap(screen->ScreenView()->GachaStartButton)) return nullptr;
    return screen;
  }
  engine::TestWorld& World() { return *world; }
};

void BM_GachaPerformanceFrame(benchmark::State& state) {
  GachaBenchClient client;
  if (!client.Start()) {
    client.Stop();
    return state.SkipWithError("the login failed");
  }
  int64_t draws = 0, circleFrames = 0;
  double longest = 0;
  engine::Ref<GachaPerformanceScreenPresenter> screen;
  for (auto _ : state) {
    if (!screen) {
      screen = engine::Ref<GachaPerformanceScreenPresenter>(client.EnterAndStart());
      if (!screen) {
        state.SkipWithError("the performance did not start");
        break;
      }
      ++draws;
    }
    if (screen->CurrentState() == BenchState::MagicCircle) ++circleFrames;
    const auto start = std::chrono::steady_clock::now();
    client.World().Tick();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    longest = std::max(longest, seconds);
    state.SetIterationTime(seconds);
  }
  state.counters["draws"] = static_cast<double>(draws);
  state.counters["circle_frames"] = static_cast<double>(circleFrames);
  state.counters["longest_ms"] = longest * 1e3;
  client.Stop();
}
BENCHMARK(BM_GachaPerformanceFrame)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
}  // namespace Ludra
