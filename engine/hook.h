#pragma once
// A hook: a slot for one function that the program fills (an `Install<Area>()`) and a test may
// replace. Every hook is an `engine::Hook<Signature>` held in static storage and handed out by a
// static accessor, either on its own (`static engine::Hook<void()>& HomeMove();`) or as a field
// of a struct of hooks that one accessor hands out. The name is what lets the app's census read
// every hook from the sources; a hook whose empty state is the wanted behaviour says so in its
// declaration's comment ("unset: ...").
//
// A Hook is a `std::function` itself, not a class derived from one: a derived class copied into
// a `std::function` would be wrapped as a callable, so an empty hook would turn into a non-empty
// function that throws when called. `ReplaceHook(hook, f)` fills one for a scope.
#include <functional>
#include <utility>

namespace engine {

template <class Signature>
struct HookOf {
  using type = std::function<Signature>;
};
// `Hook<Alias>` of an alias of a `std::function` is the hook of its signature.
template <class Signature>
struct HookOf<std::function<Signature>> {
  using type = std::function<Signature>;
};

template <class Signature>
using Hook = typename HookOf<Signature>::type;

// Puts back the function a hook held before `ReplaceHook` when it goes out of scope.
template <class Signature>
class HookRestore {
 public:
  HookRestore(std::function<Signature>& hook, std::function<Signature> previous) : hook_(&hook), previous_(std::move(previous)) {}
  HookRestore(HookRestore&& other) noexcept : hook_(std::exchange(other.hook_, nullptr)), previous_(std::move(other.previous_)) {}
  HookRestore(const HookRestore&) = delete;
  HookRestore& operator=(const HookRestore&) = delete;
  HookRestore& operator=(HookRestore&&) = delete;
  ~HookRestore() {
    if (hook_) *hook_ = std::move(previous_);
  }

 private:
  std::function<Signature>* hook_;
  std::function<Signature> previous_;
};

// Fills `hook` with `f` until the returned guard ends.
template <class Signature>
[[nodiscard]] HookRestore<Signature> ReplaceHook(std::function<Signature>& hook, std::function<Signature> f) {
  std::function<Signature> previous = std::exchange(hook, std::move(f));
  return HookRestore<Signature>(hook, std::move(previous));
}

}  // namespace engine
