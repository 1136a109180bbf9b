/*
 * Drives the transfer popups through taps and typed text and checks what they show and which
 * service hooks they call. The fixture registers the templates and swaps in a registration hook
 * that logs the call and answers at once; the tests install the other hooks they need before
 * opening a popup. A test then fills the fields, presses the button and runs ticks, since popups
 * open, close and run their steps over ticks. Popup texts are compared through their localization
 * keys, so the tests hold whatever the wording.
 */
#include "client/boot/title/data_transfer_popups.h"

#include <gtest/gtest.h>

#include "client/boot/title/title_support_popup.h"
#include "client/core/log/localization.h"
#include "client/core/log/logger_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/tap_test_util.h"

using namespace Ludra;

namespace {

struct DataTransfer : ::testing::Test {
  engine::TestWorld w;
  DataTransferServices* services = nullptr;
  std::vector<std::string> requests;
  void SetUp() override {
    LudraLoggerManager::RegisterTemplate(Zel::Common::LoggerConfig{});
    Zel::UI::RegisterUiFrameworkTemplates();
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = LudraPopupStoringObject::PREFAB_PATH_NAME;
    RegisterDataTransferPopupTemplates();
    RegisterTitleSupportPopupTemplate();
    services = &DataTransferServices::Get();
    // The log keeps the password's byte length, not its text: "abcdefgh" is recorded as "regist
    // 8". The ID is handed to done before the empty steps are returned, so the popup must cope
    // with an answer that comes at once.
    services->regist = [this](std::string password, std::string, std::function<void(std::string)> done) {
      requests.push_back("regist " + std::to_string(password.size()));
      done("1234567890");
      return engine::Steps::Empty();
    };
  }
  // The simple popups that are open, by their text.
  std::vector<std::string> OpenTexts() {
    std::vector<std::string> out;
    for (auto* p : engine::FindObjectsOfType<LudraSimplePopup>()) out.push_back(p->Text());
    return out;
  }
  // Passes the popup straight through so a test can create and open it in one expression. The 40
  // ticks let the opening finish before anything is tapped.
  template <class P>
  P* Open(P* popup) {
    EXPECT_NE(popup, nullptr);
    w.Ticks(40);
    return popup;
  }
  void Fill(DataTransferInputPopupBase* p, const std::string& first, const std::string& second) {
    p->_firstField->SetText(first);
    p->_secondField->SetText(second);
    // Called by hand once both texts are in, so the button gate judges the pair and not a
    // half-filled form.
    p->OnInputEnd();
  }
  // Expects the tap to land, so the gate must already be open: call Fill with two texts first. The
  // ticks afterwards let the button's steps run and the result popup open.
  void Press(DataTransferInputPopupBase* p) {
    EXPECT_TRUE(engine::testing::Tap(p->_button));
    w.Ticks(40);
  }
};

TEST_F(DataTransfer, ButtonTakesTapsOnlyWithBothFieldsFilled) {
  auto* p = Open(DataTransferIdInputPopup::Create());
  EXPECT_FALSE(p->_button->interactable());
  EXPECT_EQ(p->ButtonFrame(), ButtonFrameType::Normal);
  // An ID alone must leave the button closed; the frame turns Positive together with the gate,
  // further down.
  Fill(p, "1234567890", "");
  EXPECT_FALSE(p->_button->interactable());
  Fill(p, "1234567890", "password");
  EXPECT_TRUE(p->_button->interactable());
  EXPECT_EQ(p->ButtonFrame(), ButtonFrameType::Positive);
  EXPECT_EQ(p->_firstField->characterLimit(), DataTransferLimits::DataTransferIdlimitCount);
  EXPECT_EQ(p->_secondField->characterLimit(), DataTransferLimits::PasswordlimitCount);
}

TEST_F(DataTransfer, PasswordTurnsMaskedOnceItsEditingEnds) {
  using Type = engine::InputField::ContentType;
  auto* p = Open(DataTransferIdInputPopup::Create());
  EXPECT_NE(p->_secondField->contentType(), Type::Password);
  p->_firstField->SetText("1234567890");
  // The event is raised by hand because no real editing takes place here. Ending the edit of the
  // ID field must leave the ID readable; the same event on the second field has to mask it.
  p->_firstField->onEndEdit.Invoke("1234567890");
  EXPECT_NE(p->_firstField->contentType(), Type::Password) << "the ID stays readable";
  p->_secondField->SetText("password");
  p->_secondField->onEndEdit.Invoke("password");
  EXPECT_EQ(p->_secondField->contentType(), Type::Password);
  EXPECT_TRUE(p->_button->interactable()) << "the gate ran after the switch";
}

// The cases sit around the allowed 8 to 16 characters: 7 is refused, 8 and 16 pass. The Japanese
// password has 9 characters but 27 bytes, so a check that counted bytes would refuse it.
TEST_F(DataTransfer, PasswordLengthsAndTheMaskFromWhatWasTyped) {
  struct Case {
    std::string password;
    bool requested;
  } cases[] = {{"abcdefg", false}, {"abcdefgh", true}, {"abcdefghijklmnop", true}, {"パスワードです八文", true}};
  for (const auto& c : cases) {
    requests.clear();
    auto* p = Open(DataTransferPasswordInputPopup::Create());
    Fill(p, c.password, c.password);
    Press(p);
    EXPECT_EQ(!requests.empty(), c.requested) << c.password;
    if (c.requested) {
      size_t typed = 0;
      // Counts characters by skipping UTF-8 continuation bytes, whose top two bits are 10. For パ
      // (E3 83 91) E3 is counted and 83 and 91 are not, giving one.
      for (unsigned char ch : c.password) typed += (ch & 0xC0) != 0x80;
      std::string mask;
      for (size_t i = 0; i < typed; ++i) mask += Localization::Get("asterisk");
      EXPECT_EQ(p->MaskedPassword(), mask) << c.password;
      EXPECT_EQ(p->InheritId(), "1234567890");
      EXPECT_EQ(p->MaskedPassword().find(c.password), std::string::npos);
    }
    // The result popup goes first and the input popup after it, so the next case opens on an empty
    // stack.
    for (auto* s : engine::FindObjectsOfType<LudraSimplePopup>()) s->Close();
    p->Close();
    w.Ticks(40);
  }
}

TEST_F(DataTransfer, DifferentConfirmationIsRefusedBeforeAnyRequest) {
  auto* p = Open(DataTransferPasswordInputPopup::Create());
  // Both texts have 8 characters and pass the length rule, which leaves the comparison as the one
  // reason to refuse.
  Fill(p, "abcdefgh", "abcdefgX");
  Press(p);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(OpenTexts(), std::vector<std::string>{Localization::Get("DataTransferPasswordSettingDifferentError")});
}

TEST_F(DataTransfer, ChatMessagesAreDeletedOnlyAfterASuccessfulTransfer) {
  int deleted = 0, titles = 0;
  bool answer = false;
  services->execute = [&](std::string, std::string, std::function<void(bool)> done) {
    // Reads answer by reference at call time, so the same hook refuses the first press and accepts
    // the second.
    done(answer);
    return engine::Steps::Empty();
  };
  services->deleteChatFixedMessages = [&] { ++deleted; };
  services->moveToTitle = [&] { ++titles; };
  auto* p = Open(DataTransferIdInputPopup::Create());
  Fill(p, "1234567890", "abcdefgh");
  Press(p);
  EXPECT_EQ(deleted, 0) << "a wrong id or password keeps them";
  EXPECT_EQ(OpenTexts(), std::vector<std::string>{Localization::Get("DataTransferFaildTryInput")});
  // The failure popup must be gone before the second press, which has to reach the input popup's
  // own button. The fields are not filled again: what was typed has to survive a refusal.
  for (auto* s : engine::FindObjectsOfType<LudraSimplePopup>()) s->Close();
  w.Ticks(40);

  answer = true;
  Press(p);
  EXPECT_EQ(deleted, 1);
  EXPECT_TRUE(p->IsApiSuccess());
  for (auto* s : engine::FindObjectsOfType<LudraSimplePopup>()) EXPECT_TRUE(engine::testing::Tap(s->_okButton));
  w.Ticks(40);
  EXPECT_EQ(titles, 1);
}

// Counts popups that are active in the hierarchy, so one that still exists but is hidden does not
// count as shown.
template <class T>
int Count() {
  int n = 0;
  for (T* p : engine::FindObjectsOfType<T>())
    if (p->gameObject()->activeInHierarchy()) ++n;
  return n;
}

// Walks top popup, setting popup, login, check and state popup for each case. The last case has an
// issued ID although the login fails, so a missing state popup can be put down to the login alone.
TEST_F(DataTransfer, SettingTopLogsInChecksAndShowsTheState) {
  struct Case {
    bool loggedIn;
    std::optional<std::string> issued;
    bool stateShown;
    std::string idText, passwordText;
  } cases[] = {
      {true, std::string("1234567890"), true, "1234567890", Localization::Get("DataTransferPasswordSeted")},
      {true, std::nullopt, true, Localization::Get("DataTransferNotIssue"), Localization::Get("DataTransferNotSetting")},
      {false, std::string("1234567890"), false, "", ""},
  };
  for (const auto& c : cases) {
    std::vector<bool> logins;
    int checks = 0;
    // The hooks hold this round's locals by reference, so they are installed anew in each round
    // before a popup can call them.
    services->login = [&](bool titleMode, std::function<void(bool)> done) {
      logins.push_back(titleMode);
      done(c.loggedIn);
      return engine::Steps::Empty();
    };
    services->check = [&](std::function<void(std::optional<std::string>)> done) {
      ++checks;
      done(c.issued);
      return engine::Steps::Empty();
    };
    auto* top = Open(DataTransferTopPopup::Create(true));
    EXPECT_FALSE(top->_cautionPlatformButton->gameObject()->activeSelf());
    EXPECT_TRUE(engine::testing::Tap(top->_dataTransferSettingButton));
    w.Ticks(40);
    ASSERT_EQ(Count<DataTransferSettingTopPopup>(), 1);
    auto* setting = engine::FindObjectOfType<DataTransferSettingTopPopup>();
    EXPECT_TRUE(setting->IsTitleScreen) << "the top popup hands title mode on";
    EXPECT_TRUE(engine::testing::Tap(setting->_settingButtom));
    w.Ticks(40);
    EXPECT_EQ(logins, std::vector<bool>{true});
    EXPECT_EQ(checks, c.loggedIn ? 1 : 0) << "no check after a failed login";
    ASSERT_EQ(Count<DataTransferPasswordSettingPopup>(), c.stateShown ? 1 : 0);
    if (c.stateShown) {
      auto* state = engine::FindObjectOfType<DataTransferPasswordSettingPopup>();
      EXPECT_EQ(state->_idText->text(), c.idText);
      EXPECT_EQ(state->_passwordText->text(), c.passwordText);
      state->Close();
    }
    setting->Close();
    top->Close();
    w.Ticks(40);
  }
}

TEST_F(DataTransfer, TutorialPlayerCannotIssueButCanEnterAnId) {
  // Set before the popup is created, so its opening already sees a running tutorial. The text on
  // top then gives the reason for the closed button, while entering an ID stays possible.
  services->isTutorialPlaying = [] { return true; };
  auto* setting = Open(DataTransferSettingTopPopup::Create(false));
  EXPECT_FALSE(setting->_settingButtom->interactable());
  EXPECT_EQ(setting->_textTop->text(), Localization::Get("DataTransferTutorialNotClear"));
  EXPECT_TRUE(engine::testing::Tap(setting->_inputIdButtom));
  w.Ticks(40);
  EXPECT_EQ(Count<DataTransferIdInputPopup>(), 1);
}

TEST_F(DataTransfer, SuccessFromTheTitleReleasesTheFourPopupsBeneath) {
  services->execute = [](std::string, std::string, std::function<void(bool)> done) {
    done(true);
    return engine::Steps::Empty();
  };
  int titles = 0;
  services->moveToTitle = [&] { ++titles; };
  // Makes the support popup's entry open the top popup in title mode. The stack then grows to
  // support, top, setting and ID input, which are the four that RealseStack (4) covers once the
  // success popup is confirmed.
  TitleSupportPopup::SupportServices().openDataTransfer = [] { DataTransferTopPopup::Create(true); };
  Open(TitleSupportPopup::Create());
  TitleSupportPopup::SupportServices().openDataTransfer();
  w.Ticks(40);
  EXPECT_TRUE(engine::testing::Tap(engine::FindObjectOfType<DataTransferTopPopup>()->_dataTransferSettingButton));
  w.Ticks(40);
  EXPECT_TRUE(engine::testing::Tap(engine::FindObjectOfType<DataTransferSettingTopPopup>()->_inputIdButtom));
  w.Ticks(40);
  auto* input = engine::FindObjectOfType<DataTransferIdInputPopup>();
  ASSERT_NE(input, nullptr);
  Fill(input, "1234567890", "abcdefgh");
  Press(input);
  auto* success = engine::FindObjectOfType<LudraSimplePopup>();
  ASSERT_NE(success, nullptr);
  EXPECT_EQ(success->Text(), Localization::Get("DataTransferSuccessText"));
  EXPECT_TRUE(engine::testing::Tap(success->_okButton));
  // Twice the usual wait, since the success popup and the four beneath it all have to close.
  w.Ticks(80);
  EXPECT_EQ(titles, 1);
  EXPECT_EQ(Count<TitleSupportPopup>() + Count<DataTransferTopPopup>() + Count<DataTransferSettingTopPopup>() +
                Count<DataTransferIdInputPopup>() + Count<LudraSimplePopup>(),
            0);
}

}  // namespace
