#pragma once
// A solo battle entered through the battle screen on the loopback server: one party unit (5), one
// enemy on wave 1, a fixed seed, and the battle model's player input caught at the first command
// wait. A fixture installs what it tests the screen with in `InstallPresentation`.
#include <gtest/gtest.h>

#include <vector>

#include "client/battle/screen/in_game_screen.h"
#include "client/battle/screen/in_game_screen_battle.h"
#include "client/battle/sequence/in_game_command_wait.h"
#include "client/battle/sequence/testing/in_game_battle_test_fixture.h"
#include "client/battle/sequence/testing/in_game_test_session.h"
#include "client/data/user/in_game_save.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace Ludra::battle_testing {

class BattleScreenFixture : public SoloBattleFixture {
 protected:
  // What the screen is tested with, installed before the player's data is set.
  virtual void InstallPresentation() = 0;

  void SetUp() override {
    SoloBattleFixture::SetUp();
    StartBattleTestServer(server);
    InGameScreenPresenter::RegisterTemplate();
    InGameScreenPresenter::SeedSource() = [] { return 1; };
    InstallPresentation();
    PlayerData player;
    UnitInfo unit;
    unit.UnitId = 5;
    player.UnitList.push_back(unit);
    DataManager::SetPlayerData(player);
    InGameScreenBattle::CreatedHook() = [this](InGameBattleModel& m) {
      model = &m;
      *m.Party = {Player(1, 5000), Player(2, 5000)};
      m.Seams.PlayerInput = [this](InGameCommandWaitBehaviour& w) { waiting = &w; };
    };
  }
  void TearDown() override {
    InGameScreenPresenter::SeamsSource() = nullptr;
    DataManager::SetPlayerData(std::nullopt);
    StopBattleTestServer(server);
    SoloBattleFixture::TearDown();
  }
  static InGameSingleStartData Start() {
    InGameSingleStartData d;
    WaveInfo w;
    w.Wave = 1;
    EnemyInfo e;
    e.Position = 1;
    e.EnemyId = 1;
    e.EnemyLevel = 1;
    w.EnemyList = std::vector<EnemyInfo>{e};
    d.QuestData = {w};
    PartySlotInfo slot;
    slot.UnitId = 5;
    d.PartySlotInfoList = {slot};
    d.Token = "T-1";
    d.QuestType = 21;
    return d;
  }
  // Enters the battle screen and runs it to the first command wait; null when it never waits.
  InGameScreenPresenter* EnterToCommandWait() {
    auto* manager = LudraTransitionScreenManager::Instance();
    EXPECT_EQ(manager->MoveScreen<InGameScreenPresenter>(
                  ScreenName::InGameScreen,
                  {.dispose = true, .sendParam = [](InGameScreenPresenter* s) { s->ScreenModel()->SingleStartData = Start(); }}),
              TransitionRequestResult::Accepted);
    if (!testserver::TickUntil(
            *world_, [&] { return waiting != nullptr; }, 30))
      return nullptr;
    return dynamic_cast<InGameScreenPresenter*>(manager->CurrentScreen());
  }

  testserver::LoopbackServer server;
  InGameCommandWaitBehaviour* waiting = nullptr;
  InGameBattleModel* model = nullptr;
};

}  // namespace Ludra::battle_testing
