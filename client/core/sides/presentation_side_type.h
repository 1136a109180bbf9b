#pragma once
// The side of the battle presentation (the battle unit's own side is `UnitSideType` of the rules:
// Player 0, Enemy 1); the two live apart because their numbers differ. On its own so that the
// timeline bases, below the battle libraries, name the same enumeration.
#include <cstdint>

namespace Ludra::Presentation {
enum class UnitSideType : int32_t { None = 0, Player = 1, Enemy = 2, PlayerAll = 3, EnemyAll = 4 };
}  // namespace Ludra::Presentation
