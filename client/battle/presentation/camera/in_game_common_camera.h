#pragma once
// The battle's common camera: short clips animate a camera-position marker and an aim marker;
// after each frame's animation the view copies them (by the playing clip's `DirectorType`) into
// the write markers and places the main camera there, looking at the aim, rolled as the aim and
// with the field of view the position marker's local scale z carries (plus the narrow-screen
// offset). A play may blend from the camera's pose into the clip over 0.24 s (switching between
// player units) or 0.5 s, easing in-out quart.
//
// Scene layout (the camera rig template, battle_camera_rig.h): the read markers sit directly
// under the animated rig root; each write marker is the child of its anchor, which the battle
// directions move to a unit, so the tracking types place the camera and the aim relative to it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/battle/presentation/models/effect_number_font.h"
#include "client/timeline/playable_api_controller_base.h"
#include "client/core/app/mono_base.h"
#include "engine/anim/animator.h"
#include "engine/camera/camera.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"

namespace Ludra {

class InGameCommonCameraView : public Zel::Common::MonoBase {
 public:
  static constexpr float DefaultFieldOfViewOffset = 12;
  static constexpr float SwitcPlayerhUnitTransitionTime = 0.24f;
  static constexpr float TransitionTime = 0.5f;

  engine::Ref<engine::Camera> _inGameMainCamera;
  engine::Ref<engine::Transform> _readCameraPosTransform;
  engine::Ref<engine::Transform> _readAimTransform;
  engine::Ref<engine::Transform> _cameraTargetTrasform;
  engine::Ref<engine::Transform> _aimTargetTransform;
  engine::Ref<engine::Transform> _writeCameraPosTransform;
  engine::Ref<engine::Transform> _writeAimTransform;

  DirectorType PlayingDirectorType = DirectorType::None;
  bool IsTransition = false;
  std::function<void()> OnEndTransitionAnimationListener;

  // Blend time 0, type None, no blend, saved pose zero, and the field-of-view offset of the
  // device's display.
  void Initialize(engine::Camera* camera);
  // 0 for 16:9 and wider, 12 for 4:3, a proportional part between (narrower than 4:3: 12).
  static float FieldOfViewOffsetFor(float width, float height);
  float FieldOfViewOffset() const { return _fOVOffset; }

  // The pose before a blend: the camera's world position and field of view, the write aim's world
  // position; the blend clock restarts.
  void SavePreTransition();
  float TransitionProgressTime() const { return _transitionProgTime; }

  engine::Transform* CameraTargetTrasform() const { return _cameraTargetTrasform.get(); }
  engine::Transform* AimTargetTransform() const { return _aimTargetTransform.get(); }

  // The placement of the view's last step for another camera: field of view from the position
  // transform's local scale z plus the offset, looking at the aim, rolled as the aim.
  void SetFovLookAtAnglesToCamera(engine::Camera* camera, engine::Transform* cameraPos, engine::Transform* aim) const;

  void LateUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void CopyMarkers();
  void PlaceCamera();
  float _transitionProgTime = 0;
  engine::Vector3 _preCameraPosition;
  engine::Vector3 _preAimPosition;
  float _preCameraFOV = 0;
  float _fOVOffset = 0;
};

class InGameCommonCameraPresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<InGameCommonCameraView> _view;
  engine::Ref<PlayableApiControllerBase> _playableApiControllerBase;
  engine::Ref<engine::Animator> _animator;
  std::vector<AnimationClipRef> InGameCameraAnimClipList;
  std::function<void()> OnEndNormalAnimationListener;
  std::function<void()> OnEndTransitionAnimationListener;

  void Initialize(engine::Camera* camera);
  // Loads every clip of `InGameAnimNameDic`, one after another (the effect folder for `Effect`
  // clips, the common one otherwise). A clip that does not come is logged and the load goes on
  // with the next one.
  engine::Steps LoadInGameCommonAnimationClipEnumerator();
  // Plays a loaded clip from its start; with `isTransition` the camera blends into it and the
  // callback comes when the blend ends, else when the clip ends. An unknown name is logged and
  // changes nothing (the callback never comes).
  void PlayInGameCommonCamera(const std::string& clipName, bool isTransition, std::function<void()> callBack);
  // Seconds of a loaded clip; 0, logged, for one not loaded.
  float GetClipLengthInGameCameraAnim(const std::string& clipName) const;
  void SetTargetCameraPosition(engine::Transform* target);
  void SetTargetAimPosition(engine::Transform* target);
  engine::tween::Tween GetDOLocalMoveTargetCamera(engine::Vector3 localPosition, float duration);
  engine::tween::Tween GetDOLocalMoveTargetAim(engine::Vector3 localPosition, float duration);
  void ResetLocalPositionTargetAim();
  // false: the camera is no longer driven (type None) and keeps its pose; true does nothing, the
  // next play sets a type again.
  void SetEnabledCameraDirection(bool isEnabled);

  // The clip that a play started last (none before one).
  const AnimationClipRef& PlayingClip() const { return _playingClip; }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  AnimationClipRef FindClip(const std::string& clipName) const;
  void OnEndNormalAnimation();
  void OnEndTransitionAnimation();
  AnimationClipRef _playingClip;
  uint64_t _playCount = 0;
};

}  // namespace Ludra
