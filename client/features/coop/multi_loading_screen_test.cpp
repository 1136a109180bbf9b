// The co-op loading screen against the loopback server's in-game socket: the client under test
// is the host of a started room, the guest is played by the test through raw sockets. Progress
// goes out once a second with each list's end sent exactly, every member's bar follows the
// server's packets, the server's load end takes the client into the battle with the start
// record; the rejoin's entry applies its queue newest first; a closed socket leads to the title.
#include "client/features/coop/multi_loading_screen.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <map>
#include <set>

#include "client/battle/sequence/in_game_resource_list_builder.h"
#include "client/battle/sequence/quest_resume_manager.h"
#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/features/coop/coop_install.h"
#include "client/battle/multi/multi_data_manager.h"
#include "client/features/coop/testing/coop_test_master.h"
#include "client/features/coop/testing/coop_test_seat.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/protocol/clients/multi_api.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/see_line.h"
#include "client/screens/screen_template_root.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "testserver/coop_answers.h"
#include "testserver/handler_call.h"
#include "testserver/loopback_server.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

namespace json = boost::json;

// Carries just the screen name, so that a move to the title can complete in these tests without
// the title's own content.
class LoadingTestTitlePresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::TitleScreen; }
};

// The usual order in a test is PublishAssets (if anything is to be downloaded), StartRoom,
// OpenGuestInGame, EnterLoading. Two kinds of time are at work: frames of the world drive the
// downloads and the once-a-second reports, while AdvanceClock moves the test clock by which the
// server counts its 10 s waits.
class CoopLoadingScreen : public testing_support::ClientScenario {
 protected:
  void SetUp() override {
    ClientScenario::SetUp();
    UseTestClock(1'700'000'000);
    rooms = testserver::CoopRoomService::Install(server, 7);
    MasterDataEnvironment::Reset();
    coop_testing::WriteCoopLobbyMaster();
    // ExpectTitleAfter compares the popup's title with this table's text, so the key has to be
    // loaded before the popup is built.
    Localization::LoadTable("Japanese", "Key,Japanese\nApiServerRetryErrorTitle,Connection lost\nToTitle,To title\n");
    Popups::RegisterCommonPopupTemplates();
    logic = std::make_shared<Zel::ResourceControl::testing::FixtureLogic>(world->dataDir() + "/res");
    Zel::ResourceControl::Zel_ResourceManager::Instance()->Initialize(logic);
    // The battle side's move, recorded; the co-op area wraps it for the rejoin's entry.
    QuestResumeManager::Ui().MoveScreen = [this](const ResumeScreenMove& m) { moves.push_back(m); };
    // Has to come after the assignment of `MoveScreen`: the installer wraps the function it finds
    // there. In the other order the recorder would replace the wrapper, and the rejoin's move
    // would end up in `moves` instead of opening the loading screen.
    InstallCoop();
    // The client plays the host, so its player code is the one StartRoom opens the room with.
    WebSocketServices::PlayerCode() = [] { return std::string("1"); };
    const std::string title(ScreenNameText(ScreenName::TitleScreen));
    // The builder runs later, when the title is first needed, so it holds its own copy of the
    // name.
    engine::Templates::Register(title, [title] {
      LudraScreenView* view = nullptr;
      return BuildScreenTemplateRoot<LoadingTestTitlePresenter>(title, view);
    });
    // The hook looks at `onServer` at the time of the call, so keys published later in a test
    // count as well. With no published asset the set is empty and the client has nothing to
    // download; several tests rely on that.
    InGameResourceListBuilder::IsOnServerSource() = [this](const std::string& key) { return onServer.count(key) > 0; };
    world->Tick();
  }
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void TearDown() override {
    // The raw sockets are released first, before the base class tears down what they run on.
    for (auto* seat : {&hostRoom, &guestRoom, &guestInGame}) seat->socket.reset();
    // This hook and `MoveScreen` are static and captured the fixture; left in place, they would
    // point to a destroyed object in the next test.
    InGameResourceListBuilder::IsOnServerSource() = nullptr;
    QuestResumeManager::Ui().MoveScreen = nullptr;
    WebSocketServices::PlayerCode() = [] { return std::string(); };
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
    ClientScenario::TearDown();
  }

  static LudraTransitionScreenManager* Screens() { return LudraTransitionScreenManager::Instance(); }
  // Null while another screen is current, which is what lets EnterLoading wait on it.
  MultiLoadingScreenPresenter* Loading() { return dynamic_cast<MultiLoadingScreenPresenter*>(Screens()->CurrentScreen()); }
  // The index is the room position: 0 is the host, 1 the guest. The tests use the result
  // unchecked, so they call it after EnterLoading has succeeded.
  MultiPlayerLoadingView* Slot(int32_t i) { return Loading() ? Loading()->View()->Slot(i) : nullptr; }

  // Assets the battle needs and the fixture's server holds, fetched in `frames` frames each.
  void PublishAssets(const std::vector<std::string>& keys, int frames) {
    for (const auto& key : keys) {
      // A key has to be known in both places: `onServer` lets the resource list builder pick it,
      // and the fixture logic delivers its bytes.
      logic->Publish(key, {1, 2, 3});
      onServer.insert(key);
    }
    // One value for the whole fixture, so a second call with other frames also changes the keys
    // published before.
    logic->fetchFrames = frames;
  }

  // A room of host "1" (the client) and guest "2", both seated and started through raw room
  // sockets with `twiceFlag`; the client holds the room's session state and the start answer.
  void StartRoom(int32_t twiceFlag) {
    json::object body{{"EpisodeId", 101},
                      {"QuestType", 21},
                      {"PartySlotInfoList", json::array{json::object{{"UnitId", 77}, {"UnitLevel", 30}}}}};
    room = engine::json::FromJson<MultiRoominfo>(json::serialize(rooms->OpenRoom("1", body)));
    const std::string uri = room.WsUri.value_or(""), hash = room.Hash.value_or("");
    hostRoom.Open(uri, "1", hash);
    // The steps are chained by waiting for the server's packets, since the sockets deliver in real
    // time and not within a fixed number of frames.
    ASSERT_TRUE(RunUntil([&] { return hostRoom.Got(3); }));
    rooms->Reserve(room.RoomId.value_or(""), "2");
    guestRoom.Open(uri, "2", hash);
    ASSERT_TRUE(RunUntil([&] { return guestRoom.Got(3); }));
    // The guest reports ready before the host starts, so the server starts the quest at once.
    // Without it the start stays pending for up to 10 s of the test clock, as the late guest's
    // test shows.
    guestRoom.Send(ClientCommand::ReadyToStart);
    hostRoom.Send(ClientCommand::QuestStart, R"({"twiceFlag":)" + std::to_string(twiceFlag) + "}");
    ASSERT_TRUE(RunUntil([&] { return hostRoom.Got(6); }));
    // The tests do not go through the room screen, so the selected room and the socket address are
    // set here by hand.
    MultiDataManager::SetSelectedRoomInfo(room);
    MultiDataManager::WebSocketUri() = uri;
    std::optional<ResponseMultiquestStart> answer;
    ASSERT_TRUE(Run(MultiApi::RequestMultiquestStart(
        room.RoomId.value_or(""), hash, [&](const std::optional<ResponseMultiquestStart>& r) { answer = r; }, [] {})));
    // The callback may be given an empty answer even though the request ran to its end, so the
    // answer is checked on its own.
    ASSERT_TRUE(answer);
    start = *answer;
  }
  // The guest's in-game socket, open once the server has told it where every seat stands.
  void OpenGuestInGame() {
    guestInGame.Open(WebSocketManager::InGameUrl(room.WsUri.value_or("")), "2", room.Hash.value_or(""));
    // 11 is the number of `PlayerLoading`, as the "dropped command 11" log of a later test shows.
    ASSERT_TRUE(RunUntil([&] { return guestInGame.Got(11); }));
  }
  void EnterLoading() {
    // The closure gets its own copy of the answer, so it does not depend on `start` staying
    // unchanged during the transition.
    const ResponseMultiquestStart answer = start;
    Screens()->MoveScreen<LudraScreenPresenter>(ScreenName::MultiLoadingScreen,
                                                {.dispose = true, .sendParam = [answer](LudraScreenPresenter* p) {
                                                   auto* model = dynamic_cast<MultiLoadingScreenModel*>(p->Model());
                                                   // Marks the normal entry, where packets are handled
                                                   // as the socket delivers them; the rejoin's entry
                                                   // collects them in the queue.
                                                   model->SetIsRetrun(false);
                                                   model->SetResponseMultiquestStart(answer);
                                                 }});
    // Both conditions are needed: the presenter can be current while the transition is still
    // running, and the checks that follow expect the entry to be over.
    ASSERT_TRUE(RunUntil([&] { return Loading() && !Screens()->IsScreenChanging(); }));
  }
  void ExpectTitleAfter(bool needLoading);
  // The progress values the server received from this player, in order of arrival. They show what
  // was sent, independently of what the bars display.
  std::vector<int32_t> Reports(const std::string& code) { return rooms->LoadingReports(room.RoomId.value_or(""), code); }
  static std::string LoadingParam(int32_t index, int32_t progress) {
    return R"({"indexNo":)" + std::to_string(index) + R"(,"progress":)" + std::to_string(progress) + "}";
  }
  // Makes a packet the way the server would send it, so a test can hand it to the screen directly
  // and choose the order and the moment itself.
  static MultiMessagePacket Packet(ServerCommand cmd, const std::string& param) {
    return MultiMessagePacket::Create("", "", static_cast<int32_t>(cmd), param);
  }

  std::shared_ptr<testserver::CoopRoomService> rooms;
  std::shared_ptr<Zel::ResourceControl::testing::FixtureLogic> logic;
  std::set<std::string> onServer;
  // Moves into the battle, recorded instead of carried out. An empty list is how the tests prove
  // that the client has not been taken in yet.
  std::vector<ResumeScreenMove> moves;
  MultiRoominfo room;
  ResponseMultiquestStart start;
  // `hostRoom` speaks for player "1" in the room only; in the loading tests the host's in-game
  // socket belongs to the client under test. The seats are members so that TearDown can close them
  // even when an assertion ends the test early.
  coop_testing::CoopTestSeat hostRoom, guestRoom, guestInGame;
};

// The flag 1 given here is expected back from the server's load end, in
// `MultiDataManager::IsTwice` at the end of the test.
TEST_F(CoopLoadingScreen, BothMembersLoadAndTheServersLoadEndTakesTheClientIntoTheBattle) {
  ASSERT_NO_FATAL_FAILURE(StartRoom(1));
  ASSERT_EQ(start.RoomPlayerInfoList.value_or(std::vector<RoomPlayerInfo>{}).size(), 2u) << "every seat's party";
  // The first list: two assets of 100 frames (1.67 s) each; the second list is empty (no
  // timelines among them).
  const std::vector<std::string> effects = InGameResourceListBuilder::GetUnitEffectResourceList();
  // The keys come from the battle's own list, because a made-up key would not be asked for by the
  // screen.
  ASSERT_GE(effects.size(), 2u);
  PublishAssets({effects[0], effects[1]}, 100);
  ASSERT_NO_FATAL_FAILURE(OpenGuestInGame());
  ASSERT_NO_FATAL_FAILURE(EnterLoading());
  ASSERT_TRUE(Loading()->IsEntered());
  EXPECT_TRUE(Slot(0)->gameObject()->activeSelf() && Slot(1)->gameObject()->activeSelf());
  EXPECT_FALSE(Slot(2)->gameObject()->activeSelf()) << "two players, two bars";
  EXPECT_EQ(Slot(0)->_playerNameText->text(), "1");

  // The first list runs from 0 to `FirstDownloadEndProgress` (50), so with two assets each one is
  // worth 25. Reports at 0 s and 1 s fall into the first asset (0, 0), those at 2 s and 3 s into
  // the second (25, 25), and the end at about 3.4 s sends 50.
  ASSERT_TRUE(RunUntil([&] { return !Reports("1").empty() && Reports("1").back() == 50; }));
  // The expected reports depend on this: two fetches side by side would both end at 1.67 s, and
  // the step at 25 would not last for two reports.
  ASSERT_EQ(logic->maxRunning, 1) << "the fixture fetches one asset at a time";
  // A report at once (0) and each second after: the first asset ends at 1.7 s (25 from then on),
  // the second at 3.4 s; the list's end is sent exactly.
  EXPECT_EQ(Reports("1"), (std::vector<int32_t>{0, 0, 25, 25, 50}));
  // 180 frames are 3 s, long enough for about three more reports if the once-a-second sending had
  // gone on after the list's end.
  world->Ticks(180);
  EXPECT_EQ(Reports("1").size(), 5u) << "nothing after the last list";
  // The server's echo of the own report comes over the socket in real time, which the ticks above
  // do not wait for.
  EXPECT_TRUE(RunUntil([&] { return std::abs(Slot(0)->BarWidth() - Slot(0)->FullWidth() / 2) < 0.01f; }))
      << "the server's echo of the own report";

  // The guest completes; the host never reaches 100 (no second list): the server counts it
  // done once silent for 10 s.
  LudraSoundManager::ClearRecordedSystemSe();
  guestInGame.Send(ClientCommand::Loading, R"({"progress":100})");
  // The guest's report has to travel through the server and back to the client before the mark
  // appears, so it is waited for.
  ASSERT_TRUE(RunUntil([&] { return Slot(1)->_completeObject->activeSelf(); }));
  EXPECT_FALSE(Slot(1)->_loadingImage->activeSelf());
  EXPECT_FALSE(LudraSoundManager::RecordedSystemSe().empty()) << "the completion sound";
  // Half a second of frames gives a load end sent too early the time to show up in `moves`.
  world->Ticks(30);
  EXPECT_TRUE(moves.empty()) << "the host is still loading";
  AdvanceClock(10);
  ASSERT_TRUE(RunUntil([&] { return !moves.empty(); }));
  EXPECT_TRUE(guestInGame.Got(12));
  EXPECT_TRUE(MultiDataManager::IsTwice());
  const ResumeScreenMove& move = moves.front();
  EXPECT_EQ(move.Screen, 1);
  EXPECT_EQ(move.LoadingType, 2);
  // `None` tells the normal entry from the rejoin, which moves with `ReturnMultiLoading`.
  EXPECT_EQ(move.Type, ReturnType::None);
  ASSERT_TRUE(move.MultiStartData);
  // The episode set in StartRoom has come through the room, the start answer and the model's start
  // record.
  EXPECT_EQ(move.MultiStartData->EpisodeId, 101);
  EXPECT_EQ(move.MultiStartData->RoomPlayerInfoList.size(), 2u);
  EXPECT_FALSE(WebSocketManager::Instance()->IsIngameSocketClosed()) << "the battle takes the socket over";
}

TEST_F(CoopLoadingScreen, APeerDroppingMidLoadIsShownAndTheOthersGoOn) {
  ASSERT_NO_FATAL_FAILURE(StartRoom(0));
  ASSERT_NO_FATAL_FAILURE(OpenGuestInGame());
  ASSERT_NO_FATAL_FAILURE(EnterLoading());
  guestInGame.Send(ClientCommand::Loading, R"({"progress":40})");
  ASSERT_TRUE(RunUntil([&] { return Slot(1)->BarWidth() > 0; }));
  EXPECT_NEAR(Slot(1)->BarWidth(), 0.4f * Slot(1)->FullWidth(), 0.01f);
  // The guest goes without a word to the server, as in a lost connection; the host learns of it
  // from the server's packet alone.
  guestInGame.socket->Close();
  ASSERT_TRUE(RunUntil([&] { return Slot(1)->_noReplyImage->activeSelf(); }));
  // Compared exactly, since a dropped member's bar is set to zero and not computed from a share.
  EXPECT_EQ(Slot(1)->BarWidth(), 0.0f);
  EXPECT_TRUE(moves.empty()) << "the client itself (no download list) is waited for 10 s";
  AdvanceClock(10);
  ASSERT_TRUE(RunUntil([&] { return !moves.empty(); }));
  // The counterpart of the first test: the flag 0 given to StartRoom has to arrive as false.
  EXPECT_FALSE(MultiDataManager::IsTwice());
  EXPECT_TRUE(rooms->IsLoadEnded(room.RoomId.value_or("")));
}

TEST_F(CoopLoadingScreen, PacketsFollowTheBarsAndSeatsWithoutASlotAreIgnored) {
  ASSERT_NO_FATAL_FAILURE(StartRoom(0));
  ASSERT_NO_FATAL_FAILURE(EnterLoading());
  MultiLoadingScreenPresenter* screen = Loading();
  // The server's own packets wait in the socket while the cases are applied by hand.
  WebSocketManager::Instance()->OverwriteInGameMessageCallback(nullptr);
  LudraSoundManager::ClearRecordedSystemSe();
  std::vector<std::string> seen;
  // The sink writes into a local vector, so it is taken out again below before the vector goes out
  // of scope.
  SeeLine::Sink() = [&seen](const std::string& line) { seen.push_back(line); };
  // The cases run in order on one screen and build on each other: the drop in the third still
  // shows the complete mark set by the second.
  struct Case {
    ServerCommand cmd;
    std::string param;
    int32_t slot;
    float barShare;  // of the full width
    bool complete, noReply;
  };
  for (const Case& c : std::vector<Case>{
           {ServerCommand::PlayerLoading, LoadingParam(1, 30), 1, 0.3f, false, false},
           {ServerCommand::PlayerLoading, LoadingParam(1, 100), 1, 1.0f, true, false},
           // A drop after completing: the no-reply mark beside the complete one.
           {ServerCommand::PlayerRetrieve, R"({"indexNo":1,"retrievePlayerCode":"2"})", 1, 0.0f, true, true},
           {ServerCommand::PlayerLoading, LoadingParam(0, 120), 0, 1.2f, true, false},
       }) {
    SCOPED_TRACE(c.param);
    screen->MessageProcess(Packet(c.cmd, c.param));
    MultiPlayerLoadingView* slot = Slot(c.slot);
    // A progress of 120 gives 1.2 times the full width: the view takes the server's figure as it
    // is, while the clamp to 0..100 applies to what the client sends.
    EXPECT_NEAR(slot->BarWidth(), c.barShare * slot->FullWidth(), 0.01f);
    EXPECT_EQ(slot->_completeObject->activeSelf(), c.complete);
    EXPECT_EQ(slot->_noReplyImage->activeSelf(), c.noReply);
  }
  SeeLine::Sink() = nullptr;
  EXPECT_EQ(seen, (std::vector<std::string>{"see: coop loading 1 30", "see: coop loading 1 100", "see: coop loading 0 120"}))
      << "each seat's reported progress";
  // The reports of 100 and 120 count; the 30 and the drop play nothing.
  EXPECT_EQ(LudraSoundManager::RecordedSystemSe().size(), 2u) << "once for each report of 100 or more";
  world->ClearLogs();
  // With four slots the positions 0 to 3 are valid, so 4 is the first one past the end and -1 the
  // one just below. Both have to leave the screen running.
  screen->MessageProcess(Packet(ServerCommand::PlayerLoading, LoadingParam(4, 50)));
  screen->MessageProcess(Packet(ServerCommand::PlayerRetrieve, R"({"indexNo":-1,"retrievePlayerCode":"9"})"));
  screen->MessageProcess(Packet(ServerCommand::PlayerLoading, "not json"));
  EXPECT_TRUE(world->LogContains("no slot for room position 4"));
  EXPECT_TRUE(world->LogContains("dropped command 11"));
  EXPECT_FALSE(world->LogContains("not json")) << "never the packet's text";
  EXPECT_TRUE(moves.empty());
}

TEST_F(CoopLoadingScreen, TheRejoinsEntryAppliesItsQueueNewestFirstAndLeavesOtherCommands) {
  ASSERT_NO_FATAL_FAILURE(StartRoom(0));
  MultiQuestPlayingInfo playing;
  playing.EpisodeId = 101;
  playing.QuestType = 21;
  playing.RoomPlayerInfoList = start.RoomPlayerInfoList;
  // The rejoin has opened the in-game socket already.
  WebSocketManager::Instance()->StartInGame([] {}, nullptr, [] {});
  ResumeScreenMove move;
  move.Screen = static_cast<int32_t>(ScreenName::MultiLoadingScreen);
  move.LoadingType = 1;
  move.MultiPlayingInfo = playing;
  // The move goes through the wrapped function, so it tests the co-op area's own entry: for this
  // screen it fills the model from the playing info and marks it as a return.
  QuestResumeManager::Ui().MoveScreen(move);
  ASSERT_TRUE(RunUntil([&] { return Loading() && !Screens()->IsScreenChanging(); }));
  MultiLoadingScreenPresenter* screen = Loading();
  ASSERT_TRUE(screen->LoadingModel()->IsReturn());
  EXPECT_TRUE(moves.empty()) << "the loading screen's own entry, not the battle side's move";
  // The server's first packets have to be worked off before the test queues its own, or the sizes
  // checked below would not hold.
  ASSERT_TRUE(RunUntil([&] { return screen->PacketQueue().empty(); })) << "the server's loading state, applied";

  // Queued in one frame: a need-loading, a progress and a load end.
  WebSocketManager::Instance()->OverwriteInGameMessageCallback(nullptr);
  // The accessor is read-only. The test writes to the queue directly because three packets sent
  // over a socket could be spread over several frames, and the order within one frame is the point
  // here.
  auto& queue = const_cast<std::vector<MultiMessagePacket>&>(screen->PacketQueue());
  queue.push_back(Packet(ServerCommand::PlayerNeedLoading, ""));
  queue.push_back(Packet(ServerCommand::PlayerLoading, LoadingParam(1, 40)));
  queue.push_back(Packet(ServerCommand::PlayerLoadEnd, R"({"twiceFlag":1})"));
  ASSERT_TRUE(RunUntil([&] { return !moves.empty(); }));
  // The walk starts at the end: the load end at index 2 is taken out and moves the client, and the
  // two older packets remain at 0 and 1. Oldest first, the need-loading would have led to the
  // title instead.
  ASSERT_EQ(screen->PacketQueue().size(), 2u) << "the load end first; the walk stops with the move";
  EXPECT_EQ(screen->PacketQueue()[0].Cmd, static_cast<int32_t>(ServerCommand::PlayerNeedLoading));
  EXPECT_EQ(moves.front().Type, ReturnType::ReturnMultiLoading);
  ASSERT_TRUE(moves.front().MultiStartData);
  EXPECT_EQ(moves.front().MultiStartData->EpisodeId, 101);
  EXPECT_TRUE(MultiDataManager::IsTwice());
}

// A closed socket, or the server's need-loading, opens one popup whose end leads to the title.
void CoopLoadingScreen::ExpectTitleAfter(bool needLoading) {
  ASSERT_NO_FATAL_FAILURE(StartRoom(0));
  ASSERT_NO_FATAL_FAILURE(EnterLoading());
  if (needLoading)
    Loading()->MessageProcess(Packet(ServerCommand::PlayerNeedLoading, ""));
  else
    WebSocketManager::Instance()->InGameHandler()->Close();
  Popups::LudraSimplePopup* popup = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    // Cleared on each poll, so a popup found in an earlier frame is not kept after it has gone.
    popup = nullptr;
    for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
      if (p->gameObject()->activeInHierarchy()) popup = p;
    return popup != nullptr;
  }));
  EXPECT_EQ(popup->TitleText(), "Connection lost");
  // In the need-loading case nobody else closes the socket, so this shows that the client does it.
  EXPECT_TRUE(RunUntil([] { return WebSocketManager::Instance()->IsIngameSocketClosed(); }));
  // Ten frames leave time for a second popup, should the socket's close open one of its own.
  world->Ticks(10);
  size_t open = 0;
  for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>()) open += p->gameObject()->activeInHierarchy() ? 1 : 0;
  EXPECT_EQ(open, 1u) << "one popup, the manual close clears the close callback";
  // Leaving for the title hangs on the popup's button, not on the close itself.
  EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
  ASSERT_TRUE(
      RunUntil([] { return Screens()->CurrentScreenName() == ScreenName::TitleScreen && !Screens()->IsScreenChanging(); }));
  EXPECT_TRUE(moves.empty());
}

