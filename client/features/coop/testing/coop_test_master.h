#pragma once
// The co-op tests' master file: the event tables the room settings read (no event held). Kept
// apart from the local save headers, which declare the quest difficulty as the event tables do.

#include <cstdint>

namespace Ludra::coop_testing {

// Writes the master file to the run's master path: no limited event (so no bonus event held)
// and the game configuration's in-game logic version.
void WriteCoopTestMaster(int32_t inGameLogicVersion = 7);
// The same with the rotation-event quests the lobby tests list: story 1 "Daily " with episodes
// 101 ("A", level 10) and 102 ("B", level 60); the marathon tables are empty.
// With `withUnits` also the units the room tests bring: 77 "Knight" (character 7, rarity 3, skills
// 501-503, no overdrive), 78 "Mage" (character 8, rarity 3, skill 501, overdrive 900 "Storm"), 79
// "Page" (rarity 1); rarity 3 breaks its limit up to 5 times, rarity 1 once; the supporter cap 30.
void WriteCoopLobbyMaster(bool withUnits = false);

}  // namespace Ludra::coop_testing
