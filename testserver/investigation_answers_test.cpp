// The investigation answers against their rules: a whole investigation, the start's refusals, the
// exchanges and the server's own exchange, and time saving by items and by stones.
#include "testserver/investigation_answers.h"
#include "testserver/handler_call.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// 17:00:00 of a server day (UTC+9); the server exchanges waiting slots at 18:00.
constexpr int64_t kInvestigationNow = 1'800'000'000;

// Two one-hour offers (gold 500 and 700, 120 experience, 40 closeness, 2 items); the third slot
// at rank 10 (the player is 5), two exchanges a day. Units 11 and 13 share character 1, 12 is
// character 2, 14 (type 2, level 3) character 3. Rarity 1 needs 50 then 100 experience; closeness
// 30 then 60 points. One time-saving item held (1,800 s each), 7 free and 5 paid stones.
struct InvestigationServer : ::testing::Test {
  // The process id keeps two test processes running at once out of each other's content. Tests
  // within one process share the path, which is why TearDown removes it after each of them.
  fs::path root = fs::temp_directory_path() / ("investigation-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  // The state lines the server prints, in order, gathered through the printLine callback so that a
  // test can check the last one.
  std::vector<std::string> lines;

  // Writes a small content folder, then builds a server on it. Each ofstream is a temporary that
  // closes at the end of its statement, so the files are complete on disk before the server is
  // made. The two default offers differ in gold alone, so experience, closeness and item counts
  // hold whichever one is drawn. A test passes its own offers to fix a condition or another kind
  // of item.
  void Make(const std::string& offers = R"([{"Hours":1,"Gold":500,"Exp":120,"FriendlyPoint":40,"ItemNum":2},
                                            {"Hours":1,"Gold":700,"Exp":120,"FriendlyPoint":40,"ItemNum":2}])") {
    // Creates the root as well, being the parent of tables, so the files written directly under it
    // have a place.
    fs::create_directories(root / "tables");
    // The automatic exchange time 64800 is 18 x 3600, that is 18:00 of the server day, one hour
    // after kInvestigationNow. The stone offers cost 10 for 1,800 s and 20 for 3,600 s, against 12
    // stones held in all.
    std::ofstream(root / "investigation.json")
        << R"({"offers":)" << offers << R"(,"lotteryMax":2,"thirdSlotRank":10,"seed":7,"autoExchangeTimes":[64800],
               "stoneOffers":[{"Seconds":1800,"SpendValue":10},{"Seconds":3600,"SpendValue":20}]})";
    std::ofstream(root / "tables" / "master_unit.json")
        << R"([{"unit_id":"11","character_id":"1","rarity":"1","type":"1"},{"unit_id":"12","character_id":"2","rarity":"1","type":"1"},
              {"unit_id":"13","character_id":"1","rarity":"1","type":"1"},{"unit_id":"14","character_id":"3","rarity":"1","type":"2"}])";
    std::ofstream(root / "tables" / "master_unit_rarity_level.json")
        << R"([{"rarity":"1","level":"1","exp_max":"50"},{"rarity":"1","level":"2","exp_max":"100"}])";
    std::ofstream(root / "tables" / "master_friendly_level.json")
        << R"([{"level":"1","point_max":"30"},{"level":"2","point_max":"60"}])";
    std::ofstream(root / "tables" / "master_investigation_timesaving_item.json")
        << R"([{"investigation_timesaving_item_id":"1","timesaving_seconds":"1800"}])";
    // Character 1 is the sole character with a row here; the receipt has to add a row for any
    // other character it rewards. No upgrade material is listed either.
    std::ofstream(root / "login.json") << R"({"PlayerInfo":{"Level":5,"Money":1000},"StoneInfo":{"Free":7,"Paid":5},
               "UnitList":[{"UnitId":11,"Level":1,"Exp":0},{"UnitId":12,"Level":1,"Exp":0},{"UnitId":13,"Level":1,"Exp":0},
                           {"UnitId":14,"Level":3,"Exp":0}],
               "CharacterList":[{"CharacterId":1,"FriendlyLevel":1,"FriendlyPoint":0,"InvestigationDoneFlg":0}],
               "InvestigationTimesavingItemList":[{"InvestigationTimesavingItemId":1,"Count":1}]})";
    ServerOptions options;
    options.root = root.string();
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    // InstallEndpointAnswers is evaluated first, as the argument, and the state it returns is
    // shared with the investigation handlers. Both therefore work on the same player records.
    InstallInvestigationAnswers(*server, InstallEndpointAnswers(*server));
  }
  void TearDown() override { fs::remove_all(root); }

  // Calls a handler with the clock given as an argument, so hours pass in a test without waiting.
  // The whole answer comes back, for tests that also need setInfo, where the changed holdings are.
  ApiAnswer Answer(const std::string& path, json::object body, int64_t now) {
    return CallHandler(*server, path, std::move(body), now);
  }
  // For calls that may be refused: returns the result code alone and expects nothing about it.
  int64_t Code(const std::string& path, json::object body, int64_t now = kInvestigationNow) {
    return Answer(path, std::move(body), now).info.at("Code").to_number<int64_t>();
  }
  // For calls that must succeed: expects code 0 and returns the response object. It uses EXPECT
  // because gtest's ASSERT macros work only in functions returning void.
  json::object Call(const std::string& path, json::object body, int64_t now = kInvestigationNow) {
    ApiAnswer a = Answer(path, std::move(body), now);
    EXPECT_EQ(a.info.at("Code").to_number<int64_t>(), 0) << path;
    return a.response.as_object();
  }
  json::object Top(int64_t now = kInvestigationNow) { return Call("/investigation/top", {}, now); }
  // Returns a reference into `top`, so that object has to outlive the use. A temporary lasts to
  // the end of its full expression, enough for reading one value from Slot(Top(), 0). The index
  // counts from 0 while InvestigationNo counts from 1.
  static const json::object& Slot(const json::object& top, size_t i) {
    return top.at("InvestigationList").as_array()[i].as_object();
  }
  // Starts slot `no` and expects success; StartCode is the counterpart for refusals.
  json::object Start(int64_t no, json::array units, int64_t now = kInvestigationNow) {
    return Call("/investigation/start", {{"InvestigationNo", no}, {"UnitIdList", std::move(units)}}, now);
  }
  int64_t StartCode(int64_t no, json::array units) {
    return Code("/investigation/start", {{"InvestigationNo", no}, {"UnitIdList", std::move(units)}});
  }
  // Saves time on slot 1, the one slot these tests save on. Spend type 1 pays with items and 2
  // with stones.
  json::object Save(int64_t seconds, int64_t spendType, int64_t now) {
    return Call("/investigation/timesaving", {{"InvestigationNo", 1}, {"TimesavingSeconds", seconds}, {"SpendType", spendType}},
                now);
  }
  int64_t SaveCode(int64_t seconds, int64_t spendType, int64_t now) {
    return Code("/investigation/timesaving", {{"InvestigationNo", 1}, {"TimesavingSeconds", seconds}, {"SpendType", spendType}},
                now);
  }
};

