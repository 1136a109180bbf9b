#pragma once
// Story models: one story (a run of episodes) seen through the episode models of the episodes the
// player has been given, with the story's status folded from theirs. Snapshots, like the episode
// models they hold.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/data/user/episode_info_models.h"

namespace Ludra {

// The status of a story from the statuses of its released episodes: any New, else any None,
// else any Clear, else Complete (an empty list, and StaminaConsumeZero alone, count as Complete).
QuestStatus GetStoryQuestStatus(const std::vector<QuestStatus>& episodeStatuses);

template <class EpisodeModel>
class StoryModelBase {
 public:
  virtual ~StoryModelBase() = default;
  // The released episodes of the story, in order.
  virtual const std::vector<std::shared_ptr<EpisodeModel>>& ReleasedEpisodeInfoModelList() const = 0;
  // How many episodes the story has, released or not.
  virtual int32_t EpisodeTotalCount() const = 0;

  Ludra::QuestStatus QuestStatus() const {
    std::vector<Ludra::QuestStatus> statuses;
    for (const auto& e : ReleasedEpisodeInfoModelList()) statuses.push_back(e->QuestStatus());
    return GetStoryQuestStatus(statuses);
  }
  // One entry per episode of the story: the released ones' statuses, then None for the rest.
  std::vector<Ludra::QuestStatus> EpisodeQuestStatusList() const {
    const auto& released = ReleasedEpisodeInfoModelList();
    const int32_t total = EpisodeTotalCount();
    std::vector<Ludra::QuestStatus> out(total > 0 ? static_cast<size_t>(total) : 0, Ludra::QuestStatus::None);
    for (size_t i = 0; i < out.size() && i < released.size(); ++i) out[i] = released[i]->QuestStatus();
    return out;
  }
};

class MainStoryModel : public StoryModelBase<MainEpisodeInfoModel> {
 public:
  MainStoryModel(int32_t storyId, const std::vector<std::shared_ptr<MainEpisodeInfoModel>>& released);

  int32_t StoryId() const { return storyId_; }
  const std::vector<std::shared_ptr<MainEpisodeInfoModel>>& ReleasedEpisodeInfoModelList() const override { return released_; }
  // The master episodes of the story in the difficulty last chosen on the quest screens (the
  // quest-select save).
  int32_t EpisodeTotalCount() const override;
  const Ludra::MainStoryMasterModel& MasterMainStoryModel() const;
  const Ludra::MasterMainChapterModel& MasterMainChapterModel() const;
  // Whether a campaign reward is held for any started episode of the story in that difficulty.
  bool HasCampaignEpisode(QuestDifficulty difficulty) const;

 private:
  int32_t storyId_;
  std::vector<std::shared_ptr<MainEpisodeInfoModel>> released_;
  mutable std::optional<Ludra::MainStoryMasterModel> story_;
  mutable std::optional<Ludra::MasterMainChapterModel> chapter_;
};

}  // namespace Ludra
