/*
 * Checks how the engine advances Steps routines: in which frame each wait ends, how nested and
 * handle waits resume, and what stops a sequence. The routines write into traces, counters or
 * flags owned by the test, which ticks a TestWorld by a known number of frames and compares.
 * Starting a routine runs it up to its first wait at once, so the expected counts are one higher
 * than the number of ticks.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/time.h"

namespace engine {
namespace {

class Host : public MonoBehaviour {};

// Stamps each line with the current frame, such as "inner-end@2", so one comparison checks both
// order and timing.
struct Trace {
  std::vector<std::string> lines;
  void operator()(const std::string& s) { lines.push_back(s + "@" + std::to_string(Time::frameCount())); }
};

Steps Inner(Trace& t) {
  t("inner-begin");
  co_yield NextFrame{};
  t("inner-end");
}
Steps Middle(Trace& t) {
  t("middle-begin");
  // Named before being yielded because Steps owns a shared frame; yielding the call directly would
  // fail the static_assert in yield_value.
  Steps inner = Inner(t);
  co_yield inner;
  t("middle-after-inner");
  co_yield NextFrame{};
  t("middle-end");
}
Steps Outer(Trace& t) {
  t("outer-begin");
  Steps middle = Middle(t);
  co_yield middle;
  t("outer-end");
}

// Starting descends through all three routines to the innermost wait in frame 1. When a nested
// routine ends, its parent resumes in the same frame: frame 2 ends Inner and carries Middle to its
// own wait, and frame 3 ends both Middle and Outer.
TEST(EngineSteps, FirstStepRunsInsideStartAndNestingResumesInTheRightFrames) {
  TestWorld w;
  w.Tick();  // frame 1
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  Trace t;
  Coroutine c = h->StartCoroutine(Outer(t));
  EXPECT_EQ(t.lines, (std::vector<std::string>{"outer-begin@1", "middle-begin@1", "inner-begin@1"}));
  w.Ticks(3);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"outer-begin@1", "middle-begin@1", "inner-begin@1", "inner-end@2",
                                               "middle-after-inner@2", "middle-end@3", "outer-end@3"}));
  EXPECT_FALSE(c.IsRunning());
}

Steps Counter(int& n) {
  while (true) {
    ++n;
    co_yield NextFrame{};
  }
}

TEST(EngineSteps, StopsWithItsOwnerAndDoesNotResumeOnReactivation) {
  TestWorld w;
  GameObject* g = GameObject::Create("h");
  Host* h = g->AddComponent<Host>();
  int n = 0;
  Coroutine c = h->StartCoroutine(Counter(n));
  w.Ticks(2);
  // One step inside StartCoroutine and one per tick: 1 + 2 = 3.
  EXPECT_EQ(n, 3);
  g->SetActive(false);
  EXPECT_FALSE(c.IsRunning());
  w.Ticks(2);
  g->SetActive(true);
  w.Ticks(2);
  EXPECT_EQ(n, 3);
  // Starting on an inactive owner does nothing and logs an error naming it.
  g->SetActive(false);
  EXPECT_FALSE(h->StartCoroutine(Counter(n)));
  EXPECT_TRUE(w.LogContains("'h'"));
  // Disabling the behaviour (not the object) does not stop a sequence.
  g->SetActive(true);
  h->StartCoroutine(Counter(n));
  h->SetEnabled(false);
  w.Tick();
  // The second sequence starts from 3, adds one on starting and one in the tick that follows,
  // although the behaviour is disabled.
  EXPECT_EQ(n, 5);
  Object::DestroyImmediate(g);
  w.Tick();
  EXPECT_EQ(n, 5);
  EXPECT_EQ(w.engine().runningCoroutineCount(), 0u);
}

Steps Waits(Trace& t) {
  co_yield WaitForSeconds{0.05f};
  t("seconds");
  co_yield WaitForSecondsRealtime{0.05f};
  t("realtime");
  int polls = 0;
  // Capturing polls by reference works because the local lives in the coroutine frame, which
  // outlasts the wait.
  WaitUntil third_poll{[&] { return ++polls >= 3; }};
  co_yield third_poll;
  t("until");
  co_yield WaitForEndOfFrame{};
  t("endofframe");
}

TEST(EngineSteps, TimedWaitsFollowScaledAndRealTime) {
  TestWorld w;
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  Trace t;
  h->StartCoroutine(Waits(t));  // frame 0
  // Scaled time reads 0.02, 0.04 and 0.06, so the 0.05 wait ends in frame 3. The real-time wait
  // begins there and likewise needs three more ticks.
  w.Ticks(3, 0.02);             // scaled time 0.06 at frame 3
  ASSERT_EQ(t.lines.size(), 1u);
  EXPECT_EQ(t.lines[0], "seconds@3");
  // With time stopped, a real-time wait still ends.
  Time::SetTimeScale(0);
  w.Ticks(3, 0.02);
  ASSERT_GE(t.lines.size(), 2u);
  EXPECT_EQ(t.lines[1], "realtime@6");
  w.Ticks(3, 0.02);
  ASSERT_EQ(t.lines.size(), 4u);
  // The third poll falls in frame 8, which fits polls in frames 6, 7 and 8, the first in the very
  // frame that yielded the wait.
  EXPECT_EQ(t.lines[2], "until@8");
  EXPECT_EQ(t.lines[3], "endofframe@8");
}

// A predicate that owns shared state survives being yielded (see the note in steps.h).
Steps WaitOnShared(std::shared_ptr<int> flag, bool& done) {
  WaitUntil set{[flag] { return *flag > 0; }};
  co_yield set;
  WaitWhile still{[flag] { return *flag < 2; }};
  co_yield still;
  done = true;
}

TEST(EngineSteps, PredicateWaitsOwningSharedState) {
  TestWorld w;
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  auto flag = std::make_shared<int>(0);
  bool done = false;
  h->StartCoroutine(WaitOnShared(flag, done));
  w.Ticks(2);
  *flag = 1;
  w.Ticks(2);
  EXPECT_FALSE(done);
  *flag = 2;
  w.Tick();
  EXPECT_TRUE(done);
  // The routine's parameter and both predicates held copies of the pointer; a count of one shows
  // the finished routine was released.
  EXPECT_EQ(flag.use_count(), 1);
}

TEST(EngineSteps, TimeScaleScalesWaitForSeconds) {
  TestWorld w;
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  Time::SetTimeScale(2);
  bool done = false;
  // The flag is passed as a parameter, not captured: the lambda object is a temporary that dies
  // with this statement, while parameters are stored in the coroutine frame.
  h->StartCoroutine([](bool& d) -> Steps {
    co_yield WaitForSeconds{0.1f};
    d = true;
  }(done));
  w.Ticks(2, 0.02);
  EXPECT_FALSE(done);
  w.Ticks(1, 0.02);  // 3 frames * 0.02 * 2 = 0.12 >= 0.1
  EXPECT_TRUE(done);
}

Steps Three(std::vector<int>& out) {
  out.push_back(1);
  co_yield NextFrame{};
  out.push_back(2);
  co_yield WaitForSeconds{5};
  out.push_back(3);
}

TEST(EngineSteps, AdvancedByHandAndResumedWhereItStood) {
  TestWorld w;
  std::vector<int> out;
  Steps s = Three(out);
  EXPECT_TRUE(s.MoveNext());
  EXPECT_TRUE(std::holds_alternative<NextFrame>(s.Current().value));
  // MoveNext by hand ignores what was yielded, so the five-second wait costs nothing here.
  EXPECT_TRUE(s.MoveNext());
  EXPECT_EQ(std::get<WaitForSeconds>(s.Current().value).seconds, 5.0f);
  EXPECT_FALSE(s.MoveNext());
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));

  // A stored sequence stopped half-way resumes where it stood when started again.
  out.clear();
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  Steps again = Three(out);
  h->StartCoroutine(again);
  h->StopCoroutine(again);
  EXPECT_EQ(out, (std::vector<int>{1}));
  w.Tick();
  EXPECT_EQ(out, (std::vector<int>{1}));
  // The copy given to the first start shares its frame with this handle, so restarting runs
  // straight on to the second push without a tick.
  h->StartCoroutine(again);
  EXPECT_EQ(out, (std::vector<int>{1, 2}));
}

Steps Throws(int& reached) {
  ++reached;
  co_yield NextFrame{};
  throw std::runtime_error("sequence failed");
}

TEST(EngineSteps, AnExceptionEndsOnlyThatSequenceAndNamesTheOwner) {
  TestWorld w;
  Host* h = GameObject::Create("owner-x")->AddComponent<Host>();
  int reached = 0, n = 0;
  Coroutine bad = h->StartCoroutine(Throws(reached));
  Coroutine good = h->StartCoroutine(Counter(n));
  w.Ticks(2);
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_TRUE(good.IsRunning());
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(w.LogContains("owner-x"));
  EXPECT_TRUE(w.LogContains("sequence failed"));
  // Advanced by hand, the exception reaches the caller.
  Steps s = Throws(reached);
  // The first call only reaches the yield; the throw comes when the routine is resumed.
  s.MoveNext();
  EXPECT_THROW(s.MoveNext(), std::runtime_error);
}

TEST(EngineSteps, WaitsForAStartedHandleAndRunsWithoutOwner) {
  TestWorld w;
  Host* h = GameObject::Create("h")->AddComponent<Host>();
  Trace t;
  Coroutine inner = h->StartCoroutine(Inner(t));
  // Inner was started first and ends in frame 1; the detached routine waiting on its handle
  // resumes in that same frame.
  Coroutine outer = w.engine().StartDetached([](Coroutine c, Trace& tr) -> Steps {
    co_yield c;
    tr("after-handle");
  }(inner, t));
  w.Tick();
  EXPECT_EQ(t.lines, (std::vector<std::string>{"inner-begin@0", "inner-end@1", "after-handle@1"}));
  EXPECT_FALSE(outer.IsRunning());
}

}  // namespace
}  // namespace engine
