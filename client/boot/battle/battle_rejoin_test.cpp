// The co-op rejoin behind the resume check, against the loopback server's scripted room socket.
#include "client/boot/battle/battle_rejoin.h"

#include <gtest/gtest.h>

#include "client/battle/save/in_game_snapshot.h"
#include "client/battle/multi/testing/in_game_multi_test_fixture.h"
#include "client/battle/sequence/quest_resume_manager.h"
#include "engine/game_object.h"

namespace Ludra {
namespace rejoin_testing {
void RegisterPopupTemplates();
void ResetPopupTemplates();
int OpenPopupCount();
bool TapOkOfOpenPopup();
}  // namespace rejoin_testing

namespace {
using namespace rejoin_testing;

using namespace battle_testing;
using A = testserver::WebSocketAction;

// Runs the real rejoin against a scripted room and records its effects: screen moves are caught
// instead of made, while popup and modal calls are noted and passed on. Each test starts with a
// saved co-op battle for room r1 and a different room selected.
class StartUpBattleRejoin : public CoopBattleFixture {
 protected:
  void SetUp() override {
    CoopBattleFixture::SetUp();
    RegisterPopupTemplates();
    InstallBattleRejoin();
    // The rejoin's popups and modal layer are the real ones; each call is also noted in order.
    auto& ui = QuestResumeManager::Ui();
    ui.MoveScreen = [this](const ResumeScreenMove& m) {
      moves.push_back(m);
      events.push_back("move");
    };
    // Takes the installed callback by value, so the wrapper holds the old function and assigning
    // it back to the same Ui field does not make it call itself.
    auto note = [this](const char* what, std::function<void()> real) {
      return [this, what, real] {
        events.push_back(what);
        real();
      };
    };
    ui.OpenConnectingPopup = note("connecting", ui.OpenConnectingPopup);
    ui.CloseConnectingPopup = note("connected", ui.CloseConnectingPopup);
    ui.CreatePlayerDataNotFoundPopup = note("not found", ui.CreatePlayerDataNotFoundPopup);
    ui.SetActiveModal = [this, real = ui.SetActiveModal](bool on) {
      events.push_back(on ? "modal on" : "modal off");
      real(on);
    };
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
    // Dropped after the write, so that no manager instance from before the new record stays in
    // use.
    LudraLocalInGameSaveManager::RemoveInstance();
  }
  void TearDown() override {
    ResetPopupTemplates();
    // The scripted answer is static state and would otherwise still answer questions in the next
    // test.
    QuestResumeManager::QuestionAnswer() = nullptr;
    CoopBattleFixture::TearDown();
  }
  // Plays the return flow to its end with a fixed answer to the question. The result is false when
  // the flow has not finished within TickUntil's limit, so the tests assert it before looking at
  // anything else.
  bool Run(bool answer) {
    // The argument is ignored, so a second question in the same flow would get the same answer.
    QuestResumeManager::QuestionAnswer() = [answer](const std::string&) { return answer; };
    auto ended = std::make_shared<bool>(false);
    auto* host = engine::GameObject::Create("Host")->AddComponent<InGameProgressBasePresenter>();
    // The flag comes in as a parameter, not a capture: a coroutine copies its parameters into its
    // frame, while captures stay in the lambda object, which is gone after this statement.
    engine::Steps flow = [](std::shared_ptr<bool> e) -> engine::Steps {
      engine::Steps f = QuestResumeManager::ReturnFlowEnumerator(ReturnType::ReturnMulti, std::nullopt, Playing(), false);
      co_yield f;
      *e = true;
    }(ended);
    host->StartCoroutine(flow);
    return testserver::TickUntil(*world_, [&] { return *ended; });
  }
  static MultiQuestPlayingInfo Playing() {
    MultiQuestPlayingInfo info;
    info.EpisodeId = 5;
    info.QuestType = 31;
    RoomPlayerInfo partner;
    partner.PlayerCode = "9";
    info.RoomPlayerInfoList = std::vector<RoomPlayerInfo>{partner};
    WaveInfo w;
    w.Wave = 1;
    info.QuestData = std::vector<WaveInfo>{w};
    return info;
  }
  size_t Requests(const std::string& path) const {
    size_t n = 0;
    // The comparison adds 1 for an exact path match and 0 otherwise.
    for (const auto& r : server.Requests()) n += r.path == path;
    return n;
  }
  std::vector<ResumeScreenMove> moves;
  std::vector<std::string> events;
};

TEST_F(StartUpBattleRejoin, AYesRejoinsTheSavedRoomAndMovesToTheBattleOnceLoaded) {
  MultiPlayerLoadEndParam twice;
  twice.twiceFlag = 1;
  // One result comes before the deciding message and one after the client has sent a frame, so the
  // test shows that results on both sides of the decision are kept. The last message carries the
  // twice flag checked further down.
  server.ScriptWebSocket("/multi/r1", {{A::Kind::Binary, Frame(ServerCommand::IngameResult, std::string(R"({"n":1})")), ""},
                                       {A::Kind::Binary, Frame(ServerCommand::PlayerNeedLoading), ""},
                                       {A::Kind::AwaitFrame, {}, ""},
                                       {A::Kind::Binary, Frame(ServerCommand::IngameResult, std::string(R"({"n":2})")), ""},
                                       {A::Kind::Binary, Frame(ServerCommand::PlayerLoadEnd, twice), ""}});
  // Nothing in the first list: the second is never made.
  bool secondAsked = false;
  // Answers with an empty list even though it should not be asked, so a wrong call shows up as a
  // failed expectation and not as a flow that waits forever.
  BattleRejoinResources::SecondList() = [&](const MultiQuestPlayingInfo&, engine::GameObject*,
                                            std::function<void(std::vector<std::string>)> r) -> engine::Steps {
    secondAsked = true;
    r({});
    co_return;
  };
  ASSERT_TRUE(Run(true));
  EXPECT_FALSE(secondAsked);
  // The loader object is removed even when no download took place.
  EXPECT_EQ(engine::GameObject::Find("loader"), nullptr);
  // Downloads behind the modal layer, then the connecting popup until the room has decided.
  EXPECT_EQ(events, (std::vector<std::string>{"modal on", "modal off", "connecting", "connected", "move"}));
  EXPECT_EQ(OpenPopupCount(), 0);
  // The fixture had selected room zz, so r1 here proves that the saved room replaced it.
  EXPECT_EQ(MultiDataManager::RoomId(), "r1");
  EXPECT_EQ(MultiDataManager::RoomHash(), "h1");
  EXPECT_TRUE(MultiDataManager::IsTwice());
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].Screen, 1);
  EXPECT_EQ(moves[0].LoadingType, 1);
  EXPECT_EQ(moves[0].Type, ReturnType::ReturnMulti);
  // The co-op start record: the open quest and the room's results so far, in arrival order.
  ASSERT_TRUE(moves[0].MultiStartData);
  const auto& start = *moves[0].MultiStartData;
  EXPECT_EQ(start.EpisodeId, 5);
  EXPECT_EQ(start.QuestType, 31);
  ASSERT_EQ(start.RoomPlayerInfoList.size(), 1u);
  EXPECT_EQ(start.QuestData.size(), 1u);
  ASSERT_EQ(start.MessagePacketList.size(), 2u);
  EXPECT_EQ(start.MessagePacketList[0].Param, R"({"n":1})");
  EXPECT_EQ(start.MessagePacketList[1].Param, R"({"n":2})");
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].Cmd, 11);  // loading 100 before the room's load end
  EXPECT_EQ(Requests("/multiquest/retire"), 0u);
  // Entering the battle leaves the save in place; among the paths tested here, only a no and a
  // player missing from the room delete it.
  EXPECT_TRUE(InGameSnapshotStore::ShouldReturnInGame());
}

