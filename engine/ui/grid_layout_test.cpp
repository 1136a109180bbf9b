/*
 * Checks where layout groups put their children, chiefly the grid. One test runs a table of grid
 * settings, another covers a group too narrow for a cell, and the last forces one subtree to lay
 * out without a frame. Each builds rects under a canvas, sets the groups up, lets Tick or a forced
 * rebuild run the layout, and then compares child positions through Offset. The positions are
 * settled by that layout step, so the checks must come after it.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_test_util.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeRect;

// A child's top-left corner measured from its group's top-left corner, rightwards and downwards.
Vector2 Offset(GameObject* g) {
  // The anchored position tells where the pivot sits, with y pointing up, so the pivot's share of
  // the size is taken off to reach the left and top edges. With a centred pivot, a 100 x 50 child
  // at (50, -25) gives (50 - 50, 25 - 25) = (0, 0). This holds only while the child is anchored to
  // the group's top-left corner.
  RectTransform* r = g->rectTransform();
  const Vector2 ap = r->anchoredPosition(), pv = r->pivot();
  return {ap.x - pv.x * r->rect().width, -ap.y - (1 - pv.y) * r->rect().height};
}

// One row of the table. Three columns take 3 * 100 + 2 * 10 = 320 of the 340 units and a fourth
// would need 430, which is why the flexible cases wrap after three children.
struct GridCase {
  const char* what;
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::Axis axis;
  GridLayoutGroup::Constraint constraint;
  // 0 leaves the group's own constraint count untouched, as the flexible cases do.
  int count;
  TextAnchor alignment;
  RectOffset padding;
  std::vector<Vector2> cells;  // top-left offsets of children 0..6
};

using C = GridLayoutGroup::Corner;
using A = GridLayoutGroup::Axis;
using K = GridLayoutGroup::Constraint;

// A 340 x 200 group, cells of 100 x 50 with 10 x 5 spacing, seven children.
const GridCase kGridCases[] = {
    {"flexible fits 3 x 3, rows from the upper left",
     C::UpperLeft,
     A::Horizontal,
     K::Flexible,
     0,
     TextAnchor::UpperLeft,
     {},
     {{0, 0}, {110, 0}, {220, 0}, {0, 55}, {110, 55}, {220, 55}, {0, 110}}},
    {"from the lower right corner",
     C::LowerRight,
     A::Horizontal,
     K::Flexible,
     0,
     TextAnchor::UpperLeft,
     {},
     {{220, 110}, {110, 110}, {0, 110}, {220, 55}, {110, 55}, {0, 55}, {220, 0}}},
    {"two fixed rows, filled down first: the block overflows to the right",
     C::UpperLeft,
     A::Vertical,
     K::FixedRowCount,
     2,
     TextAnchor::UpperLeft,
     {},
     {{0, 0}, {0, 55}, {110, 0}, {110, 55}, {220, 0}, {220, 55}, {330, 0}}},
    {"two fixed columns from the upper right, centred in a padded box",
     C::UpperRight,
     A::Horizontal,
     K::FixedColumnCount,
     2,
     TextAnchor::MiddleCenter,
     {10, 10, 10, 10},
     // block 210 x 215 in a 320 x 180 box: starts at (10 + 55, 10 - 17.5)
     {{175, -7.5f}, {65, -7.5f}, {175, 47.5f}, {65, 47.5f}, {175, 102.5f}, {65, 102.5f}, {175, 157.5f}}},
    {"lower-left corner, bottom-right alignment of a 3 x 3 block",
     C::LowerLeft,
     A::Horizontal,
     K::Flexible,
     0,
     TextAnchor::LowerRight,
     {},
     // block 320 x 160: 20 and 40 left over
     {{20, 150}, {130, 150}, {240, 150}, {20, 95}, {130, 95}, {240, 95}, {20, 40}}},
};

TEST(EngineUiGridLayout, CellPositionsForCornersAxesConstraintsAndAlignment) {
  for (const GridCase& k : kGridCases) {
    TestWorld w;
    Canvas* c = MakeCanvas("Canvas");
    GameObject* grid = MakeRect("Grid", c->transform(), {}, {340, 200});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 5});
    g->SetStartCorner(k.corner);
    g->SetStartAxis(k.axis);
    g->SetConstraint(k.constraint);
    if (k.count) g->SetConstraintCount(k.count);
    g->SetChildAlignment(k.alignment);
    g->SetPadding(k.padding);
    std::vector<GameObject*> kids;
    for (int i = 0; i < 7; ++i) {
      // The 30 x 30 start size differs from the cell size, so the size checks below fail unless
      // the group resizes its children.
      kids.push_back(MakeRect("c" + std::to_string(i), grid->transform(), {}, {30, 30}));
      // Created between children 3 and 4: if it were counted, children 4 to 6 would each land one
      // cell too far.
      if (i == 3) MakeRect("off", grid->transform())->SetActive(false);  // takes no cell
    }
    w.Tick();
    for (size_t i = 0; i < kids.size(); ++i) {
      EXPECT_NEAR(Offset(kids[i]).x, k.cells[i].x, 1e-3) << k.what << ", child " << i;
      EXPECT_NEAR(Offset(kids[i]).y, k.cells[i].y, 1e-3) << k.what << ", child " << i;
      EXPECT_FLOAT_EQ(kids[i]->rectTransform()->rect().width, 100) << k.what;  // each takes the cell size
      EXPECT_FLOAT_EQ(kids[i]->rectTransform()->rect().height, 50) << k.what;
    }
  }
}

TEST(EngineUiGridLayout, FlexibleKeepsOneColumnWhenNothingFitsAndCountStaysPositive) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  GameObject* grid = MakeRect("Grid", c->transform(), {}, {50, 500});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  // Zero rows or columns would make no grid, so the setter has to raise the count to 1.
  g->SetConstraintCount(0);
  EXPECT_EQ(g->constraintCount(), 1);
  GameObject* a = MakeRect("a", grid->transform());
  GameObject* b = MakeRect("b", grid->transform());
  w.Tick();
  EXPECT_EQ(Offset(a), (Vector2{0, 0}));
  // Cell size and spacing are left at their defaults, which put the second row 100 below the
  // first.
  EXPECT_EQ(Offset(b), (Vector2{0, 100}));
}

TEST(EngineUiGridLayout, ForcedRebuildPlacesASubtreeAtOnceParentsFirst) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  GameObject* column = MakeRect("Column", c->transform(), {}, {400, 400});
  column->AddComponent<VerticalLayoutGroup>()->SetSpacing(20);
  GameObject* header = MakeRect("Header", column->transform(), {}, {400, 40});
  GameObject* grid = MakeRect("Grid", column->transform(), {}, {220, 100});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  // No count is set, so the default must allow at least two columns for Cell2 to land beside Cell.
  g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  g->SetCellSize({100, 40});
  w.Tick();
  // Built after the Tick, so no frame has laid this group out before the forced rebuild.
  GameObject* elsewhere = MakeRect("Elsewhere", c->transform(), {}, {100, 100});
  elsewhere->AddComponent<HorizontalLayoutGroup>();
  GameObject* stray = MakeRect("Stray", elsewhere->transform(), {}, {10, 10});
  // A hand-set position that the horizontal group would replace if the rebuild reached it.
  stray->rectTransform()->SetAnchoredPosition({33, 33});

  GameObject* cell = MakeRect("Cell", grid->transform(), {}, {10, 10});
  GameObject* cell2 = MakeRect("Cell2", grid->transform(), {}, {10, 10});
  header->SetActive(false);                                               // the grid moves up to the top of the column
  LayoutRebuilder::ForceRebuildLayoutImmediate(column->rectTransform());  // no frame in between
  EXPECT_EQ(Offset(grid), (Vector2{0, 0}));
  EXPECT_EQ(Offset(cell), (Vector2{0, 0}));
  EXPECT_EQ(Offset(cell2), (Vector2{100, 0}));
  EXPECT_FLOAT_EQ(cell->rectTransform()->rect().width, 100);
  EXPECT_EQ(stray->rectTransform()->anchoredPosition(), (Vector2{33, 33}));  // outside the subtree
  LayoutRebuilder::ForceRebuildLayoutImmediate(nullptr);                     // nothing to do
}

}  // namespace
}  // namespace engine
