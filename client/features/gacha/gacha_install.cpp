#include "client/features/gacha/gacha_install.h"

#include "client/features/gacha/rules/gacha_utility.h"

namespace Ludra {

// The gacha's screens register their templates here as they arrive; the rules need no hooks.
void InstallGacha() { GachaUtility::SetDayEnterGacha(0); }

}  // namespace Ludra
