/*
 * Tests the request and its queue, from the storage arithmetic up to real TLS transfers. The first
 * tests need no server: they check limits, queue and retry rules, and that a plain http address is
 * refused before a connection is made. The NetHttpQueue fixture runs a loopback HTTPS server whose
 * CA file is set as the client's extra one, and ticks a TestWorld until the callbacks arrive. The
 * CA file and the free-space function are process-wide, so tests that change them put them back.
 */
#include "client/net/http/zel_http_request.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "client/net/http/zel_network_manager.h"
#include "engine/test_world.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"
#include "tests/support/shell.h"

namespace Ludra {
namespace {

TEST(NetHttpRequest, StorageReserveAndLimits) {
  const uint64_t reserve = Zel_HttpRequest::DiskFreeThreshold;
  // Exactly 100 bytes above the reserve is enough for 100 bytes; one byte less, in the next line,
  // is not.
  EXPECT_FALSE(Zel_HttpRequest::IsStorageShort(reserve + 100, 100));
  EXPECT_TRUE(Zel_HttpRequest::IsStorageShort(reserve + 99, 100));
  EXPECT_TRUE(Zel_HttpRequest::IsStorageShort(reserve - 1, 0)) << "free space below the reserve never wraps around";
  EXPECT_TRUE(Zel_HttpRequest::IsStorageShort(0, UINT64_MAX));
  // The largest input that still fits: what is left after the reserve equals the size, and
  // equality is not short.
  EXPECT_FALSE(Zel_HttpRequest::IsStorageShort(UINT64_MAX, UINT64_MAX - reserve));

  // Create rejects the method before it builds anything, so this works before a TestWorld exists.
  EXPECT_THROW(Zel_HttpRequest::Create("https://x.invalid", ZelHttpMethods::Put, nullptr, nullptr), std::invalid_argument);
  engine::TestWorld world;
  auto* manager = Zel_NetworkManager::Instance();
  // Pairs of a requested count and the count in force: 1 and 3 are taken as given, while 0, 9 and
  // -2 end up as 5.
  for (auto [set, expect] : {std::pair{0, 5}, {9, 5}, {3, 3}, {1, 1}, {-2, 5}}) {
    manager->SetMaxBackgroundThreadsCount(set);
    EXPECT_EQ(manager->MaxBackgroundThreadsCount(), expect) << set;
  }
}

TEST(NetHttpRequest, QueueRulesWithoutAServer) {
  engine::TestWorld world;
  auto* manager = Zel_NetworkManager::Instance();
  auto get = manager->CreateRequest("https://127.0.0.1:1/x", nullptr);
  EXPECT_EQ(get->GetHttpStatus(), 404) << "no response";
  // A positive response time-out makes Send raise the overall limit to the maximum, so a long
  // download isn't cut off while data keeps coming. The POST below has 0 and gets the manager's
  // own limit.
  get->SetResponseTimeout(5);
  EXPECT_TRUE(manager->Send(get));
  EXPECT_FALSE(manager->Send(get)) << "a request object is queued once at a time";
  EXPECT_EQ(get->RequestTimeout(), Zel_HttpRequest::MAX_REQUEST_TIMEOUT);
  auto post = manager->CreatePostRequest("https://127.0.0.1:1/y", nullptr);
  post->SetResponseTimeout(0);
  manager->Send(post);
  EXPECT_EQ(post->RequestTimeout(), manager->RequestTimeout());
  EXPECT_FALSE(post->Retry()) << "a POST is never re-sent by the queue";
  // Retry raises RetryCounter to 1, 2 and 3 here; the next call makes it 4, which is over the
  // limit.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(get->Retry());
  EXPECT_FALSE(get->Retry()) << "a GET at most three times";
  manager->AbortAllProcess();
}

// A plain TCP listener on loopback that tells whether anybody connected to it.
struct PlainListener {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  uint16_t port = 0;
  // The port stays 0 from the zeroed address, so the system picks a free one, and getsockname
  // reads it back after the bind.
  PlainListener() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      throw std::runtime_error("no listener");
    port = ntohs(a.sin_port);
  }
  ~PlainListener() { ::close(fd); }
  // The listener never accepts, so a connection would stay in its backlog and make the socket
  // readable. The zero time-out makes this a check of the moment, without waiting.
  bool SomebodyConnected() const {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
  }
};

TEST(NetHttpRequest, PlainHttpIsRefusedWithoutConnecting) {
  engine::TestWorld world;
  PlainListener plain;
  auto* manager = Zel_NetworkManager::Instance();
  std::shared_ptr<Zel_HttpRequest> done;
  // The query and the header below carry recognisable secrets, so the log can be searched for the
  // query's one afterwards.
  auto post = manager->CreatePostRequest("http://127.0.0.1:" + std::to_string(plain.port) + "/api?token=secret",
                                         [&](auto r, auto) { done = r; });
  post->AddHeader("Authorization", "Bearer player-token");
  manager->Send(post);
  // The refusal reaches the callback like other completions, so the world has to tick before the
  // result can be examined.
  ASSERT_TRUE(testserver::TickUntil(world, [&] { return done != nullptr; }));
  EXPECT_TRUE(done->HasError());
  EXPECT_NE(done->GetException().find("https"), std::string::npos) << done->GetException();
  EXPECT_TRUE(world.LogContains("refused a request without TLS"));
  EXPECT_FALSE(world.LogContains("secret")) << "the query of a refused address is not logged";
  EXPECT_FALSE(plain.SomebodyConnected()) << "nothing was sent in the clear";
}

// Serves a folder of its own over HTTPS for each test. The process id in the folder name keeps
// test processes that run at the same time apart.
class NetHttpQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("ludra-net-root-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "md");
    // 200000 bytes, the size the streaming test expects in the temporary file.
    std::ofstream(root / "md" / "file.bin", std::ios::binary) << std::string(200000, 'z');
    testserver::ServerOptions options;
    options.root = root.string();
    server = std::make_unique<testserver::LoopbackServer>(options);
    server->Start();
    // The server's certificate is not issued by a CA of the system's store, so its CA file is set
    // before a request is made.
    HttpClient::SetExtraCaFile(server->CaFile());
    world = std::make_unique<engine::TestWorld>();
  }
  void TearDown() override {
    world.reset();
    server->Stop();
    // The setting outlives the fixture, and the file it names belongs to the server just stopped.
    HttpClient::SetExtraCaFile("");
    std::filesystem::remove_all(root);
  }
  bool RunUntil(const std::function<bool()>& done) { return testserver::TickUntil(*world, done); }
  std::filesystem::path root;
  std::unique_ptr<testserver::LoopbackServer> server;
  std::unique_ptr<engine::TestWorld> world;
};

