// The co-op lobby against the loopback server: the list with its cells and comments, the search
// and refresh passwords, the join's refusals (full room, join check codes, the first room packet)
// with their fading notice, and a seated join moving to the room with its address and leader.
#include "client/features/coop/multi_lobby_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/coop/coop_install.h"
#include "client/battle/multi/multi_data_manager.h"
#include "client/features/coop/multi_filter.h"
#include "client/features/coop/multi_room_screen.h"
#include "client/features/coop/multi_room_screen_model.h"
#include "client/features/coop/multi_room_setting.h"
#include "client/features/coop/testing/coop_test_master.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/protocol/clients/multi_api.h"
#include "client/screens/chat_view_controller.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_query.h"
#include "testserver/loopback_server.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// Builds one room as the list answer carries it. `players` sets only the length of `PlayerList`,
// with codes counted from "90": two players give "90" and "91". Comment 0 stands for no comment.
// The id is spliced in raw, so it must need no JSON escaping.
std::string LobbyRoomJson(const std::string& id, int players, int32_t comment1 = 0, int32_t comment2 = 0, int32_t episode = 101) {
  std::string list;
  for (int i = 0; i < players; ++i)
    list += std::string(i ? "," : "") + R"({"PlayerCode":"9)" + std::to_string(i) + R"(","LeaderUnitId":0,"LeaderUnitLevel":30})";
  return R"({"RoomId":")" + id + R"(","OwnerPlayerName":"Host )" + id + R"(","EpisodeId":)" + std::to_string(episode) +
         R"(,"QuestType":21,"Comment1":)" + std::to_string(comment1) + R"(,"Comment2":)" + std::to_string(comment2) +
         R"(,"PlayerList":[)" + list + "]}";
}

// Reads one flat field out of a request body without a JSON parser, giving "?" when the key is
// absent. The value ends at the next comma or closing brace, so it suits only values that hold
// neither.
std::string LobbyField(const std::string& body, const std::string& key) {
  const auto at = body.find("\"" + key + "\":");
  if (at == std::string::npos) return "?";
  // The offset skips the key, its two quotes and the colon: `RoomPassword` has 12 letters, so its
  // value starts 15 characters after the opening quote. Quotes around a string are then cut off,
  // so numbers and strings compare alike.
  std::string v = body.substr(at + key.size() + 3, body.find_first_of(",}", at) - at - key.size() - 3);
  if (!v.empty() && v.front() == '"') v = v.substr(1, v.size() - 2);
  return v;
}

