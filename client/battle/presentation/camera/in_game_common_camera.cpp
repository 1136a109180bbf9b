/*
 * Runs the battle camera in two halves: the presenter loads clips and starts them by name, and the
 * view turns the animated markers into a camera pose in each LateUpdate. A play sets the view's
 * director type and blend flag, which later frames read to decide how markers are copied and
 * whether to mix in the saved pose. Ends travel back through listeners, from clip player and view
 * to the presenter and on to the caller's callback. Initialize must come before loading, and
 * loading before the first play, since plays search the loaded list.
 */
#include "client/battle/presentation/camera/in_game_common_camera.h"

#include <memory>

#include "client/core/device/device_helpers.h"
#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "client/resources/manager/assets.h"
#include "client/resources/manager/resource_load_utility.h"
#include "engine/math.h"
#include "engine/time.h"

namespace Ludra {
namespace {
using engine::Vector3;
using Zel::Common::DebugLog;

// Frame times are sums of single-precision deltas: a blend clock within this of its length has
// reached it (0.5 s is 30 frames at 60 fps, not 31).
constexpr float kTimeEpsilon = 1e-6f;

float EaseInOutQuart(float r) {
  float x = 2 * r;
  if (x < 1) return 0.5f * x * x * x * x;
  float y = x - 2;
  return 1 - 0.5f * y * y * y * y;
}

// LookAt sets the rotation afresh, so the roll goes on afterwards and does not build up from frame
// to frame.
void LookAtWithRoll(engine::Transform* camera, engine::Transform* aim) {
  camera->LookAt(aim->position());
  Vector3 e = camera->localEulerAngles();
  e.z += aim->eulerAngles().z;
  camera->SetLocalEulerAngles(e);
}
}  // namespace

// --- view

float InGameCommonCameraView::FieldOfViewOffsetFor(float width, float height) {
  if (height <= 0) return 0;
  // The divisor is 16/9 - 4/3. For 1280x800 the ratio is 1.6, the fraction 0.1778 / 0.4444 = 0.4
  // and the offset 4.8. The clamp keeps wider screens from getting a negative offset.
  float fraction = engine::mathf::Clamp01((16.0f / 9.0f - width / height) / 0.44444442f);
  return engine::mathf::Lerp(0, DefaultFieldOfViewOffset, fraction);
}

void InGameCommonCameraView::Initialize(engine::Camera* camera) {
  _inGameMainCamera = camera;
  _transitionProgTime = 0;
  PlayingDirectorType = DirectorType::None;
  IsTransition = false;
  _preCameraPosition = Vector3::zero();
  _preAimPosition = Vector3::zero();
  _preCameraFOV = 0;
  // Measured once here; a later change of display size has no effect until Initialize runs again.
  _fOVOffset =
      FieldOfViewOffsetFor(static_cast<float>(DisplaySize::ScreenWidth()), static_cast<float>(DisplaySize::ScreenHeight()));
}

void InGameCommonCameraView::SavePreTransition() {
  engine::Camera* camera = _inGameMainCamera.get();
  if (camera) {
    _preCameraPosition = camera->transform()->position();
    _preCameraFOV = camera->fieldOfView;
  }
  // PlaceCamera writes the blended aim back into this marker, so a blend begun during another
  // non-tracking one starts from the point the camera is looking at, without a jump.
  if (auto* aim = _writeAimTransform.get()) _preAimPosition = aim->position();
  _transitionProgTime = 0;
}

void InGameCommonCameraView::CopyMarkers() {
  engine::Transform* readCam = _readCameraPosTransform.get();
  engine::Transform* readAim = _readAimTransform.get();
  engine::Transform* writeCam = _writeCameraPosTransform.get();
  engine::Transform* writeAim = _writeAimTransform.get();
  if (!readCam || !readAim || !writeCam || !writeAim) return;
  switch (PlayingDirectorType) {
    case DirectorType::Normal:
    case DirectorType::SwitchPlayerUnit:
      writeCam->SetPosition(readCam->position());
      writeCam->SetEulerAngles(readCam->eulerAngles());
      writeCam->SetLocalScale(readCam->localScale());
      writeAim->SetPosition(readAim->position());
      writeAim->SetEulerAngles(readAim->eulerAngles());
      writeAim->SetLocalScale(readAim->localScale());
      break;
    // The read marker's world pose becomes an offset under the anchor: (0, 1, -5) with the anchor
    // at (5, 0, 0) puts the camera at (5, 1, -5).
    case DirectorType::CamAndAimTracking:
      writeCam->SetLocalPosition(readCam->position());
      writeCam->SetLocalEulerAngles(readCam->eulerAngles());
      writeCam->SetLocalScale(readCam->localScale());
      // Only the clip's height is kept, so the aim stays on the anchor's own axis whatever x and z
      // the clip has.
      writeAim->SetLocalPosition({0, readAim->position().y, 0});
      break;
    case DirectorType::AimTracking:
      writeCam->SetPosition(readCam->position());
      writeCam->SetEulerAngles(readCam->eulerAngles());
      writeCam->SetLocalScale(readCam->localScale());
      writeAim->SetLocalPosition({0, readAim->position().y, 0});
      break;
    default: break;
  }
}

void InGameCommonCameraView::PlaceCamera() {
  engine::Camera* camera = _inGameMainCamera.get();
  engine::Transform* writeCam = _writeCameraPosTransform.get();
  engine::Transform* writeAim = _writeAimTransform.get();
  if (!camera || !writeCam || !writeAim) return;
  engine::Transform* cameraTransform = camera->transform();
  if (IsTransition) {
    _transitionProgTime += engine::Time::deltaTime();
    float length = PlayingDirectorType == DirectorType::SwitchPlayerUnit ? SwitcPlayerhUnitTransitionTime : TransitionTime;
    // Snaps to 1 at the end and drops any overshoot: at 60 fps a 0.24 s blend ends in frame 15, at
    // 0.25 s.
    float r = _transitionProgTime >= length - kTimeEpsilon ? 1.0f : _transitionProgTime / length;
    float e = EaseInOutQuart(r);
    // The target is the marker copied this frame, so the blend chases a clip that is already
    // moving.
    cameraTransform->SetLocalPosition(Vector3::LerpUnclamped(_preCameraPosition, writeCam->position(), e));
    // Overwrites the write aim in place. That does not compound, because CopyMarkers refills it
    // before the next blend step. Tracking types skip this and aim at their anchor at once.
    if (PlayingDirectorType != DirectorType::CamAndAimTracking && PlayingDirectorType != DirectorType::AimTracking)
      writeAim->SetPosition(Vector3::LerpUnclamped(_preAimPosition, writeAim->position(), e));
    float fov = engine::mathf::LerpUnclamped(
        _preCameraFOV, _readCameraPosTransform ? _readCameraPosTransform->localScale().z + _fOVOffset : camera->fieldOfView, e);
    camera->fieldOfView = fov;
    if (r >= 1) {
      // Cleared before the listener runs: a listener that starts another blend sets the flag
      // again, and clearing it afterwards would cancel that blend.
      IsTransition = false;
      auto listener = OnEndTransitionAnimationListener;  // a listener may play the next clip
      Zel::Common::SafeCall(listener);
    }
  } else {
    cameraTransform->SetLocalPosition(writeCam->position());
    camera->fieldOfView = writeCam->localScale().z + _fOVOffset;
  }
  // Comes last because the look direction depends on the position set above.
  LookAtWithRoll(cameraTransform, writeAim);
}

void InGameCommonCameraView::LateUpdate() {
  if (PlayingDirectorType == DirectorType::None) return;
  CopyMarkers();
  PlaceCamera();
}

// Leaves the camera's position alone and reads only the scale of cameraPos, so the caller must
// place the camera first.
void InGameCommonCameraView::SetFovLookAtAnglesToCamera(engine::Camera* camera, engine::Transform* cameraPos,
                                                        engine::Transform* aim) const {
  if (!camera || !cameraPos || !aim) return;
  camera->fieldOfView = cameraPos->localScale().z + _fOVOffset;
  LookAtWithRoll(camera->transform(), aim);
}

void InGameCommonCameraView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_inGameMainCamera);
  map.Remap(_readCameraPosTransform);
  map.Remap(_readAimTransform);
  map.Remap(_cameraTargetTrasform);
  map.Remap(_aimTargetTransform);
  map.Remap(_writeCameraPosTransform);
  map.Remap(_writeAimTransform);
}

