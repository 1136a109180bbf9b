/*
 * Tests the co-op room filter from both ends: the static checks against the saved record, and the
 * popup driven by taps on its buttons. The saved record is the state they share: a test writes it
 * first, opens the popup on it, and reads it again afterwards. The popup's views hold their own
 * values meanwhile, so the record must stay as it was until the decision button is tapped. The
 * fixture supplies a default record and a registered template, and time passes just when a test
 * ticks its world.
 */
#include "client/features/coop/multi_filter.h"

#include <gtest/gtest.h>

#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// Returns a reference into the live local data, so an assignment through it changes the record in
// place without going through a save.
MultiFilterSaveData& CoopFilterSaved() { return LudraLocalSaveManager::LocalData().MultiFilterSaveData; }

// A player's tap on one of the popup's buttons.
void CoopFilterTap(engine::Button* button) {
  // A disabled button is touched where it lies, and the touch must change nothing there.
  if (!button->IsInteractable()) {
    EXPECT_TRUE(engine::InputSimulator::Tap(button->gameObject()));
    return;
  }
  EXPECT_TRUE(engine::testing::Tap(button));
}

class CoopFilter : public ::testing::Test {
 protected:
  // The default record replaces whatever was loaded, so the tests do not depend on each other's
  // order. The template has to be registered before a test opens the popup.
  void SetUp() override {
    LudraLocalSaveManager::LoadLocalData();
    CoopFilterSaved() = MultiFilterSaveData{};
    RegisterMultiFilterPopupTemplate();
  }
  // Opening takes some frames, so this ticks until a popup is in the Active state and gives null
  // if none gets there within the limit. Callers assert on the result before they use it. A popup
  // from an earlier call that is still Active would be found as well.
  MultiFilterPopup* Open(std::function<void()> decided = nullptr) {
    MultiFilterUtility::OpenMultiFilterPopup(std::move(decided));
    MultiFilterPopup* opened = nullptr;
    world.TickUntil(
        [&] {
          for (auto* p : engine::FindObjectsOfType<MultiFilterPopup>())
            if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) opened = p;
          return opened != nullptr;
        },
        600);
    return opened;
  }
  Zel::UI::testing::GameWorld world;
};

TEST_F(CoopFilter, ANewRecordFiltersNothingAndTheLevelRangeDropsOnlyOutsideRooms) {
  EXPECT_FALSE(MultiFilterUtility::IsFilterActive());
  // 0 and 150 lie outside 1..100 but are kept: with no filter active, the range is not applied.
  for (int32_t lv : {0, 1, 100, 150}) EXPECT_FALSE(MultiFilterUtility::CheckMultiRoomFilter(lv)) << lv;

  // Clearing difficulty flags makes the filter active while the range is still 1..100. The range
  // now counts, both ends included: 1 and 100 stay, 0 and 101 are dropped.
  CoopFilterSaved().IsDifficultyAllChecked = false;
  CoopFilterSaved().IsDifficultyHellChecked = false;
  EXPECT_TRUE(MultiFilterUtility::IsFilterActive());
  struct Case {
    int32_t lv;
    bool dropped;
  };
  for (const Case& c : std::vector<Case>{{0, true}, {1, false}, {50, false}, {100, false}, {101, true}})
    EXPECT_EQ(MultiFilterUtility::CheckMultiRoomFilter(c.lv), c.dropped) << c.lv;

  CoopFilterSaved().IsDifficultyAllChecked = true;
  // Both ends of 20..40 belong to the range, so 19 is the first level dropped below it and 40 is
  // still kept.
  CoopFilterSaved().RecommendLvMin = 20;
  CoopFilterSaved().RecommendLvMax = 40;
  EXPECT_TRUE(MultiFilterUtility::IsFilterActive()) << "a narrowed range alone is a filter";
  EXPECT_TRUE(MultiFilterUtility::CheckMultiRoomFilter(19));
  EXPECT_FALSE(MultiFilterUtility::CheckMultiRoomFilter(40));

  // The search's reset: the range back to 1..100, the flags kept, saved.
  CoopFilterSaved().IsDifficultyHellChecked = false;
  // Taken right before the reset, so the difference of one is the reset's own save.
  const int saves = LudraLocalSaveManager::SaveCount();
  MultiFilterUtility::ResetMultiFilterSaveData();
  EXPECT_EQ(CoopFilterSaved().RecommendLvMin, 1);
  EXPECT_EQ(CoopFilterSaved().RecommendLvMax, 100);
  EXPECT_FALSE(CoopFilterSaved().IsDifficultyHellChecked);
  EXPECT_EQ(LudraLocalSaveManager::SaveCount(), saves + 1);
}

