#pragma once
// Shakes and sway of the battle camera. Three offset objects sit between the animated camera
// position and the camera (battle_camera_rig.h): the effect root, moved by a short violent clip;
// the shake root, moved by random shake tweens; the noise root, moved by Perlin noise for each
// time its caller passes. The presenter forwards every call to its view.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/timeline/playable_api_controller_base.h"
#include "client/battle/presentation/camera/perlin_noise_utility.h"
#include "client/core/app/mono_base.h"
#include "client/ui/framework/widgets/ui_helpers.h"  // PresetEase: the tween eases by number
#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/camera/camera.h"
#include "engine/game_object.h"
#include "engine/rx/disposable.h"
#include "engine/steps.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace Ludra {

struct CameraEffectInitializeParam {
  engine::Ref<PlayableApiControllerBase> CameraEffectApiController;
  engine::Ref<engine::Animator> Animator;
  engine::Ref<engine::GameObject> EffectRoot;
  engine::Ref<engine::GameObject> ShakeEffectRoot;
  engine::Ref<engine::GameObject> PerlinNoiseEffectRoot;
  // Initialises the clip player with the animator.
  void Initialize();
};

class InGameCameraEffectView : public Zel::Common::MonoBase {
 public:
  enum class EffectType : int32_t { ShakeViolently = 0 };
  static constexpr const char* InGameCameraShakeViolentlyEffectClipPath = "InGameCameraClip/Effect/ing_cam_mot_loc_critical";
  static constexpr int32_t DefaultVibrato = 50;
  static constexpr float DefaultRandomness = 90;

  AnimationClipRef _shakeViolentlyClip;
  CameraEffectInitializeParam _effectParam;
  engine::Ref<engine::Camera> _mainCamera;

  // Keeps the camera and the set-up values, makes the clip player's end reset the effect root,
  // and loads the violent clip (none when it does not come).
  engine::Steps Initialize(CameraEffectInitializeParam param, engine::Camera* mainCamera);

  void PlayCameraShakeEffect(float duration, float x, float y, float z);
  void PlayCameraShakeEffect(float duration, float x, float y, float z, bool isSuppress, float holdHeight, bool isAnchored,
                             int32_t vibrato, float randomness);
  void PlayCameraShakeEffect(float duration, float x, float y, float z, bool isSuppress, float holdHeight, bool isAnchored,
                             PresetEase ease, int32_t vibrato, float randomness);
  void PlayCameraShakeEffect(float duration, float x, float y, float z, bool isSuppress, float holdHeight, bool isAnchored,
                             const engine::AnimationCurve& curve, int32_t vibrato, float randomness);
  // The noise root at time `time` of a sway of `duration` seconds (the caller passes each frame's
  // time; the noise keeps no state).
  void UpdateCameraPerlinNoise(const PerlinNoiseParam& posParam, const PerlinNoiseParam& rotParam, float blendIn, float blendOut,
                               float duration, float time);
  void PlayCameraEffectForClip(EffectType type);
  void ResetCameraEffectPosition();
  void ResetCameraShakeEffectPosition();
  void ResetCameraPerlinNoiseEffectPosAndRot();

  // Shakes still running.
  size_t ShakeCount() const { return _shakes.size(); }

  void OnDestroy() override;

 private:
  struct Shake {
    int64_t id = 0;
    engine::tween::Sequence sequence;
    engine::rx::Disposable anchoring;
  };
  void PlayShake(float duration, float x, float y, float z, bool isSuppress, float holdHeight, bool isAnchored, PresetEase ease,
                 std::optional<engine::AnimationCurve> curve, int32_t vibrato, float randomness);
  void OnEndAnimation();
  void EndShake(int64_t id);
  engine::Transform* Root(const engine::Ref<engine::GameObject>& root) const { return root ? root->transform() : nullptr; }
  std::vector<Shake> _shakes;
  int64_t _nextShakeId = 1;
};

class InGameCameraEffectPresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<InGameCameraEffectView> _view;

  engine::Steps Initialize(CameraEffectInitializeParam param, engine::Camera* mainCamera);
  void PlayCameraShakeEffect(float duration, float x, float y, float z);
  void PlayCameraShakeEffect(float duration, float x, float y, float z, bool isSuppress, float holdHeight, bool isAnchored,
                             int32_t vibrato, float randomness);
  void PlayCameraShakeEffect(float duration, float x, float y, float z, bool isSuppress, float holdHeight, bool isAnchored,
                             PresetEase ease, int32_t vibrato, float randomness);
  void PlayCameraShakeEffect(float duration, float x, float y, float z, bool isSuppress, float holdHeight, bool isAnchored,
                             const engine::AnimationCurve& curve, int32_t vibrato, float randomness);
  void UpdateCameraPerlinNoise(const PerlinNoiseParam& posParam, const PerlinNoiseParam& rotParam, float blendIn, float blendOut,
                               float duration, float time);
  void PlayCameraEffectForClip(InGameCameraEffectView::EffectType type);
  void ResetCameraEffectPosition();
  void ResetCameraShakeEffectPosition();
  void ResetCameraPerlinNoiseEffectPosAndRot();

  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_view); }
};

}  // namespace Ludra
