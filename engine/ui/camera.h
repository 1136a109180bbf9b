#pragma once
// Cameras: what a screen-space-camera or world-space canvas is drawn by, and what turns a
// screen point (pixels, origin bottom-left) into a ray. Headless: nothing is rendered, but the
// projection is exact so that hit tests through a camera behave as on a device.
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;
  Vector3 GetPoint(float d) const { return origin + direction * d; }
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
  // Normalised viewport rectangle on the screen.
  Rect rect{0, 0, 1, 1};

  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // Screen point: x, y in pixels; z the distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

  // The enabled camera tagged "MainCamera" (the first found), or null.
  static Camera* main();
  // Enabled cameras on active objects, in creation order.
  static std::vector<Camera*> allCameras();
};

}  // namespace engine
