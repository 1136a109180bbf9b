#pragma once
// The equipment answers from each player's kept holdings, by the rules of the master rows the
// content tool writes beside the master file (equipment, type-rarity prices, experience and
// upgrade costs, rarity-level experience, limit-break level caps, config 10-12):
//   - "/equipment/upgrade": 102 for an unknown base or material, 1101 for a protected and 1102
//     for a worn material, 600 for a base at its last limit break and level cap, 1103 when the
//     money does not cover the upgrade costs; otherwise the client's preview rules (experience
//     walked level by level up to the cap of the base's present limit break, limit breaks from
//     pieces of the same equipment up to the maximum), the materials deleted and the gains
//     answered as `UpgradeInfo`;
//   - "/equipment/sell": 102, 1101, 1102 as above; pays each piece's sale price;
//   - "/equipment/limit/extend": units × config 11 slots for units × config 12 stones (free
//     stones first), 1104 beyond config 10 and 1303 when short of stones, neither charged;
//   - "/equipment/protect": 102 for an unknown piece; sets the flag;
//   - the login answers the kept money, stones, equipment and limits.
// Each change prints a `state: equipment …` line with the stones, money and equipment count.
#include <cstdint>
#include <functional>
#include <memory>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

// `successStatus` grades each upgrade (1 when not given; tests script 2 or 3).
void InstallEquipmentAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state,
                             std::function<int32_t()> successStatus = nullptr);

}  // namespace Ludra::testserver
