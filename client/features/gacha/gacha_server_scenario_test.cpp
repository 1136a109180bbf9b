// The draw flow's rules against the loopback server's gacha answers: the list becomes the screen's
// models, a press is checked against the player's holdings, the draw goes to the server, its
// answer fills the run-wide store and the player data ends where the server's holdings are.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/config.records.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/gacha/rules/gacha_draw_check.h"
#include "client/features/gacha/rules/gacha_result_screen_model.h"
#include "client/features/gacha/rules/gacha_screen_model.h"
#include "client/features/gacha/rules/gacha_utility.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/protocol/clients/gacha_api.h"
#include "client/protocol/clients/manage_api_utility.h"
#include "client/screens/common/icons/item_icon_data.h"
#include "sdk/keystore/keystore.h"
#include "testserver/endpoint_answers.h"
#include "testserver/equipment_answers.h"
#include "testserver/gacha_answers.h"
#include "tools/content/content_builder.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;

fs::path GachaScenarioRoot() { return fs::temp_directory_path() / ("gacha-scenario-" + std::to_string(::getpid())); }

std::vector<mdbuild::MasterTable> GachaScenarioTables();
void WriteGachaScenarioRoot();

// The root is written before the server is made: its built-in login reads the root's login.json.
testserver::ServerOptions GachaScenarioOptions(std::vector<std::string>* lines) {
  WriteGachaScenarioRoot();
  testserver::ServerOptions o;
  o.root = GachaScenarioRoot().string();
  o.printLine = [lines](const std::string& line) { lines->push_back(line); };
  return o;
}

// One gacha: swords of rarity 3 and 5 (weights 9:1, rarity 5 guaranteed) with a 10-draw of 300
// stones, a daily paid draw of 10 and a paid draw of 100.
std::vector<mdbuild::MasterTable> GachaScenarioTables() {
  using master_testing::TableOf;
  return {TableOf<MasterGachaSeries>({{{"series_id", "1"}, {"type", "1"}, {"priority", "1"}, {"series_text", "swords"}}}),
          TableOf<MasterEquipment>({{{"equipment_id", "101"}, {"name", "Sword"}, {"type", "1"}, {"rarity", "3"}},
                                    {{"equipment_id", "105"}, {"name", "Great Sword"}, {"type", "1"}, {"rarity", "5"}}})};
}

const char* kGachaScenarioContent =
    R"({"seed":5,"series":[{"SeriesId":1,"TypeValue":2,"GuaranteedRarity":5,
        "Pool":[{"ItemType":3,"ItemId":101,"Weight":9},{"ItemType":3,"ItemId":105,"Weight":1}],
        "ButtonList":[{"GachaId":110,"Option":0,"StepMax":0,"OneTapSummonTimes":10,"ConsumeType":1,"ConsumeValue":300},
                      {"GachaId":102,"Option":1,"StepMax":0,"OneTapSummonTimes":1,"ConsumeType":2,"ConsumeValue":10},
                      {"GachaId":103,"Option":0,"StepMax":0,"OneTapSummonTimes":1,"ConsumeType":2,"ConsumeValue":100}]}]})";

// 320 free and 50 paid stones, past the tutorial, room for 100 pieces.
const char* kGachaScenarioLogin =
    R"({"TutorialStep":1000,"PlayerInfo":{"Money":1000,"TutorialStep":1000,"EquipmentLimit":100},"StoneInfo":{"Paid":50,"Free":320},
        "EquipmentList":[],"PartyList":[]})";

void WriteGachaScenarioRoot() {
  fs::create_directories(GachaScenarioRoot());
  content::WriteServerTables(GachaScenarioTables(), GachaScenarioRoot().string());
  std::ofstream(GachaScenarioRoot() / "login.json") << kGachaScenarioLogin;
  std::ofstream(GachaScenarioRoot() / "gacha.json") << kGachaScenarioContent;
}

class GachaServerScenario : public testing_support::LoginScenario {
 protected:
  GachaServerScenario() : LoginScenario(GachaScenarioOptions(&lines)) {}
  void SetUp() override {
    auto answers = testserver::InstallEndpointAnswers(server);
    testserver::InstallEquipmentAnswers(server, answers);
    testserver::InstallGachaAnswers(server, answers);
    ClientScenario::SetUp();
    // The player's data comes from the server's login, as in the game.
    ASSERT_TRUE(LogIn(GachaScenarioTables()));
  }
  void TearDown() override { TearDownLoggedIn(GachaScenarioRoot()); }
  // The screen's model over a fresh list from the server, on its first gacha.
  std::unique_ptr<GachaScreenModel> FetchList() {
    std::optional<ResponseGachaList> response;
    EXPECT_TRUE(Run(GachaApi::RequestGachaListEnumerator([&](const ResponseGachaList& r) { response = r; })));
    auto model = std::make_unique<GachaScreenModel>();
    auto list = response ? GachaUtility::ConvertResponseGachaList(*response) : std::nullopt;
    GachaScreenModel::GachaList gachas;
    if (list && list->GachaList)
      for (const auto& g : *list->GachaList) gachas.push_back(std::make_shared<const GachaInfoModel>(g));
    model->SetGachaInfoModelList(std::move(gachas));
    model->SetGachaTableIndex(0);
    return model;
  }
  static std::shared_ptr<const GachaButtonInfoModel> ButtonOf(const GachaInfoModel& gacha, int32_t gachaId) {
    for (const auto& b : gacha.ButtonInfoList())
      if (b.GachaId == gachaId) return std::make_shared<const GachaButtonInfoModel>(b, gacha.SeriesId());
    return nullptr;
  }
  std::string LastGachaState() const {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
      if (it->find("state: gacha") != std::string::npos) return *it;
    return "";
  }
  std::vector<std::string> lines;
};

