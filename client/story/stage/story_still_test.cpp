/*
 * Loads, fades and removes stills in the manager's slots and checks the keys they are registered
 * under. Each slot has one fixed view, while its dictionary key also names the still it holds, so
 * a load changes the key and keeps the view. Loads need real time for worker threads and go
 * through RunLoad; fades are counted in frames of 0.25 s.
 */
#include <gtest/gtest.h>

#include "client/resources/paths/resource_path_utility.h"
#include "client/story/script/story_script_error.h"
#include "client/story/stage/adventure_graphic_key_utility.h"
#include "client/story/stage/ludra_adventure_still_manager.h"
#include "client/story/testing/stage_test_world.h"
#include "engine/game_object.h"

namespace Zel::Adventure {
namespace {
using testing::Row;

// One row shape serves loading, fading and removing: the slot is in Arg1 and the still id in Arg2.
std::shared_ptr<Zel_AdventureUniversalData> Still(int slot, int still, const std::string& time = "0.5") {
  return Row({{"Command", "StillVisible"}, {"Time", time}, {"Arg1", std::to_string(slot)}, {"Arg2", std::to_string(still)}});
}

class StoryStillTest : public ::testing::Test {
 protected:
  LudraAdventureStillManager* stills() { return world.graphic->StillManager(); }
  // Keys come in the dictionary's own order, which the tests below rely on.
  std::vector<std::string> Keys() {
    std::vector<std::string> out;
    for (auto& [key, view] : stills()->ViewDic()) out.push_back(key);
    return out;
  }
  testing::StageWorld world;
};

TEST_F(StoryStillTest, NoSlotKeyBeginsAnotherSlotsKeys) {
  EXPECT_EQ(AdventureGraphicKeyUtility::GetStillKey(1), "Still[1]");
  EXPECT_EQ(AdventureGraphicKeyUtility::GetStillKey(1, 5), "Still[1]_5");
  for (int a : {0, 1, 2, 10, 11, 21}) {
    for (int b : {0, 1, 2, 10, 11, 21}) {
      for (int id : {0, 1, 15}) {
        // The closing bracket keeps slots apart: "Still[10]_5" does not begin with "Still[1]",
        // because "0" stands where the bracket would be.
        bool begins = AdventureGraphicKeyUtility::GetStillKey(b, id).starts_with(AdventureGraphicKeyUtility::GetStillKey(a));
        EXPECT_EQ(begins, a == b) << a << " " << b << " " << id;
      }
    }
  }
}

TEST_F(StoryStillTest, SlotsAreSetUpUnderTheirKeysAndALoadReplacesTheSlotsStill) {
  EXPECT_EQ(stills()->_originalViews[2]->gameObject()->name(), "Still[2]");
  world.PublishImage(Ludra::ResourcePathUtility::GetAdvStillImagePath(5));
  ASSERT_TRUE(world.RunLoad(stills()->Load(*Still(1, 5))));
  auto* slot1 = stills()->_originalViews[1].get();
  EXPECT_NE(slot1->_imageCustom->SpriteContainer(), nullptr);
  EXPECT_EQ(slot1->Alpha(), 0);  // hidden by its load
  EXPECT_EQ(Keys(), std::vector<std::string>{"Still[1]_5"});
  ASSERT_TRUE(world.RunLoad(stills()->Load(*Still(2, 5))));
  ASSERT_TRUE(world.RunLoad(stills()->Load(*Still(1, 6))));  // nothing published: ends all the same
  // Slot 1 was loaded first but now comes last: replacing its still drops the old entry and adds
  // the new one at the end.
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Still[2]_5", "Still[1]_6"}));
  // A loaded slot is found by its bare key as well as by its full key, but no longer by the key of
  // the still it held before.
  EXPECT_EQ(stills()->GetObjectByName("Still[1]"), slot1);
  EXPECT_EQ(stills()->GetObjectByName("Still[1]_6"), slot1);
  EXPECT_EQ(stills()->GetObjectByName("Still[1]_5"), nullptr);
  EXPECT_EQ(world.graphic->GetObjectByName("Still[2]"), stills()->_originalViews[2].get());
  world.graphic->SetUp(nullptr);
  EXPECT_TRUE(Keys().empty());
  // The bare key found this slot just above; once the set-up has emptied it, the same lookup gives
  // null.
  EXPECT_EQ(world.graphic->GetObjectByName("Still[2]"), nullptr);
}

TEST_F(StoryStillTest, FadesRemoveAndEmptySlots) {
  // No image is published for this still, so the fades below work on a view without one.
  ASSERT_TRUE(world.RunLoad(stills()->Load(*Still(0, 3))));
  auto* view = stills()->GetView(*Still(0, 3));
  // Time 0 ends in its first step, at alpha 1.
  EXPECT_EQ(world.Run(stills()->SetVisibleEnumerator(*Still(0, 3, "0"), true)), 0);
  EXPECT_EQ(view->Alpha(), 1);
  // 0.5 s at 0.25 s frames: from 1 to 0 (out-quad: 0.25 after the first frame), ended at the second.
  auto fade = stills()->SetVisibleEnumerator(*Still(0, 3), false);
  fade.MoveNext();
  world.Tick(0.25);
  fade.MoveNext();
  // Half the time is gone, so out-quad has covered 1 - (1 - 0.5)^2 = 0.75 of the way from 1 to 0.
  EXPECT_FLOAT_EQ(view->Alpha(), 0.25f);
  world.Tick(0.25);
  EXPECT_FALSE(fade.MoveNext());
  EXPECT_EQ(view->Alpha(), 0);
  EXPECT_EQ(world.Run(stills()->SetVisibleEnumerator(*Still(0, 3), true)), 2);
  EXPECT_EQ(view->Alpha(), 1);
  stills()->Remove(*Still(2, 0));  // empty slot: nothing changes
  EXPECT_EQ(Keys(), std::vector<std::string>{"Still[0]_3"});
  EXPECT_EQ(view->Alpha(), 1);
  stills()->Remove(*Still(0, 99));  // the slot's still, whatever the still id
  EXPECT_TRUE(Keys().empty());
  EXPECT_EQ(view->Alpha(), 0);
  EXPECT_THROW(stills()->GetView(*Still(3, 0)), StoryScriptError);  // three slots: 0 to 2
  // Both bad rows, a still id that is no number and an empty time, must throw at the call, before
  // any step.
  EXPECT_THROW(stills()->Load(*Row({{"Arg1", "0"}, {"Arg2", "five"}})), StoryScriptError);
  EXPECT_THROW(stills()->SetVisibleEnumerator(*Still(0, 3, ""), true), StoryScriptError);
}

}  // namespace
}  // namespace Zel::Adventure
