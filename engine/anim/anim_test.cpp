/*
 * Checks the animation code from the bottom up: curve evaluation, clip sampling, the legacy
 * Animation component, then the Animator with its states, transitions, events and layers. The
 * playback tests build objects in a TestWorld and advance it by ticks of 1/60 second, so an
 * expected time is a tick count divided by 60 and an event can be pinned to its frame. MoveClip
 * and Controller supply the common clip and state machine, while Receiver, Glow and Watch record
 * what the engine calls. Watch writes to a global list, so a test that reads it must clear it
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/time.h"

namespace engine {
namespace {

// ---- curves ------------------------------------------------------------------------------------

// Hermite basis by hand: p(s) = h00 v0 + h10 m0 + h01 v1 + h11 m1 with m = tangent x segment length.
float Hermite(float v0, float m0, float v1, float m1, float s) {
  // Worked in double so that rounding stays well below the tolerances used. At s = 0.5 the four
  // weights are 0.5, 0.125, 0.5 and -0.125.
  const double S = s;
  const double h00 = 2 * S * S * S - 3 * S * S + 1, h10 = S * S * S - 2 * S * S + S;
  const double h01 = -2 * S * S * S + 3 * S * S, h11 = S * S * S - S * S;
  return static_cast<float>(h00 * v0 + h10 * m0 + h01 * v1 + h11 * m1);
}

TEST(EngineAnimCurve, EvaluatesCubicHermiteSegments) {
  // Keys (0, 0, out 1), (2, 4, in 0 / out -1), (3, 1, in 2).
  AnimationCurve c({Keyframe(0, 0, 0, 1), Keyframe(2, 4, 0, -1), Keyframe(3, 1, 2, 0)});
  // The first segment is 2 long, so its out tangent 1 enters the basis as m0 = 2 and t = 0.5
  // becomes s = 0.25. The second is 1 long and keeps its tangents: at t = 2.25 it gives 3.375 -
  // 0.140625 + 0.15625 - 0.09375 = 3.296875.
  struct Case {
    float t, expect;
  } cases[] = {
      {0, 0},
      {0.5f, Hermite(0, 2, 4, 0, 0.25f)},  // 0.78125 + ... by the basis
      {1, Hermite(0, 2, 4, 0, 0.5f)},
      {2, 4},
      {2.25f, Hermite(4, -1, 1, 2, 0.25f)},
      {2.75f, Hermite(4, -1, 1, 2, 0.75f)},
      {3, 1},
      {-1, 0},  // clamped before the first key
      {9, 1},   // and after the last
  };
  for (const auto& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.expect, 1e-5) << "t=" << k.t;
  // Written out at the middle of the first segment: h10(0.5) x m0 + h01(0.5) x v1 = 0.125 x 2 + 0.5 x 4.
  EXPECT_NEAR(c.Evaluate(1), 2.25f, 1e-6);
}

TEST(EngineAnimCurve, WrapModesWeightsAndSteps) {
  // The value is ten times the wrapped time. After the end, Loop takes 1.25 to 0.25. Before the
  // start, PingPong mirrors: -0.25 reads as 0.25, and -1.25 runs to 1 and back to 0.75.
  AnimationCurve lin = AnimationCurve::Linear(0, 0, 1, 10);
  lin.SetPostWrapMode(WrapMode::Loop);
  lin.SetPreWrapMode(WrapMode::PingPong);
  EXPECT_NEAR(lin.Evaluate(1.25f), 2.5f, 1e-5);
  EXPECT_NEAR(lin.Evaluate(-0.25f), 2.5f, 1e-5);
  EXPECT_NEAR(lin.Evaluate(-1.25f), 7.5f, 1e-5);

  // Weights of a third on both sides are the plain Hermite segment.
  AnimationCurve w({Keyframe(0, 0, 0, 3, 1.0f / 3, 1.0f / 3), Keyframe(1, 1, 0, 0, 1.0f / 3, 1.0f / 3)});
  AnimationCurve h({Keyframe(0, 0, 0, 3), Keyframe(1, 1, 0, 0)});
  for (float t : {0.1f, 0.5f, 0.8f}) EXPECT_NEAR(w.Evaluate(t), h.Evaluate(t), 1e-4) << t;
  // Heavier weights pull the curve towards its tangents.
  AnimationCurve heavy({Keyframe(0, 0, 0, 0, 0, 0.9f), Keyframe(1, 1, 0, 0, 0.9f, 0)});
  // At 0.2 the plain curve has already risen to 0.384 + 0.104 = 0.488 through its out tangent of
  // 3. The heavy one leaves its first key flat, so it must lie below 0.438.
  EXPECT_LT(heavy.Evaluate(0.2f), h.Evaluate(0.2f) - 0.05f);

  // An infinite out tangent makes a step: the left key's value holds right up to the next key,
  // with no blend towards 5.
  AnimationCurve step({Keyframe(0, 1, 0, INFINITY), Keyframe(1, 5, 0, 0)});
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  // A curve without keys evaluates to 0 rather than failing.
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
}

// ---- clips and the legacy component ------------------------------------------------------------

class Receiver : public MonoBehaviour {
 public:
  // The handler is registered in Awake, before the clip can raise its event. The frame number is
  // stored with the text, so a test checks both that the event came and when.
  void Awake() override {
    RegisterMessage("Hit", [this](const std::string& s) { hits.push_back(s + "@" + std::to_string(Time::frameCount())); });
  }
  std::vector<std::string> hits;
};

struct Glow : public MonoBehaviour, public IAnimatable {
  float power = 0;
  // The return value tells whether the property name was taken. Any name but "_Power" is refused
  // and leaves the value alone.
  bool SetAnimatedFloat(std::string_view p, float v) override {
    if (p != "_Power") return false;
    power = v;
    return true;
  }
};

// Over one second the child's x goes from 0 to 10 and the root's power from 1 to 3, with the "Hit"
// event half way. The first path names a child; the empty path means the sampled object itself.
// Callers rely on these numbers for their expected values.
std::shared_ptr<AnimationClip> MoveClip(const std::string& name, WrapMode mode) {
  auto c = std::make_shared<AnimationClip>(name);
  c->SetCurve("child", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 10));
  c->SetCurve("", "_Power", AnimationCurve::Linear(0, 1, 1, 3));
  c->SetWrapMode(mode);
  c->AddEvent({0.5f, "Hit", "half"});
  return c;
}

TEST(EngineAnimClip, SamplesNamedChildrenAndComponentProperties) {
  TestWorld w;
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root->transform());
  auto* glow = root->AddComponent<Glow>();
  auto clip = MoveClip("move", WrapMode::Loop);
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
  // The time wraps to 0.25, so x is 2.5 and the power is 1 + 0.25 x 2 = 1.5. The negative time
  // below wraps to 0.75, which gives 7.5.
  clip->SampleAnimation(root, 1.25f);  // a looping clip wraps
  EXPECT_NEAR(child->transform()->localPosition().x, 2.5f, 1e-5);
  EXPECT_NEAR(glow->power, 1.5f, 1e-5);
  clip->SampleAnimation(root, -0.25f);  // a negative time wraps the same way
  EXPECT_NEAR(child->transform()->localPosition().x, 7.5f, 1e-5);
}

TEST(EngineAnimLegacy, PlaysLoopsStopsAndRaisesEvents) {
  TestWorld w;
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root->transform());
  auto* rx = root->AddComponent<Receiver>();
  auto* anim = root->AddComponent<Animation>();
  // The clip given to SetClip is the default that starts by itself; the one from AddClip waits for
  // a Play call.
  anim->SetClip(MoveClip("loop", WrapMode::Loop));
  anim->AddClip(MoveClip("once", WrapMode::Once));
  std::vector<float> heard;
  anim->AddEventListener([&](const AnimationEvent& e) { heard.push_back(e.time); });
  w.Ticks(30);  // plays its default clip by itself from the first frame
  EXPECT_TRUE(anim->IsPlaying("loop"));
  EXPECT_NEAR(child->transform()->localPosition().x, 5.0f, 1e-4);
  // 90 ticks are now done, which is 1.5 s. The event at 0.5 s falls on tick 30 in the first pass
  // and tick 90 in the second.
  w.Ticks(60);
  EXPECT_EQ(rx->hits, (std::vector<std::string>{"half@30", "half@90"}));
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.5f}));
  EXPECT_NEAR((*anim)["loop"]->time(), 1.5f, 1e-4);  // the state time runs on, the clip wraps

  ASSERT_TRUE(anim->Play("once"));
  EXPECT_FALSE(anim->IsPlaying("loop"));
  // Playing another clip stops the running one and also rewinds it, so its state time is 0 and not
  // 1.5.
  EXPECT_EQ((*anim)["loop"]->time(), 0.0f);
  // The clip fills 60 ticks; the extra one takes it past its end. The child keeps the last pose, x
  // = 10, after the stop.
  w.Ticks(61);
  EXPECT_FALSE(anim->isPlaying());  // a clip that plays once stops at its end
  EXPECT_NEAR(child->transform()->localPosition().x, 10.0f, 1e-5);
  // An unknown name is reported by the return value.
  EXPECT_FALSE(anim->Play("missing"));
}

TEST(EngineAnimLegacy, StandingClipShowsTheTimeItIsGiven) {
  TestWorld w;
  GameObject* root = GameObject::Create("cell");
  GameObject* child = GameObject::Create("child", root->transform());
  auto* anim = root->AddComponent<Animation>();
  // Without this the component would start the clip by itself.
  anim->SetPlayAutomatically(false);
  anim->SetClip(MoveClip("carousel", WrapMode::Default));
  AnimationState* s = (*anim)["carousel"];
  // At speed 0 the tick adds nothing to the time, so the pose depends only on the value set in the
  // loop below. The wrap mode is set on the state, as the clip itself has Default.
  s->SetSpeed(0);
  s->SetWrapMode(WrapMode::Loop);
  // Wrapped into one pass these are 0.2, 0.7 and 0.6, and x is ten times that.
  const float times[] = {0.2f, -0.3f, 2.6f};
  const float expect[] = {2.0f, 7.0f, 6.0f};
  for (int i = 0; i < 3; ++i) {
    s->SetTime(times[i]);
    anim->Play("carousel");
    w.Tick();
    EXPECT_NEAR(child->transform()->localPosition().x, expect[i], 1e-4) << times[i];
  }
}

// ---- animator ----------------------------------------------------------------------------------

std::vector<std::string> g_events;

// Logs entries and exits with their frame numbers, so that one comparison of the list checks both
// the order and the timing of state changes.
struct Watch : StateMachineBehaviour {
  void OnStateEnter(Animator*, const AnimatorStateInfo& i, int32_t layer) override {
    g_events.push_back("enter " + Name(i) + " L" + std::to_string(layer) + "@" + std::to_string(Time::frameCount()));
  }
  void OnStateExit(Animator*, const AnimatorStateInfo& i, int32_t) override {
    g_events.push_back("exit " + Name(i) + "@" + std::to_string(Time::frameCount()));
  }
  void OnStateUpdate(Animator*, const AnimatorStateInfo&, int32_t) override { ++updates; }
  static std::string Name(const AnimatorStateInfo& i) {
    // Compares against known names because the state info is asked by name here. A state outside
    // this list shows up as "?".
    return i.IsName("Idle") ? "Idle" : i.IsName("Attack") ? "Attack" : i.IsName("Run") ? "Run" : "?";
  }
  int updates = 0;
};

// Idle loops for 1 s and can leave for Attack or Run. Attack lasts 0.5 s and returns to Idle by
// itself, while Run loops for 2 s and has no transition out. The timings in the tests below follow
// from these lengths.
std::shared_ptr<AnimatorController> Controller() {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"attack", AnimatorControllerParameterType::Trigger}, {"speed", AnimatorControllerParameterType::Float}};
  AnimatorLayerData base;
  base.name = "Base Layer";
  base.defaultState = "Idle";
  AnimatorStateData idle;
  idle.name = "Idle";
  idle.length = 1;
  idle.loop = true;
  AnimatorStateTransition to_attack;
  to_attack.destination = "Attack";
  to_attack.conditions = {{AnimatorConditionMode::If, "attack"}};
  // The trigger alone is not enough: the move also needs Idle to reach the middle of a pass.
  to_attack.hasExitTime = true;
  to_attack.exitTime = 0.5f;
  to_attack.duration = 0;
  idle.transitions.push_back(to_attack);
  AnimatorStateTransition to_run;
  to_run.destination = "Run";
  to_run.conditions = {{AnimatorConditionMode::Greater, "speed", 0.5f}};
  // No exit time here, so the move starts as soon as speed is above 0.5, and it blends for 0.1 s,
  // which is 6 ticks.
  to_run.duration = 0.1f;
  idle.transitions.push_back(to_run);
  idle.AddBehaviour<Watch>();
  AnimatorStateData attack;
  attack.name = "Attack";
  attack.length = 0.5f;
  AnimatorStateTransition back;
  back.destination = "Idle";
  // This transition has no condition; reaching the end of Attack is what fires it.
  back.hasExitTime = true;
  back.exitTime = 1;
  back.duration = 0;
  attack.transitions.push_back(back);
  attack.AddBehaviour<Watch>();
  AnimatorStateData run;
  run.name = "Run";
  run.length = 2;
  run.loop = true;
  run.AddBehaviour<Watch>();
  base.states = {idle, attack, run};
  c->layers.push_back(base);
  return c;
}

TEST(EngineAnimAnimator, TriggerWaitsForTheExitTimeAndLoopingTimeGrows) {
  TestWorld w;
  g_events.clear();
  GameObject* g = GameObject::Create("unit");
  auto* a = g->AddComponent<Animator>();
  a->SetRuntimeAnimatorController(Controller());
  // 40 ticks put Idle at 40/60 = 0.667 of its pass, already beyond the exit point.
  w.Ticks(40);
  AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Idle"));
  // A state answers to its short name and to the name with its layer in front; the two hashes
  // below are those of the same two strings.
  EXPECT_TRUE(info.IsName("Base Layer.Idle"));
  EXPECT_EQ(info.fullPathHash, StringToHash("Base Layer.Idle"));
  EXPECT_EQ(info.shortNameHash, StringToHash("Idle"));
  EXPECT_TRUE(info.loop);
  EXPECT_NEAR(info.normalizedTime, 40.0f / 60, 1e-4);
  // Set after this pass's exit point (0.5): the move waits for the next pass, at 1.5.
  a->SetTrigger("attack");
  // This brings the count to 89, one tick short of 1.5 passes. The next tick is frame 90, where
  // the move happens.
  w.Ticks(49);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  w.Tick();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
  EXPECT_FALSE(a->GetBool("attack"));  // the trigger was used up
  w.Ticks(30);                         // Attack lasts 0.5 s and goes back at its end
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // The new state's enter comes before the old state's exit within one frame. The last pair is at
  // 120 because Attack takes 30 ticks from frame 90.
  EXPECT_EQ(g_events, (std::vector<std::string>{"enter Idle L0@1", "enter Attack L0@90", "exit Idle@90", "enter Idle L0@120",
                                                "exit Attack@120"}));
  // Idle was entered again at frame 120, so its time counts from there: 90/60 = 1.5. The value is
  // not wrapped back to 0.5.
  w.Ticks(90);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-4);  // passes 1 on a loop
}

TEST(EngineAnimAnimator, CrossFadeAndPlayShowNextStateAndTakeEffectAtTheNextEvaluation) {
  TestWorld w;
  GameObject* g = GameObject::Create("unit");
  auto* a = g->AddComponent<Animator>();
  a->SetRuntimeAnimatorController(Controller());
  w.Tick();
  a->SetFloat("speed", 1);
  w.Tick();  // a 0.1 s fade to Run starts
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Run"));
  // Six ticks after the fade began its 0.1 s is over, and Run has become the current state.
  w.Ticks(6);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));

  // Play only notes the request, so Run is still current on the next line. Update(0) then carries
  // it out without moving time on, which leaves the start time at exactly 0.5.
  a->Play("Attack", 0, 0.5f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
  a->Update(0);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-6);
  // The duration is a share of the current state's length: 0.5 x 0.5 s = 0.25 s. After 0.2 s the
  // fade is still running, and the further 0.05 s ends it.
  a->CrossFade("Run", 0.5f);  // half of Attack's 0.5 s
  a->Update(0.2f);
  EXPECT_TRUE(a->IsInTransition(0));
  a->Update(0.05f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
  // Run has been advancing since the fade began, so it stands at 0.25 s of its 2 s, or 0.125.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f / 2, 1e-5);
  EXPECT_NE(a->GetBehaviour<Watch>(), nullptr);
  // One behaviour for each of the three states.
  EXPECT_EQ(a->GetBehaviours<Watch>().size(), 3u);
}

TEST(EngineAnimAnimator, UnscaledSpeedAndDisabledAnimators) {
  TestWorld w;
  GameObject* g = GameObject::Create("unit");
  auto* a = g->AddComponent<Animator>();
  a->SetRuntimeAnimatorController(Controller());
  a->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  a->SetSpeed(2);
  // With scaled time stopped, progress can come only from unscaled time: 15 ticks at speed 2 make
  // 30/60 = 0.5.
  Time::SetTimeScale(0);
  w.Ticks(15);
  // The time scale is a static setting and not part of the animator, so it is put back.
  Time::SetTimeScale(1);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4);
  a->SetEnabled(false);
  w.Ticks(15);
  // A disabled animator keeps its place: the same 0.5 after 15 more ticks.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4);
  a->SetTrigger("missing");
  EXPECT_TRUE(w.LogContains("Parameter 'missing' does not exist."));
}

TEST(EngineAnimAnimator, ClipEventsAnyStateAndBlendedPose) {
  TestWorld w;
  GameObject* g = GameObject::Create("unit");
  GameObject* child = GameObject::Create("child", g->transform());
  auto* rx = g->AddComponent<Receiver>();
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"die", AnimatorControllerParameterType::Bool}};
  AnimatorLayerData base;
  AnimatorStateData walk;
  walk.name = "Walk";
  walk.motion = MoveClip("walk", WrapMode::Loop);  // x from 0 to 10 over 1 s, event at 0.5
  walk.loop = true;
  AnimatorStateData dead;
  dead.name = "Dead";
  dead.motion = std::make_shared<AnimationClip>("dead");
  dead.motion->SetCurve("child", "localPosition.x", AnimationCurve::Constant(0, 1, -10));
  // No default state is named, and Walk, the first in the list, is the one that runs.
  base.states = {walk, dead};
  AnimatorStateTransition to_dead;
  to_dead.destination = "Dead";
  to_dead.conditions = {{AnimatorConditionMode::If, "die"}};
  to_dead.duration = 0.5f;
  // A transition kept on the layer can start from whichever state is current, so Walk needs no
  // transition of its own.
  base.anyStateTransitions.push_back(to_dead);
  c->layers.push_back(base);
  auto* a = g->AddComponent<Animator>();
  a->SetRuntimeAnimatorController(c);
  std::vector<std::string> heard;
  // Listener and receiver get the same event by two routes: the listener reads the function name
  // "Hit", the receiver is handed the text "half".
  a->AddEventListener(
      [&](const AnimationEvent& e) { heard.push_back(e.functionName + "@" + std::to_string(Time::frameCount())); });
  w.Ticks(90);
  EXPECT_EQ(rx->hits, (std::vector<std::string>{"half@30", "half@90"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"Hit@30", "Hit@90"}));
  // 120 ticks make two full passes.
  w.Ticks(30);  // back at the start of a pass: x = 0
  a->SetBool("die", true);
  w.Tick();     // the fade starts; Walk is at 1/60 of a pass
  w.Ticks(15);  // half way through the 0.5 s fade
  // One tick started the fade and 15 more followed, so Walk, which keeps playing under the fade,
  // is at 16/60 and x is about 2.667. Half way towards -10 that gives about -3.667.
  const float walk_x = 10.0f * (16.0f / 60);
  EXPECT_NEAR(child->transform()->localPosition().x, walk_x + (-10 - walk_x) * 0.5f, 1e-3);
  w.Ticks(15);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
  EXPECT_FLOAT_EQ(child->transform()->localPosition().x, -10);
  // "die" is still true, so the condition would hold on every one of these ticks.
  w.Ticks(10);  // an any-state move never re-enters the state it is in
  EXPECT_FALSE(a->IsInTransition(0));
}

TEST(EngineAnimAnimator, PlayOfTheCurrentStateWithoutATimeKeepsIt) {
  TestWorld w;
  GameObject* g = GameObject::Create("unit");
  auto* a = g->AddComponent<Animator>();
  a->SetRuntimeAnimatorController(Controller());
  w.Ticks(30);
  // Without a time argument the state runs on, from 30 ticks to 31. The explicit 0 below rewinds
  // it first, and the tick then moves it to 1/60.
  a->Play("Idle");
  w.Tick();
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 31.0f / 60, 1e-4);
  a->Play("Idle", 0, 0);
  w.Tick();
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f / 60, 1e-4);
  // An unknown state is logged and not thrown.
  a->Play("Nowhere");
  EXPECT_TRUE(w.LogContains("could not be found"));
}

TEST(EngineAnimAnimator, LayersRunSideBySideAndOverrideByWeight) {
  TestWorld w;
  GameObject* g = GameObject::Create("unit");
  GameObject* child = GameObject::Create("child", g->transform());
  auto c = std::make_shared<AnimatorController>();
  // Both clips drive the same property with a constant, so the child's x shows directly how the
  // layers were mixed.
  auto constant = [](float v) {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetCurve("child", "localPosition.x", AnimationCurve::Constant(0, 1, v));
    return clip;
  };
  auto state = [](std::string name, std::shared_ptr<AnimationClip> clip) {
    AnimatorStateData s;
    s.name = std::move(name);
    s.motion = std::move(clip);
    return s;
  };
  AnimatorLayerData base;
  base.states = {state("Body", constant(10))};
  AnimatorLayerData face;
  face.name = "Face";
  // The upper layer is blended over the result below it: 10 + (20 - 10) x 0.25 = 12.5. At weight 1
  // it replaces that result, giving 20.
  face.defaultWeight = 0.25f;
  face.states = {state("Smile", constant(20))};
  c->layers = {base, face};
  auto* a = g->AddComponent<Animator>();
  a->SetRuntimeAnimatorController(c);
  w.Tick();
  EXPECT_EQ(a->layerCount(), 2);
  EXPECT_EQ(a->GetLayerIndex("Face"), 1);
  // The layer index selects which state machine is asked; layer 1 has its own current state while
  // Body runs on layer 0.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Face.Smile"));
  EXPECT_NEAR(child->transform()->localPosition().x, 12.5f, 1e-5);
  a->SetLayerWeight(1, 1);
  w.Tick();
  EXPECT_NEAR(child->transform()->localPosition().x, 20.0f, 1e-5);
  a->SetLayerWeight(1, 0);
  w.Tick();
  EXPECT_NEAR(child->transform()->localPosition().x, 10.0f, 1e-5) << "a layer of weight 0 changes nothing";
}

TEST(EngineAnimAnimator, ConditionModesOnBoolsIntsAndFloats) {
  struct Case {
    AnimatorConditionMode mode;
    const char* param;
    float threshold;
    std::function<void(Animator*)> set;
    bool moves;
  };
  // Untouched parameters start at false, 0 and 1. Greater is strict, so 2 against 2 and 0.5
  // against 0.5 do not move.
  const Case cases[] = {
      {AnimatorConditionMode::If, "flag", 0, [](Animator* a) { a->SetBool("flag", true); }, true},
      {AnimatorConditionMode::If, "flag", 0, [](Animator*) {}, false},
      {AnimatorConditionMode::IfNot, "flag", 0, [](Animator*) {}, true},
      {AnimatorConditionMode::Equals, "count", 3, [](Animator* a) { a->SetInteger("count", 3); }, true},
      {AnimatorConditionMode::NotEqual, "count", 0, [](Animator* a) { a->SetInteger("count", 0); }, false},
      {AnimatorConditionMode::Greater, "count", 2, [](Animator* a) { a->SetInteger("count", 2); }, false},
      {AnimatorConditionMode::Less, "level", 0.5f, [](Animator* a) { a->SetFloat("level", 0.25f); }, true},
      {AnimatorConditionMode::Greater, "level", 0.5f, [](Animator* a) { a->SetFloat("level", 0.5f); }, false},
  };
  for (const auto& k : cases) {
    // A new world for each case, so no object or parameter value carries over.
    TestWorld w;
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"flag", AnimatorControllerParameterType::Bool},
                     {"count", AnimatorControllerParameterType::Int},
                     {"level", AnimatorControllerParameterType::Float, 1}};
    AnimatorLayerData base;
    AnimatorStateData from, to;
    from.name = "From";
    to.name = "To";
    AnimatorStateTransition t;
    t.destination = "To";
    t.conditions = {{k.mode, k.param, k.threshold}};
    // With no blend time the move completes in the tick that starts it; otherwise From could still
    // be current at the check.
    t.duration = 0;
    from.transitions.push_back(t);
    base.states = {from, to};
    c->layers.push_back(base);
    auto* a = GameObject::Create("unit")->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(c);
    k.set(a);
    w.Tick();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).IsName("To"), k.moves) << static_cast<int>(k.mode) << " " << k.param;
  }
}

TEST(EngineAnimAnimator, StringToHashIsTheStandardCrc32) {
  EXPECT_EQ(StringToHash(""), 0);
  // The hash is signed and this value has its top bit set, so it must be cast before it is
  // compared with the unsigned constant.
  EXPECT_EQ(static_cast<uint32_t>(StringToHash("123456789")), 0xCBF43926u);  // the CRC-32 check value
  EXPECT_EQ(static_cast<uint32_t>(StringToHash("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
}

}  // namespace
}  // namespace engine
