#pragma once
// Fills the header's and the footer's sources and buttons from the player data, the local save,
// the master data, the popups and the home-screen request. `InstallScreenServices` calls it.
namespace Ludra {

void InstallHudServices();

}  // namespace Ludra
