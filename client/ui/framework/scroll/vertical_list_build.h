#pragma once
// A vertical recycling list made in code on `root`: its content anchored at the top centre, the
// prototype cell instantiated from the template `cellTemplate` under it.
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "engine/resources.h"

namespace Ludra::ScrollView {

template <class List, class Cell>
List* BuildVerticalList(engine::GameObject* root, const char* cellTemplate, float width) {
  engine::GameObject* content = PopupLayout::MakeRect("Content", root->transform(), {}, {width, 0});
  content->rectTransform()->SetAnchorMin({0.5f, 1});
  content->rectTransform()->SetAnchorMax({0.5f, 1});
  content->rectTransform()->SetPivot({0.5f, 1});
  auto* list = root->AddComponent<List>();
  list->SetContent(content->rectTransform());
  list->SetHorizontal(false);
  list->SetVertical(true);
  list->cellBase = engine::InstantiateTemplate(cellTemplate, content->transform())->template GetComponent<Cell>();
  list->_scrollViewCommon = root->AddComponent<LudraScrollViewCommon>();
  return list;
}

}  // namespace Ludra::ScrollView
