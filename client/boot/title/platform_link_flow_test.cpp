// The platform account link against the loopback server, through the real requests and the
// platform's game services stand-in: sign-in, the link check deciding the popup, link, release,
// the move of another player's link, and the restore of a linked account on a fresh device.
#include <gtest/gtest.h>

#include "client/boot/testing/data_transfer_flow_test_support.h"
#include "client/boot/title/data_transfer_popups.h"
#include "client/boot/title/platform_link_popups.h"
#include "client/boot/title/title_support_popup.h"
#include "client/core/log/localization.h"
#include "client/core/log/logger_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/test_world.h"
#include "sdk/gameservices/game_services.h"
#include "testserver/endpoint_answers.h"
#include "testserver/inherit_link_answers.h"
#include "testserver/tick_until.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using sdk::gameservices::GameServices;
using SimplePopup = Popups::LudraSimplePopup;

// Each test starts as player "1" with client ID "client-1" on the device, and compares the stored
// account with these values to tell whether a flow changed it. The loopback server, the world and
// the waiting helpers come from the base class.
class PlatformLinkFlow : public transfer_flow::AccountPopupScenario {
 protected:
  void SetUp() override {
    Start(kPersonalKey);
    transfer_flow::SetStoredPlayer("client-1", "1");
    // The returned account state is handed on to the link answers, so both groups of endpoints
    // work on the same players. This is how a name set through /profile/playername can turn up in
    // the answer to a link check.
    accounts = testserver::InstallEndpointAnswers(server);
    testserver::InstallInheritLinkAnswers(server, accounts);
    LudraLoggerManager::RegisterTemplate(Zel::Common::LoggerConfig{});
    Zel::UI::RegisterUiFrameworkTemplates();
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = LudraPopupStoringObject::PREFAB_PATH_NAME;
    Popups::RegisterCommonPopupTemplates();
    RegisterDataTransferPopupTemplates();
    RegisterPlatformLinkPopupTemplates();
    // Counts the moves to the title in place of making them, so a test can tell exactly when the
    // move happens and that a mere link causes none.
    DataTransferServices::Get().moveToTitle = [this] { ++titleMoves; };
    // WaitSimple recognizes a popup by its title text, so the titles that the tests wait for have
    // to be loaded and must differ from each other. A new flow that waits for another title needs
    // its key added here.
    transfer_flow::LoadKeyTexts({"ConfirmText",
                                 "DataTransferPlatformLinkFaildTitle",
                                 "DataTransferPlatformLinkFailedTextForGooglePlay",
                                 "DataTransferPlatformLinkSuccessTextForGooglePlay",
                                 "DataTransferPlatformLinkSuccessTextForGooglePlayMoveTitle",
                                 "DataTransferPlatformLinkSuccessTitle",
                                 "DataTransferPlatformNoLinkPopupButtonTextForAndroid",
                                 "DataTransferPlatformNoLinkPopupTextBottomForGooglePlay",
                                 "DataTransferPlatformNoLinkPopupTextTopForGooglePlay",
                                 "DataTransferPlatformNoLinkPopupTitleForGooglePlay",
                                 "DataTransferPlatformNoLinkRestorePopupButtonTextForAndroid",
                                 "DataTransferPlatformNoLinkRestorePopupTextBottom",
                                 "DataTransferPlatformNoLinkRestorePopupTextTop",
                                 "DataTransferPlatformPlatformLinkConfirmButtonText",
                                 "DataTransferPlatformPlatformLinkConfirmTextBottom",
                                 "DataTransferPlatformPlatformLinkConfirmTextTopForGooglePlay",
                                 "DataTransferPlatformPlatformLinkConfirmTitle",
                                 "DataTransferPlatformPlatformLinkDeleteDataConfirm",
                                 "DataTransferPlatformPlatformLinkReleaseButtonTextForGooglePlay",
                                 "DataTransferPlatformPlatformLinkReleaseCompleteForGooglePlay",
                                 "DataTransferPlatformPlatformLinkReleaseCompleteTitle",
                                 "DataTransferPlatformPlatformLinkReleaseConfirmCheckForGooglePlay",
                                 "DataTransferPlatformPlatformLinkReleaseConfirmForGooglePlay",
                                 "DataTransferPlatformPlatformLinkReleaseConfirmTitle",
                                 "DataTransferPlatformRestoreConfirmButtonText",
                                 "DataTransferPlatformRestoreConfirmTextBottom",
                                 "DataTransferPlatformRestoreConfirmTextTop",
                                 "DataTransferPlatformRestoreConfirmTitle",
                                 "DataTransferPlatformRestoreDeleteDataConfirm",
                                 "DataTransferRestoreFaildTitle",
                                 "DataTransferRestoreFailed",
                                 "DataTransferRestoreSuccess",
                                 "DataTransferRestoreSuccessTitle",
                                 "DataTransferSearchFailedRestorePopupText",
                                 "DataTransferSearchFailedRestorePopupTitle",
                                 "PlatformGametServicesErrorTextForGooglePlay",
                                 "PlatformGametServicesErrorTitleText"});
  }

