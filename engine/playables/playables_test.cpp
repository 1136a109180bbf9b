#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/playables/playable_graph.h"
#include "engine/test_world.h"
#include "engine/time.h"

namespace engine {
namespace {

std::vector<std::string>* g_log = nullptr;

// Writes "<name>:<hook>" for every hook it gets, with the weights of frames.
struct Recorder : PlayableBehaviour {
  std::string name;
  std::function<void(Playable)> on_process;
  void Log(const std::string& s) {
    if (g_log) g_log->push_back(name + ":" + s);
  }
  void OnGraphStart(Playable) override { Log("start"); }
  void OnGraphStop(Playable) override { Log("stop"); }
  void OnPlayableCreate(Playable) override { Log("create"); }
  void OnPlayableDestroy(Playable) override { Log("destroy"); }
  void OnBehaviourPlay(Playable, const FrameData&) override { Log("play"); }
  void OnBehaviourPause(Playable, const FrameData&) override { Log("pause"); }
  void PrepareFrame(Playable, const FrameData& f) override {
    Log("prepare w=" + std::to_string(f.effectiveWeight).substr(0, 4) + " s=" + std::to_string(f.effectiveSpeed).substr(0, 3));
  }
  void ProcessFrame(Playable p, const FrameData&, Object*) override {
    Log("process");
    if (on_process) on_process(p);
  }
};

ScriptPlayable<Recorder> Make(PlayableGraph g, const std::string& name, int inputs = 0) {
  auto b = std::make_unique<Recorder>();
  b->name = name;
  return ScriptPlayable<Recorder>::Create(g, std::move(b), inputs);
}

class EnginePlayablesGraph : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  TestWorld world;
  std::vector<std::string> log;
};

TEST_F(EnginePlayablesGraph, PreparesDownAndProcessesUpOutputsInCreationOrder) {
  PlayableGraph g = PlayableGraph::Create("g");
  auto root = Make(g, "root", 2);
  auto a = Make(g, "a");
  auto b = Make(g, "b");
  auto other = Make(g, "other");
  root.ConnectInput(0, a, 0.5f);
  root.ConnectInput(1, b, 0.25f);
  root.SetSpeed(2);
  auto out1 = ScriptPlayableOutput::Create(g, "one");
  out1.SetSourcePlayable(root);
  auto out2 = ScriptPlayableOutput::Create(g, "two");
  out2.SetSourcePlayable(other);
  log.clear();
  g.Evaluate(0.1f);
  EXPECT_EQ(log,
            (std::vector<std::string>{"root:prepare w=1.00 s=2.0", "a:prepare w=0.50 s=2.0", "b:prepare w=0.25 s=2.0",
                                      "other:prepare w=1.00 s=1.0", "a:process", "b:process", "root:process", "other:process"}));
  EXPECT_NEAR(a.GetTime(), 0.2, 1e-6) << "inputs advance by the speeds above them";
  EXPECT_EQ(g.GetRootPlayableCount(), 2);
  EXPECT_EQ(g.GetRootPlayable(0), static_cast<Playable>(root));

  // A paused playable neither advances nor runs hooks, nor do its inputs.
  root.Pause();
  log.clear();
  g.Evaluate(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"other:prepare w=1.00 s=1.0", "other:process"}));
  EXPECT_NEAR(a.GetTime(), 0.2, 1e-6);
}

TEST_F(EnginePlayablesGraph, TimeSetByHandReplacesTheNextAdvance) {
  PlayableGraph g = PlayableGraph::Create();
  auto p = Make(g, "p");
  ScriptPlayableOutput::Create(g, "o").SetSourcePlayable(p);
  g.Evaluate(0.5f);
  EXPECT_DOUBLE_EQ(p.GetTime(), 0.5);
  p.SetTime(0.1);  // a clock kept by hand, e.g. running backwards
  g.Evaluate(0.5f);
  EXPECT_DOUBLE_EQ(p.GetTime(), 0.1) << "with both advancing, reverse play would stand still";
  g.Evaluate(0.5f);
  EXPECT_DOUBLE_EQ(p.GetTime(), 0.6) << "only the one evaluation is replaced";
}

