#pragma once
// A value kept in a function-local static that goes back to T{} at the start of every engine run,
// so that hooks and remembered state set by one run never leak into the next.
#include "engine/engine.h"

namespace engine {

template <class T>
class RunResetValue {
 public:
  RunResetValue() {
    Engine::AddRunResetHook([this] { value_ = T{}; });
  }
  RunResetValue(const RunResetValue&) = delete;
  RunResetValue& operator=(const RunResetValue&) = delete;

  T& operator*() { return value_; }

 private:
  T value_{};
};

}  // namespace engine
