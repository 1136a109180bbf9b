#pragma once
// State of one engine run kept in a static: every run (a test, a play of the game, one of several
// runs in one process) starts with it afresh, so that hooks and remembered state set by one run
// never leak into the next. This is the one way the engine and the game start such state anew.
//
//   Things& S() {
//     static engine::RunResetValue<Things> s;   // T{} again in every run
//     return *s;
//   }
//   static engine::RunResetValue<float> speed{[](float& v) { v = 1; }};   // set up after T{}
//   engine::RunResetValue<Manager> g_manager{[](Manager&) { /* add frame hooks */ }, engine::kMadeAtRunStart};
//
// At the start of each run the value of the run before is destroyed. A new one is made (`T{}`,
// then the set-up function, if given) when it is first reached, or at once at the run start when
// constructed with `kMadeAtRunStart` (for state that must hook itself into every run: the
// engine's frame hooks belong to its run and go with it). `ifMade()` reads the value without
// making one. Values are reset in the order they were first made.
//
// At the end of the process the value is destroyed with the other statics, or, with
// `RunResetAtExit::kKept`, left in place: components destroyed late, while statics go away, may
// then still reach it (the holder itself is then never destroyed).
//
// A value may be first reached on two threads at once (a background load and the main thread):
// each makes one, the first stored wins and the other is dropped, so both use the same value.
#include <atomic>
#include <functional>
#include <utility>

namespace engine {

namespace detail {
// Runs `reset(self)` at the start of every engine run, before anything else of the run.
void AddRunReset(void (*reset)(void* self), void* self);

// The holder's slots. A holder kept at the end of the process has a trivial destructor (so the
// process's end never runs one); one destroyed then deletes its value. The two are two
// specialisations rather than two constrained destructors, which not every compiler of the
// house's presets picks between.
template <class T>
struct RunResetSlots {
  std::atomic<T*> value_ = nullptr;
  std::function<void(T&)>* setup_ = nullptr;
  bool at_run_start_ = false;
  std::atomic<bool> registered_ = false;
};
template <class T, bool kDestroyedAtExit>
struct RunResetState : RunResetSlots<T> {};
template <class T>
struct RunResetState<T, true> : RunResetSlots<T> {
  constexpr RunResetState() = default;
  RunResetState(const RunResetState&) = delete;
  RunResetState& operator=(const RunResetState&) = delete;
  ~RunResetState() {
    delete this->value_.exchange(nullptr);
    delete this->setup_;
  }
};
}  // namespace detail

enum RunResetMade { kMadeWhenReached, kMadeAtRunStart };
enum class RunResetAtExit { kDestroyed, kKept };

template <class T, RunResetAtExit kAtExit = RunResetAtExit::kDestroyed>
class RunResetValue : private detail::RunResetState<T, kAtExit == RunResetAtExit::kDestroyed> {
 public:
  // Constant-initialised: a static holder is ready before any code of the program runs.
  constexpr RunResetValue() = default;
  template <class Setup>
  explicit RunResetValue(Setup setup, RunResetMade made = kMadeWhenReached) {
    this->setup_ = new std::function<void(T&)>(std::move(setup));
    this->at_run_start_ = made == kMadeAtRunStart;
    if (this->at_run_start_) Register();
  }
  RunResetValue(const RunResetValue&) = delete;
  RunResetValue& operator=(const RunResetValue&) = delete;

  T& operator*() {
    T* v = this->value_.load(std::memory_order_acquire);
    return v ? *v : Make();
  }
  T* operator->() { return &**this; }
  // The value of this run if it was made, without making it.
  T* ifMade() const { return this->value_.load(std::memory_order_acquire); }

 private:
  void Register() {
    if (this->registered_.exchange(true, std::memory_order_acq_rel)) return;
    detail::AddRunReset(&RunResetValue::Reset, this);
  }
  T& Make() {
    Register();
    T* made = new T{};
    if (this->setup_) (*this->setup_)(*made);
    T* expected = nullptr;
    if (this->value_.compare_exchange_strong(expected, made, std::memory_order_acq_rel)) return *made;
    delete made;  // another thread's value came first
    return *expected;
  }
  static void Reset(void* self) {
    auto* me = static_cast<RunResetValue*>(self);
    // Dropped before it is destroyed: what its destruction reaches finds a fresh value.
    delete me->value_.exchange(nullptr, std::memory_order_acq_rel);
    if (me->at_run_start_ && !me->ifMade()) me->Make();
  }
};

}  // namespace engine
