/*
 * Tests the background manager in a stage world: its keys, fades, removal, loading and place in
 * the stage's lookup by name. Rows built by Bg create views on first use, and Names shows which
 * are still registered. Fades are stepped by hand, with world.Tick moving the tweens and MoveNext
 * letting the routine see the result, or run to their end by world.Run, which gives the frames
 * taken.
 */
#include <gtest/gtest.h>

#include "client/resources/paths/resource_path_utility.h"
#include "client/story/script/story_script_error.h"
#include "client/story/stage/adventure_graphic_key_utility.h"
#include "client/story/stage/ludra_adventure_background_manager.h"
#include "client/story/stage/ludra_adventure_graphic_text_view_manager.h"
#include "client/story/stage/ludra_adventure_picture_manager.h"
#include "client/story/testing/stage_test_world.h"
#include "engine/game_object.h"

namespace Zel::Adventure {
namespace {
using testing::Row;

// A visible row for one background; `time` stays text so that tests can pass cells that are not
// numbers.
std::shared_ptr<Zel_AdventureUniversalData> Bg(int id, int situation, const std::string& time = "1") {
  return Row({{"Command", "BackGroundVisible"},
              {"Time", time},
              {"Arg1", std::to_string(id)},
              {"Arg2", std::to_string(situation)},
              {"Arg3", "on"}});
}

class StoryBackgroundTest : public ::testing::Test {
 protected:
  LudraAdventureBackgroundManager* bg() { return world.graphic->LudraBackgroundManager(); }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& [name, view] : bg()->ViewDic()) out.push_back(name);
    return out;
  }
  testing::StageWorld world;
};

// Without separators, ids 1 and 23 would make the same digits as 12 and 3, and two backgrounds
// would share one view.
TEST_F(StoryBackgroundTest, KeysSeparateTheirNumbers) {
  EXPECT_EQ(AdventureGraphicKeyUtility::GetBackgroundKey(12, 1), "BG_12_1");
  EXPECT_NE(AdventureGraphicKeyUtility::GetBackgroundKey(1, 23), AdventureGraphicKeyUtility::GetBackgroundKey(12, 3));
  EXPECT_NE(AdventureGraphicKeyUtility::GetCharacterKey(1, 11, 1), AdventureGraphicKeyUtility::GetCharacterKey(11, 1, 1));
  EXPECT_NE(AdventureGraphicKeyUtility::GetEffectKey(1, 23), AdventureGraphicKeyUtility::GetEffectKey(12, 3));
  // Rows with the same ids reach one view; rows that differ in the situation reach two.
  auto* a = bg()->GetLudraView(*Bg(12, 0));
  EXPECT_EQ(bg()->GetLudraView(*Bg(12, 0)), a);
  EXPECT_NE(bg()->GetLudraView(*Bg(12, 1)), a);
  EXPECT_EQ(a->gameObject()->name(), "BG_12_0");
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(a->Alpha(), 0);
}

// A fade of 1 s at 0.25 s frames: the tween starts the frame after it is made and eases with
// the default out-quad curve t(2 - t); the others go only in the frame the fade completes.
TEST_F(StoryBackgroundTest, FadeInRemovesTheOthersWhenItEnds) {
  // One shown and one hidden view, to prove that the fade-in removes both kinds.
  bg()->GetLudraView(*Bg(12, 0))->Show();
  bg()->GetLudraView(*Bg(30, 0));
  auto fade = bg()->SetVisibleEnumerator(*Bg(12, 1), true);
  // The view exists and is active before the routine takes its first step.
  auto* view = bg()->FindView("BG_12_1");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->gameObject()->activeSelf());
  ASSERT_TRUE(fade.MoveNext());
  // The curve at t = 0.25, 0.5 and 0.75: 0.25 x 1.75 = 0.4375, 0.5 x 1.5 = 0.75, 0.75 x 1.25 =
  // 0.9375.
  const float expected[] = {0.4375f, 0.75f, 0.9375f};
  for (float a : expected) {
    world.Tick(0.25);
    EXPECT_TRUE(fade.MoveNext());
    EXPECT_FLOAT_EQ(view->Alpha(), a);
    EXPECT_EQ(Names().size(), 3u);
  }
  // The fourth tick completes the second. The same step that ends the routine has already removed
  // the other two views.
  world.Tick(0.25);
  EXPECT_FALSE(fade.MoveNext());
  EXPECT_FLOAT_EQ(view->Alpha(), 1);
  EXPECT_EQ(Names(), std::vector<std::string>{"BG_12_1"});
  EXPECT_EQ(world.Find("Canvas/Stage/Background/BG_12_0"), nullptr);
}

