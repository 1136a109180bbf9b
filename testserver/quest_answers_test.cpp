/*
 * Drives the quest, key story and stamina-shop answers in-process and checks result codes,
 * answered records and the set-info of changed state. SettleStamina is tested directly; the
 * fixture tests write small master tables and a login into a temporary root, build a server on it
 * and call the handlers by path with an explicit clock. A battle runs from a start, which hands
 * out a token, to an end or a retire that uses it up. Calls within one test share one player's
 * record, so their order and times matter. The last test repeats the start and end round on the
 * built demo content.
 */
#include "testserver/quest_answers.h"

#include "testserver/content_players.h"
#include "testserver/handler_call.h"
#include "tools/content/content_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// The first row is the plain case: 1000 s at 300 s a point is 3 whole points, so 30 becomes 33 and
// the clock moves 900 s, leaving the odd 100 s to count towards the next point. The other rows
// cover the cap, a store already above it, a zero rate that must not be divided by, and a wait one
// second short of a point.
TEST(QuestServerStamina, SettlesWholePointsOnTheServerClock) {
  struct Case {
    const char* what;
    int64_t stored, time, now, seconds, max;
    int64_t wantStored, wantTime;
  };
  const int64_t t = 1'000'000;
  const Case cases[] = {
      {"three whole points in 1000 s, the clock moved by 900", 30, t, t + 1000, 300, 100, 33, t + 900},
      {"reaching the cap sets the clock to now", 98, t, t + 1000, 300, 100, 100, t + 1000},
      {"above the cap nothing is added, only the clock", 120, t, t + 5000, 300, 100, 120, t + 5000},
      {"no recovery rate adds nothing", 30, t, t + 5000, 0, 100, 30, t},
      {"less than a point keeps the clock", 30, t, t + 299, 300, 100, 30, t},
  };
  for (const Case& c : cases) {
    // SettleStamina writes through its two reference arguments, so it gets copies and the row
    // keeps its inputs.
    int64_t stored = c.stored, time = c.time;
    SettleStamina(c.now, c.seconds, c.max, stored, time);
    EXPECT_EQ(stored, c.wantStored) << c.what;
    EXPECT_EQ(time, c.wantTime) << c.what;
  }
}