TEST_F(EnginePlayablesGraph, PlayStopAndDestroyRunTheirHooks) {
  PlayableGraph g = PlayableGraph::Create();
  auto a = Make(g, "a");
  auto b = Make(g, "b");
  b.Pause();
  EXPECT_EQ(log, (std::vector<std::string>{"a:create", "b:create"}));
  log.clear();
  g.Play();
  EXPECT_TRUE(g.IsPlaying());
  g.Stop();
  g.Destroy();
  EXPECT_EQ(log,
            (std::vector<std::string>{"a:start", "b:start", "a:play", "a:pause", "a:stop", "b:stop", "a:destroy", "b:destroy"}));
  EXPECT_FALSE(g.IsValid());
  EXPECT_FALSE(a.IsValid()) << "handles read invalid once their graph is gone";
  EXPECT_EQ(a.GetBehaviour(), nullptr);
  a.SetTime(3);  // harmless on a dead handle
}

TEST_F(EnginePlayablesGraph, HookThatDestroysItsGraphEndsThePass) {
  PlayableGraph g = PlayableGraph::Create();
  auto root = Make(g, "root", 2);
  auto a = Make(g, "a");
  auto b = Make(g, "b");
  root.ConnectInput(0, a, 1);
  root.ConnectInput(1, b, 1);
  ScriptPlayableOutput::Create(g, "o").SetSourcePlayable(root);
  a.GetBehaviour()->on_process = [g](Playable) mutable { g.Destroy(); };
  log.clear();
  g.Evaluate(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"root:prepare w=1.00 s=1.0", "a:prepare w=1.00 s=1.0", "b:prepare w=1.00 s=1.0",
                                           "a:process", "root:destroy", "a:destroy", "b:destroy"}));
  EXPECT_FALSE(g.IsValid());
}

TEST_F(EnginePlayablesGraph, DestroyedPlayableReadsInvalidAndItsSlotIsReusedSafely) {
  PlayableGraph g = PlayableGraph::Create();
  auto root = Make(g, "root", 1);
  auto a = Make(g, "a");
  root.ConnectInput(0, a, 1);
  a.Destroy();
  EXPECT_FALSE(a.IsValid());
  EXPECT_FALSE(root.GetInput(0).IsValid());
  auto c = Make(g, "c");  // takes the freed slot
  EXPECT_TRUE(c.IsValid());
  EXPECT_FALSE(a.IsValid()) << "an old handle never reaches the new playable";
  const Playable batch[] = {c, a};
  const double times[] = {0.25, 5};
  g.SetTimes(batch, times, 2);
  EXPECT_DOUBLE_EQ(c.GetTime(), 0.25) << "the batch setter skips the old handle and sets the live one";
  auto d = Make(g, "d");
  d.SetTime(7);
  // The clock setter: offset + max(0, t - start) x scale on linear clocks, stale handles and
  // clocks the owner works out itself left alone.
  const PlayableClock clocks[] = {{c, 1.0, 0.5, 2.0, true}, {a, 0, 0, 1, true}, {d, 0, 0, 1, false}};
  g.SetClockTimes(clocks, 3, 1.25);
  EXPECT_DOUBLE_EQ(c.GetTime(), 1.0);
  EXPECT_DOUBLE_EQ(c.GetPreviousTime(), 0.25);
  EXPECT_DOUBLE_EQ(d.GetTime(), 7) << "not linear: left to its owner";
  g.SetClockTimes(clocks, 1, 0.5);
  EXPECT_DOUBLE_EQ(c.GetTime(), 0.5) << "before its start a clock stands at its offset";
  d.Destroy();
  EXPECT_FALSE(root.GetInput(0).IsValid());
  EXPECT_EQ(root.AddInput(c, 0.5f), 0);
  EXPECT_FLOAT_EQ(root.GetInputWeight(0), 0.5f);
}

// An evaluation handed a block of clocks matches setting them first and evaluating after, both
// where the walk can take the block on its way (one live input per group, in order) and where it
// cannot: each case runs both ways on twin graphs over frames that switch clips and edit the block,
// and compares every playable's times and done flag and what the hooks saw.
struct ReadsTimes : PlayableBehaviour {
  std::vector<Playable> watched;
  std::string name;
  std::function<void()> then;  // run after the process hook's line
  void Log(const char* at, float weight = 0, float effective = 0) {
    std::string s = name + ":" + at + " w=" + std::to_string(weight).substr(0, 5) + "/" + std::to_string(effective).substr(0, 5);
    for (Playable p : watched) s += " " + std::to_string(p.GetTime()).substr(0, 6);
    if (g_log) g_log->push_back(s);
  }
  void ProcessFrame(Playable, const FrameData& f, Object*) override {
    Log("process", f.weight, f.effectiveWeight);
    if (then) then();
  }
};
struct ReadsTimesEarly : ReadsTimes {
  void PrepareFrame(Playable, const FrameData&) override { Log("prepare"); }
};

