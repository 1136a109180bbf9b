#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string_view>

#include "engine/anim/animation_playables.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/time.h"

namespace engine {
namespace {

std::shared_ptr<AnimationClip> Constant(const std::string& name, float x, float len = 1, WrapMode wrap = WrapMode::Once) {
  auto c = std::make_shared<AnimationClip>(name);
  c->SetCurve("", "localPosition.x", AnimationCurve::Constant(0, len, x));
  c->SetLength(len);
  c->SetWrapMode(wrap);
  return c;
}

// The single-layer controller's play and cross-fade: input 0 the current clip, input 1 the
// previous one fading out over the fade length.
class FadeController : public MonoBehaviour {
 public:
  PlayableGraph graph;
  AnimationMixerPlayable mixer;
  AnimationClipPlayable current, previous;
  double fade_end = -1, fade_length = 0;

  void Initialize(Animator* a) {
    graph = a->playableGraph();
    graph.Stop();
    mixer = AnimationMixerPlayable::Create(graph, 2, true);
    graph.GetOutput(0).SetSourcePlayable(mixer);
  }
  void Play(std::shared_ptr<AnimationClip> clip) {
    current = AnimationClipPlayable::Create(graph, std::move(clip));
    mixer.ConnectInput(0, current, 1);
    mixer.SetInputWeight(1, 0);
    graph.Evaluate(0);
    graph.Play();
  }
  void CrossFade(std::shared_ptr<AnimationClip> clip, double length) {
    mixer.DisconnectInput(0);
    mixer.DisconnectInput(1);
    if (previous.IsValid()) previous.Destroy();
    previous = current;
    current = AnimationClipPlayable::Create(graph, std::move(clip));
    mixer.ConnectInput(1, previous, 1);
    mixer.ConnectInput(0, current, 0);
    fade_end = Time::timeSinceLevelLoad() + length;
    fade_length = length;
  }
  void Update() override {
    if (fade_end < 0) return;
    const double remaining = fade_end - Time::timeSinceLevelLoad();
    const float w = remaining > 0 ? static_cast<float>(std::clamp(remaining / fade_length, 0.0, 1.0)) : 0.0f;
    mixer.SetInputWeight(1, w);
    mixer.SetInputWeight(0, 1 - w);
    if (remaining <= 0) fade_end = -1;
  }
};

TEST(EnginePlayablesAnimation, CrossFadeThroughATwoInputMixerBlendsThePose) {
  TestWorld world;
  GameObject* go = GameObject::Create("Unit");
  auto* animator = go->AddComponent<Animator>();
  auto* ctl = go->AddComponent<FadeController>();
  ctl->Initialize(animator);
  ctl->Play(Constant("idle", 0));
  world.Tick(0.125);
  ctl->CrossFade(Constant("run", 10), 0.5);
  struct Step {
    double after;
    float old_weight, x;
  } steps[] = {{0, 1, 0}, {0.25, 0.5f, 5}, {0.5, 0, 10}, {0.75, 0, 10}};
  double elapsed = 0;
  for (const auto& s : steps) {
    while (elapsed < s.after - 1e-9) {
      world.Tick(0.125);
      elapsed += 0.125;
    }
    if (s.after == 0) ctl->Update();  // the fade's first frame is its start
    EXPECT_NEAR(ctl->mixer.GetInputWeight(1), s.old_weight, 1e-5) << s.after;
    if (s.after > 0) {
      EXPECT_NEAR(go->transform()->localPosition().x, s.x, 1e-4) << s.after;
    }
  }
  EXPECT_NEAR(ctl->current.GetTime(), 0.75, 1e-6) << "the animator advances its own graph";
}

TEST(EnginePlayablesAnimation, GraphSourceReplacesTheControllerAndLayersOverrideByWeight) {
  TestWorld world;
  GameObject* go = GameObject::Create("Unit");
  auto* animator = go->AddComponent<Animator>();
  auto controller = std::make_shared<AnimatorController>();
  AnimatorLayerData layer;
  AnimatorStateData state;
  state.name = "Idle";
  state.motion = Constant("idle", 1);
  state.loop = true;
  layer.states.push_back(state);
  controller->layers.push_back(layer);
  animator->SetRuntimeAnimatorController(controller);
  world.Tick(0.1);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 1) << "the controller plays";

