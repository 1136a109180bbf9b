#include "client/battle/multi/in_game_multi_battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/rules/in_game_random.h"
#include "client/battle/multi/in_game_multi_presenter.h"
#include "client/battle/multi/in_game_multi_rejoin.h"
#include "client/battle/multi/testing/in_game_multi_test_fixture.h"
#include "client/battle/sequence/in_game_questend_models.h"
#include "client/battle/sequence/in_game_result_presenter.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/time.h"
#include "engine/ui/input.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace Ludra {
namespace {

using namespace battle_testing;

MultiMessagePacket Packet(ServerCommand cmd, const std::string& param = "") {
  return MultiMessagePacket::Create("0", "r1", static_cast<int32_t>(cmd), param);
}

class BattleSequenceCoop : public CoopBattleFixture {
 protected:
  static std::shared_ptr<PlayerBattleDataModel> Unit(const std::string& code, int32_t id, int32_t hp, int32_t offense) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = id;
    m->Hp = hp;
    m->Offense = offense;
    m->Defense = 200;
    m->Speed = 100 + id;
    m->HateLimit = 100;
    m->OverdriveLevel = 1;
    return PlayerBattleDataModel::Create(code == "1", code == "1", false, code, m, nullptr, 0, 0, {});
  }
  // Two units of this player ("1") and two of the partner ("2"), against one wave; a low offense
  // makes the weak enemy last several turns.
  std::shared_ptr<InGameBattleModel> Model(bool weakEnemy, int32_t hp, int32_t offense = 600) {
    auto m = std::make_shared<InGameBattleModel>();
    m->Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(InGameCommandInputModel::PlayerUnitList{
        Unit("1", 1, hp, offense), Unit("1", 2, hp, offense), Unit("2", 3, hp, offense), Unit("2", 4, hp, offense)});
    m->Waves = {{{{weakEnemy ? 1 : 2, 1, 1, 0, 0}}}};
    m->ReportToServer = true;
    m->QuestType = 1;
    m->Seams.OnCommandCalculated = [this](const InGameOneCommandResultData& r) {
      turnLog += (r.CommandData && r.CommandData->BattleData ? r.CommandData->BattleData->UniqueUnitId() : "?") + ":" +
                 std::to_string(static_cast<int32_t>(r.CommandData ? r.CommandData->CommandType : CommandTypeEnum::Normal)) +
                 (r.CommandData && r.CommandData->IsOthersCommand ? "*" : "") + "@" +
                 std::to_string(InGameRandomSingleton::Instance()->CurrentCallCount()) + " ";
    };
    return m;
  }
  std::shared_ptr<InGameMultiModel> Multi() {
    auto mu = std::make_shared<InGameMultiModel>();
    mu->PlayerCode = "1";
    RoomPlayerInfo partner;
    partner.PlayerCode = "2";
    partner.PlayerName = "Partner";
    mu->RoomPlayerInfoList = {partner};
    return mu;
  }
  std::shared_ptr<CoopPeer> Peer(const InGameBattleModel& m) {
    auto peer = std::make_shared<CoopPeer>();
    peer->partnerIds = {(*m.Party)[2]->UniqueUnitId(), (*m.Party)[3]->UniqueUnitId()};
    server.RespondWebSocket("/multi/r1", [peer](const std::vector<uint8_t>& f) { return peer->Reply(f); });
    return peer;
  }
  // Connects as the loading screen does, then runs the battle to its screen move (or to `done`).
  InGameProgressBasePresenter* Begin(const std::shared_ptr<InGameBattleModel>& m, const std::shared_ptr<InGameMultiModel>& mu,
                                     bool connect = true, std::optional<InGameSeams> seams = std::nullopt) {
    if (connect) Connect();
    auto* presenter = engine::GameObject::Create("InGameProgressPresenter")->AddComponent<InGameProgressBasePresenter>();
    root =
        InGameMultiBattle::Initialize(presenter, seams ? *seams : RecordingInGameSeams(std::make_shared<SeamRecorder>()), m, mu);
    InGameMultiBattle::Start(presenter);
    return presenter;
  }
  // `eachFrame` looks at (and taps) what the player sees, once per frame; `seams` records what the
  // battle asks of its presentation.
  void Play(const std::shared_ptr<InGameBattleModel>& m, const std::shared_ptr<InGameMultiModel>& mu, int32_t seed = 1,
            const std::function<void()>& afterBegin = nullptr, const std::function<void()>& eachFrame = nullptr,
            std::optional<InGameSeams> seams = std::nullopt) {
    InGameRandomSingleton::Instance()->SetUp(seed);
    turnLog.clear();
    auto* presenter = Begin(m, mu, true, std::move(seams));
    if (afterBegin) afterBegin();
    bool ended = testserver::TickUntil(
        *world_,
        [&] {
          if (eachFrame) eachFrame();
          return m->NextScreen.has_value();
        },
        30);
    EXPECT_TRUE(ended) << Trace(*m, *mu);
    engine::Object::DestroyImmediate(presenter->gameObject());
  }
  // Where a battle stood: its states and what it sent and still holds.
  std::string Trace(const InGameBattleModel& m, const InGameMultiModel& mu) const {
    std::string t = "states:";
    for (auto p : m.Visited) t += " " + ProgressName(p);
    t += "\nsent:";
    for (auto c : SentCommands()) t += " " + std::to_string(c);
    t += "\nlisted:";
    for (const auto& p : mu.MessagePacketList) t += " " + std::to_string(p.Cmd);
    return t;
  }
  std::vector<int32_t> SentCommands() const {
    std::vector<int32_t> out;
    for (const auto& p : Sent()) out.push_back(p.Cmd);
    return out;
  }
  std::vector<std::string> Bodies(const std::string& path) const {
    std::vector<std::string> out;
    for (const auto& r : server.Requests())
      if (r.path == path) out.push_back(r.json);
    return out;
  }
  static size_t Count(const std::vector<std::string>& v, const std::string& prefix) {
    size_t n = 0;
    for (const auto& s : v) n += s.rfind(prefix, 0) == 0;
    return n;
  }

  // A popup of kind P that is opening or open; null when none.
  template <class P>
  static P* Up() {
    for (auto* p : engine::FindObjectsOfType<P>())
      if (p->CurrentState() == PopupState::Active || p->CurrentState() == PopupState::Opening) return p;
    return nullptr;
  }
  template <class P>
  static P* Open() {
    for (auto* p : engine::FindObjectsOfType<P>())
      if (p->CurrentState() == PopupState::Active) return p;
    return nullptr;
  }
  // Neither continue popup is left in the scene (their closes take a few frames).
  bool OfferPopupsGone() {
    return testserver::TickUntil(
        *world_,
        [] {
          return engine::FindObjectsOfType<InGameMultiContinuePopup>().empty() &&
                 engine::FindObjectsOfType<InGameWaitOtherContinuePopup>().empty();
        },
        10);
  }

  std::string turnLog;
  std::shared_ptr<InGameMultiPresenter> root;
};

