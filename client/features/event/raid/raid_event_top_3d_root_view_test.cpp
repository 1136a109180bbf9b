// The raid top's 3D layer: the boss's idle motion over its remaining HP and the raid's phase, the
// orbit's force and limits, the zoom's bounds, and the stage, effect, shadow map and boss loaded
// from the asset server (or dropped once the screen began to leave).
#include "client/features/event/raid/raid_event_top_3d_root_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "client/characters3d/character/testing/character3d_fixture.h"
#include "client/battle/director/shadow_map.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/physics/physics.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

using character3d_testing::Character3dFixture;
using character3d_testing::FixtureModel;

// One row of the idle motion's table. It holds the damage taken, not the HP left, so the share
// compared with the tenth is (hpMax - received) / hpMax: 1000 and 899 leave 101, just too much for
// the tired motion.
struct RaidBossMotionCase {
  bool battle;
  int64_t hpMax, received;
  MotionEnum motion;
};

// The rows sit on both sides of each choice. Full HP and no HP both give the death motion outside
// the battle phase, which shows that the phase is decided before the HP counts.
TEST(RaidBossMotion, DeathOutsideTheBattleTiredAtATenthIdleElse) {
  const RaidBossMotionCase cases[] = {
      {false, 1000, 0, MotionEnum::Death},      // waiting, result period or ended
      {false, 1000, 1000, MotionEnum::Death},   //
      {true, 1000, 900, MotionEnum::Tired},     // exactly 10 % left
      {true, 10, 9, MotionEnum::Tired},         // 0.1 in double precision is under the float 0.1
      {true, 1000, 899, MotionEnum::HomeIdle},  // 10.1 %
      {true, 1000, 0, MotionEnum::HomeIdle},    //
      {true, 1000, 5000, MotionEnum::Tired},    // damage past the maximum: nothing left
  };
  for (const auto& c : cases)
    EXPECT_EQ(RaidTopStageRules::DefaultMotionOf(c.battle, c.hpMax, c.received), c.motion)
        << c.battle << " " << c.hpMax << " " << c.received;
}