// --- presenter

void InGameCommonCameraPresenter::Initialize(engine::Camera* camera) {
  if (auto* player = _playableApiControllerBase.get()) {
    player->Initialize(_animator.get());
    player->OnEndAnimationListener = [this](AnimationClipRef) { OnEndNormalAnimation(); };
  }
  // Empties the list, so clips must be loaded again after each Initialize.
  InGameCameraAnimClipList.clear();
  if (auto* view = _view.get()) {
    view->Initialize(camera);
    view->OnEndTransitionAnimationListener = [this] { OnEndTransitionAnimation(); };
  }
}

engine::Steps InGameCommonCameraPresenter::LoadInGameCommonAnimationClipEnumerator() {
  for (const auto& [name, type] : InGameCameraClipNames::InGameAnimNameDic()) {
    std::string path = std::string(type == DirectorType::Effect ? InGameCameraClipNames::CameraEffectAnimClipPath
                                                                : InGameCameraClipNames::CameraCommonAnimClipPath) +
                       name;
    // A fresh holder for each clip, shared with the callback: a failed load stays null instead of
    // showing the previous clip, and the callback never writes to a dead local.
    auto loaded = std::make_shared<AnimationClipRef>();
    engine::Steps load = Zel::ResourceControl::ResourceLoadUtility::LoadAnimationClipEnumerator(
        path, gameObject(), [loaded](Zel::ResourceControl::AnimationClip* c) {
          if (c) *loaded = c->clip;
        });
    co_yield load;
    if (*loaded) {
      InGameCameraAnimClipList.push_back(*loaded);
    } else {
      DebugLog::LogErrorFormat("ロードしたアニメーションクリップが見つかりません:{0}", {Zel::Common::FormatArg(path)});
    }
  }
}

