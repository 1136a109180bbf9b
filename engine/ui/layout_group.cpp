#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/ui/ui_system.h"

namespace engine {

namespace {
// Groups alive in this process; each removes itself when destroyed.
std::vector<HorizontalOrVerticalLayoutGroup*>& Groups() {
  static auto& groups = *new std::vector<HorizontalOrVerticalLayoutGroup*>();
  return groups;
}

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4f; }

int Depth(const Transform* t) {
  int d = 0;
  for (; t; t = t->parent()) ++d;
  return d;
}
}  // namespace

HorizontalOrVerticalLayoutGroup::HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {
  ui::State();  // the UI pass that runs the groups is installed with the UI state
  Groups().push_back(this);
}

HorizontalOrVerticalLayoutGroup::HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& o)
    : Behaviour(o), vertical_(o.vertical_), spacing_(o.spacing_), padding_(o.padding_), alignment_(o.alignment_) {
  ui::State();
  Groups().push_back(this);
}

HorizontalOrVerticalLayoutGroup::~HorizontalOrVerticalLayoutGroup() {
  auto& g = Groups();
  g.erase(std::remove(g.begin(), g.end(), this), g.end());
}

void HorizontalOrVerticalLayoutGroup::SetLayoutNow() {
  GameObject* go = gameObject();
  RectTransform* rt = go ? go->rectTransform() : nullptr;
  if (!rt) return;
  struct Item {
    RectTransform* rt;
    Vector2 size;
  };
  std::vector<Item> items;
  for (Transform* ch : rt->children()) {
    auto* crt = dynamic_cast<RectTransform*>(ch);
    if (!crt || !crt->gameObject()->activeSelf()) continue;
    Rect r = crt->rect();
    items.push_back({crt, {r.width, r.height}});
  }
  const Rect R = rt->rect();
  const int a = static_cast<int>(alignment_);
  const float align_x = static_cast<float>(a % 3) * 0.5f, align_y = static_cast<float>(a / 3) * 0.5f;
  const int main = vertical_ ? 1 : 0;
  const float avail[2] = {R.width - static_cast<float>(padding_.horizontal()),
                          R.height - static_cast<float>(padding_.vertical())};
  const float start[2] = {static_cast<float>(padding_.left), static_cast<float>(padding_.top)};
  const float align[2] = {align_x, align_y};
  float run = 0;
  for (const Item& it : items) run += main == 0 ? it.size.x : it.size.y;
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
    RectTransform* c = it.rt;
    const Vector2 corner{0, 1};
    if (!Near(c->anchorMin().x, 0) || !Near(c->anchorMin().y, 1) || !Near(c->anchorMax().x, 0) ||
        !Near(c->anchorMax().y, 1)) {
      c->SetAnchorMin(corner);
      c->SetAnchorMax(corner);
      c->SetSizeDelta(it.size);  // the child keeps the size it had under its old anchors
    }
    const Vector2 pv = c->pivot();
    const Vector2 pos{off[0] + pv.x * size[0], -(off[1] + (1 - pv.y) * size[1])};
    const Vector2 cur = c->anchoredPosition();
    if (!Near(cur.x, pos.x) || !Near(cur.y, pos.y)) c->SetAnchoredPosition(pos);
  }
}

void HorizontalOrVerticalLayoutGroup::RunAll() {
  std::vector<std::pair<int, HorizontalOrVerticalLayoutGroup*>> active;
  for (HorizontalOrVerticalLayoutGroup* g : Groups())
    if (IsAlive(g) && g->isActiveAndEnabled()) active.push_back({Depth(g->transform()), g});
  // A group above sizes nothing, but it moves its children before their own groups run.
  std::stable_sort(active.begin(), active.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [depth, g] : active)
    if (IsAlive(g)) g->SetLayoutNow();
}

}  // namespace engine