// The orbit's arithmetic without a view: every helper takes its state as arguments, so a force is
// passed in and the next one read back. The literals are worked from the rules' constants, for
// instance 0.01 - 0.004 = 0.006 for one frame's decay.
TEST(RaidStageOrbit, ForceRunsDownGrowsByStepsAndTheTurnIsCapped) {
  EXPECT_FLOAT_EQ(RaidTopStageRules::DecayedForce(0.01f), 0.006f);
  EXPECT_FLOAT_EQ(RaidTopStageRules::DecayedForce(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(RaidTopStageRules::DecayedForce(-0.002f), 0.0f) << "an overshoot below 0 is set to 0";
  EXPECT_FLOAT_EQ(RaidTopStageRules::DraggedForce(0.0f), 0.015f);
  // The limit is compared with the force before the step is added. 0.2 has not passed it and grows
  // to 0.215, and the next step finds 0.215 past it and returns 0.2, so steps with no decay
  // between them swing between those two values.
  EXPECT_FLOAT_EQ(RaidTopStageRules::DraggedForce(0.2f), 0.215f) << "at 0.2 it still grows";
  EXPECT_FLOAT_EQ(RaidTopStageRules::DraggedForce(0.215f), 0.2f) << "past 0.2 it holds at 0.2";
  EXPECT_FLOAT_EQ(RaidTopStageRules::OrbitStep(0.1f, 50), 5.0f);
  // 0.2 times 150 would be 30 degrees, and the cap cuts it to 20. The next line shows that the cap
  // keeps the sign, so a fast drag is limited alike in both directions.
  EXPECT_FLOAT_EQ(RaidTopStageRules::OrbitStep(0.2f, 150), 20.0f);
  EXPECT_FLOAT_EQ(RaidTopStageRules::OrbitStep(0.2f, -150), -20.0f);
  // The angle to the boss's facing has no sign, so the yaw has to tell which side the camera is
  // on. At 81 degrees a step of 5 is blocked at yaw 90 but free at yaw 270, where it leads back.
  // Exactly 80 degrees is still free, so the camera can always turn back from the limit.
  struct Block {
    float step, angle, yaw;
    bool blocked;
  } blocks[] = {{5, 81, 90, true},   {5, 81, 270, false}, {-5, 81, 270, true},
                {-5, 81, 90, false}, {5, 80, 90, false},  {-5, 80, 270, false}};
  for (const auto& b : blocks)
    EXPECT_EQ(RaidTopStageRules::IsOrbitBlocked(b.step, b.angle, b.yaw), b.blocked) << b.step << " " << b.angle << " " << b.yaw;
}

// Builds the screen's object tree by hand in a test world: a root with the view, a camera, a stage
// anchor and a boss template. Nothing is published to the asset server here. Each test publishes
// only the model or stage it needs and then calls Initialized itself.
class RaidStage3dTest : public master_testing::MasterFixture {
 protected:
  static constexpr int32_t kModel = 10010101;
  static constexpr int32_t kStage = 41;
  void SetUp() override {
    // The base goes first because Install and world_ come from it, and the character fixture below
    // needs the world's data directory.
    MasterFixture::SetUp();
    Install(Character3dFixture::Tables());
    fx_ = std::make_unique<Character3dFixture>(world_->dataDir());
    engine::GameObject* go = engine::GameObject::Create("Raid3dRoot");
    view_ = go->AddComponent<RaidEventTop3dRootView>();
    engine::GameObject* camera = engine::GameObject::Create("Camera3d", go->transform());
    // At z 1.33 the camera stands exactly 6 in front of the boss's place at z 7.33, inside the
    // zoom's bounds of 3 to 7. The pinch test's distances are counted from this 6, so moving the
    // camera changes them all.
    camera->transform()->SetLocalPosition({0, 1.5f, 1.33f});
    view_->_camera = camera->AddComponent<engine::Camera>();
    view_->_stagePosition = engine::GameObject::Create("StagePosition", go->transform())->transform();
    engine::GameObject* boss = engine::GameObject::Create("Boss", go->transform());
    // The template stays inactive because it is only the source of copies; the boss on show is a
    // separate object, read through TargetUnit().
    boss->SetActive(false);
    auto* bossView = boss->AddComponent<Character3dOutGameWorldView>();
    auto* presenter = boss->AddComponent<Character3dOutGameWorldPresenter>();
    presenter->_view = bossView;
    view_->_characterPresenter = presenter;
    // The two callbacks only count, so a test can tell that a gesture hid or showed the UI once
    // and not repeatedly.
    view_->UIRootCanvasGroupHide = [this] { ++hides_; };
    view_->UIRootCanvasGroupShow = [this] { ++shows_; };
  }
  void TearDown() override {
    // Released in the reverse order of SetUp: the character fixture was built on the world's data
    // directory, so it goes before the base tears down.
    fx_.reset();
    MasterFixture::TearDown();
  }
  // Runs frames until the condition holds, for at most 3000 ticks. The short sleep, at least 150
  // ms over all the ticks, gives loading outside the frame loop time to finish. The condition is
  // asked once more at the end so that the last tick counts, and a load that hangs gives false
  // instead of blocking the run.
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 3000; ++i) {
      if (done()) return true;
      world_->Tick();
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return done();
  }
  // The shadow map's template: its panel and renderer, as the battle's shadow map has them.
  static void RegisterShadowmap() {
    engine::Templates::Register(ResourcePathUtility::Get3dCharacterShadowmapPrefabPath(), [] {
      engine::GameObject* go = engine::GameObject::Create("shadowmap");
      // The child is there so that the stage test can check that the shadow map's layer reaches
      // below the root object.
      engine::GameObject::Create("Panel", go->transform());
      go->AddComponent<ShadowMap>();
      return go;
    });
  }
  std::unique_ptr<Character3dFixture> fx_;
  RaidEventTop3dRootView* view_ = nullptr;
  int hides_ = 0, shows_ = 0;
};

// The full load in sequence, each coroutine run to its end before the next starts. Model, stage
// and shadow map template must all be in place before the first load begins.
TEST_F(RaidStage3dTest, RaidStageLoadsTheStageItsEffectTheShadowMapAndTheBossAtItsPlace) {
  fx_->PublishModel(FixtureModel{});
  fx_->PublishStage(kStage, true);
  RegisterShadowmap();
  view_->Initialized(kModel, kStage);
  EXPECT_EQ(view_->CameraZoomPoint(), (engine::Vector3{0, 1.5f, 7.33f})) << "the boss's place at the camera's height";
  engine::Coroutine stage = view_->StartCoroutine(view_->CreateStage());
  ASSERT_TRUE(Until([&] { return !stage.IsRunning(); }));
  ASSERT_NE(view_->Stage(), nullptr);
  EXPECT_EQ(view_->Stage()->transform()->parent(), view_->_stagePosition.get());
  EXPECT_EQ(view_->Stage()->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
  ASSERT_NE(view_->Shadowmap(), nullptr);
  EXPECT_EQ(view_->Shadowmap()->layer(), RaidEventTop3dRootView::ShadowmapLayer);
  EXPECT_EQ(view_->Shadowmap()->transform()->GetChild(0)->gameObject()->layer(), RaidEventTop3dRootView::ShadowmapLayer)
      << "its children too";
  engine::Coroutine effect = view_->StartCoroutine(view_->CreateStageEffect());
  ASSERT_TRUE(Until([&] { return !effect.IsRunning(); }));
  ASSERT_NE(view_->StageEffect(), nullptr);
  EXPECT_EQ(view_->StageEffect()->transform()->parent(), view_->_stagePosition.get());

  // A counter instead of a flag, so that a callback run twice would fail the check as well as one
  // that never ran.
  int stood = 0;
  engine::Coroutine unit = view_->StartCoroutine(view_->CreateTargetUnit([&] { ++stood; }));
  ASSERT_TRUE(Until([&] { return !unit.IsRunning(); }));
  EXPECT_EQ(stood, 1);
  Character3dOutGameWorldPresenter* boss = view_->TargetUnit();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->transform()->position(), (engine::Vector3{0, 0, 7.33f}));
  ASSERT_NE(boss->RootCharacterObject(), nullptr);
  // Half a turn about y points the model's +z towards -z, which is the side the camera stands on.
  // The tolerance allows for the angle being derived from a rotation.
  EXPECT_NEAR(boss->RootCharacterObject()->transform()->localEulerAngles().y, 180.0f, 1e-3f);
  view_->DeleteTargetUnit();
  // The tick lets a destruction that waits for the end of the frame finish before the reference is
  // read.
  world_->Tick();
  EXPECT_EQ(view_->TargetUnit(), nullptr);
}

// The stage is published without its effect. The coroutine has to end by itself with nothing
// created, because a missing effect is an ordinary case and not a failed load.
TEST_F(RaidStage3dTest, RaidStageWithoutAnEffectOnTheServerAsksForNone) {
  fx_->PublishStage(kStage, false);
  view_->Initialized(kModel, kStage);
  engine::Coroutine effect = view_->StartCoroutine(view_->CreateStageEffect());
  ASSERT_TRUE(Until([&] { return !effect.IsRunning(); }));
  EXPECT_EQ(view_->StageEffect(), nullptr);
}

TEST_F(RaidStage3dTest, RaidStageLoadsThatEndAfterTheScreenLeftPlaceNothing) {
  fx_->PublishModel(FixtureModel{});
  fx_->PublishStage(kStage, true);
  RegisterShadowmap();
  view_->Initialized(kModel, kStage);
  engine::Coroutine stage = view_->StartCoroutine(view_->CreateStage());
  engine::Coroutine unit = view_->StartCoroutine(view_->CreateTargetUnit(nullptr));
  // The flag is set only after both coroutines have started, so this covers loads already under
  // way and not just ones refused at the start. Setting it earlier would test a different path.
  view_->ScreenMoveFlag = true;  // the screen leaves while both load
  ASSERT_TRUE(Until([&] { return !stage.IsRunning() && !unit.IsRunning(); }));
  world_->Tick();
  EXPECT_EQ(view_->Stage(), nullptr);
  EXPECT_EQ(view_->Shadowmap(), nullptr);
  EXPECT_EQ(view_->TargetUnit(), nullptr) << "the boss that finished loading was dropped";
  // This load starts with the flag already set, the opposite order to the two above, and it too
  // must end without placing anything.
  engine::Coroutine effect = view_->StartCoroutine(view_->CreateStageEffect());
  ASSERT_TRUE(Until([&] { return !effect.IsRunning(); }));
  EXPECT_EQ(view_->StageEffect(), nullptr);
}

// No boss is loaded here: the zoom is measured from the point that Initialized fixes at the boss's
// place and the camera's height, so it works before the boss stands.
TEST_F(RaidStage3dTest, RaidStagePinchKeepsTheCameraWithinThreeToSevenOfTheBoss) {
  view_->Initialized(kModel, kStage);
  engine::Transform* camera = view_->_camera->transform();
  const auto distance = [&] { return engine::Vector3::Distance(camera->position(), view_->CameraZoomPoint()); };
  ASSERT_NEAR(distance(), 6.0f, 1e-4f);
  view_->OnBeginPinch();
  EXPECT_TRUE(view_->IsCameraMove());
  EXPECT_EQ(hides_, 1);
  // Each rate is the way moved towards the boss, and the distances carry on from row to row. From
  // 6, a rate of 2.5 gives 3.5; 1.0 would give 2.5, under 3, so the whole step is refused and not
  // cut to the bound; 0.5 reaches exactly 3.0, which is allowed. Negative rates move away in the
  // same manner: 6.5 refuses a further 1.0 but takes 0.5 to reach 7.0.
  struct Pinch {
    float rate, distance;
  } pinches[] = {{2.5f, 3.5f}, {1.0f, 3.5f}, {0.5f, 3.0f}, {0.1f, 3.0f}, {-3.5f, 6.5f}, {-1.0f, 6.5f}, {-0.5f, 7.0f}};
  for (const auto& p : pinches) {
    view_->OnPinching(p.rate);
    EXPECT_NEAR(distance(), p.distance, 1e-4f) << p.rate;
  }
  view_->OnEndGesture();
  EXPECT_EQ(shows_, 1);
}

TEST_F(RaidStage3dTest, RaidStageDragTurnsTheCameraAroundTheBossAndRunsDown) {
  fx_->PublishModel(FixtureModel{});
  view_->Initialized(kModel, kStage);
  engine::Coroutine unit = view_->StartCoroutine(view_->CreateTargetUnit(nullptr));
  ASSERT_TRUE(Until([&] { return !unit.IsRunning(); }));
  ASSERT_NE(view_->TargetUnit(), nullptr);
  engine::Transform* camera = view_->_camera->transform();
  const engine::Vector3 boss{0, 0, 7.33f};
  // Measured to the boss's foot at y 0 and not to the zoom point at y 1.5, so it is about 6.18 and
  // not 6. The orbit has to preserve this distance.
  const float radius = engine::Vector3::Distance(camera->position(), boss);
  view_->OnBeginDrag({500, 300});
  EXPECT_TRUE(view_->IsCameraMove());
  EXPECT_EQ(hides_, 1);
  view_->OnDragging({450, 300});  // 50 to the left: distance +50, force 0.015
  EXPECT_FLOAT_EQ(view_->CameraMoveForce(), 0.015f);
  // Read after the drag step but before the tick: dragging only stores distance and force, and the
  // camera itself turns in the frame's Update.
  const float yaw = camera->eulerAngles().y;
  world_->Tick();
  // 0.015 - 0.004 = 0.011, times 50: 0.55 degrees about the boss.
  EXPECT_NEAR(std::fmod(camera->eulerAngles().y - yaw + 360.0f, 360.0f), 0.55f, 1e-3f);
  EXPECT_NEAR(engine::Vector3::Distance(camera->position(), boss), radius, 1e-3f) << "an orbit keeps its distance";
  // From 0.011 the force falls to 0.007, then 0.003, and is then used up, so ten ticks leave a
  // margin. The drag has not ended yet: the turn dies away even while the pointer is held still.
  world_->Ticks(10);
  EXPECT_FLOAT_EQ(view_->CameraMoveForce(), 0.0f) << "the turn runs down";
  const float rest = camera->eulerAngles().y;
  world_->Ticks(3);
  EXPECT_FLOAT_EQ(camera->eulerAngles().y, rest);
  view_->OnEndGesture();
  EXPECT_EQ(shows_, 1);
  // The flag has its own call, apart from the end of the gesture, so that the release which ends a
  // drag is not also taken for a tap on the boss.
  view_->ClearCameraMoveFlag();
  EXPECT_FALSE(view_->IsCameraMove());
}

// A release over the boss plays its reaction, then the idle motion again; not through the UI
// (three elements under the pointer), not while a gesture runs, not twice at once.
TEST_F(RaidStage3dTest, RaidStageTapOnTheBossPlaysItsReactionButNotThroughTheUi) {
  FixtureModel model;
  model.motions = {{1032, 1.0f}, {5050, 0.5f}};  // home idle and the tap reaction
  fx_->PublishModel(model);
  view_->Initialized(kModel, kStage);
  engine::Coroutine unit = view_->StartCoroutine(view_->CreateTargetUnit(nullptr));
  ASSERT_TRUE(Until([&] { return !unit.IsRunning(); }));
  Character3dOutGameWorldPresenter* boss = view_->TargetUnit();
  ASSERT_NE(boss, nullptr);
  ASSERT_NE(boss->RootCharacterObject(), nullptr);
  // The tap is found by a ray against a collider, which the fixture's model is given here. The box
  // reaches from 1 below the root to 3 above it, so the ray through the screen's centre, from a
  // camera at height 1.5, meets it.
  auto* box = boss->RootCharacterObject()->AddComponent<engine::BoxCollider>();
  box->center = {0, 1, 0};
  box->size = {2, 4, 2};
  engine::EventSystem* events = engine::EventSystem::current();
  // An event system that already exists is reused, since the tap check and this test must ask the
  // same current one.
  if (!events) events = engine::GameObject::CreateUI("EventSystem")->AddComponent<engine::EventSystem>();
  const engine::Vector3 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f, 0};
  // Beside the boss: the ray misses.
  view_->CheckTapTarget({0, 0, 0});
  EXPECT_FALSE(view_->IsCharacterAction());
  // While a drag runs (the camera-move flag is cleared on the release after it): nothing.
  view_->OnBeginDrag({10, 10});
  view_->CheckTapTarget(centre);
  EXPECT_FALSE(view_->IsCharacterAction());
  view_->ClearCameraMoveFlag();
  // Three UI elements under the pointer take the tap.
  engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
  canvas->AddComponent<engine::Canvas>();
  // The raycaster is what makes the canvas's images show up in the event system's RaycastAll;
  // without it the count below would stay at 0.
  canvas->AddComponent<engine::GraphicRaycaster>();
  canvas->rectTransform()->SetSizeDelta(
      {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* image = engine::GameObject::CreateUI("Image" + std::to_string(i), canvas->transform());
    // Far larger than needed, so that each image lies under the screen's centre whatever the test
    // screen's size.
    image->rectTransform()->SetSizeDelta({4000, 4000});
    image->AddComponent<engine::Image>();
  }
  world_->Tick();
  // Secures the premise of the next check: with another number of hits, a tap that does nothing
  // would prove nothing about the limit of three.
  ASSERT_EQ(events->RaycastAll(engine::Vector2{centre.x, centre.y}).size(), 3u);
  view_->CheckTapTarget(centre);
  EXPECT_FALSE(view_->IsCharacterAction());
  // Removing one image brings the count from three to two, the largest number that still lets the
  // tap through, with everything else unchanged.
  engine::Object::DestroyImmediate(canvas->transform()->GetChild(2)->gameObject());
  world_->Tick();
  view_->CheckTapTarget(centre);
  EXPECT_TRUE(view_->IsCharacterAction()) << "two elements leave the tap to the boss";
  EXPECT_EQ(boss->MotionController()->reservation().ReservationMotionNameEnum, static_cast<int32_t>(MotionEnum::TapReaction));
  view_->CheckTapTarget(centre);  // one reaction at a time
  EXPECT_EQ(boss->MotionController()->reservation().ReservationMotionNameEnum, static_cast<int32_t>(MotionEnum::TapReaction));
  // Ends the motion states by hand instead of waiting for playback. The reaction may take several
  // states, so it loops up to ten times, and the listener is looked up on each pass because a call
  // may replace or clear it.
  for (int i = 0; i < 10 && view_->IsCharacterAction(); ++i)
    if (boss->OnEndMotionStateListener) boss->OnEndMotionStateListener();
  EXPECT_FALSE(view_->IsCharacterAction()) << "the reaction ends";
  // SetDefaultMotion is not called in this test, so the motion returned to is the view's initial
  // HomeIdle.
  EXPECT_EQ(boss->MotionController()->reservation().ReservationMotionNameEnum, static_cast<int32_t>(MotionEnum::HomeIdle));
}

}  // namespace
}  // namespace Ludra
