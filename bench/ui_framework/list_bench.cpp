// A vertical list of 10,000 items (100-unit cells with a text and an image, a 1080-unit view)
// scrolled one screen per frame, against an engine scroll rect holding the same cells and
// re-filling as many of them per frame; the same list with 100 items (no per-item cost per
// frame); and the variable-size list at 10,000 items (its current line is a linear scan).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/framework/scroll/zel_variable_size_scroll_view.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;
using namespace Zel::UI::ScrollView;

class BenchCell : public Zel_ScrollViewCellBase {
 public:
  using Zel_ScrollViewCellBase::Zel_ScrollViewCellBase;
  // The inherited constructors do not include the base's copy constructor, so copying a cell goes
  // through this one, which hands the source to the base.
  BenchCell(const BenchCell& o) : Zel_ScrollViewCellBase(o) {}
  // Searches the children on each call and caches nothing, so every fill pays for the lookup, in
  // the list and in the hand-filled pool alike.
  Text* label() { return GetComponentInChildren<Text>(true); }
  Image* icon() { return GetComponentInChildren<Image>(true); }
};

// Shared by both list types: each SetTheContents adds one, and RunList zeroes it after the
// warm-up.
int64_t g_fills = 0;

class BenchList : public Zel_ScrollViewBase<BenchCell, int> {
 protected:
  void SetTheContents(BenchCell* cell, int32_t, const int& data) override {
    ++g_fills;
    cell->label()->SetText("Item " + std::to_string(data));
    // Red follows the item number, 10 giving 3/7, so a cell moved on by 11 items gets a new colour
    // as well as a new text.
    cell->icon()->SetColor({static_cast<float>(data % 7) / 7.0f, 1, 1, 1});
  }
};

class BenchVariableCell : public Zel_VariableSizeScrollViewCell {
 public:
  using Zel_VariableSizeScrollViewCell::Zel_VariableSizeScrollViewCell;
  BenchVariableCell(const BenchVariableCell& o) : Zel_VariableSizeScrollViewCell(o) {}
};

// Sizes run from 80 (d = 0) to 120 (d = 40) and start again at d = 41, so they stay within the
// declared minimum and maximum; change the three together. The 10,000 sizes add up to 999,926
// units, close to the 1,000,000 of the fixed cells.
class BenchVariableList : public Zel_VariableSizeScrollView<BenchVariableCell, int> {
 protected:
  float GetMinCellSize() override { return 80; }
  float GetMaxCellSize() override { return 120; }
  float GetPrototypeCellSize(BenchVariableCell*, int32_t, const int& d) override { return static_cast<float>(80 + d % 41); }
  void SetTheContents(BenchVariableCell* cell, int32_t, float, const int& data) override {
    ++g_fills;
    // Only the text is set here, so one fill does less than a BenchList fill, which also colours
    // the icon.
    if (auto* t = cell->GetComponentInChildren<Text>(true)) t->SetText("Item " + std::to_string(data));
  }
};

struct Screen {
  TestWorld world;
  Canvas* canvas = nullptr;
  Screen() {
    GameObject* g = GameObject::CreateUI("Canvas");
    canvas = g->AddComponent<Canvas>();
    g->AddComponent<GraphicRaycaster>();
    world.Tick();
  }
  // The view, its content and a prototype cell of 1000 x 100 with an image and a text.
  template <class Cell>
  GameObject* View(RectTransform*& content, Cell*& proto) {
    GameObject* view = GameObject::CreateUI("List", canvas->transform());
    view->rectTransform()->SetSizeDelta({1000, 1080});
    GameObject* c = GameObject::CreateUI("Content", view->transform());
    content = c->rectTransform();
    // Anchored and pivoted at the top left: items lie at negative y, and a positive content y
    // scrolls down.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    GameObject* cell = GameObject::CreateUI("Cell", c->transform());
    cell->rectTransform()->SetSizeDelta({1000, 100});
    GameObject::CreateUI("Icon", cell->transform())->AddComponent<Image>();
    GameObject::CreateUI("Label", cell->transform())->AddComponent<Text>();
    proto = cell->AddComponent<Cell>();
    // Called once the cell has its size and both children.
    proto->Reset();
    return view;
  }
};

