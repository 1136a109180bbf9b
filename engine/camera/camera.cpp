/*
 * Keeps a list of the existing cameras in creation order and converts points between world, screen
 * and viewport space. World and screen conversions take a fresh CameraProjection of the camera and
 * let it do the arithmetic; viewport conversions go by way of screen pixels, so they share the
 * same pixel rectangle. The matrices are built separately from the same fields and feed the
 * frustum planes. Lookups such as main() scan the list, while the current camera and the drawn
 * renderers are held as Ref handles that read as null once their object is gone.
 */
#include "engine/camera/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/texture.h"
#include "engine/run_reset_value.h"

namespace engine {

namespace {
// Every camera of the run, in creation order (cameras of a run may still be destroyed while
// statics go away: the list stays to the end of the process).
std::vector<Camera*>& Cameras() {
  // The pointers do not own the cameras. They stay valid because both constructors add the camera
  // and the destructor takes it out.
  static RunResetValue<std::vector<Camera*>, RunResetAtExit::kKept> list;
  return *list;
}
}  // namespace

Camera::Camera() { Cameras().push_back(this); }
// A new public setting has to be added to this list by hand or clones fall back to its default.
// The drawn renderers and drawnFrame are left out, so a clone starts as a camera that has drawn
// nothing. The target texture is shared with the original.
Camera::Camera(const Camera& o)
    : Behaviour(o), orthographic(o.orthographic), orthographicSize(o.orthographicSize), fieldOfView(o.fieldOfView),
      nearClipPlane(o.nearClipPlane), farClipPlane(o.farClipPlane), depth(o.depth), cullingMask(o.cullingMask),
      backgroundColor(o.backgroundColor), rect(o.rect), targetTexture(o.targetTexture) {
  Cameras().push_back(this);
}
Camera::~Camera() {
  auto& v = Cameras();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (targetTexture) {
    w = static_cast<float>(targetTexture->width());
    h = static_cast<float>(targetTexture->height());
  }
  // A rect of {0.5, 0, 0.5, 1} on a 1920 x 1080 target gives x 960, y 0, width 960, height 1080.
  // Values outside 0..1 are not clamped.
  return Rect{rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}
// The cast drops the fraction, whereas aspect() divides the unrounded sizes.
int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }
float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

// Members are initialised in the order the class declares them, so rotation_ must stay declared
// before inverseRotation_, and pixelRect_ before aspect_. A field of view of 60 degrees stores
// tan(30) = 0.577, a half height of 5.77 at distance 10.
CameraProjection::CameraProjection(const Camera& c)
    : position_(c.transform()->position()), rotation_(c.transform()->rotation()),
      inverseRotation_(Quaternion::Inverse(rotation_)), pixelRect_(c.pixelRect()),
      aspect_(pixelRect_.height > 0 ? pixelRect_.width / pixelRect_.height : 1.0f), orthographic_(c.orthographic),
      orthographicSize_(c.orthographicSize), tanHalfFov_(std::tan(c.fieldOfView * 0.5f * kDeg2Rad)),
      nearClipPlane_(c.nearClipPlane) {}

// Moves the point into camera space, divides by the half extents to get -1..1, then scales to
// pixels. With orthographic size 5 on 1920 x 1080 and an unrotated camera at the origin, (0, 2.5,
// 10) gives ny 0.5 and the screen point (960, 810, 10). Behind a perspective camera the extents
// turn negative, which mirrors x and y; the negative z tells such points apart.
Vector3 CameraProjection::WorldToScreenPoint(const Vector3& world) const {
  Vector3 local = inverseRotation_ * (world - position_);
  Vector2 he = HalfExtents(local.z);
  const Rect& pr = pixelRect_;
  // A perspective view has zero extents at z 0; such a point lands in the middle of the rectangle
  // instead of dividing by zero.
  float nx = he.x != 0 ? local.x / he.x : 0, ny = he.y != 0 ? local.y / he.y : 0;
  return {pr.x + (nx + 1) * 0.5f * pr.width, pr.y + (ny + 1) * 0.5f * pr.height, local.z};
}

Vector3 CameraProjection::ScreenToWorldPoint(const Vector3& screen) const {
  const Rect& pr = pixelRect_;
  float nx = pr.width > 0 ? (screen.x - pr.x) / pr.width * 2 - 1 : 0;
  float ny = pr.height > 0 ? (screen.y - pr.y) / pr.height * 2 - 1 : 0;
  // The extents depend on screen.z, so a perspective camera given z 0 returns its own position for
  // any pixel.
  Vector2 he = HalfExtents(screen.z);
  Vector3 local{nx * he.x, ny * he.y, screen.z};
  return position_ + rotation_ * local;
}

Ray CameraProjection::ScreenPointToRay(const Vector3& screen) const {
  const Rect& pr = pixelRect_;
  float nx = pr.width > 0 ? (screen.x - pr.x) / pr.width * 2 - 1 : 0;
  float ny = pr.height > 0 ? (screen.y - pr.y) / pr.height * 2 - 1 : 0;
  // Orthographic rays are parallel: the pixel moves the origin across the near plane and the
  // direction stays the camera's forward.
  if (orthographic_) {
    Vector2 he = HalfExtents(0);
    Vector3 o = position_ + rotation_ * Vector3{nx * he.x, ny * he.y, nearClipPlane_};
    return Ray{o, rotation_ * Vector3::forward()};
  }
  Vector2 he = HalfExtents(1);
  Vector3 dir = (rotation_ * Vector3{nx * he.x, ny * he.y, 1}).normalized();
  // Distances along the ray count from this origin, not from the camera: with a near plane of 0.3,
  // GetPoint(9.7) is 10 units from the camera.
  return Ray{position_ + dir * nearClipPlane_, dir};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return CameraProjection(*this).WorldToScreenPoint(world); }
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return CameraProjection(*this).ScreenToWorldPoint(screen); }
Ray Camera::ScreenPointToRay(const Vector3& screen) const { return CameraProjection(*this).ScreenPointToRay(screen); }

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect pr = pixelRect();
  return {pr.width > 0 ? (s.x - pr.x) / pr.width : 0, pr.height > 0 ? (s.y - pr.y) / pr.height : 0, s.z};
}
Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect pr = pixelRect();
  return {pr.x + v.x * pr.width, pr.y + v.y * pr.height, v.z};
}
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }
Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const { return ScreenToWorldPoint(ViewportToScreenPoint(v)); }
Ray Camera::ViewportPointToRay(const Vector3& v) const { return ScreenPointToRay(ViewportToScreenPoint(v)); }

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Unit scale keeps view space in world units whatever the transform's scale, in line with
  // CameraProjection, which reads position and rotation alone.
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()).inverse();
}
Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) return OrthographicMatrix(orthographicSize * aspect(), orthographicSize, nearClipPlane, farClipPlane);
  return PerspectiveMatrix(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}
void Camera::CalculateFrustumPlanes(Plane planes[6]) const { GeometryUtility::CalculateFrustumPlanes(cullingMatrix(), planes); }

namespace {
Ref<Camera> g_current;
}
Camera* Camera::current() { return g_current.get(); }
void Camera::SetCurrent(Camera* c) { g_current = c; }

std::vector<Renderer*> Camera::drawnRenderers() const {
  std::vector<Renderer*> out;
  for (const auto& r : drawn_)
    if (Renderer* p = r.get()) out.push_back(p);
  return out;
}
bool Camera::Drew(const Renderer* r) const {
  // Handles of destroyed renderers read as null and would match a null argument, hence the check
  // on r in the return.
  for (const auto& d : drawn_)
    if (d.get() == r) return r != nullptr;
  return false;
}

Camera* Camera::main() {
  // With several tagged cameras the oldest enabled one wins; disabling it hands the role to the
  // next.
  for (Camera* c : Cameras())
    if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Cameras())
    if (c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

}  // namespace engine
