/*
 * Steps a simulated world through fixed frames and compares alpha and position with values worked
 * out from the easing curves. Timing matters: a tween made in one frame first advances in the
 * next, so the tests spend a tick on starting before they measure. The canvas-group and fader
 * tests also cover null, zero time and restarting in mid-fade.
 */
#include <gtest/gtest.h>

#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "client/ui/framework/widgets/tween_helpers.h"
#include "engine/game_object.h"
#include "engine/tween/ease.h"

using namespace Ludra;
using namespace engine;
using namespace engine::testing;

namespace {

class TweenHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = MakeCanvas("Canvas");
  }
  // Runs `seconds` in frames of 1/20 s from the frame after a tween was made.
  void Run(double seconds) { world.Ticks(static_cast<int>(seconds * 20 + 0.5), 0.05); }
  TestWorld world;
  Canvas* canvas = nullptr;
};

// Samples the blink halfway through a leg, where the easing curve differs clearly from a straight
// line.
TEST_F(TweenHelpersTest, BlinkFollowsItsEasesAndLoopsFromConstantStartValues) {
  Image* a = MakeImage("A", canvas->transform());
  auto* blink = a->gameObject()->AddComponent<LudraBlink>();
  blink->_graphic = a;
  blink->Awake();  // the wiring arrives after creation here
  // An odd starting alpha, to show that the blink begins at 1 and not at the graphic's own value.
  // The red checks that only alpha is written.
  a->SetColor({1, 0, 0, 0.1f});
  world.Tick(0.05);  // starts (it plays on start), first advance next frame
  Run(0.5);
  // InCubic at 0.5 is 0.125, so the expected alpha is 1 - 0.6 * 0.125 = 0.925.
  float expected = 1 + (0.4f - 1) * tween::Evaluate(tween::Ease::InCubic, 0.5f);
  EXPECT_NEAR(a->color().a, expected, 1e-4);
  EXPECT_EQ(a->color().r, 1.0f);
  Run(1.0);  // 1.5 s: half-way back up
  // OutCubic at 0.5 is 0.875, which gives 0.4 + 0.6 * 0.875 = 0.925 again on the way up.
  EXPECT_NEAR(a->color().a, 0.4f + 0.6f * tween::Evaluate(tween::Ease::OutCubic, 0.5f), 1e-4);
  // A graphic added to the list later blinks too.
  Image* b = MakeImage("B", canvas->transform());
  blink->_graphics.push_back(b);
  // The loop lasts 2 s, so 2.5 s is 0.5 s into the second round and the first expected value
  // applies again.
  Run(1.0);  // 2.5 s: half-way down again
  EXPECT_NEAR(b->color().a, expected, 1e-4);
  blink->CleartBlink();
  float kept = b->color().a;
  // The image is still in the list, so an unchanged alpha shows that the sequence itself has
  // stopped.
  Run(0.5);
  EXPECT_EQ(b->color().a, kept);
}

// The value 7 matches no blink type, so starting must leave the handle empty, and clearing an
// empty handle must change nothing.
TEST_F(TweenHelpersTest, BlinkOfAnUnknownTypeNeverAnimates) {
  Image* a = MakeImage("A", canvas->transform());
  auto* blink = a->gameObject()->AddComponent<LudraBlink>();
  blink->_blinkType = static_cast<BlinkType>(7);
  blink->_graphics.push_back(a);
  world.Ticks(3);
  EXPECT_FALSE(blink->CurrentSequence());
  blink->CleartBlink();
  EXPECT_EQ(a->color().a, 1.0f);
}

