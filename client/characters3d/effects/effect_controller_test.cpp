// The effect controller's life, rotation and scale rules, frame by frame at 30 and 60 frames a
// second, on effects built from their template documents.
#include <gtest/gtest.h>

#include "client/characters3d/effects/effect_controller.h"
#include "client/characters3d/testing/effect_test_fixture.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "engine/component_describer.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

using effects_testing::BuildDocument;
using effects_testing::EffectDocument;
using effects_testing::EffectWorld;

// The parameter is the frame rate. Each scenario runs once per rate, so a rule that counted frames
// instead of elapsed time would fail at one of them.
class Character3dEffectControllerFrames : public ::testing::TestWithParam<int> {
 protected:
  // The floating-point 1.0 matters: an integer division would give a step of zero.
  double dt() const { return 1.0 / GetParam(); }
};

// A non-looping effect played with life deletion is gone at the end of the first frame whose
// playing time reaches its duration: 0.51 s is frame 16 at 30 fps (0.533) and frame 31 at 60
// fps (0.517). Without deletion, or looping, it stays.
TEST_P(Character3dEffectControllerFrames, LifeEndDestroysOnTheFrameTheDurationIsReached) {
  EffectWorld w(dt());
  const int lastFrame = GetParam() == 30 ? 16 : 31;
  // Held as Ref, which turns false once the object is destroyed; a raw pointer couldn't show that.
  engine::Ref<engine::GameObject> shot = BuildDocument(EffectDocument("shot", 0.51f, false));
  engine::Ref<engine::GameObject> kept = BuildDocument(EffectDocument("kept", 0.51f, false));
  engine::Ref<engine::GameObject> loop = BuildDocument(EffectDocument("loop", 0.51f, true));
  ASSERT_TRUE(shot && kept && loop);
  // These ticks must not count towards the life, since Update adds no time before the first play.
  w.Ticks(3);
  EXPECT_TRUE(shot) << "nothing is destroyed before the first play";
  shot->GetComponent<EffectController>()->PlayEffect(true);
  kept->GetComponent<EffectController>()->PlayEffect(false);
  loop->GetComponent<EffectController>()->PlayEffect(true);
  // One frame short of the end both rates stand at about 0.5 s (15 / 30 and 30 / 60), just under
  // the duration of 0.51 s.
  w.Ticks(lastFrame - 1);
  ASSERT_TRUE(shot);
  EXPECT_LT(shot->GetComponent<EffectController>()->PlayingTime(), 0.51f);
  w.Tick();
  EXPECT_FALSE(shot);
  // Another 60 ticks are 2 s at 30 fps and 1 s at 60 fps, past the duration either way, so only
  // the missing life deletion and the loop flag keep these two alive.
  w.Ticks(60);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(loop);
}

// A looping effect lives until DeleteLoopEffect and goes in the next frame's update; one never
// played is not destroyed by it.
TEST_P(Character3dEffectControllerFrames, DeleteLoopEffectDestroysInTheNextFrameOnlyOncePlayed) {
  EffectWorld w(dt());
  engine::Ref<engine::GameObject> loop = BuildDocument(EffectDocument("loop", 0.2f, true));
  engine::Ref<engine::GameObject> idle = BuildDocument(EffectDocument("idle", 0.2f, true));
  loop->GetComponent<EffectController>()->PlayEffect(true);
  // Two seconds at either rate, ten times the duration: life deletion alone doesn't end a looping
  // effect.
  w.Ticks(GetParam() * 2);
  ASSERT_TRUE(loop);
  const int64_t now = engine::Time::frameCount();
  loop->GetComponent<EffectController>()->DeleteLoopEffect();
  idle->GetComponent<EffectController>()->DeleteLoopEffect();
  EXPECT_EQ(*loop->GetComponent<EffectController>()->LoopEffectDeletedFrame(), now + 1);
  // The request only stores a frame number, so the object still exists until the next Update.
  EXPECT_TRUE(loop);
  w.Tick();
  EXPECT_FALSE(loop);
  w.Ticks(5);
  // The stored frame is long past, but Update returns early for an effect that was never played.
  EXPECT_TRUE(idle);
}

