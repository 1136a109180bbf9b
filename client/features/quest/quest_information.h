#pragma once
// What the quest information popup of an episode cell lists: the enemies of the episode's battle
// (each kind once, by unit type then tribe) and the distinct drops (an event point item of a
// limited-event episode shows as that event's medal). The popup draws them; these are the rules.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "client/data/master/tables/enemy.records.h"
#include "client/data/user/episode_info_models.h"

namespace Ludra {

class QuestInformationRules {
 public:
  static constexpr int32_t kDrawnEnemyMark = 999999999;  // the wave draws its enemy
  static constexpr const char* kQuestTypeErrorLog = "GetEnemyManageId QuestType Error";

  // The episode's enemy manage id by its kind; -1 and a log for tutorial and raid episodes.
  static int32_t GetEnemyManageId(int32_t questId, EpisodeType questType);
  // The limited event's medal for its episodes; 0 for every other kind.
  static int32_t GetMedalId(int32_t questId, EpisodeType questType);
  // The waves' enemies in row order (and the drawable ones when a wave draws), each id once,
  // only those with a master row, ordered by type then tribe (stable).
  static std::vector<std::shared_ptr<const MasterEnemy>> GetEnemyList(int32_t questId, EpisodeType questType);
  // The distinct (type, tribe) pairs in enemy order.
  static std::vector<std::pair<int32_t, int32_t>> AttributeList(const std::vector<std::shared_ptr<const MasterEnemy>>& enemies);
  // The distinct (reward type, reward id) drops in enemy order, types above 0 only.
  static std::vector<std::pair<int32_t, int32_t>> DropList(const std::vector<std::shared_ptr<const MasterEnemy>>& enemies,
                                                           int32_t medalId);
};

}  // namespace Ludra
