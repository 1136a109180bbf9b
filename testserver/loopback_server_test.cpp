#include "testserver/loopback_server.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "client/net/api/api_config.h"
#include "testserver/test_client.h"
#include "tests/support/shell.h"

namespace Ludra::testserver {
namespace {
namespace json = boost::json;

const std::string kFixedKey = ApiConfig::kDefaultSecureKeyDefault;
constexpr int64_t kClock = 1767225600;  // the server clock of these tests

class TestServerFixture : public ::testing::Test {
 protected:
  void StartServer(ServerOptions options = {}) {
    server = std::make_unique<LoopbackServer>(options);
    server->SetClock([] { return kClock; });
    server->Start();
  }
  void SetUp() override { StartServer(); }
  void TearDown() override {
    if (server) server->Stop();
  }
  std::unique_ptr<TlsTestClient> Connect() { return std::make_unique<TlsTestClient>(server->Port(), server->CaFile()); }
  // A logged-in session of our own client.
  ClientSession LogIn() {
    auto c = Connect();
    auto s = Login(*c, kFixedKey);
    EXPECT_TRUE(s.has_value());
    return s.value_or(ClientSession{});
  }
  // One session request; the session's one-time token follows the answer.
  std::optional<DecodedEnvelope> Call(ClientSession& s, const std::string& path, const std::string& body,
                                      const std::string& reqId, int* httpStatus = nullptr) {
    auto c = Connect();
    auto req = FrameRequest(body, s.personalKey, &s, reqId);
    auto res = c->Exchange("POST", path, req.headers, req.body);
    if (httpStatus) *httpStatus = res ? res->status : 0;
    if (!res || res->status != 200) return std::nullopt;
    auto env = DecodeEnvelope(res->body, kFixedKey, s.personalKey);
    if (env && !env->OnetimeToken().empty()) s.onetimeToken = env->OnetimeToken();
    return env;
  }
  std::unique_ptr<LoopbackServer> server;
};

TEST(TestServerRange, HeaderAgainstFileSize) {
  using K = ByteRange::Kind;
  struct Case {
    const char* header;
    uint64_t size;
    K kind;
    uint64_t first, last;
  };
  const Case cases[] = {
      {"bytes=0-99", 1000, K::Partial, 0, 99},
      {"bytes=900-", 1000, K::Partial, 900, 999},
      {"bytes=500-5000", 1000, K::Partial, 500, 999},  // the end is clipped to the file
      {"bytes=-100", 1000, K::Partial, 900, 999},
      {"bytes=-5000", 1000, K::Partial, 0, 999},
      {"bytes=999-999", 1000, K::Partial, 999, 999},
      {"bytes=1000-", 1000, K::Unsatisfiable, 0, 0},
      {"bytes=-0", 1000, K::Unsatisfiable, 0, 0},
      {"bytes=0-", 0, K::Unsatisfiable, 0, 0},
      {"bytes=5-3", 1000, K::Whole, 0, 0},  // malformed ranges are ignored
      {"bytes=a-3", 1000, K::Whole, 0, 0},
      {"bytes=0-1,5-6", 1000, K::Whole, 0, 0},
      {"items=0-1", 1000, K::Whole, 0, 0},
      {"", 1000, K::Whole, 0, 0},
  };
  for (const Case& c : cases) {
    ByteRange r = ParseByteRange(c.header, c.size);
    EXPECT_EQ(r.kind, c.kind) << c.header;
    if (c.kind == K::Partial) {
      EXPECT_EQ(std::make_pair(r.first, r.last), std::make_pair(c.first, c.last)) << c.header;
    }
  }
}

TEST_F(TestServerFixture, StaticFilesAnswerRangesWith206And416) {
  auto root = std::filesystem::temp_directory_path() / ("ludra-ts-root-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "a");
  std::string content;
  for (int i = 0; i < 5000; ++i) content += static_cast<char>('a' + i % 26);
  std::ofstream(root / "a" / "f.bin", std::ios::binary) << content;
  server->Stop();
  ServerOptions o;
  o.root = root.string();
  StartServer(o);
  auto c = Connect();  // one kept-alive connection for every request
  auto get = [&](const std::string& path, const std::string& range) {
    std::map<std::string, std::string> h;
    if (!range.empty()) h["Range"] = range;
    auto r = c->Exchange("GET", path, h, {});
    EXPECT_TRUE(r.has_value()) << path << " " << range;
    return r.value_or(RawResponse{});
  };
  auto whole = get("/a/f.bin", "");
  EXPECT_EQ(whole.status, 200);
  EXPECT_EQ(std::string(whole.body.begin(), whole.body.end()), content);
  EXPECT_EQ(whole.headers["accept-ranges"], "bytes");

  auto part = get("/a/f.bin", "bytes=1000-");
  EXPECT_EQ(part.status, 206);
  EXPECT_EQ(part.headers["content-range"], "bytes 1000-4999/5000");
  EXPECT_EQ(std::string(part.body.begin(), part.body.end()), content.substr(1000));

  auto mid = get("/a/f.bin", "bytes=26-51");
  EXPECT_EQ(mid.status, 206);
  EXPECT_EQ(std::string(mid.body.begin(), mid.body.end()), content.substr(26, 26));

  auto beyond = get("/a/f.bin", "bytes=5000-");
  EXPECT_EQ(beyond.status, 416);
  EXPECT_EQ(beyond.headers["content-range"], "bytes */5000");
  EXPECT_TRUE(beyond.body.empty());

  // A real static-file client resumes a partial file against it.
  EXPECT_TRUE(ludra::testing::ProgramInstalled("curl"));
  {
    auto partial = root / "partial.bin";
    std::ofstream(partial, std::ios::binary) << content.substr(0, 1234);
    std::string cmd =
        "curl -s -f --cacert " + server->CaFile() + " -C - -o " + partial.string() + " " + server->BaseUrl() + "/a/f.bin";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(partial, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), content);
    EXPECT_EQ(server->Requests().back().headers["range"], "bytes=1234-");
  }

  EXPECT_EQ(get("/../etc/passwd", "").status, 404);
  EXPECT_EQ(get("/a/missing", "bytes=0-").status, 404);
  std::filesystem::remove_all(root);
}

// Only the served folders of the root are read, and a link inside one that leads out of the
// root, or to the root's own files, serves nothing; a link to a served file serves it.
TEST_F(TestServerFixture, OnlyServedFoldersAndNothingALinkLeadsOutTo) {
  auto base = std::filesystem::temp_directory_path() / ("ludra-ts-served-" + std::to_string(::getpid()));
  auto root = base / "root";
  std::filesystem::create_directories(root / "master");
  std::filesystem::create_directories(root / "resource");
  std::ofstream(base / "outside.txt") << "outside";
  std::ofstream(root / "players.json") << "{}";
  std::ofstream(root / "master" / "md") << "master";
  std::filesystem::create_symlink(base / "outside.txt", root / "master" / "out");
  std::filesystem::create_symlink(root / "master" / "md", root / "resource" / "in");
  // Links inside a served folder to the root's own files, which no GET may read.
  std::filesystem::create_symlink("../players.json", root / "master" / "pl");
  std::filesystem::create_symlink(root, root / "resource" / "top");
  server->Stop();
  ServerOptions o;
  o.root = root.string();
  o.servedFolders = {"master", "resource"};
  StartServer(o);
  auto c = Connect();
  auto status = [&](const std::string& path) {
    auto r = c->Exchange("GET", path, {}, {});
    EXPECT_TRUE(r.has_value()) << path;
    return r ? r->status : 0;
  };
  EXPECT_EQ(status("/master/md"), 200);
  EXPECT_EQ(status("/players.json"), 404);
  EXPECT_EQ(status("/master/out"), 404);
  EXPECT_EQ(status("/resource/in"), 200);
  EXPECT_EQ(status("/master/pl"), 404);
  EXPECT_EQ(status("/resource/top/players.json"), 404);
  EXPECT_EQ(status("/resource/top/master/md"), 200) << "a way round that still ends in a served folder";
  std::filesystem::remove_all(base);
}

// One `answer:` line per API answer sent, in the order answered: the info's Code (a script's, a
// refusal's, a handler's), or "http <status>" for an answer without an envelope; files print none.
TEST_F(TestServerFixture, PrintedLinesNameEachAnswerAndTheStateFormat) {
  std::mutex m;
  std::vector<std::string> lines;
  std::string root = (std::filesystem::temp_directory_path() / ("ludra-lines-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(root);
  std::ofstream(root + "/file.txt") << "x";
  ServerOptions o;
  o.root = root;
  o.printLine = [&](const std::string& l) {
    std::lock_guard<std::mutex> lock(m);
    lines.push_back(l);
  };
  server->Stop();
  StartServer(o);
  ClientSession s = LogIn();
  ScriptedResponse coded;
  coded.info = R"({"Status":1,"Code":7})";
  server->Script("/home/top", coded);
  ScriptedResponse bare(ScriptedResponse::Kind::HttpStatus);
  bare.status = 502;
  server->Script("/home/top", bare);
  server->Handle("/home/teapot", [](const ApiCall&) { return ApiAnswer::Http(418); });
  Call(s, "/home/top", "{}", "1");
  Call(s, "/home/top", "{}", "2");
  Call(s, "/home/top", "{}", "3");
  Call(s, "/home/teapot", "{}", "4");
  ClientSession stale = s;
  stale.onetimeToken = "not-the-token";
  Call(stale, "/home/top", "{}", "5");
  EXPECT_TRUE(Connect()->Exchange("GET", "/file.txt", {}, {}).has_value());
  server->PrintState("quest", {{"stage", "101"}, {"cleared", "1"}});
  server->Stop();
  std::filesystem::remove_all(root);
  EXPECT_EQ(lines, (std::vector<std::string>{"answer: /manage/login 0", "answer: /home/top 7", "answer: /home/top http 502",
                                             "answer: /home/top 0", "answer: /home/teapot http 418", "answer: /home/top 28",
                                             "state: quest stage=101 cleared=1"}));
  EXPECT_EQ(StateLine("gacha", {}), "state: gacha");
}

TEST_F(TestServerFixture, RefusalsAreAnsweredWithTheirCodeInAReadableEnvelope) {
  ClientSession s = LogIn();
  ClientSession stranger = s;
  stranger.playerToken = "no-such-player";
  ClientSession beforeLogin;  // what a client sends before it has any session
  auto framed = [&](const std::string& body, const std::string& key, const ClientSession* session) {
    return FrameRequest(body, key, session, "100");
  };
  auto raw = [&](std::vector<uint8_t> body, const ClientSession* session) {
    FramedRequest r;
    r.body = std::move(body);
    if (session) AddSessionHeaders(r, *session, "100");
    return r;
  };
  ClientSession staleToken = s;
  staleToken.onetimeToken = "not-the-token";
  struct Case {
    const char* what;
    std::string path;
    FramedRequest request;
    int32_t code;
    int keyByte;  // 0: readable with the fixed key alone
  };
  const Case cases[] = {
      {"session request before a login", "/home/top", raw(std::vector<uint8_t>(48, 7), &beforeLogin), 24, 0},
      {"unknown player token", "/home/top", framed("{}", s.personalKey, &stranger), 25, 0},
      {"empty body", "/manage/check", raw({}, nullptr), 1, 0},
      {"body shorter than IV and one block", "/manage/check", raw(std::vector<uint8_t>(31, 1), nullptr), 3, 0},
      {"body that does not decipher", "/manage/check", raw(std::vector<uint8_t>(48, 1), nullptr), 13, 0},
      {"login body that is not JSON", "/manage/login", framed("ClientId=1", kFixedKey, nullptr), 2, 0},
      {"login body that is not an object", "/manage/login", framed("[1]", kFixedKey, nullptr), 2, 0},
      {"session headers on a session-less request", "/manage/check", framed("{}", kFixedKey, &s), 20, 0},
      {"one-time token of no request", "/home/top", framed("{}", s.personalKey, &staleToken), 28, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto conn = Connect();
    auto res = conn->Exchange("POST", c.path, c.request.headers, c.request.body);
    ASSERT_TRUE(res.has_value());
    EXPECT_EQ(res->status, 200);
    auto env = DecodeEnvelope(res->body, kFixedKey, s.personalKey);
    ASSERT_TRUE(env.has_value());
    EXPECT_EQ(env->keyByte, c.keyByte);
    EXPECT_EQ(env->Status(), 1);
    EXPECT_EQ(env->Code(), c.code);
    EXPECT_EQ(env->Time(), kClock);
    EXPECT_TRUE(env->OnetimeToken().empty()) << "a refusal consumes no token";
    EXPECT_EQ(server->Requests().back().refusedCode, c.code);
  }
  // A session-less path outside the fixed-key list has no personal key: the fixed key reads it.
  {
    auto conn = Connect();
    auto req = FrameRequest("{}", kFixedKey, nullptr, "");
    auto res = conn->Exchange("POST", "/manage/register", req.headers, req.body);
    ASSERT_TRUE(res.has_value());
    auto env = DecodeEnvelope(res->body, kFixedKey, "");
    ASSERT_TRUE(env.has_value());
    EXPECT_EQ(env->Code(), 0);
  }
  // The session is unharmed: its token still opens the next request.
  auto env = Call(s, "/home/top", "{}", "101");
  ASSERT_TRUE(env.has_value());
  EXPECT_EQ(env->Code(), 0);
}

TEST_F(TestServerFixture, ResendWithTheSameIdGetsTheSameAnswerOnceNewRequestsNeedTheCurrentToken) {
  std::vector<bool> seenResend;
  std::mutex m;
  server->Handle("/gacha/summon", [&](const ApiCall& call) {
    std::lock_guard<std::mutex> lock(m);
    seenResend.push_back(call.resend);
    return ApiAnswer::Ok(json::object{{"Id", call.httpReqId}});
  });
  ClientSession s = LogIn();
  const std::string first = s.onetimeToken;
  auto a = Call(s, "/gacha/summon", "{}", "500");
  ASSERT_TRUE(a && a->Code() == 0);
  ASSERT_NE(s.onetimeToken, first);
  const std::string current = s.onetimeToken;

  // The answer was lost: the client still holds the first token and sends again, twice.
  for (int attempt = 0; attempt < 2; ++attempt) {
    ClientSession lost = s;
    lost.onetimeToken = first;
    auto again = Call(lost, "/gacha/summon", "{}", "500");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->Code(), 0) << "a re-send of the same id is answered";
    EXPECT_EQ(again->response.as_object().at("Id"), "500") << "with the answer already given";
    s.onetimeToken = lost.onetimeToken;
  }
  // A new request with that old token is refused; with the current one it is answered.
  ClientSession replay = s;
  replay.onetimeToken = first;
  auto refused = Call(replay, "/gacha/summon", "{}", "501");
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->Code(), 28);
  auto ok = Call(s, "/gacha/summon", "{}", "501");
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->Code(), 0);
  EXPECT_EQ(ok->response.as_object().at("Id"), "501");
  EXPECT_NE(current, s.onetimeToken);
  // The handler carried out each request once: the re-sends were answered from what it gave.
  EXPECT_EQ(seenResend, (std::vector<bool>{false, false}));
}

// Copies of one request (the same Http-Req-Id and token) sent at once on separate connections:
// the handler runs for the first only, while the others wait for its answer and get it. The
// first handler is held until every copy is in, so the copies surely arrive while it runs.
TEST_F(TestServerFixture, CopiesArrivingWhileTheFirstRunsWaitForItsAnswer) {
  constexpr int kCopies = 8;
  server->Stop();
  ServerOptions o;
  o.threads = kCopies + 2;  // a waiting copy holds its I/O thread
  StartServer(o);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> runs{0};
  server->Handle("/quest/start", [&runs, released](const ApiCall&) {
    const int run = ++runs;
    released.wait();
    return ApiAnswer::Ok(json::object{{"Run", run}});
  });
  ClientSession s = LogIn();
  server->ClearRequests();
  const FramedRequest req = FrameRequest(R"({"EpisodeId":10101})", s.personalKey, &s, "700");
  std::vector<std::optional<DecodedEnvelope>> answers(kCopies);
  std::vector<std::thread> copies;
  for (int i = 0; i < kCopies; ++i)
    copies.emplace_back([&, i] {
      auto c = Connect();
      auto res = c->Exchange("POST", "/quest/start", req.headers, req.body);
      if (res && res->status == 200) answers[static_cast<size_t>(i)] = DecodeEnvelope(res->body, kFixedKey, s.personalKey);
    });
  // Each copy is recorded as the server decides what answers it, before it runs or waits.
  while (server->RequestCount() < static_cast<size_t>(kCopies)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  release.set_value();
  for (auto& t : copies) t.join();
  EXPECT_EQ(runs.load(), 1) << "one request, carried out once";
  for (const auto& a : answers) {
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->Code(), 0);
    EXPECT_EQ(a->response.as_object().at("Run"), 1) << "every copy gets the first attempt's answer";
  }
  size_t resends = 0;
  for (const auto& r : server->Requests()) resends += r.resend;
  EXPECT_EQ(resends, static_cast<size_t>(kCopies - 1));
}

// A re-send is accepted while its token is among the session's last 64, and its request is
// carried out once for all that time; once the token has left that history it is refused.
TEST_F(TestServerFixture, AResendIsAnsweredOnceForAsLongAsItIsAccepted) {
  std::mutex m;
  std::map<std::string, int> runs;  // by Http-Req-Id
  server->Handle("/quest/start", [&](const ApiCall& call) {
    std::lock_guard<std::mutex> lock(m);
    return ApiAnswer::Ok(json::object{{"Id", call.httpReqId}, {"Run", ++runs[call.httpReqId]}});
  });
  struct Case {
    int others;  // requests between the attempt and its re-send
    int64_t code;
  } cases[] = {{17, 0}, {40, 0}, {63, 0}, {64, 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.others);
    ClientSession s = LogIn();
    const std::string id = "first-" + std::to_string(c.others);
    const ClientSession before = s;
    auto first = Call(s, "/quest/start", "{}", id);
    ASSERT_TRUE(first && first->Code() == 0);
    for (int i = 0; i < c.others; ++i) ASSERT_TRUE(Call(s, "/quest/start", "{}", id + "-other-" + std::to_string(i)));
    ClientSession lost = before;  // the answer of the first attempt never arrived
    auto again = Call(lost, "/quest/start", "{}", id);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->Code(), c.code);
    if (c.code == 0) {
      EXPECT_EQ(again->response.as_object().at("Run"), 1) << "the kept answer, not a second run";
    }
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(runs[id], 1);
  }
}

// The request log is bounded by bytes as well as by count: large bodies drop the oldest records,
// the newest is always kept, and the count of requests still counts them all.
TEST_F(TestServerFixture, TheRequestLogKeepsItsBytesBound) {
  server->Stop();
  ServerOptions o;
  o.requestLogBytes = 1u << 20;
  StartServer(o);
  ClientSession s = LogIn();
  const std::string pad(300u << 10, 'p');
  for (int i = 0; i < 6; ++i)
    ASSERT_TRUE(Call(s, "/home/top", "{\"Pad\":\"" + pad + std::to_string(i) + "\"}", "log-" + std::to_string(i)));
  auto kept = server->Requests();
  size_t bytes = 0;
  for (const auto& r : kept) bytes += r.json.size();
  EXPECT_LE(bytes, o.requestLogBytes);
  EXPECT_LE(kept.size(), 3u) << "three bodies of 300 KiB fill the 1 MiB";
  ASSERT_FALSE(kept.empty());
  EXPECT_NE(kept.back().json.find(pad + "5"), std::string::npos) << "the newest is kept";
  EXPECT_EQ(server->RequestCount(), 7u);
  // One body larger than the whole bound is still kept, alone.
  const std::string big(1536u << 10, 'b');
  ASSERT_TRUE(Call(s, "/home/top", "{\"Pad\":\"" + big + "\"}", "log-big"));
  kept = server->Requests();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_NE(kept.back().json.find(big), std::string::npos);
}

// Only the sockets the server serves are upgraded (any other path is answered 404 and nothing is
// kept of it), and a served socket keeps its frames up to its bound, counting the rest.
TEST_F(TestServerFixture, WebSocketsOnlyWhereServedAndTheirFramesBounded) {
  server->Stop();
  ServerOptions o;
  o.openUnservedWebSockets = false;  // as ludra-testserver runs
  StartServer(o);
  const std::map<std::string, std::string> upgrade{{"Upgrade", "websocket"},
                                                   {"Connection", "Upgrade"},
                                                   {"Sec-WebSocket-Key", "dGhlIHNhbXBsZSBub25jZQ=="},
                                                   {"Sec-WebSocket-Version", "13"}};
  {
    auto c = Connect();
    auto res = c->Exchange("GET", "/no/such/socket", upgrade, {});
    ASSERT_TRUE(res.has_value());
    EXPECT_EQ(res->status, 404);
    EXPECT_TRUE(server->WebSockets().empty());
  }
  server->ScriptWebSocket("/room/bounded", {});
  auto c = Connect();
  auto res = c->Exchange("GET", "/room/bounded", upgrade, {});
  ASSERT_TRUE(res.has_value());
  ASSERT_EQ(res->status, 101);
  // A masked binary frame of `size` bytes, as a client sends it.
  auto frame = [](size_t size, uint8_t fill) {
    std::vector<uint8_t> f{0x82, 0x80 | 127};
    for (int shift = 56; shift >= 0; shift -= 8) f.push_back(static_cast<uint8_t>(static_cast<uint64_t>(size) >> shift));
    const uint8_t mask[4] = {1, 2, 3, 4};
    f.insert(f.end(), mask, mask + 4);
    for (size_t i = 0; i < size; ++i) f.push_back(static_cast<uint8_t>(fill ^ mask[i % 4]));
    return f;
  };
  constexpr size_t kFrame = 512u << 10;
  for (uint8_t i = 0; i < 3; ++i) ASSERT_TRUE(c->Send(frame(kFrame, i)));
  while (server->WebSocketFramesReceived("/room/bounded") < 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  auto records = server->WebSockets();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].framesReceived, 3u);
  ASSERT_EQ(records[0].received.size(), 2u) << "two frames of 512 KiB fill the 1 MiB a socket keeps";
  EXPECT_EQ(records[0].received[1], std::vector<uint8_t>(kFrame, 1));
}

