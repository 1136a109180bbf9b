/*
 * Checks the raid answers by calling the installed handlers directly with a chosen clock and
 * player, on a server whose root is a temporary directory of small JSON tables. A test first calls
 * Make, which writes the tables and login.json and then builds the server. Start, End and Top then
 * send requests that build on each other, because points, open battles and boss damage persist in
 * the shared state between calls. Results are read from the response, the refusal code, the
 * SetInfo part and the printed state lines. The expected numbers follow from the table rows in
 * Make, so changing a row there shifts expectations in several tests.
 */
#include "testserver/raid_answers.h"
#include "testserver/handler_call.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <tuple>

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// This instant is 28,800 s past a UTC midnight, 08:00, hence 17:00 in the server day and one hour
// before the first window closes. The window cases count their offsets from that, so another value
// would move them.
constexpr int64_t kRaidNow = 1'800'000'000;

// Raid 7 in its battle phase a day either side of now (AP every `interval` s, bosses at ranks 3
// and 2), then raid 8 whose dates cannot be read; the player last set `bp` AP at `updated`.
struct RaidServer : ::testing::Test {
  // The process id keeps test processes running side by side apart. Tests within one process share
  // the path, so each has to leave it cleared.
  fs::path root = fs::temp_directory_path() / ("raid-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  std::shared_ptr<EndpointAnswerState> state;
  // Filled by the server's print callback in order, so the state line of the latest answer is at
  // the back.
  std::vector<std::string> lines;

  // Has to run before any helper below, since there is no server until then. Each stream is a
  // temporary that closes at the end of its statement, so the files are complete before the server
  // is built.
  void Make(int64_t bp, int64_t updated, int64_t interval) {
    // Creates the root as well, and accepts one that is already there, which the bots test relies
    // on.
    fs::create_directories(root / "tables");
    std::ofstream(root / "tables" / "master_raid_event.json")
        << R"([{"raid_id":"7","raid_BP_recavery_time":")" << interval << R"(","raid_start_date":")" << kRaidNow - 86400
        << R"(","raid_end_date":")" << kRaidNow + 86400 << R"(","raid_enemy_manage":"30"},
              {"raid_id":"8","raid_start_date":"soon","raid_end_date":"later","raid_enemy_manage":"30"}])";
    // Rank 3 stands before rank 2 on purpose: taking the first row instead of the lowest rank
    // would fail the tests.
    std::ofstream(root / "tables" / "master_raid_enemy_manage.json")
        << R"([{"raid_enemy_manage":"30","rank_id":"3","enemy1_id":"900","boss_hp":"5000"},
              {"raid_enemy_manage":"30","rank_id":"2","enemy1_id":"900","boss_hp":"1000"}])";
    // Rank 2's drops: a drop, one defeat drop, 10 of item 77 per AP spent, and a join reward.
    std::ofstream(root / "tables" / "master_raid_enemy_drop.json")
        << R"([{"raid_enemy_drop_id":"900","rank_id":"2","raid_drop1_reward_type":"4","raid_drop1_reward_id":"1",
                "raid_drop1_total_amount":"500","raid_defeatdrop1_reward_type":"5","raid_defeatdrop1_reward_id":"2",
                "raid_defeatdrop1_raid_reward_count":"3","AP_reward_type":"6","AP_reward":"77","AP_amount":"10",
                "raid_join_reward_type":"5","raid_join_reward":"3","raid_join_amount":"1"}])";
    // Windows 12:00-18:00 and 21:00-22:00 (server day, UTC+9); kRaidNow is 17:00:00 there.
    std::ofstream(root / "tables" / "master_raid_open.json")
        << R"([{"raid_id":"7","open_time":"12:00:00","close_time":"18:00:00"},
              {"raid_id":"7","open_time":"21:00:00","close_time":"22:00:00"},
              {"raid_id":"7","open_time":"broken","close_time":"23:59:59"}])";
    // Rank 3's row needs only 10 points, so it would show up in rank 2's rewards if the rank were
    // not compared.
    std::ofstream(root / "tables" / "master_raid_limited_event_point_reward.json")
        << R"([{"id":"7","rank_id":"2","group_id":"1","reward_type":"4","reward_id":"1","reward_count":"100","require_point":"300"},
              {"id":"7","rank_id":"2","group_id":"2","reward_type":"4","reward_id":"1","reward_count":"200","require_point":"800"},
              {"id":"7","rank_id":"3","group_id":"3","reward_type":"4","reward_id":"1","reward_count":"300","require_point":"10"}])";
    // Only first place is covered, so a second place earns no ranking reward.
    std::ofstream(root / "tables" / "master_raid_limited_event_ranking_reward.json")
        << R"([{"limited_raid_event_id":"7","rank_id":"2","require_min_ranking":"1","require_max_ranking":"1"}])";
    // Item 41 (group 2) is the one the AP recovery accepts; item 42 (group 1) is refused there.
    std::ofstream(root / "tables" / "master_stamina_item.json")
        << R"([{"stamina_item_id":"41","group_id":"2"},{"stamina_item_id":"42","group_id":"1"}])";
    // Twelve stones in all, 7 free and 5 paid. Five of item 42 are held, so its refusal cannot
    // come from a lack of stock.
    std::ofstream(root / "login.json") << R"({"PlayerInfo":{"BP":)" << bp << R"(,"BPUpdateTime":)" << updated
                                       << R"(},"StoneInfo":{"Free":7,"Paid":5},)"
                                       << R"("StaminaItemList":[{"StaminaItemId":41,"Count":2},{"StaminaItemId":42,"Count":5}]})";
    ServerOptions options;
    options.root = root.string();
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    // The state returned here is handed to the raid answers, so this order is fixed. Keeping it
    // also lets a test edit a player's record directly.
    state = InstallEndpointAnswers(*server);
    InstallRaidAnswers(*server, state);
  }
  // Removing a directory that is already gone is no error, so a test may call this itself before
  // the framework does.
  void TearDown() override { fs::remove_all(root); }

  // Gives the whole answer without checking it, for tests that need the refusal code or the
  // SetInfo part.
  ApiAnswer Answer(const std::string& path, json::object body, int64_t now = kRaidNow, const std::string& player = "100000001") {
    return CallHandler(*server, path, std::move(body), now, player);
  }
  // For requests that should be accepted. A non-zero status is recorded as a failure with the
  // path, but the test goes on.
  json::object Call(const std::string& path, json::object body, int64_t now = kRaidNow, const std::string& player = "100000001") {
    ApiAnswer a = Answer(path, std::move(body), now, player);
    EXPECT_EQ(a.info.at("Status").to_number<int64_t>(), 0) << path;
    return a.response.as_object();
  }
  // The refusal code of an answer (0: accepted).
  int64_t Code(const std::string& path, json::object body, int64_t now = kRaidNow, const std::string& player = "100000001") {
    return Answer(path, std::move(body), now, player).info.at("Code").to_number<int64_t>();
  }
  // Goes through Call, so it suits accepted starts only; expected refusals use Code.
  json::object Start(int64_t cost, int64_t rank = 2, const std::string& player = "100000001", int64_t now = kRaidNow) {
    return Call("/raid/start", {{"CostBP", cost}, {"Rank", rank}, {"PartyNo", 1}}, now, player);
  }
  // The body names no battle or token: the server finds the open battle by the player, so a Start
  // of the same player has to come first.
  json::object End(int64_t damage, const std::string& player = "100000001", int64_t now = kRaidNow) {
    return Call("/raid/end", {{"Damage", damage}, {"BattleInfo", json::object()}}, now, player);
  }
  json::object Top(int64_t now = kRaidNow) { return Call("/raid/top", {}, now); }
  static std::vector<int64_t> Ranks(const json::value& list) {
    std::vector<int64_t> ranks;
    for (const auto& r : list.as_array()) ranks.push_back(r.as_object().at("Rank").as_int64());
    return ranks;
  }
};

