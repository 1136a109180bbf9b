/*
 * Exercises the event library through its public calls, checking both which values arrive and the
 * frame in which they arrive. Subjects and properties emit synchronously inside OnNext or
 * SetValue, so those tests assert straight after the call. Timers, frame streams, object lifetimes
 * and step sequences move only when a TestWorld is ticked, so the world is created before anything
 * subscribes and the number of ticks decides each expected value. Most handlers capture locals by
 * reference and append to logs or counters. Many returned Disposables are dropped on purpose,
 * because the source holds the subscription and dropping the handle does not end it.
 */
#include "engine/rx/rx.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/time.h"

namespace engine::rx {
namespace {

// Adds no behaviour of its own; it gives a game object a component that AddTo and the per-object
// streams can be tied to.
class Host : public MonoBehaviour {};

TEST(EngineRxProperty, NotifiesOnSubscribeThenDistinctChangesAndForcedOnes) {
  ReactiveProperty<int> p(1);
  std::vector<int> seen;
  Disposable d = p.Subscribe([&](const int& v) { seen.push_back(v); });
  p.SetValue(1);  // equal: nobody hears it
  p.SetValue(2);
  p.SetValueAndForceNotify(2);
  // The view shares the property's core, so its subscriber starts from the current 2, not from the
  // initial 1, and hears later SetValue calls made on p.
  ReadOnlyReactiveProperty<int> view = p.AsReadOnly();
  std::vector<int> late;
  view.Subscribe([&](const int& v) { late.push_back(v); });
  p.SetValue(3);
  d.Dispose();
  // Only the view's subscriber is left, so 4 reaches late but not seen.
  p.SetValue(4);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 3}));
  EXPECT_EQ(late, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(view.Value(), 4);
}

TEST(EngineRxProperty, RecordsHeldByPointerCompareByIdentity) {
  struct Rec {
    int v = 0;
    bool operator==(const Rec&) const = default;
  };
  auto a = std::make_shared<Rec>(Rec{1});
  auto b = std::make_shared<Rec>(Rec{1});
  ReactiveProperty<std::shared_ptr<Rec>> p(a);
  int n = 0;
  p.Subscribe([&](const std::shared_ptr<Rec>&) { ++n; });
  p.SetValue(a);
  p.SetValue(b);  // equal contents, another record: a change
  // One call comes from subscribing with a, one from the change to b; setting a again compares
  // equal pointers and is dropped.
  EXPECT_EQ(n, 2);
}

TEST(EngineRxProperty, DisposeAndEndedSubjectsAnswerLateSubscribersAtOnce) {
  ReactiveProperty<std::string> p("a");
  std::vector<std::string> log;
  p.Subscribe([&](const std::string& v) { log.push_back(v); }, {}, [&] { log.push_back("done"); });
  p.Dispose();
  // Subscribing to an ended property still hands over the stored value first; the stopped observer
  // list then completes the newcomer at once, which gives "late a" before "late done".
  p.Subscribe([&](const std::string& v) { log.push_back("late " + v); }, {}, [&] { log.push_back("late done"); });
  EXPECT_EQ(log, (std::vector<std::string>{"a", "done", "late a", "late done"}));

  Subject<int> s;
  s.OnError(std::make_exception_ptr(std::runtime_error("gone")));
  bool errored = false;
  // The list keeps the error it ended with and passes it on inside this Subscribe call, so no
  // further emission is needed.
  s.Subscribe({}, [&](std::exception_ptr) { errored = true; });
  EXPECT_TRUE(errored);
  // A handler may end its own subscription while it runs.
  Subject<int> t;
  // Declared before subscribing so the handler can capture it by reference. It is assigned when
  // Subscribe returns, which is early enough because a plain subject emits nothing during
  // subscription.
  Disposable self;
  int calls = 0;
  self = t.Subscribe([&](const int&) {
    ++calls;
    // Disposal during an emission only marks the entry dead; the list is compacted after the loop,
    // so the running handler is not destroyed under itself.
    self.Dispose();
  });
  t.OnNext(1);
  t.OnNext(2);
  EXPECT_EQ(calls, 1);
}

