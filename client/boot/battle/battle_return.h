#pragma once
// Start-up's side of the battle: the battle screen's template, the resume check's popups,
// screen moves and purchase restore, and the battle return check's resumer (the resume check of the battle
// sequence). A check that finds nothing to resume ends in the return check's own home move.
namespace Ludra {

void InstallBattleReturn();

}  // namespace Ludra
