// The action commands ("ActionJump", "ActionDownUp", "Shake") on stage views, frame-stepped.
#include <gtest/gtest.h>

#include "client/story/commands/ludra_adventure_action_commands.h"
#include "client/story/stage/ludra_adventure_background_manager.h"
#include "client/story/stage/ludra_adventure_graphic_text_view_manager.h"
#include "client/story/testing/story_stage_test_fixture.h"

namespace Zel::Adventure {
namespace {
using Ludra::StoryScriptBuilder;

// Both views answer to the name BG_12_0, so a test that moves one can check that the other stayed
// put.
class StoryActionTest : public testing::StoryStageFixture {
 protected:
  // Background 12/0 and a narration view carrying the same name: the lookup takes the background.
  void SetUp() override {
    // The base fixture comes first, since the lines below already use its graphic manager.
    StoryStageFixture::SetUp();
    background = graphic->LudraBackgroundManager()->GetView(*Row({{"Arg1", "12"}, {"Arg2", "0"}}));
    narration = graphic->GraphicTextViewManager()->GetView(*Row({{"Arg1", "BG_12_0"}}));
    // A start away from the origin shows whether a move is relative: down by 20 must give 40 - 20
    // = 20, and x must stay 10.
    background->CachedRectTransform()->SetLocalPosition({10, 40, 0});
  }
  // Builds a script of a single command. Cells are passed as text so that tests can supply values
  // that do not parse; only the shake fills Arg3.
  static StoryScriptBuilder Action(const std::string& keyword, const std::string& target, const std::string& arg2,
                                   const std::string& time, const std::string& arg3 = "") {
    StoryScriptBuilder s;
    s.Command(keyword, {{"Arg1", target}, {"Arg2", arg2}, {"Arg3", arg3}, {"Time", time}});
    return s;
  }
  float Y() const { return background->CachedRectTransform()->localPosition().y; }
  Zel_AdventureView* background = nullptr;
  Zel_AdventureView* narration = nullptr;
};

TEST_F(StoryActionTest, DownUpGoesDownAndBackInTwiceItsTime) {
  // One step equals the row's Time, and Time covers one leg: the first step goes from 40 to 20,
  // the second back to 40.
  dt = 0.25;
  const engine::Vector3 narrationAt = narration->CachedRectTransform()->localPosition();
  Start(Action("ActionDownUp", "BG_12_0", "20", "0.25"));
  Step();
  EXPECT_EQ(Y(), 20) << "down by 20 after 0.25 s";
  EXPECT_TRUE(running);
  Step();
  EXPECT_FALSE(running) << "back after 0.5 s";
  EXPECT_EQ(Y(), 40);
  EXPECT_EQ(background->CachedRectTransform()->localPosition().x, 10);
  EXPECT_EQ(narration->CachedRectTransform()->localPosition(), narrationAt) << "the background is found first";
}

TEST_F(StoryActionTest, JumpRisesAndIsBackAtItsStartAfterItsTime) {
  // Four steps of 0.125 s make up the 0.5 s. After two the rise is 0.75 x 50 = 37.5, so y is 77.5;
  // at progress 1 the factor 4 x 1 x 0 is zero and y is exactly 40 again.
  dt = 0.125;
  Start(Action("ActionJump", "BG_12_0", "50", "0.5"));
  Step();
  Step();
  // Half way: out-quad progress 0.75, 4 x 0.75 x 0.25 of the height.
  EXPECT_NEAR(Y(), 40 + 37.5f, 1e-3);
  Step();
  Step();
  EXPECT_FALSE(running);
  EXPECT_EQ(Y(), 40);
}

// Each case spoils one cell, and the log must name the keyword with that cell. The third has
// readable numbers but a target that no view carries.
TEST_F(StoryActionTest, NumbersThatDoNotReadAndMissingTargetsAreScriptErrors) {
  struct Case {
    const char* keyword;
    const char* target;
    const char* arg2;
    const char* time;
    const char* logged;
  } cases[] = {
      {"ActionJump", "BG_12_0", "high", "0.5", "ActionJump Arg2"},
      {"ActionDownUp", "BG_12_0", "20", "soon", "ActionDownUp Time"},
      {"ActionJump", "BG_99_0", "20", "0.5", "ActionJump Arg1"},
  };
  for (const Case& c : cases) {
    // Logs are cleared for each case so that a message from an earlier one cannot satisfy the
    // check.
    world_->ClearLogs();
    EXPECT_EQ(PlayToEnd(Action(c.keyword, c.target, c.arg2, c.time)), 0) << c.logged;
    EXPECT_TRUE(world_->LogContains(c.logged)) << c.logged;
    EXPECT_EQ(Y(), 40);
  }
}

TEST_F(StoryActionTest, ShakeAmplitudeFromStrengthSizeAndScaleText) {
  // A 400 x 300 character slot as the target.
  auto* view = Characters()->GetCharacter(3, 1, 0);
  // The expected amplitudes follow from this size: strength x 4 percent of the size x the scale
  // part. Strength 2 with [0.5, 2] gives 2 x 16 x 0.5 = 16 across and 2 x 12 x 2 = 48 up.
  view->CachedRectTransform()->SetSizeDelta({400, 300});
  struct Case {
    const char* arg2;
    const char* arg3;
    const char* time;
    float x, y, seconds;
  } cases[] = {
      {"2", "[1,0]", "0.5", 32, 0, 0.5f},  {"2", " [0.5, 2] ", "0.5", 16, 48, 0.5f},
      {"x", "", "0.5", 16, 12, 0.5f},       // strength not a number: 1
      {"1", "[x,2,9]", "y", 16, 24, 1.0f},  // a part not a number: 1; later parts ignored; Time: 1 s
      {"1", "1,2", "0.5", 16, 12, 0.5f},    // no brackets: (1, 1)
      {"1", "[]", "0.5", 16, 12, 0.5f},
  };
  for (const Case& c : cases) {
    // The script is only parsed here, not played, so the tween values are read straight from the
    // command.
    LudraAdventureCommandParser parser(player.get());
    StoryScriptBuilder s = Action("Shake", "CH_3_1_0", c.arg2, c.time, c.arg3);
    AdventureCommandList list = parser.Parse(Zel_AdventureCsvParser::ParseStringData(s.Build()));
    // The ASSERT forms leave the test at once, which matters because front() needs a non-empty
    // list and shake is dereferenced below.
    ASSERT_FALSE(list.empty());
    auto* shake = dynamic_cast<LudraAdventureCommandActionShake*>(list.front().get());
    ASSERT_TRUE(shake) << "the game's shake";
    AdventureTweenHash hash = shake->GetTweenHash();
    EXPECT_FLOAT_EQ(hash.value.x, c.x) << c.arg3;
    EXPECT_FLOAT_EQ(hash.value.y, c.y) << c.arg3;
    EXPECT_EQ(hash.value.z, 0);
    EXPECT_FLOAT_EQ(hash.time, c.seconds) << c.time;
    EXPECT_TRUE(hash.isLocal);
  }

  // Played: it lasts its time and leaves the target where it stood.
  dt = 0.25;
  // Not the origin, so a shake that ended by resetting the position to zero would fail. The
  // expected 2 is the 0.5 s duration in steps of 0.25 s.
  view->CachedRectTransform()->SetLocalPosition({5, 6, 0});
  EXPECT_EQ(PlayToEnd(Action("Shake", "CH_3_1_0", "2", "0.5", "[1,0]")), 2);
  EXPECT_EQ(view->CachedRectTransform()->localPosition(), (engine::Vector3{5, 6, 0}));
}

}  // namespace
}  // namespace Zel::Adventure
