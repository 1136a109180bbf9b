#pragma once
// The one way to invoke an optional callback: an empty callback is ignored; otherwise it runs
// once with the arguments given, and its exceptions reach the caller.
#include <functional>
#include <utility>

#include "client/core/util/event.h"

namespace Zel::Common {

struct ActionExtensions {
  template <class... Params, class... Args>
  static void SafeCall(const std::function<void(Params...)>& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
  }
  template <class... Params, class... Args>
  static void SafeCall(const Event<Params...>& callback, Args&&... args) {
    if (!callback.empty()) callback.Invoke(std::forward<Args>(args)...);
  }
};

// The same contract as plain functions, for zero to three arguments.
struct SafeCallUtility {
  template <class... Params, class... Args>
  static void SafeCall(const std::function<void(Params...)>& callback, Args&&... args) {
    static_assert(sizeof...(Params) <= 3);
    ActionExtensions::SafeCall(callback, std::forward<Args>(args)...);
  }
};

template <class... Params, class... Args>
void SafeCall(const std::function<void(Params...)>& callback, Args&&... args) {
  ActionExtensions::SafeCall(callback, std::forward<Args>(args)...);
}
template <class... Params, class... Args>
void SafeCall(const Event<Params...>& callback, Args&&... args) {
  ActionExtensions::SafeCall(callback, std::forward<Args>(args)...);
}

}  // namespace Zel::Common
