#pragma once
// Fills the header's and the footer's sources and buttons from the player data, the local save,
// the master data, the popups and the home-screen request. `InstallScreenServices` calls it.
namespace Ludra {

void InstallHudServices();
// The footer's raid button over the raid master table (part of the above).
void InstallFooterRaidServices();

}  // namespace Ludra
