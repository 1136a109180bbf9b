#pragma once
// The raid top's answers from what the server keeps of each player (the player store) and of
// each raid's boss, under the rules of the root's raid rows (tables/master_raid_event.json and
// tables/master_raid_enemy_manage.json, the rows the master file is built from).
//   - The raid of an answer is the first in row order whose battle phase (start to end, Unix
//     seconds, both included) holds the server clock.
//   - Attack points (`BP`, kept with the time they were last set) recover one per
//     `raid_BP_recavery_time` seconds of that raid up to 6, settled on the server clock as the
//     client counts them; an interval below 1 keeps them as they are. A player starts with the
//     login's `PlayerInfo.BP` / `BPUpdateTime` (root login.json), else with 6.
//   - The boss of a raid starts at the lowest rank of the raid's enemy manage rows, undamaged.
//   - "/raid/top": the AP, the rank, the damage the rank's boss has taken, the player's total
//     damage in that raid as text, attacks and medals, and the ranking and join rewards granted
//     and not read yet. Without a raid in its battle phase the rank and the damage are 0.
//   - "/raid/readrankingreward" and "/raid/readjoinreward" drop the rewards listed for that rank.
//   - The root's raid.json "Bots" (name, damage, level, leader unit and its level) fought each raid's first rank before anyone
//     here: they stand in its ranking from the start, their damage on the boss (short of felling it).
// Each answer prints a `state: event …` line.
#include <memory>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

void InstallRaidAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

}  // namespace Ludra::testserver
