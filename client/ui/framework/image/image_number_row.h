#pragma once
// A number drawn in digit images, laid out left to right in a row of its own: the digit template
// is hidden and fills the row's height, and each digit keeps the template's size.
#include <string>

#include "client/ui/framework/image/number_images.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/ui/layout_group.h"

namespace Ludra {

inline ImageNumberView* BuildImageNumberRow(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                            engine::Vector2 size) {
  engine::GameObject* row = PopupLayout::MakeRect(name, parent, pos, size);
  row->AddComponent<engine::HorizontalLayoutGroup>();
  auto* digits = row->AddComponent<ImageNumberView>();
  digits->baseImg =
      PopupLayout::MakeRect("Digit", row->transform(), {}, {size.y * 0.6f, size.y})->AddComponent<LudraImageCustom>();
  digits->baseImg->gameObject()->SetActive(false);
  digits->imgParent = row->transform();
  digits->_keepBaseSize = true;
  return digits;
}

}  // namespace Ludra
