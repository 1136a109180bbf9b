#pragma once
// The frame of a list in a screen template: the list object (inactive while it is put together,
// so the list wakes once with its prototype in place), its content anchored at the top left, the
// prototype cell with the common cell part, and at the end the list component over them.
#include <string>

#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"

namespace Ludra::ScrollView {

template <class Cell>
struct ScrollListPrototype {
  engine::GameObject* listObject = nullptr;
  engine::RectTransform* content = nullptr;
  Cell* cell = nullptr;
};

// Starts the list under `listObject`: its content and a prototype cell of `cellSize`; the
// caller adds the cell's parts.
template <class Cell>
ScrollListPrototype<Cell> BeginScrollListTemplate(engine::GameObject* listObject, const std::string& cellName,
                                                  engine::Vector2 cellSize) {
  listObject->SetActive(false);
  engine::RectTransform* c = engine::GameObject::CreateUI("Content", listObject->transform())->rectTransform();
  c->SetAnchorMin({0, 1});
  c->SetAnchorMax({0, 1});
  c->SetPivot({0, 1});
  engine::GameObject* proto = PopupLayout::MakeRect(cellName, c->transform(), {}, cellSize);
  auto* cell = proto->AddComponent<Cell>();
  cell->_scrollViewCellCommon = proto->AddComponent<LudraScrollViewCellCommon>();
  cell->Reset();
  return {listObject, c, cell};
}

// Ends it: the list component scrolling one way, with the prototype and the common list part;
// the list object is active again.
template <class List, class Cell>
List* EndScrollListTemplate(const ScrollListPrototype<Cell>& parts, bool horizontal) {
  auto* list = parts.listObject->template AddComponent<List>();
  list->SetContent(parts.content);
  list->SetHorizontal(horizontal);
  list->SetVertical(!horizontal);
  list->cellBase = parts.cell;
  list->_scrollViewCommon = parts.listObject->template AddComponent<LudraScrollViewCommon>();
  parts.listObject->SetActive(true);
  return list;
}

}  // namespace Ludra::ScrollView