class CoopLobbyScreen : public testing_support::ClientScenario {
 protected:
  void SetUp() override {
    ClientScenario::SetUp();
    MasterDataEnvironment::Reset();
    coop_testing::WriteCoopLobbyMaster();
    LudraLocalSaveManager::LoadLocalData();
    // The filter is overwritten after loading, so a range kept on disk cannot decide which list
    // the lobby asks for on entry. With the default filter it asks `/multi/roomlist`, with an
    // active one `/multi/roomlistnew`.
    LudraLocalSaveManager::LocalData().MultiFilterSaveData = MultiFilterSaveData{};
    // Must match the `PartyNo` of the party built below: the join check sends this number, and the
    // leader is looked up through it.
    LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo = 2;
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nMultiLobbyRoomRecommendLv,Lv {0}\nMultiLobbyRoomMaxText,Full\n"
                            "MultiLobbyRoomNotFoundText,Gone\nRoomSettingHelpText,Help\nRoomSettingAnyoneWelcomeText,Welcome\n");
    // Party 2 leads with unit 77.
    auto& p = DataManager::MutablePlayerData();
    UnitInfo unit;
    unit.UnitId = 77;
    unit.Level = 40;
    p.UnitList = {unit};
    PartySlotInfo slot;
    slot.UnitId = 77;
    PartyInfo party;
    party.PartyNo = 2;
    party.PartySlotInfoList = std::vector<PartySlotInfo>{slot};
    p.PartyList = {party};
    Popups::RegisterCommonPopupTemplates();
    // Besides the co-op screens this fills the guild chat's hook, which the invitation test calls
    // without entering the lobby.
    InstallCoop();
    // The local player is "1". The room scripts seat that code at 1 and a host "90" at 0, so a
    // join packet can be told to be one's own or another's.
    WebSocketServices::PlayerCode() = [] { return std::string("1"); };
    world->Tick();
  }
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  // The player code, player data, singletons and master data are global, so they are put back here
  // before the base class takes down its part; left in place they would reach the next test.
  void TearDown() override {
    WebSocketServices::PlayerCode() = [] { return std::string(); };
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
    ClientScenario::TearDown();
  }
  // Both arguments are comma-joined room objects, and an empty string gives an empty array. The
  // supporters' rooms are the second argument, yet they are listed ahead of the others.
  void AnswerList(const std::string& others, const std::string& supporters = "") {
    Answer("/multi/roomlist", R"({"SupportersRoomList":[)" + supporters + R"(],"OthersRoomList":[)" + others + "]}");
  }
  // Entering sends a list request by itself, so the answer has to be set before this call. The
  // result is null when the lobby does not become the current screen, which is why callers assert
  // on it.
  MultiLobbyScreenPresenter* Enter() {
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::MultiLobbyScreen, {.dispose = true});
    MultiLobbyScreenPresenter* lobby = nullptr;
    RunUntil([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      lobby = dynamic_cast<MultiLobbyScreenPresenter*>(m->CurrentScreen());
      // Waiting for the transition alone is not enough: the cells are built from the list answer,
      // so the request must have ended as well before a test reads them.
      return lobby && !m->IsScreenChanging() && !lobby->IsRequesting();
    });
    return lobby;
  }
  static std::vector<MultiLobbyScrollViewCell*> Cells(MultiLobbyScreenPresenter* lobby) {
    return lobby->View()->ScrollView->ShownCells();
  }
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
  // The common modal is up while a join is under way and must be gone once the join has ended,
  // whatever its outcome.
  static bool ModalOn() {
    return LudraModalManager::Instance()->IsActiveModalFromModalType(static_cast<int32_t>(Zel::UI::Popup::ModalType::Common));
  }
  // Makes the bytes of one room packet, scrambled as they travel on the socket. The sender "9" and
  // the room "r1" are fixed, so these frames belong on the `/room/r1` scripts.
  static std::vector<uint8_t> Frame(int32_t cmd, const std::string& param = "") {
    const std::string json = MultiMessagePacket::Create("9", "r1", cmd, param).ToJson();
    return testserver::LoopbackServer::Scramble(std::vector<uint8_t>(json.begin(), json.end()), 3);
  }
  // The parameter of a seating packet, command 3: which seat is taken and by whose player code.
  static std::string JoinParam(int32_t seat, const std::string& code) {
    MultiPlayerJoinParam join;
    join.indexNo = seat;
    join.playerData.PlayerCode = code;
    return MultiMessageParamBase::ToJson(join);
  }
  // The join check answers the room's socket address on this server.
  void AnswerJoinCheck() { Answer("/multi/joinroomcheck", R"({"Result":")" + server.WebSocketBaseUrl() + R"(/room/r1"})"); }
  // Reads the label whether or not it is visible, so tests check `IsShowingNotice` or the object's
  // active flag beside it.
  std::string NoticeText(MultiLobbyScreenPresenter* lobby) { return lobby->View()->_roomMaxText->text(); }
};