// A root with one chapter's two episodes (the second released by the first's clear), a wave of
// two enemies, the three evaluations and a level of 100 stamina at 300 s a point; unit 101
// (rarity 3, character 11) held at level 1, its levels needing 100, 100 and 300, closeness levels
// 1 and 2 needing 100 each.
struct QuestServer : ::testing::Test {
  // The login stores this same moment as StaminaUpdateTime, so a call at kT settles no points and
  // calls less than 300 s later add none either. That lets most tests count stamina by hand from
  // the starting 30.
  static constexpr int64_t kT = 1'800'000'000;
  // The process id keeps test processes running at the same time out of each other's tables. Tests
  // within one process share the path one after another, which works because TearDown removes the
  // directory.
  fs::path root = fs::temp_directory_path() / ("quest-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  // The function InstallQuestAnswers returns, for a battle that has no token. It belongs to the
  // server made in SetUp; the tests that build a second server do not renew it, so they go through
  // the paths instead.
  std::function<ApiAnswer(const ApiCall&, int64_t, int64_t, const json::object&, const json::array&)> clear;
  void SetUp() override {
    // The tables and the login are written before the server is made and its handlers installed,
    // since those take their rows and starting values from this root. A test that needs other
    // files writes them and then builds a new server.
    fs::create_directories(root / "tables");
    std::ofstream(root / "tables" / "master_main_episode.json")
        << R"([{"main_episode_id":"10101","main_story_id":"101","main_episode_unlock_id":"0","consume_stamina":"10",
                "gold":"100","exp":"150","enemy_manage_id":"1","evaluation_id1":"1","evaluation_id2":"2","evaluation_id3":"3"},
               {"main_episode_id":"10102","main_story_id":"102","main_episode_unlock_id":"10101","consume_stamina":"40",
                "gold":"200","enemy_manage_id":"1","evaluation_id1":"1","evaluation_id2":"2","evaluation_id3":"3"},
               {"main_episode_id":"10103","main_story_id":"103","main_episode_unlock_id":"0","consume_stamina":"0",
                "enemy_manage_id":"0","evaluation_reward_type":"3","evaluation_reward_id":"5","evaluation_reward_count":"2"},
               {"main_episode_id":"10104","main_story_id":"104","main_episode_unlock_id":"10103","consume_stamina":"10",
                "enemy_manage_id":"1"}])";
    // Rotation episodes: 2101 a daily-once daily quest, 2201 a time quest playable any number of times.
    std::ofstream(root / "tables" / "master_rotation_event_episode.json")
        << R"([{"rotation_event_episode_id":"2101","playable_type":"1","consume_stamina":"5","gold":"70",
                "enemy_manage_id":"1","evaluation_id1":"1","evaluation_id2":"2","evaluation_id3":"3"},
               {"rotation_event_episode_id":"2201","playable_type":"0","consume_stamina":"5","enemy_manage_id":"1"}])";
    // Character episodes: 1120102 opens after the first clear of 1120101.
    std::ofstream(root / "tables" / "master_character_episode.json")
        << R"([{"character_episode_id":"1120101","character_story_id":"11201","character_episode_unlock_id":"0",
                "consume_stamina":"10","gold":"80","enemy_manage_id":"1","evaluation_id1":"1","evaluation_id2":"2",
                "evaluation_id3":"3"},
               {"character_episode_id":"1120102","character_story_id":"11201","character_episode_unlock_id":"1120101",
                "consume_stamina":"10","enemy_manage_id":"1"}])";
    // The one manage row is shared by all the fixture's episodes with a battle, so their starts
    // answer the same single wave: enemy 7 at level 3, then enemy 8 at level 1. Episode 10103 has
    // manage id 0 and therefore no battle.
    std::ofstream(root / "tables" / "master_enemy_manage.json")
        << R"([{"enemy_manage_id":"1","wave":"1","enemy1_position":"1","enemy1_id":"7","enemy1_level":"3",
                "enemy2_position":"2","enemy2_id":"8","enemy2_level":"1"}])";
    // Enemy 7 drops two growth drops (wooden boxes) and a skill book (a silver box); enemy 8's
    // slot never drops; an equipment drop is not kept by the loopback's holdings.
    std::ofstream(root / "tables" / "master_enemy.json")
        << R"([{"enemy_id":"7","enemy_drop_id":"1"},{"enemy_id":"8","enemy_drop_id":"2"}])";
    // The rates are 100 and 0 on purpose: a roll of `random() % 100` lies in 0 to 99, so it is
    // below 100 every time and below 0 at no time. The expected drops then do not depend on the
    // random source.
    std::ofstream(root / "tables" / "master_enemy_drop.json")
        << R"([{"enemy_drop_id":"1","drop1_rate":"100","drop1_reward_type":"10","drop1_reward_id":"301",
                "drop1_reward_count":"2","drop2_rate":"100","drop2_reward_type":"13","drop2_reward_id":"502",
                "drop2_reward_count":"1","drop3_rate":"100","drop3_reward_type":"3","drop3_reward_id":"1001",
                "drop3_reward_count":"1"},
               {"enemy_drop_id":"2","drop1_rate":"0","drop1_reward_type":"10","drop1_reward_id":"301",
                "drop1_reward_count":"5"}])";
    // The box kinds differ between the two material tables, 1 here and 2 for the skill book, so
    // that enemy 7 has a largest kind to choose.
    std::ofstream(root / "tables" / "master_unit_upgrade_material.json")
        << R"([{"unit_upgrade_material_id":"301","treasure_box":"1"}])";
    std::ofstream(root / "tables" / "master_unit_skill_upgrade_material.json")
        << R"([{"unit_skill_upgrade_material_id":"502","treasure_box":"2"}])";
    // Condition type 3 with value 10 is met by a `LastTurn` of 10 or less. The value of the first
    // two is 0 because a clear and living units need no threshold.
    std::ofstream(root / "tables" / "master_evaluation.json")
        << R"([{"evaluation_id":"1","condition_type":"1","condition_value":"0"},
               {"evaluation_id":"2","condition_type":"2","condition_value":"0"},
               {"evaluation_id":"3","condition_type":"3","condition_value":"10"}])";
    std::ofstream(root / "tables" / "master_stamina_item.json")
        << R"([{"stamina_item_id":"1","recover_type":"1","recover_count":"50"},
               {"stamina_item_id":"2","recover_type":"2","recover_count":"30"}])";
    std::ofstream(root / "tables" / "master_shop_package.json") << R"([{"shop_package_id":"900","price":"50"}])";
    // Two rows make level 2 the highest. A clear of 10101 gives 150, so one clear crosses level
    // 1's need of 100 with 50 over, and a second lands exactly on level 2's 200.
    std::ofstream(root / "tables" / "master_player_level.json")
        << R"([{"level":"1","stamina_max":"100","stamina_recover_time":"300","exp_max":"100"},
               {"level":"2","stamina_max":"100","stamina_recover_time":"300","exp_max":"200"}])";
    std::ofstream(root / "tables" / "master_unit.json") << R"([{"unit_id":"101","rarity":"3","character_id":"11"}])";
    // Three unit levels, against two for the player and for closeness, let a second clear raise
    // the unit again while the closeness is already on its highest level.
    std::ofstream(root / "tables" / "master_unit_rarity_level.json")
        << R"([{"rarity":"3","level":"1","exp_max":"100"},{"rarity":"3","level":"2","exp_max":"100"},
               {"rarity":"3","level":"3","exp_max":"300"}])";
    std::ofstream(root / "tables" / "master_friendly_level.json")
        << R"([{"level":"1","point_max":"100"},{"level":"2","point_max":"100"}])";
    // What the login leaves out matters as much as what it holds. Without records for 10102, 10104
    // and 1120102 those episodes count as not released, and without a character list character 11
    // has not been met. The player's missing `Exp` is taken as 0. The 30 free and 40 paid stones
    // cover one purchase at 50 but not two.
    std::ofstream(root / "login.json")
        << R"({"PlayerInfo":{"Level":1,"Money":50,"Stamina":30,"StaminaUpdateTime":)" << kT
        << R"(},"StoneInfo":{"Paid":40,"Free":30},"StaminaItemList":[{"StaminaItemId":1,"Count":1,"LimitTime":0},
      {"StaminaItemId":2,"Count":2,"LimitTime":0}],"MainEpisodeList":[{"MainEpisodeId":10101,"EvaluationId1ClearFlg":0,
      "EvaluationId2ClearFlg":0,"EvaluationId3ClearFlg":0,"ChallengeCount":0,"FirstClearTime":0,"IsTodayChallenge":0},
      {"MainEpisodeId":10103,"FirstClearTime":0}],"CharacterEpisodeList":[{"CharacterEpisodeId":1120101,
      "EvaluationId1ClearFlg":0,"EvaluationId2ClearFlg":0,"EvaluationId3ClearFlg":0,"ChallengeCount":0,"FirstClearTime":0,
      "IsTodayChallenge":0}],"UnitList":[{"UnitId":101,"Level":1,"Exp":0}]})";
    ServerOptions options;
    options.root = root.string();
    server = std::make_unique<LoopbackServer>(options);
    // The endpoint answers come first because the quest answers work on the state object they
    // return; both sets of handlers then see the same player records.
    auto answers = InstallEndpointAnswers(*server);
    clear = InstallQuestAnswers(*server, answers);
  }
  void TearDown() override { fs::remove_all(root); }
  // The calls go to the handler as one fixed player, with `time` as the server clock. Nothing
  // waits for real time, so a test can jump to the next day or step back.
  ApiAnswer Call(const std::string& path, json::object body, int64_t time) {
    return CallHandler(*server, path, std::move(body), time, "100000001");
  }
  // The party is one slot with unit 101, the unit the login holds, so a later end has one unit and
  // its character to grow. `questType` picks the table in which the episode is looked up: 1 main,
  // 11 character, 21 and 22 rotation.
  ApiAnswer Start(int64_t episode, int64_t time, int64_t questType = 1) {
    return Call("/quest/start",
                {{"PartySlotInfoList", json::array{json::object{{"UnitId", 101}, {"PlayerEquipmentId", ""}}}},
                 {"PartyNo", 1},
                 {"EpisodeId", episode},
                 {"QuestType", questType},
                 {"ExtraTopTime", 0}},
                time);
  }
  // The body names neither episode nor quest type: the server takes both from the quest it stored
  // under the token. `lastTurn` decides evaluation 3 and `hpLast` evaluation 2, where 0 means the
  // unit fell.
  ApiAnswer End(const std::string& token, int64_t lastTurn, int64_t hpLast, int64_t time) {
    json::object unit{{"UnitOwner", 1},
                      {"UnitId", 101},
                      {"HpMax", 4000},
                      {"HpLast", hpLast},
                      {"SkillUseCountList", json::array()},
                      {"OverdriveUseCount", 0},
                      {"RecoveryUseCount", 0}};
    return Call("/quest/end",
                {{"Token", token},
                 {"BattleInfo",
                  {{"LastTurn", lastTurn}, {"UnitBattleInfoList", json::array{unit}}, {"ResultWaveInfoList", json::array()}}}},
                time);
  }
  // `to_number` accepts whichever integer kind the code is stored as, where `as_int64` would
  // insist on the signed one.
  static int64_t Code(const ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); }
  // The reference points into the answer, so the answer must be a named variable that outlives its
  // use. It also needs a set-info that is an object; an answer that changed nothing carries null
  // there.
  static const json::object& Player(const ApiAnswer& a) { return a.setInfo.as_object().at("PlayerInfo").as_object(); }
};

