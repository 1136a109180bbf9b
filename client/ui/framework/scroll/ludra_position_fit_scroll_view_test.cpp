/*
 * Checks the snap in three stages: the cell arithmetic alone from a table, then a list in a
 * simulated world whose releases are fed straight to the component, and last a simulated drag that
 * coasts before it snaps. Listener calls are counted, so a snap that reports twice or not at all
 * fails. The lists use cells 100 units high in a view of 1000, so a settled position divided by
 * 100 is the cell number.
 */
#include "client/ui/framework/scroll/ludra_position_fit_scroll_view.h"

#include <gtest/gtest.h>

using namespace Ludra::ScrollView;
using Dir = Zel::UI::ScrollView::ScrollDirection;

namespace {

TEST(LudraPositionFitScrollViewCommon, CellToSnapTo) {
  using M = ScrollMoveDirection;
  struct Case {
    // Position in cell pitches; the loop multiplies it by a pitch of 100, so 2.6 is tested as 260
    // units.
    float cells;
    Dir dir;
    bool toMove;
    M move;
    int count;
    int expected;
  };
  const Case cases[] = {
      {2.6f, Dir::Vertical, false, M::None, 10, 3},   {2.4f, Dir::Vertical, false, M::None, 10, 2},
      {2.5f, Dir::Vertical, true, M::Bottom, 10, 1},  // exactly a half moving down: one less
      {2.4f, Dir::Vertical, true, M::Top, 10, 3},     {2.6f, Dir::Vertical, true, M::Top, 10, 3},
      {2.6f, Dir::Vertical, true, M::Bottom, 10, 2},  {-2.6f, Dir::Horizontal, false, M::None, 10, 3},
      {-2.4f, Dir::Horizontal, true, M::Left, 10, 3}, {-1.0f, Dir::Vertical, false, M::None, 10, 0},  // beyond the start
      {9.0f, Dir::Vertical, false, M::None, 4, 3},                                                    // beyond the end
      {2.6f, Dir::Vertical, true, M::Top, 1, 0},                                                      // one item
  };
  for (const Case& c : cases)
    EXPECT_EQ(LudraPositionFitScrollViewCommon::CalcFitCellNo(c.cells * 100, 100, c.dir, 0.5f, c.toMove, c.move, c.count),
              c.expected)
        << c.cells << " toMove=" << c.toMove;
  // A pitch of zero has to be caught before the division.
  EXPECT_EQ(LudraPositionFitScrollViewCommon::CalcFitCellNo(250, 0, Dir::Vertical, 0.5f, false, M::None, 10), 0);
}

}  // namespace

#include "client/ui/framework/testing/list_test_fixture.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"

namespace {

using namespace engine;
using namespace engine::testing;

struct Row {
  int value = 0;
};
class RowCell : public LudraScrollViewCell<Row> {};
class FitList : public LudraPositionFitScrollView<RowCell, Row> {};

class PositionFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = MakeCanvas("Canvas");
    view = Ludra::ScrollView::testing::BuildList<FitList>(canvas->transform(), {400, 1000}, {400, 100}, true,
                                                          [](FitList* v) { v->SetInertia(false); });
    view->Activate(std::make_shared<std::vector<Row>>(20), 0, false, false);
    // Hooked up after Activate, so a report made during activation isn't counted.
    view->PositionFitCommon()->OnFitListener = [this] { ++fits; };
  }
  // Calls the component's drag handlers directly, without pointer events. The velocity has to be
  // set before OnEndDragEvent, which stores it for the choice between the two kinds of fit.
  void Release(float at, float speed) {
    view->content()->SetAnchoredPosition({0, at});
    // Lets the list take in the new position before the release is made.
    world.Tick();
    auto* common = view->PositionFitCommon();
    common->OnBeginDragEvent();
    view->SetVelocity({0, speed});
    common->OnEndDragEvent(view);
  }
  TestWorld world;
  Canvas* canvas = nullptr;
  FitList* view = nullptr;
  int fits = 0;
};

