// The exchange tab against the loopback server: the open exchanges with their texts, the context
// id an event hands over, a tapped exchange's item list with its cells' marks and the refusals on
// tap (too few medals, an expired reward), and the back press to the event that opened the tab.
#include "client/features/shop/ui/exchange_screens.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/screens/common/popups/reward_popup_services.h"
#include "client/ui/common/testing/navigator_test_voice.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "testserver/endpoint_answers.h"
#include "engine/ui/tap_test_util.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using Zel::UI::Popup::PopupState;

// A fixed clock reading, since the exchange and ticket dates and the expected time text are all
// worked out from this one number. Changing it shifts the "1/18 17:0" the first test expects.
constexpr int64_t kExchangeScreenNow = 1'800'000'000;  // 2027-01-15 17:00:00 server time

// The process id keeps test processes that run at the same time out of each other's files. Within
// one process each call gives the same path, so TearDown names the directory that the options
// created.
fs::path ExchangeScreenRoot() { return fs::temp_directory_path() / ("exchange-screen-" + std::to_string(::getpid())); }

testserver::ServerOptions ExchangeScreenOptions() {
  // Succeeds when the directory is already there, so each test of the run can build its options
  // afresh.
  fs::create_directories(ExchangeScreenRoot());
  testserver::ServerOptions o;
  o.root = ExchangeScreenRoot().string();
  return o;
}

