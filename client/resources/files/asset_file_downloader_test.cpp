/*
 * Drives downloads and file writers from start to finish and compares what lands on disk with what
 * was sent. Most download tests give a scripted TLS server an answer, start the download as
 * detached steps, tick the test world until the final callback, and check the state copied into a
 * Result inside that callback. The writer tests skip the network and feed DownloadFileWriter
 * directly, waiting on IsFinished() without ticking. The certificate authority path is one setting
 * for the whole process, so it is set before a download starts and cleared afterwards.
 */
#include "client/resources/files/asset_file_downloader.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <openssl/ssl.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "client/core/util/thread_pool.h"
#include "client/resources/files/ludra_resource_manager_logic.h"
#include "client/resources/files/ludra_resource_settings.h"
#include "client/resources/files/download_progress_model.h"
#include "client/resources/testing/test_tls_server.h"
#include "engine/application.h"
#include "engine/test_world.h"
#include "testserver/loopback_server.h"

namespace Zel::ResourceControl {
namespace {

using testing::TestTlsServer;

std::string Body(size_t n) {
  std::string s(n, 'x');
  // Steps of 7 visit all 26 letters before repeating (a, h, o, v, c, ...), so the pattern has a
  // period of 26. A block of 16384 bytes shifts it by 4, so two swapped blocks change the text and
  // a comparison notices.
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7) % 26);
  return s;
}

