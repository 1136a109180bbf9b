/*
 * Drives the touch effect pool with simulated taps and frame ticks, then reads back instance
 * states, counts, positions and scales. Each test builds its own FrameworkWorld before it asks for
 * the TapSlideEffect singleton, because the pool under test belongs to that world. Ticks stand in
 * for real time: effects end and scale changes reach the instances only when frames are run.
 */
#include "client/ui/framework/widgets/tap_slide_effect.h"

#include <gtest/gtest.h>

#include <sstream>

#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_query.h"

using namespace Ludra;
using namespace engine;

namespace {

// Gives every pooled instance's particles a long life, so that effects overlap.
void LengthenEffects(TapSlideEffect* t, float seconds) {
  for (const auto& e : t->TapEffects())
    for (const auto& ps : e._particles) {
      ps.get()->main.duration = seconds;
      ps.get()->main.startLifetime = MinMaxCurve(seconds);
    }
}

TEST(TapSlideEffectTest, PoolIsMadeOnceOnTheFrontLayerAndInactive) {
  Zel::UI::testing::FrameworkWorld world;
  TapSlideEffect* t = TapSlideEffect::Instance();
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->TapSlideEffectCamera(), nullptr);
  for (const auto& e : t->TapEffects()) {
    ASSERT_TRUE(e._instance);
    EXPECT_FALSE(e._instance.get()->activeSelf());
    EXPECT_EQ(e._instance.get()->layer(), TapSlideEffect::kTapEffectLayer);
    ASSERT_EQ(e._particles.size(), 1u);
    auto* r = e._particles[0].get()->GetComponent<ParticleSystemRenderer>();
    EXPECT_EQ(SortingLayer::IDToName(r->sortingLayerID), "Front");
    EXPECT_EQ(r->sortingOrder, 20);
  }
  world.Tick();
  std::ostringstream dump;
  DumpUiTree(dump);
  EXPECT_NE(dump.str().find("TapSlideEffect(pool=10 playing=0)"), std::string::npos) << dump.str();
}

TEST(TapSlideEffectTest, ElevenTouchesShowTenEffectsThatReturnToThePool) {
  Zel::UI::testing::FrameworkWorld world;
  TapSlideEffect* t = TapSlideEffect::Instance();
  LengthenEffects(t, 5);
  // One tap more than the pool holds. The position check below uses the first touch at x = 100, so
  // it also shows that the eleventh tap, at x = 200, did not take instance 0 away.
  for (int i = 0; i < 11; ++i) InputSimulator::Tap(100.0f + 10 * i, 200);
  EXPECT_EQ(t->PlayingCount(), 10);
  // The effect stands at the touch, 10 units in front of the effect camera.
  Vector3 expected = t->GetTapPosition({100, 200, 0});
  EXPECT_NEAR((t->TapEffects()[0]._instance.get()->transform()->position() - expected).magnitude(), 0, 1e-4);
  // 5 * 60 + 5 = 305 frames: the 5 s set above at 60 frames a second, plus five to spare.
  world.Ticks(5 * 60 + 5);
  EXPECT_EQ(t->PlayingCount(), 0);
  // An idle instance is taken again by the next touch; nothing new is made.
  GameObject* first = t->TapEffects()[0]._instance.get();
  InputSimulator::Tap(50, 50);
  EXPECT_EQ(t->PlayingCount(), 1);
  EXPECT_EQ(t->TapEffects()[0]._instance.get(), first);
}

TEST(TapSlideEffectTest, ScaleFollowsDpiAndScreenWidth) {
  Zel::UI::testing::FrameworkWorld world;
  Screen::SetDpi(160);
  TapSlideEffect* t = TapSlideEffect::Instance();
  Camera* cam = t->TapSlideEffectCamera();
  // 160 pixels are one inch at 160 dpi, measured in world units at distance 10, where the effects
  // stand. The scale must make 2.4 effect units cover half of that.
  float inch = (cam->ScreenToWorldPoint({160, 0, 10}) - cam->ScreenToWorldPoint({0, 0, 10})).magnitude();
  float at160 = t->GetEffectScale().x;
  EXPECT_NEAR(at160, 0.5f * inch / 2.4f, 1e-5);
  EXPECT_FLOAT_EQ(t->TapEffects()[3]._instance.get()->transform()->localScale().y, at160);
  Screen::SetDpi(0);  // no report: as for 160
  EXPECT_FLOAT_EQ(t->GetEffectScale().x, at160);
  // Twice the dpi puts twice as many pixels in an inch, so the scale doubles.
  Screen::SetDpi(320);
  EXPECT_NEAR(t->GetEffectScale().x, 2 * at160, 1e-5);

  // A change of the screen width rescales every instance, idle and playing, in the next frame.
  InputSimulator::Tap(10, 10);
  // The expected scale is computed from the new width at once, but the instances take it only in
  // the tick that follows.
  Screen::SetResolution(Screen::width() / 2, Screen::height(), true);
  float expected = t->GetEffectScale().x;
  world.Tick();
  for (const auto& e : t->TapEffects()) EXPECT_FLOAT_EQ(e._instance.get()->transform()->localScale().x, expected);
}

}  // namespace
