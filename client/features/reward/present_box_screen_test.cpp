// The present box against the loopback server's scripted answers: opening on a tab, paging
// with the empty-last-page retry, receipts with their counts and popups, the expiry codes, a
// code the box leaves to the request layer, and message reading.
#include "client/features/reward/present_box_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/reward/present_all_receive_popup.h"
#include "client/features/reward/reward_install.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "testserver/present_answers.h"
#include "tools/content/content_builder.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;

// The id is pasted in without escaping, so it must hold no quotes. The fixed times are one keeping
// period apart: 1702592000 - 1700000000 = 2592000 s, which is 30 days of 86400 s.
std::string PresentBoxPresentJson(const std::string& id, int32_t type, int32_t count) {
  return R"({"PlayerPresentId":")" + id + R"(","Reward":{"ItemType":)" + std::to_string(type) + R"(,"ItemId":0,"Count":)" +
         std::to_string(count) + R"(,"SendType":0},"Reason":"For you","CreateTime":1700000000,"PeriodTime":1702592000})";
}

// The page numbers are taken as given and never checked against the presents, which lets a test
// script an answer no full page would give, such as an empty page 3 with LastPage 2. The comma
// goes in front of each present but the first, told by the list still being empty.
std::string PresentBoxPageJson(const std::vector<std::string>& presents, int32_t page, int32_t lastPage) {
  std::string list;
  for (const auto& p : presents) list += (list.empty() ? "" : ",") + p;
  return R"({"PresentList":[)" + list + R"(],"Page":)" + std::to_string(page) + R"(,"LastPage":)" + std::to_string(lastPage) +
         "}";
}

// The keeping period: 30 days (configuration 13), on the client and the server alike.
std::vector<mdbuild::MasterTable> PresentBoxTables() {
  return {master_testing::TableOf<MasterConfig>({{{"config_id", "13"}, {"param", "30"}}})};
}

// Each test scripts its answers by path, enters the box, taps real buttons and then looks at the
// view and at the request bodies the server got. Answers for one path are used up in the order
// they were given, so a reload's answer has to be scripted before the tap that leads to it.
class PresentBoxScreenTest : public testing_support::ClientScenario {
 protected:
  PresentBoxScreenTest() = default;
  explicit PresentBoxScreenTest(testserver::ServerOptions options) : ClientScenario(std::move(options)) {}
  // Runs before the server starts (answers are installed then).
  virtual void BeforeStart() {}
  // BeforeStart is called from here and not from the constructor, so a derived fixture's override
  // is the one that runs. The master file, the texts, the popup templates and the reward install
  // all have to be in place before a test enters the screen, because the box takes its day count
  // and texts from them.
  void SetUp() override {
    BeforeStart();
    ClientScenario::SetUp();
    MasterDataEnvironment::Reset();
    // The path and the key both come from the client's own database classes, so the file is
    // written where and how the client will open it.
    mdbuild::WriteMasterFile(PresentBoxTables(), MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nPresentListCommentText,Kept {0} days\nPresentHistoryCommentText,History of {0} days\n"
                            "PresentMessageCommentText,Messages of {0} days\nPresentEmptyMessage,No presents\n"
                            "PresentMessageEmptyMessage,No messages\nPresentReceivePopupTitle,Presents\n"
                            "PresentExpiredPopupText,Expired\nPresentLimitedTimeExpiredPopupText,Limit passed\n"
                            "ConfirmText,OK\nPresentAllReceiveReceivedHeading,Received\n"
                            "PresentAllReceiveExpiredNote,Some expired\n");
    Popups::RegisterCommonPopupTemplates();
    InstallReward();
    world->Tick();
  }
  // The screens and popups need the game's UI world.
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  // The config cache and the singletons are shared by the whole process. They are dropped here,
  // before the base fixture goes, so that the next test does not start with this test's
  // configuration or screens.
  void TearDown() override {
    GameConfigRepository::CacheClear();
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
    ClientScenario::TearDown();
  }
  // Moves to the box through the screen manager as the game does, handing over the first tab as
  // the screen's parameter. It returns once the box is the current screen, the change is over and
  // the first list request is done, so a caller can read the rows at once. The answer to that
  // first request must be scripted beforehand.
  PresentBoxScreenPresenter* Enter(PresentBoxTabType first = PresentBoxTabType::List) {
    LudraTransitionScreenManager::Instance()->MoveScreen<PresentBoxScreenPresenter>(
        ScreenName::PresentBoxScreen,
        {.dispose = true, .makeScreenAhead = true, .sendParam = [first](PresentBoxScreenPresenter* box) {
           if (box) box->SetFirstTabType(first);
         }});
    // Set again on each poll: the cast gives null while another screen is still current, and
    // callers assert on null before they use the box.
    PresentBoxScreenPresenter* box = nullptr;
    RunUntil([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      box = dynamic_cast<PresentBoxScreenPresenter*>(m->CurrentScreen());
      return box && !m->IsScreenChanging() && !box->IsBusy();
    });
    return box;
  }
  // The box counts as busy while a request runs and also while its popups are open. Tap a popup's
  // OK before calling this, or the wait cannot end.
  bool Settle(PresentBoxScreenPresenter* box) {
    return RunUntil([&] { return !box->IsBusy(); });
  }
  template <class T>
  T* ActivePopup() {
    return Zel::UI::testing::WaitActivePopup<T>(*world);
  }
  // A row's object is named after its kind and record id, such as Presentp1 or Messagem1. Only the
  // pooled rows for the visible part are listed, so a full page of 20 has to be counted through
  // DataSortList instead.
  std::vector<std::string> RowNames(PresentBoxScreenPresenter* box) {
    std::vector<std::string> names;
    for (auto& row : box->BoxView()->_scrollView->Rows()) names.push_back(row->gameObject()->name());
    return names;
  }
  // Gives the page number of each list request in the order they were sent, which shows reloads
  // and retries that the final view hides.
  std::vector<std::string> PagesAsked() {
    std::vector<std::string> pages;
    for (const auto& body : Bodies("/present/list")) {
      // The search text is 7 characters long, and its leading quote keeps it from matching
      // LastPage. In {"Page":2} it is found at 1, so the value starts at 8 and ends before the
      // brace at 9, giving "2". A body without the field gives "?", so the comparison fails
      // visibly.
      auto at = body.find("\"Page\":");
      pages.push_back(at == std::string::npos ? "?" : body.substr(at + 7, body.find_first_of(",}", at) - at - 7));
    }
    return pages;
  }
};

