#pragma once
// A hook: a slot for one function that the program fills (an `Install<Area>()`) and a test may
// replace. Every hook is an `engine::Hook<Signature>` held in static storage and handed out by a
// static accessor, either on its own (`static engine::Hook<void()>& HomeMove();`) or as a field
// of a struct of hooks that one accessor hands out. The type is what lets the app's census read
// every hook from the sources; a hook whose empty state is the wanted behaviour says so in its
// declaration's comment ("unset: ...").
//
// A Hook is a `std::function` (it is called, tested and assigned as one) with one addition:
// `Replace(f)` fills it for a scope and puts back what it held when the scope ends.
#include <functional>
#include <utility>

namespace engine {

template <class Signature>
class Hook : public std::function<Signature> {
 public:
  using Function = std::function<Signature>;
  using Function::Function;
  using Function::operator=;
  Hook() = default;
  Hook(const Function& f) : Function(f) {}
  Hook(Function&& f) noexcept : Function(std::move(f)) {}

  // Puts back the function the hook held before `Replace` when it goes out of scope.
  class Restore {
   public:
    Restore(Hook& hook, Function previous) : hook_(&hook), previous_(std::move(previous)) {}
    Restore(Restore&& other) noexcept : hook_(std::exchange(other.hook_, nullptr)), previous_(std::move(other.previous_)) {}
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;
    Restore& operator=(Restore&&) = delete;
    ~Restore() {
      if (hook_) static_cast<Function&>(*hook_) = std::move(previous_);
    }

   private:
    Hook* hook_;
    Function previous_;
  };

  // Fills the hook with `f` until the returned guard ends.
  [[nodiscard]] Restore Replace(Function f) {
    Function previous = std::exchange(static_cast<Function&>(*this), std::move(f));
    return Restore(*this, std::move(previous));
  }
};

// `Hook<Alias>` of an alias of a `std::function` is the hook of its signature.
template <class Signature>
class Hook<std::function<Signature>> : public Hook<Signature> {
 public:
  using Hook<Signature>::Hook;
  using Hook<Signature>::operator=;
  Hook() = default;
};

}  // namespace engine
