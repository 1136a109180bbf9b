// The title's reset as `ludra` wires it: the header goes back to its start without reading the
// master database, which an account transfer leaves behind on the device (none is there here).
#include <gtest/gtest.h>

#include "app/testing/app_installers.h"
#include "client/boot/startup/project_initializer.h"
#include "client/boot/title/data_transfer_popups.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ui_root_manager.h"
#include "client/net/api/api_services.h"
#include "client/net/http/http_client.h"
#include "engine/engine.h"
#include "engine/test_world.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace {

TEST(TitleReset, ClearsTheHeaderOfTheLastPlayerWithoutAMasterDatabase) {
  engine::TestWorld world;
  ASSERT_NO_FATAL_FAILURE(ludra_app::testing::RunTheAppsInstallers(world));
  Ludra::HeaderPresenter* header = Ludra::UIRootManager::HeaderOrNull();
  ASSERT_NE(header, nullptr);
  // Back on the title (no header shown) with the last player's values still in the header, and
  // the player data the transfer left.
  Ludra::HeaderModel& model = *header->Model();
  model.SetPlayerName("Last player");
  model.SetCurrentStamina(40);
  model.SetMaxStamina(100);
  model.SetMoney(3500);
  model.SetStone(200);
  model.SetLevel(12);
  model.SetAchievementId(5);
  model.SetExp(80);
  Ludra::DataManager::MutablePlayerData();
  world.ClearLogs();

  engine::Coroutine reset = engine::Engine::Current().StartDetached(Ludra::ProjectInitializer::ResetTitleEnumerator());
  ASSERT_TRUE(world.TickUntil([&] { return !reset.IsRunning(); }, 600));
  world.Tick();

  for (const auto& line : world.logs()) EXPECT_NE(line.type, engine::LogType::Error) << line.text;
  EXPECT_FALSE(world.LogContains("master database")) << "the reset opened the master database";
  Ludra::HeaderModel& cleared = *Ludra::UIRootManager::HeaderOrNull()->Model();
  EXPECT_EQ(cleared.HeaderType(), Ludra::HeaderSetting::HeaderTypeEnum::None);
  EXPECT_EQ(cleared._playerName.Value(), "");
  for (int32_t value : {cleared._currentStamina.Value(), cleared._maxStamina.Value(), cleared._money.Value(),
                        cleared._stone.Value(), cleared._level.Value(), cleared._achievementId.Value(), cleared._exp.Value()})
    EXPECT_EQ(value, -1);
  EXPECT_FALSE(Ludra::UIRootManager::HeaderOrNull()->IsHeaderActive());
}

// An account that came over by ID and password has its own progress: the device's saved tutorial
// is over once the transfer succeeded.
TEST(TitleWiring, ATransferClearsTheDevicesSavedTutorial) {
  engine::TestWorld world;
  ASSERT_NO_FATAL_FAILURE(ludra_app::testing::RunTheAppsInstallers(world));
  auto& services = Ludra::DataTransferServices::Get();
  ASSERT_TRUE(services.clearTutorialState);
  Ludra::LudraLocalSaveManager::LocalData().PlayerSaveData.TutorialStep = 500;
  services.clearTutorialState();
  EXPECT_EQ(Ludra::LudraLocalSaveManager::LocalData().PlayerSaveData.TutorialStep, 1000);
  EXPECT_FALSE(Ludra::TutorialStateHelper::IsLocalSaveDataTutorialPlaying());
}

// The account-stop dialog's confirmation (the server's code 26 on a response) sends the
// act-account request and moves on only once the server has answered it.
TEST(TitleWiring, AccountStopConfirmationSendsTheActAccountRequest) {
  engine::TestWorld world;
  Ludra::testserver::LoopbackServer server(Ludra::testserver::ServerOptions{});
  server.Start();
  ASSERT_NO_FATAL_FAILURE(ludra_app::testing::RunTheAppsInstallers(world));
  Ludra::HttpClient::SetExtraCaFile(server.CaFile());  // after the installers, which set the run's own
  server.SetSession("tok", "PersonalKey-0003", "salt", "1");
  Ludra::IApiSessionData& session = Ludra::ApiServices::Session();
  session.SetPlayerToken("tok");
  session.SetPersonalKey("PersonalKey-0003");
  session.SetParameterSalt("salt");
  session.SetPlayerCode("1");
  session.GetServerData().ApiDefaultServerUrl = server.BaseUrl();
  Ludra::testserver::ScriptedResponse answer;
  answer.response = "{}";
  server.Script("/act/account", answer);

  bool done = false;
  Ludra::ApiServices::Ui().RunActAccount([&done] { done = true; });
  EXPECT_TRUE(Ludra::testserver::TickUntil(world, [&] { return done; }));
  size_t sent = 0;
  for (const auto& r : server.Requests()) sent += r.path == "/act/account";
  EXPECT_EQ(sent, 1u);
  server.Stop();
  Ludra::HttpClient::SetExtraCaFile("");
}

}  // namespace