TEST_F(EnginePlayablesGraph, EvaluatingWithClocksMatchesSettingThemFirst) {
  enum class Shape {
    InOrder,
    Reversed,
    TwoLiveInOneGroup,
    PrepareHookReadsATime,
    ClockOnAGroup,
    PausedClockedClip,
    BlockEditedAlone,
    ClipReachedTwice,
    HookSetsALaterWeight,
    HookPausesALaterClip,
    HookConnectsAClip
  };
  struct Case {
    const char* name;
    Shape shape;
  };
  const Case cases[] = {{"one live clip per group, in walk order", Shape::InOrder},
                        {"the block in the other order", Shape::Reversed},
                        {"a group with two live clips", Shape::TwoLiveInOneGroup},
                        {"a prepare hook reading a clip's time", Shape::PrepareHookReadsATime},
                        {"a clock on a group's own playable", Shape::ClockOnAGroup},
                        {"a clocked clip paused", Shape::PausedClockedClip},
                        {"the block reordered with no play state changed", Shape::BlockEditedAlone},
                        {"a clocked clip also an output's source", Shape::ClipReachedTwice},
                        {"a process hook sets a later clip's and output's weights", Shape::HookSetsALaterWeight},
                        {"a process hook pauses a later clip", Shape::HookPausesALaterClip},
                        {"a process hook connects a clip to a later group", Shape::HookConnectsAClip}};
  struct Run {
    std::vector<std::string> log;
    std::vector<std::string> states;
  };
  const auto run = [&](const Case& c, bool together) {
    Run r;
    g_log = &r.log;
    PlayableGraph g = PlayableGraph::Create("twin");
    std::vector<Playable> all, clips;
    // Three groups of three clips on outputs of their own; the second clip of each group has a
    // process hook that reads the clips' times.
    for (int k = 0; k < 3; ++k) {
      Playable mixer = Playable::Create(g, 3);
      all.push_back(mixer);
      for (int i = 0; i < 3; ++i) {
        Playable clip;
        if (i == 1) {
          // Made by type, so that only the hooks the type declares are called (a prepare hook
          // anywhere keeps the walk from taking the block on its way).
          if (c.shape == Shape::PrepareHookReadsATime && k == 2)
            clip = ScriptPlayable<ReadsTimesEarly>::Create(g);
          else
            clip = ScriptPlayable<ReadsTimes>::Create(g);
          clip.GetBehaviour<ReadsTimes>()->name = "m" + std::to_string(k);  // watching set below
          clips.push_back(clip);
        } else {
          clip = Playable::Create(g);
          clips.push_back(clip);
        }
        clip.SetDuration(2.5);
        clip.Pause();
        mixer.ConnectInput(i, clip, 1);
        all.push_back(clip);
      }
      ScriptPlayableOutput::Create(g, "o" + std::to_string(k)).SetSourcePlayable(mixer);
    }
    for (int k = 0; k < 3; ++k)
      clips[static_cast<size_t>(3 * k + 1)].GetBehaviour<ReadsTimes>()->watched = {clips[0], clips[4], clips[8]};
    // The first group's hooked clip acts on the last group while both play it (frames 3 to 5).
    ReadsTimes* first = clips[1].GetBehaviour<ReadsTimes>();
    Playable lastMixer = all[8], lastHooked = clips[7];
    int acts = 0;
    if (c.shape == Shape::HookSetsALaterWeight)
      first->then = [&acts, g, lastMixer]() mutable {  // the one, then the other
        if (++acts % 2)
          lastMixer.SetInputWeight(1, 0.5f / static_cast<float>(acts));
        else
          g.GetOutput(2).SetWeight(0.25f * static_cast<float>(acts));
      };
    if (c.shape == Shape::HookPausesALaterClip) first->then = [lastHooked]() mutable { lastHooked.Pause(); };
    if (c.shape == Shape::HookConnectsAClip)
      first->then = [&acts, g, lastMixer]() mutable {
        Playable extra = Playable::Create(g);
        lastMixer.ConnectInput(3 + acts++, extra, 1);
      };
    if (c.shape == Shape::ClipReachedTwice) ScriptPlayableOutput::Create(g, "again").SetSourcePlayable(clips[3]);
    g.Play();
    std::vector<PlayableClock> block;
    uint64_t version = 0;
    // Frame f plays clip (f / 3) % 3 of every group (a switch every third frame), clocked from
    // the owner's time with its own start and scale.
    for (int f = 0; f < 12; ++f) {
      const int live = (f / 3) % 3;
      if (f % 3 == 0) {
        for (size_t i = 0; i < clips.size(); ++i) {
          const bool on = static_cast<int>(i % 3) == live || (c.shape == Shape::TwoLiveInOneGroup && i == 6);
          if (on)
            clips[i].Play();
          else
            clips[i].Pause();
        }
        block.clear();
        for (int k = 0; k < 3; ++k) {
          Playable p = clips[static_cast<size_t>(3 * k + live)];
          block.push_back({p, 0.1 * k, 0.05 * live, 1.0 + 0.5 * k, !(k == 1 && live == 2)});
        }
        if (c.shape == Shape::Reversed) std::reverse(block.begin(), block.end());
        if (c.shape == Shape::ClockOnAGroup) block.push_back({all[4], 0, 1, 1, true});
        if (c.shape == Shape::PausedClockedClip) {
          const Playable paused = clips[static_cast<size_t>(3 + (live + 1) % 3)];
          block.insert(block.begin() + 1, {paused, 0, 0.5, 1, true});
        }
        ++version;
      }
      if (c.shape == Shape::BlockEditedAlone && f % 3 == 1) {
        std::swap(block[0], block[2]);
        ++version;
      }
      // A clock that is not linear is its owner's: it sets the time by hand.
      for (const PlayableClock& k : block)
        if (!k.linear) Playable(k.playable).SetTime(0.75 + 0.01 * f);
      const double t = 0.4 * f;
      FrameData how;
      how.evaluationType = FrameEvaluationType::Playback;
      if (together) {
        g.EvaluateWithClocks(0.05, how, block.data(), block.size(), t, version);
      } else {
        g.SetClockTimes(block.data(), block.size(), t);
        g.EvaluateWith(0.05, how);
      }
      std::string st = "frame " + std::to_string(f) + ":";
      for (Playable p : all)
        st += " " + std::to_string(p.GetTime()).substr(0, 7) + "/" + std::to_string(p.GetPreviousTime()).substr(0, 7) +
              (p.IsDone() ? "d" : "");
      r.states.push_back(st);
    }
    g.Destroy();
    g_log = &log;
    return r;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Run apart = run(c, false), together = run(c, true);
    EXPECT_EQ(together.states, apart.states);
    EXPECT_EQ(together.log, apart.log);
    EXPECT_FALSE(apart.log.empty());
  }
}

