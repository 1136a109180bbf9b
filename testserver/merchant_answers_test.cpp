// The merchant answers on one player's kept holdings: the day's lineup with its date, end and
// purchases, a purchase with each refusal, and the day turning at 00:00 UTC+9.
#include "testserver/merchant_answers.h"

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

constexpr int64_t kMerchantFriday = 1'800'000'000;                 // Friday 2027-01-15 17:00:00 server time
constexpr int64_t kMerchantSaturday = kMerchantFriday + 7 * 3600;  // Saturday 2027-01-16 00:00:00

// Merchant 16 sells entry 1 (300 gold: 5 × limit-break material 1004 and 100 gold), entry 2 (VIP
// only) and entry 3 (5000 gold). The player holds 1000 gold.
struct MerchantServer : ::testing::Test {
  // The process id keeps test processes that run at the same time out of each other's files.
  fs::path root = fs::temp_directory_path() / ("merchant-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  std::vector<std::string> lines;

  // Virtual so that a derived fixture can bring its own lineups. It is called from SetUp and not
  // from a constructor, where the override would not be reached yet.
  virtual std::string HomeJson() const {
    return R"({"top":{"MerchantInfo":{"Date":0,"LimitTime":0,"MerchantCharacterId":16,"LineupList":[
      {"PackId":1,"Price":300,"VipPrice":200,"VipOnly":0,"SortId":1,"Recommended":1,"Purchased":0,"DescriptionId":0,
       "ItemList":[{"ItemType":11,"ItemId":1004,"Count":5},{"ItemType":4,"ItemId":0,"Count":100}]},
      {"PackId":2,"Price":10,"VipPrice":0,"VipOnly":1,"SortId":2,"Recommended":0,"Purchased":0,"DescriptionId":0,"ItemList":[]},
      {"PackId":3,"Price":5000,"VipPrice":0,"VipOnly":0,"SortId":3,"Recommended":0,"Purchased":0,"DescriptionId":0,"ItemList":[]}]}}})";
  }
  // Both files must be written before the answers are installed, because the installation reads
  // home.json at once. The streams are temporaries, so each file is flushed and closed at the end
  // of its own statement.
  void SetUp() override {
    fs::create_directories(root);
    std::ofstream(root / "home.json") << HomeJson();
    std::ofstream(root / "login.json") << R"({"PlayerInfo":{"Money":1000}})";
    ServerOptions options;
    options.root = root.string();
    // Collects the printed state lines, so a test can check what a purchase reported through
    // lines.back() right after the call.
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    InstallShopAnswers(*server, InstallEndpointAnswers(*server));
  }
  void TearDown() override { fs::remove_all(root); }

  // Every call uses the same player code, so money, purchases and a started trial carry over from
  // one call to the next within a test.
  ApiAnswer Call(const std::string& path, json::object body, int64_t now) {
    return CallHandler(*server, path, std::move(body), now, "100000001");
  }
  json::object Merchant(int64_t now) { return Call("/mypage/top", {}, now).response.as_object().at("MerchantInfo").as_object(); }
  // The date sent and the time of the call are separate, which lets a test send Friday's date
  // after Saturday has begun.
  ApiAnswer Buy(int64_t date, int64_t sortId, int64_t now = kMerchantFriday) {
    return Call("/merchant/buy", {{"Date", date}, {"SortId", sortId}}, now);
  }
  static int64_t Code(const ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); }
  static int64_t Purchased(const json::object& merchant, size_t index) {
    return merchant.at("LineupList").as_array().at(index).as_object().at("Purchased").as_int64();
  }
};

