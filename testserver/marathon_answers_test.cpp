// The marathon answers against the limited-event rows and marathon.json of a root written here:
// points with the party bonus, point rewards once each, places among players and bots, the
// ranking lists and the refusals.
#include "testserver/marathon_answers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "testserver/handler_call.h"
#include "testserver/quest_answers.h"
#include "tools/content/content_builder.h"

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// The clock of the tests: it is passed with each call and the event's dates are set from it, so
// the real time plays no part.
constexpr int64_t kMarathonNow = 1'800'000'000;
const std::string kAlpha = "100000001", kBeta = "200000002", kGamma = "300000003";

// Event 5 open a day either side of now: story 51 with episodes 511 (150 points) and 512 (1,000);
// rewards at 100, 300 and 5,000 points; a 20 % bonus for unit 1001, 10 % for unit 1002 (a rate
// of 1099 hundredths: its whole percent counts) and 30 % for equipment 3001; bots Aster (500) and
// Bram (180).
struct MarathonServer : ::testing::Test {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // files.
  fs::path root = fs::temp_directory_path() / ("marathon-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  // What the server prints, in order, so that a test can check the state line of the last call.
  std::vector<std::string> lines;

  // The root must be complete before the install calls, because the marathon rules are read once,
  // there. The quest answers go in before the marathon ones, which pick up their handlers.
  void SetUp() override {
    fs::create_directories(root / "tables");
    // Each stream is a temporary that is closed at the end of its statement, so the file is fully
    // written before anything reads it.
    std::ofstream(root / "tables" / "master_limited_event.json")
        << R"([{"limited_event_id":"5","quest_type":"31","start_date":")" << kMarathonNow - 86400 << R"(","end_date":")"
        << kMarathonNow + 86400 << R"(","point_ranking_flg":"1"}])";
    std::ofstream(root / "tables" / "master_limited_event_story.json")
        << R"([{"limited_event_story_id":"51","limited_event_id":"5","story_no":"1"}])";
    // Both episodes share manage id 40, which has one wave; Clear relies on this when it expects a
    // QuestData of size 1.
    std::ofstream(root / "tables" / "master_limited_event_episode.json")
        << R"([{"limited_event_episode_id":"511","limited_event_story_id":"51","enemy_manage_id":"40"},
              {"limited_event_episode_id":"512","limited_event_story_id":"51","enemy_manage_id":"40"}])";
    // The rows stand at 5,000, 100 and 300 points. Without the loader's sort, the reward loop
    // would stop at the first row and give nothing for 180 points.
    std::ofstream(root / "tables" / "master_limited_event_point_reward.json")
        << R"([{"limited_event_id":"5","limited_event_point_reward_id":"3","reward_type":"4","reward_id":"1","reward_count":"9","require_point":"5000"},
              {"limited_event_id":"5","limited_event_point_reward_id":"1","reward_type":"4","reward_id":"1","reward_count":"1","require_point":"100"},
              {"limited_event_id":"5","limited_event_point_reward_id":"2","reward_type":"5","reward_id":"2","reward_count":"3","require_point":"300"}])";
    std::ofstream(root / "tables" / "master_limited_event_party_bonus.json")
        << R"([{"limited_event_id":"5","item_type":"2","item_id":"1001","bonus_effect_rate":"2000"},
              {"limited_event_id":"5","item_type":"2","item_id":"1002","bonus_effect_rate":"1099"},
              {"limited_event_id":"5","item_type":"3","item_id":"3001","bonus_effect_rate":"3000"}])";
    std::ofstream(root / "tables" / "master_enemy_manage.json")
        << R"([{"enemy_manage_id":"40","wave":"1","enemy1_id":"900","enemy1_position":"2"}])";
    // Bram has no level and no leader, so his ranking row shows the loader's defaults.
    std::ofstream(root / "marathon.json")
        << R"({"EpisodePoints":{"511":150,"512":1000},"Bots":[{"Name":"Aster","Point":500,"Level":52,"LeaderUnitId":101,"LeaderUnitLevel":50},{"Name":"Bram","Point":180}]})";
    // Party 2 stands before party 1, and the first slot of party 1 is empty. The leader is
    // therefore 1001 only if the party is chosen by its number and the empty slot is passed over.
    std::ofstream(root / "login.json") << R"({"EquipmentList":[{"PlayerEquipmentId":"e1","EquipmentId":3001}],
        "PlayerInfo":{"Level":12},
        "PartyList":[{"PartyNo":2,"PartySlotInfoList":[{"UnitId":1002}]},{"PartyNo":1,"PartySlotInfoList":[{"UnitId":0},{"UnitId":1001}]}],
        "UnitList":[{"UnitId":1001,"Level":7}]})";
    ServerOptions options;
    options.root = root.string();
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    auto state = InstallEndpointAnswers(*server);
    InstallQuestAnswers(*server, state);
    InstallMarathonAnswers(*server, state);
  }
  void TearDown() override { fs::remove_all(root); }

  // Calls the handler directly as `player` at the time `now`, with no real clock behind it.
  ApiAnswer Answer(const std::string& path, json::object body, const std::string& player, int64_t now = kMarathonNow) {
    return CallHandler(*server, path, std::move(body), now, player);
  }
  // Reads the code as a number of any JSON kind, so it does not matter whether it was stored as
  // signed or unsigned.
  int64_t Code(const ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); }
  // A refused answer fails the test but does not stop it here; an answer without an object body
  // comes back empty, and the next `at` on it throws.
  json::object Ok(const ApiAnswer& a) {
    EXPECT_EQ(Code(a), 0);
    return a.response.is_object() ? a.response.as_object() : json::object();
  }
  // One clear of `episode` with the party's units; the end's answer.
  json::object Clear(int64_t episode, const std::string& player, json::array slots = {}, int64_t now = kMarathonNow) {
    // Start and end run at the same `now`, and the end sends the token just received, so the party
    // in `slots` decides the bonus.
    json::object started = Ok(Answer(
        "/quest/start", {{"EpisodeId", episode}, {"QuestType", 31}, {"PartyNo", 1}, {"PartySlotInfoList", std::move(slots)}},
        player, now));
    // Holds for episodes with exactly one wave; an episode without enemy rows would answer an
    // empty list and fail here.
    EXPECT_EQ(started.at("QuestData").as_array().size(), 1u);
    return Ok(Answer("/quest/end", {{"Token", started.at("Token")}, {"BattleInfo", json::object()}}, player, now));
  }
  json::object Top(const std::string& player) {
    return Ok(Answer("/limitedevent/marathon/top", {{"LimitedEventId", 5}}, player));
  }
  // Keeps the order of the answer, which is ascending by threshold, so comparisons check the order
  // too.
  static std::vector<int64_t> RewardIds(const json::object& end) {
    std::vector<int64_t> ids;
    for (const auto& r : end.at("EventPointRewardList").as_array()) ids.push_back(r.at("LimitedEventPointRewardId").as_int64());
    return ids;
  }
  // Cuts each row down to (place, points), so whole lists can be compared at once.
  static std::vector<std::pair<int64_t, int64_t>> Places(const json::value& list) {
    std::vector<std::pair<int64_t, int64_t>> out;
    for (const auto& r : list.as_array()) out.emplace_back(r.at("Ranking").as_int64(), r.at("Point").as_int64());
    return out;
  }
};

