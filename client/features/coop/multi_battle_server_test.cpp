// The loopback server's co-op battle, played by the test through two raw in-game sockets (host
// "1" with one unit, guest "2" with two): the rounds with their seats, relays, closes and
// results, the limits on the server clock, a seat that drops and rejoins, the win, the loss with
// its continue, and the comparison of the players' end bodies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "client/battle/multi/multi_data_manager.h"
#include "client/battle/multi/multi_define.h"
#include "client/features/coop/testing/coop_test_seat.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "testserver/coop_answers.h"
#include "testserver/endpoint_answers.h"
#include "testserver/friend_answers.h"
#include "testserver/quest_answers.h"
#include "testserver/handler_call.h"
#include "testserver/loopback_server.h"

namespace Ludra {
namespace {

namespace json = boost::json;
using testserver::CoopRoomService;

// The server's printed lines, gathered from its threads.
struct PrintedLines {
  // Guards `lines`, which server threads append to while the test reads; code that touches the
  // list directly has to hold it.
  std::mutex mutex;
  std::vector<std::string> lines;
  // Matches the whole line, not a part of it: a search for "turn=2" at the end of a line does not
  // find one ending in "turn=20".
  bool Has(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
  size_t Count(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex);
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
  }
};

// The lambda keeps its own share of the log, so the lines have somewhere to go for as long as the
// server holds its options, whatever becomes of the fixture's pointer.
testserver::ServerOptions PrintingTo(std::shared_ptr<PrintedLines> printed, std::string faults, std::string root = "") {
  testserver::ServerOptions options;
  options.faults = std::move(faults);
  options.root = std::move(root);
  options.printLine = [printed](const std::string& line) {
    std::lock_guard<std::mutex> lock(printed->mutex);
    printed->lines.push_back(line);
  };
  return options;
}

// SetUp takes a room from its opening to both players loaded, over two room sockets and then two
// in-game sockets. A test therefore begins just before round 1, with nothing yet in the in-game
// seats' lists. The helpers wait on those lists by command and count.
class CoopServerBattle : public testing_support::ClientScenario {
 protected:
  CoopServerBattle() : CoopServerBattle("") {}
  // The base is built before the members, so PrintingTo has copied `p` by the time the last
  // initializer moves it into `printed`. Server and test then share one log.
  explicit CoopServerBattle(std::string faults, std::shared_ptr<PrintedLines> p = std::make_shared<PrintedLines>(),
                            std::string root = "")
      : ClientScenario(PrintingTo(p, std::move(faults), std::move(root))), printed(std::move(p)) {}

