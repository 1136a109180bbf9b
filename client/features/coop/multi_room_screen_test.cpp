// The co-op room against the loopback server's co-op rooms: the client under test as host or
// guest, the other seat played by the test through a raw room socket of its own. Plates follow
// joins and leaves, Start opens from two players, the start writes the resume record and leads
// to the loading screen, abandons and leaves lead back; the server refuses wrong hashes, a fifth
// seat and joins it cannot seat.
#include "client/features/coop/multi_room_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/in_game_save.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/coop/coop_install.h"
#include "client/battle/multi/multi_data_manager.h"
#include "client/features/coop/multi_lobby_screen.h"
#include "client/features/coop/multi_player_unit_info_popup.h"
#include "client/features/coop/testing/coop_test_master.h"
#include "client/features/coop/testing/coop_test_seat.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/protocol/clients/multi_api.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/see_line.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "client/ui/framework/widgets/ui_helpers.h"
#include "client/net/websocket/web_socket_client.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "testserver/coop_answers.h"
#include "testserver/handler_call.h"
#include "testserver/loopback_server.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

namespace json = boost::json;
using Plate = MultiPlayerInfoPlate::PlayerType;

// Stand-ins for the screens the room leads to: only their models.
class RoomTestLoadingPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::MultiLoadingScreen; }
  // The real loading model is used here, so a test can read what the room handed over
  // (`StartResponse`, `IsReturn`) after the move without running the loading screen itself.
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<MultiLoadingScreenModel>(); }
};
class RoomTestExtraTopPresenter : public LudraScreenPresenter {
 public:
  // Declares no model of its own, because the tests only ask whether this screen became the
  // current one.
  ScreenName GetScreenName() const override { return ScreenName::ExtraQuestTopScreen; }
};

// Runs the client in `world` against the room service in `rooms`. The client is player "1"
// throughout. `host` and `guest` are raw seats that the test drives by hand for the other side. A
// test enters through `EnterAsHost` or `JoinAsGuest`; both return null when the room screen was
// not reached, and both leave the room's record in `room`, from which the tests take its id,
// address and hash.
class CoopRoomScreen : public testing_support::ClientScenario {
 protected:
  void SetUp() override {
    ClientScenario::SetUp();
    rooms = testserver::CoopRoomService::Install(server, 7);
    MasterDataEnvironment::Reset();
    coop_testing::WriteCoopLobbyMaster();
    LudraLocalSaveManager::LoadLocalData();
    LudraLocalInGameSaveManager::LoadLocalData();
    // A default filter replaces whatever the load above read, so the lobby list that `JoinAsGuest`
    // taps does not depend on an earlier save.
    LudraLocalSaveManager::LocalData().MultiFilterSaveData = MultiFilterSaveData{};
    // Has to equal the `PartyNo` of the party built below; otherwise the selected number names a
    // party the player does not have.
    LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo = 2;
    // Holds just the two texts that the plate checks compare: the format turns player 1 into "1P",
    // and an unfilled plate reads "Empty".
    Localization::LoadTable("Japanese", "Key,Japanese\nMultiRoomPlayerIndexFormat,{0}P\nMultiRoomEmptySlotText,Empty\n");
    auto& p = DataManager::MutablePlayerData();
    for (int32_t id : {77, 78}) {
      UnitInfo unit;
      unit.UnitId = id;
      // Gives unit 77 level 40 and unit 78 level 41. `RoomBody` sends level 30 for unit 77, so a
      // level read from the player's own data cannot be mistaken for one read from the room.
      unit.Level = id - 37;
      p.UnitList.push_back(unit);
    }
    PartyInfo party;
    party.PartyNo = 2;
    PartySlotInfo leader, second;
    leader.UnitId = 77;
    second.UnitId = 78;
    party.PartySlotInfoList = std::vector<PartySlotInfo>{leader, second};
    p.PartyList = {party};
    Popups::RegisterCommonPopupTemplates();
    InstallCoop();
    // Every seat list, plate and request body that names the client under test expects this code,
    // so the raw seats must use others ("9", "2" and so on).
    WebSocketServices::PlayerCode() = [] { return std::string("1"); };
    RegisterStandIn<RoomTestLoadingPresenter>(ScreenName::MultiLoadingScreen);
    RegisterStandIn<RoomTestExtraTopPresenter>(ScreenName::ExtraQuestTopScreen);
    world->Tick();
  }
  // Registers a template under the screen's own name that builds a bare root carrying presenter
  // `P`, which lets the transition manager move to that screen as to any other.
  template <class P>
  static void RegisterStandIn(ScreenName screen) {
    const std::string name(ScreenNameText(screen));
    // The factory copies `name` because it runs when the screen is instantiated, after this
    // function has returned.
    engine::Templates::Register(name, [name] {
      LudraScreenView* view = nullptr;
      return BuildScreenTemplateRoot<P>(name, view);
    });
  }
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  // The raw seats drop their sockets first, while the rest of the scenario still stands, and the
  // base tears down last. The player code and player data are process-wide, so they are put back
  // here to keep player "1" out of the next test.
  void TearDown() override {
    for (auto* seat : {&host, &guest}) seat->socket.reset();
    WebSocketServices::PlayerCode() = [] { return std::string(); };
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
    ClientScenario::TearDown();
  }

  static QuestStageStorageModel& Storage() { return QuestStageStorageModel::Instance(); }
  static LudraTransitionScreenManager* Screens() { return LudraTransitionScreenManager::Instance(); }
  // Both conditions are needed: the name alone could match while the transition is still running,
  // and a test would then tap a screen that is not ready. Gives false when `RunUntil` gives up.
  bool ShowsScreen(ScreenName screen) {
    return RunUntil([screen] { return Screens()->CurrentScreenName() == screen && !Screens()->IsScreenChanging(); });
  }
  // Null when the current screen is not the co-op room.
  MultiRoomScreenPresenter* Room() { return dynamic_cast<MultiRoomScreenPresenter*>(Screens()->CurrentScreen()); }
  static std::vector<Plate> PlateTypes(MultiRoomScreenPresenter* room) {
    std::vector<Plate> types;
    for (auto& plate : room->View()->_playerInfoPlateList) types.push_back(plate->Type());
    return types;
  }
  // Counts the players the client believes are in the room. `rooms->Seats(id)` is the server's
  // side of the same question, and the two agree only once the packets have arrived.
  static size_t Seated() { return MultiDataManager::Instance()->MultiRoomPlayerInfoList().size(); }
  // The password decides the flag: "" gives `UsePassword` 0, while "0427" gives 1. The party holds
  // one unit, so a host opened with this body has no second unit to show.
  static json::object RoomBody(const std::string& password = "") {
    return json::object{
        {"EpisodeId", 101},     {"QuestType", 21},
        {"Comment1", 2},        {"UsePassword", password.empty() ? 0 : 1},
        {"Password", password}, {"PartySlotInfoList", json::array{json::object{{"UnitId", 77}, {"UnitLevel", 30}}}}};
  }

