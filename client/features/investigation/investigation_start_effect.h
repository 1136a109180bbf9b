#pragma once
// The effect as a party sets out: the characters' still images in an animated frame, ended once
// the frame's animator has played its end state through; and the small view that slides one
// character's image in.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/anim/animator.h"
#include "engine/component.h"
#include "engine/tween/tween.h"

namespace Ludra {

class InvestigationStartEffect : public engine::MonoBehaviour {
 public:
  // The party formation's effect: one state, played once, past its sound at 0.4 s.
  static constexpr const char* EndStateName = "InvestigationStartEffect";
  static constexpr float EffectSeconds = 1.5f;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::GameObject> _root;
  std::vector<engine::Ref<engine::GameObject>> _placeRoots;
  std::vector<engine::Ref<LudraImageCustom>> _characterImages, _shadowImages;
  std::string _endStateName;

  // The image of each variation: the medium image for more than two characters, else the full one.
  static std::vector<std::string> ImagePaths(const std::vector<int32_t>& variationIds);
  // Downloads the images with the loading screen and bar; ends when that ends.
  static engine::Steps LoadAsset(std::vector<int32_t> variationIds);
  // Everything hidden, then the images shown and the effect played until its end state has run
  // once; then hidden again and `onComplete`.
  void StartEffect(std::vector<int32_t> variationIds, std::function<void()> onComplete);
  void EndAnimation();
  // The asset keys last asked for, by place (what the images load).
  const std::vector<std::string>& LoadedImages() const { return loaded_; }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void StartAniamtion(const std::vector<int32_t>& variationIds);
  engine::Steps MotionEnumerator(std::vector<int32_t> variationIds, std::function<void()> onComplete);
  std::vector<std::string> loaded_;
};

class InvestigationStartEffectView : public engine::MonoBehaviour {
 public:
  float _slideDuration = 0.1f;
  engine::tween::Ease _ease = engine::tween::Ease::Linear;
  engine::Ref<LudraImageCustom> _stillImage;
  std::string StillImageKey;
  // Hidden, the unit's medium image loaded and moved right by its own width.
  void Setup(int32_t unitId, std::function<void()> endAction);
  // Shown and slid back to x = 0 within the slide duration; the end action runs at the end (at
  // once, with an error, when the view has no still image).
  void StartAnimation();
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  std::function<void()> endAction_;
  engine::tween::Tween slide_;
};

}  // namespace Ludra