// SetUp logs in with its own master tables and builds the tab under a canvas, but brings no screen
// in. Each test drives the screen steps itself through BringIn and OpenItemList, in the order the
// screens need.
class ExchangeScreenScenario : public testing_support::LoginScenario {
 protected:
  // The options are built before the base class is constructed, so the server's root directory
  // exists by the time the scenario receives it.
  ExchangeScreenScenario() : LoginScenario(ExchangeScreenOptions()) {}
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    // The clock and the endpoint answers are in place before the base SetUp and the login, so no
    // request of the scenario meets real time or lacks an answer.
    server.SetClock([] { return kExchangeScreenNow; });
    testserver::InstallEndpointAnswers(server);
    ClientScenario::SetUp();
    // The client's server time is read from the API session, which ties it to the server's fixed
    // clock. Whether an exchange or a ticket has ended is judged against that time. The source
    // outlives the test, so TearDown clears it.
    ServerTimeUtility::ApiInfoTimeSource() = [] { return ApiServices::Session().GetApiInfo().Time; };
    using master_testing::TableOf;
    // Three whole days are 259,200 seconds, so only the date moves and the hour stays 17:00. It is
    // a string because the master rows take their values as text.
    const std::string end = std::to_string(kExchangeScreenNow + 3 * 86400);  // 2027-01-18 17:00
    // Exchange 1 "Stars" (medal 7, priority 2) and 2 (priority 5) are open; 3 has ended. Exchange 1
    // sells item 11 for 30 medals and item 12, an event ticket past its limit, for 1.
    ASSERT_TRUE(LogIn(
        {TableOf<MasterMedalExchange>({{{"medal_exchange_id", "1"},
                                        {"name", "Stars"},
                                        {"medal_id", "7"},
                                        {"priority", "2"},
                                        {"start_date", "0"},
                                        {"end_date", end},
                                        {"reset_type", "0"}},
                                       {{"medal_exchange_id", "2"},
                                        {"name", "Moons"},
                                        {"medal_id", "8"},
                                        {"priority", "5"},
                                        {"start_date", "0"},
                                        {"end_date", end},
                                        {"reset_type", "0"}},
                                       {{"medal_exchange_id", "3"}, {"priority", "9"}, {"start_date", "0"}, {"end_date", "1"}}}),
         TableOf<MasterMedalExchangeLineup>({{{"medal_exchange_lineup_id", "11"},
                                              {"medal_exchange_id", "1"},
                                              {"priority", "1"},
                                              {"need_count", "30"},
                                              {"limit_count", "3"}},
                                             {{"medal_exchange_lineup_id", "12"},
                                              {"medal_exchange_id", "1"},
                                              {"priority", "2"},
                                              {"need_count", "1"},
                                              {"reward_type", "35"},
                                              {"reward_id", "8"}},
                                             {{"medal_exchange_lineup_id", "13"},
                                              {"medal_exchange_id", "1"},
                                              {"priority", "3"},
                                              {"need_count", "1"},
                                              {"limit_count", "5"},
                                              {"reward_type", "4"}},
                                             {{"medal_exchange_lineup_id", "14"},
                                              {"medal_exchange_id", "1"},
                                              {"priority", "4"},
                                              {"need_count", "12"},
                                              {"reward_type", "4"}}}),
         TableOf<MasterMedal>({{{"medal_id", "7"}, {"name", "Star medal"}}}),
         TableOf<MasterEventGachaTicket>({{{"event_gacha_ticket_id", "8"},
                                           {"limit_time_type", "2"},
                                           {"limit_date", std::to_string(kExchangeScreenNow - 60)}}})}));
    // Twelve medals of kind 7 cover every case of the lineup: fewer than the 30 that item 11
    // needs, exactly the 12 of item 14, and more than the 1 of items 12 and 13. Changing the count
    // changes what several tests prove.
    Medal medal;
    medal.MedalId = 7;
    medal.Count = 12;
    // Assigns the whole list, so medal 7 is the only kind held. Exchange 2 trades medal 8, which
    // has no record here and must show as 0.
    DataManager::MutablePlayerData().MedalList = {medal};
    // Holds the texts the tests compare word for word. The time limit takes month, day, hour and
    // minute in that order and pads none of them, so 17:00 is shown as "17:0".
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nExchange_TimeLimitText,{0}/{1} {2}:{3}\nExchange_ShortageText,Too few {0}\n"
                            "Exchange_RewardLimitedTimeExpiredText,Expired\nEquipExtension_FrameCount,{0}/{1}\n");
    // Both sets of templates are registered before any cell is tapped: the common ones for the
    // notices, the exchange's own for the count popup.
    Popups::RegisterCommonPopupTemplates();
    RegisterExchangePopupTemplates();
    engine::GameObject* g =
        PopupLayout::MakeRect("ExchangeTopScreen", engine::testing::MakeScreenCanvas("Canvas")->transform(), {}, {1920, 920});
    tab = BuildExchangeTopTab(g);
    // One frame passes over the newly built tab before a test touches it.
    world->Tick();
  }
  void TearDown() override {
    // The time source and the event entry are shared by the whole process. One test's entry
    // captures a local variable by reference, so it must not outlive that test.
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    ShopEntryServices::Get().marathonEventTop = nullptr;
    TearDownLoggedIn(ExchangeScreenRoot());
  }
  // Initialises, hands over the data, then prepares, in that order. It stops before the move in,
  // so a test that needs the welcome runs the navigator's show and OnInEnumerator itself. A null
  // context means that no event opened the tab.
  void BringIn(ScreenModelBase* context = nullptr) {
    ASSERT_TRUE(Run(tab->OnInitialize()));
    // The empty response is enough for the list to fill: the names and end dates come from the
    // master tables of SetUp.
    tab->SetAPIData({}, context);
    ASSERT_TRUE(Run(tab->OnPrepareInEnumerator()));
  }
  // A tapped exchange's item list, brought in as the screen manager does.
  ExchangeItemListScreenPresenter* OpenItemList(int32_t exchangeId) {
    // Only an open exchange's id will do, since CellOf gives null for one that has ended, such as
    // 3. The checks are EXPECT because a gtest ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(engine::testing::Tap(tab->CellOf(exchangeId)->button));
    // The tab keeps a single item list presenter, so a second call brings in the same object again
    // and whatever state it kept.
    ExchangeItemListScreenPresenter* list = tab->exchangeItemListScreenPresenter.get();
    EXPECT_TRUE(Run(list->OnInitialize()));
    EXPECT_TRUE(Run(list->OnPrepareInEnumerator()));
    // The screen manager starts the navigator's show before the move in.
    EXPECT_TRUE(Run(list->ShowCubismCharacterEnumerator()));
    EXPECT_TRUE(Run(list->OnInEnumerator()));
    return list;
  }
  template <class T>
  T* WaitActive() {
    return Zel::UI::testing::WaitActivePopup<T>(*world);
  }
  // Counts over the whole test so far, so a refresh shows as 2 and not as 1. The paths are
  // compared whole, otherwise "/medal/exchange" would count the "/medal/exchangelineup" requests
  // as well.
  int Sent(const std::string& path) {
    int n = 0;
    for (const auto& r : server.Requests())
      if (r.path == path) ++n;
    return n;
  }
  ExchangeTopScreenPresenter* tab = nullptr;
};

