// Skill strengthening against the loopback server's skill answers: the server's rules come from
// the same master rows as the client's preview. An upgrade built from the popup's choice updates
// the unit, the money and the materials through the answer's update block, and the skill after it
// is the slot's; a refused limit break still runs its finish callback (the screen gets its header
// back) and changes nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/skill.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/character/skill_strengthen_screen_model.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/protocol/clients/manage_api_utility.h"
#include "client/protocol/clients/unit_api_clients.h"
#include "sdk/keystore/keystore.h"
#include "testserver/character_answers.h"
#include "testserver/endpoint_answers.h"
#include "tools/content/content_builder.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using master_testing::TableOf;

// The process id keeps test processes that run at the same time out of each other's directory.
// Every call within one process gives the same path, so setup and teardown agree on it without
// storing it.
fs::path SkillScenarioRoot() { return fs::temp_directory_path() / ("skill-scenario-" + std::to_string(::getpid())); }

// The callback holds a copy of the pointer and not of the vector, so the vector has to stay alive
// for as long as the server may print.
testserver::ServerOptions SkillScenarioOptions(std::vector<std::string>* lines) {
  testserver::ServerOptions o;
  o.root = SkillScenarioRoot().string();
  o.printLine = [lines](const std::string& line) { lines->push_back(line); };
  return o;
}

// Unit 101: skill 1 at level 1 with 30 exp (limit break 1, cap 3), skill 3 at its cap.
std::vector<mdbuild::MasterTable> SkillScenarioTables() {
  // One set of rows feeds both the server's files and the client's login, so the two sides cannot
  // disagree on a cost or a cap. Levels 1 and 2 need 100 experience each and limit break 1 caps a
  // skill at 3, so skill 1, starting with 30, is 170 short of its cap.
  return {
      TableOf<MasterUnit>(
          {{{"unit_id", "101"}, {"character_id", "1"}, {"rarity", "3"}, {"skill_1", "1001"}, {"skill_3", "1003"}}}),
      TableOf<MasterUnitRarity>({{{"rarity", "3"}, {"limit_break_max", "3"}, {"skill_limit_break_max", "2"}}}),
      TableOf<MasterUnitRarityLimitBreak>({{{"rarity", "3"}, {"limit_break", "1"}, {"level_max", "40"}}}),
      TableOf<MasterSkillActive>({{{"skill_id", "1001"}, {"name", "Slash"}}, {{"skill_id", "1003"}, {"name", "Thrust"}}}),
      TableOf<MasterUnitSkillLevel>({{{"level", "1"}, {"exp_max", "100"}}, {{"level", "2"}, {"exp_max", "100"}}}),
      TableOf<MasterUnitSkillLimitBreak>(
          {{{"limit_break", "1"}, {"level_max", "3"}}, {{"limit_break", "2"}, {"level_max", "5"}}}),
      TableOf<MasterUnitSkillUpgradeMaterial>(
          {{{"unit_skill_upgrade_material_id", "501"}, {"type", "0"}, {"size", "1"}, {"exp", "10"}, {"money", "100"}},
           {{"unit_skill_upgrade_material_id", "502"}, {"type", "0"}, {"size", "2"}, {"exp", "50"}, {"money", "1000"}}}),
      TableOf<MasterSkillActiveLimitBreakConditions>({{{"skill_id", "1001"},
                                                       {"limit_break", "1"},
                                                       {"unit_skill_limit_break_material_id1", "601"},
                                                       {"count1", "1"},
                                                       {"money", "100"}}}),
  };
}

// In the order of the login answer's fields.
const char* kSkillScenarioLogin = R"({"PlayerInfo":{"Money":20000},"PartyList":[],
  "UnitList":[{"UnitId":101,"LimitBreak":0,"Level":1,"Exp":0,"Luck":1,"Skill1LimitBreak":1,"Skill1Level":1,"Skill1Exp":30,
    "Skill2LimitBreak":0,"Skill2Level":0,"Skill2Exp":0,"Skill3LimitBreak":1,"Skill3Level":3,"Skill3Exp":0,"Skill4LimitBreak":0,
    "Skill4Level":0,"Skill4Exp":0,"Skill5LimitBreak":0,"Skill5Level":0,"Skill5Exp":0,"OverDriveLevel":1,"GetTime":1}],
  "UnitSkillLimitBreakMaterialList":[{"UnitSkillLimitBreakMaterialId":601,"Count":2}],
  "UnitSkillUpgradeMaterialList":[{"UnitSkillUpgradeMaterialId":501,"Count":20},{"UnitSkillUpgradeMaterialId":502,"Count":3}]})";

// Runs each test as a logged-in client against a server in a fresh state, whose printed lines are
// collected for checking. Setup has to write the files and install the answers before the login,
// because the login is what fills the player data that Unit() reads.
class SkillStrengthenScenarioTest : public testing_support::LoginScenario {
 protected:
  // Only the address of lines is taken here. The member is constructed after the base class, so
  // nothing may be printed through it until the base constructor has returned.
  SkillStrengthenScenarioTest() : LoginScenario(SkillScenarioOptions(&lines)) {}
  void SetUp() override {
    // The directory has to exist before the tables and the login answer are written into it.
    fs::create_directories(SkillScenarioRoot());
    content::WriteServerTables(SkillScenarioTables(), SkillScenarioRoot().string());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the login needs it.
    std::ofstream(SkillScenarioRoot() / "login.json") << kSkillScenarioLogin;
    // The general answers come first because the character answers are installed on top of the
    // object they return.
    auto answers = testserver::InstallEndpointAnswers(server);
    testserver::InstallCharacterAnswers(server, answers);
    ClientScenario::SetUp();
    // The player's data comes from the server's login, as in the game.
    ASSERT_TRUE(LogIn(SkillScenarioTables()));
  }
  void TearDown() override { TearDownLoggedIn(SkillScenarioRoot()); }
  // Builds a new model from the current player data on each call, so a model taken before a
  // request does not show its result. It needs a completed login.
  UnitModel Unit() const { return UnitModel(DataManager::PlayerData()->UnitList.at(0)); }
  std::vector<std::string> lines;
};

