/*
 * Plays whole solo battles against a loopback server and checks what the end of a battle sends,
 * stores and shows next. Model() sets up a battle that is won or lost by its enemy and hit points,
 * answers for the continue offer and the stone shop are put into its Seams, and Play() runs it
 * until a next screen is chosen. The tests then read the model, the requests the server recorded
 * and the stored resume data. Two tests stand apart: one calls the last-parameter code without
 * playing, and one checks the screen choice as a plain function.
 */
#include "client/battle/sequence/in_game_solo_battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/battle/rules/battle_info.h"
#include "client/battle/rules/in_game_random.h"
#include "client/battle/sequence/testing/in_game_battle_test_fixture.h"
#include "client/battle/save/in_game_snapshot.h"
#include "client/battle/sequence/in_game_next_screen.h"
#include "client/battle/sequence/in_game_questend_models.h"
#include "client/battle/sequence/testing/in_game_test_session.h"
#include "client/data/user/in_game_save.h"
#include "client/data/user/local_save_data.h"
#include "engine/game_object.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace Ludra {
namespace {

using namespace battle_testing;

// A solo battle whose ends go to the loopback server: enemy 1 falls in a few hits, enemy 2
// wipes a weak party.
class BattleSequenceQuestEnd : public SoloBattleFixture {
 protected:
  void SetUp() override {
    // The base fixture comes up before the server and goes down after it, so TearDown mirrors this
    // order.
    SoloBattleFixture::SetUp();
    StartBattleTestServer(server);
  }
  void TearDown() override {
    StopBattleTestServer(server);
    SoloBattleFixture::TearDown();
  }
  // The weak enemy is met in two waves of one, so a win also passes through the wave change; the
  // strong one stands in a single wave. `hp` is given to each of the three party units: the tests
  // use 5000 for a win and 50 for a fall.
  std::shared_ptr<InGameBattleModel> Model(bool weakEnemy, int32_t hp) {
    auto m = std::make_shared<InGameBattleModel>();
    m->Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(
        InGameCommandInputModel::PlayerUnitList{Player(1, hp), Player(2, hp), Player(3, hp)});
    if (weakEnemy)
      m->Waves = {{{{1, 1, 1, 0, 0}}}, {{{1, 1, 1, 1, 0}}}};
    else
      m->Waves = {{{{2, 10, 1, 0, 0}}}};
    m->ReportToServer = true;
    m->Token = "T-9";
    // Type 21 ends at the daily quest screen when no time limit has passed; tests that need
    // another way out overwrite it before Play().
    m->QuestType = 21;
    return m;
  }
  void Play(const std::shared_ptr<InGameBattleModel>& m, int32_t seed = 1,
            std::shared_ptr<SeamRecorder> recorder = std::make_shared<SeamRecorder>()) {
    // The random source is a singleton shared by the battles of a process, so it is seeded anew
    // here and a battle does not depend on the one played before it.
    InGameRandomSingleton::Instance()->SetUp(seed);
    auto* presenter = engine::GameObject::Create("InGameProgressPresenter")->AddComponent<InGameProgressBasePresenter>();
    InGameSoloBattle::Initialize(presenter, RecordingInGameSeams(recorder), m);
    InGameSoloBattle::Start(presenter);
    // A next screen is the last thing a battle decides, so it serves as the end mark. The check is
    // an EXPECT and not an ASSERT so that the presenter below is destroyed even when the battle
    // never gets there.
    EXPECT_TRUE(testserver::TickUntil(
        *world_, [&] { return m->NextScreen.has_value(); }, 20));
    engine::Object::DestroyImmediate(presenter->gameObject());
  }
  // Returns the request bodies sent to exactly this path, in the order received. The tests use the
  // size to prove that a request was sent once, or not at all.
  std::vector<std::string> Bodies(const std::string& path) const {
    std::vector<std::string> out;
    for (const auto& r : server.Requests())
      if (r.path == path) out.push_back(r.json);
    return out;
  }
  // Scripts an answer with an empty body and the given code, so 3001 gives
  // {"Status":0,"Code":3001}. Without a script the server answers by itself.
  void AnswerCode(const std::string& path, int code) {
    testserver::ScriptedResponse s;
    s.response = "{}";
    s.info = R"({"Status":0,"Code":)" + std::to_string(code) + "}";
    server.Script(path, s);
  }
  // A plain substring test: the order of the fields does not matter, but the part must be spelled
  // without spaces, as in the JSON sent.
  static bool Contains(const std::string& body, const std::string& part) { return body.find(part) != std::string::npos; }