TEST_F(InvestigationServer, InvestigationStartToReceiveGrowsUnitsAndClosenessOnceADay) {
  Make();
  json::object top = Top();
  ASSERT_EQ(top.at("InvestigationList").as_array().size(), 3u);
  EXPECT_EQ(Slot(top, 0).at("IsAvailable").as_int64(), 1);
  EXPECT_EQ(Slot(top, 2).at("IsAvailable").as_int64(), 0) << "rank 5 below the third slot's 10";
  EXPECT_EQ(Slot(top, 2).at("NeedAvailablePlayerRank").as_int64(), 10);
  EXPECT_EQ(top.at("AvailableLotteryNum").as_int64(), 2);
  EXPECT_EQ(top.at("AutoLotteryRemainSeconds").as_int64(), 3600) << "17:00 to 18:00";
  EXPECT_EQ(top.at("TimesavingInfo").at("ItemList").as_array().size(), 4u);
  // The draw may be either offer, 500 or 700 gold, so the amount is read here and compared with
  // the receipt, which must pay this draw and not the one that replaces it.
  const int64_t gold = Slot(top, 0).at("RewardInfo").at("Gold").as_int64();

  EXPECT_EQ(StartCode(1, {11, 13}), 6701) << "one character twice";
  // Zeros stand for empty places in the list of four. They are not counted as units, and the
  // answer gives them back in the same positions.
  json::object started = Start(1, {11, 12, 0, 0});
  EXPECT_EQ(started.at("InvestigationInfo").at("Status").as_int64(), 1);
  EXPECT_EQ(started.at("InvestigationInfo").at("CompleteRemainSeconds").as_int64(), 3600);
  const json::array units{11, 12, 0, 0};
  EXPECT_EQ(started.at("InvestigationInfo").at("InvestigationingUnitIdList").as_array(), units);

  // Half of the 3,600 s has gone: still out with 1,800 s left, so a receipt is refused with 6706.
  json::object half = Top(kInvestigationNow + 1800);
  EXPECT_EQ(Slot(half, 0).at("Status").as_int64(), 1);
  EXPECT_EQ(Slot(half, 0).at("CompleteRemainSeconds").as_int64(), 1800);
  EXPECT_EQ(Code("/investigation/receive", {{"InvestigationNo", 1}}, kInvestigationNow + 1800), 6706);
  // The end was at +3600, so at +4000 a plain subtraction would give -400; the answer must hold 0
  // and status 2. Nothing but the clock changed the status.
  json::object late = Top(kInvestigationNow + 4000);
  EXPECT_EQ(Slot(late, 0).at("Status").as_int64(), 2);
  EXPECT_EQ(Slot(late, 0).at("CompleteRemainSeconds").as_int64(), 0) << "never below 0";

  // Answer is used instead of Call because the money and item totals are in setInfo, beside the
  // response.
  ApiAnswer a = Answer("/investigation/receive", {{"InvestigationNo", 1}}, kInvestigationNow + 4000);
  ASSERT_EQ(a.info.at("Code").as_int64(), 0);
  const json::object& r = a.response.as_object();
  EXPECT_EQ(r.at("RewardList").as_array()[0].at("Count").as_int64(), gold);
  EXPECT_EQ(a.setInfo.at("PlayerInfo").at("Money").as_int64(), 1000 + gold);
  // 120 experience: level 1 -> 2 (50 used), 70 left.
  for (const auto& u : r.at("AfterUnitList").as_array()) {
    EXPECT_EQ(u.at("Level").as_int64(), 2);
    EXPECT_EQ(u.at("Exp").as_int64(), 70);
  }
  // 40 closeness for characters 1 and 2: level 1 -> 2 (30 used), 10 left; 2 is met here.
  ASSERT_EQ(r.at("AfterCharacterList").as_array().size(), 2u);
  for (const auto& c : r.at("AfterCharacterList").as_array()) {
    EXPECT_EQ(c.at("FriendlyLevel").as_int64(), 2);
    EXPECT_EQ(c.at("FriendlyPoint").as_int64(), 10);
    EXPECT_EQ(c.at("InvestigationDoneFlg").as_int64(), 1);
  }
  EXPECT_EQ(r.at("UpCharacterFriendlyList").as_array().size(), 2u);
  EXPECT_EQ(a.setInfo.at("InvestigationTimesavingItemList").as_array()[0].at("Count").as_int64(), 3) << "1 held + 2";
  EXPECT_EQ(Slot(r, 0).at("Status").as_int64(), 0) << "back to waiting with a new draw";

  // The same day character 1 goes again (unit 13): experience, no closeness.
  Start(1, {13}, kInvestigationNow + 4000);
  // Started at +4000, the one-hour offer ends at +7600, so it is back by +8000. Unit 13 begins at
  // level 1 with 0 experience and reaches level 2 with 70, as the first two did, while character 1
  // stays at the 10 points of the first receipt.
  ApiAnswer again = Answer("/investigation/receive", {{"InvestigationNo", 1}}, kInvestigationNow + 8000);
  ASSERT_EQ(again.info.at("Code").as_int64(), 0);
  EXPECT_EQ(again.response.at("UpCharacterFriendlyList").as_array().size(), 0u);
  EXPECT_EQ(again.response.at("AfterCharacterList").as_array()[0].at("FriendlyPoint").as_int64(), 10);
  EXPECT_EQ(again.response.at("AfterUnitList").as_array()[0].at("Level").as_int64(), 2);
  EXPECT_NE(lines.back().find("state: investigation Action=receive No=1"), std::string::npos) << lines.back();
}