TEST_F(MarathonServer, PointsWithThePartyBonusRewardsOnceAndPlaces) {
  json::object top = Top(kAlpha);
  EXPECT_EQ(top.at("Point").as_int64(), 0);
  EXPECT_EQ(top.at("Ranking").as_int64(), 0) << "out of the ranking without points";
  EXPECT_EQ(top.at("HighestLimitedEventEpisodeId").as_int64(), 0);

  // Unit 1001 stands in the party (20 %), 1002 does not: 150 × 120 / 100 = 180.
  json::object end = Clear(511, kAlpha, json::array{json::object{{"UnitId", 1001}}, json::object{{"UnitId", 7}}});
  EXPECT_EQ(end.at("EventBasePoint").as_int64(), 150);
  EXPECT_EQ(end.at("EventPointPartyBonusRate").as_int64(), 20);
  EXPECT_EQ(end.at("EventPartyBonusPoint").as_int64(), 30);
  EXPECT_EQ(end.at("CalcEventPoint").as_int64(), 180);
  EXPECT_EQ(end.at("EventPoint").as_int64(), 180);
  // 180 points pass the threshold of 100 but not that of 300.
  EXPECT_EQ(RewardIds(end), (std::vector<int64_t>{1}));
  // Equal to Bram's 180: the bot reached them first.
  top = Top(kAlpha);
  EXPECT_EQ(top.at("Point").as_int64(), 180);
  // Aster's 500 and Bram's 180 stand ahead.
  EXPECT_EQ(top.at("Ranking").as_int64(), 3);
  EXPECT_EQ(top.at("HighestLimitedEventEpisodeId").as_int64(), 511);

  // Another 180 points make 360, which crosses 300 and passes Bram, so one bot is left ahead.
  end = Clear(511, kAlpha, json::array{json::object{{"UnitId", 1001}}});
  EXPECT_EQ(end.at("EventPoint").as_int64(), 360);
  EXPECT_EQ(RewardIds(end), (std::vector<int64_t>{2})) << "the 100-point reward is not given twice";
  EXPECT_EQ(Top(kAlpha).at("Ranking").as_int64(), 2);

  // Beta passes everyone; gamma reaches alpha's 360 later and stays behind.
  EXPECT_EQ(RewardIds(Clear(512, kBeta)), (std::vector<int64_t>{1, 2}));
  // Gamma has 180 points at second 10 and 360 at second 20, while alpha had 360 at second 0. The
  // time of the last gain is what puts gamma behind.
  Clear(511, kGamma, json::array{json::object{{"UnitId", 1001}}}, kMarathonNow + 10);
  Clear(511, kGamma, json::array{json::object{{"UnitId", 1001}}}, kMarathonNow + 20);
  EXPECT_EQ(Top(kBeta).at("Ranking").as_int64(), 1);
  EXPECT_EQ(Top(kAlpha).at("Ranking").as_int64(), 3);
  EXPECT_EQ(Top(kGamma).at("Ranking").as_int64(), 4);

  json::object ranking = Ok(Answer("/limitedevent/marathon/ranking", {{"LimitedEventId", 5}}, kAlpha));
  // In order: beta, Aster, alpha, gamma, Bram.
  const std::vector<std::pair<int64_t, int64_t>> all{{1, 1000}, {2, 500}, {3, 360}, {4, 360}, {5, 180}};
  EXPECT_EQ(Places(ranking.at("TopRankingList")), all);
  EXPECT_EQ(Places(ranking.at("NearRankingList")), all) << "places 1 to 5 lie within 5 of the third";
  EXPECT_EQ(ranking.at("TopRankingList").as_array()[1].at("RankingPlayerInfo").at("PlayerName").as_string(), "Aster");
  // Each row names a leader unit for its icon: a bot's from the content (none given: no unit),
  // a player's the first unit of party 1.
  struct Leader {
    // Index into the top list, counted from 0, so row 2 is place 3.
    size_t row;
    int64_t level, unit, unitLevel;
  };
  // Row 1 is Aster with his configured values and row 4 is Bram with the defaults. Row 2 is alpha:
  // level 12 comes from the login's PlayerInfo, unit 1001 from party 1 and its level 7 from the
  // UnitList.
  for (const Leader& l : {Leader{1, 52, 101, 50}, Leader{4, 1, 0, 1}, Leader{2, 12, 1001, 7}}) {
    const auto& info = ranking.at("TopRankingList").as_array()[l.row].at("RankingPlayerInfo").as_object();
    EXPECT_EQ(info.at("Level").as_int64(), l.level) << "row " << l.row;
    EXPECT_EQ(info.at("LeaderUnitId").as_int64(), l.unit) << "row " << l.row;
    EXPECT_EQ(info.at("LeaderUnitLevel").as_int64(), l.unitLevel) << "row " << l.row;
  }
  // Points and place in the line are those of the asking player, not of the leader of the ranking.
  EXPECT_NE(lines.back().find("state: event Action=marathon-ranking Event=5 Point=360 Ranking=3"), std::string::npos)
      << lines.back();
}

