/*
 * Joins master rows with the player's records into plain cell data. The quest list filters and
 * sorts characters, then takes each one's stories and their combined status from
 * CharacterStoryInfoHelper. A unit episode is followed through its story to the unit, whose limit
 * break decides between an unlock level and a scene path. Nothing is kept between calls, so cells
 * show the state at the time they were built and must be built again after player data changes.
 */
#include "client/features/character/character_quest_models.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/story_models.h"
#include "client/features/character/character_story_models.h"
#include "client/resources/paths/resource_path_utility.h"

namespace Ludra {

std::vector<CharacterQuestCellData> CharacterQuestRules::BuildCellDataList() {
  std::vector<CharacterQuestCellData> out;
  auto all = CharacterMasterRepository::GetAllCharacter();
  if (!all) return out;
  // Copied so that the sort does not reorder the repository's own rows.
  std::vector<MasterCharacter> rows(all->begin(), all->end());
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.character_id < b.character_id; });
  const int64_t now = ServerTimeUtility::GetCurrentUnixTime();
  const auto& player = DataManager::PlayerData();
  for (const auto& row : rows) {
    if (row.is_friendship != 1) continue;
    const int32_t display = ServerTimeUtility::ConvertUnixTimeTextToInt(row.unacquired_display_date);
    // A zero date hides the character just as a future one does; a date equal to now is already
    // shown.
    if (display == 0 || display > now) continue;
    const auto stories = CharacterStoryInfoHelper::GetMasterCharacterStoryModelList(row.character_id);
    if (stories.empty()) continue;
    CharacterQuestCellData cell;
    cell.MasterCharacterModel = Ludra::MasterCharacterModel(row.character_id);
    // Stories not yet started give no status here but still count in StoryCount below.
    cell.QuestStatus = GetStoryQuestStatus(CharacterStoryInfoHelper::GetCharacterStoryStatusList(row.character_id, stories));
    cell.StoryCount = static_cast<int32_t>(stories.size());
    cell.IsActive = player && std::any_of(player->CharacterList.begin(), player->CharacterList.end(),
                                          [&row](const CharacterInfo& c) { return c.CharacterId == row.character_id; });
    out.push_back(std::move(cell));
  }
  return out;
}

ReadUnitStorySelectScrollViewCellData CharacterQuestRules::BuildReadUnitStoryCellData(int32_t unitEpisodeId) {
  ReadUnitStorySelectScrollViewCellData cell;
  cell.MasterUnitEpisodeModel = Ludra::MasterUnitEpisodeModel(unitEpisodeId);
  cell.UnitEpisodeInfoModel = PlayerManager::PlayerModel().GetUnitEpisodeInfoModelFromUnitEpisodeId(unitEpisodeId);
  cell.IsRead = cell.UnitEpisodeInfoModel.has_value();
  const int32_t unitId = MasterUnitStoryModel(cell.MasterUnitEpisodeModel.UnitStoryId()).UnitId();
  auto unit = PlayerManager::PlayerModel().GetUnitInfoModel(unitId);
  if (!unit) {
    Zel::Common::DebugLog::LogError("ReadUnitStorySelect: the player has no unit " + std::to_string(unitId));
    return cell;
  }
  const int32_t episodeNo = cell.MasterUnitEpisodeModel.EpisodeNo();
  // Episode 2 at limit break 1 is locked, and the level given is the cap at limit break 1; at
  // limit break 2 the scene path is filled instead.
  cell.IsLocked = unit->LimitBreak < episodeNo;
  if (cell.IsLocked)
    cell.LockReleaseConditionalLevel = UnitRarityLimitBreakRepository::GetLevelMax(unit->Rarity, episodeNo - 1);
  else
    cell.AdvResource = ResourcePathUtility::GetUnitStoryScenarioPath(unit->VariationId, episodeNo);
  return cell;
}

std::vector<std::string> FriendshipReleaseRules::Names(const std::vector<int32_t>& characterIdList) {
  std::vector<std::string> names;
  for (int32_t id : characterIdList)
    if (auto row = CharacterMasterRepository::GetCharacter(id)) names.push_back(row->name);
  return names;
}

float FriendshipReleaseRules::CellHeight(size_t nameCount) {
  // The first case also keeps nameCount - 1 from wrapping round at zero, as size_t is unsigned.
  // Three names give 178 + 2 * 66 = 310.
  return nameCount <= 1 ? BaseCellHeight : BaseCellHeight + NameHeight * static_cast<float>(nameCount - 1);
}

}  // namespace Ludra
