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

}  // namespace Zel::Common::FloatFn
