#include "client/ui/framework/scroll/ludra_position_fit_scroll_view.h"

#include <gtest/gtest.h>

using namespace Ludra::ScrollView;
using Dir = Zel::UI::ScrollView::ScrollDirection;

namespace {

TEST(LudraPositionFitScrollViewCommon, CellToSnapTo) {
  using M = ScrollMoveDirection;
  struct Case { float cells; Dir dir; bool toMove; M move; int count; int expected; };
  const Case cases[] = {
      {2.6f, Dir::Vertical, false, M::None, 10, 3},
      {2.4f, Dir::Vertical, false, M::None, 10, 2},
      {2.5f, Dir::Vertical, true, M::Bottom, 10, 1},  // exactly a half moving down: one less
      {2.4f, Dir::Vertical, true, M::Top, 10, 3},
      {2.6f, Dir::Vertical, true, M::Top, 10, 3},
      {2.6f, Dir::Vertical, true, M::Bottom, 10, 2},
      {-2.6f, Dir::Horizontal, false, M::None, 10, 3},
      {-2.4f, Dir::Horizontal, true, M::Left, 10, 3},
      {-1.0f, Dir::Vertical, false, M::None, 10, 0},  // beyond the start
      {9.0f, Dir::Vertical, false, M::None, 4, 3},    // beyond the end
      {2.6f, Dir::Vertical, true, M::Top, 1, 0},      // one item
  };
  for (const Case& c : cases)
    EXPECT_EQ(LudraPositionFitScrollViewCommon::CalcFitCellNo(c.cells * 100, 100, c.dir, 0.5f, c.toMove, c.move, c.count),
              c.expected)
        << c.cells << " toMove=" << c.toMove;
  EXPECT_EQ(LudraPositionFitScrollViewCommon::CalcFitCellNo(250, 0, Dir::Vertical, 0.5f, false, M::None, 10), 0);
}

}  // namespace
