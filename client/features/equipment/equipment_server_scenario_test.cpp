// The reinforcement, sale and slot purchase against the loopback server's equipment answers:
// the server rules come from the same master rows as the client's preview, so the preview, the
// server's answer and the player data after it agree.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/data/master/db/master_data_database.h"
#include "client/features/equipment/equip_info_model.h"
#include "client/features/equipment/equip_reinforce_model.h"
#include "client/features/equipment/equip_utility.h"
#include "client/features/equipment/testing/equipment_test_tables.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/protocol/clients/equipment_api.h"
#include "client/protocol/clients/manage_api_utility.h"
#include "sdk/keystore/keystore.h"
#include "testserver/endpoint_answers.h"
#include "testserver/equipment_answers.h"
#include "tools/content/content_builder.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using namespace equipment_testing;  // NOLINT: the fixture's ids read as names

// The process id keeps test processes that run side by side out of each other's files. Within one
// process the path stays the same, so SetUp and TearDown name the same directory.
fs::path EquipmentScenarioRoot() { return fs::temp_directory_path() / ("equipment-scenario-" + std::to_string(::getpid())); }

// The returned callback keeps the raw pointer, so the vector has to live as long as the server can
// still print.
testserver::ServerOptions EquipmentScenarioOptions(std::vector<std::string>* lines) {
  testserver::ServerOptions o;
  o.root = EquipmentScenarioRoot().string();
  o.printLine = [lines](const std::string& line) { lines->push_back(line); };
  return o;
}

// The player as the server's login hands it out: 1000 gold, 150 free and 30 paid stones, limit 100 (10 bought).
const char* kEquipmentScenarioLogin =
    R"({"PlayerInfo":{"Money":1000,"EquipmentLimit":100,"PurchaseEquipmentLimit":10},"StoneInfo":{"Paid":30,"Free":150},
        "EquipmentList":[
          {"PlayerEquipmentId":"base","EquipmentId":101,"Level":8,"Exp":20,"LimitBreak":1,"ProtectFlg":0,"GetTime":1},
          {"PlayerEquipmentId":"same","EquipmentId":101,"Level":2,"Exp":0,"LimitBreak":2,"ProtectFlg":0,"GetTime":2},
          {"PlayerEquipmentId":"ore","EquipmentId":201,"Level":1,"Exp":0,"LimitBreak":0,"ProtectFlg":0,"GetTime":3},
          {"PlayerEquipmentId":"crown","EquipmentId":103,"Level":4,"Exp":0,"LimitBreak":0,"ProtectFlg":1,"GetTime":4}],
        "PartyList":[]})";

// Joins the loopback server to a logged-in client over one set of master tables. The tests read
// the results in three places: the client's player data, the callbacks of each request, and the
// server's printed state lines.
class EquipmentServerScenario : public testing_support::LoginScenario {
 protected:
  // The base class is constructed before `lines` exists, so only its address is handed over here.
  EquipmentServerScenario() : LoginScenario(EquipmentScenarioOptions(&lines)) {}
  // The tables and the login answer are written before the login that depends on them. The second
  // installer takes the object returned by the first, which fixes their order too.
  void SetUp() override {
    fs::create_directories(EquipmentScenarioRoot());
    content::WriteServerTables(EquipmentTables(), EquipmentScenarioRoot().string());
    std::ofstream(EquipmentScenarioRoot() / "login.json") << kEquipmentScenarioLogin;
    auto answers = testserver::InstallEndpointAnswers(server);
    testserver::InstallEquipmentAnswers(server, answers);
    ClientScenario::SetUp();
    // The player's data comes from the server's login, as in the game.
    ASSERT_TRUE(LogIn(EquipmentTables()));
  }
  void TearDown() override { TearDownLoggedIn(EquipmentScenarioRoot()); }
  // Asks for the list anew on every call, so a piece is looked up in the player data as it stands
  // now. The result is nullptr when the player does not hold the id, which the tests use to prove
  // that a piece is gone.
  std::shared_ptr<EquipmentInfoModel> Held(const std::string& id) {
    for (const auto& m : EquipUtility::CreatePlayerEquipDataModelList())
      if (m->UniqueEquipId() == id) return m;
    return nullptr;
  }
  // The server's last equipment state line.
  std::string LastEquipmentState() const {
    // Searched from the newest line back, because one test can cause several state lines. With
    // none printed the empty result makes the callers' find checks fail.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
      if (it->find("state: equipment") != std::string::npos) return *it;
    return "";
  }
  std::vector<std::string> lines;
};

