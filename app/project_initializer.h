#pragma once
// The client's start-up: what every run wires before the first scene (user data, transport
// session, logger, localisation, trust settings, wake-up levels) and the optional unattended
// wake-up run that `ludra --until wakeup` asks for.
#include <string>

namespace ludra_app {

struct StartUpOptions {
  std::string serverUrl;  // API base; master files under <url>/master, resources under <url>/resource
  std::string caFile;     // one more trusted CA file (the loopback server's)
  bool untilWakeUp = false;
  bool untilTitle = false;   // exit 0 once the title screen has ended its move
  bool untilHome = false;    // exit 0 once the home screen has ended its move
  bool play = false;         // a play script answers the popups (no console answers)
  std::string platformUser;  // signed in to the platform game services as this user
};

// The exit code of a run whose saves cannot be opened at all (a folder in a save file's place,
// no permission): the start ends before the first scene, naming the file and SQLite's reason.
constexpr int kSaveNotOpenedExitCode = 5;

// Registers the start-up hooks with the engine; call once before the engine's hooks run.
void InstallProjectInitializer(const StartUpOptions& options);

}  // namespace ludra_app
