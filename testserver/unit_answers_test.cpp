// The unit strengthening answers: the refusal codes of both end points in their order, a refusal
// that keeps nothing, an upgrade walking levels up to the cap with the graded experience, and
// limit breaks with materials and with a crystal, all handed out again by the next login.
#include "testserver/unit_answers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// A status of 1 leaves the base as it is, 2 gives half as much again and 3 doubles it. 75 at
// status 2 would be 112.5, so the 112 in the table pins the rounding down.
TEST(UnitUpgradeGrade, ExperienceTimesTheGradeRoundedDown) {
  struct Case {
    int64_t base;
    int32_t status;
    int64_t up;
  };
  for (const Case c : {Case{75, 1, 75}, Case{75, 2, 112}, Case{75, 3, 150}, Case{250, 2, 375}, Case{0, 3, 0}})
    EXPECT_EQ(UnitUpgradeGradedExp(c.base, c.status), c.up) << c.base << " x" << c.status;
}

// The same shape serves as the seeded login record, as the BaseUnit of a request and as the
// expected result, so a whole unit can be compared with one equality.
json::object UnitRecord(int64_t id, int64_t level, int64_t exp, int64_t limitBreak) {
  return json::object{{"UnitId", id}, {"Level", level}, {"Exp", exp}, {"LimitBreak", limitBreak}};
}
// Builds a list of id and count pairs under the id name that the list uses. Order and repeated ids
// are kept, which lets a case send one material twice, and no pairs give an empty array.
json::array UnitPairs(const char* key, std::vector<std::pair<int64_t, int64_t>> pairs) {
  json::array a;
  for (const auto& [id, count] : pairs) a.push_back(json::object{{key, id}, {"Count", count}});
  return a;
}