// Pins the order settle, then spend. Had the cost been taken first, the points would still add up
// here, but a store near the cap would come out differently: 98 with 3 points due gives 90 when
// settled first and 91 when spent first.
TEST_F(QuestServer, StartSpendsAfterSettlingAndHandsOutTheWaves) {
  // 33 at 1000 s after t; the cost of 10 leaves 23 and the clock at t + 900 (next point in 200 s).
  ApiAnswer started = Start(10101, kT + 1000);
  ASSERT_EQ(Code(started), 0);
  EXPECT_EQ(Player(started).at("Stamina").as_int64(), 23);
  // Spending leaves the settled clock alone, so the 100 s already waited are not lost to the
  // player.
  EXPECT_EQ(Player(started).at("StaminaUpdateTime").as_int64(), kT + 900);
  const auto& r = started.response.as_object();
  EXPECT_FALSE(r.at("Token").as_string().empty());
  const auto& enemies = r.at("QuestData").as_array().at(0).as_object().at("EnemyList").as_array();
  ASSERT_EQ(enemies.size(), 2u);
  EXPECT_EQ(enemies[0].as_object().at("EnemyId").as_int64(), 7);
  EXPECT_EQ(enemies[0].as_object().at("EnemyLevel").as_int64(), 3);
  // The challenge is counted at the start, not at the end, so a battle that is given up has still
  // been counted.
  EXPECT_EQ(started.setInfo.as_object().at("MainEpisodeList").as_array().at(0).as_object().at("ChallengeCount").as_int64(), 1);
}

TEST_F(QuestServer, EnemiesCarryTheBoxOfTheirDropsAndAClearHandsTheDropsOver) {
  // Plain `auto` as the return type makes the lambda return a copy of the value, not a reference
  // into the answer.
  auto box = [](const ApiAnswer& started, size_t i) {
    return started.response.as_object()
        .at("QuestData")
        .as_array()
        .at(0)
        .as_object()
        .at("EnemyList")
        .as_array()
        .at(i)
        .as_object()
        .at("TreasureBox");
  };
  // Enemy 7 carries its best box (the book's silver, 2), enemy 8 none.
  ApiAnswer started = Start(10101, kT + 2);
  // Enemy 7 wins wooden, silver and, for the equipment without a box column, wooden again: the
  // largest of 1, 2 and 1 is 2. The box is settled at the start, before the player gets anything.
  EXPECT_EQ(box(started, 0).as_int64(), 2);
  EXPECT_EQ(box(started, 1).as_int64(), 0);
  ApiAnswer ended = End(std::string(started.response.as_object().at("Token").as_string()), 2, 100, kT + 3);
  ASSERT_EQ(Code(ended), 0);
  // The kept drops in enemy and slot order; the equipment is left out.
  const json::array want{json::object{{"ItemType", 10}, {"ItemId", 301}, {"Count", 2}, {"SendType", 0}},
                         json::object{{"ItemType", 13}, {"ItemId", 502}, {"Count", 1}, {"SendType", 0}}};
  // The list is compared whole, so order counts as well as content. The equipment won in slot 3
  // helped to choose the box at the start but does not appear here.
  EXPECT_EQ(ended.response.as_object().at("EnemyDropRewardList").as_array(), want);
  const json::object& set = ended.setInfo.as_object();
  EXPECT_EQ(set.at("UnitUpgradeMaterialList").as_array(),
            (json::array{json::object{{"UnitUpgradeMaterialId", 301}, {"Count", 2}}}));
  EXPECT_EQ(set.at("UnitSkillUpgradeMaterialList").as_array(),
            (json::array{json::object{{"UnitSkillUpgradeMaterialId", 502}, {"Count", 1}}}));
  // A second clear adds to what the first gave.
  ApiAnswer again = End(std::string(Start(10101, kT + 4).response.as_object().at("Token").as_string()), 2, 100, kT + 5);
  // The set-info carries the total now held, 2 + 2 = 4, and not the amount of this one clear.
  EXPECT_EQ(again.setInfo.as_object().at("UnitUpgradeMaterialList").as_array(),
            (json::array{json::object{{"UnitUpgradeMaterialId", 301}, {"Count", 4}}}));
}

TEST_F(QuestServer, StartRefusesShortStaminaAndEpisodesNotReleased) {
  // 10102 is not released yet; unknown ids likewise get a result code.
  EXPECT_EQ(Code(Start(10102, kT)), 1);
  // These refusals also show which check comes first: 10102 costs 40 and the player has 30, yet
  // the answer above is 1 and not 805, so release is tested before stamina.
  EXPECT_EQ(Code(Start(99999, kT)), 1);
  // The starts follow one another without an end between them, so an open quest does not block a
  // new start. They share the time kT, so no point comes back and the fourth finds 0 stamina for a
  // cost of 10.
  ASSERT_EQ(Code(Start(10101, kT)), 0);  // 30 -> 20
  ASSERT_EQ(Code(Start(10101, kT)), 0);  // 20 -> 10
  ASSERT_EQ(Code(Start(10101, kT)), 0);  // 10 -> 0
  EXPECT_EQ(Code(Start(10101, kT)), 805);
}

TEST_F(QuestServer, EndChecksTheTokenScoresTheEvaluationsAndReleasesTheNextEpisode) {
  ApiAnswer started = Start(10101, kT);
  std::string token(started.response.as_object().at("Token").as_string());
  // A wrong token must leave the open quest as it was: the next end uses the real one and
  // succeeds.
  EXPECT_EQ(Code(End("not-the-token", 3, 100, kT + 60)), 809);
  // A unit down: evaluation 2 is missed; turn 4 is within 10.
  ApiAnswer ended = End(token, 4, 0, kT + 60);
  ASSERT_EQ(Code(ended), 0);
  const auto& after = ended.response.as_object().at("AfterMainEpisodeInfo").as_object();
  EXPECT_EQ(after.at("FirstClearTime").as_int64(), kT + 60);
  EXPECT_EQ(after.at("EvaluationId1ClearFlg").as_int64(), 1);
  EXPECT_EQ(after.at("EvaluationId2ClearFlg").as_int64(), 0);
  EXPECT_EQ(after.at("EvaluationId3ClearFlg").as_int64(), 1);
  // The before record is a picture taken ahead of the change; if it followed the live record it
  // would show the new clear time here.
  EXPECT_EQ(ended.response.as_object().at("BeforeMainEpisodeInfo").as_object().at("FirstClearTime").as_int64(), 0);
  EXPECT_EQ(ended.response.as_object().at("GetClearGold").as_int64(), 100);
  // The login's 50 plus the first clear's 100.
  EXPECT_EQ(Player(ended).at("Money").as_int64(), 150);
  // The id is the `main_story_id` of the released episode 10102, not that of 10101, which was
  // cleared.
  EXPECT_EQ(Player(ended).at("OpenedStoryId").as_int64(), 102);
  const auto& changed = ended.setInfo.as_object().at("MainEpisodeList").as_array();
  // The cleared episode's record comes first and the newly released one second; the next check
  // relies on that order.
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[1].as_object().at("MainEpisodeId").as_int64(), 10102);
  // The token is spent; the released episode starts (short of its 40 stamina: 805).
  EXPECT_EQ(Code(End(token, 4, 100, kT + 61)), 809);
  // 20 stamina are left after the first start and 61 s add none, so 40 cannot be paid. The code is
  // the proof of the release: an episode still closed would answer 1.
  EXPECT_EQ(Code(Start(10102, kT + 61)), 805);
  // A repeat clear pays no gold and releases nothing.
  ApiAnswer again = Start(10101, kT + 62);
  ApiAnswer repeat = End(std::string(again.response.as_object().at("Token").as_string()), 2, 100, kT + 63);
  EXPECT_EQ(repeat.response.as_object().at("GetClearGold").as_int64(), 0);
  EXPECT_EQ(repeat.setInfo.as_object().at("MainEpisodeList").as_array().size(), 1u);
  // Evaluation 2, missed in the first clear, is gained now that the unit survives. Evaluations can
  // thus be collected over several clears, while gold and release belong to the first.
  EXPECT_EQ(repeat.response.as_object().at("AfterMainEpisodeInfo").as_object().at("EvaluationId2ClearFlg").as_int64(), 1);
}