TEST_F(ExchangeScreenScenario, TheOpenExchangesShowTheirEndAndTheMedalsHeld) {
  BringIn();
  // The list is hidden until it is built, so full opacity here shows that the prepare step alone
  // reveals it, without the move in.
  EXPECT_FLOAT_EQ(tab->View()->scrollCanvasGroup->alpha(), 1.0f);
  ASSERT_NE(tab->CellOf(2), nullptr);
  ASSERT_NE(tab->CellOf(1), nullptr);
  // Exchange 3 has the highest priority, 9, but its end date of 1 lies far before the clock. An
  // ended exchange gets no cell, whatever its priority.
  EXPECT_EQ(tab->CellOf(3), nullptr) << "ended";
  // A smaller y is lower on the screen: exchange 1 with priority 2 stands below exchange 2 with
  // priority 5, although its id is smaller.
  EXPECT_LT(tab->CellOf(1)->transform()->localPosition().y, tab->CellOf(2)->transform()->localPosition().y)
      << "the higher priority first";
  EXPECT_EQ(tab->CellOf(1)->exchangeNameText->text(), "Stars");
  EXPECT_EQ(tab->CellOf(1)->timeText->text(), "1/18 17:0");
  EXPECT_EQ(tab->CellOf(1)->exchangeItemCountText->text(), "12");
  EXPECT_EQ(tab->CellOf(2)->exchangeItemCountText->text(), "0") << "no medal of its kind";
}

// The context carries both an advent and a raid. The advent id 4 is taken over and the raid id 6
// is left behind, so the back press has one destination at most.
TEST_F(ExchangeScreenScenario, AnEventsContextGivesTheFirstIdSetAndTheBackReturnsThere) {
  ExchangeTopScreenModel context;
  context.SetAdventId(4);
  context.SetRaidId(6);
  BringIn(&context);
  EXPECT_EQ(tab->TopModel()->AdventId(), 4);
  EXPECT_EQ(tab->TopModel()->RaidId(), 0) << "only the first id set";

  ExchangeTopScreenModel marathon;
  marathon.SetEventId(9);
  // Hands over a second context without initialising again, as when the tab is opened anew from a
  // marathon event.
  tab->SetAPIData({}, &marathon);
  int movedTo = 0;
  // Records the destination in place of a real screen change. It must be set before the back
  // press, which calls it with the event id.
  ShopEntryServices::Get().marathonEventTop = [&](int32_t id) { movedTo = id; };
  EXPECT_TRUE(tab->HeaderBackEvent());
  EXPECT_EQ(movedTo, 9);
  EXPECT_EQ(tab->TopModel()->EventId(), 0) << "the model dropped";
  EXPECT_EQ(tab->TopModel()->AdventId(), 0);
  // The first press emptied the model, so the second finds no id and reports itself unhandled by
  // returning false.
  EXPECT_FALSE(tab->HeaderBackEvent()) << "no event: the shop's back goes on";
}

