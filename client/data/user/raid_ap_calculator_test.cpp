// Raid AP on the server clock: recovery, the maximum, the missing-input answers and the battle
// window countdowns, with the device clock in UTC so that a slip into the local zone shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/data/master/tables/event_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"

namespace Ludra {
namespace {
using master_testing::S;
using master_testing::TableOf;

class RaidApTest : public master_testing::MasterTimeFixture {
 protected:
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    MasterTimeFixture::TearDown();
  }
  // Raid 1 with the given recovery interval, in its battle phase from `start` to `end`, with
  // battle windows at the given times of day; raid 2 starts at `nextStart`.
  void InstallRaid(int32_t rate, int32_t start, int32_t end, std::vector<std::string> windows = {}, int32_t nextStart = 0) {
    std::vector<master_testing::Row> opens;
    for (size_t i = 0; i < windows.size(); ++i)
      opens.push_back({{"raid_open_mana_id", S(10 + static_cast<int>(i))},
                       {"raid_id", "1"},
                       {"open_id", S(i + 1)},
                       {"open_time", windows[i]},
                       {"close_time", "23:59:59"}});
    std::vector<master_testing::Row> raids = {{{"raid_id", "1"},
                                               {"raid_BP_recavery_time", S(rate)},
                                               {"raid_start_date", S(start)},
                                               {"raid_end_date", S(end)},
                                               {"raid_display_date", S(end + 86400)}}};
    if (nextStart != 0)
      raids.push_back({{"raid_id", "2"},
                       {"raid_BP_recavery_time", "600"},
                       {"raid_start_date", S(nextStart)},
                       {"raid_end_date", S(nextStart + 86400)},
                       {"raid_display_date", S(nextStart + 2 * 86400)}});
    Install({TableOf<MasterRaidEvent>(raids), TableOf<MasterRaidOpen>(opens)});
  }
  // The stored AP `bp`, set by the server `ago` seconds before now.
  void Stored(int32_t bp, int32_t ago) {
    auto& p = DataManager::MutablePlayerData();
    p.PlayerInfo.BP = bp;
    p.PlayerInfo.BPUpdateTime = now_ - ago;
  }
  const int32_t now_ = Jst(2024, 6, 2, 3, 0, 0);  // 2024-06-01 18:00 in UTC: the dates differ
};

struct RaidApCase {
  int32_t rate, stored, ago;
  int32_t ap;
  int32_t next;
  int64_t full;
  bool max;
};

class RaidApRecoveryTable : public RaidApTest, public ::testing::WithParamInterface<RaidApCase> {};

TEST_P(RaidApRecoveryTable, PointsNextPointAndFullTime) {
  const RaidApCase c = GetParam();
  InstallRaid(c.rate, now_ - 86400, now_ + 86400);
  SetServerTime(now_);
  Stored(c.stored, c.ago);
  EXPECT_EQ(RaidApCalculator::GetAP(), c.ap);
  EXPECT_EQ(PlayerManager::PlayerModel().AP(), c.ap);
  EXPECT_EQ(RaidApCalculator::GetAPUpRemainTime(), c.next);
  EXPECT_EQ(RaidApCalculator::GetAllAPUpRemainTime(), c.full);
  EXPECT_EQ(RaidApCalculator::IsAPMax(), c.max);
}

INSTANTIATE_TEST_SUITE_P(RaidAp, RaidApRecoveryTable,
                         ::testing::Values(
                             // 2 + 1500 / 600 = 4; 600 - 1500 % 600 = 300; 1500 + 600 * 4 ... from the stored 2: 2400 - 1500.
                             RaidApCase{600, 2, 1500, 4, 300, 900, false},
                             // At the maximum or above it the stored value stands; the next point still counts down.
                             RaidApCase{600, 6, 1500, 6, 300, 0, true}, RaidApCase{600, 7, 1500, 7, 300, 0, true},
                             // Exactly at a recovery moment the next point is a whole interval away, never 0.
                             RaidApCase{600, 1, 1200, 3, 600, 1800, false},
                             // Recovered past the maximum: clamped to 6.
                             RaidApCase{600, 0, 86400, 6, 600, 0, true},
                             // An interval of 0 recovers nothing but keeps what the server stored (mended: not 0, not -60).
                             RaidApCase{0, 3, 1500, 3, -1, 0, false}, RaidApCase{0, 7, 1500, 7, -1, 0, true},
                             RaidApCase{-5, 0, 1500, 0, -1, 0, false}));

// Before the start and in the result period (after the end) no raid sets a rate.
class RaidApOutsideTheBattlePhase : public RaidApTest, public ::testing::WithParamInterface<std::pair<int32_t, int32_t>> {};

TEST_P(RaidApOutsideTheBattlePhase, AnswersInvalid) {
  const auto [startIn, endIn] = GetParam();
  InstallRaid(600, now_ + startIn, now_ + endIn);
  SetServerTime(now_);
  Stored(2, 1500);
  EXPECT_EQ(RaidApCalculator::GetAP(), RaidApCalculator::InvalidTime);
  EXPECT_EQ(RaidApCalculator::GetAPUpRemainTime(), -60);
  EXPECT_EQ(RaidApCalculator::GetAllAPUpRemainTime(), -60);
  Stored(7, 0);  // even a stored value above the maximum is not "full" without a raid's rate
  EXPECT_FALSE(RaidApCalculator::IsAPMax());
}

INSTANTIATE_TEST_SUITE_P(RaidAp, RaidApOutsideTheBattlePhase, ::testing::Values(std::pair{10, 86400}, std::pair{-86400, -1}));

TEST_F(RaidApTest, WithoutPlayerInfoAnswersInvalid) {
  InstallRaid(600, now_ - 86400, now_ + 86400);
  SetServerTime(now_);
  EXPECT_EQ(RaidApCalculator::GetAP(), -60);
  EXPECT_EQ(RaidApCalculator::GetAPUpRemainTime(), -60);
  EXPECT_EQ(RaidApCalculator::GetAllAPUpRemainTime(), -60);
}

TEST_F(RaidApTest, WindowsCountFromTodayInTheServerZoneAndFromTomorrowOnceOpened) {
  // Now is 03:00:00 on 2 June in UTC+9 (still 1 June on the device's UTC clock).
  InstallRaid(600, now_ - 86400, Jst(2024, 6, 3, 12), {"04:00:00", "03:00:00", "02:00:00", "13:00:00"});
  SetServerTime(now_);
  EXPECT_EQ(RaidApCalculator::GetRaidOpenRemainTime(), (std::vector<int32_t>{
                                                           3600,          // later today
                                                           86400,         // exactly now: opened, tomorrow's
                                                           86400 - 3600,  // opened an hour ago
                                                           36000,         // later today, before the end
                                                       }));
}

TEST_F(RaidApTest, WindowsOfTheLastDayAndNoCurrentRaid) {
  // The raid ends at 05:00 today: only a window still to open before the end has a time.
  InstallRaid(600, now_ - 86400, Jst(2024, 6, 2, 5), {"04:00:00", "06:00:00", "01:00:00"});
  SetServerTime(now_);
  EXPECT_EQ(RaidApCalculator::GetRaidOpenRemainTime(), (std::vector<int32_t>{3600, -60, -60}));
  SetServerTime(Jst(2024, 6, 2, 5, 0, 1));  // past the end: no current raid, no windows
  EXPECT_TRUE(RaidApCalculator::GetRaidOpenRemainTime().empty());
}

TEST_F(RaidApTest, StartCountdownToTheNextRaid) {
  InstallRaid(600, now_ - 86400, now_ + 3600, {}, now_ + 7200);
  SetServerTime(now_);
  EXPECT_EQ(RaidApCalculator::GetRaidStartRemainTime(), 7200);
  SetServerTime(now_ + 7200);  // started: none is still to start
  EXPECT_EQ(RaidApCalculator::GetRaidStartRemainTime(), -60);
}

}  // namespace
}  // namespace Ludra
