/*
 * Checks that the tracking service starts once and keeps its records when one engine world ends
 * and another begins.
 */
#include "sdk/tracking/attribution_tracking.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"

using sdk::tracking::AttributionTracking;

TEST(SdkTracking, StartsOncePerProcessAcrossEngineRuns) {
  // The state belongs to the process, so an earlier test may have started the service already.
  AttributionTracking::ResetForTest();
  {
    engine::TestWorld w;
    EXPECT_TRUE(AttributionTracking::Start());
    EXPECT_FALSE(AttributionTracking::Start());
    AttributionTracking::TrackEvent("tutorial_complete");
  }
  engine::TestWorld next;
  EXPECT_TRUE(AttributionTracking::IsStarted()) << "the service outlives an engine run";
  EXPECT_FALSE(AttributionTracking::Start());
  EXPECT_EQ(AttributionTracking::Records(), (std::vector<std::string>{"start", "event tutorial_complete"}));
}
