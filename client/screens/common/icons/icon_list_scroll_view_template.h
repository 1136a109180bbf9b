#pragma once
// The full-screen icon list a director keeps in the UI cache for the screens that show one (the
// unit list, the equipment list): a screen-space canvas with its raycaster and group, the list of
// icon cells with its scroll bar, and the empty list's view, whose prototype sits under the root
// and which the list instantiates under itself. The list wakes once, when it is complete.
#include <functional>
#include <string>

#include "client/ui/common/not_found_view.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

namespace Ludra {

template <class Director, class List>
struct IconListScrollViewTemplate {
  engine::GameObject* root = nullptr;
  Director* director = nullptr;
  List* list = nullptr;
};

// Builds the template at `path` with the canvas named `canvasName` and the prototype cell named
// `cellName`; `wireCell` gives the prototype cell what it makes its icon from before the list wakes.
template <class Director, class List>
IconListScrollViewTemplate<Director, List> BuildIconListScrollViewTemplate(
    const std::string& path, const std::string& canvasName, const std::string& cellName,
    const std::function<void(typename List::CellType&)>& wireCell) {
  using PopupLayout::MakeRect;
  IconListScrollViewTemplate<Director, List> built;
  built.root = engine::GameObject::CreateUI(path);
  built.director = built.root->template AddComponent<Director>();
  engine::GameObject* canvasObject = engine::GameObject::CreateUI(canvasName, built.root->transform());
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvasObject->AddComponent<engine::GraphicRaycaster>();
  canvasObject->rectTransform()->SetSizeDelta({1920, 1080});
  auto* group = canvasObject->AddComponent<engine::CanvasGroup>();

  engine::GameObject* listObject = MakeRect("IconScrollView", canvasObject->transform(), {60, -60}, {1200, 840});
  auto parts = ScrollView::BeginScrollListTemplate<typename List::CellType>(listObject, cellName, {190, 230});
  if (wireCell) wireCell(*parts.cell);
  engine::GameObject* bar = MakeRect("Scrollbar", listObject->transform(), {620, 0}, {20, 840});
  auto* scrollbar = bar->AddComponent<engine::Scrollbar>();

  // The not-found view's prototype: the message over a background, instantiated by the list.
  engine::GameObject* notFound = MakeRect("NotFoundView", nullptr, {}, {1200, 840});
  notFound->SetActive(false);
  auto* nf = notFound->AddComponent<NotFoundView>();
  nf->_notFoundMessage = MakeRect("NotFoundMessage", notFound->transform(), {}, {800, 60})->AddComponent<LudraTextMeshProText>();
  nf->_rectTransformBgImage = MakeRect("NotFoundBackground", notFound->transform(), {}, {1200, 840})->rectTransform();
  notFound->transform()->SetParent(built.root->transform(), false);

  auto* list = listObject->template AddComponent<List>();
  list->SetContent(parts.content);
  list->SetHorizontal(false);
  list->SetVertical(true);
  list->cellBase = parts.cell;
  list->_scrollViewCommon = listObject->template AddComponent<ScrollView::LudraScrollViewCommon>();
  list->SetVerticalScrollbar(scrollbar);
  list->_notFoundViewPrefab = notFound;
  list->_notFoundViewRoot = listObject->transform();
  list->_canvas = canvas;
  list->_canvasGroup = group;
  listObject->SetActive(true);
  built.list = list;
  return built;
}

}  // namespace Ludra
