// The guild chat's fan-out on the loopback server, with 50 member connections open: a post
// through the server's chat logic (stored, given an id, made JSON, one push per member) until
// every member has received it, against the same bytes sent raw to the same 50 connections and
// received the same way. Both sides wait for the last receipt without sleeping (a sleep per
// poll would be most of what either side measures), so the ratio is the chat logic's cost over
// the transport's own. The chat logic should cost at most twice the raw broadcast.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <vector>

#include "client/net/http/http_client.h"
#include "client/net/websocket/web_socket.h"
#include "client/net/websocket/web_socket_client.h"
#include "engine/test_world.h"
#include "testserver/guild_chat_service.h"
#include "testserver/loopback_server.h"

namespace {

constexpr int kGuildChatBenchMembers = 50;

struct GuildChatBenchRoom {
  GuildChatBenchRoom() {
    server.Start();
    Ludra::HttpClient::SetExtraCaFile(server.CaFile());
    service = Ludra::testserver::GuildChatService::Install(server, {});
    for (int i = 0; i < kGuildChatBenchMembers; ++i) {
      const std::string code = "member" + std::to_string(i);
      service->AddMember(1, code, code);
      auto c = std::make_shared<Ludra::WebSocketConnection>(server.WebSocketBaseUrl() +
                                                            "/legion/chat?token=" + service->IssueToken(code).value_or(""));
      c->AddOnMessage([this](Ludra::WebSocketConnection&, const std::string&) { ++received; });
      c->Open();
      members.push_back(c);
    }
    ok = Wait([&] { return service->OpenConnections(1) == kGuildChatBenchMembers; });
    service->AddMember(1, "poster", "Poster");
  }
  ~GuildChatBenchRoom() {
    for (auto& m : members) m->Close();
    server.Stop();
    Ludra::HttpClient::SetExtraCaFile("");
  }
  // Pumps the client's sockets until `done`, yielding the processor between looks instead of
  // sleeping: a receipt is seen as soon as its thread has handed it over.
  bool Wait(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (true) {
      Ludra::WebSocketClient::Update();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      world.Tick(1.0 / 60);
      std::this_thread::yield();
    }
  }
  engine::TestWorld world;
  Ludra::testserver::LoopbackServer server;
  std::shared_ptr<Ludra::testserver::GuildChatService> service;
  std::vector<std::shared_ptr<Ludra::WebSocketConnection>> members;
  std::atomic<int64_t> received{0};
  bool ok = false;
};

void BM_GuildChatFanOut(benchmark::State& state) {
  GuildChatBenchRoom room;
  if (!room.ok) return state.SkipWithError("members did not connect");
  int64_t expected = 0;
  for (auto _ : state) {
    room.service->SystemMessage("poster", 4, "{name} joined");
    expected += kGuildChatBenchMembers;
    if (!room.Wait([&] { return room.received.load() >= expected; })) return state.SkipWithError("a push was lost");
  }
  state.SetItemsProcessed(expected);
}

void BM_GuildChatRawBroadcast(benchmark::State& state) {
  GuildChatBenchRoom room;
  if (!room.ok) return state.SkipWithError("members did not connect");
  const std::vector<uint64_t> connections = room.service->Connections(1);
  // The bytes one fanned-out post carries.
  const std::string frame =
      R"({"messages":[{"id":1,"type":4,"player_code":"poster","player_name":"Poster","leader_unit_id":0,"role_type":0,)"
      R"("comment":"{name} joined","legion_stamp_id":0,"multi_room_info":null,"sent_at":1700000000}]})";
  int64_t expected = 0;
  for (auto _ : state) {
    for (uint64_t c : connections) room.server.SendWebSocketText(c, frame);
    expected += kGuildChatBenchMembers;
    if (!room.Wait([&] { return room.received.load() >= expected; })) return state.SkipWithError("a frame was lost");
  }
  state.SetItemsProcessed(expected);
}

BENCHMARK(BM_GuildChatFanOut)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GuildChatRawBroadcast)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
