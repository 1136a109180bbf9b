/*
 * Drives sequences, task lists, the real-time wait and the MonoBase start hook, mostly in a test
 * world ticked by hand at 1/60 s a frame. The helper coroutines log their start and end or just
 * yield a set number of times, so order and timing can be read from the log or from the returned
 * values.
 */
#include "client/core/app/coroutine_sequence.h"

#include <gtest/gtest.h>

#include "client/core/app/mono_base.h"
#include "engine/game_object.h"
#include "engine/test_world.h"

namespace Zel::Common {
namespace {

// With n of 0 the start and the end are logged in the same step.
engine::Steps Frames(int n, std::vector<std::string>* log, std::string name) {
  log->push_back(name + " start");
  for (int i = 0; i < n; ++i) co_yield nullptr;
  log->push_back(name + " end");
}

engine::Steps Yields(int n) {
  for (int i = 0; i < n; ++i) co_yield nullptr;
}

engine::MonoBehaviour* Owner() { return engine::GameObject::Create("owner")->AddComponent<engine::MonoBehaviour>(); }

TEST(CoroutineSequenceRun, TimelineStepsRunSideBySideThenTheTail) {
  engine::TestWorld w;
  std::vector<std::string> log;
  CoroutineSequence seq(Owner());
  seq.Insert(0.5f, Frames(0, &log, "late"))
      .Insert(0.2f, Frames(0, &log, "early"))
      .InsertCallback(0, [&] { log.push_back("at zero"); })
      .AppendCallback([&] { log.push_back("tail"); })
      .OnCompleted([&] { log.push_back("done"); });
  ASSERT_TRUE(seq.Play());
  EXPECT_EQ(log, std::vector<std::string>{"at zero"});  // a callback at 0 runs in the frame of Play
  EXPECT_FALSE(seq.IsComplete());
  // The latest step is due at 0.5 s, about 30 frames, so 120 frames leave ample room.
  w.TickUntil([&] { return seq.IsComplete(); }, 120);
  const std::vector<std::string> expected = {"at zero", "early start", "early end", "late start", "late end", "tail", "done"};
  EXPECT_EQ(log, expected);
  // After completion, a completion callback runs at once.
  bool now = false;
  seq.OnCompleted([&] { now = true; });
  EXPECT_TRUE(now);
}

TEST(CoroutineSequenceRun, TailAloneStartsInTheFirstFrameAndIntervalsWait) {
  engine::TestWorld w;
  std::vector<std::string> log;
  CoroutineSequence seq(Owner());
  seq.Append(Frames(1, &log, "a")).AppendInterval(0.25f).AppendCallback([&] { log.push_back("b"); });
  seq.Play();
  EXPECT_EQ(log, std::vector<std::string>{"a start"});
  w.Ticks(5);  // 5 frames of 1/60 s < 0.25 s
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "a end"}));
  // The 0.25 s interval takes about 15 frames, well within the limit of 60.
  EXPECT_TRUE(w.TickUntil([&] { return seq.IsComplete(); }, 60));
  EXPECT_EQ(log.back(), "b");
}

TEST(CoroutineSequenceRun, StopEndsWithoutCallbacksAndStopsChildren) {
  engine::TestWorld w;
  std::vector<std::string> log;
  engine::MonoBehaviour* owner = Owner();
  auto child = std::make_shared<CoroutineSequence>(owner);
  child->Append(Frames(30, &log, "child")).OnCompleted([&] { log.push_back("child done"); });
  CoroutineSequence seq(owner);
  seq.InsertSequence(0, child).OnCompleted([&] { log.push_back("done"); });
  seq.Play();
  // Three frames leave the child in the middle of its 30 yields.
  w.Ticks(3);
  seq.Stop();
  EXPECT_TRUE(seq.IsComplete());
  EXPECT_TRUE(child->IsComplete());
  // Twice the child's length: a child still running would have logged its end by now.
  w.Ticks(60);
  EXPECT_EQ(log, std::vector<std::string>{"child start"});
}