TEST_F(GachaServerScenario, TenDrawConfirmedDrawnStoredAndHeld) {
  auto screen = FetchList();
  auto gacha = screen->CurrentGachaInfoModel();
  ASSERT_TRUE(gacha);
  EXPECT_EQ(gacha->SeriesText(), "swords");
  EXPECT_EQ(screen->CurrentGachaViewType(), GachaTypes::ViewType::PeriodLimitGacha);
  auto ten = ButtonOf(*gacha, 110);
  ASSERT_TRUE(ten);
  EXPECT_EQ(GachaUtility::ChooseGachaButtonKind(*ten), GachaButtonKind::Stone);

  GachaDrawCheck check = CheckGachaDraw(GachaButtonKind::Stone, *ten, GachaDrawHoldings::Of(*ten));
  EXPECT_EQ(check.step, GachaDrawStep::StoneConfirm);
  EXPECT_EQ(check.having, 370);
  EXPECT_EQ(check.After(), 70);

  GachaTransitionState::IsMoveToGachaPerformance() = false;
  std::optional<ResponseGachaSummon> drawn;
  ASSERT_TRUE(Run(GachaApi::RequestGachaSummonEnumerator(ten->GachaId(), [&](const ResponseGachaSummon& r) { drawn = r; })));
  ASSERT_TRUE(drawn && drawn->GachaResult);
  EXPECT_TRUE(GachaTransitionState::IsMoveToGachaPerformance());
  GachaResultModel::Instance().Save(gacha, ten, *drawn);

  GachaResultScreenModel result;
  ASSERT_TRUE(result.ResponseGachaSummon());
  const auto& items = *result.ResponseGachaSummon().Value().GachaResult;
  ASSERT_EQ(items.size(), 10u);
  int great = 0;
  for (const auto& i : items) {
    great += GachaUtility::GetGachaItemRarity(i) == 5;
    ItemIconData icon{GachaItemInfoModel(i)};
    ASSERT_TRUE(icon.EquipIconData);
    EXPECT_FALSE(icon.EquipIconData->LevelActive);
  }
  EXPECT_GE(great, 1) << "the guarantee";
  EXPECT_EQ(result.GachaInfoModel(), gacha);

  // The player data is where the server's holdings are.
  EXPECT_EQ(DataManager::PlayerData()->StoneInfo.Free, 20);
  EXPECT_EQ(DataManager::PlayerData()->StoneInfo.Paid, 50);
  EXPECT_EQ(DataManager::PlayerData()->EquipmentList.size(), 10u);
  EXPECT_NE(LastGachaState().find("Free=20 Paid=50"), std::string::npos) << LastGachaState();
  EXPECT_NE(LastGachaState().find("EquipmentCount=10"), std::string::npos) << LastGachaState();
  // A fresh login hands out the same holdings.
  DataManager::SetPlayerData(std::nullopt);
  bool again = false;
  ASSERT_TRUE(Run(
      ManageApiUtility::RequestManageLogin([&](bool ok, const std::optional<ResponseManageLogin>&, int32_t) { again = ok; })));
  ASSERT_TRUE(again);
  EXPECT_EQ(DataManager::PlayerData()->StoneInfo.Free, 20);
  EXPECT_EQ(DataManager::PlayerData()->EquipmentList.size(), 10u);

  // 20 free and 50 paid are left: the 100-paid-stone draw is short without asking the server.
  auto paid = ButtonOf(*gacha, 103);
  ASSERT_TRUE(paid);
  const size_t draws = Bodies("/gacha/summon").size();
  EXPECT_EQ(CheckGachaDraw(GachaButtonKind::Stone, *paid, GachaDrawHoldings::Of(*paid)).step, GachaDrawStep::PaidStoneShortage);
  EXPECT_EQ(Bodies("/gacha/summon").size(), draws);
}

TEST_F(GachaServerScenario, DailyButtonIsDoneAfterItsDraw) {
  auto screen = FetchList();
  auto daily = ButtonOf(*screen->CurrentGachaInfoModel(), 102);
  ASSERT_TRUE(daily);
  EXPECT_FALSE(daily->IsEndDailyGacha());
  ASSERT_TRUE(Run(GachaApi::RequestGachaSummonEnumerator(daily->GachaId(), [](const ResponseGachaSummon&) {})));
  EXPECT_EQ(DataManager::PlayerData()->StoneInfo.Paid, 40);
  auto again = FetchList();
  auto after = ButtonOf(*again->CurrentGachaInfoModel(), 102);
  ASSERT_TRUE(after);
  EXPECT_TRUE(after->IsEndDailyGacha());
}

}  // namespace
}  // namespace Ludra
