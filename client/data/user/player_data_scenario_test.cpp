/*
 * Runs one player session against a loopback https server: a login fills the player data, then a
 * second request brings an update block that changes part of it. Both requests are coroutines on a
 * runner object, and the test ticks the world until a callback sets a flag. Session, server URL
 * and CA file are set through static calls, so they must be in place before the first request.
 * Last, the files and logs are searched for the login token.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "client/data/user/data_manager.h"
#include "client/net/api/api_services.h"
#include "client/net/testing/recording_api_ui.h"
#include "client/net/http/http_client.h"
#include "client/protocol/clients/api_client_pattern.h"
#include "client/protocol/clients/manage_api_utility.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "sdk/keystore/keystore.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace Ludra {
namespace {

class Runner : public engine::MonoBehaviour {};

struct RequestSetInfoProbe : RequestBase {
  int32_t Value = -1;
  // Must equal the path given to server.Script, or the probe would not get the scripted reply.
  std::string EndPoint() const override { return "/probe/setinfo"; }
  ENGINE_RECORD(RequestSetInfoProbe, Value)
};
struct ResponseSetInfoProbe : ResponseMessageBase, IServerRecord {
  int32_t Value = -1;
  ENGINE_RECORD(ResponseSetInfoProbe, Value)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

TEST(PlayerDataScenario, LoginThroughTheTransportFillsTheDataAndLaterBlocksMerge) {
  testserver::LoopbackServer server;
  server.Start();
  HttpClient::SetExtraCaFile(server.CaFile());
  {
    // The inner block destroys the world before the server is stopped.
    engine::TestWorld world;
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    ApiServices::SetSession(DataManager::CreateApiSession());
    DataManager::ServerData().ApiDefaultServerUrl = "https://localhost:" + std::to_string(server.Port());
    auto* runner = engine::GameObject::Create("runner")->AddComponent<Runner>();

    bool done = false, ok = false;
    // done is set on failure too, so a refused login ends the wait at once and is reported by the
    // check of ok.
    runner->StartCoroutine(ManageApiUtility::RequestManageLogin(
        [&](bool success, const std::optional<ResponseManageLogin>&, int32_t) { done = true, ok = success; }));
    ASSERT_TRUE(testserver::TickUntil(world, [&] { return done; }));
    ASSERT_TRUE(ok);
    std::string token = server.PlayerToken();
    // find of an empty token returns 0 on every text, so the searches below would fail without a
    // leak.
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(DataManager::PlayerToken(), token);
    const auto& host = LudraLocalHostSaveManager::LocalData().HostSaveData;
    EXPECT_EQ(host.PlayerCode, std::string(DataManager::MutablePlayerData().PlayerCode));
    // rfind from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(host.ClientId.rfind("client-", 0), 0u);
    EXPECT_EQ(DataManager::ClientMasterTag(), std::optional<std::string>("master-1"));
    EXPECT_EQ(DataManager::MutablePlayerData().PlayerInfo.Money, 100);
    EXPECT_EQ(PlayerManager::PlayerModel().PlayerName(), "Player");

    // The next request is signed with the stored session; its update block is merged.
    testserver::ScriptedResponse scripted;
    scripted.response = R"({"Value":1})";
    scripted.info = R"({"Status":0,"Code":0,"OnetimeToken":"next-once"})";
    // Money goes from 100 to 5, while Level is left out and so has to stay 1.
    scripted.setInfo = R"({"PlayerInfo":{"Money":5},"UnitList":[{"UnitId":3,"Level":2}]})";
    server.Script("/probe/setinfo", scripted);
    bool answered = false;
    runner->StartCoroutine(ApiClientPattern::RequestEnumerator<RequestSetInfoProbe, ResponseSetInfoProbe>(
        {}, [&](const ResponseSetInfoProbe&) { answered = true; }, nullptr));
    ASSERT_TRUE(testserver::TickUntil(world, [&] { return answered; }));
    EXPECT_EQ(DataManager::OnetimeToken(), "next-once");
    ASSERT_EQ(DataManager::MutablePlayerData().UnitList.size(), 1u);
    ASSERT_NE(DefaultRecordingUi(), nullptr);
    EXPECT_EQ(DefaultRecordingUi()->OpenCount(), 0u);
    // Puts the text of each unexpected popup into the test output.
    for (const auto& p : DefaultRecordingUi()->popups) ADD_FAILURE() << p.content.title << " / " << p.content.text;
    EXPECT_EQ(DataManager::MutablePlayerData().PlayerInfo.Money, 5);
    EXPECT_EQ(DataManager::MutablePlayerData().PlayerInfo.Level, 1);  // kept by the merge

    // Searched after both requests, so files written by either are covered.
    for (const auto& e : std::filesystem::recursive_directory_iterator(engine::Application::persistentDataPath())) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      EXPECT_EQ(ss.str().find(token), std::string::npos) << e.path();
    }
    for (const auto& line : world.logs()) EXPECT_EQ(line.text.find(token), std::string::npos);
  }
  server.Stop();
  HttpClient::SetExtraCaFile("");
}

}  // namespace
}  // namespace Ludra
