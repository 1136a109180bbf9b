#pragma once
// The friend area's templates and hooks; called once per engine run by the start-up code.

namespace Ludra {

void InstallFriend();

}  // namespace Ludra
