/*
 * Drives the home screen's handlers on a LoopbackServer whose content is JSON files written to a
 * temporary root. The setups write the files first, build the server on them and then install the
 * answers. Calls name their own time and player code, so day changes, banner dates and the ends of
 * presents are reached without waiting, and one player's state can be held against another's.
 * State builds up from call to call within a test, so the order of the calls is part of what is
 * tested.
 */
#include "testserver/home_answers.h"
#include "testserver/handler_call.h"
#include "testserver/present_answers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;

// Shared content of the plain home tests. The process id in the directory name keeps test
// processes that run at the same time apart.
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
    // The state returned here is handed on to the home answers, so this install has to come first.
    auto answers = InstallEndpointAnswers(*server);
    InstallHomeAnswers(*server, answers);
  }
  // The next test of this process uses the same path, so whatever is left here would reach it.
  void TearDown() override { fs::remove_all(root); }
  // The default time is 17:00 UTC+9, 61'200 seconds into the server day that starts at
  // 1'799'938'800, so calls that leave it out fall on one day.
  ApiAnswer Call(const std::string& path, boost::json::object body, int64_t time = 1'800'000'000,
                 const std::string& player = "100000001") {
    return CallHandler(*server, path, std::move(body), time, player);
  }
  // to_number converts between the number kinds, while as_int64 throws unless the value is stored
  // as a signed integer.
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
  // Checks the constant itself: 1'799'938'800 + 32'400 = 1'799'971'200, which is 20'833 whole
  // days.
  ASSERT_EQ((midnight + 9 * 3600) % 86400, 0);
  auto bonus = [&](int64_t t) { return Call("/mypage/top", {}, t).response.as_object().contains("LoginBonusInfo"); };
  // The five calls share one player and run forward in time. The first top gets the day's bonus
  // ten seconds before midnight, the second falls on the same day and gets none, and midnight
  // itself opens the next day. 86'399 seconds later is the last second of that day, and one more
  // opens another.
  EXPECT_TRUE(bonus(midnight - 10));
  EXPECT_FALSE(bonus(midnight - 1));
  EXPECT_TRUE(bonus(midnight));
  EXPECT_FALSE(bonus(midnight + 86399));
  EXPECT_TRUE(bonus(midnight + 86400));
  EXPECT_EQ(Call("/mypage/top", {}).response.as_object().at("LocateInfo").as_array().size(), 1u);
}

