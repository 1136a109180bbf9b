/*
 * Checks the starting rate, then each known setting and two unknown ones, with the error log as
 * the second result.
 */
#include "client/ui/framework/text/story_message_speed.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"

namespace {

TEST(StoryMessageSpeedTest, SettingsGiveTheirRates) {
  engine::TestWorld world;
  EXPECT_EQ(Ludra::StoryMessageSpeed::GetMessageCountPerSec(), 10);  // a new player's setting
  struct Case {
    int32_t setting, perSec;
    bool error;
  };
  for (Case c : {Case{0, 16, false}, Case{1, 10, false}, Case{2, 6, false}, Case{3, 10, true}, Case{-1, 10, true}}) {
    SCOPED_TRACE(c.setting);
    // The log keeps growing over the cases, so the size taken here separates this case's error
    // from earlier ones.
    size_t before = world.logs().size();
    Ludra::StoryMessageSpeed::SetSetting(c.setting);
    EXPECT_EQ(Ludra::StoryMessageSpeed::GetMessageCountPerSec(), c.perSec);
    EXPECT_EQ(world.logs().size() > before, c.error);
  }
}

}  // namespace
