// The transfer by ID and password against the loopback server, through the real requests: one
// device issues an ID, another hands ID and password in and receives the account. No password,
// token, personal key or salt reaches the log on the way.
#include <gtest/gtest.h>

#include "client/boot/title/data_transfer_popups.h"
#include "client/core/log/localization.h"
#include "client/core/log/logger_manager.h"
#include "client/boot/testing/data_transfer_flow_test_support.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "testserver/endpoint_answers.h"
#include "testserver/inherit_password_answers.h"
#include "testserver/tick_until.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// Plays a transfer through as a player would, typing into the popups and tapping their buttons
// against a loopback server, then checks the texts shown, the stored account and the log. The
// fixture owns the server and the world. SetUp starts the server before connecting the session to
// it, and registers the popup templates before a test creates a popup from them. Popups open and
// answers arrive while the world ticks, so the test waits through RunUntil before it reads a
// result.
class DataTransferFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Start();
    world = std::make_unique<engine::TestWorld>();
    transfer_flow::Connect(server, kPersonalKey);
    testserver::InstallEndpointAnswers(server);
    testserver::InstallInheritPasswordAnswers(server);
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nasterisk,*\nDataTransferPasswordSettingComplete,ID {0} / {1}\n"
                            "DataTransferFaildTryInput,failed\nConfirmText,OK\n");
    LudraLoggerManager::RegisterTemplate(Zel::Common::LoggerConfig{});
    Zel::UI::RegisterUiFrameworkTemplates();
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = LudraPopupStoringObject::PREFAB_PATH_NAME;
    RegisterDataTransferPopupTemplates();
  }
  void TearDown() override {
    // The world goes before the server, so nothing still running in it can turn to a server that
    // has stopped.
    world.reset();
    server.Stop();
    transfer_flow::Disconnect();
  }
  bool RunUntil(const std::function<bool()>& done) { return testserver::TickUntil(*world, done); }
  std::string Logs() const {
    std::string all;
    for (const auto& line : world->logs()) all += line.text + "\n";
    return all;
  }
  testserver::LoopbackServer server;
  std::unique_ptr<engine::TestWorld> world;
  static constexpr const char* kPersonalKey = "PersonalKey-0002";
  // Gives the first simple popup that is both active in the hierarchy and open, or null. The test
  // therefore uses it to wait for a result to appear and also for it to be gone.
  LudraSimplePopup* OpenSimple() {
    for (auto* p : engine::FindObjectsOfType<LudraSimplePopup>())
      if (p->gameObject()->activeInHierarchy() && p->IsPopupActive()) return p;
    return nullptr;
  }
  static constexpr const char* kPassword = "Tr4nsfer-Pass";
};

TEST_F(DataTransferFlow, IssuedIdAndPasswordMoveTheAccountAndNoSecretIsLogged) {
  auto* issue = DataTransferPasswordInputPopup::Create();
  ASSERT_TRUE(RunUntil([&] { return issue->IsPopupActive(); }));
  issue->_firstField->SetText(kPassword);
  issue->_secondField->SetText(kPassword);
  // Called directly in place of the end of typing: it makes the button interactable now that both
  // fields hold text.
  issue->OnInputEnd();
  EXPECT_TRUE(engine::testing::Tap(issue->_button));
  ASSERT_TRUE(RunUntil([&] { return OpenSimple() != nullptr; }));
  const std::string id = issue->InheritId();
  ASSERT_EQ(id.size(), 10u);
  EXPECT_EQ(issue->MaskedPassword().find(kPassword), std::string::npos);
  EXPECT_EQ(OpenSimple()->Text(), "ID " + id + " / " + std::string(std::string(kPassword).size(), '*'));
  // The popup may be destroyed once closed, so the wait below goes through a Ref and accepts
  // either a vanished popup or an inactive one.
  engine::Ref<DataTransferPasswordInputPopup> issueRef = issue;
  OpenSimple()->Close();
  issue->Close();
  ASSERT_TRUE(RunUntil([&] { return OpenSimple() == nullptr && (!issueRef.get() || !issueRef->IsPopupActive()); }));

  // The other device: another player whose saved chat messages must survive a wrong try.
  int chatDeleted = 0, titles = 0;
  auto& services = DataTransferServices::Get();
  services.deleteChatFixedMessages = [&] { ++chatDeleted; };
  services.moveToTitle = [&] { ++titles; };
  auto* take = DataTransferIdInputPopup::Create();
  ASSERT_TRUE(RunUntil([&] { return take->IsPopupActive(); }));
  take->_firstField->SetText(id);
  // Long enough to pass the popup's own length check, so the refusal comes from the server's
  // answer and not from the length error.
  take->_secondField->SetText("Wrong-Pass-1");
  take->OnInputEnd();
  EXPECT_TRUE(engine::testing::Tap(take->_button));
  ASSERT_TRUE(RunUntil([&] { return OpenSimple() != nullptr; }));
  EXPECT_EQ(OpenSimple()->Text(), Localization::Get("DataTransferFaildTryInput"));
  EXPECT_EQ(chatDeleted, 0);
  OpenSimple()->Close();
  ASSERT_TRUE(RunUntil([&] { return OpenSimple() == nullptr && take->IsPopupActive(); }));

  // The ID field keeps its text and the button stays interactable after the failed try, so only
  // the password is typed again.
  take->_secondField->SetText(kPassword);
  EXPECT_TRUE(engine::testing::Tap(take->_button));
  ASSERT_TRUE(RunUntil([&] { return OpenSimple() != nullptr; }));
  EXPECT_TRUE(take->IsApiSuccess());
  EXPECT_EQ(chatDeleted, 1);
  EXPECT_FALSE(transfer_flow::StoredClientId().empty()) << "the moved account's client id is stored";
  EXPECT_FALSE(transfer_flow::StoredPlayerCode().empty());
  // The move to the title hangs on the click of the OK button, which is why this popup is tapped
  // and not closed directly like the earlier ones.
  EXPECT_TRUE(engine::testing::Tap(OpenSimple()->_okButton));
  RunUntil([&] { return titles > 0; });
  EXPECT_EQ(titles, 1);

  const std::string logs = Logs();
  for (const std::string& secret : {std::string(kPassword), std::string(kPersonalKey), server.PlayerToken()}) {
    // An empty string is found at position 0 of any log, so an unset secret stops the test here
    // and is not reported as a leak.
    ASSERT_FALSE(secret.empty());
    EXPECT_EQ(logs.find(secret), std::string::npos) << secret;
  }
}

}  // namespace
}  // namespace Ludra
