/*
 * Turns linear progress into eased progress with closed-form curves, one switch case per ease.
 * Evaluate keeps no state, so a result depends only on its two arguments. Progress is not clamped,
 * and the in-out cases double it and join two half-height curves at 0.5. The bounce eases all go
 * through one helper, which is mirrored or halved as needed.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace engine::tween {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness, each shifted to its own low point and raised so that
// neighbours meet at 1. For t = 0.5 the second applies: t becomes about -0.0455, giving 0.015625 +
// 0.75 = 0.765625.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // Must precede the switch, where Unset would otherwise reach the default and ease linearly.
  if (ease == Ease::Unset) ease = kDefaultEase;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return -std::cos(t * kHalfPi) + 1;
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: {
      t *= 2;
      if (t < 1) return 0.5f * t * t;
      t -= 1;
      return -0.5f * (t * (t - 2) - 1);
    }
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      t -= 1;
      return t * t * t + 1;
    }
    case Ease::InOutCubic: {
      t *= 2;
      if (t < 1) return 0.5f * t * t * t;
      t -= 2;
      return 0.5f * (t * t * t + 2);
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      t -= 1;
      // An even power drops the sign of the shifted t, so the curve is negated here; the cubic and
      // quintic cases add instead.
      return -(t * t * t * t - 1);
    }
    case Ease::InOutQuart: {
      t *= 2;
      if (t < 1) return 0.5f * t * t * t * t;
      t -= 2;
      return -0.5f * (t * t * t * t - 2);
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      t -= 1;
      return t * t * t * t * t + 1;
    }
    case Ease::InOutQuint: {
      t *= 2;
      if (t < 1) return 0.5f * t * t * t * t * t;
      t -= 2;
      return 0.5f * (t * t * t * t * t + 2);
    }
    // The power alone gives 2^-10 at t = 0, so the exact endpoint is returned separately.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return t == 1 ? 1 : -std::pow(2.0f, -10 * t) + 1;
    case Ease::InOutExpo: {
      if (t == 0) return 0;
      if (t == 1) return 1;
      t *= 2;
      if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
      t -= 1;
      return 0.5f * (-std::pow(2.0f, -10 * t) + 2);
    }
    // Progress beyond 1 makes the root's argument negative and the result NaN.
    case Ease::InCirc: return -(std::sqrt(1 - t * t) - 1);
    case Ease::OutCirc: {
      t -= 1;
      return std::sqrt(1 - t * t);
    }
    case Ease::InOutCirc: {
      t *= 2;
      if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
      t -= 2;
      return 0.5f * (std::sqrt(1 - t * t) + 1);
    }
    case Ease::InElastic: {
      if (t == 0) return 0;
      if (t == 1) return 1;
      // The quarter-period shift s puts the sine at -1 when the shifted t is 0, so the curve
      // arrives at exactly 1.
      const float p = 0.3f, s = p / 4;
      t -= 1;
      return -(std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
    }
    case Ease::OutElastic: {
      if (t == 0) return 0;
      if (t == 1) return 1;
      const float p = 0.3f, s = p / 4;
      return std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
    }
    case Ease::InOutElastic: {
      if (t == 0) return 0;
      t *= 2;
      // Tests 2 because t is already doubled.
      if (t == 2) return 1;
      const float p = 0.3f * 1.5f, s = p / 4;
      t -= 1;
      if (t < 0) return -0.5f * (std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
      return std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1;
    }
    // Negative early on: t = 0.5 gives about -0.088.
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      t -= 1;
      return t * t * ((kBack + 1) * t + kBack) + 1;
    }
    case Ease::InOutBack: {
      const float s = kBack * 1.525f;
      t *= 2;
      if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
      t -= 2;
      return 0.5f * (t * t * ((s + 1) * t + s) + 2);
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      // For t = 0.25 this is (1 - 0.765625) * 0.5, about 0.117.
      if (t < 0.5f) return (1 - OutBounce(1 - t * 2)) * 0.5f;
      return OutBounce(t * 2 - 1) * 0.5f + 0.5f;
    default: return t;
  }
}

}  // namespace engine::tween
