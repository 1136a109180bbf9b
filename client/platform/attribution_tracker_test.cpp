/*
 * Drives the attribution glue through a double initialisation and four purchases, then reads back
 * what the tracking test double recorded. Each case's expected token and currency stand beside its
 * input, and the events are compared by position, so they must arrive in the order of the
 * purchases. The recorded state is shared and static, which is why it is reset both before and
 * after the test.
 */
#include "client/platform/attribution_tracker.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/test_world.h"
#include "sdk/tracking/attribution_tracking.h"

namespace Ludra {
namespace {
using sdk::tracking::AttributionTracking;

TEST(Attribution, StartsOnceWithItsConfigurationAndSendsOneRevenueEventPerPurchase) {
  AttributionTracking::ResetForTest();
  engine::TestWorld world;
  AttributionTracker::InitializeOnlyOnce();
  AttributionTracker::InitializeOnlyOnce();
  EXPECT_EQ(AttributionTracking::Records().front(), "start");
  EXPECT_EQ(std::count(AttributionTracking::Records().begin(), AttributionTracking::Records().end(), "start"), 1);
  EXPECT_EQ(AttributionTracking::Configuration().appToken, "ludra0demo01");
  EXPECT_EQ(AttributionTracking::Configuration().environment, 1);
  EXPECT_EQ(AttributionTracking::Configuration().logLevel, 3);

  struct Case {
    const char* product;
    double amount;
    const char* currency;
    const char* token;
    const char* sentCurrency;
  };
  const Case cases[] = {
      {"ludra.stone.980", 980.0, "JPY", "stn980", "JPY"},
      {"ludra.unknown", 1.99, "USD", "dflt01", "USD"},  // not in the table: the default event
      {"ludra.stone.60", 120.0, "", "stn060", "JPY"},   // no currency from the store
      {"", 50.0, "EUR", "dflt01", "EUR"},
  };
  // The transaction id is derived from the product, so each case has its own: the empty product
  // sends just "tx-".
  for (const Case& c : cases)
    AttributionTracker::TrackPurchaseEvent(c.product, c.amount, std::string("tx-") + c.product, c.currency);
  const auto& events = AttributionTracking::RevenueEvents();
  // Fatal on purpose: the loop below indexes four events and would read past the end of a shorter
  // list.
  ASSERT_EQ(events.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].product);
    EXPECT_EQ(events[i].eventToken, cases[i].token);
    EXPECT_DOUBLE_EQ(events[i].revenue, cases[i].amount);
    EXPECT_EQ(events[i].currency, cases[i].sentCurrency);
    EXPECT_EQ(events[i].transactionId, std::string("tx-") + cases[i].product);
  }
  AttributionTracking::ResetForTest();
}

}  // namespace
}  // namespace Ludra