// Lock true holds the root system's world rotation while the parent turns; false turns it to the
// asset's rotation (y 90) and lets it follow; absent leaves it as it was.
TEST_P(Character3dEffectControllerFrames, RotationLockHoldsTheRootSystemsFirstWorldRotation) {
  EffectWorld w(dt());
  struct Case {
    std::optional<bool> lock;
    // World rotation about y after the parent has turned by 45. Locked keeps the 0 captured at
    // play; unlocked starts at the asset's 90 and follows the parent to 135; absent starts at 0
    // and follows to 45.
    float expectYAfterTurn;
  } cases[] = {{true, 0}, {false, 90 + 45}, {std::nullopt, 45}};
  for (const Case& c : cases) {
    auto* parent = engine::GameObject::Create("Parent");
    engine::GameObject* fx = BuildDocument(EffectDocument("fx", 5, true));
    fx->transform()->SetParent(parent->transform(), false);
    auto* controller = fx->GetComponent<EffectController>();
    controller->PlayEffect(true, c.lock);
    // The parent turns after the play call, so the lock has captured the rotation from before the
    // turn.
    parent->transform()->SetEulerAngles({0, 45, 0});
    w.Ticks(2);
    engine::Transform* system = controller->_particleSystem->transform();
    // Measures the angle between two quaternions, so different Euler readings of one rotation
    // can't fail the check.
    EXPECT_NEAR(engine::Quaternion::Angle(system->rotation(), engine::Quaternion::Euler(0, c.expectYAfterTurn, 0)), 0, 0.01f)
        << (c.lock ? (*c.lock ? "lock" : "no lock") : "absent");
  }
}

// Play restarts every system (the child too), an immediate stop clears them, a plain stop lets
// live particles run out, hiding switches the renderers and a pause holds the systems.
TEST_P(Character3dEffectControllerFrames, ParticleControlReachesEverySystemOfTheEffect) {
  EffectWorld w(dt());
  engine::GameObject* fx = BuildDocument(EffectDocument("fx", 5, true));
  auto* controller = fx->GetComponent<EffectController>();
  ASSERT_EQ(controller->AllParticles().size(), 2u);
  engine::ParticleSystem* rootSystem = controller->_particleSystem.get();
  // Index 1 is taken as the child system, which relies on the search listing the root system
  // first.
  engine::ParticleSystem* sub = controller->AllParticles()[1].get();
  controller->PlayEffect(true);
  // Half a second at either rate, which gives the systems time to emit before the counts are
  // checked.
  w.Ticks(GetParam() / 2);
  EXPECT_TRUE(rootSystem->isPlaying());
  EXPECT_GT(sub->particleCount(), 0);

  controller->HydeEffect();
  EXPECT_FALSE(rootSystem->GetComponent<engine::ParticleSystemRenderer>()->enabled());
  controller->UnhydeEffect();
  EXPECT_TRUE(rootSystem->GetComponent<engine::ParticleSystemRenderer>()->enabled());

  controller->PauseEffect(true);
  // Count and time are both noted, because a steady particle count alone wouldn't prove that the
  // system's clock stands still.
  const int held = rootSystem->particleCount();
  const float time = rootSystem->time();
  w.Ticks(5);
  EXPECT_TRUE(rootSystem->isPaused());
  EXPECT_EQ(rootSystem->particleCount(), held);
  EXPECT_EQ(rootSystem->time(), time);
  controller->PauseEffect(false);
  EXPECT_TRUE(rootSystem->isPlaying());

  controller->StopEffect(false);
  w.Tick();
  EXPECT_FALSE(rootSystem->isEmitting());
  EXPECT_GT(rootSystem->particleCount(), 0) << "live particles run out";
  // Follows a plain stop on purpose: an immediate stop must also clear particles left by systems
  // that no longer emit. The counts are read without a tick in between, so the clearing has to
  // take effect at once.
  controller->StopEffect(true);
  EXPECT_EQ(rootSystem->particleCount(), 0);
  EXPECT_EQ(sub->particleCount(), 0);

  controller->PlayEffect(true);
  EXPECT_TRUE(rootSystem->isPlaying());
  // Many frames have been counted by now, so zero shows that a second play starts the life anew.
  EXPECT_EQ(controller->PlayingTime(), 0);
}

// A presenter for the screen the manager moves to.
class NamedScreen : public LudraScreenPresenter {
 public:
  ScreenName name = ScreenName::None;
  ScreenName GetScreenName() const override { return name; }
};

// Registers a factory under the screen's name text; the test that uses it must unregister the same
// text afterwards.
void RegisterScreen(ScreenName n) {
  // The name is captured by value, because the factory runs after this function has returned.
  engine::Templates::Register(std::string(ScreenNameText(n)), [n] {
    auto* go = engine::GameObject::Create(std::string(ScreenNameText(n)));
    go->AddComponent<NamedScreen>()->name = n;
    go->AddComponent<LudraScreenView>();
    // The presenter's view is connected by hand, as this factory builds the object in code.
    go->GetComponent<NamedScreen>()->_view = go->GetComponent<LudraScreenView>();
    return go;
  });
}

