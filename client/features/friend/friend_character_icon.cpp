/*
 * Makes and fills the icons shown for another player. MakeFriendCharacterIcon instantiates the
 * character icon's template, which must be registered by then, and ShowFriendLeaderUnit fills the
 * icon it returns. The title icon is independent of both.
 */
#include "client/features/friend/friend_character_icon.h"

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/unit_master.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

CharacterIcon* MakeFriendCharacterIcon(engine::Transform* parent) {
  if (!parent) return nullptr;
  engine::GameObject* made = engine::InstantiateTemplate(AssetPathTable::GetCharacterIconPrefab(), parent);
  CharacterIcon* icon = made ? made->GetComponent<CharacterIcon>() : nullptr;
  if (!icon) {
    Zel::Common::DebugLog::LogError("the friend character icon could not be made: " + AssetPathTable::GetCharacterIconPrefab());
    return nullptr;
  }
  made->transform()->SetSiblingIndex(0);
  icon->Initialize();
  icon->SetIconButtonInteractable(true);
  icon->SetLevelTextActive(true);
  icon->SetEnableButton(false);
  return icon;
}

void ShowFriendLeaderUnit(CharacterIcon* icon, int32_t unitId, int32_t level) {
  // Both early returns come before the first setter, so image, rarity and level change together or
  // not at all.
  if (!icon || unitId <= 0) return;  // a player without a leader
  auto unit = MasterUnitAccessor::GetUnit(unitId);
  if (!unit) {
    Zel::Common::DebugLog::LogWarning("MasterUnitが見当たらない: " + std::to_string(unitId));
    return;
  }
  icon->SetupCharacterIconImageByUnit(*unit);
  icon->SetRarity(unit->rarity);
  icon->SetLevel(level);
}

void ShowFriendAchievementIcon(LudraImageCustom* image, int32_t achievementId, std::string& path) {
  // Written before the null check, so the caller gets the path even without an image. Id 0 gives
  // an empty path, which also hides the image's object.
  path = achievementId > 0 ? ResourcePathUtility::GetAchievementIconPath(achievementId) : std::string();
  if (!image) return;
  image->gameObject()->SetActive(!path.empty());
  if (!path.empty()) image->LoadAsset(path);
}

void RegisterFriendCharacterIconTemplate() {
  // The check makes repeated calls harmless to a template that is already registered.
  if (!engine::Templates::Has(AssetPathTable::GetCharacterIconPrefab())) RegisterCharacterIconTemplate();
}

}  // namespace Ludra
