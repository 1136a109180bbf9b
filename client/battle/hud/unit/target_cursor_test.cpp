// The ground cursor on bundle-loaded effects (the turning particle's records), and the target arrow.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "client/battle/hud/unit/battle_hud_unit_templates.h"
#include "client/battle/hud/unit/in_game_target_cursor.h"
#include "client/characters3d/effects/effect_controller.h"
#include "client/resources/manager/asset_bundle.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/game_object.h"
#include "engine/particles/particles.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

namespace RC = Zel::ResourceControl;
constexpr const char* kEffectTemplate = "Tests/BattleHud/CursorEffect";

// An effect asset: its controller on the root and three particle systems, the last one not
// emitting, so the turning particle is the middle one ("turn").
engine::GameObject* BuildCursorEffect() {
  auto* root = engine::GameObject::Create("CursorEffect");
  root->AddComponent<EffectController>();
  for (const char* name : {"glow", "turn", "sparks"}) {
    auto* ps = engine::GameObject::Create(name, root->transform())->AddComponent<engine::ParticleSystem>();
    // No particle appears by itself, so the tests decide through EmitOne which particles exist.
    // The lifetime of 30 s outlasts the few seconds that the tests simulate.
    ps->emission.rateOverTime = 0;
    ps->main.startLifetime = engine::MinMaxCurve{30};
    if (std::string(name) == "sparks") ps->emission.enabled = false;
  }
  return root;
}

// Serves the cursor's effects as published bundles, so that they pass through the resource
// manager. A test publishes the bundles it wants first and then calls Make, which looks them up
// while loading.
class BattleHudTargetCursor : public ::testing::Test {
 protected:
  void SetUp() override {
    logic = std::make_shared<RC::testing::FixtureLogic>(world.dataDir() + "/res");
    RC::Zel_ResourceManager::Instance()->Initialize(logic);
    engine::Templates::Register(kEffectTemplate, BuildCursorEffect);
    RegisterBattleHudUnitTemplates();
    world.Tick();
  }
  void TearDown() override {
    // Put back here as well as in the test that changes it, since a failed assertion can leave
    // that test early.
    engine::Time::SetTimeScale(1);
    engine::Templates::Unregister(kEffectTemplate);
  }
  void Publish(const std::string& key) {
    RC::BundleBuilder b;
    RC::BundleAssetRecord r;
    // The asset is named after the last part of its key: "a/b/c" gives "c". A key without a slash
    // is used whole, because npos + 1 wraps to 0.
    r.name = key.substr(key.find_last_of('/') + 1);
    r.type = "template";
    r.templateName = kEffectTemplate;
    b.AddAsset(r);
    logic->Publish(key, b.Build(RC::testing::TestBundleKey()));
  }
  void PublishAll(bool isPlayer) {
    Publish(ResourcePathUtility::GetLoopRotationCursorPrefab(isPlayer));
    Publish(ResourcePathUtility::GetLockedAnimationCursorPrefab(isPlayer));
    Publish(ResourcePathUtility::GetLoopRotationDisappearCursorPrefab(isPlayer));
  }
  // Ticks until the condition holds or the frames run out. The short real sleep gives work outside
  // the frame loop time to finish, as simulated ticks alone pass almost no real time. The
  // condition is asked once more at the end, so it must not have side effects.
  bool Until(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames && !done(); ++i) {
      world.Tick();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  // Creates a cursor and waits for its loading to end, whether or not the effects were found. A
  // failed assertion here leaves only this helper, and the test itself goes on.
  void Make(bool isPlayer) {
    auto* go = engine::InstantiateTemplate(BattleHudUnitTemplates::TargetCursor);
    presenter = go->GetComponent<InGameTargetCursorPresenter>();
    view = presenter->view;
    engine::Coroutine init = presenter->StartCoroutine(presenter->InitializeEnumerator(isPlayer));
    ASSERT_TRUE(Until([&] { return !init.IsRunning(); }));
  }
  // One particle in each turning system, with a rotation of its own to see what is written.
  void EmitOne() {
    // Needs all three effects loaded. GetParticles fills a copy, so the changed rotation has to be
    // written back. The value 7 serves as a mark: a particle still holding it was not turned.
    for (auto* ps : {view->loopRotationParticle, view->lockedAnimationParticle, view->loopRotationDisappearParticle}) {
      ps->Emit(1);
      engine::Particle p;
      ASSERT_EQ(ps->GetParticles(&p, 1), 1);
      p.rotation = 7;
      ps->SetParticles(&p, 1);
    }
  }
  static float Rotation(engine::ParticleSystem* ps) {
    engine::Particle p;
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_EQ(ps->GetParticles(&p, 1), 1);
    return p.rotation;
  }
  // Reads x alone, which stands for the whole scale as long as the cursor scales its axes evenly.
  static float ScaleOf(const engine::Component* c) { return c->transform()->localScale().x; }

  engine::TestWorld world;
  std::shared_ptr<RC::testing::FixtureLogic> logic;
  InGameTargetCursorPresenter* presenter = nullptr;
  InGameTargetCursorView* view = nullptr;
};

// The cursor starts hidden by a root scale of zero and not by being switched off, so its ring
// particle is already playing.
TEST_F(BattleHudTargetCursor, LoadsItsThreeEffectsAndStartsHidden) {
  PublishAll(false);
  Make(false);
  ASSERT_NE(view->loopRotationObject, nullptr);
  ASSERT_NE(view->lockedAnimationObject, nullptr);
  ASSERT_NE(view->loopRotationDisappearObject, nullptr);
  for (auto* ps : {view->loopRotationParticle, view->lockedAnimationParticle, view->loopRotationDisappearParticle}) {
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->gameObject()->name(), "turn");
  }
  EXPECT_EQ(view->loopRotationObject->transform()->parent(), view->root);
  EXPECT_TRUE(view->loopRotationParticle->isPlaying());
  EXPECT_FLOAT_EQ(ScaleOf(view->root), 0);
  EXPECT_NE(presenter->Model(), nullptr);
}

