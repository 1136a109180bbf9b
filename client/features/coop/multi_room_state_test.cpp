/*
 * Feeds room messages to MultiDataManager and checks the state they leave: the packets kept, the
 * seat list, the lock flag and the verdict on entering. The first tests hand packets over
 * directly, without a connection; the last two run the entering coroutine, one against a scripted
 * loopback socket and one against a port that refuses. The verdict comes from the first packet
 * kept, so the room state has to be reset before another attempt is judged. A separate test covers
 * the screen model's notifications and its doubled-run flag.
 */
#include <gtest/gtest.h>

#include "client/battle/multi/multi_data_manager.h"
#include "client/features/coop/multi_room_screen_model.h"
#include "client/net/http/http_client.h"
#include "client/net/http/zel_network_manager.h"
#include "engine/test_world.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace Ludra {
namespace {

// Builds a join, command 3. The seat and the player code travel in the JSON record, and the code
// is also given to the packet itself.
MultiMessagePacket RoomStateJoin(int32_t seat, const std::string& code) {
  MultiPlayerJoinParam join;
  join.indexNo = seat;
  join.playerData.PlayerCode = code;
  return MultiMessagePacket::Create(code, "r1", 3, MultiMessageParamBase::ToJson(join));
}
// Builds a leave, command 4, which names the seat to be emptied as well as the player's code.
MultiMessagePacket RoomStateLeave(int32_t seat, const std::string& code) {
  return MultiMessagePacket::Create(code, "r1", 4, MultiMessageParamBase::ToJson(MultiPlayerRetrieveParam{seat, code}));
}
// Flattens the seat list to "index:code" strings in list order, so one comparison checks both
// sorting and numbering. A player without a code shows as "0:".
std::vector<std::string> RoomStateSeats(MultiDataManager& m) {
  std::vector<std::string> out;
  for (const auto& p : m.MultiRoomPlayerInfoList())
    out.push_back(std::to_string(p.indexNo) + ":" + p.playerData.PlayerCode.value_or(""));
  return out;
}

class CoopRoomState : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<engine::TestWorld>();
    manager = MultiDataManager::Instance();
  }
  std::unique_ptr<engine::TestWorld> world;
  MultiDataManager* manager = nullptr;
};

TEST_F(CoopRoomState, JoinsOutOfOrderAreSortedAndALeaveRenumbersTheSeats) {
  for (auto [seat, code] : std::vector<std::pair<int, std::string>>{{2, "c"}, {0, "a"}, {1, "b"}}) {
    auto packet = RoomStateJoin(seat, code);
    manager->MessageProcess(&packet);
  }
  EXPECT_EQ(RoomStateSeats(*manager), (std::vector<std::string>{"0:a", "1:b", "2:c"}));
  // Seat numbers follow the position in the list: with seat 1 gone, "c" moves from 2 to 1 and no
  // gap remains.
  auto leave = RoomStateLeave(1, "b");
  manager->MessageProcess(&leave);
  EXPECT_EQ(RoomStateSeats(*manager), (std::vector<std::string>{"0:a", "1:c"})) << "the former seat 2 becomes seat 1";

  // A leave naming a seat outside the list, or whose record does not parse, changes nothing.
  for (auto bad : {RoomStateLeave(2, "x"), RoomStateLeave(-1, "x"), MultiMessagePacket::Create("x", "r1", 4, "{")}) {
    manager->MessageProcess(&bad);
    EXPECT_EQ(RoomStateSeats(*manager), (std::vector<std::string>{"0:a", "1:c"}));
  }
  manager->MessageProcess(nullptr);
  auto unknown = MultiMessagePacket::Create("x", "r1", 77, "");
  // Command 8 locks the room and needs no record.
  auto locked = MultiMessagePacket::Create("x", "r1", 8, "");
  manager->MessageProcess(&unknown);
  manager->MessageProcess(&locked);
  EXPECT_TRUE(manager->IsRoomLocked());
  // Three joins, one good leave, three bad leaves, the unknown command and the lock make 9. That
  // puts the unknown one, 77, at index 7.
  ASSERT_EQ(manager->MessagePacketList().size(), 9u) << "every packet is kept, whatever its command; null is not";
  EXPECT_EQ(manager->MessagePacketList()[7].Cmd, 77);

  manager->ResetRoomState();
  EXPECT_TRUE(manager->MessagePacketList().empty());
  EXPECT_TRUE(manager->MultiRoomPlayerInfoList().empty());
  EXPECT_FALSE(manager->IsRoomLocked());
}

