#include "client/battle/presentation/install_battle_presentation.h"

namespace Ludra {

void InstallBattlePresentation() {}

}  // namespace Ludra
