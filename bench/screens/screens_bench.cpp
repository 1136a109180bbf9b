// A cross-fading screen move (frames and CPU time of the whole move), and one frame of header and
// footer polling beside the engine's 10,000-behaviour frame measured in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "client/screens/header_presenter.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"

namespace {

using namespace Ludra;

class BenchScreen : public LudraScreenPresenter {
 public:
  ScreenName name = ScreenName::None;
  ScreenName GetScreenName() const override { return name; }
};

void RegisterScreen(ScreenName n) {
  engine::Templates::Register(std::string(ScreenNameText(n)), [n] {
    auto* go = engine::GameObject::Create(std::string(ScreenNameText(n)));
    auto* s = go->AddComponent<BenchScreen>();
    s->name = n;
    auto* view = go->AddComponent<LudraScreenView>();
    for (int i = 0; i < 4; ++i)
      view->CanvasGroups.emplace_back(engine::GameObject::CreateUI("g", go->transform())->AddComponent<engine::CanvasGroup>());
    view->Cameras.emplace_back(engine::GameObject::Create("c", go->transform())->AddComponent<engine::Camera>());
    s->_view = view;
    return go;
  });
}

// Home (no background) and the present box (a background): every move between them cross-fades.
void BM_CrossFadingScreenMove(benchmark::State& state) {
  engine::TestWorld w;
  RegisterScreen(ScreenName::MyPageScreen);
  RegisterScreen(ScreenName::PresentBoxScreen);
  auto* m = LudraTransitionScreenManager::Instance();
  m->MoveScreen(ScreenName::MyPageScreen, {.dispose = true});
  w.TickUntil([&] { return !m->IsScreenChanging(); });
  bool toPresent = true;
  int64_t frames = 0, moves = 0;
  for (auto _ : state) {
    m->MoveScreen(toPresent ? ScreenName::PresentBoxScreen : ScreenName::MyPageScreen, {.dispose = true});
    while (m->IsScreenChanging()) {
      w.Tick();
      ++frames;
    }
    toPresent = !toPresent;
    ++moves;
  }
  state.counters["frames_per_move"] = static_cast<double>(frames) / static_cast<double>(moves);
}
BENCHMARK(BM_CrossFadingScreenMove)->Unit(benchmark::kMillisecond);

class Empty : public engine::MonoBehaviour {
 public:
  void Update() override {}
};

void BM_FrameWith10kBehaviours(benchmark::State& state) {
  engine::TestWorld w;
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("b")->AddComponent<Empty>();
  w.Ticks(2);
  for (auto _ : state) w.Tick();
}
BENCHMARK(BM_FrameWith10kBehaviours)->Unit(benchmark::kMicrosecond);

// The header's per-frame read of the player's values (changing stamina every frame) with the
// footer shown; the frame of an otherwise empty world.
void BM_HeaderAndFooterPollingFrame(benchmark::State& state) {
  engine::TestWorld w;
  RegisterScreen(ScreenName::PresentBoxScreen);
  HeaderPlayerValues v;
  v.stamina = 10, v.staminaMax = 50, v.staminaUpRemainTime = 300, v.money = 1000, v.stone = 5, v.level = 3;
  HeaderPresenter::PlayerValuesSource() = [&v] { return std::optional<HeaderPlayerValues>(v); };
  auto* m = LudraTransitionScreenManager::Instance();
  m->MoveScreen(ScreenName::PresentBoxScreen, {.dispose = true});
  w.TickUntil([&] { return !m->IsScreenChanging(); });
  UIRootManager::Instance()->DisplayFooterMenu(true);
  w.Ticks(2);
  for (auto _ : state) {
    v.staminaUpRemainTime = v.staminaUpRemainTime > 0 ? v.staminaUpRemainTime - 1 : 300;
    w.Tick();
  }
}
BENCHMARK(BM_HeaderAndFooterPollingFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyWorldFrame(benchmark::State& state) {
  engine::TestWorld w;
  w.Ticks(2);
  for (auto _ : state) w.Tick();
}
BENCHMARK(BM_EmptyWorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
