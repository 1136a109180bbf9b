#pragma once
// The camera a screen's canvas is drawn and touched through. A screen's canvas is a camera
// canvas; left without a camera it would lie over everything the UI root's camera draws, the
// header and the footer among them, and take their touches. Each screen so gets a camera of its
// own, first among its view's cameras: the transition manager's depths (30.3 and 31.0) keep it
// below the UI camera (60) and order two screens while they cross-fade, and the lists a screen
// draws on canvases of their own are given the same camera.
//
// The camera stands beside the screen's object, not under it: a camera canvas is placed in front
// of its camera, so a camera under the canvas would move on with it at every placement. It looks
// at the screen as a screen-wide overlay lies, one world unit a pixel (orthographic, half the
// screen's height, centred on it, the canvas's plane distance away), so the screen's world
// placement stays what it is without a camera, at every screen size. It is shown while the
// screen is and removed with it.
#include "engine/camera/camera.h"
#include "engine/component.h"
#include "engine/object.h"

namespace Ludra {

class ScreenCanvasCamera : public engine::MonoBehaviour {
 public:
  ScreenCanvasCamera() { SetFrameCalls(kLateUpdateCall); }
  // A copy makes a camera of its own when it wakes.
  ScreenCanvasCamera(const ScreenCanvasCamera& o) : MonoBehaviour(o) {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Follows a new screen size.
  void LateUpdate() override { Fit(); }

  engine::Camera* Camera() const { return camera_.get(); }

 private:
  void Fit();
  engine::Ref<engine::Camera> camera_;
};

}  // namespace Ludra
