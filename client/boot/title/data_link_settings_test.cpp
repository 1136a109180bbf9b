// The data link's settings side against the loopback server: the state check opens the select
// popup, whose unlink button only a linked account can use, and the release asks for the
// confirmation toggle before it is sent.
#include <gtest/gtest.h>

#include "client/boot/title/data_link_popups.h"
#include "client/boot/testing/data_transfer_flow_test_support.h"
#include "client/boot/title/platform_game_services.h"
#include "client/core/log/localization.h"
#include "client/core/log/logger_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "testserver/endpoint_answers.h"
#include "testserver/tick_until.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// OpenFromSettings is static and returns steps, so the test needs a component of its own to run
// them as a coroutine.
class Runner : public engine::MonoBehaviour {};

// Here the requests go to the loopback server and are answered by scripted responses; the
// DataLinkServices hooks are left as they are.
class DataLinkSettings : public transfer_flow::AccountPopupScenario {
 protected:
  void SetUp() override {
    Start("PersonalKey-0004");
    testserver::InstallEndpointAnswers(server);
    LudraLoggerManager::RegisterTemplate(Zel::Common::LoggerConfig{});
    Zel::UI::RegisterUiFrameworkTemplates();
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = LudraPopupStoringObject::PREFAB_PATH_NAME;
    RegisterDataLinkPopupTemplates();
    // The description is given a text with {0} and {1}, so that the platform name and the linked
    // message both show up in what the popup displays.
    transfer_flow::LoadKeyTexts({"DataLink_RegistLinsLinkedMsg", "DataLink_RegistLinsNoneLinkedMsg", "DataLink_RegistOSTypePC",
                                 "DataLink_RegistOSTypePCKind", "DataLink_RegistSelectLinkButtonTitle",
                                 "DataLink_RegistSelectLinkDescription=Description {0} / {1}", "DataLink_RegistSelectLinkTitle",
                                 "DataLink_RegistSelectUnlinkButtonTitle", "DataLink_RegistText", "DataLink_RegistUnlinkTitle",
                                 "DataLink_UnregistConfirmDescription", "DataLink_UnregistConfirmTitle",
                                 "DataLink_UnregistDescription", "DataLink_UnregistFaildPopupText",
                                 "QuarnDataLink_RegistRegistedPass", "SimplePopupTextBtn_Close", "UnknownError",
                                 "ErrorCodeLabel"});
  }
  // Only OsType varies; the rest describes a registered ID with 1 of 3 registrations used. The
  // number is appended as bare JSON, so -1 ends the body with "OsType":-1}.
  void ScriptCheck(int32_t osType) {
    testserver::ScriptedResponse check;
    check.response = R"({"CheckStatus":0,"DatalinkId":"ABCDE12345","PublishCountByDay":1,"PublishLimitByDay":3,)"
                     R"("ExpireTime":1900000000,"OsType":)" +
                     std::to_string(osType) + "}";
    server.Script("/datalink/idpassword/quarncheck", check);
  }
  DataLinkIdRegistSelectPopup* OpenSelect(int32_t osType) {
    // The answer is scripted before the coroutine starts, since the state check is the first thing
    // it does.
    ScriptCheck(osType);
    runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
    runner->StartCoroutine(DataLinkIdRegistSelectPopup::OpenFromSettings());
    return WaitShown<DataLinkIdRegistSelectPopup>();
  }
  Runner* runner = nullptr;
};

TEST_F(DataLinkSettings, UnlinkButtonOnlyForALinkedAccount) {
  // -1 stands for an account without a link: the unlink button is disabled and the "none linked"
  // message shows. 2 is a linked platform, whose name goes into the message.
  struct Case {
    int32_t osType;
    bool unlinkable;
    std::string linkedMessage;
  } cases[] = {{-1, false, Localization::Get("DataLink_RegistLinsNoneLinkedMsg")},
               {2, true, Localization::Format("DataLink_RegistLinsLinkedMsg", OsTypeNames::GetTypeName(2))}};
  for (const auto& c : cases) {
    auto* select = OpenSelect(c.osType);
    ASSERT_NE(select, nullptr) << c.osType;
    EXPECT_EQ(select->_unlinkButton->interactable(), c.unlinkable) << c.osType;
    // The platform name fills {0} and the linked message {1}, so swapped arguments would fail the
    // comparison.
    const std::string pc = Localization::Get("DataLink_RegistOSTypePC");
    EXPECT_EQ(select->_descriptionText->text(),
              Localization::Format("DataLink_RegistSelectLinkDescription", pc, c.linkedMessage));
    if (c.unlinkable) {
      EXPECT_TRUE(engine::testing::Tap(select->_unlinkButton));
    } else {
      engine::InputSimulator::Tap(select->_unlinkButton->gameObject());  // disabled: nothing
    }
    // A fixed half second (30 frames at 60 per second) is run instead of waiting for the popup,
    // because for the unlinked account the popup must stay away and there would be nothing to wait
    // for.
    for (int i = 0; i < 30; ++i) world->Tick(1.0 / 60);
    auto* unregist = Shown<DataLinkIdUnregistPopup>();
    EXPECT_EQ(unregist != nullptr, c.unlinkable) << c.osType;
    if (unregist) {
      EXPECT_EQ(unregist->UnlinkOSName(), OsTypeNames::GetTypeName(2));
      unregist->Close();
      // The select popup has to be showing again before its link button is tapped below.
      ASSERT_TRUE(RunUntil([&] { return Shown<DataLinkIdUnregistPopup>() == nullptr && Shown<DataLinkIdRegistSelectPopup>(); }));
    }
    // The link button shows the check's state in the register popup.
    EXPECT_TRUE(engine::testing::Tap(select->_linkButton));
    auto* top = WaitShown<QuarnDataLinkIdRegistTopPopup>();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->_idText->text(), "ABCDE12345");
    // The state check carries no typed password, so the fixed "registered" text stands where a
    // fresh registration shows asterisks.
    EXPECT_EQ(top->_passText->text(), Localization::Get("QuarnDataLink_RegistRegistedPass"));
    top->Close();
    ASSERT_NE(WaitShown<DataLinkIdRegistSelectPopup>(), nullptr) << "the select popup shows again";
    Shown<DataLinkIdRegistSelectPopup>()->Close();
    // Waits until the object is gone, not just hidden, so the next case cannot pick up this case's
    // select popup.
    ASSERT_TRUE(RunUntil([&] { return engine::FindObjectsOfType<DataLinkIdRegistSelectPopup>().empty(); }));
  }
}

