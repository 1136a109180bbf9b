#pragma once
// The reactive-events library: observables with operators, subjects, reactive properties,
// timers and per-frame streams driven by the engine clock, and streams of behaviours.
//
// Timing rules:
// - Timers, intervals, frame timers and every-update streams are advanced in the engine's Update
//   phase (after the behaviours' Update, before step sequences); every-late-update streams in the
//   LateUpdate phase. Each starts counting on the frame after the one it was subscribed in.
// - A scaled timer counts the scaled delta time (it stands still while the time scale is 0); an
//   unscaled one counts real frame time.
// - A subscription ends when disposed, when its stream completes or fails, or (`AddTo(object)`)
//   when the object it is bound to is destroyed; after that it receives nothing.
// - An exception thrown by an on-next handler goes to the subscription's on-error handler (or the
//   console when it has none) and ends the subscription.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/rx/disposable.h"
#include "engine/steps.h"

namespace engine {
class Component;
}

namespace engine::rx {

struct Unit {
  constexpr bool operator==(const Unit&) const = default;
};

template <class T>
struct Pair {
  T Previous;
  T Current;
  bool operator==(const Pair&) const = default;
};

template <class T>
struct Observer {
  std::function<void(const T&)> on_next;
  std::function<void(std::exception_ptr)> on_error;
  std::function<void()> on_completed;
};

namespace detail {
void ReportUnhandled(std::exception_ptr e);
// Runs a function given to an operator; an exception goes down the stream as an error.
template <class Fn>
bool Guarded(const std::function<void(std::exception_ptr)>& on_error, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    if (on_error)
      on_error(std::current_exception());
    else
      ReportUnhandled(std::current_exception());
    return false;
  }
}
}  // namespace detail

template <class T>
class Observable {
 public:
  using SubscribeFn = std::function<Disposable(Observer<T>)>;
  Observable() = default;
  explicit Observable(SubscribeFn fn) : fn_(std::make_shared<SubscribeFn>(std::move(fn))) {}
  explicit operator bool() const { return static_cast<bool>(fn_); }

  Disposable Subscribe(std::function<void(const T&)> on_next = {}, std::function<void(std::exception_ptr)> on_error = {},
                       std::function<void()> on_completed = {}) const;
  // Subscribes with an observer as it stands (no automatic end on completion): for operators.
  Disposable SubscribeRaw(Observer<T> o) const { return fn_ ? (*fn_)(std::move(o)) : Disposable::Empty(); }

  Observable<T> Where(std::function<bool(const T&)> pred) const;
  template <class F>
  auto Select(F f) const -> Observable<std::decay_t<std::invoke_result_t<F, const T&>>>;
  Observable<T> Skip(int64_t n) const;
  Observable<T> Take(int64_t n) const;
  // The first value, then completion; an error when the stream completes empty.
  Observable<T> First() const;
  Observable<T> DistinctUntilChanged() const;
  Observable<Pair<T>> Pairwise() const;
  Observable<T> Do(std::function<void(const T&)> fn) const;
  Observable<Unit> AsUnitObservable() const;
  // Only the true values of a stream of flags.
  template <class U = T, class = std::enable_if_t<std::is_same_v<U, bool>>>
  Observable<bool> WhereTrue() const {
    return Where([](const bool& b) { return b; });
  }

 private:
  std::shared_ptr<SubscribeFn> fn_;
};

// ---- subjects ----------------------------------------------------------------------------------

namespace detail {

// Observers of a hot stream. Removal marks an entry; the list is compacted outside emissions, so
// an observer disposed during an emission receives nothing more.
template <class T>
class ObserverList : public std::enable_shared_from_this<ObserverList<T>> {
 public:
  struct Entry {
    Observer<T> o;
    bool dead = false;
  };

  Disposable Add(Observer<T> o) {
    if (stopped_) {
      if (error_) {
        if (o.on_error) o.on_error(error_);
      } else if (o.on_completed) {
        o.on_completed();
      }
      return Disposable::Empty();
    }
    auto e = std::make_shared<Entry>(Entry{std::move(o), false});
    entries_.push_back(e);
    std::weak_ptr<ObserverList> self = this->shared_from_this();
    std::weak_ptr<Entry> we = e;
    return Disposable::Create([self, we] {
      auto s = self.lock();
      auto en = we.lock();
      if (s && en && !en->dead) {
        en->dead = true;
        ++s->dead_;
        s->MaybeCompact();
      }
    });
  }

