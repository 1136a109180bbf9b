/*
 * Drives the battle screen through the real screen transitions and checks where it leads. The
 * fixture points the API session at a loopback server and registers bare destination screens; a
 * test then enters the battle screen with a start record, or without one, and ticks the world
 * until the expected screen has settled. One test covers records that cannot be fought, the other
 * a full battle with its effects on the header, the game speed and the server.
 */
#include "client/battle/sequence/in_game_screen.h"

#include <gtest/gtest.h>

#include "client/battle/sequence/in_game_battle_test_fixture.h"
#include "client/battle/sequence/in_game_progress_presenter.h"
#include "client/battle/sequence/in_game_screen_battle.h"
#include "client/data/user/in_game_save.h"
#include "client/data/user/local_save_data.h"
#include "client/net/http/http_client.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace Ludra {
// The API session pointed at a server (in a file of its own: the transport's declarations and
// the screen system's do not meet in one file).
void UseTestSession(const std::string& baseUrl);

namespace {

using namespace battle_testing;

// A destination with no content of its own. It reports whatever name it is given, so a transition
// can finish without the real screen.
class PlainScreen : public LudraScreenPresenter {
 public:
  ScreenName name = ScreenName::None;
  ScreenName GetScreenName() const override { return name; }
};

// The battle screen entered through the screen system, its battle's ends answered by the
// loopback server.
class BattleSequenceScreen : public SoloBattleFixture {
 protected:
  // The server starts first because its certificate file and base URL are read from it afterwards.
  // The same session has to be known on both sides, so it is set on the server before the client
  // is pointed there.
  void SetUp() override {
    SoloBattleFixture::SetUp();
    server.Start();
    HttpClient::SetExtraCaFile(server.CaFile());
    server.SetSession("tok", "PersonalKey-0002", "salt", "1");
    UseTestSession(server.BaseUrl());
    InGameScreenPresenter::RegisterTemplate();
    // The name is captured by value, since the template runs long after this loop has ended.
    for (ScreenName n : {ScreenName::MyPageScreen, ScreenName::DailyQuestScreen})
      engine::Templates::Register(std::string(ScreenNameText(n)), [n] {
        auto* go = engine::GameObject::Create(std::string(ScreenNameText(n)));
        go->AddComponent<PlainScreen>()->name = n;
        return go;
      });
    // A constant seed makes each battle of these tests draw the same random numbers.
    InGameScreenPresenter::SeedSource() = [] { return 1; };
  }
  void TearDown() override {
    LudraLocalInGameSaveManager::RemoveInstance();
    server.Stop();
    HttpClient::SetExtraCaFile("");
    SoloBattleFixture::TearDown();
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  // Only checks that the request was accepted. The change itself happens over later ticks, so a
  // caller has to wait for the screen it expects. A failed ASSERT leaves this helper, not the
  // calling test.
  void Enter(std::function<void(InGameScreenPresenter*)> send) {
    ASSERT_EQ(M()->DisposeMoveScreen<InGameScreenPresenter>(ScreenName::InGameScreen, LoadingConst::Type::None, false, std::move(send), false,
                                                            nullptr),
              TransitionRequestResult::Accepted);
  }
  // The name alone is not enough: waiting for the change to finish as well keeps a following Enter
  // from being requested in the middle of a transition.
  bool ReachScreen(ScreenName n) {
    return testserver::TickUntil(*world_, [&] { return M()->CurrentScreenName() == n && !M()->IsScreenChanging(); }, 30);
  }
  // The smallest record that can be fought: one wave with one enemy, and one party slot. The unit
  // id decides whether the slot matches a unit the player owns.
  static InGameSingleStartData Start(int32_t unitId) {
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
    slot.UnitId = unitId;
    d.PartySlotInfoList = {slot};
    d.Token = "T-1";
    d.QuestType = 21;
    return d;
  }
  testserver::LoopbackServer server;
};

TEST_F(BattleSequenceScreen, WithoutAStartRecordTheScreenLeadsHome) {
  Enter(nullptr);
  ASSERT_TRUE(ReachScreen(ScreenName::MyPageScreen));
  EXPECT_TRUE(Logged("no start data"));

  // A record whose party has no unit of the player's cannot be fought either.
  world_->ClearLogs();
  Enter([](InGameScreenPresenter* s) { s->ScreenModel()->SingleStartData = Start(99); });
  ASSERT_TRUE(ReachScreen(ScreenName::MyPageScreen));
  EXPECT_TRUE(Logged("is not the player's"));
}

TEST_F(BattleSequenceScreen, ASoloRecordIsFoughtAndTheScreenMovesOn) {
  // The speed of 2 should show up as a time scale of 2.0 during the battle and be back at 1.0
  // afterwards.
  LudraLocalSaveManager::LocalData().SettingData.SetGameSpeed(2);
  PlayerData player;
  // The player has to own unit 5, the one in the start record's slot. Otherwise the screen would
  // lead home, as it does for unit 99 in the test above.
  UnitInfo unit;
  unit.UnitId = 5;
  player.UnitList.push_back(unit);
  DataManager::SetPlayerData(player);
  std::shared_ptr<InGameBattleModel> battle;
  // The fixture's master data has no unit rows: the party made from the slot is swapped for
  // the fixture's strong players.
  InGameScreenBattle::CreatedHook() = [&](InGameBattleModel& m) {
    ASSERT_EQ(m.Party->size(), 1u);
    EXPECT_EQ((*m.Party)[0]->UnitId(), 5);
    *m.Party = {Player(1, 5000), Player(2, 5000), Player(3, 5000)};
  };
  auto* root = UIRootManager::Instance();
  auto* header = root->GetHeaderPresenter();
  ASSERT_TRUE(header);
  bool hiddenDuringBattle = false;
  float speedDuringBattle = 0;
  Enter([](InGameScreenPresenter* s) { s->ScreenModel()->SingleStartData = Start(5); });
  // The battle's state is sampled inside the wait, because the screen is gone once the wait
  // succeeds. Holding the battle pointer keeps its result readable after that.
  ASSERT_TRUE(testserver::TickUntil(*world_, [&] {
    if (auto* s = dynamic_cast<InGameScreenPresenter*>(M()->CurrentScreen()); s && s->ProgressPresenter() &&
        s->ProgressPresenter()->BaseModel().CurrentProgress() == Progress::CommandWait) {
      hiddenDuringBattle = !header->gameObject()->activeSelf();
      speedDuringBattle = engine::Time::timeScale();
      battle = s->Battle();
    }
    return M()->CurrentScreenName() == ScreenName::DailyQuestScreen && !M()->IsScreenChanging();
  }, 30));
  // Fails if the command wait was never seen, in which case the sampled values would be nothing
  // but their defaults.
  ASSERT_TRUE(battle);
  EXPECT_EQ(battle->Result, "clear");
  EXPECT_TRUE(hiddenDuringBattle);
  EXPECT_EQ(speedDuringBattle, 2.0f);
  EXPECT_TRUE(header->gameObject()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // Each comparison adds 0 or 1, so this counts the quest end requests. Exactly one shows that the
  // battle did not report its end twice.
  size_t ends = 0;
  for (const auto& r : server.Requests()) ends += r.path == "/quest/end";
  EXPECT_EQ(ends, 1u);
  // The player data is shared beyond this test, so it is emptied to keep unit 5 from reaching a
  // later one.
  DataManager::SetPlayerData(std::nullopt);
}

}  // namespace
}  // namespace Ludra
