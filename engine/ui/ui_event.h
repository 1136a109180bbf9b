#pragma once
// UI events: multicast callbacks with zero or one argument, as widgets expose them (onClick,
// onValueChanged, ...). A listener may carry a key (target object and method name) so that the
// code that added it can remove it again without keeping a token.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Identifies a listener by the object it belongs to and the method it calls.
struct ListenerKey {
  const void* target = nullptr;
  std::string method;
  bool operator==(const ListenerKey&) const = default;
  bool empty() const { return target == nullptr && method.empty(); }
};

// The key of a member function of `target`.
template <class T, class M>
ListenerKey MethodKey(const T* target, M method) {
  static_assert(std::is_member_function_pointer_v<M>);
  std::string bytes(sizeof(M), '\0');
  std::memcpy(bytes.data(), &method, sizeof(M));
  return ListenerKey{target, std::move(bytes)};
}

template <class... Args>
class UIEvent {
  static_assert(sizeof...(Args) <= 1, "UI events take at most one argument");

 public:
  using Fn = std::function<void(Args...)>;

  // Adds a listener; returns a token for RemoveListener (0 for an empty function).
  int64_t AddListener(Fn fn) { return AddListener(ListenerKey{}, std::move(fn)); }
  int64_t AddListener(ListenerKey key, Fn fn) {
    if (!fn) return 0;
    int64_t id = ++next_;
    listeners_.push_back({id, std::move(key), std::move(fn)});
    return id;
  }
  // Adds `method` of `target` (an object that outlives the listener or removes it).
  template <class T>
  int64_t AddListener(T* target, void (T::*method)(Args...)) {
    return AddListener(MethodKey(target, method), [target, method](Args... a) { (target->*method)(a...); });
  }

  void RemoveListener(int64_t token) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->id == token) {
        listeners_.erase(it);
        return;
      }
  }
  // Removes the first listener added with the same target and method.
  bool RemoveListener(const ListenerKey& key) {
    if (key.empty()) return false;
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->key == key) {
        listeners_.erase(it);
        return true;
      }
    return false;
  }
  template <class T>
  bool RemoveListener(T* target, void (T::*method)(Args...)) {
    return RemoveListener(MethodKey(target, method));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int GetListenerCount() const { return static_cast<int>(listeners_.size()); }

  // Calls every listener in the order added; listeners added or removed meanwhile take effect
  // on the next invoke.
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& l : copy) l.fn(args...);
  }

 private:
  struct Listener {
    int64_t id;
    ListenerKey key;
    Fn fn;
  };
  std::vector<Listener> listeners_;
  int64_t next_ = 0;
};

}  // namespace engine
