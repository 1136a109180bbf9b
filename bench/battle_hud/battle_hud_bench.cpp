// One frame of a 4-vs-5 turn's unit furniture: nine units each with a UI tracking object carrying
// its HP/SP gauge (HP and SP animations running) and status icon grid, a target cursor under each
// (the current target's pulsing; the cursor effects are bundle assets and are not loaded here),
// and at each enemy a pop-up layer playing three numbers, a total and a status text; against the
// engine's plain UI frame of the same element count (as many active images, as many running
// tweens, the same places), side by side in one run; and the heap allocations of a steady frame
// of each. About 1.9x the plain frame (target 2x): the trackers' late update is the largest share
// (a raycast through the physics scene per tracker for visibility, and two projections per tracked
// object through the cameras read once per tracker), then the bars' tweens.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "client/battle/hud/unit/battle_hud_unit_templates.h"
#include "client/battle/hud/unit/in_game_hp_sp_gauge_presenter.h"
#include "client/battle/hud/unit/in_game_target_cursor.h"
#include "client/battle/hud/unit/unit_effect_text.h"
#include "client/battle/hud/unit/unit_status_icon.h"
#include "client/battle/presentation/models/in_game_hp_sp_gauge_model.h"
#include "client/battle/presentation/models/in_game_text_effect.h"
#include "client/ui/framework/widgets/ui_tracking_object.h"
#include "engine/camera/camera.h"
#include "engine/game_object.h"
#include "engine/physics/physics.h"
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

// The graphics drawn: those active in the hierarchy (the pop-up pools' idle members are not).
int CountGraphics(GameObject* root) {
  int n = 0;
  for (auto* g : root->GetComponentsInChildren<Graphic>(true)) n += g->gameObject()->activeInHierarchy();
  return n;
}

struct HudTurn {
  TestWorld world;
  std::vector<InGameHpSpGaugePresenter*> gauges;
  std::vector<UnitEffectTextPresenter*> texts;
  int graphics = 0;
  HudTurn() {
    RegisterBattleHudUnitTemplates();
    world.Tick();
    auto* canvas = MakeCanvas();
    // The field's 3D camera and the canvas's UI camera, as the battle has them.
    auto* camera3d = GameObject::Create("Camera3d")->AddComponent<Camera>();
    camera3d->transform()->SetPosition({0, 2, -10});
    auto* uiCamera = GameObject::Create("UICamera")->AddComponent<Camera>();
    uiCamera->transform()->SetPosition({0, 0, -100});
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(uiCamera);
    for (int i = 0; i < kUnits; ++i) {
      const bool enemy = i >= 4;
      auto* unit = GameObject::Create("Unit" + std::to_string(i));
      unit->transform()->SetPosition({-4.0f + static_cast<float>(i), 0, enemy ? 4.0f : 0.0f});
      unit->AddComponent<BoxCollider>();
      auto* tracking =
          GameObject::CreateUI("Tracking" + std::to_string(i), canvas->transform())->AddComponent<UiTrackingObject>();
      tracking->SetUp(camera3d, uiCamera, canvas->gameObject()->rectTransform(), unit->transform(), unit->transform());
      auto* g = InstantiateTemplate(BattleHudUnitTemplates::UnitGauge, tracking->transform());
      auto* p = g->GetComponent<InGameHpSpGaugePresenter>();
      p->Initialize(std::make_shared<InGameHpSpGaugeModel>(1, 0, 5000, 5000, 80, 200, 5));
      gauges.push_back(p);
      tracking->RegisterObject(g, {0, 1.5f, 0});
      auto* icons = InstantiateTemplate(BattleHudUnitTemplates::StatusIconGroup, tracking->transform());
      icons->GetComponent<UnitStatusIconGroupPresenter>()->Initialize(3, 1, 1.0f);
      tracking->RegisterObject(icons, {0.6f, 1.5f, 0});
      auto* cursor = InstantiateTemplate(BattleHudUnitTemplates::TargetCursor, unit->transform())
                         ->GetComponent<InGameTargetCursorPresenter>();
      cursor->StartCoroutine(cursor->InitializeEnumerator(!enemy));
      if (i == 4) cursor->StartLoopAnimation();  // the current target
      if (enemy) {
        auto* layer = InstantiateTemplate(BattleHudUnitTemplates::EffectTextContainer, tracking->transform());
        auto* t = layer->GetComponent<UnitEffectTextPresenter>();
        t->Initialize(20);
        tracking->RegisterObject(layer, {0, 1.0f, 0});
        texts.push_back(t);
      }
    }
    world.Tick();  // the pop-up pools are made on the first frame
    Restart();
    RestartTexts();
    world.Ticks(2);
    graphics = CountGraphics(canvas->gameObject());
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
  // Three numbers, their total and a status text at each enemy (the longest plays 0.85 s).
  void RestartTexts() {
    for (auto* t : texts) {
      for (int hit = 1; hit <= 3; ++hit) t->StartCoroutine(t->ShowDamageAnimationEnumerator(hit, 1234, hit == 3, false));
      t->StartCoroutine(t->ShowTotalDamageAnimationEnumerator(3702, false, false));
      auto status = std::make_shared<InGameTextEffectParam>(0.1f, 0.25f, 0.35f, 0.3f, 0.0f, 20.0f, 50.0f, 0, tween::Ease::Linear,
                                                            30, InGameTextEffectParam::MaterialType::Debuff);
      status->Text = "DOWN";
      t->StartCoroutine(t->StartTextAnimationEnumerator(status));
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

// The tweens of a frame while every animation of the turn plays.
int HudTweenCount() {
  HudTurn h;
  return tween::Tweens::PlayingCount();
}

void BM_HudTurnFrame(benchmark::State& state) {
  HudTurn h;
  int frame = 0;
  long long allocations = 0, frames = 0;
  // Every iteration is one timed frame: the animations are started again, untimed, before
  // every twentieth frame, not in place of it.
  for (auto _ : state) {
    if (++frame % 20 == 0) {
      state.PauseTiming();
      h.Restart();
      // The pop-ups are taken again only once they have all played (no busy pop-up taken).
      if (frame % 60 == 0) h.RestartTexts();
      state.ResumeTiming();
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