// Whole intervals since the stored time are added up to 6: 1,500 / 600 gives 2, so 2 + 2 = 4,
// while 599 / 600 gives 0 and 5 stays. The cap limits recovery only and does not lower a stored 7.
TEST_F(RaidServer, RaidApSettleOnTheServerClockByTheClientsRule) {
  struct Case {
    const char* name;
    int64_t bp, age, interval, expected;
  } cases[] = {
      {"two recovered in 1,500 s", 2, 1500, 600, 4},
      {"one short of the exact moment", 5, 599, 600, 5},
      {"the exact recovery moment", 5, 600, 600, 6},
      {"never above 6", 1, 100000, 600, 6},
      {"a stored 6 stays", 6, 100000, 600, 6},
      {"a stored 7 stays", 7, 100000, 600, 7},
      {"an interval of 0 keeps the stored points", 2, 100000, 0, 2},
  };
  for (const auto& c : cases) {
    Make(c.bp, kRaidNow - c.age, c.interval);
    EXPECT_EQ(Top().at("BP").as_int64(), c.expected) << c.name;
    // Clears the directory by hand, so that each case starts from an empty root and a new server.
    TearDown();
  }
}

TEST_F(RaidServer, RaidTopAnswersTheFirstRankUntouchedAndNoRaidOutsideThePhase) {
  // The 1,500 s hold two full intervals (1,200 s), which makes 4 points and leaves 300 s already
  // counted towards the next.
  Make(2, kRaidNow - 1500, 600);
  json::object top = Top();
  EXPECT_EQ(top.at("Rank").as_int64(), 2) << "the lowest rank of the raid's rows";
  EXPECT_EQ(top.at("DamagedHP").as_int64(), 0);
  EXPECT_EQ(top.at("TotalDamage").as_string(), "0");
  EXPECT_EQ(top.at("TotalAttack").as_int64(), 0);
  EXPECT_TRUE(top.at("JoinRewardList").as_array().empty());
  // Compared as a whole, so the order and spelling of the fields matter. Damage is the player's
  // own, BossDamage what the boss has taken from everyone.
  EXPECT_EQ(lines.back(), "state: event Action=top Raid=7 Rank=2 BP=4 Damage=0 BossDamage=0");
  // The recovery moves the update time by the intervals used: the next point 300 s on.
  EXPECT_EQ(Top(kRaidNow + 299).at("BP").as_int64(), 4);
  EXPECT_EQ(Top(kRaidNow + 300).at("BP").as_int64(), 5);
  // Past the end (the broken raid never opens): no raid, the points kept as they were.
  top = Top(kRaidNow + 86401 + 3600);
  EXPECT_EQ(top.at("Rank").as_int64(), 0);
  // At 600 s per point the gauge would long be full by now. Without a current raid there is no
  // interval to count with, so 5 stays.
  EXPECT_EQ(top.at("BP").as_int64(), 5);
  EXPECT_EQ(lines.back(), "state: event Action=top Raid=0 Rank=0 BP=5 Damage=0 BossDamage=0");
}