  PlayableGraph g = animator->playableGraph();
  auto layers = AnimationLayerMixerPlayable::Create(g, 2);
  auto base = std::make_shared<AnimationClip>("base");
  base->SetCurve("", "localPosition.x", AnimationCurve::Constant(0, 1, 2));
  base->SetCurve("", "localPosition.y", AnimationCurve::Constant(0, 1, 7));
  layers.ConnectInput(0, AnimationClipPlayable::Create(g, base), 1);
  layers.ConnectInput(1, AnimationClipPlayable::Create(g, Constant("top", 10)), 0.25f);
  g.GetOutput(0).SetSourcePlayable(layers);
  g.Play();
  world.Tick(0.1);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 4) << "2 + (10 - 2) x 0.25";
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 7) << "keys of the base layer alone stay";

  // A second output applies over the first by its weight.
  PlayableGraph other = PlayableGraph::Create("other");
  auto out = AnimationPlayableOutput::Create(other, "extra", animator);
  out.SetSourcePlayable(AnimationClipPlayable::Create(other, Constant("extra", 20)));
  out.SetWeight(0.5f);
  other.Evaluate(0);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 12) << "4 + (20 - 4) x 0.5";
  other.Destroy();
  g.GetOutput(0).SetSourcePlayable(Playable::Null());
  world.Tick(0.1);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 1) << "without a source the controller plays again";
}

// One animator whose output's source changes from frame to frame: each pose is the one of the
// source it has now (a clip, a normalising and a plain mixer of the same weights, a layer mixer
// made where a destroyed mixer was), never the one of the source before it.
TEST(EnginePlayablesAnimation, EachFramesPoseFollowsTheSourceItHasThen) {
  TestWorld world;
  GameObject* go = GameObject::Create("Unit");
  auto* animator = go->AddComponent<Animator>();
  PlayableGraph g = animator->playableGraph();
  auto mixerOf = [&](bool normalize) {
    auto m = AnimationMixerPlayable::Create(g, 2, normalize);
    m.ConnectInput(0, AnimationClipPlayable::Create(g, Constant("two", 2)), 0.25f);
    m.ConnectInput(1, AnimationClipPlayable::Create(g, Constant("six", 6)), 0.25f);
    return m;
  };
  const auto clip = AnimationClipPlayable::Create(g, Constant("one", 1));
  const auto normalising = mixerOf(true);
  auto plain = mixerOf(false);
  g.Play();
  auto show = [&](Playable source) {
    g.GetOutput(0).SetSourcePlayable(source);
    world.Tick(0.1);
    return go->transform()->localPosition().x;
  };
  EXPECT_FLOAT_EQ(show(clip), 1);
  EXPECT_FLOAT_EQ(show(normalising), 4) << "weights 0.5 and 0.5 once normalised";
  EXPECT_FLOAT_EQ(show(plain), 2) << "the average 4 at weight 0.5 over the value before any write, 0";
  EXPECT_FLOAT_EQ(show(normalising), 4);
  g.GetOutput(0).SetSourcePlayable(Playable::Null());
  plain.Destroy();
  auto layers = AnimationLayerMixerPlayable::Create(g, 2);
  layers.ConnectInput(0, AnimationClipPlayable::Create(g, Constant("base", 2)), 1);
  layers.ConnectInput(1, AnimationClipPlayable::Create(g, Constant("top", 10)), 0.25f);
  EXPECT_FLOAT_EQ(show(layers), 4) << "2 + (10 - 2) x 0.25";
  EXPECT_FLOAT_EQ(show(clip), 1);
}

// The motion controller's own clock: the clip's time is set by hand every frame while the
// graph plays, forward with loops restarting at 0, or backwards keeping the overshoot.
class HandClock : public MonoBehaviour {
 public:
  AnimationClipPlayable clip;
  bool reverse = false;
  int ends = 0;
  void Update() override {
    const double len = clip.GetAnimationClip()->length();
    const double before = clip.GetTime();
    double t = reverse ? before - Time::deltaTime() : before + Time::deltaTime();
    if (!reverse && t >= len) {
      ++ends;
      t = std::clamp(before - len, 0.0, len);
    } else if (reverse && t < 0) {
      ++ends;
      t += len;
    }
    clip.SetTime(t);
  }
};