// The result screens read the episode's record before and after the clear; the player's list
// takes the after record.
TEST_F(MarathonServer, AClearAnswersTheEpisodesRecordBeforeAndAfter) {
  // The complete record, because the comparison is of whole objects: a missing, added or changed
  // field fails the test.
  const auto record = [](int64_t challenges, int64_t firstClear) {
    return json::object{{"LimitedEventEpisodeId", 511}, {"EvaluationId1ClearFlg", 0},   {"EvaluationId2ClearFlg", 0},
                        {"EvaluationId3ClearFlg", 0},   {"ChallengeCount", challenges}, {"FirstClearTime", firstClear},
                        {"IsTodayChallenge", 0}};
  };
  json::object end = Clear(511, kAlpha);
  // The end creates the stored record itself, so the state before a first clear is all zeros
  // rather than absent.
  EXPECT_EQ(end.at("BeforeLimitedEventEpisodeInfo").as_object(), record(0, 0));
  EXPECT_EQ(end.at("AfterLimitedEventEpisodeInfo").as_object(), record(1, kMarathonNow));

  // A minute later than the first clear, so a wrongly renewed FirstClearTime would show as a
  // different value.
  json::object started = Ok(Answer("/quest/start", {{"EpisodeId", 511}, {"QuestType", 31}}, kAlpha, kMarathonNow + 60));
  // Calls Answer instead of Clear because Clear returns the response alone, and the test also
  // needs `setInfo`.
  ApiAnswer again = Answer("/quest/end", {{"Token", started.at("Token")}}, kAlpha, kMarathonNow + 60);
  ASSERT_EQ(Code(again), 0);
  EXPECT_EQ(again.response.at("BeforeLimitedEventEpisodeInfo").as_object(), record(1, kMarathonNow));
  EXPECT_EQ(again.response.at("AfterLimitedEventEpisodeInfo").as_object(), record(2, kMarathonNow))
      << "the first clear's time stays";
  ASSERT_TRUE(again.setInfo.is_object());
  // The list carries just the episode that changed, in its state after the clear.
  EXPECT_EQ(again.setInfo.at("LimitedEventEpisodeList").as_array(), json::array{record(2, kMarathonNow)});
  // Another player's first clear starts from no record.
  EXPECT_EQ(Clear(511, kBeta).at("BeforeLimitedEventEpisodeInfo").as_object(), record(0, 0));
}