  // The client makes a room through the API and enters it as host.
  MultiRoomScreenPresenter* EnterAsHost() {
    // The view chooses its buttons by role from this storage, so the co-op flag and the host part
    // are set before the move below builds the screen.
    Storage().SetIsMulti(true);
    Storage().SetMultiPlayerType(MultiPlayerType::Host);
    std::optional<ResponseMultiMakeroom> made;
    EXPECT_TRUE(Run(MultiApi::RequestMultiMakeroomEnumerator(
        21, 101, 2, [&](const ResponseMultiMakeroom& r) { made = r; }, [](int32_t) {}, 1, 0, 0, MultiApi::kNoPassword)));
    // The failure callback discards its code, so a refused request shows only as `made` staying
    // empty.
    if (!made || !made->RoomInfo) return nullptr;
    room = *made->RoomInfo;
    MultiDataManager::SetSelectedRoomInfo(room);
    MultiDataManager::WebSocketUri() = made->WsUri.value_or("");
    Storage().SetMultiRoominfo(room);
    const std::string uri = made->WsUri.value_or("");
    // `sendParam` receives the new presenter, and the address and leader go into its model there.
    // The address is captured by copy, so the callback does not lean on this function's locals.
    // Unit 77 is the first slot of party 2 from `SetUp`.
    Screens()->MoveScreen<LudraScreenPresenter>(ScreenName::MultiRoomScreen,
                                                {.dispose = true, .sendParam = [uri](LudraScreenPresenter* p) {
                                                   if (auto* m = dynamic_cast<MultiRoomScreenModel*>(p->Model())) {
                                                     m->SetWsUri(uri);
                                                     m->SetCurrentPartyLeaderUnitId(77);
                                                   }
                                                 }});
    if (!ShowsScreen(ScreenName::MultiRoomScreen)) return nullptr;
    // The client learns of its own seat from a join packet, so the count may still be 0 when the
    // screen appears. The result is not checked here: a seat that never arrives surfaces in the
    // caller's expectations.
    RunUntil([] { return Seated() == 1; });
    return Room();
  }

  // A room of player "9" (opened by the test's seat), which the client joins from the lobby.
  MultiRoomScreenPresenter* JoinAsGuest() {
    // Opening a room only creates its record. Player "9" takes a seat when the socket below opens,
    // and the wait for packet 3, the join, proves that it did before the lobby is shown.
    json::object info = rooms->OpenRoom("9", RoomBody());
    room = engine::json::FromJson<MultiRoominfo>(json::serialize(info));
    host.Open(room.WsUri.value_or(""), "9", room.Hash.value_or(""));
    if (!RunUntil([&] { return host.Got(3); })) return nullptr;
    Storage().SetIsMulti(true);
    Storage().SetMultiPlayerType(MultiPlayerType::Guest);
    Screens()->MoveScreen(ScreenName::MultiLobbyScreen, {.dispose = true});
    MultiLobbyScreenPresenter* lobby = nullptr;
    // The current screen is looked up again on each pass, because it changes during the transition
    // and the cast gives null until the lobby is there. The list fills from a server answer, hence
    // the wait for a first cell.
    RunUntil([&] {
      lobby = dynamic_cast<MultiLobbyScreenPresenter*>(Screens()->CurrentScreen());
      return lobby && !Screens()->IsScreenChanging() && !lobby->View()->ScrollView->ShownCells().empty();
    });
    if (!lobby) return nullptr;
    // Takes the first listed cell as the room opened above and enters by the same button a player
    // would use.
    EXPECT_TRUE(engine::testing::Tap(lobby->View()->ScrollView->ShownCells()[0]->_cellButton));
    if (!ShowsScreen(ScreenName::MultiRoomScreen)) return nullptr;
    // Two players: "9", who opened the room, and the client.
    RunUntil([] { return Seated() == 2; });
    return Room();
  }

  std::shared_ptr<testserver::CoopRoomService> rooms;
  MultiRoominfo room;
  coop_testing::CoopTestSeat host, guest;
};

// The run's see-log lines of the co-op screens, kept while it lives.
struct CoopRoomSeeLines {
  // The sink keeps a pointer to this object, so the object must stay where it was built, and the
  // destructor clears the sink before `lines` goes. `rfind` with position 0 tests only the start
  // of the line.
  CoopRoomSeeLines() {
    SeeLine::Sink() = [this](const std::string& line) {
      if (line.rfind("see: coop ", 0) == 0) lines.push_back(line);
    };
  }
  ~CoopRoomSeeLines() { SeeLine::Sink() = nullptr; }
  std::vector<std::string> lines;
};