TEST_F(MerchantServer, TheLineupOfTheServerDayEndsAtItsMidnight) {
  const json::object m = Merchant(kMerchantFriday);
  EXPECT_EQ(m.at("Date").as_int64(), 20270115);
  EXPECT_EQ(m.at("LimitTime").as_int64(), kMerchantSaturday);
  EXPECT_EQ(m.at("MerchantCharacterId").as_int64(), 16);
  ASSERT_EQ(m.at("LineupList").as_array().size(), 3u);
  EXPECT_EQ(Purchased(m, 0), 0);
  // One second before the turn and the turn itself pin the boundary: LimitTime already belongs to
  // the next day.
  EXPECT_EQ(Merchant(kMerchantSaturday - 1).at("Date").as_int64(), 20270115) << "23:59:59 is the same day";
  EXPECT_EQ(Merchant(kMerchantSaturday).at("Date").as_int64(), 20270116);
}

TEST_F(MerchantServer, APurchaseChargesGrantsAndIsRefusedOnceBoughtOrForAnotherDay) {
  ApiAnswer bought = Buy(20270115, 1);
  ASSERT_EQ(Code(bought), 0);
  // The setInfo carries the balance after both steps: 300 paid and the 100 gold of the entry's
  // second item received, which leaves 800.
  EXPECT_EQ(bought.setInfo.as_object().at("PlayerInfo").as_object().at("Money").as_int64(), 1000 - 300 + 100);
  ASSERT_EQ(bought.response.as_object().at("RewardList").as_array().size(), 2u);
  EXPECT_NE(lines.back().find("state: shop Action=merchantbuy SortId=1 Price=300 Money=800"), std::string::npos) << lines.back();
  EXPECT_EQ(Purchased(Merchant(kMerchantFriday), 0), 1);

  EXPECT_EQ(Code(Buy(20270115, 1)), 2702) << "bought already";
  // Entry 2 costs 10 and 800 gold is held, so the missing membership is the only thing that can
  // refuse it.
  EXPECT_EQ(Code(Buy(20270115, 2)), 2703) << "VIP only";
  EXPECT_EQ(Code(Buy(20270115, 3)), 1303) << "5000 gold is more than held";
  EXPECT_EQ(Code(Buy(20270115, 9)), 2700) << "no such entry";
  // Entry 1 was bought on Friday, but the date is compared before the purchases are looked at, so
  // the stale date decides the code.
  EXPECT_EQ(Code(Buy(20270115, 1, kMerchantSaturday)), 2701) << "the day turned at 00:00 UTC+9";
  EXPECT_EQ(Buy(20270115, 1, kMerchantSaturday).info.at("Status").as_int64(), 2);
  // The new day's lineup is for sale again.
  EXPECT_EQ(Purchased(Merchant(kMerchantSaturday), 0), 0);
  EXPECT_EQ(Code(Buy(20270116, 1, kMerchantSaturday)), 0);
}

TEST_F(MerchantServer, AMemberOrTrialBuysTheVipOnlyEntriesAndPaysTheVipPrice) {
  // The trial starts at the same time as the purchases below, so it is running for both of them.
  ASSERT_EQ(Code(Call("/vip/starttrial", {}, kMerchantFriday)), 0);
  // This entry's VipPrice is 0, so the trial opens it but the normal price of 10 is paid; the sum
  // further down relies on that.
  ApiAnswer vipOnly = Buy(20270115, 2);
  ASSERT_EQ(Code(vipOnly), 0) << "VIP only, bought on a trial";
  ApiAnswer cheaper = Buy(20270115, 1);
  ASSERT_EQ(Code(cheaper), 0);
  EXPECT_EQ(cheaper.setInfo.as_object().at("PlayerInfo").as_object().at("Money").as_int64(), 1000 - 10 - 200 + 100)
      << "the VIP price 200, not 300";
}

