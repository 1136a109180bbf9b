#pragma once
// The event area's hooks; called once per engine run by the start-up code.

namespace Ludra {

void InstallEvent();

}  // namespace Ludra