// Half a second of turning at 180 degrees per second gives 90 degrees at either frame rate, and
// 180 at double time scale.
TEST_F(BattleHudTargetCursor, TheSharedAngleTurnsOnlyTheShownEffects) {
  struct Case {
    double dt;
    float speed;
  } cases[] = {{1.0 / 60.0, 1}, {1.0 / 30.0, 1}, {1.0 / 60.0, 2}};
  PublishAll(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dt " << c.dt << " speed " << c.speed);
    Make(true);
    presenter->StartLoopAnimation();
    EmitOne();
    // The angle also advances while the cursor is hidden, so the frames spent on loading have to
    // be cancelled out.
    view->SetRotationAngle(0);
    engine::Time::SetTimeScale(c.speed);
    // Adding 0.5 rounds to the nearest whole frame, 30 or 15, where plain truncation could lose
    // one to floating-point error.
    const int frames = static_cast<int>(0.5 / c.dt + 0.5);
    world.Ticks(frames, c.dt);
    const float angle = static_cast<float>(180.0 * c.speed * frames * c.dt);
    EXPECT_NEAR(view->RotationAngle(), angle, 1e-3f);
    EXPECT_NEAR(Rotation(view->loopRotationParticle), angle, 1e-3f);
    // Scaled to zero while idle: left as they were.
    EXPECT_FLOAT_EQ(Rotation(view->lockedAnimationParticle), 7);
    EXPECT_FLOAT_EQ(Rotation(view->loopRotationDisappearParticle), 7);
    engine::Time::SetTimeScale(1);
    // Removes this case's cursor, since the next one makes its own in the same world.
    engine::Object::Destroy(presenter->gameObject());
  }
}

// A tick of 0.1 s adds 18 degrees, and 359 + 18 = 377 passes the full turn. The angle then
// restarts at 0 and does not keep the remaining 17, so the next tick gives exactly 18.
TEST_F(BattleHudTargetCursor, TheAngleWrapsToZero) {
  PublishAll(true);
  Make(true);
  view->SetRotationAngle(359);
  world.Tick(0.1);
  EXPECT_FLOAT_EQ(view->RotationAngle(), 0);
  world.Tick(0.1);
  EXPECT_NEAR(view->RotationAngle(), 18, 1e-4f);
}

