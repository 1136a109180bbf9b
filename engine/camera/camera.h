#pragma once
// Cameras: what a screen-space-camera or world-space canvas is drawn by, and what turns a
// screen point (pixels, origin bottom-left) into a ray. Headless: nothing is rendered, but the
// projection is exact so that hit tests through a camera behave as on a device.
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/transform.h"

namespace engine {

class Renderer;
class Texture;

struct Ray {
  Vector3 origin;
  Vector3 direction;
  Vector3 GetPoint(float d) const { return origin + direction * d; }
};

class Camera;

// What a camera's projections read of it, taken once: its pose, pixel rectangle and view extents.
// Code that projects many points through one camera in a frame takes one of these rather than
// asking the camera (and its transform) again for every point; the camera's own projections go
// through it, so both give the same values to the bit. It does not follow later changes.
class CameraProjection {
 public:
  explicit CameraProjection(const Camera& camera);
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Ray ScreenPointToRay(const Vector3& screen) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;

 private:
  // Half extents of the view at distance `d` in front of the camera.
  Vector2 HalfExtents(float d) const {
    const float hh = orthographic_ ? orthographicSize_ : d * tanHalfFov_;
    return {hh * aspect_, hh};
  }
  Vector3 position_;
  Quaternion rotation_, inverseRotation_;
  Rect pixelRect_;
  float aspect_ = 1;
  bool orthographic_ = true;
  float orthographicSize_ = 0, tanHalfFov_ = 0, nearClipPlane_ = 0;
};

class Camera : public Behaviour {
 public:
  Camera();
  Camera(const Camera& o);
  ~Camera() override;

  bool orthographic = true;
  float orthographicSize = 5.0f;
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  int cullingMask = -1;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
  // Normalised viewport rectangle on the screen (on the target texture when one is set).
  Rect rect{0, 0, 1, 1};
  // Renders into this texture instead of the screen when set (its size is the camera's pixel size).
  std::shared_ptr<Texture> targetTexture;

  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // Screen point: x, y in pixels; z the distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Ray ScreenPointToRay(const Vector3& screen) const;
  // Viewport point: x, y 0..1 over the camera's rectangle; z the distance in front of the camera.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

  // World to view space (x right, y up, z forward), the projection (clip depth -1..1) and
  // their product, from which the frustum planes are taken.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 cullingMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
  // Left, right, bottom, top, near, far; normals point inwards.
  void CalculateFrustumPlanes(Plane planes[6]) const;

  // The camera being rendered by the render pass (null outside it).
  static Camera* current();
  static void SetCurrent(Camera* c);

  // What the render pass drew with this camera in the latest frame (renderers still alive).
  std::vector<Renderer*> drawnRenderers() const;
  bool Drew(const Renderer* r) const;
  void SetDrawnRenderers(std::vector<Ref<Renderer>> drawn) { drawn_ = std::move(drawn); }
  int64_t drawnFrame = -1;  // the frame count of that pass

  // The enabled camera tagged "MainCamera" (the first found), or null.
  static Camera* main();
  // Enabled cameras on active objects, in creation order.
  static std::vector<Camera*> allCameras();

 private:
  std::vector<Ref<Renderer>> drawn_;
};

}  // namespace engine