// Experience comes with repeat clears too, unlike the gold. The first 150 pay the 100 of level 1
// and leave 50 on level 2; the second bring that to 200, where it stays because no level follows.
TEST_F(QuestServer, EveryClearGivesTheEpisodesExperienceAcrossLevelsUpToTheCap) {
  auto levelOf = [](const json::object& o) { return std::make_pair(o.at("Level").as_int64(), o.at("Exp").as_int64()); };
  using LevelExp = std::pair<int64_t, int64_t>;
  // Level 1 needs 100, level 2 (the highest) 200; the episode gives 150.
  ApiAnswer first = End(std::string(Start(10101, kT).response.as_object().at("Token").as_string()), 2, 100, kT + 1);
  ASSERT_EQ(Code(first), 0);
  EXPECT_EQ(levelOf(first.response.as_object().at("BeforePlayerInfo").as_object()), LevelExp(1, 0));
  EXPECT_EQ(levelOf(Player(first)), LevelExp(2, 50));
  // The next battle starts from there; at the cap the experience stops at the level's need.
  ApiAnswer second = End(std::string(Start(10101, kT + 2).response.as_object().at("Token").as_string()), 2, 100, kT + 3);
  EXPECT_EQ(levelOf(second.response.as_object().at("BeforePlayerInfo").as_object()), LevelExp(2, 50));
  EXPECT_EQ(levelOf(Player(second)), LevelExp(2, 200));
}

TEST_F(QuestServer, EveryClearGrowsThePartysUnitsAndTheirClosenessOnceAServerDay) {
  // Unit and character records name the same two values differently, `Level` and `Exp` against
  // `FriendlyLevel` and `FriendlyPoint`, so one helper reads either kind by checking which key is
  // there.
  auto levelOf = [](const json::value& v) {
    const json::object& o = v.as_object();
    return std::make_pair(o.at(o.contains("Level") ? "Level" : "FriendlyLevel").as_int64(),
                          o.at(o.contains("Exp") ? "Exp" : "FriendlyPoint").as_int64());
  };
  using LevelExp = std::pair<int64_t, int64_t>;
  // This local `clear` hides the fixture's member of that name: it plays a start and an end by
  // token, one second apart. The stamina lasts for the three rounds, 30 to 20 to 10, and a day's
  // wait refills it before the third.
  auto clear = [&](int64_t at) {
    return End(std::string(Start(10101, at).response.as_object().at("Token").as_string()), 2, 100, at + 1);
  };
  // The episode gives 150: the unit 1/0 -> 2/50; character 11, met now, 1/0 -> 2/50.
  ApiAnswer first = clear(kT);
  ASSERT_EQ(Code(first), 0);
  const json::object& r = first.response.as_object();
  EXPECT_EQ(levelOf(r.at("BeforeUnitList").as_array().at(0)), LevelExp(1, 0));
  EXPECT_EQ(levelOf(r.at("AfterUnitList").as_array().at(0)), LevelExp(2, 50));
  // The login holds no record of character 11, so the before entry is the fresh one made for it,
  // level 1 with 0 points.
  EXPECT_EQ(levelOf(r.at("BeforeCharacterList").as_array().at(0)), LevelExp(1, 0));
  EXPECT_EQ(levelOf(r.at("AfterCharacterList").as_array().at(0)), LevelExp(2, 50));
  const json::object& up = r.at("UpCharacterFriendlyList").as_array().at(0).as_object();
  EXPECT_EQ(up.at("CharacterId").as_int64(), 11);
  EXPECT_EQ(up.at("UpLevel").as_int64(), 1);
  EXPECT_EQ(up.at("AddPoint").as_int64(), 150);
  EXPECT_EQ(levelOf(first.setInfo.as_object().at("UnitList").as_array().at(0)), LevelExp(2, 50));
  // This flag marks the day's closeness as given, which is why the second clear below adds none.
  EXPECT_EQ(first.setInfo.as_object().at("CharacterList").as_array().at(0).as_object().at("SingleDoneFlg").as_int64(), 1);
  // The same server day: the unit 2/50 -> 3/100; the closeness stays, with no rise.
  ApiAnswer second = clear(kT + 10);
  const json::object& r2 = second.response.as_object();
  // From 2/50 the 150 make 200; level 2 takes 100 and 100 remain on level 3, short of its 300.
  EXPECT_EQ(levelOf(r2.at("AfterUnitList").as_array().at(0)), LevelExp(3, 100));
  EXPECT_EQ(levelOf(r2.at("AfterCharacterList").as_array().at(0)), LevelExp(2, 50));
  // The character is still listed before and after with equal values, but a day already used
  // leaves no entry among the rises.
  EXPECT_TRUE(r2.at("UpCharacterFriendlyList").as_array().empty());
  // The next day: closeness 2/50 + 150 stops at the highest level's need.
  ApiAnswer third = clear(kT + 86400);
  const json::object& r3 = third.response.as_object();
  EXPECT_EQ(levelOf(r3.at("AfterCharacterList").as_array().at(0)), LevelExp(2, 100));
  // The entry is there although no level was gained: the list reports points given, and `UpLevel`
  // may be 0.
  EXPECT_EQ(r3.at("UpCharacterFriendlyList").as_array().at(0).as_object().at("UpLevel").as_int64(), 0);
}

TEST_F(QuestServer, ScenarioRecordsTheFirstReadingOnceWithItsReward) {
  ApiAnswer first = Call("/quest/scenario", {{"EpisodeId", 10103}, {"QuestType", 1}}, kT + 5);
  ASSERT_EQ(Code(first), 0);
  const auto& reward = first.response.as_object().at("Reward").as_array();
  ASSERT_EQ(reward.size(), 1u);
  EXPECT_EQ(reward[0].as_object().at("ItemType").as_int64(), 3);
  EXPECT_EQ(reward[0].as_object().at("ItemId").as_int64(), 5);
  EXPECT_EQ(reward[0].as_object().at("Count").as_int64(), 2);
  const auto& changed = first.setInfo.as_object().at("MainEpisodeList").as_array();
  // Reading clears the episode as a battle would: its own record with the time, then the record of
  // the episode that names it as its unlock.
  ASSERT_EQ(changed.size(), 2u) << "the read episode and the one it releases";
  EXPECT_EQ(changed[0].as_object().at("FirstClearTime").as_int64(), kT + 5);
  EXPECT_EQ(changed[1].as_object().at("MainEpisodeId").as_int64(), 10104);
  EXPECT_EQ(Player(first).at("OpenedStoryId").as_int64(), 104);
  // The release has to reach the kept record and not just the answer; a start is the way to see
  // that.
  EXPECT_EQ(Code(Start(10104, kT + 6)), 0) << "the released episode can be started";

  ApiAnswer again = Call("/quest/scenario", {{"EpisodeId", 10103}, {"QuestType", 1}}, kT + 60);
  ASSERT_EQ(Code(again), 0);
  EXPECT_TRUE(again.response.as_object().at("Reward").as_array().empty());
  // A second reading neither moves the first clear time nor changes other state, so the set-info
  // stays null instead of being an object with empty lists.
  EXPECT_TRUE(again.setInfo.is_null()) << "nothing changed";

  // Three ways to be turned away, all with code 1. The first matters most: reading 10101 as a
  // scenario would otherwise clear it without its battle.
  struct Case {
    const char* what;
    int64_t episode, questType;
  } refused[] = {{"an episode with a battle", 10101, 1}, {"an unknown episode", 999, 1}, {"another quest type", 10103, 2}};
  for (const Case& c : refused)
    EXPECT_EQ(Code(Call("/quest/scenario", {{"EpisodeId", c.episode}, {"QuestType", c.questType}}, kT + 70)), 1) << c.what;
}

