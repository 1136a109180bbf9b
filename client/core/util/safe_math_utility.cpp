/*
 * Implements the small numeric helpers: guarded division, decimal rounding, nearest power of two,
 * percentage rolls and bit masks. The rolls alone share state, one process-wide generator and a
 * replaceable source kept beside a mutex. Both DetectFromPercent forms turn a chance into a
 * winning count out of a whole-number range and leave the draw to Roll.
 */
#include "client/core/util/safe_math_utility.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>

#include "client/core/util/rounding.h"
#include "engine/math.h"
#include "engine/hook.h"

namespace Zel::Common {

float SafeMathUtility::SafeDivision(int32_t a, int32_t b) {
  if (b == 0) return 0;
  // Negating in 64 bits lets INT32_MIN become 2147483648; dividing it by -1 in 32 bits would
  // overflow.
  if (b == -1) return static_cast<float>(-static_cast<int64_t>(a));
  return static_cast<float>(a / b);
}

float SafeMathUtility::SafeDivision(float a, float b) { return b == 0 ? 0.0f : a / b; }

int32_t SafeMathUtility::GetDigit(int64_t n) {
  int32_t digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

int32_t SafeMathUtility::RoundToInt(float x) { return static_cast<int32_t>(Rounding::HalfAwayFromZero(x)); }
int64_t SafeMathUtility::RoundToLong(double x) { return static_cast<int64_t>(Rounding::HalfAwayFromZero(x)); }

float SafeMathUtility::RoundFloat(float x) {
  float scaled = x * 10000.0f;
  int64_t n = static_cast<int64_t>(Rounding::HalfAwayFromZero(scaled));
  // The decimal n / 10000 read as a float: exact decimal arithmetic, one rounding to float.
  std::string digits = std::to_string(n < 0 ? -n : n);
  // Four digits go after the point, so padding to five leaves at least one before it: n = 5
  // becomes 00005, then 0.0005.
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
  std::string text = (n < 0 ? "-" : "") + digits.substr(0, digits.size() - 4) + "." + digits.substr(digits.size() - 4);
  return std::strtof(text.c_str(), nullptr);
}

double SafeMathUtility::ToRoundDown(int32_t digits, double value) {
  double p = std::pow(10.0, digits);
  return value > 0 ? Rounding::Floor(p * value) / p : Rounding::Ceil(p * value) / p;
}

float FloatMath::SqrRt(float f) { return std::sqrt(f); }
bool FloatMath::ApproxZero(float f) { return engine::mathf::Approximately(f, 0.0f); }
bool FloatMath::Approx(float f, float a) { return engine::mathf::Approximately(f, a); }

int32_t MathExtensions::RoundToInt(float value) { return static_cast<int32_t>(Rounding::HalfUp(value)); }

int32_t PowerOfTwoUtility::ClosestPowerOfTwo(int32_t n) {
  if (n < 1) return 1;
  // 64 bits can hold 2147483648, the power reached for n above 1073741824. It does not fit the
  // result type, so prev is returned in that case.
  int64_t next = 1;
  while (next < n) next <<= 1;
  int64_t prev = next >> 1;
  // The lower power wins only when strictly nearer: 65 gives 64, while 96 is 32 from both 64 and
  // 128 and gives 128. For n = 1 prev is 0 and is ruled out.
  if (prev >= 1 && n - prev < next - n) return static_cast<int32_t>(prev);
  return next > INT32_MAX ? static_cast<int32_t>(prev) : static_cast<int32_t>(next);
}

namespace {
struct RandomState {
  std::mutex mutex;
  std::mt19937_64 engine{std::random_device{}()};
  engine::Hook<int64_t(int64_t)> source;
};
RandomState& Random() {
  static RandomState r;
  return r;
}
}  // namespace

auto ProbabilityUtility::RandomSource() -> engine::Hook<int64_t(int64_t maxExclusive)>& {
  std::lock_guard<std::mutex> lock(Random().mutex);
  return Random().source;
}

// Wins for draws from 0 to below - 1, so the chance is below / range. The source runs with the
// mutex held, so it must not roll again itself.
bool ProbabilityUtility::Roll(int64_t below, int64_t range) {
  auto& r = Random();
  std::lock_guard<std::mutex> lock(r.mutex);
  int64_t v = r.source ? r.source(range) : std::uniform_int_distribution<int64_t>(0, range - 1)(r.engine);
  return v < below;
}

bool ProbabilityUtility::DetectFromPercent(int32_t percent) { return Roll(percent, 100); }

bool ProbabilityUtility::DetectFromPercent(float percent) {
  char buf[32];
  // The shortest text that reads back as the same float shows how many decimals count: 12.5 has
  // one, so the test becomes 125 of 1000, while 30 stays 30 of 100.
  auto res = std::to_chars(buf, buf + sizeof buf, percent);
  std::string text(buf, res.ptr);
  size_t dot = text.find('.', 1);
  int32_t d = 0;
  if (dot != std::string::npos) {
    size_t end = text.find_first_of("eE", dot);
    d = static_cast<int32_t>((end == std::string::npos ? text.size() : end) - dot - 1);
  }
  float scale = static_cast<float>(std::pow(10.0, d));
  return Roll(static_cast<int64_t>(percent * scale), static_cast<int64_t>(100.0f * scale));
}

// An empty list gives true here and false in SearchOR.
bool BitFlagUtility::SearchAND(int32_t container, const std::vector<int32_t>& values) {
  for (int32_t v : values)
    if (!Search(container, v)) return false;
  return true;
}
bool BitFlagUtility::SearchOR(int32_t container, const std::vector<int32_t>& values) {
  for (int32_t v : values)
    if (Search(container, v)) return true;
  return false;
}
int32_t BitFlagUtility::Add(int32_t container, const std::vector<int32_t>& values) {
  for (int32_t v : values) container |= v;
  return container;
}
int32_t BitFlagUtility::Remove(int32_t container, const std::vector<int32_t>& values) {
  for (int32_t v : values) container &= ~v;
  return container;
}

}  // namespace Zel::Common
