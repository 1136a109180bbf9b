#include "client/battle/rules/in_game_random.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"

using namespace Ludra;

namespace {
// From tests/battle/battle_random_golden.py, which computes them from the published algorithm
// without this code.
struct SeedCase {
  int32_t seed;
  std::vector<int32_t> next;
};
const std::vector<SeedCase> kFirstTen = {
    {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829, 1200195957, 1945678308, 949569752, 2099272109, 587775847}},
    {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072, 929393559, 760389092, 2026928803, 217468053, 1379662799}},
    {-1, {534011718, 237820880, 1002897798, 1657007234, 1412011072, 929393559, 760389092, 2026928803, 217468053, 1379662799}},
    {12345, {143337951, 150666398, 1663795458, 1097663221, 1712597933, 1776631026, 356393799, 1580828476, 558810388, 1086637143}},
    {-12345,
     {143337951, 150666398, 1663795458, 1097663221, 1712597933, 1776631026, 356393799, 1580828476, 558810388, 1086637143}},
    {161803398,
     {1639093931, 386245568, 1693263304, 12808401, 104424774, 397011214, 155682087, 1162288123, 1060627726, 1907927283}},
    {2147483647,
     {1559595546, 1755192844, 1649316172, 1198642031, 442452829, 1200195955, 1945678308, 949569752, 2099272109, 587775835}},
    {-2147483648,
     {1559595546, 1755192844, 1649316172, 1198642031, 442452829, 1200195955, 1945678308, 949569752, 2099272109, 587775835}},
};

InGameRandomSingleton* Fresh(int32_t seed) {
  InGameRandomSingleton* r = InGameRandomSingleton::Instance();
  r->SetUp(seed);
  return r;
}
}  // namespace

TEST(BattleRulesRandom, FirstTenDrawsOfEachSeedMatchTheGoldenValues) {
  engine::TestWorld w;
  for (const auto& c : kFirstTen) {
    BattleRandomGenerator plain(c.seed);
    InGameRandomSingleton* r = Fresh(c.seed);
    for (size_t i = 0; i < c.next.size(); ++i) {
      EXPECT_EQ(plain.InternalSample(), c.next[i]) << "seed " << c.seed << " draw " << i;
      EXPECT_EQ(r->Next(), c.next[i]) << "seed " << c.seed << " draw " << i;
    }
    EXPECT_EQ(r->CurrentSeed(), c.seed);
    EXPECT_EQ(r->CurrentCallCount(), 10);
  }
}

TEST(BattleRulesRandom, RangesCountOneDrawEachAndRefuseInvertedBounds) {
  engine::TestWorld w;
  InGameRandomSingleton* r = Fresh(12345);
  // Golden: seed 12345 gives Range(0, 100) = 6, 7, 77, 51, 79, then the full-range draws.
  for (int32_t expected : {6, 7, 77, 51, 79}) EXPECT_EQ(r->Range(0, 100), expected);
  // The full 32-bit range takes two raw samples but counts one draw.
  EXPECT_EQ(r->Range(INT32_MIN, INT32_MAX), 1776631025);
  EXPECT_EQ(r->CurrentCallCount(), 6);
  EXPECT_EQ(r->Range(INT32_MIN, INT32_MAX), -1580828478);
  EXPECT_EQ(r->Range(INT32_MIN, INT32_MAX), 1086637142);
  EXPECT_EQ(r->CurrentCallCount(), 8);

  EXPECT_EQ(r->Range(5, 5), 5);
  EXPECT_EQ(r->CurrentCallCount(), 9);
  EXPECT_THROW(r->Range(6, 5), std::invalid_argument);
  EXPECT_EQ(r->CurrentCallCount(), 9);
  // The refused call drew nothing: the next draw is the tenth raw sample of the sequence.
  BattleRandomGenerator plain(12345);
  for (int i = 0; i < 12; ++i) plain.InternalSample();  // 5 ranges, 3 wide ranges of 2 samples, Range(5,5)
  EXPECT_EQ(r->Next(), plain.InternalSample());
  EXPECT_THROW(plain.NextBounded(-1), std::invalid_argument);
}