TEST_F(QuestServer, RotationQuestsKeepTheirOwnRecordsAndADailyOnceEpisodeOncePerServerDay) {
  // kT is 17:00 UTC+9; the server day turns 7 h later.
  const int64_t midnight = kT + 7 * 3600;
  // The steps run in order on one record, so a later row depends on the starts before it. Stamina
  // does not get in the way: three starts at 5 leave 15, and the 84 points due by midnight bring
  // it to 99 before the last one is paid.
  struct Step {
    const char* what;
    int64_t episode, questType, time, code;
  } steps[] = {
      {"a daily-once daily quest", 2101, 21, kT + 10, 0},
      {"the same one again that day", 2101, 21, midnight - 1, 811},
      {"a time quest any number of times", 2201, 22, kT + 20, 0},
      {"the time quest again", 2201, 22, kT + 30, 0},
      {"the daily-once quest on the next server day", 2101, 21, midnight, 0},
      {"a rotation id asked as a main episode", 2101, 1, kT + 40, 1},
      {"an unknown rotation episode", 2999, 21, kT + 50, 1},
  };
  for (const Step& s : steps) {
    ApiAnswer a = Start(s.episode, s.time, s.questType);
    ASSERT_EQ(Code(a), s.code) << s.what;
    // A refused start has no episode list to look at.
    if (s.code != 0) continue;
    const auto& list = a.setInfo.as_object().at("RotationEventEpisodeList").as_array();
    // The list holds the challenged episode alone, not all the rotation records of the player.
    ASSERT_EQ(list.size(), 1u) << s.what;
    EXPECT_EQ(list[0].as_object().at("RotationEventEpisodeId").as_int64(), s.episode) << s.what;
    EXPECT_EQ(list[0].as_object().at("IsTodayChallenge").as_int64(), 1) << s.what;
    EXPECT_FALSE(a.setInfo.as_object().contains("MainEpisodeList")) << s.what;
  }

  // The end of a rotation quest answers and changes its rotation records, not the main ones.
  ApiAnswer started = Start(2201, midnight + 10, 22);
  ASSERT_EQ(Code(started), 0);
  std::string token(started.response.as_object().at("Token").as_string());
  ApiAnswer ended = End(token, 3, 100, midnight + 20);
  ASSERT_EQ(Code(ended), 0);
  const auto& r = ended.response.as_object();
  // 2201 has been started several times by now, but a start is no clear, so the first clear time
  // is still 0.
  EXPECT_EQ(r.at("BeforeRotationEventEpisodeInfo").as_object().at("FirstClearTime").as_int64(), 0);
  EXPECT_EQ(r.at("AfterRotationEventEpisodeInfo").as_object().at("FirstClearTime").as_int64(), midnight + 20);
  EXPECT_FALSE(r.contains("AfterMainEpisodeInfo"));
  EXPECT_EQ(ended.setInfo.as_object().at("RotationEventEpisodeList").as_array().size(), 1u);
}

TEST_F(QuestServer, CharacterQuestsKeepTheirOwnRecordsAndAFirstClearReleasesTheNextEpisode) {
  // The three refusals differ in reason: no release yet, then an id looked up in the wrong table
  // in both directions. The quest type picks the table, and the id is not searched for in the
  // others.
  EXPECT_EQ(Code(Start(1120102, kT, 11)), 1);  // not released yet
  EXPECT_EQ(Code(Start(10101, kT, 11)), 1);    // a main episode asked as a character episode
  EXPECT_EQ(Code(Start(1120101, kT, 1)), 1);   // a character episode asked as a main one
  ApiAnswer started = Start(1120101, kT, 11);
  ASSERT_EQ(Code(started), 0);
  // 30 less the cost of 10. The refused starts before it took nothing.
  EXPECT_EQ(Player(started).at("Stamina").as_int64(), 20);
  EXPECT_EQ(started.response.as_object().at("QuestType").as_int64(), 11);
  EXPECT_FALSE(started.response.as_object().at("QuestData").as_array().empty());
  const auto& startList = started.setInfo.as_object().at("CharacterEpisodeList").as_array();
  ASSERT_EQ(startList.size(), 1u);
  EXPECT_EQ(startList[0].as_object().at("ChallengeCount").as_int64(), 1);
  EXPECT_FALSE(started.setInfo.as_object().contains("MainEpisodeList"));

  ApiAnswer ended = End(std::string(started.response.as_object().at("Token").as_string()), 3, 100, kT + 60);
  ASSERT_EQ(Code(ended), 0);
  const auto& r = ended.response.as_object();
  EXPECT_EQ(r.at("BeforeCharacterEpisodeInfo").as_object().at("FirstClearTime").as_int64(), 0);
  EXPECT_EQ(r.at("AfterCharacterEpisodeInfo").as_object().at("FirstClearTime").as_int64(), kT + 60);
  EXPECT_EQ(r.at("AfterCharacterEpisodeInfo").as_object().at("EvaluationId3ClearFlg").as_int64(), 1);
  EXPECT_FALSE(r.contains("AfterMainEpisodeInfo"));
  EXPECT_EQ(r.at("GetClearGold").as_int64(), 80);
  // The 50 of the login plus the episode's 80; character episodes pay their first clear into the
  // same purse as main ones.
  EXPECT_EQ(Player(ended).at("Money").as_int64(), 130);
  const auto& changed = ended.setInfo.as_object().at("CharacterEpisodeList").as_array();
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[1].as_object().at("CharacterEpisodeId").as_int64(), 1120102);
  EXPECT_FALSE(ended.setInfo.as_object().contains("MainEpisodeList"));
  // The same call answered 1 at the top of the test, so the clear in between is what opened it.
  EXPECT_EQ(Code(Start(1120102, kT + 61, 11)), 0);
}