// Each test gets its own server over a small set of tables in a directory named by the process id.
// The grade is read through a lambda at the time of an upgrade, so a test can change it between
// two calls.
struct UnitServer : ::testing::Test {
  fs::path root = fs::temp_directory_path() / ("unit-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  std::vector<std::string> lines;
  int32_t grade = 1;
  std::string player;

  // The order matters: tables and login.json are on disk before the server and its answers are set
  // up, and the login comes last because it needs the installed handlers.
  void SetUp() override {
    fs::create_directories(root / "tables");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement and
    // is complete before anything reads it.
    auto table = [&](const char* name, const char* rows) {
      std::ofstream(root / "tables" / (std::string(name) + ".json")) << rows;
    };
    // All four units share rarity 3 and type 1, so the one rarity row and the one condition row
    // below cover them all.
    table("master_unit", R"([{"unit_id": "101", "rarity": "3", "type": "1"}, {"unit_id": "102", "rarity": "3", "type": "1"},
                             {"unit_id": "103", "rarity": "3", "type": "1"}, {"unit_id": "104", "rarity": "3", "type": "1"}])");
    table("master_unit_rarity", R"([{"rarity": "3", "limit_break_max": "2", "use_unit_limit_break_crystal_id": "7"}])");
    // exp_max is what a level takes to reach the next one, not a running total: level 1 needs 100,
    // and level 2 then needs a further 200.
    table("master_unit_rarity_level",
          R"([{"rarity": "3", "level": "1", "exp_max": "100"}, {"rarity": "3", "level": "2", "exp_max": "200"},
      {"rarity": "3", "level": "3", "exp_max": "300"}, {"rarity": "3", "level": "4", "exp_max": "400"}])");
    // level_max is the cap at that limit break and limit_break_money the price of leaving it. At
    // limit break 0 a unit stops at level 3 and pays 1000 to raise its cap to 5.
    table("master_unit_rarity_limit_break",
          R"([{"rarity": "3", "limit_break": "0", "level_max": "3", "limit_break_money": "1000"},
      {"rarity": "3", "limit_break": "1", "level_max": "5", "limit_break_money": "2000"},
      {"rarity": "3", "limit_break": "2", "level_max": "7", "limit_break_money": "0"}])");
    // Two pieces of material 1 and one of material 2 make 2 x 50 + 150 = 250 exp and cost 2 x 100
    // + 300 = 500 gold, the sums that the upgrade tests rely on.
    table("master_unit_upgrade_material", R"([{"unit_upgrade_material_id": "1", "size": "1", "money": "100", "exp": "50"},
      {"unit_upgrade_material_id": "2", "size": "2", "money": "300", "exp": "150"}])");
    // Leaving limit break 0 takes two of material 11 and one of material 12. The third slot has id
    // 0 and asks for nothing: a break with just those two is accepted.
    table("master_unit_limit_break_conditions", R"([{"rarity": "3", "type": "1", "limit_break": "0",
      "unit_limit_break_material_id1": "11", "count1": "2", "unit_limit_break_material_id2": "12", "count2": "1",
      "unit_limit_break_material_id3": "0", "count3": "0"}])");
    // The units cover the starting points the cases need: 101 is below its cap with some exp, 102
    // and 104 stand at the cap of limit break 0, and 103 is at the last limit break.
    json::object login{{"PlayerInfo", {{"Money", 10000}, {"Name", "Demo"}}},
                       {"UnitList", json::array{UnitRecord(101, 1, 20, 0), UnitRecord(102, 3, 0, 0), UnitRecord(103, 7, 0, 2),
                                                UnitRecord(104, 3, 0, 0)}},
                       {"UnitUpgradeMaterialList", UnitPairs("UnitUpgradeMaterialId", {{1, 10}, {2, 3}})},
                       {"UnitLimitBreakMaterialList", UnitPairs("UnitLimitBreakMaterialId", {{11, 5}, {12, 1}})},
                       {"UnitLimitBreakCrystalList", UnitPairs("UnitLimitBreakCrystalId", {{7, 1}})}};
    std::ofstream(root / "login.json") << json::serialize(login);
    ServerOptions options;
    options.root = root.string();
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    // The unit answers get the same state object as the general end points, which is how a later
    // login can hand out what an upgrade or a limit break changed.
    auto answers = InstallEndpointAnswers(*server);
    InstallUnitAnswers(*server, answers, [this] { return grade; });
    Login();
  }
  void TearDown() override { fs::remove_all(root); }
  // Calls the handler of a path directly, without a connection. The text form is made before the
  // body is moved into the call, since afterwards there would be nothing left to serialize.
  ApiAnswer Call(const std::string& path, json::object body) {
    ApiCall call;
    call.path = path;
    call.json = json::serialize(body);
    call.body = std::move(body);
    call.session = SessionInfo{"token", "key", "salt", player, ""};
    call.serverTime = 1'800'000'000;
    call.server = server.get();
    return server->Handler(path)(call);
  }
  // Also stores the player code that Call puts into each later session; it is still empty during
  // the first login. Calling it again with the same client id reads back the kept state.
  json::object Login() {
    ApiAnswer a = Call("/manage/login", {{"ClientId", "client-unit"}});
    player = std::string(a.response.as_object().at("PlayerCode").as_string());
    return a.response.as_object();
  }
  static int64_t Code(const ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); }
  // The upgrade of unit 101 by two small and one middle piece: 250 exp for 500 gold.
  static json::object Upgrade() {
    // The Now values repeat the seeded stock, gold and unit exactly, so this body is accepted as
    // it stands and a refusal case has to change just the part it is about.
    return json::object{{"BaseUnit", UnitRecord(101, 1, 20, 0)},
                        {"NowMoney", 10000},
                        {"NowUnitUpgradeMaterialList", UnitPairs("UnitUpgradeMaterialId", {{1, 10}, {2, 3}})},
                        {"UseMoney", 500},
                        {"UseUnitUpgradeMaterialList", UnitPairs("UnitUpgradeMaterialId", {{1, 2}, {2, 1}})}};
  }
  static json::object LimitBreak(int64_t unit, std::vector<std::pair<int64_t, int64_t>> materials,
                                 std::vector<std::pair<int64_t, int64_t>> crystals, int64_t useMoney = 1000) {
    // The record has to match the seeded one for each unit: 101 is level 1 with 20 exp, 103 is
    // level 7 at limit break 2, and the others are level 3 with no exp. The default price of 1000
    // is that of limit break 0.
    return json::object{{"BaseUnit", UnitRecord(unit,
                                                unit == 101   ? 1
                                                : unit == 103 ? 7
                                                              : 3,
                                                unit == 101 ? 20 : 0, unit == 103 ? 2 : 0)},
                        {"NowMoney", 10000},
                        {"UseMoney", useMoney},
                        {"NowUnitLimitBreakMaterialList", UnitPairs("UnitLimitBreakMaterialId", {{11, 5}, {12, 1}})},
                        {"UseUnitLimitBreakMaterialList", UnitPairs("UnitLimitBreakMaterialId", materials)},
                        {"NowUnitLimitBreakCrystalList", UnitPairs("UnitLimitBreakCrystalId", {{7, 1}})},
                        {"UseUnitLimitBreakCrystalList", UnitPairs("UnitLimitBreakCrystalId", crystals)}};
  }
  // An id that is not in the list gives an empty object, so the comparison in the test fails with
  // a readable difference instead of an exception.
  json::object UnitOf(const json::object& login, int64_t id) {
    for (const auto& u : login.at("UnitList").as_array())
      if (u.as_object().at("UnitId").as_int64() == id) return u.as_object();
    return {};
  }
};

