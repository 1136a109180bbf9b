#include "client/battle/rules/battle_arithmetic.h"

#include <mpfr.h>

#include <charconv>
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
  double r = std::pow(static_cast<double>(x), static_cast<double>(y));
  // Zero, infinities and NaN are exact special cases of pow; values at the edge of the float
  // range are left to the exact route.
  if (r == 0.0 || std::isnan(r) || std::isinf(r)) return static_cast<float>(r);
  float f = static_cast<float>(r);
  if (std::isinf(f) || std::fabs(r) < static_cast<double>(std::numeric_limits<float>::min())) return ExactPowF(x, y);
  // The float boundary nearest to r is the midpoint between f and its neighbour on r's side.
  float neighbour = r > static_cast<double>(f) ? std::nextafter(f, std::numeric_limits<float>::infinity())
                                               : std::nextafter(f, -std::numeric_limits<float>::infinity());
  double midpoint = (static_cast<double>(f) + static_cast<double>(neighbour)) / 2.0;  // exact in double
  double ulp = std::nextafter(std::fabs(r), std::numeric_limits<double>::infinity()) - std::fabs(r);
  if (std::fabs(r - midpoint) > 2.0 * ulp) return f;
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