  void Next(const T& v) {
    if (stopped_) return;
    ++emitting_;
    for (size_t i = 0, n = entries_.size(); i < n; ++i) {
      Entry* e = entries_[i].get();
      if (!e->dead && e->o.on_next) e->o.on_next(v);
    }
    --emitting_;
    MaybeCompact();
  }

  void Error(std::exception_ptr err) {
    if (stopped_) return;
    stopped_ = true;
    error_ = err;
    auto all = std::move(entries_);
    entries_.clear();
    for (auto& e : all)
      if (!e->dead && e->o.on_error) e->o.on_error(err);
  }

  void Completed() {
    if (stopped_) return;
    stopped_ = true;
    auto all = std::move(entries_);
    entries_.clear();
    for (auto& e : all)
      if (!e->dead && e->o.on_completed) e->o.on_completed();
  }

  bool HasObservers() const { return entries_.size() > dead_; }
  bool stopped() const { return stopped_; }

 private:
  void MaybeCompact() {
    if (emitting_ > 0 || dead_ == 0 || dead_ * 2 < entries_.size()) return;
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->dead; });
    dead_ = 0;
  }
  std::vector<std::shared_ptr<Entry>> entries_;
  size_t dead_ = 0;
  int emitting_ = 0;
  bool stopped_ = false;
  std::exception_ptr error_;
};

}  // namespace detail

// A hot stream that hands each value to every current subscriber.
template <class T>
class Subject {
 public:
  Subject() : list_(std::make_shared<detail::ObserverList<T>>()) {}
  void OnNext(const T& v) const { list_->Next(v); }
  void OnError(std::exception_ptr e) const { list_->Error(e); }
  void OnCompleted() const { list_->Completed(); }
  bool HasObservers() const { return list_->HasObservers(); }
  Observable<T> AsObservable() const {
    auto l = list_;
    return Observable<T>([l](Observer<T> o) { return l->Add(std::move(o)); });
  }
  Disposable Subscribe(std::function<void(const T&)> n = {}, std::function<void(std::exception_ptr)> e = {},
                       std::function<void()> c = {}) const {
    return AsObservable().Subscribe(std::move(n), std::move(e), std::move(c));
  }

 private:
  std::shared_ptr<detail::ObserverList<T>> list_;
};

template <class T>
class ReadOnlyReactiveProperty;

namespace detail {
template <class T>
struct PropertyCore {
  T value;
  std::function<bool(const T&, const T&)> equal;
  std::shared_ptr<ObserverList<T>> list = std::make_shared<ObserverList<T>>();
};
}  // namespace detail

// A value that hands its current value to every new subscriber, then each change. Setting a
// value equal to the current one (by `operator==`, or the comparer given; for shared pointers
// that is identity) notifies nobody; `SetValueAndForceNotify` always notifies.
template <class T>
class ReactiveProperty {
 public:
  explicit ReactiveProperty(T initial = T{}, std::function<bool(const T&, const T&)> equal = {})
      : c_(std::make_shared<detail::PropertyCore<T>>()) {
    c_->value = std::move(initial);
    c_->equal = std::move(equal);
  }
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;
  ReactiveProperty(ReactiveProperty&&) = default;
  ReactiveProperty& operator=(ReactiveProperty&&) = default;

  const T& Value() const { return c_->value; }
  void SetValue(const T& v) {
    if (c_->equal ? c_->equal(c_->value, v) : Same(c_->value, v)) return;
    SetValueAndForceNotify(v);
  }
  void SetValueAndForceNotify(const T& v) {
    c_->value = v;
    c_->list->Next(c_->value);
  }
  bool HasObservers() const { return c_->list->HasObservers(); }
  // Completes every subscriber; later subscribers get the value and completion at once.
  void Dispose() { c_->list->Completed(); }

  Observable<T> AsObservable() const { return Stream(c_); }
  ReadOnlyReactiveProperty<T> AsReadOnly() const;
  Disposable Subscribe(std::function<void(const T&)> n = {}, std::function<void(std::exception_ptr)> e = {},
                       std::function<void()> c = {}) const {
    return AsObservable().Subscribe(std::move(n), std::move(e), std::move(c));
  }

  static Observable<T> Stream(const std::shared_ptr<detail::PropertyCore<T>>& core) {
    auto k = core;
    return Observable<T>([k](Observer<T> o) {
      if (o.on_next) o.on_next(k->value);
      return k->list->Add(std::move(o));
    });
  }

 private:
  static bool Same(const T& a, const T& b) {
    if constexpr (requires { a == b; })
      return a == b;
    else
      return false;
  }
  std::shared_ptr<detail::PropertyCore<T>> c_;
};

