#pragma once
// The loopback server the battle tests answer quest requests with, and the API session pointed
// at it (in_game_test_session.cpp, a file of its own: the transport's declarations and the screen
// system's do not meet in one file).
namespace Ludra {

namespace testserver {
class LoopbackServer;
}

void StartBattleTestServer(testserver::LoopbackServer& server);
void StopBattleTestServer(testserver::LoopbackServer& server);

}  // namespace Ludra
