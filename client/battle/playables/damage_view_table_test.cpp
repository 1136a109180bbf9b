#include <gtest/gtest.h>

#include <numeric>

#include "client/battle/playables/damage_view_table.h"
#include "engine/random.h"

using namespace Ludra;

// Over many seeds every table keeps its entries in -10..10 and sums to 0; one clip stays 0; no
// clip gives no table; and the draws vary the table between plays.
TEST(CutsceneDamageView, DamageTableStaysBalancedAndBounded) {
  EXPECT_TRUE(CreateDamageTable(0).empty());
  EXPECT_EQ(CreateDamageTable(1), std::vector<int32_t>{0});
  bool varied = false;
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    engine::Random::InitState(seed);
    auto t = CreateDamageTable(3);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(std::accumulate(t.begin(), t.end(), 0), 0) << seed;
    for (int32_t v : t) EXPECT_TRUE(v >= -10 && v <= 10) << seed << ": " << v;
    varied = varied || t != std::vector<int32_t>{0, 0, 0};
  }
  EXPECT_TRUE(varied);
}

TEST(CutsceneDamageView, DamageSplitUsesTruncatedShares) {
  struct Case {
    int64_t total;
    std::vector<int32_t> table;
    std::vector<int64_t> parts;
  };
  const Case cases[] = {
      {1000, {0}, {1000}},                    // one clip: the exact total
      {1000, {10, -10, 0}, {366, 300, 333}},  // share 333; 333*10/100 = 33
      {1000, {-3, 5, -2}, {324, 349, 327}},   // 333-9, 333+16, 333-6: parts need not add up
      {7, {10, -10}, {3, 3}},                 // share 3; 3*10/100 truncates to 0
      {5000000000LL, {1, -1}, {2525000000LL, 2475000000LL}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitDamageCount(c.total, c.table), c.parts) << c.total;
}