TEST_F(PresentBoxScreenTest, PresentBoxOpensOnThePresentPage) {
  Answer("/present/list", PresentBoxPageJson({PresentBoxPresentJson("p1", 4, 500), PresentBoxPresentJson("p2", 6, 3)}, 1, 2));
  auto* box = Enter();
  ASSERT_NE(box, nullptr);
  auto* v = box->BoxView();
  EXPECT_EQ(RowNames(box), (std::vector<std::string>{"Presentp1", "Presentp2"}));
  EXPECT_TRUE(v->_receiveAllButton->interactable());
  EXPECT_FALSE(v->_scrollView->_emptyText->gameObject()->activeSelf());
  // The 30 is the param of configuration 13 put into the {0} of the localized text, so this covers
  // the master file and the text table together.
  EXPECT_EQ(v->_commentText->text(), "Kept 30 days");
  EXPECT_EQ(v->_pageText->text(), "1/2");
  // On page 1 of 2 there is nothing to the left, so only the right arrow shows.
  EXPECT_FALSE(v->_leftButton->gameObject()->activeSelf());
  EXPECT_TRUE(v->_rightButton->gameObject()->activeSelf());
  EXPECT_EQ(v->TabSpriteNames[0], PresentBoxScreenView::TabOnSprite);
  // The button of the tab on show takes no taps. A test that wants the same tab loaded again has
  // to go through another tab first.
  EXPECT_FALSE(v->ListBottun->interactable());
  EXPECT_TRUE(v->HistoryButton->interactable());
  // Only the present face of a present row shows; the reason's text is the info line.
  auto& row = *v->_scrollView->Rows()[0];
  EXPECT_TRUE(row._presentView->gameObject()->activeSelf());
  EXPECT_FALSE(row._historyView->gameObject()->activeSelf());
  EXPECT_FALSE(row._messageView->gameObject()->activeSelf());
  EXPECT_EQ(row._presentView->_infoText->text(), "For you");
  EXPECT_EQ(row._presentView->ReceiveButton->ClickedSystemSe(), SeDefine::System::Receive);
  EXPECT_EQ(row._messageView->ReadButton->ClickedSystemSe(), SeDefine::System::Receive);
  EXPECT_EQ(PagesAsked(), (std::vector<std::string>{"1"}));
}

TEST_F(PresentBoxScreenTest, PresentBoxReceiveAllCountsWhatCameBackAndReloads) {
  Answer("/present/list", PresentBoxPageJson({PresentBoxPresentJson("p1", 4, 500), PresentBoxPresentJson("p2", 6, 3)}, 1, 1));
  auto* box = Enter();
  ASSERT_NE(box, nullptr);
  // 503 units asked for, 500 reported: the second present had expired meanwhile.
  Answer(
      "/present/receive",
      R"({"ReceivedList":["Gold×500"],"ReceivedInfoList":[{"Title":"Gold","Count":500}],"NotReceivedList":[],"NotReceivedInfoList":[]})");
  // Scripted before the tap because the box asks for the page again by itself once the result
  // popup is closed.
  Answer("/present/list", PresentBoxPageJson({}, 1, 1));
  EXPECT_TRUE(engine::testing::Tap(box->BoxView()->_receiveAllButton));
  auto* popup = ActivePopup<PresentAllReceivePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(LastBody("/present/receive").find(R"("PlayerPresentIdList":["p1","p2"])"), std::string::npos)
      << LastBody("/present/receive");
  // One cell for what was received and one for the expiry note. The note comes from the units that
  // are unaccounted for: 500 + 3 asked for, 500 received and none refused leaves 3.
  ASSERT_EQ(popup->CellData().size(), 2u);
  EXPECT_EQ(popup->CellData()[0].Description, "Received");
  EXPECT_EQ(popup->CellData()[1].Description, "Some expired");
  EXPECT_TRUE(box->IsBusy()) << "the page waits for the popups";
  EXPECT_TRUE(engine::testing::Tap(popup->_button));
  ASSERT_TRUE(Settle(box));
  // The second request is the reload after the receipt, for the same page. An empty answer whose
  // last page is still 1 is shown as it is and leads to no further request.
  EXPECT_EQ(PagesAsked(), (std::vector<std::string>{"1", "1"}));
  EXPECT_TRUE(box->BoxView()->_scrollView->Rows().empty());
  EXPECT_TRUE(box->BoxView()->_scrollView->_emptyText->gameObject()->activeSelf());
  EXPECT_EQ(box->BoxView()->_scrollView->_emptyText->text(), "No presents");
  EXPECT_FALSE(box->BoxView()->_receiveAllButton->interactable());
}