TEST_F(QuestServer, ExtraTopListsEveryEntryAndTheServersNowAsItsTime) {
  // One event has quest type 31 and one 71, so the test can tell the schedule, which lists both,
  // from the extra stories, which take the first kind only. The second row leaves out its result
  // dates, and the answer must cope with that.
  std::ofstream(root / "tables" / "master_limited_event.json")
      << R"([{"limited_event_id":"4","quest_type":"31","name":"Moon","start_date":"100","end_date":"200",
              "result_start_date":"200","result_end_date":"300","bgm_no":"2"},
             {"limited_event_id":"5","quest_type":"71","name":"Raid","start_date":"1","end_date":"2"}])";
  std::ofstream(root / "tables" / "master_key_story.json") << R"([{"key_story_id":"61"},{"key_story_id":"62"}])";
  std::ofstream(root / "quests.json")
      << R"({"schedulePath":"schedule/index.html","extraStories":[{"StoryIdList":[21],"QuestType":21,"StartTime":0,
      "EndTime":0,"EventId":0}],"adventStories":[{"StoryIdList":[1],"QuestType":61,"StartTime":5,"EndTime":9,"AdventId":3}]})";
  ServerOptions options;
  options.root = root.string();
  // The server from SetUp was built before these files existed, so a new one is made on the same
  // root. The login is unchanged and still supplies the player.
  server = std::make_unique<LoopbackServer>(options);
  InstallQuestAnswers(*server, InstallEndpointAnswers(*server));
  ApiAnswer a = Call("/quest/extratop", {}, kT + 5);
  ASSERT_EQ(Code(a), 0);
  const auto& r = a.response.as_object();
  // The answered time is the clock of the call itself. A client sends it back with
  // "/quest/unlock", where it shows on which server day the list was read.
  EXPECT_EQ(r.at("ExtraTopTime").as_int64(), kT + 5);
  EXPECT_EQ(r.at("SchedulePath").as_string(), "schedule/index.html");
  const auto& schedules = r.at("LimitedEventScheduleInfoList").as_array();
  ASSERT_EQ(schedules.size(), 2u);
  EXPECT_EQ(schedules[0].as_object().at("Name").as_string(), "Moon");
  // The master rows hold dates as strings; the answer carries them as numbers.
  EXPECT_EQ(schedules[0].as_object().at("ResultEndTime").as_int64(), 300);
  // the content's daily group, then the marathon event alone (a raid has no extra story)
  const auto& stories = r.at("ExtraStoryInfoList").as_array();
  ASSERT_EQ(stories.size(), 2u);
  EXPECT_EQ(stories[0].as_object().at("QuestType").as_int64(), 21);
  EXPECT_EQ(stories[1].as_object().at("EventId").as_int64(), 4);
  EXPECT_EQ(stories[1].as_object().at("StartTime").as_int64(), 100);
  EXPECT_EQ(stories[1].as_object().at("EndTime").as_int64(), 200);
  const auto& keys = r.at("KeyStoryInfoList").as_array();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[1].as_object().at("KeyStoryId").as_int64(), 62);
  // The key story rows hold nothing but an id here, so the quest type 51 and the free-release flag
  // come from the server and not from the table.
  EXPECT_EQ(keys[1].as_object().at("QuestType").as_int64(), 51);
  EXPECT_EQ(keys[1].as_object().at("IsTodayOnceFree").as_int64(), 1);
  EXPECT_EQ(r.at("AdventStoryInfoList").as_array().at(0).as_object().at("AdventId").as_int64(), 3);
}

TEST_F(QuestServer, KeyReleaseIsFreeOnceADayElseSpendsAKeyAndRefusesAnEarlierDaysTop) {
  std::ofstream(root / "tables" / "master_key_story.json")
      << R"([{"key_story_id":"61","unlock_key_item_id":"10001"},{"key_story_id":"62","unlock_key_item_id":"10001"}])";
  std::ofstream(root / "quests.json") << R"({"keyReleaseSeconds":1800})";
  // Replaces the fixture's login before the new server is made. The single key is what lets the
  // steps show one paid release and then a refusal for lack of keys.
  std::ofstream(root / "login.json") << R"({"PlayerInfo":{"Level":1},"UnlockKeyItemList":[{"UnlockKeyItemId":10001,"Count":1}]})";
  ServerOptions options;
  options.root = root.string();
  server = std::make_unique<LoopbackServer>(options);
  InstallQuestAnswers(*server, InstallEndpointAnswers(*server));
  // kT is 17:00 UTC+9; the server day turns 7 h later.
  const int64_t midnight = kT + 7 * 3600;
  auto unlock = [&](int64_t story, int64_t useItem, int64_t topTime, int64_t time) {
    return Call("/quest/unlock", {{"KeyStoryId", story}, {"IsUseItem", useItem}, {"ExtraTopTime", topTime}}, time);
  };
  // Returns a copy of the story's entry, so it stays valid when `top` is assigned again at the
  // end.
  auto keyOf = [](const ApiAnswer& top, size_t i) {
    return top.response.as_object().at("KeyStoryInfoList").as_array().at(i).as_object();
  };
  ApiAnswer top = Call("/quest/extratop", {}, kT);
  // An end time of 0 stands for a story not released so far.
  EXPECT_EQ(keyOf(top, 0).at("EndTime").as_int64(), 0);
  EXPECT_EQ(keyOf(top, 0).at("IsTodayUnlock").as_int64(), 0);
  // The rows build on each other. The first release runs from kT + 10 to kT + 1810, so kT + 20
  // falls inside it and kT + 1811 just after it. The 817 row asks to use the key but must not
  // spend it, since 62 needs that key two rows later. The last two rows differ in their `topTime`:
  // one read before midnight is refused, one read after it is accepted.
  struct Step {
    const char* what;
    int64_t story, useItem, topTime, time, code;
  } steps[] = {
      {"today's free release", 61, 0, kT, kT + 10, 0},
      {"the same story while released", 61, 1, kT, kT + 20, 817},
      {"a second free release that day", 62, 0, kT, kT + 30, 820},
      {"a release with the one key", 62, 1, kT, kT + 40, 0},
      {"no key left once the first release has ended", 61, 1, kT, kT + 10 + 1801, 1},
      {"an unknown key story", 99, 0, kT, kT + 50, 1},
      {"a top read before midnight", 61, 0, kT, midnight + 5, 822},
      {"the next day's free release", 61, 0, midnight + 5, midnight + 10, 0},
  };
  for (const Step& st : steps) {
    ApiAnswer a = unlock(st.story, st.useItem, st.topTime, st.time);
    ASSERT_EQ(Code(a), st.code) << st.what;
    if (st.code != 0) continue;
    const auto& info = a.response.as_object().at("KeyStoryInfo").as_object();
    EXPECT_EQ(info.at("KeyStoryId").as_int64(), st.story) << st.what;
    EXPECT_EQ(info.at("StartTime").as_int64(), st.time) << st.what;
    EXPECT_EQ(info.at("EndTime").as_int64(), st.time + 1800) << st.what;
    if (st.useItem) {
      const auto& keys = a.setInfo.as_object().at("UnlockKeyItemList").as_array();
      // The used-up key stays in the list with a count of 0 instead of disappearing from it, so
      // the client learns that it is gone.
      EXPECT_EQ(keys.at(0).as_object().at("Count").as_int64(), 0) << st.what;
    } else {
      EXPECT_EQ(info.at("IsTodayUnlock").as_int64(), 1) << st.what;
    }
  }
  top = Call("/quest/extratop", {}, midnight + 20);
  EXPECT_EQ(keyOf(top, 0).at("EndTime").as_int64(), midnight + 10 + 1800);
  // This release ended long before midnight, yet its end time is still answered as it was kept; it
  // is not set back to 0.
  EXPECT_EQ(keyOf(top, 1).at("EndTime").as_int64(), kT + 40 + 1800);
  // Story 62 was opened with a key and not for free, so the flag does not speak of the story
  // itself. It says that today's free release, spent on 61 ten seconds earlier, is used up, and it
  // is the same on the other key stories.
  EXPECT_EQ(keyOf(top, 1).at("IsTodayUnlock").as_int64(), 1);
}

