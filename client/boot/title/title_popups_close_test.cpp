// Every popup of the title can be left by a control the player reaches: its close button, which
// the back key and a tap beside it answer to as well; the terms questions only by their own
// answers. And the transfer's and the data link's input popups show their captions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/boot/purchase/ludra_iap_manager.h"
#include "client/boot/title/data_link_popups.h"
#include "client/boot/title/data_transfer_popups.h"
#include "client/boot/title/platform_link_popups.h"
#include "client/boot/title/player_name_popup.h"
#include "client/boot/title/terms_popups.h"
#include "client/boot/title/title_support_popup.h"
#include "client/core/log/localization.h"
#include "client/core/log/logger_manager.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;

// Drives real popups through a test world: each test opens them, advances the world by ticks, then
// looks at whether the popup still stands, what was answered or which texts it shows. The fixture
// registers the templates first, because OpenPopup creates popups by template path alone. Opening
// and closing take ticks, so state is read only after a wait. The tests detect a closed popup by
// its engine::Ref turning false, so they hold Refs rather than raw pointers across ticks.
struct TitlePopupsClose : ::testing::Test {
  engine::TestWorld w;
  void SetUp() override {
    LudraLoggerManager::RegisterTemplate(Zel::Common::LoggerConfig{});
    Zel::UI::RegisterUiFrameworkTemplates();
    // The base class's path is overwritten through the returned reference, pointing it at this
    // game's own storing object; it is set here before a test creates its first popup.
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = LudraPopupStoringObject::PREFAB_PATH_NAME;
    Popups::RegisterCommonPopupTemplates();
    RegisterTitleSupportPopupTemplate();
    RegisterDataTransferPopupTemplates();
    RegisterDataLinkPopupTemplates();
    RegisterPlatformLinkPopupTemplates();
    RegisterPlayerNameEditPopupTemplate();
    RegisterTermsPopupTemplates();
  }
  // Returns the popup once it has had 40 ticks to reach Active. The checks are EXPECT because
  // gtest's ASSERT macros return without a value and so cannot stand in a function that returns
  // one; a failed creation therefore still returns, with an empty Ref, and callers must test it
  // before use.
  engine::Ref<LudraPopupBase> OpenPopup(const std::string& path) {
    engine::Ref<LudraPopupBase> popup = LudraPopupManager::CreateOncePopup<LudraPopupBase>(path);
    EXPECT_TRUE(popup) << path;
    if (popup) popup->Open();
    w.Ticks(40);
    EXPECT_TRUE(popup && popup->CurrentState() == PopupState::Active) << path;
    return popup;
  }
};

// Each path here must have its template registered in SetUp and a close button in its layout. The
// three terms questions are left out because they are expected to have none; they have their own
// test below.
const char* const kClosablePopups[] = {TitleSupportPopup::TemplatePath,
                                       DataTransferTopPopup::TemplatePath,
                                       DataTransferSettingTopPopup::TemplatePath,
                                       DataTransferPasswordSettingPopup::TemplatePath,
                                       DataTransferPasswordInputPopup::TemplatePath,
                                       DataTransferIdInputPopup::TemplatePath,
                                       DataTransferPlatformNoLinkPopup::TemplatePath,
                                       DataTransferPlatformLinkConfirmPopup::TemplatePath,
                                       DataTransferPlatformLinkingPopup::TemplatePath,
                                       DataTransferLinkResetPopup::TemplatePath,
                                       DataLinkIdRegistSelectPopup::TemplatePath,
                                       DataLinkIdUnregistPopup::TemplatePath,
                                       QuarnDataLinkIdRegistTopPopup::TemplatePath,
                                       QuarnDataLinkIdRegistInputPopup::TemplatePath,
                                       QuarnDataLinkExecutePopup::TemplatePath,
                                       PlayerNameEditPopup::TemplatePath,
                                       AgeConfirmPopup::kPrefabPath};

TEST_F(TitlePopupsClose, EachPopupClosesByItsCloseButtonAndByTheBackKey) {
  for (const char* path : kClosablePopups) {
    SCOPED_TRACE(path);
    engine::Ref<LudraPopupBase> tapped = OpenPopup(path);
    ASSERT_TRUE(tapped);
    // Checked before the tap, so a layout without the button stops the test here instead of
    // handing the tap a missing target.
    ASSERT_TRUE(tapped->IsCloseButtonExist());
    EXPECT_TRUE(engine::testing::Tap(tapped->_closeButton));
    w.Ticks(60);
    EXPECT_FALSE(tapped) << "the close button left it open";

    // The first instance is gone by now, so the back key gets a fresh one of the same path.
    engine::Ref<LudraPopupBase> backed = OpenPopup(path);
    ASSERT_TRUE(backed);
    backed->AndroidBack();
    w.Ticks(60);
    EXPECT_FALSE(backed) << "the back key left it open";
  }
}