// Walks to page 3 of 3, takes its only present and checks that the box falls back to page 2
// without a tap, since the reload of page 3 comes back empty with a smaller last page.
TEST_F(PresentBoxScreenTest, PresentBoxTakingTheLastPresentOfTheLastPageShowsTheNewLastPage) {
  Answer("/present/list", PresentBoxPageJson({PresentBoxPresentJson("p1", 4, 1)}, 1, 3));
  auto* box = Enter();
  ASSERT_NE(box, nullptr);
  Answer("/present/list", PresentBoxPageJson({PresentBoxPresentJson("p2", 4, 1)}, 2, 3));
  EXPECT_TRUE(engine::testing::Tap(box->BoxView()->_rightButton));
  ASSERT_TRUE(Settle(box));
  Answer("/present/list", PresentBoxPageJson({PresentBoxPresentJson("p9", 4, 1)}, 3, 3));
  EXPECT_TRUE(engine::testing::Tap(box->BoxView()->_rightButton));
  ASSERT_TRUE(Settle(box));
  EXPECT_EQ(box->BoxView()->_pageText->text(), "3/3");
  EXPECT_FALSE(box->BoxView()->_rightButton->gameObject()->activeSelf());

  // The fields for refused presents are left out here, and the single cell expected below shows
  // that their absence counts as nothing refused.
  Answer("/present/receive", R"({"ReceivedList":["Gold×1"],"ReceivedInfoList":[{"Title":"Gold","Count":1}]})");
  Answer("/present/list", PresentBoxPageJson({}, 3, 2));  // page 3 is gone
  // Serves the retry. The box takes the LastPage of 2 from the empty answer and asks for that
  // page, so this answer must come after the empty one.
  Answer("/present/list", PresentBoxPageJson({PresentBoxPresentJson("p2", 4, 1)}, 2, 2));
  EXPECT_TRUE(engine::testing::Tap(box->BoxView()->_scrollView->Rows()[0]->_presentView->ReceiveButton));
  auto* popup = ActivePopup<PresentAllReceivePopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->CellData().size(), 1u) << "all asked for came back: no expiry note";
  EXPECT_TRUE(engine::testing::Tap(popup->_button));
  ASSERT_TRUE(Settle(box));
  // The first three are the opening and the two taps to the right, the second 3 is the reload
  // after the receipt, and the final 2 is the retry.
  EXPECT_EQ(PagesAsked(), (std::vector<std::string>{"1", "2", "3", "3", "2"}));
  EXPECT_EQ(RowNames(box), (std::vector<std::string>{"Presentp2"}));
  // The page index counts from 1, like the page numbers in the requests, and follows the retry
  // instead of staying on the page that is gone.
  EXPECT_EQ(box->BoxModel()->PageIndex, 2);
  EXPECT_EQ(box->BoxView()->_pageText->text(), "2/2");
  EXPECT_TRUE(box->BoxView()->_leftButton->gameObject()->activeSelf());
  EXPECT_FALSE(box->BoxView()->_rightButton->gameObject()->activeSelf());
}

// Both codes run in the same box one after the other, so the second case also shows that the box
// is usable again after the first. The reload answer holds the same present each time, which keeps
// the receive button enabled for the next round.
TEST_F(PresentBoxScreenTest, PresentBoxExpiryCodesShowTheirPopupThenReload) {
  struct Case {
    int32_t code;
    const char* text;
  } cases[] = {{1003, "Expired"}, {1005, "Limit passed"}};
  Answer("/present/list", PresentBoxPageJson({PresentBoxPresentJson("p1", 4, 1)}, 1, 1));
  auto* box = Enter();
  ASSERT_NE(box, nullptr);
  // Starts at 1 for the request made on opening. Each case must add exactly one reload, and only
  // after its popup is closed.
  size_t asked = 1;
  for (const auto& c : cases) {
    AnswerCode("/present/receive", 3, c.code);
    Answer("/present/list", PresentBoxPageJson({PresentBoxPresentJson("p1", 4, 1)}, 1, 1));
    EXPECT_TRUE(engine::testing::Tap(box->BoxView()->_receiveAllButton));
    auto* popup = ActivePopup<LudraSimplePopup>();
    ASSERT_NE(popup, nullptr) << c.code;
    EXPECT_EQ(popup->TitleText(), "Presents");
    EXPECT_EQ(popup->Text(), c.text);
    EXPECT_EQ(Bodies("/present/list").size(), asked) << "no reload before the popup is gone";
    EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
    ASSERT_TRUE(Settle(box));
    EXPECT_EQ(Bodies("/present/list").size(), ++asked) << c.code;
    EXPECT_TRUE(engine::FindObjectsOfType<PresentAllReceivePopup>().empty()) << "nothing was received";
  }
}