TEST_F(CoopLobbyScreen, CellsShowTheRoomAndItsCommentsAndAnEmptyListShowsTheNotice) {
  // Five rooms are answered, their ids naming the case they stand for. Comment 2 is shown as
  // "Welcome" and comment 5 as "Help", while the room "full" has all four seats taken and drops
  // out, leaving four cells.
  AnswerList(LobbyRoomJson("none", 1) + "," + LobbyRoomJson("both", 2, 2, 5) + "," + LobbyRoomJson("second", 3, 0, 5) + "," +
                 LobbyRoomJson("full", 4),
             LobbyRoomJson("friend", 1, 2, 0, 102));
  MultiLobbyScreenPresenter* lobby = Enter();
  ASSERT_NE(lobby, nullptr);
  auto bodies = Bodies("/multi/roomlist");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(LobbyField(bodies[0], "UsePassword"), "0");
  EXPECT_EQ(LobbyField(bodies[0], "RoomPassword"), "0000");
  EXPECT_TRUE(QuestStageStorageModel::Instance().MultiQuestData().IsMulti) << "entering the lobby marks the quest co-op";

  auto cells = Cells(lobby);
  ASSERT_EQ(cells.size(), 4u) << "the four-player room is not listed";
  // The friend's room came in the supporters' list and still heads the shown list.
  EXPECT_EQ(cells[0]->CellData->MultiRoomInfo.RoomId.value_or(""), "friend");
  const std::vector<std::string> names{"MultiLobbyCellfriend", "MultiLobbyCellnone", "MultiLobbyCellboth",
                                       "MultiLobbyCellsecond"};
  for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i]->gameObject()->name(), names[i]);
  EXPECT_TRUE(Shown(cells[0]->_friendObject));
  EXPECT_FALSE(Shown(cells[1]->_friendObject));
  EXPECT_EQ(cells[0]->_playerName->text(), "Host friend");
  // Episode 102 gives this title and level 60, while the other rooms use the default episode 101
  // with level 10; a cell that mixed up its quest would show here.
  EXPECT_EQ(cells[0]->_questName->text(), "Daily B");
  EXPECT_EQ(cells[0]->_recommendLevel->text(), "Lv 60");
  EXPECT_EQ(cells[1]->_recommendLevel->text(), "Lv 10");
  EXPECT_NE(cells[1]->CharacterIconRef, nullptr);

  // Comments: none widens the title by 420, both show the second first, one alone by 210.
  struct Row {
    // `cell` indexes the shown list, the flags and texts describe the two comment slots, and
    // `widen` is the width the title gains over its default.
    size_t cell;
    bool shown0, shown1;
    std::string text0, text1;
    float widen;
  };
  // Slots fill from the first one on. The friend's room has only comment 2, so "Welcome" stands in
  // slot 0 and one missing comment widens the title by 210. The room "both" has 2 and 5, so "Help"
  // comes before "Welcome" and nothing is gained.
  for (const Row& r : std::vector<Row>{{0, true, false, "Welcome", "", 210},
                                       {1, false, false, "", "", 420},
                                       {2, true, true, "Help", "Welcome", 0},
                                       {3, true, false, "Help", "", 210}}) {
    MultiLobbyScrollViewCell* c = cells[r.cell];
    SCOPED_TRACE(c->CellData->MultiRoomInfo.RoomId.value_or(""));
    EXPECT_EQ(Shown(c->_roomSettingComment[0].RootObject), r.shown0);
    EXPECT_EQ(Shown(c->_roomSettingComment[1].RootObject), r.shown1);
    if (r.shown0) {
      EXPECT_EQ(c->_roomSettingComment[0].CommentText->text(), r.text0);
    }
    if (r.shown1) {
      EXPECT_EQ(c->_roomSettingComment[1].CommentText->text(), r.text1);
    }
    // The gain is counted from the width the cell remembered when it awoke, not from its current
    // width, so filling a recycled cell again must not add up.
    EXPECT_FLOAT_EQ(c->questTitleTransform->sizeDelta().x, c->questTitleTextDefaultWidth + r.widen);
  }
  EXPECT_FALSE(Shown(lobby->View()->_notRoomObject));

  // An empty answer empties the list and shows the notice object.
  AnswerList("");
  EXPECT_TRUE(engine::testing::Tap(lobby->View()->_updateButton));
  RunUntil([&] { return !lobby->IsRequesting(); });
  EXPECT_TRUE(Cells(lobby).empty());
  EXPECT_TRUE(Shown(lobby->View()->_notRoomObject));
  // The shown list is empty by now, so the names are checked over the whole pool, which may hold
  // empty entries.
  for (MultiLobbyScrollViewCell* c : lobby->View()->ScrollView->CellList())
    if (c) {
      EXPECT_EQ(c->gameObject()->name(), "MultiLobbyCell") << "a hidden cell goes back to the plain name";
    }
}

