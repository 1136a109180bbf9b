#pragma once
// The character area's hooks; called once per engine run by the start-up code.

namespace Ludra {

void InstallCharacter();

}  // namespace Ludra