// Code 1 is neither of the two expiry codes, so the box itself opens no popup and does not reload:
// the list count stays at 1 and the row stays. What must still happen is the release of the busy
// state, or the screen would take no more input.
TEST_F(PresentBoxScreenTest, PresentBoxACodeItDoesNotHandleLeavesTheBoxAsItWas) {
  Answer("/present/list", PresentBoxPageJson({PresentBoxPresentJson("p1", 4, 1)}, 1, 1));
  auto* box = Enter();
  ASSERT_NE(box, nullptr);
  AnswerCode("/present/receive", 3, 1);
  EXPECT_TRUE(engine::testing::Tap(box->BoxView()->_receiveAllButton));
  ASSERT_TRUE(Settle(box));
  EXPECT_EQ(Bodies("/present/receive").size(), 1u);
  EXPECT_EQ(Bodies("/present/list").size(), 1u);
  EXPECT_EQ(RowNames(box), (std::vector<std::string>{"Presentp1"}));
  EXPECT_FALSE(box->IsBusy()) << "input is free again";
}

// The first message has an OpenedTime of -1 and counts as unread, the second has a real time and
// counts as read. Only opening the unread one may send a read request.
TEST_F(PresentBoxScreenTest, PresentBoxAReadMessageOpensWithoutARequest) {
  Answer(
      "/message/list",
      R"({"MessageList":[{"PlayerMessageId":"m1","Subject":"Hello","Body":"First body","CreatedTime":1700000000,"PeriodTime":1800000000,"OpenedTime":-1},
                            {"PlayerMessageId":"m2","Subject":"Again","Body":"Second body","CreatedTime":1700000000,"PeriodTime":1800000000,"OpenedTime":1700000100}]})");
  auto* box = Enter(PresentBoxTabType::Message);
  ASSERT_NE(box, nullptr);
  auto* v = box->BoxView();
  EXPECT_EQ(RowNames(box), (std::vector<std::string>{"Messagem1", "Messagem2"}));
  EXPECT_FALSE(v->_receiveAllButton->gameObject()->activeSelf());
  EXPECT_EQ(v->_commentText->text(), "Messages of 30 days");
  EXPECT_EQ(v->_scrollView->Rows()[0]->_messageView->ReadStateSpriteName, "message_unread");
  EXPECT_EQ(v->_scrollView->Rows()[1]->_messageView->ReadStateSpriteName, "message_read");
  // Opening on the message tab loads that tab alone; the present list is not fetched along with
  // it.
  EXPECT_TRUE(Bodies("/present/list").empty());

  EXPECT_TRUE(engine::testing::Tap(v->_scrollView->Rows()[1]->_messageView->ReadButton));
  auto* contents = ActivePopup<MessageContentsPopup>();
  ASSERT_NE(contents, nullptr);
  EXPECT_EQ(contents->_messageText->text(), "Second body");
  EXPECT_TRUE(Bodies("/message/read").empty());
  EXPECT_TRUE(engine::testing::Tap(contents->_okButton));
  ASSERT_TRUE(Settle(box));

  Answer("/message/read", "{}");
  EXPECT_TRUE(engine::testing::Tap(v->_scrollView->Rows()[0]->_messageView->ReadButton));
  // Checked right after the tap and before waiting for the popup: the row is marked without
  // waiting for the list to be loaded again.
  EXPECT_EQ(v->_scrollView->Rows()[0]->_messageView->ReadStateSpriteName, "message_read") << "marked at once";
  contents = ActivePopup<MessageContentsPopup>();
  ASSERT_NE(contents, nullptr);
  EXPECT_EQ(contents->_messageText->text(), "First body");
  EXPECT_NE(LastBody("/message/read").find(R"("PlayerMessageId":"m1")"), std::string::npos);
}

// ---- against the server's present answers (its per-player store), the clock set by the test

namespace fs = std::filesystem;

// The process id keeps test processes that run side by side out of each other's files. Tests
// within one process share the directory, so each one has to remove it when it ends.
fs::path PresentBoxScenarioRoot() { return fs::temp_directory_path() / ("present-scenario-" + std::to_string(::getpid())); }