TEST_F(CoopLobbyScreen, ASearchSendsItsPasswordAndResetsTheLevelRangeAndARefreshClearsIt) {
  // A reference into the saved data, so the checks further down see the range the search writes
  // back. The range has to be narrowed before entering, since entry picks its list by it.
  auto& filter = LudraLocalSaveManager::LocalData().MultiFilterSaveData;
  filter.RecommendLvMin = 10;
  filter.RecommendLvMax = 20;
  Answer("/multi/roomlistnew", R"({"OthersRoomList":[]})");
  MultiLobbyScreenPresenter* lobby = Enter();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(Bodies("/multi/roomlistnew").size(), 1u) << "an active filter asks the filtered list first";
  EXPECT_EQ(lobby->View()->FilterButtonSpriteName(), "filter_button_active");

  AnswerList(LobbyRoomJson("private", 1));
  EXPECT_TRUE(engine::testing::Tap(lobby->View()->_searchButton));
  MultiSearchRoomPopup* search = nullptr;
  // Finding the popup is not enough: it may exist before its OK listener is set, and a tap in that
  // gap would send nothing.
  RunUntil([&] {
    for (auto* p : engine::FindObjectsOfType<MultiSearchRoomPopup>())
      if (p->OnOkButtonClickedListener) search = p;
    return search != nullptr;
  });
  ASSERT_NE(search, nullptr);
  ASSERT_TRUE(search->OnOkButtonClickedListener);
  // The tap gives the field the focus; without it the typed digits would not reach it. Return ends
  // the input before OK is tapped.
  ASSERT_TRUE(engine::testing::Tap(search->_inputField));
  engine::InputSimulator::TypeText("42");  // sent as the four-digit "0042"
  engine::InputSimulator::PressKey(engine::KeyCode::Return);
  ASSERT_TRUE(engine::testing::Tap(search->_okButton));
  // The OK closes the popup as it sends; on a slow answer the popup may be gone before the answer
  // comes, so it is held by a reference that knows.
  engine::Ref<MultiSearchRoomPopup> searching(search);
  RunUntil([&] { return !lobby->IsRequesting(); });
  // The search popup's modal layer covers the lobby until it closes.
  if (searching) searching->Close();
  RunUntil([] { return engine::FindObjectsOfType<MultiSearchRoomPopup>().empty(); });
  auto bodies = Bodies("/multi/roomlist");
  // Entry went to the filtered list, so the search's request is the first one here.
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(LobbyField(bodies[0], "UsePassword"), "1");
  EXPECT_EQ(LobbyField(bodies[0], "RoomPassword"), "0042");
  EXPECT_EQ(lobby->Password(), "0042");
  EXPECT_EQ(lobby->View()->SearchButtonSpriteName(), "filter_button_active");
  // The search set the level range back to its full width, 1 to 100, which is why the filter
  // button below shows its plain sprite again.
  EXPECT_EQ(filter.RecommendLvMin, 1);
  EXPECT_EQ(filter.RecommendLvMax, 100);
  EXPECT_EQ(lobby->View()->FilterButtonSpriteName(), "filter_button");
  ASSERT_EQ(Cells(lobby).size(), 1u);

  AnswerList("");
  EXPECT_TRUE(engine::testing::Tap(lobby->View()->_updateButton));
  RunUntil([&] { return !lobby->IsRequesting(); });
  bodies = Bodies("/multi/roomlist");
  // Bodies pile up until the requests are cleared, so index 0 is still the search and index 1 the
  // refresh.
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(LobbyField(bodies[1], "UsePassword"), "0");
  EXPECT_EQ(LobbyField(bodies[1], "RoomPassword"), "0000");
  EXPECT_EQ(lobby->Password(), "0000");
  EXPECT_EQ(lobby->View()->SearchButtonSpriteName(), "filter_button");

  // A filter decision asks the filtered list, whether or not the filter is now active.
  Answer("/multi/roomlistnew", R"({"OthersRoomList":[]})");
  EXPECT_TRUE(engine::testing::Tap(lobby->View()->_filterButton));
  MultiFilterPopup* filterPopup = nullptr;
  RunUntil([&] {
    for (auto* p : engine::FindObjectsOfType<MultiFilterPopup>())
      if (p->DecisionButtonClickListener) filterPopup = p;
    return filterPopup != nullptr;
  });
  ASSERT_NE(filterPopup, nullptr);
  EXPECT_TRUE(engine::testing::Tap(filterPopup->_decisionButton));
  // The count is needed beside the flag: right after the tap no request may have started yet, and
  // the flag alone would end the wait at once. Two means the entry's request and the decision's.
  RunUntil([&] { return !lobby->IsRequesting() && Bodies("/multi/roomlistnew").size() == 2u; });
  bodies = Bodies("/multi/roomlistnew");
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(LobbyField(bodies[1], "UsePassword"), "0");
  EXPECT_EQ(LobbyField(bodies[1], "RoomPassword"), "0000");
  EXPECT_EQ(lobby->View()->FilterButtonSpriteName(), "filter_button") << "the saved filter is the full range";
}

