// One-shot faults of the loopback server and the login values of a content root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "testserver/loopback_server.h"
#include "testserver/test_client.h"

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;

// Six lines of text give four faults, because the comment line and the blank line are skipped and
// a trailing comment is cut off. The faults keep the order of their lines, which the served tests
// below depend on.
TEST(ServerFaults, LinesAreReadOrRefusedWithTheirNumber) {
  auto faults = ParseServerFaults("# comment\n/master/* damage\n\n/a status 503  # why\n/b cut 12\n/c stall\n");
  ASSERT_EQ(faults.size(), 4u);
  EXPECT_EQ(faults[0].kind, ServerFault::Kind::Damage);
  EXPECT_EQ(faults[0].path, "/master/*");
  EXPECT_EQ(faults[1].kind, ServerFault::Kind::Status);
  EXPECT_EQ(faults[1].value, 503);
  EXPECT_EQ(faults[2].kind, ServerFault::Kind::Cut);
  EXPECT_EQ(faults[2].value, 12);
  EXPECT_EQ(faults[3].kind, ServerFault::Kind::Stall);
  // The co-op sockets' faults name a round or a loading step and a seat.
  auto coop = ParseServerFaults("/coop/multi/* close-turn 2 1\n/coop/room/7 close-loading 50 0\n");
  // For the co-op kinds `value` is the round or the loading step and `seat` is the number after
  // it, so "close-turn 2 1" is round 2, seat 1.
  ASSERT_EQ(coop.size(), 2u);
  EXPECT_EQ(coop[0].kind, ServerFault::Kind::CloseTurn);
  EXPECT_EQ(coop[0].value, 2);
  EXPECT_EQ(coop[0].seat, 1);
  EXPECT_TRUE(coop[0].Matches("/coop/multi/12"));
  EXPECT_FALSE(coop[0].Matches("/coop/room/12"));
  EXPECT_EQ(coop[1].kind, ServerFault::Kind::CloseLoading);
  EXPECT_EQ(coop[1].value, 50);
  EXPECT_EQ(coop[1].seat, 0);
  // Each entry breaks one rule, such as a path without its slash, a status of 99, a negative cut,
  // a word too many, a co-op fault on another path, a missing seat, round 0, step 101 or seat 4.
  for (const char* bad :
       {"master status 500", "/a status 99", "/a status x", "/a cut -1", "/a damage 3", "/a boom", "/a status 500 extra",
        "/a close-turn 2 1", "/coop/multi/* close-turn 2", "/coop/multi/* close-turn 0 1", "/coop/multi/* close-loading 101 1",
        "/coop/multi/* close-turn 2 4", "/coop/multi/* close-turn 2 1 extra"}) {
    SCOPED_TRACE(bad);
    // The bad line follows a good one, so the parser must refuse the whole text and not return the
    // faults it had already read.
    EXPECT_THROW(ParseServerFaults(std::string("/ok stall\n") + bad), std::invalid_argument);
  }
}

class ServedFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test runs side by side out of each other's folder.
    root = fs::temp_directory_path() / ("ludra-faults-" + std::to_string(::getpid()));
    fs::create_directories(root / "resource");
    std::ofstream(root / "resource" / "file", std::ios::binary) << std::string(1000, 'x');
  }
  void TearDown() override {
    // The pointer is null when the constructor threw. A running server is stopped before the
    // folder it serves is removed.
    if (server) server->Stop();
    fs::remove_all(root);
  }
  void Start(const std::string& faults) {
    ServerOptions o;
    o.root = root.string();
    o.faults = faults;
    server = std::make_unique<LoopbackServer>(o);
    server->Start();
  }
  std::optional<RawResponse> Get(const std::string& path) {
    TlsTestClient c(server->Port(), server->CaFile());
    return c.Exchange("GET", path, {}, {});
  }
  fs::path root;
  std::unique_ptr<LoopbackServer> server;
};

// Each fault fires once, at the first matching request; the next request is served whole.
TEST_F(ServedFaults, EachFaultFiresOnceThenTheFileIsServed) {
  // Three faults match the same path, so their order decides: 503 first, then the damage, then the
  // cut, and the fourth request finds none left.
  Start("/resource/* status 503\n/resource/file damage\n/resource/file cut 100\n");
  auto first = Get("/resource/file");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 503);
  auto damaged = Get("/resource/file");
  ASSERT_TRUE(damaged);
  EXPECT_EQ(damaged->status, 200);
  // Damage leaves the status and the length alone and changes the content, so a client can't
  // notice it from the headers.
  EXPECT_EQ(damaged->body.size(), 1000u);
  EXPECT_NE(std::string(damaged->body.begin(), damaged->body.end()), std::string(1000, 'x'));
  EXPECT_FALSE(Get("/resource/file")) << "a cut answer ends before its announced length";
  auto whole = Get("/resource/file");
  ASSERT_TRUE(whole);
  EXPECT_EQ(std::string(whole->body.begin(), whole->body.end()), std::string(1000, 'x'));
}

TEST_F(ServedFaults, ARootWithABadLoginFileIsRefused) {
  // The file is valid JSON but an array, while the login values have to be an object.
  std::ofstream(root / "login.json") << "[1,2]";
  EXPECT_THROW(Start(""), std::invalid_argument);
}

}  // namespace
}  // namespace Ludra::testserver
