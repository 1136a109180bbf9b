// The mixer answers on one player's kept holdings: the draw's points, steps, gold and remainder,
// every refusal, the reset's price and limits, the sale's gold, and the cycles turning at 00:00
// UTC+9 (days, Mondays) with the sale values on the server's weekday.
#include "testserver/mixer_answers.h"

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

constexpr int64_t kMixerFriday = 1'800'000'000;               // Friday 2027-01-15 17:00:00 server time
constexpr int64_t kMixerSaturday = kMixerFriday + 7 * 3600;   // Saturday 00:00:00
constexpr int64_t kMixerMonday = kMixerSaturday + 2 * 86400;  // Monday 2027-01-18 00:00:00

// Mixer 41: daily, 3 steps of 100 points for 1000 gold (on Mondays 5 steps of 50 for 500), two
// resets (10 and 20 stones), each step 500 gold back. Mixer 42: weekly, one step of 100, no reset.
// Mixer 43 closed. Mixer 44: one step of 30, one reset of 45 stones. Group 1 takes upgrade
// material 1 (60 points) and limit-break material 1004 (30). Skill upgrade material 3 sells for
// 50 gold. The player holds 2500 gold, 30 free and 20 paid stones, 10 × material 1, 5 × 1004, 4 × 3.
struct MixerServer : ::testing::Test {
  fs::path root = fs::temp_directory_path() / ("mixer-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  std::vector<std::string> lines;

  void SetUp() override {
    fs::create_directories(root / "tables");
    std::ofstream(root / "tables" / "master_vorrel_mixer.json") << R"([
      {"vorrel_mixer_id":"41","step_type":"0","step_max":"3","consume_value":"100","gold_cost":"1000","material_group":"1",
       "sale_flag":"1","sale_step_max":"5","sale_consume_value":"50","sale_gold_cost":"500",
       "reset_type":"1","reset_count":"2","reset1_stone_use":"10","reset2_stone_use":"20"},
      {"vorrel_mixer_id":"42","step_type":"1","step_max":"1","consume_value":"100","gold_cost":"0","material_group":"1",
       "reset_type":"0","reset_count":"0"},
      {"vorrel_mixer_id":"43","step_type":"0","step_max":"1","consume_value":"1","gold_cost":"0","material_group":"1",
       "end_date":"2027-01-01 00:00:00"},
      {"vorrel_mixer_id":"44","step_type":"0","step_max":"1","consume_value":"30","gold_cost":"0","material_group":"1",
       "reset_type":"1","reset_count":"1","reset1_stone_use":"45"}])";
    std::ofstream(root / "tables" / "master_vorrel_mixer_draw.json") << R"([
      {"vorrel_mixer_draw_id":"1","vorrel_mixer_id":"41","item_type":"4","item_id":"0","item_count":"500","rate":"1"}])";
    std::ofstream(root / "tables" / "master_vorrel_mixer_material.json") << R"([
      {"material_group":"1","item_type":"10","item_id":"1","priority":"1","item_point":"60"},
      {"material_group":"1","item_type":"11","item_id":"1004","priority":"2","item_point":"30"}])";
    std::ofstream(root / "tables" / "master_vorrel_sell.json") << R"([
      {"item_type":"13","item_id":"3","sell_gold":"50","open_time":"1"}])";
    std::ofstream(root / "login.json") << R"({"PlayerInfo":{"Money":2500},"StoneInfo":{"Paid":20,"Free":30},)"
                                       << R"("UnitUpgradeMaterialList":[{"UnitUpgradeMaterialId":1,"Count":10}],)"
                                       << R"("UnitLimitBreakMaterialList":[{"UnitLimitBreakMaterialId":1004,"Count":5}],)"
                                       << R"("UnitSkillUpgradeMaterialList":[{"UnitSkillUpgradeMaterialId":3,"Count":4}]})";
    ServerOptions options;
    options.root = root.string();
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    InstallShopAnswers(*server, InstallEndpointAnswers(*server));
  }
  void TearDown() override { fs::remove_all(root); }

  ApiAnswer Call(const std::string& path, json::object body, int64_t now) {
    return CallHandler(*server, path, std::move(body), now, "100000001");
  }
  static json::array Materials(const char* idKey, std::initializer_list<std::pair<int64_t, int64_t>> items) {
    json::array a;
    for (auto [id, count] : items) a.push_back(json::object{{idKey, id}, {"Count", count}});
    return a;
  }
  // The five material lists of a draw or a sale, as the client sends them (all present).
  static json::object MaterialBody(json::array upgrade, json::array limitBreak, json::array skill = {}) {
    return json::object{{"UnitUpgradeMaterialInfoList", std::move(upgrade)},
                        {"UnitLimitBreakMaterialInfoList", std::move(limitBreak)},
                        {"UnitLimitBreakCrystalInfoList", json::array()},
                        {"UnitSkillUpgradeMaterialInfoList", std::move(skill)},
                        {"UnitSkillLimitBreakMaterialInfoList", json::array()}};
  }
  // A draw of `upgrade` pieces of material 1 and `limitBreak` of 1004.
  ApiAnswer Draw(int64_t mixer, int64_t upgrade, int64_t limitBreak, int64_t now = kMixerFriday) {
    json::object body{{"VorrelMixerId", mixer}};
    for (auto& [k, v] : MaterialBody(upgrade ? Materials("UnitUpgradeMaterialId", {{1, upgrade}}) : json::array(),
                                     limitBreak ? Materials("UnitLimitBreakMaterialId", {{1004, limitBreak}}) : json::array()))
      body[k] = v;
    return Call("/recyclemixer/draw", std::move(body), now);
  }
  ApiAnswer Sell(json::array upgrade, json::array skill) {
    return Call("/recyclemixer/sell", MaterialBody(std::move(upgrade), {}, std::move(skill)), kMixerFriday);
  }
  ApiAnswer Reset(int64_t mixer, int64_t now = kMixerFriday) {
    return Call("/recyclemixer/resetstep", {{"VorrelMixerId", mixer}}, now);
  }
  static int64_t Code(const ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); }
  // (Step, Point, ResetCount) of a listed mixer; (-1, -1, -1) when not listed.
  std::tuple<int64_t, int64_t, int64_t> State(int64_t mixer, int64_t now) {
    const ApiAnswer list = Call("/recyclemixer/list", {}, now);
    for (const auto& m : list.response.as_object().at("RecycleMixerList").as_array()) {
      const auto& o = m.as_object();
      if (o.at("VorrelMixerId").as_int64() == mixer)
        return {o.at("Step").as_int64(), o.at("Point").as_int64(), o.at("ResetCount").as_int64()};
    }
    return {-1, -1, -1};
  }
  static int64_t Held(const ApiAnswer& a, const char* list, const char* idKey, int64_t id) {
    for (const auto& m : a.setInfo.as_object().at(list).as_array())
      if (m.as_object().at(idKey).as_int64() == id) return m.as_object().at("Count").as_int64();
    return 0;
  }
  static int64_t Money(const ApiAnswer& a) { return a.setInfo.as_object().at("PlayerInfo").as_object().at("Money").as_int64(); }
};

