// The colour-mask wipe: direction parameters, the three actions, time 0, a new scene, and the
// story input held while "CMaskDirection" runs; frames of 0.25 s.
#include <gtest/gtest.h>

#include "client/story/testing/story_stage_test_fixture.h"

namespace Zel::Adventure {
namespace {
using Ludra::StoryScriptBuilder;

class StoryColorMaskTest : public testing::StoryStageFixture {
 protected:
  void SetUp() override {
    StoryStageFixture::SetUp();
    dt = 0.25;
  }
  static StoryScriptBuilder Wipe(const std::string& color, const std::string& id, const std::string& type,
                                 const std::string& action, const std::string& time) {
    StoryScriptBuilder s;
    s.Command("CMaskDirection", {{"Arg1", color}, {"Arg2", id}, {"Arg3", type}, {"Arg4", action}, {"Time", time}});
    return s;
  }
  engine::Material* OnImage() const { return mask->colorImage->material().get(); }
  float Value() const { return mask->DirectionMaterial()->GetFloat("_Value"); }
};

TEST_F(StoryColorMaskTest, DirectionTypesSetReverseAndUpDown) {
  struct Case {
    int type;
    float reverse, updown;
  } cases[] = {{0, 0, 1}, {1, 1, 1}, {2, 0, 0}, {3, 1, 0}};
  for (const Case& c : cases) {
    ASSERT_EQ(PlayToEnd(Wipe("0,0,0,255", "1", std::to_string(c.type), "0", "0")), 1);
    ASSERT_TRUE(mask->DirectionMaterial());
    EXPECT_EQ(mask->DirectionMaterial()->GetFloat("_IsReverse"), c.reverse) << c.type;
    EXPECT_EQ(mask->DirectionMaterial()->GetFloat("_IsUpdown"), c.updown) << c.type;
    EXPECT_EQ(lines.back(), "see: wipe " + std::to_string(c.type) + " show");
  }
}

TEST_F(StoryColorMaskTest, ShowKeepsTheMaterialHideReleasesItAnotherActionRunsBackAndKeepsIt) {
  // Show over a second: four frames, 0.75 half way (out-quad), the mask left in front.
  Start(Wipe("0,0,0,255", "1", "2", "0", "1"));
  ASSERT_TRUE(mask->DirectionMaterial());
  EXPECT_EQ(OnImage(), mask->DirectionMaterial());
  EXPECT_EQ(mask->DirectionMaterial()->GetColor("_TintColor"), (engine::Color{0, 0, 0, 1}));
  Step();
  Step();
  EXPECT_NEAR(Value(), 0.75f, 1e-5);
  Step();
  Step();
  EXPECT_FALSE(running);
  EXPECT_EQ(Value(), 1);
  EXPECT_EQ(OnImage(), mask->DirectionMaterial());

  // Action 2 runs from 1 to 0 like a hide, whatever the material held, and keeps the material.
  mask->DirectionMaterial()->SetFloat("_Value", 0.3f);
  Start(Wipe("255,255,255,255", "1", "2", "2", "0.5"));
  EXPECT_EQ(Value(), 1);
  Step();
  Step();
  EXPECT_FALSE(running);
  EXPECT_EQ(Value(), 0);
  ASSERT_TRUE(mask->DirectionMaterial());
  EXPECT_EQ(lines.back(), "see: wipe 2 hide");

  // Hide: 1 to 0, then released; a colour that does not read is transparent black.
  Start(Wipe("white", "1", "2", "1", "0.5"));
  EXPECT_EQ(mask->DirectionMaterial()->GetColor("_TintColor"), (engine::Color{0, 0, 0, 0}));
  Step();
  EXPECT_NEAR(Value(), 0.25f, 1e-5);
  Step();
  EXPECT_FALSE(running);
  EXPECT_EQ(mask->DirectionMaterial(), nullptr);
  EXPECT_EQ(OnImage(), mask->colorImage->defaultMaterial().get());
}

TEST_F(StoryColorMaskTest, ANewSceneAfterAShowStartsWithoutAMask) {
  ASSERT_GE(PlayToEnd(Wipe("0,0,0,255", "1", "0", "0", "0")), 0);
  ASSERT_TRUE(mask->DirectionMaterial());
  mask->SetUp(player.get());
  EXPECT_EQ(mask->DirectionMaterial(), nullptr);
  EXPECT_EQ(OnImage(), mask->colorImage->defaultMaterial().get());
  EXPECT_EQ(mask->colorImage->color(), (engine::Color{0, 0, 0, 0}));

  // A direction id without a material: at once, nothing changes.
  EXPECT_EQ(PlayToEnd(Wipe("0,0,0,255", "2", "0", "0", "1")), 0);
  EXPECT_EQ(mask->DirectionMaterial(), nullptr);
  // An id that is not a number: the row's script error, logged.
  world_->ClearLogs();
  EXPECT_EQ(PlayToEnd(Wipe("0,0,0,255", "wipe", "0", "0", "1")), 0);
  EXPECT_TRUE(world_->LogContains("CMaskDirection Arg2"));
  EXPECT_FALSE(input->IsLocked());
}

TEST_F(StoryColorMaskTest, TapsAreDroppedWhileTheWipeRuns) {
  int taps = 0;
  input->InputTrigger.Add([&] { ++taps; });
  Start(Wipe("0,0,0,255", "1", "1", "0", "1"));
  for (int i = 0; i < 3; ++i) {
    input->InputNext();
    Step();
  }
  EXPECT_EQ(taps, 0);
  Step();
  EXPECT_FALSE(running);
  input->InputNext();
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace Zel::Adventure