TEST_F(RaidServer, RaidRewardReadsDropOnlyTheirRank) {
  Make(6, kRaidNow, 600);
  {
    // The rewards are put straight into the record, which saves felling bosses of two ranks. The
    // block ends the test's hold on the record before the requests below use the same player.
    auto record = state->players.Of("100000001");
    auto& raid = record->raids[7];
    raid.rankingRewards = {json::object{{"RaidId", 7}, {"Rank", 2}, {"Ranking", 4}}};
    raid.joinRewards = {json::object{{"RaidId", 7}, {"Rank", 2}}, json::object{{"RaidId", 7}, {"Rank", 3}}};
  }
  json::object top = Top();
  EXPECT_EQ(Ranks(top.at("RankingRewardList")), (std::vector<int64_t>{2}));
  EXPECT_EQ(Ranks(top.at("JoinRewardList")), (std::vector<int64_t>{2, 3}));
  // No RaidId is sent, so the raid has to come from the server clock.
  Call("/raid/readjoinreward", {{"Rank", 2}});
  top = Top();
  EXPECT_EQ(Ranks(top.at("RankingRewardList")), (std::vector<int64_t>{2})) << "a join read leaves the ranking rewards";
  EXPECT_EQ(Ranks(top.at("JoinRewardList")), (std::vector<int64_t>{3}));
  // Rank 3 has no ranking reward listed: the read is still accepted and changes nothing.
  Call("/raid/readrankingreward", {{"RaidId", 7}, {"Rank", 3}});
  EXPECT_EQ(Ranks(Top().at("RankingRewardList")), (std::vector<int64_t>{2})) << "another rank's read";
  Call("/raid/readrankingreward", {{"RaidId", 7}, {"Rank", 2}});
  EXPECT_TRUE(Top().at("RankingRewardList").as_array().empty());
}

