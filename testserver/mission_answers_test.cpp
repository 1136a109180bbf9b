#include "testserver/mission_answers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "testserver/handler_call.h"

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

constexpr int64_t kMissionNow = 1'800'000'000;         // Friday 2027/1/15 17:00 UTC+9
constexpr int64_t kMissionNextDay = 1'800'025'200;     // Saturday 00:00 UTC+9
constexpr int64_t kMissionNextMonday = 1'800'198'000;  // Monday 2027/1/18 00:00 UTC+9

// Daily: 1 log in (gold 500), 2 two quest clears (free stones 5), 3 one quest clear for a stamina
// item whose own limit is an hour from now (to the present box). Weekly: 10 three quest clears.
// Rank 1: 30 log in, 31 one quest clear; rank 2: 32. Term: 40 one clear, open until an hour ago
// and receivable until a day from now; 41 ended and past its receipt.
struct MissionServer : ::testing::Test {
  fs::path root = fs::temp_directory_path() / ("mission-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  std::shared_ptr<EndpointAnswerState> state;
  std::vector<std::string> lines;

  void SetUp() override {
    fs::create_directories(root / "tables");
    auto row = [](int id, int term, int rank, int kind, int target, int type, int item, int count, int64_t start = 0,
                  int64_t end = 0, int64_t receiveEnd = 0) {
      return R"({"mission_id":")" + std::to_string(id) + R"(","term_type":")" + std::to_string(term) + R"(","mission_rank":")" +
             std::to_string(rank) + R"(","conditions_number":")" + std::to_string(kind) + R"(","target_value":")" +
             std::to_string(target) + R"(","item_type":")" + std::to_string(type) + R"(","item_id":")" + std::to_string(item) +
             R"(","item_count":")" + std::to_string(count) + R"(","title":"M)" + std::to_string(id) + R"(","start_date":")" +
             std::to_string(start) + R"(","end_date":")" + std::to_string(end) + R"(","recieve_end_date":")" +
             std::to_string(receiveEnd) + R"("})";
    };
    std::ofstream(root / "tables" / "master_mission.json")
        << "[" << row(1, 1, 0, 1, 1, 4, 0, 500) << "," << row(2, 1, 0, 2, 2, 6, 0, 5) << "," << row(3, 1, 0, 2, 1, 9, 7, 1) << ","
        << row(10, 2, 0, 2, 3, 4, 0, 1000) << "," << row(30, 3, 1, 1, 1, 4, 0, 10) << "," << row(31, 3, 1, 2, 1, 4, 0, 20) << ","
        << row(32, 3, 2, 2, 5, 4, 0, 30) << ","
        << row(40, 4, 0, 2, 1, 4, 0, 40, kMissionNow - 86400, kMissionNow - 3600, kMissionNow + 86400) << ","
        << row(41, 4, 0, 2, 1, 4, 0, 41, kMissionNow - 86400 * 3, kMissionNow - 86400 * 2, 0) << "]";
    std::ofstream(root / "tables" / "master_stamina_item.json")
        << R"([{"stamina_item_id":"7","limit_time_type":"3","limit_date":")" << kMissionNow + 3600 << R"("}])";
    std::ofstream(root / "tables" / "master_config.json") << R"([{"config_id":"13","param":"30"}])";
    ServerOptions options;
    options.root = root.string();
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    state = InstallEndpointAnswers(*server);
    // A quest end that a body's "Fail" refuses, as a wrong token would be.
    server->Handle("/quest/end",
                   [](const ApiCall& call) { return JsonInt(call.body, "Fail") ? ApiAnswer::Error(1, 1) : ApiAnswer::Ok(); });
    InstallMissionAnswers(*server, state);
  }
  void TearDown() override { fs::remove_all(root); }

  ApiAnswer Call(const std::string& path, json::object body, int64_t now = kMissionNow) {
    return CallHandler(*server, path, std::move(body), now);
  }
  int64_t Code(const ApiAnswer& a) { return JsonInt(a.info, "Code"); }
  json::object List(int64_t now = kMissionNow) { return Call("/mission/list", {}, now).response.as_object(); }
  // (status, progress) of `id` in `set` of a list or update answer; (-1, -1) when not listed.
  static std::pair<int64_t, int64_t> Of(const json::object& sets, const char* set, int64_t id) {
    for (const auto& m : sets.at(set).as_object().at("MissionList").as_array())
      if (JsonInt(m.as_object(), "MissionId") == id)
        return {JsonInt(m.as_object(), "MissionStatus"), JsonInt(m.as_object(), "ProgressValue")};
    return {-1, -1};
  }
  static std::vector<int64_t> Ids(const json::object& sets, const char* set) {
    std::vector<int64_t> ids;
    for (const auto& m : sets.at(set).as_object().at("MissionList").as_array())
      ids.push_back(JsonInt(m.as_object(), "MissionId"));
    return ids;
  }
  void ClearQuest(int64_t now = kMissionNow) { Call("/quest/end", {}, now); }
  std::shared_ptr<PlayerRecord> Record() { return state->players.Of("100000001"); }
};

