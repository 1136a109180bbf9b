#pragma once
// Placing UI over 3D objects and back: a world point seen by one camera carried into the plane of
// a UI rectangle seen by another, and whether a camera's ray through an object reaches it first.
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
struct RaycastHit;
}  // namespace engine

namespace Zel::InputSystem {

struct UiPositionUtility {
  // The world point of `canvasRect`'s plane (seen by `uiCamera`) lying over the screen point of
  // `targetTransformPos` seen by `targetCamera`; zero when that point misses the plane.
  static engine::Vector3 GetUiPositionFrom3d(const engine::Vector3& targetTransformPos, const engine::Camera* targetCamera,
                                             const engine::Camera* uiCamera, const engine::RectTransform* canvasRect);
  // The reverse: the screen point of a UI position through `uiCamera`, carried into the plane of
  // `canvasRect` through `camera3d`; zero when it misses the plane.
  static engine::Vector3 Get3dPositionFromUi(const engine::Vector3& targetUiPos, const engine::Camera* uiCamera,
                                             const engine::Camera* camera3d, const engine::RectTransform* canvasRect);
  // Casts a ray from `camera` through the screen point of the target's position into the
  // caller's buffer (at most its length, nothing allocated) and tells whether one of the hits is
  // the target itself.
  static bool IsTargetHitRaycast(const engine::Camera* camera, const engine::Transform* targetTransform,
                                 std::vector<engine::RaycastHit>& raycastHits, float rayDistance, int32_t layerMask);
};

// The battle presentation's name for the same conversions.
using UiWorldPositionConverter = UiPositionUtility;

}  // namespace Zel::InputSystem
