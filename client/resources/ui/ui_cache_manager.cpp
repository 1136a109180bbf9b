/*
 * Makes shared views on demand: each getter passes its own slot and template path to Cached, which
 * returns the object already in the slot or instantiates one and stores it there.
 */
#include "client/resources/ui/ui_cache_manager.h"

#include "client/resources/paths/asset_path_table.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

engine::GameObject* UICacheManager::Cached(engine::Ref<engine::GameObject>& slot, const std::string& path) {
  if (slot) return slot.get();
  // A missing template leaves the slot empty, so the next call looks for it again.
  if (!engine::Templates::Has(path)) return nullptr;
  engine::GameObject* made = engine::InstantiateTemplate(path, transform());
  if (!made) return nullptr;
  slot = made;
  return made;
}

engine::GameObject* UICacheManager::CharacterListIconScrollView() {
  return Cached(characterList_, AssetPathTable::GetCharacterListIconScrollViewDirector());
}
engine::GameObject* UICacheManager::EquipListIconScrollView() {
  return Cached(equipList_, AssetPathTable::GetEquipListIconScrollViewDirector());
}
engine::GameObject* UICacheManager::PartyCommonSlideView() {
  return Cached(partySlide_, AssetPathTable::GetPartyCommonSlideViewDirector());
}

}  // namespace Ludra
