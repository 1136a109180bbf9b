#pragma once
// The unit strengthening answers from each player's kept units, materials and gold, by the master
// rows the content tool writes beside the master file (unit, rarity, rarity level, rarity limit
// break with its money, limit-break conditions, upgrade materials), so the client's prediction
// and the server's result share one source.
//   - "/unit/upgrade": the client's now-values are checked against the stock, in this order:
//     900 a base unit not held; 901 a now material twice; 902 a used material twice; 903 a used
//     material missing from the now list; 904 a now material not held (or without a master row);
//     905 a now count that differs from the stock; 906 a use count above the stock or below 1;
//     907 a base unit record (level, exp, limit break) that differs; 908 a now gold that
//     differs; 909 a use gold other than Σ count × money, or above the gold held; 910 a unit
//     already at its current cap; 911 a now material that is not used. `BaseExp` = Σ count ×
//     exp; `UpExp` = BaseExp × the grade (×1, ×1.5, ×2 for 1, 2, 3, rounded down); the level
//     walks by `exp_max` up to the cap of the unit's limit break (exp 0 there).
//   - "/unit/limitbreak": 900, 907, 908 as above; 912 neither materials nor a crystal; 913 both;
//     914 already at the rarity's last limit break; 915 below the current cap; with materials
//     916 a material of the conditions row (rarity, unit type, limit break) missing, 917 a count
//     other than the row's, 918 a material the row does not ask for, 906 more than the stock;
//     with a crystal 919 not the rarity's crystal, 920 a count other than 1, 906 none held; 909
//     a use gold other than the row's `limit_break_money`, or above the gold held. `LimitBreak`
//     + 1; materials or the crystal and the money spent.
// A refusal keeps nothing. `SetInfo` carries the changed unit, the material lists and the whole
// `PlayerInfo` as the login handed it out with the new gold. Each change prints a `state: unit …`
// line (the unit's level, exp and limit break, the stock of the materials used, the gold). The
// login hands out the kept units and material lists.
#include <cstdint>
#include <functional>
#include <memory>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

// `successStatus` grades each upgrade (the root's unit.json `gradeOdds` [success, great, super]
// weights over a generator seeded with its `seed` when not given; always 1 without odds).
void InstallUnitAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state,
                        std::function<int32_t()> successStatus = nullptr);

// The experience gained for `baseExp` at grade `successStatus` (rounded down).
int64_t UnitUpgradeGradedExp(int64_t baseExp, int32_t successStatus);

}  // namespace Ludra::testserver
