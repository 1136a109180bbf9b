/*
 * Turns an episode's id and type into its enemies, their attribute pairs and their possible drops.
 * GetEnemyList finds the manage id through GetEnemyManageId, gathers the enemies from the master
 * tables and sorts them. AttributeList and DropList work on such a list and keep its order.
 * GetMedalId gives the medal that DropList puts in place of event points. Nothing is kept between
 * calls.
 */
#include "client/features/quest/quest_information.h"

#include <algorithm>

#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/key_story_master.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/master/tables/story_master.h"
#include "engine/log.h"

namespace Ludra {

// The type picks the master table the id belongs to. An unlisted type is logged and gives -1.
int32_t QuestInformationRules::GetEnemyManageId(int32_t id, EpisodeType type) {
  switch (type) {
    case EpisodeType::MainEpisode: return MasterMainEpisodeModel(id).EnemyManageId();
    case EpisodeType::CharacterEpisode: return MasterCharacterEpisodeModel(id).EnemyManageId();
    case EpisodeType::LimitedEventEpisode: return MasterLimitedEventEpisodeModel(id).EnemyManageId();
    case EpisodeType::RotationEventEpisode: return MasterRotationEventEpisodeModel(id).EnemyManageId();
    case EpisodeType::KeyReleaseEpisode: return MasterKeyEpisodeModel(id).EnemyManageId();
    case EpisodeType::Advent: return AdventEpisodeModel(id).EnemyManageId();
    default: engine::Debug::LogError(kQuestTypeErrorLog); return -1;
  }
}

// 0 means no medal: the type is another one, or the event has no row.
int32_t QuestInformationRules::GetMedalId(int32_t id, EpisodeType type) {
  if (type != EpisodeType::LimitedEventEpisode) return 0;
  auto event = LimitedEventMasterRepository::GetLimitedEvent(LimitedEventMasterRepository::GetLimitedEpisodeEventId(id));
  return event ? event->medal_id : 0;
}

std::vector<std::shared_ptr<const MasterEnemy>> QuestInformationRules::GetEnemyList(int32_t id, EpisodeType type) {
  const int32_t manageId = GetEnemyManageId(id, type);
  std::vector<int32_t> ids;
  if (auto waves = master_lookup::AllWith<MasterEnemyManage>("enemy_manage_id", manageId))
    for (const auto& w : *waves)
      for (int32_t e : {w.enemy1_id, w.enemy2_id, w.enemy3_id, w.enemy4_id}) ids.push_back(e);
  // A slot holding the mark stands for enemies drawn from a separate table, so every candidate is
  // added.
  if (std::find(ids.begin(), ids.end(), kDrawnEnemyMark) != ids.end())
    if (auto draws = master_lookup::AllWith<MasterEnemyDraw>("enemy_manage_id", manageId))
      for (const auto& d : *draws) ids.push_back(d.enemy_id);
  // Also remembers ids without an enemy row, so each id is looked up once.
  std::vector<int32_t> seen;
  std::vector<std::shared_ptr<const MasterEnemy>> out;
  for (int32_t e : ids) {
    if (std::find(seen.begin(), seen.end(), e) != seen.end()) continue;
    seen.push_back(e);
    if (auto row = master_lookup::One<MasterEnemy>("enemy_id", e)) out.push_back(row);
  }
  // Orders by type, then tribe; being stable, it leaves equal enemies in wave order.
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a->type != b->type ? a->type < b->type : a->tribe < b->tribe; });
  return out;
}

std::vector<std::pair<int32_t, int32_t>> QuestInformationRules::AttributeList(
    const std::vector<std::shared_ptr<const MasterEnemy>>& enemies) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (const auto& e : enemies) {
    std::pair<int32_t, int32_t> p{e->type, e->tribe};
    if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  }
  return out;
}

std::vector<std::pair<int32_t, int32_t>> QuestInformationRules::DropList(
    const std::vector<std::shared_ptr<const MasterEnemy>>& enemies, int32_t medalId) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (const auto& e : enemies) {
    auto drop = e->Drop();
    if (!drop) continue;
    const std::pair<int32_t, int32_t> drops[] = {{drop->drop1_reward_type, drop->drop1_reward_id},
                                                 {drop->drop2_reward_type, drop->drop2_reward_id},
                                                 {drop->drop3_reward_type, drop->drop3_reward_id}};
    for (auto p : drops) {
      // Replaced before the duplicate test, so event points from several enemies become one medal
      // entry.
      if (p.first == static_cast<int32_t>(ItemType::LimitedEventPointItem)) p = {static_cast<int32_t>(ItemType::Medal), medalId};
      // A type of 0 or less is an empty drop slot.
      if (p.first > 0 && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    }
  }
  return out;
}

}  // namespace Ludra