TEST_F(MarathonServer, EquipmentBonusAndTheNearListAroundAPlace) {
  // Equipment 3001 worn by unit 1002: 10 % + 30 %.
  json::object end = Clear(512, kAlpha, json::array{json::object{{"UnitId", 1002}, {"PlayerEquipmentId", "e1"}}});
  EXPECT_EQ(end.at("CalcEventPoint").as_int64(), 1400) << "1,000 × 140 / 100";
  // Twelve more players below alpha: the near list holds places 1 to 6 only.
  for (int i = 0; i < 12; ++i) Clear(511, "4000000" + std::to_string(10 + i), {}, kMarathonNow + i);
  // Alpha leads with 1,400, then Aster, Bram and the twelve with 150 points each: 15 places, of
  // which the top list takes 10.
  json::object ranking = Ok(Answer("/limitedevent/marathon/ranking", {{"LimitedEventId", 5}}, kAlpha));
  EXPECT_EQ(ranking.at("TopRankingList").as_array().size(), 10u);
  // The window around place 1 would run from -4 to 6; cut at 1, it leaves six rows.
  EXPECT_EQ(ranking.at("NearRankingList").as_array().size(), 6u);
  EXPECT_EQ(ranking.at("NearRankingList").as_array()[0].at("Ranking").as_int64(), 1);
  // A player without a place has no near list.
  EXPECT_TRUE(Ok(Answer("/limitedevent/marathon/ranking", {{"LimitedEventId", 5}}, "999999999"))
                  .at("NearRankingList")
                  .as_array()
                  .empty());
}

