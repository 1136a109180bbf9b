#pragma once
// The small scene-wide managers that start-up creates and every return to the title keeps: the
// input event system's owner and the device back key (core managers), local push, remote push, and the screen
// resolution the device started with.
#include <cstdint>
#include <functional>
#include <string>

#include "client/core/app/device_managers.h"
#include "client/core/app/zel_singleton.h"
#include "client/platform/local_push_manager.h"
#include "client/platform/remote_push_manager.h"

namespace Ludra {

// The device back key's routes (the manager itself lives with the core managers): a registered
// listener, then the popup manager's foreground popup, the modal layers and the downloading
// display that block it, the header menu, and last the current screen.
void InstallBackKeyRoutes(std::function<bool()> isDownloadingDisplayShown);

// What start-up leaves running beside the managers: the player manager (made again after every
// title reset, which clears the data model managers) and the VIP 170 query of the asset paths.
void EnsurePlayerManager();
// The title reset's hooks that belong to start-up's own managers (the UI cache's warm-up), and
// the player data's VIP feature query.
void InstallTitleResetHooks();
// The VIP 170 tier is open: its opening time is set and the server time has reached it. An unset
// opening time logs an error and reads as not open.
bool IsVip170Open();

}  // namespace Ludra