// (type, id, count) of each RewardInfo of a list.
std::vector<std::tuple<int64_t, int64_t, int64_t>> RaidRewardsOf(const json::value& list) {
  std::vector<std::tuple<int64_t, int64_t, int64_t>> out;
  for (const auto& r : list.as_array()) {
    const auto& o = r.as_object();
    out.emplace_back(o.at("ItemType").as_int64(), o.at("ItemId").as_int64(), o.at("Count").as_int64());
  }
  return out;
}
using RaidRewards = std::vector<std::tuple<int64_t, int64_t, int64_t>>;

TEST_F(RaidServer, RaidStartRefusesWithoutAWindowPointsOrAnOpenRaid) {
  Make(4, kRaidNow, 0);  // no recovery while the cases move the clock
  // The first case falls at 17:00:01 of the next server day, inside a window, so only the battle
  // phase can refuse it. The two window cases lie within the phase, and also show that the row
  // with the unreadable open time opens nothing.
  struct Case {
    const char* name;
    int64_t cost, now, code;
  } cases[] = {
      {"outside the battle phase", 1, kRaidNow + 86401, 6305},
      {"between two windows (18:00:01)", 1, kRaidNow + 3601, 6306},
      {"before the first window (11:59:59)", 1, kRaidNow - 5 * 3600 - 1, 6306},
      {"a cost of 0", 0, kRaidNow, 6300},
      {"a cost above 6", 7, kRaidNow, 6300},
      {"more than the 4 held", 5, kRaidNow, 6300},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Code("/raid/start", {{"CostBP", c.cost}, {"Rank", 2}, {"PartyNo", 1}}, c.now), c.code) << c.name;
  EXPECT_EQ(Top().at("BP").as_int64(), 4) << "a refusal spends nothing";
  // The close of a window is still inside it; a battle ended without a start is refused.
  EXPECT_FALSE(Start(4, 2, "100000001", kRaidNow + 3600).at("Token").as_string().empty());
  EXPECT_EQ(Code("/raid/end", {{"Damage", 1}, {"BattleInfo", json::object()}}), 0);
  // The accepted end above used up the only open battle, so the same body now finds none.
  EXPECT_EQ(Code("/raid/end", {{"Damage", 1}, {"BattleInfo", json::object()}}), 6307);
}

