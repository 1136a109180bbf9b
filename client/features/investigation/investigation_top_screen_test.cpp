// The investigation top against scripted answers: the slots by state, the exchange (its count,
// its limit, the server's own exchange and the reload), a countdown turning a slot complete
// without a request, the receipt with its result popup and the slot drawn again, time saving,
// the 3D models, and a failed top that still lets the player leave.
#include "client/features/investigation/investigation_top_screen.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/investigation/investigation_install.h"
#include "client/features/investigation/investigation_popups.h"
#include "client/features/investigation/investigation_result_popup.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/see_line.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/selectable.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// Runs the investigation screen end to end without a server: a case queues an answer for a request
// path, enters the screen through the transition manager, taps slot buttons and ticks the world
// until the wanted state shows. Dialogs land in `ui`, where a case reads the last open one and
// presses its button by index, and sent bodies are read back by path. Answers are queued before
// the press or callback that sends the request. The fixture's clock feeds the server time, so a
// case can jump past a countdown instead of waiting for it.
constexpr int32_t kNow = 1'800'000'000;

// Slot 1 waits, slot 2 is out with unit 101 for 2 more seconds, slot 3 is locked.
const char* kTop =
    R"({"InvestigationList":[)"
    R"({"No":1,"IsAvailable":1,"Status":0,"CompleteSeconds":3600,"CompleteRemainSeconds":3600,"InvestigationingUnitIdList":[0,0,0,0],"AvailableUnitIdList":[101]},)"
    R"({"No":2,"IsAvailable":1,"Status":1,"CompleteSeconds":3600,"CompleteRemainSeconds":2,"InvestigationingUnitIdList":[101,0,0,0]},)"
    R"({"No":3,"IsAvailable":0,"Status":2,"NeedAvailablePlayerRank":10}],)"
    R"("AvailableLotteryNum":1,"MaxLotteryNum":3,"AutoLotteryRemainSeconds":100,)"
    R"("TimesavingInfo":{"ItemList":[{"Seconds":3600,"SpendValue":1}],"StoneList":[{"Seconds":1800,"SpendValue":50}]},)"
    R"("VipBonusCompleteSecondsPer":0,"VipBonusLotteryNum":0})";

