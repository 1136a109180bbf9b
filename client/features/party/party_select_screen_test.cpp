// The party select's sortie: the start request from the quest stage storage and the current
// party, the move to the battle screen with the answer's start data, and a refused start.
#include "client/features/party/party_select_screen.h"

#include <gtest/gtest.h>

#include "client/battle/screen/in_game_screen.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/net/api/api_services.h"
#include "client/net/http/http_client.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/ui/framework/ui_framework_test_util.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace Ludra {
namespace {

PartySlotInfo Slot(int32_t unit) {
  PartySlotInfo s;
  s.UnitId = unit;
  s.PlayerEquipmentId = "";
  return s;
}

class PartySelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile({master_testing::TableOf<MasterPlayerLevel>({{{"level", "1"}, {"stamina_max", "100"}}})},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    RegisterPartySelectScreenTemplate();
    InGameScreenPresenter::RegisterTemplate();
    auto& p = DataManager::MutablePlayerData();
    PartyInfo first, second;
    first.PartyNo = 1;
    first.PartyName = "First";
    first.PartySlotInfoList = std::vector<PartySlotInfo>{Slot(101)};
    second.PartyNo = 2;
    second.PartyName = "Second";
    second.PartySlotInfoList = std::vector<PartySlotInfo>{Slot(102), Slot(103)};
    p.PartyList = {first, second};
    auto& storage = QuestStageStorageModel::Instance();
    storage.SetSelectedEpisodeId(10101);
    storage.SetQuestType(QuestType::Main);
    storage.SetCurrentPartyNo(2);
    QuestStageStorageModel::ExtraTopTime() = 0;
    server.Start();
    HttpClient::SetExtraCaFile(server.CaFile());
    server.SetSession("tok", "PersonalKey-0002", "salt", "1");
    auto* session = ApiServices::DefaultSession();
    session->playerToken = "tok";
    session->personalKey = "PersonalKey-0002";
    session->parameterSalt = "salt";
    session->playerCode = "1";
    session->serverData.ApiDefaultServerUrl = server.BaseUrl();
    world.Tick();
  }
  void TearDown() override {
    server.Stop();
    HttpClient::SetExtraCaFile("");
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  PartySelectScreenPresenter* Arrive() {
    M()->DisposeMoveScreen(ScreenName::PartySelectScreen, LoadingConst::Type::None);
    PartySelectScreenPresenter* screen = nullptr;
    world.TickUntil(
        [&] {
          screen = dynamic_cast<PartySelectScreenPresenter*>(M()->CurrentScreen());
          return screen && !M()->IsScreenChanging();
        },
        600);
    return screen;
  }
  std::vector<std::string> Sent(const std::string& path) {
    std::vector<std::string> bodies;
    for (const auto& r : server.Requests())
      if (r.path == path) bodies.push_back(r.json);
    return bodies;
  }
  testserver::LoopbackServer server;
  Zel::UI::testing::GameWorld world;
};

TEST_F(PartySelectTest, PartySelectSortieSendsTheStoredEpisodeWithTheCurrentPartyAndOpensTheBattle) {
  testserver::ScriptedResponse s;
  s.response = R"({"Token":"T-1","QuestData":[{"Wave":1,"EnemyList":[{"Position":1,"EnemyId":1,"EnemyLevel":1,
    "TreasureBox":0,"StealBox":0}]}],"PartySlotInfoList":[{"UnitId":102,"PlayerEquipmentId":""}],"PartyNo":2,
    "EpisodeId":10101,"QuestType":1})";
  server.Script("/quest/start", s);
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->Party());
  EXPECT_EQ(screen->Party()->PartyNo, 2) << "the storage's party, not the first";
  screen->PartyView()->_sortieButton->onClick.Invoke();
  screen->PartyView()->_sortieButton->onClick.Invoke();  // a second tap while sending sends nothing
  InGameScreenPresenter* battle = nullptr;
  testserver::TickUntil(world, [&] {
    battle = dynamic_cast<InGameScreenPresenter*>(M()->CurrentScreen());
    return battle && battle->ScreenModel() && battle->ScreenModel()->SingleStartData;
  });
  auto sent = Sent("/quest/start");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], R"({"PartySlotInfoList":[{"UnitId":102,"PlayerEquipmentId":""},{"UnitId":103,"PlayerEquipmentId":""}],)"
                     R"("PartyNo":2,"EpisodeId":10101,"QuestType":1,"ExtraTopTime":0})");
  ASSERT_NE(battle, nullptr);
  ASSERT_TRUE(battle->ScreenModel() && battle->ScreenModel()->SingleStartData);
  EXPECT_EQ(battle->ScreenModel()->SingleStartData->Token, "T-1");
  EXPECT_EQ(battle->ScreenModel()->SingleStartData->EpisodeId, 10101);
}

TEST_F(PartySelectTest, PartySelectRefusedStartOpensNoBattle) {
  testserver::ScriptedResponse refused;
  refused.info = R"({"Status":1,"Code":805})";
  server.Script("/quest/start", refused);
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  screen->PartyView()->_sortieButton->onClick.Invoke();
  testserver::TickUntil(world, [&] { return Sent("/quest/start").size() == 1; });
  for (int i = 0; i < 60; ++i) world.Tick(1.0 / 60);
  EXPECT_EQ(Sent("/quest/start").size(), 1u);
  EXPECT_EQ(M()->CurrentScreen(), screen) << "no battle after a refused start";
}

}  // namespace
}  // namespace Ludra
