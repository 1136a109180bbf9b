#pragma once
// The status and trigger groups' resume records and back, which the units' own records hold: the
// battle sequence saves these with the battle and, on resume, rebuilds every unit from them (the
// triggers last, once every unit exists).
#include "client/battle/rules/battle_return.records.h"
#include "client/battle/rules/battle_unit.h"

namespace Ludra {

struct BattleReturnData {
  static InGameReturnUnitStatusDataGroup CreateStatusGroup(const UnitStatusDataGroup& group);
  static void ApplyStatusGroup(UnitStatusDataGroup& group, const InGameReturnUnitStatusDataGroup& saved);

  static InGameReturnSkillTriggerDataGroup CreateTriggerGroup(const UnitSkillTriggerDataGroup& group);
  // Empties the group, then restores each saved trigger whose skill type is known; units are
  // found by their unique ids, players first.
  static void ApplyTriggerGroup(UnitSkillTriggerDataGroup& group, const InGameReturnSkillTriggerDataGroup& saved,
                                const UnitList& players, const UnitList& enemies);
};

}  // namespace Ludra