// One pulse goes from 1 to 1.2 and back in two halves of 0.25 s, so checks every 15 ticks meet it
// at its turning points.
TEST_F(BattleHudTargetCursor, TheIdlePulse) {
  PublishAll(true);
  Make(true);
  presenter->StartLoopAnimation();
  EXPECT_FLOAT_EQ(ScaleOf(view->root), 1);
  EXPECT_FLOAT_EQ(ScaleOf(view->loopRotationObject), 1);
  EXPECT_FLOAT_EQ(ScaleOf(view->lockedAnimationObject), 0);
  // A copied handle, compared below to tell the same running sequence from a new one with equal
  // values.
  auto pulse = view->loopScalingSequence;
  world.Ticks(15);
  EXPECT_NEAR(ScaleOf(view->root), 1.2f, 1e-4f);
  presenter->StartLoopAnimation();  // a second start keeps the one pulse
  EXPECT_TRUE(view->loopScalingSequence == pulse);
  world.Ticks(15);
  EXPECT_NEAR(ScaleOf(view->root), 1.0f, 1e-4f);
  world.Ticks(15);
  EXPECT_NEAR(ScaleOf(view->root), 1.2f, 1e-4f);  // it loops
  // Stopping hides the cursor by setting the root scale to zero, whatever point the pulse had
  // reached. Starting again brings it back to 1 without a tick.
  presenter->StopLoopAnimation();
  EXPECT_FLOAT_EQ(ScaleOf(view->root), 0);
  EXPECT_FALSE(view->IsLoopAnimationPlaying());
  presenter->StartLoopAnimation();
  EXPECT_FLOAT_EQ(ScaleOf(view->root), 1);
  EXPECT_TRUE(view->IsLoopAnimationPlaying());
}

TEST_F(BattleHudTargetCursor, SelectionStillOrFading) {
  PublishAll(true);
  Make(true);
  EXPECT_STREQ(view->State(), "hidden");
  presenter->StartLoopAnimation();
  EXPECT_STREQ(view->State(), "pulsing");
  // Leaves the pulse midway, with the root larger than 1, so the later check proves that the
  // selection resets the scale.
  world.Ticks(10);
  // Still: the current target's ring at scale 1, no pulse.
  engine::Coroutine still = presenter->StartCoroutine(presenter->PlaySelectedAnimation(false));
  world.Tick();
  EXPECT_FALSE(still.IsRunning());
  // As long as half a pulse: a pulse still running would have moved the root away from 1 by now.
  world.Ticks(15);
  EXPECT_FLOAT_EQ(ScaleOf(view->root), 1);
  EXPECT_FLOAT_EQ(ScaleOf(view->loopRotationObject), 1);
  EXPECT_FLOAT_EQ(ScaleOf(view->lockedAnimationObject), 0);
  EXPECT_STREQ(view->State(), "still");
  // Fading: the locked and disappearing effects for one second; the caller goes on at once.
  engine::Coroutine fading = presenter->StartCoroutine(presenter->PlaySelectedAnimation(true));
  world.Tick();
  EXPECT_FALSE(fading.IsRunning());
  EXPECT_FLOAT_EQ(ScaleOf(view->loopRotationObject), 0);
  EXPECT_FLOAT_EQ(ScaleOf(view->lockedAnimationObject), 1);
  EXPECT_FLOAT_EQ(ScaleOf(view->loopRotationDisappearObject), 1);
  EXPECT_TRUE(view->lockedAnimationParticle->isPlaying());
  EXPECT_STREQ(view->State(), "fading");
  // With the tick above, 58 of the 60 ticks have passed and the effects must still show. The next
  // 3 take it to 61, past SelectedEffectTime.
  world.Ticks(57);
  EXPECT_FLOAT_EQ(ScaleOf(view->lockedAnimationObject), 1);
  world.Ticks(3);
  EXPECT_FLOAT_EQ(ScaleOf(view->lockedAnimationObject), 0);
  EXPECT_FLOAT_EQ(ScaleOf(view->loopRotationDisappearObject), 0);
  // A new selection within the second restarts the timers.
  presenter->StartCoroutine(presenter->PlaySelectedAnimation(true));
  world.Ticks(40);
  presenter->StartCoroutine(presenter->PlaySelectedAnimation(true));
  // Now 80 ticks after the first start but only 40 after the second. A surviving first timer would
  // have hidden the effects at tick 60.
  world.Ticks(40);
  EXPECT_FLOAT_EQ(ScaleOf(view->lockedAnimationObject), 1);
}

