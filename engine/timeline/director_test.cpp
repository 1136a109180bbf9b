/*
 * Drives a PlayableDirector through timelines written as JSON and checks which behaviour hooks
 * run, in what order and on which frame. The helpers build the text; the clips read from it create
 * Recorder behaviours, whose hooks pass through Note into the list g_calls points at, and the
 * fixture's Seen, First and Count query that list. Time advances either by world ticks or, in
 * manual mode, by SetTime followed by Evaluate. Play already evaluates once, so many tests clear
 * the list after it to look at later calls alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/time.h"
#include "engine/timeline/builtin_tracks.h"
#include "engine/timeline/playable_director.h"
#include "engine/ui/ui_query.h"

namespace engine {
namespace {

// ---- fixtures ----------------------------------------------------------------------------------

struct Call {
  // Frame numbers come from the engine's running count, so tests compare them relative to the
  // frame on which they called Play.
  int64_t frame;
  std::string label;
  std::string hook;
  double local;
  float weight;
  bool graphPlaying;
};
// Null outside a test's body. The fixture declares calls after world, so calls is destroyed first;
// a destroy hook run while the world is torn down would otherwise write into a dead vector.
std::vector<Call>* g_calls = nullptr;
std::function<void(const std::string& label, const std::string& hook)> g_on_hook;

void Note(Playable p, const std::string& label, const std::string& hook, float w) {
  // Recorded before g_on_hook runs: the callback may stop or destroy the director and its graph
  // with it, and p has to be read while it still exists.
  if (g_calls) g_calls->push_back({Time::frameCount(), label, hook, p.GetTime(), w, p.GetGraph().IsPlaying()});
  if (g_on_hook) g_on_hook(label, hook);
}

// Records every hook it gets.
struct Recorder : PlayableBehaviour {
  std::string label;
  Object* target = nullptr;
  Object* playerData = nullptr;
  void OnGraphStart(Playable p) override { Note(p, label, "start", 0); }
  void OnGraphStop(Playable p) override { Note(p, label, "stop", 0); }
  void OnPlayableDestroy(Playable p) override { Note(p, label, "destroy", 0); }
  void OnBehaviourPlay(Playable p, const FrameData& f) override { Note(p, label, "play", f.weight); }
  void OnBehaviourPause(Playable p, const FrameData& f) override { Note(p, label, "pause", f.weight); }
  void ProcessFrame(Playable p, const FrameData& f, Object* data) override {
    // Kept so that a test can check which bound object reached the clip through its track's
    // output.
    playerData = data;
    Note(p, label, "frame", f.weight);
  }
};

struct ReferencedThing {
  std::string id;
};

// A custom clip: a label, an exposed reference and an asset reference.
struct TestClip : PlayableAsset {
  std::string label;
  ExposedReference<GameObject> target;
  AssetReference<ReferencedThing> thing;
  Playable CreatePlayable(PlayableGraph graph, GameObject*) override {
    auto p = ScriptPlayable<Recorder>::Create(graph);
    // A resolved asset shows in the label: clip "A" with the thing "steel" records as "A+steel".
    // The calls alone then tell whether the reference was filled in before the playable was made.
    p.GetBehaviour()->label = thing.asset ? label + "+" + thing.asset->id : label;
    p.GetBehaviour()->target = target.Resolve(graph.GetResolver());
    return p;
  }
  ENGINE_RECORD(TestClip, label, target, thing)
};
// The same with blending (ease ramps count).
struct BlendClip : TestClip {
  // The fields are read through the record inherited from TestClip; this capability is what lets
  // the ease ramps reach the frame weight.
  ClipCaps clipCaps() const override { return ClipCaps::Blending; }
};
struct TestTrack : TrackAsset {};

// Runs during static initialisation, so the names are registered before any test parses a
// timeline. Parsing is where a type name is looked up.
const bool kTypes = [] {
  TimelineTypes::RegisterTrack<TestTrack>("TestTrack");
  TimelineTypes::RegisterClip<TestClip>("TestClip");
  TimelineTypes::RegisterClip<BlendClip>("BlendClip");
  return true;
}();

std::string ClipJson(const std::string& label, double start, double duration, const std::string& extra = {},
                     const std::string& type = "TestClip") {
  // The text is cut at 511 characters, so label and extra have to stay short. extra is pasted
  // after displayName and must bring its own leading comma. %.17g writes enough digits for a
  // double to read back unchanged, which keeps boundaries such as 0.1 exact.
  char buf[512];
  std::snprintf(buf, sizeof buf, R"({"start":%.17g,"duration":%.17g,"displayName":"%s"%s,"asset":{"type":"%s","label":"%s"}})",
                start, duration, label.c_str(), extra.c_str(), type.c_str(), label.c_str());
  return buf;
}
std::string Track(const std::string& name, const std::vector<std::string>& clips, const std::string& type = "TestTrack") {
  std::string s = R"({"type":")" + type + R"(","name":")" + name + R"(","clips":[)";
  for (size_t i = 0; i < clips.size(); ++i) s += (i ? "," : "") + clips[i];
  return s + "]}";
}
std::shared_ptr<TimelineAsset> Timeline(const std::vector<std::string>& tracks, const std::string& extra = {}) {
  // extra lands after the name and before the tracks, so it too starts with a comma.
  std::string s = R"({"format":"ludra-timeline","version":1,"name":"tl")" + extra + R"(,"tracks":[)";
  for (size_t i = 0; i < tracks.size(); ++i) s += (i ? "," : "") + tracks[i];
  std::string error;
  auto t = TimelineAsset::FromJson(s + "]}", &error);
  EXPECT_TRUE(t) << error;
  return t;
}

class EngineTimelineDirector : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)kTypes;
    g_calls = &calls;
    go = GameObject::Create("Cut");
    director = go->AddComponent<PlayableDirector>();
  }
  void TearDown() override {
    g_calls = nullptr;
    g_on_hook = nullptr;
  }
  // "label:hook" of the calls, optionally only those of one hook.
  std::vector<std::string> Seen(const std::string& hook = {}) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (hook.empty() || c.hook == hook) out.push_back(c.label + ":" + c.hook);
    return out;
  }
  // The pointer leads into calls: a hook recorded later may reallocate the vector and clear()
  // empties it, so use the result before advancing or clearing.
  const Call* First(const std::string& label, const std::string& hook) const {
    for (const auto& c : calls)
      if (c.label == label && c.hook == hook) return &c;
    return nullptr;
  }
  int Count(const std::string& label, const std::string& hook) const {
    int n = 0;
    for (const auto& c : calls) n += c.label == label && c.hook == hook;
    return n;
  }
  TestWorld world;
  std::vector<Call> calls;
  GameObject* go = nullptr;
  PlayableDirector* director = nullptr;
};

// ---- entering and leaving ----------------------------------------------------------------------

TEST_F(EngineTimelineDirector, ClipsEnterAndLeaveOnTheFrameTheirBoundaryIsReached) {
  struct Case {
    double dt;
    float timeScale;
    int64_t enter, leave;  // frames counted from the play
  } cases[] = {
      {1.0 / 60, 1, 6, 12},  // 0.1 s and 0.2 s at 60 fps
      {1.0 / 30, 1, 3, 6},   // at 30 fps
      {1.0 / 60, 2, 3, 6},   // time scale 2 at 60 fps
      {0.1, 1, 1, 2},        // float deltas that land a hair short still count
  };
  for (const auto& c : cases) {
    calls.clear();
    Time::SetTimeScale(c.timeScale);
    // The "end" clip stretches the timeline to 1.0, so A's leave at 0.2 is a boundary inside it
    // and not the end of playback.
    director->Play(Timeline({Track("T", {ClipJson("A", 0.1, 0.1), ClipJson("end", 0.9, 0.1)})}));
    const int64_t f0 = Time::frameCount();
    world.Ticks(20, c.dt);
    const Call* play = First("A", "play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->frame - f0, c.enter) << c.dt << " x" << c.timeScale;
    // The leave after the start-up pause.
    int64_t leave = -1;
    // The start-up pause is recorded on frame f0 itself, during Play, and k.frame > f0 leaves it
    // out. The loop keeps the last match, so a second leave later in the run would show up as a
    // wrong number.
    for (const auto& k : calls)
      if (k.label == "A" && k.hook == "pause" && k.frame > f0) leave = k.frame - f0;
    EXPECT_EQ(leave, c.leave) << c.dt << " x" << c.timeScale;
    director->Stop();
  }
  Time::SetTimeScale(1);
}

TEST_F(EngineTimelineDirector, BoundaryWithinAMicrosecondCountsAsReachedWhenSteppedByHand) {
  // Manual mode keeps the director from advancing itself, so the times it sees are exactly the
  // accumulated sums below.
  director->SetTimeUpdateMode(DirectorUpdateMode::Manual);
  director->Play(Timeline({Track("T", {ClipJson("A", 0.8, 0.2), ClipJson("B", 1.0, 1.0)})}));
  double t = 0;
  for (int i = 0; i < 10; ++i) {
    t += 0.1;  // 0.7 + 0.1 is 0.7999999999999999, ten steps 0.9999999999999999
    // SetTime alone runs no hooks here; Evaluate is what compares the new time with the clip
    // bounds. At i == 7 the sum is about 1e-16 short of 0.8, far inside the microsecond tolerance,
    // so A has to be entered already.
    director->SetTime(t);
    director->Evaluate();
    if (i == 7) {
      EXPECT_EQ(Count("A", "play"), 1) << "entered at 0.8 (not one step late)";
    }
  }
  EXPECT_EQ(Count("A", "pause"), 2) << "start-up pause, then the leave at 1.0";
  EXPECT_EQ(Count("B", "play"), 1);
}

TEST_F(EngineTimelineDirector, PlayStartsUpWithPausesThenPlaysThenFrames) {
  director->Play(Timeline({Track("T", {ClipJson("A", 0, 1), ClipJson("B", 1, 1)}), Track("U", {ClipJson("C", 0, 2)})}));
  // At time 0 the windows of A (0 to 1) and C (0 to 2) are open and B's (1 to 2) is not. The order
  // runs by phase across both tracks: starts for the three clips, the pause of the inactive one,
  // plays of the active ones, then their first frames.
  EXPECT_EQ(Seen(),
            (std::vector<std::string>{"A:start", "B:start", "C:start", "B:pause", "A:play", "C:play", "A:frame", "C:frame"}));
  const Call* startup = First("B", "pause");
  EXPECT_EQ(startup->local, 0);
  EXPECT_EQ(startup->weight, 0);
  EXPECT_TRUE(startup->graphPlaying);
  EXPECT_EQ(director->state(), DirectorState::Playing);
}

TEST_F(EngineTimelineDirector, LocalTimesAndWeightsFollowClipInScaleAndEaseRamps) {
  // start 1, duration 2, clip-in 0.25, time scale 2, ease in 0.5, ease out 1.
  const std::string extra = R"(,"clipIn":0.25,"timeScale":2,"easeIn":0.5,"easeOut":1)";
  // Local time is clipIn + (t - start) * timeScale: at t = 2.5 that is 0.25 + 1.5 * 2 = 3.25. The
  // weight rises over the first 0.5 s and falls over the last 1 s: at 1.25 it is 0.25 / 0.5 = 0.5,
  // and at 2.9 it is (3 - 2.9) / 1 = 0.1. Ease lengths are in timeline time, not scaled by the
  // clip.
  director->SetTimeUpdateMode(DirectorUpdateMode::Manual);
  // P has the same timing and ramps as B but is a TestClip without the blending capability, so its
  // weight must stay 1 where B's is partial.
  director->Play(Timeline({Track("T", {ClipJson("B", 1, 2, extra, "BlendClip"), ClipJson("P", 1, 2, extra)})}));
  struct Case {
    double t, local;
    float blend;
  } cases[] = {{1.0, 0.25, 0}, {1.25, 0.75, 0.5}, {1.5, 1.25, 1}, {2.0, 2.25, 1}, {2.5, 3.25, 0.5}, {2.9, 4.05, 0.1f}};
  for (const auto& c : cases) {
    calls.clear();
    director->SetTime(c.t);
    director->Evaluate();
    ASSERT_EQ(Count("B", "frame"), 1) << c.t;
    EXPECT_NEAR(First("B", "frame")->local, c.local, 1e-9) << c.t;
    EXPECT_NEAR(First("B", "frame")->weight, c.blend, 1e-6) << c.t;
    EXPECT_EQ(First("P", "frame")->weight, 1) << "custom clips do not blend";
  }
}

TEST_F(EngineTimelineDirector, LongFrameEntersAPassedClipOnceWhileAHandSetTimeSkipsIt) {
  director->SetTimeUpdateMode(DirectorUpdateMode::UnscaledGameTime);  // the long frame is not capped
  director->Play(Timeline({Track("T", {ClipJson("short", 0.1, 0.05), ClipJson("end", 2, 1)})}));
  calls.clear();
  // One step from 0 to 0.5 covers the whole window from 0.1 to 0.15. The clip still gets its play,
  // a single frame at local time 0.05, which is its full length, and its pause within this tick.
  world.Tick(0.5);
  EXPECT_EQ(Seen(), (std::vector<std::string>{"short:play", "short:frame", "short:pause"}));
  EXPECT_NEAR(First("short", "frame")->local, 0.05, 1e-9) << "processed once at its end";
  EXPECT_EQ(First("short", "pause")->weight, 0);

  director->Stop();
  director->Play();
  calls.clear();
  // The same jump from 0 to 0.5, now made by SetTime: the tick that follows starts from 0.5, so
  // the passed window is not entered.
  director->SetTime(0.5);
  world.Tick(1.0 / 60);
  EXPECT_EQ(Count("short", "play"), 0) << "a time set by hand jumps";
}

// ---- wrap modes, speed, update modes -------------------------------------------------------------

TEST_F(EngineTimelineDirector, WrapModesHoldLoopAndNone) {
  struct Case {
    DirectorWrapMode wrap;
    std::vector<double> times;
    DirectorState end_state;
    int plays, stops;
  } cases[] = {
      {DirectorWrapMode::Hold, {0.25, 0.5, 0.75, 1.0, 1.0}, DirectorState::Playing, 1, 0},
      {DirectorWrapMode::Loop, {0.25, 0.5, 0.75, 0.0, 0.25}, DirectorState::Playing, 2, 0},
      {DirectorWrapMode::None, {0.25, 0.5, 0.75, 0.0, 0.0}, DirectorState::Stopped, 1, 1},
  };
  for (const auto& c : cases) {
    calls.clear();
    int stops = 0;
    // The callback refers to this iteration's counter, so it is removed below before the counter
    // goes out of scope, and also before the closing Stop, which is not part of the case.
    const int id = director->stopped.Add([&](PlayableDirector&) { ++stops; });
    director->Play(Timeline({Track("T", {ClipJson("A", 0, 1)})}), c.wrap);
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
      // Steps of 0.25 are exact in binary, which allows the recorded times to be compared with ==.
      // The fourth step reaches the duration of 1: Hold stays there, Loop wraps to 0 and enters A
      // again, and None stops and rewinds to 0.
      world.Tick(0.25);
      times.push_back(director->time());
    }
    EXPECT_EQ(times, c.times) << static_cast<int>(c.wrap);
    EXPECT_EQ(director->state(), c.end_state);
    EXPECT_EQ(Count("A", "play"), c.plays);
    EXPECT_EQ(stops, c.stops);
    director->stopped.Remove(id);
    director->Stop();
  }
}

TEST_F(EngineTimelineDirector, RootSpeedAndUnscaledTime) {
  struct Case {
    double speed;
    DirectorUpdateMode mode;
    float timeScale;
    double expect;
  } cases[] = {
      {2, DirectorUpdateMode::GameTime, 1, 2.0}, {0.5, DirectorUpdateMode::GameTime, 1, 0.5},
      {1, DirectorUpdateMode::GameTime, 0, 0},   {1, DirectorUpdateMode::UnscaledGameTime, 0, 1.0},
      {1, DirectorUpdateMode::Manual, 1, 0},
  };
  for (const auto& c : cases) {
    director->SetTimeUpdateMode(c.mode);
    director->Play(Timeline({Track("T", {ClipJson("A", 0, 10)})}));
    // Play builds the graph, so the root playable can take a speed just after it, and a new Play
    // needs the speed set again.
    director->playableGraph().GetRootPlayable(0).SetSpeed(c.speed);
    Time::SetTimeScale(c.timeScale);
    // Four ticks of 0.25 make one second of real time, so the expected value is the speed itself
    // for game time, 0 when the time scale is 0, and 1 when unscaled time ignores that scale.
    world.Ticks(4, 0.25);
    EXPECT_DOUBLE_EQ(director->time(), c.expect) << c.speed << " " << static_cast<int>(c.mode);
    EXPECT_TRUE(director->playableGraph().IsPlaying()) << "a manual director's graph plays too";
    Time::SetTimeScale(1);
    director->Stop();
  }
}

// Between boundaries an advance may take the active clips as they were; every frame must still
// agree with the clip windows, across speed changes and running backwards.
TEST_F(EngineTimelineDirector, ActiveClipsMatchTheirWindowsEveryFrameAtAnySpeed) {
  struct Window {
    const char* name;
    double start, end;
  } windows[] = {{"A", 0.5, 1.0}, {"B", 1.0, 1.5}, {"C", 1.2, 1.3}, {"D", 2.5, 3.0}};
  std::vector<std::string> clips;
  for (const auto& w : windows) clips.push_back(ClipJson(w.name, w.start, w.end - w.start));
  director->Play(Timeline({Track("T", {clips[0], clips[1]}), Track("U", {clips[2], clips[3]})}), DirectorWrapMode::Loop);
  struct Leg {
    double speed;
    int frames;
  } legs[] = {{1, 40}, {2, 30}, {-1, 45}, {0.5, 30}, {3, 60}};
  int frame = 0;
  for (const auto& leg : legs) {
    // The legs carry on from each other's time. At 0.013 s a tick they end near 0.52, then 1.30,
    // back to 0.715, on to 0.91, and the last covers 2.34 more, through D and past the wrap to
    // about 0.25.
    director->playableGraph().GetRootPlayable(0).SetSpeed(leg.speed);
    for (int k = 0; k < leg.frames; ++k, ++frame) {
      world.Tick(0.013);
      const double t = director->time();
      std::string expect, seen;
      // Windows are half open with both ends shifted a microsecond early: at t = 0.9999995 A has
      // left and B is in, so two touching clips are not active together.
      for (const auto& w : windows)
        if (t >= w.start - 1e-6 && t < w.end - 1e-6) expect += w.name;
      for (const auto& c : director->ActiveClips()) seen += c.name;
      ASSERT_EQ(seen, expect) << "frame " << frame << " t=" << t << " speed " << leg.speed;
    }
  }
  // Every clip was met; each enter had its leave or is active now.
  for (const auto& w : windows) EXPECT_GT(Count(w.name, "play"), 0) << w.name;
}

// A forward frame that crosses clip bounds is worked out from the crossed bounds alone, while a
// traced director scans every clip: on random timelines and frame lengths (long frames passing
// whole clips, bounds on the frame grid, reverse and faster speeds, each wrap mode) both must
// make the same calls with the same times and weights.
TEST_F(EngineTimelineDirector, BoundaryFramesMatchTheFullScanOnRandomTimelines) {
  // A fixed seed and integer arithmetic modulo 2^32 make the rounds the same on each run, so a
  // failing round number can be reproduced. The top 24 bits divided by 2^24 give a value from 0 up
  // to but not including 1, which keeps the scaled indexes below within their arrays.
  uint32_t seed = 20261231;
  const auto rnd = [&] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / static_cast<double>(1 << 24);
  };
  const double deltas[] = {1.0 / 60, 1.0 / 30, 0.013, 0.45, 0, 1.0 / 120};
  const double speeds[] = {1, 2, 0.5, -1, 1};
  const DirectorWrapMode wraps[] = {DirectorWrapMode::Hold, DirectorWrapMode::Loop, DirectorWrapMode::None};
  for (int round = 0; round < 80; ++round) {
    std::vector<std::string> tracks;
    const int track_count = 1 + static_cast<int>(rnd() * 4);
    for (int t = 0; t < track_count; ++t) {
      std::vector<std::string> clips;
      // May be 0, so empty tracks take part as well.
      const int clip_count = static_cast<int>(rnd() * 6);
      for (int c = 0; c < clip_count; ++c) {
        // Half the starts on the 1/120 s grid, so bounds land exactly on frames.
        const double start = rnd() < 0.5 ? std::round(rnd() * 360) / 120 : rnd() * 3;
        // One clip in five lasts 0.004 s. That is shorter than the smallest non-zero advance,
        // 1/120 s at half speed or about 0.0042 s, so a frame can pass the whole clip.
        const double duration = rnd() < 0.2 ? 0.004 : 0.01 + rnd() * 1.2;
        std::string extra;
        if (rnd() < 0.3) extra = R"(,"clipIn":0.25,"timeScale":1.5)";
        const bool blend = rnd() < 0.3;
        if (blend) extra += R"(,"easeIn":0.1,"easeOut":0.2)";
        clips.push_back(ClipJson("r" + std::to_string(round) + "t" + std::to_string(t) + "c" + std::to_string(c), start, duration,
                                 extra, blend ? "BlendClip" : "TestClip"));
      }
      tracks.push_back(Track("T" + std::to_string(t), clips));
    }
    auto timeline = Timeline(tracks);
    const DirectorWrapMode wrap = wraps[round % 3];
    std::vector<double> frame_deltas, frame_speeds;
    // The frame lengths and speeds are drawn before either run begins, so both directors are fed
    // the same sequence. A speed of 0 in the list means no change; a new one is set on every 25th
    // frame.
    for (int k = 0; k < 150; ++k) {
      frame_deltas.push_back(deltas[static_cast<size_t>(rnd() * 6)]);
      frame_speeds.push_back(k % 25 == 0 ? speeds[static_cast<size_t>(rnd() * 5)] : 0);
    }
    std::vector<Call> runs[2];
    for (int traced = 0; traced < 2; ++traced) {
      calls.clear();
      GameObject* owner = GameObject::Create("Random");
      auto* d = owner->AddComponent<PlayableDirector>();
      d->SetTraceEnabled(traced == 1);
      const int64_t first_frame = Time::frameCount();
      d->Play(timeline, wrap);
      for (size_t k = 0; k < frame_deltas.size(); ++k) {
        // With DirectorWrapMode::None the director may have stopped by now, and a stopped director
        // has no valid graph to take a speed from.
        if (frame_speeds[k] != 0 && d->state() == DirectorState::Playing)
          d->playableGraph().GetRootPlayable(0).SetSpeed(frame_speeds[k]);
        world.Tick(frame_deltas[k]);
      }
      d->Stop();
      Object::DestroyImmediate(owner);
      // The second run begins later on the engine's frame count, so frames are made relative to
      // the run's own start before the lists are compared.
      for (Call& c : calls) c.frame -= first_frame;
      runs[traced] = calls;
    }
    // Equal sizes are required first, because the loop below indexes both lists with one counter.
    ASSERT_EQ(runs[0].size(), runs[1].size()) << "round " << round;
    for (size_t k = 0; k < runs[0].size(); ++k) {
      const Call &a = runs[0][k], &b = runs[1][k];
      ASSERT_EQ(a.frame, b.frame) << "round " << round << " call " << k;
      ASSERT_EQ(a.label + ":" + a.hook, b.label + ":" + b.hook) << "round " << round << " frame " << a.frame;
      ASSERT_NEAR(a.local, b.local, 1e-9) << a.label << ":" << a.hook << " round " << round << " frame " << a.frame;
      // Weights have to be identical, while local times may differ by rounding up to 1e-9.
      ASSERT_EQ(a.weight, b.weight) << a.label << ":" << a.hook << " round " << round << " frame " << a.frame;
      ASSERT_EQ(a.graphPlaying, b.graphPlaying) << a.label << ":" << a.hook << " round " << round;
    }
  }
}

// The battle direction's clock: steps the timeline by hand on a 0.016 s grid each frame.
class ManualStepper : public MonoBehaviour {
 public:
  PlayableDirector* director = nullptr;
  std::vector<double> evaluated;
  int ends = 0;
  void Update() override {
    if (director->state() != DirectorState::Playing) return;
    const double t0 = director->time();
    const double dt = Time::deltaTime();
    const double d = director->duration();
    // Steps until the timeline reaches this frame's target, and so may evaluate up to one step
    // past it. From 1.0 with a delta of 0.05 it evaluates 1.016, 1.032, 1.048 and, as 1.048 is
    // still below 1.05, 1.064.
    while (t0 + dt > director->time()) {
      const double next = director->time() + 0.016;
      if (next <= d) {
        director->SetTime(next);
        director->Evaluate();
        evaluated.push_back(next);
      } else {
        director->SetTime(d);
        director->Evaluate();
        evaluated.push_back(d);
        // Needed to get out: with a duration of 1.04 and a target of 1.05 the time now stands at
        // 1.04, still below the target, and another round would set the same time again without
        // end.
        break;
      }
    }
    if (director->time() >= d) {
      ++ends;
      director->Stop();
    } else {
      // Puts the time back from the last grid step to the real target, 1.064 to 1.05, without
      // evaluating. The next frame's grid therefore starts from 1.05.
      director->SetTime(t0 + dt);
    }
  }
};

TEST_F(EngineTimelineDirector, ManualSteppingOnTheBattleGrid) {
  struct Case {
    double duration;
    std::vector<double> evaluated;
    double after;
    int ends;
  } cases[] = {
      {3.0, {1.016, 1.032, 1.048, 1.064}, 1.05, 0},
      {1.04, {1.016, 1.032, 1.04}, 0, 1},  // the duration reached inside the frame: evaluated once there
  };
  for (const auto& c : cases) {
    auto* stepper = go->AddComponent<ManualStepper>();
    stepper->director = director;
    director->SetTimeUpdateMode(DirectorUpdateMode::Manual);
    director->Play(Timeline({Track("T", {ClipJson("A", 0, c.duration)})}));
    // Comes after Play, which starts the director from its initial time.
    director->SetTime(1.0);
    world.Tick(0.05);
    ASSERT_EQ(stepper->evaluated.size(), c.evaluated.size());
    for (size_t i = 0; i < c.evaluated.size(); ++i) EXPECT_NEAR(stepper->evaluated[i], c.evaluated[i], 1e-9);
    // The tolerance allows for deltaTime being a float. In the second case the stepper has stopped
    // the director, which rewinds it to the initial time, 0.
    EXPECT_NEAR(director->time(), c.after, 1e-6);
    EXPECT_EQ(stepper->ends, c.ends);
    // Removed at once, or the next case would have two steppers driving the same director.
    Object::DestroyImmediate(stepper);
    director->Stop();
  }
}

// ---- pause, scrub, resume, stop --------------------------------------------------------------------

TEST_F(EngineTimelineDirector, PauseScrubAndResume) {
  int paused = 0, played = 0;
  director->paused.Add([&](PlayableDirector&) { ++paused; });
  director->played.Add([&](PlayableDirector&) { ++played; });
  director->Play(Timeline({Track("T", {ClipJson("A", 0, 0.5), ClipJson("B", 1, 1)})}));
  world.Tick(0.25);
  calls.clear();
  director->Pause();
  // B's window is not open at 0.25, so it gets the graph's stop without a pause of its own.
  EXPECT_EQ(Seen(), (std::vector<std::string>{"A:pause", "A:stop", "B:stop"}));
  world.Ticks(3, 0.25);
  EXPECT_DOUBLE_EQ(director->time(), 0.25) << "a paused director stands";

  calls.clear();
  director->SetTime(1.5);
  director->Evaluate();
  // A had its pause when the director paused and gets another here, because the evaluation finds
  // it has left its window. Evaluating still runs play and frame hooks while the graph is paused,
  // so a behaviour that must tell scrubbing from playback has to ask the graph.
  EXPECT_EQ(Seen(), (std::vector<std::string>{"A:pause", "B:play", "B:frame"}));
  EXPECT_FALSE(First("B", "play")->graphPlaying) << "scrubbed while the graph is paused";

  calls.clear();
  director->Resume();
  // Starts go to both clips, then play goes to B alone, the one active at 1.5. No frame is
  // processed until the next evaluation, and B's play hook runs a second time without a pause
  // since the first.
  EXPECT_EQ(Seen(), (std::vector<std::string>{"A:start", "B:start", "B:play"}));
  EXPECT_TRUE(First("B", "play")->graphPlaying);
  EXPECT_EQ(paused, 1);
  // Resume raises played just as Play does, hence 2.
  EXPECT_EQ(played, 2);
}

TEST_F(EngineTimelineDirector, StopPausesActiveClipsStopsDestroysAndRewinds) {
  director->SetInitialTime(0.5);
  director->stopped.Add([&](PlayableDirector& d) {
    // The event is written into the same list as the hooks, which fixes its place in the order.
    // The last member holds here whether the graph is still valid.
    calls.push_back({0, "director", "stopped", d.time(), 0, d.playableGraph().IsValid()});
  });
  director->Play(Timeline({Track("T", {ClipJson("A", 0, 1), ClipJson("B", 2, 1)})}));
  EXPECT_EQ(First("A", "play")->local, 0.5) << "play starts at the initial time";
  world.Tick(0.25);
  calls.clear();
  director->Stop();
  // Stopping works in phases: the active clip is paused, both clips are stopped, both are
  // destroyed, and then the listeners are told. B was not entered, so it gets no pause.
  EXPECT_EQ(Seen(), (std::vector<std::string>{"A:pause", "A:stop", "B:stop", "A:destroy", "B:destroy", "director:stopped"}));
  EXPECT_EQ(First("A", "pause")->weight, 0);
  // The rewind goes to the initial time, not to 0.
  EXPECT_EQ(director->time(), 0.5);
  EXPECT_FALSE(director->playableGraph().IsValid());
  EXPECT_EQ(director->state(), DirectorState::Stopped);
  calls.clear();
  director->Stop();
  EXPECT_TRUE(calls.empty()) << "stopping a stopped director does nothing";
}

TEST_F(EngineTimelineDirector, HooksMayStopReplayOrDestroyTheirOwnDirector) {
  // A and B both end at 0.5, so A's leave, from which the action runs, falls in a pass that still
  // has B to deal with. C reaches on to 2 and keeps the timeline alive past that point.
  auto timeline = Timeline({Track("T", {ClipJson("A", 0, 0.5), ClipJson("B", 0, 0.5)}), Track("U", {ClipJson("C", 0, 2)})});
  struct Case {
    std::string name;
    std::function<void()> action;  // run from A's leave
  };
  int stops = 0;
  const Case cases[] = {
      {"stop", [&] { director->Stop(); }},
      {"stop and play again",
       [&] {
         director->Stop();
         director->Play();
       }},
      {"destroy at once", [&] { Object::DestroyImmediate(go); }},
      {"play from the stop's own hooks", [&] { director->Stop(); }},
      {"destroy at the frame's end", [&] { Object::Destroy(go); }},
  };
  Ref<GameObject> live(go);
  for (const auto& c : cases) {
    // The destroying cases leave go and director dangling. live becomes null when its object is
    // destroyed, and that is the sign to build a fresh pair for the next case.
    if (!live) {
      go = GameObject::Create("Cut");
      director = go->AddComponent<PlayableDirector>();
      live = go;
    }
    stops = 0;
    const int listener = director->stopped.Add([&](PlayableDirector&) { ++stops; });
    // The hooks go through this reference and not through director, since they may run during or
    // after the destruction of the component.
    Ref<PlayableDirector> ref(director);
    director->Play(timeline);
    bool fired = false;
    g_on_hook = [&](const std::string& label, const std::string& hook) {
      // The second tick brings the time to 0.5 and A leaves. fired lets the action run once,
      // although a stop or a replay may pause A again, and the time check leaves out pauses made
      // at time 0.
      if (label == "A" && hook == "pause" && !fired && ref && ref->time() > 0) {
        fired = true;
        c.action();
      }
      // A stop inside a stop does nothing; a play inside it waits for the stop's end.
      if (hook == "stop" && ref) ref->Stop();
      if (hook == "destroy" && label == "C" && ref && c.name == "play from the stop's own hooks") ref->Play();
    };
    // Drops the first play's calls, so the single play of A counted at the end can come from the
    // replay alone.
    calls.clear();
    world.Ticks(3, 0.25);
    // The callback refers to fired, ref and c, which belong to this iteration, and it must not
    // react to the closing Stop either.
    g_on_hook = nullptr;
    EXPECT_TRUE(fired) << c.name;
    EXPECT_EQ(Count("B", "pause"), 1) << c.name << ": B is still left in the stop";
    EXPECT_EQ(Count("A", "destroy"), 1) << c.name;
    EXPECT_EQ(Count("C", "destroy"), 1) << c.name;
    // Tests for the prefix "destroy", which picks both destroying cases. After these the component
    // is gone, so its listener is not removed and the number of stopped events is left unchecked.
    if (c.name.rfind("destroy", 0) == 0)
      EXPECT_FALSE(ref) << c.name;
    else
      EXPECT_EQ(stops, 1) << c.name << ": stopped raised once";
    if (ref) ref->stopped.Remove(listener);
    if (c.name == "stop and play again" || c.name == "play from the stop's own hooks") {
      ASSERT_TRUE(ref);
      // The replay began in the second tick, so the third has taken it to 0.25, well inside A's
      // window.
      EXPECT_EQ(director->state(), DirectorState::Playing) << "the play took effect after the pass";
      EXPECT_EQ(Count("A", "play"), 1) << "replayed from the start after the pass";
      director->Stop();
    }
  }
}

// ---- mute, bindings, references, unknown types ----------------------------------------------------

TEST_F(EngineTimelineDirector, MuteTakesEffectAtTheNextBuild) {
  auto timeline = Timeline({R"({"type":"GroupTrack","name":"G","children":[)" + Track("T", {ClipJson("A", 0, 5)}) + "]}",
                            Track("U", {ClipJson("B", 0, 5)})});
  director->Play(timeline);
  // Root track 0 is the group, not the track holding A. The running graph was built before the
  // change, so A still gets its frame in the next tick; RebuildGraph is what drops it.
  timeline->GetRootTracks()[0]->SetMuted(true);  // the group mutes its children
  calls.clear();
  world.Tick(0.25);
  EXPECT_EQ(Count("A", "frame"), 1);
  director->RebuildGraph();
  calls.clear();
  world.Tick(0.25);
  EXPECT_EQ(Count("A", "frame"), 0);
  EXPECT_EQ(Count("B", "frame"), 1);
  EXPECT_NEAR(director->time(), 0.5, 1e-9) << "a rebuild keeps the time";
}

TEST_F(EngineTimelineDirector, BindingsExposedAndAssetReferences) {
  auto timeline = Timeline({R"({"type":"GroupTrack","name":"Player1","children":[{"type":"TestTrack","name":"Motion","clips":[
      {"start":0,"duration":1,"asset":{"type":"TestClip","label":"A","target":{"exposedName":"hero"},"thing":{"name":"sword"}}},
      {"start":0,"duration":1,"asset":{"type":"TestClip","label":"B","thing":{"name":"missing"}}}]}]})"});
  // The names come out in document order, and no resolver has been set at this point.
  EXPECT_EQ(timeline->ReferencedAssetNames(), (std::vector<std::string>{"sword", "missing"}))
      << "readable before anything is loaded";
  GameObject* hero = GameObject::Create("Hero");
  GameObject* bound = GameObject::Create("Bound");
  // References, bindings and the resolver are set before Play: clips resolve their targets and
  // assets while the graph is being built. A nested track is bound by its path, group name first.
  director->SetReferenceValue("hero", hero);
  director->SetGenericBinding("Player1/Motion", bound);
  director->SetAssetResolver([](const std::string& name, std::type_index type) -> std::shared_ptr<void> {
    if (name == "sword" && type == std::type_index(typeid(ReferencedThing)))
      return std::make_shared<ReferencedThing>(ReferencedThing{"steel"});
    return nullptr;
  });
  director->Play(timeline);
  PlayableGraph g = director->playableGraph();
  Recorder* a = nullptr;
  Recorder* b = nullptr;
  // Goes from the output to the track's mixer, whose inputs are the clips in document order, so
  // input 0 is A and input 1 is B. playerData is already filled in because Play processed a first
  // frame at time 0.
  for (int32_t i = 0; i < g.GetOutputCount(); ++i) {
    Playable mixer = g.GetOutput(i).GetSourcePlayable();
    a = mixer.GetInput(0).GetBehaviour<Recorder>();
    b = mixer.GetInput(1).GetBehaviour<Recorder>();
  }
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->label, "A+steel");
  EXPECT_EQ(a->target, hero);
  EXPECT_EQ(a->playerData, bound);
  EXPECT_EQ(b->label, "B") << "an unresolved asset reference is null";
  EXPECT_TRUE(world.LogContains("'missing'"));
  world.ClearLogs();
  // Playing again builds a new graph and resolves the missing asset once more, but the director
  // must not log the same name a second time.
  director->Stop();
  director->Play();
  EXPECT_FALSE(world.LogContains("'missing'")) << "logged once";
}

TEST_F(EngineTimelineDirector, UnknownTypesAreLoggedOnceAndStayInert) {
  auto timeline = Timeline({Track("Weird", {ClipJson("W", 0, 1)}, "NoSuchTrack"), Track("T", {ClipJson("A", 0, 1)}),
                            Track("T2", {ClipJson("X", 0, 1, "", "NoSuchClip")})});
  ASSERT_TRUE(timeline);
  // The messages come from parsing, before anything is played, and an unknown type does not make
  // the document unreadable.
  EXPECT_TRUE(world.LogContains("NoSuchTrack"));
  EXPECT_TRUE(world.LogContains("NoSuchClip"));
  EXPECT_EQ(timeline->GetOutputTracks()[0]->typeName(), "NoSuchTrack");
  EXPECT_TRUE(timeline->GetOutputTracks()[0]->inert());
  world.ClearLogs();
  // A second document with the same unknown type: the message is not repeated, so the record of
  // logged names outlives a single timeline.
  Timeline({Track("Weird", {}, "NoSuchTrack")});
  EXPECT_FALSE(world.LogContains("NoSuchTrack"));
  director->Play(timeline);
  world.Tick(0.25);
  // One frame from Play's own evaluation at time 0 and one from the tick.
  EXPECT_EQ(Count("A", "frame"), 2);
  EXPECT_EQ(Count("W", "frame"), 0);
}

TEST_F(EngineTimelineDirector, MalformedDocumentsReadAsNull) {
  // The first three fail as a whole: not JSON, another format, another version. The others have a
  // value of the wrong type on a track, on a clip and inside a clip's asset, and each has to
  // refuse the whole document.
  const char* docs[] = {
      "not json",
      R"({"format":"other","version":1})",
      R"({"format":"ludra-timeline","version":2})",
      R"({"format":"ludra-timeline","version":1,"tracks":[{"type":"TestTrack","muted":"yes"}]})",
      R"({"format":"ludra-timeline","version":1,"tracks":[{"type":"TestTrack","clips":[{"start":"0"}]}]})",
      R"({"format":"ludra-timeline","version":1,"tracks":[{"type":"TestTrack","clips":[{"asset":{"type":"TestClip","label":3}}]}]})",
  };
  for (const char* d : docs) {
    std::string error;
    EXPECT_FALSE(TimelineAsset::FromJson(d, &error)) << d;
    EXPECT_FALSE(error.empty());
  }
  auto t = TimelineAsset::FromJson(R"({"format":"ludra-timeline","version":1,"name":"fixed","durationMode":1,"duration":4,
      "tracks":[{"type":"TestTrack","name":"T","unknownKey":1,"clips":[{"start":1,"duration":1}]}]})");
  ASSERT_TRUE(t);
  // The clip ends at 2, but durationMode 1 takes the duration written in the document. The same
  // text shows that an unknown key is skipped and that a clip may have no asset.
  EXPECT_EQ(t->duration(), 4);
  EXPECT_EQ(t->GetOutputTracks()[0]->clips()[0].asset, nullptr);
}

TEST_F(EngineTimelineDirector, TraceAndDumpLine) {
  director->SetTraceEnabled(true);
  // Timeline has already written "name":"tl", so extra adds a second name key after it; the later
  // one is the name expected in the dump.
  director->Play(
      Timeline({R"({"type":"GroupTrack","name":"Player1","children":[)" + Track("Motion", {ClipJson("run", 1, 1)}) + "]}"},
               R"(,"name":"skill_x")"),
      DirectorWrapMode::Hold);
  director->SetTimeUpdateMode(DirectorUpdateMode::Manual);
  director->SetTime(1.2);
  director->Evaluate();
  // In "0.2@1" the local time, 1.2 - 1, comes before the weight. The dump names the clip by its
  // track path, while the trace lines below also add the clip's own name.
  EXPECT_EQ(DescribeComponent(*director),
            "PlayableDirector(asset=\"skill_x\" Playing t=1.2 wrap=Hold clips=Player1/Motion:0.2@1)");
  const std::string trace = director->TraceText();
  EXPECT_NE(trace.find("eval Start"), std::string::npos) << trace;
  EXPECT_NE(trace.find("BehaviourPause Player1/Motion/run local=0 w=0"), std::string::npos) << trace;
  EXPECT_NE(trace.find("eval Evaluate"), std::string::npos) << trace;
  EXPECT_NE(trace.find("BehaviourPlay Player1/Motion/run local=0.2 w=1"), std::string::npos) << trace;
  EXPECT_NE(trace.find("active Player1/Motion/run local=0.2 w=1"), std::string::npos) << trace;
  std::ostringstream dump;
  DumpUiTree(dump);
  EXPECT_NE(dump.str().find("PlayableDirector(asset=\"skill_x\""), std::string::npos) << dump.str();
}

// ---- the three behaviour families ----------------------------------------------------------------

// The cinema-director family: starts once while the graph plays, pauses only when left.
struct CinemaBehaviour : PlayableBehaviour {
  bool first = false;
  std::string label;
  void OnBehaviourPlay(Playable p, const FrameData& f) override {
    // first stays set after a pause, so neither a resume nor a loop pass counts as another start,
    // and a scrub on a paused graph does not use up the one start.
    if (p.GetGraph().IsPlaying() && !first) {
      Note(p, label, "base-play", f.weight);
      first = true;
    }
  }
  void OnBehaviourPause(Playable p, const FrameData& f) override {
    // A start-up pause comes at local time 0 with first unset, and either condition drops it. A
    // real leave has a non-zero local time and weight 0.
    if (first && p.GetTime() != 0 && f.weight == 0) Note(p, label, "base-pause", f.weight);
  }
  void OnPlayableDestroy(Playable) override { first = false; }
};
// The general family: its start hook runs on every start.
struct GeneralBehaviour : PlayableBehaviour {
  std::string label;
  // No filter: scrubs, resumes and loop passes are all recorded.
  void OnBehaviourPlay(Playable p, const FrameData& f) override { Note(p, label, "base-play", f.weight); }
};
// The character family: starts once while playing, gets every pause.
struct CharacterBehaviour : PlayableBehaviour {
  bool first = false;
  std::string label;
  void OnBehaviourPlay(Playable p, const FrameData& f) override {
    if (p.GetGraph().IsPlaying() && !first) {
      first = true;
      Note(p, label, "base-play", f.weight);
    }
  }
  void OnBehaviourPause(Playable p, const FrameData& f) override { Note(p, label, "base-pause", f.weight); }
};
template <class B>
struct FamilyClip : PlayableAsset {
  std::string label;
  Playable CreatePlayable(PlayableGraph graph, GameObject*) override {
    auto p = ScriptPlayable<B>::Create(graph);
    // The label has to be set here, after the behaviour is created, because its hooks record under
    // it.
    p.GetBehaviour()->label = label;
    return p;
  }
  ENGINE_RECORD(FamilyClip, label)
};

TEST_F(EngineTimelineDirector, BehaviourFamiliesSeeWhatTheirFiltersExpect) {
  // Registered before the timeline is parsed, or these clips would be read as unknown types.
  TimelineTypes::RegisterClip<FamilyClip<CinemaBehaviour>>("CinemaClip");
  TimelineTypes::RegisterClip<FamilyClip<GeneralBehaviour>>("GeneralClip");
  TimelineTypes::RegisterClip<FamilyClip<CharacterBehaviour>>("CharacterClip");
  auto clips = [](const std::string& type) {
    return std::vector<std::string>{ClipJson(type + "0", 0, 0.5, "", type), ClipJson(type + "1", 0.5, 0.5, "", type)};
  };
  director->Play(Timeline({Track("cinema", clips("CinemaClip")), Track("general", clips("GeneralClip")),
                           Track("character", clips("CharacterClip"))}),
                 DirectorWrapMode::Loop);
  // Start-up: the second clip of each track is paused at local time 0.
  EXPECT_EQ(Count("CinemaClip1", "base-pause"), 0) << "the cinema family skips the start-up pause";
  EXPECT_EQ(Count("CharacterClip1", "base-pause"), 1) << "the character family gets it";
  // Clip 0 of a track covers 0 to 0.5 and clip 1 covers 0.5 to 1.0, so the second of these ticks
  // swaps them and the third stops at 0.75, inside clip 1.
  world.Ticks(3, 0.25);  // 0.5: the first clips leave, the second ones enter
  director->Pause();     // at 0.75
  director->Resume();
  world.Tick(0.25);  // 1.0 wraps to 0: a loop pass
  EXPECT_EQ(Count("CinemaClip0", "base-play"), 1) << "starts once per behaviour";
  EXPECT_EQ(Count("CinemaClip0", "base-pause"), 1);
  EXPECT_EQ(Count("CinemaClip1", "base-play"), 1);
  EXPECT_EQ(Count("CinemaClip1", "base-pause"), 2) << "left on pause (local time 0.25) and at the wrap";
  // Clip 0 is entered at start-up and again when the time wraps to 0; clip 1 is entered at 0.5 and
  // played again by Resume.
  EXPECT_EQ(Count("GeneralClip0", "base-play"), 2) << "the general family triggers on every loop pass";
  EXPECT_EQ(Count("GeneralClip1", "base-play"), 2) << "and again on resume";
  EXPECT_EQ(Count("CharacterClip0", "base-play"), 1);
  EXPECT_EQ(Count("CharacterClip1", "base-pause"), 3) << "start-up, pause and the wrap";
}

// ---- activation track ------------------------------------------------------------------------------

TEST_F(EngineTimelineDirector, ActivationTrackShowsItsObjectWhileAClipIsActiveAndReverts) {
  GameObject* fx = GameObject::Create("Fx");
  auto timeline = Timeline(
      {Track("Show", {R"({"start":0.5,"duration":0.5,"asset":{"type":"ActivationPlayableAsset"}})"}, "ActivationTrack")});
  director->SetGenericBinding(timeline->GetOutputTracks()[0], fx);
  director->Play(timeline);
  std::vector<bool> seen;
  for (int i = 0; i < 5; ++i) {
    // Read before the tick, so entry i shows the state at i * 0.25. The first is already false,
    // since Play's own evaluation at time 0 switched the object off. The clip is open at 0.5 and
    // 0.75 and has ended at 1.0.
    seen.push_back(fx->activeSelf());
    world.Tick(0.25);
  }
  EXPECT_EQ(seen, (std::vector<bool>{false, false, true, true, false}));
  director->Stop();
  EXPECT_TRUE(fx->activeSelf()) << "reverted after playback";
}

// ---- animation track -------------------------------------------------------------------------------

TEST_F(EngineTimelineDirector, AnimationTrackBlendsItsClipsOnTheBoundAnimator) {
  GameObject* unit = GameObject::Create("Unit");
  unit->transform()->SetLocalPosition({3, 0, 0});
  auto* animator = unit->AddComponent<Animator>();
  auto clip = [](float x) {
    auto c = std::make_shared<AnimationClip>();
    // A constant curve keeps the clip's own time out of the result, so x depends on the blend
    // weights alone.
    c->SetCurve("", "localPosition.x", AnimationCurve::Constant(0, 1, x));
    return c;
  };
  std::map<std::string, std::shared_ptr<AnimationClip>> clips{{"low", clip(0)}, {"high", clip(10)}};
  // Looks up by name and ignores the requested type, which is enough because the timeline refers
  // to animation clips alone.
  director->SetAssetResolver([&](const std::string& name, std::type_index) -> std::shared_ptr<void> {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
  });
  auto timeline = Timeline({R"({"type":"AnimationTrack","name":"Motion","clips":[
      {"start":0,"duration":1,"easeIn":0.5,"easeOut":0.5,"asset":{"type":"AnimationPlayableAsset","clip":{"name":"low"}}},
      {"start":0.5,"duration":1,"easeIn":0.5,"postExtrapolation":1,"asset":{"type":"AnimationPlayableAsset","clip":{"name":"high"}}}]})"});
  EXPECT_EQ(timeline->ReferencedAssetNames(), (std::vector<std::string>{"low", "high"}));
  director->SetGenericBinding(timeline->GetOutputTracks()[0], animator);
  director->SetTimeUpdateMode(DirectorUpdateMode::Manual);
  director->Play(timeline);
  // At 0.25 "low" has weight 0.25 / 0.5 = 0.5 and the rest comes from the object's own x: 0.5 * 0
  // + 0.5 * 3 = 1.5. At 0.75 "low" is halfway out and "high" halfway in: 0.5 * 0 + 0.5 * 10 = 5.
  // From 1.0 on "high" has full weight, and its postExtrapolation holds it past its end at 1.5.
  struct Case {
    double t;
    float x;
  } cases[] = {
      {0.25, 1.5f},  // "low" eases in at weight 0.5 over the value the object had (3)
      {0.75, 5},     // both at 0.5
      {1.25, 10},
      {3.0, 10},  // held after its end
  };
  for (const auto& c : cases) {
    director->SetTime(c.t);
    director->Evaluate();
    EXPECT_NEAR(unit->transform()->localPosition().x, c.x, 1e-4) << c.t;
  }
  // The director is manual and does not evaluate in this tick, so it checks that the animator's
  // own update leaves the pose in place.
  world.Tick(0.1);
  EXPECT_NEAR(unit->transform()->localPosition().x, 10, 1e-4) << "the animator keeps the director's pose";
  director->Stop();
  // Stopping must also release the animator, or it would go on treating a destroyed graph as its
  // source.
  EXPECT_FALSE(animator->HasPlayableSource());
}

}  // namespace
}  // namespace engine