// The preview is computed and kept before the request is sent, then compared with the player data
// the server's answer leaves behind.
TEST_F(EquipmentServerScenario, ReinforcementEndsWhereThePreviewSaid) {
  EquipReinforceScreenModel model;
  model.SetBaseEquip(Held("base"));
  // The materials are keyed by unique id, and both must be in the map before the after-model is
  // updated, since the preview and the cost are read after that.
  for (const char* id : {"same", "ore"})
    model.MaterialDataList()[id] = EquipReinforceIconCellData::CreateScrollViewCellData(Held(id), false);
  model.UpdateAfterEquipModel();
  const int32_t cost = model.GetCostCalc();
  ASSERT_EQ(cost, 350);
  auto preview = model.AfterEquipModel;
  // 20 + 155 + 500 experience from level 8 (cap 15 at limit break 1): six levels, 75 kept.
  ASSERT_EQ(preview->CurrentLevel(), 14);
  // The experience adds up to 675, so the six levels used 600 and 75 is left over.
  ASSERT_EQ(preview->Experience(), 75);
  // From 1 to 3 is a rise of 2, the same number the server has to report as UpLimitBreak.
  ASSERT_EQ(preview->LimitBreak(), 3);

  std::optional<UpgradeInfo> gains;
  int32_t status = 0;
  bool finished = false;
  ASSERT_TRUE(Run(EquipmentApi::RequestEquipmentUpgradeEnumerator(
      "base", {"same", "ore"},
      [&](const std::optional<UpgradeInfo>& info, int32_t s) {
        gains = info;
        status = s;
      },
      [&] { finished = true; })));
  EXPECT_TRUE(finished);
  // Asserted rather than expected, because the next lines dereference the optional.
  ASSERT_TRUE(gains);
  // Level 8 to level 14 in the preview.
  EXPECT_EQ(gains->UpLevel, 6);
  EXPECT_EQ(gains->UpLimitBreak, 2);
  EXPECT_EQ(status, 1);
  auto after = Held("base");
  ASSERT_TRUE(after);
  // Compared with the preview and not with literals, so a rule changed on only one side shows up
  // here.
  EXPECT_EQ(after->CurrentLevel(), preview->CurrentLevel());
  EXPECT_EQ(after->Experience(), preview->Experience());
  EXPECT_EQ(after->LimitBreak(), preview->LimitBreak());
  // Both materials are used up, which leaves two of the four pieces from the login: the base and
  // the crown.
  EXPECT_FALSE(Held("same"));
  EXPECT_FALSE(Held("ore"));
  EXPECT_EQ(PlayerManager::PlayerModel().Money(), 1000 - cost);
  // 1000 gold less the cost of 350, this time as the server itself counts it.
  EXPECT_NE(LastEquipmentState().find("Money=650"), std::string::npos) << LastEquipmentState();
  EXPECT_NE(LastEquipmentState().find("EquipmentCount=2"), std::string::npos) << LastEquipmentState();
}

// One login runs through a sale, a slot purchase and a refused sale, so each step starts from the
// balances the step before it left.
TEST_F(EquipmentServerScenario, SaleAndSlotPurchaseMatchTheServersHoldings) {
  bool sold = false;
  ASSERT_TRUE(Run(EquipmentApi::RequestEquipmentSellEnumerator({"ore"}, [&](bool ok) { sold = ok; })));
  EXPECT_TRUE(sold);
  EXPECT_FALSE(Held("ore"));
  EXPECT_EQ(PlayerManager::PlayerModel().Money(), 1010);  // the ore sells for 10
  // One unit of 10 slots for 100 stones, free stones first.
  ASSERT_TRUE(EquipUtility::IsPurchaseEquipmentExtend());
  bool extended = false;
  ASSERT_TRUE(Run(EquipmentApi::RequestEquipmentLimitExtendEnumerator(1, [&](bool ok) { extended = ok; })));
  EXPECT_TRUE(extended);
  // The limit and its bought part both grow by the 10 slots of one unit: 100 to 110, and 10 to 20.
  EXPECT_EQ(PlayerManager::PlayerModel().EquipmentLimit(), 110);
  EXPECT_EQ(PlayerManager::PlayerModel().PurchaseEquipmentLimit(), 20);
  // The 150 free stones cover the whole price of 100, so the 30 paid ones stay untouched.
  EXPECT_EQ(DataManager::PlayerData()->StoneInfo.Free, 50);
  EXPECT_EQ(DataManager::PlayerData()->StoneInfo.Paid, 30);
  EXPECT_FALSE(EquipUtility::IsPurchaseEquipmentExtend());  // 80 left
  EXPECT_NE(LastEquipmentState().find("Free=50"), std::string::npos) << LastEquipmentState();
  // A protected piece is refused by the server: the callback never runs and nothing changes.
  bool soldCrown = false;
  // The count is taken first, so only a popup opened by this request ends the wait below.
  const size_t popupsBefore = ui->popups.size();
  // Started directly and watched through the popup count, since the callback gives no sign of a
  // refusal.
  runner->StartCoroutine(EquipmentApi::RequestEquipmentSellEnumerator({"crown"}, [&](bool) { soldCrown = true; }));
  ASSERT_TRUE(RunUntil([&] { return ui->popups.size() > popupsBefore; }));  // the transport's error popup
  EXPECT_FALSE(soldCrown);
  EXPECT_TRUE(Held("crown"));
  // Still the balance after the ore's sale, so the refused sale paid nothing.
  EXPECT_EQ(PlayerManager::PlayerModel().Money(), 1010);
}

// The crown arrives protected from the login, so the flag goes from 1 to 0 and back to 1.
TEST_F(EquipmentServerScenario, ProtectionToggledTwiceReturnsToItsFirstState) {
  EquipInfoScreenModel info;
  info.SetPlayerEquipDataModel(Held("crown"), nullptr);
  ASSERT_EQ(info.ProtectFlg, 1);
  // Request bodies are counted from here, so that the two toggles can be shown to send exactly two
  // requests.
  const size_t before = Bodies("/equipment/protect").size();
  ASSERT_TRUE(Run(info.ToggleProtect()));
  EXPECT_EQ(info.ProtectFlg, 0);
  // Held reads the player data and not the screen's model, so this checks that the toggle reached
  // both.
  EXPECT_FALSE(Held("crown")->IsLock());  // lists built afterwards show it
  EXPECT_NE(LastEquipmentState().find("ProtectFlg=0"), std::string::npos) << LastEquipmentState();
  ASSERT_TRUE(Run(info.ToggleProtect()));
  EXPECT_EQ(info.ProtectFlg, 1);
  EXPECT_TRUE(Held("crown")->IsLock());
  EXPECT_EQ(Bodies("/equipment/protect").size(), before + 2);
}

}  // namespace
}  // namespace Ludra