// Holds the clock and the process-wide state the screen reads: master data, texts, player data and
// the time source. `SetUp` fills these and `TearDown` clears them, so that one case does not leak
// into the next.
class InvestigationTop : public testing_support::ClientScenario {
 protected:
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    ClientScenario::SetUp();
    MasterDataEnvironment::Reset();
    // The one master row is unit 101, the same id that the slot answers and the player's unit list
    // use, so the unit out on a slot can be resolved.
    mdbuild::WriteMasterFile({master_testing::TableOf<MasterUnit>(
                                 {{{"unit_id", "101"}, {"character_id", "1"}, {"variation_id", "7"}, {"rarity", "1"}}})},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // Only the texts whose filled-in values are checked have a row. Other keys, such as the popup
    // titles, come out as the key itself, and the cases compare against that.
    Localization::LoadTable(
        "Japanese",
        "Key,Japanese\nInvestigationTimeFormat,{0}:{1}:{2}\nInvestigationExchangeCountFormat,{0}/{1}\n"
        "InvestigationExchangeDescription,left {0}\nInvestigationSaveTimePopupConfrimDescription,pay {1} save {2}h\n");
    // The lambda captures the fixture, so `TearDown` has to remove it before the fixture is
    // destroyed. It is installed before the first `SetTime`, which refreshes the local time.
    ServerTimeUtility::ApiInfoTimeSource() = [this] { return serverTime; };
    SetTime(kNow);
    InstallInvestigation();
    PlayerData p;
    UnitInfo u;
    u.UnitId = 101;
    u.Level = 5;
    p.UnitList.push_back(u);
    // Ten stones in total lie between the two prices of the time saving case: 5 can be paid, 50
    // cannot.
    p.StoneInfo.Free = 10;
    p.StoneInfo.Paid = 0;
    DataManager::SetPlayerData(p);
    world->Tick();
  }
  void TearDown() override {
    // Drops the lambda that points at this fixture; the base tear-down comes last, after the
    // shared state is cleared.
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    ResponseInvestigationTop::Clear();
    DataManager::SetPlayerData(std::nullopt);
    MasterDataEnvironment::Reset();
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    ClientScenario::TearDown();
  }
  // The new value has to be stored before the refresh, since the time source reads `serverTime`.
  void SetTime(int32_t t) {
    serverTime = t;
    ServerTimeUtility::UpdateLocalTime();
  }
  // Queues the top answer, moves to the screen and waits for its entry to finish. The result is
  // null when another screen is current at the last poll, which is why callers assert on it before
  // use.
  InvestigationTopPresenter* Enter(const std::string& top = kTop) {
    Answer("/investigation/top", top);
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::InvestigationTop,
                                                         {.dispose = true, .makeScreenAhead = true});
    InvestigationTopPresenter* screen = nullptr;
    // The current screen is looked up anew on each poll because it changes during the move. Both
    // conditions are needed: the transition has to be over and the entry has to have run to its
    // end.
    RunUntil([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      screen = dynamic_cast<InvestigationTopPresenter*>(m->CurrentScreen());
      return screen && !m->IsScreenChanging() && screen->IsEntered();
    });
    world->Ticks(5);
    return screen;
  }
  // `no` is the slot's `No` from the answer, counted from 1, not an index into the cells.
  static InvestigationDetailView* Slot(InvestigationTopPresenter* s, int32_t no) {
    return s->TopView()->_scrollView->DetailOf(no);
  }
  // A slot that is not found or has no view yet also reads as `Lock`, so an expected `Lock` says
  // more next to a check of the cell count.
  static InvestigationStateType State(InvestigationTopPresenter* s, int32_t no) {
    InvestigationDetailView* d = Slot(s, no);
    return d && d->CurrentView() ? d->CurrentView()->GetStateType() : InvestigationStateType::Lock;
  }
  // Taps the real button of the view now shown, so the slot has to be drawn already. Which action
  // runs depends on the state: for a waiting slot, positive starts and negative exchanges.
  static void Press(InvestigationTopPresenter* s, int32_t no, bool positive) {
    InvestigationDetailViewStateBase* v = Slot(s, no)->CurrentView();
    EXPECT_TRUE(engine::testing::Tap((positive ? v->_positiveButton : v->_negativeButton)));
  }
  // Runs until the requests have ended and the slot changes have played.
  void Settle() {
    // Waiting for the requests alone is not enough, because popups and redraws follow an answer
    // over later frames.
    Idle();
    world->Ticks(30);
  }
  int32_t serverTime = 0;
};