// Covers a streamed download, an HTTP 404 and a full disk in one run against the same server.
TEST_F(NetHttpQueue, GetStreamedToATemporaryFileAndMissingFiles) {
  auto* manager = Zel_NetworkManager::Instance();
  std::string url = "https://localhost:" + std::to_string(server->Port());
  std::shared_ptr<Zel_HttpResponse> streamed, missing;
  auto file = manager->CreateRequest(url + "/md/file.bin", [&](auto, auto res) { streamed = res; });
  file->SetUseTemporaryFile(true);
  // The 404 arrives as a normal response object, so the callback gets a status to check and not a
  // null.
  auto absent = manager->CreateRequest(url + "/../etc/passwd", [&](auto, auto res) { missing = res; });
  manager->SendBackground(file);
  manager->Send(absent);
  ASSERT_TRUE(RunUntil([&] { return streamed && missing; }));
  EXPECT_FALSE(file->HasError());
  // The request is marked finished only after the job has written the file, so the size is final
  // once the callback has run.
  EXPECT_EQ(std::filesystem::file_size(streamed->TemporaryFile()), 200000u);
  EXPECT_EQ(missing->GetStatusCode(), 404);
  // The counter covers the whole process and other tests may have added to it, so only a lower
  // bound can be checked.
  EXPECT_GE(Zel_HttpRequest::DownloadSize(), 200000u);
  std::filesystem::remove(streamed->TemporaryFile());

  // Not enough room for the body (with the reserve kept back): storage overflow.
  auto saved = Zel_HttpRequest::FreeStorageBytes();
  // Leaves 1000 bytes above the reserve for a body of 200000, so the check after the transfer
  // fails and no file is written.
  Zel_HttpRequest::FreeStorageBytes() = [](const std::string&) { return Zel_HttpRequest::DiskFreeThreshold + 1000; };
  std::shared_ptr<Zel_HttpRequest> done;
  auto full = manager->CreateRequest(url + "/md/file.bin", [&](auto r, auto) { done = r; });
  full->SetUseTemporaryFile(true);
  manager->SendBackground(full);
  ASSERT_TRUE(RunUntil([&] { return done != nullptr; }));
  // Put back before the last check, since later tests use the same function.
  Zel_HttpRequest::FreeStorageBytes() = saved;
  EXPECT_EQ(done->GetError(), static_cast<int32_t>(Zel_HttpRequestState::StorageOverflow));
}

