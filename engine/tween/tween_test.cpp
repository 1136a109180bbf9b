/*
 * Drives tweens and sequences frame by frame in a TestWorld and compares the animated values and
 * the callback order with worked-out results. The tests tick by hand and the expectations count
 * 1/60 s a frame, so 0.5 s at time scale 1 is 30 ticks. Tweens read and write local variables
 * through a getter and a setter captured by reference, or move objects made in the world. Trace
 * turns callbacks into text such as "start@3", so one vector comparison checks both order and
 * frame. Frame numbers in the expectations count from the start of the test's own world.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/time.h"

namespace engine::tween {
namespace {

// Events recorded with the frame they happened in.
struct Trace {
  // In firing order; callbacks that run in the same frame stay in the order they ran.
  std::vector<std::string> lines;
  // The frame is read when the callback runs, not when it is made. The callback holds a pointer to
  // this Trace, so the Trace must stay in place for as long as the callback can run.
  std::function<void()> Mark(std::string what) {
    return [this, what] { lines.push_back(what + "@" + std::to_string(Time::frameCount())); };
  }
};

// Adds nothing to MonoBehaviour; it gives the coroutine test a component to start coroutines on.
class Host : public MonoBehaviour {};

// ---- eases -------------------------------------------------------------------------------------

struct EaseCase {
  Ease ease;
  // The enumerator's integer value, pinned here so that reordering the enum fails the test.
  int number;
  // One value for each entry of `ts` in the test below, in the same order.
  float expect[7];
};

// Values of the published Penner equations (b = 0, c = 1, d = 1), computed independently in
// double precision at t = 0, 0.1, 0.25, 0.5, 0.75, 0.9 and 1 (penner_golden.py prints the table).
const EaseCase kEaseCases[] = {
    {Ease::Linear, 1, {0, 0.1, 0.25, 0.5, 0.75, 0.9, 1}},
    {Ease::InSine, 2, {0, 0.0123116594, 0.0761204675, 0.292893219, 0.617316568, 0.843565535, 1}},
    {Ease::OutSine, 3, {0, 0.156434465, 0.382683432, 0.707106781, 0.923879533, 0.987688341, 1}},
    {Ease::InOutSine, 4, {0, 0.0244717419, 0.146446609, 0.5, 0.853553391, 0.975528258, 1}},
    {Ease::InQuad, 5, {0, 0.01, 0.0625, 0.25, 0.5625, 0.81, 1}},
    {Ease::OutQuad, 6, {0, 0.19, 0.4375, 0.75, 0.9375, 0.99, 1}},
    {Ease::InOutQuad, 7, {0, 0.02, 0.125, 0.5, 0.875, 0.98, 1}},
    {Ease::InCubic, 8, {0, 0.001, 0.015625, 0.125, 0.421875, 0.729, 1}},
    {Ease::OutCubic, 9, {0, 0.271, 0.578125, 0.875, 0.984375, 0.999, 1}},
    {Ease::InOutCubic, 10, {0, 0.004, 0.0625, 0.5, 0.9375, 0.996, 1}},
    {Ease::InQuart, 11, {0, 0.0001, 0.00390625, 0.0625, 0.31640625, 0.6561, 1}},
    {Ease::OutQuart, 12, {0, 0.3439, 0.68359375, 0.9375, 0.99609375, 0.9999, 1}},
    {Ease::InOutQuart, 13, {0, 0.0008, 0.03125, 0.5, 0.96875, 0.9992, 1}},
    {Ease::InQuint, 14, {0, 1e-05, 0.0009765625, 0.03125, 0.237304688, 0.59049, 1}},
    {Ease::OutQuint, 15, {0, 0.40951, 0.762695312, 0.96875, 0.999023438, 0.99999, 1}},
    {Ease::InOutQuint, 16, {0, 0.00016, 0.015625, 0.5, 0.984375, 0.99984, 1}},
    {Ease::InExpo, 17, {0, 0.001953125, 0.00552427173, 0.03125, 0.176776695, 0.5, 1}},
    {Ease::OutExpo, 18, {0, 0.5, 0.823223305, 0.96875, 0.994475728, 0.998046875, 1}},
    {Ease::InOutExpo, 19, {0, 0.001953125, 0.015625, 0.5, 0.984375, 0.998046875, 1}},
    {Ease::InCirc, 20, {0, 0.00501256289, 0.0317541634, 0.133974596, 0.338562172, 0.564110106, 1}},
    {Ease::OutCirc, 21, {0, 0.435889894, 0.661437828, 0.866025404, 0.968245837, 0.994987437, 1}},
    {Ease::InOutCirc, 22, {0, 0.0101020514, 0.0669872981, 0.5, 0.933012702, 0.989897949, 1}},
    {Ease::InElastic, 23, {0, 0.001953125, -0.00552427173, -0.015625, 0.0883883476, -0.25, 1}},
    {Ease::OutElastic, 24, {0, 1.25, 0.911611652, 1.015625, 1.00552427, 0.998046875, 1}},
    {Ease::InOutElastic, 25, {0, 0.000339156597, 0.0119694444, 0.5, 0.988030556, 0.999660843, 1}},
    {Ease::InBack, 26, {0, -0.01431422, -0.0641365625, -0.0876975, 0.182590312, 0.59117202, 1}},
    {Ease::OutBack, 27, {0, 0.40882798, 0.817409688, 1.0876975, 1.06413656, 1.01431422, 1}},
    {Ease::InOutBack, 28, {0, -0.037518552, -0.0996818437, 0.5, 1.09968184, 1.03751855, 1}},
    {Ease::InBounce, 29, {0, 0.011875, 0.02734375, 0.234375, 0.52734375, 0.924375, 1}},
    {Ease::OutBounce, 30, {0, 0.075625, 0.47265625, 0.765625, 0.97265625, 0.988125, 1}},
    {Ease::InOutBounce, 31, {0, 0.03, 0.1171875, 0.5, 0.8828125, 0.97, 1}},
};

// Elastic and back eases leave the range 0 to 1 (InBack is about -0.088 at 0.5), so a clamp added
// to Evaluate would fail here. The tolerance is absolute and leaves room for float rounding.
TEST(EngineTweenEase, EveryEaseMatchesThePublishedEquations) {
  const float ts[7] = {0, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1};
  for (const auto& c : kEaseCases) {
    EXPECT_EQ(static_cast<int>(c.ease), c.number);
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(Evaluate(c.ease, ts[i]), c.expect[i], 2e-6) << "ease " << c.number << " at " << ts[i];
  }
  // An ease left unset must give exactly what the default gives, hence no tolerance.
  EXPECT_EQ(Evaluate(Ease::Unset, 0.5f), Evaluate(kDefaultEase, 0.5f));
}

TEST(EngineTweenEase, CurveEaseReadsTheCurveOverItsKeyRange) {
  TestWorld w;
  float v = 0;
  // A curve over 0..2 s: the tween's progress 0.5 reads it at 1 s.
  AnimationCurve curve({Keyframe(0, 0, 0, 0), Keyframe(2, 1, 0, 0)});
  // The curve replaces the ease: its value is the fraction of the way from 0 to 10.
  To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f).SetEase(curve);
  w.Ticks(30);
  // 30 frames are half of the 1 s tween, so the curve is read at 2 * 0.5 = 1 s.
  EXPECT_NEAR(v, 10 * curve.Evaluate(2 * 30 * (1.0f / 60)), 1e-4);
  // Checks the result without relying on Evaluate: with flat tangents at both keys the curve
  // passes 0.5 halfway, and 10 * 0.5 = 5.
  EXPECT_NEAR(v, 5.0f, 1e-3);
}

// ---- single tweens -----------------------------------------------------------------------------

TEST(EngineTween, StartsOnTheNextFrameAndReadsItsStartWhenItStarts) {
  TestWorld w;
  float v = 0;
  Trace tr;
  Tween t = To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetEase(Ease::Linear).OnStart(tr.Mark("start"));
  v = 0.5f;  // changed after making, before the start: the tween starts from here
  w.Tick();
  EXPECT_EQ(tr.lines, (std::vector<std::string>{"start@1"}));
  // The starting frame already moves the tween by its own 1/60 s, over the remaining distance of
  // 0.5.
  EXPECT_NEAR(v, 0.5f + 0.5f / 60, 1e-6);
  // With the first tick this makes 60 frames, the full second.
  w.Ticks(59);
  EXPECT_FLOAT_EQ(v, 1.0f);
  EXPECT_FALSE(t.IsActive());  // auto-killed at completion
}

TEST(EngineTween, CallbackOrderDelayAndLoops) {
  TestWorld w;
  float v = 0;
  Trace tr;
  To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f)
      .SetDelay(0.05f)
      .SetLoops(2)
      .OnStart(tr.Mark("start"))
      .OnPlay(tr.Mark("play"))
      .OnStepComplete(tr.Mark("step"))
      .OnComplete(tr.Mark("complete"))
      .OnKill(tr.Mark("kill"));
  // Five frames more than the tween needs, so a callback that ran again after the kill would show.
  // The delay is spent once: the second loop follows the first directly, 6 frames for each 0.1 s.
  w.Ticks(20);
  // Delay 0.05 s: frames 1-2 wait, frame 3 starts (3/60 >= 0.05); loops end at 0.15 and 0.25 s.
  EXPECT_EQ(tr.lines, (std::vector<std::string>{"start@3", "play@3", "step@9", "step@15", "complete@15", "kill@15"}));
}

TEST(EngineTween, UnscaledTweenRunsWhileTimeIsStopped) {
  TestWorld w;
  float scaled = 0, unscaled = 0;
  To([&] { return scaled; }, [&](float x) { scaled = x; }, 1.0f, 0.5f);
  // SetUpdate(true) makes this tween take its time from the unscaled clock.
  To([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1.0f, 0.5f).SetUpdate(true);
  Time::SetTimeScale(0);
  // 30 frames are the whole 0.5 s of real time, while scaled time does not advance at all.
  w.Ticks(30);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(unscaled, 1.0f);
  // The scale is set through a static call rather than on the world, so it is put back here.
  Time::SetTimeScale(1);
}

TEST(EngineTween, KillWithAndWithoutCompletion) {
  TestWorld w;
  float a = 0, b = 0;
  Trace tr;
  Tween ta =
      To([&] { return a; }, [&](float x) { a = x; }, 1.0f, 1.0f).OnComplete(tr.Mark("a-complete")).OnKill(tr.Mark("a-kill"));
  Tween tb =
      To([&] { return b; }, [&](float x) { b = x; }, 1.0f, 1.0f).OnComplete(tr.Mark("b-complete")).OnKill(tr.Mark("b-kill"));
  w.Ticks(10);
  // The default ease is in use, so the value reached is recorded instead of worked out.
  const float a_mid = a;
  ta.Kill();
  tb.Kill(true);
  // All three carry frame 10 because the callbacks run inside the Kill calls, with no tick needed.
  // Completing first moves b to its end and runs OnComplete before OnKill.
  EXPECT_EQ(tr.lines, (std::vector<std::string>{"a-kill@10", "b-complete@10", "b-kill@10"}));
  EXPECT_EQ(a, a_mid);
  EXPECT_EQ(b, 1.0f);
  EXPECT_FALSE(ta.IsActive());
  w.Ticks(60);
  EXPECT_EQ(a, a_mid);  // a killed tween never moves again
  tb.Kill(true);        // a second kill does nothing
  // Still the three lines from before: neither the 60 frames nor the second kill added one.
  EXPECT_EQ(tr.lines.size(), 3u);
}

TEST(EngineTween, EndlessYoyoReportsEveryStep) {
  TestWorld w;
  float v = 0;
  std::vector<int64_t> steps;
  Tween t = To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Yoyo)
                .OnStepComplete([&] { steps.push_back(Time::frameCount()); });
  w.Ticks(60);
  // One leg is 0.25 s, 15 frames, and each leg counts as a step whichever way it runs.
  EXPECT_EQ(steps, (std::vector<int64_t>{15, 30, 45, 60}));
  EXPECT_NEAR(v, 0.0f, 1e-5);  // four legs: back at the start
  w.Ticks(7);
  // The fifth leg rises again, and 7 of its 15 frames have passed.
  EXPECT_NEAR(v, 7.0f / 15, 1e-5);
  EXPECT_TRUE(t.IsPlaying());
  t.Complete();  // endless loops cannot complete
  EXPECT_TRUE(t.IsPlaying());
}

TEST(EngineTween, RelativeFromIncrementalAndIntegers) {
  TestWorld w;
  float rel = 2, from = 5, inc = 0;
  int32_t n = 0;
  // Relative: 3 is added to the value found at the start, so it ends at 2 + 3 = 5.
  To([&] { return rel; }, [&](float x) { rel = x; }, 3.0f, 0.5f).SetRelative();
  To([&] { return from; }, [&](float x) { from = x; }, 1.0f, 0.5f).From().SetEase(Ease::Linear);
  // Two loops of 0.25 s fill the same 30 frames as the 0.5 s tweens beside it.
  To([&] { return inc; }, [&](float x) { inc = x; }, 1.0f, 0.25f).SetLoops(2, LoopType::Incremental);
  To([&] { return n; }, [&](int32_t x) { n = x; }, 3, 0.5f).SetEase(Ease::Linear);
  w.Tick();
  // One frame of 30 covers 1/30 of the distance 5 - 1 = 4.
  EXPECT_NEAR(from, 1 + 4.0f / 30, 1e-5);  // from 1 towards its own value 5
  w.Ticks(14);
  EXPECT_EQ(n, 2);  // 1.5 rounds to the even 2
  // 1 + 14 + 15 = 30 frames, the point where all four tweens end.
  w.Ticks(15);
  EXPECT_FLOAT_EQ(rel, 5);
  EXPECT_FLOAT_EQ(from, 5);
  EXPECT_FLOAT_EQ(inc, 2);  // the second loop goes on from 1 to 2
  EXPECT_EQ(n, 3);
}

TEST(EngineTween, ControlPauseGotoRestartAndQueries) {
  TestWorld w;
  float v = 0;
  // Auto-kill is off because the handle is used again after completion; without it the later
  // Restart would find a killed tween.
  Tween t =
      To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).SetAutoPlay(false);
  // Without auto-play the frames pass and neither the value nor the position moves.
  w.Ticks(5);
  EXPECT_EQ(v, 0.0f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  w.Ticks(30);
  EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-5);
  t.Pause();
  // Ten paused frames must not count, so the value stays at the 0.5 reached after 30.
  w.Ticks(10);
  EXPECT_NEAR(v, 0.5f, 1e-5);
  // Goto writes the value within the call; no tick is needed to see it.
  t.Goto(0.75f);
  EXPECT_NEAR(v, 0.75f, 1e-6);
  // 2 s lies beyond the 1 s length, so the position stops at the end and the tween completes.
  t.Goto(2.0f);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsActive());  // auto-kill off keeps it
  // Puts the start value back at once and plays again, so 60 more frames complete it a second
  // time.
  t.Restart();
  EXPECT_EQ(v, 0.0f);
  w.Ticks(60);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
}

// The callback is stored in the sequence and holds a handle to that same sequence, a cycle that
// reference counting cannot free. The cycle is broken when the finished sequence is killed and its
// callbacks are dropped.
TEST(EngineTween, AKilledTweenLetsGoOfWhatItsCallbacksHold) {
  TestWorld w;
  auto held = std::make_shared<int>(1);
  std::weak_ptr<int> watch = held;
  Sequence s = Tweens::NewSequence();
  s.AppendInterval(0.1f).OnComplete([s, held] { (void)s; });  // holds its own handle
  // After this and the next line the test holds neither the int nor the sequence; the stored
  // callback is the last owner of the int, so `watch` expires only if that callback is destroyed.
  held.reset();
  s = Sequence();
  // 0.1 s is 6 frames; ten leave time for completion, auto-kill and release.
  w.Ticks(10);
  EXPECT_TRUE(watch.expired());
}

TEST(EngineTween, KillAndQueryByTargetAndId) {
  TestWorld w;
  GameObject* g = GameObject::Create("mover");
  Tween a = LocalMove(g->transform(), {1, 0, 0}, 1);
  Tween b = Scale(g->transform(), 2.0f, 1);
  float v = 0;
  Tween c = To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetId("fade");
  // No frame has run yet: tweens can be found and killed from the moment they are made.
  EXPECT_TRUE(Tweens::IsTweening(g->transform()));
  EXPECT_EQ(Tweens::TweensByTarget(g->transform()).size(), 2u);
  // Returns how many were killed. The "fade" tween has no such target and must survive.
  EXPECT_EQ(Tweens::Kill(g->transform()), 2);
  EXPECT_FALSE(a.IsActive());
  EXPECT_TRUE(Tweens::IsTweeningId("fade"));
  EXPECT_EQ(Tweens::KillById("fade", true), 1);
  // The `true` completes before killing, so the end value is there without a tick.
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(EngineTween, TweenOfADestroyedObjectEndsQuietly) {
  TestWorld w;
  GameObject* g = GameObject::Create("mover");
  bool completed = false;
  Tween t = LocalMove(g->transform(), {1, 0, 0}, 1).OnComplete([&] { completed = true; });
  w.Ticks(5);
  Object::Destroy(g);
  // 65 frames in all pass the tween's 1 s end, so a completion that still ran would be seen.
  w.Ticks(60);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(completed);
}

TEST(EngineTween, TransformShortcuts) {
  TestWorld w;
  GameObject* g = GameObject::Create("t");
  Transform* t = g->transform();
  // From 350 to 10 degrees is 20 degrees through 0, so halfway is 0. The long way back would pass
  // 180 instead.
  t->SetLocalEulerAngles({0, 350, 0});
  LocalRotate(t, {0, 10, 0}, 0.5f).SetEase(Ease::Linear);  // the short way: through 0
  GameObject* ui = GameObject::CreateUI("ui");
  RectTransform* rt = ui->rectTransform();
  // The last argument rounds to whole units: 10.4 ends at exactly 10, which is why the check below
  // uses equality.
  AnchorPos(rt, {10.4f, -3}, 0.5f, true);
  Width(rt, 300, 0.5f);
  w.Ticks(15);
  EXPECT_NEAR(t->localEulerAngles().y, 0.0f, 1e-3f) << t->localEulerAngles().y;
  w.Ticks(15);
  EXPECT_NEAR(t->localEulerAngles().y, 10.0f, 1e-3f);
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{10, -3}));
  EXPECT_FLOAT_EQ(rt->rect().width, 300);
}

TEST(EngineTween, ShakeIsReproducibleAndEndsWhereItBegan) {
  std::vector<float> first;
  // Each run has its own world, so the second must repeat the first exactly, float for float.
  // Randomness carried over from run to run would break this.
  for (int run = 0; run < 2; ++run) {
    TestWorld w;
    GameObject* g = GameObject::Create("s");
    // A base away from zero tells a return to the starting position apart from a reset to the
    // origin.
    g->transform()->SetLocalPosition({5, 5, 0});
    ShakePosition(g->transform(), 0.5f, 2.0f);
    std::vector<float> xs;
    float max_off = 0;
    // 30 frames cover the whole 0.5 s, so the position checked afterwards is the final one.
    for (int i = 0; i < 30; ++i) {
      w.Tick();
      xs.push_back(g->transform()->localPosition().x);
      max_off = std::max(max_off, Vector3::Distance(g->transform()->localPosition(), {5, 5, 0}));
    }
    EXPECT_EQ(g->transform()->localPosition(), (Vector3{5, 5, 0}));
    // Shows that the object really moved; a shake that did nothing would pass the other checks.
    EXPECT_GT(max_off, 0.5f);
    // With up to 2 units on each of three axes the longest offset is 2 * sqrt(3), about 3.46.
    EXPECT_LE(max_off, 2.0f * std::sqrt(3.0f));
    if (run == 0)
      first = xs;
    else
      EXPECT_EQ(xs, first);
  }
}

TEST(EngineTween, PathMovesAtConstantSpeedThroughItsPoints) {
  TestWorld w;
  GameObject* g = GameObject::Create("p");
  // The object's own position (0, 0, 0) is the start of the path, so the legs are 1 and 3 units
  // long. Equal time per leg instead of per unit would reach the corner after 30 frames, not 15.
  LocalPath(g->transform(), {{1, 0, 0}, {1, 3, 0}}, 1.0f).SetEase(Ease::Linear);
  w.Ticks(15);  // a quarter of the 4-unit path: 1 unit, the first corner
  EXPECT_NEAR(g->transform()->localPosition().x, 1.0f, 1e-4);
  EXPECT_NEAR(g->transform()->localPosition().y, 0.0f, 1e-4);
  w.Ticks(45);
  EXPECT_NEAR(g->transform()->localPosition().y, 3.0f, 1e-5);
  // A cubic Bezier segment ends at its waypoint.
  LocalPath(g->transform(), {{0, 0, 0}, {1, 3, 0}, {0, 1, 0}}, 0.5f, PathType::CubicBezier);
  // The path starts from (1, 3, 0), where the first one ended. The list gives the waypoint first
  // and its two control points after it, so the end is (0, 0, 0). 31 ticks are one more than 0.5 s
  // needs.
  w.Ticks(31);
  EXPECT_NEAR(Vector3::Distance(g->transform()->localPosition(), {0, 0, 0}), 0.0f, 1e-5);
}

TEST(EngineTween, RotationModesLookAtAndAlpha) {
  TestWorld w;
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b")->transform();
  // Taken the short way, 720 degrees would be no movement at all; this mode keeps the full turns.
  LocalRotate(a, {0, 720, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);  // two full turns
  // The object sits at the origin, so looking at (10, 0, 0) ends with forward along +x.
  LookAt(b, {10, 0, 0}, 0.5f);
  Color c{0.2f, 0.4f, 0.6f, 1};
  ToAlpha([&] { return c; }, [&](Color v) { c = v; }, 0.0f, 0.5f).SetEase(Ease::Linear);
  w.Ticks(15);
  EXPECT_NEAR(a->localEulerAngles().y, 180.0f, 1e-2f);  // a quarter of 720
  EXPECT_NEAR(c.a, 0.5f, 1e-5);
  // The setter writes a whole colour. Had the tween kept the colour from its start, red would fall
  // back to 0.2 at the next step.
  c.r = 0.9f;  // the colour channels are read afresh at every step
  w.Ticks(15);
  EXPECT_NEAR(Vector3::Distance(b->forward(), {1, 0, 0}), 0.0f, 1e-4);
  EXPECT_EQ(c.a, 0.0f);
  EXPECT_FLOAT_EQ(c.r, 0.9f);
  EXPECT_FLOAT_EQ(c.g, 0.4f);
}

TEST(EngineTween, RewindAndGotoBackRestoreEarlierValues) {
  TestWorld w;
  float v = 0;
  Tween t = To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
  w.Ticks(30);
  // Steps back from 0.5 to 0.25, so earlier values must be computed again from the stored start.
  t.Goto(0.25f);
  EXPECT_NEAR(v, 0.25f, 1e-6);
  // Goto leaves the tween paused even though it was playing.
  EXPECT_TRUE(t.IsPlaying() == false);
  t.Rewind();
  EXPECT_EQ(v, 0.0f);
  w.Ticks(10);
  EXPECT_EQ(v, 0.0f);  // rewound tweens wait paused
}

// ---- sequences ---------------------------------------------------------------------------------

struct SeqCase {
  float time_scale;
  // Events with the frames they fall in at this time scale.
  std::vector<std::string> expect;
};

// On the timeline a runs from 0 to 0.5 s, the callback sits at 0.5, b runs from 0.5 to 0.75 and
// the inserted callback sits at 0.3. At scale 2 a frame covers 1/30 s, so the end at 0.75 s is
// 22.5 frames and falls in frame 23. Events that share a frame must still keep their timeline
// order: a completes, then the callback, then b starts.
TEST(EngineTweenSequence, AppendJoinInsertFireInTheirFrames) {
  const SeqCase cases[] = {
      {1, {"seq-start@1", "a-start@1", "insert@18", "a-complete@30", "cb@30", "b-start@30", "b-complete@45", "seq-complete@45"}},
      {2, {"seq-start@1", "a-start@1", "insert@9", "a-complete@15", "cb@15", "b-start@15", "b-complete@23", "seq-complete@23"}},
  };
  for (const auto& c : cases) {
    // A new world for each case, so that both expectations count frames from 1.
    TestWorld w;
    Time::SetTimeScale(c.time_scale);
    Trace tr;
    float a = 0, b = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(
         To([&] { return a; }, [&](float x) { a = x; }, 1.0f, 0.5f).OnStart(tr.Mark("a-start")).OnComplete(tr.Mark("a-complete")))
        .AppendCallback(tr.Mark("cb"))
        // joins the callback, the element placed last: starts at 0.5 s
        .Join(To([&] { return b; }, [&](float x) { b = x; }, 1.0f, 0.25f)
                  .OnStart(tr.Mark("b-start"))
                  .OnComplete(tr.Mark("b-complete")))
        .InsertCallback(0.3f, tr.Mark("insert"))
        .OnStart(tr.Mark("seq-start"))
        .OnComplete(tr.Mark("seq-complete"));
    // 0.5 + 0.25: the callback has no length, and the insert at 0.3 s lies inside the timeline.
    EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
    w.Ticks(60);
    EXPECT_EQ(tr.lines, c.expect) << "time scale " << c.time_scale;
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    Time::SetTimeScale(1);
  }
}

TEST(EngineTweenSequence, JoinWithNothingPlacedStartsAtZeroAndPrependShifts) {
  TestWorld w;
  Trace tr;
  Sequence s = Tweens::NewSequence();
  // The join lands at 0, then the 0.5 s prepend pushes it to 0.5, which is frame 30. The interval
  // goes on from its end at 0.75 to 1.0, where the last callback runs in frame 60.
  s.Join(FromTo(
             0, 1, [](float) {}, 0.25f)
             .OnStart(tr.Mark("joined")))
      .Prepend(FromTo(
                   0, 1, [](float) {}, 0.5f)
                   .OnStart(tr.Mark("prepended")))
      .AppendInterval(0.25f)
      .AppendCallback(tr.Mark("end"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  w.Ticks(60);
  EXPECT_EQ(tr.lines, (std::vector<std::string>{"prepended@1", "joined@30", "end@60"}));
}

TEST(EngineTweenSequence, NestedSequenceIgnoresStepsAddedAfterNesting) {
  TestWorld w;
  Trace tr;
  Sequence whole = Tweens::NewSequence();
  Sequence inner = Tweens::NewSequence();
  inner.AppendInterval(0.25f).AppendCallback(tr.Mark("inner-before"));
  // From here the inner sequence is closed: its length is fixed at 0.25 s inside the whole.
  whole.Append(inner);
  inner.AppendCallback(tr.Mark("inner-after"));  // ignored: the inner sequence is nested
  inner.AppendInterval(5);
  EXPECT_FALSE(inner.IsOpen());
  whole.AppendCallback(tr.Mark("whole-end"));
  // The ignored 5 s interval would show up in this length.
  EXPECT_FLOAT_EQ(whole.Duration(), 0.25f);
  w.Ticks(30);
  EXPECT_EQ(tr.lines, (std::vector<std::string>{"inner-before@15", "whole-end@15"}));
  // Steps added from a start hook while the whole plays are ignored as well.
  Sequence whole2 = Tweens::NewSequence();
  Sequence track = Tweens::NewSequence();
  Sequence protect = Tweens::NewSequence();
  // The hook runs when track starts; by then protect has already been nested, so the added step is
  // dropped.
  track.AppendInterval(0.1f).OnStart([&] { protect.AppendCallback(tr.Mark("step-in")); });
  protect.AppendInterval(0.2f).AppendCallback(tr.Mark("protect-end"));
  whole2.Append(track).Join(protect);
  w.Ticks(15);
  // whole2 is made after frame 30, and 0.2 s is 12 frames, which gives 42.
  EXPECT_EQ(tr.lines.back(), "protect-end@42");
  // A started top-level sequence takes no steps either.
  Sequence late = Tweens::NewSequence();
  late.AppendInterval(0.5f);
  // One frame starts the sequence, and that alone closes it to new steps.
  w.Tick();
  late.AppendCallback(tr.Mark("late"));
  w.Ticks(60);
  // inner-before, whole-end and protect-end; none of the steps added too late has run.
  EXPECT_EQ(tr.lines.size(), 3u);
}

TEST(EngineTweenSequence, CallbackAtZeroRunsAtTheStartAndZeroLengthRunsAtOnce) {
  TestWorld w;
  float alpha = 0.5f;
  Trace tr;
  // A fade whose time is 0: both callbacks run, the alpha ends at 1.
  Sequence s = Tweens::NewSequence();
  // All five steps sit at time 0 and run in the order they were added. The alpha goes from 0.5 to
  // 0 and then to 1, so ending at 1 also shows that the second fade ran after the first.
  s.InsertCallback(0, tr.Mark("zero"))
      .Append(To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0))
      .AppendCallback(tr.Mark("middle"))
      .Append(To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0))
      .AppendCallback(tr.Mark("done"));
  w.Tick();
  EXPECT_EQ(tr.lines, (std::vector<std::string>{"zero@1", "middle@1", "done@1"}));
  EXPECT_EQ(alpha, 1.0f);
}

TEST(EngineTweenSequence, RestartLoopsRewindTheirTweensEachRound) {
  TestWorld w;
  GameObject* g = GameObject::Create("light");
  float alpha = 1;
  int rounds = 0;
  Sequence s = Tweens::NewSequence();
  // The scale step sets the round's length of 1 s; the fade ends halfway and must hold its end
  // value until the round is over.
  s.Insert(0, Scale(g->transform(), 1.2f, 1.0f).SetEase(Ease::Linear))
      .Insert(0, To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.5f).SetEase(Ease::Linear))
      .SetLoops(-1)
      .OnStepComplete([&] { ++rounds; });
  w.Ticks(45);
  EXPECT_EQ(alpha, 0.0f);
  // 45 of 60 frames: 1 + 0.2 * 0.75 = 1.15.
  EXPECT_NEAR(g->transform()->localScale().x, 1.15f, 1e-5);
  // Reaches frame 60, the exact end of a round. The step is counted and both values are already
  // back at their starts in that same frame.
  w.Ticks(15);
  EXPECT_EQ(rounds, 1);
  EXPECT_NEAR(g->transform()->localScale().x, 1.0f, 1e-5);  // rewound for the next round
  EXPECT_NEAR(alpha, 1.0f, 1e-5);
  w.Ticks(30);
  // Halfway through the second round: 1 + 0.2 * 0.5 = 1.1. Scaling on from the end of the first
  // round would give a larger value.
  EXPECT_NEAR(g->transform()->localScale().x, 1.1f, 1e-5);
  EXPECT_EQ(alpha, 0.0f);
}

TEST(EngineTweenSequence, YoyoSequenceRunsBackwards) {
  TestWorld w;
  float v = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
  w.Ticks(45);
  // The forward leg ends at frame 30; 15 frames back from 1 leave 0.5.
  EXPECT_NEAR(v, 0.5f, 1e-5);
  w.Ticks(15);
  // The second leg ends at the start value, and the sequence then completes and is auto-killed.
  EXPECT_NEAR(v, 0.0f, 1e-6);
  EXPECT_FALSE(s.IsActive());
}

TEST(EngineTweenSequence, KillingASequenceKillsItsSteps) {
  TestWorld w;
  float v = 0;
  Tween inner = To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
  Sequence s = Tweens::NewSequence();
  s.Append(inner);
  inner.Kill();  // a nested tween is driven by its sequence only
  EXPECT_TRUE(inner.IsActive());
  w.Ticks(10);
  // Killing with completion carries the nested tween to its end as well, from 10 of its 60 frames
  // to 1.
  s.Kill(true);
  EXPECT_EQ(v, 1.0f);
  EXPECT_FALSE(inner.IsActive());
}

// By end time the steps are "a" at 1.0 s, "cb" at 1.2, "i" and the nested "n" at 1.5 and "long" at
// 2.0. Completions follow these times, not the order of insertion, and the sequence's own
// callbacks come last.
TEST(EngineTweenSequence, SkippingToTheEndRunsEveryUnfinishedStepsCompletionInTimelineOrder) {
  struct Case {
    const char* how;
    int ticks_first;  // frames played before the skip
    // Handed to Complete and unused for Kill. It decides whether the inserted "cb" runs; the
    // steps' own completions run either way.
    bool with_callbacks;
    std::vector<std::string> expect;
  } cases[] = {
      {"complete", 30, false, {"a", "i", "n", "long", "seq", "seq-kill"}},  // completing auto-kills
      {"complete", 30, true, {"a", "cb", "i", "n", "long", "seq", "seq-kill"}},
      {"kill", 30, false, {"a", "i", "n", "long", "seq", "seq-kill"}},
      // "a" completed while playing and does not run again.
      {"kill", 66, false, {"a", "i", "n", "long", "seq", "seq-kill"}},
      {"complete", 0, false, {"a", "i", "n", "long", "seq", "seq-kill"}},
  };
  for (const auto& c : cases) {
    TestWorld w;
    std::vector<std::string> seen;
    // Records no frame number: the skip happens between frames, so order is what counts.
    auto mark = [&](std::string what) { return [&seen, what] { seen.push_back(what); }; };
    float a = 0, i = 0, l = 0;
    Sequence inner = Tweens::NewSequence();
    // The tween ends together with its sequence, and "i" must come before "n".
    inner.Append(To([&] { return i; }, [&](float x) { i = x; }, 1.0f, 0.5f).OnComplete(mark("i"))).OnComplete(mark("n"));
    Sequence s = Tweens::NewSequence();
    // The long step starts first but ends last; the nested sequence ends at 1.5 s, its tween with it.
    s.Insert(0, To([&] { return l; }, [&](float x) { l = x; }, 1.0f, 2.0f).OnComplete(mark("long")))
        .Insert(0.0f, To([&] { return a; }, [&](float x) { a = x; }, 1.0f, 1.0f).OnComplete(mark("a")))
        .Insert(1.0f, inner)
        .InsertCallback(1.2f, mark("cb"))
        .OnComplete(mark("seq"))
        .OnKill(mark("seq-kill"));
    // With 0 frames the skip meets a sequence that has not started, and the same completions must
    // run.
    w.Ticks(c.ticks_first);
    // 66 frames are 1.1 s: "a" ended at 1.0 and "cb" at 1.2 is still to come.
    if (c.ticks_first > 60) {
      ASSERT_EQ(seen, (std::vector<std::string>{"a"}));
    }
    if (std::string(c.how) == "complete")
      s.Complete(c.with_callbacks);
    else
      s.Kill(true);
    EXPECT_EQ(seen, c.expect) << c.how << " after " << c.ticks_first << " frames";
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(i, 1.0f);
    EXPECT_EQ(l, 1.0f);
    EXPECT_FALSE(s.IsActive());
    w.Ticks(5);  // nothing runs twice afterwards
    EXPECT_EQ(seen, c.expect);
  }
}

TEST(EngineTweenSequence, NestedDelaysCountAndNestedSequencesKeepTheirPlace) {
  TestWorld w;
  Trace tr;
  Sequence inner = Tweens::NewSequence();
  inner.AppendInterval(0.25f).AppendCallback(tr.Mark("inner"));
  Sequence s = Tweens::NewSequence();
  s.Append(FromTo(
               0, 1, [](float) {}, 0.25f)
               .SetDelay(0.25f)
               .OnStart(tr.Mark("delayed")))
      .Append(inner)
      .Join(FromTo(
                0, 1, [](float) {}, 0.1f)
                .SetLoops(-1)
                .OnStepComplete(tr.Mark("once")))
      .PrependInterval(0.25f);
  // 0.25 prepended, 0.25 delay, 0.25 for the tween and 0.25 for the inner sequence. The joined
  // tween starts with the inner one at 0.75 and ends at 0.85 s, which is frame 51.
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  w.Ticks(60);
  // Delay 0.25 after the prepended 0.25: starts at 0.5; the inner sequence runs 0.75 to 1.0; an
  // endless loop count inside a sequence plays once.
  EXPECT_EQ(tr.lines, (std::vector<std::string>{"delayed@30", "once@51", "inner@60"}));
}

Steps WaitTween(Tween t, Trace& tr) {
  // A named local lives in the coroutine's frame, so it is still there while the coroutine is
  // suspended on it.
  auto completion = t.WaitForCompletion();
  co_yield completion;
  // Runs after the wait, so it records the frame of resumption. `tr` is a reference and must
  // outlive the coroutine.
  tr.lines.push_back("resumed@" + std::to_string(Time::frameCount()));
}

TEST(EngineTweenSequence, StepSequenceWaitsForCompletion) {
  TestWorld w;
  Trace tr;
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  float v = 0;
  Tween t = To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f).OnComplete(tr.Mark("complete"));
  host->StartCoroutine(WaitTween(t, tr));
  w.Ticks(20);
  // The tween completes in the Update phase; the sequence resumes in the same frame.
  EXPECT_EQ(tr.lines, (std::vector<std::string>{"complete@15", "resumed@15"}));
  // A killed tween also ends the wait.
  Tween k = To([&] { return v; }, [&](float x) { v = x; }, 0.0f, 5.0f).SetAutoPlay(false);
  host->StartCoroutine(WaitTween(k, tr));
  w.Ticks(2);
  // The tween is not playing, so nothing but this kill can end the wait. It falls after frame 22,
  // and the coroutine goes on in the next one, 23.
  k.Kill();
  w.Tick();
  EXPECT_EQ(tr.lines.back(), "resumed@23");
}

}  // namespace
}  // namespace engine::tween
