/*
 * Runs the setting answers through their handlers with CallHandler and checks the answers, the
 * kept player records and the printed lines. The fixture writes a login file, installs the
 * endpoint answers and then the setting answers on the same state, and logs in once to learn the
 * player's code. Later calls carry that code, so they reach the same record.
 */
#include "testserver/setting_answers.h"
#include "testserver/handler_call.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// A player whose login gives every push notice switched on.
struct SettingServer : ::testing::Test {
  fs::path root = fs::temp_directory_path() / ("setting-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  std::shared_ptr<EndpointAnswerState> state;
  std::vector<std::string> lines;
  std::string player;

  void SetUp() override {
    fs::create_directories(root);
    std::ofstream(root / "login.json") << R"({"PushNotice": {"ManageFlg": 1, "EventFlg": 1, "RaidFlg": 1}})";
    ServerOptions options;
    options.root = root.string();
    // Printed lines are collected here, so the tests can check both what is printed and what must
    // not be.
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    state = InstallEndpointAnswers(*server);
    InstallSettingAnswers(*server, state);
    // The code is still empty during this first login; it is filled from the answer and passed
    // with the calls that follow.
    player = std::string(Login().at("PlayerCode").as_string());
  }
  void TearDown() override { fs::remove_all(root); }
  json::object Login() { return Call("/manage/login", {{"ClientId", "client-setting"}}).response.as_object(); }
  ApiAnswer Call(const std::string& path, json::object body) {
    // The server time is a fixed number, so no result depends on the real clock.
    return CallHandler(*server, path, std::move(body), 1'800'000'000, player);
  }
};

TEST_F(SettingServer, PushNoticeSwitchesAreKeptForTheNextLogin) {
  // Nothing was sent yet, so the switches are those of login.json.
  EXPECT_EQ(Login().at("PushNotice"), (json::object{{"ManageFlg", 1}, {"EventFlg", 1}, {"RaidFlg", 1}}));
  ApiAnswer a = Call("/gamesetting/pushnotice/update", {{"ManageFlg", 0}, {"EventFlg", 1}, {"RaidFlg", 0}});
  EXPECT_EQ(a.response.at("PushNotice"), (json::object{{"ManageFlg", 0}, {"EventFlg", 1}, {"RaidFlg", 0}}));
  EXPECT_EQ(Login().at("PushNotice"), (json::object{{"ManageFlg", 0}, {"EventFlg", 1}, {"RaidFlg", 0}}));
  // A login came after the update, so this also requires that the login printed no line of its
  // own.
  EXPECT_EQ(lines.back(), "state: setting ManageFlg=0 EventFlg=1 RaidFlg=0");
}

TEST_F(SettingServer, TokensAreKeptFreshAndNeverPrinted) {
  // The token's status: 0 taken, 2 the one already kept, 1 none given.
  auto status = [&](const std::string& token) {
    return Call("/gamesetting/pushdevicetoken/update", {{"PushDeviceToken", token}})
        .response.at("PushDeviceTokenStatus")
        .as_int64();
  };
  // The three calls build on each other: the first token is new, the second replaces it, and the
  // third repeats the second and gets 2.
  EXPECT_EQ(status("device-secret-8"), 0);
  EXPECT_EQ(status("device-secret-9"), 0);
  EXPECT_EQ(status("device-secret-9"), 2);
  EXPECT_EQ(state->players.Of(player)->pushDeviceToken, "device-secret-9");
  const std::string first(Call("/velk/updatetoken", {}).response.at("OnetimeTokenVelk").as_string());
  const std::string second(Call("/velk/updatetoken", {}).response.at("OnetimeTokenVelk").as_string());
  EXPECT_EQ(first.size(), 32u);
  EXPECT_NE(first, second);
  EXPECT_EQ(state->players.Of(player)->onetimeToken, second);
  // The search covers the lines of the whole test so far, including those of the setup.
  for (const auto& line : lines)
    for (const std::string& secret : {std::string("device-secret-9"), first, second})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
  // An empty token is reported as 1 and also removes the one kept before, as the next check shows.
  EXPECT_EQ(status(""), 1);
  EXPECT_EQ(state->players.Of(player)->pushDeviceToken, "");
}

}  // namespace
}  // namespace Ludra::testserver
