/*
 * Tests the derived values of a mission, the list order and the reward sums against a small master
 * database and a fixed clock. The fixture writes the tables, sets the player's guild to level 1
 * and acts as the parent of the missions it makes. It therefore supplies their expiry time and
 * records their receive requests, and no network is needed. The clock, the player data and the
 * master environment are global, so TearDown puts them back after a test.
 */
#include "client/features/guild/mission/guild_mission_model.h"

#include <gtest/gtest.h>

#include "client/core/native/server_time_utility.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "engine/test_world.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

// A fixed present, so that expiry cases can be placed one second to either side of it.
constexpr int32_t kMissionNow = 1'800'000'000;

// Guild level 1 opens mission levels up to 2. Missions 1 (quests) and 2 have levels 1 and 2
// (targets 4 and 10); mission 3 is an event mission (target 4); mission 4 has level 1 only;
// mission 5 has no detail rows; mission 6's target is 0.
class GuildMissionModelTest : public testing::Test, public IGuildMissionParent {
 protected:
  void SetUp() override {
    using master_testing::Row;
    using master_testing::TableOf;
    MasterDataEnvironment::Reset();
    auto mission = [](const char* id, const char* event) {
      return Row{{"legion_mission_id", id}, {"event_type", event}, {"end_date", "0"}};
    };
    auto detail = [](const char* id, const char* level, const char* value) {
      return Row{{"legion_mission_id", id}, {"level", level}, {"mission_value", value}};
    };
    // The gaps matter as much as the rows. Mission 4 has no row at the cap of 2, mission 5 has no
    // detail at all, and mission 6 has a target of 0 to reach the guard against dividing by zero.
    mdbuild::WriteMasterFile({TableOf<MasterLegionLevel>({Row{{"legion_level", "1"}, {"legion_mission_level_max", "2"}}}),
                              TableOf<MasterLegionMission>({mission("1", "0"), mission("2", "0"), mission("3", "1"),
                                                            mission("4", "0"), mission("5", "0"), mission("6", "0")}),
                              TableOf<MasterLegionMissionDetail>(
                                  {detail("1", "1", "4"), detail("1", "2", "10"), detail("2", "1", "4"), detail("2", "2", "10"),
                                   detail("3", "1", "4"), detail("4", "1", "4"), detail("6", "1", "0")})},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    PlayerData data;
    LegionInfo legion;
    legion.LegionId = 3;
    // Picks the level row whose cap is 2, from which the missions' last level follows.
    legion.Level = 1;
    data.PlayerInfo.LegionInfo = legion;
    DataManager::SetPlayerData(std::move(data));
    // The source is replaced before UpdateLocalTime is called, so that the update works from the
    // fixed time.
    ServerTimeUtility::ApiInfoTimeSource() = [] { return kMissionNow; };
    ServerTimeUtility::UpdateLocalTime();
  }
  void TearDown() override {
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    DataManager::SetPlayerData(std::nullopt);
    MasterDataEnvironment::Reset();
  }
  int32_t CurrentSequence() const override { return 1; }
  int32_t CurrentExpiredTime() const override { return expires; }
  // Records the request instead of sending it, so a test can see what the mission passed on.
  void RequestRewardReceive(int32_t sequence, int32_t missionId) override { asked.emplace_back(sequence, missionId); }

  // By default the mission is neither achieved nor received and has no best contributor. A
  // negative mvp leaves the name empty but is still stored as the progress, which is why one case
  // below expects a ratio of -25: -1 against a target of 4.
  std::shared_ptr<GuildMissionModel> Mission(int32_t id, int32_t level, int32_t progress, int32_t achieved = -1,
                                             int32_t received = -1, bool receivable = false, int32_t mvp = -1) {
    LegionMissionInfo info;
    info.Sequence = 1;
    info.MasterLegionMissionId = id;
    info.Level = level;
    info.Progress = progress;
    info.AchievedTime = achieved;
    info.ReceivedTime = received;
    info.SetReceivableAsBool(receivable);
    info.MvpPlayerName = mvp < 0 ? "" : "Ada";
    info.MvpProgress = mvp;
    info.ReceiveExpiredTime = kMissionNow + 100;
    return std::make_shared<GuildMissionModel>(this, info);
  }

  engine::TestWorld world;
  // Read through CurrentExpiredTime at the moment of asking, so a test can change it after the
  // missions exist.
  int32_t expires = kMissionNow + 3600;
  std::vector<std::pair<int32_t, int32_t>> asked;
};

TEST_F(GuildMissionModelTest, DerivedValuesFollowTheLevelsTargetAndTheGuildsLastLevel) {
  struct Case {
    const char* what;
    std::shared_ptr<GuildMissionModel> mission;
    float progress;
    int32_t ratio, mvpRatio, lastLevel;
    bool lastClear, allComplete, missionComplete, challenge;
  };
  // Guild progress and best contributor are set apart on purpose. In the second case 5 of 4 gives
  // 125 while the contributor's 3 of 4 gives 75, and the challenge stays open because the
  // contributor's ratio is the one that closes it. The two cases at the target differ in the
  // receivable flag alone, which turns missionComplete off.
  const Case cases[] = {
      {"under way", Mission(1, 1, 1, -1, -1, false, 1), 0.25f, 25, 25, 2, false, false, false, true},
      {"past the target: above 100, challenge kept", Mission(1, 1, 5, -1, -1, false, 3), 1.25f, 125, 75, 2, false, false, false,
       true},
      {"mvp ratio floors", Mission(1, 2, 7, -1, -1, false, 7), 0.7f, 70, 70, 2, false, false, false, true},
      {"mvp at the target, not receivable", Mission(1, 1, 4, 10, -1, false, 4), 1.f, 100, 100, 2, false, false, true, false},
      {"mvp at the target, receivable", Mission(1, 1, 4, 10, -1, true, 4), 1.f, 100, 100, 2, false, false, false, false},
      {"last level achieved", Mission(2, 2, 3, 10, -1, true, 2), 0.3f, 30, 20, 2, true, false, false, false},
      {"last level received", Mission(2, 2, 3, 10, 20, false, 2), 0.3f, 30, 20, 2, true, true, false, false},
      {"no last-level row: the current level is the last", Mission(4, 1, 1, 10, 20), 0.25f, 25, -25, 1, true, true, false, false},
      {"a target of 0 gives 0", Mission(6, 1, 3, -1, -1, false, 3), 0.f, 0, 0, 1, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GuildMissionModel& m = *c.mission;
    EXPECT_FLOAT_EQ(m.MissionProgress(), c.progress);
    EXPECT_EQ(m.MissionProgressRatio(), c.ratio);
    EXPECT_EQ(m.MissionMvpProgressRatio(), c.mvpRatio);
    EXPECT_EQ(m.GetMissionLastLevel(), c.lastLevel);
    EXPECT_EQ(m.IsLastLevelClear(), c.lastClear);
    EXPECT_EQ(m.IsAllComplete(), c.allComplete);
    EXPECT_EQ(m.IsMissionComplete(), c.missionComplete);
    EXPECT_EQ(m.IsChallengableButton(), c.challenge);
  }
  // Once the missions' time is over no mission can be challenged.
  expires = kMissionNow - 1;
  // Nothing but the expiry changed: the same mission at 1 of 4 could be challenged in the table
  // above.
  EXPECT_FALSE(Mission(1, 1, 1)->IsChallengableButton());
  expires = kMissionNow;
  EXPECT_TRUE(Mission(1, 1, 1)->IsChallengableButton()) << "the expiry moment itself still counts";
}

TEST_F(GuildMissionModelTest, TheListPutsEventsFirstThenSortsByItsKeysKeepingServerOrderForTies) {
  auto a = Mission(1, 1, 2);                   // not receivable, not achieved, half way
  auto b = Mission(2, 1, 2);                   // equal to a in every key
  auto c = Mission(1, 1, 3);                   // further on
  auto d = Mission(4, 1, 4, 30, 5);            // achieved and received: all complete
  auto e = Mission(4, 1, 4, 30, -1, true);     // receivable, achieved later than f
  auto f = Mission(1, 1, 4, 20, -1, true);     // receivable, achieved earlier
  auto g = Mission(3, 1, 0);                   // an event mission, nowhere
  auto gone = Mission(5, 1, 1, -1, -1, true);  // no detail row
  // The input is shuffled so that each key has work to do. The event g leads in spite of no
  // progress. Then come the receivable f and e, achieved at 20 and 30. Next are those not
  // achieved: c at 0.75, then a and b at 0.5 in the order given. The achieved and received d ends
  // the list.
  const auto sorted = GuildMissionScreenModel::ConvertMissionList({a, b, c, d, e, gone, f, g});
  const std::vector<std::shared_ptr<GuildMissionModel>> expected = {g, f, e, c, a, b, d};
  ASSERT_EQ(sorted.size(), expected.size()) << "the mission without its detail row is left out";
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sorted[i], expected[i]) << "position " << i;

  // Receivable, achieved together and equally far on: not all complete before all complete.
  auto open = Mission(1, 1, 4, 30, -1, true), closed = Mission(4, 1, 4, 30, 5, true);
  // Level 1 is the last for mission 4, which has no row at the cap, but not for mission 1, whose
  // last is 2. With a received time of 5, closed is therefore all complete and open is not, though
  // their earlier keys are equal.
  EXPECT_TRUE(closed->IsAllComplete());
  // Closed is passed in first, so a stable sort that ignored this key would leave it in front and
  // fail.
  EXPECT_EQ(GuildMissionScreenModel::SortMissionList({closed, open})[0], open);
}

TEST_F(GuildMissionModelTest, RewardSumsCountTheFourTypesIn64Bits) {
  std::vector<LegionRewardInfo> rewards;
  auto add = [&](int32_t type, int64_t count) {
    LegionRewardInfo r;
    r.ItemType = type;
    r.Count = count;
    rewards.push_back(r);
  };
  // The two gold entries come to 5,000,000,000, more than 32 bits hold, and also show that
  // repeated types are added together.
  add(4, 3'000'000'000);
  add(4, 2'000'000'000);
  add(5, 30);
  add(44, 60);
  add(45, 70);
  add(45, 5);
  add(2, 999);  // a unit is no sum
  const auto sums = GuildMissionScreenModel::CountRewardInfo(rewards);
  EXPECT_EQ(sums.gold, 5'000'000'000);
  EXPECT_EQ(sums.friendPoint, 30);
  EXPECT_EQ(sums.guildExp, 60);
  EXPECT_EQ(sums.guildPoint, 75);
  const auto none = GuildMissionScreenModel::CountRewardInfo({});
  EXPECT_EQ(none.gold + none.friendPoint + none.guildExp + none.guildPoint, 0);

  // The fixture gives its missions sequence 1, so the recorded pair is sequence 1 and mission 2.
  Mission(2, 1, 0)->RequestReceive();
  EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
}

}  // namespace
}  // namespace Ludra
