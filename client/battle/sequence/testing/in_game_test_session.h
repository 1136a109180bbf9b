#pragma once
// The loopback server the battle tests answer quest requests with, and the API session pointed
// at it (in_game_test_session.cpp, a file of its own: the transport's declarations and the screen
// system's do not meet in one file).
#include <string>

namespace Ludra {

namespace testserver {
class LoopbackServer;
}

void StartBattleTestServer(testserver::LoopbackServer& server);
void StopBattleTestServer(testserver::LoopbackServer& server);

// The transport's recording popups: whether one with `title` is open; pressing the button with
// `label` of the last open one, after keeping its text in `text`.
bool IsBattleTestPopupOpen(const std::string& title);
void PressBattleTestPopup(const std::string& label, std::string* text);

}  // namespace Ludra