TEST_F(HomeServer, VipCheckedClearsTheClassEndNoticeForThatPlayerOnly) {
  // VipInfo travels in setInfo, beside the response, in the top's answer and in that of
  // "/vip/checked" alike.
  auto flg = [](const ApiAnswer& a) { return a.setInfo.as_object().at("VipInfo").as_object().at("FlgPopup").as_int64(); };
  ApiAnswer top = Call("/mypage/top", {});
  EXPECT_EQ(flg(top), 1);
  EXPECT_EQ(top.setInfo.as_object().at("VipInfo").as_object().at("VipBaseId").as_int64(), 30);
  ApiAnswer checked = Call("/vip/checked", {});
  EXPECT_EQ(Code(checked), 0);
  EXPECT_EQ(flg(checked), 0);
  // Asked again, since the answer above could carry 0 without the server having kept it.
  EXPECT_EQ(flg(Call("/mypage/top", {})), 0);
  EXPECT_EQ(flg(Call("/mypage/top", {}, 1'800'000'000, "100000002")), 1);
}

// The talks: unit 101 is character 1 (located), unit 102 character 2 (not located); levels 1 and
// 2 hold 100 and 120 points, level 3 is the maximum; a first hearing gives 150 points.
struct HomeTalkServer : HomeServer {
  std::vector<std::string> lines;
  // Replaces the base SetUp without calling it, as home.json differs here and the tables are
  // written before the server is built. The inherited TearDown removes the tables with the root.
  void SetUp() override {
    fs::create_directories(root / "tables");
    std::ofstream(root / "home.json") << R"({"top": {"LocateInfo": [{"UnitId": 101, "Status": 0, "Type": 1,
      "ConversationHistoryIdList": [500]}]}, "ConversationFriendshipPoint": 150})";
    // Character 1 starts 60 points short of level 1's limit, so one first hearing is enough to
    // pass it.
    std::ofstream(root / "login.json") << R"({"CharacterList": [{"CharacterId": 1, "FriendlyLevel": 1,
      "FriendlyPoint": 40, "SingleDoneFlg": 0, "MultiDoneFlg": 0, "InvestigationDoneFlg": 0}]})";
    std::ofstream(root / "tables" / "master_unit.json")
        << R"([{"unit_id": "101", "character_id": "1"}, {"unit_id": "102", "character_id": "2"}])";
    std::ofstream(root / "tables" / "master_conversation.json")
        << R"([{"conversation_id": "500", "character_id": "1"}, {"conversation_id": "501", "character_id": "1"},
              {"conversation_id": "502", "character_id": "1"},
              {"conversation_id": "503", "character_id": "1"}, {"conversation_id": "601", "character_id": "2"}])";
    std::ofstream(root / "tables" / "master_friendly_level.json")
        << R"([{"level": "1", "point_max": "100"}, {"level": "2", "point_max": "120"}, {"level": "3", "point_max": "0"}])";
    ServerOptions options;
    options.root = root.string();
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    auto answers = InstallEndpointAnswers(*server);
    InstallHomeAnswers(*server, answers);
  }
  ApiAnswer Talk(int64_t unit, int64_t id) { return Call("/character/conversation", {{"UnitId", unit}, {"ConversationId", id}}); }
  // Returns a copy, so it can be used on the temporary answer of a Talk call. at(0) throws when
  // the list is empty, which fails the test.
  static boost::json::object Up(const ApiAnswer& a) {
    return a.response.as_object().at("UpCharacterFriendlyList").as_array().at(0).as_object();
  }
};

TEST_F(HomeTalkServer, ATalkIsRecordedRaisesFriendshipOnceAndTheNextTopHasNoNewTalk) {
  // 40 + 150 over level 1's 100: level 2 with 90.
  ApiAnswer first = Talk(101, 501);
  ASSERT_EQ(Code(first), 0);
  EXPECT_EQ(first.response.as_object().at("ConversationId").as_int64(), 501);
  auto up = Up(first);
  EXPECT_EQ(up.at("CharacterId").as_int64(), 1);
  // UpLevel counts the levels gained by this talk, not the level reached: 1 to 2 here and 2 to 3
  // below both give 1.
  EXPECT_EQ(up.at("UpLevel").as_int64(), 1);
  EXPECT_EQ(up.at("AddPoint").as_int64(), 150);
  auto info = first.setInfo.as_object().at("CharacterList").as_array().at(0).as_object();
  EXPECT_EQ(info.at("FriendlyLevel").as_int64(), 2);
  EXPECT_EQ(info.at("FriendlyPoint").as_int64(), 90);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "state: home Conversation=501 Unit=101"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "state: home Friendship=1 Level=2 Point=90"), lines.end());
  // Heard again (or heard before the content's list): recorded, no points.
  EXPECT_EQ(Up(Talk(101, 501)).at("AddPoint").as_int64(), 0);
  // 500 was not played before in this test; the history in home.json alone makes it a repeat.
  EXPECT_EQ(Up(Talk(101, 500)).at("AddPoint").as_int64(), 0);
  // 90 + 150 passes level 2's 120 into level 3, the maximum: its points stay 0.
  ApiAnswer second = Talk(101, 502);
  EXPECT_EQ(Up(second).at("UpLevel").as_int64(), 1);
  EXPECT_EQ(second.setInfo.as_object().at("CharacterList").as_array().at(0).as_object().at("FriendlyLevel").as_int64(), 3);
  // At the maximum an unheard talk adds nothing.
  auto atMax = Up(Talk(101, 503));
  EXPECT_EQ(atMax.at("UpLevel").as_int64(), 0);
  EXPECT_EQ(atMax.at("AddPoint").as_int64(), 0);
  // The next top: the unit has its heard ids and no new talk; another player still has one.
  auto located = Call("/mypage/top", {}).response.as_object().at("LocateInfo").as_array().at(0).as_object();
  EXPECT_EQ(located.at("Status").as_int64(), 1);
  // The content's 500 comes first, then the talks in the order heard. 501 was heard twice and is
  // listed once, and 503 is listed although it gave no points.
  EXPECT_EQ(boost::json::serialize(located.at("ConversationHistoryIdList")), "[500,501,502,503]");
  auto other = Call("/mypage/top", {}, 1'800'000'000, "100000002").response.as_object().at("LocateInfo").as_array().at(0);
  EXPECT_EQ(other.as_object().at("Status").as_int64(), 0);
}

