#pragma once
// A light image that pulses to draw the eye (the tutorial's focus light): it grows from its own
// scale while fading out, jumps back and repeats for as long as the component is enabled.
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/tween/tween.h"

namespace Ludra {

class ImageFocusAnimation : public engine::MonoBehaviour {
 public:
  ImageFocusAnimation() = default;
  ImageFocusAnimation(const ImageFocusAnimation& o)
      : engine::MonoBehaviour(o), _tutorialLight(o._tutorialLight), _scaler(o._scaler), _duration(o._duration), _ease(o._ease) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_tutorialLight); }

  void StartAnimation();
  void StopAnimation();
  void Initialize();
  void OnEnable() override { StartAnimation(); }
  void OnDisable() override { StopAnimation(); }
  void OnDestroy() override { KillSequence(); }

  engine::Ref<LudraImageCustom> _tutorialLight;
  float _scaler = 1.2f;
  float _duration = 1.0f;
  engine::tween::Ease _ease = engine::tween::Ease::Linear;

 private:
  engine::Steps StartAnimationCore();
  void SetLightAlpha(float a);
  void KillSequence();
  engine::tween::Sequence _tutorialLightSequence;
};

}  // namespace Ludra