// The cases run one after another against the same server, so a refusal that changed stock, gold
// or the unit would also upset the cases after it and the final login.
TEST_F(UnitServer, UnitUpgradeRefusalsInTheirOrderKeepNothing) {
  struct Case {
    const char* what;
    std::function<void(json::object&)> change;
    int64_t code;
  };
  // Makes a change that replaces one top-level member of the body. The value is captured by copy
  // because the lambda outlives this call inside the case list.
  auto set = [](const char* key, json::value v) { return [key, v](json::object& b) { b[key] = v; }; };
  const std::vector<Case> cases = {
      {"a unit not held", set("BaseUnit", UnitRecord(999, 1, 20, 0)), 900},
      {"a now material twice", set("NowUnitUpgradeMaterialList", UnitPairs("UnitUpgradeMaterialId", {{1, 10}, {1, 10}, {2, 3}})),
       901},
      {"a used material twice", set("UseUnitUpgradeMaterialList", UnitPairs("UnitUpgradeMaterialId", {{1, 1}, {1, 1}, {2, 1}})),
       902},
      {"a used material not in the now list",
       set("UseUnitUpgradeMaterialList", UnitPairs("UnitUpgradeMaterialId", {{1, 2}, {3, 1}})), 903},
      {"a now material not held",
       [](json::object& b) {
         // Material 3 goes into both lists: in the use list alone it would already be refused with
         // 903, before the check against the player's stock.
         b["NowUnitUpgradeMaterialList"] = UnitPairs("UnitUpgradeMaterialId", {{1, 10}, {2, 3}, {3, 1}});
         b["UseUnitUpgradeMaterialList"] = UnitPairs("UnitUpgradeMaterialId", {{1, 2}, {2, 1}, {3, 1}});
       },
       904},
      {"a stale now count", set("NowUnitUpgradeMaterialList", UnitPairs("UnitUpgradeMaterialId", {{1, 9}, {2, 3}})), 905},
      {"more than the stock", set("UseUnitUpgradeMaterialList", UnitPairs("UnitUpgradeMaterialId", {{1, 11}, {2, 1}})), 906},
      {"a stale unit record", set("BaseUnit", UnitRecord(101, 2, 20, 0)), 907},
      {"a stale gold", set("NowMoney", 9999), 908},
      {"a wrong use gold", set("UseMoney", 400), 909},
      {"a unit at its cap", [](json::object& b) { b["BaseUnit"] = UnitRecord(102, 3, 0, 0); }, 910},
      {"a now material not used",
       [](json::object& b) {
         // The gold is lowered to 2 x 100 = 200 to match the shorter use list. With the old 500
         // the answer would be 909, which is checked before 911.
         b["UseUnitUpgradeMaterialList"] = UnitPairs("UnitUpgradeMaterialId", {{1, 2}});
         b["UseMoney"] = 200;
       },
       911},
  };
  for (const auto& c : cases) {
    json::object body = Upgrade();
    c.change(body);
    EXPECT_EQ(Code(Call("/unit/upgrade", body)), c.code) << c.what;
  }
  const json::object again = Login();
  EXPECT_EQ(UnitOf(again, 101), UnitRecord(101, 1, 20, 0));
  EXPECT_EQ(again.at("UnitUpgradeMaterialList"), UnitPairs("UnitUpgradeMaterialId", {{1, 10}, {2, 3}}));
  EXPECT_TRUE(lines.empty()) << "no change, no state line";
}

