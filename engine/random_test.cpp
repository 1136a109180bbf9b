/*
 * Checks that the shared random sequence repeats for a given seed and for each new engine run, and
 * that the ranges keep their bounds. Every draw advances the same sequence, so the order of calls
 * inside a test matters.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/test_world.h"

namespace engine {
namespace {

std::vector<float> Draw(int n) {
  std::vector<float> v;
  for (int i = 0; i < n; ++i) v.push_back(Random::value());
  return v;
}

TEST(EngineRandom, SameSeedSameSequenceAndEveryRunStartsAtTheFixedSeed) {
  std::vector<float> first_run, seeded;
  {
    TestWorld world;
    first_run = Draw(8);
    Random::InitState(42);
    seeded = Draw(8);
    // Shows that InitState has an effect; the equality checks alone would also pass for a source
    // that always gave the same eight values.
    EXPECT_NE(seeded, first_run);
    Random::InitState(42);
    EXPECT_EQ(Draw(8), seeded) << "the same seed gives the same sequence";
  }
  {
    TestWorld world;
    EXPECT_EQ(Draw(8), first_run) << "a new engine run starts again from the fixed seed";
  }
}

TEST(EngineRandom, RangesKeepTheirEnds) {
  TestWorld world;
  std::set<int32_t> ints;
  for (int i = 0; i < 2000; ++i) {
    float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    float f = Random::Range(-2.5f, 4.0f);
    ASSERT_GE(f, -2.5f);
    ASSERT_LE(f, 4.0f);
    ints.insert(Random::Range(-1, 3));
  }
  // With 2000 draws over four values, each one is all but certain to turn up.
  EXPECT_EQ(ints, (std::set<int32_t>{-1, 0, 1, 2})) << "max is excluded, min included";
  EXPECT_EQ(Random::Range(7, 7), 7);
  EXPECT_EQ(Random::Range(7, 3), 7) << "an empty range answers min";
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
  std::set<int32_t> wide;
  for (int i = 0; i < 64; ++i) {
    // The span is 4294967295, more than int32_t can hold, so Range has to subtract in a wider
    // type.
    int32_t x = Random::Range(INT32_MIN, INT32_MAX);
    ASSERT_LT(x, INT32_MAX);
    wide.insert(x);
  }
  EXPECT_GT(wide.size(), 60u) << "the widest range does not overflow into one value";
}

}  // namespace
}  // namespace engine
