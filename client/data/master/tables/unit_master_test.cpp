/*
 * Checks lookups and level arithmetic over the unit, player level, enemy and limit break master
 * tables. A test installs a few rows as the device's master file, calls the accessors, and
 * compares both the answers and the number of error log entries, because a missing row shows up as
 * a default value plus a log line. Opened data outlives a file change: a test that swaps the file
 * midway calls RemoveInstance before it reads again, and the limit break list needs its own
 * CacheClear on top of that.
 */
#include "client/data/master/tables/unit_master.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::TableOf;

class MasterTableUnit : public master_testing::MasterFixture {
 protected:
  // Counts from the start of the test or the last ClearLogs, so the expected numbers add up from
  // one check to the next.
  size_t Errors() const {
    return static_cast<size_t>(std::count_if(world_->logs().begin(), world_->logs().end(),
                                             [](const auto& l) { return l.type == engine::LogType::Error; }));
  }
};

TEST_F(MasterTableUnit, ExperienceBetweenTwoStates) {
  // The rarity 2 row shares level 5 with a rarity 3 row, so a lookup that ignored rarity could
  // pick up 999. Player levels are stored as 1, 3, 2 to tell the last row from the highest level.
  Install({TableOf<MasterUnitRarityLevel>({{{"rarity", "3"}, {"level", "5"}, {"exp_max", "100"}},
                                           {{"rarity", "3"}, {"level", "6"}, {"exp_max", "120"}},
                                           {{"rarity", "2"}, {"level", "5"}, {"exp_max", "999"}}}),
           TableOf<MasterPlayerLevel>(
               {{{"level", "1"}, {"exp_max", "10"}}, {{"level", "3"}, {"exp_max", "30"}}, {{"level", "2"}, {"exp_max", "20"}}})});
  // 60 left in level 5 (100 - 40), the full 120 of level 6, then 10 into level 7 gives 190.
  EXPECT_EQ(UnitRarityLevelMasterRepository::GetBeforeToCurrentUpExp(3, 5, 40, 7, 10), 190);
  // Within one level the result is the plain difference, 10 - 40, and it may be negative.
  EXPECT_EQ(UnitRarityLevelMasterRepository::GetBeforeToCurrentUpExp(3, 5, 40, 5, 10), -30);
  EXPECT_EQ(Errors(), 0u);
  // A start level above the end level gives 0 and one error.
  EXPECT_EQ(UnitRarityLevelMasterRepository::GetBeforeToCurrentUpExp(3, 6, 0, 5, 10), 0);
  EXPECT_EQ(Errors(), 1u);
  EXPECT_FLOAT_EQ(UnitRarityLevelMasterRepository::GetLevelExpSliderValue(3, 6, 60), 0.5f);

  // 5 left of level 1's 10, all 20 of level 2, then 7 into level 3. Level 2 is found although its
  // row is stored last.
  EXPECT_EQ(PlayerLevelMasterUtility::GetBeforeToCurrentUpExp(1, 5, 3, 7), 5 + 20 + 7);
  EXPECT_EQ(PlayerLevelMasterUtility::GetMaxPlayerLevel(), 2);  // the last stored row
  EXPECT_EQ(PlayerLevelMasterUtility::GetNextLevelRemainExp(1, 4), 6);
  EXPECT_EQ(PlayerLevelMasterUtility::GetNextLevelRemainExp(3, 4), -1);  // no level 4
  // Restarts the count, so the 4 expected at the end come from the four lookups below.
  world_->ClearLogs();
  // Missing rows: 0 and an error each, never a crash.
  EXPECT_EQ(UnitRarityLevelMasterRepository::GetExpMax(4, 1), 0);
  EXPECT_EQ(PlayerLevelMasterUtility::GetNextLevelExp(9), 0);
  EXPECT_EQ(PlayerLevelMasterUtility::GetLevelExpSliderValue(9, 1), 0.0f);
  EXPECT_EQ(UnitRarityLimitBreakRepository::GetLevelMax(1, 1), 0);
  EXPECT_EQ(Errors(), 4u);
}

TEST_F(MasterTableUnit, MaxPlayerLevelOfAnEmptyTable) {
  // The table exists but has no rows, which counts as an error and not as a valid maximum of 0.
  Install({TableOf<MasterPlayerLevel>({})});
  EXPECT_EQ(PlayerLevelMasterUtility::GetMaxPlayerLevel(), 0);
  EXPECT_EQ(Errors(), 1u);
}

TEST_F(MasterTableUnit, UnitsCharactersAndTheirErrors) {
  // Character 7 names unit 2, which has no row, while character 8 names unit 1, which has one.
  Install({TableOf<MasterUnit>({{{"unit_id", "1"}, {"variation_id", "11"}, {"model_size", "3"}, {"rarity", "5"}}}),
           TableOf<MasterCharacter>(
               {{{"character_id", "7"}, {"default_unit_id", "2"}}, {{"character_id", "8"}, {"default_unit_id", "1"}}}),
           TableOf<MasterWeaponGenre>({{{"weapon_genre_id", "4"}, {"attack_renge", "2"}}})});
  EXPECT_EQ(MasterUnitAccessor::GetModelSizeFromVariationId(11), 3);
  EXPECT_EQ(Errors(), 0u);
  // An unknown variation falls back to size 1, not 0.
  EXPECT_EQ(MasterUnitAccessor::GetModelSizeFromVariationId(12), 1);
  EXPECT_EQ(Errors(), 1u);
  world_->ClearLogs();
  EXPECT_EQ(MasterUnitAccessor::GetDefaultUnitFromCharacterId(7), nullptr);
  EXPECT_EQ(Errors(), 2u);  // from GetUnit, and naming the default unit
  EXPECT_TRUE(world_->LogContains("no default unit 2"));
  EXPECT_EQ(MasterUnitAccessor::GetDefaultUnitFromCharacterId(8)->RarityAsEnum(), Rarity::Star5);
  EXPECT_EQ(WeaponGenreMasterRepository::GetMasterWeaponGenre(4)->AttackRenge(), 2);
  // A model of an unknown character can still be built and answers with an empty name.
  EXPECT_EQ(MasterCharacterModel(99).Name(), "");
  EXPECT_EQ(MasterCharacterModel(8).DefaultUnitId(), 1);
}

