/*
 * Checks ShakeScale in a ticking TestWorld: how far the scale strays, where it ends, and how the
 * tween goes away with its transform. The tests make the tween first and tick afterwards, since
 * the shake reads the scale at its first step and not in the call.
 */
#include "engine/tween/shake_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/test_world.h"

namespace engine::tween {
namespace {

TEST(EngineTweenShakeScale, ReproducibleBoundedFadingAndEndsAtTheStartScale) {
  std::vector<Vector3> first;
  for (int run = 0; run < 2; ++run) {
    TestWorld w;
    GameObject* g = GameObject::Create("s");
    g->transform()->SetLocalScale({2, 2, 2});
    ShakeScale(g->transform(), 0.5f, Vector3{0.5f, 0.5f, 0});
    g->transform()->SetLocalScale({3, 3, 1});  // read when the tween starts, not when it is made
    std::vector<Vector3> seen;
    float early = 0, late = 0;
    for (int i = 0; i < 30; ++i) {
      w.Tick();
      const Vector3 s = g->transform()->localScale();
      seen.push_back(s);
      const float off = Vector3::Distance(s, {3, 3, 1});
      // x and y come from the cosine and sine of one angle, so the offset is at most 0.5 long;
      // this bound is the wider corner of the square.
      EXPECT_LE(off, 0.5f * std::sqrt(2.0f) + 1e-5f);
      EXPECT_FLOAT_EQ(s.z, 1.0f);  // no strength on z: z stays
      (i < 10 ? early : late) = std::max(i < 10 ? early : late, off);
    }
    EXPECT_EQ(g->transform()->localScale(), (Vector3{3, 3, 1}));
    EXPECT_GT(early, 0.2f);
    EXPECT_LT(late, early);                                 // fades out
    EXPECT_EQ(g->transform()->localPosition(), Vector3{});  // scale only
    if (run == 0)
      first = seen;
    else
      EXPECT_EQ(seen, first);
  }
}

TEST(EngineTweenShakeScale, KilledWithItsTargetAndEmptyForNull) {
  TestWorld w;
  EXPECT_FALSE(ShakeScale(nullptr, 1.0f));
  GameObject* g = GameObject::Create("s");
  Tween t = ShakeScale(g->transform(), 1.0f);
  EXPECT_TRUE(Tweens::IsTweening(g->transform()));
  w.Ticks(3);
  // The jump to progress 1 lands on the closing zero offset.
  Tweens::Kill(g->transform(), true);  // complete: back at the start scale
  EXPECT_EQ(g->transform()->localScale(), (Vector3{1, 1, 1}));
  Tween t2 = ShakeScale(g->transform(), 1.0f);
  w.Ticks(2);
  // The next tick finds the target gone and ends the tween.
  Object::DestroyImmediate(g);
  w.Tick();
  EXPECT_FALSE(t2.IsActive());
}

}  // namespace
}  // namespace engine::tween