TEST_F(BattleSequenceCoop, ATurnGoesOutAndComesBackInTheServersOrderAndTheWinEndsWithTheCoopQuestEnd) {
  auto m = Model(true, 5000, 60);
  auto mu = Multi();
  Peer(*m);
  Play(m, mu);
  ASSERT_EQ(m->Result, "clear");
  ASSERT_GE(m->Turns.size(), 2u);
  // Per turn: ready, my two commands, the same two again once the round closed, my result; then the win.
  std::vector<int32_t> expected;
  for (size_t t = 0; t < m->Turns.size(); ++t) {
    std::vector<int32_t> turn{t == 0 ? 12 : 24, 22, 22, 27, 27, 23};
    expected.insert(expected.end(), turn.begin(), turn.end());
  }
  expected.push_back(25);
  EXPECT_EQ(SentCommands(), expected);
  // The partner's relayed attacks were fought, marked as another player's.
  EXPECT_NE(turnLog.find((*m->Party)[2]->UniqueUnitId() + ":0*"), std::string::npos) << turnLog;
  EXPECT_NE(turnLog.find((*m->Party)[3]->UniqueUnitId() + ":0*"), std::string::npos) << turnLog;
  EXPECT_EQ(mu->SequentialNo, static_cast<int32_t>(m->Turns.size()));
  // My units' texts show once per turn (the echo of my own command shows nothing more); the
  // partner's units show theirs as they arrive.
  size_t turns = m->Turns.size();
  EXPECT_EQ(Count(mu->Shown, "CommandText(" + (*m->Party)[0]->UniqueUnitId() + ":"), turns);
  EXPECT_EQ(Count(mu->Shown, "CommandText(" + (*m->Party)[2]->UniqueUnitId() + ":"), turns);
  // The win was reported to the room over HTTPS, and the resume data went with it.
  auto ends = Bodies("/multiquest/end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NE(ends[0].find(R"("RoomId":"r1","RoomHash":"h1")"), std::string::npos) << ends[0];
  EXPECT_FALSE(InGameSnapshotStore::ShouldReturnInGame());
  // The close completes on the connection's own thread.
  EXPECT_TRUE(testserver::TickUntil(
      *world_, [] { return WebSocketManager::Instance()->IsIngameSocketClosed(); }, 10));
}

// The turn that clears a wave moves the battle on to the next wave as it is decided: the result
// this client hands the room after that turn already holds the next wave, its first turn and its
// enemies standing, and the other turns' results the wave they were fought in.
TEST_F(BattleSequenceCoop, TheResultAfterAClearedWaveHoldsTheNextWave) {
  auto m = Model(true, 5000, 60);
  m->Waves = {{{{1, 1, 1, 0, 0}}}, {{{1, 1, 1, 0, 0}}}};
  auto mu = Multi();
  Peer(*m);
  Play(m, mu);
  ASSERT_EQ(m->Result, "clear");
  std::vector<InGameSnapshotReturnData> results;
  for (const auto& p : Sent())
    if (p.Cmd == static_cast<int32_t>(ClientCommand::IngameMyresult))
      results.push_back(
          engine::json::FromJson<InGameSnapshotReturnData>(engine::json::FromJson<MultiResultParam>(p.Param).result));
  ASSERT_EQ(results.size(), m->Turns.size());
  bool sawClearedWave = false;
  for (size_t i = 0; i < results.size(); ++i) {
    SCOPED_TRACE("turn " + std::to_string(i + 1));
    const auto& record = m->Turns[i].Record;
    const bool movedOn = record.IsEnemyAnnihilation && record.Wave == 1;
    sawClearedWave = sawClearedWave || movedOn;
    EXPECT_EQ(results[i].WaveCount, movedOn ? 2 : record.Wave);
    EXPECT_EQ(results[i].TurnCount, record.Turn + 1);
    if (!movedOn) continue;
    EXPECT_EQ(results[i].TurnCountFromWaveStart, 1);
    ASSERT_EQ(results[i].EnemyList.size(), 1u);
    EXPECT_GT(results[i].EnemyList[0].Hp, 0) << "the next wave's enemy stands";
  }
  EXPECT_TRUE(sawClearedWave);
}

// Each round starts its countdown; a player who decided waits with no target arrow or cursor
// loop, the enemies' skill counts fading beside the input's waiting look.
TEST_F(BattleSequenceCoop, EachRoundCountsDownAndADecidedPlayerWaitsWithoutArrowsOrCursors) {
  auto m = Model(true, 5000, 60);
  auto mu = Multi();
  Peer(*m);
  auto recorder = std::make_shared<SeamRecorder>();
  Play(m, mu, 1, nullptr, nullptr, RecordingInGameSeams(recorder));
  ASSERT_EQ(m->Result, "clear");
  const std::vector<std::string> round{"Hud.Play(CommandInputStartCountDown)", "Hud.Play(TargetArrow.HideAll)",
                                       "Hud.Play(Units.StopAllTargetCursorLoop)", "Hud.Play(Units.FadeOutEnemySkillCount)",
                                       "Hud.Play(CommandSelectWait)"};
  std::vector<std::string> seen;
  for (const auto& call : recorder->Calls())
    if (std::find(round.begin(), round.end(), call) != round.end()) seen.push_back(call);
  std::vector<std::string> expected;
  for (size_t t = 0; t < m->Turns.size(); ++t) expected.insert(expected.end(), round.begin(), round.end());
  EXPECT_EQ(seen, expected);
}

// The saves the battle shares with the solo one (a wave change, the continue offer) keep the
// room's address, which a rejoin reconnects to, and the rejoin's model reads it back.
TEST_F(BattleSequenceCoop, EveryResumeSaveKeepsTheRoomsAddressForTheRejoin) {
  auto m = Model(true, 5000, 60);
  auto mu = Multi();
  Peer(*m);
  auto* presenter = Begin(m, mu);
  const std::string address = MultiDataManager::WebSocketUri();
  ASSERT_FALSE(address.empty());
  m->UpdateRuturnSaveData();
  auto saved = InGameSnapshotStore::Current();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->ReturnData.WsUri, address);
  EXPECT_EQ(saved->ReturnData.RoomHash, MultiDataManager::RoomHash());
  m->WsUri.clear();
  m->ApplyReturnData(*saved);
  EXPECT_EQ(m->WsUri, address);
  engine::Object::DestroyImmediate(presenter->gameObject());
}

