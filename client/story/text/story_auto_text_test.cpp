// The component's own behaviour: rate, loop, ShowAllText and ChangeText. The rich-text
// functions it types with are LudraAutoText's and tested there.
#include <gtest/gtest.h>

#include "client/story/text/ludra_adventure_auto_text.h"
#include "engine/test_world.h"
#include "engine/ui/ui_test_util.h"

namespace {

using Ludra::LudraAdventureAutoText;
constexpr double kFrame = 0.125;

struct AutoTextScene {
  engine::Text* label;
  LudraAdventureAutoText* auto_text;
  explicit AutoTextScene(const std::string& text) {
    engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
    engine::GameObject* g = engine::testing::MakeRect("Label", canvas->transform(), {}, {2000, 100});
    label = g->AddComponent<engine::Text>();
    auto_text = g->AddComponent<LudraAdventureAutoText>();
    auto_text->ChangeText(text);
  }
};

std::string Xs(int n) { return std::string(static_cast<size_t>(n), 'x'); }

TEST(StoryAutoTextTest, TypesAtSixtyASecondWithItsMarkupBalanced) {
  engine::TestWorld world;
  AutoTextScene s("<color=#ff0000ff>" + Xs(30) + "</color>");
  EXPECT_EQ(s.auto_text->ShowTextPerSec(), 60);
  EXPECT_FALSE(s.auto_text->IsLoop());
  EXPECT_FLOAT_EQ(s.auto_text->LoopDelaySec(), 1.0f);
  // Frame 1 starts the object: its first step shows nothing; each later frame adds 0.125 s.
  const int shown[] = {0, 8, 15, 23, 30, 30, 30};
  for (int expected : shown) {
    world.Tick(kFrame);
    EXPECT_EQ(s.label->text(), expected ? "<color=#ff0000ff>" + Xs(expected) + "</color>" : "");
  }
  EXPECT_TRUE(s.auto_text->IsShowAllText());
  EXPECT_FALSE(s.auto_text->ShowAllText());
}

TEST(StoryAutoTextTest, LoopsAfterItsDelay) {
  engine::TestWorld world;
  AutoTextScene s(Xs(15));
  s.auto_text->SetIsLoop(true);
  world.Tick(kFrame);  // first step: nothing shown
  world.Tick(kFrame);  // 0.125 s: 8
  world.Tick(kFrame);  // 0.25 s: all 15; the loop wait starts
  EXPECT_EQ(s.label->text(), Xs(15));
  // The wait grows by a frame a step and reaches 1.0 s seven steps later; the step after that
  // starts over (still showing everything), the next shows nothing, then typing goes on.
  for (int i = 0; i < 8; ++i) {
    world.Tick(kFrame);
    EXPECT_EQ(s.label->text(), Xs(15)) << "step " << i;
  }
  world.Tick(kFrame);
  EXPECT_EQ(s.label->text(), "");
  world.Tick(kFrame);
  EXPECT_EQ(s.label->text(), Xs(8));
}

TEST(StoryAutoTextTest, ShowAllTextCompletesOnTheNextStep) {
  engine::TestWorld world;
  AutoTextScene s("<size=20>" + Xs(40) + "</size>");
  world.Ticks(2, kFrame);
  EXPECT_EQ(s.label->text(), "<size=20>" + Xs(8) + "</size>");
  EXPECT_FALSE(s.auto_text->IsShowAllText());
  EXPECT_TRUE(s.auto_text->ShowAllText());
  world.Tick(kFrame);
  EXPECT_EQ(s.label->text(), "<size=20>" + Xs(40) + "</size>");
  EXPECT_TRUE(s.auto_text->IsShowAllText());
  EXPECT_FALSE(s.auto_text->ShowAllText());
}

TEST(StoryAutoTextTest, ChangeTextGoesOnFromTheCountReachedAndStartTaskStartsOver) {
  engine::TestWorld world;
  AutoTextScene s("abc");
  world.Ticks(2, kFrame);  // 0.125 s typed: due 8, all 3 shown; the typing time stops there
  EXPECT_EQ(s.label->text(), "abc");
  const std::string longer = "abcdefghijklmnopqrst";  // 20
  s.auto_text->ChangeText(longer);
  world.Tick(kFrame);
  EXPECT_EQ(s.label->text(), longer.substr(0, 8));  // at once up to the count due
  world.Tick(kFrame);
  EXPECT_EQ(s.label->text(), longer.substr(0, 15));
  world.Tick(kFrame);
  EXPECT_EQ(s.label->text(), longer);

  s.auto_text->StartTask();  // its first step runs at once
  EXPECT_EQ(s.label->text(), "");
  world.Tick(kFrame);
  EXPECT_EQ(s.label->text(), longer.substr(0, 8));
}

TEST(StoryAutoTextTest, ALoneTagOpenerIsOneCharacter) {
  engine::TestWorld world;
  AutoTextScene s("a<b");
  s.auto_text->SetShowTextPerSec(8);  // one character a frame
  world.Ticks(3, kFrame);
  EXPECT_EQ(s.label->text(), "a<");
  world.Tick(kFrame);
  EXPECT_EQ(s.label->text(), "a<b");
}

}  // namespace