TEST_F(InvestigationTop, InvestigationTopShowsSlotsByStateAndExchangesToTheLimit) {
  InvestigationTopPresenter* s = Enter();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->TopView()->_scrollView->Cells.size(), 3u);
  EXPECT_EQ(State(s, 1), InvestigationStateType::Before);
  EXPECT_EQ(State(s, 2), InvestigationStateType::Proceeding);
  // Slot 3 carries `Status` 2, which an open slot uses for complete, but `IsAvailable` 0 takes
  // precedence.
  EXPECT_EQ(State(s, 3), InvestigationStateType::Lock) << "not open: locked whatever its status";
  EXPECT_EQ(s->TopView()->_exchangeCountText->text(), "1/3");
  EXPECT_FLOAT_EQ(s->TopView()->_screenCanvasGroup->alpha(), 1.f);
  // The unit out on slot 2 is shown in 3D under the second root; the waiting slot has none.
  EXPECT_NE(s->TopView()->Get3DModel(2), nullptr);
  EXPECT_EQ(s->TopView()->Get3DModel(1), nullptr);

  // The negative button of a waiting slot opens the exchange question; the request goes out only
  // after button 0 of that dialog.
  Press(s, 1, false);
  ASSERT_NE(ui->LastOpen(), nullptr);
  EXPECT_EQ(ui->LastOpen()->content.title, "InvestigationExchangeTitle");
  EXPECT_EQ(ui->LastOpen()->content.text, "left 1");
  // The answered duration, 7200, differs from the 3600 drawn at entry, so the redraw below can be
  // told from the old slot.
  Answer("/investigation/lottery", R"({"InvestigationInfo":{"No":1,"IsAvailable":1,"Status":0,"CompleteSeconds":7200,)"
                                   R"("InvestigationingUnitIdList":[0,0,0,0]}})");
  ui->Press(*ui->LastOpen(), 0);
  Settle();
  EXPECT_EQ(LastBody("/investigation/lottery"), R"({"InvestigationNo":1})");
  // The lottery answer holds no count, so the screen itself takes one off: 1 of 3 becomes 0 of 3.
  EXPECT_EQ(s->TopView()->_exchangeCountText->text(), "0/3");
  // The slot is redrawn once its change effect (1 s) and fades (0.3 s) have played.
  EXPECT_TRUE(RunUntil([&] { return Slot(s, 1)->InfoData.CompleteSeconds == 7200; })) << "the drawn investigation";

  Press(s, 1, false);
  ASSERT_NE(ui->LastOpen(), nullptr);
  EXPECT_EQ(ui->LastOpen()->content.text, "InvestigationExchangeDescriptionLimitCount");
  ui->Press(*ui->LastOpen(), 0);
  Settle();
  // The single body is the first exchange; confirming the limit dialog adds none.
  EXPECT_EQ(Bodies("/investigation/lottery").size(), 1u) << "none left: nothing sent";
}

TEST_F(InvestigationTop, InvestigationTopServerExchangeReloadsTheScreen) {
  InvestigationTopPresenter* s = Enter();
  ASSERT_NE(s, nullptr);
  Press(s, 1, false);
  // 6703 is the presenter's `AutoLotteryCode`: the server has exchanged the investigations itself,
  // so the player's exchange is refused and the screen's data is out of date.
  AnswerCode("/investigation/lottery", 3, 6703);
  ui->Press(*ui->LastOpen(), 0);
  Settle();
  ASSERT_NE(ui->LastOpen(), nullptr);
  EXPECT_EQ(ui->LastOpen()->content.title, "InvestigationAutoRefreshPopupTitle");
  EXPECT_EQ(s->TopView()->_exchangeCountText->text(), "1/3") << "the count stays until the reload";
  // Queued before the dialog is pressed, since that press starts the reload.
  Answer("/investigation/top", kTop);
  ui->Press(*ui->LastOpen(), 0);
  // The request count alone would be met before the new entry ends. The presenter is fetched again
  // because the reload may replace the one in `s`.
  ASSERT_TRUE(RunUntil([&] {
    auto* p = dynamic_cast<InvestigationTopPresenter*>(LudraTransitionScreenManager::Instance()->CurrentScreen());
    return Bodies("/investigation/top").size() == 2 && p && p->IsEntered();
  }));
}

