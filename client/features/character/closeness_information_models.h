#pragma once
// The closeness information screen's readings: the gauge of a closeness level and the player's
// units of the character for the acquired tab, rarity ascending.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/data/user/battle_unit_models.h"

namespace Ludra {

struct ClosenessInformationRules {
  // Full at the maximum level (17), else the points over the 100 of a level.
  static float GaugeValue(int32_t friendlyLevel, int32_t friendlyPoint);
  // The player's units of the character, in list order, then sorted by rarity ascending.
  static std::vector<std::shared_ptr<UnitModel>> AcquiredUnits(int32_t characterId);
};

}  // namespace Ludra
