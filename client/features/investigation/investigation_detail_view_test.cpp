// The slot views: which state view a slot shows and what it fills, the countdown of a slot that
// is out (never below zero, its end told once), the change after a request, the buttons.
#include "client/features/investigation/investigation_detail_view.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

// A whole-second clock value that every expected time is counted from; the few seconds the tests
// add keep it well inside int32_t.
constexpr int32_t kSlotNow = 1'800'000'000;

// Each test gets a newly built slot view and a pinned server clock. `Info` makes the record,
// `Cell` wraps it as the list would, and `SetupData` on `detail` is the step under test.
// `singleUpdates` counts how often the slot asked for its single update.
class InvestigationSlotViews : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    MasterTimeFixture::SetUp();
    // Both units exist in the master, but only 101 is put in the player's list below, so a party
    // of 101 and 102 covers an owned and an unowned member.
    Install({master_testing::TableOf<MasterUnit>({{{"unit_id", "101"}, {"variation_id", "1"}, {"rarity", "4"}},
                                                  {{"unit_id", "102"}, {"variation_id", "1"}, {"rarity", "3"}}})});
    // Each format adds its own mark around the number, so an assertion on the text shows both the
    // key used and the value passed: 2 items give "x2", 40 bond points give "+40".
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nInvestigationTimeFormat,{0}:{1}:{2}\nInvestigationUnlockDescription,Rank {0}\n"
                            "GetGold,Gold\nInvestigationRewardGold,{0} G\nGetItem,Items\nInvestigationRewardItem,x{0}\n"
                            "GetExp,Exp\nInvestigationRewardExp,{0} exp\nGetCloseness,Bond\nInvestigationRewardCloseness,+{0}\n"
                            "InvestigationConditionLevelFormat,Lv{0}\n");
    // The countdown takes its target from the server clock when it starts, so the clock has to be
    // set before any `SetupData`.
    SetServerTime(kSlotNow);
    PlayerData p;
    UnitInfo u;
    u.UnitId = 101;
    u.Level = 7;
    p.UnitList.push_back(u);
    DataManager::SetPlayerData(p);
    detail = BuildInvestigationDetailView(engine::testing::MakeCanvas("Canvas")->transform(), 1);
  }
  void TearDown() override {
    // The player data is reached through static calls and would outlive the fixture; clearing it
    // keeps unit 101 out of the next test.
    DataManager::SetPlayerData(std::nullopt);
    MasterTimeFixture::TearDown();
  }
  // `status` and `available` select the state; everything else is fixed, so one record can fill
  // any of the four views. The total of 3725 s is for the waiting view, the remaining 3 s for the
  // countdown.
  static InvestigationInfo Info(int32_t status, int32_t available = 1) {
    InvestigationInfo i;
    i.No = 1;
    i.IsAvailable = available;
    i.Status = status;
    i.NeedAvailablePlayerRank = 10;
    i.CompleteSeconds = 3725;
    i.CompleteRemainSeconds = 3;
    i.Rare = 2;
    // A party list has four places, and 0 marks an empty one.
    i.InvestigationingUnitIdList = std::vector<int32_t>{101, 102, 0, 0};
    InvestigationRewardDetail r;
    r.Gold = 500;
    r.ItemNum = 2;
    r.Exp = 120;
    r.FriendlyPoint = 40;
    i.RewardInfo = r;
    i.UnitCondtionType = 0;
    i.UnitCondtionLevel = 3;
    return i;
  }
  // The state comes from the record itself, so a cell cannot disagree with its `Info`. The
  // positive and negative actions stay empty unless a test sets them.
  InvestigationListScrollViewCellData Cell(const InvestigationInfo& info) {
    InvestigationListScrollViewCellData d;
    d.Info = info;
    d.StateType = InvestigationShownState(info);
    d.SingleUpdateEvent = [this](const InvestigationInfo&, InvestigationDetailView* v) {
      ++singleUpdates;
      EXPECT_EQ(v, detail);
    };
    return d;
  }
  InvestigationDetailView* detail = nullptr;
  int singleUpdates = 0;
};

