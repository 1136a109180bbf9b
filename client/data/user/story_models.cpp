/*
 * Folds episode statuses into one story status and looks up a story's master data. Story and
 * chapter data are built on first request and kept, the chapter by way of the story's chapter id.
 * Episode rows are queried again on each call, by story id and difficulty.
 */
#include "client/data/user/story_models.h"

#include <algorithm>

#include "client/data/user/local_save_data.h"

namespace Ludra {

QuestStatus GetStoryQuestStatus(const std::vector<QuestStatus>& statuses) {
  auto any = [&](QuestStatus s) { return std::find(statuses.begin(), statuses.end(), s) != statuses.end(); };
  if (any(QuestStatus::New)) return QuestStatus::New;
  if (any(QuestStatus::None)) return QuestStatus::None;
  if (any(QuestStatus::Clear)) return QuestStatus::Clear;
  return QuestStatus::Complete;
}

MainStoryModel::MainStoryModel(int32_t storyId, const std::vector<std::shared_ptr<MainEpisodeInfoModel>>& released)
    : storyId_(storyId), released_(released.begin(), released.end()) {}

int32_t MainStoryModel::EpisodeTotalCount() const {
  // Read anew each time, so the count changes with the saved difficulty while the released list
  // stays as given.
  const auto difficulty = LudraLocalSaveManager::LocalData().QuestSelectSaveData.Difficulty;
  auto rows = MainEpisodeMasterQuery::RetrieveByMainStoryIdAndDifficulty(storyId_, static_cast<int32_t>(difficulty));
  return rows ? static_cast<int32_t>(rows->size()) : 0;
}

const MainStoryMasterModel& MainStoryModel::MasterMainStoryModel() const {
  // The returned reference points into this model and must not outlive it.
  if (!story_) story_.emplace(storyId_);
  return *story_;
}

const MasterMainChapterModel& MainStoryModel::MasterMainChapterModel() const {
  if (!chapter_) chapter_.emplace(MasterMainStoryModel().ChapterId());
  return *chapter_;
}

bool MainStoryModel::HasCampaignEpisode(QuestDifficulty difficulty) const {
  auto rows = MainEpisodeMasterQuery::RetrieveByMainStoryIdAndDifficulty(storyId_, static_cast<int32_t>(difficulty));
  if (!rows) return false;
  std::vector<int32_t> started;
  // A campaign on an episode that has not started yet must not mark the story.
  for (const auto& e : *rows)
    if (e.IsOverStartTime()) started.push_back(e.main_episode_id);
  if (started.empty()) return false;
  return !CampaignRewardMasterRepository::RetrieveByMainEpisodeIds(started).empty();
}

}  // namespace Ludra
