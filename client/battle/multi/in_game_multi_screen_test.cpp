// A co-op start record on the battle screen, fought through the screen system against the room
// on the loopback server's in-game socket. Kept apart from the other co-op tests: the screen
// system's declarations and the API layer's do not meet in one file.
#include <gtest/gtest.h>

#include "client/battle/rules/in_game_random.h"
#include "client/battle/save/in_game_snapshot.h"
#include "client/battle/sequence/testing/in_game_battle_test_fixture.h"
#include "client/battle/multi/in_game_multi_battle.h"
#include "client/battle/multi/testing/in_game_multi_test_peer.h"
#include "client/battle/sequence/in_game_progress_presenter.h"
#include "client/battle/screen/in_game_screen.h"
#include "client/battle/screen/in_game_screen_battle.h"
#include "client/battle/sequence/testing/in_game_test_session.h"
#include "client/data/user/data_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace Ludra {

namespace {

using namespace battle_testing;

class PlainScreen : public LudraScreenPresenter {
 public:
  ScreenName name = ScreenName::None;
  ScreenName GetScreenName() const override { return name; }
};

class BattleSequenceCoopScreen : public SoloBattleFixture {
 protected:
  void SetUp() override {
    SoloBattleFixture::SetUp();
    StartBattleTestServer(server);
    InstallCoopSocket(server);
    InGameScreenPresenter::RegisterTemplate();
    // Wherever the battle leads, a plain screen stands there.
    for (int i = 2; i < kScreenNameCount; ++i) {
      auto n = static_cast<ScreenName>(i);
      if (ScreenNameText(n).empty()) continue;
      engine::Templates::Register(std::string(ScreenNameText(n)), [n] {
        auto* go = engine::GameObject::Create(std::string(ScreenNameText(n)));
        go->AddComponent<PlainScreen>()->name = n;
        return go;
      });
    }
    InGameScreenPresenter::SeedSource() = [] { return 1; };
    InGameScreenPresenter::SeamsSource() = [this] { return RecordingInGameSeams(recorder); };
    // This client is player "1" of the room.
    PlayerData player;
    player.PlayerCode = std::string("1");
    DataManager::SetPlayerData(player);
  }
  void TearDown() override {
    RemoveCoopSocket();
    StopBattleTestServer(server);
    DataManager::SetPlayerData(std::nullopt);
    SoloBattleFixture::TearDown();
  }
  static RoomPlayerInfo RoomPlayer(const std::string& code, const std::string& name, std::vector<int32_t> unitIds) {
    RoomPlayerInfo r;
    r.PlayerCode = code;
    r.PlayerName = name;
    std::vector<PartyPartInfo> parts;
    for (int32_t id : unitIds) {
      PartyPartInfo p;
      UnitInfo u;
      u.UnitId = id;
      p.UnitInfo = u;
      parts.push_back(p);
    }
    r.PartyPartList = parts;
    return r;
  }
  // One wave of the fixture's weak enemy.
  static WaveInfo OneWave() {
    WaveInfo wave;
    wave.Wave = 1;
    EnemyInfo enemy;
    enemy.Position = 1;
    enemy.EnemyId = 1;
    enemy.EnemyLevel = 1;
    wave.EnemyList = std::vector<EnemyInfo>{enemy};
    return wave;
  }
  size_t Requests(const std::string& path) const {
    size_t n = 0;
    for (const auto& r : server.Requests()) n += r.path == path;
    return n;
  }