TEST_F(CoopFilter, LevelButtonsStepByFiveAndStopAtTheirBounds) {
  CoopFilterSaved().RecommendLvMin = 1;
  MultiFilterPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  MultiFilterRecommendLvView* lv = popup->_multiFilterRecommendLvView.get();
  EXPECT_FALSE(lv->_recommendLvMinMinusButton->IsInteractable()) << "min 1 cannot go lower";
  EXPECT_FALSE(lv->_recommendLvMaxPlusButton->IsInteractable()) << "max 100 cannot go higher";
  EXPECT_EQ(lv->_recommendLvMinCountText->text(), "1");

  // The steps fall on multiples of 5 although the range starts at 1: plus from 1 gives 5, not 6.
  CoopFilterTap(lv->_recommendLvMinPlusButton.get());
  EXPECT_EQ(lv->RecommendLvMin(), 5) << "1 counts as 0";
  EXPECT_TRUE(lv->_recommendLvMinMinusButton->IsInteractable());
  // 5 less 5 would be 0, below the lowest level, so the view comes back to 1 and disables the
  // button again.
  CoopFilterTap(lv->_recommendLvMinMinusButton.get());
  EXPECT_EQ(lv->RecommendLvMin(), 1);
  EXPECT_FALSE(lv->_recommendLvMinMinusButton->IsInteractable());

  // Min at 50, then max down from 100: it stops at 55 with min-plus and max-minus disabled.
  for (int i = 0; i < 10; ++i) CoopFilterTap(lv->_recommendLvMinPlusButton.get());
  // Ten taps from 1 give 5, 10, 15 and so on up to 50.
  ASSERT_EQ(lv->RecommendLvMin(), 50);
  // Nine taps take max from 100 to 55, one step above min. The other eleven land on a button that
  // is disabled by then and must not move the value, which keeps max at least 5 above min.
  for (int i = 0; i < 20; ++i) CoopFilterTap(lv->_recommendLvMaxMinusButton.get());
  EXPECT_EQ(lv->RecommendLvMax(), 55);
  EXPECT_EQ(lv->_recommendLvMaxCountText->text(), "55");
  EXPECT_FALSE(lv->_recommendLvMinPlusButton->IsInteractable());
  EXPECT_FALSE(lv->_recommendLvMaxMinusButton->IsInteractable());
  EXPECT_EQ(CoopFilterSaved().RecommendLvMax, 100) << "nothing is saved before the decision";
}

// A handler test: the long press and release raised frame by frame, so that each step is seen (a
// simulated hold runs all its frames at once).
TEST_F(CoopFilter, ALongPressHandlerRepeatsEveryTwentiethOfASecondUntilItsBound) {
  // From 90 there are exactly two steps to the bound, 95 and 100, so both a plain repeat and the
  // last one are seen.
  CoopFilterSaved().RecommendLvMax = 90;
  MultiFilterPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  MultiFilterRecommendLvView* lv = popup->_multiFilterRecommendLvView.get();
  lv->_recommendLvMaxPlusButton->onLongPress.Invoke();
  EXPECT_TRUE(lv->IsRepeating());
  world.Tick(0.03);
  EXPECT_EQ(lv->RecommendLvMax(), 90) << "the first step waits 0.05 s";
  // 0.06 s have now passed since the press, beyond the first wait of 0.05 s, so one step is due.
  // The next tick brings the total to 0.12 s and the second step.
  world.Tick(0.03);
  EXPECT_EQ(lv->RecommendLvMax(), 95);
  world.Tick(0.06);
  EXPECT_EQ(lv->RecommendLvMax(), 100);
  EXPECT_FALSE(lv->IsRepeating()) << "the bound ends the repetition";
  EXPECT_FALSE(lv->_recommendLvMaxPlusButton->IsInteractable());
  // Another 0.3 s, long enough for several repeats had the coroutine gone on.
  world.Ticks(5, 0.06);
  EXPECT_EQ(lv->RecommendLvMax(), 100);

  // A release stops it at once.
  lv->_recommendLvMaxMinusButton->onLongPress.Invoke();
  world.Tick(0.06);
  EXPECT_EQ(lv->RecommendLvMax(), 95);
  lv->_recommendLvMaxMinusButton->onPointerUp.Invoke();
  EXPECT_FALSE(lv->IsRepeating());
  world.Ticks(5, 0.06);
  EXPECT_EQ(lv->RecommendLvMax(), 95);
}

