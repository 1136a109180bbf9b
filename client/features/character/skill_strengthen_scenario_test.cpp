// Skill strengthening against the loopback server: an upgrade built from the popup's choice
// updates the unit, the money and the materials through the answer's update block, and the
// skill after it is the slot's; a refused limit break still gives the screen its finish callback
// (the header comes back) and changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "client/battle/sequence/testing/in_game_test_session.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/skill.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/character/skill_strengthen_screen_model.h"
#include "client/protocol/clients/unit_api_clients.h"
#include "client/ui/framework/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "testserver/character_answers.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using master_testing::TableOf;

class SkillStrengthenScenarioRunner : public engine::MonoBehaviour {};

engine::Steps SkillStrengthenScenarioToEnd(engine::Steps steps, std::shared_ptr<bool> ended) {
  co_yield steps;
  *ended = true;
}

// Unit 101 with skill 1 at level 1 (30 exp, limit break 1, cap 3) and skill 3 at its cap.
UnitInfo SkillStrengthenScenarioUnit() {
  UnitInfo u{};
  u.UnitId = 101;
  u.Level = 1;
  u.Skill1LimitBreak = 1;
  u.Skill1Level = 1;
  u.Skill1Exp = 30;
  u.Skill3LimitBreak = 1;
  u.Skill3Level = 3;
  return u;
}

fs::path SkillStrengthenScenarioRoot() {
  fs::path root = fs::temp_directory_path() / ("skill-strengthen-scenario-" + std::to_string(::getpid()));
  fs::create_directories(root / "tables");
  auto write = [&root](const char* name, const char* text) { std::ofstream(root / "tables" / name) << text; };
  write("master_unit.json",
        R"([{"unit_id": "101", "character_id": "1", "rarity": "3", "skill_1": "1001", "skill_3": "1003"}])");
  write("master_unit_rarity.json", R"([{"rarity": "3", "skill_limit_break_max": "2"}])");
  write("master_unit_skill_level.json", R"([{"level": "1", "exp_max": "100"}, {"level": "2", "exp_max": "100"}])");
  write("master_unit_skill_limit_break.json", R"([{"limit_break": "1", "level_max": "3"}, {"limit_break": "2", "level_max": "5"}])");
  write("master_unit_skill_upgrade_material.json",
        R"([{"unit_skill_upgrade_material_id": "501", "type": "0", "size": "1", "exp": "10", "money": "100"},
            {"unit_skill_upgrade_material_id": "502", "type": "0", "size": "2", "exp": "50", "money": "1000"}])");
  write("master_skill_active_limit_break_conditions.json",
        R"([{"skill_id": "1001", "limit_break": "1", "unit_skill_limit_break_material_id1": "601", "count1": "1", "money": "100"}])");
  std::ofstream(root / "login.json") << R"({"PlayerInfo": {"Money": 20000},
    "UnitList": [{"UnitId": 101, "Level": 1, "Skill1LimitBreak": 1, "Skill1Level": 1, "Skill1Exp": 30, "Skill3LimitBreak": 1,
      "Skill3Level": 3}],
    "UnitSkillUpgradeMaterialList": [{"UnitSkillUpgradeMaterialId": 501, "Count": 20}, {"UnitSkillUpgradeMaterialId": 502, "Count": 3}],
    "UnitSkillLimitBreakMaterialList": [{"UnitSkillLimitBreakMaterialId": 601, "Count": 2}]})";
  return root;
}

testserver::ServerOptions SkillStrengthenScenarioOptions() {
  testserver::ServerOptions options;
  options.root = SkillStrengthenScenarioRoot().string();
  return options;
}

class SkillStrengthenScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile(
        {TableOf<MasterUnit>({{{"unit_id", "101"}, {"character_id", "1"}, {"rarity", "3"}, {"skill_1", "1001"}, {"skill_3", "1003"}}}),
         TableOf<MasterUnitRarity>({{{"rarity", "3"}, {"limit_break_max", "3"}, {"skill_limit_break_max", "2"}}}),
         TableOf<MasterUnitRarityLimitBreak>({{{"rarity", "3"}, {"limit_break", "1"}, {"level_max", "40"}}}),
         TableOf<MasterSkillActive>({{{"skill_id", "1001"}, {"name", "Slash"}}, {{"skill_id", "1003"}, {"name", "Thrust"}}}),
         TableOf<MasterUnitSkillLevel>({{{"level", "1"}, {"exp_max", "100"}}, {{"level", "2"}, {"exp_max", "100"}}}),
         TableOf<MasterUnitSkillLimitBreak>({{{"limit_break", "1"}, {"level_max", "3"}}, {{"limit_break", "2"}, {"level_max", "5"}}}),
         TableOf<MasterUnitSkillUpgradeMaterial>(
             {{{"unit_skill_upgrade_material_id", "501"}, {"type", "0"}, {"size", "1"}, {"exp", "10"}, {"money", "100"}},
              {{"unit_skill_upgrade_material_id", "502"}, {"type", "0"}, {"size", "2"}, {"exp", "50"}, {"money", "1000"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    auto answers = testserver::InstallEndpointAnswers(server);
    testserver::InstallCharacterAnswers(server, answers);
    StartBattleTestServer(server);
    auto& player = DataManager::MutablePlayerData();
    player.PlayerInfo.Money = 20000;
    player.UnitList = {SkillStrengthenScenarioUnit()};
    UnitSkillUpgradeMaterialInfo s{}, m{};
    s.UnitSkillUpgradeMaterialId = 501;
    s.Count = 20;
    m.UnitSkillUpgradeMaterialId = 502;
    m.Count = 3;
    player.UnitSkillUpgradeMaterialList = {s, m};
    UnitSkillLimitBreakMaterialInfo lb{};
    lb.UnitSkillLimitBreakMaterialId = 601;
    lb.Count = 2;
    player.UnitSkillLimitBreakMaterialList = {lb};
    runner = engine::GameObject::Create("Runner")->AddComponent<SkillStrengthenScenarioRunner>();
    world.Tick();
  }
  void TearDown() override {
    StopBattleTestServer(server);
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
    fs::remove_all(server.Options().root);
  }
  bool Run(engine::Steps steps) {
    auto ended = std::make_shared<bool>(false);
    runner->StartCoroutine(SkillStrengthenScenarioToEnd(std::move(steps), ended));
    return testserver::TickUntil(world, [&] { return *ended; });
  }
  testserver::LoopbackServer server{SkillStrengthenScenarioOptions()};
  Zel::UI::testing::GameWorld world;
  engine::Ref<SkillStrengthenScenarioRunner> runner;
};

TEST_F(SkillStrengthenScenarioTest, AnUpgradeUpdatesTheUnitMoneyAndMaterials) {
  const UnitModel unit(DataManager::PlayerData()->UnitList[0]);
  const SkillInfoModel skill = *CharacterSkillStrengthenRules::FindSkill(unit, 1);
  SkillStrengthenMaterialSelection selection(SkillStrengthenSkillState::Of(skill));
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(selection.Add(501));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(selection.Add(502));
  EXPECT_EQ(selection.Preview().AfterLevel, 3);  // the client's estimate: 200 exp reach the cap
  const auto v = CharacterSkillStrengthenRules::UpgradeRequest(unit, skill, selection);
  std::optional<ResponseUnitSkillUpgrade> answer;
  int finished = 0;
  ASSERT_TRUE(Run(UnitSkillUpgradeApi::RequestUnitSkillUpgradeEnumerator(
      v.BaseUnit, v.NowMoney, v.SkillNo, v.NowUnitSkillUpgradeMaterialList, v.UseMoney, v.UseUnitSkillUpgradeMaterialList,
      [&](const ResponseUnitSkillUpgrade& r) { answer = r; }, [&] { ++finished; })));
  ASSERT_TRUE(answer);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(answer->SuccessStatus, 1);
  ASSERT_TRUE(answer->AfterBaseUnit);
  const auto& player = *DataManager::PlayerData();
  EXPECT_EQ(player.PlayerInfo.Money, 16800);
  ASSERT_EQ(player.UnitList.size(), 1u);
  EXPECT_EQ(player.UnitList[0].Skill1Level, 3);
  EXPECT_EQ(player.UnitList[0].Skill1Exp, 0);
  EXPECT_EQ(player.UnitSkillUpgradeMaterialList[0].Count, 18);
  EXPECT_EQ(player.UnitSkillUpgradeMaterialList[1].Count, 0);
  const auto after = CharacterSkillStrengthenRules::FindSkill(UnitModel(*answer->AfterBaseUnit), 1);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->SkillLevel(), 3);
  EXPECT_TRUE(after->IsCurrentLevelMax());
}

TEST_F(SkillStrengthenScenarioTest, ARefusedLimitBreakStillFinishesAndKeepsTheUnit) {
  const UnitModel unit(DataManager::PlayerData()->UnitList[0]);
  const SkillInfoModel skill = *CharacterSkillStrengthenRules::FindSkill(unit, 1);  // below its cap: 924
  SkillLimitBreakConditionsModel conditions;
  conditions.UseLimitBreakMaterialId1 = 601;
  conditions.UseLimitBreakMaterialCount1 = 1;
  conditions.Money = 100;
  const auto v = CharacterSkillStrengthenRules::LimitBreakRequest(unit, skill, conditions);
  bool succeeded = false;
  int finished = 0;
  ASSERT_TRUE(Run(UnitSkillApiClient::RequestUnitSkillLimitBreakEnumerator(
      v.BaseUnit, v.NowMoney, v.SkillNo, v.NowUnitSkillLimitBreakMaterialList, v.UseMoney, v.UseUnitSkillLimitBreakMaterialList,
      [&](const ResponseUnitSkillLimitBreak&) { succeeded = true; }, [&] { ++finished; })));
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(DataManager::PlayerData()->UnitList[0].Skill1LimitBreak, 1);
  EXPECT_EQ(DataManager::PlayerData()->PlayerInfo.Money, 20000);
}

}  // namespace
}  // namespace Ludra
