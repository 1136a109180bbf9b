#pragma once
// What the title screen needs from the client around it, wired for a run of `ludra`.
#include <functional>
#include <string>

#include "app/project_initializer.h"

namespace ludra_app {

void WireTitleScreen(const StartUpOptions& options);
// `--until title`: quits with 0 once the title screen has ended its move.
void InstallUntilTitle();

// The transport's dialogs as the client's own popups (the terms question and a simple popup whose
// OK button runs `onOk`); `destroyed` runs once the popup is gone.
void OpenTermsPopup(std::function<void(bool agreed)> destroyed);
void OpenSimplePopup(const std::string& title, const std::string& text, const std::string& okLabel,
                     std::function<void()> onOk, std::function<void()> destroyed);

}  // namespace ludra_app
