// The boss information's arithmetic: the HP gauge's bars (the world-raid gauge's layout) for every
// bar count, the history pages and their labels, the tribe names and the battle time text.
#include "client/features/event/rules/raid_boss_rules.h"

#include <gtest/gtest.h>

#include "client/battle/hud/unit/in_game_world_raid_boss_hp_gauge.h"

namespace Ludra {
namespace {
using Gauge = InGameWorldRaidBossHpGauge;
constexpr int64_t B = 200'000'000;

TEST(RaidBossGauge, BarsForEveryCountOfFullBars) {
  // a = 0..11 full bars under the top one; the table of sprite indexes from the boss panel's rule.
  const int32_t top[] = {0, 1, 2, 3, 4, 5, 6, 7, 5, 6, 7, 5};
  const int32_t beneath[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 5, 6, 7};
  for (int32_t a = 0; a < 12; ++a) {
    SCOPED_TRACE(a);
    const auto layout = Gauge::CalculateLayout(24 * B, a * B + B / 2, 8);
    EXPECT_EQ(layout.frontIndex, top[a]);
    EXPECT_EQ(layout.backIndex, beneath[a]);
    EXPECT_DOUBLE_EQ(layout.widthRate, 0.5);
  }
}

TEST(RaidBossGauge, WidthsOfTheTopBar) {
  // On the highest bar the width is measured against what is left of the maximum.
  EXPECT_DOUBLE_EQ(Gauge::CalculateLayout(B + B / 4, B + B / 8, 8).widthRate, 0.5);
  // No HP: an empty first bar, nothing beneath.
  const auto empty = Gauge::CalculateLayout(5 * B, 0, 8);
  EXPECT_EQ(empty.frontIndex, 0);
  EXPECT_EQ(empty.backIndex, -1);
  EXPECT_DOUBLE_EQ(empty.widthRate, 0.0);
  // Full HP on an exact multiple (1,000,000,000, a = 5): an empty top bar in front of a full one,
  // never 0 / 0.
  const auto full = Gauge::CalculateLayout(5 * B, 5 * B, 8);
  EXPECT_EQ(full.frontIndex, 5);
  EXPECT_EQ(full.backIndex, 4);
  EXPECT_DOUBLE_EQ(full.widthRate, 0.0);
  EXPECT_EQ(RaidBossRules::CurrentHp(5 * B, 6 * B), 0) << "overkill shows 0";
  EXPECT_EQ(RaidBossRules::CurrentHp(5 * B, B), 4 * B);
}

struct PageCase {
  int32_t records, pages;
  std::vector<int32_t> lastPageRanks;
};

class RaidBossPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(RaidBossPages, PagesOfThirtyRanksWithoutTheCurrentBoss) {
  const auto c = GetParam();
  EXPECT_EQ(RaidBossRules::PageCount(c.records), c.pages);
  EXPECT_EQ(RaidBossRules::PageRanks(c.pages, c.records), c.lastPageRanks);
}

std::vector<int32_t> Descending(int32_t from, int32_t to) {
  std::vector<int32_t> v;
  for (int32_t r = from; r >= to; --r) v.push_back(r);
  return v;
}

INSTANTIATE_TEST_SUITE_P(RaidBoss, RaidBossPages,
                         ::testing::Values(PageCase{0, 0, {}}, PageCase{1, 0, {}}, PageCase{2, 1, {1}},
                                           PageCase{31, 1, Descending(30, 1)}, PageCase{32, 2, {31}}, PageCase{62, 3, {61}}));

TEST(RaidBoss, PageLabelsHighestRanksFirst) {
  EXPECT_EQ(RaidBossRules::PageLabelRange(2, 0), (std::pair<int32_t, int32_t>{60, 31}));
  EXPECT_EQ(RaidBossRules::PageLabelRange(2, 1), (std::pair<int32_t, int32_t>{30, 1}));
  EXPECT_EQ(RaidBossRules::PageRanks(2, 62), Descending(60, 31));
  EXPECT_TRUE(RaidBossRules::PageRanks(0, 62).empty());
}

TEST(RaidBoss, TribeNamesAndBattleTime) {
  EXPECT_EQ(RaidBossRules::TribeName(1), "人間種");
  EXPECT_EQ(RaidBossRules::TribeName(9), "竜種");
  EXPECT_EQ(RaidBossRules::TribeName(13), "混沌種");
  EXPECT_EQ(RaidBossRules::TribeName(0), "");
  EXPECT_EQ(RaidBossRules::TribeName(14), "");
  EXPECT_EQ(RaidBossRules::BattleTimeText(std::nullopt), "--：--");
  EXPECT_EQ(RaidBossRules::BattleTimeText(3 * 3600 + 5 * 60 + 59), "03：05");
  EXPECT_EQ(RaidBossRules::BattleTimeText(26 * 3600 + 60), "02：01") << "days dropped";
  EXPECT_EQ(RaidBossRules::BattleTimeText(-90), "00：01") << "past: its distance, no sign";
}

}  // namespace
}  // namespace Ludra
