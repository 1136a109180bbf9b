#pragma once
// The box around a 2D character model's drawn parts, for placing or framing the model.
#include <vector>

#include "engine/math.h"

namespace engine {
class MeshRenderer;
}

namespace Ludra {

class ModelBoundsUtility {
 public:
  // The x and y extents span every renderer; a flat model's parts stand at one depth, so the z
  // extent is the first renderer's. An empty box for no renderers; missing renderers are passed
  // over.
  static engine::Bounds GetMeshRendererBounds(const std::vector<engine::MeshRenderer*>& renderers);
};

}  // namespace Ludra
