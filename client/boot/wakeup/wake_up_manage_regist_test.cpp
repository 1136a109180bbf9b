// The account level against the loopback server: login, the terms question and its agreement.
#include <boost/json.hpp>

#include "client/boot/wakeup/wake_up_manage_regist.h"
#include "client/data/user/data_manager.h"
#include "client/platform/remote_push_manager.h"
#include "client/protocol/clients/testing/client_test_support.h"

namespace Ludra {
namespace {

using Level = WakeUpManager::Level;

// The two hooks are replaced by recorders: every modal switch is kept in order and every purchase
// preparation is counted, so a test can check both what the level triggered and when.
class WakeUpManageRegist : public testing_support::ClientScenario {
 protected:
  void SetUp() override {
    ClientScenario::SetUp();
    server.SetManageCheckHost("localhost");
    session->serverData.ApiHostSuffix = ":" + std::to_string(server.Port());
    // The session starts without a token, so a token equal to the server's at the end can only
    // have come from the login under test.
    session->playerToken.clear();
    session->personalKey.clear();
    session->parameterSalt.clear();
    InstallManageRegistWakeUpLevel();
    WakeUpManager::ModalLayer() = [this](bool on) { modalSwitches.push_back(on); };
    WakeUpProcessManageRegist::InitializePurchase() = [this] { ++purchaseStarts; };
  }
  // The built-in login, asking for agreement to the given terms.
  void LoginAsksForTerms(std::vector<int32_t> terms) {
    // The handler in place is fetched before it is replaced and then called from the new one, so
    // the login still answers as usual and only its TermsTypeList differs.
    testserver::ApiHandler login = server.Handler("/manage/login");
    server.Handle("/manage/login", [login, terms](const testserver::ApiCall& call) {
      testserver::ApiAnswer a = login(call);
      boost::json::array list;
      for (int32_t t : terms) list.push_back(t);
      a.response.as_object()["TermsTypeList"] = list;
      return a;
    });
  }
  // Runs the level alone through the wake-up manager; `eachFrame` plays the player.
  std::optional<bool> RunLevel(const std::function<void()>& eachFrame = nullptr) {
    // Stays empty until the end callback fires. An empty optional equals neither true nor false,
    // so a run that never reports cannot satisfy either expectation.
    std::optional<bool> result;
    WakeUpManager::Instance()->StartWakeUp({Level::ManageRegist}, [&](bool r) { result = r; });
    RunUntil([&] {
      if (eachFrame) eachFrame();
      return result.has_value();
    });
    return result;
  }
  std::vector<bool> modalSwitches;
  int purchaseStarts = 0;
};

// With nothing to agree to, the level counts the terms as agreed without opening a dialog or
// sending a request, and the purchase hook runs.
TEST_F(WakeUpManageRegist, LoginWithoutTermsSucceedsWithoutAsking) {
  LoginAsksForTerms({});
  EXPECT_EQ(RunLevel(), true);
  EXPECT_EQ(ui->termsDialogsOpened, 0);
  EXPECT_EQ(session->playerToken, server.PlayerToken()) << "the login's session is stored";
  EXPECT_TRUE(Bodies("/home/agreeterms").empty());
  EXPECT_EQ(purchaseStarts, 1) << "the purchase store is prepared once the terms stand agreed";
}

// A player past the tutorial registers for push notifications at login; one in the tutorial
// leaves it to the home screen.
TEST_F(WakeUpManageRegist, APlayerPastTheTutorialRegistersForPushAtLogin) {
  // 1000 is the first step past the tutorial. The step below it goes first, while nothing in this
  // test has initialized the push manager yet.
  for (int32_t step : {100, 1000}) {
    SCOPED_TRACE(step);
    testserver::ApiHandler login = server.Handler("/manage/login");
    server.Handle("/manage/login", [login, step](const testserver::ApiCall& call) {
      testserver::ApiAnswer a = login(call);
      a.response.as_object()["TermsTypeList"] = boost::json::array();
      a.response.as_object()["PlayerInfo"].as_object()["TutorialStep"] = step;
      return a;
    });
    EXPECT_EQ(RunLevel(), true);
    EXPECT_EQ(TutorialStateHelper::IsTutorialPlaying(), step < 1000);
    EXPECT_EQ(RemotePushManager::Exist() && RemotePushManager::Instance()->IsInitialized(), step >= 1000);
    // Puts the original handler back, so the next pass wraps that one and not this pass's wrapper.
    server.Handle("/manage/login", login);
  }
}

TEST_F(WakeUpManageRegist, FailedLoginReportsFalseAndAsksNothing) {
  AnswerCode("/manage/login", 0, 1);
  // Presses button 0 of whatever popup is open on each frame, so the run goes on if the failure
  // waits for an answer.
  EXPECT_EQ(RunLevel([&] {
              if (auto* open = ui->LastOpen()) ui->Press(*open, 0);
            }),
            false);
  EXPECT_EQ(ui->termsDialogsOpened, 0);
  EXPECT_FALSE(RemotePushManager::Exist() && RemotePushManager::Instance()->IsInitialized()) << "no login, no push";
  // The failed login leaves the terms flag unset, so the level takes the branch that counts as
  // agreed: the hook runs although the result is false.
  EXPECT_EQ(purchaseStarts, 1) << "a failed login still prepares the purchase store";
}

// The result follows the player's answer and the server's acceptance of the agreement.
TEST_F(WakeUpManageRegist, TermsQuestionDecidesTheResult) {
  struct Case {
    const char* name;
    bool agree;
    bool agreementFails;
    bool expected;
  } cases[] = {
      {"agreed", true, false, true},
      {"refused", false, false, false},
      {"agreement refused by the server", true, true, false},
  };
  // Installed once for all the cases. The case with the failing agreement stands last because the
  // loop does not take its AnswerCode back.
  LoginAsksForTerms({3, 5});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Requests, switches and the counter are cleared for each case, so the exact counts below
    // belong to that case alone.
    server.ClearRequests();
    modalSwitches.clear();
    purchaseStarts = 0;
    if (c.agreementFails) AnswerCode("/home/agreeterms", 0, 1);
    std::optional<bool> result = RunLevel([&] {
      if (!ui->termsDialogs.empty()) ui->CloseTermsDialog(c.agree);
      if (auto* open = ui->LastOpen()) ui->Press(*open, 0);
    });
    EXPECT_EQ(result, c.expected);
    ASSERT_FALSE(ui->termsDialogLists.empty());
    EXPECT_EQ(ui->termsDialogLists.back(), (std::vector<int32_t>{3, 5})) << "the dialog is asked for the login's terms";
    auto bodies = Bodies("/home/agreeterms");
    // An agreement the server refuses has still been sent once. It differs from a declined dialog,
    // which sends nothing, though both end in false.
    if (c.agree) {
      ASSERT_EQ(bodies.size(), 1u);
      EXPECT_NE(bodies[0].find(R"("TermsTypeList":[3,5])"), std::string::npos) << bodies[0];
    } else {
      EXPECT_TRUE(bodies.empty());
    }
    // The layer goes off for the dialog and on again once it closed, before the run ends it.
    EXPECT_EQ(modalSwitches, (std::vector<bool>{true, false, true, false}));
    // The login itself succeeds in all three cases, so a count of 0 here comes from the missing
    // agreement alone.
    EXPECT_EQ(purchaseStarts, c.expected ? 1 : 0) << "only agreed terms prepare the purchase store";
  }
}

}  // namespace
}  // namespace Ludra