// A file that cannot be opened also reads as an empty string, so a test that expects an empty body
// has to check separately that the file exists.
std::string ReadFile(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Holds copies of the downloader's state taken during the callback. The -2 in lastLength differs
// from the -1 that DownloadResponse uses for a missing length, so it still shows that no progress
// was reported.
struct Result {
  bool called = false;
  int calls = 0;
  std::string path;
  bool isError = false, client = false, timeout = false, write = false;
  std::string clientMessage;
  int64_t lastDownloaded = -1, lastLength = -2;
};

class ResourcesDownloader : public ::testing::Test {
 protected:
  // Without this, the authority one test trusted would stay trusted in the tests that run after it
  // in the same process.
  void TearDown() override { AssetFileDownloader::SetCaBundlePath(""); }
  Result Run(const std::string& url, float timeout = 10, const std::string& ca = "", const std::string& folder = "") {
    // An empty `ca` means "trust the running server's own authority", not "trust none"; with no
    // server the path stays empty. A test that wants the certificate refused therefore cannot use
    // Run.
    AssetFileDownloader::SetCaBundlePath(ca.empty() && server ? server->CaFile() : ca);
    // The class derives from enable_shared_from_this, so it has to be owned by a shared_ptr before
    // it can hand out references to itself.
    auto dl = std::make_shared<AssetFileDownloader>();
    dl->NonCommunicationTimeoutSec = timeout;
    dl->temporaryFolder = folder;
    Result r;
    engine::Steps s = dl->DownloadTask(
        url,
        [&](const std::string& path, AssetFileDownloader& d) {
          r.called = true;
          // Counted apart from `called` because the loop below stops once the flag is set; a
          // second call within the same tick still shows up as 2.
          ++r.calls;
          r.path = path;
          r.isError = d.IsError();
          r.client = d.IsClientError();
          r.timeout = d.IsNonCommunicationTimeoutError();
          r.write = d.IsWriteError();
          // The message exists only when the download ended as a client error, so the optional is
          // tested before it is read.
          if (d.ClientError) r.clientMessage = d.ClientError->Message();
        },
        [&](const DownloadResponse&, int64_t downloaded, int64_t length) {
          // Later reports overwrite earlier ones, which leaves the final byte count here for the
          // test.
          r.lastDownloaded = downloaded;
          r.lastLength = length;
        });
    world.engine().StartDetached(s);
    // World time runs ahead of real time: a pass ticks 1/60 s but may sleep little more than 1 ms,
    // which lets the other threads work. The full 20000 passes make about 333 s of world time and
    // at least 20 s of real time; after that `called` stays false.
    for (int i = 0; i < 20000 && !r.called; ++i) {
      world.Tick(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return r;
  }
  engine::TestWorld world;
  // Declared after the world, so it is destroyed before it.
  std::unique_ptr<TestTlsServer> server;
};

TEST_F(ResourcesDownloader, BodiesWithAndWithoutLengthComplete) {
  const std::string body = Body(200000);
  struct Case {
    const char* name;
    std::string head;
  };
  // These are the three ways HTTP/1.1 marks the end of a body: a stated length, the close of the
  // connection, and a final empty chunk.
  for (const Case& c : {Case{"content length", "HTTP/1.1 200 OK\r\nContent-Length: 200000\r\nConnection: close\r\n\r\n"},
                        Case{"until the connection ends", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"},
                        Case{"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"}}) {
    SCOPED_TRACE(c.name);
    bool chunked = std::string(c.name) == "chunked";
    std::string request;
    server = std::make_unique<TestTlsServer>([&](const std::string& req, TestTlsServer::Connection& conn) {
      request = req;
      conn.Write(c.head);
      for (size_t off = 0; off < body.size(); off += 16384) {
        std::string part = body.substr(off, 16384);
        if (chunked) {
          char len[16];
          // Chunk sizes are hexadecimal. The 200000 bytes go out as twelve chunks marked 4000
          // (16384 bytes) and a last one marked d40 (3392 bytes).
          std::snprintf(len, sizeof len, "%zx\r\n", part.size());
          conn.Write(len + part + "\r\n");
        } else {
          conn.Write(part);
        }
      }
      // The zero-length chunk ends the body; without it a chunked answer counts as cut short.
      if (chunked) conn.Write("0\r\n\r\n");
    });
    Result r = Run(server->Url("/file.bin"));
    ASSERT_TRUE(r.called);
    EXPECT_EQ(r.calls, 1);
    EXPECT_FALSE(r.isError) << r.clientMessage;
    EXPECT_EQ(ReadFile(r.path), body);
    // Holds for all three framings: the count covers the body's bytes without the chunk markers,
    // and does not depend on a length sent in advance.
    EXPECT_EQ(r.lastDownloaded, 200000);
    EXPECT_NE(request.find("Cache-Control: no-cache"), std::string::npos);
    // Asking for no compression keeps the received bytes equal to the file's bytes, which the byte
    // counts and resume offsets rely on.
    EXPECT_NE(request.find("Accept-Encoding: identity"), std::string::npos);
    std::filesystem::remove(r.path);
    // The handler refers to locals of this pass while the server is a fixture member, so the
    // server has to go before they do.
    server.reset();
  }
}

// A caller that names the destination's folder gets the file written there, whatever the
// temporary folder is: the move into place is then a rename on one file system.
TEST_F(ResourcesDownloader, TheFileIsWrittenInTheFolderTheCallerNames) {
  const std::string body = Body(5000);
  server = std::make_unique<TestTlsServer>([&](const std::string&, TestTlsServer::Connection& conn) {
    conn.Write("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\nConnection: close\r\n\r\n" + body);
  });
  // The test does not create this folder itself, so the download has to find it or make it.
  const std::filesystem::path folder = std::filesystem::path(engine::Application::persistentDataPath()) / "assets" / "ui";
  Result r = Run(server->Url("/file.bin"), 10, "", folder.string());
  ASSERT_TRUE(r.called);
  EXPECT_FALSE(r.isError) << r.clientMessage;
  EXPECT_EQ(std::filesystem::path(r.path).parent_path(), folder);
  EXPECT_EQ(ReadFile(r.path), body);
  std::filesystem::remove(r.path);
}

// Covers a complete answer with an error status and a good status whose body stops after 3000 of
// the promised 100000 bytes. Both must end as client errors, not as time-outs.
TEST_F(ResourcesDownloader, FailuresReachTheCallbackWithoutLeavingAFile) {
  struct Case {
    const char* name;
    std::string answer;
    // Null where the text comes from the transport and is not compared.
    const char* message;
  };
  for (const Case& c :
       {Case{"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found", "failed status code : NotFound"},
        Case{"cut connection", "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + Body(3000), nullptr}}) {
    SCOPED_TRACE(c.name);
    server = std::make_unique<TestTlsServer>([&](const std::string&, TestTlsServer::Connection& conn) { conn.Write(c.answer); });
    Result r = Run(server->Url("/x"));
    ASSERT_TRUE(r.called);
    EXPECT_TRUE(r.isError);
    EXPECT_TRUE(r.client);
    EXPECT_FALSE(r.timeout);
    if (c.message) {
      EXPECT_EQ(r.clientMessage, c.message);
    }
    // An empty path passes as well, since no file exists under an empty name.
    EXPECT_FALSE(std::filesystem::exists(r.path));
    // The automatic retries are for silent attempts; if they applied here too, the default of 2
    // would give 3 connections.
    EXPECT_EQ(server->Connections(), 1) << "no retry after a client error";
    server.reset();
  }
}

TEST_F(ResourcesDownloader, PlainHttpIsAClientErrorAndNothingIsSent) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  // The port stays 0 from the zeroed struct, so the system picks a free one at bind, and
  // getsockname reads it back for the URL.
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(fd, 4), 0);
  ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len), 0);
  Result r = Run("http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/file.bin");
  // The test never calls accept, but the kernel would still queue an incoming connection and mark
  // the listening socket readable. A poll with no wait that returns 0 therefore proves nobody
  // connected; it has to run before the socket is closed.
  pollfd p{fd, POLLIN, 0};
  EXPECT_EQ(::poll(&p, 1, 0), 0) << "nobody connected to the plain port";
  ::close(fd);
  ASSERT_TRUE(r.called);
  EXPECT_TRUE(r.client);
  EXPECT_FALSE(r.timeout);
  EXPECT_NE(r.clientMessage.find("https"), std::string::npos) << r.clientMessage;
  EXPECT_TRUE(world.LogContains("refused a download without TLS"));
  EXPECT_FALSE(std::filesystem::exists(r.path));
}

TEST_F(ResourcesDownloader, UntrustedCertificateIsRefused) {
  server = std::make_unique<TestTlsServer>(
      [&](const std::string&, TestTlsServer::Connection& conn) { conn.Write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"); });
  // Trusting only the system's authorities, the run's own certificate must not pass.
  AssetFileDownloader::SetCaBundlePath("");
  // Repeats the start and the tick loop of Run, which would have put the server's own authority in
  // place of the empty path.
  auto dl = std::make_shared<AssetFileDownloader>();
  Result r;
  engine::Steps s = dl->DownloadTask(
      server->Url("/x"),
      [&](const std::string& p, AssetFileDownloader& d) {
        r.called = true;
        r.client = d.IsClientError();
        r.path = p;
      },
      nullptr);
  world.engine().StartDetached(s);
  for (int i = 0; i < 20000 && !r.called; ++i) {
    world.Tick();
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  ASSERT_TRUE(r.called);
  EXPECT_TRUE(r.client);
  EXPECT_FALSE(std::filesystem::exists(r.path));
}

TEST_F(ResourcesDownloader, ServersOfferingOnlyTls11AreRefused) {
  // The constants are the protocol's version numbers, so a failure trace shows 769 for TLS 1.0 and
  // 770 for TLS 1.1.
  for (int version : {TLS1_VERSION, TLS1_1_VERSION}) {
    SCOPED_TRACE(version);
    server = std::make_unique<TestTlsServer>(
        [&](const std::string&, TestTlsServer::Connection& conn) {
          conn.Write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
        },
        version);
    Result r = Run(server->Url("/old"));
    ASSERT_TRUE(r.called);
    EXPECT_TRUE(r.client);
    EXPECT_FALSE(std::filesystem::exists(r.path));
    server.reset();
  }
  // The same server limited to TLS 1.2 is served.
  server = std::make_unique<TestTlsServer>(
      [&](const std::string&, TestTlsServer::Connection& conn) { conn.Write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"); },
      TLS1_2_VERSION);
  // Success here shows that the refusals above come from the protocol version and not from the
  // certificate or the server's set-up.
  Result r = Run(server->Url("/new"));
  EXPECT_FALSE(r.isError) << r.clientMessage;
  std::filesystem::remove(r.path);
  server.reset();
}

// The first attempt gets 20000 of 50000 bytes and then silence. The second must ask for the rest
// from byte 20000 and ends with exactly 50000 bytes, whether the server sends the missing 30000 or
// the whole file again.
TEST_F(ResourcesDownloader, SilentAttemptIsRetriedAndResumesFromWrittenBytes) {
  const std::string body = Body(50000);
  // A server that honours the range sends the rest; one that ignores it sends the whole file
  // again, and the kept part must not be doubled.
  for (bool honoursRange : {true, false}) {
    SCOPED_TRACE(honoursRange ? "range honoured" : "range ignored");
    std::vector<std::string> requests;
    std::mutex m;
    server = std::make_unique<TestTlsServer>([&](const std::string& req, TestTlsServer::Connection& conn) {
      size_t n;
      {
        // The request's number is taken under the lock together with the push, so the choice of
        // answer below works on a value that cannot change.
        std::lock_guard<std::mutex> g(m);
        requests.push_back(req);
        n = requests.size();
      }
      if (n == 1) {
        conn.Write("HTTP/1.1 200 OK\r\nContent-Length: 50000\r\n\r\n" + body.substr(0, 20000));
        // The connection stays open and silent, so the time-out ends this attempt. Returning
        // straight away would look like a cut connection, which is a client error and is not
        // retried.
        conn.Stall();
        return;
      }
      auto at = req.find("Range: bytes=");
      // The 13 is the length of "Range: bytes=", and stoul stops at the dash, so "20000-" gives
      // 20000. With no range header, or a server set to ignore it, the answer starts from 0.
      size_t from = at == std::string::npos || !honoursRange ? 0 : std::stoul(req.substr(at + 13));
      if (from == 0) {
        conn.Write("HTTP/1.1 200 OK\r\nContent-Length: 50000\r\n\r\n" + body);
      } else {
        conn.Write("HTTP/1.1 206 Partial Content\r\nContent-Length: " + std::to_string(body.size() - from) +
                   "\r\nContent-Range: bytes " + std::to_string(from) + "-49999/50000\r\n\r\n" + body.substr(from));
      }
    });
    Result r = Run(server->Url("/big"), 3.0f);
    ASSERT_TRUE(r.called);
    EXPECT_EQ(r.calls, 1);
    EXPECT_FALSE(r.isError) << r.clientMessage;
    std::string got = ReadFile(r.path);
    // Appending the full answer to the kept part would give 70000 bytes, which the size shows at
    // once. The next check compares inside EXPECT_TRUE so a failure does not print both bodies.
    EXPECT_EQ(got.size(), body.size());
    EXPECT_TRUE(got == body);
    // Has to stop the test when it fails, because the next line reads the second request.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[1].find("Range: bytes=20000-"), std::string::npos);
    // Progress includes the bytes kept from the first attempt: 50000, not the 30000 of a resumed
    // answer, and not 70000 when the file was sent anew.
    EXPECT_EQ(r.lastDownloaded, 50000);
    std::filesystem::remove(r.path);
    server.reset();
  }
}

TEST_F(ResourcesDownloader, ThreeSilentAttemptsReportTheTimeoutOnce) {
  server = std::make_unique<TestTlsServer>([&](const std::string&, TestTlsServer::Connection& conn) {
    conn.Write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc");
    conn.Stall();
  });
  Result r = Run(server->Url("/silent"), 1.0f);
  ASSERT_TRUE(r.called);
  EXPECT_EQ(r.calls, 1);
  EXPECT_TRUE(r.timeout);
  // One first attempt plus the two automatic retries of NonCommunicationTimeoutAutoRetry. The
  // three bytes that arrive in each attempt do not earn further tries.
  EXPECT_EQ(server->Connections(), 3);
  server.reset();
}

TEST(ResourcesDownloaderNames, ProgressModelTellsItsObservers) {
  DownloadProgressModel model;
  std::vector<float> seen;
  auto sub = model.Progress().Subscribe([&](const float& p) { seen.push_back(p); });
  model.SetProgress(1, 4);
  model.SetProgress(3, 4);
  // Subscribing delivers the current value 0 at once, hence three values for two updates. Quarters
  // are exact in binary, so comparing floats for equality is sound.
  EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 0.75f}));
  EXPECT_EQ(model.NowValue().Value(), 3);
  EXPECT_EQ(model.MaxValue().Value(), 4);
}

TEST(ResourcesDownloaderNames, StatusNames) {
  EXPECT_EQ(HttpStatusName(404), "NotFound");
  EXPECT_EQ(HttpStatusName(408), "RequestTimeout");
  EXPECT_EQ(HttpStatusName(599), "599");
}

// Linux lists one entry per living thread of the process in this folder.
size_t ThreadCount() {
  size_t n = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

// Many downloads at once write through the process's worker pool: no download starts a thread
// of its own, and every file still holds its own bytes, in order.
TEST(ResourcesDownloaderWriters, ManyDownloadsShareThePoolThreads) {
  engine::TestWorld world;
  std::string www = world.dataDir() + "/www";
  std::filesystem::create_directories(www);
  const int kFiles = 16;
  std::vector<std::string> bodies;
  for (int i = 0; i < kFiles; ++i) {
    // Sizes are 300000 + 999 * i, and each body starts at a different letter, so bytes written to
    // the wrong file are noticed. Every file exceeds the writer's batch of 262144 bytes and so
    // needs more than one hand-over.
    bodies.push_back(Body(300000 + i * 1000).substr(i));
    std::ofstream(www + "/f" + std::to_string(i), std::ios::binary) << bodies.back();
  }
  Ludra::testserver::ServerOptions o;
  o.root = www;
  Ludra::testserver::LoopbackServer server(o);
  server.Start();
  AssetFileDownloader::SetCaBundlePath(server.CaFile());
  // The pool's threads and the transfer worker's may not have started yet.
  const size_t most = ThreadCount() + Zel::Common::ThreadPool::kThreadCount + 1;
  std::vector<Result> results(kFiles);
  for (int i = 0; i < kFiles; ++i) {
    auto dl = std::make_shared<AssetFileDownloader>();
    // The callback copies `i` because it runs in a later tick, when the loop variable is gone;
    // `results` is taken by reference and outlives the ticking below.
    engine::Steps s = dl->DownloadTask(
        server.BaseUrl() + "/f" + std::to_string(i),
        [&, i](const std::string& path, AssetFileDownloader& d) {
          results[i].called = true;
          results[i].path = path;
          results[i].isError = d.IsError();
        },
        nullptr);
    world.engine().StartDetached(s);
  }
  size_t seen = 0;
  auto all = [&] { return std::all_of(results.begin(), results.end(), [](auto& r) { return r.called; }); };
  for (int f = 0; f < 20000 && !all(); ++f) {
    // Sampled while downloads are in progress, keeping the highest count, since a thread that has
    // ended can no longer be counted.
    seen = std::max(seen, ThreadCount());
    world.Tick(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(all());
  // The limit was measured after the server started but before the first download, so server
  // threads running by then are already part of it.
  EXPECT_LE(seen, most);
  for (int i = 0; i < kFiles; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(results[i].isError);
    EXPECT_EQ(ReadFile(results[i].path), bodies[i]);
    std::filesystem::remove(results[i].path);
  }
  // This test does not use the fixture, so no TearDown clears the path for it.
  AssetFileDownloader::SetCaBundlePath("");
}

// The download client's time-outs: 10 s to connect; 30 s to read or write, 10 s more for each
// time-out error its file met before, 90 s at most.
TEST(ResourcesDownloaderNames, DownloadClientTimeoutsFollowTheTimeoutErrorCount) {
  struct Case {
    int32_t count;
    int64_t readWriteMs;
  };
  // The value is 30000 + 10000 * count, capped at 90000: 5 gives 80000, 6 lands exactly on the cap
  // and 7 is held there. The largest 32-bit count checks that the product does not overflow before
  // the cap applies.
  for (Case c : {Case{0, 30000}, Case{1, 40000}, Case{5, 80000}, Case{6, 90000}, Case{7, 90000}, Case{2147483647, 90000}}) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(AssetDownloadClient::ReadWriteTimeoutMs(c.count), c.readWriteMs);
    AssetDownloadClient client(c.count);
    EXPECT_EQ(client.ReadWriteTimeoutSec, static_cast<double>(c.readWriteMs) / 1000);
    EXPECT_EQ(client.ConnectTimeoutSec, 10);
  }
  EXPECT_EQ(AssetDownloadClient::ConnectTimeoutMs(), 10000);
}

// A write that finds the device full (here /dev/full, reached through a link so that the writer's
// clean-up removes only the link) says so: the system's reason is in the message and the error
// reads as no room left.
TEST(ResourcesDownloaderWriters, AWriteOnAFullDeviceSaysTheDeviceIsFull) {
  engine::TestWorld world;
  const std::string link = world.dataDir() + "/dl-full.tmp";
  std::filesystem::create_symlink("/dev/full", link);
  auto writer = std::make_shared<DownloadFileWriter>(link, false);
  writer->Start();
  // At 100000 bytes this is less than a batch, so it waits in the queue until the last order hands
  // it over. /dev/full can be opened normally and fails on writing.
  writer->AddWrite(std::vector<uint8_t>(100000, 7));
  writer->LastOrderWrite();
  // The order is carried out on a pool thread, so the test waits for the flag, for at least 5 s
  // before it gives up.
  for (int i = 0; i < 5000 && !writer->IsFinished(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(writer->IsFinished());
  auto error = writer->Error();
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(error->IsNoSpace());
  EXPECT_EQ(error->Message(), "cannot write " + link + ": No space left on device");
  EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

// Whatever the size (none, under one hand-over's batch, exactly one, over one, several) and
// whichever thread carries out the last order, the file holds every block in order, and an
// empty body leaves an empty file.
TEST(ResourcesDownloaderWriters, EveryBlockReachesTheFileInOrder) {
  engine::TestWorld world;
  const size_t batch = DownloadFileWriter::WRITE_BATCH_BYTES;
  int n = 0;
  // The blocks below are 16384 bytes, so a batch is exactly 16 of them. One byte more leaves a
  // 17th block of a single byte for the last order to write.
  for (size_t size : {size_t{0}, size_t{70000}, batch, batch + 1, 3 * batch + 5000}) {
    for (bool here : {false, true}) {
      SCOPED_TRACE(std::to_string(size) + (here ? " closed here" : " closed on the pool"));
      // Starting three letters into the pattern also works for size 0: substr at the very end of
      // the string is valid and gives an empty body.
      const std::string body = Body(size + 3).substr(3);
      // A fresh name per case keeps a file left by an earlier one from satisfying the checks.
      const std::string path = world.dataDir() + "/w" + std::to_string(n++) + ".tmp";
      auto writer = std::make_shared<DownloadFileWriter>(path, false);
      writer->Start();
      for (size_t off = 0; off < body.size(); off += 16384) {
        std::string part = body.substr(off, 16384);
        writer->AddWrite(std::vector<uint8_t>(part.begin(), part.end()));
      }
      // LastOrderWriteHere leaves the work to the pool when a pool thread already has the writer,
      // so the wait below is needed for both variants.
      here ? writer->LastOrderWriteHere() : writer->LastOrderWrite();
      for (int i = 0; i < 5000 && !writer->IsFinished(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ASSERT_TRUE(writer->IsFinished());
      EXPECT_FALSE(writer->IsError());
      // With an empty body no block is added and the order alone has to create the file. ReadFile
      // could not tell a missing file from an empty one.
      ASSERT_TRUE(std::filesystem::exists(path));
      EXPECT_TRUE(ReadFile(path) == body);
    }
  }
}

// A failed download counts as storage full when its write found no room, whatever the free
// storage reads, or when any write failed with the free storage at the threshold (50 MiB) or
// below; a failure that was no write is never the storage's. The batch learns it once.
TEST(ResourcesDownloaderWriters, WhichFailuresAreTheStorages) {
  using Ludra::LudraResourceManagerLogic;
  struct Case {
    const char* name;
    std::optional<DownloadError> write;
    int64_t freeMiB;
    bool full;
  };
  // The threshold is inclusive: 50 MiB free counts as full and 51 does not. ENOSPC counts even
  // with 5000 MiB free, as when a user's quota is used up.
  const Case cases[] = {
      {"no room, plenty free", DownloadError("cannot write x: No space left on device", ENOSPC), 5000, true},
      {"other write error, plenty free", DownloadError("cannot write x: Input/output error", EIO), 5000, false},
      {"other write error, 50 MiB free", DownloadError("cannot write x", EIO), 50, true},
      {"other write error, 51 MiB free", DownloadError("cannot write x", EIO), 51, false},
      {"no write error, nothing free", std::nullopt, 0, false},
  };
  Ludra::LudraResourceSettings::ResetToDefaults();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The remembered failure is shared static state, so taking it here clears anything left over
    // before the case starts.
    LudraResourceManagerLogic::TakeStorageFullFailure();
    LudraResourceManagerLogic::FreeStorageSource() = [&] { return c.freeMiB; };
    // This downloader is never started; the decision needs just its public WriteError, set by
    // hand.
    AssetFileDownloader d;
    d.WriteError = c.write;
    EXPECT_EQ(LudraResourceManagerLogic::IsStorageFullFailure(d), c.full);
    // IsStorageFullFailure also remembers a positive answer, and taking it clears it, so this
    // order of calls matters and the next take returns false.
    EXPECT_EQ(LudraResourceManagerLogic::TakeStorageFullFailure(), c.full);
    EXPECT_FALSE(LudraResourceManagerLogic::TakeStorageFullFailure()) << "told once";
  }
  // The source is static and its lambda refers to a case from the loop, so it must not stay
  // installed after the test.
  LudraResourceManagerLogic::FreeStorageSource() = nullptr;
}

}  // namespace
}  // namespace Zel::ResourceControl
