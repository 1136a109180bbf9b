#pragma once
// Builds a game list for tests: a "List" rectangle under `parent` holding a top-left anchored
// "Content" and a prototype "Cell" with its common part, wired while inactive (as a template
// would be) and woken when `wire` has run. The list needs an image or a raycast target of its
// own to be dragged: `wire` adds what a test needs.
#include <functional>

#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra::ScrollView::testing {

template <class V>
V* BuildList(engine::Transform* parent, engine::Vector2 viewSize, engine::Vector2 cellSize, bool withCommon = true,
             std::function<void(V*)> wire = nullptr) {
  using engine::testing::MakeRect;
  engine::GameObject* g = MakeRect("List", parent, {}, viewSize);
  g->SetActive(false);
  engine::GameObject* content = engine::GameObject::CreateUI("Content", g->transform());
  engine::RectTransform* c = content->rectTransform();
  c->SetAnchorMin({0, 1});
  c->SetAnchorMax({0, 1});
  c->SetPivot({0, 1});
  engine::GameObject* proto = MakeRect("Cell", content->transform(), {}, cellSize);
  auto* cell = proto->AddComponent<typename V::CellType>();
  cell->_scrollViewCellCommon = proto->AddComponent<LudraScrollViewCellCommon>();
  cell->Reset();
  auto* v = g->AddComponent<V>();
  v->SetContent(c);
  v->SetHorizontal(false);
  v->SetVertical(true);
  v->cellBase = cell;
  if (withCommon) v->_scrollViewCommon = g->AddComponent<LudraScrollViewCommon>();
  if (wire) wire(v);
  g->SetActive(true);
  return v;
}

}  // namespace Ludra::ScrollView::testing