// The callback keeps only the pointer, so the vector has to live as long as the server can print.
// The printed lines are how the tests see the server's stored state.
testserver::ServerOptions PresentBoxScenarioOptions(std::vector<std::string>* lines) {
  testserver::ServerOptions o;
  o.root = PresentBoxScenarioRoot().string();
  o.printLine = [lines](const std::string& line) { lines->push_back(line); };
  return o;
}

// A fixed start makes times exact in the expectations: the stones' limit is 1800000100, and a
// message read before the clock moves is stored with OpenedTime=1800000000.
constexpr int64_t kPresentBoxStart = 1'800'000'000;

// 21 gold presents of 100 (newest first, 10 s apart), stones limited to 100 s from the start, one
// gold present already past its 30 days, and one message of a day.
std::string PresentBoxScenarioPresents() {
  // The ages run from 100 s to 300 s. Every entry but the very last one added below ends in a
  // comma, so a new entry belongs before that one.
  std::string list;
  for (int i = 0; i < 21; ++i)
    list += R"({"Reward":{"ItemType":4,"ItemId":0,"Count":100,"SendType":0},"Title":"Gold","Reason":"Gift","AgeSeconds":)" +
            std::to_string(100 + 10 * i) + "},";
  // At 5000 s this is older than all the gold above, so it is the 22nd present and lands second on
  // page 2. The tests rely on that place.
  list +=
      R"({"Reward":{"ItemType":6,"ItemId":0,"Count":5,"SendType":0},"Title":"Stones","Reason":"Event","AgeSeconds":5000,"LimitTime":)" +
      std::to_string(kPresentBoxStart + 100) + "},";
  // 2600000 s is 8000 s more than the 30 days of 2592000 s, so it has already expired when the
  // scenario starts.
  list += R"({"Reward":{"ItemType":4,"ItemId":0,"Count":999,"SendType":0},"Title":"Gold","Reason":"Old","AgeSeconds":2600000})";
  // The text has to begin with the opening brace, because the capped scenario cuts off that first
  // character to put its own field in front.
  return R"({"pageSize":20,"presents":[)" + list +
         R"(],"messages":[{"Subject":"Welcome","Body":"Hello there","AgeSeconds":10,"PeriodSeconds":86400}]})";
}

class PresentBoxServerScenario : public PresentBoxScreenTest {
 protected:
  // The base class is built before the member lines exists. Passing its address is fine because
  // the callback only stores it, but nothing may be printed until this fixture is fully built.
  PresentBoxServerScenario() : PresentBoxScreenTest(PresentBoxScenarioOptions(&lines)) {}
  explicit PresentBoxServerScenario(std::string presents)
      : PresentBoxScreenTest(PresentBoxScenarioOptions(&lines)), presentsJson(std::move(presents)) {}
  // The directory has to exist before the files are written into it. The presents file is a
  // temporary stream that closes at the end of its statement, so its content is complete before
  // the answers are installed. The present answers build on the endpoint answers, which are
  // therefore installed first.
  void BeforeStart() override {
    fs::create_directories(PresentBoxScenarioRoot());
    content::WriteServerTables(PresentBoxTables(), PresentBoxScenarioRoot().string());
    std::ofstream(PresentBoxScenarioRoot() / "presents.json") << presentsJson;
    auto answers = testserver::InstallEndpointAnswers(server);
    testserver::InstallPresentAnswers(server, answers);
    UseTestClock(kPresentBoxStart);
  }
  // The directory goes last, after the base teardown has ended the scenario that uses it.
  void TearDown() override {
    PresentBoxScreenTest::TearDown();
    fs::remove_all(PresentBoxScenarioRoot());
  }
  // Searches from the newest line back, so it gives the state after the latest change. With no
  // state printed yet it gives an empty text, in which the expected parts are not found.
  std::string LastPresentState() const {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
      if (it->find("state: present") != std::string::npos) return *it;
    return "";
  }
  // For taps that lead to a load and no popup, such as arrows and tabs. A tap that opens a popup
  // goes through the Confirm helpers, since the box stays busy until OK is pressed. A failed
  // ASSERT here leaves only the helper, not the calling test.
  void Press(LudraButton* button, PresentBoxScreenPresenter* box) {
    EXPECT_TRUE(engine::testing::Tap(button));
    ASSERT_TRUE(Settle(box));
  }
  // Takes the result popup's OK and waits for the reload.
  void ConfirmResult(PresentBoxScreenPresenter* box, size_t cells) {
    auto* popup = ActivePopup<PresentAllReceivePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CellData().size(), cells);
    EXPECT_TRUE(engine::testing::Tap(popup->_button));
    ASSERT_TRUE(Settle(box));
  }
  void ConfirmSmall(PresentBoxScreenPresenter* box, const std::string& text) {
    auto* popup = ActivePopup<LudraSimplePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Text(), text);
    EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
    ASSERT_TRUE(Settle(box));
  }
  std::vector<std::string> lines;
  std::string presentsJson = PresentBoxScenarioPresents();
};

