// The party select's sortie: the start request from the quest stage storage and the current
// party, the move to the battle screen with the answer's start data, and a refused start.
#include "client/features/party/party_select_screen.h"

#include <gtest/gtest.h>

#include "client/battle/screen/in_game_screen.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/screens/quest_entry_services.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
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
    // Raid 7 with its boss of rank 2, for the raid sortie.
    mdbuild::WriteMasterFile(
        {master_testing::TableOf<MasterPlayerLevel>({{{"level", "1"}, {"stamina_max", "100"}}}),
         master_testing::TableOf<MasterRaidEvent>({{{"raid_id", "7"}, {"raid_enemy_manage", "30"}}}),
         master_testing::TableOf<MasterRaidEnemyManage>(
             {{{"raid_enemy_manage", "30"}, {"rank_id", "2"}, {"enemy1_id", "501"}, {"gameover_trun", "5"}}})},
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
    QuestEntryServices::Get().raidSortieSelection = nullptr;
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

// The raid top, as far as the party select needs it: a screen to return to.
class PartySelectTestRaidTopPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::RaidEventTopScreen; }
};

// A raid battle: "/raid/start" with the AP and rank the raid area chose, then the battle screen
// with the world raid start record; an answer without a token shows why and returns to the raid top.
TEST_F(PartySelectTest, PartySelectRaidSortieStartsTheWorldRaidOrReturnsToTheRaidTop) {
  QuestStageStorageModel::Instance().SetQuestType(QuestType::Raid);
  QuestStageStorageModel::Instance().SetSelectedEpisodeId(7);
  QuestEntryServices::Get().raidSortieSelection = [] { return std::optional<RaidSortieSelection>({7, 3, 2}); };
  testserver::ScriptedResponse started;
  started.response = R"({"Token":"RAID-1","BP":1,"Rank":2,"DamagedHP":400,"AttackRate":300})";
  server.Script("/raid/start", started);
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  screen->PartyView()->_sortieButton->onClick.Invoke();
  InGameScreenPresenter* battle = nullptr;
  testserver::TickUntil(world, [&] {
    battle = dynamic_cast<InGameScreenPresenter*>(M()->CurrentScreen());
    return battle && battle->ScreenModel() && battle->ScreenModel()->WorldRaidStartData;
  });
  EXPECT_EQ(Sent("/raid/start"), (std::vector<std::string>{R"({"CostBP":3,"Rank":2,"PartyNo":2})"}));
  EXPECT_TRUE(Sent("/quest/start").empty());
  ASSERT_NE(battle, nullptr);
  const auto& raid = *battle->ScreenModel()->WorldRaidStartData;
  EXPECT_EQ(raid.Token, "RAID-1");
  EXPECT_EQ(raid.EpisodeId, 7);
  EXPECT_EQ(raid.BossRank, 2);
  EXPECT_EQ(raid.DamagedBossHP, 400);
  EXPECT_EQ(raid.AttckBounusRate, 300);
  EXPECT_EQ(raid.PartyNo, 2);
  EXPECT_EQ(raid.PartySlotInfoList.size(), 2u);
  ASSERT_TRUE(raid.WorldRaidSaveData);
  EXPECT_EQ(raid.WorldRaidSaveData->Token, "RAID-1");
}

TEST_F(PartySelectTest, PartySelectRaidSortieWithoutATokenReturnsToTheRaidTop) {
  QuestStageStorageModel::Instance().SetQuestType(QuestType::Raid);
  QuestEntryServices::Get().raidSortieSelection = [] { return std::optional<RaidSortieSelection>({7, 1, 2}); };
  testserver::ScriptedResponse fallen;
  fallen.response = R"({"Token":"","BP":4,"Rank":3,"DamagedHP":0,"AttackRate":0})";
  server.Script("/raid/start", fallen);
  Popups::RegisterCommonPopupTemplates();
  const std::string raidTop(ScreenNameText(ScreenName::RaidEventTopScreen));
  engine::Templates::Register(raidTop, [raidTop] {
    LudraScreenView* view = nullptr;
    return BuildScreenTemplateRoot<PartySelectTestRaidTopPresenter>(raidTop, view);
  });
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  screen->PartyView()->_sortieButton->onClick.Invoke();
  LudraSimplePopup* popup = nullptr;
  testserver::TickUntil(world, [&] {
    for (auto* p : engine::FindObjectsOfType<LudraSimplePopup>())
      if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) popup = p;
    return popup != nullptr;
  });
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(M()->CurrentScreen(), screen) << "no battle without a token";
  popup->Close();
  testserver::TickUntil(
      world, [&] { return dynamic_cast<PartySelectTestRaidTopPresenter*>(M()->CurrentScreen()) && !M()->IsScreenChanging(); });
  EXPECT_NE(dynamic_cast<PartySelectTestRaidTopPresenter*>(M()->CurrentScreen()), nullptr);
}

}  // namespace
}  // namespace Ludra
