#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/data/user/data_manager.h"
#include "client/net/api/api_manager.h"
#include "client/net/http/http_client.h"
#include "client/screens/services/hud_test_support.h"
#include "client/screens/services/screen_services.h"
#include "client/screens/services/screen_services_test_support.h"
#include "testserver/loopback_server.h"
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

}  // namespace
}  // namespace Ludra
