/*
 * Runs the equipment answers through a real LoopbackServer whose tables and login are written to a
 * temporary directory. The fixture writes the files first, then installs the endpoint, quest and
 * equipment answers on one shared state, and its helpers send calls as the same player. Changes
 * therefore add up within a test, and many checks rely on what an earlier call spent or deleted.
 * The last test does the same with the built demo content instead of handwritten rows.
 */
#include "testserver/equipment_answers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "testserver/quest_answers.h"
#include "tools/content/content_builder.h"
#include "testserver/handler_call.h"

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// One session call of player 100000001 to the server's handler of `path`.
ApiAnswer CallEquipmentAnswer(LoopbackServer& server, const std::string& path, json::object body) {
  return CallHandler(server, path, std::move(body), 1'800'000'000, "100000001");
}

// A root with one ordinary equipment (rarity 3: price 300 + 10 a level, 150 + 5 a level of
// experience, upgrade cost 300, limit breaks 1..4 capping levels at 10/15/20/25, 100 experience
// a level) and an ore (rarity 3: 500 experience, cost 50); slots 10 a unit at 100 stones, at
// most 30 bought.
struct EquipmentServer : ::testing::Test {
  // The process id keeps test processes that run at the same time out of each other's files. Tests
  // within one process reuse the path, which TearDown empties.
  fs::path root = fs::temp_directory_path() / ("equipment-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  // Every line the server prints, in order, collected through the printLine option.
  std::vector<std::string> lines;
  // Read by the successStatus callback at each upgrade, so a test can change it between two calls.
  int32_t status = 1;

  void SetUp() override {
    // An ofstream does not create directories, so this has to come first.
    fs::create_directories(root / "tables");
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the server is set up. Table values are written as strings, while login.json uses plain
    // numbers.
    std::ofstream(root / "tables" / "master_equipment.json")
        << R"([{"equipment_id":"101","type":"1","rarity":"3"},{"equipment_id":"201","type":"2","rarity":"3"}])";
    std::ofstream(root / "tables" / "master_equipment_type_rarity.json")
        << R"([{"type":"1","rarity":"3","price_default":"300","price_add":"10","upgrade_exp_default":"150",
                "upgrade_exp_add":"5","upgrade_cost":"300","limit_break_max":"4"},
               {"type":"2","rarity":"3","price_default":"10","price_add":"0","upgrade_exp_default":"500",
                "upgrade_exp_add":"0","upgrade_cost":"50","limit_break_max":"1"}])";
    std::string caps = "[";
    // Gives 5 + 5 * lb: caps of 10, 15, 20 and 25. Only type 1 gets rows, so the ore has no level
    // cap and serves as material only.
    for (int lb = 1; lb <= 4; ++lb)
      caps += std::string(lb > 1 ? "," : "") + R"({"type":"1","rarity":"3","limit_break":")" + std::to_string(lb) +
              R"(","level_max":")" + std::to_string(5 + 5 * lb) + R"("})";
    std::ofstream(root / "tables" / "master_equipment_type_rarity_limit_break.json") << caps << "]";
    std::string levels = "[";
    // Stops at 24 because 25 is the highest cap and no piece has to leave it.
    for (int level = 1; level < 25; ++level)
      levels +=
          std::string(level > 1 ? "," : "") + R"({"rarity":"3","level":")" + std::to_string(level) + R"(","exp_max":"100"})";
    std::ofstream(root / "tables" / "master_equipment_rarity_level.json") << levels << "]";
    std::ofstream(root / "tables" / "master_config.json")
        << R"([{"config_id":"10","param":"30"},{"config_id":"11","param":"10"},{"config_id":"12","param":"100"}])";
    // Arguments after the id are equipment, level, limit break and protect flag; experience starts
    // at 0.
    auto piece = [](const char* id, int equip, int level, int lb, int protect) {
      return std::string(R"({"PlayerEquipmentId":")") + id + R"(","EquipmentId":)" + std::to_string(equip) + R"(,"Level":)" +
             std::to_string(level) + R"(,"Exp":0,"LimitBreak":)" + std::to_string(lb) + R"(,"ProtectFlg":)" +
             std::to_string(protect) + R"(,"GetTime":0})";
    };
    // The equipment rules do not read this table or the next; they are there for the quest answers
    // installed below.
    std::ofstream(root / "tables" / "master_shop_package.json") << R"([{"shop_package_id":"900","price":"100"}])";
    std::ofstream(root / "tables" / "master_player_level.json")
        << R"([{"level":"1","stamina_max":"100","stamina_recover_time":"300"}])";
    // Six pieces, each for one case: "base" is two levels below its cap of 10, "same" brings limit
    // break 2, "locked" has the flag set, and "grown" is at limit break 4 and level 25, both the
    // maximum. "worn" has no mark of its own; its place in the party list makes it worn. The
    // wallet holds 120 free and 50 paid stones, and 10 of the 30 slots are already bought.
    std::ofstream(root / "login.json") << R"({"PlayerInfo":{"Level":1,"Stamina":0,"StaminaUpdateTime":1800000000,)"
                                       << R"("Money":1000,"EquipmentLimit":100,"PurchaseEquipmentLimit":10},)"
                                       << R"("StoneInfo":{"Paid":50,"Free":120},"EquipmentList":[)" << piece("base", 101, 8, 1, 0)
                                       << "," << piece("same", 101, 1, 2, 0) << "," << piece("ore", 201, 1, 1, 0) << ","
                                       << piece("locked", 101, 1, 1, 1) << "," << piece("worn", 101, 3, 1, 0) << ","
                                       << piece("grown", 101, 25, 4, 0) << R"(],"PartyList":[{"PartyNo":1,"PartySlotInfoList":)"
                                       << R"([{"UnitId":1,"PlayerEquipmentId":"worn"},{"UnitId":2,"PlayerEquipmentId":""}]}]})";
    ServerOptions options;
    options.root = root.string();
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    // The same state goes to the quest and equipment answers, which is what makes them share one
    // player record.
    auto answers = InstallEndpointAnswers(*server);
    InstallQuestAnswers(*server, answers);
    InstallEquipmentAnswers(*server, answers, [this] { return status; });
  }
  void TearDown() override { fs::remove_all(root); }
  ApiAnswer Call(const std::string& path, json::object body) { return CallEquipmentAnswer(*server, path, std::move(body)); }
  ApiAnswer Upgrade(const char* base, std::vector<std::string> materials) {
    json::array list;
    for (auto& m : materials) list.emplace_back(m);
    return Call("/equipment/upgrade", {{"BasePlayerEquipmentId", base}, {"MaterialPlayerEquipmentIdList", list}});
  }
  ApiAnswer Sell(std::vector<std::string> ids) {
    json::array list;
    for (auto& m : ids) list.emplace_back(m);
    return Call("/equipment/sell", {{"SellPlayerEquipmentIdList", list}});
  }
  // Code 0 means success; a refusal carries the code of its reason here.
  static int64_t Code(const ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); }
  // Needs at least one printed line, so use it only after a call that succeeded.
  const std::string& LastLine() const { return lines.back(); }
};

