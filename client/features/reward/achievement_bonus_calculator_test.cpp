/*
 * Checks the bonus sums, maxima, percent values, block heights and display rule against small
 * master tables. The fixture installs the tables, clears the achievement cache and sets the server
 * time before each test, so expected values can be worked out from its rows. Some tests pass an
 * explicit title list, others go through the shared player data, and those set it back to empty at
 * their end.
 */
#include "client/features/reward/achievement_bonus_calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/data/master/tables/other_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/features/reward/reward_install.h"

namespace Ludra {
namespace {

using master_testing::S;
using master_testing::TableOf;

// Fills in just the id, the one field the bonus lookups read from an owned title.
std::vector<AchievementInfo> AchievementsOf(std::vector<int32_t> ids) {
  std::vector<AchievementInfo> out;
  for (int32_t id : ids) {
    AchievementInfo a;
    a.AchievementId = id;
    out.push_back(a);
  }
  return out;
}

// Title ids and bonus ids differ on purpose of the lookup chain: title 7 leads to bonus 16, and
// title 6 to bonus 99, which has no row. Changing a count or a date here changes expected values
// in several tests.
class AchievementBonus : public master_testing::MasterTimeFixture {
 protected:
  static constexpr int32_t kNow = 1'700'000'000;
  void SetUp() override {
    MasterTimeFixture::SetUp();
    // Titles 1, 2: leader experience 500 and 800; 3, 4: power attribute 500 and 800; 5: HP + 120;
    // 6: a title whose bonus row is missing; 7: a tribe killer (leader); 8: a player bonus.
    auto bonus = [](int32_t id, int32_t bonusType, int32_t effectType, int32_t status, int32_t count) -> master_testing::Row {
      // Arguments run in the order id, bonus type, effect type, status, count, so bonus(16, 1, 3,
      // 2, 300) has effect type 3 and status 2.
      return {{"achievement_bonus_id", S(id)},
              {"bonus_type", S(bonusType)},
              {"effect_type", S(effectType)},
              {"effect_status", S(status)},
              {"effect_count", S(count)}};
    };
    // The open dates cover the cases of the display rule: absent, empty, not a number, one second
    // ahead and exactly now. Title 6 is the one row with the display flag set.
    Install({TableOf<MasterAchievement>(
                 {{{"achievement_id", "1"}, {"achievement_bonus_id", "11"}},
                  {{"achievement_id", "2"}, {"achievement_bonus_id", "12"}},
                  {{"achievement_id", "3"}, {"achievement_bonus_id", "13"}, {"open_date", ""}},
                  {{"achievement_id", "4"}, {"achievement_bonus_id", "14"}, {"open_date", "abc"}},
                  {{"achievement_id", "5"}, {"achievement_bonus_id", "15"}, {"open_date", S(kNow + 1)}},
                  {{"achievement_id", "6"}, {"achievement_bonus_id", "99"}, {"open_date", S(kNow)}, {"has_display_flg", "1"}},
                  {{"achievement_id", "7"}, {"achievement_bonus_id", "16"}},
                  {{"achievement_id", "8"}, {"achievement_bonus_id", "17"}}}),
             TableOf<MasterAchievementBonus>({bonus(11, 1, 4, 1, 500), bonus(12, 1, 4, 1, 800), bonus(13, 1, 2, 1, 500),
                                              bonus(14, 1, 2, 1, 800), bonus(15, 1, 1, 1, 120), bonus(16, 1, 3, 2, 300),
                                              bonus(17, 2, 100, 1, 200)})});
    AchievementMasterCache::CacheClear();  // the cache outlives an engine run
    SetServerTime(kNow);
  }
};

TEST_F(AchievementBonus, SumsStackMaximaDoNot) {
  using C = AchievementBonusCalculator;
  auto owned = AchievementsOf({1, 2, 3, 4, 5, 6});
  // Type 4 takes the best of 500 and 800, so 800 / 10000 = 0.08; type 2 adds them up to 1300 /
  // 10000 = 0.13.
  EXPECT_FLOAT_EQ(C::GetAchievementBonusEffectPercentValue(4, 1, &owned), 0.08f);
  EXPECT_FLOAT_EQ(C::GetAchievementBonusEffectPercentValue(2, 1, &owned), 0.13f);
  // The integer lookups leave the choice of fold to the caller: type 4 can be summed and type 2
  // maximised, unlike in the percent form.
  EXPECT_EQ(C::GetAchievementBonusEffectValue(4, 1, &owned), 1300);
  EXPECT_EQ(C::GetAchievementBonusEffectMaxValue(2, 1, &owned), 800);
  EXPECT_EQ(C::GetAchievementBonusEffectValue(1, 1, &owned), 120);
  EXPECT_EQ(C::GetAchievementBonusEffectValue(2, 2, &owned), 0);     // another status
  EXPECT_EQ(C::GetAchievementBonusEffectMaxValue(3, 1, &owned), 0);  // none matches
  // An empty list is not the same as no list: it must not fall back to the player's titles.
  auto none = AchievementsOf({});
  EXPECT_FLOAT_EQ(C::GetAchievementBonusEffectPercentValue(4, 1, &none), 0.0f);
  // A fixed status boost has no percent form.
  EXPECT_FLOAT_EQ(C::GetAchievementBonusEffectPercentValue(1, 1, &owned), 0.0f);
  EXPECT_TRUE(world_->LogContains("effect type 1 has no percent value"));
}

TEST_F(AchievementBonus, ThePlayersTitlesByDefaultAndThroughThePlayerDataHook) {
  PlayerData player;
  player.AchievementList = AchievementsOf({3, 4});
  DataManager::SetPlayerData(player);
  // With no list given, the player's titles 3 and 4 count: 500 + 800.
  EXPECT_EQ(AchievementBonusCalculator::GetAchievementBonusEffectValue(2, 1), 1300);
  InstallReward();
  // Stops the test here if the hook is unset, since the next line calls it.
  ASSERT_TRUE(PlayerDataAccessorHooks::AchievementBonusEffectValue());
  EXPECT_EQ(PlayerDataAccessorHooks::AchievementBonusEffectValue()(2, 1), 1300);
  // Without player data the default list is empty, so the sum is 0.
  DataManager::SetPlayerData(std::nullopt);
  EXPECT_EQ(AchievementBonusCalculator::GetAchievementBonusEffectValue(2, 1), 0);
}

TEST_F(AchievementBonus, EffectBlocksAndTheirHeights) {
  InstallReward();
  PlayerData player;
  player.AchievementList = AchievementsOf({1, 3, 7, 8});
  DataManager::SetPlayerData(player);
  PlayerDataAccessor accessor;
  auto leader = accessor.GetEffectiveLeaderBonusTypeList();  // beyond the fixed status and attribute rows
  // The pairs come in order of type, although title 1 (type 4) is owned ahead of title 7 (type 3).
  // Title 3's attribute boost is left out because it has a fixed row.
  EXPECT_EQ(leader, (std::vector<std::pair<int32_t, int32_t>>{{3, 2}, {4, 1}}));
  auto playerRows = accessor.GetEffectivePlayerBonusTypeList();
  // Title 8 is the one owned title whose bonus type is 2, so its pair lands in the player list and
  // not in the leader list.
  EXPECT_EQ(playerRows, (std::vector<std::pair<int32_t, int32_t>>{{100, 1}}));
  auto cells = AchievementBonusEffectCellData::CreateCellDataList(accessor.IsPlayerBonus());
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[1].Type, AchievementBonusEffectCellData::PlayerBlock);
  using C = AchievementBonusEffectCellData;
  EXPECT_FLOAT_EQ(C::BlockHeight(C::LeaderBlock, static_cast<int32_t>(leader.size())), 278.0f + 82.0f + 20.0f);
  EXPECT_FLOAT_EQ(C::BlockHeight(C::LeaderBlock, 0), 278.0f);
  EXPECT_FLOAT_EQ(C::BlockHeight(C::PlayerBlock, static_cast<int32_t>(playerRows.size())), 82.0f);

