/*
 * These tests run the shop answers against small JSON tables written to a temporary directory and
 * check the replies, the player's holdings and the printed state lines. The `ShopServer` fixture
 * builds a new server for each test, so purchases add up within a test but not between tests. Time
 * is a parameter of the calls rather than the clock, so a sale edge can be hit to the second. The
 * exchange ticket test stands apart with its own tables and server, because it needs other
 * holdings.
 */
#include "testserver/shop_answers.h"
#include "testserver/handler_call.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// Sales are tested at this second and the one after, so the server-time texts in the table must
// match it: 17:00:00 at UTC+9 is 08:00:00 UTC. If this value moves, the dates of packages 21, 40
// and 41 have to move with it.
constexpr int64_t kShopNow = 1'800'000'000;  // 2027-01-15 17:00:00 of server time (UTC+9)

// A root with ten packages: two recommended (one limited to 2), a gold pack limited to one, a
// paid-stone pack, a gold pack ending a second from now, a stamina pack, one not on sale yet, one
// whose sale ended, one with a broken date and a real-money stone pack; the player holds 1000 gold, 120 free and 50 paid stones.
struct ShopServer : ::testing::Test {
  // The process id keeps test processes running side by side out of each other's files. Tests
  // within one process share the path, which is why `TearDown` removes it.
  fs::path root = fs::temp_directory_path() / ("shop-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  std::vector<std::string> lines;

  void SetUp() override {
    fs::create_directories(root / "tables");
    // Numbers are written as strings in the table, while the tests read integers back from the
    // answers. Rows leave out columns on purpose: 30 to 50 have no `priority`, and most have no
    // `recommend` or dates.
    std::ofstream(root / "tables" / "master_shop_package.json") << R"([
      {"shop_package_id":"10","name":"Starter","category":"1","money_type":"5","price":"100","limit_buy":"2","recommend":"1","priority":"2"},
      {"shop_package_id":"11","name":"Weekly","category":"2","money_type":"5","price":"30","limit_buy":"0","recommend":"1","priority":"1"},
      {"shop_package_id":"12","name":"Once","category":"1","money_type":"2","price":"10","limit_buy":"1","priority":"3"},
      {"shop_package_id":"20","name":"Paid pack","category":"1","money_type":"4","price":"60","limit_buy":"0","priority":"5"},
      {"shop_package_id":"21","name":"Gold pack","category":"5","money_type":"2","price":"600","limit_buy":"0","priority":"4",
       "sell_end_date":"2027-01-15 17:00:01"},
      {"shop_package_id":"30","name":"Stamina","category":"4","money_type":"5","price":"50","limit_buy":"0"},
      {"shop_package_id":"40","name":"Later","category":"1","money_type":"5","price":"1","sell_start_date":"2027/01/15 17:00:01"},
      {"shop_package_id":"41","name":"Over","category":"1","money_type":"5","price":"1","sell_end_date":"1800000000"},
      {"shop_package_id":"42","name":"Broken","category":"1","money_type":"5","price":"1","sell_end_date":"soon"},
      {"shop_package_id":"50","name":"Stones","category":"3","money_type":"1","price":"120","limit_buy":"0"}])";
    // Package 50 is the one package with a store product here, and `stones-120` is the id the
    // purchase registration test expects to be known.
    std::ofstream(root / "tables" / "master_shop_google_play.json")
        << R"([{"shop_google_play_id":"1","shop_package_id":"50","product_id":"stones-120"}])";
    // The adjacent raw strings join into one JSON text. Item 41 is listed with a count of 0 so
    // that the stamina test can tell a used-up item from one that is held.
    std::ofstream(root / "login.json") << R"({"PlayerInfo":{"Money":1000},"StoneInfo":{"Paid":50,"Free":120},)"
                                       << R"("StaminaItemList":[{"StaminaItemId":42,"Count":2},{"StaminaItemId":41,"Count":0}]})";
    ServerOptions options;
    options.root = root.string();
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    // The inner call runs first and returns the state that the shop answers are then given, so
    // both sets of handlers work on the same holdings.
    InstallShopAnswers(*server, InstallEndpointAnswers(*server));
  }
  void TearDown() override { fs::remove_all(root); }

  // The same player code goes with each call, so one purchase leaves its mark on the next. A test
  // that needs another player calls `CallHandler` directly.
  ApiAnswer Call(const std::string& path, json::object body, int64_t now = kShopNow) {
    return CallHandler(*server, path, std::move(body), now, "100000001");
  }
  ApiAnswer Buy(int64_t id, int64_t now = kShopNow) { return Call("/shop/buypackage", {{"ShopPackageId", id}}, now); }
  static int64_t Code(const ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); }
  // The ids keep the order of the list, so comparing the result with a vector checks the sorting
  // as well as which packages are present.
  static std::vector<int64_t> Ids(const json::value& list) {
    std::vector<int64_t> ids;
    for (const auto& p : list.as_array()) ids.push_back(p.as_object().at("ShopPackageId").as_int64());
    return ids;
  }
  json::object Top(int64_t now = kShopNow) { return Call("/shop/topnew", {}, now).response.as_object(); }
  // The result refers into `list`, so the caller must keep the answer in a variable for as long as
  // it uses the package. A missing id throws, which fails the test with the id in the message.
  static const json::object& Package(const json::value& list, int64_t id) {
    for (const auto& p : list.as_array())
      if (p.as_object().at("ShopPackageId").as_int64() == id) return p.as_object();
    throw std::runtime_error("no package " + std::to_string(id));
  }
};

