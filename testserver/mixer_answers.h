#pragma once
// The mixer answers from each player's kept holdings, by the mixer rows the content tool writes
// beside the master file (`master_vorrel_mixer`, `…_draw`, `…_material`, `master_vorrel_sell`),
// on the server's clock (UTC+9):
//   - "/recyclemixer/list" (and the shop top's `RecycleMixerList`): every mixer within its dates,
//     its steps and resets counted from 0 again when its cycle turned (the day at 00:00, weekly
//     mixers on Monday 00:00, monthly ones on the 1st);
//   - "/recyclemixer/draw": points = stored + Σ count × `item_point` of the mixer's material group,
//     steps = min(points / consume points, steps left), gold = consume money × steps, the remainder
//     kept; one reward drawn by `rate` per step. Refusals: 6600 no such mixer or out of its dates,
//     6601 no step left, 6602 more points than the steps left take, 6603 not one step, 6604 too
//     little gold; 1 for a material outside the group or not held;
//   - "/recyclemixer/resetstep": costs `reset<n+1>_stone_use` stones (free ones first); 6605 the
//     mixer has no reset, 6606 its resets are used up, 6607 steps are left, 6608 no price for the
//     next reset, 1303 too few stones;
//   - "/recyclemixer/sell": pays Σ count × `sell_gold` for materials open for sale and held (1
//     otherwise).
// Refusals are status 3: the screen's own codes (the draw shows its code in its error popup).
// A sale day (the row's `sale_flag` against the server's weekday) uses the sale values. Every
// change goes back in `SetInfo` and prints a `state: shop …` line.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

void InstallMixerAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

// Hands `count` of an item to the player: money (4), friend points (5), free (6) and paid (7)
// stones, gacha tickets (15) and the five materials (10–14); false for a type the record does not
// keep (nothing changes). The caller holds the record's lock.
bool GrantHeldItem(PlayerRecord& r, int64_t type, int64_t id, int64_t count);

// The set-info entry of an item type the record keeps as a list (the five materials, 10–14): the
// list's name and every held id with its count, as a login gives them; none for other types.
std::optional<std::pair<std::string, boost::json::array>> HeldItemSetInfoList(const PlayerRecord& r, int64_t type);

}  // namespace Ludra::testserver
