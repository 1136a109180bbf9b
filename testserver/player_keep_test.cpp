/*
 * Checks what survives reopening a store at three levels: a whole server restarted and asked over
 * TLS, a PlayerStore on top of a PlayerKeep, and a PlayerKeep alone on a file made by hand. The
 * tests share a fixture that writes a small login content and removes its folder afterwards. In
 * the server test Start comes first, then LogIn, whose session Rename needs. The store lies beside
 * the content root, so a kept value can be told from a starting one.
 */
#include "testserver/player_keep.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/net/api/api_config.h"
#include "testserver/endpoint_answers.h"
#include "testserver/profile_answers.h"
#include "testserver/test_client.h"

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// The login request is framed with this key because no personal key exists before it. Rename
// frames its request with the session's personal key, but both pass this one to DecodeEnvelope.
const std::string kKeepFixedKey = ApiConfig::kDefaultSecureKeyDefault;

// A server with the endpoint and profile answers on a small root, started and stopped at will:
// a restart on the same store folder must know the client as the player it was.
struct KeptPlayers : ::testing::Test {
  fs::path folder = fs::temp_directory_path() / ("player-keep-" + std::to_string(::getpid()));
  fs::path root = folder / "root";
  std::unique_ptr<LoopbackServer> server;

  void SetUp() override {
    fs::create_directories(root);
    std::ofstream(root / "login.json") << R"({"TutorialStep":790,"PlayerInfo":{"PlayerName":"","Money":100},)"
                                       << R"("StoneInfo":{"Free":30,"Paid":0}})";
  }
  void TearDown() override {
    // Stopped before the folder goes, so that no running server still uses the files being
    // deleted. The pointer is null in tests that never call Start.
    if (server) server->Stop();
    fs::remove_all(folder);
  }
  void Start(const std::string& storeDir) {
    // The old server object is destroyed only when the new one is assigned, after the new one has
    // been constructed. Stopping it here keeps the two from serving at the same time on one store.
    if (server) server->Stop();
    ServerOptions o;
    o.root = root.string();
    o.storeDir = storeDir;
    server = std::make_unique<LoopbackServer>(o);
    // The inner call runs first and passes its shared state to the profile answers; both are
    // installed before the server starts taking requests.
    InstallProfileAnswers(*server, InstallEndpointAnswers(*server));
    server->Start();
  }
  // The login of the one client id the test client sends: its session and PlayerInfo.
  std::pair<ClientSession, json::object> LogIn() {
    // Port and CA file are asked for on each call, since Start replaces the server.
    TlsTestClient c(server->Port(), server->CaFile());
    auto req = FrameRequest(R"({"ClientId":"load-client"})", kKeepFixedKey, nullptr, "");
    auto res = c.Exchange("POST", "/manage/login", req.headers, req.body);
    EXPECT_TRUE(res && res->status == 200);
    // A failed EXPECT does not end the function, and ASSERT cannot be used where a value is
    // returned, so this check keeps the missing response from being read. The caller then sees an
    // empty player code.
    if (!res || res->status != 200) return {};
    auto env = DecodeEnvelope(res->body, kKeepFixedKey, "");
    EXPECT_TRUE(env && env->response.is_object());
    if (!env || !env->response.is_object()) return {};
    const auto& r = env->response.as_object();
    auto text = [&](const char* k) { return r.contains(k) ? std::string(r.at(k).as_string()) : std::string(); };
    ClientSession s{text("PlayerToken"), text("PersonalKey"), text("ParameterSalt"), text("PlayerCode"), env->OnetimeToken()};
    return {s, r.contains("PlayerInfo") ? r.at("PlayerInfo").as_object() : json::object()};
  }
  // Returns the answer's code, or -1 when no readable answer came, so a failed exchange is not
  // mistaken for success (0).
  int64_t Rename(ClientSession& s, const std::string& name) {
    TlsTestClient c(server->Port(), server->CaFile());
    auto req = FrameRequest(json::serialize(json::object{{"PlayerName", name}}), s.personalKey, &s, "7");
    auto res = c.Exchange("POST", "/profile/playername", req.headers, req.body);
    if (!res || res->status != 200) return -1;
    auto env = DecodeEnvelope(res->body, kKeepFixedKey, s.personalKey);
    return env ? env->Code() : -1;
  }
};

TEST_F(KeptPlayers, ARestartOnTheSameStoreLogsTheClientInAsTheSamePlayerWithItsName) {
  const std::string store = (folder / "store").string();
  Start(store);
  auto [first, firstInfo] = LogIn();
  ASSERT_FALSE(first.playerCode.empty());
  EXPECT_EQ(firstInfo.at("PlayerName").as_string(), "");
  ASSERT_EQ(Rename(first, "Alice"), 0);
  // This login happens before the restart, so if the name is missing here the rename itself
  // failed, and not the store.
  EXPECT_EQ(LogIn().second.at("PlayerName").as_string(), "Alice") << "the same run answers the chosen name";

  Start(store);
  auto [again, againInfo] = LogIn();
  EXPECT_EQ(again.playerCode, first.playerCode);
  EXPECT_EQ(againInfo.at("PlayerName").as_string(), "Alice");
  EXPECT_TRUE(fs::exists(fs::path(store) / "players.db"));

  // Without a store the restart forgets the client: a new player.
  Start("");
  auto [fresh, freshInfo] = LogIn();
  EXPECT_NE(fresh.playerCode, first.playerCode);
  EXPECT_EQ(freshInfo.at("PlayerName").as_string(), "");
}