TEST_F(StartUpBattleRejoin, TheDecidingMessageChoosesWhereTheRejoinGoes) {
  // The room still loading: the co-op loading screen takes the open quest as a resume.
  server.ScriptWebSocket("/multi/r1", {{A::Kind::Binary, Frame(ServerCommand::PlayerLoading), ""}});
  ASSERT_TRUE(Run(true));
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].Screen, 57);
  EXPECT_EQ(moves[0].LoadingType, 1);
  ASSERT_TRUE(moves[0].MultiPlayingInfo);
  EXPECT_EQ(moves[0].MultiPlayingInfo->EpisodeId, 5);
  EXPECT_EQ(OpenPopupCount(), 0);
  EXPECT_TRUE(InGameSnapshotStore::ShouldReturnInGame());

  // The player is not in the room: connection closed, save deleted, the connecting popup
  // replaced by the not-found popup, whose OK leads home without a loading screen.
  moves.clear();
  // Both records are emptied so that the second run is judged by itself. It can reuse the save
  // from SetUp because the first run kept it.
  events.clear();
  server.ScriptWebSocket("/multi/r1", {{A::Kind::Binary, Frame(ServerCommand::IngamePlayerDataNotFound), ""}});
  ASSERT_TRUE(Run(true));
  EXPECT_FALSE(InGameSnapshotStore::ShouldReturnInGame());
  EXPECT_EQ(events, (std::vector<std::string>{"modal on", "modal off", "connecting", "connected", "not found"}));
  // The flow has ended, but the home move waits for the popup to be destroyed.
  EXPECT_TRUE(moves.empty());
  // The tap is tried only on a tick with exactly one open popup; the count is tested first, so
  // earlier ticks tap nothing.
  ASSERT_TRUE(testserver::TickUntil(
      *world_, [&] { return OpenPopupCount() == 1 && TapOkOfOpenPopup(); }, 10));
  ASSERT_TRUE(testserver::TickUntil(
      *world_, [&] { return !moves.empty(); }, 10));
  EXPECT_EQ(moves[0].Screen, 3);
  EXPECT_EQ(moves[0].LoadingType, 0);
}

TEST_F(StartUpBattleRejoin, ANoGivesTheBattleUpAndGoesHome) {
  ASSERT_TRUE(Run(false));
  // The no is handled before the connection step, so no socket was ever opened.
  EXPECT_TRUE(server.WebSockets().empty());
  ASSERT_EQ(Requests("/multiquest/retire"), 1u);
  for (const auto& r : server.Requests())
    if (r.path == "/multiquest/retire") {
      // RetireStatus::NoReturn goes out as 1 in the request body.
      EXPECT_NE(r.json.find("\"RetireStatus\":1"), std::string::npos) << r.json;
    }
  ASSERT_EQ(moves.size(), 1u);
  // The same home screen as after the not-found popup, but reached directly from the flow.
  EXPECT_EQ(moves[0].Screen, 3);
  EXPECT_FALSE(InGameSnapshotStore::ShouldReturnInGame());
}

}  // namespace
}  // namespace Ludra
