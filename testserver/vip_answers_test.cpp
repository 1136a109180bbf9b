// The VIP answers on one player's kept membership and trial: the offer names the base of the class
// a purchase would give, a store purchase raises the class (capped at 15) for the package's days,
// the one trial is refused while a membership runs or once taken, a membership runs up to its limit
// second, and a boost used while VIP or on a trial runs for the VIP duration.
#include "testserver/vip_answers.h"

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

constexpr int64_t kVipNow = 1'800'000'000;  // Friday 2027-01-15 17:00:00 server time

// Package 501 sells 30 days of VIP; the class c has the VIP base 10 + c.
struct VipServer : ::testing::Test {
  fs::path root = fs::temp_directory_path() / ("vip-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  std::vector<std::string> lines;

  // A test may call this again after SetUp: the files are overwritten and server, state and rules
  // are replaced by new ones. The collected lines stay.
  void Start(const std::string& packages) {
    fs::create_directories(root / "tables");
    std::ofstream(root / "tables" / "master_shop_package.json") << packages;
    std::string bases = "[";
    // Writes one row for each class from 1 to 15 with the bases 11 to 25. The numbers are strings,
    // as in the other tables here.
    for (int c = 1; c <= 15; ++c)
      bases += (c > 1 ? "," : "") + std::string(R"({"vip_base_id":")") + std::to_string(10 + c) + R"(","vip_class":")" +
               std::to_string(c) + "\"}";
    std::ofstream(root / "tables" / "master_vip_base.json") << bases << "]";
    std::ofstream(root / "tables" / "master_player_boost_item.json")
        << R"([{"boost_item_id":"3","limit_time_nomal":"1:00:00","limit_time_vip":"2:00:00"}])";
    std::ofstream(root / "login.json") << R"({"PlayerInfo":{"Money":0},"StoneInfo":{"Paid":0,"Free":0}})";
    ServerOptions options;
    options.root = root.string();
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    state = InstallEndpointAnswers(*server);
    // The fixture does not call InstallVipAnswers itself; the VIP end points that the tests use
    // come with the shop answers.
    InstallShopAnswers(*server, state);
    // These rules are just for the grant in Buy, which needs the class bases and no packages, so
    // the package list may be empty.
    rules = ReadVipRules(root.string(), {});
  }
  // Package 3 is of another category, so the offer must pass over it and name 501.
  void SetUp() override {
    Start(R"([{"shop_package_id":"501","name":"VIP","category":"2","money_type":"1","price":"980","available_days":"30"},)"
          R"({"shop_package_id":"3","category":"1","money_type":"5","price":"0","limit_buy":"0"}])");
  }
  void TearDown() override { fs::remove_all(root); }
  // Every call is made as the same player, and the time is a parameter so that a test can step
  // past a limit without waiting.
  ApiAnswer Call(const std::string& path, json::object body = {}, int64_t now = kVipNow) {
    return CallHandler(*server, path, std::move(body), now, "100000001");
  }
  static int64_t Code(const ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); }
  // Reaches into the live state of the server, so a change made here is seen by the next call. It
  // also works before the player's first call.
  PlayerRecord& Record() { return *state->players.Of("100000001"); }
  // Grants the package directly instead of going through a store purchase. The call needs only its
  // server, for the state line.
  void Buy(int64_t now = kVipNow) {
    ApiCall call;
    call.server = server.get();
    GrantVipPackage(*rules, Record(), 30, now, call);
  }
  int64_t NextBase(int64_t now = kVipNow) {
    return Call("/shop/vip", {}, now).response.as_object().at("NextVipBaseId").as_int64();
  }

  std::shared_ptr<EndpointAnswerState> state;
  std::shared_ptr<VipRules> rules;
};

