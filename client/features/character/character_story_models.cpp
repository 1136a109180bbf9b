/*
 * Matches the master stories and episodes of a character with the player's episode records. A
 * CharacterStoryModel keeps the released episodes it was given, but counts episodes from the
 * master cache and decides its lock from the player's current records, so the lock can change
 * after the model is built. The helper's status list takes stories such as its own lookup returns
 * and folds each one's episode statuses into one.
 */
#include "client/features/character/character_story_models.h"

#include <algorithm>
#include <utility>

#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/screens/ludra_scene_manager.h"
#include "engine/run_reset_value.h"

namespace Ludra {

CharacterEpisodeScreenParam& CharacterEpisodeScreenParam::Instance() {
  static engine::RunResetValue<CharacterEpisodeScreenParam> param;
  return *param;
}

// The same object as Instance(), so a story set through either is seen through both.
CharacterEpisodeScreenParam& LudraScreenManager::CharacterEpisodeStorageModel() {
  return CharacterEpisodeScreenParam::Instance();
}

CharacterStoryModel::CharacterStoryModel(int32_t storyId, std::vector<std::shared_ptr<CharacterEpisodeInfoModel>> released,
                                         QuestDifficulty difficulty)
    : storyId_(storyId), released_(std::move(released)), difficulty_(difficulty) {}

// Start dates are not checked: five Normal episodes with one still to start count as 5.
int32_t CharacterStoryModel::EpisodeTotalCount() const {
  int32_t count = 0;
  for (const auto& row : CharacterEpisodeMasterCache::GetMasterCharacterEpisodeList(storyId_))
    if (row && row->difficulty == static_cast<int32_t>(difficulty_)) ++count;
  return count;
}

const MasterCharacterStoryModel& CharacterStoryModel::MasterCharacterStoryModel() const {
  // Built on first use and kept, so the returned reference lasts as long as this model.
  if (!story_) story_.emplace(storyId_);
  return *story_;
}

bool CharacterStoryModel::IsLock() const {
  const int32_t characterId = MasterCharacterStoryModel().CharacterId();
  // Goes through the player's records and not released_, which is meant for a single difficulty: a
  // Hard record opens a Normal model too.
  for (const auto& episode : CharacterStoryInfoHelper::GetCharacterEpisodeInfoModelList())
    if (episode->StoryId() == storyId_ && episode->CharacterId() == characterId) return false;
  return true;
}

std::vector<std::shared_ptr<CharacterEpisodeInfoModel>> CharacterStoryInfoHelper::GetCharacterEpisodeInfoModelList() {
  return PlayerManager::PlayerModel().GetCharacterEpisodeInfoModelList();
}

std::vector<MasterCharacterStoryModel> CharacterStoryInfoHelper::GetMasterCharacterStoryModelList(int32_t characterId) {
  std::vector<MasterCharacterStoryModel> out;
  auto all = MasterCharacterStoryAccessor::GetCharacterStoryAll();
  if (!all) return out;
  for (const auto& row : *all)
    if (row.character_id == characterId) out.emplace_back(std::make_shared<const MasterCharacterStory>(row));
  return out;
}

std::vector<QuestStatus> CharacterStoryInfoHelper::GetCharacterStoryStatusList(
    int32_t characterId, const std::vector<MasterCharacterStoryModel>& stories) {
  const auto episodes = GetCharacterEpisodeInfoModelList();
  std::vector<QuestStatus> out;
  for (const auto& story : stories) {
    // Skipping makes the result shorter than the list, so its positions need not match those in
    // stories.
    if (!story.IsOverStartDate()) continue;
    std::vector<std::shared_ptr<CharacterEpisodeInfoModel>> own;
    for (const auto& e : episodes)
      if (e->StoryId() == story.StoryId() && e->CharacterId() == characterId) own.push_back(e);
    std::vector<QuestStatus> statuses;
    for (const auto& row : CharacterEpisodeMasterCache::GetMasterCharacterEpisodeList(story.StoryId())) {
      MasterCharacterEpisodeModel master(row);
      // Counted as None, an unstarted episode would hold back a story whose started episodes are
      // all cleared.
      if (!master.IsOverStartDate()) continue;
      auto it = std::find_if(own.begin(), own.end(), [&](const auto& e) { return e->EpisodeId() == master.EpisodeId(); });
      statuses.push_back(it == own.end() ? QuestStatus::None : (*it)->QuestStatus());
    }
    // Both difficulties go into one status: Hard cleared with no record for Normal gives None.
    out.push_back(GetStoryQuestStatus(statuses));
  }
  return out;
}

int32_t CharacterStoryInfoHelper::EpisodeStarCount(const EpisodeInfoModelBase& episode) {
  // Comes first so that an uncleared episode gives 0 even with flags set. A cleared battle episode
  // with flags 1, 0, 1 gives 2.
  if (!episode.IsClear()) return 0;
  if (episode.IsNoneBattleEpisode()) return EpisodeStarMax;
  const auto flags = episode.EvaluationIdClearFlgList();
  return static_cast<int32_t>(std::count(flags.begin(), flags.end(), true));
}

}  // namespace Ludra
