#pragma once
// The shop area's screens and hooks; called once per engine run by the start-up code.

namespace Ludra {

void InstallShop();

}  // namespace Ludra
