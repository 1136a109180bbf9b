#pragma once
// The co-op battle tests' ground: a loopback server answering the HTTPS requests and the in-game
// socket (room "r1", hash "h1"), this client as player "1", payloads unscrambled.
#include <string>
#include <vector>

#include "client/battle/sequence/in_game_battle_test_fixture.h"
#include "client/battle/sequence/in_game_multi_battle.h"
#include "client/battle/sequence/in_game_multi_test_peer.h"
#include "client/data/user/in_game_save.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace Ludra {
// The loopback server and the API session pointed at it (in_game_test_session.cpp).
void StartBattleTestServer(testserver::LoopbackServer& server);
void StopBattleTestServer(testserver::LoopbackServer& server);
}  // namespace Ludra

namespace Ludra::battle_testing {

class CoopBattleFixture : public SoloBattleFixture {
 protected:
  void SetUp() override {
    SoloBattleFixture::SetUp();
    StartBattleTestServer(server);
    InstallCoopSocket(server);
  }
  void TearDown() override {
    RemoveCoopSocket();
    StopBattleTestServer(server);
    SoloBattleFixture::TearDown();
  }
  // Opens the in-game connection as the co-op loading screen does.
  void Connect() { EXPECT_TRUE(ConnectInGame(*world_)); }
  // The commands this client sent over every in-game connection so far, in order.
  std::vector<MultiMessagePacket> Sent() const {
    std::vector<MultiMessagePacket> out;
    for (const auto& ws : server.WebSockets())
      if (ws.path == "/multi/r1")
        for (const auto& f : ws.received) out.push_back(MultiMessagePacket::ParseBinaryMessage(f));
    return out;
  }

  testserver::LoopbackServer server;
};

}  // namespace Ludra::battle_testing