  testserver::LoopbackServer server;
};

TEST_F(BattleSequenceQuestEnd, AClearReportsItsBattleInfoThenDropsTheResumeDataAndMovesOn) {
  auto m = Model(true, 5000);
  Play(m);
  EXPECT_EQ(m->Result, "clear");
  auto bodies = Bodies("/quest/end");
  // Asserted, since the lines below read the first body.
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_TRUE(Contains(bodies[0], R"("Token":"T-9")")) << bodies[0];
  // The current turn has already moved past the deciding one when the battle ends, so the last
  // turn played is one less.
  EXPECT_TRUE(Contains(bodies[0], R"("LastTurn":)" + std::to_string(m->CurrentTurn - 1))) << bodies[0];
  // Every party unit with its last hit points, and both waves' enemies.
  auto info = m->CreateBattleInfo();
  // A missing list counts as an empty one, so the assertion fails on the size before the list is
  // dereferenced.
  ASSERT_EQ(info.UnitBattleInfoList.value_or(std::vector<UnitBattleInfo>{}).size(), 3u);
  EXPECT_EQ((*info.UnitBattleInfoList)[0].HpMax, 5000);
  EXPECT_EQ((*info.UnitBattleInfoList)[0].HpLast, (*m->Party)[0]->CurrentHp());
  ASSERT_EQ(info.ResultWaveInfoList.value_or(std::vector<ResultWaveInfo>{}).size(), 2u);
  EXPECT_TRUE(Contains(bodies[0], R"("HpMax":5000)")) << bodies[0];
  EXPECT_TRUE(m->Answers.EndResponse.has_value());
  // The stored battle must be gone after a reported clear, or the next start would offer to return
  // to it.
  EXPECT_FALSE(InGameSnapshotStore::ShouldReturnInGame());
  EXPECT_EQ(m->NextScreen, InGameExitScreen::DailyQuestScreen);
  EXPECT_TRUE(Bodies("/quest/retire").empty());
  // The same quest after its time limit passed: the limit is cleared and the extra quest top shown.
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.SetLimitTime(1);
  LudraLocalSaveManager::SaveLocalData();
  auto late = Model(true, 5000);
  Play(late);
  EXPECT_EQ(late->NextScreen, InGameExitScreen::ExtraQuestTopScreen);
  // Loaded again so that the check sees the stored limit and not just the object in memory; 0
  // stands for no limit.
  LudraLocalSaveManager::LoadLocalData();
  EXPECT_EQ(LudraLocalSaveManager::LocalData().QuestSelectSaveData.LimitTime, 0);
}

TEST_F(BattleSequenceQuestEnd, TheLastParameterIsRecordedOnTheLastWaveOnlyAndReported) {
  auto m = Model(true, 5000);
  (*m->Party)[0]->IsMyCollectUnit = true;
  (*m->Party)[1]->IsMyCollectUnit = false;
  // No battle is played here: turn and wave are set by hand. The model has two waves, so the first
  // call is made too early and must leave LastParameter empty.
  m->CurrentTurn = 4;
  m->SetLastParameter();
  EXPECT_FALSE(m->LastParameter) << "nothing is written before the last wave";
  m->CurrentWave = 2;
  (*m->Party)[0]->SetCurrentHp(1234);
  m->SetLastParameter();
  ASSERT_TRUE(m->LastParameter);
  ASSERT_EQ(m->LastParameter->UnitJudgeList.size(), 3u);
  EXPECT_EQ(m->LastParameter->UnitJudgeList[0].UnitOwner, 1) << "the player's own unit";
  EXPECT_EQ(m->LastParameter->UnitJudgeList[1].UnitOwner, 2) << "a unit the player does not own";
  // One less than the current turn: 4 gives 3.
  EXPECT_EQ(m->LastParameter->QuestEndTurn, 3);
  // The report carries the recorded values, not what happens to the party afterwards.
  (*m->Party)[0]->SetCurrentHp(99);
  // Unit 1 stood at 1234 when recorded and at 99 now; the report must show 1234, so
  // CreateBattleInfo prefers the recorded values once they exist.
  auto info = m->CreateBattleInfo();
  ASSERT_EQ(info.UnitBattleInfoList.value_or(std::vector<UnitBattleInfo>{}).size(), 3u);
  EXPECT_EQ((*info.UnitBattleInfoList)[0].HpLast, 1234);
  EXPECT_EQ((*info.UnitBattleInfoList)[0].HpMax, 5000);
  EXPECT_EQ(info.LastTurn, 3);
  // A clear before any turn was fought (the current turn still the first) records no turn.
  m->CurrentTurn = 1;
  // A second call replaces the earlier record, so the end turn goes from 3 to 0.
  m->SetLastParameter();
  EXPECT_EQ(m->LastParameter->QuestEndTurn, 0);
}

TEST_F(BattleSequenceQuestEnd, GivingUpRetiresWithNoContinueAndDropsTheResumeData) {
  auto m = Model(false, 50);
  // An episode quest, so that giving up leads to the episode selection and not to the daily
  // quests.
  m->QuestType = 1;
  int asked = 0;
  m->Seams.ContinueAnswer = [&](const InGameBattleModel&) {
    ++asked;
    return false;
  };
  Play(m);
  EXPECT_EQ(m->Result, "fail");
  // One refusal is final: the offer is not made again before the battle is retired.
  EXPECT_EQ(asked, 1);
  auto bodies = Bodies("/quest/retire");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_TRUE(Contains(bodies[0], R"("Token":"T-9")")) << bodies[0];
  // A solo battle given up sends 4; the fallback battle further down sends 8 for the same choice.
  EXPECT_TRUE(Contains(bodies[0], R"("RetireStatus":4)")) << bodies[0];
  EXPECT_TRUE(Bodies("/quest/continue").empty());
  EXPECT_TRUE(Bodies("/quest/end").empty());
  EXPECT_FALSE(InGameSnapshotStore::ShouldReturnInGame());
  EXPECT_EQ(m->NextScreen, InGameExitScreen::QuestEpisodeSelectScreen);
}

TEST_F(BattleSequenceQuestEnd, TooFewStonesOpenTheShopAndTheOfferComesBackUntilThePriceIsMet) {
  auto m = Model(false, 50);
  // The price is 10 and 4 stones are at hand. The first yes opens the shop (7 stones), the second
  // opens it again (10), and the third meets the price and sends the continue. After the revival
  // the party falls again, and the fourth answer is no.
  m->ContinueStoneCount = 10;
  m->Stones = 4;
  int asked = 0, shopped = 0;
  // Continue twice (the first time short of stones), then give up when the party falls again.
  m->Seams.ContinueAnswer = [&](const InGameBattleModel&) { return ++asked <= 3; };
  m->Seams.StoneShop = [&](InGameBattleModel& model) {
    ++shopped;
    model.Stones += 3;  // 7, then 10: exactly the price
  };
  int32_t fallenTurn = 0;
  // The first answer is copied before the seam is replaced, so the wrapper calls it and not
  // itself.
  auto watch = m->Seams.ContinueAnswer;
  m->Seams.ContinueAnswer = [&, watch](const InGameBattleModel& model) {
    // Keeps the turn of the first fall only; later offers find the value set. The continue request
    // is expected to carry this turn.
    if (!fallenTurn) fallenTurn = model.CurrentTurn;
    return watch(model);
  };
  Play(m);
  EXPECT_EQ(shopped, 2);
  auto continues = Bodies("/quest/continue");
  // Three times yes but one request: an answer that leads to the shop sends nothing to the server.
  ASSERT_EQ(continues.size(), 1u);
  EXPECT_TRUE(Contains(continues[0], R"("Token":"T-9")")) << continues[0];
  EXPECT_TRUE(Contains(continues[0], R"("Turn":)" + std::to_string(fallenTurn))) << continues[0];
  // Revived once, fallen again, given up.
  EXPECT_EQ(std::count(m->Visited.begin(), m->Visited.end(), Progress::ContinueDirection), 1);
  EXPECT_EQ(m->Result, "fail");
  ASSERT_EQ(Bodies("/quest/retire").size(), 1u);
  EXPECT_TRUE(Contains(Bodies("/quest/retire")[0], R"("RetireStatus":4)"));
}

TEST_F(BattleSequenceQuestEnd, AFailedRequestKeepsTheResumeDataAndLeadsHome) {
  struct Case {
    const char* name;
    const char* path;
    bool weakEnemy;
    bool continues;
  } cases[] = {
      {"quest end", "/quest/end", true, false},
      {"retire", "/quest/retire", false, false},
  };
  for (const auto& c : cases) {
    // The server and the stored data outlive a round of the loop, so the recorded requests are
    // cleared here and the snapshot is deleted at the end. Otherwise the counts and the resume
    // check of the second case would include the first.
    server.ClearRequests();
    AnswerCode(c.path, 3001);
    // The end request needs a battle that is won, the retire request one that is lost, so the
    // enemy and the hit points are chosen together.
    auto m = Model(c.weakEnemy, c.weakEnemy ? 5000 : 50);
    m->Seams.ContinueAnswer = [&](const InGameBattleModel&) { return c.continues; };
    Play(m);
    EXPECT_EQ(m->Result, "home") << c.name;
    EXPECT_EQ(m->NextScreen, InGameExitScreen::MyPageScreen) << c.name;
    // One body means that the failed request is not sent a second time.
    EXPECT_EQ(Bodies(c.path).size(), 1u) << c.name;
    EXPECT_FALSE(m->Answers.EndResponse.has_value()) << c.name;
    // The server did not accept the end, so the battle must still be there to return to.
    EXPECT_TRUE(InGameSnapshotStore::ShouldReturnInGame()) << c.name;
    EXPECT_EQ(std::count(m->Visited.begin(), m->Visited.end(), Progress::ContinueDirection), 0) << c.name;
    InGameSnapshotStore::Delete();
  }
}

// A continue the server refuses (any code but a fallback's 3604) changes nothing: the offer stays
// open (asked again, never closed in between), the battle stays at the offer with its resume
// data; the next accepted try closes the offer and revives the party.
TEST_F(BattleSequenceQuestEnd, ARefusedContinueLeavesTheOfferOpenAndTheNextTryContinues) {
  struct Case {
    InGameMode mode;
    const char* path;
  } cases[] = {{InGameMode::Single, "/quest/continue"}, {InGameMode::MultiFallback, "/multiquest/fallbackcontinue"}};
  for (const auto& c : cases) {
    server.ClearRequests();
    // The second try finds no script left and is accepted.
    AnswerCode(c.path, 3001);  // the first request only
    auto m = Model(false, 50);
    m->Mode = c.mode;
    m->RoomId = "R-1";
    m->RoomHash = "H-1";
    m->ContinueStoneCount = 10;
    // Exactly the price, so the shop stays out of this test.
    m->Stones = 10;
    auto recorder = std::make_shared<SeamRecorder>();
    // The prefix has no closing bracket, so it matches both the popup's opening and its ".Close"
    // call. Read anew at each use, the list shows the calls made up to that moment.
    auto offerCalls = [&] {
      std::vector<std::string> out;
      for (const auto& call : recorder->Calls())
        if (call.find("Hud.Play(ContinuePopup") == 0) out.push_back(call);
      return out;
    };
    int asked = 0;
    bool checkedAtSecondAsk = false;
    // Continue, continue again after the refusal, then give up when the party falls again.
    m->Seams.ContinueAnswer = [&](const InGameBattleModel& model) {
      // The state between the refusal and the next try can be seen only from inside the second
      // question, so the checks are made there. The flag proves afterwards that they ran.
      if (++asked == 2) {
        checkedAtSecondAsk = true;
        EXPECT_EQ(model.Visited.back(), Progress::ContinueWait) << c.path;
        EXPECT_EQ(std::count(model.Visited.begin(), model.Visited.end(), Progress::ContinueDirection), 0) << c.path;
        EXPECT_EQ(static_cast<int32_t>(model.Retire), 0) << c.path;
        EXPECT_FALSE(model.NextScreen.has_value()) << c.path;
        EXPECT_TRUE(InGameSnapshotStore::ShouldReturnInGame()) << c.path;
        EXPECT_EQ(offerCalls(), (std::vector<std::string>{"Hud.Play(ContinuePopup)", "Hud.Play(ContinuePopup)"})) << c.path;
      }
      // Yes to the first (refused), yes to the second (accepted), no to the third, after the party
      // has fallen again.
      return asked <= 2;
    };
    Play(m, 1, recorder);
    EXPECT_TRUE(checkedAtSecondAsk) << c.path;
    EXPECT_EQ(Bodies(c.path).size(), 2u) << c.path;
    EXPECT_EQ(std::count(m->Visited.begin(), m->Visited.end(), Progress::ContinueDirection), 1) << c.path;
    // Two openings with no close between them are the refused and the repeated offer; the close
    // comes with the accepted continue. The last pair is the offer that is turned down.
    EXPECT_EQ(offerCalls(),
              (std::vector<std::string>{"Hud.Play(ContinuePopup)", "Hud.Play(ContinuePopup)", "Hud.Play(ContinuePopup.Close)",
                                        "Hud.Play(ContinuePopup)", "Hud.Play(ContinuePopup.Close)"}))
        << c.path;
    EXPECT_EQ(m->Result, "fail") << c.path;
    InGameSnapshotStore::Delete();
  }
}

// A battle in fallback mode must use the room's own requests from start to end. The two expired
// cases show the same way out: the refused request is followed by a retire with status 1, the
// result is "home", and the resume data is dropped, unlike after code 3001.
TEST_F(BattleSequenceQuestEnd, AFallbackBattleEndsThroughItsRoom) {
  struct Case {
    const char* name;
    bool weakEnemy, continues;
    const char* path;  // the request answered with `code`
    int code;
    const char* result;
    int retireStatus;  // of "/multiquest/retire", 0: none
    bool kept;
    InGameExitScreen next;
  } cases[] = {
      {"clear", true, false, "/multiquest/fallbackend", 0, "clear", 0, false, InGameExitScreen::DailyQuestScreen},
      {"clear expired", true, false, "/multiquest/fallbackend", 3603, "home", 1, false, InGameExitScreen::MyPageScreen},
      {"given up", false, false, nullptr, 0, "fail", 8, false, InGameExitScreen::DailyQuestScreen},
      {"continue needs retire", false, true, "/multiquest/fallbackcontinue", 3604, "home", 1, false,
       InGameExitScreen::MyPageScreen},
  };
  for (const auto& c : cases) {
    server.ClearRequests();
    // Code 0 scripts nothing and leaves the server's normal answer in place.
    if (c.code) AnswerCode(c.path, c.code);
    auto m = Model(c.weakEnemy, c.weakEnemy ? 5000 : 50);
    m->Mode = InGameMode::MultiFallback;
    m->RoomId = "R-1";
    m->RoomHash = "H-1";
    int32_t fallenTurn = 0;
    m->Seams.ContinueAnswer = [&](const InGameBattleModel& model) {
      // The turn at which the continue was offered; the fallback continue sends it as
      // SequentialNo, where the solo request calls it Turn.
      fallenTurn = model.CurrentTurn;
      return c.continues;
    };
    Play(m);
    EXPECT_EQ(m->Result, c.result) << c.name;
    EXPECT_EQ(m->NextScreen, c.next) << c.name;
    // None of the solo requests may be sent in this mode, whatever the outcome.
    EXPECT_TRUE(Bodies("/quest/end").empty() && Bodies("/quest/retire").empty() && Bodies("/quest/continue").empty()) << c.name;
    // The given-up case names no path, as its only request is the retire checked below.
    if (c.path) {
      auto bodies = Bodies(c.path);
      ASSERT_EQ(bodies.size(), 1u) << c.name;
      EXPECT_TRUE(Contains(bodies[0], R"("RoomId":"R-1")") && Contains(bodies[0], R"("RoomHash":"H-1")")) << bodies[0];
      if (c.continues) {
        EXPECT_TRUE(Contains(bodies[0], R"("SequentialNo":)" + std::to_string(fallenTurn))) << bodies[0];
      }
    }
    auto retires = Bodies("/multiquest/retire");
    // Status 0 in the table means that no retire is expected; any other value means exactly one.
    ASSERT_EQ(retires.size(), c.retireStatus ? 1u : 0u) << c.name;
    if (c.retireStatus) {
      EXPECT_TRUE(Contains(retires[0], R"("RetireStatus":)" + std::to_string(c.retireStatus))) << retires[0];
    }
    EXPECT_EQ(InGameSnapshotStore::ShouldReturnInGame(), c.kept) << c.name;
    InGameSnapshotStore::Delete();
  }
}

// The rows show an order of precedence: a resumed battle goes home even for a guest, a guest goes
// to the lobby, and only then does the quest type decide. A limit of 0 is no limit, and one equal
// to the server time is already reached: 100 at 100 is over, 200 at 100 is not. A saved marathon
// event changes the screen for type 31 only.
TEST(BattleSequenceNextScreen, ByHowTheBattleWasPlayedAndItsQuestType) {
  struct Case {
    int32_t questType;
    bool returned, multi, host;
    int64_t limit, now;
    bool savedEvent;
    InGameExitScreen expected;
  } cases[] = {
      {1, false, false, true, 0, 0, false, InGameExitScreen::QuestEpisodeSelectScreen},
      {11, false, false, true, 0, 0, false, InGameExitScreen::CharacterEpisodeScreen},
      {21, false, false, true, 0, 100, false, InGameExitScreen::DailyQuestScreen},
      {21, false, false, true, 200, 100, false, InGameExitScreen::DailyQuestScreen},
      {21, false, false, true, 100, 100, false, InGameExitScreen::ExtraQuestTopScreen},  // the limit reached
      {22, false, false, true, 0, 0, false, InGameExitScreen::TimeQuestScreen},
      {23, false, false, true, 50, 100, false, InGameExitScreen::ExtraQuestTopScreen},
      {31, false, false, true, 0, 0, false, InGameExitScreen::MarathonEventTopScreen},
      {31, false, false, true, 0, 0, true, InGameExitScreen::MarathonEventEpisodeSelectScreen},
      {51, false, false, true, 0, 0, false, InGameExitScreen::ExtraQuestReleaseEpisodeScreen},
      {61, false, false, true, 0, 0, false, InGameExitScreen::AdventScreen},
      {71, false, false, true, 50, 100, false, InGameExitScreen::RaidEventTopScreen},  // no time limit rule
      {41, false, false, true, 0, 0, false, InGameExitScreen::MyPageScreen},           // no rule: home
      {999, false, false, true, 0, 0, false, InGameExitScreen::MyPageScreen},
      {21, true, false, true, 0, 0, false, InGameExitScreen::MyPageScreen},  // resumed: always home
      {21, true, true, false, 0, 0, false, InGameExitScreen::MyPageScreen},
      {21, false, true, false, 0, 0, false, InGameExitScreen::MultiLobbyScreen},  // a guest
      {21, false, true, true, 0, 0, false, InGameExitScreen::DailyQuestScreen},   // the host
  };
  for (const auto& c : cases) {
    InGameNextScreenInput in;
    in.QuestType = c.questType;
    in.IsReturned = c.returned;
    in.IsMultiMode = c.multi;
    in.IsHost = c.host;
    in.LimitTime = c.limit;
    in.ServerTime = c.now;
    in.HasSavedMarathonEvent = c.savedEvent;
    // The function reads nothing but its input, so the table needs no fixture, server or stored
    // data.
    EXPECT_EQ(InGameNextScreen::MoveScreenOnInGameClearEnd(in), c.expected)
        << c.questType << " returned " << c.returned << " multi " << c.multi << " host " << c.host;
  }
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// Both battles are won against the weak enemy like an ordinary clear, but must report to a path of
// their own and leave /quest/end unused.
TEST_F(BattleSequenceQuestEnd, WorldRaidAndTutorialClearsUseTheirOwnEnds) {
  struct Case {
    const char* name;
    InGameMode mode;
    bool tutorial;
    const char* endPath;
    QuestendModelType model;
    InGameExitScreen next;
  } cases[] = {
      {"world raid", InGameMode::WorldRaid, false, "/raid/end", QuestendModelType::WorldRaid,
       InGameExitScreen::RaidEventTopScreen},
      {"tutorial", InGameMode::Single, true, "/tutorial/questend", QuestendModelType::Tutorial, InGameExitScreen::TutorialScreen},
  };
  for (const auto& c : cases) {
    server.ClearRequests();
    auto m = Model(true, 5000);
    m->Mode = c.mode;
    m->IsTutorial = c.tutorial;
    // Type 1 would lead an ordinary battle to the episode selection; the tutorial is expected to
    // end at its own screen in spite of it.
    m->QuestType = c.mode == InGameMode::WorldRaid ? 71 : 1;
    // Leaves the raid turns enough to be won: the rules end it as run out once the current turn is
    // greater than this count.
    m->WorldRaidFinalTurnCount = 30;
    Play(m);
    EXPECT_EQ(m->Result, "clear") << c.name;
    auto ends = Bodies(c.endPath);
    ASSERT_EQ(ends.size(), 1u) << c.name;
    EXPECT_TRUE(Bodies("/quest/end").empty()) << c.name;
    // Asserted because the next line calls through the pointer.
    ASSERT_TRUE(m->Answers.QuestEndModel) << c.name;
    EXPECT_EQ(m->Answers.QuestEndModel->GetQuestendModelType(), c.model) << c.name;
    EXPECT_EQ(m->NextScreen, c.next) << c.name;
    if (c.mode == InGameMode::WorldRaid) {
      // Checked to be above 0 first, so that the comparison with the request cannot pass on two
      // zeros.
      EXPECT_GT(m->PlayerSideTotalDamage(), 0) << c.name;
      EXPECT_TRUE(Contains(ends[0], "\"Damage\":" + std::to_string(m->PlayerSideTotalDamage()))) << ends[0];
    }
    auto steps = Bodies("/tutorial/updatestep");
    // The step update belongs to the tutorial clear and is sent once; the raid must not send it.
    ASSERT_EQ(steps.size(), c.tutorial ? 1u : 0u) << c.name;
    if (c.tutorial) {
      EXPECT_TRUE(Contains(steps[0], "\"TutorialStep\":500")) << steps[0];
    }
  }
}

}  // namespace
}  // namespace Ludra