// What the records keep across stores opened on the same folder: the tutorial step, the name, the
// money and stones (which win over the content's starting ones) and the age range; nothing else.
TEST_F(KeptPlayers, TheStepNameMoneyAndStonesOutliveTheStoreTheRestStartsFromTheContent) {
  const std::string store = (folder / "store").string();
  // The content gives money 100, free stones 30 and paid stones 0. The values saved below (42, 7
  // and 3) all differ, so a record seeded afresh would be noticed.
  const json::object login = ReadRootLogin(root.string());
  {
    // The block destroys this store and its keep before the second pair opens the same file, so
    // nothing can be carried over in memory.
    PlayerStore players;
    players.SetKeep(std::make_shared<PlayerKeep>(store));
    auto r = players.Of("123456789");
    // Seeding comes before the fields are set, so that the values below are the ones in the record
    // when it is saved.
    SeedHoldings(*r, login);
    r->tutorialStep = 1000;
    r->playerNamed = true;
    r->chosenName = "Bob";
    r->money = 42;
    r->freeStones = 7;
    r->paidStones = 3;
    r->ageType = 2;
    r->ageTypeLastConfirm = 1'800'000'000;
    // A control: it is set like the others but must come back as 0.
    r->friendPoints = 99;
    players.Save("123456789");
  }
  PlayerStore players;
  players.SetKeep(std::make_shared<PlayerKeep>(store));
  auto r = players.Of("123456789");
  // Seeding now meets a record with kept values and must leave them alone: money stays 42 and does
  // not go back to 100.
  SeedHoldings(*r, login);
  EXPECT_EQ(r->tutorialStep, 1000);
  EXPECT_TRUE(r->playerNamed);
  EXPECT_EQ(r->chosenName, "Bob");
  EXPECT_EQ(r->money, 42);
  EXPECT_EQ(r->freeStones, 7);
  EXPECT_EQ(r->paidStones, 3);
  EXPECT_EQ(r->ageType, 2);
  EXPECT_EQ(r->ageTypeLastConfirm, 1'800'000'000);
  EXPECT_EQ(r->friendPoints, 0) << "not kept";
  // A player the store never saw starts from the content.
  auto other = players.Of("987654321");
  SeedHoldings(*other, login);
  // The content's TutorialStep is 790, yet the step stays -1: seeding fills in the money and
  // stones but not the step.
  EXPECT_EQ(other->tutorialStep, -1);
  EXPECT_EQ(other->money, 100);
  EXPECT_EQ(other->freeStones, 30);
  EXPECT_EQ(other->ageType, 0);
}

// A file written before the age range was kept opens with its players, unanswered, and keeps the
// range from then on.
TEST_F(KeptPlayers, AnOlderStoreGainsTheAgeRangeAndKeepsItsPlayers) {
  const fs::path store = folder / "old";
  fs::create_directories(store);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((store / "players.db").string().c_str(), &db), SQLITE_OK);
  // Eight columns, without the two for the age range, and no clients table at all. The constructor
  // has to alter the one table and create the other while the row for '111' stays.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE players(player_code TEXT PRIMARY KEY, tutorial_step INTEGER NOT NULL, named INTEGER "
                         "NOT NULL, name TEXT NOT NULL, holdings_kept INTEGER NOT NULL, money INTEGER NOT NULL, free_stones "
                         "INTEGER NOT NULL, paid_stones INTEGER NOT NULL);"
                         "INSERT INTO players VALUES('111', 1000, 1, 'Cid', 1, 5, 6, 7);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  PlayerKeep keep(store.string());
  auto old = keep.PlayerOf("111");
  // The lines below dereference the result, so the test has to stop here if the player was lost.
  ASSERT_TRUE(old);
  EXPECT_EQ(old->name, "Cid");
  EXPECT_EQ(old->paidStones, 7);
  EXPECT_EQ(old->ageType, 0);
  old->ageType = 3;
  old->ageTypeLastConfirm = 1'800'000'000;
  // KeepPlayer replaces the whole row, so the record just read is changed and written back; a new
  // Player with only the age set would wipe the name and stones.
  keep.KeepPlayer("111", *old);
  // A second connection reads the row while `keep` is still open, so the value comes from the
  // file. This time the age columns are found and nothing is altered.
  EXPECT_EQ(PlayerKeep(store.string()).PlayerOf("111")->ageType, 3);
}

TEST_F(KeptPlayers, AStoreThatCannotBeOpenedNamesItsFile) {
  // A regular file stands where the folder should be, so the constructor fails before it gets to
  // SQLite.
  std::ofstream(folder / "a-file") << "x";
  EXPECT_THROW(PlayerKeep((folder / "a-file").string()), std::runtime_error);
  fs::create_directories(folder / "bad");
  // The bytes are no SQLite header. Opening alone does not notice that; the first CREATE TABLE
  // does, and its error must still carry the file's path.
  std::ofstream(folder / "bad" / "players.db") << std::string(5000, 'z');
  try {
    PlayerKeep keep((folder / "bad").string());
    FAIL() << "a damaged store was opened";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find((folder / "bad" / "players.db").string()), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace Ludra::testserver