template <class List, class Cell>
List* MakeList(Screen& s, int items) {
  RectTransform* content = nullptr;
  Cell* proto = nullptr;
  GameObject* view = s.View<Cell>(content, proto);
  auto* list = view->AddComponent<List>();
  list->SetContent(content);
  list->SetHorizontal(false);
  list->SetVertical(true);
  list->SetInertia(false);
  list->cellBase = proto;
  auto data = std::make_shared<std::vector<int>>();
  for (int i = 0; i < items; ++i) data->push_back(i);
  // Comes last, when the content, the axes and the prototype are set. Each value equals its index,
  // so an item's text, colour and size follow from its place in the list.
  list->Activate(data, 0, true);
  return list;
}

template <class List, class Cell>
void RunList(benchmark::State& state, int items) {
  Screen s;
  auto* list = MakeList<List, Cell>(s, items);
  // Read after Activate, because View gives the content no size. With 100 cells packed without
  // gaps the height is 10,000 and maxY 8,920: y climbs to 8,640, and the next step, 9,720, wraps
  // to 0.
  float maxY = list->content()->sizeDelta().y - 1080;
  float y = 0;
  s.world.Ticks(2);
  // Drops the fills of activation and warm-up, so the counter covers the timed frames alone.
  g_fills = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    y += 1080;
    if (y > maxY) y = 0;
    list->SetScrollPosition({0, y}, true);
    s.world.Tick();
    ++frames;
  }
  state.counters["fills_per_frame"] = frames ? static_cast<double>(g_fills) / static_cast<double>(frames) : 0;
}

void BM_List10000OneScreenPerFrame(benchmark::State& state) { RunList<BenchList, BenchCell>(state, 10000); }
BENCHMARK(BM_List10000OneScreenPerFrame)->Unit(benchmark::kMicrosecond);

void BM_List100OneScreenPerFrame(benchmark::State& state) { RunList<BenchList, BenchCell>(state, 100); }
BENCHMARK(BM_List100OneScreenPerFrame)->Unit(benchmark::kMicrosecond);

void BM_VariableList10000OneScreenPerFrame(benchmark::State& state) {
  RunList<BenchVariableList, BenchVariableCell>(state, 10000);
}
BENCHMARK(BM_VariableList10000OneScreenPerFrame)->Unit(benchmark::kMicrosecond);

// The engine's scroll rect with a pool of the same cells, re-filling the same number per frame.
void BM_EngineScrollRectRefill(benchmark::State& state) {
  Screen s;
  RectTransform* content = nullptr;
  BenchCell* proto = nullptr;
  GameObject* view = s.View<BenchCell>(content, proto);
  auto* rect = view->AddComponent<ScrollRect>();
  rect->SetContent(content);
  rect->SetHorizontal(false);
  rect->SetInertia(false);
  content->SetSizeDelta({1000, 10000 * 100.0f});
  std::vector<BenchCell*> pool;
  // A 1080-unit view shows parts of at most 12 cells of 100 units, so 14 cover it. The clones are
  // made before the prototype is switched off below.
  for (int i = 0; i < 14; ++i) pool.push_back(Instantiate(proto->gameObject(), content, false)->GetComponent<BenchCell>());
  proto->gameObject()->SetActive(false);
  const int perFrame = 11;  // what the list refills when it moves one screen
  float y = 0;
  int first = 0;
  s.world.Ticks(2);
  for (auto _ : state) {
    y += 1080;
    first += 11;
    // Keeps the whole pool within the 10,000 items: 9,977 is the last start used, as 9,988 + 14
    // passes the end.
    if (first + 14 > 10000) {
      y = 0;
      first = 0;
    }
    content->SetAnchoredPosition({0, y});
    for (int k = 0; k < perFrame; ++k) {
      BenchCell* c = pool[static_cast<size_t>(k)];
      int item = first + k;
      // Item 25 goes to y = -2500, the place a fixed-size list without gaps would give it.
      c->CachedRectTransform()->SetAnchoredPosition({0, -100.0f * static_cast<float>(item)});
      c->label()->SetText("Item " + std::to_string(item));
      c->icon()->SetColor({static_cast<float>(item % 7) / 7.0f, 1, 1, 1});
    }
    s.world.Tick();
  }
}
BENCHMARK(BM_EngineScrollRectRefill)->Unit(benchmark::kMicrosecond);

}  // namespace