TEST(CoroutineSequenceRun, InactiveOwnerStartsNothingAndLogs) {
  engine::TestWorld w;
  engine::MonoBehaviour* owner = Owner();
  owner->gameObject()->SetActive(false);
  bool ran = false;
  CoroutineSequence seq(owner);
  seq.InsertCallback(0, [&] { ran = true; });
  w.ClearLogs();
  EXPECT_FALSE(seq.Play());
  EXPECT_FALSE(ran);
  // Play cleared the flag before the start was refused, so nothing marks the sequence complete.
  EXPECT_FALSE(seq.IsComplete());
  // The logged error names the inactive object, which Owner() calls "owner".
  EXPECT_TRUE(w.LogContains("owner"));
}

TEST(CoroutineSequenceRun, StartCoroutineWithoutABehaviourUsesTheMainThreadRunner) {
  engine::TestWorld w;
  std::vector<std::string> log;
  CoroutineExtensions::StartCoroutine(Frames(2, &log, "free"), nullptr);
  w.Ticks(4);
  EXPECT_EQ(log, (std::vector<std::string>{"free start", "free end"}));
}

TEST(TaskListProcess, ParallelRunsUntilNoTaskAdvanced) {
  TaskList list(true);
  list.Add(Yields(1));
  list.Add(Yields(3));
  std::vector<bool> reads;
  for (int i = 0; i < 5; ++i) reads.push_back(list.StartProcess());
  // The first task yields on call 1 and ends on call 2, while the second yields on calls 1 to 3.
  // On call 4 nothing advances, which ends the list, and call 5 returns at once.
  EXPECT_EQ(reads, (std::vector<bool>{true, true, true, false, false}));
}

TEST(TaskListProcess, InTurnMovesToTheNextTaskInTheSameStep) {
  TaskList list(false);
  list.Add(Yields(2));
  list.Add(Yields(0));
  list.Add(Yields(1));
  std::vector<bool> reads;
  for (int i = 0; i < 5; ++i) reads.push_back(list.StartProcess());
  // Calls 1 and 2 come from the first task. Call 3 finds it finished, passes the task without
  // yields and reaches the third task's only yield. Call 4 ends the list.
  EXPECT_EQ(reads, (std::vector<bool>{true, true, true, false, false}));
  TaskList empty(false);
  EXPECT_FALSE(empty.StartProcess());
  // Clear forgets the process: new tasks run again.
  list.Clear();
  list.Add(Yields(1));
  EXPECT_TRUE(list.StartProcess());
  // The single yield was used by the call before, so this one finds the task finished.
  EXPECT_FALSE(list.StartProcess());
}

TEST(RealTimeWait, RunsOnWhileGameTimeIsPaused) {
  engine::TestWorld w;
  engine::MonoBehaviour* owner = Owner();
  // At scale 0 a wait in game time would never end; only the real clock can finish this one.
  engine::Time::SetTimeScale(0);
  bool ended = false;
  // A coroutine lambda reads its captures through the closure object, so it is kept in a named
  // variable that outlives the run.
  auto wait = [&]() -> engine::Steps {
    engine::Steps inner = RealTimeWaitUtility::WaitForSecondsRealTime(0.1f);
    co_yield inner;
    ended = true;
  };
  owner->StartCoroutine(wait());
  EXPECT_TRUE(w.TickUntil([&] { return ended; }, 30));
  // The time scale is global, so it is restored for the tests that follow.
  engine::Time::SetTimeScale(1);
  // Zero or negative: ends at the first step.
  EXPECT_FALSE(RealTimeWaitUtility::WaitForSecondsRealTime(0).MoveNext());
  // The end time is not after the current time, so the loop's first check fails and nothing is
  // yielded.
  EXPECT_FALSE(RealTimeWaitUtility::WaitForSecondsRealTime(-1).MoveNext());
}

class CountingStart : public MonoBase {
 public:
  int starts = 0;
  // Start is reached through this method so that the test can call it a second time.
  void Again() { Start(); }

 protected:
  void OnStart() override { ++starts; }
};

TEST(MonoBaseStart, StartHookRunsOnce) {
  engine::TestWorld w;
  auto* c = engine::GameObject::Create("c")->AddComponent<CountingStart>();
  w.Tick();
  // The tick has already started the component; this further Start must not reach OnStart again.
  c->Again();
  EXPECT_EQ(c->starts, 1);
}

}  // namespace
}  // namespace Zel::Common
