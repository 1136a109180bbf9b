#pragma once
// Whether a touch at the centre of an object reaches it, checked the way the event system will
// route it: an inactive or disabled object, a point off the screen, nothing that takes the touch
// there (no raycaster, clipped away), or another object on top. Tests' taps and the crawler read
// the same check, so that both name the same obstacle.
#include <string>

#include "engine/math.h"

namespace engine {

class GameObject;

struct TapReach {
  enum class Kind { Reaches, NoObject, Inactive, NoScreenPoint, OffScreen, NotInteractable, NothingTakes, Covered };
  Kind kind = Kind::NoObject;
  Vector2 point;                    // the touch point, once known
  std::string why;                  // empty when it reaches
  const GameObject* top = nullptr;  // what the raycast met first (a covered object's cover)
  explicit operator bool() const { return kind == Kind::Reaches; }
};

// The object's path from its root ("Canvas/Panel/Button").
std::string TapPathOf(const GameObject* g);

// Whether a tap at the centre of `target` would reach it (its click, or its press when it handles
// no click), and what stands in the way when not.
TapReach CheckTapReach(const GameObject* target);

}  // namespace engine