  // Waits for the title and not just for a simple popup, because in several flows one simple popup
  // follows another: the question is still there when the result is due. After a timeout the
  // failure is recorded and the last popup seen is returned, which may be null or have a different
  // title.
  SimplePopup* WaitSimple(const std::string& titleKey) {
    SimplePopup* found = nullptr;
    EXPECT_TRUE(RunUntil([&] {
      found = Shown<SimplePopup>();
      return found && found->TitleText() == Localization::Get(titleKey);
    })) << titleKey;
    return found;
  }
  // Presses OK of the simple popup on top and waits until it is gone.
  void PressOk(SimplePopup* p) {
    ASSERT_NE(p, nullptr);
    // Held by Ref because closing may destroy the popup while the wait still asks about it. A
    // cleared reference and an inactive popup both count as gone.
    engine::Ref<SimplePopup> ref = p;
    EXPECT_TRUE(engine::testing::Tap(p->_okButton));
    ASSERT_TRUE(RunUntil([&] { return !ref.get() || !ref->IsPopupActive(); }));
  }
  // The top popup keeps its platform button hidden, so no tap reaches it: the flows start at the
  // button's handler, and every later step taps.
  static void StartAtThePlatformButtonsHandler(DataTransferTopPopup* top) {
    EXPECT_FALSE(top->_cautionPlatformButton->gameObject()->activeSelf());
    top->OnCautionPlatformButtonClicked();
  }
  // With titleMode true the platform button leads to restoring a linked account; with false it
  // leads to linking the current player. The wait makes sure the popup is active before a test
  // goes on.
  DataTransferTopPopup* OpenTop(bool titleMode) {
    auto* top = DataTransferTopPopup::Create(titleMode);
    EXPECT_TRUE(RunUntil([&] { return top->IsPopupActive(); }));
    return top;
  }
  // A server-side change made by another device's player.
  void OtherDevice(const std::string& path, boost::json::object body, const std::string& player) {
    // Calls the endpoint's handler directly with a session built for the other player, so the
    // client under test takes no part and its own session stays as it is. The handler's Code must
    // be 0, or the test would go on without the state it needs.
    testserver::ApiCall call;
    call.path = path;
    call.body = std::move(body);
    call.session = testserver::SessionInfo{"other", "key", "salt", player, ""};
    call.server = &server;
    ASSERT_EQ(server.Handler(path)(call).info.at("Code").to_number<int64_t>(), 0) << path;
  }
  // Joins every log line into one text, so a test can search the whole log for something that must
  // not be in it.
  std::string Logs() const {
    std::string all;
    for (const auto& line : world->logs()) all += line.text + "\n";
    return all;
  }

  static constexpr const char* kPersonalKey = "PersonalKey-0003";
  std::shared_ptr<testserver::EndpointAnswerState> accounts;
  int titleMoves = 0;
};

