// One frame of a 4-vs-5 turn's unit furniture: nine HP/SP gauges with their HP and SP animations
// running and nine status icon grids, against the engine's plain UI frame of the same element
// count (as many images, as many running tweens, the same places), side by side in one run; and
// the heap allocations of a steady frame of each.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "client/battle/hud/unit/battle_hud_unit_templates.h"
#include "client/battle/hud/unit/in_game_hp_sp_gauge_presenter.h"
#include "client/battle/hud/unit/unit_status_icon.h"
#include "client/battle/presentation/models/in_game_hp_sp_gauge_model.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// Every allocation of the process is counted; the replacement pairs malloc with free, which the
// compiler cannot see through the replaced operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;
using namespace Ludra;

constexpr int kUnits = 9;  // four of mine, five enemies

Vector2 PlaceOf(int i) { return {-800.0f + 200.0f * i, i < 4 ? -200.0f : 200.0f}; }

engine::Canvas* MakeCanvas() {
  auto* go = GameObject::CreateUI("Canvas");
  auto* canvas = go->AddComponent<Canvas>();
  go->AddComponent<GraphicRaycaster>();
  go->rectTransform()->SetSizeDelta({1920, 1080});
  return canvas;
}

int CountGraphics(GameObject* root) { return static_cast<int>(root->GetComponentsInChildren<Graphic>(true).size()); }

struct HudTurn {
  TestWorld world;
  std::vector<InGameHpSpGaugePresenter*> gauges;
  int graphics = 0;
  HudTurn() {
    RegisterBattleHudUnitTemplates();
    world.Tick();
    auto* canvas = MakeCanvas();
    for (int i = 0; i < kUnits; ++i) {
      auto* g = InstantiateTemplate(BattleHudUnitTemplates::UnitGauge, canvas->transform());
      g->rectTransform()->SetAnchoredPosition(PlaceOf(i));
      auto* p = g->GetComponent<InGameHpSpGaugePresenter>();
      p->Initialize(std::make_shared<InGameHpSpGaugeModel>(1, 0, 5000, 5000, 80, 200, 5));
      gauges.push_back(p);
      auto* icons = InstantiateTemplate(BattleHudUnitTemplates::StatusIconGroup, canvas->transform());
      icons->rectTransform()->SetAnchoredPosition(PlaceOf(i) + Vector2{120, 0});
      icons->GetComponent<UnitStatusIconGroupPresenter>()->Initialize(3, 1, 1.0f);
    }
    graphics = CountGraphics(canvas->gameObject());
    Restart();
    world.Ticks(2);
  }
  // A hit and an SP gain at every gauge (0.4 s each).
  void Restart() {
    for (auto* g : gauges) {
      g->SetHp(5000);
      g->SetSp(80);
      g->StartCoroutine(g->DamageEnumerator(700));
      g->StartCoroutine(g->GetSpEnumerator(40));
    }
  }
};

struct PlainTurn {
  TestWorld world;
  std::vector<Image*> images;
  PlainTurn(int graphics, int tweens) {
    auto* canvas = MakeCanvas();
    for (int i = 0; i < graphics; ++i) {
      auto* go = GameObject::CreateUI("Image" + std::to_string(i), canvas->transform());
      go->rectTransform()->SetSizeDelta({40, 12});
      go->rectTransform()->SetAnchoredPosition(PlaceOf(i % kUnits) + Vector2{0, static_cast<float>(i / kUnits) * 4});
      images.push_back(go->AddComponent<Image>());
    }
    for (int i = 0; i < tweens; ++i)
      tween::Fade(images[i % images.size()], 0.2f, 0.4f).SetEase(tween::Ease::Linear).SetLoops(-1, tween::LoopType::Yoyo);
    world.Ticks(2);
  }
};

int HudTweenCount() {
  HudTurn h;
  return tween::Tweens::PlayingCount();
}

void BM_HudTurnFrame(benchmark::State& state) {
  HudTurn h;
  int frame = 0;
  long long allocations = 0, frames = 0;
  for (auto _ : state) {
    if (++frame % 20 == 0) {
      state.PauseTiming();
      h.Restart();
      state.ResumeTiming();
      continue;
    }
    const long long before = g_allocations.load();
    h.world.Tick(1.0 / 60);
    allocations += g_allocations.load() - before;
    ++frames;
  }
  state.counters["graphics"] = h.graphics;
  state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_HudTurnFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainUiFrame(benchmark::State& state) {
  int graphics = 0;
  {
    HudTurn h;
    graphics = h.graphics;
  }
  const int tweens = HudTweenCount();
  PlainTurn p(graphics, tweens);
  long long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    p.world.Tick(1.0 / 60);
    allocations += g_allocations.load() - before;
    ++frames;
  }
  state.counters["graphics"] = graphics;
  state.counters["tweens"] = tweens;
  state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_PlainUiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