TEST(EngineRxOperators, WhereSelectSkipTakeFirstDistinctDo) {
  Subject<int> s;
  std::vector<std::string> out;
  bool completed = false;
  std::vector<int> tapped;
  // Order matters here. Do sees even numbers because it precedes Where, and Skip counts values
  // that are already distinct: 1, 3, 3, 4, 5 becomes 1, 3, 3, 5, then 1, 3, 5, then 3, 5. The 5
  // uses up Take, whose completion disposes the subject entry.
  s.AsObservable()
      .Do([&](const int& v) { tapped.push_back(v); })
      .Where([](const int& v) { return v % 2 == 1; })
      .DistinctUntilChanged()
      .Skip(1)
      .Take(2)
      .Select([](const int& v) { return "v" + std::to_string(v); })
      .Subscribe([&](const std::string& v) { out.push_back(v); }, {}, [&] { completed = true; });
  for (int v : {1, 3, 3, 4, 5, 7, 9}) s.OnNext(v);
  EXPECT_EQ(out, (std::vector<std::string>{"v3", "v5"}));
  EXPECT_TRUE(completed);
  EXPECT_EQ(tapped, (std::vector<int>{1, 3, 3, 4, 5}));  // the chain let go of the source after Take

  Subject<bool> flags;
  int trues = 0, firsts = 0;
  flags.AsObservable().WhereTrue().Subscribe([&](const bool&) { ++trues; });
  // First takes whatever comes first, here false, and then completes; it does not wait for a true
  // value.
  flags.AsObservable().First().Subscribe([&](const bool&) { ++firsts; });
  for (bool f : {false, true, true, false}) flags.OnNext(f);
  EXPECT_EQ(trues, 2);
  EXPECT_EQ(firsts, 1);

  std::string error;
  // Empty completes during Subscribe, and First turns a completion without a value into an error,
  // so the handler has run before the next statement.
  Empty<int>().First().Subscribe({}, [&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      error = ex.what();
    }
  });
  EXPECT_FALSE(error.empty());
}

TEST(EngineRxOperators, CombineLatestPairwiseAndMergeOrders) {
  Subject<int> a;
  Subject<std::string> b;
  std::vector<std::string> combined;
  CombineLatest(a.AsObservable(), b.AsObservable(), [](const int& x, const std::string& y) {
    return std::to_string(x) + y;
  }).Subscribe([&](const std::string& v) { combined.push_back(v); });
  a.OnNext(1);  // nothing yet: b has no value
  // Overwrites the 1 before b has produced anything, so the first combined value is "2x" and the 1
  // is never seen.
  a.OnNext(2);
  b.OnNext("x");
  a.OnNext(3);
  b.OnNext("y");
  EXPECT_EQ(combined, (std::vector<std::string>{"2x", "3x", "3y"}));

  Subject<int> c;
  std::vector<std::pair<int, int>> pairs;
  c.AsObservable().Pairwise().Subscribe([&](const Pair<int>& p) { pairs.emplace_back(p.Previous, p.Current); });
  for (int v : {5, 6, 8}) c.OnNext(v);
  // The first value, 5, has no predecessor and yields no pair, so three values give two pairs.
  EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{5, 6}, {6, 8}}));

  Subject<int> m1, m2;
  std::vector<int> merged;
  bool done = false;
  Merge(m1.AsObservable(), m2.AsObservable()).Subscribe([&](const int& v) { merged.push_back(v); }, {}, [&] { done = true; });
  m2.OnNext(1);
  m1.OnNext(2);
  m1.OnCompleted();
  // One of two sources has completed; Merge counts completions and passes one on only when the
  // count reaches the number of sources.
  EXPECT_FALSE(done);
  m2.OnNext(3);
  m2.OnCompleted();
  EXPECT_EQ(merged, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(done);
}

TEST(EngineRxOperators, HandlerExceptionsEndTheSubscriptionThroughOnError) {
  // Needed for the log check below, where an exception without an on-error handler is reported.
  TestWorld w;
  Subject<int> s;
  int errors = 0, seen = 0;
  s.Subscribe(
      [&](const int&) {
        ++seen;
        throw std::runtime_error("boom");
      },
      [&](std::exception_ptr) { ++errors; });
  s.OnNext(1);
  // The throw on 1 already stopped the subscription and marked its entry dead, so this emission
  // reaches nobody and both counters stay at 1.
  s.OnNext(2);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(errors, 1);
  s.Subscribe([](const int&) { throw std::runtime_error("unhandled boom"); });
  s.OnNext(3);
  EXPECT_TRUE(w.LogContains("unhandled boom"));
  // A failing operator function fails the subscription too, not the emitter.
  Subject<int> t;
  int op_errors = 0;
  t.AsObservable()
      .Select([](const int& v) -> int {
        // The operator catches this and sends it down as an error, which disposes the subject
        // entry; the later 3 is therefore never mapped.
        if (v == 2) throw std::runtime_error("select");
        return v;
      })
      .Subscribe([&](const int&) {}, [&](std::exception_ptr) { ++op_errors; });
  t.OnNext(1);
  t.OnNext(2);
  t.OnNext(3);
  EXPECT_EQ(op_errors, 1);
}