// The result popups of the platform link and of the data link's execution take their texts from
// the built-in table, in both languages: none of them opens empty.
TEST(PlatformLinkTexts, TheLinkAndDataLinkResultsHaveTheirTextsInTheBuiltInTable) {
  // This test stays outside the fixture, whose LoadKeyTexts supplies texts of its own. Here they
  // have to come from Localization::Load alone, with a new world for each language.
  const char* keys[] = {"DataTransferPlatformLinkSuccessTitle",
                        "DataTransferPlatformLinkSuccessTextForGooglePlay",
                        "DataTransferPlatformLinkSuccessTextForGooglePlayMoveTitle",
                        "DataTransferPlatformLinkFaildTitle",
                        "DataTransferPlatformLinkFailedTextForGooglePlay",
                        "DataTransferPlatformPlatformLinkReleaseCompleteTitle",
                        "DataTransferPlatformPlatformLinkReleaseCompleteForGooglePlay",
                        "DataTransferRestoreSuccessTitle",
                        "DataTransferRestoreSuccess",
                        "DataTransferRestoreFaildTitle",
                        "DataTransferRestoreFailed",
                        "DataTransferSearchFailedRestorePopupTitle",
                        "DataTransferSearchFailedRestorePopupText",
                        "QuarnDataLink_ExecuteFaildPopupBody",
                        "QuarnDataLink_ExecuteFaildAlreadyLinkedPopupBody",
                        "QuarnDataLink_ExecuteFaildCodeExpiredPopupBody",
                        "QuarnDataLink_ExecuteFaildMissMatchOsTypePopupBody"};
  for (const char* language : {"Japanese", "English"}) {
    engine::TestWorld world;
    Localization::Load(language);
    for (const char* key : keys) EXPECT_FALSE(Localization::Get(key).empty()) << language << " " << key;
  }
}

TEST_F(PlatformLinkFlow, SignInFailureShowsItsPopupAndSendsNothing) {
  // No platform user means that the sign-in itself fails, before there is anyone whose link could
  // be checked.
  GameServices::SetPlatformUser(std::nullopt);
  auto* top = OpenTop(false);
  StartAtThePlatformButtonsHandler(top);
  // Asked with no tick in between, so the modal has to be up as soon as the button's handler
  // returns. By the time the error popup shows it must be down again, since it would block the
  // popup's OK button.
  EXPECT_TRUE(
      LudraModalManager::Instance()->IsActiveModalFromModalType(static_cast<int32_t>(ExtensionModalType::GameServiceAuth)))
      << "the sign-in blocks input while it runs";
  SimplePopup* error = WaitSimple("PlatformGametServicesErrorTitleText");
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->Text(), Localization::Get("PlatformGametServicesErrorTextForGooglePlay"));
  EXPECT_FALSE(
      LudraModalManager::Instance()->IsActiveModalFromModalType(static_cast<int32_t>(ExtensionModalType::GameServiceAuth)));
  EXPECT_EQ(Sent("/inherit/link/check"), 0u);
  EXPECT_EQ(Shown<DataTransferPlatformNoLinkPopup>(), nullptr);
}

// Goes through the same top popup three times: the first check finds no link and leads to the
// offer, the second finds this player's link and leads to the release, and the third finds none
// again. Each popup shown is therefore decided by the server's state and not by anything
// remembered on the device.
TEST_F(PlatformLinkFlow, LinkThenReleaseAsTheCheckDecides) {
  GameServices::SetPlatformUser("g-alice");
  auto* top = OpenTop(false);
  // The top popup has to survive both round trips. The Ref lets the waits notice if it were
  // destroyed, where the plain pointer could not.
  engine::Ref<DataTransferTopPopup> topRef = top;

  StartAtThePlatformButtonsHandler(top);
  auto* offer = WaitShown<DataTransferPlatformNoLinkPopup>();
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(offer->IsRestore());
  EXPECT_FALSE(offer->IsOtherLinked);
  // The check is waited for as well as the popup, so that the single request is known to have
  // arrived before the offer is tapped.
  EXPECT_TRUE(RunUntil([&] { return Sent("/inherit/link/check") == 1; }));
  EXPECT_TRUE(engine::testing::Tap(offer->_linkButtom));
  // A second tap at once lands where the button lies, whether or not the request's modal layer
  // is up yet (waiting for the layer to go would wait for the answer).
  engine::InputSimulator::Tap(offer->_linkButtom->gameObject());
  PressOk(WaitSimple("DataTransferPlatformLinkSuccessTitle"));
  ASSERT_TRUE(RunUntil([&] { return topRef.get() && topRef->IsPopupActive(); })) << "back to the top popup";
  EXPECT_EQ(Shown<DataTransferPlatformNoLinkPopup>(), nullptr) << "the offer was released";

  // Signed in already: straight to the check, which now finds this player.
  const size_t signIns = GameServices::Records().size();
  StartAtThePlatformButtonsHandler(top);
  auto* linking = WaitShown<DataTransferPlatformLinkingPopup>();
  ASSERT_NE(linking, nullptr);
  // Looks only at the records added since the count was taken, so the first round's sign-in is not
  // counted again.
  int newSignIns = 0;
  for (size_t i = signIns; i < GameServices::Records().size(); ++i)
    if (GameServices::Records()[i].rfind("SignIn", 0) == 0) ++newSignIns;
  EXPECT_EQ(newSignIns, 0);
  EXPECT_TRUE(engine::testing::Tap(linking->_linkButtom));
  auto* reset = WaitShown<DataTransferLinkResetPopup>();
  ASSERT_NE(reset, nullptr);
  // Refers to the button's object because the popup may be destroyed as soon as the release is
  // answered; the second tap is then skipped.
  const engine::Ref<engine::GameObject> ok(reset->_okButton->gameObject());
  EXPECT_TRUE(engine::testing::Tap(reset->_okButton));
  // A second tap while the popup still shows releases nothing more; on a loaded machine the
  // release's answer may already have closed it.
  if (ok && ok->activeInHierarchy()) engine::InputSimulator::Tap(ok.get());
  PressOk(WaitSimple("DataTransferPlatformPlatformLinkReleaseCompleteTitle"));
  ASSERT_TRUE(RunUntil([&] { return topRef.get() && topRef->IsPopupActive(); }));
  EXPECT_EQ(Shown<DataTransferPlatformLinkingPopup>(), nullptr);
  // The link button and the release's OK were each tapped twice where possible, so a count of
  // exactly 1 shows that the second tap sent nothing.
  EXPECT_EQ(Sent("/inherit/link/connect"), 1u);
  EXPECT_EQ(Sent("/inherit/link/disconnect"), 1u);

  StartAtThePlatformButtonsHandler(top);
  offer = WaitShown<DataTransferPlatformNoLinkPopup>();
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(offer->IsOtherLinked) << "released on the server";
}

