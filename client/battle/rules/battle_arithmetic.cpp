#include "client/battle/rules/battle_arithmetic.h"

#include <mpfr.h>

#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>

namespace Ludra {

namespace {
template <class I, class F>
I Saturate(F value) {
  double v = static_cast<double>(value);
  if (std::isnan(v)) return 0;
  // 2^(bits-1) is exact in double; a truncation of anything at or beyond it does not fit.
  constexpr double limit = static_cast<double>(std::numeric_limits<I>::max()) + 1.0;
  if (v >= limit) return std::numeric_limits<I>::max();
  if (v <= -limit) return std::numeric_limits<I>::min();  // -2^(bits-1) itself is the bound
  return static_cast<I>(v);
}

// Keeps MPFR's exponent range as it was found, so that a float computation cannot change a
// later double one.
class ExponentRange {
 public:
  ExponentRange(mpfr_exp_t emin, mpfr_exp_t emax) : oldMin_(mpfr_get_emin()), oldMax_(mpfr_get_emax()) {
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
  }
  ~ExponentRange() {
    mpfr_set_emin(oldMin_);
    mpfr_set_emax(oldMax_);
  }
  ExponentRange(const ExponentRange&) = delete;
  ExponentRange& operator=(const ExponentRange&) = delete;

 private:
  mpfr_exp_t oldMin_, oldMax_;
};

float ExactPowF(float x, float y) {
  // IEEE single: 24-bit significand; with MPFR's [0.5, 1) significands the smallest subnormal
  // 2^-149 has exponent -148 and the largest finite value exponent 128.
  ExponentRange range(-148, 128);
  mpfr_t a, b, r;
  mpfr_inits2(24, a, b, r, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_flt(a, x, MPFR_RNDN);
  mpfr_set_flt(b, y, MPFR_RNDN);
  int t = mpfr_pow(r, a, b, MPFR_RNDN);
  t = mpfr_check_range(r, t, MPFR_RNDN);
  mpfr_subnormalize(r, t, MPFR_RNDN);
  float out = mpfr_get_flt(r, MPFR_RNDN);
  mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr));
  return out;
}
}  // namespace

int32_t BattleArithmetic::ToInt32(float v) { return Saturate<int32_t>(v); }
int32_t BattleArithmetic::ToInt32(double v) { return Saturate<int32_t>(v); }
int64_t BattleArithmetic::ToInt64(float v) { return Saturate<int64_t>(v); }
int64_t BattleArithmetic::ToInt64(double v) { return Saturate<int64_t>(v); }

float BattleArithmetic::PowF(float x, float y) {
  // For a positive finite base the result is exp2(y log2 x) in double: log2 and exp2 are each
  // within an ulp on every processor, so with |y log2 x| below 2^8 (anything a float can hold)
  // the value is within 2^-43 of the true power. The margin below is 2^-40.
  double r;
  double margin;
  if (x > 0.0f && std::isfinite(x) && std::isfinite(y)) {
    double e = static_cast<double>(y) * std::log2(static_cast<double>(x));
    if (std::fabs(e) > 200.0) return ExactPowF(x, y);
    r = std::exp2(e);
    margin = 0x1p-40;
  } else {
    r = std::pow(static_cast<double>(x), static_cast<double>(y));
    margin = 0x1p-51;  // at least two double ulps of r
  }
  // Zero, infinities and NaN are exact special cases of pow; values at the edges of the float
  // range (subnormal, near overflow) are left to the exact route.
  if (r == 0.0 || std::isnan(r) || std::isinf(r)) return static_cast<float>(r);
  double magnitude = std::fabs(r);
  if (magnitude < static_cast<double>(std::numeric_limits<float>::min()) || magnitude > 3.0e38) return ExactPowF(x, y);
  float f = static_cast<float>(r);
  // The float boundary nearest to r is the midpoint between f and its neighbour on r's side; the
  // neighbour is one step of f's bit pattern in magnitude.
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  bits = magnitude > std::fabs(static_cast<double>(f)) ? bits + 1 : bits - 1;
  float neighbour;
  std::memcpy(&neighbour, &bits, sizeof neighbour);
  double midpoint = (static_cast<double>(f) + static_cast<double>(neighbour)) / 2.0;  // exact in double
  // A wider margin only sends more cases the exact way.
  if (std::fabs(r - midpoint) > magnitude * margin) return f;
  return ExactPowF(x, y);
}

float BattleArithmetic::PowFExact(float x, float y) { return ExactPowF(x, y); }

double BattleArithmetic::PowD(double x, double y) {
  ExponentRange range(-1073, 1024);
  mpfr_t a, b, r;
  mpfr_inits2(53, a, b, r, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(a, x, MPFR_RNDN);
  mpfr_set_d(b, y, MPFR_RNDN);
  int t = mpfr_pow(r, a, b, MPFR_RNDN);
  t = mpfr_check_range(r, t, MPFR_RNDN);
  mpfr_subnormalize(r, t, MPFR_RNDN);
  double out = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr));
  return out;
}

std::string BattleArithmetic::FormatGeneral7(float v) {
  // to_chars with a precision follows printf's %g exactly, and never the current locale.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
  std::string s(buf, res.ptr);
  for (char& c : s)
    if (c == 'e') c = 'E';
  if (s == "inf") return "INF";
  if (s == "-inf") return "-INF";
  if (s == "nan" || s == "-nan") return s[0] == '-' ? "-NAN" : "NAN";
  return s;
}

int32_t BattleArithmetic::FixedDecimals7(float v) {
  if (!std::isfinite(v) || v == 0.0f) return 0;
  // d.dddddde±XX: the seven significant digits and the decimal exponent.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 6);
  std::string s(buf, res.ptr);
  size_t e = s.find('e');
  int exponent = std::stoi(s.substr(e + 1));
  std::string mantissa = s.substr(0, e);
  size_t point = mantissa.find('.');
  std::string fraction = point == std::string::npos ? "" : mantissa.substr(point + 1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  int decimals = static_cast<int>(fraction.size()) - exponent;
  return decimals < 0 ? 0 : decimals;
}

}  // namespace Ludra