TEST_F(InvestigationSlotViews, InvestigationSlotShowsTheViewOfItsState) {
  // Availability outranks status: the last row has status 2, which would be Complete, yet shows
  // Lock because the slot is not available.
  struct Case {
    int32_t status, available;
    InvestigationStateType shown;
    const char* view;
  } cases[] = {{0, 1, InvestigationStateType::Before, "Before"},
               {1, 1, InvestigationStateType::Proceeding, "Proceeding"},
               {2, 1, InvestigationStateType::Complete, "Complete"},
               {0, 0, InvestigationStateType::Lock, "Lock"},
               {2, 0, InvestigationStateType::Lock, "Lock"}};
  // One detail view goes through all the rows, so each pass also proves that the view of the row
  // before was hidden again.
  for (const auto& c : cases) {
    detail->SetupData(Cell(Info(c.status, c.available)));
    ASSERT_NE(detail->CurrentView(), nullptr);
    EXPECT_EQ(detail->CurrentView()->GetStateType(), c.shown) << c.status << "/" << c.available;
    for (auto& v : detail->_stateViews)
      EXPECT_EQ(v->gameObject()->activeSelf(), v->gameObject()->name() == c.view) << v->gameObject()->name();
  }
  // The last row left the lock view current, which is what makes this cast valid; a new row at the
  // end with another state would break it.
  auto* lock = static_cast<InvestigationDetailViewStateUnlock*>(detail->CurrentView());
  EXPECT_EQ(lock->_detailText->text(), "Rank 10");

  detail->SetupData(Cell(Info(0)));
  auto* before = static_cast<InvestigationDetailViewStateBefore*>(detail->CurrentView());
  // 3725 = 1 * 3600 + 2 * 60 + 5, and the parts are not padded with zeros.
  EXPECT_EQ(before->_timeText->text(), "1:2:5") << "3,725 s";
  EXPECT_EQ(before->_goldRow->_labelText->text(), "Gold");
  EXPECT_EQ(before->_goldRow->_valueText->text(), "500 G");
  EXPECT_EQ(before->_itemRow->_valueText->text(), "x2");
  EXPECT_EQ(before->_expRow->_valueText->text(), "120 exp");
  EXPECT_EQ(before->_closenessRow->_valueText->text(), "+40");
  EXPECT_FALSE(before->_conditionsBadge->_elementRoot->activeSelf()) << "no type condition";
  EXPECT_TRUE(before->_conditionsBadge->_levelRoot->activeSelf());
  EXPECT_EQ(before->_conditionsBadge->_levelText->text(), "Lv3");

  // Out: icon 1 for the owned unit 101 (level 7, rarity 4); 102 is not owned.
  detail->SetupData(Cell(Info(1)));
  auto* out = static_cast<InvestigationDetailViewStateProceeding*>(detail->CurrentView());
  ASSERT_EQ(out->_characterIcons.size(), 4u);
  EXPECT_TRUE(out->_characterIcons[0]->gameObject()->activeSelf());
  // Icon 1 stays hidden because unit 102 is not owned, icons 2 and 3 because their ids are 0.
  for (size_t i = 1; i < 4; ++i) EXPECT_FALSE(out->_characterIcons[i]->gameObject()->activeSelf()) << i;
}