// Room reserved once the graph has been evaluated moves its tables: the next evaluation with
// clocks still sets and walks the graph's own playables.
TEST_F(EnginePlayablesGraph, ReservingRoomLaterKeepsTheClockedWalkOnTheGraphsPlayables) {
  PlayableGraph g = PlayableGraph::Create("reserve");
  Playable mixer = Playable::Create(g, 1);
  Playable clip = ScriptPlayable<ReadsTimes>::Create(g);
  mixer.ConnectInput(0, clip, 1);
  ScriptPlayableOutput::Create(g, "o").SetSourcePlayable(mixer);
  g.Play();
  const PlayableClock block[] = {{clip, 0, 0, 1, true}};
  FrameData how;
  how.evaluationType = FrameEvaluationType::Playback;
  g.EvaluateWithClocks(0.1, how, block, 1, 0.5, 1);
  g.Reserve(4096, 4096);
  g.EvaluateWithClocks(0.1, how, block, 1, 0.75, 1);
  EXPECT_DOUBLE_EQ(clip.GetTime(), 0.75);
  EXPECT_DOUBLE_EQ(clip.GetPreviousTime(), 0.5);
  EXPECT_DOUBLE_EQ(mixer.GetTime(), 0.2);
  g.Destroy();
}

// Starting or pausing a playable in one call has the effects of the single calls, in their order:
// each case runs both ways on a graph of its own and compares hooks, times, weights and states.
TEST_F(EnginePlayablesGraph, SwitchingAPlayableInOneCallMatchesTheSingleCalls) {
  struct Case {
    const char* name;
    bool graphPlaying, graphDrives, play, setTime, setWeight, stale, destroyInHook;
  };
  const Case cases[] = {
      {"start a paused clip", true, false, true, true, true, false, false},
      {"pause a playing clip, time kept", true, false, false, false, true, false, false},
      {"weight left alone", true, false, true, true, false, false, false},
      {"graph not playing", false, false, true, true, true, false, false},
      {"graph drives the play state too", true, true, true, true, true, false, false},
      {"graph drives the pause too", true, true, false, true, true, false, false},
      {"already in that state", true, false, false, true, true, false, false},
      {"stale handle", true, false, true, true, true, true, false},
      {"the graph's own hook destroys the graph", true, true, true, true, true, false, true},
  };
  for (const Case& c : cases) {
    std::string result[2];
    for (int way = 0; way < 2; ++way) {
      log.clear();
      PlayableGraph g = PlayableGraph::Create();
      auto root = Make(g, "root", 2);
      auto a = Make(g, "a");
      auto b = Make(g, "b");
      root.ConnectInput(0, a, 1);
      root.ConnectInput(1, b, 0.25f);
      b.SetGraphDrivesPlayState(c.graphDrives);
      if (c.play || std::string(c.name) == "already in that state") b.Pause();
      if (c.graphPlaying) g.Play();
      Playable target = b;
      if (c.stale) {
        b.Destroy();
        target = b;  // reads invalid: both ways must leave everything alone
      }
      if (c.destroyInHook) {
        // Its play hook (run by the graph, which drives it) destroys the graph.
        struct Killer : PlayableBehaviour {
          PlayableGraph graph;
          void OnBehaviourPlay(Playable, const FrameData&) override {
            if (g_log) g_log->push_back("killer:play");
            graph.Destroy();
          }
        };
        auto k = std::make_unique<Killer>();
        k->graph = g;
        target = ScriptPlayable<Killer>::Create(g, std::move(k));
        root.ConnectInput(1, target, 0.25f);
        target.Pause();
      }
      log.clear();
      FrameData info;
      info.weight = info.effectiveWeight = 0.75f;
      bool ok;
      if (way == 0) {
        if (c.setTime) target.SetTime(2.5);
        if (c.setWeight) root.SetInputWeight(1, 0.5f);
        if (c.play)
          target.Play();
        else
          target.Pause();
        ok = g.Invoke(c.play ? PlayableGraph::Hook::BehaviourPlay : PlayableGraph::Hook::BehaviourPause, target, info);
      } else {
        PlayableSwitch sw;
        sw.playable = target;
        sw.time = 2.5;
        sw.setTime = c.setTime;
        sw.parent = root;
        sw.port = 1;
        sw.weight = 0.5f;
        sw.setWeight = c.setWeight;
        ok = g.SwitchPlayable(sw, c.play, info);
      }
      std::string& r = result[way];
      for (const auto& l : log) r += l + " ";
      char buf[160];
      std::snprintf(buf, sizeof buf, "ok=%d valid=%d t=%.3f w=%.3f state=%d", ok, g.IsValid(), target.GetTime(),
                    root.GetInputWeight(1), static_cast<int>(target.GetPlayState()));
      r += buf;
      // The play state must also reach the walk: evaluate and see who is prepared.
      if (g.IsValid()) {
        ScriptPlayableOutput::Create(g, "o").SetSourcePlayable(root);
        log.clear();
        g.Evaluate(0.1f);
        for (const auto& l : log) r += " " + l;
        g.Destroy();
      }
    }
    EXPECT_EQ(result[0], result[1]) << c.name;
  }
}

