#pragma once
// What the receipt popups share: a framed popup with a title, one vertical list of a single
// cell prototype and an OK button; and opening such a popup until it has been destroyed.
#include <functional>
#include <memory>
#include <string>

#include "client/core/log/localization.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/ludra_scroll_view_common.h"
#include "engine/steps.h"

namespace Ludra::RewardListPopup {

// Builds the template's objects; `cell` is the list's prototype row, `cellObject` its object for
// the caller's texts.
template <class Popup, class List, class Cell>
engine::GameObject* Build(const std::string& path, float cellSize, Popup*& popup, Cell*& cell, engine::GameObject*& cellObject) {
  using namespace PopupLayout;
  engine::Transform* inner = nullptr;
  engine::GameObject* root = BuildFrame<Popup>(path, 700, false, popup, inner);
  popup->_titleText = MakeText("TitleText", inner, {0, 180}, {500, 40});
  engine::GameObject* listObject = MakeRect("ScrollView", inner, {0, 10}, {500, 300});
  engine::GameObject* content = MakeRect("Content", listObject->transform(), {}, {500, 0});
  cellObject = MakeRect("Cell", content->transform(), {}, {500, cellSize});
  cell = cellObject->AddComponent<Cell>();
  cell->_scrollViewCellCommon = cellObject->AddComponent<ScrollView::LudraScrollViewCellCommon>();
  cell->CanvasGroup = cellObject->AddComponent<engine::CanvasGroup>();
  auto* list = listObject->AddComponent<List>();
  list->SetContent(content->rectTransform());
  list->SetHorizontal(false);
  list->SetVertical(true);
  list->cellBase = cell;
  list->_scrollViewCommon = listObject->AddComponent<ScrollView::LudraScrollViewCommon>();
  popup->_scrollView = list;
  popup->_button = MakeButton("OkButton", inner, {0, -200}, {220, 60});
  popup->_buttonText = MakeText("Text", popup->_button->transform(), {}, {220, 60});
  popup->_buttonText->SetText(Localization::Get("ConfirmText"));
  return root;
}

// Opens the prepared popup; `closed` runs when it is destroyed, and the sequence ends then.
inline engine::Steps OpenUntilDestroyed(engine::Ref<LudraPopupBase> popup, std::function<void()> closed) {
  auto destroyed = std::make_shared<bool>(false);
  popup->SetDestroyedAction([destroyed, closed = std::move(closed)] {
    if (closed) closed();
    *destroyed = true;
  });
  popup->Open();
  engine::WaitUntil done{[destroyed] { return *destroyed; }};
  co_yield done;
}

}  // namespace Ludra::RewardListPopup
