#pragma once
// The asset keys the result screens load after a clear, fetched before they are shown.
#include <string>
#include <vector>

namespace Ludra {

class QuestEndResultModel;

class InGameResultPredownload {
 public:
  // In order, duplicates kept: the before-battle episode's evaluation reward (when the episode
  // record exists), the luck rewards (solo: per unit; co-op: per player; none in a world raid),
  // then the enemy drops. Rewards without an icon are left out.
  static std::vector<std::string> GetInGameResultPredownloadAssetkeyList(const QuestEndResultModel& result);
};

}  // namespace Ludra
