/*
 * Checks the data link popups with the server requests replaced by hooks on DataLinkServices, so
 * each test decides the answer itself. The fixture registers the popup templates, fixes the clock
 * and keeps the services pointer. The popup tests then open a popup, fill or tap it, run 40 ticks
 * so that it can react, and read the texts of whatever is open. The expiry and platform name tests
 * call static functions and need no fixture.
 */
#include "client/boot/title/data_link_popups.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/core/log/logger_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/tap_test_util.h"

using namespace Ludra;

namespace {

// A fixed server time makes expiry texts repeatable. It leaves room below the int32_t limit of
// 2,147,483,647 for the offsets added here.
constexpr int32_t kNow = 1'800'000'000;

struct DataLink : ::testing::Test {
  engine::TestWorld w;
  DataLinkServices* services = nullptr;
  void SetUp() override {
    LudraLoggerManager::RegisterTemplate(Zel::Common::LoggerConfig{});
    Zel::UI::RegisterUiFrameworkTemplates();
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = LudraPopupStoringObject::PREFAB_PATH_NAME;
    RegisterDataLinkPopupTemplates();
    // The services are reset each engine run, so the hook is set again for each test.
    services = &DataLinkServices::Get();
    services->nowUnixTime = [] { return kNow; };
  }
  // Setup runs in the creation callback, so the texts and the button state are in place before
  // Open.
  QuarnDataLinkIdRegistTopPopup* Top(const std::optional<DataLinkIdValues>& v, bool justNow) {
    auto* p = LudraPopupManager::CreateOncePopup<QuarnDataLinkIdRegistTopPopup>(
        QuarnDataLinkIdRegistTopPopup::TemplatePath, [&](QuarnDataLinkIdRegistTopPopup* q) { q->Setup(v, justNow); });
    EXPECT_NE(p, nullptr);
    p->Open();
    w.Ticks(40);
    return p;
  }
  // The meaning of the two strings follows the popup: password and confirmation when registering,
  // ID and password when executing.
  void Fill(DataTransferInputPopupBase* p, const std::string& first, const std::string& second) {
    p->_firstField->SetText(first);
    p->_secondField->SetText(second);
  }
  // Comparing the whole list with one expected text also shows that no second message is open.
  std::vector<std::string> OpenTexts() {
    std::vector<std::string> out;
    for (auto* p : engine::FindObjectsOfType<LudraSimplePopup>()) out.push_back(p->Text());
    return out;
  }
};

// Whole hours are dropped: 3900 s is 1 h 5 min and gives 5, and 7200 s gives 0. An expiry 120 s in
// the past gives 0, not -2.
TEST(DataLinkExpiry, MinutesPartFromTheServersNow) {
  struct Case {
    int32_t offset, minutes;
  } cases[] = {{3600 + 5 * 60, 5}, {59 * 60 + 59, 59}, {2 * 3600, 0}, {-120, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(QuarnDataLinkIdRegistTopPopup::ExpiryMinutes(kNow + c.offset, kNow), c.minutes) << c.offset;
}

TEST(DataLinkOsNames, KnownPlatformsOnly) {
  EXPECT_FALSE(OsTypeNames::GetTypeName(static_cast<int32_t>(OSType::ANDROID)).empty());
  EXPECT_FALSE(OsTypeNames::GetTypeName(static_cast<int32_t>(OSType::QUARN)).empty());
  // The platform number arrives in the server's answer, so a value without a name must give an
  // empty string.
  for (int32_t v : {-1, 0, 3, 7, 99}) EXPECT_EQ(OsTypeNames::GetTypeName(v), "") << v;
}

TEST_F(DataLink, RegistTopByStatusAndDailyLimit) {
  const std::string close = Localization::Get("SimplePopupTextBtn_Close");
  const std::string re = Localization::Get("QuarnDataLink_RegistReRegistButtonTitle");
  const std::string notRegist = Localization::Get("QuarnDataLink_RegistNotRegistButtonTitle");
  // The button depends on status and daily count together. Status 0 offers registering again at 1
  // of 3 but only closing at 3 of 3; status 3 only closes although 0 of 3 are used, and shows no
  // ID. Statuses 1 and 2 replace the ID passed in with the "not registered" text.
  struct Case {
    int32_t status, count, limit;
    bool canRegist;
    std::string button, id;
  } cases[] = {
      {0, 1, 3, true, re, "ABCDE12345"},
      {0, 3, 3, false, close, "ABCDE12345"},
      {1, 0, 3, true, notRegist, Localization::Get("QuarnDataLink_RegistNotRegistId")},
      {2, 3, 3, false, close, Localization::Get("QuarnDataLink_RegistNotRegistId")},
      {3, 0, 3, false, close, ""},
  };
  for (const auto& c : cases) {
    // The values follow the member order of DataLinkIdValues, so a reordered struct would break
    // this line.
    DataLinkIdValues v{c.status, "ABCDE12345", "registered", c.count, c.limit, kNow + 3900};
    auto* p = Top(v, false);
    EXPECT_EQ(p->CanRegistDataLinkId(), c.canRegist) << c.status << " " << c.count;
    EXPECT_EQ(p->_buttonText->text(), c.button) << c.status << " " << c.count;
    EXPECT_EQ(p->_idText->text(), c.id) << c.status;
    // The expiry is 3900 s ahead, so the minutes part is 3900 - 3600 = 300 s, or 5. The message
    // holds more than that, hence the search for a part.
    if (c.status == 0) {
      EXPECT_NE(p->_messeageText->text().find(Localization::Format("QuarnDataLink_ExpirationDateFormat", 5)), std::string::npos);
    }
    // The tap may destroy the popup; the Ref can be asked afterwards whether it is still there,
    // which the raw pointer cannot.
    engine::Ref<QuarnDataLinkIdRegistTopPopup> ref = p;
    EXPECT_TRUE(engine::testing::Tap(p->_button));
    w.Ticks(40);
    if (!c.canRegist) {
      EXPECT_TRUE(!ref.get() || !ref->IsPopupActive()) << "a close-only button closes: " << c.status;
    }
    EXPECT_EQ(engine::FindObjectOfType<QuarnDataLinkIdRegistInputPopup>() != nullptr, c.canRegist);
    // An input popup left open would be found by the next row's search. The top popup is closed
    // here only if its button did not already close it.
    for (auto* in : engine::FindObjectsOfType<QuarnDataLinkIdRegistInputPopup>()) in->Close();
    if (c.canRegist) p->Close();
    w.Ticks(40);
  }
}

TEST_F(DataLink, RegistShowsAsterisksOfWhatWasTypedNeverTheEcho) {
  int requests = 0;
  // The hook answers at once through done and returns empty steps, so the result is there before
  // any further tick.
  services->regist = [&](std::string, std::string, std::function<void(std::optional<DataLinkIdValues>)> done) {
    ++requests;
    DataLinkIdValues v;
    v.datalinkId = "ABCDE12345";
    v.passwordText = "echoed-secret";  // what a careless answer might carry
    v.publishCountByDay = 1;
    v.publishLimitByDay = 3;
    v.expireTime = kNow + 600;
    done(v);
    return engine::Steps::Empty();
  };
  auto* input = QuarnDataLinkIdRegistInputPopup::Create();
  w.Ticks(40);
  // Seven matching characters enable the button, yet the check made on the tap refuses them: an
  // error shows and no request goes out. Ten characters pass the same way through.
  Fill(input, "abcdefg", "abcdefg");
  EXPECT_TRUE(input->_button->interactable()) << "a change of the fields runs the gate";
  EXPECT_TRUE(engine::testing::Tap(input->_button));
  w.Ticks(40);
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(OpenTexts(), std::vector<std::string>{Localization::Get("QuarnDataLink_RegistSettingErrorBody")});
  for (auto* s : engine::FindObjectsOfType<LudraSimplePopup>()) s->Close();
  w.Ticks(40);
  Fill(input, "abcdefghij", "abcdefghij");
  EXPECT_TRUE(engine::testing::Tap(input->_button));
  w.Ticks(40);
  ASSERT_EQ(requests, 1);
  QuarnDataLinkIdRegistTopPopup* top = nullptr;
  // The search can also return popups that are not active, so the one on screen is picked.
  for (auto* p : engine::FindObjectsOfType<QuarnDataLinkIdRegistTopPopup>())
    if (p->gameObject()->activeInHierarchy()) top = p;
  ASSERT_NE(top, nullptr);
  // Ten typed characters give ten asterisks. The echoed text has 13 characters, so a mask built
  // from its length would fail too.
  std::string mask;
  for (int i = 0; i < 10; ++i) mask += Localization::Get("asterisk");
  EXPECT_EQ(top->_passText->text(), mask);
  EXPECT_EQ(top->_idText->text(), "ABCDE12345");
  // The answer left checkStatus at -1, yet with 1 of 3 used the popup offers registering again.
  EXPECT_EQ(top->_buttonText->text(), Localization::Get("QuarnDataLink_RegistReRegistButtonTitle"));
}

TEST_F(DataLink, ExecuteFailureNamesTheCodeAndSuccessMovesToTheTitle) {
  int32_t code = 5507;
  int titles = 0;
  // The hook reads code by reference, so setting it to 0 later turns the same hook from failure to
  // success.
  services->execute = [&](std::string, std::string, std::function<void(bool, int32_t)> done) {
    done(code == 0, code);
    return engine::Steps::Empty();
  };
  services->moveToTitle = [&] { ++titles; };
  auto* p = QuarnDataLinkExecutePopup::Create();
  w.Ticks(40);
  Fill(p, "ABCDE12345", "abcdefgh");
  EXPECT_TRUE(engine::testing::Tap(p->_button));
  w.Ticks(40);
  EXPECT_EQ(OpenTexts(),
            std::vector<std::string>{Localization::Get("QuarnDataLink_ExecuteFaildCodeExpiredPopupBody") + "(5507)"});
  for (auto* s : engine::FindObjectsOfType<LudraSimplePopup>()) s->Close();
  w.Ticks(40);
  EXPECT_TRUE(p->gameObject()->activeInHierarchy()) << "the input shows again";
  code = 0;
  // The fields are not filled again: the input must have kept ID and password through the failure
  // for this tap to work.
  EXPECT_TRUE(engine::testing::Tap(p->_button));
  w.Ticks(40);
  for (auto* s : engine::FindObjectsOfType<LudraSimplePopup>()) EXPECT_TRUE(engine::testing::Tap(s->_okButton));
  w.Ticks(40);
  // Counted over both attempts, so a move to the title after the failure would make it two.
  EXPECT_EQ(titles, 1);
}

}  // namespace