  testserver::LoopbackServer server;
  std::shared_ptr<SeamRecorder> recorder = std::make_shared<SeamRecorder>();
};

TEST_F(BattleSequenceCoopScreen, TheRoomsPartiesMakeTheCoopAndTheFallbackBattle) {
  MultiFallbackStartData fallback;
  fallback.QuestType = 1;
  fallback.QuestData = {OneWave()};
  fallback.RoomPlayerInfoList = {RoomPlayer("2", "Partner", {3, 4}), RoomPlayer("1", "Me", {1, 2})};
  auto battle = InGameScreenBattle::Create(InGameQuestStageData(fallback));
  ASSERT_TRUE(battle);
  std::vector<int32_t> order;
  for (const auto& u : *battle->Party) {
    order.push_back(u->UnitId());
    EXPECT_TRUE(u->IsMyControlUnit) << "a battle continued alone commands every unit";
    EXPECT_EQ(u->IsMyCollectUnit, u->PlayerCode == "1");
  }
  EXPECT_EQ(order, (std::vector<int32_t>{3, 1, 4, 2}));
  EXPECT_EQ(battle->Mode, InGameMode::MultiFallback);

  // A co-op record whose room brought no units cannot be fought.
  MultiQuestStartData empty;
  empty.QuestType = 1;
  empty.QuestData = {OneWave()};
  empty.RoomPlayerInfoList = {RoomPlayer("1", "Me", {})};
  EXPECT_FALSE(InGameScreenBattle::Create(InGameQuestStageData(empty)));
  EXPECT_TRUE(Logged("no unit of the party"));
}

TEST_F(BattleSequenceCoopScreen, ACoopStartRecordIsFoughtAgainstTheRoom) {
  MultiQuestStartData start;
  start.EpisodeId = 1;
  start.QuestType = 1;
  start.QuestData = {OneWave()};
  start.RoomPlayerInfoList = {RoomPlayer("1", "Me", {1, 2}), RoomPlayer("2", "Partner", {3, 4})};
  // A stamp that arrived while the loading screen was up waits in the record.
  start.MessagePacketList = {MultiMessagePacket::Create("2", "r1", static_cast<int32_t>(ServerCommand::IngameIcon),
                                                        MultiServerCommandParser::ToJson(MultiIngameIconParam{1, 6, "2"}))};

  auto peer = std::make_shared<CoopPeer>();
  // The party stands leaders first: seats 0 and 2 are this player's, 1 and 3 the partner's.
  peer->seats = {{0, "1"}, {1, "2"}, {2, "1"}, {3, "2"}};
  peer->partnerSeats = {1, 3};
  server.RespondWebSocket("/multi/r1", [peer](const std::vector<uint8_t>& f) { return peer->Reply(f); });
  std::shared_ptr<InGameBattleModel> battle;
  std::vector<int32_t> unitOrder;
  std::vector<bool> collected;
  InGameScreenBattle::CreatedHook() = [&](InGameBattleModel& m) {
    for (const auto& u : *m.Party) {
      unitOrder.push_back(u->UnitId());
      collected.push_back(u->IsMyCollectUnit);
    }
    // The fixture's master data has no unit rows: the room's units are swapped for strong ones
    // standing in the same places for the same players.
    InGameCommandInputModel::PlayerUnitList strong;
    for (const auto& u : *m.Party) {
      auto s = Player(u->UnitId(), 5000);
      s->PlayerCode = u->PlayerCode;
      s->IsMyCollectUnit = u->IsMyCollectUnit;
      s->IsMyControlUnit = u->IsMyControlUnit;
      s->IsLeaderUnit = u->IsLeaderUnit;
      strong.push_back(s);
    }
    *m.Party = strong;
    peer->partnerIds = {strong[1]->UniqueUnitId(), strong[3]->UniqueUnitId()};
  };
  // The room screen wrote a fresh resume record: this player owns the room.
  InGameSnapshot fresh;
  fresh.ReturnData.Mode = 2;
  fresh.PersonalData.IsHost = true;
  InGameSnapshotStore::Write(fresh);
  ASSERT_TRUE(ConnectInGame(*world_));
  auto* screens = LudraTransitionScreenManager::Instance();
  ASSERT_EQ(screens->MoveScreen<InGameScreenPresenter>(
                ScreenName::InGameScreen,
                {.dispose = true, .sendParam = [start](InGameScreenPresenter* s) { s->ScreenModel()->MultiStartData = start; }}),
            TransitionRequestResult::Accepted);
  ASSERT_TRUE(testserver::TickUntil(
      *world_,
      [&] {
        if (auto* s = dynamic_cast<InGameScreenPresenter*>(screens->CurrentScreen()); s && s->Battle()) battle = s->Battle();
        return battle && battle->NextScreen.has_value() && !screens->IsScreenChanging();
      },
      30));
  EXPECT_EQ(unitOrder, (std::vector<int32_t>{1, 3, 2, 4})) << "leaders first, in room order";
  EXPECT_EQ(collected, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(battle->Mode, InGameMode::Multi);
  EXPECT_TRUE(battle->IsHost);
  EXPECT_EQ(battle->Result, "clear");
  ASSERT_GE(battle->Turns.size(), 1u);
  // The turns went through the room: ready, this player's commands, its result, then the win.
  std::vector<int32_t> sent;
  for (const auto& ws : server.WebSockets())
    if (ws.path == "/multi/r1")
      for (const auto& f : ws.received) sent.push_back(MultiMessagePacket::ParseBinaryMessage(f).Cmd);
  ASSERT_GE(sent.size(), 6u);
  EXPECT_EQ(std::vector<int32_t>(sent.begin(), sent.begin() + 6), (std::vector<int32_t>{12, 22, 22, 27, 27, 23}));
  EXPECT_EQ(sent.back(), 25);
  EXPECT_EQ(Requests("/multiquest/end"), 1u);
  EXPECT_EQ(Requests("/quest/end"), 0u);
  // The co-op root was made, and took the stamp that came with the record.
  const auto& calls = recorder->Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Stamp.Initialize"), 1);
  const std::string stamp = "Stamp.Create(" + (*battle->Party)[1]->UniqueUnitId() + ",6)";
  EXPECT_EQ(std::count(calls.begin(), calls.end(), stamp), 1) << ::testing::PrintToString(calls);
}

}  // namespace
}  // namespace Ludra