// Episode 513's battle: enemy 900 always drops two unit upgrade materials 301 (a silver box, 2,
// in their table), enemy 901 a rate-0 slot, enemy 902 has no drop row. The drops are the
// enemies' at the start and the player's at the clear, once.
TEST_F(MarathonServer, TheEnemiesDropsComeWithTheStartAndReachThePlayerAtTheClear) {
  // Overwrites the fixture's tables. The server built in SetUp has already read the old ones, so a
  // new one is installed below; episodes 511 and 512 do not exist for it.
  std::ofstream(root / "tables" / "master_limited_event_episode.json")
      << R"([{"limited_event_episode_id":"513","limited_event_story_id":"51","enemy_manage_id":"41"}])";
  std::ofstream(root / "tables" / "master_enemy_manage.json")
      << R"([{"enemy_manage_id":"41","wave":"1","enemy1_id":"900","enemy1_position":"1","enemy2_id":"901","enemy2_position":"2",
              "enemy3_id":"902","enemy3_position":"3"}])";
  std::ofstream(root / "tables" / "master_enemy.json")
      << R"([{"enemy_id":"900","enemy_drop_id":"7"},{"enemy_id":"901","enemy_drop_id":"8"},{"enemy_id":"902","enemy_drop_id":"0"}])";
  // Rates of 100 and 0 make both rolls certain, so the result does not hang on the random
  // generator. The count of 5 must not turn up anywhere.
  std::ofstream(root / "tables" / "master_enemy_drop.json")
      << R"([{"enemy_drop_id":"7","drop1_rate":"100","drop1_reward_type":"10","drop1_reward_id":"301","drop1_reward_count":"2"},
              {"enemy_drop_id":"8","drop1_rate":"0","drop1_reward_type":"10","drop1_reward_id":"301","drop1_reward_count":"5"}])";
  std::ofstream(root / "tables" / "master_unit_upgrade_material.json")
      << R"([{"unit_upgrade_material_id":"301","treasure_box":"2"}])";
  // Starts the player with one piece of material 301, so the total after the clear shows that the
  // two were added and did not replace it.
  std::ofstream(root / "login.json") << R"({"UnitUpgradeMaterialList":[{"UnitUpgradeMaterialId":301,"Count":1}]})";
  ServerOptions options;
  options.root = root.string();
  // Replaces the fixture's server. The new one has its own state and no printLine, so `lines` gets
  // nothing from it.
  server = std::make_unique<LoopbackServer>(options);
  auto state = InstallEndpointAnswers(*server);
  InstallQuestAnswers(*server, state);
  InstallMarathonAnswers(*server, state);

  json::object started = Ok(Answer("/quest/start", {{"EpisodeId", 513}, {"QuestType", 31}, {"PartyNo", 1}}, kAlpha));
  std::vector<int64_t> boxes;
  for (const auto& e : started.at("QuestData").as_array().at(0).at("EnemyList").as_array())
    boxes.push_back(e.at("TreasureBox").as_int64());
  // One value for each enemy in position order: the box of material 301, then 0 for the roll that
  // fails and 0 for the enemy without a drop row.
  EXPECT_EQ(boxes, (std::vector<int64_t>{2, 0, 0}));
  ApiAnswer end = Answer("/quest/end", {{"Token", started.at("Token")}, {"BattleInfo", json::object()}}, kAlpha);
  ASSERT_EQ(Code(end), 0);
  // Compared as text, so the order of the fields is checked as well. The single entry shows that
  // the rate-0 slot gave nothing.
  EXPECT_EQ(json::serialize(end.response.at("EnemyDropRewardList")), R"([{"ItemType":10,"ItemId":301,"Count":2,"SendType":0}])");
  // One held before plus two dropped makes 3.
  EXPECT_NE(json::serialize(end.setInfo).find(R"({"UnitUpgradeMaterialId":301,"Count":3})"), std::string::npos)
      << json::serialize(end.setInfo);
}

