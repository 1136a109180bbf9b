#pragma once
// The travelling merchant from each player's kept holdings. The lineup of home.json's top
// (`MerchantInfo`: `MerchantCharacterId`, `LineupList`) is the lineup of every server day (UTC+9),
// unless home.json's `MerchantDayLineups` lists lineups, which the server days take in turn (day
// d, counted from 1970-01-01 UTC+9, sells lineup d mod their count; a lineup not a list is refused
// at the start):
//   - "/mypage/top": its `MerchantInfo` with `Date` the server date (yyyymmdd), `LimitTime` the
//     next 00:00 UTC+9 and each entry's `Purchased` from what the player bought that day;
//   - "/merchant/buy": 2701 for another `Date`, 2700 for no entry of that `SortId`, 2702 bought
//     already, 2703 VIP only while no membership or trial runs, 1303 short of the price in money
//     (the `VipPrice`, when not 0, for a member or trial); else the price leaves the money, the entry's items reach the player
//     (`RewardList`, sent directly) and the entry stays bought until the day turns. Refusals are status 2 (the transport's
//     popup).
// Each purchase answers `SetInfo` and prints `state: shop Action=merchantbuy …`.
#include <memory>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

void InstallMerchantAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

// The server date of `now` as yyyymmdd (UTC+9).
int64_t MerchantDateOf(int64_t now);

}  // namespace Ludra::testserver