// A second server on a port in use fails before it writes anything into the certificate folder
// it shares with the first, whose clients go on trusting it.
TEST(TestServerStart, APortInUseFailsBeforeTheCertificatesAreWritten) {
  auto dir = std::filesystem::temp_directory_path() / ("ludra-ts-bind-" + std::to_string(::getpid()));
  ServerOptions o;
  o.certDir = dir.string();
  LoopbackServer first(o);
  first.Start();
  auto slurp = [&dir] {
    std::string all;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      std::ifstream in(e.path(), std::ios::binary);
      all +=
          e.path().filename().string() + ":" + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return all;
  };
  const std::string before = slurp();
  o.port = first.Port();
  LoopbackServer second(o);
  EXPECT_ANY_THROW(second.Start());
  EXPECT_EQ(slurp(), before);
  TlsTestClient client(first.Port(), first.CaFile());
  auto req = FrameRequest("{}", kFixedKey, nullptr, "");
  auto res = client.Exchange("POST", "/manage/check", req.headers, req.body);
  ASSERT_TRUE(res.has_value());
  EXPECT_EQ(res->status, 200);
  first.Stop();
  std::filesystem::remove_all(dir);
}

TEST_F(TestServerFixture, HandlerRegistryEndPointTableAndClock) {
  ClientSession s = LogIn();
  ApiCall seen;
  server->Handle("/unit/sell", [&](const ApiCall& call) {
    seen = call;
    ApiAnswer a = ApiAnswer::Error(3, 7);
    a.response = json::object{{"Sold", call.body.at("UnitId")}};
    a.setInfo = json::object{{"StoneInfo", json::object{{"Paid", 3}}}};
    a.bodyError = "key UnitIds missing";
    return a;
  });
  auto env = Call(s, "/unit/sell", R"({"UnitId":41})", "900");
  ASSERT_TRUE(env.has_value());
  EXPECT_EQ(env->Status(), 3);
  EXPECT_EQ(env->Code(), 7);
  EXPECT_EQ(env->Time(), kClock);
  EXPECT_EQ(env->response.as_object().at("Sold"), 41);
  EXPECT_EQ(env->setInfo.at("StoneInfo").at("Paid"), 3);
  EXPECT_EQ(seen.path, "/unit/sell");
  EXPECT_EQ(seen.json, R"({"UnitId":41})");
  ASSERT_TRUE(seen.session.has_value());
  EXPECT_EQ(seen.session->playerCode, s.playerCode);
  EXPECT_EQ(seen.headers.at("http-req-id"), "900");
  EXPECT_EQ(seen.serverTime, kClock);
  EXPECT_EQ(server->Requests().back().bodyError, "key UnitIds missing");

  // A bare HTTP status hands out no token: the one the client holds still works.
  server->Handle("/unit/sell", [](const ApiCall&) { return ApiAnswer::Http(503); });
  int status = 0;
  EXPECT_FALSE(Call(s, "/unit/sell", "{}", "901", &status).has_value());
  EXPECT_EQ(status, 503);
  server->Handle("/unit/sell", nullptr);
  auto after = Call(s, "/unit/sell", "{}", "902");
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->Code(), 0) << "the token survived the bare status";
  EXPECT_EQ(after->response, json::object());

  // With a table, only its paths (and scripted ones) answer; the rest get 404.
  server->SetEndPointTable({"/home/top", "/unit/sell"});
  EXPECT_FALSE(Call(s, "/nowhere", "{}", "903", &status).has_value());
  EXPECT_EQ(status, 404);
  ScriptedResponse scripted;
  scripted.info = R"({"Status":0,"Code":0,"Time":5})";
  server->Script("/nowhere", scripted);
  auto viaScript = Call(s, "/nowhere", "{}", "904");
  ASSERT_TRUE(viaScript.has_value());
  EXPECT_EQ(viaScript->Time(), 5) << "a scripted time stays";
  auto inTable = Call(s, "/home/top", "{}", "905");
  ASSERT_TRUE(inTable.has_value());
  EXPECT_EQ(inTable->Code(), 0);

  // A built-in handler can be wrapped; the clock moves when set.
  ApiHandler login = server->Handler("/manage/login");
  ASSERT_TRUE(login);
  server->Handle("/manage/login", [login](const ApiCall& call) {
    ApiAnswer a = login(call);
    a.response.as_object()["TutorialStep"] = 3;
    return a;
  });
  server->SetClock([] { return kClock + 60; });
  auto c = Connect();
  auto req = FrameRequest("{}", kFixedKey, nullptr, "");
  auto res = c->Exchange("POST", "/manage/login", req.headers, req.body);
  ASSERT_TRUE(res.has_value());
  auto wrapped = DecodeEnvelope(res->body, kFixedKey, "");
  ASSERT_TRUE(wrapped.has_value());
  EXPECT_EQ(wrapped->response.at("TutorialStep"), 3);
  EXPECT_EQ(wrapped->Time(), kClock + 60);
  EXPECT_FALSE(server->AllowMockPurchase());
}

