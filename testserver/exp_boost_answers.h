#pragma once
// The exp boosts from each player's kept holdings, by the rows the content tool writes beside the
// master file (`master_player_boost_item`, each sold by the `master_shop_package` of the same id):
//   - "/shop/playerexpboost": every boost item with the boosts held and bought today (UTC+9);
//   - "/shop/buyplayerexpboost": 1 for an unknown item, 1310 once today's purchases reach its
//     `limit_buy` (0: no limit), 1303 short of its `price` in stones (free ones spent first);
//     else one more held;
//   - "/shop/useplayerexpboost": 1 for none held, 1316 while a boost runs; else one less held and
//     the boost runs until now + `limit_time_nomal` ("hh:mm:ss"; this server keeps no VIP, so never
//     `limit_time_vip`), answered as `ExpiredTime` and `PlayerInfo.ExpBoostExpireTime`.
// Refusals are status 3. Each change answers `SetInfo` and prints `state: shop Action=boostbuy|boostuse …`.
#include <memory>
#include <string>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

void InstallExpBoostAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

// Seconds of a duration "hh:mm:ss"; −1 for a text that is not one.
int64_t ExpBoostDurationSeconds(const std::string& text);

}  // namespace Ludra::testserver