  void SetUp() override {
    ClientScenario::SetUp();
    // The limits are checked to the second, so time has to start at a known value and move on with
    // AdvanceClock.
    UseTestClock(1'700'000'000);
    rooms = CoopRoomService::Install(server, 7);
    // The host's single unit gives it one command a round. Episode 101 is also the row that
    // EndRoot writes, which lets the end tests clear this same room.
    const json::object body{{"EpisodeId", 101},
                            {"QuestType", 21},
                            {"PartySlotInfoList", json::array{json::object{{"UnitId", 77}, {"UnitLevel", 30}}}}};
    room = engine::json::FromJson<MultiRoominfo>(json::serialize(rooms->OpenRoom("1", body)));
    id = room.RoomId.value_or("");
    hash = room.Hash.value_or("");
    const std::string uri = room.WsUri.value_or("");
    hostRoom.Open(uri, "1", hash);
    // The host is in the room before the guest asks to join; the tests count on the host having
    // seat 0 and the guest seat 1.
    ASSERT_TRUE(RunUntil([&] { return hostRoom.Got(3); }));
    // The guest brings two units through the join check.
    json::array party{json::object{{"UnitId", 78}, {"UnitLevel", 5}}, json::object{{"UnitId", 79}, {"UnitLevel", 6}}};
    // The guest's party reaches the server here and not over its socket. Its two units are why a
    // round needs three commands in all: one from the host and two from the guest.
    testserver::ApiAnswer check = testserver::CallHandler(
        server, "/multi/joinroomcheck", json::object{{"RoomId", id}, {"PartySlotInfoList", party}}, TestClock(), "2");
    ASSERT_EQ(check.info.at("Code").to_number<int64_t>(), 0);
    guestRoom.Open(uri, "2", hash);
    ASSERT_TRUE(RunUntil([&] { return guestRoom.Got(3); }));
    guestRoom.Send(ClientCommand::ReadyToStart);
    hostRoom.Send(ClientCommand::QuestStart, R"({"twiceFlag":0})");
    ASSERT_TRUE(RunUntil([&] { return hostRoom.Got(6); }));
    inGameUri = WebSocketManager::InGameUrl(uri);
    // Both seats are connected before either reports its loading, so neither can finish loading
    // while the other is still absent.
    host.Open(inGameUri, "1", hash);
    guest.Open(inGameUri, "2", hash);
    ASSERT_TRUE(RunUntil([&] { return host.Got(11) && guest.Got(11); }));
    host.Send(ClientCommand::Loading, R"({"progress":100})");
    guest.Send(ClientCommand::Loading, R"({"progress":100})");
    // A seat the faults close while loading is not waited for.
    ASSERT_TRUE(RunUntil([&] { return host.Got(12) && (guest.Got(12) || guest.socket->IsClosed); }));
    // Packet counts in the tests begin here; without the clearing, those of the set-up would be
    // counted as well.
    host.received.clear();
    guest.received.clear();
  }
  void TearDown() override {
    // The sockets go before the base class takes down the scenario they are connected to.
    for (auto* seat : {&hostRoom, &guestRoom, &host, &guest}) seat->socket.reset();
    ClientScenario::TearDown();
  }

  // The packets of `cmd` a seat received so far.
  static std::vector<MultiMessagePacket> Of(coop_testing::CoopTestSeat& seat, ServerCommand cmd) {
    // Draining first brings in what has been delivered since the last look. Packets are copied out
    // and remain in `received`, so a second call finds them again.
    seat.Drain();
    std::vector<MultiMessagePacket> out;
    for (const auto& p : seat.received)
      if (p.Cmd == static_cast<int32_t>(cmd)) out.push_back(p);
    return out;
  }
  // `count` is the total since the list was last cleared, not the number of new packets: the
  // second result of a battle is awaited with 2.
  bool Hears(coop_testing::CoopTestSeat& seat, ServerCommand cmd, size_t count = 1) {
    return RunUntil([&] { return Of(seat, cmd).size() >= count; });
  }
  // No packet of `cmd` arrives within a few frames of real time.
  bool Silent(coop_testing::CoopTestSeat& seat, ServerCommand cmd, size_t count = 1) {
    // Twenty frames with 5 ms of sleep give a stray packet at least 100 ms to arrive. The count is
    // the total here too: after three relays, a `count` of 4 asks that no fourth one comes.
    for (int i = 0; i < 20; ++i) {
      world->Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return Of(seat, cmd).size() < count;
  }
  template <class P>
  static P Param(const MultiMessagePacket& p) {
    // Nothing ties the type to the packet's command; the caller has to name the one that belongs
    // to it.
    return engine::json::FromJson<P>(p.Param);
  }
  // Each in-game command has its own message type around the text: this one goes with IngameCmd,
  // Extra with IngameExtraCmd and Result with IngameMyresult.
  static std::string Command(const std::string& text) { return MultiServerCommandParser::ToJson(MultiCommandMessage{text}); }
  static std::string Extra(const std::string& text) { return MultiServerCommandParser::ToJson(MultiCommandMessageParam{text}); }
  static std::string Result(const std::string& text) { return MultiServerCommandParser::ToJson(MultiResultParam{text}); }
  // Both ready, and the round's start heard by both.
  void StartRound(size_t round) {
    // The first round is asked for with a different command from the later ones. A failed
    // assertion in here leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    host.Send(round == 1 ? ClientCommand::ReadyToPlay : ClientCommand::IngameReadytonext);
    guest.Send(round == 1 ? ClientCommand::ReadyToPlay : ClientCommand::IngameReadytonext);
    ASSERT_TRUE(Hears(host, ServerCommand::IngameCmdStarted, round) && Hears(guest, ServerCommand::IngameCmdStarted, round));
  }
  // `round` counts the starts this seat has heard, which is not the battle's round for a seat that
  // came back later. The start must already have been heard, or at() throws.
  std::vector<std::pair<int32_t, std::string>> Controllers(coop_testing::CoopTestSeat& seat, size_t round) {
    auto started = Param<MultiIngameCmdStartedParam>(Of(seat, ServerCommand::IngameCmdStarted).at(round - 1));
    std::vector<std::pair<int32_t, std::string>> out;
    for (const auto& c : started.unitControlerList) out.emplace_back(c.indexNo, c.playerCode);
    return out;
  }

  std::shared_ptr<PrintedLines> printed;
  std::shared_ptr<CoopRoomService> rooms;
  MultiRoominfo room;
  std::string id, hash, inGameUri;
  // The first two seats are on the room's address, the last two on the in-game address.
  coop_testing::CoopTestSeat hostRoom, guestRoom, host, guest;
};

TEST_F(CoopServerBattle, ARoundRelaysEveryCommandAndClosesOnceEverySeatCommandedItsUnits) {
  ASSERT_NO_FATAL_FAILURE(StartRound(1));
  auto started = Param<MultiIngameCmdStartedParam>(Of(host, ServerCommand::IngameCmdStarted)[0]);
  EXPECT_EQ(started.sequenceNo, 1);
  // The limit is a moment on the server clock and not a duration: a round started at 1,700,000,000
  // carries 1,700,000,030.
  EXPECT_EQ(started.limitTime, TestClock() + 30);
  EXPECT_GE(started.randomSeed, 0);
  // The leaders first (host, guest), then the guest's second unit.
  const std::vector<std::pair<int32_t, std::string>> seats{{0, "1"}, {1, "2"}, {2, "2"}};
  EXPECT_EQ(Controllers(host, 1), seats);
  EXPECT_EQ(Controllers(guest, 1), seats);

  host.Send(ClientCommand::IngameCmd, Command("h1"));
  guest.Send(ClientCommand::IngameCmd, Command("g1"));
  ASSERT_TRUE(Hears(host, ServerCommand::IngameCmdPlayer, 2) && Hears(guest, ServerCommand::IngameCmdPlayer, 2));
  // The two seats sent at once: their relays may come in either order.
  std::vector<std::tuple<std::string, std::string, int32_t>> relays;
  for (const auto& p : Of(host, ServerCommand::IngameCmdPlayer)) {
    auto r = Param<MultiPlayerCommandParam>(p);
    relays.emplace_back(r.commandParam, r.playerCode, r.indexNo);
  }
  std::sort(relays.begin(), relays.end());
  EXPECT_EQ(relays, (std::vector<std::tuple<std::string, std::string, int32_t>>{{"g1", "2", 1}, {"h1", "1", 0}}))
      << "the sender hears its own command too, with its seat";
  // Two of the three commands are in, so the round stays open. The clock is not moved in this
  // test, so the close that follows the third command can only come from the count.
  EXPECT_TRUE(Silent(host, ServerCommand::IngameCmdTimeout)) << "the guest commands two units";
  guest.Send(ClientCommand::IngameCmd, Command("g2"));
  ASSERT_TRUE(Hears(host, ServerCommand::IngameCmdTimeout) && Hears(guest, ServerCommand::IngameCmdTimeout));
  host.Send(ClientCommand::IngameCmd, Command("late"));
  // The guest has heard three relays, so a fourth would be the late one.
  EXPECT_TRUE(Silent(guest, ServerCommand::IngameCmdPlayer, 4)) << "a command after the close is dropped";

  // The extras are owed per unit like the commands, one from the host and two from the guest, and
  // the third brings the request for results.
  host.Send(ClientCommand::IngameExtraCmd, Extra("h1"));
  guest.Send(ClientCommand::IngameExtraCmd, Extra("g1"));
  guest.Send(ClientCommand::IngameExtraCmd, Extra("g2"));
  ASSERT_TRUE(Hears(host, ServerCommand::IngameResultRequest) && Hears(guest, ServerCommand::IngameResultRequest));
  // Three commands and three extras make six, which also shows again that the late command was not
  // passed on.
  EXPECT_EQ(Of(guest, ServerCommand::IngameCmdPlayer).size(), 6u) << "the extras are relayed as well";

  // The guest answers first on purpose: if the earliest result were taken, its text would come
  // back below in place of the host's.
  guest.Send(ClientCommand::IngameMyresult, Result("guest's"));
  EXPECT_TRUE(Silent(host, ServerCommand::IngameResult));
  host.Send(ClientCommand::IngameMyresult, Result("host's"));
  ASSERT_TRUE(Hears(host, ServerCommand::IngameResult) && Hears(guest, ServerCommand::IngameResult));
  EXPECT_EQ(Param<MultiIngameResultParam>(Of(guest, ServerCommand::IngameResult)[0]).result, "host's")
      << "the lowest seat's result";
  ASSERT_NO_FATAL_FAILURE(StartRound(2));
  EXPECT_EQ(Param<MultiIngameCmdStartedParam>(Of(host, ServerCommand::IngameCmdStarted)[1]).sequenceNo, 2);
  EXPECT_TRUE(printed->Has("state: coop room=" + id + " turn=2"));
  EXPECT_EQ(printed->Count("state: coop room=" + id + " loadend=0"), 1u) << "the battle's frames do not tell the load end again";
}

TEST_F(CoopServerBattle, TheInputLimitAndTheExtrasWaitEndOnTheServerClock) {
  ASSERT_NO_FATAL_FAILURE(StartRound(1));
  // No seat commands anything, so the limit alone can close the input: nothing at 29 seconds, the
  // close at 30.
  AdvanceClock(29);
  EXPECT_TRUE(Silent(host, ServerCommand::IngameCmdTimeout));
  AdvanceClock(1);
  ASSERT_TRUE(Hears(host, ServerCommand::IngameCmdTimeout) && Hears(guest, ServerCommand::IngameCmdTimeout));
  // One extra of three leaves the wait open. It ends on its own limit, counted from the close:
  // nothing after 9 seconds, the request after 10.
  host.Send(ClientCommand::IngameExtraCmd, Extra("h1"));
  AdvanceClock(9);
  EXPECT_TRUE(Silent(host, ServerCommand::IngameResultRequest));
  AdvanceClock(1);
  EXPECT_TRUE(Hears(host, ServerCommand::IngameResultRequest) && Hears(guest, ServerCommand::IngameResultRequest));
}

TEST_F(CoopServerBattle, ADroppedSeatIsGivenUpAfterTenSecondsItsUnitsGoOnAndItRejoinsAtTheNextRound) {
  ASSERT_NO_FATAL_FAILURE(StartRound(1));
  host.Send(ClientCommand::IngameCmd, Command("h1"));
  guest.socket->Close();
  // The clock may move only once the server has noticed the drop; otherwise the ten seconds would
  // be counted from a later moment.
  ASSERT_TRUE(RunUntil([&] { return printed->Has("state: coop room=" + id + " drop=2"); }));
  AdvanceClock(9);
  EXPECT_TRUE(Silent(host, ServerCommand::IngamePlayerRetrieve));
  AdvanceClock(1);
  ASSERT_TRUE(Hears(host, ServerCommand::IngamePlayerRetrieve));
  auto left = Param<MultiIngamePlayerRetrieveParam>(Of(host, ServerCommand::IngamePlayerRetrieve)[0]);
  EXPECT_EQ(left.indexNo, 1);
  EXPECT_EQ(left.playerCode, "2");
  // The only seat left is the one named to take over.
  EXPECT_EQ(left.priorityPlayerCode, "1");
  // The round is no longer held for the guest: its input closed on the limit, its extras are not waited for.
  AdvanceClock(20);
  ASSERT_TRUE(Hears(host, ServerCommand::IngameCmdTimeout));
  host.Send(ClientCommand::IngameExtraCmd, Extra("h1"));
  ASSERT_TRUE(Hears(host, ServerCommand::IngameResultRequest));
  host.Send(ClientCommand::IngameMyresult, Result("after one"));
  ASSERT_TRUE(Hears(host, ServerCommand::IngameResult));
  // The host's word alone starts round 2, as the seat given up is no longer asked.
  host.Send(ClientCommand::IngameReadytonext);
  ASSERT_TRUE(Hears(host, ServerCommand::IngameCmdStarted, 2));
  EXPECT_EQ(Controllers(host, 2), (std::vector<std::pair<int32_t, std::string>>{{0, "1"}, {1, "1"}, {2, "1"}}))
      << "the host commands the guest's units";

  // The guest comes back: it loads again, hears the last result and gets its units at the next round.
  coop_testing::CoopTestSeat back;
  // A new seat object joins with the guest's old code and room hash; these are what lead it back
  // to its place.
  back.Open(inGameUri, "2", hash);
  ASSERT_TRUE(RunUntil([&] { return back.Got(13); })) << "PlayerNeedLoading";
  back.Send(ClientCommand::Loading, R"({"progress":100})");
  ASSERT_TRUE(Hears(back, ServerCommand::PlayerLoadEnd) && Hears(back, ServerCommand::IngameResult));
  EXPECT_EQ(Param<MultiIngameResultParam>(Of(back, ServerCommand::IngameResult)[0]).result, "after one");
  // The units handed over stay with the host until the next start, so the host sends all three
  // commands although the guest is connected again. The close is awaited as the host's second.
  for (const char* c : {"h1", "h2", "h3"}) host.Send(ClientCommand::IngameCmd, Command(c));
  ASSERT_TRUE(Hears(host, ServerCommand::IngameCmdTimeout, 2)) << "round 2 is the host's alone";
  for (const char* c : {"h1", "h2", "h3"}) host.Send(ClientCommand::IngameExtraCmd, Extra(c));
  ASSERT_TRUE(Hears(host, ServerCommand::IngameResultRequest, 2));
  // The host's result is enough for a round in which it held every unit, and the returned guest
  // hears it as its second, after the one repeated at its load end.
  host.Send(ClientCommand::IngameMyresult, Result("after two"));
  ASSERT_TRUE(Hears(back, ServerCommand::IngameResult, 2));
  host.Send(ClientCommand::IngameReadytonext);
  EXPECT_TRUE(Silent(host, ServerCommand::IngameCmdStarted, 3)) << "the rejoined guest is waited for again";
  back.Send(ClientCommand::IngameReadytonext);
  // This is the battle's third round but the first start this seat hears, so it is read as number
  // 1 below.
  ASSERT_TRUE(Hears(back, ServerCommand::IngameCmdStarted));
  EXPECT_EQ(Controllers(back, 1), (std::vector<std::pair<int32_t, std::string>>{{0, "1"}, {1, "2"}, {2, "2"}}));
  // TearDown releases only the fixture's four seats; this local one has to let go of its socket
  // itself.
  back.socket.reset();
}

TEST_F(CoopServerBattle, AllWinsEndTheBattleAndALossOffersOneContinueForAll) {
  host.Send(ClientCommand::IngameLose);
  EXPECT_TRUE(Silent(host, ServerCommand::IngamePlayerLose)) << "every seat must have lost";
  guest.Send(ClientCommand::IngameLose);
  ASSERT_TRUE(Hears(host, ServerCommand::IngamePlayerLose) && Hears(guest, ServerCommand::IngamePlayerLose));
  EXPECT_EQ(Param<MultiIngamePlayerLoseParam>(Of(host, ServerCommand::IngamePlayerLose)[0]).limitTime, TestClock() + 30);
  // Pays through the endpoint as the given player. Both calls name SequentialNo 0, so the second
  // one meets a loss that has already been paid for.
  auto pay = [&](const std::string& code) {
    testserver::ApiAnswer a = testserver::CallHandler(
        server, "/multiquest/continue", json::object{{"RoomId", id}, {"RoomHash", hash}, {"SequentialNo", 0}}, TestClock(), code);
    return a.response.as_object().at("ContinueStatus").to_number<int64_t>();
  };
  EXPECT_EQ(pay("2"), 3) << "the first payer";
  EXPECT_EQ(pay("1"), 2) << "already paid for";
  // The payment went to an endpoint; this message carries the news over the socket, and the other
  // seat hears it with the payer's index and code.
  guest.Send(ClientCommand::ContinueSuccess);
  ASSERT_TRUE(Hears(host, ServerCommand::PlayerContinued));
  auto continued = Param<MultiPlayerContinuedParam>(Of(host, ServerCommand::PlayerContinued)[0]);
  EXPECT_EQ(continued.indexNo, 1);
  EXPECT_EQ(continued.playerCode, "2");

  // The second loss runs out: the time-out, then everyone declines and the battle ends.
  host.Send(ClientCommand::IngameLose);
  guest.Send(ClientCommand::IngameLose);
  ASSERT_TRUE(Hears(host, ServerCommand::IngamePlayerLose, 2));
  // Exactly the 30 seconds of the offer, with nobody having paid.
  AdvanceClock(30);
  ASSERT_TRUE(Hears(host, ServerCommand::ContinueTimeout) && Hears(guest, ServerCommand::ContinueTimeout));
  // One refusal does not end the battle; the end waits for both seats.
  host.Send(ClientCommand::ContinueExtraCancel);
  EXPECT_TRUE(Silent(host, ServerCommand::IngameEnd));
  guest.Send(ClientCommand::ContinueExtraCancel);
  EXPECT_TRUE(Hears(host, ServerCommand::IngameEnd) && Hears(guest, ServerCommand::IngameEnd));
}

TEST_F(CoopServerBattle, TheWinComesOnceEverySeatWonAndTheEndsAreCompared) {
  host.Send(ClientCommand::IngameWin);
  EXPECT_TRUE(Silent(host, ServerCommand::IngamePlayerWin));
  guest.Send(ClientCommand::IngameWin);
  ASSERT_TRUE(Hears(host, ServerCommand::IngamePlayerWin) && Hears(guest, ServerCommand::IngamePlayerWin));
  EXPECT_EQ(testserver::CallHandler(server, "/multiquest/playingnew", json::object{}, TestClock(), "2")
                .info.at("Code")
                .to_number<int64_t>(),
            3605)
      << "nothing to rejoin once the battle ended";
  // Returns the answer's code, so one helper serves both the accepted ends and the refused one.
  auto end = [&](const std::string& code, int64_t turns) {
    json::object body{{"RoomId", id}, {"RoomHash", hash}, {"BattleInfo", json::object{{"TurnCount", turns}}}};
    return testserver::CallHandler(server, "/multiquest/end", body, TestClock(), code).info.at("Code").to_number<int64_t>();
  };
  EXPECT_EQ(end("1", 4), 0);
  // The comparison needs both bodies, so nothing is printed after the first.
  EXPECT_FALSE(printed->Has("state: coop room=" + id + " end=agree")) << "the guest has not ended yet";
  EXPECT_EQ(end("2", 4), 0);
  EXPECT_TRUE(printed->Has("state: coop room=" + id + " end=agree"));
  EXPECT_EQ(end("7", 4), 3601) << "not a seat of the room";
}

TEST_F(CoopServerBattle, DifferentEndBodiesAreReported) {
  auto end = [&](const std::string& code, int64_t turns) {
    json::object body{{"RoomId", id}, {"RoomHash", hash}, {"BattleInfo", json::object{{"TurnCount", turns}}}};
    testserver::CallHandler(server, "/multiquest/end", body, TestClock(), code);
  };
  // The turn counts 4 and 5 are the only difference between the two bodies.
  end("1", 4);
  end("2", 5);
  EXPECT_TRUE(printed->Has("state: coop room=" + id + " end=differ"));
}

// Each client gives its own units owner 1 and the other seat's 2: bodies that differ only there
// agree; a unit's other value differing does not.
TEST_F(CoopServerBattle, EndBodiesAgreeWhateverOwnerEachSeatGivesAUnit) {
  auto end = [&](const std::string& code, int64_t firstOwner, int64_t hp) {
    // The owners mirror each other: firstOwner 1 gives the units owners 1 and 2, and firstOwner 2
    // gives 2 and 1, through 3 - firstOwner. Ids and hp stay the same in both bodies.
    json::array units{json::object{{"UniqueUnitId", "p1-101"}, {"UnitOwner", firstOwner}, {"HpLast", hp}},
                      json::object{{"UniqueUnitId", "p2-102"}, {"UnitOwner", 3 - firstOwner}, {"HpLast", 50}}};
    json::object body{{"RoomId", id}, {"RoomHash", hash}, {"BattleInfo", json::object{{"UnitBattleInfoList", units}}}};
    testserver::CallHandler(server, "/multiquest/end", body, TestClock(), code);
  };
  end("1", 1, 80);
  end("2", 2, 80);
  EXPECT_TRUE(printed->Has("state: coop room=" + id + " end=agree"));
}

TEST_F(CoopServerBattle, EndBodiesDifferingBeyondTheOwnerDiffer) {
  // The owners are mirrored as in the agreeing case, so the one point of hp, 80 against 79, is
  // what has to make the bodies differ.
  json::array hostUnits{json::object{{"UnitOwner", 1}, {"HpLast", 80}}};
  json::array guestUnits{json::object{{"UnitOwner", 2}, {"HpLast", 79}}};
  json::object hostBody{{"RoomId", id}, {"RoomHash", hash}, {"BattleInfo", json::object{{"UnitBattleInfoList", hostUnits}}}};
  json::object guestBody{{"RoomId", id}, {"RoomHash", hash}, {"BattleInfo", json::object{{"UnitBattleInfoList", guestUnits}}}};
  testserver::CallHandler(server, "/multiquest/end", hostBody, TestClock(), "1");
  testserver::CallHandler(server, "/multiquest/end", guestBody, TestClock(), "2");
  EXPECT_TRUE(printed->Has("state: coop room=" + id + " end=differ"));
}

// A root of master rows for the fixture's room (rotation episode 101): its three evaluations, 70
// gold and 150 experience, and two player levels of 100 and 200 experience; both players start at
// level 1 with 50 money and 5 friend points; a co-op partner gives 10 friend points.
struct EndRoot {
  // The process id keeps test programs running at the same time out of each other's folder.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("coop-end-" + std::to_string(::getpid()));
  // Each stream is a temporary that is closed at the end of its statement, so every file is
  // complete on disk before a server is pointed at the folder.
  EndRoot() {
    std::filesystem::create_directories(dir / "tables");
    std::ofstream(dir / "tables" / "master_rotation_event_episode.json")
        << R"([{"rotation_event_episode_id":"101","playable_type":"0","consume_stamina":"5","gold":"70","exp":"150",
                "enemy_manage_id":"1","evaluation_id1":"1","evaluation_id2":"2","evaluation_id3":"3"}])";
    std::ofstream(dir / "tables" / "master_evaluation.json")
        << R"([{"evaluation_id":"1","condition_type":"1","condition_value":"0"},
               {"evaluation_id":"2","condition_type":"2","condition_value":"0"},
               {"evaluation_id":"3","condition_type":"3","condition_value":"3"}])";
    std::ofstream(dir / "tables" / "master_player_level.json")
        << R"([{"level":"1","stamina_max":"100","stamina_recover_time":"300","exp_max":"100"},
               {"level":"2","stamina_max":"100","stamina_recover_time":"300","exp_max":"200"}])";
    std::ofstream(dir / "tables" / "master_config.json") << R"([{"config_id":"14","param":"10"}])";
    std::ofstream(dir / "login.json") << R"({"PlayerInfo":{"Level":1,"Exp":0,"Money":50,"FriendPoint":5,"Stamina":30}})";
  }
  ~EndRoot() { std::filesystem::remove_all(dir); }
};