TEST_F(ExchangeScreenScenario, TheWelcomeVoiceWaitsForTheNavigatorWhoStandsOnTheItemListToo) {
  // Installed before the tab comes in, so the voice is there when the welcome is spoken. The
  // returned name is what the character must be playing later.
  const std::string voice = Ludra::testing::InstallOneSecondShopVoice(world->dataDir());
  BringIn();
  // The show only begins the character's arrival; the tab comes in at once after it.
  ASSERT_TRUE(Run(tab->ShowCubismCharacterEnumerator()));
  // The move in comes after the navigator's show because the welcome is played on the character,
  // which has to exist by then.
  ASSERT_TRUE(Run(tab->OnInEnumerator()));
  CharacterCubismManagePresenter* navigator = tab->GetCubismCharacterManagePresenter();
  ASSERT_NE(navigator, nullptr);
  CharacterCubismPresenter* character = navigator->Character();
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(character->Data.CharacterId, 11);
  EXPECT_EQ(character->Model()->CurrentPlayingCubismCharaVoiceSoundName, voice) << "the welcome voice, shop 1, on the character";

  // The list runs a show of its own inside OpenItemList, and its navigator must be the same
  // character, 11, as on the tab.
  ExchangeItemListScreenPresenter* list = OpenItemList(1);
  ASSERT_NE(list->GetCubismCharacterManagePresenter(), nullptr) << "the lineup has the navigator as well";
  EXPECT_EQ(list->GetCubismCharacterManagePresenter()->Character()->Data.CharacterId, 11);
}

// The tab's fade has no length: leaving it hides the navigator at once, within the leave.
TEST_F(ExchangeScreenScenario, LeavingTheTabHidesTheNavigatorAtOnce) {
  BringIn();
  ASSERT_TRUE(Run(tab->ShowCubismCharacterEnumerator()));
  ASSERT_TRUE(Run(tab->OnInEnumerator()));
  // The rest of the test depends on this zero: with a longer fade the character could still be
  // partly visible when the leave ends.
  ASSERT_EQ(tab->GetCubismCharacterFadeDuration(), 0.0f);
  CharacterCubismManagePresenter* navigator = tab->GetCubismCharacterManagePresenter();
  ASSERT_NE(navigator, nullptr);
  CharacterCubismView* character = navigator->Character()->View();
  ASSERT_NE(character, nullptr);
  ASSERT_FLOAT_EQ(character->GetOpacity(), 1.0f) << "shown";
  ASSERT_TRUE(character->RootObj);
  // The test's portrait has no model, so its root stays hidden on show; stood up as a loaded one's.
  character->RootObj->SetActive(true);

  // No frame is ticked between this run and the checks below, so the hiding must be finished when
  // the leave's steps end, not some frames later.
  ASSERT_TRUE(Run(tab->ChangeScreenPromiseCall()));
  EXPECT_FLOAT_EQ(character->GetOpacity(), 0.0f);
  EXPECT_FALSE(character->RootObj->activeSelf()) << "hidden, not only transparent";
  EXPECT_FALSE(tab->IsInitialize()) << "the welcome plays again on the next visit";

  // Back on the tab, the kept portrait stands again.
  BringIn();
  ASSERT_TRUE(Run(tab->ShowCubismCharacterEnumerator()));
  ASSERT_TRUE(Run(tab->OnInEnumerator()));
  // Comparing the pointers shows that the portrait was kept and not built again. Its opacity was 0
  // after the leave, so the show has to raise it back to 1.
  ASSERT_EQ(tab->GetCubismCharacterManagePresenter(), navigator) << "the same portrait";
  EXPECT_FLOAT_EQ(character->GetOpacity(), 1.0f);
}

