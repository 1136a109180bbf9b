#pragma once

namespace Ludra {

// Makes the battle screen build its field from the real presentation classes instead of the
// recording stand-ins (the HUD and the cut scenes stay whatever they are). Called once by the
// app's start-up wiring, by `ludra-battle --presentation real`, and by tests.
void InstallBattlePresentation();

}  // namespace Ludra