// On the battle screen an effect under a parent scaled by 2 keeps its world scale at its default
// scale; on any other screen it scales with its parent.
TEST_P(Character3dEffectControllerFrames, WorldScaleIsKeptOnlyOnTheBattleScreen) {
  EffectWorld w(dt());
  for (ScreenName n : {ScreenName::InGameScreen, ScreenName::MyPageScreen}) RegisterScreen(n);
  auto* parent = engine::GameObject::Create("Parent");
  parent->transform()->SetLocalScale({2, 2, 2});
  engine::GameObject* fx = BuildDocument(EffectDocument("fx", 5, true));
  fx->transform()->SetParent(parent->transform(), false);
  auto* controller = fx->GetComponent<EffectController>();
  auto* manager = LudraTransitionScreenManager::Instance();

  // Accepted only means that the move has begun. The test has to tick until the change is over
  // before it looks at the scale.
  ASSERT_EQ(manager->MoveScreen(ScreenName::MyPageScreen), TransitionRequestResult::Accepted);
  ASSERT_TRUE(w.Until([&] { return !manager->IsScreenChanging(); }));
  // One full frame on the new screen, so that LateUpdate has had its chance to change the scale
  // and is seen not to.
  w.Tick();
  EXPECT_EQ(fx->transform()->lossyScale(), engine::Vector3(2, 2, 2));

  ASSERT_EQ(manager->MoveScreen(ScreenName::InGameScreen), TransitionRequestResult::Accepted);
  // Waits for the current screen name, the value IsBattleScreen compares, and then ticks once so
  // that LateUpdate corrects the scale.
  ASSERT_TRUE(w.Until([&] { return manager->CurrentScreenName() == ScreenName::InGameScreen; }));
  w.Tick();
  EXPECT_EQ(fx->transform()->lossyScale(), engine::Vector3(1, 1, 1));
  controller->SetDefaultScale({0.5f, 1, 3});
  // The local scale is 0.5 from the step before, so the world scale is now 2. The next LateUpdate
  // sets x to 0.5 / 2 * 0.5 = 0.125 and z to 0.5 / 2 * 3 = 0.75, which the parent's 4 turns into
  // 0.5 and 3.
  parent->transform()->SetLocalScale({4, 4, 4});
  w.Tick();
  engine::Vector3 s = fx->transform()->lossyScale();
  EXPECT_FLOAT_EQ(s.x, 0.5f);
  EXPECT_FLOAT_EQ(s.y, 1);
  EXPECT_FLOAT_EQ(s.z, 3);
  // Registration goes through static calls and isn't tied to this test's objects, so the names are
  // removed before the next frame rate registers them again.
  for (ScreenName n : {ScreenName::InGameScreen, ScreenName::MyPageScreen})
    engine::Templates::Unregister(std::string(ScreenNameText(n)));
}

// Names the instances "30fps" and "60fps", so a failure shows its rate.
INSTANTIATE_TEST_SUITE_P(Fps, Character3dEffectControllerFrames, ::testing::Values(30, 60),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "fps"; });

TEST(Character3dEffectShaderController, WritesEveryRendererOnlyOnceInitialised) {
  EffectWorld w;
  engine::GameObject* fx = BuildDocument(EffectDocument("fx", 5, true));
  // An inactive child with a mesh renderer checks two things at once: that inactive objects are
  // searched, and that renderers other than those of particles are collected.
  auto* hidden = engine::GameObject::Create("hidden", fx->transform());
  hidden->AddComponent<engine::MeshRenderer>();
  hidden->SetActive(false);
  auto* shader = fx->AddComponent<EffectShaderController>();
  const int gray = engine::Shader::PropertyToID("_GrayRate");
  // A write before Initialize must leave the renderers untouched, which the next check reads from
  // the missing property block.
  shader->SetShaderParam(gray, 0.7f);
  EXPECT_FALSE(fx->GetComponentInChildren<engine::ParticleSystemRenderer>()->HasPropertyBlock()) << "before Initialize";
  shader->Initialize();
  // One renderer comes from the effect's document, the other is the hidden mesh renderer.
  ASSERT_EQ(shader->ParticleSystemRenders().size(), 2u) << "inactive renderers too";
  shader->SetShaderParam(gray, 0.7f);
  for (const auto& r : shader->ParticleSystemRenders()) {
    engine::MaterialPropertyBlock b;
    r->GetPropertyBlock(b);
    // Written by id but read by name, so this also covers the translation from id to name in
    // SetShaderParam.
    EXPECT_FLOAT_EQ(b.GetFloat("_GrayRate"), 0.7f);
  }
}

