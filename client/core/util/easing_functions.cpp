#include "client/core/util/easing_functions.h"

#include "client/core/util/float_functions.h"

namespace Zel::Common {
namespace {

using engine::Vector3;
using namespace FloatFn;

// S + D * f, with f computed once per call from the progress.
Vector3 Along(const Vector3& s, const Vector3& d, float f) { return s + d * f; }

template <class Fn>
Vector3 PerComponent(const Vector3& s, const Vector3& e, Fn fn) {
  return {fn(s.x, e.x), fn(s.y, e.y), fn(s.z, e.z)};
}

}  // namespace

using V = engine::Vector3;

V EasingFunctions::CalculateEase(PresetEase ease, float val) { return CalculateEase(ease, V::zero(), V::one(), val); }

V EasingFunctions::CalculateEase(PresetEase ease, const V& s, const V& e, float v) {
  switch (ease) {
    case PresetEase::Linear: return Liner(s, e, v);
    case PresetEase::InSine: return InSine(s, e, v);
    case PresetEase::OutSine: return OutSine(s, e, v);
    case PresetEase::InOutSine: return InOutSine(s, e, v);
    case PresetEase::InQuad: return InQuad(s, e, v);
    case PresetEase::OutQuad: return OutQuad(s, e, v);
    case PresetEase::InOutQuad: return InOutQuad(s, e, v);
    case PresetEase::InCubic: return InCubic(s, e, v);
    case PresetEase::OutCubic: return OutCubic(s, e, v);
    case PresetEase::InOutCubic: return InOutCubic(s, e, v);
    case PresetEase::InQuart: return InQuart(s, e, v);
    case PresetEase::OutQuart: return OutQuart(s, e, v);
    case PresetEase::InOutQuart: return InOutQuart(s, e, v);
    case PresetEase::InQuint: return InQuint(s, e, v);
    case PresetEase::OutQuint: return OutQuint(s, e, v);
    case PresetEase::InOutQuint: return InOutQuint(s, e, v);
    case PresetEase::InExpo: return InExpo(s, e, v);
    case PresetEase::OutExpo: return OutExpo(s, e, v);
    case PresetEase::InOutExpo: return InOutExpo(s, e, v);
    case PresetEase::InCirc: return InCirc(s, e, v);
    case PresetEase::OutCirc: return OutCirc(s, e, v);
    case PresetEase::InOutCirc: return InOutCirc(s, e, v);
    case PresetEase::InElastic: return InElastic(s, e, v);
    case PresetEase::OutElastic: return OutElastic(s, e, v);
    case PresetEase::InOutElastic: return InOutElastic(s, e, v);
    case PresetEase::InBack: return InBack(s, e, v);
    case PresetEase::OutBack: return OutBack(s, e, v);
    case PresetEase::InOutBack: return InOutBack(s, e, v);
    case PresetEase::InBounce: return InBounce(s, e, v);
    case PresetEase::OutBounce: return OutBounce(s, e, v);
    case PresetEase::InOutBounce: return InOutBounce(s, e, v);
    case PresetEase::Unset: break;
  }
  return V::zero();
}

V EasingFunctions::Liner(const V& s, const V& e, float v) { return V::Lerp(s, e, v); }
V EasingFunctions::InSine(const V& s, const V& e, float v) {
  V d = e - s;
  return s + d - d * Cos(v * (kPi / 2));
}
V EasingFunctions::OutSine(const V& s, const V& e, float v) { return Along(s, e - s, Sin(v * (kPi / 2))); }
V EasingFunctions::InOutSine(const V& s, const V& e, float v) { return s - (e - s) / 2 * (Cos(kPi * v) - 1); }
V EasingFunctions::InQuad(const V& s, const V& e, float v) { return Along(s, e - s, v * v); }
V EasingFunctions::OutQuad(const V& s, const V& e, float v) { return s - (e - s) * (v * (v - 2)); }
V EasingFunctions::InOutQuad(const V& s, const V& e, float v) {
  V h = (e - s) / 2;
  float u = 2 * v;
  if (u < 1) return s + h * (u * u);
  float w = u - 1;
  return s - h * (w * (w - 2) - 1);
}
V EasingFunctions::InCubic(const V& s, const V& e, float v) { return Along(s, e - s, v * v * v); }
V EasingFunctions::OutCubic(const V& s, const V& e, float v) {
  float w = v - 1;
  return Along(s, e - s, w * w * w + 1);
}
V EasingFunctions::InOutCubic(const V& s, const V& e, float v) {
  V h = (e - s) / 2;
  float u = 2 * v;
  if (u < 1) return s + h * (u * u * u);
  float w = u - 2;
  return s + h * (w * w * w + 2);
}
V EasingFunctions::InQuart(const V& s, const V& e, float v) { return Along(s, e - s, v * v * v * v); }
V EasingFunctions::OutQuart(const V& s, const V& e, float v) {
  float w = v - 1;
  return s - (e - s) * (w * w * w * w - 1);
}
V EasingFunctions::InOutQuart(const V& s, const V& e, float v) {
  V h = (e - s) / 2;
  float u = 2 * v;
  if (u < 1) return s + h * (u * u * u * u);
  float w = u - 2;
  return s - h * (w * w * w * w - 2);
}
V EasingFunctions::InQuint(const V& s, const V& e, float v) { return Along(s, e - s, v * v * v * v * v); }
V EasingFunctions::OutQuint(const V& s, const V& e, float v) {
  float w = v - 1;
  return Along(s, e - s, w * w * w * w * w + 1);
}
V EasingFunctions::InOutQuint(const V& s, const V& e, float v) {
  V h = (e - s) / 2;
  float u = 2 * v;
  if (u < 1) return s + h * (u * u * u * u * u);
  float w = u - 2;
  return s + h * (w * w * w * w * w + 2);
}
V EasingFunctions::InExpo(const V& s, const V& e, float v) { return Along(s, e - s, Pow(2, 10 * (v - 1))); }
V EasingFunctions::OutExpo(const V& s, const V& e, float v) { return Along(s, e - s, 1 - Pow(2, -10 * v)); }
V EasingFunctions::InOutExpo(const V& s, const V& e, float v) {
  V h = (e - s) / 2;
  float u = 2 * v;
  if (u < 1) return s + h * Pow(2, 10 * (u - 1));
  return s + h * (2 - Pow(2, -10 * (u - 1)));
}
V EasingFunctions::InCirc(const V& s, const V& e, float v) { return s - (e - s) * (Sqrt(1 - v * v) - 1); }
V EasingFunctions::OutCirc(const V& s, const V& e, float v) {
  float w = v - 1;
  return Along(s, e - s, Sqrt(1 - w * w));
}
V EasingFunctions::InOutCirc(const V& s, const V& e, float v) {
  V h = (e - s) / 2;
  float u = 2 * v;
  if (u < 1) return s - h * (Sqrt(1 - u * u) - 1);
  float w = u - 2;
  return s + h * (Sqrt(1 - w * w) + 1);
}
V EasingFunctions::InElastic(const V& s, const V& e, float v) {
  return PerComponent(s, e, [v](float a, float b) { return InElasticCalculation(a, b, v); });
}
V EasingFunctions::OutElastic(const V& s, const V& e, float v) {
  return PerComponent(s, e, [v](float a, float b) { return OutElasticCalculation(a, b, v); });
}
V EasingFunctions::InOutElastic(const V& s, const V& e, float v) {
  return PerComponent(s, e, [v](float a, float b) { return InOutElasticCalculation(a, b, v); });
}
V EasingFunctions::InBack(const V& s, const V& e, float v) { return Along(s, e - s, v * v * (2.70158f * v - 1.70158f)); }
V EasingFunctions::OutBack(const V& s, const V& e, float v) {
  float w = v - 1;
  return Along(s, e - s, w * w * (2.70158f * w + 1.70158f) + 1);
}
V EasingFunctions::InOutBack(const V& s, const V& e, float v) {
  V h = (e - s) / 2;
  float u = 2 * v;
  if (u < 1) return s + h * (u * u * (3.5949094f * u - 2.5949094f));
  float w = u - 2;
  return s + h * (w * w * (3.5949094f * w + 2.5949094f) + 2);
}
V EasingFunctions::InBounce(const V& s, const V& e, float v) {
  V d = e - s;
  return s + d - OutBounce(V::zero(), d, 1 - v);
}
V EasingFunctions::OutBounce(const V& s, const V& e, float v) { return Along(s, e - s, BounceFactor(v, false)); }
V EasingFunctions::InOutBounce(const V& s, const V& e, float v) {
  V d = e - s;
  if (v < 0.5f) return s + InBounce(V::zero(), d, 2 * v) * 0.5f;
  return s + d * 0.5f + OutBounce(V::zero(), d, 2 * v - 1) * 0.5f;
}

float EasingFunctions::InElasticCalculation(float s, float e, float t) {
  if (t == 0) return s;
  if (t == 1) return e;
  float a = e - s;
  return s - a * Pow(2, 10 * (t - 1)) * Sin((t - 1 - 0.075f) * kTwoPi / 0.3f);
}
float EasingFunctions::OutElasticCalculation(float s, float e, float t) {
  if (t == 0) return s;
  if (t == 1) return e;
  float a = e - s;
  return s + a + a * Pow(2, -10 * t) * Sin((t - 0.075f) * kTwoPi / 0.3f);
}
float EasingFunctions::InOutElasticCalculation(float s, float e, float t) {
  if (t == 0) return s;
  if (2 * t == 2) return e;
  float a = e - s;
  float u = 2 * t - 1;
  float angle = (u - 0.075f) * kTwoPi / 0.3f;
  if (2 * t < 1) return s - 0.5f * a * Pow(2, 10 * u) * Sin(angle);
  return s + a + 0.5f * a * Pow(2, -10 * u) * Sin(angle);
}

}  // namespace Zel::Common
