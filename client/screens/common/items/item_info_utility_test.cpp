/*
 * Checks the item info texts, counts, asset keys and box types against small installed tables and
 * a fixed server time. The fixture loads short English texts, so expected strings can be written
 * out in full, and pins the clock that both time tests offset from. Unknown types are checked
 * twice over: by the fallback value returned and by the error left in the world's log. That log
 * accumulates within a test, so checks that need a fresh error clear it first.
 */
#include "client/screens/common/items/item_info_utility.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/screens/common/testing/item_test_tables.h"
#include "client/screens/common/testing/item_test_player.h"

namespace Ludra {
namespace {

class ItemInfoUtilityTest : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    MasterTimeFixture::SetUp();
    Localization::LoadTable("English",
                            "Key,English\nTime_Minutes,m\nTime_Hours,h\nTime_Days,d\nBeforeTimeDay,{0} days ago\n"
                            "BeforeTimeHour,{0} hours ago\nBeforeTimeMinute,{0} minutes ago\n"
                            "ItemFreeStone_Name,Stone\nItemFreeStone_Description,\nItemGuildExp_Name,Guild EXP\n"
                            "ItemGuildExp_Description,\n");
    Install(item_testing::ItemTables());
    // Kept in a member as well as set on the server clock, so each case can state its time as an
    // offset from it.
    now_ = Jst(2024, 7, 1, 12);
    SetServerTime(now_);
  }
  // Only entries of type Error count. The default empty fragment is found in every string, so
  // without an argument any error matches.
  bool LoggedError(const std::string& fragment = "") const {
    for (const auto& e : world_->logs())
      if (e.type == engine::LogType::Error && e.text.find(fragment) != std::string::npos) return true;
    return false;
  }
  int32_t now_ = 0;
};

TEST_F(ItemInfoUtilityTest, RemainingTimeTexts) {
  struct Case {
    int32_t offset;
    const char* text;
  };
  // The cases sit on both sides of each unit change: 3599 s is still 59m and 3600 s becomes 1h0m,
  // while 86399 s is 23h59m and 86400 s becomes 1d. The last, 3 days and 2 hours, shows that hours
  // are dropped once days appear.
  for (Case c : {Case{-500, "0m"}, Case{59, "0m"}, Case{3599, "59m"}, Case{3600, "1h0m"}, Case{86399, "23h59m"},
                 Case{86400, "1d"}, Case{86400 * 3 + 7200, "3d"}}) {
    EXPECT_EQ(ItemInfoUtility::GetLimitTimeText(now_ + c.offset), c.text) << c.offset;
  }
}

TEST_F(ItemInfoUtilityTest, PastTimeTexts) {
  struct Case {
    int32_t ago;
    const char* text;
  };
  // A negative `ago` is a time still to come: -7200 lies two hours ahead and must read as 0
  // minutes.
  for (Case c : {Case{-7200, "0 minutes ago"}, Case{0, "0 minutes ago"}, Case{59 * 60, "59 minutes ago"},
                 Case{3600, "1 hours ago"}, Case{23 * 3600, "23 hours ago"}, Case{86400 * 2 + 5, "2 days ago"}}) {
    EXPECT_EQ(PastTimeTextUtility::GetPastTimeText(now_ - c.ago), c.text) << c.ago;
  }
}

TEST_F(ItemInfoUtilityTest, NamesDescriptionsAndUnknownTypes) {
  EXPECT_EQ(ItemInfoUtility::GetItemName(2, 5), "Hero");
  EXPECT_EQ(ItemInfoUtility::GetItemDescription(2, 5), "");
  EXPECT_EQ(ItemInfoUtility::GetItemName(3, 3), "Sword");
  EXPECT_EQ(ItemInfoUtility::GetItemName(3, 999), "") << "a missing record gives the empty name";
  EXPECT_EQ(ItemInfoUtility::GetItemName(25, 1), "Gold medal");
  EXPECT_EQ(ItemInfoUtility::GetItemDescription(25, 1), "shiny");
  EXPECT_EQ(ItemInfoUtility::GetItemName(6, 0), "Stone");
  // Covers the missing record 999 too: an absent id gives an empty name without an error, unlike
  // an unknown type.
  EXPECT_FALSE(LoggedError());

  EXPECT_EQ(ItemInfoUtility::GetItemName(44, 1), "Guild EXP");
  EXPECT_EQ(ItemInfoUtility::GetItemDescription(44, 1), "");
  EXPECT_TRUE(LoggedError("44")) << "a guild-EXP description is an unknown type";
  for (int32_t type : {0, 8, 20, 46}) {
    // Without this, the error of the previous type would satisfy the check below. None of these
    // type numbers contains a 7, so the type alone cannot match the fragment.
    world_->ClearLogs();
    EXPECT_EQ(ItemInfoUtility::GetItemName(type, 7), "");
    EXPECT_TRUE(LoggedError("7")) << type;
  }
}

TEST_F(ItemInfoUtilityTest, AssetKeysBoxesCountsAndDetailKinds) {
  EXPECT_EQ(ItemInfoUtility::GetItemAssetkey(6, 42), ItemInfoUtility::GetItemAssetkey(6, 1)) << "free stones ignore the id";
  EXPECT_NE(ItemInfoUtility::GetItemAssetkey(7, 42), ItemInfoUtility::GetItemAssetkey(7, 1));
  auto unitKey = ItemInfoUtility::GetItemAssetkey(2, 5);
  // Stops the test here when there is no key, as the next line dereferences it.
  ASSERT_TRUE(unitKey);
  EXPECT_NE(unitKey->find("77"), std::string::npos) << "the unit's icon is its variation's";
  for (int32_t type : {18, 40, 44, 45, 8}) {
    world_->ClearLogs();
    EXPECT_FALSE(ItemInfoUtility::GetItemAssetkey(type, 1)) << type;
    EXPECT_TRUE(LoggedError());
  }

  EXPECT_EQ(ItemInfoUtility::GetTreasureBoxType(3, 3), 4);
  EXPECT_EQ(ItemInfoUtility::GetTreasureBoxType(3, 999), 1);
  EXPECT_EQ(ItemInfoUtility::GetTreasureBoxType(25, 1), 2);
  world_->ClearLogs();
  EXPECT_EQ(ItemInfoUtility::GetTreasureBoxType(7, 1), 1);
  EXPECT_TRUE(LoggedError());

  // Two different amounts, so that swapped free and paid stones would fail.
  item_testing::SetStones(10, 25);
  EXPECT_EQ(ItemInfoUtility::GetItemCount(6), 10);
  EXPECT_EQ(ItemInfoUtility::GetItemCount(7), 25);
  EXPECT_EQ(ItemInfoUtility::GetItemCount(10), 0);

  EXPECT_TRUE(ItemInfoUtility::IsExistDetailInfoItem(2));
  EXPECT_TRUE(ItemInfoUtility::IsExistDetailInfoItem(3));
  EXPECT_FALSE(ItemInfoUtility::IsExistDetailInfoItem(4));
}

}  // namespace
}  // namespace Ludra
