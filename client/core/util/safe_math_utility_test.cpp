/*
 * Pins down the numeric helpers where variants differ: exact halves, negative values, range ends,
 * overflow and ties. The probability test replaces the process-wide random source with a scripted
 * one and must put the default back, since later rolls would use it as well. The other tests work
 * on values alone.
 */
#include "client/core/util/safe_math_utility.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/core/util/rounding.h"

namespace Zel::Common {
namespace {

// Comparison is with ==, so a result of -0.0 passes for 0. The last two rows sit just beside a
// half, where all three kinds agree; floor(-2.5001 + 0.5) is -3.
TEST(CoreRounding, MidpointsByKind) {
  struct Case {
    double v, away, even, up;
  } cases[] = {
      {0.5, 1, 0, 1},     {1.5, 2, 2, 2},     {2.5, 3, 2, 3},    {-0.5, -1, -0, 0},
      {-1.5, -2, -2, -1}, {-2.5, -3, -2, -2}, {2.4999, 2, 2, 2}, {-2.5001, -3, -3, -3},
  };
  for (auto& c : cases) {
    EXPECT_EQ(Rounding::HalfAwayFromZero(c.v), c.away) << c.v;
    EXPECT_EQ(Rounding::HalfToEven(c.v), c.even) << c.v;
    EXPECT_EQ(Rounding::HalfUp(c.v), c.up) << c.v;
    EXPECT_EQ(Rounding::HalfToEven(static_cast<float>(c.v)), static_cast<float>(c.even)) << c.v;
  }
  EXPECT_EQ(SafeMathUtility::RoundToInt(2.5f), 3);
  EXPECT_EQ(SafeMathUtility::RoundToInt(-2.5f), -3);
  EXPECT_EQ(SafeMathUtility::RoundToLong(-4.5), -5);
  EXPECT_EQ(MathExtensions::RoundToInt(-2.5f), -2);  // floor(v + 0.5)
  EXPECT_EQ(MathExtensions::RoundToInt(2.5f), 3);
}

TEST(CoreSafeMath, RoundFloatAndRoundDown) {
  EXPECT_EQ(SafeMathUtility::RoundFloat(1.23456f), 1.2346f);
  EXPECT_EQ(SafeMathUtility::RoundFloat(-1.23456f), -1.2346f);
  EXPECT_EQ(SafeMathUtility::RoundFloat(1.23454f), 1.2345f);
  EXPECT_EQ(SafeMathUtility::RoundFloat(2.0f), 2.0f);
  // Cut toward zero, not down: -1.25 scales to -12.5, ceil gives -12, and the result is -1.2
  // rather than -1.3.
  EXPECT_DOUBLE_EQ(SafeMathUtility::ToRoundDown(1, -1.25), -1.2);
  EXPECT_DOUBLE_EQ(SafeMathUtility::ToRoundDown(2, 1.259), 1.25);
  EXPECT_DOUBLE_EQ(SafeMathUtility::ToRoundDown(0, 7.9), 7.0);
}

TEST(CoreSafeMath, DivisionDigitsAndRanges) {
  EXPECT_EQ(SafeMathUtility::SafeDivision(INT32_MIN, -1), 2147483648.0f);
  EXPECT_EQ(SafeMathUtility::SafeDivision(7, 2), 3.0f);
  EXPECT_EQ(SafeMathUtility::SafeDivision(-7, 2), -3.0f);
  EXPECT_EQ(SafeMathUtility::SafeDivision(7, 0), 0.0f);
  EXPECT_EQ(SafeMathUtility::SafeDivision(1.0f, 0.0f), 0.0f);
  EXPECT_EQ(SafeMathUtility::GetDigit(-500), 1);
  EXPECT_EQ(SafeMathUtility::GetDigit(100), 3);
  EXPECT_EQ(SafeMathUtility::GetDigit(INT64_MAX), 19);
  // The start is left out and the far end is included: going down from 10 by 3 covers 7, 8 and 9
  // but not 10.
  EXPECT_TRUE(SafeMathUtility::IsUnderFromCurrentSub(10, 3, 7));
  EXPECT_FALSE(SafeMathUtility::IsUnderFromCurrentSub(10, 3, 10));
  EXPECT_TRUE(SafeMathUtility::IsOverFromCurrentAdd(10.0f, 3.0f, 13.0f));
  EXPECT_FALSE(SafeMathUtility::IsOverFromCurrentAdd(10.0f, 3.0f, 10.0f));
  EXPECT_TRUE(PowerOfTwoUtility::IsPowerOfTwo(64));
  EXPECT_FALSE(PowerOfTwoUtility::IsPowerOfTwo(65));
  // ClosestPowerOfTwo gives 1 for 0, so the comparison with 0 fails.
  EXPECT_FALSE(PowerOfTwoUtility::IsPowerOfTwo(0));
  EXPECT_EQ(PowerOfTwoUtility::ClosestPowerOfTwo(96), 128);  // a tie goes up
  EXPECT_EQ(Extensions::Clamp(int64_t{5}, 0, 3), 3);
}

TEST(CoreSafeMath, ProbabilityCountsDecimals) {
  int64_t seen_range = 0, draw = 0;
  ProbabilityUtility::RandomSource() = [&](int64_t range) {
    seen_range = range;
    return draw;
  };
  // 12.5 becomes 125 winning draws of 1000, so 124 is the last to win and 125 the first to lose.
  draw = 124;
  EXPECT_TRUE(ProbabilityUtility::DetectFromPercent(12.5f));
  EXPECT_EQ(seen_range, 1000);
  draw = 125;
  EXPECT_FALSE(ProbabilityUtility::DetectFromPercent(12.5f));
  draw = 29;
  EXPECT_TRUE(ProbabilityUtility::DetectFromPercent(30));
  EXPECT_EQ(seen_range, 100);
  EXPECT_TRUE(ProbabilityUtility::DetectFromPercent(30.0f));
  EXPECT_EQ(seen_range, 100);
  // The lambda refers to locals of this test, so it must be removed before they go out of scope.
  // The two checks below hold for every draw of the default generator: 0 to 99 is never below 0
  // and always below 100.
  ProbabilityUtility::RandomSource() = nullptr;
  EXPECT_FALSE(ProbabilityUtility::DetectFromPercent(0));
  EXPECT_TRUE(ProbabilityUtility::DetectFromPercent(100));
}

enum class Flags : int32_t { None = 0, A = 1, B = 2, C = 4 };

TEST(CoreBitFlags, SearchAddRemoveAndEnumForms) {
  EXPECT_TRUE(BitFlagUtility::Search(7, 5));
  EXPECT_FALSE(BitFlagUtility::Search(3, 5));
  EXPECT_TRUE(BitFlagUtility::SearchAND(7, {1, 6}));
  EXPECT_FALSE(BitFlagUtility::SearchAND(3, {1, 4}));
  EXPECT_TRUE(BitFlagUtility::SearchOR(3, {4, 2}));
  EXPECT_EQ(BitFlagUtility::Add(1, {2, 8}), 11);
  EXPECT_EQ(BitFlagUtility::Remove(15, {2, 8}), 5);
  EXPECT_TRUE(BitFlagUtility::IsEnableAll(static_cast<Flags>(7), {Flags::A, Flags::B, Flags::C}));
  EXPECT_FALSE(BitFlagUtility::IsEnableAll(static_cast<Flags>(3), {Flags::A, Flags::B, Flags::C}));
  EXPECT_TRUE(BitFlagUtility::IsDisableAll(Flags::None));
  EXPECT_FALSE(BitFlagUtility::IsDisableAll(0));  // not an enumeration
}

TEST(CorePriorityComparer, HighestFirst) {
  struct Item {
    int32_t Priority;
    char name;
  };
  std::vector<Item> items{{1, 'a'}, {5, 'b'}, {3, 'c'}};
  std::stable_sort(items.begin(), items.end(), PriorityComparer::Default());
  EXPECT_EQ(std::string({items[0].name, items[1].name, items[2].name}), "bca");
  // After the sort these are priorities 5 and 3; Compare takes them in reverse, so the higher one
  // counts as smaller.
  EXPECT_EQ(PriorityComparer::Default().Compare(items[0], items[1]), -1);
}

}  // namespace
}  // namespace Zel::Common
