#pragma once
// The story tab's entries and rules: one entry for the character's own stories and one per unit
// story of its units, the choice list of the character's stories with their locks and scenario
// resources, and the closeness tab's own rule of a cleared episode.
#include <cstdint>
#include <string>
#include <vector>

#include "client/data/master/tables/story_master.h"
#include "client/net/messages/inventory.records.h"

namespace Ludra {

struct ClosenessStoryCellData {
  enum class StoryType : int32_t { CharacterStory = 0, UnitStory = 1 };
  StoryType Type = StoryType::CharacterStory;
  std::string RubyText;
  std::string TitleText;
  bool IsLocked = false;
  int32_t UnitId = 0;
  int32_t CharacterId = 0;
  int32_t UnitStoryId = 0;
};

// One character story of the choice popup: locked until cleared; a cleared one carries the
// scenario resources to play, in episode order.
struct ReadCharacterStoryCellData {
  MasterCharacterStoryModel MasterCharacterStory;
  bool IsLocked = true;
  std::vector<std::string> AdvResource;
};

struct ClosenessStoryRules {
  // A master episode is cleared on the closeness tab when the player holds its own record and
  // that record is first-cleared or, for a battle episode, the player's record of the same story
  // and episode number in the other difficulty is first-cleared. Unlike the story screen's rule,
  // an episode without a record of its own is never cleared here.
  static bool IsEpisodeCleared(const MasterCharacterEpisodeModel& episode, const std::vector<CharacterEpisodeInfo>& records);
  // Every episode cleared (a story without episodes counts as cleared).
  static bool IsStoryCleared(int32_t storyId, const std::vector<CharacterEpisodeInfo>& records);
  // The before and after scenarios of the story's episodes in order, each once, none empty.
  static std::vector<std::string> StoryScenarioResources(int32_t characterId, const MasterCharacterStoryModel& story);
  // The character's started stories, in master order, for the choice popup.
  static std::vector<ReadCharacterStoryCellData> CreateReadCharacterStoryDataList(int32_t characterId);
  // The entry of the character's own stories; none when the character has no stories.
  static std::vector<ClosenessStoryCellData> CreateCharacterStoryCellDataList(int32_t characterId,
                                                                              const std::string& characterName,
                                                                              const std::string& rubyText);
  // One entry per started unit story of the character's units, locked without the unit.
  static std::vector<ClosenessStoryCellData> CreateUnitStoryCellDataList(int32_t characterId);
};

}  // namespace Ludra