// A co-op clear closes like a solo one: the finish, the closing direction and the fades, then the
// result screens over the co-op quest end's answer, then the move the next-screen rules choose.
TEST_F(BattleSequenceCoop, TheClearShowsTheResultsOfTheCoopQuestEnd) {
  auto m = Model(true, 5000, 60);
  auto results = std::make_shared<SeamRecorder>();
  m->Seams.IngameResultTemplate = [results] { return std::make_shared<RecordingResultPresenter>(results); };
  m->Seams.PickWinVoiceIndex = [](int32_t) { return 0; };
  auto mu = Multi();
  Peer(*m);
  auto recorder = std::make_shared<SeamRecorder>();
  Play(m, mu, 1, nullptr, nullptr, RecordingInGameSeams(recorder));
  ASSERT_EQ(m->Result, "clear");

  const auto& calls = recorder->Calls();
  std::vector<std::string> order{
      "Hud.Play(FinishTitle)",       "Director.QuarnIngameStage",       "Hud.Play(Fader.SetColor(white))",
      "Hud.Play(Fader.FadeOut(1))",  "Hud.Play(FinishTitle.End)",       "Director.PlayCommonDirection(Result)",
      "Hud.Play(Fader.FadeIn(0.4))", "Hud.Play(Fader.SetColor(black))", "Director.StartDirectorFade(FadeIn,0.001)",
      "Hud.Play(Fader.FadeOut(0.4))"};
  auto from = calls.begin();
  for (const auto& call : order) {
    from = std::find(from, calls.end(), call);
    ASSERT_NE(from, calls.end()) << call << " missing or out of order";
  }
  ASSERT_TRUE(m->Answers.QuestEndResult);
  EXPECT_EQ(m->Answers.QuestEndResult->Mode(), InGameMode::Multi);
  EXPECT_EQ(m->Answers.QuestEndModel->GetQuestendModelType(),
            ResponseMultiquestEndModel(ResponseMultiquestEnd{}).GetQuestendModelType());
  ASSERT_TRUE(m->ResultPresenter);
  EXPECT_EQ(m->ResultPresenter->Model().RequestQuestEndModel(), m->Answers.QuestEndResult);
  ASSERT_GE(results->Calls().size(), 2u);
  EXPECT_EQ(results->Calls()[1], "InGameResultPresenter.BehaviourEnumerator(true)");
  EXPECT_FALSE(m->IsFirstClear) << "a co-op clear plays no story";
}

TEST_F(BattleSequenceCoop, TheSameConversationGivesTheSameTurnsAndSeedMinusOneKeepsTheSequence) {
  auto run = [&](std::vector<int32_t> seeds, int32_t clientSeed) {
    auto m = Model(true, 5000, 60);
    // A boss wave draws no start voice: the client's own sequence reaches the first turn untouched.
    m->Waves[0].IsBoss = true;
    auto mu = Multi();
    Peer(*m)->seeds = std::move(seeds);
    Play(m, mu, clientSeed);
    EXPECT_EQ(m->Result, "clear");
    std::string record = turnLog;
    for (const auto& u : *m->Party) record += u->UniqueUnitId() + "=" + std::to_string(u->CurrentHp()) + " ";
    return record;
  };
  std::string seeded = run({77}, 1);
  EXPECT_EQ(run({77}, 1), seeded) << "the same conversation twice";
  EXPECT_EQ(run({-1}, 77), seeded) << "-1 keeps the battle's own sequence";
  EXPECT_NE(run({-1}, 1), seeded) << "a seed from the server restarts the sequence";
}

TEST_F(BattleSequenceCoop, ATimeOutWaitsForRelayedCommandsAndListedSeatsChangeHands) {
  // No connection: the server's packets are put in the model's list by hand, all at once.
  auto m = Model(true, 5000);
  auto mu = Multi();
  mu->DecidesInTime = [](const InGameBattleModel&) { return false; };
  InGameRandomSingleton::Instance()->SetUp(1);
  auto* presenter = Begin(m, mu, false);
  ASSERT_TRUE(world_->TickUntil([&] { return !m->Visited.empty() && m->Visited.back() == Progress::CommandWait; }));
  MultiIngameCmdStartedParam started;
  started.sequenceNo = 5;
  started.randomSeed = -1;
  // Seat 0 goes to the partner, seat 2 to this player; seats 1 and 3 are not listed.
  started.unitControlerList = {{0, "2"}, {2, "1"}};
  mu->CatchPacket(Packet(ServerCommand::IngameCmdStarted, MultiServerCommandParser::ToJson(started)));
  world_->Ticks(3);
  EXPECT_FALSE((*m->Party)[0]->IsMyControlUnit);
  EXPECT_TRUE((*m->Party)[1]->IsMyControlUnit);
  EXPECT_TRUE((*m->Party)[2]->IsMyControlUnit);
  EXPECT_FALSE((*m->Party)[3]->IsMyControlUnit);
  EXPECT_EQ(mu->SequentialNo, 5);
  auto relayed = [&](size_t seat) {
    IngameCmdPlayerParam c;
    c.UniqueId = (*m->Party)[seat]->UniqueUnitId();
    c.Mode = static_cast<int32_t>(CommandMode::Guard);
    return Packet(ServerCommand::IngameCmdPlayer,
                  MultiServerCommandParser::ToJson(MultiPlayerCommandParam{0, engine::json::ToJson(c), "2"}));
  };
  mu->CatchPacket(relayed(0));
  mu->CatchPacket(Packet(ServerCommand::IngameCmdPlayer, ""));  // no record: dropped
  // A command type or mode outside the enumerations is dropped too, not registered for seat 1.
  for (auto [type, mode] : {std::pair{4, 0}, std::pair{-1, 0}, std::pair{0, 3}, std::pair{0, -2}}) {
    IngameCmdPlayerParam c;
    c.UniqueId = (*m->Party)[1]->UniqueUnitId();
    c.CommandType = type;
    c.Mode = mode;
    mu->CatchPacket(Packet(ServerCommand::IngameCmdPlayer,
                           MultiServerCommandParser::ToJson(MultiPlayerCommandParam{0, engine::json::ToJson(c), "2"})));
  }
  mu->CatchPacket(relayed(3));
  mu->CatchPacket(Packet(ServerCommand::IngameCmdTimeout));
  world_->Tick();
  EXPECT_GE(mu->FindFirst(23), 0) << "a time-out behind waiting relayed commands stays listed";
  for (int i = 0; i < 20 && mu->FindFirst(23) >= 0; ++i) world_->Tick();
  // In the frame the time-out is taken, every relayed command before it is already registered.
  EXPECT_LT(mu->FindFirst(23), 0);
  EXPECT_FALSE(mu->IsExistIngameCmd());
  EXPECT_EQ(m->CommandInput->ReceivedCommandList()->size(), 2u);
  // Not decided in time: auto mode for the rest of the battle, with the notice.
  EXPECT_TRUE(mu->IsAutoMode);
  EXPECT_EQ(Count(mu->Shown, "Notification(InGameSwitchedAutoMessage)"), 1u);
  mu->CatchPacket(Packet(ServerCommand::IngameResultRequest));
  ASSERT_TRUE(world_->TickUntil([&] { return m->Turns.size() == 1; }, 200));
  // Fought with the relayed guards for seats 0 and 3 and automatic commands for the others.
  std::map<std::string, bool> others;
  for (const auto& r : m->Turns[0].Record.OneCommandResultDataList)
    if (r->CommandData && r->CommandData->BattleData->CastToPlayer())
      others[r->CommandData->BattleData->UniqueUnitId()] = r->CommandData->IsOthersCommand;
  EXPECT_TRUE(others[(*m->Party)[0]->UniqueUnitId()]);
  EXPECT_TRUE(others[(*m->Party)[3]->UniqueUnitId()]);
  EXPECT_FALSE(others[(*m->Party)[1]->UniqueUnitId()]);
  engine::Object::DestroyImmediate(presenter->gameObject());
}