// Their callers read the way they close as the answer: they have no close button, and the back
// key leaves them standing.
TEST_F(TitlePopupsClose, TermsQuestionsCloseOnlyByTheirAnswers) {
  for (const char* path : {TermsServiceAgreeConfirmPopup::kPrefabPath, TermsServiceAgreeConfirmEnPopup::kPrefabPath,
                           TermsServiceUpdatedAgreeConfirmEnPopup::kPrefabPath}) {
    SCOPED_TRACE(path);
    engine::Ref<LudraPopupBase> popup = OpenPopup(path);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->IsCloseButtonExist());
    popup->AndroidBack();
    w.Ticks(60);
    // Being alive is not enough: a popup that had begun to close could still exist, so the state
    // must be Active too. The ASSERT protects the dereference that follows.
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->CurrentState(), PopupState::Active);
    // Neither control closes this popup, so it is removed directly before the next path opens.
    popup->DestroyPopup();
    w.Ticks(2);
  }
}

// A purchase's age question closed without a choice answers none: the purchase stops there.
TEST_F(TitlePopupsClose, TheAgeQuestionClosedWithoutAChoiceAnswersNone) {
  InstallTitlePurchaseHooks();
  std::vector<int32_t> answers;
  // AgeConfirm() yields the installed hook, which is called at once with the answer callback. The
  // callback holds `answers` by reference, so the popup must be done with it before the test
  // returns.
  LudraIAPManagerHooks::AgeConfirm()([&](int32_t age) { answers.push_back(age); });
  w.Ticks(40);
  auto popups = engine::FindObjectsOfType<AgeConfirmPopup>();
  // Guards popups[0] below, and shows that one request opened one popup.
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_TRUE(engine::testing::Tap(popups[0]->_closeButton));
  w.Ticks(60);
  EXPECT_TRUE(engine::FindObjectsOfType<AgeConfirmPopup>().empty());
  // Comparing the whole vector checks the count as well as the value: no answer, or AgeTypeNone
  // given twice, fails just as a wrong age would.
  EXPECT_EQ(answers, std::vector<int32_t>{LudraIAPManager::AgeTypeNone});
}

// Texts are their keys here (no text table is loaded); the data link's name the PC store's.
TEST_F(TitlePopupsClose, InputPopupsShowTheirTitlesCaptionsAndButtonLabel) {
  auto Get = [](const char* key) { return Localization::Get(key); };
  const std::string pc = Get("DataLink_RegistOSTypePC"), pcKind = Get("DataLink_RegistOSTypePCKind");
  // The order of `texts` must match the order in which the loop below gathers the widgets, since
  // the two lists are compared position by position.
  struct Case {
    const char* path;
    std::vector<std::string> texts;  // title, caution, first and second caption, button
  } cases[] = {
      {DataTransferPasswordInputPopup::TemplatePath,
       {Get("DataTransferSetting"), Get("DataTransferPasswordInputPopupCaution"), Get("DataTransferPopupPassTitle"),
        Get("DataTransferConfirm"), Get("ConfirmText")}},
      {DataTransferIdInputPopup::TemplatePath,
       {Get("DataTransferInputIdTitle"), Get("DataTransferInputConfirm"), Get("DataTransferPopupIdTitle"),
        Get("DataTransferPopupPassTitle"), Get("SimplePopupTextBtn_Yes")}},
      {QuarnDataLinkIdRegistInputPopup::TemplatePath,
       {Localization::Format("QuarnDataLink_RegistInputPassTitle", pc), Get("QuarnDataLink_RegistInputCaution"),
        Get("QuarnDataLink_RegistInputPassLabel"), Get("QuarnDataLink_RegistInputPassConfirm"), Get("ConfirmText")}},
      {QuarnDataLinkExecutePopup::TemplatePath,
       {Localization::Format("QuarnDataLink_ExecutePopupTitle", pc),
        Localization::Format("QuarnDataLink_PCExecutePopupBody", pcKind), Get("QuarnDataLink_ExecutePopupIdFieldTitle"),
        Get("QuarnDataLink_ExecutePopupPassFieldTitle"), Get("SimplePopupTextBtn_Yes")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::Ref<LudraPopupBase> popup = OpenPopup(c.path);
    // OpenPopup returns the common base, while the caption fields belong to the input popup base;
    // a path of another kind gives null and ends the test.
    auto* input = dynamic_cast<DataTransferInputPopupBase*>(popup.get());
    ASSERT_NE(input, nullptr);
    std::vector<std::string> shown;
    // An unset reference is recorded as "(none)", so a missing widget appears as a mismatch at its
    // own position rather than as a null dereference.
    for (engine::Ref<engine::Text>* t :
         {&input->_titleText, &input->_text, &input->_firstTitleText, &input->_secondTitleText, &input->_buttonText})
      shown.push_back(*t ? (*t)->text() : std::string("(none)"));
    EXPECT_EQ(shown, c.texts);
    popup->DestroyPopup();
    w.Ticks(2);
  }
}

}  // namespace
}  // namespace Ludra