TEST(ShopPackageDate, ReadsUnixSecondsAndServerTimeTextsAndRefusesTheRest) {
  // An empty text and the epoch itself, 09:00 on 1 January 1970 at UTC+9, both give 0. The refused
  // ones cover a month 13, a 29 February outside a leap year, a missing time, mixed separators and
  // trailing text. The 2028 row is a real leap day: 09:00 server time is midnight UTC, 1835395200.
  const std::pair<const char*, int64_t> cases[] = {
      {"", 0},
      {"1800000000", 1'800'000'000},
      {"2027-01-15 17:00:00", 1'800'000'000},
      {"2027/01/15 17:00:00", 1'800'000'000},
      {"1970-01-01 09:00:00", 0},
      {"soon", -1},
      {"2027-13-01 00:00:00", -1},
      {"2027-02-29 00:00:00", -1},
      {"2028-02-29 09:00:00", 1'835'395'200},
      {"2027-01-15", -1},
      {"2027-01/15 17:00:00", -1},
      {"2027-01-15 17:00:00Z", -1},
  };
  for (const auto& [text, unix] : cases) EXPECT_EQ(ShopPackageDate(text), unix) << text;
}

TEST_F(ShopServer, TheTopListsThePackagesOnSaleByGroupAndPriority) {
  json::object top = Top();
  // Package 11 has priority 1 and 10 has priority 2, so the higher id comes first.
  EXPECT_EQ(Ids(top.at("RecommendInfo").as_object().at("ShopPackageList")), (std::vector<int64_t>{11, 10}));
  // Priorities 3, 4 and 5 give this order. Left out are stamina 30, package 40 that starts a
  // second later, 41 whose end equals now, and 42 with its unreadable date.
  EXPECT_EQ(Ids(top.at("PackInfo").as_object().at("ShopPackageList")), (std::vector<int64_t>{12, 21, 20}));
  EXPECT_EQ(Ids(top.at("StoneList")), (std::vector<int64_t>{50}));
  EXPECT_EQ(Ids(Call("/shop/paymentstonelist", {}).response.as_object().at("StoneList")), (std::vector<int64_t>{50}));
  const json::object& starter = Package(top.at("RecommendInfo").as_object().at("ShopPackageList"), 10);
  EXPECT_EQ(starter.at("LimitBuy").as_int64(), 2);
  EXPECT_EQ(starter.at("LimitBuyRemain").as_int64(), 2);
  EXPECT_EQ(starter.at("Price").as_int64(), 100);
  EXPECT_EQ(starter.at("MoneyType").as_int64(), 5);
  EXPECT_EQ(Package(top.at("PackInfo").as_object().at("ShopPackageList"), 21).at("EndTime").as_int64(), kShopNow + 1);
  // A second later the gold pack's sale is over; the one starting then is on.
  json::object later = Top(kShopNow + 1);
  // Both edges fall on this second: an end equal to now closes package 21, while a start equal to
  // now opens 40. Package 40 has no `priority` and sorts ahead of 12, whose priority is 3.
  EXPECT_EQ(Ids(later.at("PackInfo").as_object().at("ShopPackageList")), (std::vector<int64_t>{40, 12, 20}));
}

// The steps depend on each other, since each purchase starts from what the last one left. Stones
// go from 120 free and 50 paid to 20 and 50, then to 0 and 40; gold goes from 1000 to 400.
// Changing a price in the table shifts all later expectations.
TEST_F(ShopServer, APurchaseIsChargedCountedAndRefusedOnceSoldOutOverOrShort) {
  // 100 stones: the 120 free ones first.
  ApiAnswer first = Buy(10);
  ASSERT_EQ(Code(first), 0);
  EXPECT_EQ(first.setInfo.as_object().at("StoneInfo").as_object().at("Free").as_int64(), 20);
  EXPECT_EQ(first.setInfo.as_object().at("StoneInfo").as_object().at("Paid").as_int64(), 50);
  EXPECT_NE(lines.back().find("state: shop"), std::string::npos) << lines.back();
  EXPECT_NE(lines.back().find("LimitBuyRemain=1"), std::string::npos) << lines.back();
  // The second: 20 free and 50 paid do not cover 100.
  EXPECT_EQ(Code(Buy(10)), 1303);
  // 30: 20 free, then 10 paid.
  ApiAnswer weekly = Buy(11);
  ASSERT_EQ(Code(weekly), 0);
  EXPECT_EQ(weekly.setInfo.as_object().at("StoneInfo").as_object().at("Free").as_int64(), 0);
  EXPECT_EQ(weekly.setInfo.as_object().at("StoneInfo").as_object().at("Paid").as_int64(), 40);
  // Paid stones only: 40 do not cover 60; gold: 600 of 1000.
  EXPECT_EQ(Code(Buy(20)), 1303);
  ApiAnswer gold = Buy(21);
  ASSERT_EQ(Code(gold), 0);
  EXPECT_EQ(gold.setInfo.as_object().at("PlayerInfo").as_object().at("Money").as_int64(), 400);

  // In order: an end equal to now, a start one second ahead, a date that cannot be read, a package
  // for real money and an id with no row.
  const std::pair<int64_t, int64_t> refusals[] = {{41, 1300}, {40, 1300}, {42, 1300}, {50, 1}, {999, 1}};
  for (const auto& [id, code] : refusals) EXPECT_EQ(Code(Buy(id)), code) << id;
  // The 400 gold left would not cover the price of 600 either, so this code also shows that the
  // sale dates are judged before the price.
  EXPECT_EQ(Code(Buy(21, kShopNow + 1)), 1300) << "its sale ended at 17:00:01";
}

TEST_F(ShopServer, ALimitedPackageSellsOutAndTheTopShowsNoneLeft) {
  ASSERT_EQ(Code(Buy(12)), 0);
  EXPECT_EQ(Code(Buy(12)), 1310);
  json::object top = Top();
  // A sold-out package stays in the list with 0 left instead of disappearing from it.
  EXPECT_EQ(Package(top.at("PackInfo").as_object().at("ShopPackageList"), 12).at("LimitBuyRemain").as_int64(), 0);
  EXPECT_EQ(top.at("RecommendInfo").as_object().at("ShopPackageList").as_array().size(), 2u);
  // The refusal charged nothing: 1000 − 10.
  EXPECT_EQ(Buy(21).setInfo.as_object().at("PlayerInfo").as_object().at("Money").as_int64(), 390);
}

TEST_F(ShopServer, APurchaseIsRegisteredOnlyForAProductTheStoreSells) {
  ApiAnswer known = Call("/purchase/androidregister", {{"ProductId", "stones-120"}});
  EXPECT_EQ(Code(known), 0);
  EXPECT_FALSE(known.response.as_object().at("PurchaseTransactionId").as_string().empty());
  ApiAnswer unknown = Call("/purchase/androidregister", {{"ProductId", "stones-999"}});
  EXPECT_EQ(Code(unknown), 1309);
  EXPECT_EQ(lines.back(), "state: shop purchase=refused unknown-product");
}

TEST_F(ShopServer, TheAgeRangeAnsweredIsKeptAndHandedBackAtEveryLogin) {
  // The same `ClientId` is sent at each login, and the moment is passed in so that a later login
  // can be told apart from the time of the age answer.
  auto login = [this](int64_t now) {
    return CallHandler(*server, "/manage/login", {{"ClientId", "client-age"}}, now, "").response.as_object();
  };
  // The code is copied into a string because the login object it comes from is a temporary that
  // ends with this statement.
  const std::string player(login(kShopNow).at("PlayerCode").as_string());
  auto setAge = [&](json::value age, int64_t now) {
    return CallHandler(*server, "/shop/setage", {{"AgeType", age}}, now, player);
  };
  EXPECT_FALSE(login(kShopNow).at("PlayerInfo").as_object().contains("AgeType")) << "never answered: the login's own";
  // Only the three ranges are ages; a refusal keeps nothing.
  for (json::value bad : {json::value(0), json::value(4), json::value(99), json::value(-1)}) {
    EXPECT_EQ(Code(setAge(bad, kShopNow)), 1312) << json::serialize(bad);
    EXPECT_FALSE(login(kShopNow).at("PlayerInfo").as_object().contains("AgeType")) << json::serialize(bad);
  }
  ApiAnswer set = setAge(2, kShopNow);
  ASSERT_EQ(Code(set), 0);
  const json::object& info = set.setInfo.as_object().at("PlayerInfo").as_object();
  EXPECT_EQ(info.at("AgeType").as_int64(), 2);
  EXPECT_EQ(info.at("AgeTypeLastConfirm").as_int64(), kShopNow);
  EXPECT_EQ(lines.back(), "state: shop Action=setage AgeType=2 AgeTypeLastConfirm=1800000000");
  // A later answer replaces it with its own time; each login hands the last one back.
  ASSERT_EQ(Code(setAge(3, kShopNow + 86400 * 40)), 0);
  const json::object next = login(kShopNow + 86400 * 41).at("PlayerInfo").as_object();
  EXPECT_EQ(next.at("AgeType").as_int64(), 3);
  EXPECT_EQ(next.at("AgeTypeLastConfirm").as_int64(), kShopNow + 86400 * 40);
  EXPECT_EQ(next.at("Money").as_int64(), 1000) << "the rest of the login stands";
}

TEST_F(ShopServer, TheStaminaListHoldsTheItemsHeld) {
  const json::array list = Call("/shop/staminanew", {}).response.as_object().at("ShopStaminaItemList").as_array();
  ASSERT_EQ(list.size(), 1u) << "item 41 is used up";
  EXPECT_EQ(list[0].at("StaminaItemId").as_int64(), 42);
  EXPECT_EQ(list[0].at("Count").as_int64(), 2);
}

// Ticket 6 offers unit 101 and equipment 201; the player holds one ticket and unit 101 at
// overdrive level 5.
TEST(ExchangeTicketServer, ATicketBuysOneOfItsChoicesOnceAndRefusesTheRest) {
  const fs::path root = fs::temp_directory_path() / ("exchange-ticket-answers-" + std::to_string(::getpid()));
  fs::create_directories(root / "tables");
  std::ofstream(root / "tables" / "master_exchange_ticket_reward.json")
      << R"([{"exchange_ticket_id":"6","item_type":"2","item_id":"101"},{"exchange_ticket_id":"6","item_type":"3","item_id":"201"}])";
  std::ofstream(root / "login.json") << R"({"ExchangeTicketList":[{"ExchangeTicketId":6,"Count":1}],)"
                                     << R"("UnitList":[{"UnitId":101,"Luck":20,"OverDriveLevel":5}]})";
  // Declared before the server, so it is destroyed after it and the reference held by `printLine`
  // stays valid for the server's whole life.
  std::vector<std::string> lines;
  ServerOptions options;
  options.root = root.string();
  options.printLine = [&lines](const std::string& line) { lines.push_back(line); };
  LoopbackServer server(options);
  InstallShopAnswers(server, InstallEndpointAnswers(server));
  auto exchange = [&](int64_t ticket, int64_t type, int64_t id) {
    return CallHandler(server, "/exchangeticket/exchange", {{"ItemType", type}, {"ItemId", id}, {"ExchangeTicketId", ticket}},
                       kShopNow, "100000001");
  };
  auto code = [](const ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); };

  // Both refusals come before the one successful exchange. As the player holds a single ticket,
  // that success also proves that a refused call spends nothing.
  EXPECT_EQ(code(exchange(6, 2, 102)), 1) << "not one of the ticket's choices";
  EXPECT_EQ(code(exchange(7, 2, 101)), 1) << "an unknown ticket";
  const ApiAnswer got = exchange(6, 2, 101);
  ASSERT_EQ(code(got), 0);
  const auto& item = got.response.as_object().at("ExchangeResult").as_array().at(0).as_object();
  EXPECT_EQ(item.at("ItemId").as_int64(), 101);
  EXPECT_EQ(item.at("IsNew").as_int64(), 0);
  EXPECT_EQ(item.at("UnitLimitBreakCrystalId").as_int64(), 101) << "a copy at overdrive level 5 gives its crystal";
  EXPECT_EQ(item.at("TotalUpOverDriveLevel").as_int64(), 5);
  EXPECT_FALSE(item.contains("IsSpecialFrame"));
  EXPECT_EQ(got.setInfo.as_object().at("ExchangeTicketList").as_array().at(0).as_object().at("Count").as_int64(), 0);
  EXPECT_FALSE(got.setInfo.as_object().contains("UnitList")) << "the unit itself did not change";
  // Equipment 201 is a valid choice for ticket 6, so the count of 0 is what refuses this call.
  EXPECT_EQ(code(exchange(6, 3, 201)), 1) << "no ticket left";
  // Exactly one such line must be printed: the three refusals must not report an exchange, and the
  // successful one must not report it twice.
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& l) {
                      return l.find("Action=exchangeticket ExchangeTicketId=6 ItemType=2 ItemId=101 TicketsLeft=0 IsNew=0") !=
                             std::string::npos;
                    }),
      1);
  fs::remove_all(root);
}

}  // namespace
}  // namespace Ludra::testserver
