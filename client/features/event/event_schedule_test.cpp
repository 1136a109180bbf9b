// The limited-event schedule's phases (inclusive bounds, open bounds below 1, the tallying phase
// only with a point ranking) and the plain id records.
#include "client/features/event/event_schedule.h"

#include <gtest/gtest.h>

namespace Ludra {
namespace {

// Only the four bounds vary between tests; the id, name and quest type are fixed.
LimitedEventScheduleModel Schedule(int32_t start, int32_t end, int32_t resultStart, int32_t resultEnd) {
  LimitedEventScheduleInfo info;
  info.LimitedEventId = 7;
  info.Name = "Harvest";
  info.QuestType = 31;
  info.StartTime = start;
  info.EndTime = end;
  info.ResultStartTime = resultStart;
  info.ResultEndTime = resultEnd;
  return LimitedEventScheduleModel(info);
}

// One moment on the shared schedule, whether the event has a point ranking, and the phase expected
// there.
struct PhaseCase {
  int32_t now;
  bool ranking;
  LimitedEventSchedulePhase phase;
};

class LimitedEventSchedulePhases : public ::testing::TestWithParam<PhaseCase> {};

// Each case runs against the same schedule: playing 1000 to 2000, tallying up to 3000, announcing
// up to 4000.
TEST_P(LimitedEventSchedulePhases, AtTheBounds) {
  const auto c = GetParam();
  EXPECT_EQ(Schedule(1000, 2000, 3000, 4000).PhaseAt(c.now, c.ranking), c.phase);
}

using P = LimitedEventSchedulePhase;
// Most moments lie on a bound or one second outside it, so an exclusive bound or a changed test
// order fails a case. 3000 appears twice because the ranking flag alone moves it from Tallying to
// Announcing.
INSTANTIATE_TEST_SUITE_P(LimitedEventSchedule, LimitedEventSchedulePhases,
                         ::testing::Values(PhaseCase{999, true, P::None}, PhaseCase{1000, true, P::Playing},
                                           // At exactly EndTime the playing phase still holds.
                                           PhaseCase{2000, true, P::Playing}, PhaseCase{2001, true, P::Tallying},
                                           PhaseCase{3000, true, P::Tallying}, PhaseCase{3001, true, P::Announcing},
                                           // Without a point ranking there is nothing to tally.
                                           PhaseCase{2500, false, P::None}, PhaseCase{3000, false, P::Announcing},
                                           PhaseCase{4000, false, P::Announcing}, PhaseCase{4001, true, P::None}));

TEST(LimitedEventSchedule, OpenBoundsAndTheEmptyModel) {
  // A start of 0 admits even a negative time.
  EXPECT_EQ(Schedule(0, 2000, 3000, 4000).PhaseAt(-5, true), P::Playing) << "no start";
  // The result bounds are open here as well, so this also shows that Playing is tested before the
  // others.
  EXPECT_EQ(Schedule(1000, 0, 0, 0).PhaseAt(1'900'000'000, false), P::Playing) << "no end";
  // Checks the constructor's explicit zeroes, which do not rely on the record's own defaults.
  LimitedEventScheduleModel empty;
  EXPECT_EQ(empty.LimitedEventId(), 0);
  EXPECT_EQ(empty.QuestType(), 0);
  EXPECT_EQ(empty.StartTime(), 0);
  EXPECT_EQ(empty.EndTime(), 0);
  EXPECT_EQ(empty.ResultStartTime(), 0);
  EXPECT_EQ(empty.ResultEndTime(), 0);
  EXPECT_EQ(empty.Name(), "");
  EXPECT_STREQ(LimitedEventScheduleModel::PeriodTextKey(P::Tallying), "ExtraQuestTopMarthonEventCollectPeriodText");
  EXPECT_STREQ(LimitedEventScheduleModel::PeriodTextKey(P::Announcing), "ExtraQuestTopMarthonEventResultAnnouncePeriodText");
  EXPECT_STREQ(LimitedEventScheduleModel::PeriodTextKey(P::Playing), "");
}

// Sets two of the three ids in turn and reads the others back, so a setter that writes to the
// wrong field is caught.
TEST(LimitedEventSchedule, EventIdSetKeepsEachIdApart) {
  EventIdSet ids;
  ids.SetAdventId(12);
  EXPECT_EQ(ids.AdventId(), 12);
  EXPECT_EQ(ids.EventId(), 0);
  EXPECT_EQ(ids.RaidId(), 0);
  ids.SetRaidId(3);
  EXPECT_EQ(ids.RaidId(), 3);
  EXPECT_EQ(ids.AdventId(), 12);
}

}  // namespace
}  // namespace Ludra
