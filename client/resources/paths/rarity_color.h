#pragma once
#include <cstdint>

namespace Ludra {
// The colour of an item's rarity frame.
enum class RarityColor : int32_t { None = 0, Silver = 1, Gold = 2, Rainbow = 3 };
}  // namespace Ludra
