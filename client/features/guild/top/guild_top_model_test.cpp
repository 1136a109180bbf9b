/*
 * Checks the guild top model in two settings. The first fixture writes a small level table and
 * texts and sets properties by hand, so the level-up text and the gauge are tested without a
 * server. The second runs against the loopback server: a founded guild receives a mission, the
 * next top reports the gains, and a Recorder stands in for the popups, holding each one open so
 * the test can see that the chain waits. Master data and texts are process-wide, so each fixture
 * resets what it replaced.
 */
#include "client/features/guild/top/guild_top_model.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/guild.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/guild/testing/guild_scenario_testing.h"
#include "engine/test_world.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

// Texts of the level-up description that show each part and its arguments.
constexpr const char* kGuildTopTestTexts =
    "Key,English\n"
    "GuildLevelUpNoRowDescription,no-row\n"
    "GuildLevelUpHeader,H\n"
    "GuildLevelUpSeparator,|\n"
    "GuildLevelUpLevelFormat,[Lv {0}>{1}]\n"
    "GuildLevelUpPeopleMaxFormat,[people {0}>{1}]\n"
    "GuildLevelUpPos1MaxFormat,[pos1 {0}>{1}]\n"
    "GuildLevelUpPos2MaxFormat,[pos2 {0}>{1}]\n"
    "GuildLevelUpMissionMaxFormat,[missions {0}>{1}]\n"
    "GuildLevelUpMissionLevelMaxFormat,[mission levels {0}>{1}]\n"
    "GuildLevelUpMissionNotice,notice\n";