// The second upgrade builds on the first, so its Now values must be what the first one left: 9500
// gold, materials 8 and 2, and the unit at level 2 with 170 exp.
TEST_F(UnitServer, UnitUpgradeWalksLevelsSpendsStockAndTheLoginHandsItOut) {
  ApiAnswer a = Call("/unit/upgrade", Upgrade());
  ASSERT_EQ(Code(a), 0);
  const auto& r = a.response.as_object();
  EXPECT_EQ(r.at("BaseExp").as_int64(), 250);
  EXPECT_EQ(r.at("UpExp").as_int64(), 250);
  EXPECT_EQ(r.at("AfterBaseUnit").as_object(), UnitRecord(101, 2, 170, 0)) << "20 + 250: level 1 takes 100, level 2 needs 200";
  EXPECT_EQ(r.at("LastMoney").as_int64(), 9500);
  const auto& setInfo = a.setInfo.as_object();
  EXPECT_EQ(setInfo.at("PlayerInfo").as_object().at("Name").as_string(), "Demo") << "the whole player info";
  EXPECT_EQ(setInfo.at("PlayerInfo").as_object().at("Money").as_int64(), 9500);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("state: unit"), std::string::npos) << lines.back();
  EXPECT_NE(lines.back().find("Material1=8"), std::string::npos) << lines.back();

  // Graded ×1.5 from level 2: 170 + 375 = 545 passes 200 and 300 and stops at the cap 3, exp 0.
  grade = 2;
  json::object more{{"BaseUnit", UnitRecord(101, 2, 170, 0)},
                    {"NowMoney", 9500},
                    {"NowUnitUpgradeMaterialList", UnitPairs("UnitUpgradeMaterialId", {{1, 8}, {2, 2}})},
                    {"UseMoney", 500},
                    {"UseUnitUpgradeMaterialList", UnitPairs("UnitUpgradeMaterialId", {{1, 2}, {2, 1}})}};
  ApiAnswer b = Call("/unit/upgrade", more);
  ASSERT_EQ(Code(b), 0);
  EXPECT_EQ(b.response.as_object().at("UpExp").as_int64(), 375);
  EXPECT_EQ(b.response.as_object().at("SuccessStatus").as_int64(), 2);
  // Level 2 takes 200 of the 545 and the unit reaches its cap, so the other 345 are dropped. UpExp
  // still reports the full 375, and materials and gold are charged in full.
  EXPECT_EQ(b.response.as_object().at("AfterBaseUnit").as_object(), UnitRecord(101, 3, 0, 0));

  // Both upgrades together use four of material 1, two of material 2 and 1000 gold, which leaves
  // 6, 1 and 9000.
  const json::object again = Login();
  EXPECT_EQ(UnitOf(again, 101), UnitRecord(101, 3, 0, 0));
  EXPECT_EQ(again.at("UnitUpgradeMaterialList"), UnitPairs("UnitUpgradeMaterialId", {{1, 6}, {2, 1}}));
  EXPECT_EQ(again.at("PlayerInfo").as_object().at("Money").as_int64(), 9000);
}

