// The upgrade board's count-up: one half-second fill a level, the level-up calls in rising order
// after the fill that reaches each level, the partial fill left out at the maximum, a stop that
// calls nothing, and the remaining experience counting down the bar that fills.
#include "client/screens/common/character/upgrade_status_board.h"

#include <gtest/gtest.h>

#include "client/core/native/string_utility.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/master/tables/unit.records.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/character/limit_break_effect.h"
#include "client/screens/common/testing/icon_test_templates.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace {

// Fixture that assembles a view and a presenter by hand and records the count-up's callbacks as
// strings in events_, so that a test can compare which calls came, and in what order, as one list.
class UpgradeStatusBoardTest : public master_testing::MasterFixture {
 protected:
  // The experience each level of rarity 3 asks for.
  static int32_t Need(int32_t level) { return level * 100 - 400; }
  void SetUp() override {
    MasterFixture::SetUp();
    // Each test gets a new memory key store, so no entry stored by an earlier test carries over.
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    std::vector<master_testing::Row> rows;
    // Rows start at level 5 because Need gives 100 there but 0 at level 4. Level 8 needs 400 and
    // level 50, the top of the table, needs 4600. A test may only show levels within this range.
    for (int32_t level = 5; level <= 50; ++level)
      rows.push_back({{"rarity", "3"}, {"level", std::to_string(level)}, {"exp_max", std::to_string(Need(level))}});
    Install({master_testing::TableOf<MasterUnitRarityLevel>(rows)});
    // View and presenter sit on the same object. Only the two texts that the tests read are
    // attached; the marks and the icon root are added by the tests that need them.
    engine::GameObject* g = engine::GameObject::CreateUI("UpgradeStatusBoard");
    view_ = g->AddComponent<UpgradeStatusBoardView>();
    view_->nowLevelText = engine::GameObject::CreateUI("NowLevel", g->transform())->AddComponent<LudraTextMeshProText>();
    view_->_nextExpText = engine::GameObject::CreateUI("NextExp", g->transform())->AddComponent<LudraTextMeshProText>();
    board_ = g->AddComponent<UpgradeStatusBoardPresenter>();
    board_->view = view_;
    board_->Initialize();
    UnitModel unit;
    unit.Rarity = 3;
    // Rarity 3 has to match the rows installed above, which exist for no other rarity.
    board_->BoardModel()->UnitData = unit;
  }
  // Runs the count-up to its end, checking at every frame that the remaining experience counts
  // down the requirement of the level shown (the bar that fills).
  void RunChecked() {
    // The 400 frames, 20 seconds of 0.05, only keep a count-up that never ends from hanging the
    // test. Running out of them fails nothing here, so callers check for "done" or the final
    // values afterwards.
    for (int frame = 0; frame < 400 && board_->IsCoroutineStart; ++frame) {
      world_->Tick(0.05);
      // The level is read back from the text on the view, so a label and a remaining experience
      // that change in different frames are caught.
      const int32_t shown = std::stoi(view_->Shown().NowLevel);
      const float n = static_cast<float>(Need(shown));
      const float ratio = board_->BoardModel()->ExpPlaySe().Value();
      // The expected text repeats the float arithmetic and the cut to a whole number: at level 5
      // with the bar at 0.25 it is 100 - 25, so "75". A failed ASSERT leaves only this helper, and
      // the calling test goes on.
      ASSERT_EQ(view_->UpgradeTexts().NextExp,
                Zel::Common::StringUtility::Get3digitSeparatorString(static_cast<int64_t>(n - n * ratio)))
          << "level " << shown << " ratio " << ratio;
    }
  }
  // Arguments run as bar and level before, bar and level after, then the maximum level. Each
  // level-up is recorded as "up N" and the end as "done".
  void Start(float beforeExp, int32_t before, float afterExp, int32_t after, int32_t max) {
    board_->StartExpProcessing(
        beforeExp, before, afterExp, after, max, [this](int32_t level) { events_.push_back("up " + std::to_string(level)); },
        [this] { events_.push_back("done"); });
  }
  // Borrowed pointers to components of the object made in SetUp; the fixture never deletes them.
  UpgradeStatusBoardView* view_ = nullptr;
  UpgradeStatusBoardPresenter* board_ = nullptr;
  std::vector<std::string> events_;
};

