#pragma once
// The raid boss information's arithmetic over plain values: the history's pages of 30 ranks (the
// last record, the boss being fought, is never listed), the page buttons' labels, the tribe names,
// the boss's current HP and the battle time text "hh：mm". The HP gauge's bars are the world-raid
// gauge's own layout (InGameWorldRaidBossHpGauge::CalculateLayout), one function for both.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ludra {

struct RaidBossRules {
  static constexpr int32_t RanksPerPage = 30;
  // Pages for N rank records: (N - 2) / 30 + 1 from two records on, else none.
  static int32_t PageCount(int32_t recordCount);
  // The ranks of a page (from 1), highest first: 30 (page - 1) + 1 up to the smaller of 30 page and
  // N - 1; empty for a page below 1.
  static std::vector<int32_t> PageRanks(int32_t page, int32_t recordCount);
  // The label numbers of page button k (from the left, highest ranks first): {30 (tabNum - k),
  // 30 (tabNum - k - 1) + 1}.
  static std::pair<int32_t, int32_t> PageLabelRange(int32_t pageCount, int32_t k);
  // The fixed tribe name of a Tribe value; empty for None and any unknown value.
  static std::string TribeName(int32_t tribe);
  // Never below 0.
  static int64_t CurrentHp(int64_t maxHp, int64_t receivedDamage);
  // The distance to the battle time as two-digit hours of the day and minutes with a full-width
  // colon (days dropped, a past time without sign); "--：--" without a time.
  static std::string BattleTimeText(std::optional<int64_t> secondsToBattleTime);
};

}  // namespace Ludra