AnimationClipRef InGameCommonCameraPresenter::FindClip(const std::string& clipName) const {
  for (const auto& c : InGameCameraAnimClipList)
    if (c && c->name() == clipName) return c;
  return nullptr;
}

void InGameCommonCameraPresenter::PlayInGameCommonCamera(const std::string& clipName, bool isTransition,
                                                         std::function<void()> callBack) {
  AnimationClipRef clip = FindClip(clipName);
  if (!clip) {
    DebugLog::LogError("InGameCommonCameraPresenter.PlayInGameCommonCamera: no camera clip named " + clipName);
    return;
  }
  InGameCommonCameraView* view = _view.get();
  if (view) {
    // Must happen before the next LateUpdate moves the camera to the new clip's markers; it also
    // restarts the blend clock.
    if (isTransition) view->SavePreTransition();
    view->PlayingDirectorType = InGameCameraClipNames::GetDirectorType(clipName);
    view->IsTransition = isTransition;
  }
  _playingClip = clip;
  ++_playCount;
  if (auto* player = _playableApiControllerBase.get()) player->Play(clip, std::nullopt);
  // Only the chosen slot is replaced. After a blending play, an earlier clip-end callback stays
  // set and is called when this clip ends.
  if (isTransition)
    OnEndTransitionAnimationListener = std::move(callBack);
  else
    OnEndNormalAnimationListener = std::move(callBack);
}

