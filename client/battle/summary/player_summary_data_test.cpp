/*
 * Compares the profile models with a small set of master tables and player records built by hand.
 * The fixture installs the tables, the localisation texts and the server time, and clears the
 * global player and the caches afterwards. The models read the signed-in player from DataManager
 * as well as their own arguments, so the tests of both profile models store a player first and
 * then build the model. The last test stores no player: it covers quest party members and the
 * observers of the shared record.
 */
#include "client/battle/summary/player_summary_data.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra {
namespace {

using master_testing::S;
using master_testing::TableOf;

// Level 12 ends at 1,200 experience; title 5 is "Hero"; trust tops at 100, friends at 50; the
// main story: chapter 3 holds stories 31 (its second) and 32 (the last, one normal episode 320).
class PlayerSummaryModels : public master_testing::MasterTimeFixture {
 protected:
  // The dates below are offsets from this one instant, which is also set as the server time, so no
  // result depends on the real clock.
  static constexpr int32_t kNow = 1'700'000'000;
  void SetUp() override {
    MasterTimeFixture::SetUp();
    // Config row 3 supplies the trust maximum and row 4 the friend maximum. The start dates lie
    // 100 seconds before the server time, so the chapter, its stories and the episode have all
    // begun.
    Install({TableOf<MasterPlayerLevel>({{{"level", "12"}, {"exp_max", "1200"}}}),
             TableOf<MasterAchievement>({{{"achievement_id", "5"}, {"name", "Hero"}}}),
             TableOf<MasterConfig>({{{"config_id", "3"}, {"param", "100"}}, {{"config_id", "4"}, {"param", "50"}}}),
             TableOf<MasterMainChapter>({{{"main_chapter_id", "3"}, {"chapter_no", "3"}, {"start_date", S(kNow - 100)}}}),
             TableOf<MasterMainStory>(
                 {{{"main_story_id", "31"}, {"main_chapter_id", "3"}, {"story_no", "2"}, {"start_date", S(kNow - 100)}},
                  {{"main_story_id", "32"}, {"main_chapter_id", "3"}, {"story_no", "3"}, {"start_date", S(kNow - 100)}}}),
             TableOf<MasterMainEpisode>(
                 {{{"main_episode_id", "320"}, {"main_story_id", "32"}, {"difficulty", "1"}, {"start_date", S(kNow - 100)}}})});
    // Cleared after the tables are installed, so that no config value or title read under another
    // test's tables is served here.
    GameConfigRepository::CacheClear();
    AchievementMasterCache::CacheClear();
    SetServerTime(kNow);
    // The two progress texts are distinct and short, so a test can compare the whole line; {0}
    // takes the chapter and {1} the story.
    Localization::LoadTable(
        "Japanese",
        "Key,Japanese\nPlayerProfileQuestProgressAllCleared,All cleared\n"
        "PlayerProfileQuestProgressFormat,Chapter {0} story {1}\nPlayerInformationLastLoginFormat,Seen {0}\n");
    DataManager::InstallMasterTableHooks();
  }
  void TearDown() override {
    // The player data is global; storing nullopt leaves no signed-in player behind for the next
    // test.
    DataManager::SetPlayerData(std::nullopt);
    GameConfigRepository::CacheClear();
    AchievementMasterCache::CacheClear();
    MasterTimeFixture::TearDown();
  }
  // The signed-in player: code 100, in guild 7 as `role`.
  static PlayerData Own(int32_t openedStory, bool lastCleared, int32_t role = 1) {
    PlayerData p;
    p.PlayerCode = "100";
    p.PlayerInfo.PlayerName = "Me";
    p.PlayerInfo.Level = 12;
    p.PlayerInfo.Exp = 300;
    p.PlayerInfo.AchievementId = 5;
    p.PlayerInfo.SupporterCount = 4;
    p.PlayerInfo.LoginAccumCount = 9;
    p.PlayerInfo.MissionRank = 6;
    p.PlayerInfo.OpenedStoryId = openedStory;
    LegionInfo guild;
    guild.LegionId = 7;
    guild.RoleType = role;
    p.PlayerInfo.LegionInfo = guild;
    // The second slot holds a different unit, so a model that took the wrong slot would show 1002
    // in place of 1001.
    PartyInfo party;
    PartySlotInfo leader, second;
    leader.UnitId = 1001;
    second.UnitId = 1002;
    party.PartySlotInfoList = {leader, second};
    p.PartyList = {party};
    // Three default units: the profile test checks just their number.
    p.UnitList.resize(3);
    // Episode 320 is the one episode in the installed table, so clearing it clears the main story;
    // without it the list stays empty and the text names a chapter.
    if (lastCleared) {
      MainEpisodeInfo e;
      e.MainEpisodeId = 320;
      e.FirstClearTime = kNow - 10;
      p.MainEpisodeList = {e};
    }
    return p;
  }
  // Another player's record. Its code 200 differs from the 100 of Own, `status` goes in as the raw
  // number of a FriendState, and a `guildId` of 0 leaves the guild unset instead of storing a
  // guild numbered 0.
  static SupporterInfo Friend(int32_t status, int32_t trust, int32_t guildId) {
    SupporterInfo s;
    s.PlayerCode = "200";
    s.PlayerName = "Other";
    s.Level = 12;
    s.Exp = 600;
    s.AchievementId = 5;
    s.Status = status;
    s.FriendlyPoint = trust;
    s.InviteeStatus = 1;
    s.VipRank = 2;
    s.VipLevel = 3;
    s.LastLoginUnixTime = kNow - 7200;
    if (guildId != 0) {
      LegionInfo g;
      g.LegionId = guildId;
      s.LegionInfo = g;
    }
    return s;
  }
};

TEST_F(PlayerSummaryModels, PlayerProfileFromThePlayersOwnData) {
  PlayerData p = Own(31, false);
  VipInfo vip;
  vip.VipClass = 4;
  vip.LimitTime = kNow + 60;
  p.VipInfo = vip;
  DataManager::SetPlayerData(p);
  // IsFriend takes no argument, so the player has to be stored before the model is asked whether
  // it shows somebody else.
  PlayerProfileModel m(DataManager::MutablePlayerData());
  EXPECT_EQ(m.UnitId, 1001) << "the first slot of the first party";
  EXPECT_EQ(m.Name, "Me");
  EXPECT_EQ(m.NextExp, 1200u);
  // 300 of the 1,200 experience of level 12: 300 / 1200 = 0.25.
  EXPECT_FLOAT_EQ(m.ExpValue(), 0.25f);
  EXPECT_EQ(m.AchievementName, "Hero");
  EXPECT_EQ(m.UnitCount, 3);
  EXPECT_EQ(m.FriendCount, 4);
  EXPECT_EQ(m.FriendMaxCount, 50);
  EXPECT_EQ(m.TotalLoginCount, 9);
  EXPECT_EQ(m.MissionPlateRank, 6);
  // The opened story 31 is the second of chapter 3, which gives the numeral 三 and the story number
  // 2.
  EXPECT_EQ(m.QuestProgressText, "Chapter 三 story 2");
  EXPECT_TRUE(m.IsVip);
  EXPECT_FALSE(m.IsFriend()) << "the signed-in player's own";
  ASSERT_TRUE(m.LegionInfo.has_value());
  EXPECT_EQ(m.LegionInfo->LegionId, 7);

  // The last episode cleared: the fixed text, never a chapter; a VIP past its limit keeps its class.
  p = Own(32, true);
  // Own has returned a new record without VIP data, so `vip` goes in again, its limit now one
  // second in the past.
  vip.LimitTime = kNow - 1;
  p.VipInfo = vip;
  DataManager::SetPlayerData(p);
  PlayerProfileModel done(DataManager::MutablePlayerData());
  EXPECT_EQ(done.QuestProgressText, "All cleared");
  EXPECT_FALSE(done.IsVip);
  EXPECT_EQ(done.VipClass, 4);
}

TEST_F(PlayerSummaryModels, PlayerInformationFromASupporterRecord) {
  // The first five values are inputs: the signed-in player's guild role, then the record's status,
  // trust and guild, and the read-only flag. The rest is expected. Banishing needs role 1, the
  // same guild 7 and a profile that is not read-only.
  struct Case {
    const char* name;
    int32_t ownRole, status, trust, guild;
    bool readOnly;
    FriendState state;
    int32_t shownTrust;
    bool trustMax, banishable;
    float trustValue;
  } cases[] = {
      {"a friend in the leader's guild", 1, 1, 40, 7, false, FriendState::Friend, 40, false, true, 0.4f},
      {"a sub-leader cannot banish", 2, 1, 40, 7, false, FriendState::Friend, 40, false, false, 0.4f},
      {"a leader of another guild cannot", 1, 1, 40, 8, false, FriendState::Friend, 40, false, false, 0.4f},
      {"no guild on the record", 1, 1, 40, 0, false, FriendState::Friend, 40, false, false, 0.4f},
      {"trust max below the maximum shows full", 1, 4, 90, 7, false, FriendState::TrustMax, 90, false, true, 1.f},
      {"trust at the maximum", 1, 1, 100, 7, false, FriendState::Friend, 100, true, true, 1.f},
      {"read-only shows no trust or actions", 1, 1, 100, 7, true, FriendState::ReadOnly, 0, false, false, 0.f},
  };
  for (const auto& c : cases) {
    // The role belongs to the signed-in player, so the player is stored anew before the model of
    // each case is built.
    DataManager::SetPlayerData(Own(31, false, c.ownRole));
    PlayerInformationModel m(Friend(c.status, c.trust, c.guild), c.readOnly);
    EXPECT_EQ(m.State, c.state) << c.name;
    EXPECT_EQ(m.Trust, c.shownTrust) << c.name;
    // This flag follows the points, not the status: 90 points with the TrustMax status leave it
    // false, although TrustValue is then 1.
    EXPECT_EQ(m.IsTrustMax, c.trustMax) << c.name;
    EXPECT_EQ(m.IsBanishable, c.banishable) << c.name;
    // Normally points over the maximum, 40 / 100 = 0.4; the TrustMax status gives 1 whatever the
    // points.
    EXPECT_FLOAT_EQ(m.TrustValue(), c.trustValue) << c.name;
    EXPECT_EQ(m.InviteeStatus, c.readOnly ? InviteeStatus::Impossible : InviteeStatus::Possible) << c.name;
    // The maximum is filled in for a read-only profile too, where the trust itself is 0.
    EXPECT_EQ(m.MaxTrust, 100) << c.name;
  }
  // The record's invitation state, every refusal included, is carried as it is; read-only none.
  DataManager::SetPlayerData(Own(31, false));
  for (InviteeStatus status :
       {InviteeStatus::SelfNotSubscribedGuild, InviteeStatus::MemberLimit, InviteeStatus::GuildSolicitationLimit}) {
    SupporterInfo record = Friend(1, 10, 7);
    record.InviteeStatus = static_cast<int32_t>(status);
    EXPECT_EQ(PlayerInformationModel(record, false).InviteeStatus, status);
    EXPECT_EQ(PlayerInformationModel(record, true).InviteeStatus, InviteeStatus::Impossible);
  }
  PlayerInformationModel m(Friend(1, 10, 7), false);
  EXPECT_EQ(m.NextExp, 1200u);
  // 600 / 1200 = 0.5.
  EXPECT_FLOAT_EQ(m.ExpValue(), 0.5f);
  EXPECT_EQ(m.AchievementName, "Hero");
  EXPECT_EQ(m.VipClass, 6) << "rank 2, level 3";
  EXPECT_TRUE(m.IsVip);
  EXPECT_TRUE(m.IsFriend());
  // Searching from position 0 tests the prefix alone, which leaves the wording of the two elapsed
  // hours open.
  EXPECT_EQ(m.LastLoginTime.rfind("Seen ", 0), 0u) << m.LastLoginTime;
}

TEST_F(PlayerSummaryModels, OtherMemberInfoAndTheObservedRecord) {
  // Statuses 1 and 4, the Friend and TrustMax of the test above, count as friends; 0, 2 and 3 do
  // not.
  struct Case {
    int32_t status;
    bool friendOf;
  } cases[] = {{0, false}, {1, true}, {2, false}, {3, false}, {4, true}};
  for (const auto& c : cases) {
    OtherMemberInfo info;
    info.Status = c.status;
    EXPECT_EQ(OtherMemberInfoModel(info).IsFriend(), c.friendOf) << c.status;
  }
  OtherMemberInfo info;
  info.PlayerName = "Ally";
  Friendly f;
  f.BeforePoint = 30;
  f.AfterPoint = 45;
  info.FriendlyInfo = f;
  OtherMemberInfoModel m(info);
  EXPECT_EQ(m.PlayerName(), "Ally");
  EXPECT_EQ(m.AddFriendlyPoint(), 15);
  // Measured against the trust maximum of 100 from config row 3: 45 / 100 = 0.45.
  EXPECT_FLOAT_EQ(OtherMemberInfoModel::GetFriendlyPointRate(45), 0.45f);
  // 99 and 100 are the two sides of the limit, which itself counts as full.
  EXPECT_FALSE(OtherMemberInfoModel::IsFriendlyPointMax(99));
  EXPECT_TRUE(OtherMemberInfoModel::IsFriendlyPointMax(100));

  CommonInformationModel common;
  int told = 0;
  // Subscribing calls nobody by itself, so the count comes from the two stores below.
  common.Subscribe([&](const PlayerSummaryData&) { ++told; });
  auto data = std::make_shared<PlayerSummaryData>();
  common.SetPlayerInformationData(data);
  common.SetPlayerInformationData(data);
  EXPECT_EQ(told, 2) << "the same record stored again is told again";
}

}  // namespace
}  // namespace Ludra
