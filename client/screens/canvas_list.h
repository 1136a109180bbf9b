#pragma once
// A view's canvases all drawn by one camera or at one sorting order.
#include <vector>

#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"

namespace Ludra::CanvasList {

inline void SetRenderCamera(const std::vector<engine::Ref<engine::Canvas>>& list, engine::Camera* camera) {
  // A canvas drawn by a camera sorts with the popups drawn by the same depth (by layer), where
  // an overlay canvas would lie above every popup.
  for (const auto& c : list)
    if (c) {
      if (camera) c->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
      c->SetWorldCamera(camera);
    }
}

inline void SetOrderInLayer(const std::vector<engine::Ref<engine::Canvas>>& list, int order) {
  for (const auto& c : list)
    if (c) c->SetSortingOrder(order);
}

}  // namespace Ludra::CanvasList
