#pragma once
// The leader character icon and the title icon of a friend row and of the found-player popup.
#include <cstdint>
#include <string>

#include "client/screens/common/icons/icons.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/transform.h"

namespace Ludra {

// The icon made once from the character icon's template as the first child of `parent`:
// initialised, its level text shown and its own button off (the row's or popup's button under it
// takes the tap). Null, logged, when the template cannot be made.
CharacterIcon* MakeFriendCharacterIcon(engine::Transform* parent);

// The leader's image and rarity from its master unit, and its level; no leader (id 0 or less) or
// a unit without a master row (logged with the id) leaves the icon as it was.
void ShowFriendLeaderUnit(CharacterIcon* icon, int32_t unitId, int32_t level);

// The title icon of a player: a player without a title (id 0 or less) shows none and loads
// nothing; `path` keeps what was loaded (empty for none).
void ShowFriendAchievementIcon(LudraImageCustom* image, int32_t achievementId, std::string& path);

// Registers the character icon's template when nobody has (the rows and the popup make theirs
// from it).
void RegisterFriendCharacterIconTemplate();

}  // namespace Ludra
