#pragma once
// What the title screen needs from the client around it, wired for a run of `ludra`.
#include "app/project_initializer.h"

namespace ludra_app {

void WireTitleScreen(const StartUpOptions& options);
// `--until title`: quits with 0 once the title screen has ended its move.
void InstallUntilTitle();

}  // namespace ludra_app