// The co-op end answered by the quest answers' clear of the room's episode.
class CoopServerEnd : public CoopServerBattle {
 protected:
  // The root's path is needed while the base is being constructed, before any member of this class
  // exists; that is why endRoot is static.
  CoopServerEnd() : CoopServerBattle("", std::make_shared<PrintedLines>(), endRoot.dir.string()) {}
  // The order matters: the answers are installed before the base opens the room, and `rooms`
  // exists only after the base's SetUp, so the two hooks can be set only then.
  void SetUp() override {
    auto answers = testserver::InstallEndpointAnswers(server);
    friendGain = testserver::InstallFriendAnswers(server, answers);
    clear = testserver::InstallQuestAnswers(server, answers);
    CoopServerBattle::SetUp();
    rooms->SetEpisodeClear(clear);
    rooms->SetFriendGain(friendGain);
  }
  // The unit ends with 10 of 900 hp, so it has not fallen, and `lastTurn` is left to decide the
  // evaluation that allows three turns.
  testserver::ApiAnswer End(const std::string& code, int64_t lastTurn) {
    json::object unit{{"UnitId", 77}, {"HpMax", 900}, {"HpLast", 10}};
    json::object body{{"RoomId", id},
                      {"RoomHash", hash},
                      {"BattleInfo", json::object{{"LastTurn", lastTurn}, {"UnitBattleInfoList", json::array{unit}}}}};
    return testserver::CallHandler(server, "/multiquest/end", body, TestClock(), code);
  }
  static EndRoot endRoot;
  // Kept as a member so that a test can put its own function in front and still call the real
  // clear.
  std::function<testserver::ApiAnswer(const testserver::ApiCall&, int64_t, int64_t, const json::object&, const json::array&)>
      clear;
  testserver::CoopFriendGain friendGain;
};
EndRoot CoopServerEnd::endRoot;