TEST_F(EnginePlayablesGraph, FreeGraphsAdvanceByTheirTimeUpdateMode) {
  struct Case {
    DirectorUpdateMode mode;
    double expect;
  } cases[] = {{DirectorUpdateMode::GameTime, 0}, {DirectorUpdateMode::UnscaledGameTime, 0.5}, {DirectorUpdateMode::Manual, 0}};
  Time::SetTimeScale(0);
  for (const auto& c : cases) {
    PlayableGraph g = PlayableGraph::Create();
    g.SetTimeUpdateMode(c.mode);
    auto p = Playable::Create(g);
    ScriptPlayableOutput::Create(g, "o").SetSourcePlayable(p);
    g.Play();
    world.Ticks(5, 0.1);
    EXPECT_NEAR(p.GetTime(), c.expect, 1e-6) << static_cast<int>(c.mode);
    g.Destroy();
  }
  Time::SetTimeScale(1);
  PlayableGraph stopped = PlayableGraph::Create();
  auto p = Playable::Create(stopped);
  ScriptPlayableOutput::Create(stopped, "o").SetSourcePlayable(p);
  world.Ticks(3, 0.1);
  EXPECT_EQ(p.GetTime(), 0) << "a graph that is not playing stands";
  // An owned graph is its owner's to advance; a free graph made in its slot afterwards is not.
  PlayableGraph owned = PlayableGraph::Create();
  owned.SetOwned(true);
  auto q = Playable::Create(owned);
  ScriptPlayableOutput::Create(owned, "o").SetSourcePlayable(q);
  owned.Play();
  world.Ticks(2, 0.1);
  EXPECT_EQ(q.GetTime(), 0);
  owned.Destroy();
  PlayableGraph next = PlayableGraph::Create();
  auto r = Playable::Create(next);
  ScriptPlayableOutput::Create(next, "o").SetSourcePlayable(r);
  next.Play();
  world.Ticks(2, 0.1);
  EXPECT_NEAR(r.GetTime(), 0.2, 1e-6) << "the slot's owner went with its graph";
}