TEST_F(QuestServer, AClearFoughtElsewhereIsAnsweredAsAnEndWithoutAToken) {
  ApiCall call;
  // Names the same player as the fixture's calls, so the clear works on the record the login
  // filled. The call is put together by hand because no path handler stands between the test and
  // the function.
  call.session = SessionInfo{"token", "key", "salt", "100000001", ""};
  call.serverTime = kT;
  call.server = server.get();
  // One unit with 1 HP left is enough for evaluation 2, and turn 5 is within the 10 of evaluation
  // 3. The battle has no wave results, so the clear must do without them.
  const json::object battle{{"LastTurn", 5}, {"UnitBattleInfoList", json::array{json::object{{"UnitId", 101}, {"HpLast", 1}}}}};
  // 10102 is not released for this player: the clear makes its record, then scores it, and the
  // room's drops reach the player: two upgrade materials 301 kept, a kind not kept left out.
  const json::array drops{json::object{{"ItemType", 10}, {"ItemId", 301}, {"Count", 2}, {"SendType", 0}},
                          json::object{{"ItemType", 99}, {"ItemId", 1}, {"Count", 1}, {"SendType", 0}}};
  // No start came before this, so there is no token to check; the caller vouches that the battle
  // took place.
  ApiAnswer cleared = clear(call, 1, 10102, battle, drops);
  ASSERT_EQ(Code(cleared), 0);
  const auto& r = cleared.response.as_object();
  EXPECT_EQ(json::serialize(r.at("EnemyDropRewardList")), R"([{"ItemType":10,"ItemId":301,"Count":2,"SendType":0}])");
  EXPECT_TRUE(cleared.setInfo.as_object().contains("UnitUpgradeMaterialList")) << json::serialize(cleared.setInfo);
  EXPECT_EQ(r.at("GetClearGold").as_int64(), 200);
  EXPECT_EQ(r.at("BeforeMainEpisodeInfo").as_object().at("FirstClearTime").as_int64(), 0);
  const auto& after = r.at("AfterMainEpisodeInfo").as_object();
  EXPECT_EQ(after.at("FirstClearTime").as_int64(), kT);
  EXPECT_EQ(after.at("EvaluationId3ClearFlg").as_int64(), 1);
  // 50 of the login plus the 200 that 10102 pays for its first clear.
  EXPECT_EQ(Player(cleared).at("Money").as_int64(), 250);
  // Kinds the quest answers do not keep, and episodes the rows do not know.
  for (auto [type, episode] : {std::pair<int64_t, int64_t>{31, 10101}, {51, 10101}, {1, 99999}, {21, 99999}})
    EXPECT_EQ(Code(clear(call, type, episode, battle, {})), 1) << type << "/" << episode;
  // Without a session there is no player whose record could be changed, so even a known episode is
  // refused.
  call.session.reset();
  EXPECT_EQ(Code(clear(call, 1, 10101, battle, {})), 1) << "no player";
}

TEST_F(QuestServer, RetireDropsTheToken) {
  ApiAnswer started = Start(10101, kT);
  std::string token(started.response.as_object().at("Token").as_string());
  EXPECT_EQ(Code(Call("/quest/retire", {{"Token", token}, {"RetireStatus", 1}}, kT + 5)), 0);
  // A retired token answers just like one that was not handed out.
  EXPECT_EQ(Code(End(token, 1, 100, kT + 6)), 809);
}

TEST_F(QuestServer, PlayingAnswersOnlyTheOpenQuest) {
  // A player who never started, or whose quest ended or was retired, has none open.
  auto playing = [&](int64_t time) { return Call("/quest/playing", json::object{}, time); };
  ApiAnswer none = playing(kT);
  ASSERT_EQ(Code(none), 0);
  // Having no open quest is not an error: the code is 0 and the missing `Token` is the sign to
  // look for.
  EXPECT_FALSE(none.response.as_object().contains("Token"));
  ApiAnswer started = Start(10101, kT);
  const std::string token(started.response.as_object().at("Token").as_string());
  ApiAnswer open = playing(kT + 1);
  ASSERT_EQ(Code(open), 0);
  const auto& r = open.response.as_object();
  EXPECT_EQ(r.at("Token").as_string(), token);
  EXPECT_EQ(r.at("EpisodeId").as_int64(), 10101);
  EXPECT_EQ(r.at("QuestType").as_int64(), 1);
  // The whole wave data must equal the start's, treasure boxes included, so that a resumed battle
  // shows the same chests.
  EXPECT_EQ(r.at("QuestData"), started.response.as_object().at("QuestData"));
  // The party is answered as the start sent it, which means it has to be kept with the open quest.
  EXPECT_EQ(r.at("PartySlotInfoList").as_array().at(0).as_object().at("UnitId").as_int64(), 101);
  ASSERT_EQ(Code(End(token, 1, 100, kT + 2)), 0);
  EXPECT_FALSE(playing(kT + 3).response.as_object().contains("Token")) << "an ended quest is not open";
  std::string again(Start(10101, kT + 4).response.as_object().at("Token").as_string());
  ASSERT_EQ(Code(Call("/quest/retire", {{"Token", again}, {"RetireStatus", 1}}, kT + 5)), 0);
  EXPECT_FALSE(playing(kT + 6).response.as_object().contains("Token")) << "a retired quest is not open";
}

TEST_F(QuestServer, StaminaRefillsByItemAndByStonesUntilTheCap) {
  // 30 of 100: the ratio item gives half the maximum (50 -> 80), the count item 30 (-> 110).
  ApiAnswer ratio = Call("/shop/staminarecover", {{"StaminaItemId", 1}}, kT);
  ASSERT_EQ(Code(ratio), 0);
  EXPECT_EQ(Player(ratio).at("Stamina").as_int64(), 80);
  // The used item stays in the list at 0, like a spent key.
  EXPECT_EQ(ratio.setInfo.as_object().at("StaminaItemList").as_array()[0].as_object().at("Count").as_int64(), 0);
  EXPECT_EQ(Code(Call("/shop/staminarecover", {{"StaminaItemId", 1}}, kT)), 1) << "none left";
  ApiAnswer count = Call("/shop/staminarecover", {{"StaminaItemId", 2}}, kT);
  // The cap is tested before the refill and not applied to its result: at 80 the item is allowed,
  // and 80 + 30 goes over the maximum of 100 to 110.
  EXPECT_EQ(Player(count).at("Stamina").as_int64(), 110);
  // At or above the cap neither refill is taken.
  EXPECT_EQ(Code(Call("/shop/staminarecover", {{"StaminaItemId", 2}}, kT)), 1307);
  // The 70 stones would cover the price of 50, so this refusal comes from the full stamina alone.
  EXPECT_EQ(Code(Call("/shop/buystamina", {{"ShopPackageId", 900}}, kT)), 1307);
}