float InGameCommonCameraPresenter::GetClipLengthInGameCameraAnim(const std::string& clipName) const {
  AnimationClipRef clip = FindClip(clipName);
  if (!clip) {
    DebugLog::LogError("InGameCommonCameraPresenter.GetClipLengthInGameCameraAnim: no camera clip named " + clipName);
    return 0;
  }
  return clip->length();
}

void InGameCommonCameraPresenter::OnEndNormalAnimation() {
  // A listener may play the next clip; the stop is for the clip that ended only.
  uint64_t play = _playCount;
  // Called through a copy, since a play inside the listener assigns a new callback to the member
  // while the old one is still running.
  auto listener = OnEndNormalAnimationListener;
  Zel::Common::SafeCall(listener);
  // Comparing counts instead of clips also catches a listener that replays the same clip.
  if (play != _playCount) return;
  if (auto* player = _playableApiControllerBase.get()) player->Stop();
}

// Does not stop the player: a one-second clip blended in over 0.5 s still has half its length to
// run.
void InGameCommonCameraPresenter::OnEndTransitionAnimation() {
  auto listener = OnEndTransitionAnimationListener;
  Zel::Common::SafeCall(listener);
}

// Copies the target's pose once; call again if the target moves. The world pose is stored as a
// local one, so the two match only under an unmoved, unrotated parent.
void InGameCommonCameraPresenter::SetTargetCameraPosition(engine::Transform* target) {
  InGameCommonCameraView* view = _view.get();
  engine::Transform* anchor = view ? view->CameraTargetTrasform() : nullptr;
  if (!anchor || !target) return;
  anchor->SetLocalPosition(target->position());
  anchor->SetLocalRotation(target->rotation());
}

void InGameCommonCameraPresenter::SetTargetAimPosition(engine::Transform* target) {
  InGameCommonCameraView* view = _view.get();
  engine::Transform* anchor = view ? view->AimTargetTransform() : nullptr;
  if (!anchor || !target) return;
  anchor->SetLocalPosition(target->position());
  anchor->SetLocalRotation(target->rotation());
}

// Without a view or anchor the result is an empty tween.
engine::tween::Tween InGameCommonCameraPresenter::GetDOLocalMoveTargetCamera(engine::Vector3 localPosition, float duration) {
  InGameCommonCameraView* view = _view.get();
  engine::Transform* anchor = view ? view->CameraTargetTrasform() : nullptr;
  return anchor ? engine::tween::LocalMove(anchor, localPosition, duration) : engine::tween::Tween();
}

engine::tween::Tween InGameCommonCameraPresenter::GetDOLocalMoveTargetAim(engine::Vector3 localPosition, float duration) {
  InGameCommonCameraView* view = _view.get();
  engine::Transform* anchor = view ? view->AimTargetTransform() : nullptr;
  return anchor ? engine::tween::LocalMove(anchor, localPosition, duration) : engine::tween::Tween();
}

void InGameCommonCameraPresenter::ResetLocalPositionTargetAim() {
  InGameCommonCameraView* view = _view.get();
  if (engine::Transform* anchor = view ? view->AimTargetTransform() : nullptr) anchor->SetLocalPosition(Vector3::zero());
}

// The clip player keeps running, so a clip-end callback can still come. An unfinished blend
// freezes, as LateUpdate returns early, and its callback does not come.
void InGameCommonCameraPresenter::SetEnabledCameraDirection(bool isEnabled) {
  if (isEnabled) return;
  if (auto* view = _view.get()) view->PlayingDirectorType = DirectorType::None;
}

// A new reference field needs its own line here, or it is left out of the remapping.
void InGameCommonCameraPresenter::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_view);
  map.Remap(_playableApiControllerBase);
  map.Remap(_animator);
}

}  // namespace Ludra
