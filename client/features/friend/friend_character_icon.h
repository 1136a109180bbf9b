#pragma once
// The leader character icon of a friend row and of the found-player popup.
#include <cstdint>
#include <string>

#include "client/screens/common/icons/icons.h"
#include "engine/transform.h"

namespace Ludra {

// The icon made once from the character icon's template as the first child of `parent`:
// initialised, its level text shown and its own button off (the row's or popup's button under it
// takes the tap). Null, logged, when the template cannot be made.
CharacterIcon* MakeFriendCharacterIcon(engine::Transform* parent);

// The leader's image and rarity from its master unit, and its level; no leader (id 0 or less) or
// a unit without a master row (logged with the id) leaves the icon as it was.
void ShowFriendLeaderUnit(CharacterIcon* icon, int32_t unitId, int32_t level);

// Registers the character icon's template when nobody has (the rows and the popup make theirs
// from it).
void RegisterFriendCharacterIconTemplate();

}  // namespace Ludra