TEST_F(InvestigationTop, InvestigationTopCountdownCompletesTheSlotAndTheReceiptRedrawsIt) {
  std::vector<std::string> seen;
  // Set before entering, so that the lines of the first drawing are caught too.
  SeeLine::Sink() = [&](const std::string& line) { seen.push_back(line); };
  InvestigationTopPresenter* s = Enter();
  ASSERT_NE(s, nullptr);
  // One line a slot in list order, with seconds by state: the full 3600 while waiting, the 2 left
  // while out, 0 when locked.
  EXPECT_EQ(seen, (std::vector<std::string>{"see: investigation slot 1 Before 3600", "see: investigation slot 2 Proceeding 2",
                                            "see: investigation slot 3 Lock 0"}));
  // The countdown started from the server time plus the real time the entry took, which under a
  // loaded sanitizer run can be seconds: jump far enough past the two seconds left.
  SetTime(kNow + 30);
  world->Ticks(10);
  EXPECT_EQ(State(s, 2), InvestigationStateType::Complete) << "past its end, without a request";
  EXPECT_TRUE(Bodies("/investigation/top").size() == 1u);
  ASSERT_NE(s->TopView()->Get3DModel(2), nullptr);
  // The model stays in place when the slot completes; only its looping motion changes.
  EXPECT_EQ(s->TopView()->Get3DModel(2)->TargetLoopMotion, MotionEnum::Win);
  EXPECT_TRUE(RunUntil([&] { return s->TopView()->Get3DModel(2) && s->TopView()->Get3DModel(2)->IsDisplayIn3dModel; }))
      << "a loaded model counts as in view";

  Answer(
      "/investigation/receive",
      R"({"InvestigationList":[{"No":2,"IsAvailable":1,"Status":0,"CompleteSeconds":3600,"InvestigationingUnitIdList":[0,0,0,0]}],)"
      R"("RewardList":[],"BeforeUnitList":[],"AfterUnitList":[]})");
  Press(s, 2, true);
  Settle();
  EXPECT_EQ(LastBody("/investigation/receive"), R"({"InvestigationNo":2})");
  ASSERT_TRUE(RunUntil([&] { return State(s, 2) == InvestigationStateType::Before; }))
      << "drawn again once the result popup has opened";
  world->Ticks(5);
  EXPECT_EQ(s->TopView()->Get3DModel(2), nullptr) << "a waiting slot loses its model";
  // The sink refers to the local `seen`, so it must not outlive this case.
  SeeLine::Sink() = nullptr;
  EXPECT_EQ(seen.back(), "see: investigation slot 2 Before 3600");
  // Searched for rather than compared by position, as the line for the completed slot comes before
  // the one for the slot drawn again after the receipt.
  EXPECT_NE(std::find(seen.begin(), seen.end(), "see: investigation slot 2 Complete 0"), seen.end());
}

// With no record of the received slot in the answer there is nothing to redraw it from, so the
// screen asks for the whole top again.
TEST_F(InvestigationTop, InvestigationTopReceiptWithoutTheSlotReloads) {
  SetTime(kNow);
  // The slot arrives already complete (`Status` 2), so no countdown has to run out before the
  // receipt.
  InvestigationTopPresenter* s = Enter(
      R"({"InvestigationList":[{"No":1,"IsAvailable":1,"Status":2,"InvestigationingUnitIdList":[101,0,0,0]}],"AvailableLotteryNum":0,"MaxLotteryNum":3})");
  ASSERT_NE(s, nullptr);
  Answer("/investigation/receive", R"({"InvestigationList":[],"RewardList":[]})");
  // Both answers are queued up front because the reload follows the receipt without a dialog to
  // press in between.
  Answer("/investigation/top", kTop);
  Press(s, 1, true);
  ASSERT_TRUE(RunUntil([&] { return Bodies("/investigation/top").size() == 2; }));
  EXPECT_NE(Logs().find("holds no slot 1"), std::string::npos);
}

