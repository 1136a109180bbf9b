#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ludra_app {

// The asset keys of what the player owns, for the first download: each owned unit's voices, each
// owned character's story pack (variation 1) and the icon of every friendship character's default
// unit. The first download keeps only those missing on the device and present on the server.
std::vector<std::string> PossessionKeyCandidates();

// The two asset paths it needs, in a unit of their own (the path table's header and the master
// tables' generated records both declare the rarity colours).
std::string StoryCharacterPackKey(int32_t characterId, int32_t variationId);
std::string CharacterIconKey(int32_t variationId);

}  // namespace ludra_app