TEST_F(EquipmentServer, UpgradeAppliesThePreviewRulesAndChargesTheCosts) {
  // 650 experience on level 8 of cap 10 (limit break 1): two levels, 450 kept; limit break 1 + 2.
  ApiAnswer a = Upgrade("base", {"same", "ore"});
  // Stops the test here on a refusal, since the lookups below expect the fields of a successful
  // answer.
  ASSERT_EQ(Code(a), 0);
  const auto& r = a.response.as_object();
  // 300 for "same" and 50 for the ore.
  EXPECT_EQ(r.at("UseMoney").as_int64(), 350);
  EXPECT_EQ(r.at("SuccessStatus").as_int64(), 1);
  EXPECT_EQ(r.at("UpgradeInfo").as_object().at("UpLevel").as_int64(), 2);
  // 150 from "same" at level 1 and 500 from the ore. All of it is reported, including the 450 that
  // gave no level.
  EXPECT_EQ(r.at("UpgradeInfo").as_object().at("UpExp").as_int64(), 650);
  // Both limit breaks of "same" fit, as the base has room for 4 - 1 = 3.
  EXPECT_EQ(r.at("UpgradeInfo").as_object().at("UpLimitBreak").as_int64(), 2);
  EXPECT_EQ(r.at("DeletedPlayerEquipmentIdList").as_array().size(), 2u);
  const auto& base = a.setInfo.as_object().at("EquipmentList").as_array().at(0).as_object();
  // The new limit break 3 would allow level 20, but the walk keeps to the cap of limit break 1,
  // the one held before the call.
  EXPECT_EQ(base.at("Level").as_int64(), 10);
  EXPECT_EQ(base.at("Exp").as_int64(), 450);
  EXPECT_EQ(base.at("LimitBreak").as_int64(), 3);
  EXPECT_EQ(a.setInfo.as_object().at("PlayerInfo").as_object().at("Money").as_int64(), 650);
  EXPECT_NE(LastLine().find("state: equipment"), std::string::npos);
  EXPECT_NE(LastLine().find("Money=650"), std::string::npos) << LastLine();
  // Six pieces less the two materials.
  EXPECT_NE(LastLine().find("EquipmentCount=4"), std::string::npos) << LastLine();
  // The materials are gone: a second use is refused.
  EXPECT_EQ(Code(Upgrade("base", {"ore"})), 102);
  status = 3;
  // A worn piece is refused only as material, so it may be the base. The money left, 650, covers
  // the cost of 300.
  EXPECT_EQ(Upgrade("worn", {"base"}).response.as_object().at("SuccessStatus").as_int64(), 3);
}

