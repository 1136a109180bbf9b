#pragma once
// The guild level as the guild-level digit images, laid out left to right: the guild top, the
// information popup and the recruit list show it this way.
#include <cstdint>
#include <string>

#include "client/ui/framework/image/image_number_row.h"

namespace Ludra {

// A row named `name` under `parent` whose digit template fills the row's height.
inline ImageNumberView* BuildGuildLevelDigits(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                              engine::Vector2 size) {
  return BuildImageNumberRow(name, parent, pos, size);
}

inline void ShowGuildLevelDigits(ImageNumberView* digits, int32_t level) {
  if (digits) digits->SetNum(level, ImageNumberView::ImgType::GuildLevel);
}

}  // namespace Ludra
