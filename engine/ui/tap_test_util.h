#pragma once
// A player's tap for tests: the object is touched at the centre of its rectangle through the
// event system (raycast, blocking, canvas order, clipping), as the play script taps it, never by
// raising its click event. Before touching, the point is checked the way the event system will
// route it, so that a failure names what stands in the way: an inactive or disabled object, a
// point off the screen, nothing that takes the touch there (no raycaster, clipped away), or
// another object on top. Like a player, the tap waits a little for what is only passing (an
// opening popup, a request's modal layer); for a tap that must land where a hidden or covered
// button lies, use InputSimulator::Tap(object) itself.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/input.h"
#include "engine/ui/selectable.h"
#include "engine/ui/tap_reach.h"

namespace engine::testing {

// The object's path from its root, for failure messages.
using engine::TapPathOf;

// Whether a tap at the centre of `target` would reach it (its click, or its press when it
// handles no click); the reason when not.
inline ::testing::AssertionResult TapReaches(const GameObject* target, Vector2& point) {
  const TapReach reach = CheckTapReach(target);
  point = reach.point;
  if (!reach) return ::testing::AssertionFailure() << reach.why;
  return ::testing::AssertionSuccess();
}

// Taps `target` as a player would, once it can be tapped: while something stands in the way
// (a popup still opening, the modal layer of a request under way, a list not yet shown) frames
// run on, in real time too since answers come on threads of their own, for up to `seconds`.
// Fails, without touching, when the tap would still not reach it then.
inline ::testing::AssertionResult Tap(const GameObject* target, double seconds = 3) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // Held by a handle: the frames run while waiting may destroy it.
  const Ref<GameObject> held(const_cast<GameObject*>(target));
  const std::string name = TapPathOf(target);
  Vector2 point;
  ::testing::AssertionResult reaches = TapReaches(target, point);
  while (!reaches && target && Engine::Exists() && std::chrono::steady_clock::now() < deadline) {
    Engine::Current().RunFrame(InputSimulator::frameDelta());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!held) return ::testing::AssertionFailure() << name << " was destroyed while waiting to be tapped";
    reaches = TapReaches(held.get(), point);
  }
  if (!reaches) return reaches << " (waited " << seconds << " s)";
  InputSimulator::Tap(point.x, point.y);
  return reaches;
}
inline ::testing::AssertionResult Tap(const Component* target, double seconds = 3) {
  if (!target) return ::testing::AssertionFailure() << "no object to tap";
  return Tap(target->gameObject(), seconds);
}
template <class T>
::testing::AssertionResult Tap(const Ref<T>& target, double seconds = 3) {
  return Tap(target.get(), seconds);
}

}  // namespace engine::testing