TEST_F(MarathonServer, RefusalsAndTheEndOfThePeriod) {
  // The period ends 86,400 seconds on either side of now. One second beyond is refused with 2800,
  // and the last second itself is still accepted.
  const struct {
    const char* name;
    int64_t episode, now, code;
  } starts[] = {{"unknown episode", 599, kMarathonNow, 1},
                {"before the start", 511, kMarathonNow - 86401, 2800},
                {"after the end", 511, kMarathonNow + 86401, 2800},
                {"the end itself", 511, kMarathonNow + 86400, 0}};
  for (const auto& c : starts)
    EXPECT_EQ(Code(Answer("/quest/start", {{"EpisodeId", c.episode}, {"QuestType", 31}}, kAlpha, c.now)), c.code) << c.name;
  // Alpha does have an open battle from the last row above, so this is refused because the token
  // differs, not because there is none. The prefix keeps the call with the marathon handler.
  EXPECT_EQ(Code(Answer("/quest/end", {{"Token", "marathon-999"}}, kAlpha)), 809);
  // Event 6 has no row, so the answer is the unknown code and not an empty standing.
  EXPECT_EQ(Code(Answer("/limitedevent/marathon/top", {{"LimitedEventId", 6}}, kAlpha)), 1);
  // Started inside the period, ended after it: no points.
  json::object started = Ok(Answer("/quest/start", {{"EpisodeId", 511}, {"QuestType", 31}}, kAlpha));
  // The end is still accepted after the period: Ok expects code 0, and just the points stay away.
  json::object end = Ok(Answer("/quest/end", {{"Token", started.at("Token")}}, kAlpha, kMarathonNow + 86401));
  EXPECT_EQ(end.at("CalcEventPoint").as_int64(), 0);
  EXPECT_EQ(Top(kAlpha).at("Point").as_int64(), 0);
  // Other quest types still go to the quest answers.
  ApiAnswer main = Answer("/quest/start", {{"EpisodeId", 511}, {"QuestType", 1}}, kAlpha);
  // The quest answers may accept or refuse this episode; what matters is that no token with the
  // marathon prefix is handed out.
  EXPECT_TRUE(!main.response.is_object() || !main.response.as_object().contains("Token") ||
              main.response.as_object().at("Token").as_string().find("marathon-") != 0);
}

// The demo content built at a time: its marathon is open then and answers the first top with no
// points; its episodes earn points; its party bonus luck rows ascend (the client takes the last
// row the luck reaches, in the order the rows come).
TEST(MarathonDemoContent, OpenAtTheBuildTimeWithPointsForEveryEpisodeAndAscendingLuckRows) {
  // This test does not use the fixture, so it makes and removes its own root.
  const fs::path root = fs::temp_directory_path() / ("marathon-demo-" + std::to_string(::getpid()));
  // Built for the same time the calls below pass, because the marathon's dates have to enclose
  // that time.
  content::BuildContent(LUDRA_DEMO_CONTENT, root.string(), kMarathonNow);
  ServerOptions options;
  options.root = root.string();
  LoopbackServer server(options);
  auto state = InstallEndpointAnswers(server);
  InstallQuestAnswers(server, state);
  InstallMarathonAnswers(server, state);
  const ApiAnswer top = CallHandler(server, "/limitedevent/marathon/top", {{"LimitedEventId", 1}}, kMarathonNow, "p1");
  EXPECT_EQ(top.info.at("Code").to_number<int64_t>(), 0);
  EXPECT_EQ(top.response.as_object().at("Point").as_int64(), 0);
  const ApiAnswer started = CallHandler(
      server, "/quest/start", {{"EpisodeId", 100101}, {"QuestType", 31}, {"PartyNo", 1}, {"PartySlotInfoList", json::array()}},
      kMarathonNow, "p1");
  ASSERT_EQ(started.info.at("Code").to_number<int64_t>(), 0) << "the demo marathon is open at the build time";
  const ApiAnswer ended =
      CallHandler(server, "/quest/end", {{"Token", started.response.as_object().at("Token")}, {"BattleInfo", json::object()}},
                  kMarathonNow, "p1");
  // Asks for more than 0 instead of an exact number, so the content's points can change without
  // touching this test.
  EXPECT_GT(ended.response.as_object().at("EventPoint").as_int64(), 0);

  std::ifstream in(root / "tables" / "master_limited_event_party_bonus_luck.json");
  const json::value rows = json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
  // The last luck value seen for each event. Rows of several events may be mixed, since each is
  // compared within its own event.
  std::map<std::string, int64_t> last;
  // Without this, an empty table would pass, as the loop below would check nothing.
  ASSERT_FALSE(rows.as_array().empty());
  for (const auto& r : rows.as_array()) {
    const std::string event(r.at("limited_event_id").as_string());
    // The table holds its numbers as strings, so they must be parsed: as text, "10" would sort
    // before "9".
    const int64_t luck = std::stoll(std::string(r.at("luck_point").as_string()));
    if (last.count(event)) {
      // Strictly greater: two rows of one event with the same luck fail too.
      EXPECT_GT(luck, last[event]) << "event " << event;
    }
    last[event] = luck;
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace Ludra::testserver