// The walk leaves out per-frame hooks a behaviour only inherits; every one declared anywhere
// below the base class, or reached through a handed-in behaviour, must still run.
struct PrepareOnly : PlayableBehaviour {
  std::string name;
  void PrepareFrame(Playable, const FrameData&) override {
    if (g_log) g_log->push_back(name + ":prepare");
  }
};
struct ViaBase : PrepareOnly {};  // inherits its base's override
struct ProcessToo : PrepareOnly {
  void ProcessFrame(Playable, const FrameData&, Object*) override {
    if (g_log) g_log->push_back(name + ":process");
  }
};
struct Inert : PlayableBehaviour {};

TEST_F(EnginePlayablesGraph, FrameHooksRunWhereverTheyAreDeclared) {
  PlayableGraph g = PlayableGraph::Create("g");
  auto mixer = Playable::Create(g, 4);
  auto via = ScriptPlayable<ViaBase>::Create(g);
  via.GetBehaviour()->name = "via";
  ProcessToo tmpl;
  tmpl.name = "copy";
  auto copy = ScriptPlayable<ProcessToo>::Create(g, tmpl);
  auto handed = std::make_unique<ProcessToo>();
  handed->name = "handed";
  auto given = ScriptPlayable<PrepareOnly>::Create(g, std::move(handed));  // a derived type behind a base
  auto inert = ScriptPlayable<Inert>::Create(g);
  mixer.ConnectInput(0, via, 1);
  mixer.ConnectInput(1, copy, 1);
  mixer.ConnectInput(2, given, 1);
  mixer.ConnectInput(3, inert, 1);
  ScriptPlayableOutput::Create(g, "o").SetSourcePlayable(mixer);
  std::vector<std::string> observed;
  g.SetHookObserver([&](const char* hook, Playable p, const FrameData*) {
    if (p == inert) observed.push_back(hook);
  });
  g.Play();
  log.clear();
  observed.clear();
  g.Evaluate(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"via:prepare", "copy:prepare", "handed:prepare", "copy:process", "handed:process"}));
  EXPECT_EQ(observed, (std::vector<std::string>{"PrepareFrame", "ProcessFrame"}))
      << "the trace still sees every hook of the walk";
  EXPECT_NEAR(inert.GetTime(), 0.1, 1e-6) << "a behaviour without frame hooks still advances";
  g.Destroy();
}

// The same for the behaviour-play and -pause hooks, which the graph and a director's clip
// switches call.
struct PlaysOnly : PlayableBehaviour {
  std::string name;
  void OnBehaviourPlay(Playable, const FrameData&) override {
    if (g_log) g_log->push_back(name + ":play");
  }
};
struct PausesToo : PlaysOnly {
  void OnBehaviourPause(Playable, const FrameData&) override {
    if (g_log) g_log->push_back(name + ":pause");
  }
};
struct PlaysViaBase : PlaysOnly {};