// The locked-on effect is left unpublished. Loading must still come to an end, because Make waits
// for it, and the two effects that did load must not turn on their own.
TEST_F(BattleHudTargetCursor, AFailedLoadIsLoggedAndTheCursorNeitherTurnsNorFades) {
  Publish(ResourcePathUtility::GetLoopRotationCursorPrefab(false));
  Publish(ResourcePathUtility::GetLoopRotationDisappearCursorPrefab(false));
  Make(false);
  EXPECT_TRUE(world.LogContains("failed to load the cursor effect lockedAnimation"));
  EXPECT_EQ(view->lockedAnimationObject, nullptr);
  presenter->StartLoopAnimation();
  // A complete cursor would have turned 90 degrees in these 30 ticks.
  world.Ticks(30);
  EXPECT_FLOAT_EQ(view->RotationAngle(), 0);
  presenter->StartCoroutine(presenter->PlaySelectedAnimation(true));
  EXPECT_TRUE(world.LogContains("StartDisappearAnimation Failed."));
}

// One tick puts the root at the unit's x and z, with y at 0.05, the value of TrackingHeight.
TEST_F(BattleHudTargetCursor, TheCursorFollowsItsTarget) {
  PublishAll(true);
  Make(true);
  auto* unit = engine::GameObject::Create("Unit");
  unit->transform()->SetPosition({2, 0, -3});
  view->SetTrackingTarget(unit->transform());
  world.Tick();
  engine::Vector3 p = view->root->position();
  EXPECT_FLOAT_EQ(p.x, 2);
  EXPECT_FLOAT_EQ(p.y, 0.05f);
  EXPECT_FLOAT_EQ(p.z, -3);
}

// The arrow loads no effects, so its fixture needs the templates and a canvas but no published
// bundles.
class BattleHudTargetArrow : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBattleHudUnitTemplates();
    world.Tick();
    canvas = engine::testing::MakeCanvas("Canvas");
    presenter = engine::InstantiateTemplate(BattleHudUnitTemplates::TargetArrow, canvas->transform())
                    ->GetComponent<InGameCommandTargetArrowPresenter>();
    presenter->Initialize();
  }
  // The local position leaves out where the canvas and the parents stand, so it is the height of
  // the bounce itself.
  float Y() const { return presenter->view->arrow->transform()->localPosition().y; }
  // Takes the parents into account, so the arrow counts as hidden also when an object above it is
  // switched off.
  bool Shown() const { return presenter->view->arrow->gameObject()->activeInHierarchy(); }

  engine::TestWorld world;
  engine::Canvas* canvas = nullptr;
  InGameCommandTargetArrowPresenter* presenter = nullptr;
};

TEST_F(BattleHudTargetArrow, BouncesWhileShownAndRestartsFromTheOrigin) {
  EXPECT_FALSE(Shown());
  presenter->ShowTargetArrow();
  EXPECT_TRUE(Shown());
  world.Ticks(12);  // 0.2 s of an out-quad rise to 40 in 0.4 s: 40 x 0.75
  EXPECT_NEAR(Y(), 30, 1e-3f);
  world.Ticks(12);
  EXPECT_NEAR(Y(), 40, 1e-3f);
  world.Ticks(12);  // back down with in-quad: 40 - 40 x 0.25
  EXPECT_NEAR(Y(), 30, 1e-3f);
  world.Ticks(12);
  EXPECT_NEAR(Y(), 0, 1e-3f);
  // 24 ticks are one way of the bounce, so the arrow is at the top of its second round, which
  // shows that it loops.
  world.Ticks(24);
  EXPECT_NEAR(Y(), 40, 1e-3f);
  presenter->ShowTargetArrow();  // again: from the origin, one loop
  EXPECT_FLOAT_EQ(Y(), 0);
  world.Ticks(12);
  EXPECT_NEAR(Y(), 30, 1e-3f);
  // Even while the bounce runs, no tween is registered with the arrow's transform as its target,
  // so looking it up that way finds nothing.
  EXPECT_EQ(engine::tween::Tweens::TweensByTarget(presenter->view->arrow->transform()).size(), 0u);
  presenter->HideTargetArrow();
  EXPECT_FALSE(Shown());
  // The arrow stays at the height where hiding caught it. The return to the origin belongs to
  // ShowTargetArrow.
  world.Ticks(12);
  EXPECT_FLOAT_EQ(Y(), 30);  // no bounce runs any more
  presenter->ShowTargetArrow();
  EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace Ludra
