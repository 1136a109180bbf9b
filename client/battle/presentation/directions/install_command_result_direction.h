#pragma once
// The real command result direction in the battle's seams.
#include <memory>

#include "client/battle/presentation/directions/command_direction_director.h"
#include "client/battle/sequence/in_game_seams.h"

namespace Ludra {

// The director as the direction asks it over a stand-in director seam: order indices from the
// field's presenters (their `OrderIndex`); each attack and skill reports its end at once (a skill
// its name first). The test double of the real director's adapter (`MakeCinemaCommandDirector`).
std::shared_ptr<ICommandDirectionDirector> MakeSeamCommandDirector(std::shared_ptr<ICinemaDirector> seam);

// The real factory on a battle's seams: their director (through the real director's adapter when
// it is the real one, else the stand-in above), their HUD, the resource layer's assets.
std::shared_ptr<CommandResultDirectionFactory> MakeCommandResultDirectionFactory(const InGameSeams& seams);

}  // namespace Ludra
