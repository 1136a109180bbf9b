/*
 * Builds one list of asset keys from the player data and then the character master; an id whose
 * master lookup finds nothing is skipped. Keys are not deduplicated: two units with the same
 * character and voice type add the same voice keys twice.
 */
#include "app/possession_keys.h"

#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/sound/sound_asset_naming.h"

namespace ludra_app {

std::vector<std::string> PossessionKeyCandidates() {
  std::vector<std::string> keys;
  const auto& player = Ludra::DataManager::PlayerData();
  if (player) {
    for (const auto& unit : player->UnitList)
      if (auto master = Ludra::MasterUnitAccessor::GetUnit(unit.UnitId))
        for (auto& key : Ludra::SoundAssetNaming::GetVoiceTypeAssetKeyList(master->character_id, master->voice_type))
          keys.push_back(std::move(key));
    for (const auto& character : player->CharacterList)
      if (Ludra::CharacterMasterRepository::GetCharacter(character.CharacterId))
        keys.push_back(StoryCharacterPackKey(character.CharacterId, 1));
  }
  const auto characters = Ludra::CharacterMasterRepository::GetAllCharacter();
  // Without the character table the keys gathered from the player data still go back.
  if (!characters) return keys;
  for (const auto& character : *characters) {
    if (character.is_friendship == 0) continue;
    // The icon is keyed by the default unit's variation id, not the character id.
    if (auto unit = Ludra::MasterUnitAccessor::GetDefaultUnitFromCharacterId(character.character_id))
      keys.push_back(CharacterIconKey(unit->variation_id));
  }
  return keys;
}

}  // namespace ludra_app
