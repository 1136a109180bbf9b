/*
 * Carries points between the 3D view and the UI by way of the screen: one camera projects the
 * point to pixels, and the other casts those pixels into a rectangle's plane. Both directions
 * share that last step and give zero when it fails. The hit test goes through the screen too, then
 * looks for the target among the ray's hits.
 */
#include "client/core/app/ui_position_utility.h"

#include "engine/physics/physics.h"
#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"

namespace Zel::InputSystem {

namespace {

// Only x and y of `screen` count; the depth of the result comes from where the camera's ray meets
// the plane.
engine::Vector3 IntoRectPlane(const engine::RectTransform* rect, const engine::Vector3& screen, const engine::Camera* cam) {
  engine::Vector3 world;
  if (!rect || !engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, {screen.x, screen.y}, cam, world))
    return {};
  return world;
}

}  // namespace

engine::Vector3 UiPositionUtility::GetUiPositionFrom3d(const engine::Vector3& targetTransformPos,
                                                       const engine::Camera* targetCamera, const engine::Camera* uiCamera,
                                                       const engine::RectTransform* canvasRect) {
  if (!targetCamera) return {};
  return IntoRectPlane(canvasRect, targetCamera->WorldToScreenPoint(targetTransformPos), uiCamera);
}

engine::Vector3 UiPositionUtility::Get3dPositionFromUi(const engine::Vector3& targetUiPos, const engine::Camera* uiCamera,
                                                       const engine::Camera* camera3d, const engine::RectTransform* canvasRect) {
  engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(uiCamera, targetUiPos);
  return IntoRectPlane(canvasRect, {screen.x, screen.y, 0}, camera3d);
}

bool UiPositionUtility::IsTargetHitRaycast(const engine::Camera* camera, const engine::Transform* targetTransform,
                                           std::vector<engine::RaycastHit>& raycastHits, float rayDistance, int32_t layerMask) {
  if (!camera || !targetTransform) return false;
  engine::Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(targetTransform->position()));
  int n = engine::Physics::RaycastNonAlloc(ray, raycastHits, rayDistance, layerMask);
  // Only the first n entries belong to this cast; later ones may be left from an earlier use of
  // the buffer. A nearer collider does not hide the target while the buffer has room for both.
  for (int i = 0; i < n; ++i)
    if (raycastHits[i].transform == targetTransform) return true;
  return false;
}

}  // namespace Zel::InputSystem
