#pragma once
// Taps and long taps on the battle's 3D units, from the raw touches of one finger: a tap released
// on the unit it began on, a hold of 0.5 s on one unit (and, while held, each unit the finger
// moves onto), and the touch's end. A touch that begins on the UI or on no unit, or that slides
// from one unit onto another before the hold, gives nothing at all.
#include <functional>
#include <memory>

#include "client/battle/rules/battle_unit.h"
#include "engine/transform.h"
#include "engine/math.h"
#include "engine/camera/camera.h"

namespace Ludra {

// Marks the object of a unit's 3D presenter; a collider on it or below it names the unit.
class InGameUnitObject : public engine::MonoBehaviour {
 public:
  std::weak_ptr<BaseUnitBattleDataModel> Unit;
  bool IsPlayer = false;
};

class InGameCommandWaitCharacterTap {
 public:
  static constexpr float kLongTapSeconds = 0.5f;

  std::function<void(const UnitPtr&)> OnClickedListener;
  std::function<void(const UnitPtr&)> OnLongTapStartListener;
  std::function<void(const UnitPtr&)> OnLongTapChangedListener;
  std::function<void()> OnTapEndListener;
  // Whether a touch at a point hits a UI element; the event system manager's answer by default.
  std::function<bool(engine::Vector2, int)> IsAnyRaycastTap;

  bool IsLongTapStarted = false;

  void OnTapStart(const engine::Camera* camera, engine::Vector3 position, int fingerId);
  void OnTapping(const engine::Camera* camera, engine::Vector3 position, int fingerId);
  void OnTapEnd(const engine::Camera* camera, engine::Vector3 position, int fingerId);
  void LongTapCancel() { isCanceled = true; }
  // The unit under the touch: none over the UI or where the ray hits nothing; else from the
  // nearest collider upwards, a player unit's object first, then an enemy's.
  UnitPtr RaySubRoutine(const engine::Camera* camera, engine::Vector3 position, int fingerId) const;

 private:
  float longTapTimer = 0;
  bool isCanceled = false;
  UnitPtr cacheUnit;
};

}  // namespace Ludra
