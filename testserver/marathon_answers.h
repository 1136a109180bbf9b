#pragma once
// The marathon (limited) event answers from what the server keeps of each player, under the rules
// of the root's limited-event rows (tables/master_limited_event*.json, the rows the master file is
// built from) and marathon.json (what no table holds: `EpisodePoints`, episode id -> points, and
// `Bots`, ranking entries with `Name`, `Point` and, for the row's icon, `Level`, `LeaderUnitId` and
// `LeaderUnitLevel`):
//   - "/quest/start" of quest type 31 for an episode of an event in its period (start to end,
//     Unix seconds, both included): a token and the episode's waves (1 for an unknown episode,
//     2800 outside the period), the enemies' drops rolled into the waves as the quest answers
//     roll them; other quest types go to the quest answers.
//   - "/quest/end" with that token: the episode's points × (100 + the party bonus) / 100, rounded
//     down, added to the player's total of the event inside its period (none after it); the answer's
//     event fields (`EventBasePoint`, `EventPartyBonusPoint`, `CalcEventPoint`, `EventPoint`, the
//     bonus rate) and `EventPointRewardList` for every threshold the total passed, each once;
//     the start's drops reach the player (`EnemyDropRewardList`, the changed lists in `SetInfo`).
//     Every end answers the episode's record before and after it (`BeforeLimitedEventEpisodeInfo`,
//     `AfterLimitedEventEpisodeInfo`: one challenge more, the first end's `FirstClearTime`) and
//     sets the after record in the player's `LimitedEventEpisodeList`.
//     The party bonus is the sum of the whole percents (rate / 100) of the event's party bonus rows
//     (unit item type 2, rates in hundredths of a percent) whose unit
//     stands in the started party.
//   - "/limitedevent/marathon/top": `Point`, `Ranking` (0 without points), and
//     `HighestLimitedEventEpisodeId`; "/limitedevent/marathon/ranking": the top 10 and the places
//     within 5 of the player's. Places rank the players and the bots by points, equal points by who
//     reached them first (bots first). Each row carries the level and leader unit (a player's:
//     the first unit of party 1 at the last clear).
// Each answer prints a `state: event Action=marathon-… Event= Point= Ranking=` line.
#include <memory>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

// Installed after the quest answers, whose "/quest/start" and "/quest/end" it extends.
void InstallMarathonAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

}  // namespace Ludra::testserver
