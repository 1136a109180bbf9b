/*
 * Checks that new accounts start as the named content players, both in the login answer and in the
 * server's own record. The fixture writes a root with login.json and players.json, builds a server
 * on it and installs the base answers. A test then installs the content players, and any answers
 * that wrap the login after them, and logs devices in by calling the login handler directly.
 */
#include "testserver/content_players.h"
#include "testserver/party_answers.h"
#include "testserver/quest_answers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

struct ContentPlayersServer : ::testing::Test {
  fs::path root = fs::temp_directory_path() / ("content-players-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  std::shared_ptr<EndpointAnswerState> answers;
  // Both files are written before the server is made and the base answers are installed. Tests
  // that need other contents rewrite them before InstallContentPlayers, which reads them once
  // while installing.
  void SetUp() override {
    fs::create_directories(root);
    std::ofstream(root / "login.json") << R"({"PlayerInfo": {"PlayerName": "", "Level": 1, "Money": 5}})";
    std::ofstream(root / "players.json") << R"({"alpha": {"PlayerInfo": {"PlayerName": "Alpha", "Level": 40}},
      "beta": {"PlayerInfo": {"PlayerName": "Beta", "Level": 35}}})";
    ServerOptions options;
    options.root = root.string();
    server = std::make_unique<LoopbackServer>(options);
    answers = InstallEndpointAnswers(*server);
  }
  void TearDown() override { fs::remove_all(root); }
  // The login of a device: (player code, name, level).
  std::tuple<std::string, std::string, int64_t> Login(const std::string& clientId) {
    ApiCall call;
    call.path = "/manage/login";
    call.body = json::object{{"ClientId", clientId}};
    call.json = json::serialize(call.body);
    call.server = server.get();
    // The handler is looked up at every login, so the call goes through whatever answers the test
    // has installed by then.
    const json::object r = server->Handler("/manage/login")(call).response.as_object();
    const json::object& info = r.at("PlayerInfo").as_object();
    return {std::string(r.at("PlayerCode").as_string()), std::string(info.at("PlayerName").as_string()),
            info.at("Level").as_int64()};
  }
};

TEST_F(ContentPlayersServer, NewAccountsStartAsTheNamedPlayersInTurnAndTheLastRepeats) {
  std::vector<std::string> assigned;
  InstallContentPlayers(*server, answers, {"alpha", "beta"}, [&](const std::string&, const json::object& p) {
    assigned.emplace_back(p.at("PlayerInfo").as_object().at("PlayerName").as_string());
  });
  const auto first = Login("device-1");
  EXPECT_EQ(std::get<1>(first), "Alpha");
  EXPECT_EQ(std::get<2>(first), 40);
  EXPECT_EQ(std::get<1>(Login("device-2")), "Beta");
  // The third account takes index min(2, 1) = 1, the last name again.
  EXPECT_EQ(std::get<1>(Login("device-3")), "Beta");
  // The same device again is the same account, still its player, not a new one.
  EXPECT_EQ(Login("device-1"), first);
  // The callback runs for new accounts only, so the second login of device-1 adds no fourth entry.
  EXPECT_EQ(assigned, (std::vector<std::string>{"Alpha", "Beta", "Beta"}));
}

TEST_F(ContentPlayersServer, TheQuestRecordsStartAtTheNamedPlayersLevel) {
  // The quest answers keep the level and experience; a named player starts at its own level.
  InstallContentPlayers(*server, answers, {"alpha"});
  // Installed after the content players, so the quest answers wrap a login answer that already
  // holds level 40.
  InstallQuestAnswers(*server, answers);
  EXPECT_EQ(std::get<2>(Login("device-1")), 40);
  EXPECT_EQ(std::get<2>(Login("device-1")), 40) << "and keeps it at the next login";
}

TEST_F(ContentPlayersServer, TheServersRecordStartsFromTheNamedPlayersCollection) {
  // The root's new player holds unit 1 in party 1; the named player holds units 7 and 8 instead.
  std::ofstream(root / "login.json") << R"({"PlayerInfo": {"PlayerName": "", "Money": 5},
    "UnitList": [{"UnitId": 1}], "PartyList": [{"PartyNo": 1, "PartySlotInfoList": [{"UnitId": 1, "PlayerEquipmentId": ""}]}]})";
  std::ofstream(root / "players.json") << R"({"grown": {"UnitList": [{"UnitId": 7}, {"UnitId": 8}],
    "PartyList": [{"PartyNo": 1, "PartySlotInfoList": [{"UnitId": 8, "PlayerEquipmentId": ""}]}]}})";
  InstallContentPlayers(*server, answers, {"grown"});
  InstallPartyAnswers(*server, answers);
  // This first login creates the account and seeds its record; the second one below shows what the
  // answers make of that record.
  const std::string code = std::get<0>(Login("device-1"));
  // The party answers rebuild the login's party list from the record: the named player's party.
  ApiCall call;
  call.path = "/manage/login";
  call.body = json::object{{"ClientId", "device-1"}};
  call.json = json::serialize(call.body);
  call.server = server.get();
  const json::object again = server->Handler("/manage/login")(call).response.as_object();
  EXPECT_EQ(again.at("PartyList").as_array().at(0).at("PartySlotInfoList").as_array().at(0).at("UnitId").as_int64(), 8);
  auto record = answers->players.Of(code);
  // The record is shared with the answer handlers, which lock this mutex while seeding it.
  std::lock_guard<std::mutex> lock(record->mutex);
  std::vector<int64_t> held;
  for (const auto& [id, unit] : record->units) held.push_back(id);
  EXPECT_EQ(held, (std::vector<int64_t>{7, 8}));
  EXPECT_EQ(record->money, 5) << "the root's values the player leaves alone stay";
}

TEST_F(ContentPlayersServer, AnUnknownNameIsRefusedAndNoNameChangesNothing) {
  // The unknown name throws before the login handler is replaced, so "alpha" is not installed
  // either and the login below still gives the root's empty name.
  EXPECT_THROW(InstallContentPlayers(*server, answers, {"alpha", "gamma"}), std::invalid_argument);
  InstallContentPlayers(*server, answers, {});
  EXPECT_EQ(std::get<1>(Login("device-1")), "");
}

}  // namespace
}  // namespace Ludra::testserver