// The lineup comes in inside its frame: the frame opens first, then the list fades in over 0.1 s
// (6 frames at 60 frames a second); the back closes the frame before the list goes.
TEST_F(ExchangeScreenScenario, TheLineupOpensItsFrameThenFadesInAndClosesItOnTheBack) {
  BringIn();
  // The steps of OpenItemList are written out here because the move in has to be watched frame by
  // frame.
  EXPECT_TRUE(engine::testing::Tap(tab->CellOf(1)->button));
  ExchangeItemListScreenPresenter* list = tab->exchangeItemListScreenPresenter.get();
  ASSERT_TRUE(Run(list->OnInitialize()));
  ASSERT_TRUE(Run(list->OnPrepareInEnumerator()));
  ASSERT_TRUE(Run(list->ShowCubismCharacterEnumerator()));
  ExchangeItemListScreenView* view = list->View();
  ASSERT_TRUE(view->frameBackgroundView);
  engine::CanvasGroup* inner = view->frameBackgroundView->_innerCanvasGroup.get();
  engine::RectTransform* background = view->frameBackgroundView->_backgroundRectTransform.get();
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(background, nullptr);
  const float fullWidth = view->frameBackgroundView->_backgroundBaseWidth;
  // If the full width were no greater than the narrow one, the width checks below would hold
  // without the frame ever moving.
  ASSERT_GT(fullWidth, FrameBackgroundView::OpenFrameWidth);

  // The value -1 means not reached yet. The frame count starts at 1 in the first callback, so a
  // recorded frame is always above 0.
  int frame = 0, frameOpenAt = -1, listFullAt = -1;
  float narrowest = fullWidth;
  bool listBeforeFrame = false, listBetween = false;
  // The callback samples the view as the steps advance, because the state after the run could not
  // tell a fade from a jump, or show which came first.
  ASSERT_TRUE(Run(list->OnInEnumerator(), [&] {
    ++frame;
    const float alpha = view->listCanvsGroup->alpha();
    narrowest = std::min(narrowest, background->rect().width);
    // This stands before the early-list check on purpose: in the frame where the inside reaches
    // full opacity the opening is noted first, so a list that starts in that same frame is not
    // counted as too early.
    if (frameOpenAt < 0 && inner->alpha() >= 1.0f) frameOpenAt = frame;
    if (frameOpenAt < 0 && alpha > 0.0f) listBeforeFrame = true;
    if (alpha > 0.0f && alpha < 1.0f) listBetween = true;
    if (listFullAt < 0 && alpha >= 1.0f) listFullAt = frame;
  }));
  EXPECT_FLOAT_EQ(narrowest, FrameBackgroundView::OpenFrameWidth) << "the frame opened from its narrow form";
  EXPECT_FLOAT_EQ(background->rect().width, fullWidth);
  ASSERT_GT(frameOpenAt, 0);
  EXPECT_FALSE(listBeforeFrame) << "the list waits for its frame";
  EXPECT_TRUE(listBetween) << "a fade, not a jump";
  // Also fails when the list never became full, since -1 is below any recorded frame.
  ASSERT_GT(listFullAt, frameOpenAt);
  EXPECT_GE(listFullAt - frameOpenAt, 6);
  // Leaves two frames of slack over the 6 of the fade for the steps between the two animations.
  // With the frame open at 20, the list may be full at 26, 27 or 28.
  EXPECT_LE(listFullAt - frameOpenAt, 8);
  EXPECT_FLOAT_EQ(view->listCanvsGroup->alpha(), 1.0f);

  // The press is reported as handled at once, while the closing goes on over the next frames.
  EXPECT_TRUE(list->HeaderBackEvent());
  world->Tick(1.0 / 60);
  EXPECT_TRUE(list->gameObject()->activeSelf()) << "the frame closes first";
  ASSERT_TRUE(RunUntil([&] { return !list->gameObject()->activeSelf(); }));
  EXPECT_FLOAT_EQ(background->rect().width, FrameBackgroundView::OpenFrameWidth) << "closed to its narrow form";

  // Left while its frame closes: the list still ends hidden, and the tab's next visit shows the tab.
  list = OpenItemList(1);
  ASSERT_TRUE(list->gameObject()->activeSelf());
  EXPECT_TRUE(list->HeaderBackEvent());
  world->Tick(1.0 / 60);
  // Switching the tab off one frame into the closing cuts it short. No frame is ticked before the
  // checks, so the list must be hidden by the switch itself and not by the rest of the animation.
  tab->gameObject()->SetActive(false);
  tab->gameObject()->SetActive(true);
  EXPECT_FALSE(list->gameObject()->activeSelf());
  EXPECT_FALSE(tab->IsItemListShown());
}