TEST_F(CoopLoadingScreen, AClosedSocketLeadsToTheTitle) { ExpectTitleAfter(false); }

TEST_F(CoopLoadingScreen, ANeedLoadingClosesTheSocketAndLeadsToTheTitle) { ExpectTitleAfter(true); }

// ---- the server's start ----

class CoopServerStart : public CoopLoadingScreen {};

// Tests the server's rules through raw sockets and direct handler calls; the loading screen is not
// entered.
TEST_F(CoopServerStart, ALateGuestIsLeftBehindAfterTenSecondsAndOnlySeatsMayLoad) {
  json::object body{{"EpisodeId", 101}, {"QuestType", 21}};
  room = engine::json::FromJson<MultiRoominfo>(json::serialize(rooms->OpenRoom("1", body)));
  const std::string id = room.RoomId.value_or(""), uri = room.WsUri.value_or(""), hash = room.Hash.value_or("");
  hostRoom.Open(uri, "1", hash);
  ASSERT_TRUE(RunUntil([&] { return hostRoom.Got(3); }));
  rooms->Reserve(id, "2");
  guestRoom.Open(uri, "2", hash);
  ASSERT_TRUE(RunUntil([&] { return rooms->Seats(id).size() == 2; }));
  // The guest is seated but has not reported ready, so this start is held as pending.
  hostRoom.Send(ClientCommand::QuestStart, R"({"twiceFlag":0})");
  ASSERT_TRUE(RunUntil([&] { return rooms->IsStartPending(id); }));
  // 9 s and then 1 s: the start must not come before the limit and must come once the full 10 s
  // are reached.
  AdvanceClock(9);
  world->Ticks(30);
  EXPECT_FALSE(rooms->IsStarted(id)) << "the guest has 10 s to get ready";
  AdvanceClock(1);
  ASSERT_TRUE(RunUntil([&] { return rooms->IsStarted(id); }));
  EXPECT_EQ(rooms->Seats(id), std::vector<std::string>{"1"}) << "the late guest is retrieved";
  ASSERT_TRUE(RunUntil([&] { return guestRoom.Got(4); })) << "and told so";

  // The start answer: only with the room's hash, and not 10 minutes after the start.
  MultiDataManager::SetSelectedRoomInfo(room);
  // The code the server answers a start of player "1" with (0: accepted).
  auto startCode = [&](const std::string& withHash) {
    // The handler is given the test clock's time, so AdvanceClock also decides whether a start is
    // still accepted.
    testserver::ApiAnswer a = testserver::CallHandler(server, "/multiquest/start",
                                                      json::object{{"RoomId", id}, {"RoomHash", withHash}}, TestClock(), "1");
    return static_cast<int32_t>(a.info.at("Code").to_number<int64_t>());
  };
  EXPECT_EQ(startCode(hash), 0);
  EXPECT_EQ(startCode("ffffffffffffffffffffffffffffffff"), 3601);

  // The in-game socket takes only the room's players.
  coop_testing::CoopTestSeat stranger;
  // The hash is the right one, so the refusal can come only from the lost seat.
  stranger.Open(WebSocketManager::InGameUrl(uri), "2", hash);
  EXPECT_TRUE(RunUntil([&] { return stranger.Got(999) && stranger.socket->IsClosed; })) << "retrieved, so no seat";
  // The seat object is reused for player "1", the one member left in the room.
  guestInGame.Open(WebSocketManager::InGameUrl(uri), "1", hash);
  ASSERT_TRUE(RunUntil([&] { return guestInGame.Got(11); })) << "the opener hears where every seat stands";
  // The same call with the same hash was accepted above, so the 600 s are what turns it down.
  AdvanceClock(600);
  EXPECT_EQ(startCode(hash), 3601) << "ten minutes after the start";
}