TEST_F(PlatformLinkFlow, AnotherPlayersLinkMovesHereAfterTheQuestion) {
  // Player 777 gets a name and then the link to g-alice, the same platform user who signs in
  // below. The check therefore reports the link as another player's, with the code and name that
  // the confirmation has to show.
  OtherDevice("/profile/playername", {{"PlayerName", "Alice"}}, "777");
  OtherDevice("/inherit/link/connect", {{"LinkId", "g-alice"}}, "777");
  GameServices::SetPlatformUser("g-alice");
  auto* top = OpenTop(false);
  engine::Ref<DataTransferTopPopup> topRef = top;
  StartAtThePlatformButtonsHandler(top);
  auto* offer = WaitShown<DataTransferPlatformNoLinkPopup>();
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(offer->IsOtherLinked);
  EXPECT_EQ(offer->OtherPlayerCode, "777");
  EXPECT_EQ(offer->OtherPlayerName, "Alice");
  EXPECT_TRUE(engine::testing::Tap(offer->_linkButtom));
  auto* confirm = WaitShown<DataTransferPlatformLinkConfirmPopup>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_FALSE(confirm->IsRestore());
  EXPECT_EQ(confirm->_userIdText->text(), "777");
  EXPECT_EQ(confirm->_nameText->text(), "Alice");
  // Two steps lie between the offer and the request: the confirmation with the holder's name, then
  // the question. The link may move only after the question's OK.
  EXPECT_EQ(Sent("/inherit/link/androidupgrade"), 0u) << "nothing is sent before the question";
  EXPECT_TRUE(engine::testing::Tap(confirm->_linkButtom));
  SimplePopup* question = WaitSimple("DataTransferPlatformPlatformLinkConfirmTitle");
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(engine::testing::Tap(question->_okButton));
  engine::InputSimulator::Tap(question->_okButton->gameObject());  // the question stays open: a second tap sends nothing
  // The question is still open at this point, so the wait has to be for the success title.
  SimplePopup* done = WaitSimple("DataTransferPlatformLinkSuccessTitle");
  EXPECT_EQ(done->Text(), Localization::Get("DataTransferPlatformLinkSuccessTextForGooglePlayMoveTitle"));
  EXPECT_TRUE(RunUntil([&] { return Sent("/inherit/link/androidupgrade") == 1; }));
  // Half a second of world time, in which a request from the second tap would show up. The first
  // wait ends as soon as one request is there and could not notice a late second one.
  for (int i = 0; i < 30; ++i) world->Tick(1.0 / 60);
  EXPECT_EQ(Sent("/inherit/link/androidupgrade"), 1u);
  PressOk(done);
  ASSERT_TRUE(RunUntil([&] { return topRef.get() && topRef->IsPopupActive(); })) << "question, confirmation and offer released";
  // Looks at every remaining popup and names the ones still active, so one left behind by a wrong
  // release count is reported by its object name.
  for (auto* p : engine::FindObjectsOfType<LudraPopupBase>()) {
    if (p == topRef.get()) continue;
    EXPECT_FALSE(p->IsPopupActive()) << p->gameObject()->name();
  }

  // Another check on the server, which now finds the link under player 1 and opens the linking
  // popup in place of the offer.
  StartAtThePlatformButtonsHandler(top);
  EXPECT_NE(WaitShown<DataTransferPlatformLinkingPopup>(), nullptr) << "the link is this player's now";
  EXPECT_EQ(titleMoves, 0) << "a link changes nothing on the device";
  EXPECT_EQ(transfer_flow::StoredPlayerCode(), "1");
}

