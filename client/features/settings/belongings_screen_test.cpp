// The belongings screen's list rules: what each category lists, in which order, and what it leaves out.
#include "client/features/settings/belongings_screen.h"

#include <gtest/gtest.h>

#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/item_master.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "engine/test_world.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

// Checks the cells that `CreateScrollViewCellDataList` returns by calling it directly, without
// building the screen or its view. Each test gets a new fixture that writes a small master file,
// then fills the player data in `DataManager` by hand and compares the resulting list. Ids, counts
// and time limits come from those player records, names and texts from the master rows. Both data
// sources are reached through static calls, so the fixture clears them around a test to keep one
// test's items out of the next.
class BelongingsListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The key store and the reset come before the file is written, and the file goes to the path
    // and under the key that the database code itself reports, so later lookups find these rows.
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile({master_testing::TableOf<MasterGachaTicket>(
                                  {{{"gacha_ticket_id", "2"}, {"name", "Ticket"}, {"description", "One draw"}}}),
                              master_testing::TableOf<MasterPlayerBoostItem>(
                                  {{{"boost_item_id", "9"}, {"name", "Double EXP"}, {"description", "Twice the experience"}}})},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  }
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    MasterDataEnvironment::Reset();
  }
  // A `limit` of 0 makes an untimed item; another value is a Unix time in seconds.
  static StaminaItemInfo Stamina(int32_t id, int32_t count, int32_t limit) {
    StaminaItemInfo s;
    s.StaminaItemId = id;
    s.Count = count;
    s.LimitTime = limit;
    return s;
  }
  engine::TestWorld world;
};

TEST_F(BelongingsListTest, TheNormalTabListsUsableStaminaByIdThenTicketsAndLeavesOutWhatIsGone) {
  // Read once, so the stored limit and the one expected below stay equal even if the clock ticks
  // in between.
  const int32_t now = ServerTimeUtility::GetCurrentUnixTime();
  auto& p = DataManager::MutablePlayerData();
  // Untimed 5 and 3 come by id, the live timed 1 after both; a spent or run-out one is not listed.
  p.StaminaItemList = {Stamina(5, 1, 0), Stamina(1, 1, now + 3600), Stamina(3, 2, 0), Stamina(7, 1, now - 3600),
                       Stamina(9, 0, 0)};
  GachaTicketInfo gacha;
  gacha.GachaTicketId = 2;
  gacha.Count = 0;  // every gacha ticket record is listed, even at 0
  p.GachaTicketList = {gacha};
  // Unlike gacha tickets, exchange tickets are filtered by count: 4 with none left is dropped, 6
  // with two stays.
  ExchangeTicketInfo spent, held;
  spent.ExchangeTicketId = 4;
  spent.Count = 0;
  held.ExchangeTicketId = 6;
  held.Count = 2;
  p.ExchangeTicketList = {spent, held};

  const BelongingsCellList list = BelongingsScreenPresenter::CreateScrollViewCellDataList(BelongingsCategory::Normal);
  std::vector<std::pair<ItemType, int32_t>> got;
  for (const auto& c : list) got.emplace_back(c->Type(), c->Id());
  // Comparing the whole list checks order and absence together: a cell for stamina 7 or 9, or for
  // ticket 4, would fail it.
  const std::vector<std::pair<ItemType, int32_t>> expected = {{ItemType::Stamina, 3},
                                                              {ItemType::Stamina, 5},
                                                              {ItemType::Stamina, 1},
                                                              {ItemType::GachaTicket, 2},
                                                              {ItemType::ExchangeTicket, 6}};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(list[2]->LimitTime(), now + 3600) << "a stamina item keeps its time limit";
  EXPECT_EQ(list[3]->Name(), "Ticket");
  EXPECT_EQ(list[3]->Description(), "One draw");
  EXPECT_EQ(list[3]->Count(), 0);
  EXPECT_EQ(list[4]->Name(), "") << "without its master row a ticket still shows, unnamed";
  EXPECT_TRUE(list[4]->CanUse());
}

// A held exp boost shows as its own item model: its master name and text, for the detail popup.
TEST_F(BelongingsListTest, AHeldExpBoostComesLastWithItsNameAndText) {
  auto& p = DataManager::MutablePlayerData();
  p.StaminaItemList = {Stamina(3, 2, 0)};
  ShopPlayerExpBoostItemInfo held, spent;
  held.ShopPackageId = 9;
  held.Count = 2;
  spent.ShopPackageId = 4;
  spent.Count = 0;
  // Package id 9 matches the master row whose `boost_item_id` is 9, which supplies the name and
  // text.
  p.ExpBoostItemList = {spent, held};
  const BelongingsCellList list = BelongingsScreenPresenter::CreateScrollViewCellDataList(BelongingsCategory::Normal);
  // Stops the test on a wrong size, since `back()` on an empty list is undefined.
  ASSERT_EQ(list.size(), 2u);
  const auto& boost = list.back();
  EXPECT_EQ(boost->Type(), ItemType::ExpBoost);
  EXPECT_EQ(boost->Id(), 9);
  EXPECT_EQ(boost->Count(), 2);
  EXPECT_EQ(boost->Name(), "Double EXP");
  EXPECT_EQ(boost->Description(), "Twice the experience");
  EXPECT_TRUE(boost->CanUse());
}

TEST_F(BelongingsListTest, TheEventTabIsAlwaysEmpty) {
  auto& p = DataManager::MutablePlayerData();
  // One usable item is held, so an empty result comes from the category and not from empty player
  // data.
  p.StaminaItemList = {Stamina(3, 2, 0)};
  EXPECT_TRUE(BelongingsScreenPresenter::CreateScrollViewCellDataList(BelongingsCategory::Event).empty());
  EXPECT_TRUE(BelongingsScreenPresenter::CreateScrollViewCellDataList(BelongingsCategory::Upgrade).empty());
}

}  // namespace
}  // namespace Ludra