TEST_F(CoopServerStart, ThePlayingQuestIsAnsweredUntilEveryOtherSeatHasLeft) {
  ASSERT_NO_FATAL_FAILURE(StartRoom(0));
  auto playing = [&](const std::string& code) {
    return testserver::CallHandler(server, "/multiquest/playingnew", json::object{}, TestClock(), code);
  };
  auto code = [](const testserver::ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); };
  testserver::ApiAnswer running = playing("1");
  EXPECT_EQ(code(running), 0);
  EXPECT_EQ(running.response.as_object().at("EpisodeId").to_number<int64_t>(), 101);
  EXPECT_EQ(running.response.as_object().at("RoomPlayerInfoList").as_array().size(), 2u);
  // A player without a room gets an empty answer, which the client can tell from a running quest
  // by the missing fields.
  EXPECT_TRUE(playing("7").response.as_object().empty()) << "a player without a room";
  testserver::CallHandler(server, "/multiquest/retire", json::object{{"RetireStatus", 1}}, TestClock(), "2");
  // The room had two seats, so one retirement leaves player "1" alone and ends the quest for them
  // too.
  EXPECT_EQ(code(playing("1")), 3602) << "the guest gave up its seat";
  EXPECT_TRUE(playing("2").response.as_object().empty()) << "nothing left for the one who retired";
}

