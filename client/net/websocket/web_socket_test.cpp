/*
 * Drives the co-op and chat connections against a TLS server inside the same process and checks
 * what their users see: packets, open, close and error events, headers, and threads left behind.
 * The fixture starts the server and points the shared service getters at it; a test scripts what
 * the server does on a path, connects, then ticks the world until its condition holds. Handlers
 * run on the test's own thread during ticks, so they write plain captured locals without locks. A
 * script must be in place before the connection opens. The time-out tests step the world's clock
 * instead of waiting in real time.
 */
#include "client/net/websocket/web_socket.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "client/net/http/http_client.h"
#include "client/net/http/zel_network_manager.h"
#include "engine/json.h"
#include "engine/test_world.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace Ludra {
namespace {

TEST(NetWebSocketScramble, RoundTripForEverySeedAndTheEmptyPayload) {
  // Printable JSON characters are mixed with 0, 127, 128 and 255, so a scrambler that treats zero
  // as an end or loses the high bit fails here.
  std::vector<uint8_t> plain = {'{', '"', 'a', '"', ':', 1, 0, 255, 127, 128};
  for (int seed = 1; seed <= 127; ++seed) {
    auto c = WebSocketScrambler::Scramble(plain, static_cast<uint8_t>(seed));
    ASSERT_EQ(c.size(), plain.size() + 1);
    EXPECT_EQ(c.back(), seed);
    // A round trip alone would also pass if both directions shared one mistake, so the bytes are
    // compared with the server's separate scrambler too.
    EXPECT_EQ(c, testserver::LoopbackServer::Scramble(plain, static_cast<uint8_t>(seed))) << "the peers agree";
    EXPECT_EQ(WebSocketScrambler::Unscramble(c), plain) << seed;
  }
  // The seed travels as the last byte, so an empty payload still yields one byte: seed 9 gives
  // {9}, and reading {9} back gives nothing. Input without even a seed byte also reads as empty.
  EXPECT_EQ(WebSocketScrambler::Scramble({}, 9), std::vector<uint8_t>{9});
  EXPECT_TRUE(WebSocketScrambler::Unscramble({9}).empty());
  EXPECT_TRUE(WebSocketScrambler::Unscramble({}).empty());
  // Without a seed argument the scrambler picks its own; repeated draws check that it stays within
  // 1 to 127, the range tested above.
  for (int i = 0; i < 200; ++i) {
    uint8_t seed = WebSocketScrambler::Scramble({1}).back();
    ASSERT_TRUE(seed >= 1 && seed <= 127);
  }
}

// A loopback listener whose connections complete in the backlog and are never answered; -1 on failure.
int NetWebSocketSilentListener(uint16_t& port) {
  // The descriptor belongs to the caller, who closes it at the end of the test. On failure `port`
  // is left untouched.
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // The zeroed address leaves the port at 0, so bind takes a free one and getsockname writes the
  // chosen number back into `addr`. The order matters: each call needs the one before it, and the
  // first failure skips the rest.
  if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener, 4) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(listener);
    return -1;
  }
  port = ntohs(addr.sin_port);
  return listener;
}