TEST_F(EquipmentServer, UpgradeAndSellRefusals) {
  // The calls run in the order written, each on unchanged holdings because all of them are
  // refused. In the mixed sale the worn piece blocks the ore as well: a sale goes through whole or
  // not at all.
  const std::pair<ApiAnswer, int64_t> cases[] = {
      {Upgrade("nobody", {"ore"}), 102},   {Upgrade("base", {"nothing"}), 102},
      {Upgrade("base", {"locked"}), 1101}, {Upgrade("base", {"worn"}), 1102},
      {Upgrade("grown", {"ore"}), 600},    {Sell({"locked"}), 1101},
      {Sell({"worn", "ore"}), 1102},       {Sell({"nothing"}), 102},
  };
  for (const auto& [answer, code] : cases) EXPECT_EQ(Code(answer), code);
  // A state line is printed only after a change, so an empty list shows that no call got that far.
  EXPECT_TRUE(lines.empty());  // nothing changed
}

TEST_F(EquipmentServer, SellPaysTheSalePrices) {
  ApiAnswer a = Sell({"base", "ore"});  // 300 + 70 and 10
  ASSERT_EQ(Code(a), 0);
  EXPECT_EQ(a.response.as_object().at("GetMoney").as_int64(), 380);
  EXPECT_EQ(a.setInfo.as_object().at("PlayerInfo").as_object().at("Money").as_int64(), 1380);
  // The piece left the record with the sale and cannot be sold again.
  EXPECT_EQ(Code(Sell({"base"})), 102);
}

TEST_F(EquipmentServer, LimitExtensionTakesFreeStonesFirstAndStopsAtTheTotal) {
  // One unit is 10 slots for 100 stones.
  ApiAnswer a = Call("/equipment/limit/extend", {{"EquipmentLimitExtendCount", 1}});
  ASSERT_EQ(Code(a), 0);
  const auto& info = a.setInfo.as_object().at("PlayerInfo").as_object();
  EXPECT_EQ(info.at("EquipmentLimit").as_int64(), 110);
  EXPECT_EQ(info.at("PurchaseEquipmentLimit").as_int64(), 20);
  // 120 - 100: the free stones cover the whole price, so the 50 paid ones stay.
  EXPECT_EQ(a.setInfo.as_object().at("StoneInfo").as_object().at("Free").as_int64(), 20);
  EXPECT_EQ(a.setInfo.as_object().at("StoneInfo").as_object().at("Paid").as_int64(), 50);
  // Two more units would pass the total of 30; one more is short of stones (70 of 100).
  EXPECT_EQ(Code(Call("/equipment/limit/extend", {{"EquipmentLimitExtendCount", 2}})), 1104);
  // 20 + 10 reaches the total of 30 exactly and passes that check, so the refusal comes from the
  // stones: 20 free + 50 paid.
  EXPECT_EQ(Code(Call("/equipment/limit/extend", {{"EquipmentLimitExtendCount", 1}})), 1303);
  // Zero units share the code of the passed total.
  EXPECT_EQ(Code(Call("/equipment/limit/extend", {{"EquipmentLimitExtendCount", 0}})), 1104);
}