TEST_F(MasterTableUnit, EnemyHitPointsDropsAndAi) {
  // Both hit point values exceed the 32-bit limit of 2147483647, so the number getters must return
  // a wider type. HpMin returns the same value as text.
  Install({TableOf<MasterEnemy>({{{"enemy_id", "1"},
                                  {"hp_min", "3000000000"},
                                  {"hp_max", "9000000000"},
                                  {"enemy_drop_id", "5"},
                                  {"position_immovable", "1"}}}),
           TableOf<MasterEnemyDrop>({{{"enemy_drop_id", "5"}, {"drop1_rate", "10"}}}),
           TableOf<MasterEnemyAi>({{{"id", "1"}, {"group_id", "2"}, {"action_id", "9001"}},
                                   {{"id", "2"}, {"group_id", "2"}, {"action_id", "9002"}},
                                   {{"id", "3"}, {"group_id", "2"}, {"action_id", "10000001"}}}),
           TableOf<MasterEnemyDraw>({{{"enemy_draw_id", "1"}, {"enemy_manage_id", "3"}, {"wave", "1"}}})});
  auto enemy = EnemyMasterRepository::GetEnemy(1);
  EXPECT_EQ(enemy->HPMin(), 3000000000);
  EXPECT_EQ(enemy->HPMax(), 9000000000);
  EXPECT_EQ(enemy->HpMin(), "3000000000");
  EXPECT_TRUE(enemy->IsImmovablePositionWhenCommandDirection());
  EXPECT_EQ(enemy->Drop()->drop1_rate, 10);
  // The drop is asked of the database on every read: a new file is seen through the same row.
  Install({TableOf<MasterEnemyDrop>({{{"enemy_drop_id", "5"}, {"drop1_rate", "20"}}})});
  // The new file holds just the drop table. The enemy row fetched earlier stays usable through its
  // own pointer, and the drop is read from the new file.
  MasterDataDatabase::RemoveInstance();
  EXPECT_EQ(enemy->Drop()->drop1_rate, 20);
  // The previous install replaced the whole file, so the AI and draw rows must be written again.
  Install({TableOf<MasterEnemyAi>({{{"id", "1"}, {"group_id", "2"}, {"action_id", "9001"}},
                                   {{"id", "2"}, {"group_id", "2"}, {"action_id", "9002"}},
                                   {{"id", "3"}, {"group_id", "2"}, {"action_id", "10000001"}}}),
           TableOf<MasterEnemyDraw>({{{"enemy_draw_id", "1"}, {"enemy_manage_id", "3"}, {"wave", "1"}}})});
  MasterDataDatabase::RemoveInstance();
  auto ai = EnemyMasterRepository::GetAiGroup(2);
  ASSERT_EQ(ai->size(), 3u);
  EXPECT_EQ((*ai)[0].ActionCommand(), CommandMode::Guard);
  EXPECT_EQ((*ai)[1].ActionCommand(), CommandMode::Charge);
  // An action id that is not a command gives an empty optional.
  EXPECT_FALSE((*ai)[2].ActionCommand().has_value());
  EXPECT_EQ(EnemyMasterRepository::GetEnemyDraw(3, 1)->size(), 1u);
  // A wave without rows gives an empty list, not null.
  EXPECT_TRUE(EnemyMasterRepository::GetEnemyDraw(3, 2)->empty());
}

TEST_F(MasterTableUnit, LimitBreakListIsKeptUntilCacheClear) {
  // Step 2 has the highest cap and step 3 a lower one, so the largest cap and the last step's cap
  // differ.
  Install({TableOf<MasterUnitRarityLimitBreak>({{{"rarity", "3"}, {"limit_break", "1"}, {"level_max", "40"}},
                                                {{"rarity", "3"}, {"limit_break", "2"}, {"level_max", "60"}},
                                                {{"rarity", "3"}, {"limit_break", "3"}, {"level_max", "50"}}})});
  EXPECT_EQ(UnitRarityLimitBreakRepository::GetMasterUnitRarityLimitBreakLevelMax(3), 60);  // not the highest step's
  EXPECT_EQ(UnitRarityLimitBreakRepository::GetLevelMax(3, 3), 50);
  Install({TableOf<MasterUnitRarityLimitBreak>({{{"rarity", "3"}, {"limit_break", "1"}, {"level_max", "45"}}})});
  MasterDataDatabase::RemoveInstance();
  EXPECT_EQ(UnitRarityLimitBreakRepository::GetLevelMax(3, 1), 40);  // the kept list
  // Replacing the database instance left the kept list at 40; after this call the next read takes
  // 45 from the new file.
  UnitRarityLimitBreakRepository::CacheClear();
  EXPECT_EQ(UnitRarityLimitBreakRepository::GetLevelMax(3, 1), 45);
}

}  // namespace
}  // namespace Ludra