TEST_F(CoopRoomScreen, AHostSeesAGuestJoinThenStartsAndHandsTheStartToTheLoadingScreen) {
  // Built before the room is entered, since the first line expected further down is the one
  // written on entering.
  CoopRoomSeeLines see;
  MultiRoomScreenPresenter* screen = EnterAsHost();
  ASSERT_NE(screen, nullptr);
  const std::string id = room.RoomId.value_or("");
  EXPECT_EQ(rooms->Seats(id), std::vector<std::string>{"1"});
  // The plate's type and its text are both awaited, so the checks after this do not read a plate
  // that is only half updated. They also report the failure if the wait runs out.
  RunUntil([&] {
    return PlateTypes(screen)[1] == Plate::Empty && screen->View()->_playerInfoPlateList[1]->_playerNameText->text() == "Empty";
  });
  EXPECT_EQ(PlateTypes(screen), (std::vector<Plate>{Plate::Leader, Plate::Empty, Plate::Empty, Plate::Empty}));
  EXPECT_FALSE(screen->View()->StartButton->interactable()) << "one player cannot start";
  EXPECT_EQ(screen->View()->_questTitleText->text(), "Daily A");

  // The server seats only players it holds a reservation for. The lobby's join check normally
  // makes one; a raw seat skips the lobby, so the test reserves by hand.
  rooms->Reserve(id, "2");
  guest.Open(room.WsUri.value_or(""), "2", room.Hash.value_or(""));
  ASSERT_TRUE(RunUntil([] { return Seated() == 2; }));
  // With two players each fills two plates: the leaders come first, then the second units in the
  // same order. Plate 2 therefore belongs to player "1" and plate 3 to player "2", as the codes
  // below confirm.
  EXPECT_EQ(PlateTypes(screen), (std::vector<Plate>{Plate::Leader, Plate::Leader, Plate::Sub, Plate::Sub}));
  EXPECT_EQ(screen->View()->_playerInfoPlateList[2]->PlayerCode(), "1");
  EXPECT_EQ(screen->View()->_playerInfoPlateList[2]->IconUnitId(), 0) << "the host brought no second unit";
  EXPECT_EQ(screen->View()->_playerInfoPlateList[3]->PlayerCode(), "2");
  EXPECT_TRUE(screen->View()->StartButton->interactable());
  ASSERT_TRUE(RunUntil([&] { return guest.Commands().size() >= 2; }));
  EXPECT_EQ(guest.Commands(), (std::vector<int32_t>{3, 3})) << "one join per seated player, itself included";
  // The guest's stamp comes back to every seat; the host's room tells it by seat and number.
  guest.Send(ClientCommand::Icon, R"({"iconNo":4})");
  // Seat 1 is the guest, the second to join, and 4 is the number it sent. Counting to exactly one
  // also catches a stamp that is told twice.
  ASSERT_TRUE(RunUntil([&] { return std::count(see.lines.begin(), see.lines.end(), "see: coop stamp 1 4") == 1; }));

  // The server holds a start back until the guests have said they are ready, so this goes out
  // before the host's tap. The HTTP answer is prepared before the tap for the same reason: the tap
  // sets the request going.
  guest.Send(ClientCommand::ReadyToStart);
  Answer("/multiquest/start", R"({"EpisodeId":101,"QuestType":21})");
  EXPECT_TRUE(engine::testing::Tap(screen->View()->StartButton));
  EXPECT_TRUE(screen->IsQuestStart());
  ASSERT_TRUE(ShowsScreen(ScreenName::MultiLoadingScreen));
  auto* loading = dynamic_cast<LudraScreenPresenter*>(Screens()->CurrentScreen());
  auto* model = dynamic_cast<MultiLoadingScreenModel*>(loading->Model());
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->IsReturn());
  ASSERT_TRUE(model->StartResponse());
  EXPECT_EQ(model->StartResponse()->EpisodeId, 101);
  EXPECT_TRUE(rooms->IsStarted(id));
  // The guest's seat reads its own socket: the start reaches it on its own time, not with the host's.
  EXPECT_TRUE(RunUntil([&] { return guest.Got(8) && guest.Got(6); }));
  auto body = Bodies("/multiquest/start");
  ASSERT_EQ(body.size(), 1u);
  // The fallback "?" makes a missing hash fail the check. An empty fallback would be found in any
  // body and pass.
  EXPECT_NE(body[0].find(room.Hash.value_or("?")), std::string::npos);
  // The battle reads who owns the room from the record written at the start.
  LudraLocalInGameSaveManager::LoadLocalData();
  // Loading again just before this makes the checks read what was stored at the start, not values
  // still held in memory.
  const InGameReturnSaveData& saved = LudraLocalInGameSaveManager::LocalData().InGameReturnSaveData;
  ASSERT_TRUE(saved.ReturnData && saved.ReturnPersonalData);
  EXPECT_EQ(saved.ReturnData->RoomId, id);
  EXPECT_EQ(saved.ReturnData->Mode, 2);
  EXPECT_TRUE(saved.ReturnPersonalData->IsHost);
  EXPECT_TRUE(WebSocketManager::Instance()->IsRoomSocketClosed());

  // The see-log: the room and the host's part, the seats as they changed, the start; never the
  // room's hash.
  std::vector<std::string> kinds;
  for (const std::string& line : see.lines) {
    EXPECT_EQ(line.find(room.Hash.value_or("?")), std::string::npos) << line;
    // "see: coop " is 10 characters long, so the search from 10 finds the space after the kind:
    // "see: coop stamp 1 4" becomes "see: coop stamp". Loading lines are left out because how many
    // there are is not at issue here.
    if (line.rfind("see: coop loading ", 0) != 0) kinds.push_back(line.substr(0, line.find(' ', 10)));
  }
  ASSERT_FALSE(see.lines.empty());
  EXPECT_EQ(see.lines.front(), "see: coop room " + id + " host");
  EXPECT_EQ(kinds, (std::vector<std::string>{"see: coop room", "see: coop seats", "see: coop seats", "see: coop stamp",
                                             "see: coop start"}));
  // Compares only the beginning of the line, the number of players and the opening quote, which
  // leaves the rest of the text free.
  EXPECT_EQ(see.lines[1].rfind("see: coop seats 1 \"", 0), 0u) << see.lines[1];
  EXPECT_EQ(see.lines[2].rfind("see: coop seats 2 \"", 0), 0u) << see.lines[2];
  EXPECT_EQ(see.lines[4], "see: coop start " + id);
}

TEST_F(CoopRoomScreen, AGuestFromTheLobbyStartsWhenTheHostDoes) {
  MultiRoomScreenPresenter* screen = JoinAsGuest();
  ASSERT_NE(screen, nullptr);
  // Seats are listed in the order of joining, so the room's maker comes before the client.
  EXPECT_EQ(rooms->Seats(room.RoomId.value_or("")), (std::vector<std::string>{"9", "1"}));
  EXPECT_FALSE(screen->View()->StartButton->gameObject()->activeSelf()) << "a guest has no Start";
  EXPECT_EQ(PlateTypes(screen), (std::vector<Plate>{Plate::Leader, Plate::Leader, Plate::Sub, Plate::Sub}));
  // Must be in place before the host's command, because the client's own start request follows
  // from it.
  Answer("/multiquest/start", R"({"EpisodeId":101,"QuestType":21})");
  // The guest's ReadyToStart lets the host's start through.
  host.Send(ClientCommand::QuestStart, R"({"twiceFlag":0})");
  ASSERT_TRUE(ShowsScreen(ScreenName::MultiLoadingScreen));
  LudraLocalInGameSaveManager::LoadLocalData();
  const InGameReturnSaveData& saved = LudraLocalInGameSaveManager::LocalData().InGameReturnSaveData;
  ASSERT_TRUE(saved.ReturnPersonalData);
  EXPECT_FALSE(saved.ReturnPersonalData->IsHost);
}

TEST_F(CoopRoomScreen, AGuestLeavesOnceTheServerConfirmsAndEveryoneSeesTheSeatsRenumbered) {
  MultiRoomScreenPresenter* screen = JoinAsGuest();
  ASSERT_NE(screen, nullptr);
  screen->OnBackScreen();
  ASSERT_TRUE(ShowsScreen(ScreenName::MultiLobbyScreen));
  EXPECT_EQ(rooms->Seats(room.RoomId.value_or("")), std::vector<std::string>{"9"});
  // Packet 4 is the leave: the seat that stays behind is told of the departure, and the server
  // keeps the room open for it.
  EXPECT_TRUE(host.Got(4));
  // A guest leaves without being asked, so no common popup may be up. A host is asked first, which
  // another test covers.
  EXPECT_FALSE(
      LudraModalManager::Instance()->IsActiveModalFromModalType(static_cast<int32_t>(Zel::UI::Popup::ModalType::Common)));
}