using Progress = std::pair<int64_t, int64_t>;

TEST_F(MissionServer, MissionProgressCountsWhatTheServerSawInsideEachSetsWindow) {
  json::object sets = List();
  EXPECT_EQ(Ids(sets, "DailyMissionSet"), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(Ids(sets, "WeeklyMissionSet"), (std::vector<int64_t>{10}));
  EXPECT_EQ(Ids(sets, "RankMissionSet"), (std::vector<int64_t>{30, 31})) << "rank 1 only";
  EXPECT_EQ(Ids(sets, "TermMissionSet"), (std::vector<int64_t>{40})) << "41 is past its receipt";
  EXPECT_EQ(JsonInt(sets.at("DailyMissionSet").as_object(), "LimitTime"), kMissionNextDay);
  EXPECT_EQ(JsonInt(sets.at("WeeklyMissionSet").as_object(), "LimitTime"), kMissionNextMonday);
  EXPECT_EQ(JsonInt(sets.at("RankMissionSet").as_object(), "LimitTime"), 0);
  EXPECT_EQ(JsonInt(sets.at("TermMissionSet").as_object(), "LimitTime"), kMissionNow + 86400);
  EXPECT_EQ(Of(sets, "DailyMissionSet", 1), (Progress{0, 0}));

  // Two tops count one log in; a refused quest end counts nothing; the term mission's period
  // ended an hour ago, so today's clears are not its.
  Call("/mypage/top", {});
  Call("/mypage/top", {}, kMissionNow + 60);
  Call("/quest/end", {{"Fail", 1}});
  ClearQuest();
  sets = List();
  EXPECT_EQ(Of(sets, "DailyMissionSet", 1), (Progress{1, 1}));
  EXPECT_EQ(Of(sets, "DailyMissionSet", 2), (Progress{0, 1}));
  EXPECT_EQ(Of(sets, "DailyMissionSet", 3), (Progress{1, 1}));
  EXPECT_EQ(Of(sets, "WeeklyMissionSet", 10), (Progress{0, 1}));
  EXPECT_EQ(Of(sets, "RankMissionSet", 30), (Progress{1, 1}));
  EXPECT_EQ(Of(sets, "TermMissionSet", 40), (Progress{0, 0}));
  EXPECT_EQ(lines.back(), "state: mission Action=list Rank=1 Money=0 Presents=0");

  // A second clear one second before the day turns fills mission 2 (capped at its target).
  ClearQuest(kMissionNextDay - 1);
  ClearQuest(kMissionNextDay - 1);
  EXPECT_EQ(Of(List(kMissionNextDay - 1), "DailyMissionSet", 2), (Progress{1, 2}));
  // At 00:00 UTC+9 the daily set starts again; the week goes on until Monday.
  sets = List(kMissionNextDay);
  EXPECT_EQ(Of(sets, "DailyMissionSet", 1), (Progress{0, 0}));
  EXPECT_EQ(Of(sets, "DailyMissionSet", 2), (Progress{0, 0}));
  EXPECT_EQ(Of(sets, "WeeklyMissionSet", 10), (Progress{1, 3}));
  EXPECT_EQ(JsonInt(sets.at("DailyMissionSet").as_object(), "LimitTime"), kMissionNextDay + 86400);
  Call("/mypage/top", {}, kMissionNextDay);
  EXPECT_EQ(Of(List(kMissionNextDay), "DailyMissionSet", 1), (Progress{1, 1})) << "the new day's first top";
  EXPECT_EQ(Of(List(kMissionNextMonday), "WeeklyMissionSet", 10), (Progress{0, 0}));
}

TEST_F(MissionServer, MissionReceiptRefusals) {
  Call("/mypage/top", {});
  ClearQuest();
  List();
  struct Case {
    const char* name;
    int64_t id, now, code;
  } cases[] = {
      {"not cleared", 2, kMissionNow, 2300},
      {"a rank mission of another rank", 32, kMissionNow, 2303},
      {"a term mission past its receipt", 41, kMissionNow, 2302},
      {"no such mission", 999, kMissionNow, 2302},
      {"a reward item past its own limit", 3, kMissionNow + 3600, 1005},
      {"received", 1, kMissionNow, 0},
      {"received again", 1, kMissionNow, 2301},
      // The list showed the day ending at 00:00: after it, the shown set was renewed.
      {"a renewed set", 3, kMissionNextDay, 2302},
  };
  for (const auto& c : cases) EXPECT_EQ(Code(Call("/mission/getreward", {{"MissionId", c.id}}, c.now)), c.code) << c.name;
  // Once shown the new day, the day's own missions answer by their own state again.
  List(kMissionNextDay);
  EXPECT_EQ(Code(Call("/mission/getreward", {{"MissionId", 1}}, kMissionNextDay)), 2300);
}

TEST_F(MissionServer, MissionRewardsGoToTheHoldingsOrThePresentBox) {
  Call("/mypage/top", {});
  ClearQuest();
  ApiAnswer a = Call("/mission/getreward", {{"MissionId", 1}});
  ASSERT_EQ(Code(a), 0);
  const json::object& r = a.response.as_object();
  EXPECT_EQ(JsonInt(r.at("RewardInfo").as_object(), "SendType"), 0);
  EXPECT_EQ(JsonInt(r.at("RewardInfo").as_object(), "Count"), 500);
  EXPECT_EQ(Of(r.at("UpdateMissionInfo").as_object(), "DailyMissionSet", 1), (Progress{2, 1}));
  EXPECT_EQ(JsonInt(a.setInfo.as_object().at("PlayerInfo").as_object(), "Money"), 500);
  EXPECT_EQ(lines.back(), "state: mission Action=receive Mission=1 SendType=0 Rank=1 Money=500 Presents=0");

  a = Call("/mission/getreward", {{"MissionId", 3}});
  ASSERT_EQ(Code(a), 0);
  EXPECT_EQ(JsonInt(a.response.as_object().at("RewardInfo").as_object(), "SendType"), 1);
  auto record = Record();
  std::lock_guard<std::mutex> lock(record->mutex);
  ASSERT_EQ(record->presents.size(), 1u);
  const json::object& present = record->presents[0];
  EXPECT_EQ(JsonInt(present.at("Reward").as_object(), "ItemType"), 9);
  EXPECT_EQ(JsonInt(present.at("Reward").as_object(), "ItemId"), 7);
  EXPECT_EQ(JsonInt(present, "PeriodTime"), kMissionNow + 30 * 86400);
}

TEST_F(MissionServer, MissionTheLastRankMissionRaisesTheRank) {
  Call("/mypage/top", {});
  ApiAnswer a = Call("/mission/getreward", {{"MissionId", 30}});
  ASSERT_EQ(Code(a), 0);
  EXPECT_EQ(JsonInt(a.response.as_object(), "IsRankUp"), 0);
  ClearQuest();
  a = Call("/mission/getreward", {{"MissionId", 31}});
  ASSERT_EQ(Code(a), 0);
  EXPECT_EQ(JsonInt(a.response.as_object(), "IsRankUp"), 1);
  EXPECT_EQ(JsonInt(a.setInfo.as_object().at("PlayerInfo").as_object(), "MissionRank"), 2);
  // The rank set is now rank 2's, its clears counted from the start.
  EXPECT_EQ(Ids(a.response.as_object().at("UpdateMissionInfo").as_object(), "RankMissionSet"), (std::vector<int64_t>{32}));
  EXPECT_EQ(Of(List(), "RankMissionSet", 32), (Progress{0, 1}));
  EXPECT_EQ(Code(Call("/mission/getreward", {{"MissionId", 30}})), 2303);
}

TEST_F(MissionServer, MissionReceiveAllLeavesOutWhatCannotBeReceived) {
  Call("/mypage/top", {});
  ClearQuest();
  List();
  // 3's stamina item is past its own limit by then; 2 is not cleared: one of three received.
  ApiAnswer a = Call("/mission/getrewardmulti", {{"MissionIdList", json::array{1, 3, 2}}}, kMissionNow + 3600);
  ASSERT_EQ(Code(a), 0);
  const json::array& rewards = a.response.as_object().at("MissionRewardInfoList").as_array();
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(JsonInt(rewards[0].as_object().at("RewardInfo").as_object(), "Count"), 500);
  EXPECT_EQ(lines.back(), "state: mission Action=receive-all Asked=3 Received=1 Rank=1 Money=500 Presents=0");
  // Both rank missions in one receipt: the rank goes up once.
  a = Call("/mission/getrewardmulti", {{"MissionIdList", json::array{30, 31}}}, kMissionNow + 3600);
  EXPECT_EQ(a.response.as_object().at("MissionRewardInfoList").as_array().size(), 2u);
  EXPECT_EQ(JsonInt(a.response.as_object(), "IsRankUp"), 1);
  EXPECT_EQ(JsonInt(a.setInfo.as_object().at("PlayerInfo").as_object(), "MissionRank"), 2);
  // After the day the list showed: the whole receipt is refused.
  EXPECT_EQ(Code(Call("/mission/getrewardmulti", {{"MissionIdList", json::array{2}}}, kMissionNextDay)), 2302);
}

}  // namespace
}  // namespace Ludra::testserver