TEST_F(RaidServer, RaidStartSpendsThePointsAndTheEndDamagesTheBossWithRewards) {
  Make(6, kRaidNow - 10000, 600);
  // Held in a named variable because the references s and info below point into it.
  ApiAnswer started = Answer("/raid/start", {{"CostBP", 3}, {"Rank", 2}, {"PartyNo", 1}});
  const json::object& s = started.response.as_object();
  EXPECT_FALSE(s.at("Token").as_string().empty());
  EXPECT_EQ(s.at("BP").as_int64(), 3);
  EXPECT_EQ(s.at("Rank").as_int64(), 2);
  EXPECT_EQ(s.at("DamagedHP").as_int64(), 0);
  EXPECT_EQ(s.at("AttackRate").as_int64(), 300);
  // A full gauge counts its recovery from the spend.
  const auto& info = started.setInfo.as_object().at("PlayerInfo").as_object();
  // Had the old time been kept, 10,000 s back, the 3 spent points would return at the next
  // settling, as that span holds 16 intervals.
  EXPECT_EQ(info.at("BPUpdateTime").as_int64(), kRaidNow);
  EXPECT_EQ(Top(kRaidNow + 600).at("BP").as_int64(), 4);

  json::object end = End(400, "100000001", kRaidNow + 600);
  EXPECT_EQ(RaidRewardsOf(end.at("ParticipationRewardList")), (RaidRewards{{4, 1, 500}}));
  EXPECT_EQ(RaidRewardsOf(end.at("ApRewardList")), (RaidRewards{{6, 77, 30}})) << "10 per AP spent";
  EXPECT_TRUE(end.at("DefeatRewardList").as_array().empty());
  EXPECT_EQ(RaidRewardsOf(end.at("PointRewardList")), (RaidRewards{{4, 1, 100}})) << "300 reached, 800 not";
  EXPECT_EQ(end.at("Point").as_int64(), 400);
  // The next reward of rank 2 needs 800, and 800 - 400 = 400.
  EXPECT_EQ(end.at("PointDiffToNextReward").as_int64(), 400);
  json::object top = Top(kRaidNow + 600);
  EXPECT_EQ(top.at("DamagedHP").as_int64(), 400);
  EXPECT_EQ(top.at("TotalDamage").as_string(), "400");
  EXPECT_EQ(top.at("TotalAttack").as_int64(), 1);

  // A negative damage is refused and keeps the battle open for its real end.
  Start(1, 2, "100000001", kRaidNow + 600);
  EXPECT_EQ(Code("/raid/end", {{"Damage", -5}, {"BattleInfo", json::object()}}, kRaidNow + 600), 6308);
  end = End(500, "100000001", kRaidNow + 600);
  // The total is now 400 + 500 = 900, which passes 800. The 300 row was granted by the first
  // battle and is not given again.
  EXPECT_EQ(RaidRewardsOf(end.at("PointRewardList")), (RaidRewards{{4, 1, 200}})) << "each point reward once";
  EXPECT_EQ(end.at("PointDiffToNextReward").as_int64(), 0) << "none left in the rank";
  EXPECT_EQ(Top(kRaidNow + 600).at("DamagedHP").as_int64(), 900);
  // The 4 points at this moment less the 1 spent leave 3. The boss still stands at 900 of 1,000.
  EXPECT_EQ(lines.back(), "state: event Action=top Raid=7 Rank=2 BP=3 Damage=900 BossDamage=900");
}

TEST_F(RaidServer, RaidBossFallsToAnotherPlayerAndTheRankRises) {
  Make(6, kRaidNow, 600);
  const std::string a = "100000001", b = "100000002";
  Start(1, 2, a);
  End(300, a);
  Start(1, 2, a);  // still fighting when the boss falls
  Start(2, 2, b);
  // 300 + 900 = 1,200 passes the boss's 1,000, so this end fells it while the second battle of a
  // is still open.
  json::object felled = End(900, b);
  EXPECT_EQ(RaidRewardsOf(felled.at("DefeatRewardList")), (RaidRewards{{5, 2, 3}}));
  End(100, a);  // counts for the player, not for a boss already fallen

  json::object topB = Call("/raid/top", {}, kRaidNow, b);
  EXPECT_EQ(topB.at("Rank").as_int64(), 3);
  // Neither the 200 beyond the boss's HP nor the late 100 of a carries over to the next rank's
  // boss.
  EXPECT_EQ(topB.at("DamagedHP").as_int64(), 0);
  EXPECT_EQ(Ranks(topB.at("RankingRewardList")), (std::vector<int64_t>{2})) << "first place has a ranking reward";
  EXPECT_EQ(Ranks(topB.at("JoinRewardList")), (std::vector<int64_t>{2}));
  json::object topA = Top();
  EXPECT_TRUE(topA.at("RankingRewardList").as_array().empty()) << "no row covers second place";
  EXPECT_EQ(Ranks(topA.at("JoinRewardList")), (std::vector<int64_t>{2}));
  EXPECT_EQ(topA.at("TotalDamage").as_string(), "400");

  // A start for the fallen rank is answered without a token and spends nothing.
  json::object late = Start(1, 2, a);
  EXPECT_TRUE(late.at("Token").as_string().empty());
  EXPECT_EQ(late.at("Rank").as_int64(), 3);
  // Two accepted starts of 1 leave 6 - 2 = 4, and the clock has not moved, so nothing has
  // recovered.
  EXPECT_EQ(late.at("BP").as_int64(), 4);

  json::object info = Call("/raid/info", {});
  const auto& ranks = info.at("RaidInfoList").as_array();
  // Asserted rather than expected, since the indexing below needs the entries. Rank 1 has an entry
  // although the tables have no row for it.
  ASSERT_EQ(ranks.size(), 3u) << "ranks 1 to 3, rank r at r - 1";
  EXPECT_EQ(ranks[1].as_object().at("TotalPlayer").as_int64(), 2);
  // The rank's own figures stop at the fall: the late 100 is in the raid's total of 400 but not
  // here, and its attack is not counted either.
  EXPECT_EQ(ranks[1].as_object().at("MyDamage").as_string(), "300");
  EXPECT_EQ(ranks[1].as_object().at("MyAttack").as_int64(), 1);
  const auto& defeated = info.at("DefeatedRaidRankingInfoList").as_array();
  ASSERT_EQ(defeated.size(), 1u);
  const auto& frozenTop = defeated[0].as_object().at("TopRankingList").as_array();
  ASSERT_EQ(frozenTop.size(), 2u);
  EXPECT_EQ(frozenTop[0].as_object().at("RankingPlayerInfo").as_object().at("PlayerCode").as_string(), b);
  EXPECT_EQ(frozenTop[1].as_object().at("Point").as_string(), "300");
  const auto& times = info.at("DefeatTimeInfoList").as_array();
  ASSERT_EQ(times.size(), 1u);
  EXPECT_EQ(times[0].as_object().at("EndTime").as_int64(), kRaidNow);
  EXPECT_EQ(info.at("BatchingList").as_array(), (json::array{2}));
  // A fallen rank stays listed for 60 s from its end time: still there at 59 s, gone at exactly 60
  // s.
  EXPECT_EQ(Call("/raid/info", {}, kRaidNow + 59).at("BatchingList").as_array(), (json::array{2}));
  EXPECT_TRUE(Call("/raid/info", {}, kRaidNow + 60).at("BatchingList").as_array().empty()) << "tallied after 60 s";
}

