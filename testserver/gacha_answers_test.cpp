/*
 * Runs the gacha answers without a network connection. Each fixture test writes a small root of
 * master tables, gacha and login JSON, installs the handlers on a server over it and calls them
 * with hand-built calls. Results are read from the answer's code and body, from its `setInfo` and
 * from the state line the server printed last. The player's holdings carry on from call to call
 * inside a test, so the order of the draws and the running totals matter. Two further tests run
 * the content tool, on the demo content and on a pool it must refuse.
 */
#include "testserver/gacha_answers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "tools/content/content_builder.h"

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// 17:00 in server time (UTC+9); the server day changes 7 hours later.
constexpr int64_t kGachaT0 = 1'800'000'000;
// 1,800,000,000 falls at 08:00 UTC; seven hours on is 15:00 UTC, which is 00:00 at UTC+9. So this
// is the first second of the new server day, and one second less still belongs to the old one.
constexpr int64_t kGachaMidnight = kGachaT0 + 7 * 3600;

// A root with two open series (1: a common sword of weight 1000 and a rarity-5 one of weight 1,
// rarity 5 guaranteed; 3: one unit) and one that ended (2), and a player with 320 free and 50
// paid stones, 250 friend points, one silver ticket, room for 12 pieces and unit 11 at overdrive 4.
struct GachaServer : ::testing::Test {
  // The process id keeps test processes that run side by side apart. Tests of one process share
  // the path one after another, which is why `TearDown` removes it.
  fs::path root = fs::temp_directory_path() / ("gacha-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  std::shared_ptr<EndpointAnswerState> answers;
  std::vector<std::string> lines;
  int reqs = 0;

  // The files are written before the server is made and the handlers are installed. Each
  // `std::ofstream` is a temporary that closes at the end of its statement, so its text is
  // complete on disk before the next step.
  void SetUp() override {
    fs::create_directories(root / "tables");
    // Series 3 stands first in the table but has the later priority, so a list in table order
    // would fail the priority test. Series 2 ended 100,000,000 seconds before `kGachaT0`.
    std::ofstream(root / "tables" / "master_gacha_series.json")
        << R"([{"series_id":"3","type":"2","priority":"2","series_text":"units","start_date":"0","end_date":"0"},
               {"series_id":"1","type":"1","priority":"1","series_text":"swords","start_date":"0","end_date":"0",
                "fixed_count":"10","fixed_number":"1"},
               {"series_id":"2","type":"1","priority":"0","start_date":"0","end_date":"1700000000"}])";
    std::ofstream(root / "tables" / "master_equipment.json")
        << R"([{"equipment_id":"101","name":"Sword","rarity":"3"},{"equipment_id":"105","name":"Great Sword","rarity":"5"}])";
    std::ofstream(root / "tables" / "master_unit.json")
        << R"([{"unit_id":"11","name":"Al","rarity":"3","character_id":"1011"},{"unit_id":"12","name":"Bel","rarity":"3","character_id":"1012"}])";
    // The arguments follow the order of the JSON fields: id, option, last step, items per draw,
    // cost type, cost value. They are plain integers, so nothing needs escaping.
    auto button = [](int id, int option, int stepMax, int times, int type, int value) {
      return "{\"GachaId\":" + std::to_string(id) + ",\"Option\":" + std::to_string(option) +
             ",\"StepMax\":" + std::to_string(stepMax) + ",\"OneTapSummonTimes\":" + std::to_string(times) +
             ",\"ConsumeType\":" + std::to_string(type) + ",\"ConsumeValue\":" + std::to_string(value) + "}";
    };
    // The tests rely on these costs: types 1 and 2 take stones (2 paid ones alone), 20 friend
    // points, 11 a silver ticket. Options in use are 1 for a daily draw, 2 for a step-up, 3 for a
    // limited number of draws and 10 for a daily free draw.
    std::ofstream(root / "gacha.json")
        << R"({"seed":7,"tutorialRetry":{"GachaId":31},"series":[{"SeriesId":1,"TypeValue":2,"GuaranteedRarity":5,)"
        << R"("Pool":[{"ItemType":3,"ItemId":101,"Weight":1000},{"ItemType":3,"ItemId":105,"Weight":1}],"ButtonList":[)"
        << button(11, 0, 0, 1, 1, 30) << "," << button(12, 0, 0, 10, 1, 300) << "," << button(13, 1, 0, 1, 2, 10) << ","
        << button(14, 2, 2, 1, 1, 5) << "," << button(15, 3, 1, 1, 1, 5) << "," << button(16, 0, 0, 1, 20, 200) << ","
        << button(17, 0, 0, 1, 11, 1) << "," << button(18, 10, 1, 1, 1, 30) << "," << button(19, 0, 0, 1, 2, 100) << "]},"
        << R"({"SeriesId":2,"Pool":[{"ItemType":3,"ItemId":101,"Weight":1}],"ButtonList":[)" << button(21, 0, 0, 1, 1, 1) << "]},"
        << R"({"SeriesId":3,"Pool":[{"ItemType":2,"ItemId":11,"Weight":1}],"ButtonList":[)" << button(31, 0, 0, 1, 1, 1)
        << "]}]}";
    std::ofstream(root / "login.json")
        << R"({"PlayerInfo":{"Money":1000,"FriendPoint":250,"EquipmentLimit":12},"StoneInfo":{"Paid":50,"Free":320},)"
        << R"("GachaTicketList":[{"GachaTicketId":2,"Count":1}],"EquipmentList":[],)"
        << R"("UnitList":[{"UnitId":11,"Level":1,"Luck":4,"OverDriveLevel":4}]})";
    ServerOptions options;
    options.root = root.string();
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    // The gacha handlers work on the state this call returns, so it has to come first. The fixture
    // keeps the pointer to read the draw counter.
    answers = InstallEndpointAnswers(*server);
    InstallGachaAnswers(*server, answers);
  }
  void TearDown() override { fs::remove_all(root); }

  // Looks the handler up by its path and calls it in this thread, with a fixed session and the
  // server time the test chooses. Day changes therefore need no waiting.
  ApiAnswer Call(const std::string& path, json::object body, int64_t time = kGachaT0, std::string reqId = {}) {
    ApiCall call;
    call.path = path;
    // The text is made before the next line moves `body` away; the other order would serialize a
    // moved-from object.
    call.json = json::serialize(body);
    call.body = std::move(body);
    call.session = SessionInfo{"token", "key", "salt", "100000001", ""};
    // Without a given id each call gets a fresh one, "req-1", "req-2" and so on. Two calls with
    // equal ids would count as a re-send and draw once.
    call.httpReqId = reqId.empty() ? "req-" + std::to_string(++reqs) : reqId;
    call.serverTime = time;
    call.server = server.get();
    return server->Handler(path)(call);
  }
  ApiAnswer Summon(int gachaId, int64_t time = kGachaT0, std::string reqId = {}) {
    return Call("/gacha/summon", {{"GachaId", gachaId}}, time, std::move(reqId));
  }
  static int64_t Code(const ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); }
  // Returns a reference into the answer, so the caller has to keep the answer in a variable while
  // it reads the items.
  static const json::array& Items(const ApiAnswer& a) { return a.response.as_object().at("GachaResult").as_array(); }
  // Returns a copy, so it may be called on a temporary answer. For an unlisted button the object
  // is empty and the caller's `at` throws, which fails the test.
  static json::object ButtonOf(const ApiAnswer& list, int gachaId) {
    for (const auto& g : list.response.as_object().at("GachaList").as_array())
      for (const auto& b : g.as_object().at("ButtonList").as_array())
        if (b.as_object().at("GachaId").as_int64() == gachaId) return b.as_object();
    return {};
  }
  bool LastLineHas(const std::string& part) const { return !lines.empty() && lines.back().find(part) != std::string::npos; }
};

