/*
 * Runs the debug shortcut against a scripted room on the loopback server and checks what the
 * client sent, how the round started and what the resume record kept. The script and the two-unit
 * model are prepared first, then the connection is opened and the coroutine is ticked until the
 * battle's result is "clear". The packets on both sides are collected before the first assertion,
 * so a stalled handshake shows where it stopped.
 */
#include "client/battle/multi/in_game_multi_result_immediate.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/battle/multi/testing/in_game_multi_test_fixture.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace Ludra {
namespace {

using namespace battle_testing;

using BattleSequenceCoopImmediate = CoopBattleFixture;

TEST_F(BattleSequenceCoopImmediate, PassesEveryHandshakeInOrderWithUncontrollableCommandsThenWins) {
  using A = testserver::WebSocketAction;
  MultiIngameCmdStartedParam started;
  // Compared below with `SequentialNo`, which shows that the start packet was really applied.
  started.sequenceNo = 3;
  started.randomSeed = -1;
  // Seat 0 belongs to "1", the player code given to `mu` below, and seat 1 to the partner.
  started.unitControlerList = {{0, "1"}, {1, "2"}};
  auto await = A{A::Kind::AwaitFrame, {}, ""};
  auto send = [](ServerCommand c, std::string param = "") { return A{A::Kind::Binary, Frame(c, std::move(param)), ""}; };
  // Each await takes one client frame before the next server message goes out, so the five awaits
  // pair with the five commands expected below: 12, 22, 27, 23 and 25. An additional frame from
  // the client would shift the script.
  server.ScriptWebSocket("/multi/r1",
                         {await, send(ServerCommand::IngameCmdStarted, MultiServerCommandParser::ToJson(started)), await,
                          send(ServerCommand::IngameCmdTimeout), await, send(ServerCommand::IngameResultRequest), await,
                          send(ServerCommand::IngameResult, R"({"result":"{}"})"), await, send(ServerCommand::IngamePlayerWin)});
  auto m = std::make_shared<InGameBattleModel>();
  // The second unit is made the partner's below, so it must send no command yet still appear in
  // the judge list. The first has its HP changed to 321, so the record cannot pass by holding the
  // 500 it was created with.
  m->Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(
      InGameCommandInputModel::PlayerUnitList{Player(1, 500), Player(2, 500)});
  (*m->Party)[1]->IsMyControlUnit = false;
  (*m->Party)[1]->IsMyCollectUnit = false;
  (*m->Party)[0]->OverrideCurrentHp(321);
  m->Waves = {{{{1, 1, 1, 0, 0}}, false}, {{{1, 1, 1, 0, 0}}, false}};  // the win comes before the last wave
  auto mu = std::make_shared<InGameMultiModel>();
  mu->PlayerCode = "1";
  // The connection has to be open before the coroutine starts, because its first step is already a
  // send.
  Connect();
  auto* presenter = engine::GameObject::Create("InGameProgressPresenter")->AddComponent<InGameProgressBasePresenter>();
  auto recorder = std::make_shared<SeamRecorder>();
  InGameSeams seams = RecordingInGameSeams(recorder);
  InGameMultiBattle::Initialize(presenter, seams, m, mu);
  engine::Steps finish = InGameMultiResultImmediate::MoveMultiResultImmediateEnumerator(presenter, *m, *mu, seams.Hud);
  presenter->StartCoroutine(finish);
  bool won = testserver::TickUntil(
      *world_, [&] { return m->Result == "clear"; }, 10);
  std::vector<int32_t> sent;
  std::vector<std::string> commands;
  std::string listed;
  for (const auto& p : mu->MessagePacketList) listed += " " + std::to_string(p.Cmd);
  for (const auto& p : Sent()) {
    sent.push_back(p.Cmd);
    // Only 22 is parsed: the extra command, 27, wraps its JSON in another parameter type.
    if (p.Cmd == 22) commands.push_back(engine::json::FromJson<MultiCommandMessage>(p.Param).commandParam);
  }
  ASSERT_TRUE(won) << "listed:" << listed << " sent:" << ::testing::PrintToString(sent);
  // Ready, command, extra command, own result and win, each sent once.
  EXPECT_EQ(sent, (std::vector<int32_t>{12, 22, 27, 23, 25}));
  ASSERT_EQ(commands.size(), 1u) << "only this player's unit";
  EXPECT_EQ(commands[0], R"({"UniqueId":"pC1","CommandType":3,"Mode":-1,"Id":0,"TargetUniqueId":null})");
  EXPECT_EQ(mu->SequentialNo, 3);
  const auto& calls = recorder->Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Hud.Play(CommandInputStartCountDown)"), calls.end())
      << "the round starts as a played one does, its countdown included";
  // The close completes on the connection's own thread.
  EXPECT_TRUE(testserver::TickUntil(
      *world_, [] { return WebSocketManager::Instance()->IsIngameSocketClosed(); }, 10));
  // The progress is set after the close is requested, so it is the last state visited.
  EXPECT_EQ(m->Visited.back(), Progress::StageClearDirection);
  // The resume record keeps the report's last values of every party unit, mine as side 1 and
  // the partner's as side 2, though the last wave was never reached.
  auto saved = InGameSnapshotStore::Current();
  ASSERT_TRUE(saved);
  const auto& judges = saved->PersonalData.JudgeData.UnitJudgeList;
  // Both units are reported although only one was commanded, in party order.
  ASSERT_EQ(judges.size(), 2u);
  EXPECT_EQ(judges[0].UniqueId, (*m->Party)[0]->UniqueUnitId());
  EXPECT_EQ(judges[0].UnitOwner, 1);
  EXPECT_EQ(judges[0].LastHp, 321);
  EXPECT_EQ(judges[0].CurrentHpLimit, (*m->Party)[0]->HpLimit());
  EXPECT_EQ(judges[1].UnitOwner, 2);
  EXPECT_EQ(judges[1].LastHp, (*m->Party)[1]->CurrentHp());
  EXPECT_EQ(InGameMultiBattle::CreateDebugBattleInfo(*m).QuestEndTurn, m->CurrentTurn)
      << "the current turn itself ends the quest";
  engine::Object::DestroyImmediate(presenter->gameObject());
}

}  // namespace
}  // namespace Ludra
