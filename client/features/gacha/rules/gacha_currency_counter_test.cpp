/*
 * Checks the button-to-counter mapping with a table of consume types, then the ticket counts
 * against player data filled in by hand. The second test moves from no player data to one record
 * in each ticket list, so the order of its checks matters.
 */
#include "client/features/gacha/rules/gacha_currency_counter.h"

#include <gtest/gtest.h>

#include "client/data/user/data_manager.h"
#include "client/features/gacha/testing/gacha_test_records.h"
#include "engine/test_world.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace {

TEST(CurrencyCounter, TheCounterOfWhatTheButtonConsumes) {
  using K = GachaCurrencyCounterKind;
  struct Case {
    int32_t consumeType, consumeId;
    K kind;
    // Types 10, 11 and 12 expect tickets 1, 2 and 3 although their consume id is 0, while type 21
    // takes its ticket from the consume id.
    int32_t ticket;
  } cases[] = {{1, 0, K::Stone, 0},        {2, 0, K::Stone, 0},        {10, 0, K::GachaTicket, 1},
               {11, 0, K::GachaTicket, 2}, {12, 0, K::GachaTicket, 3}, {20, 0, K::FriendPoint, 0},
               {21, 7, K::GachaTicket, 7}, {21, 0, K::None, 0},        {21, -1, K::None, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.consumeType * 100 + c.consumeId);
    auto choice = ChooseGachaCurrencyCounter(GachaButtonInfoModel(gacha_testing::ButtonRecord(c.consumeType, 1, c.consumeId), 1));
    EXPECT_EQ(choice.kind, c.kind);
    EXPECT_EQ(choice.ticketId, c.ticket);
  }
}

TEST(CurrencyCounter, TicketCountsByIdAndZeroWithoutARecord) {
  sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
  engine::TestWorld world;
  // Has to come before MutablePlayerData, because from that call on there is player data to read.
  EXPECT_EQ(HavingGachaTicketCount(1), 0) << "no player data";
  auto& player = DataManager::MutablePlayerData();
  player.GachaTicketList = {GachaTicketInfo{}};
  player.GachaTicketList[0].GachaTicketId = 3;
  player.GachaTicketList[0].Count = 2;
  player.EventGachaTicketList = {GachaEventTicketInfo{}};
  player.EventGachaTicketList[0].EventGachaTicketId = 3001;
  player.EventGachaTicketList[0].Count = 5;
  EXPECT_EQ(HavingGachaTicketCount(3), 2);
  EXPECT_EQ(HavingGachaTicketCount(1), 0) << "no record of the bronze ticket";
  EXPECT_EQ(HavingGachaTicketCount(3001), 5) << "an id outside 1 to 3 is an event ticket";
  EXPECT_EQ(HavingGachaTicketCount(3002), 0);
}

}  // namespace
}  // namespace Ludra