TEST_F(InvestigationServer, InvestigationStartRefusals) {
  // With a single offer every draw gives it, so both open slots ask for type 2 and level 3, which
  // only unit 14 meets.
  Make(R"([{"Hours":2,"Gold":1,"UnitConditionType":2,"UnitConditionLevel":3}])");
  Top();
  // The cases run in order against one server, and the order matters: the seventh starts slot 1
  // with unit 14, and the last two depend on it being out. The refusals before it must leave the
  // slot waiting and the unit free.
  struct Case {
    const char* name;
    int64_t no;
    json::array units;
    int64_t code;
  } cases[] = {
      {"the third slot is not open", 3, {14}, 6702},
      {"no slot 4", 4, {14}, 6702},
      {"no unit", 1, {0, 0, 0, 0}, 6701},
      {"five units", 1, {11, 12, 13, 14, 15}, 6701},
      {"a unit not owned", 1, {99}, 6701},
      {"not of the condition's type", 1, {11}, 6701},
      {"meets the condition", 1, {14}, 0},
      {"the slot is out", 1, {14}, 6700},
      {"the unit is out on another slot", 2, {14}, 6701},
  };
  for (const auto& c : cases) EXPECT_EQ(StartCode(c.no, c.units), c.code) << c.name;
  // CompleteSeconds is the whole duration of the offer, 2 x 3600, unlike CompleteRemainSeconds,
  // which runs down with the clock.
  EXPECT_EQ(Slot(Top(), 0).at("CompleteSeconds").as_int64(), 7200);
}