TEST_F(CoopRoomScreen, AGuestAppliesTheRoomPacketsOfOneFrameInTheirArrivalOrder) {
  MultiRoomScreenPresenter* screen = JoinAsGuest();
  ASSERT_NE(screen, nullptr);
  // Player "3" exists only in these two packets; the server never hears of it. Seat 2 is the next
  // free one after the host at 0 and the client at 1.
  MultiPlayerJoinParam join;
  join.indexNo = 2;
  join.playerData.PlayerCode = "3";
  MultiPlayerRetrieveParam leave;
  leave.indexNo = 2;
  leave.retrievePlayerCode = "3";
  const MultiMessagePacket joined = MultiMessagePacket::Create("", "", 3, MultiMessageParamBase::ToJson(join));
  const MultiMessagePacket left = MultiMessagePacket::Create("", "", 4, MultiMessageParamBase::ToJson(leave));
  // Handing both packets to the presenter directly, with no tick between them, is what puts them
  // in the same frame. Sent through a socket they could arrive in different frames, and the order
  // would go untested.
  screen->CatchPacket(&joined);
  screen->CatchPacket(&left);
  world->Tick();
  // The leave after the join: back to two players (the other way round would keep the third).
  EXPECT_EQ(Seated(), 2u);
  // The frame that applied the packets must also have emptied the queue, or the same join and
  // leave would be applied again in the next one.
  EXPECT_TRUE(screen->PendingPackets().empty());
  EXPECT_EQ(PlateTypes(screen), (std::vector<Plate>{Plate::Leader, Plate::Leader, Plate::Sub, Plate::Sub}));
}

TEST_F(CoopRoomScreen, AHostsDepartureAbandonsTheRoomAndTheGuestGoesBackToTheLobby) {
  MultiRoomScreenPresenter* screen = JoinAsGuest();
  ASSERT_NE(screen, nullptr);
  host.Send(ClientCommand::Retrieve);
  auto* popup = Zel::UI::testing::WaitActivePopup<Popups::LudraSimplePopup>(*world);
  ASSERT_NE(popup, nullptr);
  // Unlike a guest's departure, the host's ends the room on the server as well, so nobody is left
  // to wait in it.
  EXPECT_FALSE(rooms->IsOpen(room.RoomId.value_or("")));
  EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
  EXPECT_TRUE(ShowsScreen(ScreenName::MultiLobbyScreen));
}

TEST_F(CoopRoomScreen, AHostWhoLeavesIsAskedFirstAndTheAbandonTakesItBack) {
  MultiRoomScreenPresenter* screen = EnterAsHost();
  ASSERT_NE(screen, nullptr);
  screen->OnBackScreen();
  auto* ask = Zel::UI::testing::WaitActivePopup<Popups::LudraSimplePopup>(*world);
  ASSERT_NE(ask, nullptr);
  EXPECT_TRUE(engine::testing::Tap(ask->_okButton));
  EXPECT_TRUE(ShowsScreen(ScreenName::ExtraQuestTopScreen));
  // Checked without a wait: by the time the screen has changed, the server must already have
  // closed the room.
  EXPECT_FALSE(rooms->IsOpen(room.RoomId.value_or("")));
}

TEST_F(CoopRoomScreen, AGuildHostInvitesTheMembersOnceAndIsToldTheOutcome) {
  struct Case {
    const char* what;
    int32_t code;  // 0: the request succeeds
    const char* title;
    const char* text;
  };
  // Code 6907 is the presenter's `GuildGoneCode` and has its own popup text. Code 6901 checks that
  // a different refusal does not borrow that text.
  const Case cases[] = {
      {"sent", 0, "GuildMultiInviteChatPopupTitle", "GuildMultiInviteChatPopupDescription"},
      {"guild gone", 6907, "GuildErrorPopupTitle", "GuildNotJoinPlayerErrorPopupDescriptionByGuildDeleteOrGuildBanish"},
      {"another refusal", 6901, "", ""},
  };
  LegionInfo guild;
  guild.LegionId = 5;
  // Set before the room is entered, because the view decides whether to show the button when it is
  // initialised.
  DataManager::MutablePlayerData().PlayerInfo.LegionInfo = guild;
  MultiRoomScreenPresenter* screen = EnterAsHost();
  ASSERT_NE(screen, nullptr);
  LudraButton* button = screen->View()->_requestToJoinGuildMemberButton.get();
  ASSERT_TRUE(button->gameObject()->activeSelf()) << "a host in a guild sees the button";
  for (const Case& c : cases) {
    // The button stays off after an invitation; the test turns it on to try the next answer.
    button->SetInteractable(true);
    if (c.code == 0)
      Answer("/legion/chat/requestmultiquest", "{}");
    else
      AnswerCode("/legion/chat/requestmultiquest", 3, c.code);
    // Recorded bodies pile up over the three cases, so each case compares with the count before
    // its own tap: 0 to 1, 1 to 2, 2 to 3.
    const size_t sent = Bodies("/legion/chat/requestmultiquest").size();
    EXPECT_TRUE(engine::testing::Tap(button));
    // Read straight after the tap, before any answer is processed: the button goes off with the
    // request itself, which is what keeps a second tap from sending another invitation.
    EXPECT_FALSE(button->interactable()) << c.what;
    // Held as a `Ref`, not a raw pointer, because the loop's last line waits for it to turn null.
    // Without that wait the next case could find this popup, still closing, and compare the wrong
    // texts.
    engine::Ref<Popups::LudraSimplePopup> popup = Zel::UI::testing::WaitActivePopup<Popups::LudraSimplePopup>(*world);
    ASSERT_TRUE(popup) << c.what;
    EXPECT_EQ(popup->TitleText(), Localization::Get(c.title)) << c.what;
    EXPECT_EQ(popup->Text(), Localization::Get(c.text)) << c.what;
    const auto bodies = Bodies("/legion/chat/requestmultiquest");
    ASSERT_EQ(bodies.size(), sent + 1) << c.what;
    EXPECT_EQ(json::parse(bodies.back()).as_object().at("RoomId").as_string(), room.RoomId.value_or("?")) << c.what;
    EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
    ASSERT_TRUE(RunUntil([&] { return !popup; })) << c.what;
  }
}