// Checks one leg out, one leg back, and an object without offsets.
TEST_F(TweenHelpersTest, FluffyFloatsToItsEndPointAndBack) {
  GameObject* g = GameObject::Create("Arrow");
  g->transform()->SetLocalPosition({10, 20, 5});
  auto* f = g->AddComponent<LudraFluffy>();
  f->_transform = g->transform();
  f->_animationOffsetX = 30;
  world.Tick(0.05);  // start
  Run(0.75);
  // x is 10 + 30 and y has no offset. z goes from 5 to 0 because the end point is built with z 0.
  EXPECT_EQ(g->transform()->localPosition(), (Vector3{40, 20, 0}));
  Run(0.75);
  EXPECT_NEAR(g->transform()->localPosition().x, 10, 1e-4);
  GameObject* still = GameObject::Create("Still");
  // Both offsets keep their default of 0, so play-on-start creates no motion.
  still->AddComponent<LudraFluffy>()->_transform = still->transform();
  Run(0.5);
  EXPECT_EQ(still->transform()->localPosition(), (Vector3{}));
}

// Even with legs of no length, both steps and both callbacks must run, once each and in order to
// the end, so alpha finishes at 1 and not at the initial 0.5.
TEST_F(TweenHelpersTest, FadeInWithNoTimeCallsBothCallbacksAndEndsOpaque) {
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  int middle = 0, end = 0;
  CanvasGroupUtility::FadeIn(
      group, 0, [&] { ++middle; }, [&] { ++end; });
  world.Ticks(3);
  EXPECT_EQ(middle, 1);
  EXPECT_EQ(end, 1);
  EXPECT_EQ(group->alpha(), 1.0f);
}

TEST_F(TweenHelpersTest, CanvasGroupHelpers) {
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  CanvasGroupUtility::SetCanvasGroupActive(group, false);
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_FALSE(group->blocksRaycasts());
  // Just below 1, to show that the check is exact and not rounded.
  group->SetAlpha(0.999f);
  EXPECT_FALSE(CanvasGroupUtility::IsCanvasGroupActive(group));
  CanvasGroupUtility::SetCanvasGroupAlphaActive(group, true);
  EXPECT_TRUE(CanvasGroupUtility::IsCanvasGroupActive(group));
  EXPECT_FALSE(group->blocksRaycasts());  // alpha only
  world.ClearLogs();
  EXPECT_FALSE(CanvasGroupUtility::IsCanvasGroupActive(nullptr));
  EXPECT_TRUE(world.LogContains("canvas group is missing"));
  GameObject* inside = MakeRect("Inside", canvas->transform());
  world.Tick();  // the canvas is placed over the screen in the UI pass
  EXPECT_EQ(CanvasGroupUtility::GetCanvas(inside), canvas);
  EXPECT_EQ(CanvasGroupUtility::GetCanvasSize(inside), (Vector2{1920, 1080}));
  GameObject* outside = GameObject::Create("Outside");
  EXPECT_EQ(CanvasGroupUtility::GetCanvas(outside), nullptr);
  EXPECT_EQ(CanvasGroupUtility::GetCanvasSize(outside), (Vector2{}));
}

TEST_F(TweenHelpersTest, GraphicAlphaFaderBlendsFrameByFrameAndRestartsFromTheShownColour) {
  Image* img = MakeImage("Img", canvas->transform());
  auto* owner = img->gameObject()->AddComponent<LudraBlink>();
  // The fader needs a behaviour only for its updates, so the blink is kept from starting.
  owner->_playOnStart = false;
  GraphicAlphaFader fader(owner, img);
  fader.SetAlphaFade(0, 0.2f);
  // The first step is applied at once with no time elapsed, so nothing has changed yet.
  EXPECT_EQ(img->color().a, 1.0f);
  world.Tick(0.05);
  world.Tick(0.05);
  // Two frames of 0.05 s are half of 0.2 s.
  EXPECT_NEAR(img->color().a, 0.5f, 1e-5);
  fader.SetAlphaFade(1, 0.1f);  // from 0.5
  world.Tick(0.05);
  // One frame is half of 0.1 s, so alpha is halfway from 0.5 to 1. Starting from 0 would give 0.5.
  EXPECT_NEAR(img->color().a, 0.75f, 1e-5);
  world.Ticks(5, 0.05);
  EXPECT_EQ(img->color().a, 1.0f);
  // With no time to fade, the alpha must be set inside the call, before another tick.
  fader.SetAlphaFade(0.25f, 0);
  EXPECT_EQ(img->color().a, 0.25f);
}

}  // namespace