TEST_F(TestServerFixture, HandlersRunSideBySide) {
  std::promise<void> fastDone;
  auto fastFuture = fastDone.get_future().share();
  server->Handle("/inherit/link/check", [fastFuture](const ApiCall&) {
    // Without a lock around the handling, the fast request is answered meanwhile.
    bool ok = fastFuture.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    return ApiAnswer::Error(0, ok ? 0 : 99);
  });
  server->Handle("/manage/check", [](const ApiCall&) { return ApiAnswer::Ok(); });
  std::optional<DecodedEnvelope> slow;
  std::thread t([&] {
    auto c = Connect();
    auto req = FrameRequest("{}", kFixedKey, nullptr, "");
    auto res = c->Exchange("POST", "/inherit/link/check", req.headers, req.body);
    if (res) slow = DecodeEnvelope(res->body, kFixedKey, "");
  });
  while (server->RequestCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  auto c = Connect();
  auto req = FrameRequest("{}", kFixedKey, nullptr, "");
  auto res = c->Exchange("POST", "/manage/check", req.headers, req.body);
  ASSERT_TRUE(res.has_value());
  EXPECT_EQ(res->status, 200);
  fastDone.set_value();
  t.join();
  ASSERT_TRUE(slow.has_value());
  EXPECT_EQ(slow->Code(), 0);
}

TEST_F(TestServerFixture, StalledBodiesTimeOutOversizedOnesGet413) {
  server->Stop();
  ServerOptions o;
  o.readTimeout = 0.5;
  o.bodyLimit = 1024;
  StartServer(o);
  const std::string head = "POST /manage/check HTTP/1.1\r\nHost: localhost\r\n";

  // Half a body, then nothing: the server gives up on it.
  auto stalled = Connect();
  ASSERT_TRUE(stalled->Send(head + "Content-Length: 64\r\n\r\n" + std::string(20, 'x')));
  EXPECT_TRUE(stalled->ClosedByPeerWithin(10));
  // A connection that never sends a request at all goes the same way.
  auto silent = Connect();
  EXPECT_TRUE(silent->ClosedByPeerWithin(10));

  // Over the limit: 413 at once, whether the client waits for "100 Continue" or not.
  auto big = Connect();
  ASSERT_TRUE(big->Send(head + "Content-Length: 5000\r\n\r\n" + std::string(2000, 'x')));
  auto r413 = big->Read();
  ASSERT_TRUE(r413.has_value());
  EXPECT_EQ(r413->status, 413);
  auto waiting = Connect();
  ASSERT_TRUE(waiting->Send(head + "Content-Length: 5000\r\nExpect: 100-continue\r\n\r\n"));
  auto r = waiting->Read();
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->status, 413);

  // Within the limit, the client that waits is told to go on, then answered.
  auto polite = Connect();
  auto req = FrameRequest("{}", kFixedKey, nullptr, "");
  ASSERT_TRUE(polite->Send(head + "Content-Length: " + std::to_string(req.body.size()) + "\r\nExpect: 100-continue\r\n\r\n"));
  auto cont = polite->Read();
  ASSERT_TRUE(cont.has_value());
  EXPECT_EQ(cont->status, 100);
  ASSERT_TRUE(polite->Send(req.body));
  auto answer = polite->Read();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->status, 200);
  auto env = DecodeEnvelope(answer->body, kFixedKey, "");
  ASSERT_TRUE(env.has_value());
  EXPECT_EQ(env->Code(), 0);

  for (auto* c : {&stalled, &silent, &big, &waiting, &polite}) c->reset();
  for (int i = 0; i < 500 && server->OpenConnections() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(server->OpenConnections(), 0u) << "no connection is left behind";
}