TEST_F(BattleSequenceCoop, APlayerWhoDidNotDecideSendsOnlyTheAutomaticCommandsAfterTheTimeOut) {
  auto m = Model(true, 5000);
  auto mu = Multi();
  mu->DecidesInTime = [](const InGameBattleModel&) { return false; };
  Peer(*m)->timeoutAtOnce = true;
  Play(m, mu);
  ASSERT_EQ(m->Result, "clear");
  auto sent = SentCommands();
  ASSERT_GE(sent.size(), 5u);
  // Round 1: ready, then straight to the extra commands; auto mode decides every later round.
  EXPECT_EQ(std::vector<int32_t>(sent.begin(), sent.begin() + 4), (std::vector<int32_t>{12, 27, 27, 23}));
  EXPECT_TRUE(mu->IsAutoMode);
  EXPECT_EQ(Count(mu->Shown, "Notification(InGameSwitchedAutoMessage)"), 1u);
}

TEST_F(BattleSequenceCoop, AClosedConnectionDuringTheWinWaitEndsItAndTheClearFollows) {
  auto m = Model(true, 5000);
  auto mu = Multi();
  int closedFlows = 0;
  Peer(*m)->closeOnWin = true;
  Play(m, mu, 1, [&] {
    auto flow = mu->OnSocketClosedListener;
    ASSERT_TRUE(flow) << "the battle's root listens for the close";
    mu->OnSocketClosedListener = [&closedFlows, flow] {
      ++closedFlows;
      flow();
    };
  });
  EXPECT_EQ(m->Result, "clear");
  EXPECT_EQ(Bodies("/multiquest/end").size(), 1u);
  EXPECT_EQ(closedFlows, 0) << "the closed-connection flow does not start during the win wait";
  EXPECT_EQ(SentCommands().back(), 25);
}

// The server holds its verdict on a refused continue; the test hands it over (as the connection
// would) once the waiting popup shows, so what the player sees meanwhile can be checked.
std::shared_ptr<CoopPeer> HoldVerdictOnCancel(testserver::LoopbackServer& server, std::shared_ptr<CoopPeer> peer) {
  server.RespondWebSocket("/multi/r1", [peer](const std::vector<uint8_t>& f) {
    if (MultiMessagePacket::ParseBinaryMessage(f).Cmd == static_cast<int32_t>(ClientCommand::ContinueCancel))
      return testserver::WebSocketReply{};
    return peer->Reply(f);
  });
  return peer;
}

TEST_F(BattleSequenceCoop, TheContinueCountdownCancelsOnceAndTheServersEndFailsTheStage) {
  auto m = Model(false, 50);
  m->ContinueStoneCount = 10;
  m->Stones = 100;
  auto mu = Multi();
  // The limit passes while the offer is open.
  HoldVerdictOnCancel(server, Peer(*m))->loseLimit = ServerTimeUtility::GetCurrentUnixTime() + 1;
  bool offerOpen = false, ended = false;
  Play(m, mu, 1, nullptr, [&] {
    offerOpen |= Open<InGameMultiContinuePopup>() != nullptr;
    if (!ended && Open<InGameWaitOtherContinuePopup>()) {
      EXPECT_TRUE(engine::FindObjectsOfType<InGameMultiContinuePopup>().empty()) << "the cancel closed the offer";
      ended = true;
      mu->CatchPacket(Packet(ServerCommand::IngameEnd));
    }
  });
  EXPECT_TRUE(offerOpen);
  EXPECT_TRUE(ended) << "the waiting popup follows the cancel";
  EXPECT_EQ(m->Result, "fail");
  auto sent = SentCommands();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), 26), 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), 32), 1) << "the countdown presses cancel exactly once";
  EXPECT_TRUE(OfferPopupsGone()) << "the server's end closes the waiting popup";
  EXPECT_EQ(m->Retire, RetireStatus::NoContinue);
  auto retire = Bodies("/multiquest/retire");
  ASSERT_EQ(retire.size(), 1u);
  EXPECT_NE(retire[0].find(R"("RetireStatus":4)"), std::string::npos) << retire[0];
  // The close completes on the connection's own thread.
  EXPECT_TRUE(testserver::TickUntil(
      *world_, [] { return WebSocketManager::Instance()->IsIngameSocketClosed(); }, 10));
}

// Once the server took a co-op battle's retire, the battle closes its connection from this side,
// and the closed-connection flow does not start for that close.
TEST_F(BattleSequenceCoop, AnAnsweredRetireClosesTheConnectionWithoutTheClosedFlow) {
  auto m = Model(false, 50);
  auto mu = Multi();
  Peer(*m);
  InGameRandomSingleton::Instance()->SetUp(1);
  auto* presenter = Begin(m, mu);
  ASSERT_TRUE(testserver::TickUntil(
      *world_, [] { return !WebSocketManager::Instance()->IsIngameSocketClosed(); }, 10));
  int closedFlows = 0;
  mu->OnSocketClosedListener = [&closedFlows] { ++closedFlows; };
  ASSERT_TRUE(m->Seams.AfterMultiRetire);
  m->Seams.AfterMultiRetire();
  EXPECT_FALSE(mu->OnSocketClosedListener);
  EXPECT_TRUE(testserver::TickUntil(
      *world_, [] { return WebSocketManager::Instance()->IsIngameSocketClosed(); }, 10));
  EXPECT_EQ(closedFlows, 0);
  engine::Object::DestroyImmediate(presenter->gameObject());
}

TEST_F(BattleSequenceCoop, TooFewStonesWaitsForTheOthersAndAPartnersContinueGoesOn) {
  auto m = Model(false, 50);
  m->ContinueStoneCount = 10;
  m->Stones = 0;
  auto mu = Multi();
  HoldVerdictOnCancel(server, Peer(*m))->loseLimit = 2000000000;
  // The partner pays the first time; the party falls again and the second time the server ends it.
  bool offered = false;
  int verdicts = 0;
  Play(m, mu, 1, nullptr, [&] {
    offered |= !engine::FindObjectsOfType<InGameMultiContinuePopup>().empty();
    bool waiting = Open<InGameWaitOtherContinuePopup>() != nullptr;
    size_t cancels = 0;
    for (int32_t c : SentCommands()) cancels += c == 32;
    if (waiting && cancels > static_cast<size_t>(verdicts)) {
      ++verdicts;
      mu->CatchPacket(verdicts == 1 ? Packet(ServerCommand::PlayerContinued,
                                             MultiServerCommandParser::ToJson(MultiPlayerContinuedParam{2, "2"}))
                                    : Packet(ServerCommand::IngameEnd));
    }
  });
  EXPECT_EQ(verdicts, 2) << "the waiting popup showed at each offer";
  EXPECT_EQ(m->Result, "fail");
  EXPECT_FALSE(offered) << "no continue popup without the stones";
  EXPECT_TRUE(OfferPopupsGone());
  EXPECT_EQ(Count(mu->Shown, "Notification(Continued:Partner)"), 1u);
  EXPECT_NE(std::find(m->Visited.begin(), m->Visited.end(), Progress::ContinueDirection), m->Visited.end());
  EXPECT_TRUE(Logged("Continue Success")) << "the co-op continue takes the same data steps";
  EXPECT_TRUE(Bodies("/multiquest/continue").empty());
}

