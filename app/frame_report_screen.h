#pragma once
// What `--frame-report` says was on screen in a slow frame.
#include <string>

namespace ludra_app {

// The screen shown ("MyPageScreen", "QuestScreen (changing to PartyScreen)"); before the first
// screen, the scene ("scene Main"); empty before any scene.
std::string ShownScreen();

}  // namespace ludra_app
