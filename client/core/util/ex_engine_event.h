#pragma once
// Events with one to four arguments, for listeners bound to an object's field (such as a flick
// button's move-direction event). The engine's own widget events take at most one argument.
#include <cstdint>
#include <utility>

#include "client/core/util/event.h"

namespace Zel::Common {

template <class T1, class... Rest>
class ExEngineEvent {
  static_assert(sizeof...(Rest) <= 3, "an ExEngineEvent takes one to four arguments");

 public:
  using Fn = typename Event<T1, Rest...>::Fn;
  // Returns a token for RemoveListener (0 for an empty function).
  int64_t AddListener(Fn fn) { return listeners_.Add(std::move(fn)); }
  void RemoveListener(int64_t token) { listeners_.Remove(token); }
  void RemoveAllListeners() { listeners_.Clear(); }
  int GetListenerCount() const { return static_cast<int>(listeners_.size()); }
  // Calls every listener in the order added; changes made meanwhile apply to the next call.
  void Invoke(T1 a, Rest... rest) const { listeners_.Invoke(a, rest...); }

 private:
  Event<T1, Rest...> listeners_;
};

}  // namespace Zel::Common
