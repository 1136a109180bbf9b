#pragma once
// Test helper: ticks an engine's frames while real time passes (the transport works on threads
// of its own) until `done` holds or the real-time deadline is over.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/test_world.h"

namespace Ludra::testserver {

inline bool TickUntil(engine::TestWorld& world, const std::function<bool()>& done, double seconds = 15, double dt = 1.0 / 60) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    world.Tick(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace Ludra::testserver
