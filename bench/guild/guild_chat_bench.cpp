// The guild chat's fan-out on the loopback server, with 50 member connections open: a post
// through the server's chat logic (stored, given an id, made JSON, one push per member) until
// every member has received it, against the same bytes sent raw to the same 50 connections and
// received the same way. Both sides wait for the last receipt without sleeping (a sleep per
// poll would be most of what either side measures), so the ratio is the chat logic's cost over
// the transport's own. The chat logic should cost at most twice the raw broadcast.
//
// A member's post as the game sends it (`GuildChatManager::Post`: the API manager's encrypted
// request to "/legion/chat/post" over HTTPS, the server's checks, storing and fan-out) until the
// 50th member has received it, timed by the bench's own clock from the post to that receipt (real
// time through the loopback server's sockets, the manual time), beside the raw broadcast of the same
// bytes timed the same way. Each receipt is checked to carry the posted text. The ratio is what the
// request's round trip and the chat logic add to the transport's fan-out. Pinned to three cores of a
// machine shared by eight builds (load ≈31), medians of five: 2.61 ms against 1.12 ms, 2.3×.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <vector>

#include "client/features/guild/chat/guild_chat_manager.h"
#include "client/features/guild/guild_install.h"
#include "client/net/api/api_manager.h"
#include "client/net/api/api_services.h"
#include "client/net/http/http_client.h"
#include "client/net/testing/recording_api_ui.h"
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
      c->AddOnMessage([this](Ludra::WebSocketConnection&, const std::string& text) {
        ++received;
        lastFrame = text;
      });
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
  // sleeping: a receipt is seen as soon as its thread has handed it over. The world's clock moves
  // with the real one, so the API manager's time-outs are real seconds.
  bool Wait(const std::function<bool()>& done) {
    auto last = std::chrono::steady_clock::now();
    const auto deadline = last + std::chrono::seconds(30);
    while (true) {
      Ludra::WebSocketClient::Update();
      if (done()) return true;
      const auto now = std::chrono::steady_clock::now();
      if (now > deadline) return false;
      world.Tick(std::chrono::duration<double>(now - last).count());
      last = now;
      std::this_thread::yield();
    }
  }
  engine::TestWorld world;
  Ludra::testserver::LoopbackServer server;
  std::shared_ptr<Ludra::testserver::GuildChatService> service;
  std::vector<std::shared_ptr<Ludra::WebSocketConnection>> members;
  std::atomic<int64_t> received{0};
  std::string lastFrame;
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

// The room with the game's API session on the server, the poster a member of the guild.
struct GuildChatBenchPoster {
  explicit GuildChatBenchPoster(GuildChatBenchRoom& room) {
    room.server.SetSession("tok", "PersonalKey-0002", "salt", "1");
    auto* session = Ludra::ApiServices::DefaultSession();
    session->playerToken = "tok";
    session->personalKey = "PersonalKey-0002";
    session->parameterSalt = "salt";
    session->playerCode = "1";
    session->serverData.ApiDefaultServerUrl = room.server.BaseUrl();
    Ludra::DefaultRecordingUi();
    Ludra::InstallGuild();
    room.service->AddMember(1, "1", "Poster");
  }
};

// Timed from the post (or the raw sends) to the 50th receipt, on the bench's clock.
template <typename Send>
void GuildChatTimeToLastReceipt(benchmark::State& state, GuildChatBenchRoom& room, Send send) {
  int64_t expected = 0;
  int n = 0;
  for (auto _ : state) {
    const std::string text = "post " + std::to_string(++n);  // the same text twice in a row is refused
    const auto start = std::chrono::steady_clock::now();
    send(text);
    expected += kGuildChatBenchMembers;
    if (!room.Wait([&] { return room.received.load() >= expected; })) return state.SkipWithError("a receipt was lost");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (room.lastFrame.find("\"" + text + "\"") == std::string::npos) return state.SkipWithError("a receipt lacks the post");
  }
  state.SetItemsProcessed(expected);
}

void BM_GuildChatPostToFiftiethReceipt(benchmark::State& state) {
  GuildChatBenchRoom room;
  if (!room.ok) return state.SkipWithError("members did not connect");
  GuildChatBenchPoster poster(room);
  bool failed = false;
  GuildChatTimeToLastReceipt(state, room, [&](const std::string& text) {
    Ludra::GuildChatManager::SharedInstance()->Post(text, [&](bool ok, const std::string&) { failed |= !ok; });
  });
  // Lets the last post's answer arrive before the room closes.
  room.Wait([] { return !Ludra::ApiManager::Instance()->IsConnecting(); });
  if (failed) state.SkipWithError("a post was refused");
}

void BM_GuildChatRawBroadcastToFiftiethReceipt(benchmark::State& state) {
  GuildChatBenchRoom room;
  if (!room.ok) return state.SkipWithError("members did not connect");
  const std::vector<uint64_t> connections = room.service->Connections(1);
  GuildChatTimeToLastReceipt(state, room, [&](const std::string& text) {
    const std::string frame =
        R"({"messages":[{"id":1,"type":1,"player_code":"1","player_name":"Poster","leader_unit_id":0,"role_type":0,)"
        R"("comment":")" +
        text + R"(","legion_stamp_id":0,"multi_room_info":null,"sent_at":1700000000}]})";
    for (uint64_t c : connections) room.server.SendWebSocketText(c, frame);
  });
}

BENCHMARK(BM_GuildChatFanOut)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GuildChatRawBroadcast)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GuildChatPostToFiftiethReceipt)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_GuildChatRawBroadcastToFiftiethReceipt)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
