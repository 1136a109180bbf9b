#pragma once
// What the title screen needs from the client around it, wired for a run of `ludra`.
#include <functional>
#include <string>

#include "app/project_initializer.h"

namespace ludra_app {

void WireTitleScreen(const StartUpOptions& options);
// `--until title`: quits with 0 once the title screen has ended its move.
void InstallUntilTitle();

// The unattended run's name entry: names the player "Player" as a play script would type it;
// a refused name ends the run through `fail`.
void InstallConsoleNameEntry(std::function<void(const std::string&)> fail);

// The terms question as the title's terms popup; `destroyed` runs once the popup is gone.
void OpenTermsPopup(std::function<void(bool agreed)> destroyed);

}  // namespace ludra_app
