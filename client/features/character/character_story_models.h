#pragma once
// A character's stories seen through the player's episode records: one story's released episodes
// of one difficulty with its status, lock and episode count, the story statuses the closeness
// screens list, and the stars an episode is worth.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/data/master/tables/story_master.h"
#include "client/data/user/episode_info_models.h"
#include "client/data/user/story_models.h"

namespace Ludra {

class CharacterStoryModel : public StoryModelBase<CharacterEpisodeInfoModel> {
 public:
  // `released`: the story's released episodes of `difficulty`, the difficulty the caller walked.
  CharacterStoryModel(int32_t storyId, std::vector<std::shared_ptr<CharacterEpisodeInfoModel>> released,
                      QuestDifficulty difficulty);

  int32_t StoryId() const { return storyId_; }
  QuestDifficulty Difficulty() const { return difficulty_; }
  const std::vector<std::shared_ptr<CharacterEpisodeInfoModel>>& ReleasedEpisodeInfoModelList() const override {
    return released_;
  }
  // The master episodes of the story in the difficulty this model was built for (not the one last
  // chosen on the main quest screens: the two screens keep their own choices).
  int32_t EpisodeTotalCount() const override;
  const Ludra::MasterCharacterStoryModel& MasterCharacterStoryModel() const;
  // Locked until the server has released one of its episodes to the player, in either difficulty.
  bool IsLock() const;

 private:
  int32_t storyId_;
  std::vector<std::shared_ptr<CharacterEpisodeInfoModel>> released_;
  QuestDifficulty difficulty_;
  mutable std::optional<Ludra::MasterCharacterStoryModel> story_;
};

// The parameters of the character episode screen in use, kept across screens for the run: the
// story whose episodes it lists (0: none chosen). Starting an episode sets it; the story player
// reads it to name the episode's before-battle story.
class CharacterEpisodeScreenParam {
 public:
  static CharacterEpisodeScreenParam& Instance();
  int32_t StoryId = 0;
};

struct CharacterStoryInfoHelper {
  // A model for every character episode record of the player, in the records' order.
  static std::vector<std::shared_ptr<CharacterEpisodeInfoModel>> GetCharacterEpisodeInfoModelList();
  // The character's master stories in table order; start dates are not looked at.
  static std::vector<Ludra::MasterCharacterStoryModel> GetMasterCharacterStoryModelList(int32_t characterId);
  // One status per started story of the list: the story status over its started master episodes,
  // each the player's episode status or None without a record. Stories not started give no entry.
  static std::vector<QuestStatus> GetCharacterStoryStatusList(int32_t characterId,
                                                              const std::vector<Ludra::MasterCharacterStoryModel>& stories);
  // The stars an episode is worth: one per evaluation met once it is cleared, 3 for a cleared
  // episode without a battle, 0 before its first clear.
  static int32_t EpisodeStarCount(const EpisodeInfoModelBase& episode);
  static constexpr int32_t EpisodeStarMax = 3;
};

}  // namespace Ludra
