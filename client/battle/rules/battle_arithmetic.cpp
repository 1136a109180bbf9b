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

namespace {
// Double-precision log2 and exp2 of our own, so that the fast route does not depend on how a
// libm rounds: tables and polynomial coefficients come from MPFR once, and every step below is
// a plain IEEE operation (the build keeps contraction off). Both work on 256 log2: the tables
// and coefficients are scaled by powers of two, which changes no rounding and saves a step on
// the critical path. Error bounds are written next to each step (in units of log2 before the
// scaling); PowF turns them into the width of the band around a float midpoint that it hands
// to MPFR.
struct PowTables {
  static constexpr int kBits = 8;  // 256 intervals of [1, 2); steps of 1/256
  static constexpr double kScale = 1 << kBits;
  double logCentre[1 << kBits];   // c = 1 + (i + 0.5) / 256, exact
  double logInverse[1 << kBits];  // 1 / c, rounded
  double logValue[1 << kBits];    // 256 log2(c), rounded
  double expValue[1 << kBits];    // 2^(j / 256), rounded
  double logPoly[4];              // 256 (-1)^(n+1) / (n ln 2), n = 1..4
  double expPoly[3];              // (ln 2 / 256)^n / n!, n = 1..3

  PowTables() {
    ExponentRange range(-1073, 1024);
    mpfr_t t, ln2;
    mpfr_inits2(128, t, ln2, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_log2(ln2, MPFR_RNDN);
    for (int i = 0; i < (1 << kBits); ++i) {
      logCentre[i] = 1.0 + (i + 0.5) / kScale;
      logInverse[i] = 1.0 / logCentre[i];
      mpfr_set_d(t, logCentre[i], MPFR_RNDN);
      mpfr_log2(t, t, MPFR_RNDN);
      logValue[i] = mpfr_get_d(t, MPFR_RNDN) * kScale;
    }
    for (int j = 0; j < (1 << kBits); ++j) {
      mpfr_set_si(t, j, MPFR_RNDN);
      mpfr_div_si(t, t, 1 << kBits, MPFR_RNDN);
      mpfr_exp2(t, t, MPFR_RNDN);
      expValue[j] = mpfr_get_d(t, MPFR_RNDN);
    }
    for (int n = 1; n <= 4; ++n) {
      mpfr_mul_si(t, ln2, n, MPFR_RNDN);
      mpfr_si_div(t, n % 2 ? 1 : -1, t, MPFR_RNDN);
      logPoly[n - 1] = mpfr_get_d(t, MPFR_RNDN) * kScale;
    }
    for (int n = 1; n <= 3; ++n) {
      mpfr_pow_si(t, ln2, n, MPFR_RNDN);
      for (int k = 2; k <= n; ++k) mpfr_div_si(t, t, k, MPFR_RNDN);
      expPoly[n - 1] = std::ldexp(mpfr_get_d(t, MPFR_RNDN), -kBits * n);
    }
    mpfr_clears(t, ln2, static_cast<mpfr_ptr>(nullptr));
  }
};

// Built when the library is loaded, so that the fast route carries no first-use guard.
const PowTables gPowTables;

// 256 log2 of a positive normal float (its bits): 256 (k + log2(c) + log1p(z) / ln 2) with c the
// centre of m's interval and z = (m - c) / c, |z| <= 2^-9. m - c is exact (m has 24
// significant bits, c 9 fractional ones); the series stops after z^4 (the rest is below
// 2^-46.8), the table value is within 2^-54, their sum rounds within 2^-53 and the final k + L
// within half an ulp of the result: |error of log2| <= 2^-46 + 2^-53 |log2 x|.
double Log2OfFloatScaled(uint32_t bits, const PowTables& t) {
  int k = static_cast<int>(bits >> 23) - 127;
  uint32_t mantissa = bits & 0x7fffffu;
  uint64_t one = (uint64_t{1023} << 52) | (uint64_t{mantissa} << 29);
  double m;
  std::memcpy(&m, &one, sizeof m);
  uint32_t i = mantissa >> (23 - PowTables::kBits);
  double z = (m - t.logCentre[i]) * t.logInverse[i];
  const double* a = t.logPoly;
  double z2 = z * z;
  double p = z * a[0] + z2 * ((a[1] + z * a[2]) + z2 * a[3]);
  return static_cast<double>(k * (1 << PowTables::kBits)) + (t.logValue[i] + p);
}

// 2^(s / 256) for |s| < 2^15: 2^q 2^(j/256) 2^(h/256) with |h| <= 1/2. The series of 2^(h/256)
// stops after the cube (the rest is below 2^-42.7 relative), the table value is within 2^-53
// relative and the two last steps round twice: relative error <= 2^-42. Its bits come back in
// `bits` for the midpoint test.
double Exp2Scaled(double s, const PowTables& t, uint64_t& bits) {
  // Round to nearest by the 1.5 * 2^52 shift: no library call, no rounding-mode test. The
  // shifted value's ulp is 1, so its low 52 bits are 2^51 + n.
  constexpr double kShift = 0x1.8p52;
  double shifted = s + kShift;
  double n = shifted - kShift;
  double h = s - n;  // exact
  uint64_t sb;
  std::memcpy(&sb, &shifted, sizeof sb);
  int64_t ni = static_cast<int64_t>(sb & ((uint64_t{1} << 52) - 1)) - (int64_t{1} << 51);
  int64_t q = ni >> PowTables::kBits;  // floor division
  uint32_t j = static_cast<uint32_t>(ni & ((1 << PowTables::kBits) - 1));
  // 2^(j/256) 2^q by its exponent field: normal for the q a float result can have.
  uint64_t eb;
  std::memcpy(&eb, &t.expValue[j], sizeof eb);
  eb += static_cast<uint64_t>(q) << 52;
  double scaled;
  std::memcpy(&scaled, &eb, sizeof scaled);
  const double* b = t.expPoly;
  double h2 = h * h;
  double p = h * b[0] + h2 * (b[1] + h * b[2]);
  double v = scaled + scaled * p;
  std::memcpy(&bits, &v, sizeof bits);
  return v;
}
// Bases that are zero, negative or not finite, and non-finite exponents: double pow, exact for
// every special case, rounded once unless within two double ulps of a float midpoint.
[[gnu::noinline]] float PowFOtherBase(float x, float y) {
  double r = std::pow(static_cast<double>(x), static_cast<double>(y));
  if (r == 0.0 || std::isnan(r) || std::isinf(r)) return static_cast<float>(r);
  double magnitude = std::fabs(r);
  if (magnitude < static_cast<double>(std::numeric_limits<float>::min()) || magnitude > 3.0e38) return ExactPowF(x, y);
  uint64_t bits;
  std::memcpy(&bits, &r, sizeof bits);
  double distance = std::fabs(static_cast<double>(static_cast<int64_t>(bits & ((uint64_t{1} << 29) - 1))) - 0x1p28);
  if (distance > 4.0) return static_cast<float>(r);
  return ExactPowF(x, y);
}
}  // namespace

float BattleArithmetic::PowF(float x, float y) {
  uint32_t xb;
  std::memcpy(&xb, &x, sizeof xb);
  // A positive normal finite base (exponent field 1..254, sign clear) and a finite exponent.
  if (xb - 0x00800000u < 0x7f000000u && std::isfinite(y)) {
    const PowTables& t = gPowTables;
    double yd = static_cast<double>(y);
    double s = yd * Log2OfFloatScaled(xb, t);  // 256 e, e = y log2 x
    // Results from 2^-125.5 to 2^127.5 are normal floats; the edges of the range (subnormal,
    // overflow) are left to the exact route.
    if (!(s > -125.5 * PowTables::kScale && s < 127.5 * PowTables::kScale)) return ExactPowF(x, y);
    uint64_t bits;
    double r = Exp2Scaled(s, t, bits);
    // |error of e| <= |y| (2^-46 + 2^-53 |log2 x|) + 2^-53 |e| <= 2^-46 |y| + 2^-52 |e|; 2^e's
    // relative error is that times ln 2 (< 1) plus 2^-42. Doubled for safety, the relative
    // margin is 2^-45 |y| + 2^-51 |e| + 2^-41, and r, below 2^53 of its own ulps, is never
    // farther than 256 |y| + 4 |e| + 4096 ulps from the true power. (The short series send about
    // one power in 2^16 to MPFR; longer ones cost more time than those fallbacks.)
    // In the float normal range the float grid cuts a double's significand after 24 bits: the
    // low 29 bits say where r lies between two floats, 2^28 being the midpoint. The limit
    // (clamped at 2^28, the largest distance there is: a huge y always goes exact) is worked out
    // beside r, and the distance in integers without a branch: which side of its float r lies
    // on is a coin toss.
    double limitUlps = 256.0 * std::fabs(yd) + (4.0 / PowTables::kScale) * std::fabs(s) + 4096.0;
    limitUlps = limitUlps < 0x1p28 ? limitUlps : 0x1p28;
    int64_t limit = static_cast<int64_t>(limitUlps);
    int64_t d = static_cast<int64_t>(bits & ((uint64_t{1} << 29) - 1)) - (int64_t{1} << 28);
    int64_t sign = d >> 63;
    if (((d ^ sign) - sign) > limit) return static_cast<float>(r);
    return ExactPowF(x, y);
  }
  return PowFOtherBase(x, y);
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
