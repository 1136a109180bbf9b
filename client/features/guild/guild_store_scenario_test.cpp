// The client against the loopback server's guilds: founding through the real request road, the
// chat joining on its own after the profile merge, a second player seated by automatic approval
// and the chat carrying both.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "client/data/user/data_manager.h"
#include "client/features/guild/chat/guild_chat_manager.h"
#include "client/features/guild/guild_install.h"
#include "client/net/websocket/web_socket.h"
#include "client/protocol/clients/client_test_support.h"
#include "testserver/guild_answers.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;

fs::path GuildStoreScenarioRoot() {
  fs::path root = fs::temp_directory_path() / ("guild-store-scenario-" + std::to_string(::getpid()));
  fs::create_directories(root / "tables");
  std::ofstream(root / "tables" / "master_legion_level.json")
      << R"([{"legion_level":"1","legion_exp_max":"100","legion_people_max":"10","legion_pos1_max":"1",)"
         R"("legion_pos2_max":"2","legion_mission_max":"2","legion_mission_level_max":"2"}])";
  return root;
}

testserver::ServerOptions GuildStoreScenarioOptions() {
  testserver::ServerOptions o;
  o.root = GuildStoreScenarioRoot().string();
  return o;
}

class GuildStoreScenario : public testing_support::ClientScenario {
 protected:
  GuildStoreScenario() : ClientScenario(GuildStoreScenarioOptions()) {}
  void SetUp() override {
    ClientScenario::SetUp();
    store = testserver::InstallGuildAnswers(server, testserver::InstallEndpointAnswers(server));
    InstallGuild();
    PlayerData data;
    data.PlayerCode = "1";
    LegionInfo none;
    none.LegionId = PlayerInfo::LegionIdNotBelong;
    data.PlayerInfo.LegionInfo = none;
    DataManager::SetPlayerData(std::move(data));
    // Answers merge into the player's data, as in the game.
    ApiServices::SetSession(DataManager::CreateApiSession());
    DataManager::SetPlayerToken("tok");
    DataManager::SetPersonalKey("PersonalKey-0002");
    DataManager::SetParameterSalt("salt");
    DataManager::ServerData().ApiDefaultServerUrl = server.BaseUrl();
    GuildChatManager::Hooks().isChatViewOpen = [] { return true; };
  }
  void TearDown() override {
    GuildChatManager::SharedInstance()->Close();
    ApiServices::SetSession(nullptr);  // the next scenario gets the default session again
    DataManager::SetPlayerData(std::nullopt);
    ClientScenario::TearDown();
    fs::remove_all(server.Options().root);
  }
  bool Pump(const std::function<bool()>& done) {
    return RunUntil([&] {
      WebSocketClient::Update();
      return done();
    });
  }
  // A call of another player straight to the server's handler.
  testserver::ApiAnswer CallAs(const std::string& player, const std::string& path, boost::json::object body) {
    testserver::ApiCall call;
    call.path = path;
    call.json = boost::json::serialize(body);
    call.body = std::move(body);
    call.session = testserver::SessionInfo{"token", "key", "salt", player, ""};
    call.serverTime = server.ServerTime();
    call.server = &server;
    return server.Handler(path)(call);
  }
  std::shared_ptr<testserver::GuildStore> store;
};

TEST_F(GuildStoreScenario, FoundingJoinsTheChatAndASecondMemberShowsUpInIt) {
  RequestLegionCreate create;
  create.Name = "Alpha";
  create.ApprovalType = 1;
  create.IsPlayerLowerLevel = 0;
  create.PlayerLowerLevel = -1;
  create.LegionTagIdList = std::vector<int32_t>{};
  create.Comment = "welcome";
  create.LegionEmblemFrameId = 1;
  create.LegionEmblemColorId = 1;
  create.LegionEmblemSymbolId = 1;
  bool created = false;
  ApiManager::Instance()->Send(RequestDataFactory::Create<RequestLegionCreate, ResponseLegionCreate>(
      std::move(create), [&](const ResponseLegionCreate&) { created = true; }, nullptr, true, nullptr));
  GuildChatManager* chat = GuildChatManager::SharedInstance();
  // The merged guild record starts the chat's join; the socket opens with the server's token.
  ASSERT_TRUE(Pump([&] { return created && chat->State() == ConnectState::Connected; }))
      << "created " << created << ", state " << static_cast<int>(chat->State()) << ", in guild "
      << (DataManager::PlayerData() && DataManager::PlayerData()->PlayerInfo.BelongToGuild());
  const PlayerInfo* info = DataManager::PlayerData() ? &DataManager::PlayerData()->PlayerInfo : nullptr;
  ASSERT_TRUE(info && info->BelongToGuild());
  EXPECT_EQ(info->LegionInfo->RoleType, testserver::GuildStore::Leader);
  EXPECT_EQ(store->GuildOf("1"), info->LegionInfo->LegionId);

  std::vector<std::string> seen;
  chat->OnReceiveNewMessage.Add([&](const ChatMessage& m) {
    seen.push_back(std::to_string(m.type) + " " + m.player_code.value_or("") + " " + m.comment.value_or(""));
  });
  ASSERT_EQ(CallAs("2", "/legion/applymember/request", {{"LegionId", info->LegionInfo->LegionId}}).info.at("Code").as_int64(), 0);
  ASSERT_TRUE(Pump([&] { return seen.size() == 1; }));
  EXPECT_EQ(seen[0], "4 2 {name}");
  chat->Post("hello");
  ASSERT_TRUE(Pump([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen[1], "1 1 hello");
}

}  // namespace
}  // namespace Ludra
