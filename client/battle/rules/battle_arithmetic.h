#pragma once
// The arithmetic every battle rule goes through, so that two copies of the client built from this
// source compute the same bits: co-op peers each calculate every command result themselves and
// compare them.
//  - Float and double to integer conversions truncate toward zero and saturate: NaN gives 0, a value
//    beyond the range gives the nearest bound. A bare static_cast of such a value is undefined.
//  - Powers are correctly rounded. libm's pow may differ in the last bit between processors, so a
//    result that lies close to a rounding boundary is recomputed exactly (MPFR).
//  - The percent text of a chance test is the C locale's 7-significant-digit general form.
#include <cstdint>
#include <string>

namespace Ludra {

struct BattleArithmetic {
  static int32_t ToInt32(float v);
  static int32_t ToInt32(double v);
  static int64_t ToInt64(float v);
  static int64_t ToInt64(double v);

  // x^y in single precision, correctly rounded (halves to even).
  static float PowF(float x, float y);
  // The exact route of PowF alone (MPFR at 24 bits), which the fast route must always agree with.
  static float PowFExact(float x, float y);
  // x^y in double precision, correctly rounded.
  static double PowD(double x, double y);

  // printf "%.7G" in the C locale: 7 significant digits, trailing zeros and point dropped, fixed
  // notation for decimal exponents -4 to 6, else an exponent ("1.5E-05").
  static std::string FormatGeneral7(float v);
  // The number of decimals of v's 7-significant-digit value written without an exponent
  // (12.5 -> 1, 50 -> 0, 1.5E-05 -> 6); trailing zeros do not count.
  static int32_t FixedDecimals7(float v);
};

}  // namespace Ludra
