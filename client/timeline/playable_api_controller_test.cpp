/*
 * Drives the single-layer and multi-layer clip controllers through simulated frames and compares
 * mixer weights, clip times, end-listener calls and the values that reach the transform or the
 * portrait model. A test makes the world first, then an object with an animator, then adds and
 * initializes the controller; sampled values are read only after a tick. The curves are constant,
 * so a sampled value tells which clip or layer produced it. Timing tests take the frame length as
 * their parameter and derive expected values from it, and the fade tests share OldWeight as their
 * reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "client/timeline/playable_api_controller_base.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "sdk/portrait/portrait.h"

namespace Ludra {
namespace {

// The empty path binds the curve to the animator's own object. Clips on the same property must
// differ in x to be told apart in the result.
AnimationClipRef Clip(const std::string& name, float x, float len = 1, const std::string& property = "localPosition.x") {
  auto c = std::make_shared<engine::AnimationClip>(name);
  c->SetCurve("", property, engine::AnimationCurve::Constant(0, len, x));
  c->SetLength(len);
  return c;
}

// The members initialize in declaration order, so go must stay above animator, whose initializer
// uses it.
struct Unit {
  engine::GameObject* go = engine::GameObject::Create("Unit");
  engine::Animator* animator = go->AddComponent<engine::Animator>();
};

// The old clip's weight at `elapsed` seconds into a fade of `length`.
float OldWeight(double elapsed, double length) { return static_cast<float>(std::clamp((length - elapsed) / length, 0.0, 1.0)); }

class Character3dPlayableController : public ::testing::TestWithParam<double> {};

// The old clip sits on mixer input 1 and the new one on input 0, and the two weights must add up
// to 1 on each frame. At 1/60 s, frame 15 is 0.25 s into the 0.5 s fade, so both weights are 0.5.
TEST_P(Character3dPlayableController, CrossFadeMovesTheWeightsFrameByFrame) {
  const double dt = GetParam();
  engine::TestWorld world;
  Unit u;
  auto* ctl = u.go->AddComponent<PlayableApiControllerBase>();
  ctl->Initialize(u.animator);
  auto idle = Clip("idle", 0), run = Clip("run", 10);
  ctl->ClipList = {idle, run};
  ctl->Play("idle");
  world.Tick(dt);
  ctl->CrossFade("run", 0.5f);
  EXPECT_FLOAT_EQ(ctl->mixer().GetInputWeight(1), 1) << "the fade starts inside the call";
  EXPECT_EQ(ctl->prePlayable().GetAnimationClip(), idle);
  EXPECT_EQ(ctl->currentPlayable().GetAnimationClip(), run);
  // The loop runs 0.75 s, past the end of the fade, so it also checks that the weights stay at 0
  // and 1 afterwards. At 1/60 s that is 45 frames, of which the fade takes 30.
  const int frames = static_cast<int>(0.75 / dt + 0.5);
  for (int k = 1; k <= frames; ++k) {
    world.Tick(dt);
    const float expect = OldWeight(k * dt, 0.5);
    EXPECT_NEAR(ctl->mixer().GetInputWeight(1), expect, 1e-4) << "frame " << k;
    EXPECT_NEAR(ctl->mixer().GetInputWeight(0), 1 - expect, 1e-4) << "frame " << k;
  }
  EXPECT_FALSE(ctl->IsCrossFading());
  // The idle clip holds x at 0 and the run clip at 10, so exactly 10 means nothing of the old clip
  // is left in the blend.
  EXPECT_FLOAT_EQ(u.go->transform()->localPosition().x, 10);
}

TEST_P(Character3dPlayableController, ASecondFadeStopsTheFirstAndFadesFromItsTarget) {
  const double dt = GetParam();
  engine::TestWorld world;
  Unit u;
  auto* ctl = u.go->AddComponent<PlayableApiControllerBase>();
  ctl->Initialize(u.animator);
  auto a = Clip("a", 0), b = Clip("b", 10), c = Clip("c", 20);
  ctl->ClipList = {a, b, c};
  ctl->Play("a");
  world.Tick(dt);
  ctl->CrossFade("b", 0.5f);
  // The handle is copied before the second fade, because prePlayable() names a different playable
  // afterwards and the first one could no longer be asked whether it is valid.
  engine::AnimationClipPlayable first = ctl->prePlayable();
  const int quarter = static_cast<int>(0.25 / dt + 0.5);
  world.Ticks(quarter, dt);
  // The expected weight is taken from quarter * dt and not from 0.25 s, since a quarter second is
  // 7.5 frames at 1/30 s and cannot be met exactly.
  EXPECT_NEAR(ctl->mixer().GetInputWeight(1), OldWeight(quarter * dt, 0.5), 1e-4);
  // This comes while the first fade is about half done. The new fade starts again from full weight
  // on b, so the share that a still had is dropped and not carried over.
  ctl->CrossFade("c", 1.0f);
  EXPECT_FALSE(first.IsValid()) << "the first fade's previous clip is destroyed";
  EXPECT_EQ(ctl->prePlayable().GetAnimationClip(), b) << "the first fade's target is now the previous clip";
  EXPECT_EQ(ctl->currentPlayable().GetAnimationClip(), c);
  const int frames = static_cast<int>(1.0 / dt + 0.5);
  for (int k = 1; k <= frames; ++k) {
    world.Tick(dt);
    // Both fades would write the same mixer input, so a first fade still running would show here
    // as a wrong weight. At 1/60 s the second fade gives 59/60 after its first frame.
    EXPECT_NEAR(ctl->mixer().GetInputWeight(1), OldWeight(k * dt, 1.0), 1e-4) << "only the second fade moves: " << k;
  }
}

TEST_P(Character3dPlayableController, EndListenerRunsOnEveryFrameAfterTheEnd) {
  const double dt = GetParam();
  engine::TestWorld world;
  Unit u;
  auto* ctl = u.go->AddComponent<PlayableApiControllerBase>();
  ctl->Initialize(u.animator);
  // 0.49 s falls between frames at both rates (14.7 frames at 1/30 s, 29.4 at 1/60 s), so rounding
  // cannot move the end to a neighbouring frame.
  auto once = Clip("once", 1, 0.49f);
  int calls = 0;
  AnimationClipRef told;
  ctl->OnEndAnimationListener = [&](AnimationClipRef c) {
    ++calls;
    told = c;
  };
  ctl->Play(once, std::nullopt);
  // The animator advances the clip after the controller's Update, so frame k sees (k - 1) x dt:
  // the first frame that sees 0.49 s or more is the one after the advance that reached it.
  const int first = static_cast<int>(std::ceil(0.49 / dt - 1e-9)) + 1;
  for (int k = 1; k <= first + 3; ++k) {
    world.Tick(dt);
    // At 1/60 s first is 31: no call up to frame 30, one by frame 31 and four by frame 34. A
    // listener that acts once therefore has to start another clip or keep its own flag.
    EXPECT_EQ(calls, std::max(0, k - first + 1)) << "frame " << k;
  }
  EXPECT_EQ(told, once);
  ctl->Play(Clip("next", 2, 5), std::nullopt);
  // Cleared after Play, so that only calls made during the following frames count. Three frames
  // are far short of the 5 s clip.
  calls = 0;
  world.Ticks(3, dt);
  EXPECT_EQ(calls, 0) << "another clip ends the calls";
}

TEST_P(Character3dPlayableController, SingleLayerPauseHoldsTheClipTime) {
  const double dt = GetParam();
  engine::TestWorld world;
  Unit u;
  auto* ctl = u.go->AddComponent<PlayableApiControllerBase>();
  ctl->Initialize(u.animator);
  // The 10 s length keeps the clip from ending during the 18 frames of this test, which last 0.6 s
  // at the slower rate.
  ctl->Play(Clip("long", 1, 10), std::nullopt);
  world.Ticks(6, dt);
  ctl->SetPause(true);
  const double held = ctl->currentPlayable().GetTime();
  world.Ticks(6, dt);
  // Each Update puts the held time back, which replaces the graph's advance of that frame.
  EXPECT_NEAR(ctl->currentPlayable().GetTime(), held, 1e-6);
  ctl->SetPause(false);
  world.Ticks(6, dt);
  // The clip goes on from the held time and does not catch up on the pause: at 1/30 s the last six
  // frames add 0.2 s.
  EXPECT_NEAR(ctl->currentPlayable().GetTime(), held + 6 * dt, 1e-5);
}

// Runs the parameterized tests above at both frame lengths. Their suite is registered under the
// Fps prefix, so the plain tests below can use the same suite name without the fixture.
INSTANTIATE_TEST_SUITE_P(Fps, Character3dPlayableController, ::testing::Values(1.0 / 30, 1.0 / 60));

// The refused calls come first and a working Play last, which shows that none of them leaves the
// controller unable to play.
TEST(Character3dPlayableController, UnknownClipsAndFadesWithoutACurrentClipChangeNothing) {
  engine::TestWorld world;
  Unit u;
  auto* ctl = u.go->AddComponent<PlayableApiControllerBase>();
  ctl->Play("idle");
  EXPECT_FALSE(ctl->IsPlaying()) << "no graph before Initialize";
  ctl->Initialize(u.animator);
  ctl->ClipList = {Clip("idle", 3)};
  ctl->Play("missing");
  EXPECT_TRUE(world.LogContains("missing"));
  EXPECT_FALSE(ctl->currentPlayable().IsValid());
  ctl->CrossFade("idle", 0.5f);
  EXPECT_FALSE(ctl->currentPlayable().IsValid()) << "a fade with no current clip does nothing";
  ctl->Play("idle");
  EXPECT_TRUE(ctl->IsPlaying());
  world.Tick();
  EXPECT_FLOAT_EQ(u.go->transform()->localPosition().x, 3);
}

TEST(Character3dPlayableController, EffectAnimationUtilityAddsWhatIsMissingAndPlays) {
  engine::TestWorld world;
  engine::GameObject* fx = engine::GameObject::Create("Fx");
  engine::GameObject* child = engine::GameObject::Create("Body");
  child->transform()->SetParent(fx->transform());
  auto* animator = child->AddComponent<engine::Animator>();
  // The root has no animator and the child has one, so the search must go down the hierarchy. The
  // curve's empty path then moves the child and not the root.
  EffectAnimationUtility::SetAnimation(fx, Clip("fx", 4));
  auto* ctl = child->GetComponent<PlayableApiControllerBase>();
  ASSERT_NE(ctl, nullptr) << "the controller goes beside the first animator";
  EXPECT_EQ(fx->GetComponent<engine::Animator>(), nullptr);
  EXPECT_EQ(ctl->graph(), animator->playableGraph());
  world.Tick();
  EXPECT_FLOAT_EQ(child->transform()->localPosition().x, 4);
}

// ---- several layers ----------------------------------------------------------------------------

class Character3dMultipleLayerController : public ::testing::TestWithParam<double> {};

// Body and eye both drive x, body alone drives y and mouth drives z. So x shows which layer wins,
// and y shows that an override reaches only the properties the later layer names.
TEST_P(Character3dMultipleLayerController, PauseIsPerLayerAndLaterLayersOverrideEarlierOnes) {
  const double dt = GetParam();
  engine::TestWorld world;
  Unit u;
  auto* ctl = u.go->AddComponent<PlayableApiMultipleLayerControllerBase>();
  ctl->Initialize(u.animator, 3);
  auto body = std::make_shared<engine::AnimationClip>("body");
  body->SetCurve("", "localPosition.x", engine::AnimationCurve::Constant(0, 10, 1));
  body->SetCurve("", "localPosition.y", engine::AnimationCurve::Constant(0, 10, 7));
  body->SetLength(10);
  ctl->SetAnimationClipList({body, Clip("eye", 5, 10), Clip("mouth", 9, 0.2f, "localPosition.z")});
  std::vector<int> ends(3, 0);
  for (int i = 0; i < 3; ++i) ctl->OnEndAnimationListener[i] = [&ends, i](AnimationClipRef) { ++ends[i]; };
  // The name asked for carries a folder while the clip is called "body"; the y value of 7 below
  // appears only if the lookup still finds that clip.
  ctl->Play(0, "anim/body", false);
  ctl->Play(1, "eye", false);
  ctl->Play(2, "mouth", true);
  world.Ticks(3, dt);
  EXPECT_FLOAT_EQ(u.go->transform()->localPosition().x, 5) << "the eye layer over the body";
  EXPECT_FLOAT_EQ(u.go->transform()->localPosition().y, 7) << "what only the body moves stays";
  EXPECT_NEAR(ctl->currentPlayable(0).GetTime(), 3 * dt, 1e-5);
  EXPECT_NEAR(ctl->currentPlayable(2).GetTime(), 0, 1e-9) << "played paused";
  ctl->Pause(1, true);
  world.Ticks(3, dt);
  EXPECT_NEAR(ctl->currentPlayable(1).GetTime(), 3 * dt, 1e-5) << "the paused layer holds";
  EXPECT_NEAR(ctl->currentPlayable(0).GetTime(), 6 * dt, 1e-5) << "the others run on";
  ctl->Pause(2, false);
  ctl->Pause(1, false);
  // The mouth starts from time 0 here and needs 0.2 s. The two extra frames make up for the cast
  // rounding down, and the 10 s clips on the other layers stay far from their end.
  world.Ticks(int(0.3 / dt) + 2, dt);
  EXPECT_EQ(ends[0], 0);
  EXPECT_EQ(ends[1], 0);
  EXPECT_GT(ends[2], 0) << "only the layer whose clip ended is told";
}

TEST_P(Character3dMultipleLayerController, CrossFadeOnOneLayerLeavesTheOthers) {
  const double dt = GetParam();
  engine::TestWorld world;
  Unit u;
  auto* ctl = u.go->AddComponent<PlayableApiMultipleLayerControllerBase>();
  ctl->Initialize(u.animator, 3);
  ctl->SetAnimationClipList({Clip("a", 0, 10), Clip("b", 10, 10), Clip("c", 1, 10)});
  // Layer 0 has no clip yet, so the fade is refused even though "b" is in the list.
  ctl->CrossFade(0, "b", false, 0.3f);
  EXPECT_FALSE(ctl->IsCurrentPlayableValid(0)) << "no current clip, no fade";
  ctl->Play(0, "a", false);
  ctl->Play(1, "c", false);
  world.Tick(dt);
  ctl->CrossFade(0, "b", true, 0.3f);
  EXPECT_EQ(ctl->GetCurrentPlayableClip(0)->name(), "b");
  EXPECT_EQ(ctl->GetCurrentPlayableClip(1)->name(), "c");
  const int frames = static_cast<int>(0.45 / dt + 0.5);
  for (int k = 1; k <= frames; ++k) {
    world.Tick(dt);
    EXPECT_NEAR(ctl->mixer(0).GetInputWeight(1), OldWeight(k * dt, 0.3), 1e-4) << k;
    // The fade must touch only its own layer's mixer, so layer 1 keeps its clip at full weight
    // throughout.
    EXPECT_FLOAT_EQ(ctl->mixer(1).GetInputWeight(0), 1);
  }
  // The weights moved while the clip stood at 0, so the fade runs on its own time and a paused
  // clip can still be faded in.
  EXPECT_NEAR(ctl->currentPlayable(0).GetTime(), 0, 1e-9) << "faded in paused";
}

INSTANTIATE_TEST_SUITE_P(Fps, Character3dMultipleLayerController, ::testing::Values(1.0 / 30, 1.0 / 60));

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// A portrait's body, eye and mouth motions run on three layers; where two layers name the same
// parameter the later one wins by its weight.
TEST(Character3dMultipleLayerController, PortraitLayersOverrideEarlierOnesByWeight) {
  engine::TestWorld world;
  engine::GameObject* root = engine::GameObject::Create("Portrait");
  auto* model = root->AddComponent<sdk::portrait::Model>();
  model->AddParameter("ParamAngleX", -30, 30, 0);
  model->AddParameter("ParamMouthOpen", 0, 1, 0);
  model->AddParameter("ParamEyeOpen", 0, 1, 1);
  auto* animator = root->AddComponent<engine::Animator>();
  auto* ctl = root->AddComponent<PlayableApiMultipleLayerControllerBase>();
  ctl->Initialize(animator, 3);
  auto clip = [](const std::string& name, std::vector<std::pair<std::string, float>> values) {
    auto c = std::make_shared<engine::AnimationClip>(name);
    // A parameter is bound as a property named "parameter/" plus its name, on the object that
    // holds both the model and the animator.
    for (auto& [param, v] : values) c->SetCurve("", "parameter/" + param, engine::AnimationCurve::Constant(0, 2, v));
    c->SetLength(2);
    return c;
  };
  // 50 lies outside the angle's range of -30 to 30 to show the clamp, and ParamMouthOpen is in two
  // clips so that the body and mouth layers compete for it.
  ctl->SetAnimationClipList({clip("body_0101", {{"ParamAngleX", 50}, {"ParamMouthOpen", 0.2f}}),
                             clip("eye_0101", {{"ParamEyeOpen", 0}}), clip("mouth_0101", {{"ParamMouthOpen", 0.9f}})});
  ctl->Play(0, "body_0101", false);
  ctl->Play(1, "eye_0101", false);
  ctl->Play(2, "mouth_0101", false);
  world.Tick();
  EXPECT_FLOAT_EQ(model->FindParameter("ParamAngleX")->value, 30) << "clamped to the range";
  EXPECT_FLOAT_EQ(model->FindParameter("ParamEyeOpen")->value, 0);
  EXPECT_FLOAT_EQ(model->FindParameter("ParamMouthOpen")->value, 0.9f) << "the mouth layer over the body";
  ctl->layerMixer().SetInputWeight(2, 0.5f);
  world.Tick();
  // At weight 0.5 the mouth layer covers half the distance from the body's value: 0.2 + 0.7 * 0.5
  // = 0.55.
  EXPECT_NEAR(model->FindParameter("ParamMouthOpen")->value, 0.2f + (0.9f - 0.2f) * 0.5f, 1e-5);
}

}  // namespace
}  // namespace Ludra