TEST_F(InvestigationServer, InvestigationExchangesToTheLimitAndTheServersOwnExchange) {
  Make();
  // Marks the player's last top at 17:00, the moment the later 6703 check compares the 18:00
  // exchange with.
  Top();
  // Slots 1 and 2 draw on the same daily count: one exchange each uses up both, and the third call
  // is refused.
  EXPECT_EQ(Code("/investigation/lottery", {{"InvestigationNo", 1}}), 0);
  EXPECT_EQ(Code("/investigation/lottery", {{"InvestigationNo", 2}}), 0);
  EXPECT_EQ(Code("/investigation/lottery", {{"InvestigationNo", 1}}), 6704);
  EXPECT_EQ(Top().at("AvailableLotteryNum").as_int64(), 0);
  // 18:00 passed since the last top: 6703 first; the top after it shows the exchange done.
  EXPECT_EQ(Code("/investigation/lottery", {{"InvestigationNo", 1}}, kInvestigationNow + 3700), 6703);
  // +3700 is 18:01:40, 100 s after the exchange, and the next one is at 18:00 tomorrow: 86400 -
  // 100 = 86300 s.
  EXPECT_EQ(Top(kInvestigationNow + 3700).at("AutoLotteryRemainSeconds").as_int64(), 86400 - 100);
  // The server's own exchange does not give the player's exchanges back; once the top is seen the
  // refusal is the daily limit again.
  EXPECT_EQ(Code("/investigation/lottery", {{"InvestigationNo", 1}}, kInvestigationNow + 3700), 6704);
  // The next server day (00:00 UTC+9 is 7 h after 17:00) gives the exchanges back.
  EXPECT_EQ(Top(kInvestigationNow + 7 * 3600).at("AvailableLotteryNum").as_int64(), 2);
  EXPECT_EQ(Code("/investigation/lottery", {{"InvestigationNo", 1}}, kInvestigationNow + 7 * 3600), 0);
}