// A read-only view of a reactive property (shares its value and its subscribers).
template <class T>
class ReadOnlyReactiveProperty {
 public:
  ReadOnlyReactiveProperty() = default;
  explicit ReadOnlyReactiveProperty(std::shared_ptr<detail::PropertyCore<T>> c) : c_(std::move(c)) {}
  const T& Value() const { return c_->value; }
  Observable<T> AsObservable() const { return ReactiveProperty<T>::Stream(c_); }
  Disposable Subscribe(std::function<void(const T&)> n = {}, std::function<void(std::exception_ptr)> e = {},
                       std::function<void()> c = {}) const {
    return AsObservable().Subscribe(std::move(n), std::move(e), std::move(c));
  }
  explicit operator bool() const { return static_cast<bool>(c_); }

 private:
  std::shared_ptr<detail::PropertyCore<T>> c_;
};

template <class T>
ReadOnlyReactiveProperty<T> ReactiveProperty<T>::AsReadOnly() const {
  return ReadOnlyReactiveProperty<T>(c_);
}

// ---- sources -----------------------------------------------------------------------------------

template <class T>
Observable<T> Return(T v) {
  return Observable<T>([v](Observer<T> o) {
    if (o.on_next) o.on_next(v);
    if (o.on_completed) o.on_completed();
    return Disposable::Empty();
  });
}

template <class T>
Observable<T> Empty() {
  return Observable<T>([](Observer<T> o) {
    if (o.on_completed) o.on_completed();
    return Disposable::Empty();
  });
}

// A stream of an event: `add` registers a handler and returns a token, `remove` takes the token
// back when the subscription ends (for `Zel::Common::Event`: its `Add` and `Remove`).
template <class T>
Observable<T> FromEvent(std::function<int64_t(std::function<void(T)>)> add, std::function<void(int64_t)> remove) {
  return Observable<T>([add, remove](Observer<T> o) {
    auto next = o.on_next;
    const int64_t token = add([next](T v) {
      if (next) next(v);
    });
    return Disposable::Create([remove, token] {
      if (remove) remove(token);
    });
  });
}
Observable<Unit> FromEvent(std::function<int64_t(std::function<void()>)> add, std::function<void(int64_t)> remove);

// One value (0) after `due` seconds, then completion.
Observable<int64_t> Timer(float due_seconds, bool ignore_time_scale = false);
// 0 after `due` seconds, then 1, 2, ... every `period` seconds.
Observable<int64_t> Timer(float due_seconds, float period_seconds, bool ignore_time_scale = false);
// 0, 1, 2, ... every `period` seconds.
Observable<int64_t> Interval(float period_seconds, bool ignore_time_scale = false);
// The same counted in frames.
Observable<int64_t> TimerFrame(int64_t due_frames);
Observable<int64_t> IntervalFrame(int64_t period_frames);
// The frame count, once per frame (Update / LateUpdate phase).
Observable<int64_t> EveryUpdate();
Observable<int64_t> EveryLateUpdate();
// Once per fixed step (the engine's fixed-step passes, before Update), counting 0, 1, 2, ...
// from the first step of the frame after the subscription.
Observable<int64_t> EveryFixedUpdate();

// A step sequence run on the main-thread runner: one value when it ends, then completion; an
// exception inside it becomes an error. Disposing the subscription stops the sequence.
Observable<Unit> FromCoroutine(std::function<Steps()> factory);
Observable<Unit> ToObservable(Steps steps);

// The Update / LateUpdate of a behaviour's object (while active and enabled), and its
// destruction. Each stream completes when the object is destroyed.
Observable<Unit> UpdateAsObservable(const Component* c);
Observable<Unit> LateUpdateAsObservable(const Component* c);
Observable<Unit> FixedUpdateAsObservable(const Component* c);
Observable<Unit> OnDestroyAsObservable(const Component* c);

// The runner for step sequences that belong to no behaviour.
class MainThreadDispatcher {
 public:
  static Coroutine StartCoroutine(Steps steps);
};

template <class A, class B, class F>
auto CombineLatest(const Observable<A>& a, const Observable<B>& b, F f)
    -> Observable<std::decay_t<std::invoke_result_t<F, const A&, const B&>>>;
template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources);
template <class T>
Observable<T> Merge(const Observable<T>& a, const Observable<T>& b) {
  return Merge<T>(std::vector<Observable<T>>{a, b});
}

// ---- implementation ----------------------------------------------------------------------------