TEST_F(DataLinkSettings, AFailedStateCheckOpensNothing) {
  testserver::ScriptedResponse refused;
  // The refusal lies in the info part, whose Code is not 0; the response body is left unset.
  refused.info = R"({"Status":0,"Code":5500})";
  server.Script("/datalink/idpassword/quarncheck", refused);
  runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
  bool ended = false;
  // The wrapper tells when the opening has finished. The flag comes in as a pointer parameter,
  // which is copied into the coroutine's frame; a capture would live in the temporary lambda,
  // which is gone before the coroutine resumes.
  runner->StartCoroutine([](bool* end) -> engine::Steps {
    engine::Steps open = DataLinkIdRegistSelectPopup::OpenFromSettings();
    co_yield open;
    *end = true;
  }(&ended));
  // Without this wait the check below would pass merely because the answer had not yet arrived.
  ASSERT_TRUE(RunUntil([&] { return ended; }));
  EXPECT_EQ(Shown<DataLinkIdRegistSelectPopup>(), nullptr);
}

TEST_F(DataLinkSettings, ReleaseWaitsForTheToggleAndItsResultReleasesBothPopups) {
  // Both answers lead to one result popup and then to the same end. Code 0 gives the confirmation
  // with the platform's name; 5504 gives the error title and a text ending in the category and
  // code.
  struct Case {
    const char* what;
    std::string info;
    std::string title, text;
  } cases[] = {
      {"released", R"({"Status":0,"Code":0})",
       Localization::Format("DataLink_UnregistConfirmTitle", Localization::Get("DataLink_RegistOSTypePC")),
       Localization::Format("DataLink_UnregistConfirmDescription", OsTypeNames::GetTypeName(4))},
      {"refused", R"({"Status":0,"Code":5504})", Localization::Get("UnknownError"),
       Localization::Get("DataLink_UnregistFaildPopupText") + TitleAccountAccess::ErrorCategoryAndIdText(6, 5504)},
  };
  for (const auto& c : cases) {
    auto* select = OpenSelect(4);
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(engine::testing::Tap(select->_unlinkButton));
    auto* unregist = WaitShown<DataLinkIdUnregistPopup>();
    ASSERT_NE(unregist, nullptr);
    EXPECT_FALSE(unregist->_unlinkButton->interactable());
    unregist->_confirmToggle->SetIsOn(true);
    EXPECT_TRUE(unregist->_unlinkButton->interactable());
    // Switched off again to show that the button follows the toggle both ways and does not stay
    // enabled once ticked.
    unregist->_confirmToggle->SetIsOn(false);
    EXPECT_FALSE(unregist->_unlinkButton->interactable());
    // The second case starts with the first case's release already sent, so the count is compared
    // with its earlier value and not with zero.
    const size_t before = Sent("/datalink/idpassword/unlink");
    engine::InputSimulator::Tap(unregist->_unlinkButton->gameObject());  // disabled without the toggle
    for (int i = 0; i < 10; ++i) world->Tick(1.0 / 60);
    EXPECT_EQ(Sent("/datalink/idpassword/unlink"), before) << "nothing without the toggle";

    testserver::ScriptedResponse answer;
    // The body is the same in both cases, so the outcome hangs on the info's Code alone. Its
    // OsType matches the 4 used in the expected text.
    answer.response = R"({"OsType":4})";
    answer.info = c.info;
    server.Script("/datalink/idpassword/unlink", answer);
    // The toggle was switched off above, so it has to be set again before the tap can send the
    // release.
    unregist->_confirmToggle->SetIsOn(true);
    EXPECT_TRUE(engine::testing::Tap(unregist->_unlinkButton));
    // Success and failure use the same popup type, so the title and text below are what tell them
    // apart.
    LudraSimplePopup* result = WaitShown<LudraSimplePopup>();
    ASSERT_NE(result, nullptr) << c.what;
    EXPECT_EQ(result->TitleText(), c.title) << c.what;
    EXPECT_EQ(result->Text(), c.text) << c.what;
    EXPECT_EQ(result->OkButtonText(), Localization::Get("SimplePopupTextBtn_Close"));
    EXPECT_TRUE(engine::testing::Tap(result->_okButton));
    // A refused release also closes the unlink and select popups, not only a successful one.
    // Waiting for the objects to go lets the next case open its own.
    ASSERT_TRUE(RunUntil([&] {
      return Shown<LudraSimplePopup>() == nullptr && engine::FindObjectsOfType<DataLinkIdUnregistPopup>().empty() &&
             engine::FindObjectsOfType<DataLinkIdRegistSelectPopup>().empty();
    })) << c.what;
  }
}

}  // namespace
}  // namespace Ludra