  player.AchievementList = AchievementsOf({1, 3});  // no player bonus: the leader block alone
  DataManager::SetPlayerData(player);
  // The accessor was created before the titles changed and must still report the new state, so it
  // can't work from a snapshot.
  EXPECT_EQ(AchievementBonusEffectCellData::CreateCellDataList(accessor.IsPlayerBonus()).size(), 1u);
  DataManager::SetPlayerData(std::nullopt);
}

TEST_F(AchievementBonus, DisplayRuleByOpenDateAndHiddenFlag) {
  // Titles 4 and 5 are marked as owned to show that ownership does not override a closed open
  // date; title 6 appears twice because ownership alone decides its display.
  struct Case {
    int32_t id;
    bool got;
    bool open;
    bool display;
  } cases[] = {
      {1, false, true, true},   // no open date column value: empty
      {3, false, true, true},   // empty open date
      {4, true, false, false},  // a date that is no number never opens
      {5, true, false, false},  // opens one second from now
      {6, false, true, false},  // open, hidden until owned
      {6, true, true, true},
  };
  for (const auto& c : cases) {
    auto row = AchievementMasterCache::GetAchievement(c.id);
    // A missing row would also make IsOpen return false, so the closed cases could pass for the
    // wrong reason without this check.
    ASSERT_TRUE(row) << c.id;
    EXPECT_EQ(AchievementDisplayRule::IsOpen(row.get()), c.open) << c.id;
    EXPECT_EQ(AchievementDisplayRule::CanDisplay(row.get(), c.got), c.display) << c.id << " " << c.got;
  }
  EXPECT_FALSE(AchievementDisplayRule::IsOpen(nullptr));
  // The clock now equals title 5's open date exactly, which shows that the comparison includes the
  // opening second.
  SetServerTime(kNow + 1);
  EXPECT_TRUE(AchievementDisplayRule::IsOpen(AchievementMasterCache::GetAchievement(5).get()));
}

}  // namespace
}  // namespace Ludra