TEST_F(BattleSequenceCoop, AConnectionLostAfterACancelTakesTheWaitingPopupAwayAndStartsNothing) {
  auto m = Model(false, 50);
  m->ContinueStoneCount = 10;
  m->Stones = 0;
  auto mu = Multi();
  auto peer = Peer(*m);
  peer->loseLimit = 2000000000;
  server.RespondWebSocket("/multi/r1", [peer](const std::vector<uint8_t>& f) {
    testserver::WebSocketReply drop;
    drop.close = true;
    if (MultiMessagePacket::ParseBinaryMessage(f).Cmd == static_cast<int32_t>(ClientCommand::ContinueCancel)) return drop;
    return peer->Reply(f);
  });
  InGameRandomSingleton::Instance()->SetUp(1);
  auto* presenter = Begin(m, mu);
  int closedFlows = 0;
  mu->OnSocketClosedListener = [&closedFlows] { ++closedFlows; };
  bool made = false;
  EXPECT_TRUE(testserver::TickUntil(
      *world_,
      [&] {
        bool exists = !engine::FindObjectsOfType<InGameWaitOtherContinuePopup>().empty();
        made |= exists;
        return made && !exists;
      },
      20))
      << Trace(*m, *mu);
  EXPECT_TRUE(WebSocketManager::Instance()->IsIngameSocketClosed());
  EXPECT_EQ(closedFlows, 0) << "a cancel clears the close callback";
  EXPECT_FALSE(m->NextScreen.has_value()) << "the offer still waits for the server's verdict";
  engine::Object::DestroyImmediate(presenter->gameObject());
}

TEST_F(BattleSequenceCoop, TheContinuePopupShowsItsPricesAndAtZeroPressesCancelOnceWithoutClosing) {
  Localization::LoadTable("English",
                          "Key,English\nInGameMultiContinuePopupText,{0} stones: {1} s left\n"
                          "InGameMultiContinuePopupContinueButton,Pay {0}\n");
  int cancels = 0;
  const int64_t now = ServerTimeUtility::GetCurrentUnixTime();
  auto* popup = LudraPopupManager::CreateOncePopup<InGameMultiContinuePopup>(
      InGameMultiContinuePopup::kResourceName, [&](InGameMultiContinuePopup* q) {
        q->SetTimeLimit(now + 30);
        q->SetTotalStoneCount(1234567);
        q->CancelButton->AddClickListener([&] { ++cancels; });
      });
  ASSERT_TRUE(popup);
  engine::Ref<InGameMultiContinuePopup> p = popup;
  p->Open();
  ASSERT_TRUE(testserver::TickUntil(
      *world_, [&] { return p->CurrentState() == PopupState::Active; }, 10));
  EXPECT_FALSE(p->_isAndroidBack) << "the back key does not act on the offer";
  EXPECT_EQ(p->_totalStoneCountText->text(), "1,234,567");
  EXPECT_EQ(p->_requiredStoneCountText->text(), "10");
  EXPECT_EQ(p->_continueButtonText->text(), "Pay 10");
  const std::string& main = p->_mainText->text();
  EXPECT_TRUE(main == "10 stones: 30 s left" || main == "10 stones: 29 s left") << main;
  p->SetTimeLimit(now - 1);
  world_->Ticks(5);
  EXPECT_EQ(cancels, 1) << "pressed once, not once per frame";
  EXPECT_EQ(p->CurrentState(), PopupState::Active) << "the countdown never closes the popup by itself";
  EXPECT_EQ(p->_mainText->text(), "10 stones: 0 s left");
  p->Close();
  EXPECT_TRUE(testserver::TickUntil(
      *world_, [&] { return !p; }, 10));
  Localization::LoadTable("English", "Key,English\n");
}

TEST_F(BattleSequenceCoop, TheWaitingPopupStaysUntilItIsClosed) {
  auto* popup = LudraPopupManager::CreateOncePopup<InGameWaitOtherContinuePopup>(InGameWaitOtherContinuePopup::kResourceName);
  ASSERT_TRUE(popup);
  engine::Ref<InGameWaitOtherContinuePopup> p = popup;
  EXPECT_FALSE(p->IsAutoClose());
  p->Open();
  ASSERT_TRUE(testserver::TickUntil(
      *world_, [&] { return p->CurrentState() == PopupState::Active; }, 10));
  world_->Ticks(5 * 60);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->CurrentState(), PopupState::Active) << "an auto-close popup that does not close by itself";
  p->Close();
  EXPECT_TRUE(testserver::TickUntil(
      *world_, [&] { return !p; }, 10));
}

TEST_F(BattleSequenceCoop, AnUnsettledContinueIsAskedAgainASecondLaterWithTheSameRound) {
  auto m = Model(false, 50);
  m->ContinueStoneCount = 10;
  m->Stones = 100;
  auto mu = Multi();
  auto peer = Peer(*m);
  peer->loseLimit = 2000000000;
  peer->timeoutAfterSuccess = true;
  // The first offer is taken, the second refused, each by a tap on the open popup.
  int taps = 0;
  bool waitedAfterPaying = false;
  auto hands = [&] {
    if (taps == 1 && Up<InGameWaitOtherContinuePopup>()) waitedAfterPaying = true;
    if (auto* p = Open<InGameMultiContinuePopup>()) {
      engine::InputSimulator::Tap((++taps == 1 ? p->ContinueButton : p->CancelButton)->gameObject());
    }
  };
  int answers = 0;
  server.Handle("/multiquest/continue", [&answers](const testserver::ApiCall&) {
    boost::json::object r{{"ContinueStatus", ++answers < 3 ? 1 : 3}};
    return testserver::ApiAnswer::Ok(r);
  });
  InGameRandomSingleton::Instance()->SetUp(1);
  auto* presenter = Begin(m, mu);
  size_t seen = 0;
  int32_t round = -1;
  EXPECT_TRUE(testserver::TickUntil(
      *world_,
      [&] {
        auto n = Bodies("/multiquest/continue").size();
        if (n != seen) {
          seen = n;
          if (round < 0) round = mu->SequentialNo;
        }
        hands();
        return m->NextScreen.has_value();
      },
      40));
  engine::Object::DestroyImmediate(presenter->gameObject());
  auto bodies = Bodies("/multiquest/continue");
  ASSERT_EQ(bodies.size(), 3u);
  for (const auto& b : bodies) EXPECT_EQ(b, bodies[0]) << "the same room and round each time";
  EXPECT_NE(bodies[0].find(R"("RoomId":"r1","RoomHash":"h1","SequentialNo":)" + std::to_string(round) + "}"), std::string::npos)
      << bodies[0];
  // Taken on the client's clock when each request left (the frames an answer takes to arrive
  // vary with the machine's load, so the server's view would blur it).
  const auto& times = mu->ContinueRequestTimes;
  ASSERT_EQ(times.size(), 3u);
  EXPECT_GE(times[1] - times[0], 1.0 - 1e-9);
  EXPECT_GE(times[2] - times[1], 1.0 - 1e-9);
  // Accepted on the third: this client paid, answered the offer's time-out as the payer, and the
  // battle went on.
  auto sent = SentCommands();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), 31), 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), 33), 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), 34), 0);
  EXPECT_NE(std::find(m->Visited.begin(), m->Visited.end(), Progress::ContinueDirection), m->Visited.end());
  EXPECT_EQ(taps, 2);
  EXPECT_FALSE(waitedAfterPaying) << "after pressing continue neither popup shows until the outcome";
  EXPECT_EQ(std::count(sent.begin(), sent.end(), 32), 1) << "the second offer's cancel";
}