// Shared setup for the tests that need a server. The service getters and the extra CA file are
// process-wide, so SetUp installs them and TearDown puts empty ones back for the next test.
class NetWebSocketScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Start();
    // The server's certificate is not in the system store; without this file every secure
    // connection to it would be refused.
    HttpClient::SetExtraCaFile(server.CaFile());
    world = std::make_unique<engine::TestWorld>();
    // The port is read when the address is asked for, not here. Tests that need another address
    // replace this getter before they connect.
    WebSocketServices::WebSocketUri() = [this] { return "wss://localhost:" + std::to_string(server.Port()) + "/room/r1"; };
    WebSocketServices::PlayerCode() = [] { return std::string("42"); };
    WebSocketServices::SelectedRoomHash() = [] { return std::string("hash-1"); };
    WebSocketServices::SelectedRoomId() = [] { return std::string("r1"); };
    manager = WebSocketManager::Instance();
    Zel_NetworkManager::Instance();
  }
  void TearDown() override {
    world.reset();
    server.Stop();
    HttpClient::SetExtraCaFile("");
    // The getter from SetUp holds `this`, and some tests install ones that refer to their own
    // locals, so it has to be replaced before anything can call it again.
    WebSocketServices::WebSocketUri() = [] { return std::string(); };
    WebSocketServices::SelectedRoomHash() = [] { return std::string(); };
    WebSocketServices::SelectedRoomId() = [] { return std::string(); };
    WebSocketServices::PlayerCode() = [] { return std::string(); };
  }
  // False means the condition never came true, which is why callers wrap it in ASSERT_TRUE: the
  // checks after it would read events that did not arrive.
  bool RunUntil(const std::function<bool()>& done) { return testserver::TickUntil(*world, done); }
  // Builds a server-side packet for room r1. The seed is derived from the command so that it
  // differs between packets yet stays in 1 to 127: command 5 gives seed 6, and command 127 gives
  // 1.
  static std::vector<uint8_t> Packet(int cmd, bool scrambled) {
    std::string json = MultiMessagePacket::Create("7", "r1", cmd, "{}").ToJson();
    std::vector<uint8_t> bytes(json.begin(), json.end());
    return scrambled ? testserver::LoopbackServer::Scramble(bytes, static_cast<uint8_t>(cmd % 127 + 1)) : bytes;
  }
  testserver::LoopbackServer server;
  std::unique_ptr<engine::TestWorld> world;
  // Borrowed from Instance(); the fixture does not delete it.
  WebSocketManager* manager = nullptr;
};

