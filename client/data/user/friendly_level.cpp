/*
 * Turns the friendly-level rows into gauge values and gained points. The gauge and the level walk
 * read a level's need through one helper, which counts a missing row as 0, while the maximum test
 * only asks whether the next level has a row.
 */
#include "client/data/user/friendly_level.h"

#include <string>

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/master_lookup.h"

namespace Ludra {
using Zel::Common::DebugLog;

namespace {
int32_t FriendlyLevelNeed(int32_t level) {
  auto row = FriendlyLevelCalculator::GetFriendlyLevel(level);
  if (!row) {
    DebugLog::LogError("FriendlyLevelCalculator: no friendly level row for level " + std::to_string(level));
    return 0;
  }
  return row->point_max;
}
}  // namespace

std::shared_ptr<const MasterFriendlyLevel> FriendlyLevelCalculator::GetFriendlyLevel(int32_t level) {
  return master_lookup::First<MasterFriendlyLevel>([level](const MasterFriendlyLevel& r) { return r.level == level; });
}

bool FriendlyLevelCalculator::IsMaxLevel(int32_t level) { return GetFriendlyLevel(level + 1) == nullptr; }

float FriendlyLevelCalculator::GetLevelPointSliderValue(int32_t level, int32_t point) {
  const int32_t need = FriendlyLevelNeed(level);
  // Tested before the need, so a last level whose need is 0 still shows a full gauge.
  if (IsMaxLevel(level)) return 1.0f;
  if (need < 1) return 0.0f;
  return static_cast<float>(point) / static_cast<float>(need);
}

int32_t FriendlyLevelCalculator::GetBeforeToCurrentUpPoint(int32_t beforeLevel, int32_t beforePoint, int32_t currentLevel,
                                                           int32_t currentPoint) {
  if (currentLevel == beforeLevel) return currentPoint - beforePoint;
  if (currentLevel < beforeLevel) {
    DebugLog::LogError("FriendlyLevelCalculator: the level went down from " + std::to_string(beforeLevel) + " to " +
                       std::to_string(currentLevel));
    return 0;
  }
  int32_t total = 0;
  // The current level's own need is not read. With needs of 100, going from level 3 with 80 points
  // to level 5 with 20 gives 20 + 100 + 20 = 140.
  for (int32_t level = beforeLevel; level < currentLevel; ++level)
    total += FriendlyLevelNeed(level) - (level == beforeLevel ? beforePoint : 0);
  return total + currentPoint;
}

}  // namespace Ludra
