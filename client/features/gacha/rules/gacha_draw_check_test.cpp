/*
 * Tests the draw check in two halves. The first passes holdings directly to CheckGachaDraw and
 * compares step, held amount and remainder at the edges of each cost. The second fills the player
 * data and checks that GachaDrawHoldings::Of picks the right amounts for each button. Both run on
 * a fixture with two event tickets and a fixed clock, so the expiry result doesn't depend on the
 * day of the run.
 */
#include "client/features/gacha/rules/gacha_draw_check.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/event.records.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/gacha/testing/gacha_test_records.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace {

// The consume id matters here only for event-ticket buttons, so calls for other types can leave it
// at 0.
GachaButtonInfoModel GachaConfirmButton(int32_t consumeType, int32_t cost, int32_t consumeId = 0) {
  return GachaButtonInfoModel(gacha_testing::ButtonRecord(consumeType, cost, consumeId), 3);
}

class GachaConfirmTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterFixture::SetUp();
    using master_testing::TableOf;
    // Ticket 1 ended on 2026-03-01; ticket 2 runs to 2026-04-01.
    Install({TableOf<MasterEventGachaTicket>(
        {{{"event_gacha_ticket_id", "1"}, {"limit_time_type", "2"}, {"limit_date", "2026/03/01 00:00:00"}},
         {{"event_gacha_ticket_id", "2"}, {"limit_time_type", "2"}, {"limit_date", "2026/04/01 00:00:00"}}})});
    // The fixed time is 03:00 UTC, so server time runs nine hours ahead. It falls after ticket 1's
    // limit and before ticket 2's, which gives one ended and one running ticket.
    ServerTimeUtility::ApiInfoTimeSource() = [] { return 1773111600; };  // 2026-03-10 12:00 server time
    // Follows the change of source so that the update works from the fixed time.
    ServerTimeUtility::UpdateLocalTime();
  }
  void TearDown() override {
    // The time source is shared beyond this fixture, so it is cleared to keep the fixed time out
    // of later tests.
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    MasterFixture::TearDown();
  }
};

TEST_F(GachaConfirmTest, StepAndValuesByKindAndHoldings) {
  using K = GachaButtonKind;
  using S = GachaDrawStep;
  struct Case {
    const char* what;
    K kind;
    int32_t consumeType, cost, consumeId;
    // The braces fill free stones, paid stones, friend points and tickets, in that order.
    GachaDrawHoldings held;
    S step;
    // The expected remainder is held minus cost, so it goes negative on a shortage: 5 tickets
    // against a cost of 10 give -5.
    int32_t having, after;
  } cases[] = {
      {"paid cost, 99 paid and 1000 free", K::Stone, 2, 100, 0, {1000, 99, 0, 0}, S::PaidStoneShortage, 99, -1},
      {"paid cost, exactly held", K::Stone, 2, 100, 0, {1000, 100, 0, 0}, S::PaidStoneConfirm, 100, 0},
      {"stone cost from paid stones alone", K::Stone, 1, 300, 0, {0, 300, 0, 0}, S::StoneConfirm, 300, 0},
      {"stone cost counts both", K::Stone, 1, 300, 0, {200, 150, 0, 0}, S::StoneConfirm, 350, 50},
      {"stone cost one short", K::Stone, 1, 300, 0, {200, 99, 0, 0}, S::StoneShortage, 299, -1},
      {"friend points exactly held", K::Friend, 20, 200, 0, {0, 0, 200, 0}, S::FriendPointConfirm, 200, 0},
      {"friend points one short", K::Friend, 20, 200, 0, {0, 0, 199, 0}, S::FriendPointShortage, 199, -1},
      {"no ticket", K::Ticket, 11, 1, 0, {0, 0, 0, 0}, S::NoneTicket, 0, -1},
      {"one ticket", K::Ticket, 11, 1, 0, {0, 0, 0, 1}, S::TicketConfirm, 1, 0},
      {"fewer tickets than the cost", K::Ticket, 12, 10, 0, {0, 0, 0, 5}, S::NoneTicket, 5, -5},
      {"a cost of 0 still needs a ticket", K::Ticket, 10, 0, 0, {0, 0, 0, 0}, S::NoneTicket, 0, 0},
      {"event ticket held, ended", K::EventTicket, 21, 1, 1, {0, 0, 0, 2}, S::Expired, 2, 1},
      {"event ticket held, running", K::EventTicket, 21, 1, 2, {0, 0, 0, 2}, S::EventTicketConfirm, 2, 1},
      {"no event ticket comes before the expiry", K::EventTicket, 21, 1, 1, {0, 0, 0, 0}, S::NoneTicket, 0, -1},
      {"free draw", K::Free, 1, 0, 0, {0, 0, 0, 0}, S::FreeConfirm, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GachaDrawCheck check = CheckGachaDraw(c.kind, GachaConfirmButton(c.consumeType, c.cost, c.consumeId), c.held);
    EXPECT_EQ(check.step, c.step);
    EXPECT_EQ(check.having, c.having);
    EXPECT_EQ(check.After(), c.after);
    // Relies on the enum order: the confirmations are values 0 to 5, and every shortage or expiry
    // step lies above them.
    EXPECT_EQ(check.IsConfirmation(), c.step <= S::EventTicketConfirm);
  }
}

TEST_F(GachaConfirmTest, HoldingsAreThePlayersOwn) {
  // Has to run before MutablePlayerData below, while there is still no player data.
  EXPECT_EQ(GachaDrawHoldings::Of(GachaConfirmButton(1, 300)).freeStones, 0) << "no player data holds nothing";
  auto& player = DataManager::MutablePlayerData();
  player.StoneInfo.Free = 1000;
  player.StoneInfo.Paid = 99;
  player.PlayerInfo.FriendPoint = 450;
  // Two records with different ids and counts show that the lookup matches the id instead of
  // taking the first entry. Type 11 reads ticket 2 and gets 4, type 12 reads ticket 3 and gets 1,
  // and type 10 finds no record of ticket 1 and gets 0.
  player.GachaTicketList = {GachaTicketInfo{}, GachaTicketInfo{}};
  player.GachaTicketList[0].GachaTicketId = 2;
  player.GachaTicketList[0].Count = 4;
  player.GachaTicketList[1].GachaTicketId = 3;
  player.GachaTicketList[1].Count = 1;
  player.EventGachaTicketList = {GachaEventTicketInfo{}};
  player.EventGachaTicketList[0].EventGachaTicketId = 7;
  player.EventGachaTicketList[0].Count = 6;

  GachaDrawHoldings stones = GachaDrawHoldings::Of(GachaConfirmButton(2, 100));
  EXPECT_EQ(stones.freeStones, 1000);
  EXPECT_EQ(stones.paidStones, 99);
  // Stones and friend points are filled in for any button, even one that consumes paid stones;
  // only the ticket count depends on the button's type.
  EXPECT_EQ(stones.friendPoints, 450);
  EXPECT_EQ(stones.tickets, 0);
  EXPECT_EQ(GachaDrawHoldings::Of(GachaConfirmButton(11, 1)).tickets, 4) << "silver is ticket 2";
  EXPECT_EQ(GachaDrawHoldings::Of(GachaConfirmButton(12, 1)).tickets, 1);
  EXPECT_EQ(GachaDrawHoldings::Of(GachaConfirmButton(10, 1)).tickets, 0);
  EXPECT_EQ(GachaDrawHoldings::Of(GachaConfirmButton(21, 1, 7)).tickets, 6);
}

}  // namespace
}  // namespace Ludra