TEST_F(HomeTalkServer, UnknownUnitsConversationsAndOtherCharactersTalksGetAResultCode) {
  // The unit and the talk exist and belong to the same character, so the missing place in
  // LocateInfo is the one reason left to refuse.
  EXPECT_NE(Code(Talk(102, 601)), 0);                                                          // a unit that is not located
  EXPECT_NE(Code(Talk(101, 999)), 0);                                                          // no such conversation
  // 601 is in the table and unit 101 is located; they fail on the characters, 2 against 1.
  EXPECT_NE(Code(Talk(101, 601)), 0);                                                          // another character's conversation
  EXPECT_FALSE(Call("/character/conversation", {{"ConversationId", 501}}).bodyError.empty());  // a malformed body
  // None of the refused talks may have marked the unit as heard, so Status is still 0.
  EXPECT_EQ(boost::json::serialize(
                Call("/mypage/top", {}).response.as_object().at("LocateInfo").as_array().at(0).as_object().at("Status")),
            "0");
}

}  // namespace
}  // namespace Ludra::testserver

namespace Ludra::testserver {
namespace {

// The top's banners from the banner rows (within their dates, higher priority first) and the VIP
// class from the VIP base rows.
TEST(HomeServerTables, BannersWithinTheirDatesOfHigherPriorityFirstAndTheVipClassOfItsBaseRow) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("home-banners-" + std::to_string(::getpid()));
  fs::create_directories(root / "tables");
  // Banner 9 and VipClass 1 are there to be replaced: the expected lists never hold 9, and the
  // class has to come from row 40, which says 4.
  std::ofstream(root / "home.json") << R"({"top": {"BannerList": [{"BannerId": 9}]}, "vip": {"VipBaseId": 40, "VipClass": 1,
      "FlgPopup": 1}})";
  std::ofstream(root / "tables" / "master_vip_base.json")
      << R"([{"vip_base_id": "30", "vip_class": "3"}, {"vip_base_id": "40", "vip_class": "4"}])";
  // Table values are strings, and the dates are small seconds that the calls below step across.
  // Dates of 0 leave banner 1 open at both ends.
  std::ofstream(root / "tables" / "master_banner.json")
      << R"([{"banner_id": "1", "priority": "1", "link_type": "5", "link_value": "1", "image_name": "a",
              "start_date": "0", "end_date": "0"},
             {"banner_id": "2", "priority": "3", "link_type": "1", "link_value": "7", "image_name": "b",
              "start_date": "1000", "end_date": "2000"},
             {"banner_id": "3", "priority": "2", "link_type": "1", "link_value": "8", "image_name": "c",
              "start_date": "1500", "end_date": "3000"}])";
  ServerOptions options;
  options.root = root.string();
  LoopbackServer server(options);
  auto answers = InstallEndpointAnswers(server);
  InstallHomeAnswers(server, answers);
  auto ids = [&](int64_t now) {
    std::vector<int64_t> out;
    ApiAnswer a = CallHandler(server, "/mypage/top", {}, now, "100000001");
    for (const auto& b : a.response.as_object().at("BannerList").as_array())
      out.push_back(b.as_object().at("BannerId").as_int64());
    return out;
  };
  EXPECT_EQ(ids(999), (std::vector<int64_t>{1}));      // before both seasons: the open row only
  EXPECT_EQ(ids(1000), (std::vector<int64_t>{2, 1}));  // the start is within
  // All three are within their dates; priorities 3, 2 and 1 give 2, 3, 1, which is not the table's
  // order.
  EXPECT_EQ(ids(1500), (std::vector<int64_t>{2, 3, 1}));
  EXPECT_EQ(ids(2000), (std::vector<int64_t>{3, 1}));  // the end is not
  ApiAnswer a = CallHandler(server, "/mypage/top", {}, 1500, "100000001");
  const auto& first = a.response.as_object().at("BannerList").as_array()[0].as_object();
  EXPECT_EQ(first.at("EndTime").as_int64(), 2000);
  EXPECT_EQ(first.at("ImageName").as_string(), "b");
  EXPECT_EQ(a.response.as_object().at("BannerList").as_array()[2].as_object().at("EndTime").as_int64(), 2147483647)
      << "an open end is told as the largest time";
  EXPECT_EQ(a.setInfo.as_object().at("VipInfo").as_object().at("VipClass").as_int64(), 4) << "the class of the base row";
  fs::remove_all(root);
}

