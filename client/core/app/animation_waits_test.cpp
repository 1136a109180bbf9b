/*
 * Runs WaitForEndAnimation against a real animator with two states, ticking a test world and
 * checking that the wait ends after one pass or on a change of state.
 */
#include "client/core/app/animation_waits.h"
#include "engine/game_object.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"

namespace Zel::Common {
namespace {

std::shared_ptr<engine::AnimatorController> TwoStates() {
  auto c = std::make_shared<engine::AnimatorController>();
  engine::AnimatorLayerData layer;
  engine::AnimatorStateData a;
  a.name = "A";
  a.length = 0.5f;
  // No listener is set on it, so state entries and exits pass through the empty-listener checks.
  a.AddBehaviour<StateMachineExtension>();
  engine::AnimatorStateData b;
  b.name = "B";
  b.length = 2;
  layer.states = {a, b};
  c->layers.push_back(layer);
  return c;
}

TEST(AnimationWaits, EndsAfterOnePassOrWhenTheStateChanges) {
  engine::TestWorld w;
  auto* animator = engine::GameObject::Create("a")->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(TwoStates());
  w.Tick();
  WaitForEndAnimation onePass(animator, 0);
  EXPECT_TRUE(onePass.keepWaiting());
  int frames = 0;
  while (onePass.keepWaiting() && frames < 120) {
    w.Tick();
    ++frames;
  }
  // State A lasts 0.5 s, which is 30 frames of 1/60 s; two frames either way are allowed.
  EXPECT_GE(frames, 28);
  EXPECT_LE(frames, 32);

  // Made while the animator is already in B: it waits for B, and a move back to A ends it.
  animator->Play("B");
  w.Tick();
  WaitForEndAnimation inB(animator, 0);
  EXPECT_TRUE(inB.keepWaiting());
  animator->Play("A");
  w.Tick();
  EXPECT_FALSE(inB.keepWaiting());
}

}  // namespace
}  // namespace Zel::Common