TEST(EngineRxLifetime, CompositeDisposableAddDisposeAndNesting) {
  int disposed = 0;
  CompositeDisposable outer, inner;
  inner.Add(Disposable::Create([&] { ++disposed; }));
  outer.Add(inner);
  outer.Add(Disposable::Create([&] { ++disposed; }));
  // A nested composite counts as one entry, whatever it holds itself.
  EXPECT_EQ(outer.Count(), 2u);
  outer.Dispose();
  EXPECT_EQ(disposed, 2);
  EXPECT_TRUE(inner.IsDisposed());
  outer.Add(Disposable::Create([&] { ++disposed; }));  // added after disposal: disposed at once
  EXPECT_EQ(disposed, 3);
  Disposable d = Disposable::Create([&] { ++disposed; });
  d.Dispose();
  // A second Dispose does nothing, so the count rises by one, from 3 to 4.
  d.Dispose();
  EXPECT_EQ(disposed, 4);
}

TEST(EngineRxLifetime, SubscriptionBoundToAnObjectEndsWhenItIsDestroyed) {
  TestWorld w;
  GameObject* g = GameObject::Create("owner");
  auto* host = g->AddComponent<Host>();
  Subject<int> s;
  int seen = 0;
  s.Subscribe([&](const int&) { ++seen; }).AddTo(host);
  s.OnNext(1);
  Object::Destroy(g);
  s.OnNext(2);  // still alive until the end of the frame
  w.Tick();
  s.OnNext(3);
  EXPECT_EQ(seen, 2);
  // Shows that the entry itself was given up, not merely that the handler went quiet.
  EXPECT_FALSE(s.HasObservers());

  // An object that never became active has no destroy notification; the binding still ends.
  GameObject* idle = GameObject::Create("idle");
  idle->SetActive(false);
  s.Subscribe([&](const int&) { ++seen; }).AddTo(idle);
  Object::Destroy(idle);
  w.Tick();
  s.OnNext(4);
  EXPECT_EQ(seen, 2);
}

TEST(EngineRxTime, TimerBoundToADestroyedObjectNeverFires) {
  TestWorld w;
  GameObject* g = GameObject::Create("owner");
  int fired = 0;
  Timer(0.5f).Subscribe([&](const int64_t&) { ++fired; }).AddTo(g);
  // Ten default ticks leave the 0.5 second timer pending; the 60 after the destruction would be
  // more than enough for it to fire.
  w.Ticks(10);
  Object::DestroyImmediate(g);
  w.Ticks(60);
  EXPECT_EQ(fired, 0);
}

TEST(EngineRxTime, TimersIntervalsScaledAndUnscaled) {
  TestWorld w;
  std::vector<std::string> log;
  // The label is captured by value because the returned handler outlives this call. Entries read
  // as label, value, "@" and frame, such as "interval1@70".
  auto mark = [&](std::string what) {
    return [&log, what](const int64_t& n) { log.push_back(what + std::to_string(n) + "@" + std::to_string(Time::frameCount())); };
  };
  Timer(0.25f).Subscribe(mark("timer"), {}, [&] { log.push_back("timer-done@" + std::to_string(Time::frameCount())); });
  Interval(0.5f).Take(2).Subscribe(mark("interval"));
  TimerFrame(3).Subscribe(mark("frames"));
  Timer(0.1f, true).Subscribe(mark("real"));
  Timer(0.1f).Subscribe(mark("scaled"));
  w.Tick();
  Time::SetTimeScale(0);
  w.Ticks(10);
  Time::SetTimeScale(1);
  w.Ticks(60);
  // A default tick is 1/60 s. Frames 2 to 11 run at scale 0, so scaled timers count frame 1 and
  // then 12 onwards: 0.1 s needs 6 counted frames and ends at 16, 0.25 s needs 15 and ends at 25,
  // and the 0.5 s interval needs 30 and fires at 40 and 70. The unscaled timer and the frame timer
  // ignore the freeze and end at 6 and 3.
  EXPECT_EQ(log, (std::vector<std::string>{"frames0@3", "real0@6", "scaled0@16", "timer0@25", "timer-done@25", "interval0@40",
                                           "interval1@70"}));
}

TEST(EngineRxTime, EveryUpdateStartsOnTheNextFrameAndBehaviourStreamsEndWithTheObject) {
  TestWorld w;
  std::vector<int64_t> frames;
  Disposable d = EveryUpdate().Subscribe([&](const int64_t& f) { frames.push_back(f); });
  w.Ticks(3);
  d.Dispose();
  w.Ticks(2);
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3}));

  GameObject* g = GameObject::Create("b");
  auto* host = g->AddComponent<Host>();
  int updates = 0, lates = 0, destroyed = 0;
  bool completed = false;
  UpdateAsObservable(host).Subscribe([&](const Unit&) { ++updates; }, {}, [&] { completed = true; });
  LateUpdateAsObservable(host).Subscribe([&](const Unit&) { ++lates; });
  OnDestroyAsObservable(host).Subscribe([&](const Unit&) { ++destroyed; });
  w.Ticks(2);
  g->SetActive(false);
  w.Ticks(2);
  // Four frames passed, but the object was inactive for the last two, and those are not delivered.
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(lates, 2);
  g->SetActive(true);
  Object::Destroy(g);
  w.Tick();
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(completed);
}