TEST_F(NetWebSocketScenario, PacketsOnePerFrameThenAllAtCloseThenTheCloseCallback) {
  using A = testserver::WebSocketAction;
  std::vector<A> actions;
  // Neither this text frame nor the unreadable binary one may reach the packet callback; the exact
  // list of commands expected below would show either.
  actions.push_back({A::Kind::Text, {}, "ignored"});
  actions.push_back({A::Kind::Binary, {1, 2, 3}, ""});  // cannot be read: dropped
  for (int i = 1; i <= 10; ++i) actions.push_back({A::Kind::Binary, Packet(i, true), ""});
  server.ScriptWebSocket("/room/r1", actions);
  bool connected = false;
  std::vector<int> received;
  int closes = 0;
  manager->EnteringToRoom([&] { connected = true; }, [&](const MultiMessagePacket& p) { received.push_back(p.Cmd); },
                          [&] { ++closes; });
  ASSERT_TRUE(RunUntil([&] { return connected; }));
  ASSERT_TRUE(RunUntil([&] { return received.size() == 1; }));
  // One further tick may add one packet at most. The check is an upper bound, not an equality,
  // because the next frame may not have come in from the I/O thread yet.
  world->Tick();
  EXPECT_LE(received.size(), 2u) << "an open connection delivers one packet per frame";
  ASSERT_TRUE(RunUntil([&] { return received.size() == 10; }));
  EXPECT_EQ(received, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

  // What the server saw: the opening headers, and a scrambled packet of ours.
  manager->SendCommandToRoom(5, R"({"x":1})");
  // Sending hands the bytes to the I/O thread, so the server's record is read only after it has
  // counted the frame.
  ASSERT_TRUE(RunUntil([&] { return server.WebSocketFramesReceived("/room/r1") == 1; }));
  auto record = server.WebSockets().at(0);
  EXPECT_EQ(record.headers.at("player-code"), "42");
  EXPECT_EQ(record.headers.at("m-hash-code"), "hash-1");
  EXPECT_EQ(record.headers.count("o-n-e"), 0u) << "the connection scrambles, so it does not say it won't";
  // Undoing the scrambling with the seed in the last byte must give the packet back, with the
  // player code taken from the service getter.
  auto packet = MultiMessagePacket::ParseBinaryMessage(WebSocketScrambler::Unscramble(record.received.at(0)));
  EXPECT_EQ(packet.Cmd, 5);
  EXPECT_EQ(packet.Param, R"({"x":1})");
  EXPECT_EQ(packet.PlayerCode, "42");
  // The script has no Close action, so the server goes on reading after its last packet and the
  // connection is still open here.
  EXPECT_EQ(closes, 0);
}

TEST_F(NetWebSocketScenario, QueuedPacketsAndCloseAreDeliveredTogether) {
  using A = testserver::WebSocketAction;
  std::vector<A> actions;
  for (int i = 1; i <= 10; ++i) actions.push_back({A::Kind::Binary, Packet(i, false), ""});
  actions.push_back({A::Kind::Close, {}, ""});
  server.ScriptWebSocket("/room/r1", actions);
  // Set before connecting because the choice is announced in the opening headers, as "o-n-e"
  // checked below. The scripted packets are plain to match.
  manager->NeedEncryption = false;
  std::vector<int> received;
  int closes = 0;
  // The number of packets seen when the close callback ran; it tells "packets, then close" from
  // the reverse order, which the final totals cannot.
  size_t atClose = 0;
  bool connected = false;
  manager->EnteringToRoom([&] { connected = true; }, [&](const MultiMessagePacket& p) { received.push_back(p.Cmd); },
                          [&] {
                            ++closes;
                            atClose = received.size();
                          });
  // Hold delivery until the socket has closed: every packet then arrives in one frame.
  manager->OverwriteRoomMessageCallback(nullptr);
  // The handler is tested for null first, since the manager has none before it connects and drops
  // it once the close has been delivered.
  ASSERT_TRUE(RunUntil([&] { return manager->RoomHandler() && manager->RoomHandler()->IsClosed; }));
  // With a callback in place again, a single tick must hand over all ten waiting packets and then
  // the close.
  manager->OverwriteRoomMessageCallback([&](const MultiMessagePacket& p) { received.push_back(p.Cmd); });
  world->Tick();
  EXPECT_EQ(received.size(), 10u);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(atClose, 10u);
  EXPECT_EQ(manager->RoomHandler(), nullptr);
  EXPECT_EQ(server.WebSockets().at(0).headers.at("o-n-e"), "NOT NEED");
}

TEST_F(NetWebSocketScenario, AbortAndMalformedFramesBecomeAnErrorPacket) {
  using A = testserver::WebSocketAction;
  for (auto kind : {A::Kind::Abort, A::Kind::Malformed}) {
    // The service address still says /room/r1; StartInGame turns it into /multi/r1, so the script
    // goes on that path.
    server.ScriptWebSocket("/multi/r1", {{kind, {}, ""}});
    std::vector<MultiMessagePacket> received;
    int closes = 0;
    // The open callback may be null. The counters are new in each round, and this call replaces
    // the callbacks that referred to the previous round's.
    manager->StartInGame(
        nullptr, [&](const MultiMessagePacket& p) { received.push_back(p); }, [&] { ++closes; });
    ASSERT_TRUE(RunUntil([&] { return closes == 1; }));
    // One failure gives exactly one packet, and it is already there when the close callback runs:
    // the caller learns the reason through its ordinary packet callback.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Cmd, 999);
    EXPECT_EQ(received[0].PlayerCode, "42");
    EXPECT_EQ(received[0].RoomId, "r1");
    auto param = engine::json::Parse(received[0].Param);  // valid JSON, the reason escaped
    EXPECT_EQ(param.at("errorCode").as_int64(), 0);
    EXPECT_FALSE(param.at("reason").as_string().empty());
    EXPECT_TRUE(manager->IsIngameSocketClosed());
  }
}

// Opens towards a port where nobody listens; once that failure is in, the test describes
// failures of its own.
struct ProbeHandler : WebSocketHandler {
  ProbeHandler() : WebSocketHandler("wss://127.0.0.1:1/room/r1", nullptr, false) {}
  // Enters the handler's error path directly with its own socket, so the reason is exactly the
  // test's text and not one worded by the system.
  void Describe(const std::string& reason) { OnErrorDesc(*WebSocketInstance, reason); }
};

TEST_F(NetWebSocketScenario, ErrorPacketCarriesAnyReasonAsValidJson) {
  // Quotes, backslashes, a line break and a tab all need escaping inside a JSON string; pasted in
  // raw, they would make the packet unparsable.
  const std::string reason = "closed by \"peer\" at C:\\tmp\nsecond line\t{x}";
  ProbeHandler h;
  ASSERT_TRUE(RunUntil([&] {
    // This handler was built by hand and not through the manager, so the loop delivers the socket
    // events itself.
    WebSocketClient::Update();
    return h.IsClosed;
  }));
  // Empties what the real connection failure queued; otherwise GetMessage below would return that
  // packet instead of the one described next.
  while (h.GetMessage()) {}
  h.Describe(reason);
  auto packet = h.GetMessage();
  ASSERT_TRUE(packet);
  EXPECT_EQ(packet->Cmd, 999);
  EXPECT_TRUE(h.IsClosed);
  auto param = engine::json::Parse(packet->Param);
  EXPECT_EQ(param.at("errorCode").as_int64(), 0);
  EXPECT_EQ(std::string(param.at("reason").as_string()), reason);
  EXPECT_TRUE(world->LogContains("OnErrorDesc:closed by"));
  // The socket's I/O thread ends on its own just after its failure; give it that moment, so the
  // process does not end while the thread still holds its TLS state.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  RunUntil([&] { return std::chrono::steady_clock::now() > until; });
}

TEST(NetWebSocketPacket, JsonKeysAndInGameAddress) {
  // Param is itself JSON text carried as a string, so its quotes appear escaped inside the outer
  // object.
  EXPECT_EQ(MultiMessagePacket::Create("7", "r1", 5, R"({"x":1})").ToJson(),
            R"({"PlayerCode":"7","RoomId":"r1","Cmd":5,"Param":"{\"x\":1}"})");
  // Only Cmd is present: keys missing from a packet do not stop the others from being read.
  auto back = MultiMessagePacket::ParseBinaryMessage(std::vector<uint8_t>{'{', '"', 'C', 'm', 'd', '"', ':', '3', '}'});
  EXPECT_EQ(back.Cmd, 3);
  struct Case {
    const char* room;
    const char* inGame;
  } cases[] = {
      {"wss://h.example/room/r1", "wss://h.example/multi/r1"},
      {"wss://room.example/ws/room?room=roomA", "wss://room.example/ws/multi?room=roomA"},
      {"wss://h.example/rooms/bedroom/r1", "wss://h.example/rooms/bedroom/r1"},
      {"wss://h.example:8443/room", "wss://h.example:8443/multi"},
      {"wss://h.example", "wss://h.example"},
      {"wss://h.example/room/room/#room", "wss://h.example/multi/multi/#room"},
  };
  for (const auto& c : cases) EXPECT_EQ(WebSocketManager::InGameUrl(c.room), c.inGame) << c.room;
}

TEST_F(NetWebSocketScenario, ManualCloseRunsNoCloseCallbackAndWrongHostIsRefused) {
  bool connected = false;
  int closes = 0;
  manager->EnteringToRoom([&] { connected = true; }, [](const MultiMessagePacket&) {}, [&] { ++closes; });
  ASSERT_TRUE(RunUntil([&] { return connected; }));
  manager->ManualCloseSession();
  // Waiting until the handler is gone gives a wrongly queued close callback its chance to run
  // before the count is checked.
  ASSERT_TRUE(RunUntil([&] { return manager->RoomHandler() == nullptr; }));
  EXPECT_EQ(closes, 0);

  // This server's certificate names another host. Its CA file is accepted below, so the host name
  // is the one thing left to refuse it for.
  testserver::ServerOptions options;
  options.certHost = "wrong.invalid";
  testserver::LoopbackServer wrong(options);
  wrong.Start();
  HttpClient::SetExtraCaFile(wrong.CaFile());
  WebSocketServices::WebSocketUri() = [&] { return "wss://localhost:" + std::to_string(wrong.Port()) + "/room/r1"; };
  std::vector<MultiMessagePacket> received;
  // `connected` is still true from the first half, and this callback would set it to false;
  // finding it true afterwards proves the socket did not open.
  manager->EnteringToRoom([&] { connected = false; }, [&](const MultiMessagePacket& p) { received.push_back(p); },
                          [&] { ++closes; });
  ASSERT_TRUE(RunUntil([&] { return closes == 1; }));
  EXPECT_TRUE(connected) << "never opened";
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].Cmd, 999);
  // The TLS handshake fails before any web-socket request is sent, so the server has nothing
  // recorded.
  EXPECT_TRUE(wrong.WebSockets().empty());
  wrong.Stop();
}

