#pragma once
// A multicast callback list: functions run in the order they were added.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Zel::Common {

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;
  // Returns a token for Remove.
  int64_t Add(Fn fn) {
    if (!fn) return 0;
    int64_t id = ++next_;
    fns_.emplace_back(id, std::move(fn));
    return id;
  }
  void Remove(int64_t id) {
    for (auto it = fns_.begin(); it != fns_.end(); ++it)
      if (it->first == id) {
        fns_.erase(it);
        return;
      }
  }
  void Clear() { fns_.clear(); }
  bool empty() const { return fns_.empty(); }
  explicit operator bool() const { return !fns_.empty(); }
  size_t size() const { return fns_.size(); }
  // Runs every function with the same arguments. An exception stops the walk and propagates.
  void Invoke(Args... args) const {
    auto copy = fns_;  // a function may add or remove others while running
    for (auto& [id, fn] : copy) fn(args...);
  }

 private:
  std::vector<std::pair<int64_t, Fn>> fns_;
  int64_t next_ = 0;
};

}  // namespace Zel::Common
