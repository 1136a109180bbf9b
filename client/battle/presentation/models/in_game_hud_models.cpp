/*
 * Looks up the radius of a model size and uses it to place an attacker short of its target.
 */
#include "client/battle/presentation/models/in_game_hud_models.h"

namespace Ludra {

const std::map<ModelSize, float>& InGameUnitConstants::UnitCircleRadiusDic() {
  static const std::map<ModelSize, float> dic = {
      {ModelSize::S, 2.0f}, {ModelSize::M, 2.0f}, {ModelSize::L, 2.0f}, {ModelSize::LL, 2.0f}, {ModelSize::XL, 3.0f},
  };
  return dic;
}

float InGameUnitConstants::GetUnitCircleRadius(ModelSize size) {
  const auto& dic = UnitCircleRadiusDic();
  auto it = dic.find(size);
  return it != dic.end() ? it->second : 2.0f;
}

engine::Vector3 InGameUnitConstants::GetApproachPosition(const engine::Vector3& targetPosition,
                                                         const engine::Vector3& attackerPosition, ModelSize targetSize) {
  // With the target at x 0 and radius 3, an attacker at x 10 stops at 3, while one at x 1 stays at
  // 1.
  return engine::Vector3::MoveTowards(targetPosition, attackerPosition, GetUnitCircleRadius(targetSize));
}

}  // namespace Ludra
