#pragma once
// The damage view's split of a unit's total across the clips of its track: each clip shows
// share = total / clips, varied by a small random percentage from the damage table.
#include <cstdint>
#include <vector>

namespace Ludra {

// `tableCount` integer percentages in -10..10 that sum to 0, drawn from the engine's random
// source; all 0 for one clip; empty (and logged) for none.
std::vector<int32_t> CreateDamageTable(int32_t tableCount);
// Per clip: share + table[i] * share / 100 with share = total / clips (integer arithmetic).
std::vector<int64_t> SplitDamageCount(int64_t total, const std::vector<int32_t>& table);

}  // namespace Ludra
