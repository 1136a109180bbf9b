#include "tools/battle/hang_watch.h"

#include <gtest/gtest.h>

namespace Ludra::battle_tool {
namespace {

// The limit counts the state's own virtual time: frames ticked while a request to the server is
// out (however many a slow answer takes) are left out, and the state's time goes on after it.
TEST(BattleToolHangWatch, FramesWaitingOnTheServerDoNotCountTowardsTheLimit) {
  constexpr double kFrame = 1.0 / 60;
  HangWatch watch(0.7);
  double now = 0;
  ASSERT_EQ(watch.Check(Progress::StageClearDirection, now), "");
  // Ten virtual seconds with the quest's end request out.
  for (int i = 0; i < 600; ++i) ASSERT_EQ(watch.Check(Progress::StageClearDirection, now += kFrame, true), "") << i;
  // The frame that brings the answer is the request's too; then 39 frames (0.65 s) of the state's own.
  for (int i = 0; i < 40; ++i) ASSERT_EQ(watch.Check(Progress::StageClearDirection, now += kFrame), "") << i;
  std::string hang;
  for (int i = 0; i < 10 && hang.empty(); ++i) hang = watch.Check(Progress::StageClearDirection, now += kFrame);
  EXPECT_EQ(hang, "the state StageClearDirection ran for more than 0.7 virtual seconds; no direction was running");
}

TEST(BattleToolHangWatch, AStateThatRunsPastTheLimitOnItsOwnIsNamed) {
  HangWatch watch(2);
  ASSERT_EQ(watch.Check(Progress::StageClearDirection, 0), "");
  EXPECT_EQ(watch.Check(Progress::StageClearDirection, 1.5, true), "") << "a request was out";
  EXPECT_EQ(watch.Check(Progress::StageClearDirection, 3), "") << "the answer's frame is the request's";
  EXPECT_EQ(watch.Check(Progress::StageClearDirection, 4.9), "") << "1.9 s of its own";
  EXPECT_NE(watch.Check(Progress::StageClearDirection, 5.1), "") << "2.1 s of its own";
  // A new state starts its own count.
  EXPECT_EQ(watch.Check(Progress::Wait, 5.2), "");
  EXPECT_EQ(watch.Check(Progress::Wait, 7.1), "");
}

}  // namespace
}  // namespace Ludra::battle_tool
