#pragma once
// The mission plate ranks a player climbs through; the plate image of a rank is named by its number.
#include <cstdint>

namespace Ludra {

enum class PlateRank : int32_t {
  Copper = 1,
  Iron = 2,
  Silver = 3,
  Gold = 4,
  Platinum = 5,
  Mithril = 6,
  Orichalcum = 7,
  Adamant = 8,
};

}  // namespace Ludra