TEST_F(RaidServer, RaidRankingListsTheTopTenAndFivePlacesEitherSide) {
  Make(6, kRaidNow, 600);
  for (int i = 1; i <= 13; ++i) {
    const std::string code = "p" + std::to_string(i);
    Start(1, 2, code);
    // The damage adds up to 780 for p1 to p12 plus 120, so 900 of 1,000: the boss survives and all
    // thirteen stay in one rank's ranking. For equal damage the earlier player stands first.
    End(i == 13 ? 120 : i * 10, code);  // p13 equals p12, later
  }
  auto codes = [](const json::value& list) {
    std::vector<std::string> out;
    for (const auto& e : list.as_array())
      out.emplace_back(e.as_object().at("RankingPlayerInfo").as_object().at("PlayerCode").as_string());
    return out;
  };
  json::object ranking = Call("/raid/ranking", {}, kRaidNow, "p5");
  EXPECT_EQ(codes(ranking.at("TopRankingList")),
            (std::vector<std::string>{"p12", "p13", "p11", "p10", "p9", "p8", "p7", "p6", "p5", "p4"}));
  const auto& near = ranking.at("NearRankingList").as_array();
  EXPECT_EQ(codes(near), (std::vector<std::string>{"p10", "p9", "p8", "p7", "p6", "p5", "p4", "p3", "p2", "p1"}));
  // p5 stands at place 9, so five either side would be 4 to 14; the list stops at 13, the last
  // place taken.
  EXPECT_EQ(near.front().as_object().at("Ranking").as_int64(), 4);
  EXPECT_EQ(near.back().as_object().at("Ranking").as_int64(), 13);
  EXPECT_TRUE(Call("/raid/ranking", {}).at("NearRankingList").as_array().empty()) << "a player without a place";
}

