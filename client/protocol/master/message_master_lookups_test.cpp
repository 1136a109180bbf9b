// The messages' master lookups against a real master file.
#include "client/protocol/master/message_master_lookups.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/guild.records.h"
#include "client/data/master/tables/item.records.h"
#include "client/data/master/tables/shop.records.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/net/messages/event.records.h"
#include "client/net/messages/gacha_shop.records.h"
#include "client/net/messages/guild_chat.records.h"

namespace Ludra {
namespace {

using master_testing::TableOf;

// Loads a small set of master tables and connects the message lookups to them before each test.
class ProtocolMasterLookups : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // Sets the lookups; the unqualified Install below is the fixture's own and loads the tables.
    MessageMasterLookups::Install();
    // The rows are chosen so that a lookup by half a key would show: mission 4 has two levels, and
    // raid 7 lists group 2 before group 1. Boost items have ids 30 and 31, but only 31 has a shop
    // package.
    Install(
        {TableOf<MasterLegionMission>({{{"legion_mission_id", "4"}, {"title", "Win ten battles"}, {"description", "Together"}},
                                       {{"legion_mission_id", "5"}, {"title", "Other"}}}),
         TableOf<MasterLegionMissionDetail>(
             {{{"legion_mission_detail_id", "1"}, {"legion_mission_id", "4"}, {"level", "1"}, {"mission_value", "10"}},
              {{"legion_mission_detail_id", "2"}, {"legion_mission_id", "4"}, {"level", "2"}, {"mission_value", "20"}}}),
         TableOf<MasterPlayerBoostItem>(
             {{{"boost_item_id", "30"}, {"name", "Boost x2"}}, {{"boost_item_id", "31"}, {"name", "Boost x3"}}}),
         TableOf<MasterShopPackage>({{{"shop_package_id", "31"}, {"name", "Boost pack"}, {"price", "120"}}}),
         TableOf<MasterRaidLimitedEventPointReward>({{{"id", "7"}, {"group_id", "2"}, {"require_point", "250"}},
                                                     {{"id", "7"}, {"group_id", "1"}, {"require_point", "100"}}})});
  }
};

TEST_F(ProtocolMasterLookups, RecordsFindTheirRowsByTheirIds) {
  LegionPickupMissionInfo pickup;
  pickup.MasterLegionMissionId = 4;
  pickup.Level = 2;
  EXPECT_EQ(pickup.GetMissionTitle(), "Win ten battles");
  EXPECT_EQ(pickup.GetMissionDescription(), "Together");
  ASSERT_NE(pickup.DetailMaster(), nullptr);
  // Level 1 of the same mission holds 10, so 20 proves that the level takes part in the lookup.
  EXPECT_EQ(pickup.DetailMaster()->mission_value, 20) << "the detail of the mission's level";
  // No row has id 6, so a new lookup would find nothing.
  pickup.MasterLegionMissionId = 6;
  EXPECT_EQ(pickup.GetMissionTitle(), "Win ten battles") << "the row is kept once fetched";
  // A fresh record is needed to test the miss, because pickup still holds the row of mission 4.
  LegionPickupMissionInfo missing;
  missing.MasterLegionMissionId = 6;
  EXPECT_EQ(missing.GetMasterLegionMissionData(), nullptr);
  EXPECT_EQ(missing.GetMissionTitle(), "");

  ShopPlayerExpBoostItemInfo boost;
  boost.ShopPackageId = 31;
  ASSERT_NE(boost.GetExpBoostMasterInfo(), nullptr);
  EXPECT_EQ(boost.GetExpBoostMasterInfo()->name, "Boost x3");
  ASSERT_NE(boost.GetExpBoostShopInfo(), nullptr);
  EXPECT_EQ(boost.GetExpBoostShopInfo()->price, 120);
  // Unlike the pickup mission, this record follows a changed id: 30 finds its boost item, but the
  // package found for 31 is gone.
  boost.ShopPackageId = 30;
  EXPECT_NE(boost.GetExpBoostMasterInfo(), nullptr);
  EXPECT_EQ(boost.GetExpBoostShopInfo(), nullptr);

  RaidPointRewardInfo reward;
  reward.RaidId = 7;
  // Group 1 requires 100 points; matching by raid alone could return the 250 of group 2.
  reward.RaidPointRewardId = 1;
  EXPECT_EQ(reward.RequirePoint(), 100);
  // Raid 7 has no group 3, so the lookup gives nullopt and the record answers -1.
  reward.RaidPointRewardId = 3;
  EXPECT_EQ(reward.RequirePoint(), -1);
}

}  // namespace
}  // namespace Ludra
