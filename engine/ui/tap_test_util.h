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

namespace engine::testing {

// The object's path from its root, for failure messages.
inline std::string TapPathOf(const GameObject* g) {
  std::string path;
  for (const Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  return path.empty() ? "(none)" : path;
}

// Whether a tap at the centre of `target` would reach it (its click, or its press when it
// handles no click); the reason when not.
inline ::testing::AssertionResult TapReaches(const GameObject* target, Vector2& point) {
  using ::testing::AssertionFailure;
  if (!target) return AssertionFailure() << "no object to tap";
  const std::string name = TapPathOf(target);
  if (!target->activeInHierarchy()) return AssertionFailure() << name << " is inactive";
  if (!InputSimulator::ScreenPointOf(target, point)) return AssertionFailure() << name << " has no screen point (no canvas)";
  std::ostringstream xy;
  xy << "(" << point.x << ", " << point.y << ")";
  const std::string at = " at " + xy.str();
  if (point.x < 0 || point.y < 0 || point.x >= static_cast<float>(Screen::width()) ||
      point.y >= static_cast<float>(Screen::height()))
    return AssertionFailure() << name << "'s centre " << xy.str() << " lies off the " << Screen::width() << " x "
                              << Screen::height() << " screen";
  for (const auto& c : target->components())
    if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->isActiveAndEnabled() && !s->IsInteractable())
      return AssertionFailure() << name << " is not interactable";
  GameObject* top = nullptr;
  for (const RaycastResult& r : EventSystem::Ensure()->RaycastAll(point))
    if (r.gameObject) {
      top = r.gameObject.get();
      break;
    }
  if (!top) return AssertionFailure() << "nothing takes a touch" << at << " where " << name << " is";
  GameObject* receiver = execute_events::GetEventHandler<IPointerClickHandler>(top);
  if (!receiver) receiver = execute_events::GetEventHandler<IPointerDownHandler>(top);
  if (receiver != target)
    return AssertionFailure() << name << " is covered" << at << " by " << TapPathOf(top) << " (the touch goes to "
                              << TapPathOf(receiver) << ")";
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
