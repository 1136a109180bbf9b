#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/local_save_data.h"
#include "client/net/api/api_manager.h"
#include "client/net/http/http_client.h"
#include "client/screens/footer_presenter.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/screens/screen_setting.h"
#include "client/screens/testing/hud_test_support.h"
#include "client/screens/services/screen_services.h"
#include "client/screens/testing/screen_services_test_support.h"
#include "sdk/webview/web_view.h"
#include "testserver/loopback_server.h"
#include "tools/mdbuild/master_file_builder.h"
#include "testserver/tick_until.h"

namespace Ludra {
namespace {

class HeaderStoneShopScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<testserver::LoopbackServer>(testserver::ServerOptions{});
    server->Start();
    HttpClient::SetExtraCaFile(server->CaFile());
    ApiConfig::Reset();
    world = testing::MakeGameWorld();
    InstallScreenServices();
    ApiServices::DefaultSession()->serverData.ApiDefaultServerUrl = "https://localhost:" + std::to_string(server->Port());
    server->SetSession("player-token-xyz", "PersonalKey-0001", "salt-abc", "123456789");
    ApiSessionData* session = ApiServices::DefaultSession();
    session->playerToken = "player-token-xyz";
    session->personalKey = "PersonalKey-0001";
    session->parameterSalt = "salt-abc";
    session->playerCode = "123456789";
    Ludra::PlayerData data;
    data.PlayerInfo.Level = 30;
    DataManager::SetPlayerData(data);
    server->Script("/mypage/top", testserver::ScriptedResponse{});
  }
  void TearDown() override {
    world.reset();
    server->Stop();
    HttpClient::SetExtraCaFile("");
    ApiConfig::Reset();
  }
  bool RunUntil(const std::function<bool()>& done, double seconds = 15) {
    return testserver::TickUntil(*world, done, seconds, 0.05);
  }
  size_t TopRequests() {
    size_t n = 0;
    for (const auto& r : server->Requests()) n += r.path == "/mypage/top";
    return n;
  }
  std::unique_ptr<testserver::LoopbackServer> server;
  std::unique_ptr<engine::TestWorld> world;
};

TEST_F(HeaderStoneShopScenario, ClosingTheStoneShopAsksForTheHomeTopOnlyWithTheSaleMark) {
  testing::MakeHud(false);
  testing::PressHeaderStoneButton();
  ASSERT_TRUE(RunUntil([] { return testing::StoneShopPopupOpen(); }));
  ASSERT_TRUE(testing::CloseStoneShopPopup());
  ASSERT_TRUE(RunUntil([] { return !testing::StoneShopPopupOpen(); }));
  world->Ticks(20);
  EXPECT_EQ(TopRequests(), 0u);

  testing::MakeHud(true);
  testing::PressHeaderStoneButton();
  ASSERT_TRUE(RunUntil([] { return testing::StoneShopPopupOpen(); }));
  ASSERT_TRUE(testing::CloseStoneShopPopup());
  ASSERT_TRUE(RunUntil([&] { return TopRequests() == 1; }));
  world->Ticks(10);
  EXPECT_FALSE(world->LogContains("ResponceMypageTop is null"));
}