// Follows one player's store through several receipts, so each step starts from what the step
// before left in the box, and the clock only moves forward. A step cannot be moved or dropped
// without changing the numbers after it.
TEST_F(PresentBoxServerScenario, PresentBoxPagedReceivedOneAndAllExpiredAndLimited) {
  auto* box = Enter();
  ASSERT_NE(box, nullptr);
  auto* v = box->BoxView();
  // 22 live presents over pages of 20; the one past its 30 days is in neither.
  EXPECT_EQ(v->_scrollView->DataSortList().size(), 20u);
  EXPECT_EQ(v->_pageText->text(), "1/2");
  EXPECT_EQ(v->_scrollView->Rows()[0]->gameObject()->name(), "Presentpresent-1");
  Press(v->_rightButton.get(), box);
  ASSERT_EQ(RowNames(box), (std::vector<std::string>{"Presentpresent-21", "Presentpresent-22"}));

  // One present: received, the page asked for again.
  EXPECT_TRUE(engine::testing::Tap(v->_scrollView->Rows()[0]->_presentView->ReceiveButton));
  ConfirmResult(box, 1);
  EXPECT_EQ(RowNames(box), (std::vector<std::string>{"Presentpresent-22"}));
  EXPECT_NE(LastPresentState().find("Received=1"), std::string::npos) << LastPresentState();
  EXPECT_NE(LastPresentState().find("Money=100"), std::string::npos) << LastPresentState();

  // The stones' limit passes: 1005, nothing taken, the page again.
  AdvanceClock(200);
  EXPECT_TRUE(engine::testing::Tap(v->_receiveAllButton));
  ConfirmSmall(box, "Limit passed");
  EXPECT_EQ(RowNames(box), (std::vector<std::string>{"Presentpresent-22"}));

  // Back to page 1, all of it at once: 20 × 100 gold, every unit reported, no expiry note.
  Press(v->_leftButton.get(), box);
  ASSERT_EQ(v->_scrollView->DataSortList().size(), 20u);
  EXPECT_TRUE(engine::testing::Tap(v->_receiveAllButton));
  ConfirmResult(box, 1);
  EXPECT_NE(LastPresentState().find("Received=20"), std::string::npos) << LastPresentState();
  // Received counts the last request alone, while Money is the running total: 100 from the single
  // present and 20 × 100 now make 2100. The stones then move up to page 1 as the only present
  // left.
  EXPECT_NE(LastPresentState().find("Money=2100"), std::string::npos) << LastPresentState();
  EXPECT_EQ(RowNames(box), (std::vector<std::string>{"Presentpresent-22"}));
  EXPECT_EQ(v->_pageText->text(), "1/1");

  // The history holds the 21 taken, 20 to a page.
  Press(v->HistoryButton.get(), box);
  EXPECT_EQ(v->_scrollView->DataSortList().size(), 20u);
  EXPECT_EQ(v->_pageText->text(), "1/2");
  EXPECT_FALSE(v->_scrollView->Rows()[0]->_historyView->_receivePlaceRoot->gameObject()->activeSelf()) << "sent type 0";

  // Past its 30 days the last present is gone: asking for it alone is 1003.
  Press(v->ListBottun.get(), box);
  AdvanceClock(31 * 86400);
  EXPECT_TRUE(engine::testing::Tap(v->_receiveAllButton));
  ConfirmSmall(box, "Expired");
  EXPECT_TRUE(v->_scrollView->Rows().empty());
  EXPECT_TRUE(v->_scrollView->_emptyText->gameObject()->activeSelf());
}

TEST_F(PresentBoxServerScenario, PresentBoxAMessageIsReadOnceAndRefusedAfterItsPeriod) {
  auto* box = Enter(PresentBoxTabType::Message);
  ASSERT_NE(box, nullptr);
  auto* v = box->BoxView();
  ASSERT_EQ(RowNames(box), (std::vector<std::string>{"Messagemessage-1"}));
  EXPECT_TRUE(engine::testing::Tap(v->_scrollView->Rows()[0]->_messageView->ReadButton));
  auto* contents = ActivePopup<MessageContentsPopup>();
  ASSERT_NE(contents, nullptr);
  EXPECT_EQ(contents->_messageText->text(), "Hello there");
  // The popup is still open here: the message is stored as read when it is opened, not when it is
  // closed.
  EXPECT_NE(LastPresentState().find("OpenedTime=" + std::to_string(kPresentBoxStart)), std::string::npos) << LastPresentState();
  EXPECT_TRUE(engine::testing::Tap(contents->_okButton));
  ASSERT_TRUE(Settle(box));
  // The list again shows it read (the tab shown takes no tap: through the presents' tab and
  // back); past its day the message is gone from the list.
  Press(v->ListBottun.get(), box);
  Press(v->MessageButton.get(), box);
  ASSERT_EQ(v->_scrollView->Rows().size(), 1u);
  EXPECT_EQ(v->_scrollView->Rows()[0]->_messageView->ReadStateSpriteName, "message_read");
  // The message started out 10 s old, so it is now 86410 s old against a period of 86400 s.
  AdvanceClock(86400);
  Press(v->ListBottun.get(), box);
  Press(v->MessageButton.get(), box);
  EXPECT_TRUE(v->_scrollView->Rows().empty());
  EXPECT_EQ(v->_scrollView->_emptyText->text(), "No messages");
}

