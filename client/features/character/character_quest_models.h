#pragma once
// The character quest list's rows, the read-unit-story cells of the closeness story tab, and the
// friendship release popup's names and cell height.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/data/master/tables/story_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/episode_info_models.h"
#include "client/net/messages/inventory.records.h"
#include "client/ui/framework/scroll/ludra_ceiling_fit_scroll_view.h"

namespace Ludra {

struct CharacterQuestCellData : ScrollView::CeilingFitCellData {
  Ludra::MasterCharacterModel MasterCharacterModel{0};
  Ludra::QuestStatus QuestStatus = Ludra::QuestStatus::None;
  int32_t StoryCount = 0;
  bool IsActive = false;  // the player has met the character
};

struct ReadUnitStorySelectScrollViewCellData {
  Ludra::MasterUnitEpisodeModel MasterUnitEpisodeModel{std::shared_ptr<const MasterUnitEpisode>()};
  std::optional<UnitEpisodeInfo> UnitEpisodeInfoModel;  // the player's record; none while unread
  bool IsRead = false;
  bool IsLocked = false;
  int32_t LockReleaseConditionalLevel = 0;
  std::string AdvResource;
};

struct CharacterQuestRules {
  // Friendship characters by id whose display date has come and which have stories.
  static std::vector<CharacterQuestCellData> BuildCellDataList();
  // A unit episode's cell: locked while the unit's limit break is below the episode number (the
  // level cap one limit break earlier opens it); without the unit, logged, unlocked, no scene.
  static ReadUnitStorySelectScrollViewCellData BuildReadUnitStoryCellData(int32_t unitEpisodeId);
};

struct FriendshipReleaseRules {
  static constexpr float BaseCellHeight = 178.0f;
  static constexpr float NameHeight = 24.0f + 12.0f + 30.0f;
  // The names of the characters with a master row, in the list's order.
  static std::vector<std::string> Names(const std::vector<int32_t>& characterIdList);
  // 178 for no or one name, 66 more for each further one.
  static float CellHeight(size_t nameCount);
};

}  // namespace Ludra
