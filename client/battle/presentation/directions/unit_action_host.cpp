/*
 * Flattens a command's direction data into the plain struct that one unit's direction reads.
 */
#include "client/battle/presentation/directions/unit_action_host.h"

#include <cstdio>

#include "client/battle/presentation/models/in_game_command_direction_data.h"
#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/presentation/units/in_game_unit_transform_info.h"
#include "client/battle/sequence/in_game_seams.h"
#include "engine/game_object.h"

namespace Ludra {

// Fills every field of the struct, so a field added there also needs a line here or it silently
// keeps its default. The command result is copied as a pointer, which leaves the result object
// itself common to both sides.
UnitActionDirectionArgs UnitActionDirectionArgs::FromDirectionData(const InGameCommandDirectionData& d) {
  UnitActionDirectionArgs a;
  a.UseUnitIndex = d.UseUnitIndex();
  a.ProtecteeIndex = d.ProtecteeIndex;
  a.UseUnitSideType = d.UseUnitSideType();
  a.TargetUnitIndexList = d.TargetUnitIndexList();
  a.TargetUnitSideType = d.TargetUnitSideType();
  a.OneCommandResultData = d.OneCommandResultData();
  a.IsFaceEachOtherSkillDirection = d.IsFaceEachOtherSkillDirection();
  a.IsImmovablePositionWhenCommandDirection = d.IsImmovablePositionWhenCommandDirection();
  a.IsRotateOnlyPartsWhenCommandDirection = d.IsRotateOnlyPartsWhenCommandDirection();
  a.IsBarrierEffectDirection = d.IsBarrierEffectDirection();
  return a;
}

}  // namespace Ludra
