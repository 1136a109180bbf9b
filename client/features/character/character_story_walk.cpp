/*
 * Decides which of a character's stories are listed and adds up the stars earned in them.
 * BuildCellDataList walks the stories in table order and uses each listed one as the gate to the
 * next. Achievement takes such a list but works out the maximum from master data by itself, so
 * both need the same character and difficulty for the ratio to hold. LockFriendlyLevel stands
 * apart and reads master data alone.
 */
#include "client/features/character/character_story_walk.h"

#include <algorithm>
#include <string>

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"

namespace Ludra {

bool CharacterStoryWalk::IsValidDifficulty(QuestDifficulty difficulty) {
  if (difficulty == QuestDifficulty::Normal || difficulty == QuestDifficulty::Hard) return true;
  Zel::Common::DebugLog::LogError("MasterEnum.QuestDifficultyが不正な値です : " +
                                  std::to_string(static_cast<int32_t>(difficulty)));
  return false;
}

std::vector<CharacterStoryCellData> CharacterStoryWalk::BuildCellDataList(int32_t characterId, QuestDifficulty difficulty) {
  std::vector<CharacterStoryCellData> out;
  if (!IsValidDifficulty(difficulty)) return out;
  auto& accessor = PlayerManager::PlayerModel();
  const CharacterStoryCellData* last = nullptr;
  for (const auto& story : CharacterStoryInfoHelper::GetMasterCharacterStoryModelList(characterId)) {
    // Unstarted stories are passed over without touching last, so they neither show nor block the
    // ones after them.
    if (!story.MasterData() || !story.MasterData()->IsOverStartTime()) continue;
    if (last) {
      // A further story only after an unlocked one whose released episodes are all cleared (in
      // either difficulty, the story screen's rule).
      const auto& released = last->CharacterStoryModel->ReleasedEpisodeInfoModelList();
      // all_of is true for an empty list, so the IsLock check below is what stops the walk after a
      // story with nothing released. That locked story is itself already in the list.
      const bool cleared = std::all_of(released.begin(), released.end(), [](const auto& e) { return e->IsEpisodeClear(); });
      if (last->CharacterStoryModel->IsLock() || !cleared) break;
    }
    CharacterStoryCellData cell;
    cell.CharacterStoryModel = std::make_shared<Ludra::CharacterStoryModel>(
        story.StoryId(),
        accessor.GetCharacterEpisodeInfoModelListFromStoryId(story.StoryId(), characterId, static_cast<int32_t>(difficulty)),
        difficulty);
    cell.Difficulty = difficulty;
    out.push_back(std::move(cell));
    // Taken again after each push_back, which may move the cells and leave the old pointer
    // dangling.
    last = &out.back();
  }
  // Turned round only at the end, because each story is judged by the one listed before it in
  // table order.
  std::reverse(out.begin(), out.end());
  return out;
}

int32_t CharacterStoryWalk::LockFriendlyLevel(int32_t characterId, int32_t storyId) {
  int32_t level = 0;
  for (const auto& episode : CharacterEpisodeMasterCache::GetMasterCharacterEpisodeList(storyId)) {
    if (!episode) continue;
    auto reward = master_lookup::First<MasterCharacterFriendlyLevelReward>([&](const MasterCharacterFriendlyLevelReward& r) {
      return r.character_id == characterId && r.item_type == FriendshipRewardCharacterEpisode &&
             r.item_id == episode->character_episode_id;
    });
    // A later match overwrites an earlier one, so the result need not be the highest: levels 5
    // then 3 give 3.
    if (reward) level = reward->friendly_level;
  }
  return level;
}

CharacterStoryAchievement CharacterStoryWalk::Achievement(int32_t characterId, QuestDifficulty difficulty,
                                                          const std::vector<CharacterStoryCellData>& list) {
  CharacterStoryAchievement a;
  for (const auto& story : CharacterStoryInfoHelper::GetMasterCharacterStoryModelList(characterId)) {
    if (!story.MasterData() || !story.MasterData()->IsOverStartTime()) continue;
    // Started stories that the walk has not reached count as well. Four started Normal episodes in
    // one story and one in another give a Max of (4 + 1) * 3 = 15; with none started Max stays 0.
    for (const auto& row : CharacterEpisodeMasterCache::GetMasterCharacterEpisodeList(story.StoryId()))
      if (row && row->difficulty == static_cast<int32_t>(difficulty) && MasterCharacterEpisodeModel(row).IsOverStartDate())
        a.Max += CharacterStoryInfoHelper::EpisodeStarMax;
  }
  for (const auto& cell : list)
    for (const auto& episode : cell.CharacterStoryModel->ReleasedEpisodeInfoModelList())
      if (episode->IsClear()) a.Value += CharacterStoryInfoHelper::EpisodeStarCount(*episode);
  return a;
}

}  // namespace Ludra