template <class T>
Disposable Observable<T>::Subscribe(std::function<void(const T&)> on_next, std::function<void(std::exception_ptr)> on_error,
                                    std::function<void()> on_completed) const {
  struct State {
    std::function<void(const T&)> next;
    std::function<void(std::exception_ptr)> error;
    std::function<void()> completed;
    Disposable upstream;
    bool stopped = false;
    void Stop() {
      stopped = true;
      if (upstream) upstream.Dispose();
    }
    void Fail(std::exception_ptr e) {
      if (stopped) return;
      Stop();
      if (error) {
        try {
          error(e);
        } catch (...) {
          detail::ReportUnhandled(std::current_exception());
        }
      } else {
        detail::ReportUnhandled(e);
      }
    }
  };
  auto st = std::make_shared<State>();
  st->next = std::move(on_next);
  st->error = std::move(on_error);
  st->completed = std::move(on_completed);
  std::weak_ptr<State> w = st;
  Observer<T> o;
  // The observer holds the state strongly: the source keeps the subscription alive.
  o.on_next = [st](const T& v) {
    if (st->stopped || !st->next) return;
    try {
      st->next(v);
    } catch (...) {
      st->Fail(std::current_exception());
    }
  };
  o.on_error = [st](std::exception_ptr e) { st->Fail(e); };
  o.on_completed = [st] {
    if (st->stopped) return;
    st->Stop();
    if (st->completed) {
      try {
        st->completed();
      } catch (...) {
        detail::ReportUnhandled(std::current_exception());
      }
    }
  };
  Disposable up = SubscribeRaw(std::move(o));
  if (st->stopped) {
    up.Dispose();
  } else {
    st->upstream = up;
  }
  return Disposable::Create([w] {
    if (auto s = w.lock()) {
      s->Stop();  // the handlers stay: a handler may be disposing its own subscription
      s->upstream = Disposable();
    }
  });
}

template <class T>
Observable<T> Observable<T>::Where(std::function<bool(const T&)> pred) const {
  auto src = *this;
  return Observable<T>([src, pred](Observer<T> o) {
    auto next = o.on_next;
    auto err = o.on_error;
    o.on_next = [next, err, pred](const T& v) {
      bool pass = false;
      if (!detail::Guarded(err, [&] { pass = pred(v); })) return;
      if (pass && next) next(v);
    };
    return src.SubscribeRaw(std::move(o));
  });
}

template <class T>
template <class F>
auto Observable<T>::Select(F f) const -> Observable<std::decay_t<std::invoke_result_t<F, const T&>>> {
  using R = std::decay_t<std::invoke_result_t<F, const T&>>;
  auto src = *this;
  return Observable<R>([src, f](Observer<R> o) {
    auto next = o.on_next;
    auto err = o.on_error;
    return src.SubscribeRaw(Observer<T>{[next, err, f](const T& v) {
                                          std::optional<R> r;
                                          if (!detail::Guarded(err, [&] { r.emplace(f(v)); })) return;
                                          if (next) next(*r);
                                        },
                                        o.on_error, o.on_completed});
  });
}

template <class T>
Observable<T> Observable<T>::Skip(int64_t n) const {
  auto src = *this;
  return Observable<T>([src, n](Observer<T> o) {
    auto left = std::make_shared<int64_t>(n);
    auto next = o.on_next;
    o.on_next = [next, left](const T& v) {
      if (*left > 0) {
        --*left;
        return;
      }
      if (next) next(v);
    };
    return src.SubscribeRaw(std::move(o));
  });
}

template <class T>
Observable<T> Observable<T>::Take(int64_t n) const {
  auto src = *this;
  return Observable<T>([src, n](Observer<T> o) {
    if (n <= 0) {
      if (o.on_completed) o.on_completed();
      return Disposable::Empty();
    }
    auto left = std::make_shared<int64_t>(n);
    auto next = o.on_next;
    auto done = o.on_completed;
    o.on_next = [next, done, left](const T& v) {
      if (*left <= 0) return;
      --*left;
      if (next) next(v);
      if (*left == 0 && done) done();
    };
    o.on_completed = [done, left] {
      if (*left > 0 && done) done();
      *left = 0;
    };
    return src.SubscribeRaw(std::move(o));
  });
}