TEST_F(TestServerFixture, StopEndsStalledIdleAndSocketConnections) {
  server->Script("/manage/check", {ScriptedResponse::Kind::Stall});
  auto stalled = Connect();
  auto req = FrameRequest("{}", kFixedKey, nullptr, "");
  std::string head =
      "POST /manage/check HTTP/1.1\r\nHost: localhost\r\nContent-Length: " + std::to_string(req.body.size()) + "\r\n\r\n";
  ASSERT_TRUE(stalled->Send(head));
  ASSERT_TRUE(stalled->Send(req.body));
  auto idle = Connect();
  while (server->RequestCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(server->OpenConnections(), 2u);
  auto started = std::chrono::steady_clock::now();
  server->Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
  EXPECT_EQ(server->OpenConnections(), 0u);
  EXPECT_TRUE(stalled->ClosedByPeerWithin(2));
  EXPECT_TRUE(idle->ClosedByPeerWithin(2));
}

TEST(TestServerLoad, FiftyThousandRequestsSomeCutEveryAnswerRightMemorySteady) {
  LoopbackServer server;
  InstallLoadEcho(server);
  server.Start();
  LoadOptions o;
  o.port = server.Port();
  o.caFile = server.CaFile();
  o.fixedKey = kFixedKey;
  o.workers = 16;
  o.requestsPerConnection = 50;
  o.cutEvery = 10;
  o.timeLimitSeconds = 600;  // a bound on a broken run, not a speed target
  // A warm-up fills the request log to its limit, then the measured part runs.
  o.requests = 10000;
  LoadResult warm = RunLoad(o);
  size_t settled = ResidentBytes();
  o.requests = 40000;
  LoadResult main = RunLoad(o);
  size_t after = ResidentBytes();

  for (const LoadResult* r : {&warm, &main}) {
    EXPECT_FALSE(r->timedOut);
    EXPECT_TRUE(r->failures.empty()) << r->failures.front();
    EXPECT_EQ(r->answered, r->correct);
    EXPECT_GT(r->cut, 0u);
  }
  EXPECT_EQ(warm.correct + main.correct, 50000u);
  for (int i = 0; i < 500 && server.OpenConnections() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(server.OpenConnections(), 0u) << "cut and finished connections are all gone";
  EXPECT_EQ(server.Requests().size(), server.Options().requestLogLimit) << "the log keeps its limit";
  std::printf(
      "[ load ] %zu requests in %.2f s over %zu connections (%zu cut): %.0f requests/s; "
      "resident %.1f MiB after warm-up, %.1f MiB at the end, peak %.1f MiB\n",
      main.answered, main.seconds, main.connections, main.cut, main.answered / main.seconds, settled / 1048576.0,
      after / 1048576.0, PeakResidentBytes() / 1048576.0);
#if !defined(__SANITIZE_ADDRESS__)
  // Four times the warm-up's requests may not grow memory by more than a small margin.
  EXPECT_LT(after, settled + (48u << 20));
#endif
}

#ifdef LUDRA_TESTSERVER_BIN
TEST(TestServerCli, HelpToStdoutUnknownFlagToStderr) {
  struct Case {
    const char* args;
    int exit;
    bool usageOnStdout, usageOnStderr;
  };
  const Case cases[] = {
      {"--help", 0, true, false},       {"--bogus", 2, false, true},
      {"--port", 2, false, true},       {"--port notanumber", 2, false, false},
      {"--threads 0", 2, false, false},
  };
  auto dir = std::filesystem::temp_directory_path();
  std::string out = (dir / ("ludra-ts-out-" + std::to_string(::getpid()))).string();
  std::string err = out + ".err";
  auto slurp = [](const std::string& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  for (const Case& c : cases) {
    std::string cmd = std::string(LUDRA_TESTSERVER_BIN) + " " + c.args + " >" + out + " 2>" + err;
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc)) << c.args;
    EXPECT_EQ(WEXITSTATUS(rc), c.exit) << c.args;
    std::string o = slurp(out), e = slurp(err);
    EXPECT_EQ(o.find("usage: ludra-testserver") != std::string::npos, c.usageOnStdout) << c.args;
    EXPECT_EQ(e.find("usage: ludra-testserver") != std::string::npos, c.usageOnStderr) << c.args;
    if (c.exit == 2) {
      EXPECT_FALSE(e.empty()) << c.args;
    }
    if (c.exit == 0) {
      EXPECT_NE(o.find("--allow-mock-purchase"), std::string::npos);
    }
  }
  std::filesystem::remove(out);
  std::filesystem::remove(err);
}
#endif

}  // namespace
}  // namespace Ludra::testserver