TEST_F(MixerServer, DrawsTakeFullStepsKeepTheRemainderAndRefuseWhatDoesNotFit) {
  EXPECT_EQ(Code(Draw(41, 0, 1)), 6603) << "30 points make no step of 100";
  EXPECT_EQ(Code(Draw(41, 0, 6)), 1) << "more pieces than held";
  EXPECT_EQ(Code(Draw(43, 1, 0)), 6600) << "closed";
  EXPECT_EQ(Code(Draw(99, 1, 0)), 6600) << "unknown";

  // 5 × 30 = 150: one step, 50 kept, 1000 gold paid, 500 drawn back.
  ApiAnswer first = Draw(41, 0, 5);
  ASSERT_EQ(Code(first), 0);
  ASSERT_EQ(first.response.as_object().at("RewardList").as_array().size(), 1u);
  EXPECT_EQ(Money(first), 2000);
  EXPECT_EQ(Held(first, "UnitLimitBreakMaterialList", "UnitLimitBreakMaterialId", 1004), 0);
  EXPECT_EQ(State(41, kMixerFriday), std::make_tuple(1, 50, 0));
  EXPECT_NE(lines.back().find("state: shop Action=mixerdraw VorrelMixerId=41 Step=1 Point=50"), std::string::npos)
      << lines.back();

  // 50 + 2 × 60 = 170: one step, 70 kept.
  ASSERT_EQ(Code(Draw(41, 2, 0)), 0);
  EXPECT_EQ(State(41, kMixerFriday), std::make_tuple(2, 70, 0));
  // One step left: 70 + 240 = 310 would leave 210, more than a step.
  EXPECT_EQ(Code(Draw(41, 4, 0)), 6602);
  ApiAnswer last = Draw(41, 1, 0);  // 130: the last step, 30 kept
  ASSERT_EQ(Code(last), 0);
  EXPECT_EQ(Held(last, "UnitUpgradeMaterialList", "UnitUpgradeMaterialId", 1), 7) << "refused draws took nothing";
  EXPECT_EQ(Money(last), 1000);
  EXPECT_EQ(State(41, kMixerFriday), std::make_tuple(3, 30, 0));
  EXPECT_EQ(Code(Draw(41, 2, 0)), 6601) << "no step left";
}