TEST_F(PositionFitTest, ASlowReleaseSnapsToTheNearestCell) {
  // 150 is under the threshold of 200, so the nearest cell is taken: 260 / 100 = 2.6 goes to cell
  // 3, at 300.
  Release(260, 150);
  world.Tick();
  EXPECT_TRUE(view->PositionFitCommon()->ContentFitter());
  // Enough ticks to outlast FitDuration, so the final position and the listener call can both be
  // checked.
  world.Ticks(40);
  EXPECT_NEAR(view->content()->anchoredPosition().y, 300, 1e-3);
  EXPECT_EQ(fits, 1);
}

TEST_F(PositionFitTest, AtAnEndNoTweenRunsButTheListenerHears) {
  // At position 0 the list can't move both ways, so Fit skips the tween and calls the listener
  // within the same update.
  Release(0, 150);
  world.Tick();
  EXPECT_FALSE(view->PositionFitCommon()->ContentFitter());
  EXPECT_EQ(fits, 1);
}

}  // namespace

namespace {

// A real fling: the engine scroll rect's drag and inertia move the content, the list rebinds its
// cells as it goes, and the fit component waits for the list to slow down before it snaps.
TEST(PositionFitFlingTest, AFlingCoastsThenSnapsOnInTheDirectionOfTravelWithTheShownCellsFilled) {
  TestWorld world;
  world.Tick();
  Canvas* canvas = MakeCanvas("Canvas");
  FitList* view = Ludra::ScrollView::testing::BuildList<FitList>(canvas->transform(), {400, 1000}, {400, 100}, true,
                                                                 [](FitList* v) { v->gameObject()->AddComponent<Image>(); });
  auto rows = std::make_shared<std::vector<Row>>(40);
  // Each value equals its index, so a cell bound to the wrong row is caught by the comparison
  // further down.
  for (int i = 0; i < 40; ++i) (*rows)[i].value = i;
  view->Activate(rows, 0, false, false);
  int fits = 0;
  view->PositionFitCommon()->OnFitListener = [&] { ++fits; };
  world.Tick();

  // 450 units up in 0.5 s: released at about 900 units/s.
  InputSimulator::Drag({{960, 300}, {960, 750}}, 0.5f);
  float released = view->content()->anchoredPosition().y;
  EXPECT_GT(view->velocity().y, 800);
  EXPECT_FALSE(view->PositionFitCommon()->ContentFitter());  // still coasting
  ASSERT_TRUE(world.TickUntil([&] { return view->velocity().y < 200 || view->PositionFitCommon()->ContentFitter(); }, 300));
  // The loop may stop on the speed alone, before the component has seen it; one more update lets
  // the snap begin.
  world.Tick();
  EXPECT_TRUE(view->PositionFitCommon()->ContentFitter());
  EXPECT_EQ(view->PositionFitCommon()->MoveDirection(), ScrollMoveDirection::Top);
  float coasted = view->content()->anchoredPosition().y;
  EXPECT_GT(coasted, released + 100);
  ASSERT_TRUE(world.TickUntil([&] { return fits == 1; }, 120));
  // Further ticks would bring out a second listener call for the same snap.
  world.Ticks(5);
  EXPECT_EQ(fits, 1);

  // Settled on a cell boundary beyond where it slowed down.
  float y = view->content()->anchoredPosition().y;
  EXPECT_NEAR(std::fmod(y, 100.0f), 0, 1e-3);
  // Travel is towards Top, so the snap goes on and not back: from 1240 as well as from 1260 it
  // would settle at 1300.
  EXPECT_GT(y, coasted);
  int line = static_cast<int>(y / 100);
  EXPECT_EQ(view->CurrentMainCellNo(), line);
  // Every cell shown holds the row of its slot, and the slots cover the view.
  std::vector<bool> shown(40);
  for (RowCell* c : view->CellList()) {
    // The index addresses the shown list below, so cells with a negative one are left out.
    if (c->Index() < 0) continue;
    ASSERT_TRUE(c->CellData);
    EXPECT_EQ(c->CellData->value, c->Index());
    EXPECT_NEAR(c->CachedRectTransform()->anchoredPosition().y, -100.0f * c->Index(), 1e-3);
    shown[c->Index()] = true;
  }
  // 1000 / 100 = 10 cells fill the view from the settled line on; the minimum keeps the loop
  // within the 40 rows.
  for (int i = line; i < std::min(40, line + 10); ++i) EXPECT_TRUE(shown[i]) << i;
}

}  // namespace
