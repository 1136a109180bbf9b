#pragma once
#include <cstdint>

namespace Ludra::item_testing {
// Holds a player whose stones are as given.
void SetStones(int32_t freeStones, int32_t paidStones);
}  // namespace Ludra::item_testing
