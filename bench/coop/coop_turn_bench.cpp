// One co-op battle round between two raw co-op clients (host "1" with one unit, guest "2" with
// two) and the loopback server's co-op service: ready, the round's start, three commands and
// their relays, the close, three extras and their relays, the result request, the two results
// and the result. Beside it, the same frames in the same stages as raw wss round trips to echo
// end points (each stage's frames answered by as many frames as the round sends back in it).
// The service's round should cost at most twice the raw exchange.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <boost/json.hpp>

#include "client/battle/multi/multi_define.h"
#include "client/battle/multi/multi_server_command_parser.h"
#include "client/net/http/http_client.h"
#include "client/net/websocket/web_socket.h"
#include "client/net/websocket/web_socket_client.h"
#include "engine/test_world.h"
#include "testserver/coop_answers.h"
#include "testserver/loopback_server.h"

namespace {

namespace json = boost::json;
using Ludra::ClientCommand;
using Ludra::ServerCommand;

struct CoopBenchSeat {
  std::unique_ptr<Ludra::WebSocketHandler> socket;
  int64_t received = 0;
  bool open = false;
  void Open(const std::string& url, const std::string& code, const std::string& hash) {
    Ludra::WebSocketServices::PlayerCode() = [code] { return code; };
    Ludra::WebSocketServices::SelectedRoomHash() = [hash] { return hash; };
    socket = std::make_unique<Ludra::WebSocketHandler>(
        url, [this] { open = true; }, true);
  }
  void Drain() {
    while (socket && socket->HasMessage()) {
      socket->GetMessage();
      ++received;
    }
  }
  void Send(ClientCommand cmd, const std::string& param = "") {
    socket->Send(Ludra::MultiMessagePacket::Create("", "", static_cast<int32_t>(cmd), param));
  }
};

struct CoopBenchRoom {
  CoopBenchRoom() {
    server.Start();
    Ludra::HttpClient::SetExtraCaFile(server.CaFile());
    rooms = Ludra::testserver::CoopRoomService::Install(server, 7);
    // The echo end points of the two seats: each frame back to its sender as often as asked.
    for (auto [path, count] : {std::pair{"/echo/host", &hostEchoes}, std::pair{"/echo/guest", &guestEchoes}})
      server.RespondWebSocket(path, [count](const std::vector<uint8_t>& frame) {
        Ludra::testserver::WebSocketReply r;
        for (int i = 0; i < count->load(); ++i) r.frames.push_back(frame);
        return r;
      });
  }
  ~CoopBenchRoom() {
    for (auto* s : {&hostRoom, &guestRoom, &host, &guest}) s->socket.reset();
    server.Stop();
    Ludra::HttpClient::SetExtraCaFile("");
  }
  // Frames as fast as the machine runs them, each as long as the real time it took (no sleep:
  // the measure is the exchange, not a frame pace; the sockets' clock stays real), until `done`
  // holds; 30 s at most.
  bool Wait(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      Ludra::WebSocketClient::Update();
      host.Drain();
      guest.Drain();
      if (done()) return true;
      const auto now = std::chrono::steady_clock::now();
      if (now > deadline) return false;
      world.Tick(std::chrono::duration<double>(now - lastTick).count());
      lastTick = now;
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
  }
  std::chrono::steady_clock::time_point lastTick = std::chrono::steady_clock::now();
  static bool Failed(const char* step) {
    std::fprintf(stderr, "coop bench: no %s\n", step);
    return false;
  }
  // A started room with both in-game sockets past loading.
  bool Start() {
    json::object body{{"EpisodeId", 101},
                      {"QuestType", 21},
                      {"PartySlotInfoList", json::array{json::object{{"UnitId", 77}, {"UnitLevel", 30}}}}};
    json::object room = rooms->OpenRoom("1", body);
    const std::string id(room.at("RoomId").as_string()), uri(room.at("WsUri").as_string()), hash(room.at("Hash").as_string());
    hostRoom.Open(uri, "1", hash);
    if (!Wait([&] { return rooms->Seats(id).size() == 1; })) return Failed("host seat");
    Ludra::testserver::ApiCall check;
    check.path = "/multi/joinroomcheck";
    check.body = json::object{{"RoomId", id},
                              {"PartySlotInfoList", json::array{json::object{{"UnitId", 78}, {"UnitLevel", 5}},
                                                                json::object{{"UnitId", 79}, {"UnitLevel", 6}}}}};
    check.json = json::serialize(check.body);
    check.session = Ludra::testserver::SessionInfo{"token", "key", "salt", "2", ""};
    check.server = &server;
    server.Handler(check.path)(check);
    guestRoom.Open(uri, "2", hash);
    // A socket sends nothing before it has opened.
    if (!Wait([&] { return rooms->Seats(id).size() == 2 && hostRoom.open && guestRoom.open; })) return Failed("guest seat");
    guestRoom.Send(ClientCommand::ReadyToStart);
    hostRoom.Send(ClientCommand::QuestStart, R"({"twiceFlag":0})");
    if (!Wait([&] { return rooms->IsStarted(id); })) return Failed("start");
    const std::string inGame = Ludra::WebSocketManager::InGameUrl(uri);
    // One at a time: a socket reads its opening headers once it connects.
    host.Open(inGame, "1", hash);
    if (!Wait([&] { return host.open; })) return Failed("host's in-game socket");
    guest.Open(inGame, "2", hash);
    if (!Wait([&] { return guest.open && host.received >= 2 && guest.received >= 2; })) return Failed("in-game sockets");
    host.Send(ClientCommand::Loading, R"({"progress":100})");
    guest.Send(ClientCommand::Loading, R"({"progress":100})");
    return Wait([&] { return rooms->IsLoadEnded(id) && host.received >= 5 && guest.received >= 5; });
  }
  // Both seats sent their frames of a stage; each waits for `back` more frames.
  bool Stage(const std::function<void()>& send, int64_t back) {
    const int64_t h = host.received + back, g = guest.received + back;
    send();
    return Wait([&] { return host.received >= h && guest.received >= g; });
  }
  // One round; false when a frame was lost.
  bool Round(bool first) {
    const std::string command = Ludra::MultiServerCommandParser::ToJson(
        Ludra::MultiCommandMessage{R"({"UniqueId":"u-000001","CommandType":1,"Mode":0,"Id":501,"TargetUniqueId":"e-0001"})"});
    const std::string extra = Ludra::MultiServerCommandParser::ToJson(Ludra::MultiCommandMessageParam{
        R"({"UniqueId":"u-000001","CommandType":1,"Mode":0,"Id":501,"TargetUniqueId":"e-0001"})"});
    const std::string result = Ludra::MultiServerCommandParser::ToJson(Ludra::MultiResultParam{std::string(600, 'r')});
    const ClientCommand ready = first ? ClientCommand::ReadyToPlay : ClientCommand::IngameReadytonext;
    return Stage([&] { host.Send(ready), guest.Send(ready); }, 1) &&
           Stage(
               [&] {
                 host.Send(ClientCommand::IngameCmd, command);
                 for (int i = 0; i < 2; ++i) guest.Send(ClientCommand::IngameCmd, command);
               },
               4) &&
           Stage(
               [&] {
                 host.Send(ClientCommand::IngameExtraCmd, extra);
                 for (int i = 0; i < 2; ++i) guest.Send(ClientCommand::IngameExtraCmd, extra);
               },
               4) &&
           Stage(
               [&] {
                 host.Send(ClientCommand::IngameMyresult, result);
                 guest.Send(ClientCommand::IngameMyresult, result);
               },
               1);
  }
  // The same frames to the echo end points, each answered as often as the round answers its
  // stage: ready and results once, the host's command four times, each of the guest's twice.
  bool EchoRound(bool first) {
    const std::string command = Ludra::MultiServerCommandParser::ToJson(
        Ludra::MultiCommandMessage{R"({"UniqueId":"u-000001","CommandType":1,"Mode":0,"Id":501,"TargetUniqueId":"e-0001"})"});
    const std::string result = Ludra::MultiServerCommandParser::ToJson(Ludra::MultiResultParam{std::string(600, 'r')});
    const ClientCommand ready = first ? ClientCommand::ReadyToPlay : ClientCommand::IngameReadytonext;
    hostEchoes = guestEchoes = 1;
    if (!Stage([&] { host.Send(ready), guest.Send(ready); }, 1)) return false;
    hostEchoes = 4;
    guestEchoes = 2;
    for (ClientCommand c : {ClientCommand::IngameCmd, ClientCommand::IngameExtraCmd}) {
      if (!Stage(
              [&] {
                host.Send(c, command);
                for (int i = 0; i < 2; ++i) guest.Send(c, command);
              },
              4))
        return false;
    }
    hostEchoes = guestEchoes = 1;
    return Stage(
        [&] {
          host.Send(ClientCommand::IngameMyresult, result);
          guest.Send(ClientCommand::IngameMyresult, result);
        },
        1);
  }

  engine::TestWorld world;
  Ludra::testserver::LoopbackServer server;
  std::shared_ptr<Ludra::testserver::CoopRoomService> rooms;
  CoopBenchSeat hostRoom, guestRoom, host, guest;
  std::atomic<int> hostEchoes{1}, guestEchoes{1};
};

void BM_CoopRound(benchmark::State& state) {
  CoopBenchRoom room;
  if (!room.Start()) return state.SkipWithError("the room did not start");
  bool first = true;
  for (auto _ : state) {
    if (!room.Round(first)) return state.SkipWithError("a frame was lost");
    first = false;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_CoopRoundRawEcho(benchmark::State& state) {
  CoopBenchRoom room;
  const std::string url = room.server.WebSocketBaseUrl() + "/echo";
  room.host.Open(url + "/host", "1", "");
  room.guest.Open(url + "/guest", "2", "");
  if (!room.Wait([&] { return room.host.open && room.guest.open; })) return state.SkipWithError("the echo did not open");
  bool first = true;
  for (auto _ : state) {
    if (!room.EchoRound(first)) return state.SkipWithError("a frame was lost");
    first = false;
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_CoopRound)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CoopRoundRawEcho)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
