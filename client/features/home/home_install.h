#pragma once
// The home area's hooks and templates; called once per engine run by the start-up code.

namespace Ludra {

void InstallHome();

}  // namespace Ludra