TEST_F(CoopServerEnd, EachPlayerIsAnsweredItsClearOnceAsAQuestEndWould) {
  // Taken before the end is sent, to be compared with the first clear time and with the printed
  // line.
  const int64_t now = TestClock();
  testserver::ApiAnswer host = End("1", 3);
  ASSERT_EQ(host.info.at("Code").to_number<int64_t>(), 0);
  const json::object& r = host.response.as_object();
  EXPECT_EQ(r.at("GetClearGold").as_int64(), 70) << "the first clear's gold";
  const json::object& before = r.at("BeforeRotationEventEpisodeInfo").as_object();
  const json::object& after = r.at("AfterRotationEventEpisodeInfo").as_object();
  EXPECT_EQ(before.at("FirstClearTime").as_int64(), 0);
  EXPECT_EQ(after.at("FirstClearTime").as_int64(), now);
  for (const char* flag : {"EvaluationId1ClearFlg", "EvaluationId2ClearFlg", "EvaluationId3ClearFlg"})
    EXPECT_EQ(after.at(flag).as_int64(), 1) << flag << ": cleared, nobody fell, within 3 turns";
  const json::object& was = r.at("BeforePlayerInfo").as_object();
  EXPECT_EQ(was.at("Level").as_int64(), 1);
  EXPECT_EQ(was.at("Exp").as_int64(), 0);
  EXPECT_EQ(was.at("Money").as_int64(), 50);
  // 150 experience fills level 1's 100 and leaves 50 of level 2; 50 + 70 money.
  const json::object& info = host.setInfo.as_object().at("PlayerInfo").as_object();
  EXPECT_EQ(info.at("Level").as_int64(), 2);
  EXPECT_EQ(info.at("Exp").as_int64(), 50);
  EXPECT_EQ(info.at("Money").as_int64(), 120);
  const std::string stateLine = "state: quest RotationEventEpisodeId=101 FirstClearTime=" + std::to_string(now) +
                                " Money=120 OpenedStoryId=0 Released=0 Level=2 Exp=50";
  // The line is matched whole, so every value has to be right at once, from the money of 50 + 70
  // to the 50 experience left over.
  EXPECT_TRUE(printed->Has(stateLine));
  // The partner's 10 friend points, counted on from the 5 before.
  EXPECT_EQ(r.at("GetClearFriendPoint").as_int64(), 10);
  EXPECT_EQ(was.at("FriendPoint").as_int64(), 5);
  EXPECT_EQ(info.at("FriendPoint").as_int64(), 15);
  const json::array& others = r.at("OtherMemberList").as_array();
  ASSERT_EQ(others.size(), 1u);
  EXPECT_EQ(others[0].as_object().at("PlayerCode").as_string(), "2");
  EXPECT_EQ(others[0].as_object().at("PlayerNo").as_int64(), 2);

  // A retried end is answered the same and clears nothing twice.
  testserver::ApiAnswer again = End("1", 3);
  EXPECT_EQ(json::serialize(again.response), json::serialize(host.response));
  EXPECT_EQ(again.setInfo.as_object().at("PlayerInfo").as_object().at("Money").as_int64(), 120);
  EXPECT_EQ(again.setInfo.as_object().at("PlayerInfo").as_object().at("FriendPoint").as_int64(), 15) << "given once";
  EXPECT_TRUE(printed->Has("state: coop room=" + id + " repeat=1")) << "the log names the seat that ended again";

  // The guest's own clear: its fourth turn misses the third evaluation; the bodies differ.
  testserver::ApiAnswer guest = End("2", 4);
  ASSERT_EQ(guest.info.at("Code").to_number<int64_t>(), 0);
  const json::object& guestAfter = guest.response.as_object().at("AfterRotationEventEpisodeInfo").as_object();
  EXPECT_EQ(guestAfter.at("EvaluationId2ClearFlg").as_int64(), 1);
  EXPECT_EQ(guestAfter.at("EvaluationId3ClearFlg").as_int64(), 0);
  EXPECT_EQ(guest.setInfo.as_object().at("PlayerInfo").as_object().at("Money").as_int64(), 120);
  EXPECT_TRUE(printed->Has("state: coop room=" + id + " end=differ"));
}

