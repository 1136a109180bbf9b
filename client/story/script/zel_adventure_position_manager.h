#pragma once
// The story position manager: turns a row's position text into a point of a stage area. This
// is its least form (explicit "[x,y]" / "[x,y,z]" coordinates on the -100..100 scale mapped onto
// the area, anything else the centre); the layer keyword tables complete it here.
#include <string>

#include "client/story/framework/zel_adventure_command.h"
#include "engine/game_object.h"
#include "engine/math.h"

namespace Zel::Adventure {

class Zel_AdventurePositionManager {
 public:
  static constexpr float ABSOLUTE_VALUE_MIN = -100;
  static constexpr float ABSOLUTE_VALUE_MAX = 100;

  explicit Zel_AdventurePositionManager(Zel_IAdventureManager* manager) : adventureManager(manager) {}
  virtual ~Zel_AdventurePositionManager() = default;

  // x and y mapped linearly (unclamped) from -100..100 onto the area's local left..right and
  // bottom..top; z passed through.
  virtual engine::Vector3 GetRatioPosition(const engine::RectTransform* areaRectTransform, const std::string& positionStr);
  static bool IsPositionModeStr(const std::string& positionStr);

 protected:
  Zel_IAdventureManager* adventureManager;
};

}  // namespace Zel::Adventure
