// A screen of 2,000 graphics in 20 nested canvases (each canvas stretched over its parent,
// with a raycaster, 100 images in a 10 x 10 grid of overlapping cells): the cost of one hit test
// (every raycaster, filters and the sort of the hits) and of a full layout and rebuild pass.
#include <benchmark/benchmark.h>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace {

using namespace engine;

struct Screen2000 {
  TestWorld world;
  EventSystem* es = nullptr;
  std::vector<Graphic*> graphics;
  Screen2000() {
    es = EventSystem::Ensure();
    Transform* parent = nullptr;
    for (int c = 0; c < 20; ++c) {
      GameObject* g = GameObject::CreateUI("Canvas" + std::to_string(c), parent);
      auto* canvas = g->AddComponent<Canvas>();
      g->AddComponent<GraphicRaycaster>();
      if (parent) {
        canvas->SetOverrideSorting(c % 2 == 0);
        canvas->SetSortingOrder(c);
        RectTransformUtility::StretchToParent(g->rectTransform());
      }
      for (int i = 0; i < 100; ++i) {
        GameObject* cell = GameObject::CreateUI("Cell" + std::to_string(i), g->transform());
        RectTransform* rt = cell->rectTransform();
        float fx = (i % 10) / 10.0f, fy = (i / 10) / 10.0f;
        rt->SetAnchorMin({fx, fy});
        rt->SetAnchorMax({fx + 0.12f, fy + 0.12f});
        rt->SetSizeDelta({0, 0});
        auto* im = cell->AddComponent<Image>();
        if (i % 3 == 0) cell->AddComponent<Button>();
        graphics.push_back(im);
      }
      parent = g->transform();
    }
    world.Ticks(2);
  }
};

void BM_HitTest2000GraphicsIn20Canvases(benchmark::State& state) {
  Screen2000 s;
  std::vector<RaycastResult> hits;
  PointerEventData e(s.es);
  size_t total = 0;
  int i = 0;
  for (auto _ : state) {
    e.position = {static_cast<float>((i * 97) % 1920), static_cast<float>((i * 53) % 1080)};
    ++i;
    s.es->RaycastAll(e, hits);
    total += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits_per_test"] = static_cast<double>(total) / static_cast<double>(i);
}
BENCHMARK(BM_HitTest2000GraphicsIn20Canvases)->Unit(benchmark::kMicrosecond);

// The first hit test of a frame also reads the tree's structure (once per frame).
void BM_FirstHitTestOfAFrame(benchmark::State& state) {
  Screen2000 s;
  std::vector<RaycastResult> hits;
  PointerEventData e(s.es);
  e.position = {960, 540};
  for (auto _ : state) {
    state.PauseTiming();
    s.world.Tick();
    state.ResumeTiming();
    s.es->RaycastAll(e, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_FirstHitTestOfAFrame)->Unit(benchmark::kMicrosecond);

// The screen's size changes, so every rectangle is laid out again and every graphic rebuilt.
void BM_LayoutAndRebuild2000Graphics(benchmark::State& state) {
  Screen2000 s;
  int flip = 0;
  for (auto _ : state) {
    Screen::SetResolution(1920 + (flip ^= 1), 1080, true);
    for (Graphic* g : s.graphics) g->SetAllDirty();
    Canvas::ForceUpdateCanvases();
  }
}
BENCHMARK(BM_LayoutAndRebuild2000Graphics)->Unit(benchmark::kMillisecond);

// The same pass with every graphic dirty but no rectangle changed (the rebuild alone).
void BM_Rebuild2000Graphics(benchmark::State& state) {
  Screen2000 s;
  for (auto _ : state) {
    for (Graphic* g : s.graphics) g->SetAllDirty();
    Canvas::ForceUpdateCanvases();
  }
}
BENCHMARK(BM_Rebuild2000Graphics)->Unit(benchmark::kMillisecond);

}  // namespace
