#pragma once
// The character story screen's lists: for one character and difficulty, the started stories the
// player may see (the first always, each further one only after the last shown one is unlocked
// and fully cleared), newest first; the closeness level that opens a locked story; and the
// header's achievement ratio.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/features/character/character_story_models.h"
#include "client/ui/framework/scroll/ludra_ceiling_fit_scroll_view.h"

namespace Ludra {

struct CharacterStoryCellData : ScrollView::CeilingFitCellData {
  std::shared_ptr<Ludra::CharacterStoryModel> CharacterStoryModel;
  QuestDifficulty Difficulty = QuestDifficulty::Normal;
};

struct CharacterStoryAchievement {
  int32_t Value = 0;  // stars of the released, cleared episodes of the listed stories
  int32_t Max = 0;    // 3 for each started master episode of the difficulty over all started stories
};

struct CharacterStoryWalk {
  // The lists of a difficulty; a difficulty other than Normal or Hard logs
  // "MasterEnum.QuestDifficultyが不正な値です : " and the value and gives none.
  static std::vector<CharacterStoryCellData> BuildCellDataList(int32_t characterId, QuestDifficulty difficulty);
  // The closeness level of the friendship reward (item type 21) naming the last episode of the
  // story, in master order, that has one; 0 with none.
  static int32_t LockFriendlyLevel(int32_t characterId, int32_t storyId);
  static CharacterStoryAchievement Achievement(int32_t characterId, QuestDifficulty difficulty,
                                               const std::vector<CharacterStoryCellData>& list);
  static bool IsValidDifficulty(QuestDifficulty difficulty);
  static constexpr int32_t FriendshipRewardCharacterEpisode = 21;
};

}  // namespace Ludra