// The root's fighters stand in the first rank's ranking before anyone here fought, their damage on
// the boss (1000 HP), and a player's damage takes its place among them.
TEST_F(RaidServer, RaidBotsStandInTheFirstRanksRankingFromTheStart) {
  fs::create_directories(root);
  // Written before Make, so that the file is there when the server is built.
  std::ofstream(root / "raid.json") << R"({"Bots":[{"Name":"Aster","Damage":300},{"Name":"Bram","Damage":100}]})";
  Make(6, kRaidNow, 600);
  auto places = [](const json::value& list) {
    std::vector<std::pair<std::string, std::string>> out;  // name or code, points
    for (const auto& e : list.as_array()) {
      const auto& player = e.as_object().at("RankingPlayerInfo").as_object();
      const std::string name(player.at("PlayerName").as_string());
      // The fighters have a name, while the players of this test have an empty one and are told
      // apart by their code.
      out.emplace_back(name.empty() ? std::string(player.at("PlayerCode").as_string()) : name,
                       std::string(e.as_object().at("Point").as_string()));
    }
    return out;
  };
  using Places = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(places(Call("/raid/ranking", {}).at("TopRankingList")), (Places{{"Aster", "300"}, {"Bram", "100"}}));
  EXPECT_EQ(Top().at("DamagedHP").as_int64(), 400);
  Start(1);
  End(200);
  EXPECT_EQ(places(Call("/raid/ranking", {}).at("TopRankingList")),
            (Places{{"Aster", "300"}, {"100000001", "200"}, {"Bram", "100"}}));
  // 400 from the fighters and 200 from the player.
  EXPECT_EQ(Top().at("DamagedHP").as_int64(), 600);
}

TEST_F(RaidServer, RaidBpItemRecoversWithStonesOrItemsUpToSix) {
  Make(2, kRaidNow, 0);  // an interval of 0: the stored points stay as they are
  auto item = [this](int64_t add, int64_t stone, int64_t itemId) {
    return Code("/raid/bpitem", {{"AddBP", add}, {"UseStone", stone}, {"StaminaItemId", itemId}});
  };
  // Five stones per point, so 3 points need 15.
  EXPECT_EQ(item(3, 1, 0), 1303) << "15 stones, 12 held";
  EXPECT_EQ(item(1, 0, 42), 1) << "a stamina item (group 1)";
  // One item is used per point, so 3 points need three.
  EXPECT_EQ(item(3, 0, 41), 1) << "two held";
  EXPECT_EQ(item(2, 0, 41), 0);
  ApiAnswer stones = Answer("/raid/bpitem", {{"AddBP", 2}, {"UseStone", 1}, {"StaminaItemId", 0}});
  EXPECT_EQ(stones.response.as_object().at("BP").as_int64(), 6);
  // Two points cost 10 stones: the 7 free ones go first, then 3 of the 5 paid, leaving 2.
  EXPECT_EQ(stones.setInfo.as_object().at("StoneInfo"), (json::object{{"Paid", 2}, {"Free", 0}})) << "free stones first";
  // The 2 stones left would not pay for a point either, so this code shows that the limit of 6 is
  // checked before the stones.
  EXPECT_EQ(item(1, 1, 0), 6302) << "never above 6";
  json::object bp = Call("/raid/bp", {});
  EXPECT_EQ(bp.at("BP").as_int64(), 6);
  EXPECT_EQ(bp.at("UpdateTime").as_int64(), kRaidNow);
}

TEST_F(RaidServer, RaidApSpentAreWhatTheNextLoginTells) {
  Make(6, kRaidNow - 10000, 600);
  // Builds the call by hand, since the player code is known only from the answer. The same
  // ClientId has to lead to the same player both times. The return type is deduced as a value, so
  // the caller gets its own object and not a reference into a temporary answer.
  auto login = [this] {
    ApiCall call;
    call.path = "/manage/login";
    call.body = json::object{{"ClientId", "client-raid"}};
    call.json = json::serialize(call.body);
    call.serverTime = kRaidNow;
    call.server = server.get();
    return server->Handler("/manage/login")(call).response.as_object();
  };
  json::object first = login();
  const std::string code(first.at("PlayerCode").as_string());
  EXPECT_EQ(first.at("PlayerInfo").as_object().at("BP").as_int64(), 6) << "the root's values before any raid answer";
  // Spends for the player the login named, so the second login has to show 6 - 3 = 3 and the time
  // of the spend instead of the values in login.json.
  Start(3, 2, code);
  const json::object again = login();
  const json::object& info = again.at("PlayerInfo").as_object();
  EXPECT_EQ(info.at("BP").as_int64(), 3);
  EXPECT_EQ(info.at("BPUpdateTime").as_int64(), kRaidNow);
}

}  // namespace
}  // namespace Ludra::testserver