TEST(EnginePlayablesAnimation, TimeSetByHandEachFrameIsNotAdvancedAgainByThePlayingGraph) {
  TestWorld world;
  GameObject* go = GameObject::Create("Unit");
  auto* animator = go->AddComponent<Animator>();
  auto* clock = go->AddComponent<HandClock>();
  PlayableGraph g = animator->playableGraph();
  auto loop = std::make_shared<AnimationClip>("loop");
  loop->SetCurve("", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
  loop->SetWrapMode(WrapMode::Loop);
  clock->clip = AnimationClipPlayable::Create(g, loop);
  g.GetOutput(0).SetSourcePlayable(clock->clip);
  g.Play();
  struct Case {
    bool reverse;
    double from, dt, expect;
    int ends;
  } cases[] = {{false, 0.98, 1.0 / 30, 0, 1}, {true, 0.01, 0.033, 1 - 0.023, 1}, {false, 0.5, 1.0 / 30, 0.5 + 1.0 / 30, 0}};
  for (const auto& c : cases) {
    clock->reverse = c.reverse;
    clock->clip.SetTime(c.from);
    world.Tick(1.0 / 60);  // settles the hand-set time
    clock->clip.SetTime(c.from);
    clock->ends = 0;
    world.Tick(c.dt);
    EXPECT_NEAR(clock->clip.GetTime(), c.expect, 1e-6) << c.reverse << " " << c.from;
    EXPECT_NEAR(go->transform()->localPosition().x, c.expect, 1e-4) << "the pose shows the hand-set time";
    EXPECT_EQ(clock->ends, c.ends);
  }
}

// A component property the clips reach through IAnimatable.
class Power : public MonoBehaviour, public IAnimatable {
 public:
  float power = 0;
  bool SetAnimatedFloat(std::string_view property, float value) override {
    if (property != "_Power") return false;
    power = value;
    return true;
  }
};

// One clip at full weight under a motion controller's mixer: every kind of property it binds
// is set, and edits of the clip's curves and of the mixer's input show at the next frame.
TEST(EnginePlayablesAnimation, OneClipAtFullWeightSetsEveryBindingAndFollowsEdits) {
  TestWorld world;
  GameObject* go = GameObject::Create("Unit");
  GameObject* arm = GameObject::Create("arm", go->transform());
  GameObject* hand = GameObject::Create("hand", arm->transform());
  auto* power = go->AddComponent<Power>();
  auto* animator = go->AddComponent<Animator>();
  auto clip = std::make_shared<AnimationClip>("pose");
  clip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 4));
  clip->SetCurve("arm", "localScale.y", AnimationCurve::Linear(0, 1, 1, 3));
  clip->SetCurve("arm/hand", "localEulerAngles.z", AnimationCurve::Linear(0, 0, 1, 90));
  clip->SetCurve("", "_Power", AnimationCurve::Linear(0, 1, 1, 3));
  clip->SetCurve("arm/hand", "active", AnimationCurve::Constant(0, 1, 0));
  clip->SetCurve("missing", "localPosition.x", AnimationCurve::Constant(0, 1, 5));
  PlayableGraph g = animator->playableGraph();
  auto mixer = AnimationMixerPlayable::Create(g, 2, true);
  mixer.ConnectInput(0, AnimationClipPlayable::Create(g, clip), 1);
  g.GetOutput(0).SetSourcePlayable(mixer);
  g.Play();
  world.Tick(0.25);
  world.Tick(0.25);
  EXPECT_NEAR(go->transform()->localPosition().x, 2, 1e-5);
  EXPECT_NEAR(arm->transform()->localScale().y, 2, 1e-5);
  EXPECT_NEAR(hand->transform()->localEulerAngles().z, 45, 1e-3);
  EXPECT_NEAR(power->power, 2, 1e-5);
  EXPECT_FALSE(hand->activeSelf());

  // A curve added after the first frames, then one removed.
  clip->SetCurve("", "localPosition.y", AnimationCurve::Constant(0, 1, 7));
  world.Tick(0.25);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 7) << "the new curve is applied";
  EXPECT_NEAR(go->transform()->localPosition().x, 3, 1e-5);
  EXPECT_NEAR(arm->transform()->localScale().y, 2.5f, 1e-5);
  clip->SetCurve("", "localPosition.x", AnimationCurve());
  go->transform()->SetLocalPosition({100, 0, 0});
  world.Tick(0.125);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 100) << "the removed curve is no longer applied";
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 7);
  EXPECT_NEAR(arm->transform()->localScale().y, 2.75f, 1e-5);

  // Another clip in the mixer's input.
  mixer.DisconnectInput(0);
  mixer.ConnectInput(0, AnimationClipPlayable::Create(g, Constant("other", 9)), 1);
  world.Tick(0.25);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 9);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 7) << "left as the last clip put it";
}

