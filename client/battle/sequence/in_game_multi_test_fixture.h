#pragma once
// The co-op battle tests' ground: a loopback server answering the HTTPS requests and the in-game
// socket (room "r1", hash "h1"), this client as player "1", payloads unscrambled.
#include <string>
#include <vector>

#include "client/battle/sequence/in_game_battle_test_fixture.h"
#include "client/battle/sequence/in_game_multi_battle.h"
#include "client/data/user/in_game_save.h"
#include "client/features/coop/multi_data_manager.h"
#include "client/net/api/api_manager.h"
#include "client/net/http/http_client.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace Ludra::battle_testing {

// One server packet's frame as the in-game socket carries it.
inline std::vector<uint8_t> Frame(ServerCommand cmd, const std::string& param = "") {
  std::string json = MultiMessagePacket::Create("0", "r1", static_cast<int32_t>(cmd), param).ToJson();
  return std::vector<uint8_t>(json.begin(), json.end());
}
template <class P>
std::vector<uint8_t> Frame(ServerCommand cmd, const P& param) {
  return Frame(cmd, MultiServerCommandParser::ToJson(param));
}

class CoopBattleFixture : public SoloBattleFixture {
 protected:
  void SetUp() override {
    SoloBattleFixture::SetUp();
    server.Start();
    HttpClient::SetExtraCaFile(server.CaFile());
    server.SetSession("tok", "PersonalKey-0002", "salt", "1");
    auto* session = ApiServices::DefaultSession();
    session->playerToken = "tok";
    session->personalKey = "PersonalKey-0002";
    session->parameterSalt = "salt";
    session->playerCode = "1";
    session->serverData.ApiDefaultServerUrl = server.BaseUrl();
    MultiRoominfo room;
    room.RoomId = "r1";
    room.Hash = "h1";
    MultiDataManager::SetSelectedRoomInfo(room);
    MultiDataManager::WebSocketUri() = server.WebSocketBaseUrl() + "/room/r1";
    MultiDataManager::InstallWebSocketServices();
    WebSocketServices::PlayerCode() = [] { return std::string("1"); };
    WebSocketManager::Instance()->NeedEncryption = false;
  }
  void TearDown() override {
    WebSocketManager::Instance()->ManualCloseSession();
    LudraLocalInGameSaveManager::RemoveInstance();
    server.Stop();
    HttpClient::SetExtraCaFile("");
    WebSocketServices::PlayerCode() = [] { return std::string(); };
    WebSocketServices::SelectedRoomHash() = [] { return std::string(); };
    WebSocketServices::SelectedRoomId() = [] { return std::string(); };
    WebSocketServices::WebSocketUri() = [] { return std::string(); };
    SoloBattleFixture::TearDown();
  }
  // Opens the in-game connection as the co-op loading screen does.
  void Connect() {
    bool open = false;
    WebSocketManager::Instance()->StartInGame([&open] { open = true; }, nullptr, nullptr);
    EXPECT_TRUE(testserver::TickUntil(*world_, [&] { return open; }));
  }
  // The commands this client sent over every in-game connection so far, in order.
  std::vector<MultiMessagePacket> Sent() const {
    std::vector<MultiMessagePacket> out;
    for (const auto& ws : server.WebSockets())
      if (ws.path == "/multi/r1")
        for (const auto& f : ws.received) out.push_back(MultiMessagePacket::ParseBinaryMessage(f));
    return out;
  }

  testserver::LoopbackServer server;
};

}  // namespace Ludra::battle_testing