// Reaching zero and ending are separate steps. With 3 seconds the text is "0:0:0" at second 3,
// when the clock equals the target, but the update is sent only at second 4, when the clock is
// past it.
TEST_F(InvestigationSlotViews, InvestigationCountdownNeverNegativeAndItsEndToldOnce) {
  struct Case {
    int32_t seconds;
    std::vector<std::string> texts;  // one a server second, from the start
  } cases[] = {{0, {"0:0:0", "0:0:0", "0:0:0"}}, {3, {"0:0:3", "0:0:2", "0:0:1", "0:0:0", "0:0:0", "0:0:0"}}};
  for (const auto& c : cases) {
    // The case before moved the clock forward, and the new target is computed from it, so it goes
    // back first.
    SetServerTime(kSlotNow);
    singleUpdates = 0;
    InvestigationInfo info = Info(1);
    info.CompleteRemainSeconds = c.seconds;
    detail->SetupData(Cell(info));
    auto* out = static_cast<InvestigationDetailViewStateProceeding*>(detail->CurrentView());
    std::vector<std::string> texts;
    std::vector<int> updates;
    for (size_t s = 0; s < c.texts.size(); ++s) {
      SetServerTime(kSlotNow + static_cast<int32_t>(s));
      // Several ticks at one clock value let the view step repeatedly within a second, so an end
      // told on each step would show up as a count above 1.
      world_->Ticks(3);
      texts.push_back(out->_timeText->text());
      updates.push_back(singleUpdates);
      EXPECT_GE(out->RemainTotalSecondsUpdateTime, 0);
    }
    EXPECT_EQ(texts, c.texts) << c.seconds;
    // The end is told at the first step with the clock past the target, and only then.
    std::vector<int> expected(c.texts.size(), 0);
    // The counter is cumulative, so it stays at 1 after the end: 3 seconds over six samples gives
    // 0, 0, 0, 0, 1, 1, and 0 seconds over three gives 0, 1, 1.
    for (size_t s = static_cast<size_t>(c.seconds) + 1; s < expected.size(); ++s) expected[s] = 1;
    EXPECT_EQ(updates, expected) << c.seconds;
    EXPECT_FALSE(out->Countdown().IsRunning());
  }
}

// No tick runs in this test, so whatever is recorded was called inside `UpdateViewState` itself.
// The immediate path calls `change` alone; `before` belongs to the animated path.
TEST_F(InvestigationSlotViews, InvestigationChangeRunsAtOnceWithoutTheEffectAndNeverWithoutACanvasGroup) {
  auto* modal = LudraModalManager::Instance();
  detail->SetupData(Cell(Info(0)));
  std::vector<std::string> order;
  // Without the effect, and with it asked for on a view that lacks its animator: at once.
  for (bool effect : {false, true}) {
    if (effect) detail->CurrentView()->_effectAnimator = nullptr;
    order.clear();
    detail->UpdateViewState([&] { order.push_back("before"); }, [&] { order.push_back("change"); }, detail, effect);
    EXPECT_EQ(order, std::vector<std::string>{"change"}) << effect;
    // The manager may be absent here; where it exists, the immediate path must not leave the modal
    // layer up.
    if (modal) {
      EXPECT_FALSE(modal->IsActiveModalFromModalType(static_cast<int32_t>(Zel::UI::Popup::ModalType::Common)));
    }
  }
  // Without a canvas group the change is dropped whole: not even `change` is called, so the slot
  // is not redrawn.
  detail->CurrentView()->_canvasGroup = nullptr;
  order.clear();
  detail->UpdateViewState([&] { order.push_back("before"); }, [&] { order.push_back("change"); }, detail, false);
  EXPECT_TRUE(order.empty());
}

