// The day's login bonuses over the home top: the day turning at 00:00 UTC+9, the normal
// rotation's sheets, the monthly count, the beginner week, an event's period and a comeback.
#include "testserver/login_bonus_answers.h"
#include "testserver/handler_call.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "testserver/home_answers.h"

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// 2027-01-15 23:59:59 in UTC+9 (14:59:59 UTC); the next second is the 16th there.
constexpr int64_t kBonusLastSecond = 1'800'025'199;
constexpr int64_t kBonusDay = 86400;

// Normal bonus 1 rotates sheet 10 (3 stamps) then sheet 20 (2 stamps); January 2027 is monthly
// bonus 5; beginner bonus 3 has 7 stamps; event 9 runs ten days from the 16th; a comeback (id 4,
// 3 stamps) starts after 5 days away. Every stamp gives 100 gold.
struct LoginBonusServer : ::testing::Test {
  fs::path root = fs::temp_directory_path() / ("login-bonus-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  std::shared_ptr<EndpointAnswerState> state;
  std::vector<std::string> lines;

  static std::string Stamps(const char* idColumn, int64_t id, int64_t count) {
    std::string out;
    for (int64_t i = 1; i <= count; ++i)
      out += std::string(out.empty() ? "" : ",") + R"({")" + idColumn + R"(":")" + std::to_string(id) + R"(","stamp_count":")" +
             std::to_string(i) + R"(","reward_type":"4","reward_id":"0","reward_count":"100"})";
    return "[" + out + "]";
  }
  void SetUp() override {
    fs::create_directories(root / "tables");
    auto table = [this](const char* name, const std::string& rows) { std::ofstream(root / "tables" / name) << rows; };
    table("master_normal_login_bonus.json", R"([{"normal_login_bonus_id":"1","start_date":"0","end_date":"4102444800"}])");
    table("master_normal_login_bonus_rotation.json",
          R"([{"normal_login_bonus_id":"1","normal_login_bonus_sheet_id":"20","sequence":"2"},
              {"normal_login_bonus_id":"1","normal_login_bonus_sheet_id":"10","sequence":"1"}])");
    // Both sheets' rows in one array.
    const std::string a = Stamps("normal_login_bonus_sheet_id", 10, 3), b = Stamps("normal_login_bonus_sheet_id", 20, 2);
    table("master_normal_login_bonus_stamp.json", a.substr(0, a.size() - 1) + "," + b.substr(1));
    table("master_monthly_login_bonus.json", R"([{"monthly_login_bonus_id":"5","year_month":"202701"}])");
    table("master_monthly_login_bonus_stamp.json", Stamps("monthly_login_bonus_id", 5, 31));
    table("master_beginner_login_bonus_stamp.json", Stamps("beginner_login_bonus_id", 3, 7));
    table("master_comeback_login_bonus_stamp.json", Stamps("comeback_login_bonus_id", 4, 3));
    table("master_event_login_bonus.json", R"([{"event_login_bonus_id":"9","start_date":")" +
                                               std::to_string(kBonusLastSecond + 1) + R"(","end_date":")" +
                                               std::to_string(kBonusLastSecond + 10 * kBonusDay) + R"("}])");
    table("master_event_login_bonus_stamp.json", Stamps("event_login_bonus_id", 9, 10));
    std::ofstream(root / "login_bonus.json") << R"({"comebackDays":5,"comebackId":4})";
    ServerOptions options;
    options.root = root.string();
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    state = InstallEndpointAnswers(*server);
    InstallHomeAnswers(*server, state);
    InstallLoginBonusAnswers(*server, state);
  }
  void TearDown() override { fs::remove_all(root); }

  // The bonuses of a top at `now` as "kind:stamps" (the normal one "normal<sheet>:stamps").
  std::vector<std::string> Top(int64_t now) {
    ApiAnswer a = CallHandler(*server, "/mypage/top", {}, now);
    EXPECT_EQ(a.info.at("Code").as_int64(), 0);
    std::vector<std::string> out;
    const auto* info = a.response.as_object().if_contains("LoginBonusInfo");
    if (!info) return out;
    const json::object& b = info->as_object();
    auto stamps = [](const json::value& v) { return std::to_string(v.at("StampCount").as_int64()); };
    if (const auto* c = b.if_contains("ComebackBonus")) out.push_back("comeback:" + stamps(*c));
    if (const auto* c = b.if_contains("BeginnerBonus")) out.push_back("beginner:" + stamps(*c));
    if (const auto* e = b.if_contains("EventBonuses"))
      for (const auto& v : e->as_array())
        out.push_back("event" + std::to_string(v.at("EventLoginBonusId").as_int64()) + ":" + stamps(v));
    if (const auto* n = b.if_contains("NormalBonus"))
      out.push_back("normal" + std::to_string(n->at("NormalLoginBonusSheetId").as_int64()) + ":" + stamps(*n));
    if (const auto* m = b.if_contains("MonthlyBonus")) out.push_back("monthly:" + stamps(*m));
    return out;
  }
  size_t Presents() { return state->players.Of("100000001")->presents.size(); }
  using V = std::vector<std::string>;
};

