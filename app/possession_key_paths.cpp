/*
 * Turns character and variation ids into asset keys by passing them unchanged to the path utility,
 * whose header stays out of callers.
 */
#include "app/possession_keys.h"
#include "client/resources/paths/resource_path_utility.h"

namespace ludra_app {

std::string StoryCharacterPackKey(int32_t characterId, int32_t variationId) {
  return Ludra::ResourcePathUtility::GetAdvChrPack(characterId, variationId);
}
std::string CharacterIconKey(int32_t variationId) { return Ludra::ResourcePathUtility::GetCharacterIcon(variationId); }

}  // namespace ludra_app
