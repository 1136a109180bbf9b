#pragma once
// Step sequences: resumable routines that the engine advances once per frame (or by hand).
//
//   engine::Steps Blink(Graphic* g) {
//     for (int i = 0; i < 3; ++i) { g->SetAlpha(0); co_yield engine::WaitForSeconds{0.1f}; ... }
//   }
//
// A `Steps` is a shared handle to one running routine: copies name the same routine, so a
// routine that was started, stopped half-way and started again resumes where it stood.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class Steps;
class CoroutineState;
struct YieldValue;

// What a step can wait on.
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
  float seconds = 0;
};  // scaled game time
struct WaitForSecondsRealtime {
  float seconds = 0;
};  // real time since start-up
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

// A wait object polled once per frame until `keepWaiting()` turns false.
class CustomYieldInstruction {
 public:
  virtual ~CustomYieldInstruction() = default;
  virtual bool keepWaiting() = 0;
};

// An operation that completes later (scene loads, asset loads, requests).
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const { return done_; }
  virtual float progress() const { return done_ ? 1.0f : progress_; }
  bool allowSceneActivation() const { return allow_activation_; }
  void SetAllowSceneActivation(bool v) { allow_activation_ = v; }
  int priority = 0;
  // Runs once when the operation completes (at once if it already has).
  void OnCompleted(std::function<void(AsyncOperation&)> cb);
  // For implementers: finish the operation and run the completion callbacks.
  void Complete();
  void SetProgress(float p) { progress_ = p; }

 protected:
  bool done_ = false;
  float progress_ = 0;
  bool allow_activation_ = true;
  std::vector<std::function<void(AsyncOperation&)>> completed_;
};

// The handle of a sequence started on a behaviour (or on the owner-less runner).
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<CoroutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const;
  explicit operator bool() const { return static_cast<bool>(state_); }
  bool operator==(const Coroutine& o) const { return state_ == o.state_; }
  const std::shared_ptr<CoroutineState>& state() const { return state_; }

 private:
  std::shared_ptr<CoroutineState> state_;
};

namespace detail {
struct StepsFrame;
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

class Steps {
 public:
  struct promise_type;
  Steps() = default;
  // Advances to the next step. Returns false once the routine has ended. An exception thrown
  // inside the routine ends it and propagates to the caller.
  bool MoveNext();
  // The value the routine yielded at its last step.
  const YieldValue& Current() const;
  bool Done() const;
  bool Valid() const { return static_cast<bool>(frame_); }
  bool operator==(const Steps& o) const { return frame_ == o.frame_; }
  // A sequence that ends at its first step.
  static Steps Empty();

 private:
  friend struct promise_type;
  explicit Steps(std::shared_ptr<detail::StepsFrame> f) : frame_(std::move(f)) {}
  std::shared_ptr<detail::StepsFrame> frame_;
};

struct YieldValue {
  using Variant =
      std::variant<std::monostate, NextFrame, WaitForEndOfFrame, WaitForSeconds, WaitForSecondsRealtime, WaitUntil, WaitWhile,
                   std::shared_ptr<CustomYieldInstruction>, std::shared_ptr<AsyncOperation>, Steps, Coroutine>;
  Variant value;
};

struct Steps::promise_type {
  YieldValue current;
  std::exception_ptr error;
  Steps get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  // GCC 12 destroys the temporaries of a co_yield operand twice (a heap use after free when
  // they own anything: a lambda's captures, a std::function, a shared pointer, the arguments
  // of a call that makes the yielded sequence). So a yielded value that owns resources must
  // be a named value:
  //   engine::Steps load = LoadAll(std::string("icons"));  co_yield load;
  //   engine::WaitUntil ready{[sp] { return sp->done; }};  co_yield ready;
  // Plain wait values (NextFrame, WaitForSeconds, ...) and nullptr may be yielded inline.
  template <class Y>
  std::suspend_always yield_value(Y&& y) {
    using T = std::remove_cvref_t<Y>;
    static_assert(std::is_lvalue_reference_v<Y> || std::is_trivially_destructible_v<T>,
                  "co_yield a named value: GCC 12 destroys the temporaries of a co_yield operand twice");
    if constexpr (detail::IsSharedPtr<T>::value) {
      using C = typename T::element_type;
      if constexpr (std::is_base_of_v<AsyncOperation, C>)
        current.value = std::shared_ptr<AsyncOperation>(y);
      else
        current.value = std::shared_ptr<CustomYieldInstruction>(y);
    } else {
      current.value = y;
    }
    return {};
  }
  // `co_yield nullptr` waits one frame, as a null yield does in the engine.
  std::suspend_always yield_value(std::nullptr_t) {
    current.value = NextFrame{};
    return {};
  }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }
};

namespace detail {
struct StepsFrame {
  std::coroutine_handle<Steps::promise_type> handle;
  explicit StepsFrame(std::coroutine_handle<Steps::promise_type> h) : handle(h) {}
  StepsFrame(const StepsFrame&) = delete;
  ~StepsFrame() {
    if (handle) handle.destroy();
  }
};
}  // namespace detail

inline Steps Steps::promise_type::get_return_object() {
  return Steps(std::make_shared<detail::StepsFrame>(std::coroutine_handle<promise_type>::from_promise(*this)));
}

}  // namespace engine
