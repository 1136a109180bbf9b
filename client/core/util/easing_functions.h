#pragma once
// The easing curves of the presentation components (the in-game fader, the camera shake):
// each interpolates a vector from a start to an end by a progress value, in single precision.
// They follow the usual Penner equations with duration 1, with these deliberate differences:
// only the linear curve clamps its progress; OutExpo has no special case at 1 (it ends at
// start + change * 0.99902344); the elastic curves end exactly on start and end at 0 and 1 and
// the in-out elastic keeps the period 0.3; the third bounce band is compared in double precision.
#include "engine/math.h"
#include "engine/tween/ease.h"

namespace Zel::Common {

// The curves are numbered as the tween library numbers its eases; the content stores that number.
using PresetEase = engine::tween::Ease;

class EasingFunctions {
 public:
  using Vector3 = engine::Vector3;
  // CalculateEase(ease, (0,0,0), (1,1,1), val).
  static Vector3 CalculateEase(PresetEase ease, float val);
  // The zero vector for Unset and for any value outside 1..31.
  static Vector3 CalculateEase(PresetEase ease, const Vector3& start, const Vector3& end, float val);

  static Vector3 Liner(const Vector3& s, const Vector3& e, float v);
  static Vector3 InSine(const Vector3& s, const Vector3& e, float v);
  static Vector3 OutSine(const Vector3& s, const Vector3& e, float v);
  static Vector3 InOutSine(const Vector3& s, const Vector3& e, float v);
  static Vector3 InQuad(const Vector3& s, const Vector3& e, float v);
  static Vector3 OutQuad(const Vector3& s, const Vector3& e, float v);
  static Vector3 InOutQuad(const Vector3& s, const Vector3& e, float v);
  static Vector3 InCubic(const Vector3& s, const Vector3& e, float v);
  static Vector3 OutCubic(const Vector3& s, const Vector3& e, float v);
  static Vector3 InOutCubic(const Vector3& s, const Vector3& e, float v);
  static Vector3 InQuart(const Vector3& s, const Vector3& e, float v);
  static Vector3 OutQuart(const Vector3& s, const Vector3& e, float v);
  static Vector3 InOutQuart(const Vector3& s, const Vector3& e, float v);
  static Vector3 InQuint(const Vector3& s, const Vector3& e, float v);
  static Vector3 OutQuint(const Vector3& s, const Vector3& e, float v);
  static Vector3 InOutQuint(const Vector3& s, const Vector3& e, float v);
  static Vector3 InExpo(const Vector3& s, const Vector3& e, float v);
  static Vector3 OutExpo(const Vector3& s, const Vector3& e, float v);
  static Vector3 InOutExpo(const Vector3& s, const Vector3& e, float v);
  static Vector3 InCirc(const Vector3& s, const Vector3& e, float v);
  static Vector3 OutCirc(const Vector3& s, const Vector3& e, float v);
  static Vector3 InOutCirc(const Vector3& s, const Vector3& e, float v);
  static Vector3 InElastic(const Vector3& s, const Vector3& e, float v);
  static Vector3 OutElastic(const Vector3& s, const Vector3& e, float v);
  static Vector3 InOutElastic(const Vector3& s, const Vector3& e, float v);
  static Vector3 InBack(const Vector3& s, const Vector3& e, float v);
  static Vector3 OutBack(const Vector3& s, const Vector3& e, float v);
  static Vector3 InOutBack(const Vector3& s, const Vector3& e, float v);
  static Vector3 InBounce(const Vector3& s, const Vector3& e, float v);
  static Vector3 OutBounce(const Vector3& s, const Vector3& e, float v);
  static Vector3 InOutBounce(const Vector3& s, const Vector3& e, float v);

  static float InElasticCalculation(float start, float end, float val);
  static float OutElasticCalculation(float start, float end, float val);
  static float InOutElasticCalculation(float start, float end, float val);
};

}  // namespace Zel::Common