TEST_F(StoryBackgroundTest, FadeOutKeepsTheViewAndAFadeInAgainStartsFromZero) {
  // 0.5 s at 0.25 s a frame takes two frames.
  EXPECT_EQ(world.Run(bg()->SetVisibleEnumerator(*Bg(5, 0, "0.5"), true)), 2);
  auto* view = bg()->FindView("BG_5_0");
  bg()->GetLudraView(*Bg(6, 0));
  EXPECT_EQ(world.Run(bg()->SetVisibleEnumerator(*Bg(5, 0, "0.5"), false)), 2);
  EXPECT_EQ(bg()->GetObjectByName("BG_5_0"), view);
  EXPECT_EQ(view->Alpha(), 0);
  EXPECT_FALSE(view->gameObject()->activeSelf());
  EXPECT_EQ(Names().size(), 2u);  // a fade-out touches no other view
  // Again in, though already at 1 after Show: the fade restarts at 0.
  view->Show();
  auto fade = bg()->SetVisibleEnumerator(*Bg(5, 0, "0.5"), true);
  fade.MoveNext();
  world.Tick(0.25);
  fade.MoveNext();
  // Half way, the ease gives 0.5 x 1.5 = 0.75. A fade that began at the current alpha of 1 would
  // show 1 here.
  EXPECT_FLOAT_EQ(view->Alpha(), 0.75f);
  world.Tick(0.25);
  EXPECT_FALSE(fade.MoveNext());
  // The finished fade-in also removed BG_6_0, which the fade-out had left alone.
  EXPECT_EQ(Names(), std::vector<std::string>{"BG_5_0"});
}

// Time 0 still goes through a tween here, so the routine waits one frame; a still's fade of time 0
// sets the alpha without waiting.
TEST_F(StoryBackgroundTest, AFadeOfTimeZeroEndsAtTheNextTweenUpdate) {
  auto fade = bg()->SetVisibleEnumerator(*Bg(7, 0, "0"), true);
  EXPECT_TRUE(fade.MoveNext());
  world.Tick(0.25);
  EXPECT_FALSE(fade.MoveNext());
  EXPECT_EQ(bg()->FindView("BG_7_0")->Alpha(), 1);
}

TEST_F(StoryBackgroundTest, RemoveInitializeAndBadCells) {
  bg()->GetLudraView(*Bg(1, 0));
  bg()->GetLudraView(*Bg(2, 0));
  bg()->Remove(*Bg(3, 0));  // not registered: nothing
  EXPECT_EQ(Names().size(), 2u);
  bg()->Remove(*Bg(1, 0));
  EXPECT_EQ(Names(), std::vector<std::string>{"BG_2_0"});
  EXPECT_EQ(world.Find("Canvas/Stage/Background/BG_1_0"), nullptr);
  // A new set-up drops the remaining view and leaves the original view inactive.
  world.graphic->SetUp(nullptr);
  EXPECT_TRUE(Names().empty());
  EXPECT_FALSE(bg()->originalView->gameObject()->activeSelf());
  EXPECT_THROW(bg()->GetLudraView(*Row({{"Arg1", "x"}, {"Arg2", "0"}})), StoryScriptError);
  // The routine is never stepped, so the error has to come from the call itself.
  EXPECT_THROW(bg()->SetVisibleEnumerator(*Bg(1, 0, "soon"), true), StoryScriptError);
  // An empty cell is an error and does not count as 0.
  EXPECT_THROW(bg()->Load(*Row({{"Arg1", "1"}, {"Arg2", ""}})), StoryScriptError);
}

TEST_F(StoryBackgroundTest, LoadEndsWhenTheImageReportsFoundOrNot) {
  world.PublishImage(Ludra::ResourcePathUtility::GetAdvBackgroundImagePath(12, 1));
  ASSERT_TRUE(world.RunLoad(bg()->Load(*Bg(12, 1))));
  EXPECT_NE(bg()->FindView("BG_12_1")->imageCustom->SpriteContainer(), nullptr);
  // No sprite arrives, yet the view stays registered, so a missing image cannot hold up the story.
  ASSERT_TRUE(world.RunLoad(bg()->Load(*Bg(99, 9))));  // nothing published: ends all the same
  EXPECT_EQ(bg()->FindView("BG_99_9")->imageCustom->SpriteContainer(), nullptr);
}

// The graphic manager's lookup: backgrounds first, then stills, then narration; pictures never.
TEST_F(StoryBackgroundTest, TheStageLookupFindsTheBackgroundFirst) {
  auto* background = bg()->GetLudraView(*Bg(1, 0));
  auto* texts = world.graphic->GraphicTextViewManager();
  // A narration view with the background's name, so that both managers have a match and the order
  // of the lookup decides.
  auto* narration = texts->GetLudraView(*Row({{"Arg1", "BG_1_0"}}));
  texts->GetLudraView(*Row({{"Arg1", "caption"}}));
  EXPECT_EQ(world.graphic->GetObjectByName("BG_1_0"), background);
  EXPECT_EQ(texts->FindView("BG_1_0"), narration);
  EXPECT_NE(world.graphic->GetObjectByName("caption"), nullptr);
  ASSERT_TRUE(world.RunLoad(world.graphic->PictureManager()->Load(3, 0, 6)));
  auto* picture = world.graphic->PictureManager()->FindItem(3, 0)->Image.get();
  // The picture is loaded and has a name, but the stage's lookup does not reach it.
  EXPECT_EQ(world.graphic->GetObjectByName(picture->gameObject()->name()), nullptr);
  // The set-up clears backgrounds and narration alike, so neither name is found afterwards.
  world.graphic->SetUp(nullptr);
  EXPECT_EQ(world.graphic->GetObjectByName("BG_1_0"), nullptr);
  EXPECT_EQ(world.graphic->GetObjectByName("caption"), nullptr);
}

}  // namespace
}  // namespace Zel::Adventure