// The top counts the player's present box as "/present/list" shows it: the live presents with
// the earliest end among them, and the unread messages, which also ask for the message notice.
TEST(HomeServerPresents, TheTopCountsTheLivePresentsAndTheUnreadMessagesOfThePlayersBox) {
  fs::path root = fs::temp_directory_path() / ("home-presents-" + std::to_string(::getpid()));
  fs::create_directories(root / "tables");
  std::ofstream(root / "home.json") << R"({"top": {}})";
  // Presents last 30 days; one message is still open, one ended long ago.
  std::ofstream(root / "tables" / "master_config.json") << R"([{"config_id": "13", "param": "30"}])";
  // Ages count back from the player's first call. The presents were given at now - 100 and at now;
  // message a has 990 seconds left, while c ran out 4'000 seconds before.
  std::ofstream(root / "presents.json") << R"({"presents": [{"AgeSeconds": 100, "Reward": {"ItemType": 4, "ItemId": 1,
      "Count": 10}}, {"AgeSeconds": 0, "Reward": {"ItemType": 4, "ItemId": 1, "Count": 5}}],
      "messages": [{"Subject": "a", "Body": "b", "AgeSeconds": 10, "PeriodSeconds": 1000},
                   {"Subject": "c", "Body": "d", "AgeSeconds": 5000, "PeriodSeconds": 1000}]})";
  ServerOptions options;
  options.root = root.string();
  LoopbackServer server(options);
  auto answers = InstallEndpointAnswers(server);
  InstallHomeAnswers(server, answers);
  InstallPresentAnswers(server, answers);
  const int64_t now = 1'800'000'000;
  auto top = [&](int64_t t, const std::string& player = "100000001") {
    return CallHandler(server, "/mypage/top", {}, t, player).response.as_object();
  };
  boost::json::object first = top(now);
  EXPECT_EQ(first.at("PresentCount").as_int64(), 2);
  // The older present sets it: 1'800'000'000 - 100 + 2'592'000 = 1'802'591'900, a hundred seconds
  // before the other's end.
  EXPECT_EQ(first.at("PresentFirstPeriodTime").as_int64(), now - 100 + 30 * 86400) << "the earliest end";
  EXPECT_EQ(first.at("MessageUnreadCount").as_int64(), 1) << "the ended message is not counted";
  EXPECT_EQ(first.at("IsNotifyMessage").as_int64(), 1);
  // The message read: no notice any more; the box the list shows is the one the top counted.
  auto list = CallHandler(server, "/message/list", {}, now + 1, "100000001").response.as_object().at("MessageList").as_array();
  ASSERT_EQ(list.size(), 1u);
  CallHandler(server, "/message/read", {{"PlayerMessageId", list[0].as_object().at("PlayerMessageId")}}, now + 2, "100000001");
  boost::json::object later = top(now + 3);
  EXPECT_EQ(later.at("MessageUnreadCount").as_int64(), 0);
  EXPECT_EQ(later.at("IsNotifyMessage").as_int64(), 0);
  // Past the first present's end one is left; another player's box is its own.
  EXPECT_EQ(top(now - 100 + 30 * 86400).at("PresentCount").as_int64(), 1);
  EXPECT_EQ(top(now, "100000002").at("PresentCount").as_int64(), 2);
  fs::remove_all(root);
}

}  // namespace
}  // namespace Ludra::testserver
