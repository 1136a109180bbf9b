/*
 * Plays one co-op battle's closing exchange against a scripted loopback WebSocket and checks what
 * the client sends and how the battle ends. The fixture points the client at the server as player
 * "1" of room "r1". The test scripts one reply for each frame the client should send, ticks the
 * world until the result is "clear", then parses the frames the server received and compares their
 * commands and order.
 */
#include "client/battle/sequence/in_game_multi_result_immediate.h"

#include <gtest/gtest.h>

#include "client/battle/sequence/in_game_battle_test_fixture.h"
#include "client/data/user/in_game_save.h"
#include "client/features/coop/multi_data_manager.h"
#include "client/net/http/http_client.h"
#include "engine/json.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace Ludra {
namespace {

using namespace battle_testing;

// The packet goes out as plain JSON bytes, which matches `NeedEncryption` being off in `SetUp`.
// Its room "r1" is the room selected there.
std::vector<uint8_t> Frame(ServerCommand cmd, const std::string& param = "") {
  std::string json = MultiMessagePacket::Create("0", "r1", static_cast<int32_t>(cmd), param).ToJson();
  return std::vector<uint8_t>(json.begin(), json.end());
}

class BattleSequenceCoopImmediate : public SoloBattleFixture {
 protected:
  // The server has to run first, because its CA file and base URL are read from it. The player
  // code is assigned after the services are installed, so "1" is the value left in place.
  void SetUp() override {
    SoloBattleFixture::SetUp();
    server.Start();
    HttpClient::SetExtraCaFile(server.CaFile());
    MultiRoominfo room;
    room.RoomId = "r1";
    room.Hash = "h1";
    MultiDataManager::SetSelectedRoomInfo(room);
    MultiDataManager::WebSocketUri() = server.WebSocketBaseUrl() + "/room/r1";
    MultiDataManager::InstallWebSocketServices();
    WebSocketServices::PlayerCode() = [] { return std::string("1"); };
    WebSocketManager::Instance()->NeedEncryption = false;
  }
  // The session is closed while the server still runs. The service providers are static and
  // outlive the fixture, so they are put back to empty strings to keep this room and player out of
  // later tests.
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
  testserver::LoopbackServer server;
};

TEST_F(BattleSequenceCoopImmediate, PassesEveryHandshakeInOrderWithUncontrollableCommandsThenWins) {
  using A = testserver::WebSocketAction;
  MultiIngameCmdStartedParam started;
  started.sequenceNo = 3;
  started.randomSeed = -1;
  started.unitControlerList = {{0, "1"}, {1, "2"}};
  auto await = A{A::Kind::AwaitFrame, {}, ""};
  auto send = [](ServerCommand c, std::string param = "") { return A{A::Kind::Binary, Frame(c, std::move(param)), ""}; };
  // Each await holds the next reply back until the client has sent a frame: 12 is answered by the
  // start, 22 by the timeout, 27 by the result request, 23 by the result and 25 by the win. A step
  // the client skips stalls the script, and the battle never becomes "clear".
  server.ScriptWebSocket("/multi/r1", {await, send(ServerCommand::IngameCmdStarted, MultiServerCommandParser::ToJson(started)), await,
                                       send(ServerCommand::IngameCmdTimeout), await, send(ServerCommand::IngameResultRequest), await,
                                       send(ServerCommand::IngameResult, R"({"result":"{}"})"), await, send(ServerCommand::IngamePlayerWin)});
  auto m = std::make_shared<InGameBattleModel>();
  m->Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(InGameCommandInputModel::PlayerUnitList{Player(1, 500), Player(2, 500)});
  (*m->Party)[1]->IsMyControlUnit = false;
  m->Waves = {{{{1, 1, 1, 0, 0}}}};
  auto mu = std::make_shared<InGameMultiModel>();
  mu->PlayerCode = "1";
  bool open = false;
  // The battle is set up only once this callback has run, so the handshake starts on an open
  // connection.
  WebSocketManager::Instance()->StartInGame([&open] { open = true; }, nullptr, nullptr);
  ASSERT_TRUE(testserver::TickUntil(*world_, [&] { return open; }));
  auto* presenter = engine::GameObject::Create("InGameProgressPresenter")->AddComponent<InGameProgressBasePresenter>();
  InGameMultiBattle::Initialize(presenter, InGameSeams::Recording(std::make_shared<SeamRecorder>()), m, mu);
  engine::Steps finish = InGameMultiResultImmediate::MoveMultiResultImmediateEnumerator(presenter, *m, *mu);
  presenter->StartCoroutine(finish);
  bool won = testserver::TickUntil(*world_, [&] { return m->Result == "clear"; }, 10);
  // What was listed and sent is gathered before `won` is asserted, so a failure shows how far the
  // handshake got.
  std::vector<int32_t> sent;
  std::vector<std::string> commands;
  std::string listed;
  for (const auto& p : mu->MessagePacketList) listed += " " + std::to_string(p.Cmd);
  auto sockets = server.WebSockets();
  // Guards the `back()` below, which must not be called on an empty list.
  ASSERT_FALSE(sockets.empty());
  for (const auto& f : sockets.back().received) {
    auto p = MultiMessagePacket::ParseBinaryMessage(f);
    sent.push_back(p.Cmd);
    if (p.Cmd == 22) commands.push_back(engine::json::FromJson<MultiCommandMessage>(p.Param).commandParam);
  }
  ASSERT_TRUE(won) << "listed:" << listed << " sent:" << ::testing::PrintToString(sent);
  EXPECT_EQ(sent, (std::vector<int32_t>{12, 22, 27, 23, 25}));
  // Unit 1 belongs to player "2" and has `IsMyControlUnit` off, so two units in the party still
  // give one command. The check also guards the index below.
  ASSERT_EQ(commands.size(), 1u) << "only this player's unit";
  EXPECT_EQ(commands[0], R"({"UniqueId":"pC1","CommandType":3,"Mode":-1,"Id":0,"TargetUniqueId":null})");
  // The number comes from `started.sequenceNo`, which shows that the start command's parameters
  // reached the model.
  EXPECT_EQ(mu->SequentialNo, 3);
  EXPECT_TRUE(WebSocketManager::Instance()->IsIngameSocketClosed());
  EXPECT_EQ(m->Visited.back(), Progress::StageClearDirection);
  engine::Object::DestroyImmediate(presenter->gameObject());
}

}  // namespace
}  // namespace Ludra