// The same box with gold held to 150: the first present fits, the rest are refused and stay.
class PresentBoxCappedScenario : public PresentBoxServerScenario {
 protected:
  // Cutting the first character drops the opening brace, and the new text brings its own, so the
  // result starts {"moneyCap":150,"pageSize":20 and stays valid JSON.
  PresentBoxCappedScenario() : PresentBoxServerScenario(R"({"moneyCap":150,)" + PresentBoxScenarioPresents().substr(1)) {}
};

TEST_F(PresentBoxCappedScenario, PresentBoxGoldOverItsCapIsRefusedAndKept) {
  auto* box = Enter();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(engine::testing::Tap(box->BoxView()->_receiveAllButton));
  auto* popup = ActivePopup<PresentAllReceivePopup>();
  ASSERT_NE(popup, nullptr);
  // Refused units count as accounted for: 20 × 100 = 2000 asked for, 100 received and 1900 refused
  // leave nothing over. The first present brings the gold to 100, and a second would make 200,
  // over the cap of 150.
  ASSERT_EQ(popup->CellData().size(), 2u) << "received and refused; every unit reported, no expiry note";
  EXPECT_EQ(popup->CellData()[0].PresentNameList->size(), 1u);
  EXPECT_EQ(popup->CellData()[1].PresentNameList->size(), 19u);
  EXPECT_EQ(popup->CellData()[1].LineSpaceCount, 1);
  EXPECT_TRUE(engine::testing::Tap(popup->_button));
  ASSERT_TRUE(Settle(box));
  EXPECT_NE(LastPresentState().find("Received=1 NotReceived=19"), std::string::npos) << LastPresentState();
  EXPECT_NE(LastPresentState().find("Money=100"), std::string::npos) << LastPresentState();
  // Of the 22 live presents 21 remain. The first page is the 19 refused ones plus the next gold
  // present, which moved up, and one present is left for page 2.
  EXPECT_EQ(box->BoxView()->_scrollView->DataSortList().size(), 20u) << "the refused ones are still in the box";
  EXPECT_EQ(box->BoxView()->_pageText->text(), "1/2");
}

// One row of the list on its own: the faces' models follow the record a row is handed, and the
// list forwards a row's presses with the row.
class PresentListRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nPresentBoxTimeSpanText,{0} left\nPresentReceivedDateFormat,On {0}\n"
                            "PresentReceivePlaceText,To the box\nPresentBoxMessageContentsTitle,Operator\n"
                            "PresentEmptyMessage,No presents\n");
    RegisterPresentBoxTemplates();
    canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    list = engine::InstantiateTemplate(PresentListScrollView::TemplateName, canvas->transform())
               ->GetComponent<PresentListScrollView>();
    list->Initialize();
  }
  // The list was created under the canvas, so destroying the canvas takes it along; the two
  // pointers own nothing.
  void TearDown() override { engine::Object::DestroyImmediate(canvas); }
  static PresentInfoModel Present(const std::string& id, int32_t periodTime) {
    PresentInfoModel p;
    p.PlayerPresentId = id;
    p.Name = "Gold";
    p.Reason = "For you";
    p.PeriodTime = periodTime;
    return p;
  }
  Zel::UI::testing::GameWorld world;
  engine::GameObject* canvas = nullptr;
  PresentListScrollView* list = nullptr;
};

TEST_F(PresentListRowTest, PresentListRowReusedForAMessageShowsOnlyItsFace) {
  EXPECT_EQ(list->_emptyText->text(), "No presents");
  EXPECT_FALSE(list->_emptyText->gameObject()->activeSelf());
  const int32_t now = 1700000000;  // 2023/11/15 07:13 in Japan
  list->FillList({PresentListCellData(Present("p1", now + 3 * 86400))}, now);
  ASSERT_EQ(list->Rows().size(), 1u);
  PresentListScrollViewCell* row = list->Rows()[0];
  EXPECT_EQ(row->_presentView->_nameText->text(), "Gold");
  EXPECT_EQ(row->_presentView->_remainTimeText->text(), PresentCellTexts::RemainText(Present("p1", now + 3 * 86400), now));
  ASSERT_NE(row->_presentPresenter.Model()->PresentInfoModel.Value(), nullptr);

  MessageInfoModel message;
  message.PlayerMessageId = "m1";
  message.Subject = "Maintenance";
  message.CreatedTime = now;
  // Hands a message to the row that has just shown a present, as happens when a pooled row is used
  // again. Whatever the former record switched on has to be switched off.
  row->UpdateCell(PresentListCellData(message), now);
  EXPECT_FALSE(row->_presentView->gameObject()->activeSelf());
  EXPECT_FALSE(row->_historyView->gameObject()->activeSelf());
  EXPECT_TRUE(row->_messageView->gameObject()->activeSelf());
  EXPECT_EQ(row->_messageView->_nameText->text(), "Operator");
  EXPECT_EQ(row->_messageView->_infoText->text(), "Maintenance");
  // The date is the Japanese one. In UTC this moment is still 22:13 on November 14, so a text made
  // without the time zone would differ by a day.
  EXPECT_EQ(row->_messageView->_dateText->text(), "On 2023/11/15");
  EXPECT_EQ(row->_messageView->ReadStateSpriteName, SpriteNameUtility::GetMessageReadImage(false));
  EXPECT_EQ(row->_messagePresenter.Model()->MessageInfoModel.Value()->Subject, "Maintenance");

  // The list's listeners are read when a press comes, so ones set after the fill are used.
  PresentListScrollViewCell* read = nullptr;
  list->OnCellReadButtonClickedListener = [&read](PresentListScrollViewCell* r) { read = r; };
  // The listener only notes the row, so the change to the read sprite below comes from the list's
  // own code and not from the screen.
  EXPECT_TRUE(engine::testing::Tap(row->_messageView->ReadButton));
  EXPECT_EQ(read, row);
  EXPECT_EQ(row->_messageView->ReadStateSpriteName, SpriteNameUtility::GetMessageReadImage(true));
}