TEST_F(HeaderStoneShopScenario, InstalledSourcesReadThePlayerDataAndTheNoticeIsSaved) {
  mdbuild::WriteMasterFile({{"master_player_level",
                             {"level", "exp_max", "equipment_limit", "stamina_max", "stamina_recover_time"},
                             {{"30", "1000", "100", "120", "180"}, {"31", "1200", "100", "125", "180"}}}},
                           MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  Ludra::PlayerData& data = DataManager::MutablePlayerData();
  data.PlayerInfo.Money = 1234567;
  data.PlayerInfo.Exp = 250;
  data.PlayerInfo.TutorialStep = 1000;  // past the tutorial: the badges follow the data
  data.PlayerInfo.InformationUpdateTime = 500;
  data.VipInfo.VipClass = 2;
  data.VipInfo.LimitTime = ServerTimeUtility::GetCurrentUnixTime() + 3600;
  LudraLocalSaveManager::LocalData().MyPageSaveData.SetLastOpenNoticePopupUnixTime(400);
  testing::MakeHud(false);
  testing::ShowMyPageHeader();
  world->Ticks(2);
  EXPECT_EQ(testing::HeaderMoneyText(), "1,234,567");
  EXPECT_EQ(testing::HeaderLevelText(), "30");
  EXPECT_TRUE(testing::HeaderVipShown());
  EXPECT_FLOAT_EQ(testing::HeaderExpGauge(), 0.25f);
  EXPECT_TRUE(testing::RefreshFooterNoticeBadge());  // updated after the last opening

  testing::PressFooterNoticeButton();
  ASSERT_TRUE(RunUntil([] { return sdk::webview::WebView::IsOpen(); }));
  const auto& save = LudraLocalSaveManager::LocalData().MyPageSaveData;
  EXPECT_TRUE(save.IsOpenedNoticePopup);
  EXPECT_GE(save.LastOpenNoticePopupUnixTime, 500);
  EXPECT_FALSE(testing::RefreshFooterNoticeBadge());
}

// The header's boost entry follows the master: it shows once any boost item is open, for a player
// who holds none, and stays hidden while every boost item's open time lies ahead.
TEST_F(HeaderStoneShopScenario, TheBoostEntryShowsOnceAnyBoostItemOfTheMasterIsOpen) {
  const int64_t now = ServerTimeUtility::GetCurrentUnixTime();
  const auto writeBoostItems = [](int64_t openTime) {
    mdbuild::WriteMasterFile({{"master_player_level",
                               {"level", "exp_max", "equipment_limit", "stamina_max", "stamina_recover_time"},
                               {{"30", "1000", "100", "120", "180"}}},
                              {"master_player_boost_item", {"boost_item_id", "open_time"}, {{"1", std::to_string(openTime)}}}},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    MasterDataDatabase::RemoveInstance();
  };
  PlayerManager::PlayerModel().HasExpBoost = false;
  writeBoostItems(now + 86400);
  testing::MakeHud(false);
  testing::ShowMyPageHeader();
  world->Ticks(2);
  EXPECT_FALSE(testing::HeaderExpBoostShown());
  writeBoostItems(now - 60);
  world->Ticks(2);
  EXPECT_TRUE(testing::HeaderExpBoostShown());
}

// The footer's choices set the play mode the quest screens and the room read: the co-op host
// (1) and guest (2), and back to solo from the quest choice.
TEST_F(HeaderStoneShopScenario, TheFootersQuestChoicesSetThePlayMode) {
  auto& stage = NewFooterPresenter::Services().questStage;
  ASSERT_TRUE(stage);
  struct Case {
    bool isMulti;
    int32_t type;
    MultiPlayerType expected;
  };
  for (const Case& c :
       {Case{true, 1, MultiPlayerType::Host}, Case{true, 2, MultiPlayerType::Guest}, Case{false, 0, MultiPlayerType::None}}) {
    stage(c.isMulti, c.type);
    const MultiPlayModeData& mode = QuestStageStorageModel::Instance().MultiQuestData();
    EXPECT_EQ(mode.IsMulti, c.isMulti) << c.type;
    EXPECT_EQ(mode.MultiPlayerType, c.expected) << c.type;
  }
}

// The screen table's links: the co-op lobby's marks the quest storage multiplayer (and back), and
// the daily shop's asks for the home top once, going on with whether it was answered.
TEST_F(HeaderStoneShopScenario, TheScreenTableLinksMarkTheCoopPlayAndAskForTheHomeTop) {
  auto& multi = ScreenSettingRepository::QuestMultiHook();
  ASSERT_TRUE(multi);
  multi(true);
  EXPECT_TRUE(QuestStageStorageModel::Instance().MultiQuestData().IsMulti);
  multi(false);
  EXPECT_FALSE(QuestStageStorageModel::Instance().MultiQuestData().IsMulti);

  auto& top = ScreenSettingRepository::MypageTopRequestHook();
  ASSERT_TRUE(top);
  std::optional<bool> answered;
  top([&](bool got) { answered = got; });
  ASSERT_TRUE(RunUntil([&] { return answered.has_value(); }));
  EXPECT_TRUE(*answered);
  EXPECT_EQ(TopRequests(), 1u);
}

// The co-op entry's help pages (personal tutorial 12, four pages, recorded as seen once read)
// come on the first press of the footer's co-op button, and the choice waits for them; once the
// player's record holds the number, a press goes straight to the choice.
TEST_F(HeaderStoneShopScenario, TheCoopEntryShowsItsHelpPagesOnceAndNotAgainOnceSeen) {
  struct Opened {
    int32_t number, pages;
    bool recorded;
  };
  std::vector<Opened> opened;
  std::function<void()> read;
  // The help popup itself belongs to the tutorial; here its reading is the record the server's
  // answer writes, then its end.
  TutorialStateHelper::PersonalTutorialOpener() = [&](int32_t number, int32_t pages, bool, bool record,
                                                      std::function<void()> ended, std::function<void()>) {
    opened.push_back({number, pages, record});
    read = [number, ended] {
      DataManager::MutablePlayerData().TutorialList.push_back(number);
      ended();
    };
  };
  DataManager::MutablePlayerData().PlayerInfo.TutorialStep = 1000;
  testing::ShowFooterMenu();
  world->Ticks(30);

  ASSERT_TRUE(testing::TapFooterMultiButton());
  world->Ticks(10);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].number, 12);
  EXPECT_EQ(opened[0].pages, 4);
  EXPECT_TRUE(opened[0].recorded);
  EXPECT_EQ(testing::OpenMultiChoicePopups(), 0) << "the choice waits for the help pages";
  read();
  ASSERT_TRUE(RunUntil([] { return testing::OpenMultiChoicePopups() == 1; }));
  testing::CloseMultiChoicePopups();
  ASSERT_TRUE(RunUntil([] { return testing::OpenMultiChoicePopups() == 0; }));
  world->Ticks(30);
  testing::ShowFooterMenu();
  world->Ticks(30);

  ASSERT_TRUE(testing::TapFooterMultiButton());
  ASSERT_TRUE(RunUntil([] { return testing::OpenMultiChoicePopups() == 1; }));
  EXPECT_EQ(opened.size(), 1u) << "seen once, the help pages do not come again";
  TutorialStateHelper::PersonalTutorialOpener() = nullptr;
}

}  // namespace
}  // namespace Ludra
