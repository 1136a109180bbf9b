/*
 * Turns one finger's start, move and end calls into click, long-tap and end events on units.
 * OnTapStart resets the state and remembers the unit under the finger, OnTapping times the hold
 * and follows the finger, and OnTapEnd decides whether it was a click. The cancel flag silences
 * the rest of a touch until the next OnTapStart clears it.
 */
#include "client/battle/sequence/in_game_character_tap.h"

#include "client/core/app/device_managers.h"
#include "engine/game_object.h"
#include "engine/physics/physics.h"
#include "engine/time.h"

namespace Ludra {

namespace {
// Climbs from the hit collider to the root and returns the first live unit of the wanted side. A
// marker whose unit has expired is passed over and the climb goes on.
UnitPtr FindUnitUpwards(engine::Transform* t, bool player) {
  for (; t; t = t->parent()) {
    auto* object = t->gameObject()->GetComponent<InGameUnitObject>();
    if (object && object->IsPlayer == player)
      if (auto unit = object->Unit.lock()) return unit;
  }
  return nullptr;
}
}  // namespace

UnitPtr InGameCommandWaitCharacterTap::RaySubRoutine(const engine::Camera* camera, engine::Vector3 position, int fingerId) const {
  engine::Vector2 point{position.x, position.y};
  if (IsAnyRaycastTap) {
    if (IsAnyRaycastTap(point, fingerId)) return nullptr;
  } else if (EventSystemManager::Exist() && EventSystemManager::Instance()->IsAnyRaycastTap(point, fingerId)) {
    return nullptr;
  }
  if (!camera) return nullptr;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(position), hit) || !hit.transform) return nullptr;
  if (auto unit = FindUnitUpwards(hit.transform, true)) return unit;
  return FindUnitUpwards(hit.transform, false);
}

void InGameCommandWaitCharacterTap::OnTapStart(const engine::Camera* camera, engine::Vector3 position, int fingerId) {
  isCanceled = false;
  cacheUnit = nullptr;
  IsLongTapStarted = false;
  longTapTimer = 0;
  if (auto unit = RaySubRoutine(camera, position, fingerId))
    cacheUnit = std::move(unit);
  else
    isCanceled = true;
}

void InGameCommandWaitCharacterTap::OnTapping(const engine::Camera* camera, engine::Vector3 position, int fingerId) {
  auto unit = RaySubRoutine(camera, position, fingerId);
  if (isCanceled) return;
  // Time counts only while the finger is on the remembered unit: two calls of 0.25 s each reach
  // the 0.5 s and start the hold.
  if (unit && unit == cacheUnit && !IsLongTapStarted) {
    longTapTimer += engine::Time::deltaTime();
    if (longTapTimer >= kLongTapSeconds) {
      IsLongTapStarted = true;
      longTapTimer = 0;
      if (OnLongTapStartListener) OnLongTapStartListener(cacheUnit);
    }
  } else if (unit && unit != cacheUnit) {
    cacheUnit = unit;
    if (IsLongTapStarted) {
      if (OnLongTapChangedListener) OnLongTapChangedListener(unit);
    } else {
      isCanceled = true;  // a touch sliding onto another unit is no tap
    }
  } else if (!unit) {
    // Coming back from empty ground counts as a change of unit: before the hold it cancels the
    // touch, during the hold it reports the unit again.
    cacheUnit = nullptr;
  }
}

void InGameCommandWaitCharacterTap::OnTapEnd(const engine::Camera* camera, engine::Vector3 position, int fingerId) {
  if (isCanceled) return;
  if (!IsLongTapStarted && cacheUnit) {
    auto unit = RaySubRoutine(camera, position, fingerId);
    if (unit == cacheUnit && OnClickedListener) OnClickedListener(unit);
  }
  if (OnTapEndListener) OnTapEndListener();
}

}  // namespace Ludra