TEST_F(UpgradeStatusBoardTest, CountsUpLevelByLevelWithTheLevelUpsInRisingOrder) {
  // Four fills are expected: level 5 from a quarter to full, levels 6 and 7 from empty to full,
  // then level 8 up to a half.
  Start(0.25f, 5, 0.5f, 8, 50);
  EXPECT_TRUE(board_->IsCoroutineStart);
  // The starting level is on show before the first frame has run.
  EXPECT_EQ(view_->Shown().NowLevel, "5");
  world_->Ticks(9, 0.05);  // 0.45 s: the first fill is still running
  EXPECT_TRUE(events_.empty());
  // Takes over in the middle of the first fill, so the per-frame checks cover the rest of the run
  // but not the nine frames above.
  RunChecked();
  EXPECT_EQ(events_, (std::vector<std::string>{"up 6", "up 7", "up 8", "done"}));
  EXPECT_FALSE(board_->IsCoroutineStart);
  EXPECT_EQ(view_->Shown().NowLevel, "8");
  EXPECT_FLOAT_EQ(board_->BoardModel()->ExpPlaySe().Value(), 0.5f);
  EXPECT_EQ(view_->UpgradeTexts().NextExp, "200") << "half of level 8's 400";
}

TEST_F(UpgradeStatusBoardTest, SameLevelFillsOnceAndTheMaximumKeepsTheGaugeFull) {
  // With the same level before and after there is one fill from 0.2 to 0.5 and no level-up call,
  // which leaves half of level 5's 100.
  Start(0.2f, 5, 0.5f, 5, 50);
  RunChecked();
  EXPECT_EQ(events_, (std::vector<std::string>{"done"}));
  EXPECT_EQ(view_->UpgradeTexts().NextExp, "50");
  EXPECT_FALSE(board_->IsCoroutineStart);

  // The same board runs a second count-up, so the "done" of the first must not remain in the list.
  events_.clear();
  // Level 50 is also the maximum. The bar after is given as 0, so a partial fill added by mistake
  // would empty the gauge and fail the check for 1.0 below.
  Start(0.5f, 48, 0.0f, 50, 50);
  RunChecked();
  EXPECT_EQ(events_, (std::vector<std::string>{"up 49", "up 50", "done"}));
  EXPECT_EQ(view_->Shown().NowLevel, "50");
  EXPECT_FLOAT_EQ(board_->BoardModel()->ExpPlaySe().Value(), 1.0f) << "no partial fill at the maximum";
}

TEST_F(UpgradeStatusBoardTest, AStopLeavesTheGaugeWhereItStoodAndCallsNothing) {
  Start(0.0f, 5, 0.5f, 7, 50);
  // Four frames make 0.2 seconds, well inside the first half-second fill, so the gauge has to
  // stand strictly between empty and full when the stop comes.
  world_->Ticks(4, 0.05);
  board_->StopExpProcessing();
  EXPECT_FALSE(board_->IsCoroutineStart);
  const float stopped = board_->BoardModel()->ExpPlaySe().Value();
  EXPECT_GT(stopped, 0.0f);
  EXPECT_LT(stopped, 1.0f);
  // Three seconds is twice the 1.5 that the three fills would have taken, so a count-up still
  // running would have finished and left its calls in events_.
  world_->Ticks(60, 0.05);
  EXPECT_TRUE(events_.empty());
  // Exact equality is meant here: after the stop the value must not be written again, not even
  // with a nearby number.
  EXPECT_EQ(board_->BoardModel()->ExpPlaySe().Value(), stopped);
  EXPECT_EQ(view_->Shown().NowLevel, "5");
}

TEST_F(UpgradeStatusBoardTest, RemainingExperienceIsNeverBelowZeroAndGroupsItsDigits) {
  // A negative remainder is shown as "0", without a minus sign.
  board_->SetNextExp(-5);
  EXPECT_EQ(view_->UpgradeTexts().NextExp, "0");
  board_->SetNextExp(1234567);
  EXPECT_EQ(view_->UpgradeTexts().NextExp, "1,234,567");
}