TEST_F(CoopServerStart, TheFilteredListDropsTheKindsAndRanksItsSwitchesTurnOff) {
  // Episodes 101..103 of difficulty 1..3; 104 of a difficulty the server does not know.
  rooms->SetEpisodeDifficulty([](int64_t, int64_t episode) { return episode <= 103 ? episode - 100 : 0; });
  struct Room {
    int64_t questType, episode;
  };
  // The index in this list names the room in the expected results. Going by the cases below, 21 is
  // the daily kind, 22 the time kind and 51 the key release; 23 and 31 are the guerrilla and
  // marathon kinds, switched off together.
  const std::vector<Room> made{{21, 101}, {22, 102}, {23, 103}, {31, 104}, {51, 101}};
  // Kept for the whole test, so that the hosts stay connected while the lists are requested.
  std::vector<coop_testing::CoopTestSeat> hosts(made.size());
  std::map<std::string, size_t> byId;
  for (size_t i = 0; i < made.size(); ++i) {
    // The owners are "50" to "54", different from the client's "1", so their rooms belong in the
    // list of other players' rooms.
    const std::string owner = std::to_string(50 + i);
    json::object info = rooms->OpenRoom(owner, json::object{{"EpisodeId", made[i].episode}, {"QuestType", made[i].questType}});
    const auto r = engine::json::FromJson<MultiRoominfo>(json::serialize(info));
    byId[r.RoomId.value_or("")] = i;
    hosts[i].Open(r.WsUri.value_or(""), owner, r.Hash.value_or(""));
    const std::string id = r.RoomId.value_or("");
    ASSERT_TRUE(RunUntil([&] { return rooms->Seats(id).size() == 1; }));
  }
  auto listed = [&](const MultiFilterSaveData& filter) {
    std::optional<ResponseMultiRoomlist> got;
    EXPECT_TRUE(Run(MultiApi::RequestMultiRoomlistWithFilterEnumerator(
        false, MultiApi::kNoPassword, filter, [&](const std::optional<ResponseMultiRoomlist>& r) { got = r; })));
    std::vector<size_t> rooms;
    // A missing answer gives an empty result, which matches none of the cases and so fails the
    // comparison.
    if (got && got->OthersRoomList)
      for (const auto& r : *got->OthersRoomList) rooms.push_back(byId.at(r.RoomId.value_or("")));
    // Sorted because the cases check which rooms are listed, not in what order.
    std::sort(rooms.begin(), rooms.end());
    return rooms;
  };
  struct Case {
    const char* what;
    std::function<void(MultiFilterSaveData&)> set;
    std::vector<size_t> expected;
  };
  for (const Case& c : std::vector<Case>{
           {"every switch on", [](MultiFilterSaveData&) {}, {0, 1, 2, 3, 4}},
           {"no daily", [](MultiFilterSaveData& f) { f.IsDailyQuestChecked = false; }, {1, 2, 3, 4}},
           {"no time, no key release",
            [](MultiFilterSaveData& f) {
              f.IsTimeQuestChecked = false;
              f.IsReleaseQuestChecked = false;
            },
            {0, 2, 3}},
           {"no guerrilla, no marathon",
            [](MultiFilterSaveData& f) {
              f.IsGuerrillaQuestChecked = false;
              f.IsMarathonQuestChecked = false;
            },
            {0, 1, 4}},
           // Difficulty 1 is the daily and the key release room; the unknown one stays.
           {"no beginner", [](MultiFilterSaveData& f) { f.IsDifficultyBeginnerChecked = false; }, {1, 2, 3}},
           {"only beginner",
            [](MultiFilterSaveData& f) {
              // Switches off the other five ranks: rooms 1 and 2 (difficulty 2 and 3) go, rooms 0
              // and 4 (difficulty 1) stay, and so does room 3, whose difficulty 0 belongs to no
              // switch.
              f.IsDifficultyIntermediateChecked = f.IsDifficultyAdvancedChecked = f.IsDifficultySuperChecked = false;
              f.IsDifficultyHellChecked = f.IsDifficultyImmortalChecked = false;
            },
            {0, 3, 4}},
       }) {
    SCOPED_TRACE(c.what);
    // A new filter for each case, so a switch turned off in one does not carry over to the next.
    // Its defaults have the switches on, as the first case shows by listing all five rooms.
    MultiFilterSaveData filter;
    c.set(filter);
    EXPECT_EQ(listed(filter), c.expected);
  }
}

}  // namespace
}  // namespace Ludra
