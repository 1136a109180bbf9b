/*
 * Merges renderer boxes into one by widening the x and y limits part by part.
 */
#include "client/portraits/model_bounds_utility.h"

#include <algorithm>

#include "engine/render/renderers.h"

namespace Ludra {

engine::Bounds ModelBoundsUtility::GetMeshRendererBounds(const std::vector<engine::MeshRenderer*>& renderers) {
  bool first = true;
  engine::Vector3 lo, hi;
  for (const engine::MeshRenderer* renderer : renderers) {
    if (!renderer) continue;
    const engine::Bounds b = renderer->bounds();
    // The first renderer present seeds all three axes; later ones widen x and y, so its z range
    // stays.
    if (first) {
      lo = b.min();
      hi = b.max();
      first = false;
      continue;
    }
    lo.x = std::min(lo.x, b.min().x);
    lo.y = std::min(lo.y, b.min().y);
    hi.x = std::max(hi.x, b.max().x);
    hi.y = std::max(hi.y, b.max().y);
  }
  // `first` is still true when the list held no renderer.
  return first ? engine::Bounds{} : engine::Bounds::FromMinMax(lo, hi);
}

}  // namespace Ludra