TEST_F(GachaServer, ListsTheOpenSeriesByPriorityWithTheirButtons) {
  ApiAnswer list = Call("/gacha/list", {});
  ASSERT_EQ(Code(list), 0);
  const auto& gachas = list.response.as_object().at("GachaList").as_array();
  ASSERT_EQ(gachas.size(), 2u) << "the ended series is not listed";
  EXPECT_EQ(gachas[0].as_object().at("SeriesId").as_int64(), 1);
  EXPECT_EQ(gachas[0].as_object().at("FixedCount").as_int64(), 10);
  EXPECT_EQ(gachas[0].as_object().at("SeriesText").as_string(), "swords");
  EXPECT_EQ(gachas[1].as_object().at("SeriesId").as_int64(), 3);
  EXPECT_EQ(ButtonOf(list, 14).at("Step").as_int64(), 1);
  EXPECT_EQ(ButtonOf(list, 13).at("TodaySummon").as_int64(), 0);
  // Series 2 still has button 21 in gacha.json, so this refusal comes from the period and not from
  // a missing button.
  EXPECT_EQ(Code(Summon(21)), 1501) << "out of its period";
  EXPECT_EQ(Code(Summon(99)), 1501) << "no such gacha";
}

// The tutorial's list holds only the gacha of its retry button, with that button alone, and the
// retry draw's answer offers the same button again.
TEST_F(GachaServer, TheTutorialListsOnlyItsRetryGachaAndItsDrawOffersTheSameButton) {
  ApiAnswer list = Call("/tutorial/gachalist", {});
  const json::array& gachas = list.response.as_object().at("GachaList").as_array();
  ASSERT_EQ(gachas.size(), 1u);
  EXPECT_EQ(gachas[0].as_object().at("SeriesId").as_int64(), 3);
  const json::array& buttons = gachas[0].as_object().at("ButtonList").as_array();
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].as_object().at("GachaId").as_int64(), 31);
  ApiAnswer draw = Call("/tutorial/tryretrygacha", {});
  EXPECT_EQ(draw.response.as_object().at("RetryButtonInfo").as_object().at("GachaId").as_int64(), 31);
}