TEST_F(LoginBonusServer, LoginBonusDayTurnsAtMidnightInJapanAndOnlyTheFirstTopStamps) {
  EXPECT_EQ(Top(kBonusLastSecond), (V{"beginner:1", "normal10:1", "monthly:1"}));
  EXPECT_EQ(Presents(), 3u);
  EXPECT_EQ(Top(kBonusLastSecond), V{}) << "a second top the same day";
  EXPECT_EQ(Top(kBonusLastSecond + 1), (V{"beginner:2", "event9:1", "normal10:2", "monthly:2"})) << "00:00:00 the next day";
  EXPECT_EQ(Presents(), 7u);
  EXPECT_EQ(Top(kBonusLastSecond + 1 + 3600), V{});
  EXPECT_NE(lines.back().find("state: loginbonus Action=stamp"), std::string::npos);
}

TEST_F(LoginBonusServer, LoginBonusRotationWeekEventAndComeback) {
  struct Case {
    int64_t day;  // server days after the 15th
    V bonuses;
  } cases[] = {
      {0, {"beginner:1", "normal10:1", "monthly:1"}},
      {1, {"beginner:2", "event9:1", "normal10:2", "monthly:2"}},
      {2, {"beginner:3", "event9:2", "normal10:3", "monthly:3"}},
      {3, {"beginner:4", "event9:3", "normal20:1", "monthly:4"}},  // the next sheet after the last stamp
      {6, {"beginner:7", "event9:4", "normal20:2", "monthly:5"}},  // the beginner week's last day
      {7, {"event9:5", "normal10:1", "monthly:6"}},                // wrapped to the first sheet
      // Five days away (the 27th): a comeback; the event's ten days have passed.
      {12, {"comeback:1", "normal10:2", "monthly:7"}},
      {13, {"comeback:2", "normal10:3", "monthly:8"}},
      {14, {"comeback:3", "normal20:1", "monthly:9"}},
      {15, {"normal20:2", "monthly:10"}},  // the comeback's stamps are used up
      {17, {"normal10:1"}},                // February the 1st: no monthly row
  };
  for (const auto& c : cases) EXPECT_EQ(Top(kBonusLastSecond - 3600 + c.day * kBonusDay), c.bonuses) << "day " << c.day;
}

TEST_F(LoginBonusServer, LoginBonusDisplayStatusIsRecorded) {
  ApiAnswer a = CallHandler(*server, "/loginbonus/updatedisplaystatus", {{"Type", 2}, {"TargetId", 5}}, kBonusLastSecond);
  EXPECT_EQ(a.info.at("Code").as_int64(), 0);
  EXPECT_EQ(state->players.Of("100000001")->loginBonusDisplayStatus.at(2), 5);
  EXPECT_EQ(lines.back(), "state: loginbonus Action=displaystatus Type=2 TargetId=5");
}

// The days logged in, today's counted from the login on: the day's first top and every later one
// answer the same count, the next day's login one more before its top. A stamp's present is named
// after the gold it gives, its reason after the bonus and the day.
TEST_F(LoginBonusServer, LoginBonusCountsTheDaysLoggedInAndNamesTheGoldGiven) {
  int64_t now = kBonusLastSecond - 3600;
  server->SetClock([&now] { return now; });
  auto login = [&] {
    ApiCall call;
    call.path = "/manage/login";
    call.body = json::object{{"ClientId", "device-bonus"}};
    call.json = json::serialize(call.body);
    call.server = server.get();
    call.serverTime = now;
    const json::object r = server->Handler("/manage/login")(call).response.as_object();
    return std::make_pair(std::string(r.at("PlayerCode").as_string()),
                          r.at("PlayerInfo").as_object().at("LoginAccumCount").as_int64());
  };
  auto topCount = [&](const std::string& code) {
    ApiAnswer a = CallHandler(*server, "/mypage/top", {}, now, code);
    return a.setInfo.at("PlayerInfo").at("LoginAccumCount").as_int64();
  };
  const auto [code, first] = login();
  EXPECT_EQ(first, 1) << "the first day's login";
  EXPECT_EQ(topCount(code), 1);
  EXPECT_EQ(topCount(code), 1) << "a later top the same day";
  EXPECT_EQ(login().second, 1) << "a second login the same day";
  now += kBonusDay;
  EXPECT_EQ(login().second, 2) << "the next day, before its top";
  EXPECT_EQ(topCount(code), 2);

  const json::object& present = state->players.Of(code)->presents.front();
  EXPECT_EQ(present.at("Title").as_string(), "ゴールド");
  EXPECT_EQ(present.at("Reason").as_string(), "ビギナーログインボーナス 1日目");
}

}  // namespace
}  // namespace Ludra::testserver
