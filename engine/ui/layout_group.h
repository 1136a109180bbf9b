#pragma once
// Layout groups. Horizontal and vertical ones place the active children of their rect transform in
// a row or a column, in child order, every layout and rebuild pass (before the graphics are
// built) or at once with SetLayoutNow().
//
// Children keep their own sizes (the group does not size them). Along the group's axis they
// follow one another with `spacing` between neighbours (negative spacing overlaps them). The
// run (children + spacing) and the padding together are compared with the group's rectangle;
// what is left over (or missing) is shared out by the child alignment: all of it before the
// run for right / lower alignments, half for centre ones, none for left / upper ones. Across
// the axis each child sits inside the padded rectangle by the same alignment. A child placed
// by a group gets its anchors at the group's top-left corner; its pivot is kept.
// Inactive children take no room.
#include <vector>

#include "engine/transform.h"
#include "engine/ui/text.h"

namespace engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// What every layout group shares: the padding, the alignment of the children's block, the
// children it places (active rect-transform children, in child order) and the pass that runs
// them all.
class LayoutGroup : public Behaviour {
 public:
  LayoutGroup(const LayoutGroup& o);
  ~LayoutGroup() override;

  const RectOffset& padding() const { return padding_; }
  void SetPadding(const RectOffset& p) { padding_ = p; }
  TextAnchor childAlignment() const { return alignment_; }
  void SetChildAlignment(TextAnchor a) { alignment_ = a; }

  // Places the children now.
  virtual void SetLayoutNow() = 0;

  // Runs every active group, parents before the groups below them (the UI pass calls it).
  static void RunAll();

 protected:
  LayoutGroup();
  std::vector<RectTransform*> LayoutChildren() const;
  // Puts a child's rectangle at `offset` from the group's top-left corner (rightwards and
  // downwards); with `size` given the child also takes that size.
  static void Place(RectTransform* c, Vector2 offset, Vector2 child_size, bool set_size);

  RectOffset padding_;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& o) = default;

  float spacing() const { return spacing_; }
  void SetSpacing(float v) { spacing_ = v; }
  bool isVertical() const { return vertical_; }

  void SetLayoutNow() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
  float spacing_ = 0;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
  HorizontalLayoutGroup(const HorizontalLayoutGroup& o) = default;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
  VerticalLayoutGroup(const VerticalLayoutGroup& o) = default;
};

// Places the children in a grid of equal cells: each child takes the cell size. Cells fill along
// the start axis from the start corner (upper-left: rightwards then downwards for a horizontal
// start axis). The column (or row) count comes from the constraint: a fixed count, or, flexible,
// as many cells as fit into the padded rectangle. The block of cells actually used is aligned
// inside the padded rectangle by the child alignment.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  GridLayoutGroup() = default;
  GridLayoutGroup(const GridLayoutGroup& o) = default;

  Vector2 cellSize() const { return cell_size_; }
  void SetCellSize(Vector2 v) { cell_size_ = v; }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 v) { spacing_ = v; }
  Corner startCorner() const { return start_corner_; }
  void SetStartCorner(Corner c) { start_corner_ = c; }
  Axis startAxis() const { return start_axis_; }
  void SetStartAxis(Axis a) { start_axis_ = a; }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint c) { constraint_ = c; }
  int constraintCount() const { return constraint_count_; }
  void SetConstraintCount(int n) { constraint_count_ = n < 1 ? 1 : n; }  // at least 1

  void SetLayoutNow() override;

 private:
  Vector2 cell_size_{100, 100};
  Vector2 spacing_;
  Corner start_corner_ = Corner::UpperLeft;
  Axis start_axis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraint_count_ = 2;
};

// Layout on demand: groups are run once per frame by the UI pass, before the graphics are
// built; code that must read the placed rectangles sooner (say, to scroll to a new cell) forces
// the pass for one subtree.
class LayoutRebuilder {
 public:
  // Runs every active layout group at or below `root` now, parents first.
  static void ForceRebuildLayoutImmediate(RectTransform* root);
  // The frame's layout pass picks every group up anyway; kept for callers that ask for it.
  static void MarkLayoutForRebuild(RectTransform*) {}
};

}  // namespace engine
