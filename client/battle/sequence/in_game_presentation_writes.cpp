/*
 * Applies deaths and turn ends to the units' own data at the moment they are shown. For a
 * command's deaths, downed enemies first lose their charge, then `OnUnitDeath` runs on the units
 * that `DyingUnitsOf` leaves.
 */
#include "client/battle/sequence/in_game_presentation_writes.h"

#include <algorithm>

namespace Ludra {

void InGamePresentationWrites::OnUnitDeath(BaseUnitBattleDataModel& unit) {
  unit.ResetElementCharge();
  unit.Dead();
}

void InGamePresentationWrites::OnTurnEnd(const UnitList& players, const UnitList& enemies) {
  for (const auto& p : players)
    if (p && !p->IsDead()) p->StatusDataGroup.ElapseDisplayTurn();
  for (const auto& e : enemies)
    if (e && !e->IsDeadOrKnockedOut()) e->StatusDataGroup.ElapseDisplayTurn();
}

void InGamePresentationWrites::OnCommandDeaths(const InGameOneCommandResultData& result) {
  for (const auto& u : result.DeadUnitList())
    if (u && u->GetUnitSide() == UnitSide::Enemy) u->ResetElementCharge();
  for (const auto& u : DyingUnitsOf(result))
    if (u) OnUnitDeath(*u);
}

UnitList InGamePresentationWrites::DyingUnitsOf(const InGameOneCommandResultData& result) {
  // Erases from a copy, so the result keeps its full dead list. Units match by pointer: dead A, B
  // and C with B in `GatsUnitList` leave A and C.
  UnitList out = result.DeadUnitList();
  const auto cameBack = [&result](const UnitPtr& u) {
    for (const auto& r : result.ReraiseUnitList)
      if (r.Unit == u) return true;
    for (const auto& g : result.GatsUnitList)
      if (g.Unit == u) return true;
    return false;
  };
  std::erase_if(out, cameBack);
  return out;
}

}  // namespace Ludra
