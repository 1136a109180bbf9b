#pragma once
// The guild level as the guild-level digit images, laid out left to right: the guild top, the
// information popup and the recruit list show it this way.
#include <cstdint>
#include <string>

#include "client/ui/framework/image/number_images.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/ui/layout_group.h"

namespace Ludra {

// A row named `name` under `parent` whose digit template fills the row's height.
inline ImageNumberView* BuildGuildLevelDigits(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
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

inline void ShowGuildLevelDigits(ImageNumberView* digits, int32_t level) {
  if (digits) digits->SetNum(level, ImageNumberView::ImgType::GuildLevel);
}

}  // namespace Ludra
