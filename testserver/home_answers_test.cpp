#include "testserver/home_answers.h"
#include "testserver/handler_call.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;

struct HomeServer : ::testing::Test {
  fs::path root = fs::temp_directory_path() / ("home-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  void SetUp() override {
    fs::create_directories(root);
    std::ofstream(root / "home.json") << R"({"top": {"LocateInfo": [{"UnitId": 101, "Status": 0,
      "Type": 1}], "MypageDropItemList": [{"Id": 1, "Rarity": 1, "DropType": 1, "SendType": 0},
      {"Id": 2, "Rarity": 2, "DropType": 1, "SendType": 1}]}, "vip": {"VipBaseId": 30, "FlgPopup": 1}})";
    ServerOptions options;
    options.root = root.string();
    server = std::make_unique<LoopbackServer>(options);
    auto answers = InstallEndpointAnswers(*server);
    InstallHomeAnswers(*server, answers);
  }
  void TearDown() override { fs::remove_all(root); }
  ApiAnswer Call(const std::string& path, boost::json::object body, int64_t time = 1'800'000'000,
                 const std::string& player = "100000001") {
    return CallHandler(*server, path, std::move(body), time, player);
  }
  static int64_t Code(const ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); }
  static int64_t Step(const ApiAnswer& a) {
    return a.setInfo.as_object().at("PlayerInfo").as_object().at("TutorialStep").as_int64();
  }
};

TEST_F(HomeServer, DropItemIsGrantedOnceAndGoneFromTheNextTop) {
  ApiAnswer first = Call("/mypagedropitem/receive", {{"ReceiveId", 2}, {"DropType", 1}});
  EXPECT_EQ(Code(first), 0);
  EXPECT_EQ(first.response.as_object().at("Reward").as_object().at("SendType").as_int64(), 1);
  EXPECT_NE(Code(Call("/mypagedropitem/receive", {{"ReceiveId", 2}, {"DropType", 1}})), 0);  // twice
  EXPECT_NE(Code(Call("/mypagedropitem/receive", {{"ReceiveId", 9}, {"DropType", 1}})), 0);  // unknown
  auto drops = Call("/mypage/top", {}).response.as_object().at("MypageDropItemList").as_array();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].as_object().at("Id").as_int64(), 1);
  // Another player still has both.
  EXPECT_EQ(Call("/mypage/top", {}, 1'800'000'000, "100000002").response.as_object().at("MypageDropItemList").as_array().size(),
            2u);
}

TEST_F(HomeServer, OneLoginBonusPerServerDayStartingAtMidnightJapanTime) {
  // 1'799'938'800 is 00:00 UTC+9 of a day; one second before is the day before.
  const int64_t midnight = 1'799'938'800;
  ASSERT_EQ((midnight + 9 * 3600) % 86400, 0);
  auto bonus = [&](int64_t t) { return Call("/mypage/top", {}, t).response.as_object().contains("LoginBonusInfo"); };
  EXPECT_TRUE(bonus(midnight - 10));
  EXPECT_FALSE(bonus(midnight - 1));
  EXPECT_TRUE(bonus(midnight));
  EXPECT_FALSE(bonus(midnight + 86399));
  EXPECT_TRUE(bonus(midnight + 86400));
  EXPECT_EQ(Call("/mypage/top", {}).response.as_object().at("LocateInfo").as_array().size(), 1u);
}

TEST_F(HomeServer, VipCheckedClearsTheClassEndNoticeForThatPlayerOnly) {
  auto flg = [](const ApiAnswer& a) { return a.setInfo.as_object().at("VipInfo").as_object().at("FlgPopup").as_int64(); };
  ApiAnswer top = Call("/mypage/top", {});
  EXPECT_EQ(flg(top), 1);
  EXPECT_EQ(top.setInfo.as_object().at("VipInfo").as_object().at("VipBaseId").as_int64(), 30);
  ApiAnswer checked = Call("/vip/checked", {});
  EXPECT_EQ(Code(checked), 0);
  EXPECT_EQ(flg(checked), 0);
  EXPECT_EQ(flg(Call("/mypage/top", {})), 0);
  EXPECT_EQ(flg(Call("/mypage/top", {}, 1'800'000'000, "100000002")), 1);
}

}  // namespace
}  // namespace Ludra::testserver