TEST_F(CoopRoomScreen, TheGuildInvitationIsOnlyForAHostInAGuild) {
  {
    // The inner scope ends this pointer's life before `JoinAsGuest` replaces the screen it points
    // to. The guild is joined only after this block, so each half has just one reason for the
    // button to be hidden.
    MultiRoomScreenPresenter* screen = EnterAsHost();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->View()->_requestToJoinGuildMemberButton->gameObject()->activeSelf()) << "a host in no guild";
  }
  LegionInfo guild;
  guild.LegionId = 5;
  DataManager::MutablePlayerData().PlayerInfo.LegionInfo = guild;
  MultiRoomScreenPresenter* screen = JoinAsGuest();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->View()->_requestToJoinGuildMemberButton->gameObject()->activeSelf()) << "a guest in a guild";
}

TEST_F(CoopRoomScreen, AStartTheServerNeverSettlesEndsInTheSocketErrorPopup) {
  MultiRoomScreenPresenter* screen = EnterAsHost();
  ASSERT_NE(screen, nullptr);
  rooms->Reserve(room.RoomId.value_or(""), "2");
  guest.Open(room.WsUri.value_or(""), "2", room.Hash.value_or(""));
  ASSERT_TRUE(RunUntil([] { return Seated() == 2; }));
  // The guest never says it is ready, so the server holds the start back.
  EXPECT_TRUE(engine::testing::Tap(screen->View()->StartButton));
  // Seconds of clock, each with a moment of real time for the sockets' pings to be answered.
  auto seconds = [&](int n) {
    // One tick moves the clock a whole second at once, while the sockets run in real time. Without
    // the short sleep, thirty seconds of clock would pass before a ping could be answered, and the
    // socket could fail for a reason this test is not about.
    for (int i = 0; i < n; ++i) {
      world->Tick(1.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  // `StartedTimeoutSeconds` is 30, so 29 s is still within the wait, and two more seconds make 31
  // s, past the limit.
  seconds(29);
  EXPECT_FALSE(screen->IsSocketError()) << "29 s without a start";
  seconds(2);
  EXPECT_TRUE(screen->IsSocketError());
  auto* popup = Zel::UI::testing::WaitActivePopup<Popups::LudraSimplePopup>(*world);
  ASSERT_NE(popup, nullptr);
  // The error popup found above is up while no popup of the common type is, so it must have been
  // opened under another modal type.
  EXPECT_FALSE(
      LudraModalManager::Instance()->IsActiveModalFromModalType(static_cast<int32_t>(Zel::UI::Popup::ModalType::Common)));
  EXPECT_TRUE(RunUntil([] { return WebSocketManager::Instance()->IsRoomSocketClosed(); }));
}

// ---- a plate's icon opens the member's unit information ----

class CoopUnitInfoRoom : public CoopRoomScreen {
 protected:
  // The base has already written the lobby's master data, so it is reset and written again with
  // the flag on before any room is entered. The rest of the base set-up stays as it was.
  void SetUp() override {
    CoopRoomScreen::SetUp();
    MasterDataEnvironment::Reset();
    coop_testing::WriteCoopLobbyMaster(true);
  }
  // The icon is the first child under the plate's icon root, so the root is checked for children
  // first. A failed `ASSERT` leaves only this helper, not the calling test, which goes on to its
  // own checks.
  static void ClickIcon(MultiPlayerInfoPlate* plate) {
    engine::Transform* root = plate->_iconRoot.get();
    ASSERT_TRUE(root && root->childCount() > 0);
    auto* icon = root->GetChild(0)->gameObject()->GetComponent<CharacterIcon>();
    ASSERT_TRUE(icon && icon->iconButton);
    EXPECT_TRUE(engine::testing::Tap(icon->iconButton));
  }
};

TEST_F(CoopUnitInfoRoom, APlatesIconAsksTheServerOnceAndTheClosedPopupIsForgotten) {
  MultiRoomScreenPresenter* screen = EnterAsHost();
  ASSERT_NE(screen, nullptr);
  MultiPlayerInfoPlate* plate = screen->View()->_playerInfoPlateList[0].get();
  // The plate gets its unit from the join packet; tapping earlier could find no icon to press.
  ASSERT_TRUE(RunUntil([&] { return plate->IconUnitId() == 77; }));
  EXPECT_EQ(plate->PlayerCode(), "1");
  ClickIcon(plate);
  // A second tap there while the first is asked sends nothing more (whatever lies on top takes it).
  engine::InputSimulator::Tap(plate->_iconRoot->GetChild(0)->gameObject());
  // Waits until the popup is active, not merely present, so the next tap really meets an open
  // popup.
  ASSERT_TRUE(RunUntil([&] {
    return plate->CurrentOpenPopup() && plate->CurrentOpenPopup()->CurrentState() == Zel::UI::Popup::PopupState::Active;
  }));
  engine::InputSimulator::Tap(plate->_iconRoot->GetChild(0)->gameObject());  // nor one while the popup is open
  world->Tick();
  // Three taps so far and one request: neither the tap during the request nor the one over the
  // open popup may send another.
  const auto bodies = Bodies("/multiquest/playerinfo");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_NE(bodies[0].find("\"PlayerCode\":\"1\""), std::string::npos) << bodies[0];
  // A raw pointer, good only until the popup is closed below; after that the plate is asked again.
  MultiPlayerUnitInfoPopup* popup = plate->CurrentOpenPopup();
  ASSERT_TRUE(popup->PartyPartInfoData() && popup->PartyPartInfoData()->UnitInfo);
  EXPECT_EQ(popup->PartyPartInfoData()->UnitInfo->UnitId, 77);
  EXPECT_TRUE(popup->Model()->IsLeaderUnit);
  EXPECT_EQ(popup->View()->_statusTab->_characterNameText->text(), "Knight");

  plate->CloseCurrentOpenPopup();
  // The plate must have let go of the closed popup before the next tap, since it opens nothing
  // while it still holds one.
  EXPECT_TRUE(RunUntil([&] { return plate->CurrentOpenPopup() == nullptr; }));
  ClickIcon(plate);
  EXPECT_TRUE(RunUntil([&] { return plate->CurrentOpenPopup() != nullptr; })) << "a closed popup can be opened again";
  // The second opening asks the server again; the first answer is not kept for reuse.
  EXPECT_EQ(Bodies("/multiquest/playerinfo").size(), 2u);
}

TEST_F(CoopUnitInfoRoom, TheServerAnswersASeatedPlayersPartyAndNothingForAPlayerInNoRoom) {
  json::object body = RoomBody();
  // Replaces the one-unit party of `RoomBody`, so that both the order and the levels of two units
  // can be checked.
  body["PartySlotInfoList"] =
      json::array{json::object{{"UnitId", 77}, {"UnitLevel", 30}}, json::object{{"UnitId", 78}, {"UnitLevel", 12}}};
  room = engine::json::FromJson<MultiRoominfo>(json::serialize(rooms->OpenRoom("9", body)));
  // Shared with the last request of the test. The request that succeeds in between uses its own
  // callback, so this stays false unless one of the two refused requests is answered.
  bool answered = false;
  Run(MultiApi::MultiquestPlayerinfoEnumerator("9", [&](const ResponseMultiquestPlayerinfo&) { answered = true; }));
  EXPECT_FALSE(answered) << "not seated until its socket opens";
  host.Open(room.WsUri.value_or(""), "9", room.Hash.value_or(""));
  ASSERT_TRUE(RunUntil([&] { return host.Got(3); }));
  std::optional<ResponseMultiquestPlayerinfo> seated;
  ASSERT_TRUE(Run(MultiApi::MultiquestPlayerinfoEnumerator("9", [&](const ResponseMultiquestPlayerinfo& r) { seated = r; })));
  ASSERT_TRUE(seated && seated->PartyPartList);
  EXPECT_EQ(seated->PlayerName.value_or(""), "9") << "an unnamed player shows its code";
  ASSERT_EQ(seated->PartyPartList->size(), 2u);
  EXPECT_EQ((*seated->PartyPartList)[0].UnitInfo->UnitId, 77);
  // Levels 30 and 12 come from the body the room was opened with. The client's own units have 40
  // and 41, so the answer must come from the room's record.
  EXPECT_EQ((*seated->PartyPartList)[0].UnitInfo->Level, 30);
  EXPECT_EQ((*seated->PartyPartList)[1].UnitInfo->UnitId, 78);
  EXPECT_EQ((*seated->PartyPartList)[1].UnitInfo->Level, 12);
  Run(MultiApi::MultiquestPlayerinfoEnumerator("404", [&](const ResponseMultiquestPlayerinfo&) { answered = true; }));
  EXPECT_FALSE(answered) << "a player in no room";
}

// ---- the plates alone, fed packets ----

class CoopRoomView : public ::testing::Test {
 protected:
  // Builds the screen straight from its template, with no server, socket or transition. The plates
  // then change only through the packets that `Join` and the tests feed in.
  void SetUp() override {
    MasterDataEnvironment::Reset();
    coop_testing::WriteCoopLobbyMaster();
    Localization::LoadTable("Japanese", "Key,Japanese\nMultiRoomPlayerIndexFormat,{0}P\nMultiRoomEmptySlotText,Empty\n");
    RegisterMultiRoomScreenTemplate();
    engine::GameObject* made = engine::InstantiateTemplate(std::string(ScreenNameText(ScreenName::MultiRoomScreen)));
    presenter = made->GetComponent<MultiRoomScreenPresenter>();
    WebSocketServices::PlayerCode() = [] { return std::string("1"); };
  }
  void TearDown() override {
    WebSocketServices::PlayerCode() = [] { return std::string(); };
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  // Goes through `MessageProcess`, which applies a packet at once, unlike the guest's queue. Seats
  // count from 0, and the name is the code with a "P" in front.
  void Join(int32_t seat, const std::string& code) {
    MultiPlayerJoinParam join;
    join.indexNo = seat;
    join.playerData.PlayerCode = code;
    join.playerData.PlayerName = "P" + code;
    presenter->MessageProcess(MultiMessagePacket::Create("", "r", 3, MultiMessageParamBase::ToJson(join)));
  }
  engine::TestWorld world;
  MultiRoomScreenPresenter* presenter = nullptr;
};

// A seat's model stands under the seat's root, where the player's number and stamps look for
// its head.
TEST_F(CoopRoomView, ASeatsCharacterStandsInItsRootWhereItsHeadIsFound) {
  MultiRoomScreenView* view = presenter->View();
  ASSERT_NE(view, nullptr);
  for (size_t i = 0; i < MultiRoomScreenView::PositionCount; ++i) {
    engine::Transform* root = view->_character3dRootList[i].get();
    ASSERT_TRUE(root && view->_character3dList[i]);
    engine::GameObject* head = engine::GameObject::Create("EFF_Head", view->_character3dList[i]->transform());
    // The head is created under the character, not directly under the seat's root. The search from
    // the root therefore succeeds only if the character really stands inside that root.
    head->transform()->SetLocalPosition({0, 1.5f, 0});
    const engine::Vector3 at = view->GetHeadPosition(root);
    EXPECT_FLOAT_EQ(at.x, root->position().x) << "seat " << i;
    // The locator sits 1.5 above the root and the view adds 0.4, so a root at height 0 gives 1.9.
    EXPECT_FLOAT_EQ(at.y, root->position().y + 1.5f + 0.4f) << "seat " << i;
  }
  // Without a locator the view logs this and returns the origin, which could match a root that
  // happens to stand there. The log check rules that out.
  EXPECT_FALSE(world.LogContains("no head locator"));
}

TEST_F(CoopRoomView, FourPlatesFollowTheSeatedPlayersWithTheirNumbersAndColours) {
  struct Case {
    std::vector<Plate> types;
    std::vector<std::string> indexTexts;
    bool start;
  };
  // The leaders fill the first plates, and second units take what is left, in player order. Three
  // players leave one plate, which goes to player 1 ("1P"); four leave none. A player alone gets
  // no second plate: the others stay empty and keep their own numbers, and Start stays shut.
  const std::vector<Case> cases{
      {{Plate::Leader, Plate::Empty, Plate::Empty, Plate::Empty}, {"1P", "2P", "3P", "4P"}, false},
      {{Plate::Leader, Plate::Leader, Plate::Sub, Plate::Sub}, {"1P", "2P", "1P", "2P"}, true},
      {{Plate::Leader, Plate::Leader, Plate::Leader, Plate::Sub}, {"1P", "2P", "3P", "1P"}, true},
      {{Plate::Leader, Plate::Leader, Plate::Leader, Plate::Leader}, {"1P", "2P", "3P", "4P"}, true},
  };
  // Joins out of order still seat by number.
  const std::vector<std::pair<int32_t, std::string>> joins{{0, "1"}, {2, "3"}, {1, "2"}, {3, "4"}};
  std::vector<std::pair<int32_t, std::string>> seated;
  for (size_t n = 0; n < cases.size(); ++n) {
    // After the second pass seats 0 and 2 are taken and seat 1 is not, yet the plates must read 1P
    // and 2P: they count the players in seat order, not the raw seat numbers. Seat 1 then arrives
    // and moves player "3" from plate 1 to plate 2.
    Join(joins[n].first, joins[n].second);
    world.Tick();
    world.Tick();
    MultiRoomScreenView* view = presenter->View();
    std::vector<Plate> types;
    std::vector<std::string> texts;
    for (auto& plate : view->_playerInfoPlateList) {
      types.push_back(plate->Type());
      texts.push_back(plate->_playerIndexText->text());
    }
    if (n == 2) {  // seats 0, 1 and 2 after the join of seat 1 arrived last
      EXPECT_EQ(view->_playerInfoPlateList[1]->PlayerCode(), "2");
      EXPECT_EQ(view->_playerInfoPlateList[2]->PlayerCode(), "3");
    }
    EXPECT_EQ(types, cases[n].types) << n + 1 << " players";
    EXPECT_EQ(texts, cases[n].indexTexts) << n + 1 << " players";
    EXPECT_EQ(view->StartButton->interactable(), cases[n].start) << n + 1 << " players";
  }
  Join(0, "x");  // a fifth entry is not shown: the plates stay as they were
  world.Tick();
  world.Tick();
  EXPECT_EQ(presenter->View()->_playerInfoPlateList[0]->PlayerCode(), "1");
}

TEST_F(CoopRoomView, ASecondUnitPlateShowsItsOwnersColourDarkened) {
  Join(0, "1");
  Join(1, "2");
  world.Tick();
  world.Tick();
  // Player numbers start at 1 here, so seat 1 is player 2. With two players, plate 3 shows that
  // player's second unit and must carry the same colour at half strength in red, green and blue.
  const engine::Color player2 = UiColorHelper::GetPlayerColor(2);
  auto& plates = presenter->View()->_playerInfoPlateList;
  EXPECT_EQ(plates[1]->_playerIndexText->color(), player2);
  const engine::Color sub = plates[3]->_playerIndexText->color();
  EXPECT_FLOAT_EQ(sub.r, player2.r * 0.5f);
  EXPECT_FLOAT_EQ(sub.g, player2.g * 0.5f);
  EXPECT_FLOAT_EQ(sub.b, player2.b * 0.5f);
  EXPECT_EQ(plates[3]->_playerIndexText->text(), "2P");
}

TEST_F(CoopRoomView, ALeaveNamingNoSeatChangesNothingAndALeaveRenumbers) {
  Join(0, "1");
  Join(1, "2");
  Join(2, "3");
  MultiPlayerRetrieveParam leave;
  // Neither seat 7 nor code "9" is in the room, so all three players must remain.
  leave.indexNo = 7;
  leave.retrievePlayerCode = "9";
  presenter->MessageProcess(MultiMessagePacket::Create("", "r", 4, MultiMessageParamBase::ToJson(leave)));
  EXPECT_EQ(MultiDataManager::Instance()->MultiRoomPlayerInfoList().size(), 3u);
  leave.indexNo = 1;
  leave.retrievePlayerCode = "2";
  presenter->MessageProcess(MultiMessagePacket::Create("", "r", 4, MultiMessageParamBase::ToJson(leave)));
  const auto& list = MultiDataManager::Instance()->MultiRoomPlayerInfoList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].playerData.PlayerCode.value_or(""), "3");
  // Player "3" sat at 2 and moves up to 1, which keeps the seat numbers equal to the positions in
  // the list.
  EXPECT_EQ(list[1].indexNo, 1);
}

TEST_F(CoopRoomView, TheRoomsOwnCommentsAndPasswordAreShownInButtonOrder) {
  MultiRoominfo room;
  // Comment 0 takes no button, so the second comment moves up to the first button and the second
  // button stays hidden. Buttons follow the comments that are set, not the fields they came from.
  room.Comment1 = 0;
  room.Comment2 = 3;
  room.UsePassword = 1;
  room.RoomPassword = "0427";
  MultiRoomScreenView* view = presenter->View();
  view->SetRoomSettingInfo(room);
  EXPECT_TRUE(view->_settingButtons[0]->activeSelf());
  EXPECT_FALSE(view->_settingButtons[1]->activeSelf());
  EXPECT_EQ(view->_settingTexts[0]->text(), Localization::Get(MultiDefine::RoomCommentKey(static_cast<RoomComment>(3))));
  EXPECT_EQ(view->_passwordText->text(), "0427");
}

// ---- the server's refusals ----

class CoopServer : public CoopRoomScreen {};

TEST_F(CoopServer, TheServerRefusesAWrongHashAFifthSeatAndJoinsItCannotSeat) {
  json::object info = rooms->OpenRoom("9", RoomBody());
  room = engine::json::FromJson<MultiRoominfo>(json::serialize(info));
  const std::string id = room.RoomId.value_or(""), uri = room.WsUri.value_or("");
  EXPECT_EQ(uri, server.WebSocketBaseUrl() + "/coop/room/" + id);
  EXPECT_EQ(room.Hash.value_or("").size(), 32u);
  host.Open(uri, "9", room.Hash.value_or(""));
  ASSERT_TRUE(RunUntil([&] { return host.Got(3); }));

  // With a reservation in place, the hash is the only thing left for which the server can turn
  // this seat away.
  rooms->Reserve(id, "2");
  coop_testing::CoopTestSeat wrong;
  wrong.Open(uri, "2", "00000000000000000000000000000000");
  ASSERT_TRUE(RunUntil([&] { return wrong.Got(999) && wrong.socket->IsClosed; }));
  coop_testing::CoopTestSeat stranger;
  // The reverse of the seat before it: the hash is right, but nobody reserved a place for "5".
  stranger.Open(uri, "5", room.Hash.value_or(""));
  ASSERT_TRUE(RunUntil([&] { return stranger.Got(999); })) << "no reservation, no seat";

  std::vector<coop_testing::CoopTestSeat> seats(4);
  for (int i = 0; i < 4; ++i) {
    rooms->Reserve(id, std::to_string(20 + i));
    seats[i].Open(uri, std::to_string(20 + i), room.Hash.value_or(""));
    // The host already sits, so the first three bring the count to 2, 3 and 4. The last would need
    // 5, which never comes, so its wait ends on packet 7, the refusal.
    ASSERT_TRUE(RunUntil([&] { return rooms->Seats(id).size() == static_cast<size_t>(2 + i) || seats[i].Got(7); }));
  }
  EXPECT_EQ(rooms->Seats(id).size(), 4u);
  EXPECT_TRUE(RunUntil([&] { return seats[3].Got(7); })) << "a fifth player is refused";

  // The join check: full, started and gone.
  struct Case {
    std::string roomId;
    bool isError, isRoomMax;
  };
  auto check = [&](const std::string& roomId) {
    Case got{roomId, false, false};
    Run(MultiApi::RequestMultiJoinroomcheckEnumerator(
        2, roomId,
        [&](const std::optional<ResponseMultiJoinroomcheck>&, bool e, bool m) {
          got.isError = e;
          got.isRoomMax = m;
        },
        0, MultiApi::kNoPassword));
    return got;
  };
  Case full = check(id);
  // A full room sets both flags, while a room that does not exist sets only the error, so the
  // client can tell the two apart.
  EXPECT_TRUE(full.isError && full.isRoomMax);
  Case gone = check("404");
  EXPECT_TRUE(gone.isError && !gone.isRoomMax);
}

TEST_F(CoopServer, TheHostsGuildInvitationSeatsItsMembersOnly) {
  // Host "9" and player "31" share guild 5, "32" is in guild 7, and any other code has no guild.
  // Each refusal below rests on one of these.
  rooms->SetGuildOf([](const std::string& code) -> std::optional<int32_t> {
    if (code == "9" || code == "31") return 5;
    if (code == "32") return 7;
    return std::nullopt;
  });
  struct Post {
    std::string host, roomId, password;
  };
  std::vector<Post> posts;
  // Guards `posts`, which the service's callback appends to while an invitation is being handled.
  std::mutex postsMutex;
  rooms->SetGuildInvitationPost([&](const std::string& host, const json::object& record) {
    const MultiRoominfo room = engine::json::FromJson<MultiRoominfo>(json::serialize(record));
    std::lock_guard<std::mutex> lock(postsMutex);
    posts.push_back({host, room.RoomId.value_or(""), room.RoomPassword.value_or("")});
  });
  json::object info = rooms->OpenRoom("9", RoomBody("1234"));
  room = engine::json::FromJson<MultiRoominfo>(json::serialize(info));
  const std::string id = room.RoomId.value_or(""), uri = room.WsUri.value_or(""), hash = room.Hash.value_or("");
  host.Open(uri, "9", hash);
  ASSERT_TRUE(RunUntil([&] { return host.Got(3); }));
  // Player "31" is turned away here and let in further down with the same address and hash, so the
  // invitation alone makes the difference.
  coop_testing::CoopTestSeat early;
  early.Open(uri, "31", hash);
  ASSERT_TRUE(RunUntil([&] { return early.Got(999); })) << "not invited yet";

  // Calls the server's handler directly as the player `code` and gives back the answer's code, 0
  // for success. This lets the test ask as players who have no client or socket.
  auto invite = [&](const std::string& code, const std::string& roomId) {
    return testserver::CallHandler(server, "/legion/chat/requestmultiquest", json::object{{"RoomId", roomId}},
                                   server.ServerTime(), code)
        .info.at("Code")
        .to_number<int64_t>();
  };
  EXPECT_EQ(invite("40", id), 6907) << "a player in no guild";
  EXPECT_EQ(invite("31", id), 2605) << "a member who is not the room's host";
  EXPECT_EQ(invite("9", "404"), 2605) << "no such room";
  EXPECT_TRUE(posts.empty()) << "a refused invitation posts nothing";
  ASSERT_EQ(invite("9", id), 0);
  {
    std::lock_guard<std::mutex> lock(postsMutex);
    ASSERT_EQ(posts.size(), 1u) << "the invitation is posted in the host's guild chat";
    EXPECT_EQ(posts[0].host, "9");
    EXPECT_EQ(posts[0].roomId, id);
    EXPECT_EQ(posts[0].password, "0000") << "the room's listed record: never its password";
  }

  coop_testing::CoopTestSeat member, outsider;
  // No reservation is made for "31" and no password is given, although the room was opened with
  // one. A new seat is used because the earlier one was already refused.
  member.Open(uri, "31", hash);
  ASSERT_TRUE(RunUntil([&] { return rooms->Seats(id).size() == 2; })) << "a member of the invited guild, password room or not";
  EXPECT_EQ(rooms->Seats(id), (std::vector<std::string>{"9", "31"}));
  outsider.Open(uri, "32", hash);
  EXPECT_TRUE(RunUntil([&] { return outsider.Got(999); })) << "another guild's member";
  EXPECT_EQ(rooms->Seats(id).size(), 2u);
}

TEST_F(CoopServer, APrivateRoomIsListedOnlyForItsPasswordAndTheSearchReservesASeat) {
  json::object info = rooms->OpenRoom("9", RoomBody("0427"));
  room = engine::json::FromJson<MultiRoominfo>(json::serialize(info));
  host.Open(room.WsUri.value_or(""), "9", room.Hash.value_or(""));
  ASSERT_TRUE(RunUntil([&] { return host.Got(3); }));
  auto list = [&](bool search, const std::string& password) {
    std::optional<ResponseMultiRoomlist> got;
    Run(MultiApi::RequestMultiRoomlistEnumerator(search, password,
                                                 [&](const std::optional<ResponseMultiRoomlist>& r) { got = r; }));
    // No answer and an answer without a list both become an empty vector.
    return got && got->OthersRoomList ? *got->OthersRoomList : std::vector<MultiRoominfo>{};
  };
  EXPECT_TRUE(list(false, MultiApi::kNoPassword).empty()) << "a private room is not in the open list";
  EXPECT_TRUE(list(true, "1111").empty());
  // Without the search the join check cannot seat the player in a private room.
  bool refused = false;
  // Run before the search with the right password, because that search reserves a seat and would
  // let this check through.
  Run(MultiApi::RequestMultiJoinroomcheckEnumerator(
      2, room.RoomId.value_or(""), [&](const std::optional<ResponseMultiJoinroomcheck>&, bool e, bool) { refused = e; }, 0,
      MultiApi::kNoPassword));
  EXPECT_TRUE(refused);
  const std::vector<MultiRoominfo> found = list(true, "0427");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].RoomPassword.value_or(""), "0000") << "no listed record carries the password";
  std::optional<ResponseMultiJoinroomcheck> seat;
  // The same check as before now succeeds, after the search for "0427" has found the room, and its
  // result is the address of the room's socket.
  Run(MultiApi::RequestMultiJoinroomcheckEnumerator(
      2, room.RoomId.value_or(""), [&](const std::optional<ResponseMultiJoinroomcheck>& r, bool, bool) { seat = r; }, 1, "0427"));
  ASSERT_TRUE(seat);
  ASSERT_FALSE(room.WsUri.value_or("").empty()) << "two missing addresses would read equal";
  EXPECT_EQ(seat->Result.value_or(""), room.WsUri.value_or(""));
  // Issued passwords are four digits and never the no-password text.
  for (int i = 0; i < 20; ++i) {
    // Declared inside the loop, so a request that fails leaves it empty and the length check
    // reports it, instead of passing on the password of the round before.
    std::string password;
    Run(MultiApi::RequestMultiGetPasswordEnumerator(
        [&](const ResponseMultiGetpassword& r) { password = r.Password.value_or(""); }));
    EXPECT_EQ(password.size(), 4u);
    EXPECT_NE(password, "0000");
  }
}

}  // namespace
}  // namespace Ludra
