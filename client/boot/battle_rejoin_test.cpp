// The co-op rejoin behind the resume check, against the loopback server's scripted room socket.
#include "client/boot/battle_rejoin.h"

#include <gtest/gtest.h>

#include "client/battle/save/in_game_snapshot.h"
#include "client/battle/sequence/in_game_multi_test_fixture.h"
#include "client/battle/sequence/quest_resume_manager.h"

namespace Ludra {
namespace {

using namespace battle_testing;
using A = testserver::WebSocketAction;

// Each test starts with room r1 saved and another room, zz, selected. Run then sends the real
// resume flow through the installed rejoin, and the test reads the outcome from the recorded
// moves, the server's requests and whether the save is still there.
class StartUpBattleRejoin : public CoopBattleFixture {
 protected:
  void SetUp() override {
    CoopBattleFixture::SetUp();
    InstallBattleRejoin();
    QuestResumeManager::Ui().MoveScreen = [this](const ResumeScreenMove& m) { moves.push_back(m); };
    // Another room is selected: the rejoin must take the saved one.
    MultiRoominfo other;
    other.RoomId = "zz";
    MultiDataManager::SetSelectedRoomInfo(other);
    MultiDataManager::WebSocketUri() = "";
    InGameReturnSaveData record;
    auto& data = record.ReturnData.emplace();
    data.Mode = 2;
    data.RoomId = "r1";
    data.RoomHash = "h1";
    data.WsUri = server.WebSocketBaseUrl() + "/room/r1";
    record.ReturnPersonalData.emplace().ShouldReturn = true;
    InGameSaveWriter::ReplaceSaveData(record, std::nullopt);
    LudraLocalInGameSaveManager::RemoveInstance();
  }
  void TearDown() override {
    QuestResumeManager::SetQuestionAnswer(nullptr);
    CoopBattleFixture::TearDown();
  }
  bool Run(bool answer) {
    QuestResumeManager::SetQuestionAnswer([answer](const std::string&) { return answer; });
    auto ended = std::make_shared<bool>(false);
    auto* host = engine::GameObject::Create("Host")->AddComponent<InGameProgressBasePresenter>();
    // The lambda captures nothing and takes the flag as a parameter, because a coroutine copies
    // its parameters into its own frame. Captures would stay in the temporary lambda object, which
    // is gone at the end of this statement, while the flow runs on for many ticks.
    engine::Steps flow = [](std::shared_ptr<bool> e) -> engine::Steps {
      engine::Steps f = QuestResumeManager::ReturnFlowEnumerator(ReturnType::ReturnMulti, std::nullopt, MultiQuestPlayingInfo{}, false);
      co_yield f;
      *e = true;
    }(ended);
    host->StartCoroutine(flow);
    return testserver::TickUntil(*world_, [&] { return *ended; });
  }
  // Adds a bool per request, so n grows by one for each exact path match.
  size_t Requests(const std::string& path) const {
    size_t n = 0;
    for (const auto& r : server.Requests()) n += r.path == path;
    return n;
  }
  std::vector<ResumeScreenMove> moves;
};

TEST_F(StartUpBattleRejoin, AYesRejoinsTheSavedRoomAndMovesToTheBattleOnceLoaded) {
  // The flag travels in the load end message, so IsTwice turning true below proves that this
  // message was read. The script's AwaitFrame holds that message back until the client has sent a
  // frame of its own.
  MultiPlayerLoadEndParam twice;
  twice.twiceFlag = 1;
  server.ScriptWebSocket("/multi/r1", {{A::Kind::Binary, Frame(ServerCommand::PlayerNeedLoading), ""},
                                       {A::Kind::AwaitFrame, {}, ""},
                                       {A::Kind::Binary, Frame(ServerCommand::PlayerLoadEnd, twice), ""}});
  ASSERT_TRUE(Run(true));
  EXPECT_EQ(MultiDataManager::RoomId(), "r1");
  EXPECT_EQ(MultiDataManager::RoomHash(), "h1");
  EXPECT_TRUE(MultiDataManager::IsTwice());
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].Screen, 1);
  EXPECT_EQ(moves[0].LoadingType, 1);
  EXPECT_EQ(moves[0].Type, ReturnType::ReturnMulti);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].Cmd, 11);  // loading 100 before the room's load end
  EXPECT_EQ(Requests("/multiquest/retire"), 0u);
  // A rejoin that reaches the battle keeps the save, so another interruption can still be resumed.
  EXPECT_TRUE(InGameSnapshotStore::ShouldReturnInGame());
}

TEST_F(StartUpBattleRejoin, TheDecidingMessageChoosesWhereTheRejoinGoes) {
  struct Case {
    ServerCommand cmd;
    int32_t screen;
    bool saveKept;
  };
  // The order of the cases matters: SetUp writes the save once and the not-found case deletes it.
  // Run first, that case would leave the other without a saved room to select.
  for (const Case& c : {Case{ServerCommand::PlayerLoading, 57, true}, Case{ServerCommand::IngamePlayerDataNotFound, 3, false}}) {
    SCOPED_TRACE(static_cast<int>(c.cmd));
    moves.clear();
    server.ScriptWebSocket("/multi/r1", {{A::Kind::Binary, Frame(c.cmd), ""}});
    ASSERT_TRUE(Run(true));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].Screen, c.screen);
    EXPECT_EQ(InGameSnapshotStore::ShouldReturnInGame(), c.saveKept);
  }
}

TEST_F(StartUpBattleRejoin, ANoGivesTheBattleUpAndGoesHome) {
  ASSERT_TRUE(Run(false));
  // The question comes before any connection, so a no must leave the room's socket unopened.
  EXPECT_TRUE(server.WebSockets().empty());
  ASSERT_EQ(Requests("/multiquest/retire"), 1u);
  // The count above is exactly one, so the check inside this loop runs once. NoReturn goes over
  // the wire as the number 1.
  for (const auto& r : server.Requests())
    if (r.path == "/multiquest/retire") {
      EXPECT_NE(r.json.find("\"RetireStatus\":1"), std::string::npos) << r.json;
    }
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].Screen, 3);
  EXPECT_FALSE(InGameSnapshotStore::ShouldReturnInGame());
}

}  // namespace
}  // namespace Ludra
