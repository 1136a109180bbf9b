// The engine's scalar helpers, MoveTowards and the coherent noise.
#include <gtest/gtest.h>

#include <set>

#include "engine/math.h"

namespace {
using engine::Vector3;
namespace mathf = engine::mathf;

// Both half turns, to 180 and to -180, expect +180, because Repeat maps each to 180 and only
// larger values have 360 taken off.
TEST(EngineMathAngles, DeltaAngleTakesTheShortWayRound) {
  struct Case {
    float current, target, expected;
  } cases[] = {
      {0, 90, 90}, {0, 270, -90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180}, {720, 45, 45}, {30, 30, 0},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(mathf::DeltaAngle(c.current, c.target), c.expected) << c.current << " -> " << c.target;
}

TEST(EngineMathAngles, LerpAngleCrossesZeroAndClampsT) {
  // The result is not wrapped back into 0..360: 350 + 20 * 0.5 stays 360.
  EXPECT_FLOAT_EQ(mathf::LerpAngle(350, 10, 0.5f), 360);  // not 180: the short way is through 0
  EXPECT_FLOAT_EQ(mathf::LerpAngle(10, 350, 0.25f), 5);
  EXPECT_FLOAT_EQ(mathf::LerpAngle(0, 90, 2.0f), 90);
  EXPECT_FLOAT_EQ(mathf::LerpAngle(0, 90, -1.0f), 0);
}

TEST(EngineMathScalars, InverseLerpClampsAndSurvivesAnEmptyRange) {
  EXPECT_FLOAT_EQ(mathf::InverseLerp(10, 20, 15), 0.5f);
  // A reversed range works too, as both differences are negative: -7.5 / -10 = 0.75.
  EXPECT_FLOAT_EQ(mathf::InverseLerp(20, 10, 12.5f), 0.75f);
  EXPECT_FLOAT_EQ(mathf::InverseLerp(10, 20, 30), 1);
  EXPECT_FLOAT_EQ(mathf::InverseLerp(10, 20, -5), 0);
  EXPECT_FLOAT_EQ(mathf::InverseLerp(4, 4, 4), 0);
}

TEST(EngineMathVectors, MoveTowardsStepsAndNeverOvershoots) {
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), Vector3(3, 0, 0));
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 10), Vector3(3, 4, 0));
  EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 0), Vector3(1, 1, 1));
  // The distance is 5 (a 3-4-5 triangle), so a step of 2.5 lands halfway.
  Vector3 half = Vector3::MoveTowards({0, 0, 0}, {0, 3, 4}, 2.5f);
  EXPECT_FLOAT_EQ(half.y, 1.5f);
  EXPECT_FLOAT_EQ(half.z, 2.0f);
}

TEST(EngineMathNoise, ThePermutationHoldsEveryByteOnce) {
  std::set<int> seen(std::begin(engine::mathf::detail::kNoisePermutation), std::end(engine::mathf::detail::kNoisePermutation));
  // A byte has 256 possible values, so 256 distinct entries in a table of 256 leave no room for a
  // duplicate or a gap.
  EXPECT_EQ(seen.size(), 256u);
}

TEST(EngineMathNoise, MatchesTheReferenceNoiseMappedToZeroOne) {
  // Expected values from the published improved-noise algorithm at z = 0, mapped to (n + 1) / 2.
  struct Case {
    float x, y;
    double expected;
  } cases[] = {
      {0.5f, 0.5f, 0.375},
      {1.25f, 3.75f, 0.3955211639404297},
      {-2.3f, 7.1f, 0.4117097806400001},
      {300.6f, -45.2f, 0.5655241625600007},
      {3.14159f, 2.71828f, 0.60824770837471},
  };
  for (const auto& c : cases) EXPECT_NEAR(mathf::PerlinNoise(c.x, c.y), c.expected, 2e-5) << c.x << ", " << c.y;
  // At whole-number points both offsets and fades are 0, so n is 0 and maps to 0.5. The values -7,
  // 255 and 256 also exercise the wrap by & 255.
  for (float x : {0.0f, 1.0f, -7.0f, 255.0f, 256.0f}) EXPECT_FLOAT_EQ(mathf::PerlinNoise(x, 3.0f), 0.5f);
}

TEST(EngineMathNoise, StaysInsideZeroOneAndIsContinuous) {
  float previous = mathf::PerlinNoise(0, 0.37f);
  // Walks x from 0 to 40 in steps of 0.01, crossing a cell border every 100 steps, where a
  // mismatch between neighbouring gradients would show as a jump.
  for (int i = 1; i <= 4000; ++i) {
    float x = i * 0.01f;
    float n = mathf::PerlinNoise(x, 0.37f);
    ASSERT_GE(n, 0.0f);
    ASSERT_LE(n, 1.0f);
    ASSERT_LT(std::fabs(n - previous), 0.05f) << "jump at x = " << x;
    previous = n;
  }
}

}  // namespace
