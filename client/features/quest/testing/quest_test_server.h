#pragma once
// The quest tests' loopback server: started with a run's certificate and the client's session
// pointed at it (kept apart from the popup headers, which see another modal type).
namespace Ludra::testserver {
class LoopbackServer;
}

namespace Ludra::quest_testing {

void StartQuestTestServer(testserver::LoopbackServer& server);
void StopQuestTestServer(testserver::LoopbackServer& server);
// The end of a quest test with its server: the player's data and the server clock's source
// dropped, the server stopped, the singletons and the master file's environment reset.
void EndQuestTest(testserver::LoopbackServer& server);

}  // namespace Ludra::quest_testing