// The flash over a mark: the moment after the action time redraws the marks one further, the
// sound `LimitBreakSet` with the flash, `done` when it goes after its end time; without its end
// effect the moment still comes and `done` at once, silently.
TEST_F(UpgradeStatusBoardTest, TheLimitBreakFlashRedrawsTheMarksAtItsMomentAndEndsAfterItsTime) {
  // The end effect's template is kept inactive, so the template itself is not on show as a flash.
  auto* flash = engine::GameObject::CreateUI("EndEffect");
  flash->SetActive(false);
  engine::Templates::Register(LimitBreakEffectPresenter::PrefabPath, [flash] {
    engine::GameObject* root = engine::GameObject::CreateUI(LimitBreakEffectPresenter::PrefabPath);
    auto* p = root->AddComponent<LimitBreakEffectPresenter>();
    p->_view = root->AddComponent<LimitBreakEffectView>();
    // Half a second to the redraw: nine frames of 0.05 stay just before it and eleven pass it,
    // which the two checks of marksOn below rely on. The end time is left as the view sets it.
    p->_view->limitBreakEffectActionTime = 0.5f;
    p->_view->_endEffectPrefab = flash;
    return root;
  });
  for (int i = 0; i < 5; ++i)
    view_->limitBreakImages.push_back(
        engine::GameObject::CreateUI("LimitBreak" + std::to_string(i), view_->transform())->AddComponent<LudraImageCustom>());
  view_->LimitBreakMax = 5;
  // The view is initialised after its five marks and their maximum are in place.
  view_->Initialize();
  // Counts the marks that carry the lit sprite, by name; a mark with any other sprite adds 0.
  auto marksOn = [&] {
    int on = 0;
    for (auto& image : view_->limitBreakImages) on += image->SpriteName() == StatusBoardSprites::LimitBreak(true, false);
    return on;
  };
  // The recorded sounds are static and outlive a test, so they are cleared before the part that
  // counts them.
  LudraSoundManager::ClearRecordedSystemSe();
  const double start = engine::Time::time();
  // Negative means not finished yet. The wait below ends once the callback has stored the seconds
  // passed since the start.
  double doneAt = -1;
  board_->StartLimitBreakEffect(2, [&] { doneAt = engine::Time::time() - start; });
  // Mark 2 is the image at index 1. It has to become the last sibling, so that the flash is not
  // covered by the marks after it.
  EXPECT_EQ(view_->limitBreakImages[1]->transform()->GetSiblingIndex(), static_cast<int>(view_->transform()->childCount()) - 1)
      << "the mark's root in front";
  world_->Ticks(9, 0.05);  // 0.45 s
  EXPECT_EQ(marksOn(), 0);
  world_->Ticks(2, 0.05);
  EXPECT_EQ(marksOn(), 2) << "SetLimitBreak(3): two marks reached";
  // An ASSERT, because the next line reads the first entry and must not run on an empty list.
  ASSERT_EQ(LudraSoundManager::RecordedSystemSe().size(), 1u);
  EXPECT_EQ(LudraSoundManager::RecordedSystemSe()[0].se, SeDefine::System::LimitBreakSet);
  world_->TickUntil([&] { return doneAt >= 0; }, 100, 0.05);
  // The tolerance allows for about two frames of 0.05, as the callback can only come on a frame.
  EXPECT_NEAR(doneAt, 2.0, 0.11);
  // One more frame passes before the look for leftovers, so the instance may go in the frame after
  // the callback.
  world_->Tick(0.05);
  EXPECT_TRUE(engine::FindObjectsOfType<LimitBreakEffectPresenter>().empty()) << "the instance goes with the flash";

  // Without the end effect: done at once, the moment after its time, no sound.
  engine::Templates::Register(LimitBreakEffectPresenter::PrefabPath, [] {
    // The same template as above except that no end effect is assigned.
    engine::GameObject* root = engine::GameObject::CreateUI(LimitBreakEffectPresenter::PrefabPath);
    auto* p = root->AddComponent<LimitBreakEffectPresenter>();
    p->_view = root->AddComponent<LimitBreakEffectView>();
    p->_view->limitBreakEffectActionTime = 0.5f;
    return root;
  });
  LudraSoundManager::ClearRecordedSystemSe();
  int done = 0;
  // Marks 3 and 4 flash together. Counting the calls, rather than setting a flag, shows that the
  // two effects report once between them.
  board_->StartLimitBreakEffectConcurrently({3, 4}, [&] { ++done; });
  world_->TickUntil([&] { return done > 0; }, 20, 0.05);
  EXPECT_EQ(done, 1) << "only the last one reports";
  // The callback came before the action time was up, so the four marks cannot all be lit yet.
  EXPECT_LT(marksOn(), 4);
  // Another 0.6 seconds passes the action time of both effects. Had the redraw for mark 3 come
  // last, only three marks would be lit.
  world_->Ticks(12, 0.05);
  EXPECT_EQ(marksOn(), 4) << "the later moment, SetLimitBreak(5), last";
  EXPECT_TRUE(LudraSoundManager::RecordedSystemSe().empty());
}