TEST_F(PlatformLinkFlow, RestoreFromTheTitleTakesTheLinkedAccountWithTheToken) {
  OtherDevice("/inherit/link/connect", {{"LinkId", "g-alice"}}, "777");
  GameServices::SetPlatformUser("g-alice");
  RegisterTitleSupportPopupTemplate();
  // The support popup is opened first so that it lies beneath the top popup, as it does when a
  // player comes from the title. The release at the end has to take it away as well.
  ASSERT_NE(TitleSupportPopup::Create(), nullptr);
  ASSERT_NE(WaitShown<TitleSupportPopup>(), nullptr);
  auto* top = OpenTop(true);
  StartAtThePlatformButtonsHandler(top);
  auto* offer = WaitShown<DataTransferPlatformNoLinkPopup>();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->IsRestore());
  EXPECT_EQ(Sent("/inherit/link/check"), 0u) << "from the title the check waits for the tap";
  EXPECT_TRUE(engine::testing::Tap(offer->_linkButtom));
  auto* confirm = WaitShown<DataTransferPlatformLinkConfirmPopup>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(confirm->IsRestore());
  EXPECT_EQ(confirm->_userIdText->text(), "777");
  EXPECT_TRUE(engine::testing::Tap(confirm->_linkButtom));
  SimplePopup* question = WaitSimple("DataTransferPlatformRestoreConfirmTitle");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->Text(), Localization::Get("DataTransferPlatformRestoreDeleteDataConfirm"));
  EXPECT_TRUE(engine::testing::Tap(question->_okButton));
  SimplePopup* done = WaitSimple("DataTransferRestoreSuccessTitle");
  ASSERT_NE(done, nullptr);
  // The account is already stored while the success popup is still open, but the move to the title
  // waits for its OK: titleMoves is 0 before the press and 1 after it.
  EXPECT_EQ(transfer_flow::StoredPlayerCode(), "777");
  // Compared with the old value only, because the new client ID is not known here; it must have
  // been replaced together with the player code.
  EXPECT_NE(transfer_flow::StoredClientId(), "client-1");
  EXPECT_EQ(titleMoves, 0);
  PressOk(done);
  EXPECT_EQ(titleMoves, 1);
  EXPECT_TRUE(RunUntil([] { return engine::FindObjectsOfType<LudraPopupBase>().empty(); }))
      << "the question, confirmation, offer, top and support popups all go";

  // Both session-less requests carried the platform's token for this user; none of it was logged.
  const std::string token = GameServices::MakeIdToken("g-alice", GameServices::TokenKey());
  for (const auto& r : server.Requests())
    if (r.path == "/inherit/link/check" || r.path == "/inherit/link/androidrestore") {
      EXPECT_NE(r.json.find(token), std::string::npos) << r.path;
      EXPECT_EQ(r.bodyError, "") << r.path;
      EXPECT_TRUE(r.usedFixedKey) << r.path;
    }
  // Searches for what follows the token's first dot, so for a token "a.b.c" it looks for "b.c". A
  // log line that left out the first part would still be found.
  EXPECT_EQ(Logs().find(token.substr(token.find('.') + 1)), std::string::npos);
}

