#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  EXPECT_EQ(log, (std::vector<std::string>{"root:prepare w=1.00 s=2.0", "a:prepare w=0.50 s=2.0", "b:prepare w=0.25 s=2.0",
                                           "other:prepare w=1.00 s=1.0", "a:process", "b:process", "root:process",
                                           "other:process"}));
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
  EXPECT_EQ(log, (std::vector<std::string>{"a:start", "b:start", "a:play", "a:pause", "a:stop", "b:stop", "a:destroy",
                                           "b:destroy"}));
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
  EXPECT_FALSE(root.GetInput(0).IsValid());
  EXPECT_EQ(root.AddInput(c, 0.5f), 0);
  EXPECT_FLOAT_EQ(root.GetInputWeight(0), 0.5f);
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
  EXPECT_EQ(log, (std::vector<std::string>{"via:prepare", "copy:prepare", "handed:prepare", "copy:process",
                                           "handed:process"}));
  EXPECT_EQ(observed, (std::vector<std::string>{"PrepareFrame", "ProcessFrame"}))
      << "the trace still sees every hook of the walk";
  EXPECT_NEAR(inert.GetTime(), 0.1, 1e-6) << "a behaviour without frame hooks still advances";
  g.Destroy();
}

}  // namespace
}  // namespace engine