TEST_F(NetWebSocketScenario, ChatConnectionEvents) {
  server.ScriptWebSocket(
      "/chat", {{testserver::WebSocketAction::Kind::Text, {}, "hello"}, {testserver::WebSocketAction::Kind::Close, {}, ""}});
  auto chat = std::make_shared<WebSocketConnection>("wss://localhost:" + std::to_string(server.Port()) + "/chat");
  std::vector<std::string> events;
  chat->AddOnOpen([&](WebSocketConnection&) { events.push_back("open"); });
  // The token identifies this one handler for Remove, which is called below after the connection
  // has ended.
  auto token = chat->AddOnMessage([&](WebSocketConnection&, const std::string& t) { events.push_back(t); });
  chat->AddOnClosed(
      [&](WebSocketConnection&, uint16_t code, const std::string&) { events.push_back("closed " + std::to_string(code)); });
  chat->Open();
  ASSERT_TRUE(RunUntil([&] { return events.size() == 3; }));
  // 1000 is the normal closure code, so the scripted close counts as an ordinary end and not as an
  // error.
  EXPECT_EQ(events, (std::vector<std::string>{"open", "hello", "closed 1000"}));
  chat->Close();
  // The fixed lines of opening and closing are logged, neither as a warning.
  EXPECT_TRUE(world->LogContains("WebSocketConnection.Open"));
  for (const auto& line : world->logs())
    EXPECT_NE(line.type, engine::LogType::Warning) << "an ordinary chat connection warns of nothing: " << line.text;
  chat->Remove(token);

  // A failure after the socket opened reaches OnError once, with the socket's exception; one
  // before it opened, once, with the description.
  for (auto kind : {testserver::WebSocketAction::Kind::Abort, testserver::WebSocketAction::Kind::Malformed}) {
    server.ScriptWebSocket("/chat", {{kind, {}, ""}});
    auto broken = std::make_shared<WebSocketConnection>("wss://localhost:" + std::to_string(server.Port()) + "/chat");
    std::vector<std::string> errors;
    bool opened = false;
    broken->AddOnOpen([&](WebSocketConnection&) { opened = true; });
    broken->AddOnError([&](WebSocketConnection&, const std::string& e) { errors.push_back(e); });
    broken->Open();
    ASSERT_TRUE(RunUntil([&] { return !errors.empty(); }));
    // One more tick lets a second report of the same failure show up before the count is checked.
    world->Tick();
    EXPECT_TRUE(opened);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(errors[0].empty());
  }
  auto refused = std::make_shared<WebSocketConnection>("wss://127.0.0.1:1/chat");
  std::vector<std::string> errors;
  refused->AddOnError([&](WebSocketConnection&, const std::string& e) { errors.push_back(e); });
  refused->Open();
  ASSERT_TRUE(RunUntil([&] { return !errors.empty(); }));
  world->Tick();
  EXPECT_EQ(errors.size(), 1u);
}

