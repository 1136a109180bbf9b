#pragma once
// Where the empty-list view of an icon list puts its background: lists that span the screen, and
// the select and strengthen lists on the right half of it (the view's
// `SetSizeAutoReferenceByScrollBar` takes the left edge and the offset).
#include "engine/math.h"

namespace Ludra {

struct IconScrollViewConst {
  static constexpr float BgImgLeftSidePosFullScreen = -603.0f;
  static constexpr float BgImgLeftSidePosRightHalfScreen = -350.0f;
  static inline const engine::Vector2 BgImgOffsetFullScreen{-10.0f, 0.0f};
  static inline const engine::Vector2 BgImgOffsetHalfScreen{18.0f, 20.0f};
};

}  // namespace Ludra
