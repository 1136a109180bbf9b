#pragma once
// The gacha answers from each player's kept holdings. The gachas are the rows of
// master_gacha_series (period as Unix seconds in start_date / end_date, 0 open; fixed-draw
// numbers) that the root's gacha.json gives buttons and a pool; item rarities come from the
// master equipment and unit rows:
//   - "/gacha/list": the series open at the server time, by priority, each button with the
//     player's state (step, today's draw, free draws used, discounts left);
//   - "/gacha/summon": 1501 out of the period (or an unknown gacha), 1502 a daily draw already
//     made today (days change at 00:00 UTC+9), 1507 a times-limit button used up, 1506 the
//     equipment at its limit, 1303 stones short (a stone cost takes free stones first, a paid
//     cost paid stones only), 1505 friend points or tickets short; otherwise `OneTapSummonTimes`
//     items drawn by the pool's integer weights with the seeded generator, a gacha's guarantee
//     applied to a draw of ten or more (no item of that rarity or above: the last one is drawn
//     again among those), the items added (equipment at level 1, limit break 1; a unit already
//     held rises one overdrive level and one luck, or gives its crystal at overdrive level 5)
//     and the button advanced (a step-up wraps to 1 after its last step). A re-send of the same
//     "Http-Req-Id" gets the kept answer, with no new draw.
//   - "/tutorial/gachalist": the one gacha of the button gacha.json's "tutorialRetry" names
//     ({"GachaId": …}), with only that button; "/tutorial/tryretrygacha" answers that button as
//     its `RetryButtonInfo` (the tutorial answers draw the items and keep the step).
// Each draw prints `state: gacha Action=summon …` with the stones, money, friend points, the
// equipment count and the drawn items' names.
#include <cstdint>
#include <memory>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

void InstallGachaAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

}  // namespace Ludra::testserver