TEST_F(VipServer, TheOfferNamesTheNextClassesBaseAndAPurchaseRaisesTheClassUpTo15) {
  ApiAnswer offer = Call("/shop/vip");
  ASSERT_EQ(Code(offer), 0);
  EXPECT_EQ(offer.response.as_object().at("ShopPackageId").as_int64(), 501);
  EXPECT_EQ(offer.response.as_object().at("Price").as_int64(), 980);
  EXPECT_EQ(NextBase(), 11) << "no membership: class 1";
  Buy();
  // A reference into the record, so its values are checked before the next Buy writes the
  // membership anew.
  const json::object& info = *Record().vipInfo;
  EXPECT_EQ(info.at("VipClass").as_int64(), 1);
  EXPECT_EQ(info.at("VipBaseId").as_int64(), 11);
  EXPECT_EQ(info.at("PurchaseDate").as_int64(), kVipNow);
  EXPECT_EQ(info.at("LimitTime").as_int64(), kVipNow + 30 * 86400);
  EXPECT_NE(lines.back().find("state: shop Action=vip VipClass=1 VipBaseId=11 LimitTime="), std::string::npos) << lines.back();
  // Class 1 is kept now, so the offer moves on to class 2 and its base 10 + 2.
  EXPECT_EQ(NextBase(), 12);
  ApiAnswer again = Call("/shop/vip");
  EXPECT_EQ(again.setInfo.as_object().at("VipInfo").as_object().at("VipClass").as_int64(), 1) << "the kept membership";
  // Counting the first purchase this makes 17, two more than there are classes, so the cap is
  // really reached and held. The offer then stays at base 10 + 15.
  for (int i = 0; i < 16; ++i) Buy();
  EXPECT_EQ(Record().vipInfo->at("VipClass").as_int64(), 15) << "the top class stays";
  EXPECT_EQ(NextBase(), 25);
}

TEST_F(VipServer, WithoutAVipPackageOnSaleTheOfferIsRefused) {
  // Replaces the server from SetUp with one whose only VIP package is not on sale at the time of
  // the call.
  Start(R"([{"shop_package_id":"501","category":"2","money_type":"1","price":"980","sell_end_date":"1"}])");
  EXPECT_EQ(Code(Call("/shop/vip")), 1300) << "outside the sale term (InfoCodeShopOverTerm)";
}

TEST_F(VipServer, TheOneTrialIsRefusedWhileAMembershipRunsOrOnceTaken) {
  Buy();
  const int64_t limit = Record().vipInfo->at("LimitTime").as_int64();
  // The call is made exactly at the limit second, which still counts as running. The refusal
  // leaves the trial untaken, so the same request succeeds one second later.
  EXPECT_EQ(Code(Call("/vip/starttrial", {}, limit)), 1315)
      << "already bought (InfoCodeVipTrialAlreadyBoughtVip): the membership runs through its limit second";
  ApiAnswer trial = Call("/vip/starttrial", {}, limit + 1);
  ASSERT_EQ(Code(trial), 0);
  const json::object& info = trial.setInfo.as_object().at("VipTrialInfo").as_object();
  EXPECT_EQ(info.at("VipClass").as_int64(), 200);
  EXPECT_EQ(info.at("VipBaseId").as_int64(), 11);
  // The fixture writes no shop.json, so the default length applies.
  EXPECT_EQ(info.at("LimitTime").as_int64(), limit + 1 + 7 * 86400) << "seven days without a content value";
  EXPECT_NE(lines.back().find("state: shop Action=viptrial VipClass=200"), std::string::npos) << lines.back();
  // The trial ended at the limit plus 1 second and 7 days, so a day later it no longer runs, and
  // the refusal comes from the used flag alone.
  EXPECT_EQ(Code(Call("/vip/starttrial", {}, limit + 8 * 86400)), 1314)
      << "already used (InfoCodeVipTrialAlreadyUsed): one trial an account, ended or not";
}

TEST_F(VipServer, ABoostUsedWhileVipOrOnATrialRunsForTheVipDuration) {
  // Three boosts are held because the test uses three: without VIP, on the trial and with a
  // membership.
  Record().expBoostsHeld[3] = 3;
  ASSERT_EQ(Code(Call("/shop/useplayerexpboost", {{"BoostItemId", 3}})), 0);
  EXPECT_EQ(Record().expBoostExpiry, kVipNow + 3600) << "no membership";
  // Two hours later the first boost, which ran for one hour, is over, so the next one counts from
  // the time of use.
  const int64_t later = kVipNow + 7200;
  ASSERT_EQ(Code(Call("/vip/starttrial", {}, later)), 0);
  ASSERT_EQ(Code(Call("/shop/useplayerexpboost", {{"BoostItemId", 3}}, later)), 0);
  EXPECT_EQ(Record().expBoostExpiry, later + 7200) << "a trial counts as VIP";
  // The trial still runs when the membership is bought, so the third use happens with both of them
  // running and still gets a single VIP duration of 7200 seconds.
  Buy(later);
  ASSERT_EQ(Code(Call("/shop/useplayerexpboost", {{"BoostItemId", 3}}, later + 7200)), 0);
  EXPECT_EQ(Record().expBoostExpiry, later + 2 * 7200);
}

}  // namespace
}  // namespace Ludra::testserver
