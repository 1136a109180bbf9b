/*
 * Makes a scene's activation wait for its Start, and holds a scene camera off until BackState
 * restores it.
 */
#include "client/boot/scene/zel_scene_base.h"

#include "engine/camera/camera.h"
#include "engine/game_object.h"

namespace Zel::SceneControl {

engine::Steps Zel_SceneBase::OnActiveBegin() {
  while (!isStarted_) co_yield nullptr;
}

void Zel_SceneCameraBase::Awake() {
  engine::Camera* camera = gameObject()->GetComponent<engine::Camera>();
  cachedCamera_ = camera;
  if (!camera) return;
  // Read before the camera is switched off, or BackState would restore the wrong state.
  beforeEnabled_ = camera->enabled();
  camera->SetEnabled(false);
  isBackUpState_ = true;
}

void Zel_SceneCameraBase::BackState() {
  // Without a camera, Awake saved nothing to restore.
  if (!isBackUpState_) return;
  if (engine::Behaviour* camera = cachedCamera_.get()) camera->SetEnabled(beforeEnabled_);
}

}  // namespace Zel::SceneControl