TEST_F(BattleSequenceCoop, TheRejoinTakesAClosedConnectionAsAnErrorAndLoadsWhenAsked) {
  using A = testserver::WebSocketAction;
  server.ScriptWebSocket("/multi/r1", {{A::Kind::Binary, Frame(ServerCommand::PlayerLoadEnd), ""}, {A::Kind::Close, {}, ""}});
  auto closed = std::make_shared<InGameMultiRejoin::Outcome>();
  engine::Steps first = InGameMultiRejoin::ConnectEnumerator(closed);
  auto* host = engine::GameObject::Create("Host")->AddComponent<InGameProgressBasePresenter>();
  host->StartCoroutine(first);
  ASSERT_TRUE(testserver::TickUntil(*world_, [&] { return closed->Cmd != 0; }));
  EXPECT_EQ(closed->Cmd, 999);
  EXPECT_EQ(closed->Received.size(), 2u) << "other messages are kept but decide nothing";

  MultiPlayerLoadEndParam twice;
  twice.twiceFlag = 1;
  server.ScriptWebSocket("/multi/r1", {{A::Kind::Binary, Frame(ServerCommand::IngameResult, MultiIngameResultParam{"x"}), ""},
                                       {A::Kind::Binary, Frame(ServerCommand::PlayerNeedLoading), ""},
                                       {A::Kind::AwaitFrame, {}, ""},
                                       {A::Kind::Binary, Frame(ServerCommand::PlayerLoadEnd, twice), ""}});
  auto loaded = std::make_shared<InGameMultiRejoin::Outcome>();
  engine::Steps second = InGameMultiRejoin::ConnectEnumerator(loaded);
  host->StartCoroutine(second);
  ASSERT_TRUE(testserver::TickUntil(*world_, [&] { return MultiDataManager::IsTwice(); }));
  EXPECT_EQ(loaded->Cmd, 13);
  EXPECT_EQ(loaded->IngameResults().size(), 1u);
  auto frames = server.WebSockets().back().received;
  ASSERT_EQ(frames.size(), 1u);
  auto loading = MultiMessagePacket::ParseBinaryMessage(frames[0]);
  EXPECT_EQ(loading.Cmd, 11);
  EXPECT_EQ(loading.Param, R"({"progress":100})");
  engine::Object::DestroyImmediate(host->gameObject());
}

// A battle rejoined while its room played on resumes from the room's result of the interrupted
// turn: its units are made only once that result has come, and from it. Another resume kind, or
// a result that does not decode, resumes from the saved record.
class BattleSequenceCoopRejoin : public BattleSequenceCoop {
 protected:
  // The room's result as a partner sends it: the record of turn `turn` of wave 1.
  static std::string RoomRecord(int32_t turn) {
    InGameSnapshotReturnData room;
    room.Mode = static_cast<int32_t>(InGameMode::Multi);
    room.WaveCount = 1;
    room.TurnCount = turn;
    return engine::json::ToJson(room);
  }
  // Resumes a co-op battle saved at turn 1; `roomResult` (if any) arrives once 30 frames have
  // shown whether the units wait. Answers the turn the battle resumed at.
  int32_t Rejoin(int32_t returnType, std::optional<std::string> roomResult, bool waits) {
    auto m = Model(true, 10000);
    m->ReturnType = returnType;
    InGameSnapshot saved;
    saved.ReturnData.Mode = static_cast<int32_t>(InGameMode::Multi);
    saved.PersonalData.ShouldReturn = true;
    m->ReturnSnapshot = saved;
    auto mu = Multi();
    auto recorder = std::make_shared<SeamRecorder>();
    auto unitsMade = [&recorder] {
      for (const auto& call : recorder->Calls())
        if (call.rfind("Units.CreatePlayers", 0) == 0) return true;
      return false;
    };
    auto* presenter = Begin(m, mu, true, RecordingInGameSeams(recorder));
    world_->Ticks(30);
    EXPECT_EQ(unitsMade(), !waits) << "the units came before the room's result";
    if (roomResult) {
      mu->MessagePacketList.push_back(
          Packet(ServerCommand::IngameResult, MultiServerCommandParser::ToJson(MultiIngameResultParam{*roomResult})));
      EXPECT_TRUE(world_->TickUntil(unitsMade, 60));
      EXPECT_EQ(mu->FindFirst(static_cast<int32_t>(ServerCommand::IngameResult)), -1) << "the result is taken";
    }
    const int32_t turn = m->CurrentTurn;
    auto stored = InGameSnapshotStore::Current();
    EXPECT_TRUE(stored.has_value());
    if (stored) {
      EXPECT_EQ(stored->ReturnData.TurnCount, turn) << "the resume save holds the record resumed from";
    }
    engine::Object::DestroyImmediate(presenter->gameObject());
    InGameSnapshotStore::Delete();
    return turn;
  }
};

TEST_F(BattleSequenceCoopRejoin, ACoopRejoinResumesFromTheRoomsResult) {
  EXPECT_EQ(Rejoin(InGameBattleModel::kReturnMulti, RoomRecord(3), true), 3);
}

TEST_F(BattleSequenceCoopRejoin, AnotherResumeKindDoesNotWait) { EXPECT_EQ(Rejoin(1, std::nullopt, false), 1); }

TEST_F(BattleSequenceCoopRejoin, AResultThatDoesNotDecodeKeepsTheSavedRecord) {
  EXPECT_EQ(Rejoin(InGameBattleModel::kReturnMulti, std::string("not json"), true), 1);
  EXPECT_TRUE(world_->LogContains("the room's result does not decode"));
}

