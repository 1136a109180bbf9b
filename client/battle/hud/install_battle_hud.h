#pragma once
#include <memory>

namespace Ludra {

class BattleHudStampSeam;
class InGameHudSequenceTable;

// Makes the battle screen play its HUD sequences on the real HUD: every battle's seams are those
// the screen's seam source gave before (the presentation's, once it is installed) with a fresh
// `InGameHudSequenceTable` as the HUD, the earlier HUD playing the names the table has no
// presenter for; and every battle made hands its command wait to that table. Earlier seam sources
// and battle hooks keep running. Called once by the app's start-up wiring, by
// `ludra-battle --hud real`, and by tests.
void InstallBattleHud();

// The table of the battle whose seams were made last (null before the first).
std::shared_ptr<InGameHudSequenceTable> CurrentBattleHud();
// The stamp seam of the same battle (null before the first).
std::shared_ptr<BattleHudStampSeam> CurrentBattleHudStamp();

}  // namespace Ludra
