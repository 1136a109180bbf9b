// The exp boost answers on one player's kept holdings: what is held and bought today, a purchase
// up to the daily limit with the stones short refused, the day turning at 00:00 UTC+9, and a use
// refused while a boost runs.
#include "testserver/exp_boost_answers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "testserver/handler_call.h"
#include "testserver/shop_answers.h"

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

constexpr int64_t kBoostFriday = 1'800'000'000;              // Friday 2027-01-15 17:00:00 server time
// With the nine hours added this is exactly 20834 * 86400, the first second of a server day; one
// second less still belongs to day 20833.
constexpr int64_t kBoostSaturday = kBoostFriday + 7 * 3600;  // Saturday 00:00:00

// Boost 3: 40 stones, three a day, runs 1:30:00. The player holds 40 free and 50 paid stones.
struct ExpBoostServer : ::testing::Test {
  // The process id keeps test processes running at the same time out of each other's directory.
  fs::path root = fs::temp_directory_path() / ("boost-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  std::vector<std::string> lines;

  void SetUp() override {
    // The tables and the login must be on disk before the server's answers are installed, because
    // installing reads them. Each temporary stream closes at the end of its statement, so the
    // files are complete by then.
    fs::create_directories(root / "tables");
    std::ofstream(root / "tables" / "master_player_boost_item.json")
        << R"([{"boost_item_id":"3","limit_time_nomal":"1:30:00","limit_time_vip":"3:00:00"}])";
    std::ofstream(root / "tables" / "master_shop_package.json")
        << R"([{"shop_package_id":"3","category":"1","money_type":"5","price":"40","limit_buy":"3"}])";
    std::ofstream(root / "login.json") << R"({"PlayerInfo":{"Money":0},"StoneInfo":{"Paid":50,"Free":40}})";
    ServerOptions options;
    options.root = root.string();
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    // The boost paths are reached through these two installers; the fixture does not call
    // InstallExpBoostAnswers itself.
    InstallShopAnswers(*server, InstallEndpointAnswers(*server));
  }
  void TearDown() override { fs::remove_all(root); }
  // The fixed player code makes consecutive calls act on the same record. The time is an argument,
  // so tests can move to another day or past an expiry without waiting.
  ApiAnswer Call(const std::string& path, json::object body, int64_t now = kBoostFriday) {
    return CallHandler(*server, path, std::move(body), now, "100000001");
  }
  static int64_t Code(const ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); }
  std::pair<int64_t, int64_t> HeldAndBought(int64_t now = kBoostFriday) {
    const ApiAnswer a = Call("/shop/playerexpboost", {}, now);
    // The answer is kept in a local because item refers into it.
    const auto& item = a.response.as_object().at("ShopExpBoostItemList").as_array().at(0).as_object();
    return {item.at("Count").as_int64(), item.at("BuyCount").as_int64()};
  }
  ApiAnswer Buy(int64_t now = kBoostFriday) { return Call("/shop/buyplayerexpboost", {{"ShopPackageId", 3}}, now); }
  ApiAnswer Use(int64_t now) { return Call("/shop/useplayerexpboost", {{"BoostItemId", 3}}, now); }
};

TEST_F(ExpBoostServer, PurchasesStopAtTheDailyLimitOrTheStonesAndTheDayTurnsAtServerMidnight) {
  EXPECT_EQ(HeldAndBought(), std::make_pair(int64_t{0}, int64_t{0}));
  ApiAnswer first = Buy();  // 40 of the 40 free stones
  ASSERT_EQ(Code(first), 0);
  EXPECT_EQ(first.setInfo.as_object().at("StoneInfo").as_object().at("Free").as_int64(), 0);
  EXPECT_EQ(first.setInfo.as_object().at("StoneInfo").as_object().at("Paid").as_int64(), 50);
  EXPECT_NE(lines.back().find("state: shop Action=boostbuy BoostItemId=3 Held=1"), std::string::npos) << lines.back();
  ASSERT_EQ(Code(Buy()), 0);  // 40 of the 50 paid
  // The first purchase took all 40 free stones and the second 40 of the 50 paid ones. The daily
  // count is 2 of 3 here, so the refusal can only come from the stones.
  EXPECT_EQ(Code(Buy()), 1303) << "10 stones for a price of 40";
  EXPECT_EQ(HeldAndBought(), std::make_pair(int64_t{2}, int64_t{2}));
  EXPECT_EQ(Code(Call("/shop/buyplayerexpboost", {{"ShopPackageId", 9}})), 1) << "no such boost";
  EXPECT_EQ(HeldAndBought(kBoostSaturday - 1).second, 2) << "23:59:59 is the same day";
  EXPECT_EQ(HeldAndBought(kBoostSaturday).second, 0) << "bought today counts again from 00:00 UTC+9";
}

TEST_F(ExpBoostServer, TheLimitOfThreeADayIsKept) {
  // The fixture's 90 stones pay for two boosts only, so the limit of three would never be reached.
  // The login is rewritten with 500 stones, and a new server is needed to read it; four purchases
  // then cost 160.
  std::ofstream(root / "login.json") << R"({"StoneInfo":{"Paid":500,"Free":0}})";
  ServerOptions options;
  options.root = root.string();
  server = std::make_unique<LoopbackServer>(options);
  InstallShopAnswers(*server, InstallEndpointAnswers(*server));
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Code(Buy()), 0) << i;
  EXPECT_EQ(Code(Buy()), 1310) << "3 of 3 bought";
  EXPECT_EQ(Code(Buy(kBoostSaturday)), 0) << "a new day";
}

TEST_F(ExpBoostServer, AUseRunsForItsDurationAndNoSecondStartsMeanwhile) {
  EXPECT_EQ(Code(Use(kBoostFriday)), 1) << "none held";
  ASSERT_EQ(Code(Buy()), 0);
  ASSERT_EQ(Code(Buy()), 0);
  ApiAnswer used = Use(kBoostFriday);
  ASSERT_EQ(Code(used), 0);
  // 1:30:00 is 5400 seconds. The table's other duration would give 10800, so this also shows that
  // the player counts as neither member nor trial.
  EXPECT_EQ(used.response.as_object().at("ExpiredTime").as_int64(), kBoostFriday + 5400);
  EXPECT_EQ(used.setInfo.as_object().at("PlayerInfo").as_object().at("ExpBoostExpireTime").as_int64(), kBoostFriday + 5400);
  EXPECT_EQ(Code(Use(kBoostFriday + 5399)), 1316) << "one runs";
  // Two boosts were bought and the refused use in between took none, so one is left to start here.
  EXPECT_EQ(Code(Use(kBoostFriday + 5400)), 0) << "ended at its second";
  EXPECT_EQ(HeldAndBought(kBoostFriday + 5400).first, 0);
}

TEST(ExpBoostDuration, HoursMinutesSeconds) {
  EXPECT_EQ(ExpBoostDurationSeconds("1:30:00"), 5400);
  EXPECT_EQ(ExpBoostDurationSeconds("24:00:00"), 86400);
  EXPECT_EQ(ExpBoostDurationSeconds("0:00:59"), 59);
  // In turn: nothing to read, one number, minutes above 59, two numbers, no number, and text after
  // the seconds.
  for (const char* bad : {"", "90", "1:60:00", "1:00", "a:b:c", "1:00:00x"}) EXPECT_EQ(ExpBoostDurationSeconds(bad), -1) << bad;
}

}  // namespace
}  // namespace Ludra::testserver
