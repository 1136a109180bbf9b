#pragma once
// Horizontal and vertical layout groups: place the active children of their rect transform in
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
#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

class HorizontalOrVerticalLayoutGroup : public Behaviour {
 public:
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& o);
  ~HorizontalOrVerticalLayoutGroup() override;

  float spacing() const { return spacing_; }
  void SetSpacing(float v) { spacing_ = v; }
  const RectOffset& padding() const { return padding_; }
  void SetPadding(const RectOffset& p) { padding_ = p; }
  TextAnchor childAlignment() const { return alignment_; }
  void SetChildAlignment(TextAnchor a) { alignment_ = a; }
  bool isVertical() const { return vertical_; }

  // Places the children now.
  void SetLayoutNow();

  // Runs every active group, parents before the groups below them (the UI pass calls it).
  static void RunAll();

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical);

 private:
  bool vertical_;
  float spacing_ = 0;
  RectOffset padding_;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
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

}  // namespace engine