TEST_F(EnginePlayablesGraph, PlayAndPauseHooksRunWhereverTheyAreDeclared) {
  PlayableGraph g = PlayableGraph::Create("g");
  auto via = ScriptPlayable<PlaysViaBase>::Create(g);
  via.GetBehaviour()->name = "via";
  auto handed = std::make_unique<PausesToo>();
  handed->name = "handed";
  auto given = ScriptPlayable<PlaysOnly>::Create(g, std::move(handed));  // a derived type behind a base
  auto inert = ScriptPlayable<Inert>::Create(g);
  std::vector<std::string> observed;
  g.SetHookObserver([&](const char* hook, Playable p, const FrameData*) {
    if (p == inert && std::string(hook).rfind("Behaviour", 0) == 0) observed.push_back(hook);
  });
  g.Play();
  for (Playable p : {Playable(via), Playable(given), Playable(inert)}) p.Pause();
  given.SetGraphDrivesPlayState(false);  // switched by their owner, as a director's clips
  inert.SetGraphDrivesPlayState(false);
  PlayableSwitch on;
  on.playable = given;
  EXPECT_TRUE(g.SwitchPlayable(on, true, FrameData{}));
  on.playable = inert;
  EXPECT_TRUE(g.SwitchPlayable(on, true, FrameData{})) << "an inherited hook counts as run";
  EXPECT_EQ(log, (std::vector<std::string>{"via:play", "handed:play", "handed:pause", "handed:play"}));
  EXPECT_EQ(observed, (std::vector<std::string>{"BehaviourPlay", "BehaviourPause", "BehaviourPlay"}))
      << "the trace still sees every call";
  g.Destroy();
}

// Random graphs whose hooks reshape them mid-pass (pause, play, connect, disconnect, destroy,
// set weights, speeds and times, evaluate again, destroy the graph), with play states also
// changed between evaluations. Each is evaluated once with
// a hook observer, which makes the graph take its general walk, and once without, which lets it
// run the walk it worked out for its shape: hooks, frames and times must come out the same.
struct Scripted : PlayableBehaviour {
  struct Shared {
    std::vector<Playable> nodes;
    PlayableGraph graph;
    std::vector<std::string>* log = nullptr;
    int nested = 0;
  };
  Shared* shared = nullptr;
  int id = 0;
  uint32_t seed = 0;
  int calls = 0;
  void Note(const char* hook, Playable p, const FrameData& f) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%d:%s w=%.4f ew=%.4f s=%.4f dt=%.3f t=%.5f id=%lld", id, hook, f.weight, f.effectiveWeight,
                  f.effectiveSpeed, f.deltaTime, p.GetTime(), static_cast<long long>(f.frameId));
    shared->log->push_back(buf);
  }
  // What the hook does to the graph on this call, decided by its seed and call count alone.
  void Act(Playable self) {
    const uint32_t r = (seed ^ (static_cast<uint32_t>(++calls) * 2654435761u)) >> 3;
    if (r % 3 != 0) return;
    auto& ns = shared->nodes;
    Playable other = ns[(r / 3) % ns.size()];
    switch ((r / 97) % 11) {
      case 0: other.Pause(); break;
      case 1: other.Play(); break;
      case 2: other.SetInputWeight(static_cast<int32_t>((r / 7) % 3), 0.25f); break;
      case 3: other.SetSpeed(0.5); break;
      case 4: other.DisconnectInput(static_cast<int32_t>((r / 7) % 3)); break;
      case 5: {
        Playable later = ns[std::min(ns.size() - 1, static_cast<size_t>(id) + 1 + (r / 11) % 3)];
        if (later.index() != self.index()) self.AddInput(later, 0.75f);
        break;
      }
      case 6: other.SetTime(0.125); break;
      case 7:
        if ((r / 13) % 4 == 0) other.Destroy();
        break;
      case 8:
        if (shared->nested++ < 2) shared->graph.Evaluate(0.01f);
        break;
      case 9:
        if ((r / 17) % 16 == 0) shared->graph.Destroy();
        break;
      default: break;
    }
  }
};
struct ScriptedBoth : Scripted {
  void PrepareFrame(Playable p, const FrameData& f) override {
    Note("prepare", p, f);
    Act(p);
  }
  void ProcessFrame(Playable p, const FrameData& f, Object*) override {
    Note("process", p, f);
    Act(p);
  }
};
struct ScriptedPrepare : Scripted {
  void PrepareFrame(Playable p, const FrameData& f) override {
    Note("prepare", p, f);
    Act(p);
  }
};
struct ScriptedProcess : Scripted {
  void ProcessFrame(Playable p, const FrameData& f, Object*) override {
    Note("process", p, f);
    Act(p);
  }
};
struct ScriptedNone : Scripted {};