TEST_F(PresentListRowTest, PresentListRowTextsOfPastPresentsAndHistoryPlaces) {
  const int32_t now = 1700000000;
  // Past its period the span is negative: the span utility's own wording for it.
  list->FillList({PresentListCellData(Present("late", now - 7200))}, now);
  EXPECT_EQ(list->Rows()[0]->_presentView->_remainTimeText->text(), ServerTimeUtility::GetSpanText(-7200, false) + " left");
  PresentListScrollViewCell* pressed = nullptr;
  // A present past its period can still be pressed, and the list passes the press on. Whether it
  // can be received is decided by the answer to the request.
  list->OnCellReceiveButtonClickedListener = [&pressed](PresentListScrollViewCell* r) { pressed = r; };
  EXPECT_TRUE(engine::testing::Tap(list->Rows()[0]->_presentView->ReceiveButton));
  EXPECT_EQ(pressed, list->Rows()[0]);

  struct Case {
    int32_t sendType;
    bool placeShown;
  };
  // Only send type 1 shows the place. The text is filled in for all three types and the root
  // object around it is switched, so the text check holds for hidden places too.
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
    AcquisitionHistoryInfoModel h;
    h.PlayerAcquisitionHistoryId = "h" + std::to_string(c.sendType);
    h.Name = "Stone";
    h.Reason = "Login";
    h.ReceiveTime = now;
    h.SendType = c.sendType;
    list->FillList({PresentListCellData(h)}, now);
    ASSERT_EQ(list->Rows().size(), 1u);
    auto* history = list->Rows()[0]->_historyView.get();
    EXPECT_TRUE(history->gameObject()->activeSelf());
    EXPECT_EQ(history->_receivedDateText->text(), "On 2023/11/15");
    EXPECT_EQ(history->_receivePlaceText->text(), "To the box");
    EXPECT_EQ(history->_receivePlaceRoot->gameObject()->activeSelf(), c.placeShown) << "send type " << c.sendType;
  }
}

TEST_F(PresentListRowTest, PresentListPoolsItsRowsOverAPageOf126HighRows) {
  const int32_t now = 1700000000;
  std::vector<PresentListCellData> page;
  for (int i = 0; i < 20; ++i) page.emplace_back(Present("p" + std::to_string(i), now + 86400));
  list->FillList(page, now);
  // A copy of the row pointers, taken after the first fill to check the pool size and the layout.
  const std::vector<PresentListScrollViewCell*> rows = list->Rows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_LT(rows.size(), 20u) << "rows are pooled for the visible part, not made per record";
  EXPECT_EQ(list->DataSortList().size(), 20u);
  // The content is as high as the whole page, 20 × 126 = 2520, although fewer rows exist, so the
  // scroll range fits the records and not the pool. Row i sits at -126 × i.
  EXPECT_FLOAT_EQ(list->content()->sizeDelta().y, 20 * 126.0f);
  EXPECT_EQ(rows[0]->gameObject()->name(), "Presentp0");
  EXPECT_EQ(rows[1]->gameObject()->name(), "Presentp1");
  EXPECT_FLOAT_EQ(rows[1]->CachedRectTransform()->anchoredPosition().y, -126.0f);
  // A second fill reuses the same rows.
  const int pooled = list->content()->childCount();
  list->FillList({PresentListCellData(Present("only", now + 86400))}, now);
  // Going from 20 records to 1 neither adds nor removes child objects: the spare rows stay under
  // the content for later use, while Rows gives only the one in use.
  EXPECT_EQ(list->content()->childCount(), pooled);
  ASSERT_EQ(list->Rows().size(), 1u);
  EXPECT_EQ(list->Rows()[0]->gameObject()->name(), "Presentonly");
}

}  // namespace
}  // namespace Ludra
