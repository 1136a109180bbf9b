#pragma once
// Internal: the list of live components of one kind that the engine advances once per frame in
// the Update phase, started afresh with every engine run.
#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/run_reset_value.h"

namespace engine::detail {

template <class T>
class FrameDriver {
 public:
  // `advance(T&)` runs once per frame for each live component that is active and enabled. The
  // list is made at every run start, which adds the run's frame hook.
  template <class Fn>
  explicit FrameDriver(Fn advance)
      : live_(
            [this, advance](std::vector<Ref<T>>&) {
              if (Engine::Exists()) Engine::Current().AddFrameHook(FramePhase::Update, [this, advance] { Tick(advance); });
            },
            kMadeAtRunStart) {}

  void Add(T* c) { live_->emplace_back(c); }

 private:
  template <class Fn>
  void Tick(const Fn& advance) {
    auto& live = *live_;
    bool gone = false;
    for (size_t i = 0; i < live.size(); ++i) {  // the list may grow while it is walked
      T* c = live[i].get();
      if (!c) {
        gone = true;
        continue;
      }
      if (c->isActiveAndEnabled()) advance(*c);
    }
    if (gone) std::erase_if(live, [](const Ref<T>& r) { return !r; });
  }

  RunResetValue<std::vector<Ref<T>>> live_;
};

}  // namespace engine::detail
