#pragma once
// ludra-battle --hud real: the battle's HUD is the real one (the command screen, the battle menu,
// the counters, banners, fader, log and cut-ins) on a canvas of the tool's own, and each turn's --commands entries are played on
// it as a player would: the unit's figure tapped when it is not the current one, then the command's button; a turn whose every
// living unit of mine is "auto" taps the auto button; then the attack button. The continue offer is the real popup, answered by
// its continue button (the first offer, with
// --continue yes) or its retire button; a stone shop it leads to is closed by its close button;
// the results are the real result screens, left by their skip and next buttons.
#include <memory>

#include "client/battle/sequence/in_game_seams.h"
#include "tools/battle/battle_input.h"

namespace Ludra {
class InGameBattleModel;
class InGameHudSequenceTable;
}  // namespace Ludra

namespace Ludra::battle_tool {

// The HUD table put in front of `seams`' HUD. Over the real field (whose router is then put in
// front of the table, as in `ludra`) nothing is behind it: a name no HUD part answers is an error
// line. Over the stand-in presentation its recorder stays behind, for the units' names.
std::shared_ptr<InGameHudSequenceTable> MakeHudTable(InGameSeams& seams, bool overRealField);

// Makes the whole HUD on a canvas of the tool's own with its names in `table` and makes `model`'s
// command waits go to the command screen played by `commands`; `continues`: the first continue
// offer is taken. A per-unit "auto" beside other commands cannot be played on the HUD: the process
// exits with status 2, naming the turn and the unit.
void InstallHudPlayer(InGameSeams& seams, const std::shared_ptr<InGameHudSequenceTable>& table,
                      const std::shared_ptr<InGameBattleModel>& model, const CommandsInput& commands, bool continues);

}  // namespace Ludra::battle_tool
