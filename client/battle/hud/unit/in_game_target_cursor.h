#pragma once
// The 3D marker on the ground under a battle unit: three loaded effects (a turning ring, the
// locked-on burst and the disappearing ring), an idle pulse for the current target, and the
// animation of a chosen command. The three turning particles share one angle, written into their
// first particle each frame without allocating.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/presentation/models/in_game_hud_models.h"
#include "client/core/app/mono_base.h"
#include "engine/particles/particles.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
}

namespace Ludra {

class EffectController;
class LudraImageCustom;
class InGameCommandTargetArrowModel;

class InGameTargetCursorView : public Zel::Common::MonoBase {
 public:
  static constexpr float RotationSpeed = 180.0f;  // degrees per second
  static constexpr float LoopScale = 1.2f;
  static constexpr float LoopScaleHalfDuration = 0.25f;
  static constexpr float SelectedEffectTime = 1.0f;
  static constexpr float TrackingHeight = 0.05f;

  engine::Steps InitializeEnumerator(bool isPlayer);
  void InitializeAnimation();
  void StartLoopAnimation();
  void StopLoopAnimation() { InitializeAnimation(); }
  engine::Steps PlaySelectedAnimation(bool shouldFadeOut);
  engine::Steps SelectedAnimation(bool shouldFadeOut);
  engine::Steps StartDisappearAnimation();
  void StopDisappearAnimation();
  void InitializeScale();
  void StopLoopScalingSequence();
  void SetTrackingTarget(engine::Transform* target) { trackingTarget = target; }
  engine::Transform* Root() const { return root; }
  // Loads the effect template at the key for this object and hands its instance under the root
  // (null when the load failed).
  engine::Steps LoadCursorObjectEnumerator(std::string assetKey, std::function<void(engine::GameObject*)> callback);
  engine::Steps StartScaleAnimation(engine::ParticleSystem* particleSystem, float toScale, float duration, float delay);

  bool IsLoopAnimationPlaying() const { return loopScalingSequence.IsActive(); }
  // "hidden", "pulsing", "fading" (the chosen effects' second runs) or "still".
  const char* State() const;
  float RotationAngle() const { return rotationAngle; }
  void SetRotationAngle(float angle) { rotationAngle = angle; }

  engine::Transform* root = nullptr;
  EffectController* loopRotationObject = nullptr;
  engine::ParticleSystem* loopRotationParticle = nullptr;
  EffectController* lockedAnimationObject = nullptr;
  engine::ParticleSystem* lockedAnimationParticle = nullptr;
  EffectController* loopRotationDisappearObject = nullptr;
  engine::ParticleSystem* loopRotationDisappearParticle = nullptr;
  engine::Transform* trackingTarget = nullptr;
  engine::tween::Sequence loopScalingSequence;

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // Stores the instance and picks its turning particle; false when it is missing.
  bool TakeEffect(engine::GameObject* instance, const char* effectName, EffectController*& object,
                  engine::ParticleSystem*& particle);
  void TurnParticle(EffectController* object, engine::ParticleSystem* particle);

  engine::Coroutine selectedAnimationCoroutine;
  engine::Coroutine disappearAnimationCoroutine;
  float rotationAngle = 0;
  std::vector<engine::Particle> particleArray;
  engine::Coroutine loopRotationDisappearDisposable;
  engine::Coroutine lockedAnimationDisposable;
};

class InGameTargetCursorPresenter : public Zel::Common::MonoBase {
 public:
  engine::Steps InitializeEnumerator(bool isPlayer);
  void InitializeAnimation() { view->InitializeAnimation(); }
  void StartLoopAnimation() { view->StartLoopAnimation(); }
  void StopLoopAnimation() { view->StopLoopAnimation(); }
  engine::Steps PlaySelectedAnimation(bool shouldFadeOut) { return view->PlaySelectedAnimation(shouldFadeOut); }
  const std::shared_ptr<InGameTargetCursorModel>& Model() const { return model; }

  InGameTargetCursorView* view = nullptr;
  std::shared_ptr<InGameTargetCursorModel> model;
};

// The bouncing arrow over the player unit whose command is being chosen.
class InGameCommandTargetArrowView : public engine::MonoBehaviour {
 public:
  static constexpr float JumpHeight = 40.0f;
  static constexpr float JumpDuration = 0.4f;
  void ShowTargetArrow();
  void HideTargetArrow();

  engine::CanvasGroup* canvasGroup = nullptr;
  LudraImageCustom* arrow = nullptr;
  engine::tween::Sequence jumpSequence;

 protected:
  void OnDestroy() override;
};

class InGameCommandTargetArrowPresenter : public engine::MonoBehaviour {
 public:
  void Initialize();
  void ShowTargetArrow() { view->ShowTargetArrow(); }
  void HideTargetArrow() { view->HideTargetArrow(); }

  InGameCommandTargetArrowView* view = nullptr;
  std::shared_ptr<InGameCommandTargetArrowModel> model;
};

}  // namespace Ludra
