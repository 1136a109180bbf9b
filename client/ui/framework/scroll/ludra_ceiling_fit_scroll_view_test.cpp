#include "client/ui/framework/scroll/ludra_ceiling_fit_scroll_view.h"

#include <gtest/gtest.h>

#include "client/ui/framework/testing/list_test_fixture.h"
#include "engine/game_object.h"
#include "engine/test_world.h"

using namespace Ludra::ScrollView;
using namespace engine;
using Ludra::ScrollView::testing::BuildList;

namespace {

// ---- the variable-size position-fit list ---------------------------------------------------------

struct Line {
  float size = 100;
};
class LineCell : public LudraVariableSizeScrollViewCell<Line> {};
class LineList : public LudraPositionFitVariableScrollView<LineCell, Line> {
 public:
  float GetMinCellSize() override { return 50; }
  float GetMaxCellSize() override { return 300; }
  float GetPrototypeCellSize(LineCell*, int32_t, const Line& l) override { return l.size; }
  using LudraPositionFitVariableScrollView::CalcCurrentReferencePoint;
};

class LudraPositionFitVariableScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = engine::testing::MakeCanvas("Canvas");
    view = BuildList<LineList>(canvas->transform(), {400, 600}, {400, 100}, true, [](LineList* v) { v->SetInertia(false); });
    // Offsets 0, 100, 300, 400, 700, 800, ...
    auto lines = std::make_shared<std::vector<Line>>(std::vector<Line>{{100}, {200}, {100}, {300}, {100}, {100}, {100}, {100}});
    view->Activate(lines, 0, false, false);
  }
  TestWorld world;
  Canvas* canvas = nullptr;
  LineList* view = nullptr;
};

TEST_F(LudraPositionFitVariableScrollViewTest, CellsAreSizedByTheirDataAndFilledThroughTheCommonPart) {
  ASSERT_EQ(view->CellSizeList().size(), 8u);
  EXPECT_FLOAT_EQ(view->CellSizeList()[3].currentPos, 400);
  for (LineCell* c : view->CellList()) {
    if (c->Index() < 0) continue;
    ASSERT_TRUE(c->CellData);
    EXPECT_FLOAT_EQ(c->CachedRectTransform()->sizeDelta().y, c->CellData->size);
  }
}

TEST_F(LudraPositionFitVariableScrollViewTest, TheCellToSnapToWalksTheOffsets) {
  using M = ScrollMoveDirection;
  struct Case {
    float q;
    bool toMove;
    M move;
    float ratio;
    int expected;
  };
  const Case cases[] = {
      {40, false, M::None, 0.5f, 0},    // before the middle of the first cell
      {60, false, M::None, 0.5f, 1},    // past it
      {60, false, M::None, 0.8f, 0},    // the ratio moves the boundary
      {60, true, M::Top, 0.5f, 1},      // at the start of the cell found: nothing more
      {120, true, M::Top, 0.5f, 2},     // beyond the start of cell 1 moving on: the next one
      {120, true, M::Bottom, 0.5f, 0},  // moving back: the one before
      {5000, false, M::None, 0.5f, 7},  // past every cell: the last
      {-50, true, M::Bottom, 0.5f, 0},  // before the first
  };
  auto* common = view->PositionFitCommon();
  ASSERT_NE(common, nullptr);
  for (const Case& c : cases) {
    view->content()->SetAnchoredPosition({0, c.q});
    common->FitRatio = c.ratio;
    common->OnBeginDragEvent();
    view->SetVelocity({0, c.move == M::Top ? 1.0f : c.move == M::Bottom ? -1.0f : 0.0f});
    common->OnEndDragEvent(view);
    EXPECT_EQ(view->CalcFitMainCellNo(c.toMove), c.expected) << c.q << " toMove=" << c.toMove;
    EXPECT_EQ(common->CurrentFitCellNo, c.expected);
  }
}

TEST_F(LudraPositionFitVariableScrollViewTest, ASlowReleaseSettlesOnTheNearestCellAndReportsItsData) {
  int fits = 0;
  view->PositionFitCommon()->OnFitListener = [&] { ++fits; };
  view->content()->SetAnchoredPosition({0, 120});
  world.Tick();
  view->PositionFitCommon()->OnBeginDragEvent();
  view->SetVelocity({0, 150});
  view->PositionFitCommon()->OnEndDragEvent(view);
  world.Ticks(40);
  EXPECT_NEAR(view->content()->anchoredPosition().y, 100, 1e-3);
  EXPECT_EQ(fits, 1);
  ASSERT_NE(view->GetCurrentFocusedCellData(), nullptr);
  EXPECT_FLOAT_EQ(view->GetCurrentFocusedCellData()->size, 200);
}

// ---- the ceiling-fit list -------------------------------------------------------------------------

struct Entry : CeilingFitCellData {
  int value = 0;
};
class EntryCell : public LudraCeilingFitScrollViewCell<Entry> {
 public:
  int64_t preparedInFrame = -1;
  void PreCreateCell() override { preparedInFrame = Time::frameCount(); }
};
class EntryList : public LudraCeilingFitScrollView<EntryCell, Entry> {
 public:
  float showCellSize = 200;
  bool preCreate = false;
  float ShowCellSize() const override { return showCellSize; }
  bool IsPreCreateCellList() const override { return preCreate; }
};

class LudraCeilingFitScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = engine::testing::MakeCanvas("Canvas");
  }
  EntryList* Make(float cellSize, float padding, bool showAnimation = false) {
    return BuildList<EntryList>(canvas->transform(), {400, 800}, {400, cellSize}, true, [=](EntryList* v) {
      v->SetInertia(false);
      v->_isCellShowAnimation = showAnimation;
      v->_showAnimationType = ShowAnimationType::RightAnimation;
      v->showCellSize = cellSize;
      v->SetCellPadding({0, padding});
      v->paddingSizeAtBegin = padding;
      v->paddingSizeAtEnd = padding;
      v->cellBase->CanvasGroup = v->cellBase->gameObject()->AddComponent<CanvasGroup>();
    });
  }
  static std::shared_ptr<std::vector<Entry>> Entries(int n) {
    auto out = std::make_shared<std::vector<Entry>>(n);
    for (int i = 0; i < n; ++i) (*out)[i].value = i + 1;
    return out;
  }
  TestWorld world;
  Canvas* canvas = nullptr;
};

TEST_F(LudraCeilingFitScrollViewTest, AnInvisibleEmptyCellFillsTheViewBelowTheLastEntry) {
  EntryList* v = Make(200, 10);
  EXPECT_FLOAT_EQ(v->CalcEmptyCellSize(), 570);
  auto entries = Entries(3);
  v->Activate(entries, 0, false, false);
  EXPECT_EQ(entries->size(), 3u);  // the caller's list
  ASSERT_EQ(v->DataSortList().size(), 4u);
  EXPECT_TRUE(v->DataSortList()[3].IsEmptyCellData());
  ASSERT_EQ(v->CellSizeList().size(), 4u);
  EXPECT_FLOAT_EQ(v->CellSizeList()[3].currentPos, 630);
  EXPECT_FLOAT_EQ(v->CellSizeList()[3].size, 570);
  int shown = 0;
  for (EntryCell* c : v->CellList()) {
    if (c->Index() < 0) continue;
    bool empty = c->Index() == 3;
    EXPECT_EQ(c->CellData.has_value(), !empty) << c->Index();
    EXPECT_FLOAT_EQ(c->CanvasGroup->alpha(), empty ? 0 : 1) << c->Index();
    EXPECT_EQ(c->CanvasGroup->interactable(), !empty);
    EXPECT_EQ(c->IsCellShowAnimation(), !empty);
    if (c->CellData) {
      EXPECT_EQ(c->CellData->value, c->Index() + 1);
    }
    ++shown;
  }
  EXPECT_EQ(shown, 4);

  // Snapping never goes past the last entry, even pulled beyond the end.
  v->content()->SetAnchoredPosition({0, 420});
  EXPECT_EQ(v->CalcFitMainCellNo(false), 2);
  v->content()->SetAnchoredPosition({0, 900});
  EXPECT_EQ(v->CalcFitMainCellNo(false), 2);
  EXPECT_EQ(v->CalcFitMainCellNo(true), 2);

  // No list: none is passed on, so there is no empty entry either.
  v->Activate(nullptr, 0, false, false);
  EXPECT_TRUE(v->DataSortList().empty());
}

TEST_F(LudraCeilingFitScrollViewTest, TheShowAnimationRevealsTheEntriesAndLeavesTheEmptyCellHidden) {
  EntryList* v = Make(200, 10, true);
  v->Activate(Entries(3), 0, false, true);
  v->StartCoroutine(v->ShowEnumerator());
  world.Ticks(120);
  int seen = 0;
  for (EntryCell* c : v->CellList()) {
    if (c->Index() < 0) continue;
    EXPECT_FLOAT_EQ(c->CanvasGroup->alpha(), c->Index() == 3 ? 0 : 1) << c->Index();
    ++seen;
  }
  EXPECT_EQ(seen, 4);
}

TEST_F(LudraCeilingFitScrollViewTest, SnapsStopShortOfTheSoftness) {
  EntryList* v = Make(200, 10);
  v->ScrollViewCommon()->_useSoftClip = true;
  EXPECT_FLOAT_EQ(v->GetContentFitPositionPadding(), 10);
  v->ScrollViewCommon()->_useSoftClip = false;
  EXPECT_FLOAT_EQ(v->GetContentFitPositionPadding(), 0);
}

TEST_F(LudraCeilingFitScrollViewTest, CellsArePreparedOneThenTwoAFrameAndFilledOnlyAfterwards) {
  // 800 high, cells 400: a pool of five.
  EntryList* v = Make(400, 0);
  v->preCreate = true;
  auto entries = Entries(3);
  int64_t start = Time::frameCount();
  v->StartCoroutine(v->PreCreateCellEnumerator(entries));
  std::vector<EntryCell*> cells = v->CellList();
  ASSERT_EQ(cells.size(), 5u);
  for (EntryCell* c : cells) EXPECT_FALSE(c->CellData);
  world.Tick();
  world.Tick();
  EXPECT_FALSE(v->IsPreCreated());
  world.Tick();
  EXPECT_TRUE(v->IsPreCreated());
  const int64_t frames[] = {0, 1, 1, 2, 2};
  for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i]->preparedInFrame - start, frames[i]) << i;
  for (EntryCell* c : cells) EXPECT_FALSE(c->CellData);

  v->Activate(entries, 0, false, false);
  int filled = 0;
  for (EntryCell* c : v->CellList()) filled += c->CellData ? 1 : 0;
  EXPECT_EQ(filled, 3);
}

}  // namespace
