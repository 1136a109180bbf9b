/*
 * Turns engine frames, object lifetimes and step sequences into streams, and implements the
 * handles that end them. A subscription adds an entry to the run's `Scheduler`, whose frame hooks
 * drive the timers and per-frame streams, or goes to a trigger component on an object, or starts a
 * detached sequence on the engine. Subscribing gives back a `Disposable` that stops that source
 * for its observer. The scheduler is made anew at every run start, so its streams belong to one
 * run, while object streams and bound handles end with their object.
 */
#include "engine/rx/rx.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/run_reset_value.h"

namespace engine::rx {

// ---- disposables -------------------------------------------------------------------------------

Disposable Disposable::Create(std::function<void()> on_dispose) {
  Disposable d;
  d.s_ = std::make_shared<State>();
  d.s_->action = std::move(on_dispose);
  return d;
}

void Disposable::Dispose() const {
  if (!s_ || s_->disposed) return;
  // Marked and emptied before the action runs, so an action that disposes this same handle finds
  // it done, and what the action captured is freed afterwards.
  s_->disposed = true;
  auto fn = std::move(s_->action);
  s_->action = nullptr;
  if (fn) fn();
}

bool Disposable::IsDisposed() const { return !s_ || s_->disposed; }

const Disposable& Disposable::AddTo(CompositeDisposable& c) const {
  c.Add(*this);
  return *this;
}

CompositeDisposable::CompositeDisposable() : s_(std::make_shared<State>()) {}

void CompositeDisposable::Add(const Disposable& d) const {
  if (s_->disposed) {
    d.Dispose();
    return;
  }
  // Members that ended on their own are dropped now and then, so a long-lived group stays small.
  if (s_->items.size() >= 64 && s_->items.size() % 64 == 0)
    std::erase_if(s_->items, [](const Disposable& x) { return x.IsDisposed(); });
  s_->items.push_back(d);
}

bool CompositeDisposable::Remove(const Disposable& d) const {
  auto it = std::find(s_->items.begin(), s_->items.end(), d);
  if (it == s_->items.end()) return false;
  // The copy keeps the handle valid if `d` refers to the very element being erased. Erasing comes
  // first, so the action run by the disposal sees a group without it.
  Disposable keep = *it;
  s_->items.erase(it);
  keep.Dispose();
  return true;
}

void CompositeDisposable::Clear() const {
  // Moved out first because a member's action may add to or remove from this group, which would
  // upset a loop over the live vector.
  auto items = std::move(s_->items);
  s_->items.clear();
  for (auto& d : items) d.Dispose();
}

void CompositeDisposable::Dispose() const {
  if (s_->disposed) return;
  s_->disposed = true;
  Clear();
}

bool CompositeDisposable::IsDisposed() const { return s_->disposed; }

size_t CompositeDisposable::Count() const {
  size_t n = 0;
  for (auto& d : s_->items)
    if (!d.IsDisposed()) ++n;
  return n;
}

Disposable CompositeDisposable::AsDisposable() const {
  auto s = s_;
  // The action holds the shared state, so it works after the group object is gone; the temporary
  // group only borrows that state to call `Dispose`. Each call makes a new handle, and two of them
  // do not compare equal.
  return Disposable::Create([s] {
    CompositeDisposable c;
    c.s_ = s;
    c.Dispose();
  });
}

namespace detail {

void ReportUnhandled(std::exception_ptr e) {
  if (!e) return;
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    Debug::LogException(ex);
  } catch (...) {
    Debug::LogError("unhandled error in a reactive stream");
  }
}

}  // namespace detail

// ---- the frame scheduler -----------------------------------------------------------------------