TEST_F(GachaServer, TenDrawHoldsTheGuaranteedRarityAndChargesFreeStonesFirst) {
  ApiAnswer a = Summon(12);
  ASSERT_EQ(Code(a), 0);
  const auto& items = Items(a);
  ASSERT_EQ(items.size(), 10u);
  int great = 0;
  for (const auto& i : items) great += i.as_object().at("ItemId").as_int64() == 105;
  // By weight alone a rarity-5 sword has a chance of 1 in 1001 per item, about 1% over ten items.
  // So this check in practice rests on the guarantee.
  EXPECT_GE(great, 1) << "weights 1000:1 and the guarantee";
  EXPECT_EQ(items[0].as_object().at("IsNew").as_int64(), 1);
  EXPECT_EQ(a.setInfo.as_object().at("EquipmentList").as_array().size(), 10u);
  const auto& piece = a.setInfo.as_object().at("EquipmentList").as_array()[0].as_object();
  EXPECT_EQ(piece.at("Level").as_int64(), 1);
  EXPECT_EQ(piece.at("LimitBreak").as_int64(), 1);
  EXPECT_TRUE(LastLineHas("Free=20 Paid=50")) << lines.back();
  EXPECT_TRUE(LastLineHas("EquipmentCount=10"));
  EXPECT_TRUE(LastLineHas("Great Sword"));

  // This is the eleventh piece; the daily draw below brings the twelfth.
  ASSERT_EQ(Code(Summon(11)), 0);  // 30: the last 20 free stones, then 10 paid
  EXPECT_TRUE(LastLineHas("Free=0 Paid=40")) << lines.back();
  EXPECT_EQ(Code(Summon(19)), 1303) << "100 paid stones asked, 40 held";
  EXPECT_TRUE(LastLineHas("Free=0 Paid=40")) << "a refusal charges nothing";
  ASSERT_EQ(Code(Summon(13)), 0);  // the daily paid draw
  // The daily draw left 30 paid stones, just the price of this button. The stones would do, so the
  // refusal can come from nothing but the equipment limit.
  EXPECT_EQ(Code(Summon(11)), 1506) << "12 pieces held at a limit of 12";
}

