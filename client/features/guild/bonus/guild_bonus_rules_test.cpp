/*
 * Checks the rules behind the popups without opening one: the scroll start as plain arithmetic,
 * the reached count against a small master file written for the test, and the split of coins from
 * other rewards. Only the middle test sets up an engine world and a database; the other two call
 * functions that need neither.
 */
#include "client/features/guild/bonus/guild_bonus_rules.h"

#include <gtest/gtest.h>

#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "engine/test_world.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

TEST(GuildBonusRules, TheScrollBarStartsAtTheFirstUnreachedRow) {
  // {4, 4} gives 4 / 3 and is cut to 1; {1, 1} and {0, 0} take the early return, as there is no
  // range to divide by.
  const struct {
    int32_t target, max;
    float value;
  } cases[] = {{3, 4, 1.0f}, {4, 4, 1.0f}, {0, 4, 0.0f}, {1, 1, 0.0f}, {0, 0, 0.0f}, {1, 3, 0.5f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(GuildBonusRules::ScrollBarValue(c.target, c.max), c.value) << c.target << "/" << c.max;
}

TEST(GuildBonusRules, RowsCountTheReachedThresholds) {
  engine::TestWorld world;
  using master_testing::TableOf;
  // Reset runs again at the end. The checks in between are EXPECT, which don't return early, so a
  // failed one doesn't skip it.
  MasterDataEnvironment::Reset();
  mdbuild::WriteMasterFile({TableOf<MasterLegionBonus>({{{"legion_bonus_id", "1"}, {"bonus_value", "100"}},
                                                        {{"legion_bonus_id", "2"}, {"bonus_value", "500"}},
                                                        {{"legion_bonus_id", "3"}, {"bonus_value", "900"}}})},
                           MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  std::vector<LegionBonusInfo> list(3);
  for (int i = 0; i < 3; ++i) list[i].MasterLegionBonusId = i + 1;
  GuildBonusRows none = GuildBonusRules::BuildRows(list, 50, false);
  EXPECT_EQ(none.reached, 0);
  EXPECT_FLOAT_EQ(none.scrollBarValue, 1.0f) << "nothing reached: the end of the range";
  GuildBonusRows some = GuildBonusRules::BuildRows(list, 500, true);
  EXPECT_EQ(some.reached, 2) << "a threshold equal to the points is reached";
  EXPECT_FLOAT_EQ(some.scrollBarValue, 0.5f);
  EXPECT_TRUE(some.rows[0].IsGuildOrSelf);
  // All three reached: (3 - 3) / 2 = 0.
  EXPECT_FLOAT_EQ(GuildBonusRules::BuildRows(list, 1000, false).scrollBarValue, 0.0f);
  // 77 isn't in the file, so the lookup gives no row; 1000 points would reach any threshold that
  // is there.
  list[1].MasterLegionBonusId = 77;
  EXPECT_FALSE(GuildBonusRules::BuildRows(list, 1000, false).rows[1].IsReached()) << "no row: not reached";
  MasterDataEnvironment::Reset();
}

TEST(GuildBonusRules, CoinsAreSummedApartFromTheOtherRewards) {
  auto reward = [](int32_t type, int64_t count) {
    LegionRewardInfo r;
    r.ItemType = type;
    r.ItemId = 1;
    r.Count = count;
    return r;
  };
  GuildBonusRules::Received coinsOnly = GuildBonusRules::SplitRewards({reward(4, 3'000'000'000), reward(4, 500)});
  EXPECT_EQ(coinsOnly.coins, 3'000'000'500);
  EXPECT_EQ(coinsOnly.CoinText(), "3,000,000,500");
  EXPECT_TRUE(coinsOnly.rewards.empty());
  GuildBonusRules::Received noCoins = GuildBonusRules::SplitRewards({reward(2, 1), reward(3, 2)});
  EXPECT_EQ(noCoins.coins, 0);
  ASSERT_EQ(noCoins.rewards.size(), 2u);
  EXPECT_EQ(noCoins.rewards[1].ItemType, 3);
}

}  // namespace
}  // namespace Ludra