TEST_F(ExchangeScreenScenario, TheItemListMarksWhatCannotBeHadAndRefusesOnTap) {
  BringIn();
  ExchangeItemListScreenPresenter* list = OpenItemList(1);
  EXPECT_TRUE(list->gameObject()->activeSelf());
  EXPECT_EQ(Sent("/medal/exchangelineup"), 1);
  EXPECT_EQ(list->View()->exchangeNameText->text(), "Stars");
  EXPECT_EQ(list->View()->itemcountText->text(), "12");
  // All four lineup entries get a cell, including the expired one: what cannot be had is marked,
  // not left out.
  ASSERT_EQ(list->Cells().size(), 4u);
  auto* open = list->CellOf(11);
  ASSERT_NE(open, nullptr);
  EXPECT_FALSE(open->IsGrayout()) << "a medal shortage only colours the need";
  // Twelve held against 30 needed gives the shortage colour. The button stays usable, so that the
  // tap below can explain the refusal.
  EXPECT_EQ(open->itemCountText->color(), ExchangeItemListScrollViewCell::kShortColor);
  EXPECT_TRUE(open->remainCountRootObj->activeSelf());
  EXPECT_EQ(open->remainCountText->text(), "3") << "no record: 3 of 3 left";
  EXPECT_EQ(open->remainCountMaxText->text(), "3");
  auto* expired = list->CellOf(12);
  ASSERT_NE(expired, nullptr);
  EXPECT_TRUE(expired->IsGrayout());
  // The colour looks only at the medals: 12 cover the need of 1, so the cell is greyed out for its
  // expired ticket and still has the held colour.
  EXPECT_EQ(expired->itemCountText->color(), ExchangeItemListScrollViewCell::kHeldColor);

  EXPECT_TRUE(engine::testing::Tap(open->button));
  auto* shortage = WaitActive<Popups::LudraSimplePopup>();
  ASSERT_NE(shortage, nullptr);
  // The placeholder is filled with the name of the medal, "Star medal", and not with that of the
  // exchange, "Stars".
  EXPECT_EQ(shortage->Text(), "Too few Star medal");
  EXPECT_TRUE(engine::testing::Tap(shortage->_okButton));
  // Waits until the first notice is really gone, otherwise the next wait for the same popup type
  // could find it again.
  ASSERT_TRUE(RunUntil([&] { return engine::FindObjectsOfType<Popups::LudraSimplePopup>().empty(); }));

  // The handler alone: an expired cell is greyed out and disabled; its notice answers a tap on a
  // cell whose reward expired while it was shown. Enough medals, the reward expired.
  list->OnAnyCellButtonClicked(expired);
  auto* notice = WaitActive<Popups::LudraSimplePopup>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Text(), "Expired");
  EXPECT_TRUE(engine::testing::Tap(notice->_okButton));
  // The first request came from opening the list, so 2 means exactly one refresh after the expired
  // notice.
  EXPECT_TRUE(RunUntil([&] { return Sent("/medal/exchangelineup") == 2; })) << "the list asked for again";
}

