/*
 * Turns the character master into the closeness list and checks whether a character release
 * request is due. Both walk the master rows, compare dates with the server time and look up the
 * player's record of each character through one shared helper.
 */
#include "client/features/character/closeness_list_models.h"

#include <algorithm>
#include <exception>
#include <string>

#include "client/core/log/debug_log.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"

namespace Ludra {

namespace {
// Returns null both without player data and without a record, so callers treat the two alike. The
// pointer refers into the player's own list and must not be kept across a change of that list.
const CharacterInfo* ClosenessListCharacterInfo(int32_t characterId) {
  const auto& player = DataManager::PlayerData();
  if (!player) return nullptr;
  auto it = std::find_if(player->CharacterList.begin(), player->CharacterList.end(),
                         [characterId](const CharacterInfo& c) { return c.CharacterId == characterId; });
  return it == player->CharacterList.end() ? nullptr : &*it;
}
}  // namespace

std::vector<ClosenessCharacterListCellData> ClosenessCharacterListRules::BuildCellDataList() {
  std::vector<ClosenessCharacterListCellData> out;
  auto all = CharacterMasterRepository::GetAllCharacter();
  if (!all) return out;
  const int64_t now = ServerTimeUtility::GetCurrentUnixTime();  // once, before the walk
  for (const auto& row : *all) {
    if (row.is_friendship == 0) continue;
    const int32_t open = ServerTimeUtility::ConvertUnixTimeTextToInt(row.open_date);
    // Zero stands for an unreadable date and needs its own test, since 0 is never later than now
    // and the character would pass as open.
    if (open == 0) {
      Zel::Common::DebugLog::LogError("OpenDate Parse Error.");
      continue;
    }
    if (open > now) continue;
    ClosenessCharacterListCellData cell;
    cell.CharacterId = row.character_id;
    // A record is enough to list the character; the display date matters only without one.
    if (const CharacterInfo* info = ClosenessListCharacterInfo(row.character_id)) {
      cell.CellState = ClosenessCharacterListCellData::CellStateType::Acquired;
      cell.FriendlyLevel = info->FriendlyLevel;
      cell.FriendlyPoint = info->FriendlyPoint;
    } else {
      const int32_t display = ServerTimeUtility::ConvertUnixTimeTextToInt(row.unacquired_display_date);
      // A display date of 0 means never shown: without the first test, 0 > now would be false and
      // the row would appear.
      if (display == 0 || display > now) continue;
    }
    out.push_back(cell);
  }
  // Master order need not follow the ids: rows 7 and 1 come out as 1, 7.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.CharacterId < b.CharacterId; });
  return out;
}

bool ClosenessCharacterListRules::IsNeedCharacterReleaseApiRequest() {
  auto all = CharacterMasterRepository::GetAllCharacter();
  if (!all) return false;
  const auto units = PlayerManager::PlayerModel().GetUnitInfoModelList();
  for (const auto& row : *all) {
    bool opened = false;
    try {
      opened = ServerTimeUtility::CheckOverCurrentTime(row.FriendshipOpenDate());
    } catch (const std::exception& e) {
      // One unreadable master date must not stop the screen: that character counts as not open.
      Zel::Common::DebugLog::LogError(std::string("ClosenessCharacterList: ") + e.what());
    }
    // Still false after an exception, so the walk goes on with the next character.
    if (!opened) continue;
    const bool hasUnit = std::any_of(units.begin(), units.end(), [&row](const auto& u) {
      return u && u->MasterData() && u->MasterData()->character_id == row.character_id;
    });
    // One unit without a matching character record settles the answer, so the walk ends at the
    // first.
    if (hasUnit && !ClosenessListCharacterInfo(row.character_id)) return true;
  }
  return false;
}

}  // namespace Ludra
