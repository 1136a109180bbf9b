/*
 * Draws the random percentages that vary a total's shares between clips, and applies them in
 * integer arithmetic.
 */
#include "client/battle/playables/damage_view_table.h"

#include "client/core/log/debug_log.h"
#include "engine/random.h"

namespace Ludra {

std::vector<int32_t> CreateDamageTable(int32_t tableCount) {
  if (tableCount <= 0) {
    Zel::Common::DebugLog::LogError("ダメージ表示トラックがありません");
    return {};
  }
  std::vector<int32_t> table(static_cast<size_t>(tableCount), 0);
  if (tableCount == 1) return table;
  // Each accepted try moves c points from entry b to entry a, so the sum stays 0; a try that would
  // push either entry out of range is skipped whole.
  for (int i = 0; i < 100; ++i) {
    const int32_t a = engine::Random::Range(0, tableCount);
    const int32_t b = engine::Random::Range(0, tableCount);
    // The upper bound is exclusive, so c runs from -10 to 10.
    const int32_t c = engine::Random::Range(-10, 11);
    if (a == b || c == 0) continue;
    const int32_t na = table[a] + c, nb = table[b] - c;
    if (na < -10 || na > 10 || nb < -10 || nb > 10) continue;
    table[a] = na;
    table[b] = nb;
  }
  return table;
}

std::vector<int64_t> SplitDamageCount(int64_t total, const std::vector<int32_t>& table) {
  std::vector<int64_t> parts;
  if (table.empty()) return parts;
  const int64_t share = total / static_cast<int64_t>(table.size());
  // Multiplies before dividing, as p / 100 alone would truncate to 0: share 333 with p = -3 gives
  // 333 - 9 = 324.
  for (int32_t p : table) parts.push_back(share + p * share / 100);
  return parts;
}

}  // namespace Ludra