TEST_F(ExchangeScreenScenario, TheCountPopupAllowsWhatMedalsAndTheLimitAllowAndSendsTheExchange) {
  BringIn();
  ExchangeItemListScreenPresenter* list = OpenItemList(1);
  // Exactly the need held: one exchange, neither plus nor minus.
  EXPECT_TRUE(engine::testing::Tap(list->CellOf(14)->button));
  auto* exact = WaitActive<ExchangeItemChangePopup>();
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(exact->ExchangeCount(), 1);
  // Held and need are both 12, and 12 / 12 allows one exchange. The count is then at its lowest
  // and highest value at once, which locks both buttons but not the decision.
  EXPECT_FALSE(exact->plusBtn->interactable());
  EXPECT_FALSE(exact->minusBtn->interactable());
  EXPECT_TRUE(exact->okBtn->interactable());
  // Entry 14 has no limit_count, so there is no remaining number to show.
  EXPECT_FALSE(exact->remainCountTextRootObj->activeSelf()) << "unlimited";
  EXPECT_FLOAT_EQ(exact->iconRootTransform->localPosition().x, 0.0f) << "the icon centred";
  exact->Close();
  ASSERT_TRUE(RunUntil([&] { return engine::FindObjectsOfType<ExchangeItemChangePopup>().empty(); }));

  // 12 medals for a limit of 5 at 1 each: up to 5, and 5 uses the entry up.
  EXPECT_TRUE(engine::testing::Tap(list->CellOf(13)->button));
  auto* popup = WaitActive<ExchangeItemChangePopup>();
  ASSERT_NE(popup, nullptr);
  // The medals alone would allow 12 / 1 = 12 exchanges, so it is the entry's limit of 5 that
  // decides.
  EXPECT_EQ(popup->Limits().exchangeMax, 5);
  EXPECT_EQ(popup->remainCountText->text(), "1/5");
  // Four taps lead from 1 to 5 and the fifth pass finds plus disabled. The bound of 6 ends the
  // loop even if the button never locks, and the count check then fails.
  for (int i = 0; i < 6; ++i) {
    if (!popup->plusBtn->interactable()) break;
    EXPECT_TRUE(engine::testing::Tap(popup->plusBtn));
  }
  EXPECT_EQ(popup->ExchangeCount(), 5);
  EXPECT_FALSE(popup->plusBtn->interactable());
  // Five exchanges at 1 medal each. The held count beside it stays 12, because choosing a count
  // spends nothing yet.
  EXPECT_EQ(popup->consumedValueCountText->text(), "5");
  EXPECT_EQ(popup->haveValueCountText->text(), "12");
  EXPECT_TRUE(engine::testing::Tap(popup->okBtn));
  ASSERT_TRUE(RunUntil([&] { return Sent("/medal/exchange") == 1 && Sent("/medal/exchangelineup") == 2; }))
      << "the exchange, then the lineup again";
  const auto& exchange = server.Requests();
  // Exactly one request has this path, as the wait above made sure, so the two checks inside run
  // once.
  for (const auto& r : exchange)
    if (r.path == "/medal/exchange") {
      EXPECT_NE(r.json.find("\"ExchangeCount\":5"), std::string::npos) << r.json;
      EXPECT_NE(r.json.find("\"MedalExchangeLineupId\":13"), std::string::npos) << r.json;
    }
}

TEST_F(ExchangeScreenScenario, AnExchangeShowsTheRewardThenItsFollowUpsAndOnlyThenRefreshesTheList) {
  Localization::LoadTable("Japanese", "Key,Japanese\nExchange_ItemExchangeTitle,Got\nExchange_ItemExchangeText,{0} exchanged\n");
  std::vector<RewardPopupServices::Request> shown;
  int followUps = 0;
  // Records the request and opens nothing, so the reward stays pending until the test itself
  // reports it closed.
  RewardPopupServices::Open() = [&](RewardPopupServices::Request r) { shown.push_back(std::move(r)); };
  // Only the number of calls matters here, so the arguments are left unnamed.
  RewardPopupServices::AfterProcess() =
      [&](PopupCommandQueue&, const std::vector<int32_t>&, const std::vector<UpOverDriveLevelInfo>&, const std::vector<int32_t>&,
          const std::vector<UpLuckInfo>&, const std::vector<GetUnitLimitBreakCrystalInfo>&, const std::string&) { ++followUps; };
  BringIn();
  ExchangeItemListScreenPresenter* list = OpenItemList(1);
  EXPECT_TRUE(engine::testing::Tap(list->CellOf(14)->button));
  auto* popup = WaitActive<ExchangeItemChangePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(engine::testing::Tap(popup->okBtn));
  ASSERT_TRUE(RunUntil([&] { return !shown.empty(); })) << "the reward popup";
  EXPECT_EQ(shown[0].title, "Got");
  EXPECT_NE(shown[0].text.find("exchanged"), std::string::npos) << shown[0].text;
  // Five frames give a follow-up or a refresh that does not wait the chance to show itself before
  // the two checks.
  world->Ticks(5);
  EXPECT_EQ(followUps, 0) << "the follow-ups wait for the reward popup";
  EXPECT_EQ(Sent("/medal/exchangelineup"), 1) << "and so does the refresh";
  ASSERT_TRUE(shown[0].destroyed);
  // Plays the part of the player closing the reward popup. This is the signal the follow-ups and
  // the refresh are waiting for.
  shown[0].destroyed();
  ASSERT_TRUE(RunUntil([&] { return Sent("/medal/exchangelineup") == 2; }));
  // One exchange runs its follow-ups once, and they have run by the time the refresh request is
  // sent.
  EXPECT_EQ(followUps, 1);
}

}  // namespace
}  // namespace Ludra
