/*
 * Integer arithmetic behind the boss history and its texts. Pages count from 1 at the lowest
 * ranks, while button positions count from 0 at the highest, so button k stands for page pageCount
 * - k.
 */
#include "client/features/event/rules/raid_boss_rules.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace Ludra {

// Rounds the n - 1 listed ranks up to whole pages: 31 records give 1 page, 32 give 2. Without the
// guard n = 1 would also give a page, because -1 / 30 truncates to 0.
int32_t RaidBossRules::PageCount(int32_t n) { return n >= 2 ? (n - 2) / RanksPerPage + 1 : 0; }

std::vector<int32_t> RaidBossRules::PageRanks(int32_t page, int32_t n) {
  std::vector<int32_t> ranks;
  if (page < 1) return ranks;
  const int32_t first = RanksPerPage * (page - 1) + 1;
  // With 62 records page 3 holds rank 61 alone. For a page past the end, last falls below first
  // and the list stays empty.
  const int32_t last = std::min(RanksPerPage * page, n - 1);
  for (int32_t r = last; r >= first; --r) ranks.push_back(r);
  return ranks;
}

std::pair<int32_t, int32_t> RaidBossRules::PageLabelRange(int32_t pageCount, int32_t k) {
  return {RanksPerPage * (pageCount - k), RanksPerPage * (pageCount - k - 1) + 1};
}

std::string RaidBossRules::TribeName(int32_t tribe) {
  static const std::array<const char*, 14> kRaidTribeNames = {"",     "人間種", "人形種", "亜人種", "不死種", "悪魔種", "昆虫種",
                                                              "獣種", "異形種", "竜種",   "天使種", "精霊種", "粘形種", "混沌種"};
  return tribe >= 1 && tribe < static_cast<int32_t>(kRaidTribeNames.size()) ? kRaidTribeNames[tribe] : "";
}

int64_t RaidBossRules::CurrentHp(int64_t maxHp, int64_t receivedDamage) { return std::max<int64_t>(0, maxHp - receivedDamage); }

std::string RaidBossRules::BattleTimeText(std::optional<int64_t> seconds) {
  if (!seconds) return "--：--";
  const int64_t span = *seconds < 0 ? -*seconds : *seconds;
  char text[32];
  // Seconds are cut, not rounded: 3 h 5 min 59 s shows 03：05.
  std::snprintf(text, sizeof text, "%02d：%02d", static_cast<int>(span / 3600 % 24), static_cast<int>(span / 60 % 60));
  return text;
}

}  // namespace Ludra
