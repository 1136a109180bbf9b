// The raid top's attack state at the window boundaries (fight, cool time, the last day's last
// window, the end), the raid-period check (also for a raid id naming no raid), the reward texts'
// order, the stored selection, and the AP boost's cost buttons and OK.
#include "client/features/event/raid/raid_event_top_rules.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra {
namespace {
using master_testing::S;
using master_testing::TableOf;
using Zel::Common::DateTime;

// Installs one raid with two daily windows. The battle phase ends at 20:30 on the last day, half
// an hour after the last window closes, which leaves a stretch of cool time with no window to
// follow.
class RaidTopTest : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    MasterTimeFixture::SetUp();
    // From 1 June 10:00 to 3 June 20:30 (results until 4 June), windows 12:00-13:00 and 19:00-20:00.
    Install({TableOf<MasterRaidEvent>({{{"raid_id", "1"},
                                        {"raid_BP_recavery_time", "600"},
                                        {"raid_start_date", S(Jst(2024, 6, 1, 10))},
                                        {"raid_end_date", S(Jst(2024, 6, 3, 20, 30))},
                                        {"raid_display_date", S(Jst(2024, 6, 4))}}}),
             TableOf<MasterRaidOpen>(
                 {{{"raid_open_mana_id", "1"}, {"raid_id", "1"}, {"open_time", "12:00:00"}, {"close_time", "13:00:00"}},
                  {{"raid_open_mana_id", "2"}, {"raid_id", "1"}, {"open_time", "19:00:00"}, {"close_time", "20:00:00"}}})});
  }
  // StateOf takes no time argument: the row judges its phase by the server's clock, so the clock
  // is set first. The row is used without a null check because id 1 is installed in SetUp.
  RaidTopState At(int d, int h, int mi, int s = 0) {
    SetServerTime(Jst(2024, 6, d, h, mi, s));
    return RaidEventTopRules::StateOf(*RaidEventMasterRepository::GetRaidEvent(1));
  }
};

// Each boundary is tested on its second and one second later. A window includes its closing
// second, so 13:00:00 is still a fight and 13:00:01 is cool time.
TEST_F(RaidTopTest, FightAndCoolTimeFlipAtTheWindowBoundaries) {
  auto open = At(2, 12, 0);
  EXPECT_EQ(open.State, RaidAttackState::Fight);
  EXPECT_EQ(open.CountdownTo, DateTime(2024, 6, 2, 13, 0, 0));
  EXPECT_EQ(At(2, 13, 0).State, RaidAttackState::Fight) << "the close second is inside";
  auto closed = At(2, 13, 0, 1);
  EXPECT_EQ(closed.State, RaidAttackState::CoolTime);
  EXPECT_EQ(closed.CountdownTo, DateTime(2024, 6, 2, 19, 0, 0));
  EXPECT_EQ(At(2, 19, 0).State, RaidAttackState::Fight);
  // After the day's last window: tomorrow's first.
  EXPECT_EQ(At(2, 20, 0, 1).CountdownTo, DateTime(2024, 6, 3, 12, 0, 0));
  // The raid's last day after its last window: cool time with nothing to count down to.
  auto last = At(3, 20, 0, 1);
  // The state and the countdown are checked apart because cool time without a countdown is valid:
  // at 20:00:01 the battle phase still runs until 20:30, but no window is left.
  EXPECT_EQ(last.State, RaidAttackState::CoolTime);
  EXPECT_FALSE(last.CountdownTo);
  // One second past the end the raid is out of its battle phase, and StateOf returns its untouched
  // default, End with no time.
  auto ended = At(3, 20, 30, 1);
  EXPECT_EQ(ended.State, RaidAttackState::End);
  EXPECT_FALSE(ended.CountdownTo);
}

TEST_F(RaidTopTest, RaidPeriodPopupOnceTheRaidIsNoLongerHeldOrUnknown) {
  // The row is fetched once and asked again under each clock setting, so the differing answers
  // come from the time alone.
  auto raid = RaidEventMasterRepository::GetRaidEvent(1);
  SetServerTime(Jst(2024, 6, 3, 23));  // result period: still held
  EXPECT_FALSE(RaidEventTopRules::ShouldOpenRaidPeriodPopup(raid.get()));
  SetServerTime(Jst(2024, 6, 4, 0, 0, 1));
  EXPECT_TRUE(RaidEventTopRules::ShouldOpenRaidPeriodPopup(raid.get()));
  SetServerTime(Jst(2024, 6, 1, 9));
  EXPECT_TRUE(RaidEventTopRules::ShouldOpenRaidPeriodPopup(raid.get())) << "before the start";
  EXPECT_TRUE(RaidEventTopRules::ShouldOpenRaidPeriodPopup(RaidEventMasterRepository::GetRaidEvent(44).get()))
      << "a stored id naming no raid goes home at once";
}

