/*
 * Checks that an ItemIconData ends up with the one record its item type calls for, whichever
 * constructor built it: from a reward, plain arguments, a reward model or a drawn item. The
 * fixture installs the item tables before each test, because rarity and element are looked up
 * there when the caller does not pass them. Types without an icon must leave no record and log an
 * error.
 */
#include "client/screens/common/icons/item_icon_data.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/net/messages/shared.records.h"
#include "client/screens/common/testing/item_test_tables.h"

namespace Ludra {
namespace {

class ItemIconDataTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // The expected values below rest on these tables: unit 5 has rarity 4 and element 3, and
    // equipment 3 has rarity 5.
    Install(item_testing::ItemTables());
  }
  // Scans the whole log of the world, so an error from an earlier step still counts until
  // ClearLogs is called.
  bool LoggedError() const {
    for (const auto& e : world_->logs())
      if (e.type == engine::LogType::Error) return true;
    return false;
  }
};

TEST_F(ItemIconDataTest, EachTypeFillsExactlyItsRecord) {
  ItemIconData unit(RewardInfo(2, 5, 1, 0));
  ASSERT_TRUE(unit.CharacterIconData);
  EXPECT_FALSE(unit.IconData || unit.EquipIconData);
  EXPECT_EQ(unit.CharacterIconData->Rarity, 4) << "rarity and element come from the unit's master row";
  EXPECT_EQ(unit.CharacterIconData->ElementId, 3);
  EXPECT_EQ(unit.CharacterIconData->Level, 1);
  EXPECT_TRUE(unit.CharacterIconData->LevelActive && unit.CharacterIconData->RarityActive);

  ItemIconData equip(3, 3, 2, false, true);
  ASSERT_TRUE(equip.EquipIconData);
  EXPECT_EQ(equip.EquipIconData->Rarity, 5);
  EXPECT_EQ(equip.EquipIconData->Count, 2);
  EXPECT_FALSE(equip.EquipIconData->LevelActive);

  for (int32_t type : {4, 7, 9, 15, 17, 19, 23, 25, 26, 35, 36, 38, 39, 45}) {
    ItemIconData d(RewardInfo(type, 8, 3, 0));
    ASSERT_TRUE(d.IconData) << type;
    EXPECT_EQ(d.IconData->ID, 8);
    EXPECT_EQ(d.IconData->Count, 3);
  }
  EXPECT_FALSE(LoggedError());
}

TEST_F(ItemIconDataTest, ATypeWithoutAnIconHoldsNoRecordAndLogs) {
  for (int32_t type : {8, 16, 18, 21, 99}) {
    // Without this, the error logged for type 8 would satisfy the check for the types after it.
    world_->ClearLogs();
    ItemIconData d(RewardInfo(type, 1, 1, 0));
    EXPECT_FALSE(d.IconData || d.CharacterIconData || d.EquipIconData) << type;
    EXPECT_FALSE(d.IdCount());
    EXPECT_TRUE(LoggedError()) << type;
  }
}

TEST_F(ItemIconDataTest, DirectFormsSetTheirFlagsAndCounts) {
  ItemIconData plain(10, 4);
  EXPECT_EQ(plain.IconData->Count, 1);
  ItemIconData chara(2, 5, 30, 4, 3);
  EXPECT_EQ(chara.CharacterIconData->Count, 1);
  EXPECT_EQ(chara.CharacterIconData->Level, 30);
  // The tag selects the equipment form, since the unit form above also takes five numbers. Their
  // order differs: the third number is the level for the unit (30) but the count here (6).
  ItemIconData gear(ItemIconData::Equip{}, 3, 3, 6, 12, 5);
  EXPECT_EQ(gear.EquipIconData->Count, 6);
  EXPECT_TRUE(gear.EquipIconData->LevelActive && gear.EquipIconData->RarityActive);
  EXPECT_EQ(gear.IdCount()->ID, 3);
}

TEST_F(ItemIconDataTest, RewardModelFormKeepsTheLevelFlagAndShowsTheRarity) {
  for (bool level : {false, true}) {
    ItemIconData unit(RewardInfoModel(2, 5, 1), level);
    ASSERT_TRUE(unit.CharacterIconData);
    EXPECT_EQ(unit.CharacterIconData->LevelActive, level);
    EXPECT_TRUE(unit.CharacterIconData->RarityActive);
    ItemIconData item(RewardInfoModel(10, 4, 7), level);
    ASSERT_TRUE(item.IconData);
    EXPECT_EQ(item.IconData->Count, 7);
  }
}

TEST_F(ItemIconDataTest, DrawnItemFormHidesTheLevelAndShowsTheRarity) {
  GachaItemInfo sword;
  sword.ItemType = 3;
  sword.ItemId = 3;
  sword.Count = 1;
  // The braces matter: with parentheses this line would declare a function taking a parameter
  // named sword.
  ItemIconData equip{GachaItemInfoModel(sword)};
  ASSERT_TRUE(equip.EquipIconData);
  EXPECT_FALSE(equip.EquipIconData->LevelActive);
  EXPECT_TRUE(equip.EquipIconData->RarityActive);
  EXPECT_EQ(equip.EquipIconData->Rarity, 5);

  GachaItemInfo unit;
  unit.ItemType = 2;
  unit.ItemId = 5;
  unit.Count = 1;
  ItemIconData chara{GachaItemInfoModel(unit)};
  ASSERT_TRUE(chara.CharacterIconData);
  EXPECT_FALSE(chara.CharacterIconData->LevelActive);
  EXPECT_TRUE(chara.CharacterIconData->RarityActive);
  EXPECT_EQ(chara.CharacterIconData->Rarity, 4);
}

}  // namespace
}  // namespace Ludra