TEST_F(CoopFilter, TheAllToggleIsOnExactlyWhenEveryOtherIsAndTheDecisionSavesEachView) {
  int decided = 0;
  MultiFilterPopup* popup = Open([&] { ++decided; });
  ASSERT_NE(popup, nullptr);
  MultiFilterQuestView* q = popup->_multiFilterQuestView.get();
  MultiFilterDifficultyView* d = popup->_multiFilterDifficultyView.get();

  // The default record has every kind on, so this tap turns one off.
  CoopFilterTap(q->_questTimeToggle.get());
  EXPECT_FALSE(q->_questTimeToggle->IsOn());
  EXPECT_FALSE(q->_questAllToggle->IsOn()) << "one kind off turns the all-toggle off";
  CoopFilterTap(q->_questTimeToggle.get());
  EXPECT_TRUE(q->_questAllToggle->IsOn()) << "the last kind on turns it on";
  CoopFilterTap(q->_questAllToggle.get());
  for (auto* t : {q->_questDailyToggle.get(), q->_questTimeToggle.get(), q->_questMarathonToggle.get(),
                  q->_questGuerrillaToggle.get(), q->_questReleaseToggle.get()})
    EXPECT_FALSE(t->IsOn()) << "all off while every kind was on turns every kind off";
  CoopFilterTap(q->_questAllToggle.get());
  EXPECT_TRUE(q->CheckAllOtherToggleIsOn());

  // Difficulties: one off, then the all-toggle tapped twice: on (every rank on), then off (every rank off).
  CoopFilterTap(d->_difficultyHellToggle.get());
  EXPECT_FALSE(d->_difficultyAllToggle->IsOn());
  // With one rank off, a tap on the all-toggle turns it on and brings that rank back with it.
  CoopFilterTap(d->_difficultyAllToggle.get());
  EXPECT_TRUE(d->_difficultyHellToggle->IsOn());
  // One rank and one quest kind go off, so that each toggle view has a mixed state to save: its
  // all-flag and one other false, the rest true.
  CoopFilterTap(d->_difficultyImmortalToggle.get());
  CoopFilterTap(q->_questGuerrillaToggle.get());

  // Counted after the toggle taps, so the three saves expected below belong to the decision alone.
  const int saves = LudraLocalSaveManager::SaveCount();
  CoopFilterTap(popup->_decisionButton.get());
  EXPECT_EQ(decided, 1);
  EXPECT_EQ(LudraLocalSaveManager::SaveCount(), saves + 3) << "each view saves its part";
  const MultiFilterSaveData& f = CoopFilterSaved();
  EXPECT_FALSE(f.IsAllQuestChecked);
  EXPECT_FALSE(f.IsGuerrillaQuestChecked);
  EXPECT_TRUE(f.IsDailyQuestChecked);
  EXPECT_FALSE(f.IsDifficultyAllChecked);
  EXPECT_FALSE(f.IsDifficultyImmortalChecked);
  // Hell was turned off by hand and on again through the all-toggle; the saved flag must follow
  // the toggle's last state.
  EXPECT_TRUE(f.IsDifficultyHellChecked);
  EXPECT_TRUE(MultiFilterUtility::IsFilterActive());

  // Opened again, the popup shows what was saved.
  world.Ticks(60);
  // The ticks before this give the first popup time to close, so that Open finds the new one,
  // whose toggles are built from the saved record.
  MultiFilterPopup* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->_multiFilterQuestView->_questGuerrillaToggle->IsOn());
  EXPECT_FALSE(again->_multiFilterQuestView->_questAllToggle->IsOn());
  EXPECT_TRUE(again->_multiFilterDifficultyView->_difficultyBeginnerToggle->IsOn());
}

}  // namespace
}  // namespace Ludra
