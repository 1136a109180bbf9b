// Which raid is open now (inclusive bounds, a bound of 0 or less is none) and the raid selection
// kept across screens, which the footer's raid button writes through the installed hook.
#include "client/features/event/raid/raid_event_utility.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/battle/sequence/in_game_start_data.h"
#include "client/data/user/in_game_save.h"
#include "client/features/event/event_install.h"
#include "client/features/event/raid/raid_event_stage_storage.h"
#include "client/screens/footer_presenter.h"

namespace Ludra {
namespace {
using master_testing::S;
using master_testing::TableOf;

// One row for the term test: both bounds, the time asked about and the expected answer.
struct OpenTermCase {
  int32_t start, end, now;
  bool open;
};

class RaidApOpenTerm : public ::testing::TestWithParam<OpenTermCase> {};

TEST_P(RaidApOpenTerm, BothBoundsInclusiveAndZeroIsNone) {
  const auto c = GetParam();
  EXPECT_EQ(RaidEventUtility::IsInOpenTerm(c.start, c.end, c.now), c.open);
}

// The rows take no bounds, an end alone, a start alone and both together, trying each real bound
// at its own second and one second outside. In {100, -3, 100} a negative end means unlimited, not
// a term that is already over.
INSTANTIATE_TEST_SUITE_P(RaidAp, RaidApOpenTerm,
                         ::testing::Values(OpenTermCase{0, 0, 5, true}, OpenTermCase{-1, 0, -100, true},
                                           OpenTermCase{0, 100, 100, true}, OpenTermCase{0, 100, 101, false},
                                           OpenTermCase{100, 0, 99, false}, OpenTermCase{100, -3, 100, true},
                                           OpenTermCase{100, 200, 99, false}, OpenTermCase{100, 200, 100, true},
                                           OpenTermCase{100, 200, 200, true}, OpenTermCase{100, 200, 201, false}));

class RaidStageTest : public master_testing::MasterTimeFixture {
 protected:
  // The offsets used around this time, 900 seconds at most, stay well inside int32_t.
  static constexpr int32_t kNow = 1'717'000'000;
  void SetUp() override {
    MasterTimeFixture::SetUp();
    // Raid 1 ended; raid 2 has no start text and ends exactly now; raid 3 opens later.
    Install({TableOf<MasterRaidEvent>({{{"raid_id", "1"}, {"raid_start_date", S(kNow - 900)}, {"raid_end_date", S(kNow - 1)}},
                                       {{"raid_id", "2"}, {"raid_start_date", "0"}, {"raid_end_date", S(kNow)}},
                                       {{"raid_id", "3"}, {"raid_start_date", S(kNow + 1)}, {"raid_end_date", "0"}}})});
  }
};

// At kNow raid 1 ended a second ago and raid 3 starts a second later, which leaves raid 2 in its
// last second. One second on, raid 2 is over and raid 3 begins. At kNow - 500 the terms of raids 1
// and 2 both hold, so the earlier row wins.
TEST_F(RaidStageTest, RaidApOpenRaidIsTheFirstWhoseTermHolds) {
  SetServerTime(kNow);
  ASSERT_TRUE(RaidEventUtility::GetOpenRaidEvent());
  EXPECT_EQ(RaidEventUtility::GetOpenRaidEvent()->raid_id, 2) << "start 0, end now: open";
  SetServerTime(kNow + 1);
  ASSERT_TRUE(RaidEventUtility::GetOpenRaidEvent());
  EXPECT_EQ(RaidEventUtility::GetOpenRaidEvent()->raid_id, 3);
  SetServerTime(kNow - 500);
  ASSERT_TRUE(RaidEventUtility::GetOpenRaidEvent());
  EXPECT_EQ(RaidEventUtility::GetOpenRaidEvent()->raid_id, 1) << "raid 2 is open too: master order decides";
}

// The checks for an empty selection have to come before selectRaid, which changes the same shared
// instance.
TEST_F(RaidStageTest, StorageKeepsTheFooterSelectionAndReadsItsMaster) {
  auto& storage = RaidEventStageStorage::Instance();
  EXPECT_EQ(storage.RaidId(), 0);
  EXPECT_EQ(storage.BP(), 0);
  EXPECT_FALSE(storage.Master()) << "no raid chosen";
  // InstallEvent must run before the footer service is used, since it supplies the selectRaid
  // hook.
  InstallEvent();
  NewFooterPresenter::Services().selectRaid(3);
  EXPECT_EQ(storage.RaidId(), 3);
  ASSERT_TRUE(storage.Master());
  EXPECT_EQ(storage.Master()->raid_id, 3);
  // No installed row has id 44, so Master() must follow the new id and come back empty instead of
  // holding on to raid 3.
  storage.SetRaidId(44);
  EXPECT_FALSE(storage.Master()) << "a stored id naming no raid";
}

// The response's DamagedHP arrives as CurrentHP in the saved data. Its 5,000,000,000 is above the
// int32_t maximum of 2,147,483,647, so narrowing it at any step would change the value and fail
// the check.
TEST_F(RaidStageTest, WorldRaidSaveDataFromAStartResponse) {
  ResponseRaidStart start;
  start.Token = "raid-token";
  start.BP = 3;
  start.Rank = 2;
  start.DamagedHP = int64_t{5'000'000'000};
  start.AttackRate = 300;
  const WorldRaidSaveData saved = InGameStartData::MakeWorldRaidSaveData(start, 3, true, 4);
  EXPECT_EQ(saved.Token, "raid-token");
  EXPECT_EQ(saved.BP, 3);
  EXPECT_EQ(saved.Rank, 2);
  EXPECT_EQ(saved.CurrentHP, int64_t{5'000'000'000}) << "64-bit HP kept whole";
  EXPECT_EQ(saved.AttackRate, 300);
  EXPECT_EQ(saved.EventId, 3);
  EXPECT_TRUE(saved.IsAdvSkip);
  EXPECT_EQ(saved.PartyNo, 4);
}

}  // namespace
}  // namespace Ludra
