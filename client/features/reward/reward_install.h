#pragma once
// The reward area's hooks; called once per engine run by the start-up code.

namespace Ludra {

void InstallReward();

}  // namespace Ludra