// A battle rejoined from a room whose result has one of the wave's two enemies down: the fallen
// enemy is down from the start (its counter suspended, though the record left it running), never
// acts and is never aimed at, and the battle goes on with the partner to the clear.
TEST_F(BattleSequenceCoopRejoin, ARejoinWhereTheRoomFelledAnEnemyFightsOnWithoutIt) {
  const std::vector<InGameWaveData> waves{{{{1, 1, 1, 0, 0}, {1, 1, 2, 0, 0}}}};
  // The room's record of turn 2, taken from a battle of the same party and wave.
  // A low offense makes the standing enemy last a few turns, so it acts beside its fallen partner.
  auto room = Model(true, 10000, 100);
  room->Mode = InGameMode::Multi;
  room->Waves = waves;
  room->MakeWaveEnemies();
  room->CurrentTurn = 2;
  InGameSnapshotReturnData record = room->CreateSnapshot().ReturnData;
  ASSERT_EQ(record.EnemyList.size(), 2u);
  record.EnemyList[1].Hp = 0;
  record.EnemyList[1].CountSkill.IsCountSuspended = false;
  const std::string fallen = record.EnemyList[1].UniqueId, standing = record.EnemyList[0].UniqueId;

  auto m = Model(true, 10000, 100);
  m->Waves = waves;
  m->ReturnType = InGameBattleModel::kReturnMulti;
  InGameSnapshot saved;
  saved.ReturnData.Mode = static_cast<int32_t>(InGameMode::Multi);
  saved.PersonalData.ShouldReturn = true;
  m->ReturnSnapshot = saved;
  std::vector<std::string> actors, targets;
  std::optional<bool> suspendedAtFirstCommand;
  std::optional<int32_t> firstTurn;
  InGameBattleModel* model = m.get();
  m->Seams.OnCommandCalculated = [&, model](const InGameOneCommandResultData& r) {
    if (!firstTurn) firstTurn = model->CurrentTurn;
    if (r.CommandData && r.CommandData->BattleData) actors.push_back(r.CommandData->BattleData->UniqueUnitId());
    for (const auto& t : r.TargetUnitList) targets.push_back(t->Target->UniqueUnitId());
    for (const auto& e : model->CurrentWaveEnemyBattleModelList)
      if (auto enemy = std::dynamic_pointer_cast<EnemyBattleDataModel>(e); enemy && e->UniqueUnitId() == fallen)
        if (!suspendedAtFirstCommand) suspendedAtFirstCommand = enemy->CountSkillGroup.IsCountSuspended;
  };
  auto mu = Multi();
  Peer(*m);
  InGameRandomSingleton::Instance()->SetUp(1);
  auto* presenter = Begin(m, mu);
  mu->MessagePacketList.push_back(Packet(ServerCommand::IngameResult,
                                         MultiServerCommandParser::ToJson(MultiIngameResultParam{engine::json::ToJson(record)})));
  EXPECT_TRUE(testserver::TickUntil(
      *world_, [&] { return m->NextScreen.has_value(); }, 30))
      << Trace(*m, *mu);
  EXPECT_EQ(m->Result, "clear");
  EXPECT_EQ(firstTurn, 2) << "the battle resumes at the room's turn";
  EXPECT_EQ(suspendedAtFirstCommand, true);
  EXPECT_GT(std::count(actors.begin(), actors.end(), standing), 0) << "the standing enemy never acts";
  EXPECT_EQ(std::count(actors.begin(), actors.end(), fallen), 0) << "the fallen enemy acts";
  EXPECT_EQ(std::count(targets.begin(), targets.end(), fallen), 0) << "the fallen enemy is aimed at";
  engine::Object::DestroyImmediate(presenter->gameObject());
  InGameSnapshotStore::Delete();
}

// A battle rejoined after the room has felled the last wave: no turn is fought again; the win
// goes to the room and its answer is waited for before the clear, as at the end of a last turn.
TEST_F(BattleSequenceCoopRejoin, ARejoinAfterTheRoomClearedTheLastWaveReportsTheWinBeforeTheClear) {
  const std::vector<InGameWaveData> waves{{{{1, 1, 1, 0, 0}, {1, 1, 2, 0, 0}}}};
  auto room = Model(true, 10000, 100);
  room->Mode = InGameMode::Multi;
  room->Waves = waves;
  room->MakeWaveEnemies();
  room->CurrentTurn = 2;
  InGameSnapshotReturnData record = room->CreateSnapshot().ReturnData;
  ASSERT_EQ(record.EnemyList.size(), 2u);
  for (auto& e : record.EnemyList) e.Hp = 0;

  auto m = Model(true, 10000, 100);
  m->Waves = waves;
  m->ReturnType = InGameBattleModel::kReturnMulti;
  InGameSnapshot saved;
  saved.ReturnData.Mode = static_cast<int32_t>(InGameMode::Multi);
  saved.PersonalData.ShouldReturn = true;
  m->ReturnSnapshot = saved;
  auto mu = Multi();
  Peer(*m);
  auto* presenter = Begin(m, mu);
  mu->MessagePacketList.push_back(Packet(ServerCommand::IngameResult,
                                         MultiServerCommandParser::ToJson(MultiIngameResultParam{engine::json::ToJson(record)})));
  EXPECT_TRUE(testserver::TickUntil(
      *world_, [&] { return m->NextScreen.has_value(); }, 30))
      << Trace(*m, *mu);
  EXPECT_EQ(m->Result, "clear");
  EXPECT_TRUE(m->Turns.empty()) << "a turn was fought again";
  EXPECT_EQ(SentCommands(), std::vector<int32_t>{25}) << Trace(*m, *mu);
  EXPECT_EQ(std::count(m->Visited.begin(), m->Visited.end(), Progress::CommandWait), 0);
  engine::Object::DestroyImmediate(presenter->gameObject());
  InGameSnapshotStore::Delete();
}

// ---- the battle's co-op root: stamps, player-left notices, the closed connection ----

class BattleSequenceCoopRoot : public BattleSequenceCoop {
 protected:
  void SetUp() override {
    BattleSequenceCoop::SetUp();
    Localization::LoadTable("English", "Key,English\nInGameNotificationLeavedPlayer,{0} left; {1} took over\n");
  }
  void TearDown() override {
    Localization::LoadTable("English", "Key,English\n");
    BattleSequenceCoop::TearDown();
  }
  // Both players in the room, each with a leader (seats 0 and 2).
  std::shared_ptr<InGameMultiModel> Room(const std::shared_ptr<InGameBattleModel>& m) {
    auto mu = Multi();
    RoomPlayerInfo me;
    me.PlayerCode = "1";
    me.PlayerName = "Me";
    mu->RoomPlayerInfoList.push_back(me);
    (*m->Party)[0]->IsLeaderUnit = true;
    (*m->Party)[2]->IsLeaderUnit = true;
    return mu;
  }
  static MultiMessagePacket Icon(int32_t index, int32_t icon, const std::string& player) {
    return Packet(ServerCommand::IngameIcon, MultiServerCommandParser::ToJson(MultiIngameIconParam{index, icon, player}));
  }
  static size_t Calls(const SeamRecorder& r, const std::string& call) {
    return static_cast<size_t>(std::count(r.Calls().begin(), r.Calls().end(), call));
  }
};

