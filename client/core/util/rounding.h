#pragma once
// The one helper for each kind of rounding the client uses. Every rounding in the client goes
// through these, so that the kind is always the one stated (never std::round by habit).
#include <cmath>

namespace Zel::Common::Rounding {

// Halves away from zero: 2.5 -> 3, -2.5 -> -3.
inline double HalfAwayFromZero(double v) { return std::round(v); }
inline float HalfAwayFromZero(float v) { return std::round(v); }
// Halves to even (banker's rounding): 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
inline double HalfToEven(double v) { return std::nearbyint(v); }  // the default FE_TONEAREST mode
inline float HalfToEven(float v) { return std::nearbyint(v); }
// Halves toward positive infinity: floor(v + 0.5), so 2.5 -> 3 and -2.5 -> -2.
inline double HalfUp(double v) { return std::floor(v + 0.5); }
inline float HalfUp(float v) { return std::floor(v + 0.5f); }
// Toward negative infinity / toward positive infinity / toward zero.
inline double Floor(double v) { return std::floor(v); }
inline float Floor(float v) { return std::floor(v); }
inline double Ceil(double v) { return std::ceil(v); }
inline float Ceil(float v) { return std::ceil(v); }
inline double Truncate(double v) { return std::trunc(v); }
inline float Truncate(float v) { return std::trunc(v); }

}  // namespace Zel::Common::Rounding
