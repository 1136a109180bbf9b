/*
 * Works out whether a tap on an object's screen point would reach it and, if not, records the kind
 * of obstacle and a readable reason. CheckTapReach stops at the first failed check, and the
 * raycast comes last because it needs a valid on-screen point. TapPathOf names the objects in the
 * messages.
 */
#include "engine/ui/tap_reach.h"

#include <sstream>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/input.h"
#include "engine/ui/selectable.h"

namespace engine {

// Climbs to the root, putting each parent in front: "Button", "Panel/Button",
// "Canvas/Panel/Button". Null gives "(none)".
std::string TapPathOf(const GameObject* g) {
  std::string path;
  for (const Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  return path.empty() ? "(none)" : path;
}

TapReach CheckTapReach(const GameObject* target) {
  TapReach r;
  if (!target) {
    r.why = "no object to tap";
    return r;
  }
  const std::string name = TapPathOf(target);
  if (!target->activeInHierarchy()) {
    r.kind = TapReach::Kind::Inactive;
    r.why = name + " is inactive";
    return r;
  }
  if (!InputSimulator::ScreenPointOf(target, r.point)) {
    r.kind = TapReach::Kind::NoScreenPoint;
    r.why = name + " has no screen point (no canvas)";
    return r;
  }
  std::ostringstream xy;
  xy << "(" << r.point.x << ", " << r.point.y << ")";
  const std::string at = " at " + xy.str();
  // The upper bounds are exclusive: on a screen 1920 wide, x = 1919.5 passes and 1920 fails.
  if (r.point.x < 0 || r.point.y < 0 || r.point.x >= static_cast<float>(Screen::width()) ||
      r.point.y >= static_cast<float>(Screen::height())) {
    r.kind = TapReach::Kind::OffScreen;
    r.why = name + "'s centre " + xy.str() + " lies off the " + std::to_string(Screen::width()) + " x " +
            std::to_string(Screen::height()) + " screen";
    return r;
  }
  // Disabled selectables are passed over; only an active one that refuses interaction blocks the
  // tap.
  for (const auto& c : target->components())
    if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->isActiveAndEnabled() && !s->IsInteractable()) {
      r.kind = TapReach::Kind::NotInteractable;
      r.why = name + " is not interactable";
      return r;
    }
  GameObject* top = nullptr;
  for (const RaycastResult& hit : EventSystem::Ensure()->RaycastAll(r.point))
    if (hit.gameObject) {
      top = hit.gameObject.get();
      break;
    }
  if (!top) {
    r.kind = TapReach::Kind::NothingTakes;
    r.why = "nothing takes a touch" + at + " where " + name + " is";
    return r;
  }
  // Resolving the handler lets a hit on a button's label count for the button. A press handler is
  // tried only if no click handler is found; with neither, receiver is null and the result is
  // Covered.
  GameObject* receiver = execute_events::GetEventHandler<IPointerClickHandler>(top);
  if (!receiver) receiver = execute_events::GetEventHandler<IPointerDownHandler>(top);
  if (receiver != target) {
    r.kind = TapReach::Kind::Covered;
    r.top = top;
    r.why = name + " is covered" + at + " by " + TapPathOf(top) + " (the touch goes to " + TapPathOf(receiver) + ")";
    return r;
  }
  r.kind = TapReach::Kind::Reaches;
  return r;
}

}  // namespace engine