// The icon: made once by the factory under its root (not interactable), then reused; the
// count-up shows each level reached on it; no template, no icon.
TEST_F(UpgradeStatusBoardTest, TheIconIsMadeOnceAndFollowsTheCountUp) {
  UnitModel unit;
  unit.UnitId = 101;
  unit.Rarity = 3;
  unit.Level = 5;
  // Without a template the call must return and leave the icon empty, so that a later call can
  // still make it.
  board_->LoadIcon(unit);
  EXPECT_FALSE(view_->_characterIcon) << "no template in the factory";
  view_->_iconLoaderSO.iconObject.push_back({2, icon_testing::MakeIconTemplate<CharacterIcon>("CharacterIconTemplate")});
  view_->_iconRoot = engine::GameObject::CreateUI("IconRoot", view_->transform())->transform();
  board_->LoadIcon(unit);
  ASSERT_TRUE(view_->_characterIcon);
  CharacterIcon* icon = view_->_characterIcon.get();
  EXPECT_EQ(icon->transform()->parent(), view_->_iconRoot.get());
  EXPECT_FALSE(icon->iconButton->interactable());
  // A changed level must update the existing icon; comparing the addresses shows that no second
  // one was made.
  unit.Level = 6;
  board_->LoadIcon(unit);
  EXPECT_EQ(view_->_characterIcon.get(), icon) << "reused";
  board_->SetIconSize(static_cast<int32_t>(IconBase::IconSize::M));
  EXPECT_FLOAT_EQ(icon->transform()->localScale().x, IconBase::GetIconSizeScale(IconBase::IconSize::M));
  // The icon stands at level 6 from the last load, so the 7 read at the end can only come from the
  // count-up.
  Start(0.0f, 5, 0.5f, 7, 50);
  RunChecked();
  world_->Tick(0.05);
  EXPECT_EQ(view_->UpgradeTexts().IconLevel, 7);
}

// Needs no fixture: the plan is worked out from the five numbers alone, without a board, a clock
// or master data.
TEST(UpgradeStatusBoardPlan, OneFillALevelAndNoPartialFillAtTheMaximum) {
  struct Case {
    float beforeExp;
    int32_t before;
    float afterExp;
    int32_t after, max;
    std::vector<ExpFill> fills;
  };
  // In each expected fill the values read as bar start, bar end, level reached, level whose bar
  // fills, and whether a level-up follows. From level 9 to 10 that is a full bar of level 9 that
  // reaches 10, then level 10 up to 0.3 without a level-up.
  const Case cases[] = {
      {0.25f, 5, 0.5f, 8, 50, {{0.25f, 1, 6, 5, true}, {0, 1, 7, 6, true}, {0, 1, 8, 7, true}, {0, 0.5f, 8, 8, false}}},
      {0.2f, 5, 0.5f, 5, 50, {{0.2f, 0.5f, 5, 5, false}}},
      {0.5f, 48, 0.0f, 50, 50, {{0.5f, 1, 49, 48, true}, {0, 1, 50, 49, true}}},
      {0.0f, 9, 0.3f, 10, 50, {{0, 1, 10, 9, true}, {0, 0.3f, 10, 10, false}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExpCountUpPlan(c.beforeExp, c.before, c.afterExp, c.after, c.max), c.fills) << c.before << " -> " << c.after;
}

// The board as the strengthen screens build it shows the icon of the unit being strengthened,
// from icon templates of its own.
TEST_F(UpgradeStatusBoardTest, TheBoardOfTheScreensShowsTheUnitsIcon) {
  // This test leaves the fixture's board alone and builds its own. Unlike the test above it adds
  // no icon template, so the icon has to come from what MakeTemplate sets up.
  Install({master_testing::TableOf<MasterUnit>({{{"unit_id", "101"}, {"variation_id", "11"}, {"rarity", "4"}}})});
  engine::GameObject* screen = engine::GameObject::CreateUI("Screen");
  UpgradeStatusBoardPresenter* board = UpgradeStatusBoardPresenter::MakeTemplate(screen->transform(), {}, {860, 360});
  ASSERT_NE(board, nullptr);
  board->Initialize();
  UnitModel unit;
  unit.UnitId = 101;
  unit.Rarity = 4;
  unit.Level = 12;
  board->LoadIcon(unit);
  // The presenter holds its view by a base type, so a cast is needed to reach the icon.
  auto* view = dynamic_cast<UpgradeStatusBoardView*>(board->view.get());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->_characterIcon);
  EXPECT_EQ(view->_characterIcon->transform()->parent(), view->_iconRoot.get());
  // Checks the parents too: an icon that is active under a hidden parent would not be seen.
  EXPECT_TRUE(view->_characterIcon->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace Ludra