template <class T>
Observable<T> Observable<T>::First() const {
  auto src = *this;
  return Observable<T>([src](Observer<T> o) {
    auto got = std::make_shared<bool>(false);
    auto next = o.on_next;
    auto done = o.on_completed;
    auto err = o.on_error;
    o.on_next = [next, done, got](const T& v) {
      if (*got) return;
      *got = true;
      if (next) next(v);
      if (done) done();
    };
    o.on_completed = [done, err, got] {
      if (*got) return;
      *got = true;
      if (err) err(std::make_exception_ptr(std::runtime_error("the sequence contains no elements")));
    };
    return src.SubscribeRaw(std::move(o));
  });
}

template <class T>
Observable<T> Observable<T>::DistinctUntilChanged() const {
  auto src = *this;
  return Observable<T>([src](Observer<T> o) {
    auto last = std::make_shared<std::optional<T>>();
    auto next = o.on_next;
    o.on_next = [next, last](const T& v) {
      if (last->has_value() && **last == v) return;
      *last = v;
      if (next) next(v);
    };
    return src.SubscribeRaw(std::move(o));
  });
}

template <class T>
Observable<Pair<T>> Observable<T>::Pairwise() const {
  auto src = *this;
  return Observable<Pair<T>>([src](Observer<Pair<T>> o) {
    auto prev = std::make_shared<std::optional<T>>();
    auto next = o.on_next;
    return src.SubscribeRaw(Observer<T>{[next, prev](const T& v) {
                                          if (prev->has_value() && next) next(Pair<T>{**prev, v});
                                          *prev = v;
                                        },
                                        o.on_error, o.on_completed});
  });
}

template <class T>
Observable<T> Observable<T>::Do(std::function<void(const T&)> fn) const {
  auto src = *this;
  return Observable<T>([src, fn](Observer<T> o) {
    auto next = o.on_next;
    auto err = o.on_error;
    o.on_next = [next, err, fn](const T& v) {
      if (fn && !detail::Guarded(err, [&] { fn(v); })) return;
      if (next) next(v);
    };
    return src.SubscribeRaw(std::move(o));
  });
}

template <class T>
Observable<Unit> Observable<T>::AsUnitObservable() const {
  return Select([](const T&) { return Unit{}; });
}

template <class A, class B, class F>
auto CombineLatest(const Observable<A>& a, const Observable<B>& b, F f)
    -> Observable<std::decay_t<std::invoke_result_t<F, const A&, const B&>>> {
  using R = std::decay_t<std::invoke_result_t<F, const A&, const B&>>;
  return Observable<R>([a, b, f](Observer<R> o) {
    struct State {
      std::optional<A> la;
      std::optional<B> lb;
      int completed = 0;
      bool stopped = false;
    };
    auto st = std::make_shared<State>();
    auto emit = [st, f, next = o.on_next, e = o.on_error] {
      if (st->stopped || !st->la || !st->lb) return;
      std::optional<R> r;
      if (!detail::Guarded(e, [&] { r.emplace(f(*st->la, *st->lb)); })) return;
      if (next) next(*r);
    };
    auto err = [st, e = o.on_error](std::exception_ptr x) {
      if (st->stopped) return;
      st->stopped = true;
      if (e) e(x);
    };
    auto done = [st, c = o.on_completed] {
      if (st->stopped || ++st->completed < 2) return;
      st->stopped = true;
      if (c) c();
    };
    CompositeDisposable group;
    group.Add(a.SubscribeRaw(Observer<A>{[st, emit](const A& v) {
                                           st->la = v;
                                           emit();
                                         },
                                         err, done}));
    group.Add(b.SubscribeRaw(Observer<B>{[st, emit](const B& v) {
                                           st->lb = v;
                                           emit();
                                         },
                                         err, done}));
    return group.AsDisposable();
  });
}

template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
  return Observable<T>([sources](Observer<T> o) {
    struct State {
      size_t completed = 0;
      bool stopped = false;
    };
    auto st = std::make_shared<State>();
    const size_t n = sources.size();
    if (n == 0) {
      if (o.on_completed) o.on_completed();
      return Disposable::Empty();
    }
    CompositeDisposable group;
    for (const auto& s : sources) {
      group.Add(s.SubscribeRaw(Observer<T>{[st, next = o.on_next](const T& v) {
                                             if (!st->stopped && next) next(v);
                                           },
                                           [st, e = o.on_error](std::exception_ptr x) {
                                             if (st->stopped) return;
                                             st->stopped = true;
                                             if (e) e(x);
                                           },
                                           [st, n, c = o.on_completed] {
                                             if (st->stopped || ++st->completed < n) return;
                                             st->stopped = true;
                                             if (c) c();
                                           }}));
    }
    return group.AsDisposable();
  });
}

}  // namespace engine::rx