TEST_F(GachaServer, DailyDrawComesBackAtMidnightServerTime) {
  ASSERT_EQ(Code(Summon(13)), 0);
  EXPECT_EQ(ButtonOf(Call("/gacha/list", {}), 13).at("TodaySummon").as_int64(), 1);
  // The last second of the old server day: ten hours or so of play do not matter, the date does.
  EXPECT_EQ(Code(Summon(13, kGachaMidnight - 1)), 1502);
  EXPECT_EQ(ButtonOf(Call("/gacha/list", {}, kGachaMidnight), 13).at("TodaySummon").as_int64(), 0);
  EXPECT_EQ(Code(Summon(13, kGachaMidnight)), 0);
  // A free daily draw: free once a day, then at its price.
  ASSERT_EQ(Code(Summon(18)), 0);
  // Button 13 took 10 paid stones on each of two days, 50 - 20 = 30, and this draw was free.
  // Button 18 keeps its own day, so the earlier draw of button 13 at midnight does not use it up.
  EXPECT_TRUE(LastLineHas("Free=320 Paid=30")) << lines.back();
  ASSERT_EQ(Code(Summon(18)), 0);
  EXPECT_TRUE(LastLineHas("Free=290 Paid=30")) << lines.back();
  ASSERT_EQ(Code(Summon(18, kGachaMidnight)), 0);
  EXPECT_TRUE(LastLineHas("Free=290 Paid=30")) << "free again on the next day";
}

TEST_F(GachaServer, StepsWrapAndLimitsHold) {
  EXPECT_EQ(Code(Summon(14)), 0);
  // The button has two steps: the first draw moves it from 1 to 2, the second wraps it back to 1.
  EXPECT_EQ(ButtonOf(Call("/gacha/list", {}), 14).at("Step").as_int64(), 2);
  EXPECT_EQ(Code(Summon(14)), 0);
  EXPECT_EQ(ButtonOf(Call("/gacha/list", {}), 14).at("Step").as_int64(), 1) << "after the last step";

  EXPECT_EQ(Code(Summon(15)), 0);
  EXPECT_EQ(Code(Summon(15)), 1507) << "one draw allowed";
  // A limited button does not advance as a step-up does; its step still reads 1 after the draw and
  // the refusal.
  EXPECT_EQ(ButtonOf(Call("/gacha/list", {}), 15).at("Step").as_int64(), 1);

  EXPECT_EQ(Code(Summon(16)), 0);
  // 250 - 200 = 50, too few for a second draw at 200.
  EXPECT_TRUE(LastLineHas("FriendPoint=50"));
  EXPECT_EQ(Code(Summon(16)), 1505) << "friend points short";

  ApiAnswer ticket = Summon(17);
  ASSERT_EQ(Code(ticket), 0);
  const auto& t = ticket.setInfo.as_object().at("GachaTicketList").as_array()[0].as_object();
  EXPECT_EQ(t.at("GachaTicketId").as_int64(), 2) << "a silver ticket";
  // The used-up ticket is sent as a row with count 0 instead of being left out.
  EXPECT_EQ(t.at("Count").as_int64(), 0);
  EXPECT_EQ(Code(Summon(17)), 1505) << "no ticket left";
}

TEST_F(GachaServer, DuplicateUnitsRiseToOverdriveFiveThenGiveCrystals) {
  // Unit 11 is the whole pool of this series, so each draw is a duplicate of the unit the player
  // holds. The first lifts overdrive from 4 to 5 and luck from 4 to 5.
  ApiAnswer first = Summon(31);
  ASSERT_EQ(Code(first), 0);
  const auto& up = Items(first)[0].as_object();
  EXPECT_EQ(up.at("IsNew").as_int64(), 0);
  EXPECT_EQ(up.at("TotalBeforeOverDriveLevel").as_int64(), 4);
  EXPECT_EQ(up.at("TotalUpOverDriveLevel").as_int64(), 5);
  EXPECT_EQ(up.at("TotalUpLuck").as_int64(), 5);
  EXPECT_EQ(first.setInfo.as_object().at("UnitList").as_array()[0].as_object().at("OverDriveLevel").as_int64(), 5);
  ApiAnswer second = Summon(31);
  ASSERT_EQ(Code(second), 0);
  const auto& crystal = Items(second)[0].as_object();
  EXPECT_EQ(crystal.at("UnitLimitBreakCrystalId").as_int64(), 11);
  // The level stays at 5 in the crystal case: 5 is the limit and the crystal takes the place of a
  // sixth level.
  EXPECT_EQ(crystal.at("TotalUpOverDriveLevel").as_int64(), 5);
}