TEST_F(QuestServer, StaminaBoughtWithStonesSpendsFreeFirstAndRefusesShortStones) {
  ApiAnswer bought = Call("/shop/buystamina", {{"ShopPackageId", 900}}, kT);  // 30 free + 40 paid, price 50
  ASSERT_EQ(Code(bought), 0);
  // A purchase adds a full maximum on top of what is there: 30 + 100.
  EXPECT_EQ(Player(bought).at("Stamina").as_int64(), 130);
  const auto& stones = bought.setInfo.as_object().at("StoneInfo").as_object();
  // The price of 50 takes all 30 free stones first and the remaining 20 from the paid ones,
  // leaving 20 of 40.
  EXPECT_EQ(stones.at("Free").as_int64(), 0);
  EXPECT_EQ(stones.at("Paid").as_int64(), 20);
  // Stamina has to fall below the cap again, or the next purchase would be refused with 1307
  // before the stones come into question. Eleven starts at 10 each do that, and at the same kT
  // nothing recovers.
  for (int i = 0; i < 11; ++i) ASSERT_EQ(Code(Start(10101, kT)), 0);  // 130 -> 20
  // 20 paid and 0 free stones are left against a price of 50.
  EXPECT_EQ(Code(Call("/shop/buystamina", {{"ShopPackageId", 900}}, kT)), 1303);
}

// The demo's first episode as the main road plays it, on the content `ludra-content` builds: a
// wooden and a silver box, one level-up each of the player, a unit and a closeness (values by
// hand from the rows: the player, unit 101 and character 101 start at 50 of 100, the episode gives
// 60), and a second clear that starts from the first one's after values.
TEST(QuestDemoContent, TheFirstEpisodeGivesOneLevelUpOfEachKindAndAWoodenAndASilverBox) {
  // This test does not use the fixture, so it makes a root of its own, with another prefix, and
  // removes it itself at the end.
  const fs::path root = fs::temp_directory_path() / ("quest-demo-" + std::to_string(::getpid()));
  content::BuildContent(LUDRA_DEMO_CONTENT, root.string());
  ServerOptions options;
  options.root = root.string();
  LoopbackServer server(options);
  auto answers = InstallEndpointAnswers(server);
  // The demo player's collection (unit 105 with the tutorial party's three), not a new player's.
  InstallContentPlayers(server, answers, {"demo"});
  InstallQuestAnswers(server, answers);
  const int64_t t = 1'800'000'000;
  // The login answers the player code, and the later calls pass it so that they act on that
  // player's record.
  const std::string code(
      CallHandler(server, "/manage/login", {{"ClientId", "device-1"}}, t, "").response.as_object().at("PlayerCode").as_string());
  // Plays one full round: start, a check of the enemies and their boxes, and an end 60 s later. It
  // uses EXPECT and not ASSERT because a fatal assertion returns without a value, which a lambda
  // returning an answer cannot do.
  auto clear = [&](int64_t at) {
    json::array party;
    for (int64_t id : {101, 102, 103, 105}) party.push_back(json::object{{"UnitId", id}, {"PlayerEquipmentId", ""}});
    ApiAnswer started = CallHandler(
        server, "/quest/start",
        {{"PartySlotInfoList", party}, {"PartyNo", 1}, {"EpisodeId", 10101}, {"QuestType", 1}, {"ExtraTopTime", 0}}, at, code);
    EXPECT_EQ(started.info.at("Code").to_number<int64_t>(), 0);
    const json::array& waves = started.response.as_object().at("QuestData").as_array();
    std::vector<std::pair<int64_t, int64_t>> enemies;  // (enemy, box)
    for (const auto& w : waves)
      for (const auto& e : w.as_object().at("EnemyList").as_array())
        enemies.emplace_back(e.as_object().at("EnemyId").as_int64(), e.as_object().at("TreasureBox").as_int64());
    // The waves are flattened in battle order, so the list also pins that enemy 4 comes before 1
    // and 2. A 0 marks an enemy that leaves no chest.
    EXPECT_EQ(enemies, (std::vector<std::pair<int64_t, int64_t>>{{4, 1}, {1, 0}, {2, 2}}));
    json::object body{
        {"Token", started.response.as_object().at("Token")},
        {"BattleInfo", {{"LastTurn", 6}, {"UnitBattleInfoList", json::array()}, {"ResultWaveInfoList", json::array()}}}};
    return CallHandler(server, "/quest/end", std::move(body), at + 60, code);
  };
  using LevelExp = std::pair<int64_t, int64_t>;
  auto level = [](const json::value& v, const char* l, const char* e) {
    return LevelExp(v.as_object().at(l).as_int64(), v.as_object().at(e).as_int64());
  };
  ApiAnswer first = clear(t);
  ASSERT_EQ(first.info.at("Code").to_number<int64_t>(), 0);
  const json::object& r = first.response.as_object();
  EXPECT_EQ(level(r.at("BeforePlayerInfo"), "Level", "Exp"), LevelExp(1, 50));
  EXPECT_EQ(level(first.setInfo.as_object().at("PlayerInfo"), "Level", "Exp"), LevelExp(2, 10));
  // Unit 101 begins at 50, and 50 + 60 = 110 pays the 100 of level 1 and leaves 10. The other
  // three begin at 0 and stop at 60, still on level 1.
  const LevelExp wantUnits[] = {{2, 10}, {1, 60}, {1, 60}, {1, 60}};  // 101, 102, 103, 105
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(level(r.at("AfterUnitList").as_array().at(i), "Level", "Exp"), wantUnits[i]) << i;
  std::vector<std::pair<int64_t, int64_t>> ups;  // (character, levels risen)
  for (const auto& u : r.at("UpCharacterFriendlyList").as_array())
    ups.emplace_back(u.as_object().at("CharacterId").as_int64(), u.as_object().at("UpLevel").as_int64());
  // All four characters gained points and are listed in party order, but just the first had enough
  // to rise.
  EXPECT_EQ(ups, (std::vector<std::pair<int64_t, int64_t>>{{101, 1}, {102, 0}, {103, 0}, {105, 0}}));
  // Two boxes and two drops: one from enemy 4 and one from enemy 2, in the order the enemies
  // appear.
  const json::array wantDrops{json::object{{"ItemType", 10}, {"ItemId", 301}, {"Count", 1}, {"SendType", 0}},
                              json::object{{"ItemType", 10}, {"ItemId", 302}, {"Count", 1}, {"SendType", 0}}};
  EXPECT_EQ(r.at("EnemyDropRewardList").as_array(), wantDrops);
  // The next clear begins where the first ended.
  ApiAnswer second = clear(t + 120);
  EXPECT_EQ(level(second.response.as_object().at("BeforePlayerInfo"), "Level", "Exp"), LevelExp(2, 10));
  EXPECT_EQ(level(second.response.as_object().at("BeforeUnitList").as_array().at(0), "Level", "Exp"), LevelExp(2, 10));
  fs::remove_all(root);
}

}  // namespace
}  // namespace Ludra::testserver