// Three lineups in turn: Friday 2027-01-15 is server day 20833 since 1970-01-01 (UTC+9), so it
// sells the second (20833 mod 3 = 1), Saturday the third and Sunday the first. Entry 1 of each
// lineup costs 100, 200 and 300 gold in turn; only the second lineup has an entry 2.
struct MerchantDaysServer : MerchantServer {
  std::string HomeJson() const override {
    return R"({"MerchantDayLineups":[
      [{"PackId":11,"Price":100,"VipPrice":0,"VipOnly":0,"SortId":1,"ItemList":[]}],
      [{"PackId":21,"Price":200,"VipPrice":0,"VipOnly":0,"SortId":1,"ItemList":[]},
       {"PackId":22,"Price":10,"VipPrice":0,"VipOnly":0,"SortId":2,"ItemList":[]}],
      [{"PackId":31,"Price":300,"VipPrice":0,"VipOnly":0,"SortId":1,"ItemList":[]}]],
      "top":{"MerchantInfo":{"MerchantCharacterId":16,"LineupList":[{"PackId":99,"Price":1,"SortId":1,"ItemList":[]}]}}})";
  }
  // The PackIds tell the lineups apart, which SortId cannot do here since each lineup has an entry
  // 1.
  static std::vector<int64_t> Packs(const json::object& merchant) {
    std::vector<int64_t> packs;
    for (const auto& e : merchant.at("LineupList").as_array()) packs.push_back(e.as_object().at("PackId").as_int64());
    return packs;
  }
};

TEST_F(MerchantDaysServer, TheServerDaysTakeTheLineupsInTurnAndSellOnlyTheDaysEntries) {
  constexpr int64_t kSunday = kMerchantSaturday + 86400;
  EXPECT_EQ(Packs(Merchant(kMerchantFriday)), (std::vector<int64_t>{21, 22}));
  EXPECT_EQ(Packs(Merchant(kMerchantSaturday - 1)), (std::vector<int64_t>{21, 22})) << "23:59:59 is still Friday";
  EXPECT_EQ(Packs(Merchant(kMerchantSaturday)), (std::vector<int64_t>{31}));
  EXPECT_EQ(Packs(Merchant(kSunday)), (std::vector<int64_t>{11}));
  EXPECT_EQ(Packs(Merchant(kSunday + 3 * 86400)), (std::vector<int64_t>{11})) << "three days on, the same lineup";

  ASSERT_EQ(Code(Buy(20270115, 1)), 0);
  EXPECT_NE(lines.back().find("SortId=1 Price=200 Money=800"), std::string::npos) << lines.back();
  // The date sent is Saturday's own, so the call gets past the date check and fails on the lineup
  // itself.
  EXPECT_EQ(Code(Buy(20270116, 2, kMerchantSaturday)), 2700) << "Saturday's lineup has no entry 2";
  EXPECT_EQ(Purchased(Merchant(kMerchantSaturday), 0), 0) << "Friday's purchase is not Saturday's";
  // The same SortId sells again because Friday's purchases were cleared, at the third lineup's
  // price: 800 - 300 = 500.
  ASSERT_EQ(Code(Buy(20270116, 1, kMerchantSaturday)), 0);
  EXPECT_NE(lines.back().find("SortId=1 Price=300 Money=500"), std::string::npos) << lines.back();
}

// A plain test without the fixture, whose SetUp would run the installation outside EXPECT_THROW.
// The home.json still needs a MerchantInfo object, since without one the installation returns
// before it looks at the day lineups. The first lineup, an empty list, is accepted; the object
// after it throws.
TEST(MerchantDayLineups, ALineupThatIsNotAListStopsTheStart) {
  const fs::path root = fs::temp_directory_path() / ("merchant-days-bad-" + std::to_string(::getpid()));
  fs::create_directories(root);
  std::ofstream(root / "home.json") << R"({"MerchantDayLineups":[[], {"PackId":1}],"top":{"MerchantInfo":{"LineupList":[]}}})";
  ServerOptions options;
  options.root = root.string();
  LoopbackServer server(options);
  EXPECT_THROW(InstallShopAnswers(server, InstallEndpointAnswers(server)), std::invalid_argument);
  fs::remove_all(root);
}

}  // namespace
}  // namespace Ludra::testserver
