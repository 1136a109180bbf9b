#pragma once
// The real command result direction in the battle's seams.
#include <memory>

#include "client/battle/presentation/directions/command_direction_director.h"
#include "client/battle/sequence/in_game_seams.h"

namespace Ludra {

// The director as the direction asks it, over the sequence's director seam: order indices from
// the field's presenters (their `OrderIndex`). Until the cut-scene director plays timelines here,
// each attack and skill reports its end at once (a skill its name first).
std::shared_ptr<ICommandDirectionDirector> MakeSeamCommandDirector(std::shared_ptr<ICinemaDirector> seam);

// The real factory on a battle's seams: their director and HUD, the resource layer's assets.
std::shared_ptr<CommandResultDirectionFactory> MakeCommandResultDirectionFactory(const InGameSeams& seams);

// Puts the real factory into every battle screen's seams (wrapping `SeamsSource()`, after the
// field's installer); a second call keeps the one installed.
void InstallCommandResultDirection();

}  // namespace Ludra