TEST_F(EquipmentServer, ProtectSetsAndClearsTheFlag) {
  ApiAnswer on = Call("/equipment/protect", {{"PlayerEquipmentId", "ore"}, {"ProtectFlg", 1}});
  ASSERT_EQ(Code(on), 0);
  // The flag set by the call before takes effect at once, and the refused sale leaves the ore in
  // place for the next steps.
  EXPECT_EQ(Code(Sell({"ore"})), 1101);
  ASSERT_EQ(Code(Call("/equipment/protect", {{"PlayerEquipmentId", "ore"}, {"ProtectFlg", 0}})), 0);
  EXPECT_EQ(Code(Sell({"ore"})), 0);
  // After the sale the id is unknown to the protect call as well.
  EXPECT_EQ(Code(Call("/equipment/protect", {{"PlayerEquipmentId", "ore"}, {"ProtectFlg", 1}})), 102);
}

TEST_F(EquipmentServer, StonesSpentHereAreTheQuestsStonesToo) {
  // The quest's stamina purchase and the slot purchase spend the one wallet of the player.
  ApiAnswer bought = Call("/shop/buystamina", {{"ShopPackageId", 900}});  // 120 free + 50 paid -> 20 + 50
  ASSERT_EQ(Code(bought), 0);
  // 120 - 100, taken from the free stones as in the slot purchase.
  EXPECT_EQ(bought.setInfo.as_object().at("StoneInfo").as_object().at("Free").as_int64(), 20);
  // The 70 stones left are short of 100. With a wallet of its own, the slot purchase would still
  // see 170 and succeed.
  EXPECT_EQ(Code(Call("/equipment/limit/extend", {{"EquipmentLimitExtendCount", 1}})), 1303);
}

// The demo content's player and rows, built at test time: its pieces can be reinforced and sold
// by the rules its own master rows give.
TEST(EquipmentDemoContent, ThePlayerOfTheDemoReinforcesAndSells) {
  const fs::path root = fs::temp_directory_path() / ("equipment-demo-" + std::to_string(::getpid()));
  // Has to run before the answers are installed, because installing them reads the master tables
  // from this root.
  content::BuildContent(LUDRA_DEMO_CONTENT, root.string());
  ServerOptions options;
  options.root = root.string();
  std::vector<std::string> lines;
  options.printLine = [&lines](const std::string& line) { lines.push_back(line); };
  LoopbackServer server(options);
  auto answers = InstallEndpointAnswers(server);
  InstallQuestAnswers(server, answers);
  // Without a successStatus callback, each upgrade is graded 1.
  InstallEquipmentAnswers(server, answers);
  auto call = [&](const std::string& path, json::object body) { return CallEquipmentAnswer(server, path, std::move(body)); };
  // pe-0001 (a level-1 sword of rarity 1) with two reinforce ores (pe-0019, pe-0020; 500 each).
  ApiAnswer up = call("/equipment/upgrade", {{"BasePlayerEquipmentId", "pe-0001"},
                                             {"MaterialPlayerEquipmentIdList", json::array{"pe-0019", "pe-0020"}}});
  // The message tests for an empty list first, since back() on an empty vector is undefined.
  ASSERT_EQ(up.info.at("Code").to_number<int64_t>(), 0) << (lines.empty() ? "" : lines.back());
  // Two ores at 50 each.
  EXPECT_EQ(up.response.as_object().at("UseMoney").as_int64(), 100);
  const auto& base = up.setInfo.as_object().at("EquipmentList").as_array().at(0).as_object();
  EXPECT_EQ(base.at("Level").as_int64(), 10);  // the cap at limit break 1; 1000 experience at 100 a level
  EXPECT_NE(lines.back().find("Money=199900"), std::string::npos) << lines.back();
  // Two materials are gone, so the demo player started with 30 pieces.
  EXPECT_NE(lines.back().find("EquipmentCount=28"), std::string::npos) << lines.back();
  ApiAnswer sold = call("/equipment/sell", {{"SellPlayerEquipmentIdList", json::array{"pe-0025"}}});  // a gold bar
  ASSERT_EQ(sold.info.at("Code").to_number<int64_t>(), 0);
  EXPECT_EQ(sold.response.as_object().at("GetMoney").as_int64(), 5000);
  EXPECT_EQ(call("/equipment/sell", {{"SellPlayerEquipmentIdList", json::array{"pe-0012"}}}).info.at("Code").to_number<int64_t>(),
            1101);  // the protected one
  fs::remove_all(root);
}

}  // namespace
}  // namespace Ludra::testserver
