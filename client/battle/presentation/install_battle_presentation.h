#pragma once
#include "client/battle/sequence/in_game_seams.h"

namespace Ludra {

// Makes the battle screen play its battles on the real presentation: the field (3D units, panels,
// camera and effects), the real cinema director with its unit action controller as the seams'
// director, and the real command result direction over that director (the HUD stays whatever it
// is), and registers the track and clip types (sound tracks too) the direction timelines are
// written with. Called once by the app's start-up wiring, by `ludra-battle --presentation real`,
// and by tests; a second call keeps the one installed.
void InstallBattlePresentation();

// `earlier` with the real director, the field and the real direction in place of its own (the
// HUD and everything else stay `earlier`'s): what the installed source gives a battle screen, for
// a battle run without one.
InGameSeams MakeRealBattlePresentationSeams(InGameSeams earlier);

}  // namespace Ludra
