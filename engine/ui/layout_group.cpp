/*
 * Positions the children of layout groups inside their parent's rectangle. Each group joins a
 * process-wide list when constructed and leaves it when destroyed; RunAll and
 * ForceRebuildLayoutImmediate pick the active ones from that list, order them by depth and call
 * SetLayoutNow. The row, column and grid versions work out offsets from the group's top-left
 * corner, measured downwards, and Place turns these into anchors, size and anchored position,
 * skipping values that are already right.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
// Groups alive in this process; each removes itself when destroyed.
std::vector<LayoutGroup*>& Groups() {
  // The list is allocated once and never freed, so a group destroyed during program exit can still
  // remove itself from it.
  static auto& groups = *new std::vector<LayoutGroup*>();
  return groups;
}

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4f; }

int Depth(const Transform* t) {
  int d = 0;
  for (; t; t = t->parent()) ++d;
  return d;
}

void RunSorted(std::vector<std::pair<int, LayoutGroup*>> active) {
  // A group above moves (and a grid sizes) its children before their own groups run.
  std::stable_sort(active.begin(), active.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [depth, g] : active)
    if (IsAlive(g)) g->SetLayoutNow();
}
}  // namespace

LayoutGroup::LayoutGroup() {
  ui::State();  // the UI pass that runs the groups is installed with the UI state
  Groups().push_back(this);
}

// A defaulted copy would not join the list, and the passes would never reach the clone.
LayoutGroup::LayoutGroup(const LayoutGroup& o) : Behaviour(o), padding_(o.padding_), alignment_(o.alignment_) {
  ui::State();
  Groups().push_back(this);
}

LayoutGroup::~LayoutGroup() {
  auto& g = Groups();
  g.erase(std::remove(g.begin(), g.end(), this), g.end());
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  GameObject* go = gameObject();
  RectTransform* rt = go ? go->rectTransform() : nullptr;
  if (!rt) return out;
  for (Transform* ch : rt->children()) {
    auto* crt = dynamic_cast<RectTransform*>(ch);
    if (crt && crt->gameObject()->activeSelf()) out.push_back(crt);
  }
  return out;
}

void LayoutGroup::Place(RectTransform* c, Vector2 offset, Vector2 size, bool set_size) {
  const Vector2 corner{0, 1};
  if (!Near(c->anchorMin().x, 0) || !Near(c->anchorMin().y, 1) || !Near(c->anchorMax().x, 0) || !Near(c->anchorMax().y, 1)) {
    // Measured before the anchors move, because the rectangle of a stretched child depends on
    // them.
    if (!set_size) size = {c->rect().width, c->rect().height};
    c->SetAnchorMin(corner);
    c->SetAnchorMax(corner);
    c->SetSizeDelta(size);  // the child keeps the size it had under its old anchors
  }
  if (set_size && (!Near(c->sizeDelta().x, size.x) || !Near(c->sizeDelta().y, size.y))) c->SetSizeDelta(size);
  const Vector2 pv = c->pivot();
  // An anchored position runs from the anchor to the pivot with y upwards, hence the sign change.
  // Offset (10, 20), size (100, 40) and a centre pivot give (60, -40).
  const Vector2 pos{offset.x + pv.x * size.x, -(offset.y + (1 - pv.y) * size.y)};
  const Vector2 cur = c->anchoredPosition();
  if (!Near(cur.x, pos.x) || !Near(cur.y, pos.y)) c->SetAnchoredPosition(pos);
}

void LayoutGroup::RunAll() {
  std::vector<std::pair<int, LayoutGroup*>> active;
  for (LayoutGroup* g : Groups())
    if (IsAlive(g) && g->isActiveAndEnabled()) active.push_back({Depth(g->transform()), g});
  RunSorted(std::move(active));
}

// Groups above root are not run, so the root itself keeps the place its parent last gave it.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!IsAlive(root)) return;
  std::vector<std::pair<int, LayoutGroup*>> active;
  for (LayoutGroup* g : Groups())
    if (IsAlive(g) && g->isActiveAndEnabled() && g->transform()->IsChildOf(root)) active.push_back({Depth(g->transform()), g});
  RunSorted(std::move(active));
}

// ----------------------------------------------------------------------------- row and column

void HorizontalOrVerticalLayoutGroup::SetLayoutNow() {
  GameObject* go = gameObject();
  RectTransform* rt = go ? go->rectTransform() : nullptr;
  if (!rt) return;
  struct Item {
    RectTransform* rt;
    Vector2 size;
  };
  std::vector<Item> items;
  for (RectTransform* crt : LayoutChildren()) {
    Rect r = crt->rect();
    items.push_back({crt, {r.width, r.height}});
  }
  const Rect R = rt->rect();
  const int a = static_cast<int>(alignment_);
  // Alignment values are read row by row, three to a row: value 5 gives column 2 and row 1, so
  // align_x is 1 and align_y is 0.5.
  const float align_x = static_cast<float>(a % 3) * 0.5f, align_y = static_cast<float>(a / 3) * 0.5f;
  const int main = vertical_ ? 1 : 0;
  const float avail[2] = {R.width - static_cast<float>(padding_.horizontal()),
                          R.height - static_cast<float>(padding_.vertical())};
  const float start[2] = {static_cast<float>(padding_.left), static_cast<float>(padding_.top)};
  const float align[2] = {align_x, align_y};
  float run = 0;
  for (const Item& it : items) run += main == 0 ? it.size.x : it.size.y;
  // The guard matters because size() - 1 wraps round for an empty list. Three children of 50 with
  // spacing 10 make a run of 170; centred in 200 they begin 15 past the padding.
  if (!items.empty()) run += spacing_ * static_cast<float>(items.size() - 1);
  // Distances from the group's top-left corner, rightwards and downwards.
  float pen = start[main] + (avail[main] - run) * align[main];
  const int cross = 1 - main;
  for (const Item& it : items) {
    const float size[2] = {it.size.x, it.size.y};
    float off[2];
    off[main] = pen;
    off[cross] = start[cross] + (avail[cross] - size[cross]) * align[cross];
    pen += size[main] + spacing_;
    Place(it.rt, {off[0], off[1]}, it.size, false);
  }
}

// ----------------------------------------------------------------------------- grid

void GridLayoutGroup::SetLayoutNow() {
  GameObject* go = gameObject();
  RectTransform* rt = go ? go->rectTransform() : nullptr;
  if (!rt) return;
  const std::vector<RectTransform*> children = LayoutChildren();
  const int n = static_cast<int>(children.size());
  // The clamps below need n to be at least 1: an upper bound of 0 under a lower bound of 1 is
  // undefined.
  if (n == 0) return;
  const Rect R = rt->rect();
  const float avail_w = R.width - static_cast<float>(padding_.horizontal());
  const float avail_h = R.height - static_cast<float>(padding_.vertical());

  // Columns and rows the grid offers.
  int cols = 1, rows = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cols = constraint_count_;
    // Rounds up: 7 children in 3 columns take 3 rows. The setter keeps the count at 1 or more, so
    // this does not divide by zero.
    rows = (n + cols - 1) / cols;
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraint_count_;
    cols = (n + rows - 1) / rows;
  } else {
    // As many as fit; the small slack keeps an exact fit from losing a cell to rounding.
    const float step_x = cell_size_.x + spacing_.x, step_y = cell_size_.y + spacing_.y;
    // A row of k cells has k - 1 gaps, so one spacing is added before dividing: width 320, cell
    // 100 and spacing 10 give 330 / 110 = 3. A step of zero or less puts no bound on the count, so
    // n is used.
    cols = step_x > 0 ? std::max(1, static_cast<int>(std::floor((avail_w + spacing_.x + 0.001f) / step_x))) : n;
    rows = step_y > 0 ? std::max(1, static_cast<int>(std::floor((avail_h + spacing_.y + 0.001f) / step_y))) : n;
  }

  // Cells used: along the start axis as many as offered (no more than there are children),
  // across it as many lines as the children need.
  int per_line, used_cols, used_rows;
  if (start_axis_ == Axis::Horizontal) {
    per_line = cols;
    used_cols = std::clamp(cols, 1, n);
    used_rows = std::clamp(rows, 1, (n + per_line - 1) / per_line);
  } else {
    per_line = rows;
    used_rows = std::clamp(rows, 1, n);
    used_cols = std::clamp(cols, 1, (n + per_line - 1) / per_line);
  }
  const float block_w = static_cast<float>(used_cols) * cell_size_.x + static_cast<float>(used_cols - 1) * spacing_.x;
  const float block_h = static_cast<float>(used_rows) * cell_size_.y + static_cast<float>(used_rows - 1) * spacing_.y;
  const int a = static_cast<int>(alignment_);
  const float start_x = static_cast<float>(padding_.left) + (avail_w - block_w) * static_cast<float>(a % 3) * 0.5f;
  const float start_y = static_cast<float>(padding_.top) + (avail_h - block_h) * static_cast<float>(a / 3) * 0.5f;
  const int corner = static_cast<int>(start_corner_);
  // Relies on the Corner values: odd ones are on the right, 2 and 3 at the bottom.
  const bool from_right = corner % 2 == 1, from_bottom = corner / 2 == 1;

  for (int i = 0; i < n; ++i) {
    int x, y;
    if (start_axis_ == Axis::Horizontal) {
      // With 3 per line, child 5 lands at x 2, y 1 here, and at x 1, y 2 when filling by columns.
      x = i % per_line;
      y = i / per_line;
    } else {
      x = i / per_line;
      y = i % per_line;
    }
    // Mirrors within the used cells rather than the offered ones, so the block stays where the
    // alignment put it.
    if (from_right) x = used_cols - 1 - x;
    if (from_bottom) y = used_rows - 1 - y;
    const Vector2 off{start_x + static_cast<float>(x) * (cell_size_.x + spacing_.x),
                      start_y + static_cast<float>(y) * (cell_size_.y + spacing_.y)};
    Place(children[static_cast<size_t>(i)], off, cell_size_, true);
  }
}

}  // namespace engine