TEST_F(GachaServer, AResentDrawIsAnsweredOnceAndChargedOnce) {
  ApiAnswer a = Summon(11, kGachaT0, "same-id");
  ApiAnswer again = Summon(11, kGachaT0, "same-id");
  EXPECT_EQ(json::serialize(a.response), json::serialize(again.response));
  EXPECT_EQ(answers->draws.load(), 1);
  EXPECT_TRUE(LastLineHas("Free=290 Paid=50"));
  // Equal answers alone could come from two equal draws. The draw counter, the single charge of 30
  // and this single state line show that the second call drew nothing.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("state: gacha"); }), 1);
}

TEST(GachaDemoContent, TheDemoPlayerDrawsTenFromTheStoneGacha) {
  const fs::path root = fs::temp_directory_path() / ("gacha-demo-" + std::to_string(::getpid()));
  content::BuildContent(LUDRA_DEMO_CONTENT, root.string());
  ServerOptions options;
  options.root = root.string();
  // Declared before the server because the print callback holds a reference to it; locals are
  // destroyed in reverse order, so the lines outlive the server.
  std::vector<std::string> lines;
  options.printLine = [&lines](const std::string& line) { lines.push_back(line); };
  LoopbackServer server(options);
  auto answers = InstallEndpointAnswers(server);
  InstallGachaAnswers(server, answers);
  ApiCall call;
  call.path = "/gacha/summon";
  call.body = {{"GachaId", 110}};
  call.json = json::serialize(call.body);
  call.session = SessionInfo{"token", "key", "salt", "100000001", ""};
  call.httpReqId = "demo-1";
  call.serverTime = kGachaT0;
  call.server = &server;
  ApiAnswer a = server.Handler("/gacha/summon")(call);
  ASSERT_EQ(a.info.at("Code").to_number<int64_t>(), 0) << (lines.empty() ? "" : lines.back());
  EXPECT_EQ(a.response.as_object().at("GachaResult").as_array().size(), 10u);
  ASSERT_FALSE(lines.empty());
  // The totals follow from the demo content's login and the price of gacha 110, so a change to
  // either there has to be followed here.
  EXPECT_NE(lines.back().find("Free=2700 Paid=500 Money=200000"), std::string::npos) << lines.back();
  EXPECT_NE(lines.back().find("EquipmentCount=40"), std::string::npos) << lines.back();
  fs::remove_all(root);
}

TEST(GachaDemoContent, APoolItemWithoutAMasterRowStopsTheContentTool) {
  const fs::path folder = fs::temp_directory_path() / ("gacha-bad-content-" + std::to_string(::getpid()));
  fs::create_directories(folder / "master");
  std::ofstream(folder / "master" / "master_equipment.csv") << "equipment_id,name,rarity\n1001,Sword,1\n";
  std::ofstream(folder / "content.json")
      << R"({"gacha":{"series":[{"SeriesId":1,"Pool":[{"ItemType":3,"ItemId":1001,"Weight":1},{"ItemType":3,"ItemId":4242,"Weight":1}]}]}})";
  try {
    content::BuildContent(folder.string(), (folder / "root").string());
    // A non-fatal failure, so the folder is still removed at the end.
    ADD_FAILURE() << "the content was built";
  } catch (const std::runtime_error& e) {
    // The message has to name the item id, so that whoever edits the content can find the bad pool
    // row. Item 1001 has a master row and must not be the cause.
    EXPECT_NE(std::string(e.what()).find("4242"), std::string::npos) << e.what();
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace Ludra::testserver