TEST_F(CoopRoomState, TheFirstPacketKeptDecidesTheEntering) {
  using R = MultiDataManager::EnteringResult;
  struct Case {
    int32_t firstCmd;
    R result;
  };
  // A join first means seated and command 7 means refused, while both 999 and the unrelated
  // command 1 count as failed.
  for (const Case& c : std::vector<Case>{{3, R::Seated}, {7, R::Refused}, {999, R::Failed}, {1, R::Failed}}) {
    manager->ResetRoomState();
    EXPECT_EQ(manager->JudgeEntering(), R::None);
    manager->MessagePacketList().push_back(MultiMessagePacket::Create("x", "r1", c.firstCmd, ""));
    // A join that follows must not change the verdict; without it, the refused and failed cases
    // would not show that only the first packet counts.
    manager->MessagePacketList().push_back(RoomStateJoin(0, "a"));
    EXPECT_EQ(manager->JudgeEntering(), c.result) << c.firstCmd;
  }
}

TEST(CoopRoomStateModel, EveryCharacterLoadNotifiesAndTheDoubledRunStartsChosen) {
  MultiRoomScreenModel model;
  std::vector<std::pair<int32_t, int32_t>> loads;
  auto sub = model.MultiRoomLoadCharacterData().Subscribe([&](const MultiRoomLoadCharacterInfo& info) {
    // Values with a negative seat index name no seat and are left out of the count.
    if (info.SeatIndex >= 0) loads.emplace_back(info.SeatIndex, info.UnitId);
  });
  model.SetLoadCharacterInfo(0, 1001);
  // The same seat and unit again must notify again: equal values are not swallowed, so a repeated
  // load still reaches the subscriber.
  model.SetLoadCharacterInfo(0, 1001);
  model.SetLoadCharacterInfo(1, 1002);
  EXPECT_EQ(loads, (std::vector<std::pair<int32_t, int32_t>>{{0, 1001}, {0, 1001}, {1, 1002}}));
  EXPECT_TRUE(model.IsTwice().Value());
  model.SetTwiceFlag(false);
  EXPECT_FALSE(model.IsTwice().Value());
  // The callback refers to the local list, which is destroyed before the model, so the
  // subscription ends here.
  sub.Dispose();
}

// Entering a real room socket on the loopback server.
class CoopRoomStateEntering : public CoopRoomState {
 protected:
  void SetUp() override {
    // The server comes first because its certificate file and port are needed for the secure
    // address below.
    server.Start();
    HttpClient::SetExtraCaFile(server.CaFile());
    CoopRoomState::SetUp();
    MultiDataManager::SelectRoom("r1", "hash-1", "wss://localhost:" + std::to_string(server.Port()) + "/room/r1");
    MultiDataManager::InstallWebSocketServices();
    // Set after the services are installed, so that this code is the one in force when the socket
    // opens.
    WebSocketServices::PlayerCode() = [] { return std::string("42"); };
    Zel_NetworkManager::Instance();
  }
  void TearDown() override {
    // The world goes before the server stops. The service hooks outlive the fixture, so they are
    // put back to empty answers for later tests.
    world.reset();
    server.Stop();
    HttpClient::SetExtraCaFile("");
    WebSocketServices::WebSocketUri() = [] { return std::string(); };
    WebSocketServices::SelectedRoomHash() = [] { return std::string(); };
    WebSocketServices::SelectedRoomId() = [] { return std::string(); };
    WebSocketServices::PlayerCode() = [] { return std::string(); };
  }
  // Turns a packet into the bytes the scripted server sends: its JSON text, scrambled by the
  // server's own helper.
  static std::vector<uint8_t> Frame(const MultiMessagePacket& p) {
    std::string json = p.ToJson();
    return testserver::LoopbackServer::Scramble(std::vector<uint8_t>(json.begin(), json.end()), 5);
  }
  testserver::LoopbackServer server;
};

