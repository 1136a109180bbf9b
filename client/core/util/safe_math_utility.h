#pragma once
// Small maths: safe division and rounding, float comparisons, clamping, powers of two, a
// probability roll, bit-flag tests and the priority comparer.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>
#include "engine/hook.h"

namespace Zel::Common {

class SafeMathUtility {
 public:
  // 0 for b = 0; -a for b = -1 (so INT32_MIN / -1 gives 2147483648); else a / b truncated.
  static float SafeDivision(int32_t a, int32_t b);
  static float SafeDivision(float a, float b);
  static bool IsUnderFromCurrentSub(float calc, float sub, float target) { return target < calc && target >= calc - sub; }
  static bool IsUnderFromCurrentSub(int32_t calc, int32_t sub, int32_t target) { return target < calc && target >= calc - sub; }
  static bool IsOverFromCurrentAdd(float calc, float add, float target) { return calc < target && target <= calc + add; }
  static bool IsOverFromCurrentAdd(int32_t calc, int32_t add, int32_t target) { return calc < target && target <= calc + add; }
  // Decimal digits of n; 1 for every n below 10 (zero and negatives included).
  static int32_t GetDigit(int64_t n);
  // Nearest integer, halves away from zero.
  static int32_t RoundToInt(float x);
  static int64_t RoundToLong(double x);
  // x rounded to 4 decimals (halves away from zero), as the float nearest that decimal.
  static float RoundFloat(float x);
  // value cut toward zero at `digits` decimals.
  static double ToRoundDown(int32_t digits, double value);
};

struct FloatMath {
  static float Sqr(float f) { return f * f; }
  static float SqrRt(float f);
  static bool ApproxZero(float f);
  static bool Approx(float f, float a);
};

struct MathExtensions {
  static float InverseLerpUnclamped(float from, float to, float value) { return (value - from) / (to - from); }
  // floor(value + 0.5): halves toward positive infinity.
  static int32_t RoundToInt(float value);
};

struct Extensions {
  static double Clamp(double value, double min, double max) { return value < min ? min : (value > max ? max : value); }
  static int64_t Clamp(int64_t value, int64_t min, int64_t max) { return value < min ? min : (value > max ? max : value); }
};

struct PowerOfTwoUtility {
  // The power of two nearest n (the larger on a tie); 1 for n below 1.
  static int32_t ClosestPowerOfTwo(int32_t n);
  static bool IsPowerOfTwo(int32_t n) { return n == ClosestPowerOfTwo(n); }
};

class ProbabilityUtility {
 public:
  // True with a chance of `percent` per cent; decimals count (12.5 is a 12.5 % chance).
  static bool DetectFromPercent(int32_t percent);
  static bool DetectFromPercent(float percent);
  // The random source: a uniform integer in [0, maxExclusive). Null restores the default
  // (a generator seeded from the system's entropy).
  static engine::Hook<int64_t(int64_t maxExclusive)>& RandomSource();

 private:
  static bool Roll(int64_t below, int64_t range);
};

struct BitFlagUtility {
  static bool Search(int32_t container, int32_t value) { return (container & value) == value; }
  static bool SearchAND(int32_t container, const std::vector<int32_t>& values);
  static bool SearchOR(int32_t container, const std::vector<int32_t>& values);
  static int32_t Add(int32_t container, const std::vector<int32_t>& values);
  static int32_t Remove(int32_t container, const std::vector<int32_t>& values);

  template <class E>
  static bool Search(E container, E value) {
    if constexpr (!std::is_enum_v<E>)
      return false;
    else
      return Search(static_cast<int32_t>(container), static_cast<int32_t>(value));
  }
  template <class E>
  static bool SearchAND(E container, const std::vector<E>& values) {
    if constexpr (!std::is_enum_v<E>)
      return false;
    else
      return SearchAND(static_cast<int32_t>(container), ToInts(values));
  }
  template <class E>
  static bool SearchOR(E container, const std::vector<E>& values) {
    if constexpr (!std::is_enum_v<E>)
      return false;
    else
      return SearchOR(static_cast<int32_t>(container), ToInts(values));
  }
  // `members`: every declared member of E.
  template <class E>
  static bool IsEnableAll(E value, const std::vector<E>& members) {
    if constexpr (!std::is_enum_v<E>)
      return false;
    else
      return SearchAND(static_cast<int32_t>(value), ToInts(members));
  }
  template <class E>
  static bool IsDisableAll(E value) {
    if constexpr (!std::is_enum_v<E>)
      return false;
    else
      return static_cast<int32_t>(value) == 0;
  }

 private:
  template <class E>
  static std::vector<int32_t> ToInts(const std::vector<E>& values) {
    std::vector<int32_t> out;
    for (E v : values) out.push_back(static_cast<int32_t>(v));
    return out;
  }
};

// Orders items by their integer `Priority` (a field or a method), highest first.
struct PriorityComparer {
  template <class T>
  static int32_t PriorityOf(const T& item) {
    if constexpr (requires { item.Priority(); })
      return item.Priority();
    else
      return item.Priority;
  }
  // Negative when x comes first.
  template <class T>
  int32_t Compare(const T& x, const T& y) const {
    int32_t a = PriorityOf(y), b = PriorityOf(x);
    return a < b ? -1 : (a > b ? 1 : 0);
  }
  template <class T>
  bool operator()(const T& x, const T& y) const {
    return Compare(x, y) < 0;
  }
  static const PriorityComparer& Default() {
    static const PriorityComparer instance;
    return instance;
  }
};

}  // namespace Zel::Common
