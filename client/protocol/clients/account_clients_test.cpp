// The session start and the account moves against the loopback server.
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/protocol/clients/data_link_password_api.h"
#include "client/protocol/clients/data_transfer_api.h"
#include "client/protocol/clients/manage_api_utility.h"

namespace Ludra {
namespace {

using testing_support::ClientScenario;

// Starts each test with the player token, personal key and salt cleared, so values found there
// later were put there during the test.
class ManageApiUtilityScenario : public ClientScenario {
 protected:
  void SetUp() override {
    // The base set-up comes first because the lines below already use its server and session.
    ClientScenario::SetUp();
    // The handed-out host is this server.
    server.SetManageCheckHost("localhost");
    // The port is only known at run time, so it is joined to the host as a suffix: port 5000 would
    // give ":5000".
    session->serverData.ApiHostSuffix = ":" + std::to_string(server.Port());
    session->playerToken.clear();
    session->personalKey.clear();
    session->parameterSalt.clear();
  }
};

TEST_F(ManageApiUtilityScenario, CheckLoginThenARequestCarriesTheNewSession) {
  // Set before the run so that the login body can be checked for this exact id.
  DataManager::MutablePlayerData().ClientId = "client-7";
  std::optional<bool> ok;
  std::optional<ResponseManageLogin> login;
  ASSERT_TRUE(Run(ManageApiUtility::RequestManageCheckAndManageRegisterEnumerator(
      [&](bool success, const std::optional<ResponseManageLogin>& r) { ok = success, login = r; })));
  // Three things are checked at once: the callback ran, it reported success, and it was given a
  // response.
  ASSERT_TRUE(ok && *ok && login);
  EXPECT_EQ(session->serverData.ManageCheckHost, "localhost");
  EXPECT_NE(LastBody("/manage/login").find(R"("ClientId":"client-7")"), std::string::npos);
  // The login values went to the transport's session and the player data.
  EXPECT_EQ(session->playerToken, server.PlayerToken());
  EXPECT_EQ(session->personalKey, server.PersonalKey());
  EXPECT_EQ(session->parameterSalt, server.ParameterSalt());
  EXPECT_EQ(session->playerCode, server.PlayerCode());
  EXPECT_EQ(session->clientMasterTag, "master-1");
  EXPECT_EQ(session->clientResourceTag, "resource-1");
  EXPECT_EQ(DataManager::MutablePlayerData().PlayerCode, server.PlayerCode());
  EXPECT_EQ(DataManager::MutablePlayerData().PlayerInfo.PlayerName, "Player");

  // The next request is signed and enciphered with them: the server's header checks pass.
  bool agreed = false;
  // This call is not a sequence to run to its end; only its callback tells that it finished, hence
  // the RunUntil below.
  ManageApiUtility::RequestHomeAgreeterms({1}, [&] { agreed = true; });
  ASSERT_TRUE(RunUntil([&] { return agreed; }));
  auto requests = server.Requests();
  ASSERT_EQ(requests.back().path, "/home/agreeterms");
  EXPECT_EQ(requests.back().headerError, "");
  EXPECT_FALSE(requests.back().usedFixedKey);

  // No login value is in the log.
  std::string logs = Logs();
  // An empty string is found at position 0 of any log, so this check also fails if one of the
  // three values is empty.
  for (const std::string& secret : {server.PlayerToken(), server.PersonalKey(), server.ParameterSalt()})
    EXPECT_EQ(logs.find(secret), std::string::npos);
}

TEST_F(ManageApiUtilityScenario, HostKeyChangesReloadTheHostSaveOnlyWhenItDiffers) {
  // Differs from the "host-a" answered below, so the first check has a change to store.
  LudraLocalSaveManager::LocalData().PlayerSaveData.LastManageCheckHostName = "old";
  Answer("/manage/check", R"({"HostType":1,"Host":"localhost","HostKey":"host-a"})");
  std::optional<bool> ok;
  ASSERT_TRUE(Run(ManageApiUtility::RequestManageCheckEnumerator([&](bool b) { ok = b; })));
  EXPECT_EQ(ok, true);
  EXPECT_EQ(LudraLocalSaveManager::LocalData().PlayerSaveData.LastManageCheckHostName, "host-a");
  EXPECT_EQ(LudraLocalSaveManager::SaveCount(), 1);
  EXPECT_EQ(LudraLocalHostSaveManager::ReloadCount(), 1);

  // The stored name is "host-a" by now, so the same answer must leave both totals at 1 instead of
  // raising them to 2.
  Answer("/manage/check", R"({"HostType":1,"Host":"localhost","HostKey":"host-a"})");
  ASSERT_TRUE(Run(ManageApiUtility::RequestManageCheckEnumerator([&](bool b) { ok = b; })));
  EXPECT_EQ(LudraLocalSaveManager::SaveCount(), 1) << "an unchanged host key saves nothing";
  EXPECT_EQ(LudraLocalHostSaveManager::ReloadCount(), 1);

  // A failed check reports false and ends.
  AnswerCode("/manage/check", 0, 1);
  // Clears the true left by the run before. An empty optional does not equal false, so the check
  // below also fails if the callback never runs.
  ok.reset();
  ASSERT_TRUE(Run(ManageApiUtility::RequestManageCheckEnumerator([&](bool b) { ok = b; })));
  EXPECT_EQ(ok, false);
}

// Code 33 on login opens a popup and then the terms dialog. Agreeing deletes the host save and
// logs in a second time; declining reloads to the title.
TEST_F(ManageApiUtilityScenario, MovedAccountAsksForTheTermsAgain) {
  for (bool agree : {false, true}) {
    SCOPED_TRACE(agree);
    // Both passes share one fixture, so old requests are dropped here and the counters below are
    // compared with their values at the start of the pass.
    server.ClearRequests();
    AnswerCode("/manage/login", 1, 33);
    int callbacks = 0;
    bool success = false;
    int deletes = LudraLocalHostSaveManager::DeleteCount();
    size_t reloads = ui->reloads.size();
    // The second function given to Run plays the user while the sequence waits: it presses button
    // 0 of the popup, then closes the terms dialog with this pass's answer.
    ASSERT_TRUE(Run(ManageApiUtility::RequestManageCheckAndManageRegisterEnumerator(
                        [&](bool s, const std::optional<ResponseManageLogin>&) { ++callbacks, success = s; }),
                    [&] {
                      if (auto* open = ui->LastOpen(); open && open->content.title == "AlreadyPlayerInheritedPopupTitle")
                        ui->Press(*open, 0);
                      if (!ui->termsDialogs.empty()) ui->CloseTermsDialog(agree);
                    }));
    // Agreeing gives the refused login plus the repeated one, 2 bodies; declining leaves just the
    // refused one.
    EXPECT_EQ(Bodies("/manage/login").size(), agree ? 2u : 1u);
    if (agree) {
      EXPECT_EQ(callbacks, 1);
      EXPECT_TRUE(success) << "the second login";
      EXPECT_EQ(LudraLocalHostSaveManager::DeleteCount(), deletes + 1);
    } else {
      // A declined dialog ends the sequence without any callback, not even one with false, so a
      // caller can't count on being called.
      EXPECT_EQ(callbacks, 0);
      // Asserted, not just expected, because back() on an empty list would be undefined.
      ASSERT_EQ(ui->reloads.size(), reloads + 1);
      EXPECT_EQ(ui->reloads.back(), SceneReloadType::ToTitle);
      EXPECT_EQ(LudraLocalHostSaveManager::DeleteCount(), deletes);
    }
  }
}

class DataTransferApiScenario : public ClientScenario {};

TEST_F(DataTransferApiScenario, WrongPasswordCallsBackFalseOnceAfterTheDialog) {
  // The stored server time must survive the reset of the watched code.
  ApiInfo stored;
  stored.Time = 1800000000;
  // The stored block already holds the code the server is about to answer with. Were this old 2404
  // taken for the new answer, the callback would come before the dialog and dialogSeenFirst would
  // stay false.
  stored.Code = 2404;
  session->SetApiInfo(stored);
  AnswerCode("/inherit/idpassword/execute", 1, 2404);
  int calls = 0;
  // Starts as true so that the false checked below can only come from the callback.
  bool result = true;
  bool dialogSeenFirst = false;
  ASSERT_TRUE(Run(DataTransferApi::RequestInheritIdpasswordExecuteEnumerator("id", "pw", [&](bool b) {
    ++calls;
    result = b;
    // Sampled inside the callback, since the order of dialog and callback can't be told once the
    // run is over.
    dialogSeenFirst = ui->OpenCount() > 0;
  })));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(result);
  EXPECT_TRUE(dialogSeenFirst) << "the server's dialog opened before";
  // Closing the dialog runs the back spot: no second callback.
  ASSERT_NE(ui->LastOpen(), nullptr);
  ui->Press(*ui->LastOpen(), 0);
  // A few ticks give a wrongly repeated callback time to arrive before the count is checked again.
  world->Ticks(3);
  EXPECT_EQ(calls, 1);

  // No inherit id: the check ends without a callback, and the stored time was kept meanwhile.
  session->SetApiInfo(stored);
  AnswerCode("/inherit/idpassword/check", 1, 2400);
  int checks = 0;
  int32_t timeWhileWaiting = 0;
  ASSERT_TRUE(Run(
      DataTransferApi::RequestInheritIdpasswordCheckEnumerator([&](const ResponseInheritIdpasswordCheck&) { ++checks; }), [&] {
        // Keeps the first nonzero time seen during the wait, so a later change of the stored block
        // doesn't overwrite the sample.
        if (timeWhileWaiting == 0) timeWhileWaiting = session->GetApiInfo().Time;
      }));
  EXPECT_EQ(checks, 0);
  EXPECT_EQ(timeWhileWaiting, 1800000000);
  ui->Press(*ui->LastOpen(), 0);
}

TEST_F(DataTransferApiScenario, ExecuteStoresTheMovedAccountBeforeTheCallback) {
  Answer("/inherit/idpassword/execute", R"({"ClientId":"moved-client","PlayerCode":"424242"})");
  std::string seenClient, seenCode;
  bool result = false;
  ASSERT_TRUE(Run(DataTransferApi::RequestInheritIdpasswordExecuteEnumerator("inherit-id", "secret-pass", [&](bool b) {
    result = b;
    // Copied inside the callback: reading the player data after the run would show that the
    // account was stored, but not that it was stored first.
    seenClient = DataManager::MutablePlayerData().ClientId;
    seenCode = DataManager::MutablePlayerData().PlayerCode;
  })));
  EXPECT_TRUE(result);
  EXPECT_EQ(seenClient, "moved-client");
  EXPECT_EQ(seenCode, "424242");
  // The whole body is compared, so an extra, missing or renamed field fails too. The password
  // belongs in the body, while the next check keeps it out of the log.
  EXPECT_EQ(LastBody("/inherit/idpassword/execute"), R"({"InheritId":"inherit-id","Password":"secret-pass"})");
  EXPECT_EQ(Logs().find("secret-pass"), std::string::npos);
}

class DataLinkPasswordApiScenario : public ClientScenario {};

TEST_F(DataLinkPasswordApiScenario, ExecuteWithoutResponseIsAFailureAndCodesPassUnchanged) {
  DataManager::MutablePlayerData().ClientId = "c-1";
  // An answer without account data arrives as a successful call, yet it must be reported as a
  // failure: no response and a code other than 0.
  Answer("/datalink/idpassword/quarnexecute", "{}");
  std::optional<ResponseDatalinkIdpasswordQuarnexecute> response;
  int32_t code = 0;
  ASSERT_TRUE(Run(DataLinkPasswordApi::RequestDatalinkIdpasswordQuarnexecuteEnumerator(
      "link", "link-secret", [&](const auto& r, int32_t c) { response = r, code = c; })));
  EXPECT_FALSE(response);
  EXPECT_EQ(code, 14345) << "a failure, so a positive code";
  // No account was moved, so the tutorial state stays as it was; the count goes to 1 only after
  // the complete answer below.
  EXPECT_EQ(TutorialStateHelper::PlayingClears(), 0);
  EXPECT_NE(LastBody("/datalink/idpassword/quarnexecute").find(R"("ClientId":"c-1")"), std::string::npos);

  Answer("/datalink/idpassword/quarnexecute", R"({"ClientId":"c-2","PlayerCode":"77"})");
  // The same two variables are written again, so the failure code of the first call must be
  // replaced by 0 here.
  ASSERT_TRUE(Run(DataLinkPasswordApi::RequestDatalinkIdpasswordQuarnexecuteEnumerator(
      "link", "link-secret", [&](const auto& r, int32_t c) { response = r, code = c; })));
  ASSERT_TRUE(response);
  EXPECT_EQ(code, 0);
  // The "c-1" set at the start, which the first request carried, has given way to the id from the
  // answer.
  EXPECT_EQ(DataManager::MutablePlayerData().ClientId, "c-2");
  EXPECT_EQ(TutorialStateHelper::PlayingClears(), 1);

  AnswerCode("/datalink/idpassword/quarnregist", 0, 5507);
  // Only the code matters in this call, so the response is cleared and r is marked as deliberately
  // unused.
  ASSERT_TRUE(Run(DataLinkPasswordApi::RequestDatalinkIdpasswordQuarnregistEnumerator(
      "p", "p", [&](const auto& r, int32_t c) { response.reset(), code = c, (void)r; })));
  EXPECT_EQ(code, 5507);
  // Checked last so that the log covers both calls that sent this password, the failed one and the
  // successful one.
  EXPECT_EQ(Logs().find("link-secret"), std::string::npos);
}

}  // namespace
}  // namespace Ludra