// A retry that comes while the first end is still being cleared (a slow answer the client gave up
// on) waits for that answer instead of taking an empty success in its place.
TEST_F(CoopServerEnd, AnEndRepeatedWhileTheFirstIsClearedGetsTheFirstsAnswer) {
  // `clearing` tells the test that the first end is inside the clear, and `release` lets it go on.
  // Both are read and written under `m`.
  std::mutex m;
  std::condition_variable changed;
  bool clearing = false, release = false;
  rooms->SetEpisodeClear(
      [&](const testserver::ApiCall& call, int64_t type, int64_t episode, const json::object& info, const json::array& drops) {
        {
          std::unique_lock<std::mutex> lock(m);
          clearing = true;
          changed.notify_all();
          // Waiting gives up the lock, so the test can set `release`. A call that comes in after
          // the release passes straight through.
          changed.wait(lock, [&] { return release; });
        }
        return clear(call, type, episode, info, drops);
      });
  // std::launch::async is needed: a deferred call would not run until get(), and the wait below
  // would never see the clear begin.
  auto firstEnd = std::async(std::launch::async, [&] { return End("1", 3); });
  {
    std::unique_lock<std::mutex> lock(m);
    // The 60 seconds are only an upper bound, as the wait ends once the clear begins. This is an
    // EXPECT because returning here would destroy the future, whose destructor waits for a call
    // that nobody would release.
    EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [&] { return clearing; })) << "the first end clears";
  }
  auto retry = std::async(std::launch::async, [&] { return End("1", 3); });
  // The retry may not end before the clear does; it gets a moment to show that it would.
  const bool retryEndedFirst = retry.wait_for(std::chrono::milliseconds(300)) == std::future_status::ready;
  {
    std::lock_guard<std::mutex> lock(m);
    // Set under the lock so that the waiting clear cannot check the flag and fall asleep between
    // the change and the notification.
    release = true;
  }
  changed.notify_all();
  testserver::ApiAnswer first = firstEnd.get();
  testserver::ApiAnswer again = retry.get();
  EXPECT_FALSE(retryEndedFirst) << "answered before the first end had its answer";
  ASSERT_EQ(first.info.at("Code").to_number<int64_t>(), 0);
  EXPECT_EQ(first.response.as_object().at("GetClearGold").as_int64(), 70);
  // The bodies are compared as text, so the retry has to get the first answer in full and not
  // merely a success code.
  EXPECT_EQ(json::serialize(again.response), json::serialize(first.response));
  EXPECT_EQ(json::serialize(again.setInfo), json::serialize(first.setInfo));
}