TEST_F(SkillStrengthenScenarioTest, AnUpgradeUpdatesTheUnitMoneyAndMaterials) {
  const UnitModel unit = Unit();
  const SkillInfoModel skill = *CharacterSkillStrengthenRules::FindSkill(unit, 1);
  SkillStrengthenMaterialSelection selection(SkillStrengthenSkillState::Of(skill));
  // Two pieces of 10 and three of 50 give 170 experience, and the stored 30 makes 200. Before the
  // fifth piece the sum is 150, still short of the cap, so every Add has to be accepted.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(selection.Add(501));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(selection.Add(502));
  EXPECT_EQ(selection.Preview().AfterLevel, 3);  // the client's estimate: 200 exp reach the cap
  const auto v = CharacterSkillStrengthenRules::UpgradeRequest(unit, skill, selection);
  std::optional<ResponseUnitSkillUpgrade> answer;
  // A counter instead of a flag, so that a finish callback that ran twice would fail the test.
  int finished = 0;
  ASSERT_TRUE(Run(UnitSkillUpgradeApi::RequestUnitSkillUpgradeEnumerator(
      v.BaseUnit, v.NowMoney, v.SkillNo, v.NowUnitSkillUpgradeMaterialList, v.UseMoney, v.UseUnitSkillUpgradeMaterialList,
      [&](const ResponseUnitSkillUpgrade& r) { answer = r; }, [&] { ++finished; })));
  // The checks below dereference the answer, so the test has to stop here if none arrived.
  ASSERT_TRUE(answer);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(answer->SuccessStatus, 1);
  ASSERT_TRUE(answer->AfterBaseUnit);
  const auto& player = *DataManager::PlayerData();
  // The cost is 2 x 100 + 3 x 1000 = 3200, and 20000 - 3200 leaves 16800.
  EXPECT_EQ(player.PlayerInfo.Money, 16800);
  ASSERT_EQ(player.UnitList.size(), 1u);
  EXPECT_EQ(player.UnitList[0].Skill1Level, 3);
  EXPECT_EQ(player.UnitList[0].Skill1Exp, 0);
  // Material 502 is used up, yet its entry stays in the list with a count of 0, so the size is
  // still 2.
  ASSERT_EQ(player.UnitSkillUpgradeMaterialList.size(), 2u);
  EXPECT_EQ(player.UnitSkillUpgradeMaterialList[0].Count, 18);
  EXPECT_EQ(player.UnitSkillUpgradeMaterialList[1].Count, 0);
  ASSERT_FALSE(lines.empty());
  // The client's data was checked above. This line is the server's own account of the unit and the
  // money, and it has to show the same numbers.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "state: unit Id=101 SkillNo=1 Level=3 Exp=0 LimitBreak=1 Money=16800"),
            lines.end());
  // The skill is looked up in the unit carried by the answer, not in the stored player data, so
  // this checks the answer's content by itself.
  const auto after = CharacterSkillStrengthenRules::FindSkill(UnitModel(*answer->AfterBaseUnit), 1);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->SkillLevel(), 3);
  EXPECT_TRUE(after->IsCurrentLevelMax());
}

TEST_F(SkillStrengthenScenarioTest, ARefusedLimitBreakStillFinishesAndKeepsTheUnit) {
  const UnitModel unit = Unit();
  // The skill is at level 1 of 3. The login grants two of material 601 where one is needed, and
  // 20000 money against a price of 100, so the level is the one condition that is not met.
  const SkillInfoModel skill = *CharacterSkillStrengthenRules::FindSkill(unit, 1);  // below its cap: 924
  const SkillLimitBreakConditionsModel conditions(skill);
  // Confirms that the row for limit break 1 was found, so the request names a real material and is
  // not turned down for an empty one.
  ASSERT_EQ(conditions.UseLimitBreakMaterialId1, 601);
  const auto v = CharacterSkillStrengthenRules::LimitBreakRequest(unit, skill, conditions);
  bool succeeded = false;
  int finished = 0;
  // The count is taken before the request so that a popup already there cannot be mistaken for the
  // one awaited below.
  const size_t popupsBefore = ui->popups.size();
  // The callbacks capture locals by reference, so the coroutine has to finish while this test body
  // is still running, which the wait below provides for.
  runner->StartCoroutine(UnitSkillApiClient::RequestUnitSkillLimitBreakEnumerator(
      v.BaseUnit, v.NowMoney, v.SkillNo, v.NowUnitSkillLimitBreakMaterialList, v.UseMoney, v.UseUnitSkillLimitBreakMaterialList,
      [&](const ResponseUnitSkillLimitBreak&) { succeeded = true; }, [&] { ++finished; }));
  ASSERT_TRUE(RunUntil([&] { return ui->popups.size() > popupsBefore; }));  // the transport's error popup
  EXPECT_FALSE(succeeded);
  // The finish callback has run exactly once although the success callback never did.
  EXPECT_EQ(finished, 1);
  // Both values are still those of the login answer: limit break 1 and the full 20000, so the
  // refusal charged nothing.
  EXPECT_EQ(DataManager::PlayerData()->UnitList[0].Skill1LimitBreak, 1);
  EXPECT_EQ(DataManager::PlayerData()->PlayerInfo.Money, 20000);
}

}  // namespace
}  // namespace Ludra