TEST_F(CoopRoomStateEntering, AnAbandonWhileEnteringClosesWithoutTheCloseCallback) {
  using A = testserver::WebSocketAction;
  // Two joins seat the players, then command 5 abandons the room. The final step waits for a frame
  // from the client, so the script does not run out straight after the abandon.
  server.ScriptWebSocket("/room/r1", {{A::Kind::Binary, Frame(RoomStateJoin(0, "a")), ""},
                                      {A::Kind::Binary, Frame(RoomStateJoin(1, "42")), ""},
                                      {A::Kind::Binary, Frame(MultiMessagePacket::Create("a", "r1", 5, "")), ""},
                                      {A::Kind::AwaitFrame, {}, ""}});
  int errors = 0;
  bool ended = false;
  manager->IsTwice() = true;
  manager->SetIsRoomLocked(true);
  // The lambda captures nothing and takes all it needs as parameters: those are copied into the
  // coroutine, whereas captures would die with the temporary lambda at the first suspension.
  manager->StartCoroutine([](MultiDataManager* m, int* errors, bool* ended) -> engine::Steps {
    engine::Steps entering = m->EnteringToRoomEnumerator([errors] { ++*errors; });
    co_yield entering;
    *ended = true;
  }(manager, &errors, &ended));
  // No tick has run yet, so the reset happens in the part of the coroutine that StartCoroutine
  // runs at once.
  EXPECT_FALSE(manager->IsRoomLocked()) << "entering resets the room's flags";
  ASSERT_TRUE(testserver::TickUntil(*world, [&] { return manager->IsAbandon(); }));
  EXPECT_TRUE(ended);
  EXPECT_EQ(RoomStateSeats(*manager), (std::vector<std::string>{"0:a", "1:42"}));
  EXPECT_EQ(manager->JudgeEntering(), MultiDataManager::EnteringResult::Seated);
  ASSERT_TRUE(testserver::TickUntil(*world, [&] { return WebSocketManager::Instance()->RoomHandler() == nullptr; }));
  // A few more frames after the handler has gone would let a late close callback show up in the
  // error count.
  for (int i = 0; i < 5; ++i) world->Tick();
  EXPECT_EQ(errors, 0) << "a closing by hand runs no close callback";
  EXPECT_TRUE(MultiDataManager::IsTwice()) << "entering keeps the doubled-run choice";
  EXPECT_EQ(server.WebSockets().at(0).headers.at("m-hash-code"), "hash-1");
}

TEST_F(CoopRoomStateEntering, ASocketThatClosesBeforeOpeningCallsTheErrorCallback) {
  // Replaces the address chosen in SetUp, and has to happen before entering starts.
  MultiDataManager::WebSocketUri() = "wss://localhost:1/room/r1";  // nothing listens there
  int errors = 0;
  bool ended = false;
  manager->StartCoroutine([](MultiDataManager* m, int* errors, bool* ended) -> engine::Steps {
    engine::Steps entering = m->EnteringToRoomEnumerator([errors] { ++*errors; });
    co_yield entering;
    *ended = true;
  }(manager, &errors, &ended));
  // The coroutine must also finish when the connection fails, or whoever waits for the entering
  // would hang.
  ASSERT_TRUE(testserver::TickUntil(*world, [&] { return ended; }));
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(manager->JudgeEntering(), MultiDataManager::EnteringResult::Failed) << "the transport's 999 packet comes first";
}

}  // namespace
}  // namespace Ludra