TEST_F(CoopLobbyScreen, RefusedJoinsShowTheirNoticeAndCloseTheSession) {
  using A = testserver::WebSocketAction;
  // One refused join: the room's player count, the server's answers for it, the notice expected
  // and how many join checks may go out. A room with four players is refused before any request,
  // hence 0.
  struct Case {
    const char* name;
    int players;
    std::function<void()> script;
    std::string notice;
    size_t checks;  // join checks sent
  };
  const std::vector<Case> cases = {
      {"full room", 4, [] {}, "Full", 0},
      {"2603", 1, [this] { AnswerCode("/multi/joinroomcheck", 3, 2603); }, "Full", 1},
      {"2604", 1, [this] { AnswerCode("/multi/joinroomcheck", 3, 2604); }, "Full", 1},
      {"2605", 1, [this] { AnswerCode("/multi/joinroomcheck", 3, 2605); }, "Gone", 1},
      {"refused", 1,
       [this] {
         AnswerJoinCheck();
         // Command 7 as the first packet refuses the room as full. The script then waits for a
         // frame instead of closing, so the session's end comes from the client and not from the
         // server.
         server.ScriptWebSocket("/room/r1", {{A::Kind::Binary, Frame(7), ""}, {A::Kind::AwaitFrame, {}, ""}});
       },
       "Full", 1},
      {"icon first", 1,
       [this] {
         AnswerJoinCheck();
         // Only the first packet judges the room. Command 1 comes first here, so the join fails as
         // "Gone" although the packet seating the player follows right behind it.
         server.ScriptWebSocket("/room/r1", {{A::Kind::Binary, Frame(1), ""},
                                             {A::Kind::Binary, Frame(3, JoinParam(1, "1")), ""},
                                             {A::Kind::AwaitFrame, {}, ""}});
       },
       "Gone", 1},
      {"socket closes", 1,
       [this] {
         AnswerJoinCheck();
         server.ScriptWebSocket("/room/r1", {{A::Kind::Close, {}, ""}});
       },
       "Gone", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one server, so its record is emptied to let the number of join checks start
    // from zero for this case.
    server.ClearRequests();
    AnswerList(LobbyRoomJson("r1", c.players));
    MultiLobbyScreenPresenter* lobby = Enter();
    ASSERT_NE(lobby, nullptr);
    // Set only after the lobby has its list, and before the tap, so the answers are in place when
    // the join starts.
    c.script();
    if (c.players == 4) {
      // The full room is not listed, so no cell shows it: the lobby's handler alone is handed
      // the stale cell, and refuses it before any request.
      ASSERT_TRUE(lobby->RoomlistData().empty());
      MultiLobbyScrollViewCellData full;
      full.MultiRoomInfo.RoomId = "r1";
      full.MultiRoomInfo.PlayerList = std::vector<MultiRoomplayerdata>(4);
      lobby->OnCellClicked(full);
    } else {
      ASSERT_EQ(lobby->RoomlistData().size(), 1u);
      ASSERT_EQ(Cells(lobby).size(), 1u);
      ASSERT_TRUE(engine::testing::Tap(Cells(lobby)[0]->_cellButton));
    }
    ASSERT_TRUE(RunUntil([&] { return !lobby->IsJoining(); }));
    // The notice runs for 1.6 s, so it is still showing at the moment the join ends.
    EXPECT_TRUE(lobby->IsShowingNotice());
    EXPECT_EQ(NoticeText(lobby), c.notice);
    EXPECT_EQ(Bodies("/multi/joinroomcheck").size(), c.checks);
    EXPECT_FALSE(ModalOn());
    // The room socket closes over some frames, so its handler is waited for rather than checked at
    // once.
    EXPECT_TRUE(RunUntil([] { return WebSocketManager::Instance()->RoomHandler() == nullptr; }));
    EXPECT_EQ(LudraTransitionScreenManager::Instance()->CurrentScreenName(), ScreenName::MultiLobbyScreen);
  }
}

TEST_F(CoopLobbyScreen, ARoomThatSaysNothingWithinFifteenSecondsIsTakenAsNotFound) {
  using A = testserver::WebSocketAction;
  AnswerList(LobbyRoomJson("r1", 1));
  MultiLobbyScreenPresenter* lobby = Enter();
  ASSERT_NE(lobby, nullptr);
  AnswerJoinCheck();
  server.ScriptWebSocket("/room/r1", {{A::Kind::AwaitFrame, {}, ""}});
  ASSERT_EQ(Cells(lobby).size(), 1u);
  ASSERT_TRUE(engine::testing::Tap(Cells(lobby)[0]->_cellButton));
  // Counting starts once the socket is ready, so the silence measured below is that of an open
  // room and not of a connection still being made.
  ASSERT_TRUE(RunUntil(
      [] { return WebSocketManager::Instance()->RoomHandler() && WebSocketManager::Instance()->RoomHandler()->IsReady; }));
  // Seconds of clock, each with a moment of real time for the socket's pings to be answered.
  auto seconds = [&](int n) {
    for (int i = 0; i < n; ++i) {
      world->Tick(1.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  seconds(14);
  EXPECT_TRUE(lobby->IsJoining()) << "14 s of silence still waits";
  EXPECT_TRUE(ModalOn());
  // Together 16 s of clock. The two checks stand at 14 and 16 s, on either side of the 15 s limit,
  // so frames spent before the count do not upset them.
  seconds(2);
  EXPECT_FALSE(lobby->IsJoining());
  EXPECT_EQ(NoticeText(lobby), "Gone");
  EXPECT_FALSE(ModalOn());
  EXPECT_TRUE(RunUntil([] { return WebSocketManager::Instance()->RoomHandler() == nullptr; }));
}

TEST_F(CoopLobbyScreen, TheNoticeFadesInStaysAndFadesOutAndASecondTapRestartsIt) {
  AnswerList("");
  MultiLobbyScreenPresenter* lobby = Enter();
  ASSERT_NE(lobby, nullptr);
  // The refusal looks at the number of players, so four empty entries are enough and no room id is
  // needed.
  MultiLobbyScrollViewCellData full;
  full.MultiRoomInfo.PlayerList = std::vector<MultiRoomplayerdata>(4);
  engine::Text* notice = lobby->View()->_roomMaxText.get();
  EXPECT_FALSE(notice->gameObject()->activeSelf());
  // The handler alone: a full room is never listed, so no cell can be tapped for it.
  lobby->OnCellClicked(full);
  // A tick of no length lets the started notice run its first step without using up any of its
  // fade.
  world->Tick(0.0);
  EXPECT_TRUE(notice->gameObject()->activeSelf());
  world->Ticks(3, 0.05);  // 0.15 s of the 0.3 s fade-in
  EXPECT_NEAR(notice->color().a, 0.5f, 0.1f);
  // Now 0.65 s in: the fade-in ended at 0.3 s and the notice stays until 1.3 s, so it is fully
  // opaque.
  world->Ticks(10, 0.05);
  EXPECT_FLOAT_EQ(notice->color().a, 1.0f);
  // A second tap during the notice starts it again from its fade-in.
  lobby->OnCellClicked(full);
  world->Tick(0.0);
  // Near zero again shows the old run was stopped; had it gone on, it would still be holding the
  // text at full strength.
  EXPECT_LT(notice->color().a, 0.2f);
  // Fade-in 0.3, shown 1.0, fade-out 0.3: hidden after 1.6 s.
  world->Ticks(30, 0.05);
  EXPECT_TRUE(notice->gameObject()->activeSelf()) << "1.5 s in, the fade-out is still running";
  // Four more ticks make 1.7 s, just past the 1.6 s the notice takes.
  world->Ticks(4, 0.05);
  EXPECT_FALSE(notice->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(notice->color().a, 0.0f);
  EXPECT_FALSE(lobby->IsShowingNotice());
}

TEST_F(CoopLobbyScreen, ASeatedJoinMovesToTheRoomWithItsAddressAndTheOwnLeader) {
  using A = testserver::WebSocketAction;
  AnswerList(LobbyRoomJson("r1", 1));
  MultiLobbyScreenPresenter* lobby = Enter();
  ASSERT_NE(lobby, nullptr);
  AnswerJoinCheck();
  // The host's seating comes first and is enough to let the join go on. The player's own follows
  // while the screens change, so the session must keep both until the room screen reads them.
  server.ScriptWebSocket("/room/r1", {{A::Kind::Binary, Frame(3, JoinParam(0, "90")), ""},
                                      {A::Kind::Binary, Frame(3, JoinParam(1, "1")), ""},
                                      {A::Kind::AwaitFrame, {}, ""}});
  ASSERT_EQ(Cells(lobby).size(), 1u);
  // The cell is named after its room, and a real tap on it (through the texts over its button)
  // joins that room.
  engine::GameObject* cell = engine::FindUiObject("MultiLobbyCellr1", false);
  ASSERT_EQ(cell, Cells(lobby)[0]->gameObject());
  ASSERT_TRUE(engine::InputSimulator::Tap(cell));
  ASSERT_TRUE(RunUntil([&] {
    auto* m = LudraTransitionScreenManager::Instance();
    return m->CurrentScreenName() == ScreenName::MultiRoomScreen && !m->IsScreenChanging();
  }));
  auto check = Bodies("/multi/joinroomcheck");
  ASSERT_EQ(check.size(), 1u);
  EXPECT_EQ(LobbyField(check[0], "PartyNo"), "2");
  EXPECT_EQ(LobbyField(check[0], "RoomId"), "r1");
  EXPECT_EQ(LobbyField(check[0], "UsePassword"), "0");
  EXPECT_EQ(LobbyField(check[0], "RoomPassword"), "0000");
  auto* presenter = dynamic_cast<MultiRoomScreenPresenter*>(LudraTransitionScreenManager::Instance()->CurrentScreen());
  ASSERT_NE(presenter, nullptr);
  auto* model = dynamic_cast<MultiRoomScreenModel*>(presenter->Model());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->WsUri(), server.WebSocketBaseUrl() + "/room/r1");
  // Unit 77 is the first slot of the selected party. The room's own entry carries leader 0, so a
  // mix-up of guest and host would show.
  EXPECT_EQ(model->CurrentPartyLeaderUnitId(), 77);
  EXPECT_EQ(QuestStageStorageModel::Instance().CurrentPartyNo(), 2);
  EXPECT_EQ(MultiDataManager::SelectedRoomInfo().RoomId.value_or(""), "r1");
  EXPECT_EQ(MultiDataManager::WebSocketUri(), server.WebSocketBaseUrl() + "/room/r1");
  EXPECT_TRUE(RunUntil([] { return MultiDataManager::Instance()->MultiRoomPlayerInfoList().size() == 2u; }))
      << "the session keeps the room's packets until the room screen takes them";
  EXPECT_FALSE(ModalOn());
  EXPECT_NE(WebSocketManager::Instance()->RoomHandler(), nullptr) << "the room screen takes the open room socket";
}

// The guild chat's call for help: its member enters the room the post carries, as a guest, with
// no join check (the invited guild is seated as it is), and a room that refuses says so.
TEST_F(CoopLobbyScreen, AGuildChatInvitationLeadsIntoItsRoomAndARefusalSaysSo) {
  using A = testserver::WebSocketAction;
  ASSERT_TRUE(GuildChatHooks::JoinQuestHelpRoom()) << "InstallCoop fills the chat's hook";
  MultiRoominfo room;
  // No list and no join check supply anything here: the post itself has to carry the room's id,
  // its socket address and its password.
  room.RoomId = "r1";
  room.WsUri = server.WebSocketBaseUrl() + "/room/r1";
  room.RoomPassword = MultiApi::kNoPassword;

  // Refused: the room is full; the player is left out of co-op.
  server.ScriptWebSocket("/room/r1", {{A::Kind::Binary, Frame(7), ""}, {A::Kind::AwaitFrame, {}, ""}});
  // Empty until the hook calls back, so "not answered yet" and "answered, but refused" stay apart.
  std::optional<bool> moved;
  GuildChatHooks::JoinQuestHelpRoom()(room, [&](bool m) { moved = m; });
  ASSERT_TRUE(RunUntil([&] { return moved.has_value(); }));
  EXPECT_FALSE(*moved);
  EXPECT_FALSE(QuestStageStorageModel::Instance().MultiQuestData().IsMulti);
  EXPECT_TRUE(RunUntil([] {
    for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
      if (p->CurrentState() == Zel::UI::Popup::PopupState::Active && p->Text() == "Full") return true;
    return false;
  })) << "the refusal's popup";
  // The refusal's popup is closed before the second try, so it does not stay open over the room
  // screen.
  for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>()) p->Close();

  // Seated: the room screen with the post's address; a guest; no join check asked.
  server.ScriptWebSocket("/room/r1", {{A::Kind::Binary, Frame(3, JoinParam(0, "90")), ""},
                                      {A::Kind::Binary, Frame(3, JoinParam(1, "1")), ""},
                                      {A::Kind::AwaitFrame, {}, ""}});
  // Emptied again, or the wait below would take the first try's answer for the second's.
  moved.reset();
  GuildChatHooks::JoinQuestHelpRoom()(room, [&](bool m) { moved = m; });
  ASSERT_TRUE(RunUntil([&] {
    auto* m = LudraTransitionScreenManager::Instance();
    return moved.has_value() && m->CurrentScreenName() == ScreenName::MultiRoomScreen && !m->IsScreenChanging();
  }));
  EXPECT_TRUE(*moved);
  // The requests were not cleared in between, so this covers both tries.
  EXPECT_TRUE(Bodies("/multi/joinroomcheck").empty());
  const auto& mode = QuestStageStorageModel::Instance().MultiQuestData();
  EXPECT_TRUE(mode.IsMulti);
  EXPECT_EQ(mode.MultiPlayerType, MultiPlayerType::Guest);
  EXPECT_EQ(MultiDataManager::SelectedRoomInfo().RoomId.value_or(""), "r1");
  auto* presenter = dynamic_cast<MultiRoomScreenPresenter*>(LudraTransitionScreenManager::Instance()->CurrentScreen());
  ASSERT_NE(presenter, nullptr);
  auto* model = dynamic_cast<MultiRoomScreenModel*>(presenter->Model());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->WsUri(), server.WebSocketBaseUrl() + "/room/r1");
  EXPECT_EQ(model->CurrentPartyLeaderUnitId(), 77);
}

}  // namespace
}  // namespace Ludra
