/*
 * Plays the battle camera's short effects: a loaded clip on the effect root and random tween
 * shakes on the shake root. Initialize has to run to its end before the clip can play, while a
 * shake needs only the set-up values. The four shake overloads all lead to one method, which
 * starts a tween and lists it until it completes; completion drops the entry and puts the shake
 * root back to rest. The clip's end likewise resets the effect root. The presenter passes calls on
 * and does nothing when it has no view.
 */
#include "client/battle/presentation/camera/in_game_camera_effect.h"

#include <algorithm>
#include <string>

#include "client/core/log/debug_log.h"
#include "client/resources/manager/assets.h"
#include "client/resources/manager/resource_load_utility.h"
#include "engine/rx/rx.h"
#include "engine/time.h"

namespace Ludra {
namespace {
using engine::Quaternion;
using engine::Vector3;
using Zel::Common::DebugLog;
}  // namespace

void CameraEffectInitializeParam::Initialize() {
  if (auto* player = CameraEffectApiController.get()) player->Initialize(Animator.get());
}

// --- view

engine::Steps InGameCameraEffectView::Initialize(CameraEffectInitializeParam param, engine::Camera* mainCamera) {
  _mainCamera = mainCamera;
  _effectParam = param;
  if (auto* player = _effectParam.CameraEffectApiController.get()) {
    player->Initialize(_effectParam.Animator.get());
    // The listener ignores which clip ended, because this view gives the player only the violent
    // clip.
    player->OnEndAnimationListener = [this](AnimationClipRef) { OnEndAnimation(); };
  }
  // The load callback and this coroutine share the holder, so it lives as long as either needs it.
  // A load that brings nothing leaves it empty.
  auto loaded = std::make_shared<AnimationClipRef>();
  engine::Steps load = Zel::ResourceControl::ResourceLoadUtility::LoadAnimationClipEnumerator(
      InGameCameraShakeViolentlyEffectClipPath, gameObject(), [loaded](Zel::ResourceControl::AnimationClip* c) {
        if (c) *loaded = c->clip;
      });
  // The holder may be read only after these steps have finished; copying it earlier would store an
  // empty clip.
  co_yield load;
  _shakeViolentlyClip = *loaded;
}

// Both refusals log an error and leave the player as it is. A request made before Initialize has
// finished ends in the second one.
void InGameCameraEffectView::PlayCameraEffectForClip(EffectType type) {
  if (type != EffectType::ShakeViolently) {
    DebugLog::LogError("InGameCameraEffectView.PlayCameraEffectForClip: no clip effect of type " +
                       std::to_string(static_cast<int32_t>(type)));
    return;
  }
  if (!_shakeViolentlyClip) {
    DebugLog::LogError(std::string("InGameCameraEffectView.PlayCameraEffectForClip: the clip ") +
                       InGameCameraShakeViolentlyEffectClipPath + " is not loaded");
    return;
  }
  if (auto* player = _effectParam.CameraEffectApiController.get()) player->Play(_shakeViolentlyClip, std::nullopt);
}

void InGameCameraEffectView::OnEndAnimation() {
  // The player stops before the root is moved, so the reset is not made under a clip still in
  // play.
  if (auto* player = _effectParam.CameraEffectApiController.get()) player->Stop();
  ResetCameraEffectPosition();
}

void InGameCameraEffectView::PlayCameraShakeEffect(float duration, float x, float y, float z) {
  // The short form is a raw shake: no height floor, no anchoring and no easing.
  PlayShake(duration, x, y, z, false, 0, false, PresetEase::Unset, std::nullopt, DefaultVibrato, DefaultRandomness);
}
void InGameCameraEffectView::PlayCameraShakeEffect(float duration, float x, float y, float z, bool isSuppress, float holdHeight,
                                                   bool isAnchored, int32_t vibrato, float randomness) {
  PlayShake(duration, x, y, z, isSuppress, holdHeight, isAnchored, PresetEase::Unset, std::nullopt, vibrato, randomness);
}
void InGameCameraEffectView::PlayCameraShakeEffect(float duration, float x, float y, float z, bool isSuppress, float holdHeight,
                                                   bool isAnchored, PresetEase ease, int32_t vibrato, float randomness) {
  PlayShake(duration, x, y, z, isSuppress, holdHeight, isAnchored, ease, std::nullopt, vibrato, randomness);
}
void InGameCameraEffectView::PlayCameraShakeEffect(float duration, float x, float y, float z, bool isSuppress, float holdHeight,
                                                   bool isAnchored, const engine::AnimationCurve& curve, int32_t vibrato,
                                                   float randomness) {
  PlayShake(duration, x, y, z, isSuppress, holdHeight, isAnchored, PresetEase::Unset, curve, vibrato, randomness);
}

void InGameCameraEffectView::PlayShake(float duration, float x, float y, float z, bool isSuppress, float holdHeight,
                                       bool isAnchored, PresetEase ease, std::optional<engine::AnimationCurve> curve,
                                       int32_t vibrato, float randomness) {
  engine::Transform* root = Root(_effectParam.ShakeEffectRoot);
  if (!root) return;
  engine::Ref<engine::Transform> rootRef(root);
  // The tween gets twice the caller's values: x = 0.15 allows an offset of up to 0.3 along x.
  Vector3 strength{x * 2, y * 2, z * 2};
  Vector3 start = root->position();
  engine::Camera* camera = _mainCamera.get();
  // Without a camera this is the identity, and the anchoring below then does nothing.
  Quaternion inverseStart = camera ? Quaternion::Inverse(camera->transform()->localRotation()) : Quaternion::identity();

  Shake shake;
  shake.id = _nextShakeId++;
  int64_t id = shake.id;
  engine::tween::Tween t = engine::tween::ShakePosition(root, duration, strength, vibrato, randomness, false, true);
  bool eased = ease != PresetEase::Unset || curve.has_value();
  // The update callback advances this clock from frame to frame, so it lives outside the callback
  // and belongs to this one shake.
  auto clock = std::make_shared<float>(0.0f);
  t.OnUpdate([rootRef, start, eased, ease, curve, clock, duration, isSuppress, holdHeight] {
    engine::Transform* r = rootRef.get();
    if (!r) return;
    if (eased) {
      *clock += engine::Time::deltaTime();
      // A duration of zero or less counts as finished, which avoids the division.
      float progress = duration > 0 ? *clock / duration : 1.0f;
      float scale = curve ? curve->Evaluate(progress) : engine::tween::Evaluate(ease, progress);
      Vector3 current = r->position();
      // Scales the offset the tween has just written, not the position itself. With a duration of
      // 0.5 s, 0.25 s in, progress is 0.5 and InQuad gives 0.25, so an offset of 0.2 from the
      // start becomes 0.05.
      r->SetPosition(start + (current - start) * scale);
    }
    Vector3 p = r->position();
    // The floor comes after the easing, so scaling cannot pull the root below it. It is a world
    // height and raises y only: with a floor of 1, a y of 0.4 becomes 1 and a y of 1.3 stays.
    if (isSuppress && holdHeight > p.y) r->SetPosition({p.x, holdHeight, p.z});
  });
  if (isAnchored) {
    engine::Ref<engine::Camera> cameraRef(camera);
    // Late update reads the camera's rotation after the frame's ordinary updates. If the camera
    // stood at 5 degrees about y at the start and is now at 25, the root turns by -20.
    shake.anchoring = engine::rx::EveryLateUpdate().Subscribe([rootRef, cameraRef, inverseStart](const int64_t&) {
      engine::Transform* r = rootRef.get();
      engine::Camera* c = cameraRef.get();
      if (r && c) r->SetLocalRotation(Quaternion::Inverse(c->transform()->localRotation() * inverseStart));
    });
    shake.anchoring.AddTo(this);
  }
  shake.sequence = engine::tween::Tweens::NewSequence();
  // Completion finds its shake by id, since positions in the list shift as other shakes end. The
  // entry must be listed before the sequence can complete, or it would never be removed.
  shake.sequence.Append(t).OnComplete([this, id] { EndShake(id); });
  _shakes.push_back(std::move(shake));
}

void InGameCameraEffectView::EndShake(int64_t id) {
  auto it = std::find_if(_shakes.begin(), _shakes.end(), [id](const Shake& s) { return s.id == id; });
  if (it == _shakes.end()) return;
  // The anchoring ends before the reset; otherwise the next late update would turn the root again.
  if (it->anchoring) it->anchoring.Dispose();
  _shakes.erase(it);
  ResetCameraShakeEffectPosition();
}

void InGameCameraEffectView::ResetCameraEffectPosition() {
  // This sets the world position and leaves the rotation alone, unlike the other two resets, which
  // clear local position and rotation.
  if (engine::Transform* r = Root(_effectParam.EffectRoot)) r->SetPosition(Vector3::zero());
}

void InGameCameraEffectView::ResetCameraShakeEffectPosition() {
  if (engine::Transform* r = Root(_effectParam.ShakeEffectRoot)) {
    r->SetLocalPosition(Vector3::zero());
    r->SetLocalRotation(Quaternion::identity());
  }
}

void InGameCameraEffectView::ResetCameraPerlinNoiseEffectPosAndRot() {
  if (engine::Transform* r = Root(_effectParam.PerlinNoiseEffectRoot)) {
    r->SetLocalPosition(Vector3::zero());
    r->SetLocalRotation(Quaternion::identity());
  }
}

void InGameCameraEffectView::OnDestroy() {
  for (auto& s : _shakes) {
    if (s.anchoring) s.anchoring.Dispose();
    // The completion callbacks hold this view by plain pointer, so running sequences are killed
    // before it goes.
    s.sequence.Kill();
  }
  _shakes.clear();
}

// --- presenter: every call goes to the view

engine::Steps InGameCameraEffectPresenter::Initialize(CameraEffectInitializeParam param, engine::Camera* mainCamera) {
  if (auto* view = _view.get()) {
    engine::Steps init = view->Initialize(std::move(param), mainCamera);
    // The presenter's steps finish only when the view's do, clip load included. Without a view
    // they end at once.
    co_yield init;
  }
}
void InGameCameraEffectPresenter::PlayCameraShakeEffect(float duration, float x, float y, float z) {
  if (auto* v = _view.get()) v->PlayCameraShakeEffect(duration, x, y, z);
}
void InGameCameraEffectPresenter::PlayCameraShakeEffect(float duration, float x, float y, float z, bool isSuppress,
                                                        float holdHeight, bool isAnchored, int32_t vibrato, float randomness) {
  if (auto* v = _view.get()) v->PlayCameraShakeEffect(duration, x, y, z, isSuppress, holdHeight, isAnchored, vibrato, randomness);
}
void InGameCameraEffectPresenter::PlayCameraShakeEffect(float duration, float x, float y, float z, bool isSuppress,
                                                        float holdHeight, bool isAnchored, PresetEase ease, int32_t vibrato,
                                                        float randomness) {
  if (auto* v = _view.get())
    v->PlayCameraShakeEffect(duration, x, y, z, isSuppress, holdHeight, isAnchored, ease, vibrato, randomness);
}
void InGameCameraEffectPresenter::PlayCameraShakeEffect(float duration, float x, float y, float z, bool isSuppress,
                                                        float holdHeight, bool isAnchored, const engine::AnimationCurve& curve,
                                                        int32_t vibrato, float randomness) {
  // The curve goes by reference as far as the view, which copies it into the shake, so the caller
  // need not keep it.
  if (auto* v = _view.get())
    v->PlayCameraShakeEffect(duration, x, y, z, isSuppress, holdHeight, isAnchored, curve, vibrato, randomness);
}
void InGameCameraEffectPresenter::PlayCameraEffectForClip(InGameCameraEffectView::EffectType type) {
  if (auto* v = _view.get()) v->PlayCameraEffectForClip(type);
}
// Each reset touches its own root, so bringing all three to rest takes all three calls.
void InGameCameraEffectPresenter::ResetCameraEffectPosition() {
  if (auto* v = _view.get()) v->ResetCameraEffectPosition();
}
void InGameCameraEffectPresenter::ResetCameraShakeEffectPosition() {
  if (auto* v = _view.get()) v->ResetCameraShakeEffectPosition();
}
void InGameCameraEffectPresenter::ResetCameraPerlinNoiseEffectPosAndRot() {
  if (auto* v = _view.get()) v->ResetCameraPerlinNoiseEffectPosAndRot();
}

}  // namespace Ludra