TEST_F(PlatformLinkFlow, ARefusedRestoreShowsTheFailureAndStoresNothing) {
  OtherDevice("/inherit/link/connect", {{"LinkId", "g-alice"}}, "777");
  GameServices::SetPlatformUser("g-alice");
  auto* top = OpenTop(true);
  StartAtThePlatformButtonsHandler(top);
  auto* offer = WaitShown<DataTransferPlatformNoLinkPopup>();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(engine::testing::Tap(offer->_linkButtom));
  auto* confirm = WaitShown<DataTransferPlatformLinkConfirmPopup>();
  ASSERT_NE(confirm, nullptr);
  // The server refuses with a dialog that leads back to where the player was: the request ends
  // without an answer once it is closed.
  testserver::ScriptedResponse refused;
  refused.info = R"({"Status":2,"Code":2400})";
  // Scripted after the confirmation is up, so the check has been answered normally and the refusal
  // meets the restore request alone.
  server.Script("/inherit/link/androidrestore", refused);
  EXPECT_TRUE(engine::testing::Tap(confirm->_linkButtom));
  SimplePopup* question = WaitSimple("DataTransferPlatformRestoreConfirmTitle");
  ASSERT_NE(question, nullptr);
  engine::Ref<SimplePopup> questionRef = question;
  EXPECT_TRUE(engine::testing::Tap(question->_okButton));
  // The press is tried again until the server's dialog is there to take it. The failure popup is
  // due only after that dialog has been closed.
  ASSERT_TRUE(RunUntil([] { return transfer_flow::PressServerDialog(); }));
  SimplePopup* failed = WaitSimple("DataTransferRestoreFaildTitle");
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->Text(), Localization::Get("DataTransferRestoreFailed"));
  // Both halves of the account must be the old ones: a new client ID next to the old player code
  // would leave the device with a mixed account.
  EXPECT_EQ(transfer_flow::StoredPlayerCode(), "1");
  EXPECT_EQ(transfer_flow::StoredClientId(), "client-1");
  PressOk(failed);
  // The same question comes back, not a new one, so the player can try again without repeating the
  // search.
  EXPECT_TRUE(RunUntil([&] { return questionRef.get() && questionRef->IsPopupActive(); })) << "the question shows again";
  EXPECT_EQ(titleMoves, 0);
}

TEST_F(PlatformLinkFlow, RestoreSearchWithoutALinkShowsTheFailedSearch) {
  // This user can sign in but has no link on the server, so the failure can only come from the
  // search.
  GameServices::SetPlatformUser("g-nobody");
  auto* top = OpenTop(true);
  StartAtThePlatformButtonsHandler(top);
  auto* offer = WaitShown<DataTransferPlatformNoLinkPopup>();
  ASSERT_NE(offer, nullptr);
  engine::Ref<DataTransferPlatformNoLinkPopup> offerRef = offer;
  EXPECT_TRUE(engine::testing::Tap(offer->_linkButtom));
  PressOk(WaitSimple("DataTransferSearchFailedRestorePopupTitle"));
  EXPECT_TRUE(RunUntil([&] { return offerRef.get() && offerRef->IsPopupActive(); })) << "the offer shows again";
  // Without a found account there is nothing to restore, so the flow has to end before the restore
  // request and leave the stored player alone.
  EXPECT_EQ(Sent("/inherit/link/androidrestore"), 0u);
  EXPECT_EQ(transfer_flow::StoredPlayerCode(), "1");
}

TEST_F(PlatformLinkFlow, ATokenUnderAnotherKeyRestoresNothing) {
  // The link exists and the right user signs in, exactly as in the successful restore. The token's
  // key is the one difference, so it alone decides the outcome.
  OtherDevice("/inherit/link/connect", {{"LinkId", "g-alice"}}, "777");
  GameServices::SetPlatformUser("g-alice");
  GameServices::SetTokenKey("not-the-servers-key");
  auto* top = OpenTop(true);
  StartAtThePlatformButtonsHandler(top);
  auto* offer = WaitShown<DataTransferPlatformNoLinkPopup>();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(engine::testing::Tap(offer->_linkButtom));
  // Waits until the check has reached the server; otherwise the absence of the confirmation below
  // could simply mean that nothing had been asked yet.
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& r : server.Requests())
      if (r.path == "/inherit/link/check") return true;
    return false;
  }));
  // One second of world time for the answer to come back and for a confirmation to open if the
  // token had been accepted.
  for (int i = 0; i < 60; ++i) world->Tick(1.0 / 60);
  EXPECT_EQ(Shown<DataTransferPlatformLinkConfirmPopup>(), nullptr) << "the holder is not revealed";
  EXPECT_EQ(Sent("/inherit/link/androidrestore"), 0u);
  EXPECT_EQ(transfer_flow::StoredPlayerCode(), "1");
}

}  // namespace
}  // namespace Ludra