// An offer whose items are a material pays that material into the holdings, and the reward
// names it (the time-saving items stay as they were).
TEST_F(InvestigationServer, InvestigationItemsOfAMaterialJoinTheHoldings) {
  // Two equal offers, so the result does not depend on which one is drawn.
  Make(
      R"([{"Hours":1,"Gold":500,"ItemNum":2,"ItemType":10,"ItemId":301},{"Hours":1,"Gold":500,"ItemNum":2,"ItemType":10,"ItemId":301}])");
  Top();
  Start(1, {11});
  ApiAnswer a = Answer("/investigation/receive", {{"InvestigationNo", 1}}, kInvestigationNow + 4000);
  ASSERT_EQ(a.info.at("Code").as_int64(), 0);
  const json::array& rewards = a.response.at("RewardList").as_array();
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[1].at("ItemType").as_int64(), 10);
  EXPECT_EQ(rewards[1].at("ItemId").as_int64(), 301);
  EXPECT_EQ(rewards[1].at("Count").as_int64(), 2);
  // The login lists no materials, so the receipt has to create this entry with the 2 items of the
  // offer.
  const json::array& held = a.setInfo.at("UnitUpgradeMaterialList").as_array();
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0].at("UnitUpgradeMaterialId").as_int64(), 301);
  EXPECT_EQ(held[0].at("Count").as_int64(), 2);
  EXPECT_EQ(a.setInfo.at("InvestigationTimesavingItemList").as_array()[0].at("Count").as_int64(), 1);
}

TEST_F(InvestigationServer, InvestigationTimeSavingByItemsAndStones) {
  Make();
  Top();
  EXPECT_EQ(SaveCode(1800, 1, kInvestigationNow), 6705) << "not out";
  Start(1, {11});
  // One hour left: the 3,600 s offer covers it, 5,400 s goes past it.
  EXPECT_EQ(SaveCode(5400, 1, kInvestigationNow), 6707);
  EXPECT_EQ(SaveCode(1000, 1, kInvestigationNow), 1) << "no such offer";
  EXPECT_EQ(SaveCode(3600, 1, kInvestigationNow), 1350) << "two items asked, one held";
  // The refusals above took nothing, so the one item is still there. 3600 - 1800 leaves 1800 s and
  // the slot stays out.
  json::object saved = Save(1800, 1, kInvestigationNow);
  EXPECT_EQ(saved.at("InvestigationInfo").at("Status").as_int64(), 1);
  EXPECT_EQ(saved.at("InvestigationInfo").at("CompleteRemainSeconds").as_int64(), 1800);
  EXPECT_EQ(SaveCode(1800, 1, kInvestigationNow), 1350) << "no item left";
  // Ten stones: all 7 free ones, then 3 paid ones; the rest is covered: complete.
  ApiAnswer a = Answer("/investigation/timesaving", {{"InvestigationNo", 1}, {"TimesavingSeconds", 1800}, {"SpendType", 2}},
                       kInvestigationNow + 10);
  ASSERT_EQ(a.info.at("Code").as_int64(), 0);
  EXPECT_EQ(a.response.at("InvestigationInfo").at("Status").as_int64(), 2);
  EXPECT_EQ(a.setInfo.at("StoneInfo").at("Free").as_int64(), 0);
  EXPECT_EQ(a.setInfo.at("StoneInfo").at("Paid").as_int64(), 2);
  // Status 2 came from the saving alone, since by the clock only 10 s have passed. A slot that is
  // back cannot be shortened again.
  EXPECT_EQ(SaveCode(1800, 2, kInvestigationNow + 10), 6705) << "already back";
}

}  // namespace
}  // namespace Ludra::testserver
