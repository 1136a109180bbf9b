// What the app fills for the home screen: its grade-up effect shows the key's text from the
// built-in table and ends the arrival's wait exactly once, whether its animation plays out or a
// tap clears it early.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/testing/app_installers.h"
#include "client/core/log/localization.h"
#include "client/features/home/home_seams.h"
#include "client/screens/common/effects/out_game_effects.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/tap_test_util.h"

namespace {

void LoadTheAppsTextTable() {
  std::ifstream in(std::string(LUDRA_SOURCE_DIR) + "/app/Resources/Localization.csv", std::ios::binary);
  std::stringstream table;
  table << in.rdbuf();
  Ludra::Localization::LoadTable("Japanese", table.str());
}

Ludra::OutGameUpgradeEffectView* HomeWiringShownEffect() {
  for (auto* view : engine::FindObjectsOfType<Ludra::OutGameUpgradeEffectView>())
    if (view->gameObject()->activeInHierarchy()) return view;
  return nullptr;
}

TEST(HomeWiring, TheGradeupEffectShowsItsTextAndEndsTheWaitOnceByItsEndOrByATap) {
  engine::TestWorld world;
  ludra_app::testing::RunTheAppsInstallers(world);
  LoadTheAppsTextTable();
  auto& effect = Ludra::HomeServices::Get().gradeupEffect;
  ASSERT_TRUE(effect) << "home's grade-up effect is not installed";

  struct Case {
    const char* key;
    bool tap;  // cleared by a tap; else left to play out
  };
  for (Case c : {Case{"MyPageTutorialClearEffect", false}, Case{"MyPageTutorialClearEffect", true},
                 Case{"LoginBonus_ReceivedEffectTitle", true}}) {
    SCOPED_TRACE(std::string(c.key) + (c.tap ? " tapped" : " played out"));
    int ended = 0;
    effect(c.key, [&ended] { ++ended; });
    world.Tick();
    Ludra::OutGameUpgradeEffectView* view = HomeWiringShownEffect();
    ASSERT_NE(view, nullptr);
    const std::string text = Ludra::Localization::Get(c.key);
    EXPECT_FALSE(text.empty()) << "the built-in table has no text for " << c.key;
    EXPECT_EQ(view->AnimationText(), text);
    EXPECT_EQ(ended, 0) << "ended before its animation or a tap";
    if (c.tap) {
      ASSERT_TRUE(engine::testing::Tap(view->_anyTapButton));
    }
    ASSERT_TRUE(world.TickUntil([&] { return ended > 0; }, 60 * 4)) << "the arrival would wait for ever";
    world.Ticks(60 * 3);  // well past the animation's end: nothing more is reported
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(HomeWiringShownEffect(), nullptr) << "the effect stays after its end";
  }
}

}  // namespace