// Whether the popup stays follows the answered record: `Status` 1 keeps it open for another
// saving, `Status` 2 closes it.
TEST_F(InvestigationTop, InvestigationTopTimeSavingKeepsOrClosesItsPopup) {
  InvestigationTopPresenter* s = Enter(
      R"({"InvestigationList":[{"No":1,"IsAvailable":1,"Status":1,"CompleteSeconds":7200,"CompleteRemainSeconds":5400,"InvestigationingUnitIdList":[101,0,0,0]}],)"
      R"("AvailableLotteryNum":1,"MaxLotteryNum":3,"TimesavingInfo":{"ItemList":[],"StoneList":[{"Seconds":1800,"SpendValue":5},{"Seconds":3600,"SpendValue":50}]}})");
  ASSERT_NE(s, nullptr);
  Press(s, 1, true);
  world->Ticks(40);
  ASSERT_NE(s->TimeSavingPopup(), nullptr);
  // Kept as a reference rather than a raw pointer, so that `get()` can tell later whether the
  // popup still exists.
  engine::Ref<InvestigationSaveTimePopup> popup = s->TimeSavingPopup();

  // 50 stones asked, 10 held: the purchase offer instead of the request.
  InvestigationTimesaving dear;
  dear.Seconds = 3600;
  dear.SpendValue = 50;
  // Calls the presenter directly instead of tapping an entry in the popup, so the price and the
  // way of paying are set by the case.
  s->InvestigationTimeSave(dear, Slot(s, 1), InvestigationConst::TimeSavingSendTypeStone);
  Settle();
  EXPECT_TRUE(Bodies("/investigation/timesaving").empty());

  InvestigationTimesaving cheap;
  cheap.Seconds = 1800;
  // Two savings at 5 fit the 10 stones held, even if the first is taken off before the second.
  cheap.SpendValue = 5;
  Answer(
      "/investigation/timesaving",
      R"({"InvestigationInfo":{"No":1,"IsAvailable":1,"Status":1,"CompleteRemainSeconds":1800,"InvestigationingUnitIdList":[101,0,0,0]}})");
  s->InvestigationTimeSave(cheap, Slot(s, 1), InvestigationConst::TimeSavingSendTypeStone);
  world->Ticks(40);
  ASSERT_NE(ui->LastOpen(), nullptr) << "the consumption question";
  // 1800 seconds divided by 3600 in whole numbers gives 0, hence "0h"; the 5 is the price in
  // stones.
  EXPECT_EQ(ui->LastOpen()->content.text, "pay 5 save 0h") << "whole hours saved";
  ui->Press(*ui->LastOpen(), 0);
  Settle();
  // `SpendType` 2 is the stone constant passed above, and the seconds are those of the chosen
  // entry, not the time left.
  EXPECT_EQ(LastBody("/investigation/timesaving"), R"({"InvestigationNo":1,"TimesavingSeconds":1800,"SpendType":2})");
  EXPECT_TRUE(popup.get() && popup->IsPopupActive()) << "still out: the popup stays";

  Answer(
      "/investigation/timesaving",
      R"({"InvestigationInfo":{"No":1,"IsAvailable":1,"Status":2,"CompleteRemainSeconds":0,"InvestigationingUnitIdList":[101,0,0,0]}})");
  // A second saving asks its consumption question again, so the dialog has to be confirmed once
  // more before the request goes out.
  s->InvestigationTimeSave(cheap, Slot(s, 1), InvestigationConst::TimeSavingSendTypeStone);
  world->Ticks(40);
  ui->Press(*ui->LastOpen(), 0);
  Settle();
  EXPECT_TRUE(RunUntil([&] { return State(s, 1) == InvestigationStateType::Complete; })) << "after the change effect";
  EXPECT_TRUE(RunUntil([&] { return !popup.get() || !popup->IsPopupActive(); })) << "complete: the popup closes";
}

// `Enter` is not used here: the failed request raises a dialog in the middle of the entry, and the
// wait itself has to press it away.
TEST_F(InvestigationTop, InvestigationTopFailedTopStillComesInAndGoesBack) {
  AnswerCode("/investigation/top", 3, 9999);
  LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::InvestigationTop, {.dispose = true, .makeScreenAhead = true});
  InvestigationTopPresenter* s = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    for (auto& p : ui->popups)
      if (p.open) ui->Press(p, 0);  // the transport's dialog
    s = dynamic_cast<InvestigationTopPresenter*>(LudraTransitionScreenManager::Instance()->CurrentScreen());
    return s && s->IsEntered();
  }));
  EXPECT_FLOAT_EQ(s->TopView()->_screenCanvasGroup->alpha(), 1.f) << "shown, empty";
  EXPECT_TRUE(s->TopView()->_scrollView->Cells.empty());
  EXPECT_NE(Logs().find("the top request failed"), std::string::npos);
}

