#pragma once
// Internal: the list of live components of one kind that the engine advances once per frame in
// the Update phase, started afresh with every engine run.
#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"

namespace engine::detail {

template <class T>
struct FrameDriver {
  std::vector<Ref<T>> live;

  void Add(T* c) { live.emplace_back(c); }

  // Registers the per-run reset and the frame hook; `advance(T&)` runs for each live component
  // that is active and enabled. Returns true, for use in a static initialiser.
  template <class Fn>
  bool Install(Fn advance) {
    Engine::AddRunResetHook([this, advance] {
      live.clear();
      Engine::Current().AddFrameHook(FramePhase::Update, [this, advance] { Tick(advance); });
    });
    return true;
  }

 private:
  template <class Fn>
  void Tick(const Fn& advance) {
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
};

}  // namespace engine::detail
