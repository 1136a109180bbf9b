#pragma once
// What the battle field's 3D units do for the command screen and the stamps: the small gauge over
// the commanded unit's figure, the command arrows over the player units, the target cursors under
// the enemies and the leader's anchor for a stamp bubble. Joined once the screen is made; every
// hook finds the units when it is called (a unit gone, or the field gone, and the hook does
// nothing).
#include <functional>

#include "client/battle/sequence/in_game_seams.h"

namespace Ludra {

class BattleHudStampSeam;
class InGame3dUnitPresenter;
class InGameCommandInputPresenter;
class InGameHudSequenceTable;
class WaveChangeGradationPresenter;
struct BattleHudPresenters;

// The field's units, asked for at each call (none: the field has gone or is not there).
using BattleHudUnitsSource = std::function<InGame3dUnitPresenter*()>;

// Sets the screen's field hooks over the units:
// - `RefreshUnitGauge`: the unit's small gauge takes its current HP and SP at once (no limits);
// - `SetPlayerCommandTargetArrowDelegate`: the given player unit's arrow shows and every other
//   player unit's hides; none hides them all;
// - `StartTargetCursorLoop` / `StopTargetCursorLoop`: that enemy's cursor loops or goes still.
void JoinCommandInputToUnits(InGameCommandInputPresenter& screen, BattleHudUnitsSource units);
// The sequence's "TargetArrow.HideAll" (its hand-over to the turn) hides the screen's arrows
// through its arrow hook, then goes on to the HUD behind the table as before.
void RegisterArrowHideAll(InGameHudSequenceTable& table, const InGameCommandInputPresenter& screen);
// The wave change: "WaveGradation.Show" activates the gradation and waits for its sweep in;
// "WaveGradation.Hide" waits for its sweep out and deactivates it. `gradation` is asked at each
// play; none (no field, or a field without one) passes the name on to the HUD behind the table.
void RegisterWaveGradation(InGameHudSequenceTable& table, std::function<WaveChangeGradationPresenter*()> gradation);
// The stamp bubble of a leader is made on the leader's UI tracking object.
void JoinStampToUnits(BattleHudStampSeam& stamp, BattleHudUnitsSource units);

// The battle's field from its seams (the real presentation's, when installed) joined to the
// presenters made for it; without a field nothing changes (the hooks keep playing their names on
// the HUD behind the table). The field is held weakly. With `table`, "TargetArrow.HideAll" and the
// wave gradation's names are registered as above.
void JoinBattleHudToField(const BattleHudPresenters& presenters, const InGameSeams& seams,
                          InGameHudSequenceTable* table = nullptr);

}  // namespace Ludra