// The threads of this process (the loopback server's included).
size_t ThreadCount() {
  size_t n = 0;
  // On Linux this directory has one entry for each live thread of the process.
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

// A socket's I/O thread is joined once its connection has ended, before the last event is
// handled, so a handler that closes or drops the socket finds no thread left and waits on none.
TEST_F(NetWebSocketScenario, TheIoThreadIsJoinedWhenTheConnectionEnds) {
  using A = testserver::WebSocketAction;
  const std::string uri = "wss://localhost:" + std::to_string(server.Port()) + "/chat";
  world->Tick();
  // Taken with the server running and no socket open, so any later difference comes from the
  // client socket.
  const size_t base = ThreadCount();
  struct Case {
    const char* name;
    std::vector<A> script;
    bool closeFromMessage;  // the client closes from its message handler
  };
  // The three ways a connection can end. AwaitFrame keeps the server from finishing first, so in
  // that case the end comes from the client's own Close.
  for (const Case& c : {Case{"server closes", {{A::Kind::Text, {}, "hi"}, {A::Kind::Close, {}, ""}}, false},
                        Case{"client closes from a handler", {{A::Kind::Text, {}, "hi"}, {A::Kind::AwaitFrame, {}, ""}}, true},
                        Case{"connection fails", {{A::Kind::Abort, {}, ""}}, false}}) {
    SCOPED_TRACE(c.name);
    server.ScriptWebSocket("/chat", c.script);
    std::shared_ptr<IWebSocket> socket = WebSocketClient::Create(uri);
    bool ended = false;
    size_t threadsAtEnd = 0;
    auto end = [&] {
      // Counted before the reset: dropping the socket could itself join a leftover thread and hide
      // it from this check.
      threadsAtEnd = ThreadCount();
      socket.reset();  // dropped by its own handler
      ended = true;
    };
    socket->onMessage = [&](const std::string&) {
      if (c.closeFromMessage) socket->Close();
    };
    // A closed connection reports here and a failed one through onErrorDesc; both lead to the same
    // lambda, so all three cases end alike.
    socket->onClosed = [&](uint16_t, const std::string&) { end(); };
    socket->onErrorDesc = [&](const std::string&) { end(); };
    socket->Open(false);
    // Open starts exactly one thread, and has done so by the time it returns.
    EXPECT_EQ(ThreadCount(), base + 1);
    ASSERT_TRUE(RunUntil([&] { return ended; }));
    EXPECT_EQ(threadsAtEnd, base);
    EXPECT_EQ(ThreadCount(), base);
  }
}

// A socket dropped while its secure handshake waits on a silent peer stops at once: its thread
// does not wait out the 15-second connection limit, and none is left behind.
TEST_F(NetWebSocketScenario, DroppingASocketThatIsStillConnectingJoinsItsThreadAtOnce) {
  uint16_t port = 0;
  int listener = NetWebSocketSilentListener(port);
  ASSERT_GE(listener, 0);
  const size_t base = ThreadCount();
  auto socket = WebSocketClient::Create("wss://127.0.0.1:" + std::to_string(port) + "/chat");
  bool failed = false;
  socket->onErrorDesc = [&](const std::string&) { failed = true; };
  socket->Open(false);
  // Real time for the TCP connection to complete and the thread to block in the TLS handshake. The
  // tick after it would deliver a failure if there were one.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  world->Tick();
  EXPECT_FALSE(failed) << "still waiting for the peer";
  auto t0 = std::chrono::steady_clock::now();
  socket.reset();
  // The bound is generous for a slow machine yet far below 15 seconds, so waiting out the
  // connection limit cannot pass.
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 5.0);
  EXPECT_EQ(ThreadCount(), base);
  ::close(listener);
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// The co-op connections' own time-outs, ended by stepping the engine clock (each step a second
// of clock; a short real pause lets the I/O thread write its pings).
class NetWebSocketTimeout : public NetWebSocketScenario {
 protected:
  // Steps the clock one second at a time until `done` or `seconds` have passed; the clock
  // seconds it took, or -1.
  double StepClockUntil(const std::function<bool()>& done, int seconds) {
    for (int s = 1; s <= seconds; ++s) {
      for (int i = 0; i < 4; ++i) {
        world->Tick(0.25);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Converts the loop position into clock seconds: the fourth tick of second 15 gives 14 + 4
        // * 0.25 = 15.0. The condition is tested after each quarter, so the result is exact to
        // 0.25 s.
        if (done()) return s - 1 + (i + 1) * 0.25;
      }
    }
    return -1;
  }
};

TEST_F(NetWebSocketTimeout, AnOpeningThatNeverCompletesEndsAfterFifteenSecondsOfClock) {
  uint16_t port = 0;
  int listener = NetWebSocketSilentListener(port);  // the TCP connection completes; the TLS handshake never does
  ASSERT_GE(listener, 0);
  WebSocketServices::WebSocketUri() = [port] { return "wss://127.0.0.1:" + std::to_string(port) + "/room/r1"; };
  std::vector<MultiMessagePacket> received;
  int closes = 0;
  bool connected = false;
  manager->EnteringToRoom([&] { connected = true; }, [&](const MultiMessagePacket& p) { received.push_back(p); },
                          [&] { ++closes; });
  // If nothing closes within 20 seconds the result is -1, which fails the lower bound below.
  double took = StepClockUntil([&] { return closes > 0; }, 20);
  EXPECT_GE(took, 15.0);
  EXPECT_LE(took, 16.0);
  EXPECT_FALSE(connected);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].Cmd, WebSocketHandler::kErrorCommand);
  EXPECT_NE(received[0].Param.find("did not open"), std::string::npos) << received[0].Param;
  ::close(listener);
}

