#pragma once
// What the title screen needs from the client around it, wired for a run of `ludra`.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/project_initializer.h"

namespace ludra_app {

void WireTitleScreen(const StartUpOptions& options);
// `--until title`: quits with 0 once the title screen has ended its move.
void InstallUntilTitle();
// `--until home`: quits with 0 once the home screen has ended its move.
void InstallUntilHome();

// The unattended run's name entry: names the player "Player" as a play script would type it;
// a refused name ends the run through `fail`.
void InstallConsoleNameEntry(std::function<void(const std::string&)> fail);

// The terms question of the running edition for the kinds of terms named (none: the whole
// question); `destroyed` runs once the popup is gone.
void OpenTermsPopup(const std::vector<int32_t>& termsTypeList, std::function<void(bool agreed)> destroyed);

}  // namespace ludra_app
