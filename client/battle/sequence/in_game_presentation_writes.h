#pragma once
// The few writes to the battle data that the battle shows rather than calculates: each is one
// function here, called at the same moment under either presentation (the recording stand-ins
// and the real field), so that turns, results, battle info and save rows never depend on which
// presentation runs.
#include "client/battle/rules/battle_result.h"
#include "client/battle/rules/battle_unit.h"

namespace Ludra {

struct InGamePresentationWrites {
  // A unit's death as its death direction shows it: every status of the unit is cancelled and its
  // element charge is reset. Called by the direction of the command that kills the unit.
  static void OnUnitDeath(BaseUnitBattleDataModel& unit);
  // The units a command result shows dying: its dead units, without those that a guts or reraise
  // status brought back in the same command (their own directions keep their statuses).
  static UnitList DyingUnitsOf(const InGameOneCommandResultData& result);
  // Every death a command result shows, as its death direction shows it: each enemy the command
  // downed loses its element charge (with its charge effect), one that a guts or reraise status
  // brought back as well; each unit that stays down dies (`OnUnitDeath`). A player unit brought
  // back keeps its charge. Called by the direction of the command, under either presentation.
  static void OnCommandDeaths(const InGameOneCommandResultData& result);
  // A turn's end as the turn-end direction shows it refreshing the status icons: the displayed
  // turns of every status advance by one, on each player unit that is not dead and each enemy
  // neither dead nor knocked out. Called by the sequence as the turn-end direction starts.
  static void OnTurnEnd(const UnitList& players, const UnitList& enemies);
};

}  // namespace Ludra