TEST_F(NetWebSocketTimeout, APeerThatStopsAnsweringPingsIsClosedAndOneThatAnswersStaysOpen) {
  using A = testserver::WebSocketAction;
  // After its packet the room peer only holds the connection and answers no ping, so that packet
  // is the last thing to arrive on it.
  server.ScriptWebSocket("/room/r1", {{A::Kind::Binary, Packet(3, true), ""}, {A::Kind::Hold, {}, ""}});
  server.ScriptWebSocket("/multi/r1", {{A::Kind::Binary, Packet(11, true), ""}});  // then reads (and pongs) on
  std::vector<int> room, inGame;
  int roomCloses = 0, inGameCloses = 0;
  bool connected = false, inGameConnected = false;
  manager->EnteringToRoom([&] { connected = true; }, [&](const MultiMessagePacket& p) { room.push_back(p.Cmd); },
                          [&] { ++roomCloses; });
  manager->StartInGame([&] { inGameConnected = true; }, [&](const MultiMessagePacket& p) { inGame.push_back(p.Cmd); },
                       [&] { ++inGameCloses; });
  ASSERT_TRUE(RunUntil([&] { return room.size() == 1 && inGame.size() == 1; }));
  double took = StepClockUntil([&] { return roomCloses > 0; }, 25);
  // The idle time runs from the last arrival, but counting starts only after RunUntil has ticked
  // the clock a little further, so slightly under 15 seconds is accepted.
  EXPECT_GE(took, 14.0) << "nothing came for 15 s";
  EXPECT_LE(took, 16.0);
  EXPECT_EQ(room, (std::vector<int>{3, WebSocketHandler::kErrorCommand}));
  // The peer that answers its pings is still there after twice as long.
  StepClockUntil([] { return false; }, 15);
  EXPECT_EQ(inGameCloses, 0);
  // Pongs keep the connection alive without showing up as packets, and no error packet was added.
  EXPECT_EQ(inGame, (std::vector<int>{11}));
}

}  // namespace
}  // namespace Ludra