// The co-op faults close a seat's socket at a round or a loading step, once each.
class CoopServerFaults : public CoopServerBattle {
 protected:
  // The 100 is the progress that SetUp sends, so the guest is cut off during the set-up already;
  // this is the closed seat that SetUp accepts. The other fault waits for round 2.
  CoopServerFaults() : CoopServerBattle("/coop/multi/* close-turn 2 1\n/coop/multi/* close-loading 100 1\n") {}
};

TEST_F(CoopServerFaults, TheGuestsSocketClosesAtItsLoadingStepAndAgainAtTheSecondRound) {
  // The close and the others' load end come over the sockets: waited for, not read at once. The
  // close reaches the seat only through its own delivery (no client manager runs here): when the
  // set-up's last wait ended before it came (a slower build), only a drain brings it.
  EXPECT_TRUE(RunUntil([&] {
    guest.Drain();
    return guest.socket->IsClosed;
  })) << "closed at its loading end";
  EXPECT_TRUE(RunUntil([&] { return printed->Has("state: coop room=" + id + " loadend=0"); })) << "the others load on";
  guest.Open(inGameUri, "2", hash);
  ASSERT_TRUE(RunUntil([&] { return guest.Got(13); })) << "back in, it loads again";
  guest.Send(ClientCommand::Loading, R"({"progress":100})");
  ASSERT_TRUE(Hears(guest, ServerCommand::PlayerLoadEnd));
  EXPECT_FALSE(guest.socket->IsClosed) << "each fault fires once";
  ASSERT_NO_FATAL_FAILURE(StartRound(1));
  // Nobody sends a command, so the round is carried by the clock alone: 30 seconds of input, then
  // 10 for the extras.
  AdvanceClock(30);
  ASSERT_TRUE(Hears(host, ServerCommand::IngameCmdTimeout));
  AdvanceClock(10);
  ASSERT_TRUE(Hears(host, ServerCommand::IngameResultRequest));
  host.Send(ClientCommand::IngameMyresult, Result("one"));
  guest.Send(ClientCommand::IngameMyresult, Result("one"));
  ASSERT_TRUE(Hears(guest, ServerCommand::IngameResult));
  // Sent by hand and not through StartRound(2), which waits for both seats to hear the start,
  // while here the guest's socket is expected to close.
  host.Send(ClientCommand::IngameReadytonext);
  guest.Send(ClientCommand::IngameReadytonext);
  ASSERT_TRUE(RunUntil([&] {
    guest.Drain();
    return guest.socket->IsClosed;
  })) << "closed as round 2 starts";
  // The fault takes only the guest: the host's round goes on, and the server reports the guest's
  // seat as dropped.
  EXPECT_TRUE(Hears(host, ServerCommand::IngameCmdStarted, 2));
  EXPECT_TRUE(RunUntil([&] { return printed->Has("state: coop room=" + id + " drop=2"); }));
}

}  // namespace
}  // namespace Ludra
