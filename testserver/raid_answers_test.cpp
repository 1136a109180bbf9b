#include "testserver/raid_answers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

constexpr int64_t kRaidNow = 1'800'000'000;

// Raid 7 in its battle phase a day either side of now (AP every `interval` s, bosses at ranks 3
// and 2), then raid 8 whose dates cannot be read; the player last set `bp` AP at `updated`.
struct RaidServer : ::testing::Test {
  fs::path root = fs::temp_directory_path() / ("raid-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  std::shared_ptr<EndpointAnswerState> state;
  std::vector<std::string> lines;

  void Make(int64_t bp, int64_t updated, int64_t interval) {
    fs::create_directories(root / "tables");
    std::ofstream(root / "tables" / "master_raid_event.json")
        << R"([{"raid_id":"7","raid_BP_recavery_time":")" << interval << R"(","raid_start_date":")" << kRaidNow - 86400
        << R"(","raid_end_date":")" << kRaidNow + 86400 << R"(","raid_enemy_manage":"30"},
              {"raid_id":"8","raid_start_date":"soon","raid_end_date":"later","raid_enemy_manage":"30"}])";
    std::ofstream(root / "tables" / "master_raid_enemy_manage.json")
        << R"([{"raid_enemy_manage":"30","rank_id":"3"},{"raid_enemy_manage":"30","rank_id":"2"}])";
    std::ofstream(root / "login.json") << R"({"PlayerInfo":{"BP":)" << bp << R"(,"BPUpdateTime":)" << updated << "}}";
    ServerOptions options;
    options.root = root.string();
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    state = InstallEndpointAnswers(*server);
    InstallRaidAnswers(*server, state);
  }
  void TearDown() override { fs::remove_all(root); }

  json::object Call(const std::string& path, json::object body, int64_t now = kRaidNow) {
    ApiCall call;
    call.path = path;
    call.json = json::serialize(body);
    call.body = std::move(body);
    call.session = SessionInfo{"token", "key", "salt", "100000001", ""};
    call.serverTime = now;
    call.server = server.get();
    ApiAnswer a = server->Handler(path)(call);
    EXPECT_EQ(a.info.at("Status").to_number<int64_t>(), 0) << path;
    return a.response.as_object();
  }
  json::object Top(int64_t now = kRaidNow) { return Call("/raid/top", {}, now); }
  static std::vector<int64_t> Ranks(const json::value& list) {
    std::vector<int64_t> ranks;
    for (const auto& r : list.as_array()) ranks.push_back(r.as_object().at("Rank").as_int64());
    return ranks;
  }
};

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
    TearDown();
  }
}

TEST_F(RaidServer, RaidTopAnswersTheFirstRankUntouchedAndNoRaidOutsideThePhase) {
  Make(2, kRaidNow - 1500, 600);
  json::object top = Top();
  EXPECT_EQ(top.at("Rank").as_int64(), 2) << "the lowest rank of the raid's rows";
  EXPECT_EQ(top.at("DamagedHP").as_int64(), 0);
  EXPECT_EQ(top.at("TotalDamage").as_string(), "0");
  EXPECT_EQ(top.at("TotalAttack").as_int64(), 0);
  EXPECT_TRUE(top.at("JoinRewardList").as_array().empty());
  EXPECT_EQ(lines.back(), "state: event Action=top Raid=7 Rank=2 BP=4 Damage=0 BossDamage=0");
  // The recovery moves the update time by the intervals used: the next point 300 s on.
  EXPECT_EQ(Top(kRaidNow + 299).at("BP").as_int64(), 4);
  EXPECT_EQ(Top(kRaidNow + 300).at("BP").as_int64(), 5);
  // Past the end (the broken raid never opens): no raid, the points kept as they were.
  top = Top(kRaidNow + 86401 + 3600);
  EXPECT_EQ(top.at("Rank").as_int64(), 0);
  EXPECT_EQ(top.at("BP").as_int64(), 5);
  EXPECT_EQ(lines.back(), "state: event Action=top Raid=0 Rank=0 BP=5 Damage=0 BossDamage=0");
}

TEST_F(RaidServer, RaidRewardReadsDropOnlyTheirRank) {
  Make(6, kRaidNow, 600);
  {
    auto record = state->players.Of("100000001");
    auto& raid = record->raids[7];
    raid.rankingRewards = {json::object{{"RaidId", 7}, {"Rank", 2}, {"Ranking", 4}}};
    raid.joinRewards = {json::object{{"RaidId", 7}, {"Rank", 2}}, json::object{{"RaidId", 7}, {"Rank", 3}}};
  }
  json::object top = Top();
  EXPECT_EQ(Ranks(top.at("RankingRewardList")), (std::vector<int64_t>{2}));
  EXPECT_EQ(Ranks(top.at("JoinRewardList")), (std::vector<int64_t>{2, 3}));
  Call("/raid/readjoinreward", {{"Rank", 2}});
  top = Top();
  EXPECT_EQ(Ranks(top.at("RankingRewardList")), (std::vector<int64_t>{2})) << "a join read leaves the ranking rewards";
  EXPECT_EQ(Ranks(top.at("JoinRewardList")), (std::vector<int64_t>{3}));
  Call("/raid/readrankingreward", {{"RaidId", 7}, {"Rank", 3}});
  EXPECT_EQ(Ranks(Top().at("RankingRewardList")), (std::vector<int64_t>{2})) << "another rank's read";
  Call("/raid/readrankingreward", {{"RaidId", 7}, {"Rank", 2}});
  EXPECT_TRUE(Top().at("RankingRewardList").as_array().empty());
}

}  // namespace
}  // namespace Ludra::testserver