// Runs the turns on one answer object, because the order depends on the first call having emptied
// its ranking list.
TEST(RaidTop, RewardTextsRankingThenJoinAndTheStoredSelection) {
  ResponseRaidTop top;
  RankingRewardInfo ranking;
  ranking.RaidId = 1;
  ranking.Rank = 2;
  ranking.Ranking = 15;
  RaidJoinRewardInfo join;
  join.RaidId = 1;
  join.Rank = 2;
  top.RankingRewardList = std::vector<RankingRewardInfo>{ranking};
  // Two entries, so that the size check below shows the whole list being passed on in a single
  // turn.
  top.JoinRewardList = std::vector<RaidJoinRewardInfo>{join, join};
  auto first = RaidEventTopRules::NextRewardText(top);
  EXPECT_EQ(first.kind, RaidRewardTextTurn::Kind::Ranking);
  ASSERT_EQ(first.Ranking.size(), 1u);
  EXPECT_EQ(first.Ranking[0].Ranking, 15);
  auto second = RaidEventTopRules::NextRewardText(top);
  EXPECT_EQ(second.kind, RaidRewardTextTurn::Kind::Join);
  EXPECT_EQ(second.Join.size(), 2u);
  ResponseRaidTop none;
  EXPECT_EQ(RaidEventTopRules::NextRewardText(none).kind, RaidRewardTextTurn::Kind::None);

  RaidEventStageStorage storage;
  top.Rank = 3;
  top.TotalMedal = 120;
  RaidEventTopRules::SetStorage(storage, top);
  EXPECT_EQ(storage.BP(), 1) << "raised to at least 1";
  EXPECT_EQ(storage.Rank(), 3);
  EXPECT_EQ(storage.Medal(), 120);
  // A cost above the minimum, to show that storing an answer again only raises the value: the
  // larger of 4 and 1 is 4.
  storage.SetBP(4);
  RaidEventTopRules::SetStorage(storage, top);
  EXPECT_EQ(storage.BP(), 4) << "the last chosen cost stays";
}

// A cost and the state each button should have after it is chosen.
struct CostCase {
  int32_t value;
  bool add, max, remove, reset;
};

// Each cost is a test of its own, so a failure names the one concerned.
class RaidApBoostCosts : public ::testing::TestWithParam<CostCase> {};

TEST_P(RaidApBoostCosts, ButtonsFollowTheCost) {
  const auto c = GetParam();
  RaidApBoostChoice choice;
  // Despite its name, AddCost sets the cost and does not add to it: a value of 3 gives 3.
  choice.AddCost(c.value);
  EXPECT_EQ(choice.Cost, c.value);
  EXPECT_EQ(choice.AddEnabled, c.add);
  EXPECT_EQ(choice.MaxEnabled, c.max);
  EXPECT_EQ(choice.RemoveEnabled, c.remove);
  EXPECT_EQ(choice.ResetEnabled, c.reset);
}

// Covers the whole range from 1 to 6. Only the two ends turn buttons off, each the pair that would
// lead further out.
INSTANTIATE_TEST_SUITE_P(RaidApBoost, RaidApBoostCosts,
                         ::testing::Values(CostCase{1, true, true, false, false}, CostCase{2, true, true, true, true},
                                           CostCase{3, true, true, true, true}, CostCase{4, true, true, true, true},
                                           CostCase{5, true, true, true, true}, CostCase{6, false, false, true, true}));

TEST(RaidApBoost, OutOfRangeIgnoredAndOkNeedsTheAp) {
  RaidApBoostChoice choice;
  choice.AddCost(3);
  // One value just below the range and one just above it. Both must leave the 3 chosen before.
  choice.AddCost(0);
  choice.AddCost(7);
  EXPECT_EQ(choice.Cost, 3);
  choice.AddCost(6);
  RaidEventStageStorage storage;
  // A value different from the cost of 6, so that a refused OK which stored the cost anyway would
  // be noticed.
  storage.SetBP(2);
  // Cost 6 with 5 AP: the recovery popup, nothing stored.
  EXPECT_EQ(choice.Ok(5, storage), RaidApBoostChoice::OkResult::OpenRecovery);
  EXPECT_EQ(storage.BP(), 2);
  EXPECT_EQ(RaidApBoostChoice::RecoveryReleaseCount, 2);
  // Recovered to 6: OK moves on with the cost stored.
  EXPECT_EQ(choice.Ok(6, storage), RaidApBoostChoice::OkResult::Transition);
  // AP equal to the cost are enough, since only fewer AP than the cost lead to recovery. The same
  // choice object is used again after the refusal, which left its cost at 6.
  EXPECT_EQ(storage.BP(), 6);
  // -60 (no raid in its battle phase) never passes.
  EXPECT_EQ(choice.Ok(-60, storage), RaidApBoostChoice::OkResult::OpenRecovery);
}

}  // namespace
}  // namespace Ludra