TEST_F(BattleSequenceCoopRoot, StampsAndPlayerLeftNoticesAreTakenOnceAndEveryOtherPacketStays) {
  auto m = Model(true, 5000);
  auto mu = Room(m);
  auto recorder = std::make_shared<SeamRecorder>();
  auto seams = RecordingInGameSeams(recorder);
  auto* stamps = static_cast<RecordingStampPresenter*>(seams.StampPresenter.get());
  InGameRandomSingleton::Instance()->SetUp(1);
  auto* presenter = Begin(m, mu, false, seams);
  // The battle waits for the server's round, which never comes: only the root's loop takes packets.
  ASSERT_TRUE(world_->TickUntil([&] { return !m->Visited.empty() && m->Visited.back() == Progress::CommandWait; }));
  EXPECT_EQ(Calls(*recorder, "Stamp.Initialize"), 1u);
  EXPECT_EQ(Calls(*recorder, "UnitDetail.Initialize"), 1u) << "the co-op root makes the unit detail panel";
  const std::string partnerLeader = (*m->Party)[2]->UniqueUnitId() + ",";
  mu->CatchPacket(Packet(ServerCommand::IngameResult, MultiServerCommandParser::ToJson(MultiIngameResultParam{"{}"})));
  mu->CatchPacket(Icon(1, 3, "2"));
  world_->Ticks(3);
  EXPECT_EQ(Calls(*recorder, "Stamp.Create(" + partnerLeader + "3)"), 1u) << "over the partner's leader, once";
  ASSERT_EQ(mu->MessagePacketList.size(), 1u);
  EXPECT_EQ(mu->MessagePacketList[0].Cmd, static_cast<int32_t>(ServerCommand::IngameResult));

  // A second stamp of the same player replaces the first in the same frame.
  mu->CatchPacket(Icon(1, 5, "2"));
  world_->Tick();
  EXPECT_EQ(Calls(*recorder, "Stamp.Destroy(" + partnerLeader + "3)"), 1u);
  EXPECT_EQ(Calls(*recorder, "Stamp.Create(" + partnerLeader + "5)"), 1u);
  EXPECT_EQ(stamps->LiveStampCount(), 1u);
  EXPECT_EQ(root->StampDic().size(), 1u);
  // Another player's stamp stands beside it; one naming nobody in the room is dropped.
  mu->CatchPacket(Icon(0, 2, "1"));
  mu->CatchPacket(Icon(7, 2, "9"));
  world_->Ticks(2);
  EXPECT_EQ(stamps->LiveStampCount(), 2u);
  EXPECT_EQ(root->StampDic().count(7), 0u);

  // The partner left and this player took over: the notice names both, in that order.
  mu->CatchPacket(
      Packet(ServerCommand::IngamePlayerRetrieve, MultiServerCommandParser::ToJson(MultiIngamePlayerRetrieveParam{2, "2", "1"})));
  world_->Ticks(3);
  auto& notices = seams.NotificationPresenter->Model();
  ASSERT_EQ(notices.NotifyMessageSize(), 1u);
  EXPECT_EQ(notices.GetNotifyMessage(), "Partner left; Me took over");
  EXPECT_EQ(notices.GetNotifyMessage(), "") << "an empty queue gives the empty text";
  ASSERT_EQ(mu->MessagePacketList.size(), 1u) << "only the packet the root does not handle is left";
  EXPECT_EQ(mu->MessagePacketList[0].Cmd, static_cast<int32_t>(ServerCommand::IngameResult));
  engine::Object::DestroyImmediate(presenter->gameObject());
}

TEST_F(BattleSequenceCoopRoot, WithoutTheBannerAPlayerLeftPacketIsStillRemoved) {
  auto m = Model(true, 5000);
  auto mu = Room(m);
  auto seams = RecordingInGameSeams(std::make_shared<SeamRecorder>());
  seams.NotificationPresenter = nullptr;
  auto* presenter = Begin(m, mu, false, seams);
  ASSERT_TRUE(world_->TickUntil([&] { return !m->Visited.empty() && m->Visited.back() == Progress::CommandWait; }));
  mu->CatchPacket(
      Packet(ServerCommand::IngamePlayerRetrieve, MultiServerCommandParser::ToJson(MultiIngamePlayerRetrieveParam{2, "2", "1"})));
  world_->Ticks(2);
  EXPECT_TRUE(mu->MessagePacketList.empty());
  engine::Object::DestroyImmediate(presenter->gameObject());
}

TEST_F(BattleSequenceCoopRoot, AStampButtonSendsItsStampAndAClosedConnectionStartsTheCoopResumeCheck) {
  auto m = Model(true, 5000);
  auto mu = Room(m);
  auto recorder = std::make_shared<SeamRecorder>();
  auto seams = RecordingInGameSeams(recorder);
  // The room answers the stamp by dropping the connection.
  server.RespondWebSocket("/multi/r1", [](const std::vector<uint8_t>& f) {
    testserver::WebSocketReply out;
    out.close = MultiMessagePacket::ParseBinaryMessage(f).Cmd == static_cast<int32_t>(ClientCommand::IngameIcon);
    return out;
  });
  auto* presenter = Begin(m, mu, true, seams);
  ASSERT_TRUE(world_->TickUntil([&] { return !m->Visited.empty() && m->Visited.back() == Progress::CommandWait; }));
  ASSERT_TRUE(seams.StampPresenter->OnClickStampListener);
  seams.StampPresenter->OnClickStampListener(4);
  ASSERT_TRUE(testserver::TickUntil(
      *world_, [&] { return Calls(*recorder, "Hud.Play(FaderOut)") == 1; }, 10));
  std::vector<std::string> stamps;
  for (const auto& p : Sent())
    if (p.Cmd == static_cast<int32_t>(ClientCommand::IngameIcon)) stamps.push_back(p.Param);
  EXPECT_EQ(stamps, (std::vector<std::string>{R"({"iconNo":4})"}));
  // The stamp panel hides, then the screen fades, then the resume check asks the server.
  const auto& calls = recorder->Calls();
  auto hide = std::find(calls.begin(), calls.end(), "Stamp.Hide");
  auto fade = std::find(calls.begin(), calls.end(), "Hud.Play(FaderOut)");
  EXPECT_LT(hide, fade);
  EXPECT_TRUE(testserver::TickUntil(
      *world_,
      [&] {
        for (const auto& r : server.Requests())
          if (r.path == "/quest/playing" || r.path == "/multiquest/playingnew") return true;
        return false;
      },
      10));
  engine::Object::DestroyImmediate(presenter->gameObject());
}

// ---- the co-op party ----

class BattleSequenceCoopParty : public SoloBattleFixture {};

TEST_F(BattleSequenceCoopParty, LeadersComeFirstAndOnlyThisPlayersUnitsAreCollected) {
  auto part = [](int32_t unitId, const std::string& equipment, int32_t friendly) {
    PartyPartInfo p;
    UnitInfo u;
    u.UnitId = unitId;
    p.UnitInfo = u;
    p.FriendlyLevel = friendly;
    EquipmentInfo e;
    e.PlayerEquipmentId = equipment;
    e.EquipmentId = 9;
    p.EquipmentInfo = e;
    return p;
  };
  auto player = [&](const std::string& code, int32_t first, int32_t bonus) {
    RoomPlayerInfo r;
    r.PlayerCode = code;
    r.SupporterBonus = bonus;
    AchievementInfo a;
    a.AchievementId = first * 10;
    r.AchievementList = std::vector<AchievementInfo>{a};
    r.PartyPartList = std::vector<PartyPartInfo>{part(first, "eq" + code, 3), part(first + 1, "", 4)};
    return r;
  };
  std::vector<RoomPlayerInfo> room{player("a", 1, 5), player("me", 11, 6), player("c", 21, 7)};
  struct Case {
    InGameMode mode;
    bool allControlled;
  } cases[] = {{InGameMode::Multi, false}, {InGameMode::MultiFallback, true}};
  for (const auto& c : cases) {
    auto party = InGameMultiBattle::CreateMultiParty(room, "me", c.mode);
    std::vector<int32_t> order;
    for (const auto& u : party) order.push_back(u->UnitId());
    EXPECT_EQ(order, (std::vector<int32_t>{1, 11, 21, 2, 12, 22}));
    for (size_t i = 0; i < party.size(); ++i) {
      const auto& u = *party[i];
      const bool mine = u.PlayerCode == "me";
      SCOPED_TRACE(std::to_string(static_cast<int32_t>(c.mode)) + " unit " + std::to_string(u.UnitId()));
      EXPECT_EQ(u.IsLeaderUnit, i < 3);
      EXPECT_EQ(u.IsMyCollectUnit, mine);
      EXPECT_EQ(u.IsMyControlUnit, mine || c.allControlled);
    }
    EXPECT_EQ(party[0]->PlayerCode, "a");
    EXPECT_EQ(party[5]->PlayerCode, "c");
  }
}

}  // namespace
}  // namespace Ludra
