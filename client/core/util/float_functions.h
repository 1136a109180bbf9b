#pragma once
// The single-precision maths functions of the presentation code, each evaluated in double
// precision and rounded once to float, so that every build gives the same bits.
#include <cmath>

namespace Zel::Common::FloatFn {

inline float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
inline float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
inline float Sqrt(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }
inline float Pow(float x, float y) { return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y))); }
inline float Acos(float x) { return static_cast<float>(std::acos(static_cast<double>(x))); }
inline float Atan2(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }

inline constexpr float kPi = 3.1415927f;
inline constexpr float kTwoPi = 6.2831855f;

// The bounce factor of the Penner bounce curves at progress u (k = 7.5625). The third band is
// always bounded in double precision; the second only where `secondBandInDouble` says so.
inline float BounceFactor(float u, bool secondBandInDouble) {
  constexpr float k = 7.5625f;
  if (u < 0.36363637f) return k * u * u;
  if (secondBandInDouble ? static_cast<double>(u) < 2.0 / 2.75 : u < 0.72727275f) {
    float w = u - 0.54545456f;
    return k * w * w + 0.75f;
  }
  if (static_cast<double>(u) < 2.5 / 2.75) {
    float w = u - 0.8181818f;
    return k * w * w + 0.9375f;
  }
  float w = u - 0.95454544f;
  return k * w * w + 0.984375f;
}

}  // namespace Zel::Common::FloatFn