namespace {

// The streams of one engine object; shared by its trigger component and the lifetime watch.
struct TriggerState {
  Subject<Unit> update, late, destroy, fixed;
  CompositeDisposable bound;
  bool finished = false;
  void Finish() {
    if (finished) return;
    // Set before anything is sent: both `OnDestroy` and the destructor come here, and an observer
    // may bind a new handle meanwhile, which `AddTo` then disposes. The destroy value goes out
    // before the bound handles are disposed, so a bound subscription to it still receives it.
    finished = true;
    destroy.OnNext(Unit{});
    destroy.OnCompleted();
    update.OnCompleted();
    late.OnCompleted();
    fixed.OnCompleted();
    bound.Dispose();
  }
};

class ObservableTrigger : public MonoBehaviour {
 public:
  // Most triggers only watch an object's end (the lifetime of what was added to it): a trigger
  // takes a frame phase's call only while that phase's stream has a subscriber, and lets it go
  // at the first call that finds none left.
  ObservableTrigger() { SetFrameCalls(0); }
  // A clone starts with no subscribers of its own.
  ObservableTrigger(const ObservableTrigger& o) : MonoBehaviour(o) { SetFrameCalls(0); }
  void Update() override { Send(state->update, kUpdateCall); }
  void LateUpdate() override { Send(state->late, kLateUpdateCall); }
  void FixedUpdate() override { Send(state->fixed, kFixedUpdateCall); }
  // A subscription to a frame phase's stream is about to be made.
  void Listen(unsigned call) { SetFrameCalls(frameCalls() | call); }
  void OnDestroy() override { state->Finish(); }
  // Objects that never became active get no destroy notification; their components still go.
  ~ObservableTrigger() override {
    try {
      state->Finish();
    } catch (...) {
      detail::ReportUnhandled(std::current_exception());
    }
  }
  std::shared_ptr<TriggerState> state = std::make_shared<TriggerState>();

 private:
  void Send(const Subject<Unit>& stream, unsigned call) {
    if (!stream.HasObservers()) {
      SetFrameCalls(frameCalls() & ~call);
      return;
    }
    stream.OnNext(Unit{});
  }
};

// `elapsed` grows by seconds or, with `frames`, by 1 a tick, and the timer fires once it reaches
// `due`. Repeats move `due` on by `period` and leave `elapsed` alone, so late firings do not add
// up to a drift.
struct TimerEntry {
  double due = 0;
  double period = -1;  // below 0: fires once
  bool unscaled = false;
  bool frames = false;
  int64_t created_frame = 0;
  double elapsed = 0;
  int64_t count = 0;
  Observer<int64_t> o;
  bool dead = false;
};

struct Scheduler {
  std::vector<std::shared_ptr<TimerEntry>> timers;
  std::shared_ptr<detail::ObserverList<int64_t>> update = std::make_shared<detail::ObserverList<int64_t>>();
  std::shared_ptr<detail::ObserverList<int64_t>> late = std::make_shared<detail::ObserverList<int64_t>>();
  std::shared_ptr<detail::ObserverList<int64_t>> fixed = std::make_shared<detail::ObserverList<int64_t>>();

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  // The timers of a run that ends stop, also where a subscription still holds one.
  ~Scheduler() {
    for (auto& t : timers) t->dead = true;
  }

  void TickTimers() {
    const int64_t frame = Time::frameCount();
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    bool any_dead = false;
    for (size_t i = 0; i < timers.size(); ++i) {
      // Observers may add timers while this loop runs, so it goes by index; the raw pointer stays
      // good when the vector grows because each entry is its own allocation. Nothing is erased
      // until the loop ends.
      TimerEntry* t = timers[i].get();
      if (t->dead) {
        any_dead = true;
        continue;
      }
      // An entry does not count the frame it was made in, so one added by an observer during this
      // loop waits for the next tick.
      if (t->created_frame >= frame) continue;
      t->elapsed += t->frames ? 1.0 : (t->unscaled ? unscaled : scaled);
      try {
        // Catches up after a long frame: with `due` 0.5, `period` 0.5 and `elapsed` 1.2 it sends 0
        // and 1 and leaves `due` at 1.5. Disposing from the observer sets `dead` and ends the
        // loop.
        while (!t->dead && t->elapsed >= t->due) {
          const int64_t n = t->count++;
          // `due` or `dead` changes before the observer is called, so a value whose observer
          // throws is not sent again. A zero period puts `due` just past `elapsed`, giving at most
          // one value a tick and not an endless loop.
          if (t->period < 0)
            t->dead = true;
          else
            t->due += t->period > 0 ? t->period : (t->elapsed - t->due) + (t->frames ? 1.0 : 1e-9);
          if (t->o.on_next) t->o.on_next(n);
          if (t->period < 0 && t->o.on_completed) t->o.on_completed();
        }
      } catch (...) {
        detail::ReportUnhandled(std::current_exception());
      }
      if (t->dead) any_dead = true;
    }
    if (any_dead) std::erase_if(timers, [](const std::shared_ptr<TimerEntry>& t) { return t->dead; });
  }