// The rows change different values at each step: 1 to 2 raises people and missions, 2 to 3 raises
// both positions and the mission levels.
class GuildTopLevelUp : public testing::Test {
 protected:
  void SetUp() override {
    using master_testing::TableOf;
    MasterDataEnvironment::Reset();
    auto row = [](const char* level, const char* exp, const char* people, const char* pos1, const char* pos2,
                  const char* missions, const char* missionLevels) {
      return master_testing::Row{{"legion_level", level},
                                 {"legion_exp_max", exp},
                                 {"legion_people_max", people},
                                 {"legion_pos1_max", pos1},
                                 {"legion_pos2_max", pos2},
                                 {"legion_mission_max", missions},
                                 {"legion_mission_level_max", missionLevels}};
    };
    // Level 4 has no row: level 5 has no previous row, level 6 none of its own.
    mdbuild::WriteMasterFile(
        {TableOf<MasterLegionLevel>({row("1", "100", "10", "1", "2", "2", "2"), row("2", "200", "15", "1", "2", "3", "2"),
                                     row("3", "300", "15", "2", "3", "3", "4"), row("5", "0", "20", "2", "3", "3", "4")})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // The formats print both arguments, so a swapped or missing value shows up in the compared
    // string.
    Localization::LoadTable("English", kGuildTopTestTexts);
  }
  void TearDown() override {
    MasterDataEnvironment::Reset();
    Localization::LoadTable("English", "Key,English\n");
  }
  engine::TestWorld world;
};

TEST_F(GuildTopLevelUp, TheDescriptionListsEachChangedValueAndTheMissionNotice) {
  const struct {
    int32_t level;
    std::string description, attention;
  } cases[] = {
      {2, "H|[Lv 1>2][people 10>15][missions 2>3]", "notice"},
      {3, "H|[Lv 2>3][pos1 1>2][pos2 2>3][mission levels 2>4]", ""},
      {5, "H|[Lv 4>5]", ""},  // no previous row: no value lines
      {6, "no-row", ""},
      {1, "H|[Lv 0>1]", ""},
  };
  for (const auto& c : cases) {
    GuildTopModel model;
    // The level alone is enough: the description reads nothing else from the model, the rest comes
    // from the master rows.
    model.GuildLevel.SetValue(c.level);
    const auto text = model.GetGuildLevelUpDescription();
    EXPECT_EQ(text.first, c.description) << "level " << c.level;
    EXPECT_EQ(text.second, c.attention) << "level " << c.level;
  }
}

TEST_F(GuildTopLevelUp, TheGaugeIsTheExperienceOverTheLevelsMaximum) {
  const struct {
    int32_t level, exp;
    float gauge;
  } cases[] = {{1, 25, 0.25f}, {3, 300, 1.0f}, {4, 10, 1.0f} /* no row */, {5, 7, 1.0f} /* no maximum */, {2, 0, 0.0f}};
  // Level 4 has no row and level 5 has a maximum of 0; both expect a full gauge instead of a
  // division by zero. Level 1 with 25 of 100 gives 0.25.
  for (const auto& c : cases) {
    GuildTopModel model;
    model.GuildLevel.SetValue(c.level);
    model.GuildExp.SetValue(c.exp);
    EXPECT_FLOAT_EQ(model.ExpGaugeCalc(), c.gauge) << "level " << c.level << ", exp " << c.exp;
  }
}

// The top against the loopback server's guild store: what a member's mission receipt added shows
// in the next top, and the notices play one after another.
class GuildTopScenario : public guild_testing::GuildScenario {
 protected:
  void SetUp() override {
    GuildScenario::SetUp();
    MasterDataEnvironment::Reset();
    // Level 1 is enough for the gauge. With no row for level 0, the level-up text has no value
    // lines here.
    mdbuild::WriteMasterFile(
        {master_testing::TableOf<MasterLegionLevel>({master_testing::Row{{"legion_level", "1"}, {"legion_exp_max", "100"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  }
  void TearDown() override {
    MasterDataEnvironment::Reset();
    GuildScenario::TearDown();
  }
  // Records each notice popup as it opens and keeps it open until `CloseOpen`.
  struct Recorder {
    std::vector<std::string> opened;
    std::function<void()> open;
    GuildTopPopups Popups() {
      GuildTopPopups p;
      // Captures this, so the recorder has to stay in place and outlive the sequence that uses
      // these popups.
      auto keep = [this](std::string what, std::function<void()> closed) {
        // Catches overlapping notices: open is still set if the previous one was not closed.
        EXPECT_FALSE(open) << what << " opened while another notice was open";
        opened.push_back(std::move(what));
        open = std::move(closed);
      };
      p.expGained = [keep](int32_t exp, std::function<void()> closed) { keep("exp " + std::to_string(exp), std::move(closed)); };
      p.levelUpEffect = [keep](std::function<void()> closed) { keep("effect", std::move(closed)); };
      p.levelUp = [keep](const std::string&, const std::string&, std::function<void()> closed) {
        keep("levelup", std::move(closed));
      };
      p.pointGained = [keep](int32_t point, std::function<void()> closed) {
        keep("point " + std::to_string(point), std::move(closed));
      };
      p.bonusReceived = [keep](const std::vector<LegionRewardInfo>& guild, const std::vector<LegionRewardInfo>& player,
                               std::function<void()> closed) {
        keep("bonus " + std::to_string(guild.size()) + " " + std::to_string(player.size()), std::move(closed));
      };
      return p;
    }
  };
  bool LoadTop(GuildTopModel& model) {
    bool done = false;
    int32_t error = 0;
    // A refusal ends the wait too; its code then makes the result false.
    model.RequestLegionTop([&] { done = true; }, [&](int32_t code) { error = code, done = true; });
    return Pump([&] { return done; }) && error == 0;
  }
};

TEST_F(GuildTopScenario, AMissionReceiptShowsInTheNextTopAndTheNoticesPlayInOrder) {
  ASSERT_TRUE(FoundGuild());
  // The fallback -2 differs from the model's initial -1, so a missing guild can't match an
  // unfilled model.
  const int32_t guildId = store->GuildOf("1").value_or(-2);
  // Mission 7 needs two clears at level 1, hence two entries before the receipt.
  store->AddClearedQuest("1", server.ServerTime());
  store->AddClearedQuest("1", server.ServerTime());
  ASSERT_TRUE(ReceiveMission(7));

  GuildTopModel model;
  std::vector<std::string> names;
  // Subscribing delivers the current value at once, which is the empty first entry expected in
  // names below.
  model.GuildName.Subscribe([&](const std::string& n) { names.push_back(n); });
  ASSERT_TRUE(LoadTop(model));
  EXPECT_EQ(model.GuildId(), guildId);
  EXPECT_EQ(model.GuildName.Value(), "Alpha");
  EXPECT_EQ(model.GuildLevel.Value(), 1);
  // The receipt's 60 experience stays under level 1's 100, so the level does not change.
  EXPECT_EQ(model.GuildExp.Value(), 60);
  EXPECT_EQ(model.GuildMemberCount.Value(), 1);
  EXPECT_EQ(model.AddExp(), 60);
  EXPECT_EQ(model.AddPoint(), 60);
  ASSERT_TRUE(model.IsNotifyGetReward()) << "60 points passed the bonus at 50";
  EXPECT_EQ(model.LegionBonusRewardList[0].Count, 700);
  ASSERT_EQ(model.PickupMissionList.size(), 1u);
  EXPECT_EQ(model.PickupMissionList[0].MasterLegionMissionId, 7);
  EXPECT_FLOAT_EQ(model.ExpGaugeCalc(), 0.6f) << "60 of level 1's 100";

  // The player's notices also hold a level-up.
  LegionNotificationInfo notices;
  // Set locally because the guild is still at level 1; IsNotifyLevelUp reads this flag, not the
  // level.
  notices.IsNotifyLevelUp = 1;
  DataManager::MutablePlayerData().PlayerInfo.LegionNotificationInfo = notices;
  Recorder recorder;
  auto ended = std::make_shared<bool>(false);
  runner->StartCoroutine(testing_support::RunToEnd(GuildTopNotificationSequence(model, recorder.Popups()), ended));
  const std::vector<std::string> expected{"exp 60", "effect", "levelup", "point 60", "bonus 1 0"};
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_TRUE(Pump([&] { return recorder.opened.size() == i + 1; })) << "waiting for " << expected[i];
    EXPECT_EQ(recorder.opened.back(), expected[i]);
    // Three extra frames give a chain that fails to wait time to open the next notice, which would
    // raise the count.
    for (int frame = 0; frame < 3; ++frame) world->Tick();
    EXPECT_EQ(recorder.opened.size(), i + 1) << "the next notice waits until " << expected[i] << " has closed";
    auto close = std::move(recorder.open);
    // A moved-from std::function has an unspecified state, so open is cleared explicitly before
    // the next notice checks it.
    recorder.open = nullptr;
    close();
  }
  // The bonus notification is sent without being awaited, so the end of the sequence does not mean
  // the server has answered it; both are waited for.
  ASSERT_TRUE(Pump([&] { return *ended && CountRequests("/legion/popupfirst") == 1; }));
  EXPECT_EQ(CountRequests("/legion/offnotify"), 1u) << "told once the level-up text closed";

  // Everything was reported once: the next top has nothing to tell.
  DataManager::MutablePlayerData().PlayerInfo.LegionNotificationInfo = LegionNotificationInfo{};
  ASSERT_TRUE(LoadTop(model));
  EXPECT_FALSE(model.HasAddExp());
  EXPECT_FALSE(model.HasAddPoint());
  EXPECT_FALSE(model.IsNotifyGetReward());
  EXPECT_EQ(names, (std::vector<std::string>{"", "Alpha", "Alpha"})) << "the name notifies on every answer";
  Recorder quiet;
  // With nothing pending the sequence has to end by itself, without opening a popup.
  ASSERT_TRUE(Run(GuildTopNotificationSequence(model, quiet.Popups())));
  EXPECT_TRUE(quiet.opened.empty());
}

// The fixture signs the player in outside any guild and none is founded here. LoadTop would hide
// the refusal code, so the request is made directly.
TEST_F(GuildTopScenario, ATopOutsideAGuildIsRefusedWith6907) {
  GuildTopModel model;
  bool done = false;
  int32_t error = 0;
  model.RequestLegionTop([&] { done = true; }, [&](int32_t code) { error = code, done = true; });
  ASSERT_TRUE(Pump([&] { return done; }));
  EXPECT_EQ(error, 6907);
  // A refusal doesn't reach Fill, so the id keeps its initial value.
  EXPECT_EQ(model.GuildId(), -1);
}

}  // namespace
}  // namespace Ludra