// The slot template's own effect: shown over the slot until its state has played through, the
// absorption sound 0.5 s in, then the fades around the redraw (three steps of 0.1 s) with the
// modal layer up until the redraw; a second change plays the effect again.
TEST_F(InvestigationSlotViews, InvestigationTemplateChangePlaysItsEffectAndSoundEachTime) {
  using S = SeDefine::System;
  // The recording keeps growing over states and passes, so the checks compare with a count taken
  // just before each change.
  auto absorptions = [] {
    const auto& heard = LudraSoundManager::RecordedSystemSe();
    return std::count_if(heard.begin(), heard.end(), [](const auto& r) { return r.se == S::MaterialAbsorption; });
  };
  auto commonModal = [] {
    auto* modal = LudraModalManager::Instance();
    return modal && modal->IsActiveModalFromModalType(static_cast<int32_t>(Zel::UI::Popup::ModalType::Common));
  };
  // At 0.02 s a tick, the 80 ticks of a pass make 1.6 s, against 1 s of effect and 0.3 s of fades.
  constexpr double kDt = 0.02;
  for (InvestigationStateType state : {InvestigationStateType::Before, InvestigationStateType::Proceeding,
                                       InvestigationStateType::Complete, InvestigationStateType::Lock}) {
    // Lock is not a status value but the result of `IsAvailable` 0, so it needs its own arguments;
    // the other states use their enum value as the status.
    detail->SetupData(Cell(Info(state == InvestigationStateType::Lock ? 0 : static_cast<int32_t>(state),
                                state == InvestigationStateType::Lock ? 0 : 1)));
    InvestigationDetailViewStateBase* view = detail->CurrentView();
    ASSERT_EQ(view->GetStateType(), state);
    ASSERT_TRUE(view->_effectObject && view->_effectAnimator) << static_cast<int>(state);
    EXPECT_FALSE(view->_effectObject->activeSelf()) << "hidden until a change";
    for (int pass = 0; pass < 2; ++pass) {
      const auto heardBefore = absorptions();
      std::vector<std::string> order;
      // The callbacks write to `order`, which lives for one pass, so the ticks below must carry
      // the change to its end before the pass does.
      detail->UpdateViewState([&] { order.push_back("before"); }, [&] { order.push_back("change"); }, detail, true);
      EXPECT_TRUE(order.empty()) << "pass " << pass;
      EXPECT_TRUE(view->_effectObject->activeSelf());
      world_->Ticks(20, kDt);  // 0.4 s
      EXPECT_EQ(absorptions(), heardBefore) << "the sound comes 0.5 s in";
      world_->Ticks(10, kDt);  // 0.6 s
      EXPECT_EQ(absorptions(), heardBefore + 1);
      EXPECT_TRUE(order.empty()) << "the effect lasts 1 s";
      world_->Ticks(22, kDt);  // 1.04 s: the effect is over, the first fade runs
      EXPECT_FALSE(view->_effectObject->activeSelf());
      // `before` waits for the first fade, which ends at about 1.1 s, so nothing has been called
      // yet.
      EXPECT_TRUE(order.empty());
      world_->Ticks(28, kDt);  // 1.6 s: all three fades are over
      EXPECT_EQ(order, (std::vector<std::string>{"before", "change"})) << "pass " << pass;
      EXPECT_FALSE(commonModal());
      // The fades must end at full alpha, or the slot would stay invisible after its redraw.
      EXPECT_FLOAT_EQ(view->_canvasGroup->alpha(), 1.f);
    }
  }
}

TEST_F(InvestigationSlotViews, InvestigationButtonsCarryTheSlotAndAreReplaced) {
  int first = 0, second = 0;
  InvestigationListScrollViewCellData cell = Cell(Info(0));
  cell.PositiveEvent = [&](const InvestigationInfo& info, InvestigationDetailView* v) {
    ++first;
    EXPECT_EQ(info.No, 1);
    EXPECT_EQ(v, detail);
  };
  detail->SetupData(cell);
  auto* view = detail->CurrentView();
  EXPECT_TRUE(engine::testing::Tap(view->_positiveButton));
  view->AddPositiveButtonEvent([&](const InvestigationInfo&, InvestigationDetailView*) { ++second; });
  EXPECT_TRUE(engine::testing::Tap(view->_positiveButton));
  view->AddNegativeButtonEvent(nullptr);
  // The button still accepts the tap; only the action is empty, and calling an empty std::function
  // would throw.
  EXPECT_TRUE(engine::testing::Tap(view->_negativeButton));  // no action: nothing happens
  // `first` is still 1 after the second tap, which shows that the new action replaced the old one
  // instead of joining it.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace Ludra
