#pragma once
// The co-op battle tests' ground: a loopback server answering the HTTPS requests and the in-game
// socket (room "r1", hash "h1"), this client as player "1", payloads unscrambled.
#include <string>
#include <vector>

#include "client/battle/sequence/testing/in_game_battle_test_fixture.h"
#include "client/battle/multi/in_game_multi_battle.h"
#include "client/battle/multi/testing/in_game_multi_test_peer.h"
#include "client/battle/sequence/testing/in_game_test_session.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/in_game_save.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace Ludra::battle_testing {

class CoopBattleFixture : public SoloBattleFixture {
 protected:
  void SetUp() override {
    SoloBattleFixture::SetUp();
    // The continue price the popups show (the battle's own copy is the model's).
    extra.push_back(TableOf<MasterConfig>({{{"config_id", "5"}, {"param", "10"}}}));
    InstallBattleMaster();
    GameConfigRepository::CacheClear();
    StartBattleTestServer(server);
    InstallCoopSocket(server);
    // The battle's own popups over the framework's storing object.
    Zel::UI::RegisterUiFrameworkTemplates();
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = LudraPopupStoringObject::PREFAB_PATH_NAME;
    InGameMultiBattle::RegisterPopupTemplates();
  }
  void TearDown() override {
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = "Zel_PopupStoringObject";
    RemoveCoopSocket();
    GameConfigRepository::CacheClear();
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
