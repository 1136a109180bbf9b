#pragma once
// The one place that holds the times, delays and curves of the game's standard UI animations
// (popup frames, list entries, button press, icon blink). Created from the template
// "UiAnimationManager"; its data objects start with the values of a new data object.
#include <string>

#include "client/core/app/zel_singleton.h"
#include "engine/anim/animation_curve.h"
#include "engine/math.h"

namespace Ludra {

inline engine::AnimationCurve LinearCurve() { return engine::AnimationCurve::Linear(0, 0, 1, 1); }

struct UiAnimationButtonData {
  float Time = 0;
  engine::Vector2 Scale;
  engine::AnimationCurve ScaleInCurve = LinearCurve();
  engine::AnimationCurve ScaleOutCurve = LinearCurve();
};

struct UiAnimationPopupData {
  float FrameAnimationTime = 0.05f;
  engine::AnimationCurve FrameAnimationCurve = LinearCurve();
  float FrameCloseDelayTime = 0.15f;
  float BackgroundWidthAnimationTime = 0.05f;
  engine::AnimationCurve BackgroundWidthAnimationCurve = LinearCurve();
  float BackgroundHeightAnimationTime = 0.05f;
  engine::AnimationCurve BackgroundHeightAnimationCurve = LinearCurve();
  float BackgroundHeightOpenDelayTime = 0.05f;
  float BackgroundHeightCloseDelayTime = 0;
  float InnerAlphaAnimationTime = 0;
  engine::AnimationCurve InnerAlphaAnimationCurve = LinearCurve();
  float InnerOpenDelayTime = 0.1f;
};

struct UiAnimationScrollViewData {
  float StepwiseRightAnimFirstPositionX = 200;
  float StepwiseRightAnimDelayTime = 0.05f;
  float StepwiseRightAnimTime = 0.3f;
  engine::AnimationCurve StepwiseRightAnimMoveCurve = LinearCurve();
  engine::AnimationCurve StepwiseRightAnimFadeCurve = LinearCurve();
  float RightAnimFirstPositionX = 100;
  float RightAnimTime = 0.15f;
  float RightAnimFadeTime = 0.4f;
  engine::AnimationCurve RightAnimMoveCurve = LinearCurve();
  engine::AnimationCurve RightAnimFadeCurve = LinearCurve();
};

struct UiAnimationIconData {
  engine::AnimationCurve EventBonusAlphaCurve = LinearCurve();
};

// The tuning of the battle result groups' slide and fade (a data asset set in the editor; these
// are a new asset's values).
struct InGameResultAnimationDataScriptableObject {
  float MoveTime = 1;
  engine::AnimationCurve MoveInCurve = LinearCurve();
  engine::AnimationCurve MoveOutCurve = LinearCurve();
  float FadeTime = 1;
  engine::AnimationCurve FadeInCurve = LinearCurve();
  engine::AnimationCurve FadeOutCurve = LinearCurve();
  // The alpha a fade in starts from and a fade out goes to.
  float FadeFirstAlpha = 0.3f;
};

class UiAnimationManager : public Zel::Common::Zel_SingletonBehaviour<UiAnimationManager> {
 public:
  static constexpr float ZoomAlphaTransitionTime = 0.5f;
  static constexpr float AlphaTransitionTime = 0.16f;
  static inline float AnimationTransitionTime = 0.33f;
  static inline engine::Vector3 HeaderHidePosition{0, 10, 0};
  static inline engine::Vector3 FooterHidePosition{0, -10, 0};
  static inline engine::Vector3 FooterShowPosition{0, 12, 0};
  static inline engine::Vector3 BannerShowPosition{515, -200, 0};
  static inline engine::Vector3 BannerHidePostion{515, -190, 0};

  UiAnimationButtonData ButtonData;
  UiAnimationPopupData PopupData;
  UiAnimationScrollViewData ScrollViewData;
  UiAnimationIconData IconData;
  // The battle result animation asset.
  InGameResultAnimationDataScriptableObject InGameResultAnimationData;

 protected:
  std::string PrefabPath() const override { return "UiAnimationManager"; }
};

}  // namespace Ludra