// `leafy`: the later half are leaves (no ports) that many earlier playables take as their only
// inputs, as a track's mixer takes its clips.
std::vector<std::string> RunScriptedGraph(uint32_t seed, bool general, bool leafy = false) {
  std::vector<std::string> log;
  Scripted::Shared shared;
  shared.log = &log;
  PlayableGraph g = PlayableGraph::Create("random");
  shared.graph = g;
  uint32_t x = seed * 747796405u + 2891336453u;
  const auto next = [&x] {
    x = x * 1664525u + 1013904223u;
    return x >> 8;
  };
  const int count = 4 + static_cast<int>(next() % 9);
  for (int i = 0; i < count; ++i) {
    Playable p;
    const uint32_t kind = next() % 5;
    const int inputs = leafy && i >= count / 2 ? 0 : static_cast<int>(next() % 3);
    Scripted* b = nullptr;
    switch (kind) {
      case 0: p = ScriptPlayable<ScriptedBoth>::Create(g, inputs); break;
      case 1: p = ScriptPlayable<ScriptedPrepare>::Create(g, inputs); break;
      case 2: p = ScriptPlayable<ScriptedProcess>::Create(g, inputs); break;
      case 3: p = ScriptPlayable<ScriptedNone>::Create(g, inputs); break;
      default: p = Playable::Create(g, inputs); break;
    }
    if (kind < 4) {
      b = p.GetBehaviour<Scripted>();
      b->shared = &shared;
      b->id = i;
      b->seed = next();
    }
    if (next() % 4 == 0) p.SetSpeed(2);
    if (next() % 5 == 0) p.SetDuration(0.05);
    shared.nodes.push_back(p);
  }
  // Inputs only from later playables: the graph stays acyclic; some are reached twice.
  for (int i = 0; i < count && !(leafy && i >= count / 2); ++i) {
    const bool leaves_only = leafy && next() % 2 == 0;
    const int lo = leaves_only ? std::max(i + 1, count / 2) : i + 1;
    for (int k = 0, n = static_cast<int>(next() % (leafy ? 6 : 4)); k < n && lo < count; ++k) {
      const int from = lo + static_cast<int>(next() % static_cast<uint32_t>(count - lo));
      shared.nodes[static_cast<size_t>(i)].AddInput(shared.nodes[static_cast<size_t>(from)],
                                                    static_cast<float>(next() % 4) / 2.0f);
    }
  }
  for (int o = 0, n = 1 + static_cast<int>(next() % 3); o < n; ++o) {
    auto out = ScriptPlayableOutput::Create(g, "o" + std::to_string(o));
    out.SetSourcePlayable(shared.nodes[next() % static_cast<uint32_t>(std::min(count, 3))]);
    out.SetWeight(o == 1 ? 0.5f : 1.0f);
  }
  for (int i = 0; i < count; ++i)
    if (next() % 5 == 0) shared.nodes[static_cast<size_t>(i)].Pause();
  if (general) g.SetHookObserver([](const char*, Playable, const FrameData*) {});
  for (int f = 0; f < 6 && g.IsValid(); ++f) {
    shared.nested = 0;
    log.push_back("eval " + std::to_string(f));
    g.Evaluate(0.02f);
    for (const Playable& p : shared.nodes) {
      char buf[64];
      std::snprintf(buf, sizeof buf, " %.5f%s", p.GetTime(), p.IsDone() ? "d" : "");
      log.back() += p.IsValid() ? buf : " -";
    }
    // Play states changed between evaluations (an owner starting and pausing its clips).
    for (Playable p : shared.nodes) {
      const uint32_t r = next() % 8;
      if (p.GetPlayState() == PlayState::Paused && r < 3)
        p.Play();
      else if (p.GetPlayState() == PlayState::Playing && r == 0)
        p.Pause();
    }
  }
  g.Destroy();
  return log;
}

TEST_F(EnginePlayablesGraph, CompiledWalkMatchesTheGeneralWalkWhileHooksReshapeTheGraph) {
  size_t hooks = 0;
  for (uint32_t seed = 1; seed <= 2000; ++seed)
    for (bool leafy : {false, true}) {
      const auto general = RunScriptedGraph(seed, true, leafy);
      const auto compiled = RunScriptedGraph(seed, false, leafy);
      ASSERT_EQ(compiled, general) << "seed " << seed << (leafy ? " (leafy)" : "");
      hooks += general.size();
    }
  EXPECT_GT(hooks, 8000u) << "the graphs ran their hooks";
}

}  // namespace
}  // namespace engine