// An object's trigger made for a lifetime watch alone (AddTo) sleeps through the frames; each
// frame stream subscribed later is served from the next frame on, also after its subscribers
// all left once and a new one came.
TEST(EngineRxTime, FrameStreamsOfAWatchedObjectRunWhenSubscribed) {
  TestWorld w;
  GameObject* g = GameObject::Create("watched");
  auto* host = g->AddComponent<Host>();
  Subject<int> s;
  s.Subscribe([](const int&) {}).AddTo(host);
  // No frame stream has been requested yet, so these frames pass with only the lifetime watch in
  // place.
  w.Ticks(2, 0.02);
  int updates = 0, lates = 0, fixed = 0;
  Disposable u = UpdateAsObservable(host).Subscribe([&](const Unit&) { ++updates; });
  w.Ticks(2, 0.02);
  EXPECT_EQ(updates, 2);
  u.Dispose();
  w.Ticks(2, 0.02);
  EXPECT_EQ(updates, 2);
  UpdateAsObservable(host).Subscribe([&](const Unit&) { ++updates; });
  LateUpdateAsObservable(host).Subscribe([&](const Unit&) { ++lates; });
  FixedUpdateAsObservable(host).Subscribe([&](const Unit&) { ++fixed; });
  w.Ticks(3, 0.02);
  // Two from the first subscription plus three from the second; the two frames in between had no
  // subscriber.
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(lates, 3);
  // With ticks of 0.02 s one fixed step falls in each frame, so three ticks give three.
  EXPECT_EQ(fixed, 3);
}

TEST(EngineRxEvents, FromEventAddsAndRemovesTheHandler) {
  std::vector<std::function<void(int)>> handlers;
  // Starts at -1 because the first token is 0, which would otherwise look the same as remove never
  // being called.
  int removed = -1;
  auto obs = FromEvent<int>(
      [&](std::function<void(int)> h) {
        handlers.push_back(std::move(h));
        return static_cast<int64_t>(handlers.size() - 1);
      },
      [&](int64_t token) { removed = static_cast<int>(token); });
  int sum = 0;
  Disposable d = obs.Subscribe([&](const int& v) { sum += v; });
  handlers[0](5);
  d.Dispose();
  EXPECT_EQ(sum, 5);
  EXPECT_EQ(removed, 0);
}

// The log is held by reference across suspensions, so it must outlive the sequence.
Steps TwoFrames(std::vector<std::string>& log) {
  log.push_back("begin@" + std::to_string(Time::frameCount()));
  co_yield NextFrame{};
  co_yield WaitForSeconds{0.05f};
  log.push_back("end@" + std::to_string(Time::frameCount()));
}

Steps Failing() {
  co_yield NextFrame{};
  throw std::runtime_error("step failed");
}

TEST(EngineRxSteps, StepSequenceAsObservableCompletesFailsAndStops) {
  TestWorld w;
  std::vector<std::string> log;
  FromCoroutine([&] { return TwoFrames(log); })
      .Subscribe([&](const Unit&) { log.push_back("next@" + std::to_string(Time::frameCount())); }, {},
                 [&] { log.push_back("done@" + std::to_string(Time::frameCount())); });
  w.Ticks(10);
  // The body runs up to its first yield inside Subscribe, at frame 0. NextFrame resumes it at
  // frame 1, and 0.05 s takes three more ticks of 1/60 s, ending at frame 4, where value and
  // completion follow at once.
  EXPECT_EQ(log, (std::vector<std::string>{"begin@0", "end@4", "next@4", "done@4"}));

  bool failed = false;
  ToObservable(Failing()).Subscribe({}, [&](std::exception_ptr) { failed = true; });
  w.Ticks(2);
  EXPECT_TRUE(failed);

  log.clear();
  Disposable d = FromCoroutine([&] { return TwoFrames(log); }).Subscribe([&](const Unit&) { log.push_back("next"); });
  d.Dispose();
  w.Ticks(10);
  // The earlier 10 and 2 ticks put the clock at frame 12. The opening part has already run when
  // Dispose comes, so only "begin" is logged and no value follows.
  EXPECT_EQ(log, (std::vector<std::string>{"begin@12"}));  // stopped before its end

  int ran = 0;
  // The counter is passed as a parameter, not captured: the lambda object is a temporary that is
  // gone before the sequence resumes, while parameters live in the coroutine's own frame.
  MainThreadDispatcher::StartCoroutine([](int& r) -> Steps {
    ++r;
    co_yield NextFrame{};
    ++r;
  }(ran));
  w.Tick();
  EXPECT_EQ(ran, 2);
}

}  // namespace
}  // namespace engine::rx
