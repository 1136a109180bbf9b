/*
 * Steps GatherEffect through a test world and checks the path, the removal of the clone, the
 * number of completions and the effect of the screen ratio. Each test builds its own GatherWorld,
 * which supplies an inactive template, a host object with the component and a listener that
 * counts. Tests that need the clone's position on arrival put their own listener in place of the
 * counting one.
 */
#include "client/screens/common/effects/gather_effect.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

struct GatherWorld {
  engine::TestWorld world;
  engine::GameObject* prefab;
  GatherEffect* effect;
  int completions = 0;
  // The listener captures this, so a GatherWorld has to stay where it was built; the tests hold it
  // as a local.
  GatherWorld() {
    prefab = engine::GameObject::Create("Light");
    prefab->SetActive(false);
    auto* host = engine::GameObject::Create("Gather");
    effect = host->AddComponent<GatherEffect>();
    effect->OnComplete = [this] { ++completions; };
  }
  // Clones are parented to the effect's transform, so its child count tells how many are there.
  int Clones() const { return static_cast<int>(effect->transform()->childCount()); }
};

void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST(GatherEffectTest, AStraightMoveArrivesAndASecondPlayDuringItStartsNoSecondMove) {
  GatherWorld w;
  w.effect->Initialize(w.prefab, {0, 0, 0}, {10, 20, 30}, 0.5f, false, nullptr);
  w.effect->PlayEffect();
  ASSERT_NE(w.effect->Effect(), nullptr);
  EXPECT_TRUE(w.effect->Effect()->activeSelf());
  EXPECT_TRUE(w.effect->IsTweening());
  // At about 60 ticks a second this is 0.1 s into a flight of 0.5 s, so the second play falls
  // inside the first move.
  w.world.Ticks(6);
  w.effect->PlayEffect();  // a second clone, no second move
  EXPECT_EQ(w.Clones(), 2);
  EXPECT_TRUE(w.world.TickUntil([&] { return w.effect->IsComplete(); }, 120));
  EXPECT_EQ(w.completions, 1);
  EXPECT_FALSE(w.effect->IsTweening());
  w.world.Ticks(30);
  EXPECT_EQ(w.completions, 1) << "one move, one arrival";
}

TEST(GatherEffectTest, TheStraightCloneReachesTheGatherPointAndIsRemovedOnArrival) {
  GatherWorld w;
  w.effect->Initialize(w.prefab, {1, 1, 0}, {10, -20, 5}, 0.25f, false, nullptr);
  w.effect->PlayEffect();
  // A Ref turns false once its object is destroyed, which the loop condition and the check after
  // it rely on.
  engine::Ref<engine::GameObject> clone = w.effect->Effect();
  engine::Vector3 last{};
  w.effect->OnComplete = [&] { last = clone->transform()->position(); };  // destroyed at the frame's end
  for (int i = 0; i < 120 && clone; ++i) w.world.Tick();
  EXPECT_FALSE(clone) << "the clone goes on arrival";
  ExpectNear(last, {10, -20, 5});
  EXPECT_TRUE(w.effect->IsComplete());
}

TEST(GatherEffectTest, ABezierMoveFollowsTheCurveAndZeroTimeEndsAtOnceWithoutMoving) {
  GatherEffect::BezierKey key{{0, 10, 0}, {10, 10, 0}};
  // x is 0.375 * 10 + 0.125 * 10 = 5, and y is 0.375 * 10 twice, 7.5.
  ExpectNear(GatherEffect::BezierPoint(0.5f, {0, 0, 0}, key, {10, 0, 0}), {5, 7.5f, 0});
  ExpectNear(GatherEffect::BezierPoint(0, {0, 0, 0}, key, {10, 0, 0}), {0, 0, 0});
  ExpectNear(GatherEffect::BezierPoint(1, {0, 0, 0}, key, {10, 0, 0}), {10, 0, 0});

  {
    GatherWorld w;
    w.effect->Initialize(w.prefab, {3, 4, 0}, key, {10, 0, 0}, 1.0f, false, nullptr);
    w.effect->PlayBezierEffect();
    engine::GameObject* clone = w.effect->Effect();
    ASSERT_NE(clone, nullptr);
    w.world.Ticks(30);  // about half-way along the default (linear) curve
    engine::Vector3 mid = clone->transform()->position();
    // P1.x is 0, so x first dips below 3 (about 2.83 at c = 0.25) and is 5.375 at c = 0.5; the
    // lower bound therefore holds only near the middle or later.
    EXPECT_GT(mid.x, 3);
    EXPECT_LT(mid.x, 10);
    EXPECT_TRUE(w.world.TickUntil([&] { return w.effect->IsComplete(); }, 120));
    EXPECT_EQ(w.completions, 1);
  }

  GatherWorld z;
  z.effect->Initialize(z.prefab, {3, 4, 0}, key, {10, 0, 0}, 0.0f, false, nullptr);
  engine::Vector3 atEnd{-1, -1, -1};
  z.effect->OnComplete = [&] {
    ++z.completions;
    // Effect() is already null inside the listener, so the clone is reached as a child.
    atEnd = z.effect->transform()->GetChild(0)->position();
  };
  z.effect->PlayBezierEffect();
  EXPECT_TRUE(z.effect->IsComplete()) << "the first frame of the flight ends it";
  EXPECT_EQ(z.completions, 1);
  ExpectNear(atEnd, {3, 4, 0});
}

TEST(GatherEffectTest, NothingHappensWithoutATemplateAndTheStartPositionFollowsTheScreenRatio) {
  GatherWorld w;
  w.effect->Initialize(nullptr, {0, 0, 0}, {1, 1, 1}, false, nullptr);
  w.effect->PlayEffect();
  w.effect->PlayBezierEffect();
  EXPECT_EQ(w.Clones(), 0);
  EXPECT_FALSE(w.effect->IsTweening());

  engine::Screen::SetResolution(1000, 1000, true);  // taller than the design aspect: ratio below 1
  // The resolution is set before this, because the ratio is worked out from the screen size at
  // each call.
  w.effect->Initialize(w.prefab, {100, 0, 0}, {0, 0, 0}, 1.0f, true, nullptr);
  float r = w.effect->AdjustmentScreenRatio();
  EXPECT_LT(r, 1.0f);
  w.effect->PlayEffect();
  EXPECT_NEAR(w.effect->Effect()->transform()->localPosition().x, 100 * r, 1e-3);
  EXPECT_NEAR(w.effect->Effect()->transform()->localScale().x, r, 1e-4);
  w.effect->Initialize(w.prefab, {100, 0, 0}, {0, 0, 0}, 1.0f, false, nullptr);
  EXPECT_FLOAT_EQ(w.effect->AdjustmentScreenRatio(), 1.0f);
}

}  // namespace
}  // namespace Ludra
