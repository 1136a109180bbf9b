#pragma once
// The decided turns of a battle as one JSON document (each turn's wave, number, order of actors,
// every command's targets, hits, heals, deaths and SP, and the turn end), and its SHA-1. The
// battle tool prints the document; the game prints the digest at a battle's end, so that two
// clients of one co-op battle, and the tool replaying it, can be compared byte for byte.
#include <string>

#include <boost/json.hpp>

#include "client/battle/sequence/in_game_solo_battle.h"

namespace Ludra {

boost::json::array InGameTurnsDocument(const InGameBattleModel& model);
// Lower-case hexadecimal SHA-1 of the serialised document.
std::string InGameTurnsDigest(const InGameBattleModel& model);

}  // namespace Ludra
