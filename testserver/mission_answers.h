#pragma once
// The missions' answers from what the server keeps of each player (the player store), under the
// rules of the root's mission rows (tables/master_mission.json, the rows the master file is built
// from).
//   - `term_type`: 1 daily (a server day from 00:00 UTC+9), 2 weekly (from Monday 00:00 UTC+9),
//     3 rank (the missions of the player's mission rank), 4 term (from `start_date` to `end_date`,
//     receivable until `recieve_end_date`, or `end_date` when that is 0). Dates are Unix seconds,
//     0 open. Every row also keeps to its own `start_date` / `end_date`.
//   - `conditions_number`: what a mission counts, as the server sees it: 1 the day's first
//     "/mypage/top", 2 a "/quest/end" answered 0, 3 an "/investigation/receive" answered 0, 4 a
//     support ("/supporter/support" one, "/supporter/bulksupport" one per friend asked), 5 a
//     "/gacha/summon" answered 0. Progress counts what happened inside the set's window (rank
//     missions: ever), capped at `target_value`.
//   - "/mission/list": the four sets (`LimitTime` the renewal: the next day or Monday, the
//     earliest receive end of the term missions, 0 for rank), the others empty.
//   - "/mission/getreward": 2300 not cleared, 2301 already received, 2302 a set renewed since the
//     player was last shown it (or a mission no set holds now), 2303 a rank mission of another
//     rank, 1005 a reward whose item's own limit has passed (event gacha tickets and stamina items
//     with a limit date). Money, friend points and free stones are given at once; every other
//     reward goes to the present box (`SendType` 1). The last mission of a rank received raises the
//     rank by one (`IsRankUp`, `PlayerInfo.MissionRank`).
//   - "/mission/getrewardmulti": the same for each id; ids that cannot be received are left out
//     of `MissionRewardInfoList` (the client counts them as expired); a renewed set is 2302.
// Each answer prints a `state: mission …` line. Install after the answers whose requests the
// missions count: it wraps them.
#include <memory>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

void InstallMissionAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

}  // namespace Ludra::testserver
