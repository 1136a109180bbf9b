#pragma once
// The status and skill enumerations of the battle rules. They are declared once, with the skill
// tables whose columns store them; the rules read them from there.
#include <cstdint>

#include "client/data/master/tables/battle_enum.records.h"
#include "client/data/master/tables/enemy.records.h"
#include "client/data/master/tables/skill_enum.records.h"
#include "client/data/master/tables/unit.records.h"

namespace Ludra {

// The normal command of a turn. The master tables store Attack, Charge and Guard; the rules also
// need "no command" (-1), which no row holds.
inline constexpr CommandMode kCommandModeNone = static_cast<CommandMode>(-1);

}  // namespace Ludra