TEST_F(MixerServer, TooLittleGoldRefusesTheDraw) {
  // 5 × 60 = 300: three steps for 3000 gold, with 2500 held.
  EXPECT_EQ(Code(Draw(41, 5, 0)), 6604);
  EXPECT_EQ(State(41, kMixerFriday), std::make_tuple(0, 0, 0)) << "nothing kept of a refused draw";
}

TEST_F(MixerServer, AResetCostsItsStonesFreeFirstOnceTheStepsAreUsedUp) {
  EXPECT_EQ(Code(Reset(42)), 6605) << "no reset";
  EXPECT_EQ(Code(Reset(44)), 6607) << "a step is left";
  ASSERT_EQ(Code(Draw(44, 0, 1)), 0);
  EXPECT_EQ(State(44, kMixerFriday), std::make_tuple(1, 0, 0));
  ApiAnswer reset = Reset(44);  // 45 stones: the 30 free, then 15 of the 20 paid
  ASSERT_EQ(Code(reset), 0);
  EXPECT_EQ(reset.setInfo.as_object().at("StoneInfo").as_object().at("Free").as_int64(), 0);
  EXPECT_EQ(reset.setInfo.as_object().at("StoneInfo").as_object().at("Paid").as_int64(), 5);
  EXPECT_EQ(State(44, kMixerFriday), std::make_tuple(0, 0, 1));
  ASSERT_EQ(Code(Draw(44, 0, 1)), 0);
  EXPECT_EQ(Code(Reset(44)), 6606) << "its one reset is used";
  // A day later the steps and resets count from 0 again.
  EXPECT_EQ(State(44, kMixerSaturday), std::make_tuple(0, 0, 0));
}

TEST_F(MixerServer, CyclesTurnAtServerMidnightAndMondaysWithSaleValuesOnTheServerWeekday) {
  ASSERT_EQ(Code(Draw(41, 2, 0)), 0);  // 120: one step, 20 kept
  ASSERT_EQ(Code(Draw(42, 2, 0)), 0);  // weekly: its one step, 20 kept
  EXPECT_EQ(std::get<0>(State(41, kMixerSaturday - 1)), 1) << "23:59:59 is the same day";
  EXPECT_EQ(State(41, kMixerSaturday), std::make_tuple(0, 20, 0)) << "00:00 UTC+9: steps again, points kept";
  EXPECT_EQ(std::get<0>(State(42, kMixerMonday - 1)), 1) << "Sunday 23:59:59 is the same week";
  EXPECT_EQ(Code(Draw(42, 2, 0, kMixerMonday - 1)), 6601);
  EXPECT_EQ(std::get<0>(State(42, kMixerMonday)), 0) << "Monday 00:00";

  // Monday is mixer 41's sale day: 50 points a step for 500 gold. 20 + 60 = 80: one step, 30 kept.
  ApiAnswer sale = Draw(41, 1, 0, kMixerMonday);
  ASSERT_EQ(Code(sale), 0);
  EXPECT_EQ(State(41, kMixerMonday), std::make_tuple(1, 30, 0));
  EXPECT_EQ(Money(sale), 2500 - 1000 + 500 - 500 + 500);
  // The shop top lists the mixers the list does.
  const auto top = Call("/shop/topnew", {}, kMixerMonday).response.as_object();
  EXPECT_EQ(top.at("RecycleMixerList").as_array().size(), 3u) << "41, 42 and 44; 43 is closed";
}

TEST_F(MixerServer, SellingPaysTheSellGoldOfMaterialsOpenForSale) {
  ApiAnswer sold = Sell({}, Materials("UnitSkillUpgradeMaterialId", {{3, 2}}));
  ASSERT_EQ(Code(sold), 0);
  EXPECT_EQ(Money(sold), 2600);
  EXPECT_EQ(Held(sold, "UnitSkillUpgradeMaterialList", "UnitSkillUpgradeMaterialId", 3), 2);
  EXPECT_NE(lines.back().find("Action=mixersell"), std::string::npos);
  EXPECT_EQ(Code(Sell({}, Materials("UnitSkillUpgradeMaterialId", {{3, 3}}))), 1) << "more than held";
  EXPECT_EQ(Code(Sell(Materials("UnitUpgradeMaterialId", {{1, 1}}), {})), 1) << "not for sale";
  EXPECT_EQ(Code(Sell({}, {})), 1) << "nothing to sell";
}

}  // namespace
}  // namespace Ludra::testserver