TEST(Character3dEffectParticleUtility, SimulationSpacesMapThroughTheTable) {
  EffectWorld w;
  engine::GameObject* fx = BuildDocument(EffectDocument("fx", 5, true));
  // Reads the root and the child system afresh on each call, so a change that reached only one of
  // them would show.
  auto spaces = [&] {
    std::vector<engine::ParticleSystemSimulationSpace> out;
    for (auto* p : fx->GetComponentsInChildren<engine::ParticleSystem>(true)) out.push_back(p->main.simulationSpace);
    return out;
  };
  using E = engine::ParticleSystemSimulationSpace;
  ParticleUtility::ChangeParticleSystemSimulationSpace(fx, ParticleSystemSimulationSpace::World);
  EXPECT_EQ(spaces(), (std::vector<E>{E::World, E::World}));
  ParticleUtility::ChangeParticleSystemSimulationSpace(fx, ParticleSystemSimulationSpace::Non);
  EXPECT_EQ(spaces(), (std::vector<E>{E::World, E::World})) << "Non changes nothing";
  ParticleUtility::ChangeParticleSystemSimulationSpace(fx, ParticleSystemSimulationSpace::Local);
  EXPECT_EQ(spaces(), (std::vector<E>{E::Local, E::Local}));
  // Set back to World first; otherwise the fall back to Local below couldn't be told from no
  // change at all.
  ParticleUtility::ChangeParticleSystemSimulationSpace(fx, ParticleSystemSimulationSpace::World);
  // A value without an entry in the table, made by a cast.
  ParticleUtility::ChangeParticleSystemSimulationSpace(fx, static_cast<ParticleSystemSimulationSpace>(7));
  EXPECT_EQ(spaces(), (std::vector<E>{E::Local, E::Local})) << "no entry: local";
  // The error is logged once per call, not once per particle system.
  EXPECT_EQ(w.Errors("fx"), 1u);
}

// Paused after the start time, resumed a stop time later; destroying the object first cancels.
TEST(Character3dEffectParticleUtility, PauseParticleAnimationPausesThenResumesOnTheObjectsTimers) {
  EffectWorld w(1.0 / 30);
  engine::GameObject* fx = BuildDocument(EffectDocument("fx", 5, true));
  auto* controller = fx->GetComponent<EffectController>();
  controller->PlayEffect(false);
  engine::ParticleSystem* system = controller->_particleSystem.get();
  ParticleUtility::PauseParticleAnimation(fx, 0.5f, 1.0f);
  // 14 ticks of 1/30 s are 0.467 s, before the pause at 0.5 s; the next two reach 0.533 s, after
  // it.
  w.Ticks(14);
  EXPECT_TRUE(system->isPlaying());
  w.Ticks(2);
  EXPECT_TRUE(system->isPaused());
  // 44 ticks in all are 1.467 s, still short of the resume due about 1.5 s; three more reach 1.567
  // s.
  w.Ticks(28);
  EXPECT_TRUE(system->isPaused());
  w.Ticks(3);
  EXPECT_TRUE(system->isPlaying());

  engine::Ref<engine::GameObject> gone = BuildDocument(EffectDocument("gone", 5, true));
  gone->GetComponent<EffectController>()->PlayEffect(false);
  ParticleUtility::PauseParticleAnimation(gone.get(), 0.1f, 0.1f);
  // Destroyed before the first wait is over. The ten ticks, 0.333 s, run past both the pause at
  // 0.1 s and the resume at 0.2 s, so a timer that outlived its object would have fired.
  engine::Object::Destroy(gone.get());
  w.Ticks(10);
  EXPECT_FALSE(gone);
}

TEST(Character3dEffectController, DescribesItsLife) {
  EffectWorld w(1.0 / 30);
  engine::GameObject* fx = BuildDocument(EffectDocument("fx", 1.5f, false));
  auto* controller = fx->GetComponent<EffectController>();
  // Before the first play the text says idle and leaves out the playing time and the life
  // deletion.
  EXPECT_EQ(engine::DescribeComponent(*controller), "EffectController(idle duration=1.50 loop=False)");
  controller->PlayEffect(true);
  w.Ticks(3);
  // Three ticks of 1/30 s give the 0.10.
  EXPECT_EQ(engine::DescribeComponent(*controller), "EffectController(t=0.10/1.50 loop=False lifeDelete=True)");
}

}  // namespace
}  // namespace Ludra
