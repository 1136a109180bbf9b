#pragma once

namespace ludra_app {

// What start-up leaves running beside the core managers: the back key's routes, the VIP 170
// query, the title reset's UI cache warm-up, the downloading display of the UI root (with the
// characters of the app's own table) and the screens it serves. Before the first scene loads.
void InstallStartUpServices();

}  // namespace ludra_app