// A fade between clips that bind different properties: a property both bind averages their
// values, one that only one binds blends from its default by that clip's weight alone.
TEST(EnginePlayablesAnimation, FadeBetweenClipsOfDifferentPropertiesBlendsEachByItsOwnWeight) {
  TestWorld world;
  GameObject* go = GameObject::Create("Unit");
  go->transform()->SetLocalPosition({1, 2, 6});
  auto* animator = go->AddComponent<Animator>();
  auto a = std::make_shared<AnimationClip>("a");
  a->SetCurve("", "localPosition.x", AnimationCurve::Constant(0, 1, 0));
  a->SetCurve("", "localPosition.y", AnimationCurve::Constant(0, 1, 4));
  auto b = std::make_shared<AnimationClip>("b");
  b->SetCurve("", "localPosition.z", AnimationCurve::Constant(0, 1, 8));
  b->SetCurve("", "localPosition.x", AnimationCurve::Constant(0, 1, 10));
  PlayableGraph g = animator->playableGraph();
  auto mixer = AnimationMixerPlayable::Create(g, 2, true);
  mixer.ConnectInput(0, AnimationClipPlayable::Create(g, a), 1);
  mixer.ConnectInput(1, AnimationClipPlayable::Create(g, b), 0);
  g.GetOutput(0).SetSourcePlayable(mixer);
  g.Play();
  world.Tick(0.1);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 4, 6)) << "clip a alone";
  struct Step {
    float a, b;
    Vector3 expect;
  } steps[] = {
      // x: 0 x wa + 10 x wb; y: 2 + (4 - 2) x wa; z: 6 + (8 - 6) x wb (the defaults: 2 and 6).
      {0.75f, 0.25f, {2.5f, 3.5f, 6.5f}},
      {0.25f, 0.75f, {7.5f, 2.5f, 7.5f}},
      {3, 1, {2.5f, 3.5f, 6.5f}},  // normalised
      {0, 1, {10, 3.5f, 8}},       // clip b alone: y no longer written
  };
  for (const auto& st : steps) {
    mixer.SetInputWeight(0, st.a);
    mixer.SetInputWeight(1, st.b);
    world.Tick(0.1);
    EXPECT_NEAR(go->transform()->localPosition().x, st.expect.x, 1e-5) << st.a << " / " << st.b;
    EXPECT_NEAR(go->transform()->localPosition().y, st.expect.y, 1e-5) << st.a << " / " << st.b;
    EXPECT_NEAR(go->transform()->localPosition().z, st.expect.z, 1e-5) << st.a << " / " << st.b;
  }
}

// A value's default (what a blend at less than full weight starts from) is the one the object
// had when the output could first read it, even if it could not at the output's first frames.
TEST(EnginePlayablesAnimation, DefaultOfAChildThatAppearsLaterIsItsValueThen) {
  TestWorld world;
  GameObject* go = GameObject::Create("Unit");
  auto* animator = go->AddComponent<Animator>();
  auto clip = std::make_shared<AnimationClip>("reach");
  clip->SetCurve("hand", "localPosition.x", AnimationCurve::Constant(0, 1, 10));
  clip->SetCurve("", "localPosition.y", AnimationCurve::Constant(0, 1, 3));
  PlayableGraph g = animator->playableGraph();
  g.GetOutput(0).SetSourcePlayable(AnimationClipPlayable::Create(g, clip));
  g.Play();
  world.Tick(0.1);
  GameObject* hand = GameObject::Create("hand", go->transform());
  hand->transform()->SetLocalPosition({4, 0, 0});
  world.Tick(0.1);
  EXPECT_FLOAT_EQ(hand->transform()->localPosition().x, 10);
  g.GetOutput(0).SetWeight(0.5f);
  world.Tick(0.1);
  EXPECT_FLOAT_EQ(hand->transform()->localPosition().x, 7) << "4 + (10 - 4) x 0.5";
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 1.5f) << "0 + (3 - 0) x 0.5";
}

}  // namespace
}  // namespace engine
