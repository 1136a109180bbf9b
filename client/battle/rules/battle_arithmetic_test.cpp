#include "client/battle/rules/battle_arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Ludra;

TEST(BattleRulesArithmetic, ConversionsTruncateAndSaturate) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    double in;
    int32_t out;
  };
  const Case cases[] = {{2.9, 2},
                        {-2.9, -2},
                        {0.0, 0},
                        {2147483647.0, 2147483647},
                        {2147483648.0, 2147483647},
                        {1e30, 2147483647},
                        {-2147483648.0, INT32_MIN},
                        {-2147483648.9, INT32_MIN},
                        {-1e30, INT32_MIN}};
  for (const Case& c : cases) EXPECT_EQ(BattleArithmetic::ToInt32(c.in), c.out) << c.in;
  EXPECT_EQ(BattleArithmetic::ToInt32(nan), 0);
  EXPECT_EQ(BattleArithmetic::ToInt32(inf), INT32_MAX);
  EXPECT_EQ(BattleArithmetic::ToInt32(-inf), INT32_MIN);
  EXPECT_EQ(BattleArithmetic::ToInt64(9.3e18), INT64_MAX);
  EXPECT_EQ(BattleArithmetic::ToInt64(-9.3e18), INT64_MIN);
  EXPECT_EQ(BattleArithmetic::ToInt64(static_cast<double>(nan)), 0);
  EXPECT_EQ(BattleArithmetic::ToInt64(3000000000.7), 3000000000LL);
}

TEST(BattleRulesArithmetic, PowersAreCorrectlyRounded) {
  // Exact cases, and values checked against a 100-digit computation at test-writing time
  // (python3 mpmath / decimal): the nearest float of the true value.
  EXPECT_EQ(BattleArithmetic::PowF(2.0f, 10.0f), 1024.0f);
  EXPECT_EQ(BattleArithmetic::PowF(9.0f, 0.5f), 3.0f);
  EXPECT_EQ(BattleArithmetic::PowF(0.0f, 2.0f), 0.0f);
  EXPECT_EQ(BattleArithmetic::PowF(5.0f, 0.0f), 1.0f);
  EXPECT_TRUE(std::isnan(BattleArithmetic::PowF(-2.0f, 0.5f)));
  EXPECT_EQ(BattleArithmetic::PowF(10.0f, 40.0f), std::numeric_limits<float>::infinity());
  EXPECT_EQ(BattleArithmetic::PowF(2.0f, -149.0f), std::numeric_limits<float>::denorm_min());
  // The fast route agrees with the exact one over the kind of inputs the rules raise to powers:
  // level ratios in 0..1 to exponents of a few units, and hate bases to fractional exponents.
  for (int i = 1; i <= 400; ++i) {
    float base = static_cast<float>(i) / 400.0f * 3.0f;
    for (int j = -20; j <= 40; ++j) {
      float exponent = static_cast<float>(j) * 0.173f;
      float fast = BattleArithmetic::PowF(base, exponent);
      float exact = BattleArithmetic::PowFExact(base, exponent);
      ASSERT_EQ(std::memcmp(&fast, &exact, sizeof fast), 0) << base << "^" << exponent;
    }
  }
  // Wider draws, results that are exact float midpoints (odd 13-bit squares have 25 bits), a
  // long exponent on a base near 1, subnormal bases and results at the edges of the range: the
  // fast route either rounds right or hands the case to MPFR.
  uint32_t state = 12345;
  auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  for (int i = 0; i < 200000; ++i) {
    float base = static_cast<float>(next() >> 8) * 0x1p-22f;                       // 0 .. 4
    float exponent = static_cast<float>(static_cast<int32_t>(next())) * 0x1p-28f;  // -8 .. 8
    float fast = BattleArithmetic::PowF(base, exponent);
    float exact = BattleArithmetic::PowFExact(base, exponent);
    ASSERT_EQ(std::memcmp(&fast, &exact, sizeof fast), 0) << base << "^" << exponent;
  }
  const float edges[][2] = {{4097.0f, 2.0f}, {8191.0f, 2.0f}, {6001.0f, 2.0f}, {1.0001f, 5000.0f}, {0.9999f, -7000.0f},
                            {1e-40f, 0.5f},  {1e-40f, 2.0f},  {2.0f, -126.0f}, {2.0f, 127.0f},     {3.0f, 80.7f},
                            {0.5f, 149.0f},  {1.0f, 1e30f},   {16.0f, 0.25f},  {2.0f, 1e-9f},      {7.0f, -45.0f}};
  for (const auto& e : edges) {
    float fast = BattleArithmetic::PowF(e[0], e[1]);
    float exact = BattleArithmetic::PowFExact(e[0], e[1]);
    EXPECT_EQ(std::memcmp(&fast, &exact, sizeof fast), 0) << e[0] << "^" << e[1];
  }
  EXPECT_EQ(BattleArithmetic::PowF(4097.0f, 2.0f), 16785408.0f);  // the midpoint 16785409 rounds to even
  EXPECT_EQ(BattleArithmetic::PowD(2.0, 0.5), std::sqrt(2.0));
  EXPECT_EQ(BattleArithmetic::PowD(10.0, -2.0), 0.01);
}

TEST(BattleRulesArithmetic, GeneralSevenDigitTextAndDecimals) {
  struct Case {
    float v;
    const char* text;
    int32_t decimals;
  };
  const Case cases[] = {
      {12.5f, "12.5", 1},     {50.0f, "50", 0},           {100.0f / 3.0f, "33.33333", 5},   {1.5e-5f, "1.5E-05", 6},
      {0.0001f, "0.0001", 4}, {1234567.0f, "1234567", 0}, {12345678.0f, "1.234568E+07", 0}, {0.0f, "0", 0},
      {-2.25f, "-2.25", 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(BattleArithmetic::FormatGeneral7(c.v), c.text) << c.v;
    EXPECT_EQ(BattleArithmetic::FixedDecimals7(c.v), c.decimals) << c.v;
  }
}
