// Two accounts becoming friends through the supporter API client against the loopback server's
// friend answers, the clock set by the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>

#include "client/protocol/clients/testing/client_test_support.h"
#include "client/protocol/clients/home_api_clients.h"
#include "client/protocol/clients/supporter_api_client.h"
#include "testserver/endpoint_answers.h"
#include "testserver/friend_answers.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;

// The start is 17:00 so that advancing seven hours lands exactly on the next midnight, UTC+9;
// moving it means changing the AdvanceClock step too.
constexpr int64_t kFriendScenarioStart = 1'800'000'000;  // 2027/1/15 17:00 UTC+9

// The process id keeps test processes running at the same time out of each other's directory.
// Within one process the path is the same on every call, so setup and TearDown agree on it.
fs::path FriendScenarioRoot() { return fs::temp_directory_path() / ("friend-scenario-" + std::to_string(::getpid())); }

testserver::ServerOptions FriendScenarioOptions() {
  // Creates the root as well as the tables directory. The stream below is a temporary, so the JSON
  // is flushed and closed before the options are returned.
  fs::create_directories(FriendScenarioRoot() / "tables");
  // Trust tops at 30; a support gives 10 friend points and 20 trust.
  std::ofstream(FriendScenarioRoot() / "tables" / "master_config.json")
      << R"([{"config_id":"3","param":"30"},{"config_id":"4","param":"10"},{"config_id":"14","param":"10"},)"
         R"({"config_id":"15","param":"20"}])";
  testserver::ServerOptions o;
  o.root = FriendScenarioRoot().string();
  return o;
}

class FriendServerScenario : public testing_support::ClientScenario {
 protected:
  // The options are built as the base class's argument, so the table is on disk before the base is
  // constructed. The endpoint answers are installed first, since their result is passed to the
  // friend answers.
  FriendServerScenario() : ClientScenario(FriendScenarioOptions()) {
    testserver::InstallFriendAnswers(server, testserver::InstallEndpointAnswers(server));
    UseTestClock(kFriendScenarioStart);
  }
  void TearDown() override {
    // The base is torn down before the directory given to the server as its root is deleted.
    ClientScenario::TearDown();
    fs::remove_all(FriendScenarioRoot());
  }
  // Signs in as `code` (its own session on the server) and reaches home.
  void As(const std::string& code) {
    const std::string token = "tok" + code;
    server.SetSession(token, "PersonalKey-0002", "salt", code);
    session->playerToken = token;
    session->playerCode = code;
    session->onetimeToken = server.CurrentOnetimeToken();
    ASSERT_TRUE(Run(MyPageApi::RequestMypageTopEnumerator([](const ResponseMypageTop&) {})));
  }
  const std::string aoi = "100000001", ben = "100000002";
};

TEST_F(FriendServerScenario, FriendTwoAccountsSearchApplyApproveSupportAndRemove) {
  As(ben);
  As(aoi);
  std::optional<ResponseSupporterFind> found;
  ASSERT_TRUE(Run(SupporterApiClient::RequestSupporterFindEnumerator(ben, [&](const auto& r) { found = r; })));
  ASSERT_TRUE(found && found->FoundPlayerInfo);
  EXPECT_EQ(found->FoundPlayerInfo->Status, 0);
  bool applied = false;
  ASSERT_TRUE(Run(SupporterApiClient::RequestSupporterApplyEnumerator(
      ben, [&](const auto& r) { applied = r.has_value(); }, nullptr)));
  EXPECT_TRUE(applied);

  As(ben);
  bool approved = false;
  ASSERT_TRUE(Run(SupporterApiClient::RequestSupporterApproveEnumerator(
      aoi, [&](const auto&) { approved = true; }, nullptr)));
  EXPECT_TRUE(approved);

  // Supports: one a server day (704 the same day, answered with nothing), the trust capped.
  As(aoi);
  std::vector<std::string> maxNames;
  std::vector<int32_t> errors;
  // Builds a new request on each call, with callbacks that append to the vectors above, so results
  // add up across the whole test.
  auto support = [&] {
    return SupporterApiClient::RequestSupportEnumerator(
        ben, [&](const ResponseSupporterSupport& r) { maxNames.push_back(r.FriendlyMaxPlayerName.value_or("")); },
        [&](int32_t code) { errors.push_back(code); });
  };
  ASSERT_TRUE(Run(support()));
  ASSERT_TRUE(Run(support()));
  // One entry after two requests: the same-day repeat reached the server, as the body count shows,
  // but did not run the success callback.
  EXPECT_EQ(maxNames, std::vector<std::string>{""});
  EXPECT_EQ(Bodies("/supporter/support").size(), 2u);
  AdvanceClock(7 * 3600);  // 00:00 UTC+9 the next day
  ASSERT_TRUE(Run(support()));
  EXPECT_EQ(maxNames.size(), 2u) << "supportable the next day";
  ASSERT_TRUE(Run(SupporterApiClient::RequestSupporterFindEnumerator(ben, [&](const auto& r) { found = r; })));
  ASSERT_TRUE(found && found->FoundPlayerInfo);
  EXPECT_EQ(found->FoundPlayerInfo->Status, 4) << "trust at its maximum";
  // Two counted supports would give 20 + 20 = 40 trust, held at 30.
  EXPECT_EQ(found->FoundPlayerInfo->FriendlyPoint, 30);

  bool removed = false;
  ASSERT_TRUE(Run(SupporterApiClient::RequestSupportRemoveEnumerator(
      ben, [&](const auto& r) { removed = r.has_value(); }, nullptr)));
  EXPECT_TRUE(removed);
  ASSERT_TRUE(Run(support()));
  // Exact equality also shows that the earlier 704 never reached the error callback.
  EXPECT_EQ(errors, std::vector<int32_t>{703}) << "no longer friends";
}

}  // namespace
}  // namespace Ludra