  static void Emit(const std::shared_ptr<detail::ObserverList<int64_t>>& list) {
    auto keep = list;
    try {
      keep->Next(Time::frameCount());
    } catch (...) {
      detail::ReportUnhandled(std::current_exception());
    }
  }
};

Scheduler& S();

// Made at every run start, which adds the run's frame hooks.
RunResetValue<Scheduler, RunResetAtExit::kKept> g_rx_scheduler{
    [](Scheduler&) {
      if (!Engine::Exists()) return;
      Engine& e = Engine::Current();
      // The hooks look the scheduler up through `S()` when they run. Calling `S()` directly in
      // this set-up would start it again without end, because the value is stored only after the
      // set-up returns. Timers fire ahead of the update streams.
      e.AddFrameHook(FramePhase::Update, [] {
        S().TickTimers();
        Scheduler::Emit(S().update);
      });
      e.AddFrameHook(FramePhase::LateUpdate, [] { Scheduler::Emit(S().late); });
      e.AddFrameHook(FramePhase::FixedUpdate, [] { Scheduler::Emit(S().fixed); });
    },
    kMadeAtRunStart};

Scheduler& S() { return *g_rx_scheduler; }

int64_t NowFrame() { return Engine::Exists() ? Time::frameCount() : 0; }

Observable<int64_t> MakeTimer(double due, double period, bool unscaled, bool frames) {
  return Observable<int64_t>([due, period, unscaled, frames](Observer<int64_t> o) {
    auto t = std::make_shared<TimerEntry>();
    t->due = std::max(0.0, due);
    t->period = period;
    t->unscaled = unscaled;
    t->frames = frames;
    t->created_frame = NowFrame();
    t->o = std::move(o);
    S().timers.push_back(t);
    // Weak, so that a handle kept long after the timer ended does not keep its observer alive.
    std::weak_ptr<TimerEntry> w = t;
    return Disposable::Create([w] {
      // Only marked: the entry may be running its observer right now; it goes at the next tick.
      if (auto p = w.lock()) p->dead = true;
    });
  });
}

Observable<int64_t> FrameStream(bool late_phase) {
  return Observable<int64_t>([late_phase](Observer<int64_t> o) {
    // Only later frames get through: subscribed in frame 10, even before the phase has run, the
    // first value is 11.
    const int64_t from = NowFrame();
    auto next = std::move(o.on_next);
    o.on_next = [from, next](const int64_t& f) {
      if (f > from && next) next(f);
    };
    return (late_phase ? S().late : S().update)->Add(std::move(o));
  });
}

ObservableTrigger* TriggerComponentOf(GameObject* g) {
  auto* t = g->GetComponent<ObservableTrigger>();
  if (!t) t = g->AddComponent<ObservableTrigger>();
  return t;
}

std::shared_ptr<TriggerState> TriggerOf(GameObject* g) { return TriggerComponentOf(g)->state; }

GameObject* LiveObject(const Component* c) {
  if (!c || !IsAlive(c)) return nullptr;
  GameObject* g = c->gameObject();
  return g && IsAlive(g) ? g : nullptr;
}

}  // namespace

const Disposable& Disposable::AddTo(GameObject* owner) const {
  if (!owner || !IsAlive(owner)) {
    Dispose();
    return *this;
  }
  auto st = TriggerOf(owner);
  if (st->finished)
    Dispose();
  else
    st->bound.Add(*this);
  return *this;
}

const Disposable& Disposable::AddTo(const Component* owner) const { return AddTo(LiveObject(owner)); }

Observable<int64_t> Timer(float due, bool unscaled) { return MakeTimer(due, -1, unscaled, false); }
Observable<int64_t> Timer(float due, float period, bool unscaled) {
  return MakeTimer(due, std::max(0.0f, period), unscaled, false);
}
Observable<int64_t> Interval(float period, bool unscaled) { return MakeTimer(period, std::max(0.0f, period), unscaled, false); }
Observable<int64_t> TimerFrame(int64_t due) { return MakeTimer(static_cast<double>(std::max<int64_t>(due, 1)), -1, false, true); }
// `IntervalFrame(3)` gives 0 on the third frame after the subscribing one and 1 on the sixth; a
// period below 1 counts as 1.
Observable<int64_t> IntervalFrame(int64_t period) {
  const double p = static_cast<double>(std::max<int64_t>(period, 1));
  return MakeTimer(p, p, false, true);
}
Observable<int64_t> EveryUpdate() { return FrameStream(false); }
Observable<int64_t> EveryLateUpdate() { return FrameStream(true); }

Observable<int64_t> EveryFixedUpdate() {
  return Observable<int64_t>([](Observer<int64_t> o) {
    const int64_t from = NowFrame();
    // A frame can hold no step or several, so the value is this subscriber's own step count and
    // not the frame number.
    auto count = std::make_shared<int64_t>(0);
    auto next = std::move(o.on_next);
    o.on_next = [from, next, count](const int64_t& frame) {
      if (frame > from && next) next((*count)++);
    };
    return S().fixed->Add(std::move(o));
  });
}

