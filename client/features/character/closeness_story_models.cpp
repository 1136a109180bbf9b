/*
 * Decides which story entries a character shows and which of them are locked. The clear rule for
 * one episode feeds the rule for a whole story, which in turn decides whether a story of the
 * choice list is locked or gets its scenario paths. The clear rules take the player's records as
 * an argument, while the list builders read the player data themselves. Unit stories take their
 * lock from owning the unit instead of from episode records.
 */
#include "client/features/character/closeness_story_models.h"

#include <algorithm>

#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/resources/paths/resource_path_utility.h"

namespace Ludra {

namespace {

const std::vector<CharacterEpisodeInfo>& ClosenessStoryRecords() {
  // Static, so that a reference can be returned without player data; a local vector would leave it
  // dangling.
  static const std::vector<CharacterEpisodeInfo> kClosenessStoryNoRecords;
  return DataManager::PlayerData() ? DataManager::PlayerData()->CharacterEpisodeList : kClosenessStoryNoRecords;
}

const CharacterEpisodeInfo* ClosenessStoryRecordOf(int32_t episodeId, const std::vector<CharacterEpisodeInfo>& records) {
  auto it = std::find_if(records.begin(), records.end(),
                         [episodeId](const CharacterEpisodeInfo& r) { return r.CharacterEpisodeId == episodeId; });
  return it == records.end() ? nullptr : &*it;
}

}  // namespace

bool ClosenessStoryRules::IsEpisodeCleared(const MasterCharacterEpisodeModel& episode,
                                           const std::vector<CharacterEpisodeInfo>& records) {
  const CharacterEpisodeInfo* own = ClosenessStoryRecordOf(episode.EpisodeId(), records);
  // Comes before the search in the other difficulty, so a cleared Hard record alone does not clear
  // a Normal episode the player has no record of.
  if (!own) return false;
  if (own->FirstClearTime != 0) return true;
  // An enemy id of 0 marks an episode without a battle, for which only its own clear counts.
  if (episode.EnemyManageId() == 0) return false;
  // Normal (1) looks to 2 and Hard (2) looks to 1.
  const int32_t other = episode.Difficulty() == 1 ? 2 : 1;
  // The counterpart is found by story, episode number and difficulty, since the ids are not tied
  // to each other: with episode 1 of story 5 as 51 in Normal and 52 in Hard, 51 finds 52.
  for (const auto& row : CharacterEpisodeMasterCache::GetMasterCharacterEpisodeList(episode.StoryId())) {
    if (!row || row->difficulty != other || row->episode_no != episode.EpisodeNo()) continue;
    const CharacterEpisodeInfo* record = ClosenessStoryRecordOf(row->character_episode_id, records);
    if (record && record->FirstClearTime != 0) return true;
  }
  return false;
}

bool ClosenessStoryRules::IsStoryCleared(int32_t storyId, const std::vector<CharacterEpisodeInfo>& records) {
  // Rows of both difficulties are walked. One clear can serve both battle rows of an episode, but
  // each row still needs a record of its own.
  for (const auto& row : CharacterEpisodeMasterCache::GetMasterCharacterEpisodeList(storyId))
    if (!IsEpisodeCleared(MasterCharacterEpisodeModel(row), records)) return false;
  return true;
}

std::vector<std::string> ClosenessStoryRules::StoryScenarioResources(int32_t characterId,
                                                                     const MasterCharacterStoryModel& story) {
  std::vector<std::string> out;
  // Skips a path already in the list while keeping the order of first appearance. The path does
  // not depend on difficulty, so the Normal and Hard rows of an episode would otherwise add the
  // same scene twice.
  auto add = [&out](std::string path) {
    if (!path.empty() && std::find(out.begin(), out.end(), path) == out.end()) out.push_back(std::move(path));
  };
  for (const auto& row : CharacterEpisodeMasterCache::GetMasterCharacterEpisodeList(story.StoryId())) {
    MasterCharacterEpisodeModel episode(row);
    if (episode.IsBeforeAdv())
      add(ResourcePathUtility::GetCharacterQuestScenarioPath(characterId, story.StoryNo(), episode.EpisodeNo(), false));
    if (episode.IsAfterAdv())
      add(ResourcePathUtility::GetCharacterQuestScenarioPath(characterId, story.StoryNo(), episode.EpisodeNo(), true));
  }
  return out;
}

std::vector<ReadCharacterStoryCellData> ClosenessStoryRules::CreateReadCharacterStoryDataList(int32_t characterId) {
  std::vector<ReadCharacterStoryCellData> out;
  auto all = MasterCharacterStoryAccessor::GetCharacterStoryAll();
  if (!all) return out;
  const auto& records = ClosenessStoryRecords();
  const int64_t now = ServerTimeUtility::GetCurrentUnixTime();
  for (const auto& row : *all) {
    if (row.character_id != characterId) continue;
    // A story that starts exactly now is included.
    if (now < ServerTimeUtility::ConvertUnixTimeTextToInt(row.start_date)) continue;
    // The row is copied into a shared pointer, so the cell does not depend on the table it came
    // from.
    ReadCharacterStoryCellData cell{MasterCharacterStoryModel(std::make_shared<const MasterCharacterStory>(row)), true, {}};
    cell.IsLocked = !IsStoryCleared(row.character_story_id, records);
    // A locked cell keeps an empty resource list. An unlocked one can be empty too, when its
    // episodes have no scenes.
    if (!cell.IsLocked) cell.AdvResource = StoryScenarioResources(characterId, cell.MasterCharacterStory);
    out.push_back(std::move(cell));
  }
  return out;
}

std::vector<ClosenessStoryCellData> ClosenessStoryRules::CreateCharacterStoryCellDataList(int32_t characterId,
                                                                                          const std::string& characterName,
                                                                                          const std::string& rubyText) {
  auto all = MasterCharacterStoryAccessor::GetCharacterStoryAll();
  // Start dates are not looked at here, so the entry appears as soon as the character has a story
  // row; the choice list is what leaves out stories that have not started.
  if (!all || std::none_of(all->begin(), all->end(), [characterId](const auto& r) { return r.character_id == characterId; }))
    return {};
  // IsLocked keeps its default of false: this entry is never locked, only the stories behind it
  // are.
  ClosenessStoryCellData cell;
  cell.Type = ClosenessStoryCellData::StoryType::CharacterStory;
  cell.TitleText = characterName;
  cell.RubyText = rubyText;
  cell.CharacterId = characterId;
  return {cell};
}

std::vector<ClosenessStoryCellData> ClosenessStoryRules::CreateUnitStoryCellDataList(int32_t characterId) {
  std::vector<ClosenessStoryCellData> out;
  auto stories = UnitStoryMasterRepository::GetAllUnitStory();
  if (!stories) return out;
  const auto& player = DataManager::PlayerData();
  for (const auto& story : *stories) {
    // A unit story names only its unit, so the character comes from the unit's master row. Without
    // that row the story is skipped.
    auto unit = MasterUnitAccessor::GetUnit(story.unit_id);
    if (!unit || unit->character_id != characterId) continue;
    if (!MasterUnitStoryModel(std::make_shared<const MasterUnitStory>(story)).IsOverStartDate()) continue;
    ClosenessStoryCellData cell;
    cell.Type = ClosenessStoryCellData::StoryType::UnitStory;
    cell.TitleText = unit->name;
    // The ruby line of a unit story shows the unit's title, while a character entry gets its ruby
    // text from the caller.
    cell.RubyText = unit->title;
    cell.UnitId = story.unit_id;
    cell.UnitStoryId = story.unit_story_id;
    // Without player data everything is locked, and the null test must stay first because the
    // search reads the player's unit list.
    cell.IsLocked = !player || std::none_of(player->UnitList.begin(), player->UnitList.end(),
                                            [&story](const UnitInfo& u) { return u.UnitId == story.unit_id; });
    out.push_back(std::move(cell));
  }
  return out;
}

}  // namespace Ludra
