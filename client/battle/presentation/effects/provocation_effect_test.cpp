/*
 * Checks the provocation trail: first the path arithmetic alone, then whole flights in an effect
 * world at 60 and 30 fps. A flight test publishes a trail template as JSON text, creates two
 * units, adds the view and presenter to the provoker and runs the presenter's coroutine.
 * Publishing comes before MakeProvoker because the view requests the template when it starts, and
 * the tests wait for its arrival before they start a run. One test leaves the publishing out to
 * reach the error path.
 */
#include "client/battle/presentation/effects/provocation_effect.h"

#include <gtest/gtest.h>

#include "client/battle/presentation/effects/battle_effect_templates.h"
#include "client/characters3d/testing/effect_test_fixture.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/time.h"

namespace Ludra {
namespace {

// In the second case the mean height is 1, so the middles are at 2 and 3; 30 % of the way from x =
// -2 to 2 is -0.8. The third has equal ends at height 0, where nothing is raised.
TEST(BattlePresentationEffects, ProvocationPathRunsThroughRaisedMiddles) {
  struct Case {
    engine::Vector3 start, goal, middle1, middle2;
  };
  // Middles 30 % and 80 % of the way, at 2× and 3× the mean height of the ends.
  const Case cases[] = {
      {{0, 1, 0}, {10, 3, 0}, {3, 4, 0}, {8, 6, 0}},
      {{-2, 0.5f, 4}, {2, 1.5f, -4}, {-0.8f, 2, 1.6f}, {1.2f, 3, -2.4f}},
      {{1, 0, 1}, {1, 0, 1}, {1, 0, 1}, {1, 0, 1}},
  };
  for (const Case& c : cases) {
    auto path = ProvocationEffectView::TrailPath(c.start, c.goal);
    EXPECT_EQ(path[0], c.start);
    // The ends are copied and compared exactly; the middles come from Lerp and may differ by float
    // rounding.
    EXPECT_LT(engine::Vector3::Distance(path[1], c.middle1), 1e-5f);
    EXPECT_LT(engine::Vector3::Distance(path[2], c.middle2), 1e-5f);
    EXPECT_EQ(path[3], c.goal);
  }
}

// The optional renderer text starts with a comma, as it follows the particle system in the
// component list. Both sit on animation_root, the child that moves, and its time of 0.5 s becomes
// the delay before the object is destroyed.
std::string TrailDocument(bool withTrailRenderer) {
  std::string trail = withTrailRenderer ? R"(,{"type":"TrailRenderer","fields":{"time":0.5,"minVertexDistance":0.01}})" : "";
  return R"({"format":"ludra-template","version":1,"root":{"name":"provocation_trail","children":[
    {"name":"animation_root","components":[{"type":"ParticleSystem","fields":{"rateOverTime":30}})" +
         trail + R"(]}]}})";
}

class ProvocationField : public ::testing::TestWithParam<int> {
 protected:
  double dt() const { return 1.0 / GetParam(); }
  // The world is created before the templates are registered; dt() sets its frame length.
  void SetUp() override {
    fx = std::make_unique<effects_testing::EffectWorld>(dt());
    RegisterBattleEffectTemplates();
  }
  void TearDown() override { fx.reset(); }

  // A unit at `position` with its body bone 1 up and its head bone 1.6 up (when asked).
  ProvocationUnit MakeUnit(const std::string& name, engine::Vector3 position, bool withParts) {
    engine::GameObject* u = engine::GameObject::Create(name);
    u->transform()->SetPosition(position);
    // The parts component is there in both cases. Without parts just its Body and Head stay empty,
    // which tests the fallback for missing bones, not for a missing component.
    auto* parts = u->AddComponent<Character3dParts>();
    if (withParts) {
      parts->Body = engine::GameObject::Create("Body", u->transform());
      parts->Body->transform()->SetLocalPosition({0, 1, 0});
      parts->Head = engine::GameObject::Create("Head", u->transform());
      parts->Head->transform()->SetLocalPosition({0, 1.6f, 0});
    }
    return {u->transform(), parts};
  }

  // The provoker's presenter with its view, the template delivered (when published).
  void MakeProvoker(ProvocationUnit me) {
    // The holder hangs under the provoker, but the goal of the flight comes from SetUnit, not from
    // the holder's place.
    engine::GameObject* holder = engine::GameObject::Create("Provocation", me.Transform.get());
    view = holder->AddComponent<ProvocationEffectView>();
    presenter = holder->AddComponent<ProvocationEffectPresenter>();
    presenter->_view = view;
    presenter->SetUnit(me.Transform.get(), me.Parts.get());
  }

  std::unique_ptr<effects_testing::EffectWorld> fx;
  ProvocationEffectView* view = nullptr;
  ProvocationEffectPresenter* presenter = nullptr;
};

TEST_P(ProvocationField, TrailFliesFromTheTargetsBodyToAboveTheProvokersHead) {
  fx->Publish(ResourcePathUtility::GetProvocationPrefab(), TrailDocument(true));
  ProvocationUnit me = MakeUnit("Provoker", {10, 1, 0}, true);  // head at height 2.6, goal at 3
  ProvocationUnit target = MakeUnit("Enemy", {0, 0, 0}, true);  // body at height 1
  // The turn lets the rotation check below tell the target's rotation from the identity fallback.
  target.Transform->SetRotation(engine::Quaternion::Euler({0, 180, 0}));
  MakeProvoker(me);
  // The load answers later; a run started before that would log an error and create no trail.
  ASSERT_TRUE(fx->Until([&] { return static_cast<bool>(view->_provocationEffectTemplate); }));

  const double t0 = engine::Time::timeAsDouble();
  engine::Coroutine run = presenter->StartCoroutine(presenter->StartAnimationEnumerator(target));
  // No tick is needed before this search, since the clone is made ahead of the coroutine's first
  // yield.
  engine::GameObject* trail = fx->world.Find("provocation_trail");
  ASSERT_NE(trail, nullptr);
  engine::Ref<engine::GameObject> trailRef(trail);
  engine::Transform* root = trail->transform()->Find("animation_root");
  // The trail starts at the body bone, 1 above the enemy's own position.
  EXPECT_EQ(trail->transform()->position(), (engine::Vector3{0, 1, 0}));
  EXPECT_LT(engine::Vector3::Distance(trail->transform()->eulerAngles(), {0, 180, 0}), 1e-3f);

  // Still for 0.1 s, then along the path for 0.3 s.
  ASSERT_TRUE(fx->world.TickUntil([&] { return root->position() != engine::Vector3{0, 1, 0}; }, 100, dt()));
  // The move shows at the earliest after the 0.1 s wait, and at most two frames later.
  EXPECT_GE(engine::Time::timeAsDouble() - t0, 0.1 - 1e-4);
  EXPECT_LE(engine::Time::timeAsDouble() - t0, 0.1 + 2 * dt() + 1e-4);
  float highest = 0;
  ASSERT_TRUE(fx->world.TickUntil(
      [&] {
        highest = std::max(highest, root->position().y);
        return !run.IsRunning();
      },
      100, dt()));
  const double flown = engine::Time::timeAsDouble() - t0;
  // 0.1 s of waiting plus 0.3 s of flight.
  EXPECT_GE(flown, 0.4 - 1e-4);
  EXPECT_LE(flown, 0.4 + 2 * dt() + 1e-4);
  // Head height 2.6 plus the lift of 0.4 gives 3. The animation root makes this move; its parent
  // stays at the start.
  EXPECT_LT(engine::Vector3::Distance(root->position(), {10, 3, 0}), 1e-3f);
  // The trail's record rises well above the straight line between the ends (at most 3 high).
  auto* renderer = root->GetComponent<engine::TrailRenderer>();
  ASSERT_GT(renderer->positionCount(), 2);
  float recordedHighest = 0;
  for (const auto& p : renderer->GetPositions()) recordedHighest = std::max(recordedHighest, p.y);
  // The ends at 1 and 3 have a mean of 2, which puts the middles at 4 and 6. A limit of 4.5 leaves
  // room for frames that fall beside the peak.
  EXPECT_GT(recordedHighest, 4.5f);
  EXPECT_GT(highest, 4.5f);

  // The trail object stays for its trail's time (0.5 s), then goes.
  fx->world.Ticks(static_cast<int>(0.4 / dt()), dt());
  // About 0.4 s of the 0.5 s delay have passed, so the object must still be there.
  EXPECT_TRUE(trailRef);
  // The cast cuts off a fraction, so the remaining 0.1 s may come out a frame short; the two extra
  // ticks cover that.
  fx->world.Ticks(static_cast<int>(0.1 / dt()) + 2, dt());
  EXPECT_FALSE(trailRef);
}

// Covers both fallbacks at once: no bones, so the units' own positions are the ends, and no trail
// renderer, so the delay is 0.
TEST_P(ProvocationField, WithoutPartsTheUnitsOwnPositionsAreTheEnds) {
  fx->Publish(ResourcePathUtility::GetProvocationPrefab(), TrailDocument(false));
  ProvocationUnit me = MakeUnit("Provoker", {4, 2, 0}, false);
  ProvocationUnit target = MakeUnit("Enemy", {0, 0, 6}, false);
  MakeProvoker(me);
  ASSERT_TRUE(fx->Until([&] { return static_cast<bool>(view->_provocationEffectTemplate); }));
  engine::Coroutine run = presenter->StartCoroutine(presenter->StartAnimationEnumerator(target));
  engine::Ref<engine::GameObject> trail(fx->world.Find("provocation_trail"));
  ASSERT_TRUE(trail);
  EXPECT_EQ(trail->transform()->position(), (engine::Vector3{0, 0, 6}));
  engine::Transform* root = trail->transform()->Find("animation_root");
  engine::Vector3 last;
  ASSERT_TRUE(fx->world.TickUntil(
      [&] {
        // root is a raw pointer into the trail object, so it is read just while the Ref still
        // holds; last keeps the final position seen.
        if (trail) last = root->position();
        return !trail;
      },
      100, dt()));
  // Without a trail renderer the object goes at the end of its move, in the frame the move
  // ends; the frame before, it had nearly reached the provoker (the move eases out).
  EXPECT_FALSE(run.IsRunning());
  // The goal is the provoker's own position, without the 0.4 added above a head.
  EXPECT_LT(engine::Vector3::Distance(last, {4, 2, 0}), 0.15f);
}

TEST_P(ProvocationField, BeforeTheTemplateArrivesThereIsNoTrailAndAnError) {
  // Nothing published: the load answers null.
  ProvocationUnit me = MakeUnit("Provoker", {4, 0, 0}, true);
  ProvocationUnit target = MakeUnit("Enemy", {0, 0, 0}, true);
  MakeProvoker(me);
  // The run ends inside StartCoroutine, as the template check comes before the first yield.
  engine::Coroutine run = presenter->StartCoroutine(presenter->StartAnimationEnumerator(target));
  EXPECT_FALSE(run.IsRunning());
  EXPECT_EQ(fx->world.Find("provocation_trail"), nullptr);
  // Exactly one message: the run reports the missing template once and stops.
  EXPECT_EQ(fx->Errors(ProvocationEffectView::kMissingTemplate), 1u);
}

// Runs the flights at two frame rates, named 60fps and 30fps in the test list.
INSTANTIATE_TEST_SUITE_P(BattlePresentationEffects, ProvocationField, ::testing::Values(60, 30),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
}  // namespace Ludra