TEST_F(UnitServer, UnitLimitBreakRefusalsInTheirOrder) {
  struct Case {
    const char* what;
    json::object body;
    int64_t code;
  };
  // The rows follow the order of the checks rather than of the codes: the wrong price, 909, comes
  // last. The row for 918 holds everything that is needed plus material 13, so the checks for 916
  // and 917 pass first.
  const std::vector<Case> cases = {
      {"a unit not held", LimitBreak(999, {{11, 2}, {12, 1}}, {}), 900},
      {"neither materials nor a crystal", LimitBreak(102, {}, {}), 912},
      {"both", LimitBreak(102, {{11, 2}, {12, 1}}, {{7, 1}}), 913},
      {"already at the last limit break", LimitBreak(103, {{11, 2}, {12, 1}}, {}), 914},
      {"below the cap", LimitBreak(101, {{11, 2}, {12, 1}}, {}), 915},
      {"a needed material missing", LimitBreak(102, {{11, 2}}, {}), 916},
      {"a needed count differs", LimitBreak(102, {{11, 1}, {12, 1}}, {}), 917},
      {"a material not asked for", LimitBreak(102, {{11, 2}, {12, 1}, {13, 1}}, {}), 918},
      {"another rarity's crystal", LimitBreak(102, {}, {{8, 1}}), 919},
      {"two crystals", LimitBreak(102, {}, {{7, 2}}), 920},
      {"a wrong use gold", LimitBreak(102, {{11, 2}, {12, 1}}, {}, 999), 909},
  };
  for (const auto& c : cases) EXPECT_EQ(Code(Call("/unit/limitbreak", c.body)), c.code) << c.what;
  // Unit 102 is the target of the cases from 916 on, so its unchanged record shows that none of
  // them raised the limit break.
  EXPECT_EQ(UnitOf(Login(), 102), UnitRecord(102, 3, 0, 0));
}

// A limit break leaves level and exp alone and raises just the LimitBreak count. The crystal
// replaces the materials but not the gold: both ways cost 1000 here.
TEST_F(UnitServer, UnitLimitBreakWithMaterialsOrACrystal) {
  ApiAnswer a = Call("/unit/limitbreak", LimitBreak(102, {{11, 2}, {12, 1}}, {}));
  ASSERT_EQ(Code(a), 0);
  EXPECT_EQ(a.response.as_object().at("AfterBaseUnit").as_object(), UnitRecord(102, 3, 0, 1));
  EXPECT_EQ(a.response.as_object().at("LastMoney").as_int64(), 9000);
  json::object crystal = LimitBreak(104, {}, {{7, 1}});
  // The first break has spent 1000 gold, so the default 10000 would be stale by now.
  crystal["NowMoney"] = 9000;
  ApiAnswer b = Call("/unit/limitbreak", crystal);
  ASSERT_EQ(Code(b), 0);
  EXPECT_EQ(b.response.as_object().at("AfterBaseUnit").as_object(), UnitRecord(104, 3, 0, 1));
  // No crystal is left: a second one is short of stock.
  json::object none = LimitBreak(104, {}, {{7, 1}}, 2000);
  // The body follows what the crystal break left: limit break 1, 8000 gold and the price of 2000
  // for the next step.
  none["BaseUnit"] = UnitRecord(104, 3, 0, 1);
  none["NowMoney"] = 8000;
  // The level check comes before the crystal stock is looked at, so the answer is 915 although the
  // crystal is used up as well.
  EXPECT_EQ(Code(Call("/unit/limitbreak", none)), 915) << "level 3 is below the new cap 5";
  const json::object again = Login();
  // A material or crystal that is used up stays in its list with a count of 0; the entry is not
  // removed.
  EXPECT_EQ(again.at("UnitLimitBreakMaterialList"), UnitPairs("UnitLimitBreakMaterialId", {{11, 3}, {12, 0}}));
  EXPECT_EQ(again.at("UnitLimitBreakCrystalList"), UnitPairs("UnitLimitBreakCrystalId", {{7, 0}}));
  EXPECT_EQ(again.at("PlayerInfo").as_object().at("Money").as_int64(), 8000);
}

}  // namespace
}  // namespace Ludra::testserver