TEST(BattleRulesRandom, ShuffleAndRandomElementDrawAsDocumented) {
  engine::TestWorld w;
  InGameRandomSingleton* r = Fresh(1);
  // Keys for seed 1: 534011718, 237820880, 1002897798, 1657007234: sorted order 1, 0, 2, 3.
  std::vector<std::string> items{"a", "b", "c", "d"};
  EXPECT_EQ(r->Shuffle(items), (std::vector<std::string>{"b", "a", "c", "d"}));
  EXPECT_EQ(items, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(r->CurrentCallCount(), 4);
  EXPECT_TRUE(r->Shuffle(std::vector<int>{}).empty());
  EXPECT_EQ(r->CurrentCallCount(), 4);

  EXPECT_FALSE(r->RandomElementAt(std::vector<int>{}).has_value());
  EXPECT_EQ(r->CurrentCallCount(), 4);
  // Fifth raw sample of seed 1: 1412011072 -> truncate(0.6575... * 3) = 1.
  EXPECT_EQ(r->RandomElementAt(std::vector<int>{10, 20, 30}), 20);
  EXPECT_EQ(r->CurrentCallCount(), 5);
}

TEST(BattleRulesRandom, ShuffleOrderIsStableForEqualKeysAndRepeatsPerSeed) {
  EXPECT_EQ(InGameRandomSingleton::OrderByKeys(std::vector<char>{'a', 'b', 'c', 'd'}, {5, 1, 5, 1}),
            (std::vector<char>{'b', 'd', 'a', 'c'}));
  engine::TestWorld w;
  InGameRandomSingleton* r = Fresh(99);
  std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
  auto first = r->Shuffle(items);
  EXPECT_NE(first, items);
  r->SetUp(99);
  EXPECT_EQ(r->Shuffle(items), first);
}

TEST(BattleRulesRandom, UniqueIdsStartAtTwoAfterAReset) {
  engine::TestWorld w;
  InGameRandomSingleton* r = InGameRandomSingleton::Instance();
  r->SetStatusIdSeed(40);
  r->ResetStatusIdSeed();
  r->CountUpStatusIdSeed();
  EXPECT_EQ(r->UniqueTriggerIdSeed(), 2);
  r->CountUpStatusIdSeed();
  EXPECT_EQ(r->UniqueTriggerIdSeed(), 3);
}

TEST(BattleRulesPercent, DrawBoundsAndThresholds) {
  // percent -> (draw bound, threshold): the decimals of the 7-digit value set the resolution.
  struct Case {
    float percent;
    int32_t bound;
    int32_t threshold;
  };
  const Case cases[] = {
      {0.0f, 100, 0},
      {100.0f, 100, 100},
      {50.0f, 100, 50},
      {12.5f, 1000, 125},
      {0.01f, 10000, 1},
      {99.99f, 10000, 9999},
      {1.5625f, 1000000, 15625},
      {100.0f / 3.0f, 10000000, 3333333},
      {0.12345f, 10000000, 12345},
      {0.1234567f, 1000000000, 1234567},
      // An exponent form counts its decimals as a fixed form would (the written text "1.5E-05"
      // would give 5 and a tenth of the chance).
      {1.5e-5f, 100000000, 15},
      // More than seven decimals would carry the bound past 32 bits: seven is the most.
      {0.00012345678f, 1000000000, 1234},
      {150.0f, 100, 150},
      {-5.0f, 100, -5},
  };
  for (const Case& c : cases) {
    auto t = InGameRandomSingleton::PercentTestOf(c.percent);
    EXPECT_EQ(t.bound, c.bound) << c.percent;
    EXPECT_EQ(t.threshold, c.threshold) << c.percent;
  }
}

TEST(BattleRulesPercent, EachTestIsOneCountedDraw) {
  engine::TestWorld w;
  InGameRandomSingleton* r = Fresh(0);
  // Seed 0's first sample 1559595546 scaled: 0.7262...; Range(0, 100) = 72, Range(0, 1000) = 726.
  EXPECT_FALSE(r->DetectFromPercent(0));
  EXPECT_TRUE(r->DetectFromPercent(100));
  EXPECT_EQ(r->CurrentCallCount(), 2);
  r->SetUp(0);
  EXPECT_FALSE(r->DetectFromPercent(72.0f));  // draw 72 is not below 72
  r->SetUp(0);
  EXPECT_TRUE(r->DetectFromPercent(72.7f));  // draw 726 of 1000 is below 727
  r->SetUp(0);
  EXPECT_TRUE(r->DetectFromPercent(73));
  EXPECT_EQ(r->CurrentCallCount(), 1);
}
