/*
 * Builds the voice tab's cells by joining three sources: the master voice rows of a character, the
 * player's own records, and the ids the caller says were heard before. BuildVoiceCellDataList
 * splits the rows into own and unit lines, sorts each group and gives every cell a status. That
 * status then steers ClosenessFirstTimePlayedVoices::Play, which accepts New cells only and
 * collects their ids until they are cleared. The volume rule stands apart and keeps no state.
 */
#include "client/features/character/closeness_voice_models.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"

namespace Ludra {

std::optional<std::vector<ClosenessVoiceCellData>> ClosenessVoiceRules::BuildVoiceCellDataList(
    int32_t characterId, const std::vector<int32_t>& alreadyPlayedVoiceIdList) {
  // An empty player gives the reference something to bind to when no player data is loaded. The
  // search below then finds no character and the call ends in the same logged nullopt.
  static const PlayerData kClosenessVoiceNoPlayer;
  const auto& player = DataManager::PlayerData() ? *DataManager::PlayerData() : kClosenessVoiceNoPlayer;
  const auto info = std::find_if(player.CharacterList.begin(), player.CharacterList.end(),
                                 [characterId](const CharacterInfo& c) { return c.CharacterId == characterId; });
  if (info == player.CharacterList.end()) {
    Zel::Common::DebugLog::LogError("キャラクター情報取得失敗 " + std::to_string(characterId));
    return std::nullopt;
  }
  std::vector<MasterCharacterVoice> own, units;
  if (auto rows = CharacterVoiceMasterRepository::GetCharacterVoice(characterId)) {
    for (const auto& row : *rows) {
      if (row.open_category == static_cast<int32_t>(VoiceType::Character)) {
        own.push_back(row);
      } else if (row.open_category == static_cast<int32_t>(VoiceType::Unit)) {
        const bool owned = std::any_of(player.UnitList.begin(), player.UnitList.end(),
                                       [&row](const UnitInfo& u) { return u.UnitId == row.ReleaseUnitId(); });
        if (owned) units.push_back(row);
      }
    }
  }
  // Stability matters here: rows with equal character_id keep the order in which the lookup
  // returned them.
  std::stable_sort(own.begin(), own.end(), [](const auto& a, const auto& b) { return a.character_id < b.character_id; });
  std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) {
    if (a.ReleaseUnitId() != b.ReleaseUnitId()) return a.ReleaseUnitId() < b.ReleaseUnitId();
    return a.priorty < b.priorty;
  });
  std::vector<ClosenessVoiceCellData> out;
  auto append = [&](const MasterCharacterVoice& row) {
    ClosenessVoiceCellData cell;
    cell.Text = row.voice_name;
    cell.VoiceId = row.id;
    cell.VoiceFileName = row.file;
    cell.UnlockLevel = row.ReleaseFriendlyLevel();
    const bool played =
        std::find(alreadyPlayedVoiceIdList.begin(), alreadyPlayedVoiceIdList.end(), row.id) != alreadyPlayedVoiceIdList.end();
    // Locked is tested first, so a line above the current level shows as locked even if its id is
    // in the played list. Reaching the level exactly unlocks it: level 5 opens a line that needs
    // 5.
    cell.VoiceStatus = info->FriendlyLevel < row.ReleaseFriendlyLevel() ? VoiceStatusType::Locked
                       : played                                         ? VoiceStatusType::Played
                                                                        : VoiceStatusType::New;
    out.push_back(std::move(cell));
  };
  for (const auto& row : own) append(row);
  for (const auto& row : units) append(row);
  return out;
}

// The setting becomes a fraction and the smaller of it and 0.2 wins: 70 gives 0.7 and so 0.2,
// while 15 stays 0.15.
float ClosenessVoiceRules::DuckedBgmVolume(int32_t settingBgmVolume) {
  const float stored = static_cast<float>(settingBgmVolume) / 100.0f;
  return stored > VoiceBgmVolume ? VoiceBgmVolume : stored;
}

bool ClosenessFirstTimePlayedVoices::Play(ClosenessVoiceCellData& cell) {
  if (cell.VoiceStatus != VoiceStatusType::New) return false;
  // The status changes before the id search, so a rebuilt cell that is New again still turns
  // Played when its id is already collected, and the call returns false.
  cell.VoiceStatus = VoiceStatusType::Played;
  if (std::find(ids_.begin(), ids_.end(), cell.VoiceId) != ids_.end()) return false;
  ids_.push_back(cell.VoiceId);
  return true;
}

}  // namespace Ludra