// A request that the secure connection refuses leaves libcurl's reason and code in the log as a
// warning (CURLE_PEER_FAILED_VERIFICATION is 60, CURLE_SSL_CACERT_BADFILE 77), with the address
// but not its query.
TEST_F(NetHttpQueue, TrustFailuresLogTheTransportReason) {
  testserver::ServerOptions otherOptions;
  otherOptions.root = root.string();
  // The second server's certificate names another host while the test connects to localhost, so
  // the name check fails even with the right CA.
  otherOptions.certHost = "other.invalid";
  testserver::LoopbackServer other(otherOptions);
  other.Start();
  // A CA of its own that issued neither server's certificate.
  const std::string strangerCa = (root / "stranger-ca.pem").string();
  // Makes a self-signed certificate, valid for one day, by calling the openssl command, which must
  // be on the path. The assertion stops the test if that fails.
  ASSERT_EQ(ludra::testing::RunShell("openssl req -x509 -newkey rsa:2048 -nodes -keyout '" + (root / "stranger.key").string() +
                                     "' -out '" + strangerCa + "' -days 1 -subj /CN=Stranger 2>&1")
                .code,
            0);
  const std::string ours = "https://localhost:" + std::to_string(server->Port());
  const std::string theirs = "https://localhost:" + std::to_string(other.Port());
  // Each case pairs a CA file with an address so that one thing is wrong at a time: the issuer,
  // the host name or the CA file itself.
  struct Case {
    const char* name;
    std::string caFile, url, reason;
  } cases[] = {
      {"a CA file that does not hold the server's issuer", strangerCa, ours, "(libcurl code 60)"},
      {"a certificate made for another name", other.CaFile(), theirs, "(libcurl code 60)"},
      {"a CA file that is not there", (root / "none.pem").string(), ours, "(libcurl code 77)"},
  };
  for (const Case& c : cases) {
    // The old world is destroyed first, because the assignment alone would build the new one while
    // the old is still alive. A new world also starts with an empty log, so a warning can't come
    // from the previous case.
    world.reset();
    world = std::make_unique<engine::TestWorld>();
    HttpClient::SetExtraCaFile(c.caFile);
    std::shared_ptr<Zel_HttpRequest> done;
    auto get =
        Zel_NetworkManager::Instance()->CreateRequest(c.url + "/md/file.bin?token=secret-token", [&](auto r, auto) { done = r; });
    Zel_NetworkManager::Instance()->Send(get);
    ASSERT_TRUE(RunUntil([&] { return done != nullptr; })) << c.name;
    EXPECT_TRUE(done->HasError()) << c.name;
    // The expected text goes straight from the path to "failed", so a logged query would break the
    // match.
    const std::string head = "HttpClient: " + c.url + "/md/file.bin failed: ";
    bool warned = false;
    // One entry must have the warning type, the address and the libcurl code together; spread over
    // several entries they don't count.
    for (const auto& e : world->logs())
      if (e.type == engine::LogType::Warning && e.text.starts_with(head) && e.text.find(c.reason) != std::string::npos)
        warned = true;
    EXPECT_TRUE(warned) << c.name;
    EXPECT_FALSE(world->LogContains("secret-token")) << c.name;
  }
  other.Stop();
}

}  // namespace
}  // namespace Ludra
