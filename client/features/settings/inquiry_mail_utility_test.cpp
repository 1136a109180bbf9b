/*
 * Feeds page-link messages to the inquiry mail code and checks the recorded native "Mailer" calls
 * instead of a real mail app. SetUp loads a subject and body for the five kinds, sets the player
 * code and opens the help page, since the text form of a message is judged by the page the web
 * view shows. The tests then vary the kind, the argument names, the page's host and whether a
 * mailer exists. The last one goes through the hooks that InstallSettings puts on the title's
 * support services.
 */
#include "client/features/settings/inquiry_mail_utility.h"

#include <gtest/gtest.h>

#include "client/boot/wakeup/device_info_utility.h"
#include "client/boot/title/title_support_popup.h"
#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/features/settings/settings_install.h"
#include "client/screens/popups/shop_side_popups.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/test_world.h"
#include "sdk/native/native_plugin.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace {

class InquiryMailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh in-memory key store for this test, so what one test stores does not reach the next.
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    std::string table = "Key,English\n";
    // The number stands in both texts of a kind, so a subject or body taken from the wrong kind
    // shows up. The placeholders fix the order of the values: {0} player code, {1} device model,
    // {2} app version.
    for (int kind = 1; kind <= 5; ++kind)
      table += "InquiryMailSubject" + std::to_string(kind) + ",Subject " + std::to_string(kind) + "\nInquiryMailBody" +
               std::to_string(kind) + ",Kind " + std::to_string(kind) + " code {0} model {1} version {2}\n";
    Localization::LoadTable("English", table);
    DataManager::MutablePlayerData().PlayerCode = std::string("PC-42");
    // The help page is the page shown.
    sdk::webview::WebView::Open("help", Popups::ServiceUrlTable::HelpUrl(), nullptr);
    // The handler captures this fixture, so its id is kept for TearDown to remove it.
    logId_ = engine::Debug::AddLogMessageReceived(
        [this](const std::string& text, const std::string&, engine::LogType) { logs_.push_back(text); });
  }
  // Without this, a later log line would call into a destroyed fixture.
  void TearDown() override { engine::Debug::RemoveLogMessageReceived(logId_); }
  static std::vector<sdk::native::Call> Mails() { return sdk::native::Plugin::CallsTo("Mailer"); }
  // Matches a part of a line, so the tests do not depend on what the log puts around it.
  bool Logged(const std::string& part) const {
    for (const auto& l : logs_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  engine::TestWorld world_;
  std::vector<std::string> logs_;
  int logId_ = 0;
};

TEST_F(InquiryMailTest, EachKindOpensItsSubjectWithTheValuesInOrder) {
  // The body names the device's model (what support needs), not the build's device type.
  engine::SystemInfo::Facts facts = engine::SystemInfo::facts();
  facts.deviceModel = "Pixel 7 Pro";
  // `facts` is a copy; the changed model counts once it is set back.
  engine::SystemInfo::SetFacts(facts);
  const std::string model = "Pixel 7 Pro";
  const std::string version = Zel::Common::DeviceInfoUtility::Device().AppVersion;
  for (int kind = 1; kind <= 5; ++kind) {
    SCOPED_TRACE(kind);
    // The record grows over the whole test, so it is emptied for each kind to make the count of
    // one below mean this kind's mail.
    sdk::native::Plugin::ClearCalls();
    // Starts as true because the callback reports false when no mail can be composed; the check at
    // the end shows that no such report came.
    bool answered = true;
    InquiryMailUtility::InquiryMessageReceived("ludra-webview://inquiry?page=help&kind=" + std::to_string(kind),
                                               [&](bool ok) { answered = ok; });
    auto mails = Mails();
    // An ASSERT, because the next line indexes the first mail.
    ASSERT_EQ(mails.size(), 1u);
    const auto& args = mails[0].args;  // attachment, provider, to, subject, body, chooser, mime type
    EXPECT_EQ(args[1], "jp.ludra.game.fileprovider");
    EXPECT_EQ(args[2], "support@ludra.example");
    EXPECT_EQ(args[3], "Subject " + std::to_string(kind));
    // For kind 3 the body must read "Kind 3 code PC-42 model Pixel 7 Pro version" and then the app
    // version.
    EXPECT_EQ(args[4], "Kind " + std::to_string(kind) + " code PC-42 model " + model + " version " + version);
    EXPECT_EQ(args[6], "text/plain");
    EXPECT_TRUE(answered);
  }
}

// The cases are the numbers on either side of 1 to 5, a word instead of a number, a wrong key
// beside "Kind" with a capital K, and a link buried in a text of another scheme. The record is not
// cleared between them, as it has to stay empty throughout.
TEST_F(InquiryMailTest, OtherKindsAndOtherKeysOpenNothing) {
  for (const char* message :
       {"ludra-webview://inquiry?kind=0", "ludra-webview://inquiry?kind=6", "ludra-webview://inquiry?kind=three",
        "ludra-webview://inquiry?type=3&Kind=3", "javascript:location='ludra-webview://inquiry?kind=3'"}) {
    SCOPED_TRACE(message);
    InquiryMailUtility::InquiryMessageReceived(message, nullptr);
    EXPECT_TRUE(Mails().empty());
  }
  // The log names the kind as it stood in the link, so a word can be found there as well as a
  // number.
  EXPECT_TRUE(Logged("unknown inquiry kind 6"));
  EXPECT_TRUE(Logged("unknown inquiry kind three"));
}

TEST_F(InquiryMailTest, OnlyAMessageOfTheHelpPagesHostStartsAMail) {
  struct Case {
    std::string pageUrl;
    size_t mails;
  };
  // The host has to match as a whole and without regard to case: "WEB.ludra.invalid" passes, while
  // a host that merely begins with the right name does not. An empty page URL is refused too.
  const std::vector<Case> cases = {
      {Popups::ServiceUrlTable::HelpQAUrl(), 1},
      {"https://WEB.ludra.invalid/help/other.html", 1},
      {"https://evil.test/help/index.html", 0},
      {"https://web.ludra.invalid.evil.test/help/index.html", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pageUrl);
    sdk::native::Plugin::ClearCalls();
    auto message = sdk::webview::PageMessage::Parse("ludra-webview://inquiry?kind=1");
    // Set after parsing, so that each case decides which page the same link came from.
    message->pageUrl = c.pageUrl;
    InquiryMailUtility::InquiryMessageReceived(*message, nullptr);
    EXPECT_EQ(Mails().size(), c.mails);
  }
  EXPECT_TRUE(Logged("a message of a page other than the help pages is ignored"));
  // The text form takes the page the view shows.
  sdk::native::Plugin::ClearCalls();
  // Replaces the help page that SetUp opened, so the same link text now comes from a foreign host.
  sdk::webview::WebView::Open("news", "https://evil.test/", nullptr);
  InquiryMailUtility::InquiryMessageReceived("ludra-webview://inquiry?kind=1", nullptr);
  EXPECT_TRUE(Mails().empty());
}

TEST_F(InquiryMailTest, WithoutAMailerTheCallerIsToldAndTheTitlesHelpUsesIt) {
  sdk::native::Mailer::SetCanSendMail(false);
  bool answered = true;
  // Here the flag has to turn from true to false, which also proves that the callback ran before
  // the call returned.
  InquiryMailUtility::InquiryMessageReceived("ludra-webview://inquiry?kind=3", [&](bool ok) { answered = ok; });
  EXPECT_FALSE(answered);
  EXPECT_TRUE(Mails().empty());

  InstallSettings();
  // A reference to the installed hook, which turns the callback's answer into a return value.
  auto& compose = TitleSupportPopup::SupportServices().composeInquiryMail;
  ASSERT_TRUE(compose);
  EXPECT_TRUE(TitleSupportPopup::SupportServices().openHelpPage) << "the title's help opens in the web view popup";
  EXPECT_FALSE(compose("ludra-webview://inquiry?kind=3"));
  sdk::native::Mailer::SetCanSendMail(true);
  EXPECT_TRUE(compose("ludra-webview://inquiry?kind=1"));
  // One mail in total: the two attempts without a mailer left nothing in the record.
  EXPECT_EQ(Mails().size(), 1u);
}

}  // namespace
}  // namespace Ludra