Observable<Unit> FromEvent(std::function<int64_t(std::function<void()>)> add, std::function<void(int64_t)> remove) {
  return Observable<Unit>([add, remove](Observer<Unit> o) {
    auto next = o.on_next;
    const int64_t token = add([next] {
      if (next) next(Unit{});
    });
    return Disposable::Create([remove, token] {
      if (remove) remove(token);
    });
  });
}

namespace {

Observable<Unit> TriggerStream(const Component* c, Subject<Unit> TriggerState::*which) {
  return Observable<Unit>([c, which](Observer<Unit> o) {
    GameObject* g = LiveObject(c);
    if (!g) {
      if (o.on_completed) o.on_completed();
      return Disposable::Empty();
    }
    // The phase's calls are switched on before subscribing, as an idle trigger takes none. The
    // destroy stream needs no frame call and matches no case below.
    ObservableTrigger* trigger = TriggerComponentOf(g);
    if (which == &TriggerState::update)
      trigger->Listen(MonoBehaviour::kUpdateCall);
    else if (which == &TriggerState::late)
      trigger->Listen(MonoBehaviour::kLateUpdateCall);
    else if (which == &TriggerState::fixed)
      trigger->Listen(MonoBehaviour::kFixedUpdateCall);
    auto st = trigger->state;
    return ((*st).*which).AsObservable().SubscribeRaw(std::move(o));
  });
}

// Runs `inner` step by step; nested sequences are run the same way so that a cancel reaches them.
struct RunState {
  // Set by a dispose and also by an error, so that every level of `Drive` stops on one flag.
  bool cancelled = false;
  std::exception_ptr error;
};

Steps Drive(Steps inner, std::shared_ptr<RunState> st) {
  while (!st->cancelled) {
    bool more = false;
    try {
      more = inner.MoveNext();
    } catch (...) {
      st->error = std::current_exception();
      st->cancelled = true;
    }
    if (!more || st->cancelled) co_return;
    YieldValue::Variant v = inner.Current().value;
    if (auto* nested = std::get_if<Steps>(&v)) {
      Steps s = *nested;
      // The nested run shares `st`. If it throws, its `Drive` stores the error and ends, this one
      // sees `cancelled` when resumed and ends too, and `RunToEnd` reports the error once.
      Steps driven = Drive(std::move(s), st);
      co_yield driven;
    } else {
      co_yield v;
    }
  }
}

Steps RunToEnd(Steps inner, std::shared_ptr<RunState> st, Observer<Unit> o) {
  Steps driven = Drive(std::move(inner), st);
  co_yield driven;
  // Asked before `cancelled`, because an error sets both; a plain cancel ends with no notice.
  if (st->error) {
    if (o.on_error) o.on_error(st->error);
    co_return;
  }
  if (st->cancelled) co_return;
  if (o.on_next) o.on_next(Unit{});
  if (o.on_completed) o.on_completed();
}

Disposable RunObserved(Steps steps, Observer<Unit> o) {
  auto st = std::make_shared<RunState>();
  // Needs a running engine. The first step can run inside this call, so an observer may be
  // completed before its subscriber has the handle.
  Engine::Current().StartDetached(RunToEnd(std::move(steps), st, std::move(o)));
  return Disposable::Create([st] { st->cancelled = true; });
}

}  // namespace

Observable<Unit> UpdateAsObservable(const Component* c) { return TriggerStream(c, &TriggerState::update); }
Observable<Unit> LateUpdateAsObservable(const Component* c) { return TriggerStream(c, &TriggerState::late); }
Observable<Unit> FixedUpdateAsObservable(const Component* c) { return TriggerStream(c, &TriggerState::fixed); }
Observable<Unit> OnDestroyAsObservable(const Component* c) { return TriggerStream(c, &TriggerState::destroy); }

Observable<Unit> FromCoroutine(std::function<Steps()> factory) {
  // The factory is called for each subscription, so each has a run of its own; with none, the
  // stream completes without a value.
  return Observable<Unit>([factory](Observer<Unit> o) {
    if (!factory) {
      if (o.on_completed) o.on_completed();
      return Disposable::Empty();
    }
    return RunObserved(factory(), std::move(o));
  });
}

Observable<Unit> ToObservable(Steps steps) {
  return Observable<Unit>([steps](Observer<Unit> o) { return RunObserved(steps, std::move(o)); });
}

Coroutine MainThreadDispatcher::StartCoroutine(Steps steps) { return Engine::Current().StartDetached(std::move(steps)); }

}  // namespace engine::rx