// The VIP icon: during a trial the VIP tutorial, then the trial's offer; else the shop's VIP
// confirmation, after which a record that makes the player VIP reloads the screen and one that
// leaves the player without VIP only switches the header.
TEST_F(InvestigationTop, InvestigationTopVipButtonAndTheWatchedRecord) {
  std::vector<std::string> seen;
  std::function<void()> destroyed;
  HeaderServices& h = HeaderPresenter::Services();
  h.personalTutorial = [&](int32_t n, std::function<void()> ended) {
    seen.push_back("tutorial " + std::to_string(n));
    // Ends the tutorial at once, so the trial offer follows within the same tap.
    ended();
  };
  h.vipTrialPurchaseConfirm = [&](std::function<void(bool)>) { seen.push_back("trial offer"); };
  h.vipConfirm = [&](std::function<void()> d, std::function<void()>) {
    seen.push_back("vip confirm");
    // Keeps the callback instead of running it, which lets the player record change between the
    // tap and the closing.
    destroyed = std::move(d);
  };
  InvestigationTopPresenter* s = Enter();
  ASSERT_NE(s, nullptr);
  std::vector<bool> reports;
  s->TopView()->OnVipButtonListener = [&](bool bought) { reports.push_back(bought); };

  // Works on a copy; a change counts only once it is handed back through `SetPlayerData`.
  PlayerData p = *DataManager::PlayerData();
  p.VipTrialInfo.VipClass = 1;
  // Ten minutes ahead of the clock, so the trial is still running when the icon is tapped.
  p.VipTrialInfo.LimitTime = kNow + 600;
  DataManager::SetPlayerData(p);
  // The icon's own button is its one control: no dead button of its frame around it.
  EXPECT_EQ(s->TopView()->_vipIcon->gameObject()->GetComponent<engine::Selectable>(), nullptr);
  EXPECT_TRUE(engine::testing::Tap(s->TopView()->_vipIcon->_iconButton));
  EXPECT_EQ(seen, (std::vector<std::string>{"tutorial 15", "trial offer"}));

  // Without a running trial the icon takes the other path, the shop's confirmation.
  p.VipTrialInfo = VipTrialInfo{};
  p.VipInfo.VipClass = 2;
  p.VipInfo.LimitTime = kNow - 10;  // an ended VIP: the plain header stays
  DataManager::SetPlayerData(p);
  EXPECT_TRUE(engine::testing::Tap(s->TopView()->_vipIcon->_iconButton));
  ASSERT_TRUE(destroyed);
  destroyed();
  world->Ticks(5);
  // The listener hears `false` once, for the closing that left the player without VIP.
  EXPECT_EQ(reports, std::vector<bool>{false});
  EXPECT_FALSE(s->TopView()->IsVipShown());
  EXPECT_EQ(Bodies("/investigation/top").size(), 1u);

  p.VipInfo.LimitTime = kNow + 86400;  // bought: VIP until tomorrow
  DataManager::SetPlayerData(p);
  EXPECT_TRUE(engine::testing::Tap(s->TopView()->_vipIcon->_iconButton));
  // Queued before the callback, which starts the reload by itself.
  Answer("/investigation/top", kTop);
  destroyed();
  EXPECT_TRUE(RunUntil([&] { return Bodies("/investigation/top").size() == 2; })) << "VIP now: the screen reloads";
  // `h` refers to the shared services, whose lambdas capture locals of this case, so they are
  // reset before those locals go away.
  h = HeaderServices{};
}

}  // namespace
}  // namespace Ludra
