/*
 * Drives the guild chat manager from both ends of its connection. One fixture swaps in connectors
 * that only record, so a test feeds canned replies to the join, post and history requests and
 * raises socket events by hand; the other runs the real web socket against the loopback server's
 * chat service. In both, Connect first asks the server for an address and a token, then opens a
 * connector whose events move the connection state and whose pushes fill the message store and
 * reach the listeners. The manager, its hooks and the player data are reached through static
 * access, so each fixture sets the player and the hooks before connecting and clears the player
 * afterwards. Further tests check the unread comparison, the message record's own rules and the
 * chat screen built on the manager.
 */
#include "client/features/guild/chat/guild_chat_manager.h"

#include <gtest/gtest.h>

#include <deque>

#include "client/data/user/data_manager.h"
#include "client/features/guild/chat/chat_view.h"
#include "client/data/user/local_save_data.h"
#include "client/features/guild/guild_install.h"
#include "client/net/websocket/web_socket.h"
#include "client/ui/framework/text/rich_text_escape.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/screens/chat_view_controller.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/ui_test_util.h"
#include "testserver/guild_chat_service.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// A connector that records what it was asked and lets the test raise its events.
class RecordingChatConnector : public IChatConnector {
 public:
  explicit RecordingChatConnector(std::string address) : address(std::move(address)) {}
  void Open() override { ++opens; }
  // Only counts the request. The closed event does not follow by itself, so a test can look at the
  // state in between and then call RaiseClosed.
  void Close() override { ++closes; }
  std::string LogName() const override { return "recording-connector"; }
  // This and the three methods below call the connector's handlers directly, as a live connection
  // would, so a test raises events only on a connector the manager has already taken from
  // createConnector.
  void RaiseOpen() { onOpen(*this); }
  // 1000 is the web socket protocol's code for a normal closure.
  void RaiseClosed() { onClosed(*this, 1000, "bye"); }
  void RaiseError() { onError(*this, "broken"); }
  void RaiseMessage(const std::string& text) { onMessage(*this, text); }
  std::string address;
  int opens = 0, closes = 0;
};

// Builds one message as JSON text. The strings are pasted in without escaping, so code, name and
// comment must hold no quotes or backslashes. sentAt is in seconds since the epoch, UTC.
std::string GuildChatTestMessage(int32_t id, int32_t type, const std::string& code, const std::string& name, int32_t sentAt,
                                 const std::string& comment = "hi", int32_t stamp = 0) {
  return R"({"id":)" + std::to_string(id) + R"(,"type":)" + std::to_string(type) + R"(,"player_code":")" + code +
         R"(","player_name":")" + name + R"(","leader_unit_id":7,"role_type":3,"comment":")" + comment +
         R"(","legion_stamp_id":)" + std::to_string(stamp) + R"(,"sent_at":)" + std::to_string(sentAt) + "}";
}
// Wraps finished message texts in the payload form a push has, with a comma before each one but
// the first: two messages a and b give {"messages":[a,b]}. The given order is kept, so a test can
// send ids out of order.
std::string GuildChatTestPush(const std::vector<std::string>& messages) {
  std::string out = R"({"messages":[)";
  for (size_t i = 0; i < messages.size(); ++i) out += (i ? "," : "") + messages[i];
  return out + "]}";
}

// The player "P1" in guild 5 (joined at `joinTime`), or in none.
void GuildChatTestPlayer(bool inGuild, int32_t joinTime = 1'000) {
  PlayerData data;
  data.PlayerCode = "P1";
  LegionInfo legion;
  // -1 stands for no guild. The join time is filled in either way; it matters for deciding whether
  // a kick belongs to the current membership.
  legion.LegionId = inGuild ? 5 : -1;
  legion.JoinTime = joinTime;
  data.PlayerInfo.LegionInfo = legion;
  // Replaces the whole player record, so a change made earlier through MutablePlayerData is lost
  // and the code is "P1" again.
  DataManager::SetPlayerData(std::move(data));
}

// The client against the loopback server, with recording connectors and popups.
class GuildChatClient : public testing_support::ClientScenario {
 protected:
  void SetUp() override {
    ClientScenario::SetUp();
    InstallGuild();
    GuildChatTestPlayer(true);
    auto& hooks = GuildChatManager::Hooks();
    // The fixture shares ownership of each connector, so a test can raise events and read the
    // counters whatever the manager does with its own pointer. The index in connectors is the
    // order of creation.
    hooks.createConnector = [this](const std::string& address) {
      auto c = std::make_shared<RecordingChatConnector>(address);
      connectors.push_back(c);
      return c;
    };
    // Reads the flag at the time of the call, so a test can open the chat view halfway through.
    hooks.isChatViewOpen = [this] { return chatViewOpen; };
    hooks.closeChatView = [this] { events.push_back("close chat view"); };
    // The closing callback is kept and not called, so the popup counts as open until the test runs
    // closePopup. That is what makes the rule of one popup at a time visible.
    hooks.openErrorPopup = [this](const std::string& title, const std::string& text, std::function<void()> closed) {
      events.push_back("popup " + title + " " + text);
      closePopup = std::move(closed);
    };
    hooks.openSelfKickPopup = [this](std::function<void()> closed) {
      events.push_back("self-kick popup");
      closePopup = std::move(closed);
    };
    hooks.moveToHome = [this] { events.push_back("home"); };
    chat()->OnConnectionStateChange.Add([this](ConnectState s) { states.push_back(s); });
  }
  void TearDown() override {
    // The player data is static and would otherwise carry over into the next test.
    DataManager::SetPlayerData(std::nullopt);
    ClientScenario::TearDown();
  }
  GuildChatManager* chat() { return GuildChatManager::SharedInstance(); }
  void AnswerJoin(const std::string& token = "T1") {
    // The Uri ends in "token=", so the manager gets the full address by appending the token. The
    // stamp ids come unsorted, 3 before 1, to show that their order is kept.
    Answer("/legion/chat/join", R"({"Uri":"wss://localhost/legion/chat?token=","Token":")" + token + R"(","StampIdList":[3,1]})");
  }
  // Connects and opens the (recorded) connection.
  RecordingChatConnector* Connected() {
    // The reply has to be in place before Connect sends the join request.
    AnswerJoin();
    chat()->Connect();
    // Connect returns before the reply has been handled, and the connector is made only from that
    // reply, so the world must run first. This is an EXPECT because gtest's ASSERT macros cannot
    // be used in a function that returns a value.
    EXPECT_TRUE(RunUntil([&] { return !connectors.empty(); }));
    connectors.back()->RaiseOpen();
    // The raw pointer stays valid for the whole test, since connectors keeps the owning one.
    return connectors.back().get();
  }

  std::vector<std::shared_ptr<RecordingChatConnector>> connectors;
  std::vector<ConnectState> states;
  std::vector<std::string> events;
  // Holds the callback of the latest popup. It is empty until one has opened, and calling an empty
  // std::function throws.
  std::function<void()> closePopup;
  bool chatViewOpen = false;
};

// Walks the states once round, with a call that must be refused at several of the stops.
TEST_F(GuildChatClient, JoinsOpensAndClosesThroughTheStateTable) {
  using S = ConnectState;
  GuildChatTestPlayer(false);
  chat()->Connect();
  EXPECT_EQ(chat()->State(), S::Closed) << "outside a guild nothing is joined";
  EXPECT_TRUE(Bodies("/legion/chat/join").empty());

  GuildChatTestPlayer(true);
  bool completed = false;
  AnswerJoin();
  chat()->Connect([&] { completed = true; });
  EXPECT_EQ(chat()->State(), S::Connecting);
  chat()->Connect();  // refused while connecting
  // The completion callback reports the end of the join, not an open connection: it has run here
  // although RaiseOpen comes later.
  ASSERT_TRUE(RunUntil([&] { return completed; }));
  ASSERT_EQ(connectors.size(), 1u);
  EXPECT_EQ(connectors[0]->address, "wss://localhost/legion/chat?token=T1") << "the address and the token, joined";
  EXPECT_EQ(connectors[0]->opens, 1);
  EXPECT_EQ(chat()->StampIds(), (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(Bodies("/legion/chat/join").size(), 1u);

  connectors[0]->RaiseOpen();
  EXPECT_EQ(chat()->State(), S::Connected);
  chat()->Connect();
  EXPECT_EQ(Bodies("/legion/chat/join").size(), 1u) << "no join while connected";
  chat()->Close();
  // Close only asks the connector to close. The state stays Closeing until the connector reports
  // the end through RaiseClosed.
  EXPECT_EQ(chat()->State(), S::Closeing);
  EXPECT_EQ(connectors[0]->closes, 1);
  chat()->Close();
  EXPECT_EQ(connectors[0]->closes, 1) << "closing twice asks once";
  connectors[0]->RaiseClosed();
  EXPECT_EQ(chat()->State(), S::Closed);
  // Each change is reported once. The Connect outside a guild, the two refused Connects and the
  // second Close leave no entry.
  EXPECT_EQ(states, (std::vector<S>{S::Connecting, S::Connected, S::Closeing, S::Closed}));

  // An error closes as well; the address and token never reach the log.
  Connected()->RaiseError();
  EXPECT_EQ(chat()->State(), S::Closed);
  EXPECT_EQ(Logs().find("token=T1"), std::string::npos) << Logs();
  EXPECT_NE(Logs().find("WebSocket Open! recording-connector"), std::string::npos);
}

TEST_F(GuildChatClient, AFailedJoinEndsClosedAndTheNextRefreshJoinsAgain) {
  // Status 3 makes the reply carry a result code. Status 2, used further down, makes the client
  // open a server dialog instead.
  AnswerCode("/legion/chat/join", 3, 6907);
  chat()->Connect();
  // Connect sets Connecting at once, so finding Closed here means the failed reply has been
  // handled and not that nothing has happened yet.
  ASSERT_TRUE(RunUntil([&] { return chat()->State() == ConnectState::Closed; }));
  EXPECT_TRUE(connectors.empty());
  AnswerJoin();
  chat()->Connect();
  ASSERT_TRUE(RunUntil([&] { return !connectors.empty(); }));
  EXPECT_EQ(Bodies("/legion/chat/join").size(), 2u);
}

TEST_F(GuildChatClient, AJoinReplyAfterCloseOrAfterLeavingOpensNothing) {
  for (bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "left the guild" : "closed");
    AnswerJoin();
    chat()->Connect();
    // Both ways of losing interest happen while the join is still under way: the reply finds
    // either a closed chat or a player without a guild.
    if (leave) {
      GuildChatTestPlayer(false);
    } else {
      chat()->Close();
    }
    // The reply must have been handled before the checks; with it still pending, an empty
    // connector list would prove nothing.
    ASSERT_TRUE(Idle());
    world->Tick();
    EXPECT_TRUE(connectors.empty());
    EXPECT_EQ(chat()->State(), ConnectState::Closed);
    GuildChatTestPlayer(true);
  }
}

TEST_F(GuildChatClient, APushIsStoredAndAnnouncedInIdOrder) {
  RecordingChatConnector* c = Connected();
  std::vector<int32_t> announced;
  chat()->OnReceiveNewMessage.Add([&](const ChatMessage& m) { announced.push_back(m.id); });
  // The ids arrive as 12, 10, 11, so the announcement order below comes from sorting and not from
  // the order in the payload.
  c->RaiseMessage(GuildChatTestPush({GuildChatTestMessage(12, 1, "A", "a", 300), GuildChatTestMessage(10, 1, "A", "a", 100),
                                     GuildChatTestMessage(11, 1, "B", "b", 200)}));
  EXPECT_EQ(announced, (std::vector<int32_t>{10, 11, 12}));
  // The same id again replaces the stored message and is announced again.
  c->RaiseMessage(GuildChatTestPush({GuildChatTestMessage(11, 1, "B", "b", 200, "edited")}));
  EXPECT_EQ(announced, (std::vector<int32_t>{10, 11, 12, 11}));
  ASSERT_EQ(chat()->Messages().size(), 3u);
  EXPECT_EQ(chat()->Messages().at(11).comment, "edited");
  // The count is an upper limit and the newest comes first: asking for 5 of the 3 stored gives 12,
  // 11, 10, and asking for 2 gives two.
  auto newest = chat()->GetNewestMessages(5);
  ASSERT_EQ(newest.size(), 3u);
  EXPECT_EQ(newest[0].id, 12);
  EXPECT_EQ(newest[2].id, 10);
  EXPECT_EQ(chat()->GetNewestMessages(2).size(), 2u);

  // Not a chat payload: dropped, logged with its length and never its text.
  c->RaiseMessage("secret-words-not-json");
  c->RaiseMessage(R"({"messages":[]})");
  c->RaiseMessage(R"({"other":1})");
  // Three from the first push and one from the edit. The text that is no JSON, the empty list and
  // the object without messages add none.
  EXPECT_EQ(announced.size(), 4u);
  // "secret-words-not-json" is 21 characters long. The log gets that length so a dropped push can
  // be noticed without players' words being written out.
  EXPECT_NE(Logs().find("chat push dropped: 21 bytes"), std::string::npos) << Logs();
  EXPECT_EQ(Logs().find("secret-words"), std::string::npos);

  // The connection's reopening starts with an empty store.
  c->RaiseOpen();
  EXPECT_TRUE(chat()->Messages().empty());
}

TEST_F(GuildChatClient, ADeletionWaitsForDeleteMessageData) {
  RecordingChatConnector* c = Connected();
  int announced = 0;
  chat()->OnReceiveNewMessage.Add([&](const ChatMessage&) { ++announced; });
  // A message of type 11 is a deletion whose comment holds the id of the message to remove. Here
  // 16 and 17 both name 15, and the "x" of 18 cannot be read as a number.
  c->RaiseMessage(
      GuildChatTestPush({GuildChatTestMessage(15, 1, "A", "a", 100), GuildChatTestMessage(16, 11, "M", "m", 101, "15"),
                         GuildChatTestMessage(17, 11, "M", "m", 102, "15"), GuildChatTestMessage(18, 11, "M", "m", 103, "x")}));
  EXPECT_EQ(announced, 4) << "deletions are announced too";
  EXPECT_TRUE(chat()->IsDeleteMssage());
  EXPECT_EQ(chat()->RemoveMessageDic().size(), 2u) << "15 once, and a comment that is no number as 0";
  // The pending deletions are keyed by the id to remove. When two name the same one, the first in
  // id order stays, so 16 is kept and 17 adds nothing.
  EXPECT_EQ(chat()->RemoveMessageDic().at(15).id, 16);
  EXPECT_EQ(chat()->Messages().size(), 1u) << "15 stays until applied; deletions are never stored";
  // Applying takes message 15 out of the store and clears the pending deletions, so the same id
  // can be stored again below.
  chat()->DeleteMessageData();
  EXPECT_FALSE(chat()->IsDeleteMssage());
  EXPECT_TRUE(chat()->Messages().empty());
  // A deleted message that comes again is stored until the next application.
  c->RaiseMessage(GuildChatTestPush({GuildChatTestMessage(15, 1, "A", "a", 100)}));
  EXPECT_EQ(chat()->Messages().size(), 1u);
}

TEST_F(GuildChatClient, MembersKeepTheirNewestAppearance) {
  RecordingChatConnector* c = Connected();
  c->RaiseMessage(GuildChatTestPush({GuildChatTestMessage(1, 1, "A", "Old", 100), GuildChatTestMessage(2, 1, "A", "New", 200)}));
  // The send time decides, not the id: message 3 has the highest id but was sent at 50, before the
  // 200 that brought "New".
  c->RaiseMessage(GuildChatTestPush({GuildChatTestMessage(3, 1, "A", "Older", 50)}));
  EXPECT_EQ(chat()->Members().at("A").player_name, "New") << "an older message brings no old name back";
  ChatMessage joined = ChatMessage::Convert(
      engine::json::FromJson<LegionChatMessageInfo>(GuildChatTestMessage(4, 4, "A", "Older", 40, std::string("{name} joined"))));
  // Sent at 40 seconds past midnight UTC, which is 09:00 in the server's zone, nine hours ahead.
  // The name comes from the stored member, not from the message, which says "Older".
  EXPECT_EQ(joined.Comment(), "09:00 " + RichTextEscape::Escape("New") + " joined") << "a system line shows the newest name";
  ChatMessage unknown = engine::json::FromJson<ChatMessage>(GuildChatTestMessage(5, 1, "Z", "Zed", 10));
  // This lookup also writes: a player not yet known is added with the details of the message.
  EXPECT_EQ(chat()->GetChatMember(unknown).player_name, "Zed");
  EXPECT_TRUE(chat()->Members().count("Z")) << "an unknown member is added";
}

// Type 6 is a kick. The popup needs all of these: the kick names the own player, the chat view is
// open, and the kick is later than the current join time.
TEST_F(GuildChatClient, ASelfKickAfterTheJoinWithTheChatOpenLeadsHome) {
  GuildChatTestPlayer(true, 1'000);
  RecordingChatConnector* c = Connected();
  // About another player; about the own player with the chat closed; before the join.
  c->RaiseMessage(GuildChatTestPush({GuildChatTestMessage(1, 6, "B", "b", 2'000)}));
  c->RaiseMessage(GuildChatTestPush({GuildChatTestMessage(2, 6, "P1", "me", 2'000)}));
  EXPECT_TRUE(events.empty());
  // With the chat closed the kick opens nothing, but it is still remembered as the latest one
  // about the own player.
  EXPECT_EQ(chat()->GetLastSelfKickMessage()->id, 2);
  chatViewOpen = true;
  // The view is open now and kick 2 is stored, yet this system line about another player, sent
  // before the join, sets off nothing.
  c->RaiseMessage(GuildChatTestPush({GuildChatTestMessage(3, 4, "B", "b", 500)}));
  EXPECT_TRUE(events.empty());
  GuildChatTestPlayer(true, 3'000);
  // With id 0 this kick sorts below kick 2, which stays the latest. Its time of 2'000 lies before
  // the new join at 3'000, as if the player had been removed and had joined again.
  c->RaiseMessage(GuildChatTestPush({GuildChatTestMessage(0, 6, "P1", "me", 2'500)}));
  EXPECT_TRUE(events.empty()) << "the newest kick (2) came before the current membership";
  GuildChatTestPlayer(true, 1'000);
  // Two valid kicks in one push. The popup of the first is still open when the second is handled,
  // because closePopup has not been called.
  c->RaiseMessage(
      GuildChatTestPush({GuildChatTestMessage(4, 6, "P1", "me", 2'000), GuildChatTestMessage(5, 6, "P1", "me", 2'001)}));
  EXPECT_EQ(events, (std::vector<std::string>{"close chat view", "self-kick popup"})) << "one popup at a time";
  // 2'000 seconds are 33 minutes and 20 seconds, and nine hours more give 09:33:20. The time of
  // kick 5, one second later, would end in 21.
  EXPECT_EQ(LudraLocalSaveManager::LocalData().GuildSaveData.NewChatMessageDateTime, "1970-01-01 09:33:20");
  // The move to the home screen waits for the player to close the popup.
  closePopup();
  EXPECT_EQ(events.back(), "home");
  EXPECT_FALSE(chat()->Messages().at(4).isMyPost()) << "a kick is no own post";
}

TEST_F(GuildChatClient, PostErrorsOpenTheirPopupOneAtATime) {
  struct Case {
    int32_t code;
    std::string popup;  // empty: none
  };
  // Pairs each result code with the title and the text the hook records for it. The last code
  // fails the post like the others but must open nothing.
  const Case cases[] = {
      {6924, "popup GuildChatFixedErrorPopupTitle GuildChatFixedErrorPopupDescription"},
      {6927, "popup GuildChatFixedErrorPopupTitle GuildChatPostMissPopupTitle"},
      {6936, "popup GuildChatFixedErrorPopupTitle InputIncludeNgWord"},
      {6939, "popup ChatEmptyErrorPopupTitle ChatEmptyErrorPopupDescription"},
      {6944,
       "popup GuildChatCommentExceededMaxCharacterErrorPopupTitle GuildChatCommentExceededMaxCharacterErrorPopupDescription"},
      {6907, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    events.clear();
    // No connection is made in this test: a post travels as an API request, so it can fail without
    // a socket.
    AnswerCode("/legion/chat/post", 3, c.code);
    std::optional<bool> ok;
    // The callback hands the posted text back on failure too, so the caller knows which post it
    // belongs to.
    chat()->Post("text", [&](bool success, const std::string& text) {
      ok = success;
      EXPECT_EQ(text, "text");
    });
    ASSERT_TRUE(RunUntil([&] { return ok.has_value(); }));
    EXPECT_FALSE(*ok);
    EXPECT_EQ(events, c.popup.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.popup});
    if (c.popup.empty()) continue;
    // A second failure while the popup is open opens no other.
    AnswerCode("/legion/chat/post", 3, c.code);
    ok.reset();
    chat()->Post("text", [&](bool success, const std::string&) { ok = success; });
    ASSERT_TRUE(RunUntil([&] { return ok.has_value(); }));
    EXPECT_EQ(events.size(), 1u);
    // Closing ends the one-at-a-time block. Without it the next code in the table would find a
    // popup still open and record none.
    closePopup();
  }
  EXPECT_NE(LastBody("/legion/chat/post").find(R"("Comment":"text")"), std::string::npos);
  // A stamp failure is logged only.
  events.clear();
  // The same code opened a popup for a text post above, so the empty event list below comes from
  // the post being a stamp.
  AnswerCode("/legion/chat/post", 3, 6927);
  std::optional<bool> stampOk;
  // The integer argument picks the overload that posts a stamp; a string posts a text.
  chat()->Post(4, [&](bool success, int32_t id) {
    stampOk = success;
    EXPECT_EQ(id, 4);
  });
  ASSERT_TRUE(RunUntil([&] { return stampOk.has_value(); }));
  EXPECT_FALSE(*stampOk);
  EXPECT_TRUE(events.empty());
  EXPECT_NE(LastBody("/legion/chat/post").find(R"("LegionStampId":4)"), std::string::npos);
}

TEST_F(GuildChatClient, OlderMessagesArePagedAndStoredWithoutAnnouncement) {
  Connected();
  int announced = 0;
  chat()->OnReceiveNewMessage.Add([&](const ChatMessage&) { ++announced; });
  // The page comes in the order 3, 5, 4 and is handed on newest first. The 1 in IsMoreOldMessage
  // becomes true.
  Answer("/legion/chat/getmessage", R"({"LegionChatMessageInfoList":[)" + GuildChatTestMessage(3, 1, "A", "a", 30) + "," +
                                        GuildChatTestMessage(5, 1, "A", "a", 50) + "," +
                                        GuildChatTestMessage(4, 1, "A", "a", 40) + R"(],"LastInsertId":9,"IsMoreOldMessage":1})");
  std::optional<std::vector<int32_t>> ids;
  bool more = false;
  // The first argument is the id to page back from: the messages wanted are those older than 6.
  chat()->GetPreviousMessage(6, [&](bool ok, const std::vector<ChatMessage>& messages, bool isMore) {
    EXPECT_TRUE(ok);
    ids.emplace();
    for (const auto& m : messages) ids->push_back(m.id);
    more = isMore;
  });
  ASSERT_TRUE(RunUntil([&] { return ids.has_value(); }));
  EXPECT_EQ(*ids, (std::vector<int32_t>{5, 4, 3}));
  EXPECT_TRUE(more);
  EXPECT_EQ(announced, 0);
  EXPECT_EQ(chat()->Messages().size(), 3u);
  EXPECT_NE(LastBody("/legion/chat/getmessage").find(R"("TopMessageId":6)"), std::string::npos);
  EXPECT_NE(LastBody("/legion/chat/getmessage").find(R"("MessageFetchCount":30)"), std::string::npos);
  // A refused page is answered as failed: a result code, and a server dialog the player closed.
  struct Refusal {
    const char* name;
    int status, code;
  } refusals[] = {{"result code", 3, 6907}, {"server dialog closed", 2, 1}};
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    AnswerCode("/legion/chat/getmessage", refusal.status, refusal.code);
    std::optional<bool> failed;
    // True only if the answer is complete as a failure: not ok, no messages, and no promise of
    // more.
    chat()->GetPreviousMessage(
        3, [&](bool ok, const std::vector<ChatMessage>& messages, bool isMore) { failed = !ok && messages.empty() && !isMore; });
    // After a server dialog the request is answered only once the player closes it, so the waiting
    // loop itself presses button 0. The null check covers the passes with no dialog open.
    ASSERT_TRUE(RunUntil([&] {
      if (auto* open = ui->LastOpen()) ui->Press(*open, 0);
      return failed.has_value();
    }));
    EXPECT_TRUE(*failed);
  }
}

// A post ended by a server dialog the player closed is answered as failed, text and stamp alike.
TEST_F(GuildChatClient, APostEndedByAServerDialogIsAnsweredAsFailed) {
  Connected();
  std::vector<std::string> answers;
  AnswerCode("/legion/chat/post", 2, 1);
  chat()->Post("hello", [&](bool ok, const std::string& text) { answers.push_back((ok ? "ok " : "failed ") + text); });
  AnswerCode("/legion/chat/post", 2, 1);
  chat()->Post(7, [&](bool ok, int32_t stamp) { answers.push_back((ok ? "ok " : "failed ") + std::to_string(stamp)); });
  // Both posts may still be waiting for a dialog to be closed, so each pass presses whichever is
  // open until both answers have come.
  ASSERT_TRUE(RunUntil([&] {
    if (auto* open = ui->LastOpen()) ui->Press(*open, 0);
    return answers.size() == 2;
  }));
  EXPECT_EQ(answers, (std::vector<std::string>{"failed hello", "failed 7"}));
}

// Unread: the newest message against the saved last-seen time, on any device zone.
class GuildChatUnread : public testing::TestWithParam<int32_t> {};

TEST_P(GuildChatUnread, TheNewestMessageIsComparedWithTheSavedTime) {
  engine::EngineOptions options;
  // The clock starts at the epoch, and the parameter is the device's offset from UTC in seconds.
  options.wall_clock = std::make_shared<engine::ManualWallClock>(0, GetParam());
  engine::TestWorld world(options);
  GuildChatTestPlayer(true);
  GuildChatManager* chat = GuildChatManager::SharedInstance();
  EXPECT_FALSE(chat->IsUnreadMessage()) << "an empty store";
  // The push goes straight into the manager, since the unread check needs a stored message but no
  // connection.
  chat->ReceivePush(GuildChatTestPush({GuildChatTestMessage(1, 1, "A", "a", 1'700'000'000)}));  // 2023-11-15 07:13:20 UTC+9
  auto& save = LudraLocalSaveManager::LocalData().GuildSaveData;
  // The comparison is strict. One second before the message counts as unread; the very same
  // second, set below, counts as read.
  save.SetNewChatMessageDateTime("2023-11-15 07:13:19");
  EXPECT_TRUE(chat->IsUnreadMessage());
  save.SetNewChatMessageDateTime("2023-11-15 07:13:20");
  EXPECT_FALSE(chat->IsUnreadMessage());
  DataManager::SetPlayerData(std::nullopt);
}

// One run on a UTC device and one nine hours ahead. The same saved texts must give the same
// answers in both, so the message time has to be converted with the server's zone, not the
// device's.
INSTANTIATE_TEST_SUITE_P(DeviceZones, GuildChatUnread, testing::Values(0, 9 * 3600));

// The message record's own rules.
TEST(ChatMessageRules, TypesOwnPostsCommentsAndTimes) {
  engine::TestWorld world;
  GuildChatTestPlayer(true);
  InstallGuild();
  struct Case {
    int32_t type;
    bool system, own;
  };
  // The two flags are not opposites: a deletion (11) and the types 898 and 899 are neither system
  // lines nor own posts, even with the own player code.
  const Case cases[] = {{0, true, false},  {1, false, true},   {2, false, true},    {3, false, true},   {4, true, false},
                        {5, true, false},  {6, true, false},   {7, true, false},    {8, true, false},   {9, true, false},
                        {10, false, true}, {11, false, false}, {898, false, false}, {899, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ChatMessage m = engine::json::FromJson<ChatMessage>(GuildChatTestMessage(1, c.type, "P1", "me", 3'600, "{name} hi"));
    EXPECT_EQ(ChatMessageTypeUtility::IsSystemType(c.type), c.system);
    EXPECT_EQ(m.isMyPost(), c.own);
    if (c.type == 898 || c.type == 899) continue;
    // 3'600 seconds are 01:00 UTC and so 10:00 in the server's zone. For the other types the
    // placeholder stays in the text as typed, so a player who writes "{name}" sees just that.
    EXPECT_EQ(m.Comment(), c.system ? "10:00 " + RichTextEscape::Escape("me") + " hi" : "{name} hi")
        << "only system lines get the time and the name";
    m.player_code = "other";
    EXPECT_FALSE(m.isMyPost());
  }
  ChatMessage empty = engine::json::FromJson<ChatMessage>(GuildChatTestMessage(1, 4, "P1", "me", 3'600, ""));
  EXPECT_EQ(empty.Comment(), "") << "an empty system text has no time prefix";
  ChatMessage epoch = engine::json::FromJson<ChatMessage>(GuildChatTestMessage(1, 1, "P1", "me", 0));
  EXPECT_EQ(epoch.SentTime().ToString(), "1970/01/01 00:00:00") << "0 is the epoch itself, unconverted";
  // 15 hours past the epoch plus the nine of the zone make exactly 24, the first moment of the
  // next day.
  ChatMessage late = engine::json::FromJson<ChatMessage>(GuildChatTestMessage(1, 1, "P1", "me", 15 * 3600));
  EXPECT_EQ(late.DayTextForChack(), "19700102") << "15:00 UTC is the next day in the server's zone";
  EXPECT_EQ(late.DayText(), "1970/01/02");
  EXPECT_EQ(late.SendAtText(), "00:00");
  // Lines the client makes for itself carry id 0, so the type has to tell them apart: 898 for a
  // time line, 899 for the no-more line.
  ChatMessage time = ChatMessage::CreateTimeMessage(100);
  EXPECT_EQ(time.id, 0);
  EXPECT_EQ(time.type, 898);
  ChatMessage noMore = ChatMessage::CreateNoMoreMessage();
  EXPECT_EQ(noMore.id, 0);
  EXPECT_EQ(noMore.sent_at, 99999);
  EXPECT_TRUE(noMore.IsNoMoreType());
  EXPECT_EQ(noMore.Comment(), noMore.comment.value_or("")) << "the no-more line shows its text as it is";
  DataManager::SetPlayerData(std::nullopt);
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// The client with its real web socket against the server's chat, beside raw members.
class GuildChatScenario : public testing_support::ClientScenario {
 protected:
  void SetUp() override {
    ClientScenario::SetUp();
    InstallGuild();
    testserver::GuildChatService::Rules rules;
    // A small limit and a single forbidden word let short texts reach each rule of the server.
    rules.ngWords = {"badword"};
    rules.maxPostLength = 10;
    service = testserver::GuildChatService::Install(server, rules);
    service->AddMember(5, "1", "Alpha");
    service->AddMember(5, "2", "Beta");
    GuildChatTestPlayer(true);
    // This must follow GuildChatTestPlayer, which sets the code to "P1". The chat service knows
    // the player only as member "1".
    DataManager::MutablePlayerData().PlayerCode = "1";
    auto& hooks = GuildChatManager::Hooks();
    hooks.isChatViewOpen = [this] { return chatViewOpen; };
    hooks.closeChatView = [this] { events.push_back("close chat view"); };
    // Closes the popup at once, so none is left open to hold back the next one. No createConnector
    // hook is set in this fixture, which leaves the real web socket in use.
    hooks.openErrorPopup = [this](const std::string& title, const std::string&, std::function<void()> closed) {
      events.push_back(title);
      closed();
    };
    hooks.openSelfKickPopup = [this](std::function<void()> closed) {
      events.push_back("self-kick popup");
      closed();
    };
    hooks.moveToHome = [this] { events.push_back("home"); };
  }
  void TearDown() override {
    // The raw connections are closed before the base takes down the scenario they belong to.
    for (auto& peer : peers) peer->Close();
    peers.clear();
    DataManager::SetPlayerData(std::nullopt);
    ClientScenario::TearDown();
  }
  GuildChatManager* chat() { return GuildChatManager::SharedInstance(); }
  // Waits like RunUntil but gives the web sockets their update before each check, so the condition
  // can depend on arrived frames and on connections opening or ending.
  bool Pump(const std::function<bool()>& done) {
    return RunUntil([&] {
      WebSocketClient::Update();
      return done();
    });
  }
  bool ConnectClient() {
    chat()->Connect();
    // Waits for both sides: the client sees itself connected, and the server counts the client
    // plus every raw member. With one raw member that means 2. Otherwise a post sent right away
    // could miss a member who is still connecting.
    return Pump([&] { return chat()->State() == ConnectState::Connected && service->OpenConnections(5) >= peers.size() + 1; });
  }
  // A raw member's connection with a token from the server; its frames are collected.
  std::vector<std::string>& RawMember(const std::string& playerCode) {
    auto token = service->IssueToken(playerCode);
    EXPECT_TRUE(token);
    auto peer = std::make_shared<WebSocketConnection>(server.WebSocketBaseUrl() + "/legion/chat?token=" + token.value_or(""));
    received.emplace_back();
    // The handler keeps this pointer for as long as the connection lives, and it is added before
    // Open so that no early frame is lost.
    auto* frames = &received.back();
    peer->AddOnMessage([frames](WebSocketConnection&, const std::string& text) { frames->push_back(text); });
    peer->Open();
    peers.push_back(peer);
    return *frames;
  }
  std::shared_ptr<testserver::GuildChatService> service;
  std::vector<std::shared_ptr<WebSocketConnection>> peers;
  // A deque, because adding at its end leaves references to the existing elements valid. A vector
  // could move them and break both the reference RawMember returned and the pointer its handler
  // holds.
  std::deque<std::vector<std::string>> received;
  std::vector<std::string> events;
  bool chatViewOpen = false;
};

TEST_F(GuildChatScenario, PostsReachEveryMemberOnceInIdOrder) {
  std::vector<std::string>& beta = RawMember("2");
  ASSERT_TRUE(ConnectClient());
  std::vector<std::string> seen;
  chat()->OnReceiveNewMessage.Add(
      [&](const ChatMessage& m) { seen.push_back(std::to_string(m.id) + " " + m.comment.value_or("")); });
  chat()->Post("hello");
  ASSERT_TRUE(Pump([&] { return seen.size() == 1 && beta.size() == 1; }));
  chat()->Post(2);
  ASSERT_TRUE(Pump([&] { return seen.size() == 2 && beta.size() == 2; }));
  // A stamp has no comment, so its entry is just the id and the space.
  EXPECT_EQ(seen, (std::vector<std::string>{"1 hello", "2 "}));
  EXPECT_EQ(chat()->Messages().at(2).legion_stamp_id, 2);
  ChatPayload payload = engine::json::FromJson<ChatPayload>(beta[0]);
  ASSERT_TRUE(payload.messages && payload.messages->size() == 1);
  // The name given to AddMember. The client's player data sets none here, so it must come from the
  // server.
  EXPECT_EQ((*payload.messages)[0].player_name, "Alpha");
  EXPECT_TRUE(chat()->Messages().at(1).isMyPost());
  // A token opens one connection; used again, or made up, it is refused.
  const std::string url = server.WebSocketBaseUrl() + "/legion/chat?token=";
  const std::string token = service->IssueToken("2").value_or("");
  // The first two share one token and the third has a token the server never issued.
  std::vector<std::shared_ptr<WebSocketConnection>> tries{std::make_shared<WebSocketConnection>(url + token),
                                                          std::make_shared<WebSocketConnection>(url + token),
                                                          std::make_shared<WebSocketConnection>(url + "made-up")};
  tries[0]->Open();
  // Three are the client, Beta and this first use of the token. It must be open before the second
  // use is tried, or the two could race for it.
  ASSERT_TRUE(Pump([&] { return service->OpenConnections(5) == 3; }));
  int ended = 0;
  for (size_t i = 1; i < tries.size(); ++i) {
    // A refusal may show up as a close or as an error, so both are counted, and the wait below
    // accepts more than two.
    tries[i]->AddOnClosed([&](WebSocketConnection&, uint16_t, const std::string&) { ++ended; });
    tries[i]->AddOnError([&](WebSocketConnection&, const std::string&) { ++ended; });
    tries[i]->Open();
  }
  ASSERT_TRUE(Pump([&] { return ended >= 2; }));
  EXPECT_EQ(service->OpenConnections(5), 3u);
  for (auto& t : tries) t->Close();
}

TEST_F(GuildChatScenario, EachPostErrorIsTheServersCode) {
  ASSERT_TRUE(ConnectClient());
  struct Case {
    std::string text;
    const char* popup;
  };
  // The rows run in order and depend on each other: "same" is accepted once and refused as a
  // repeat right after. The second text has 11 characters against the limit of 10, while "a
  // badword" has 9 and so fails on its word. Blanks alone do not count as empty.
  const Case cases[] = {{"", "ChatEmptyErrorPopupTitle"},
                        {"01234567890", "GuildChatCommentExceededMaxCharacterErrorPopupTitle"},
                        {"a badword", "GuildChatFixedErrorPopupTitle"},
                        {"same", nullptr},
                        {"same", "GuildChatFixedErrorPopupTitle"},
                        {"   ", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    events.clear();
    std::optional<bool> ok;
    chat()->Post(c.text, [&](bool success, const std::string&) { ok = success; });
    ASSERT_TRUE(Pump([&] { return ok.has_value(); }));
    EXPECT_EQ(*ok, c.popup == nullptr);
    EXPECT_EQ(events, c.popup ? std::vector<std::string>{c.popup} : std::vector<std::string>{});
  }
  std::optional<bool> stamp;
  chat()->Post(77, [&](bool success, int32_t) { stamp = success; });
  ASSERT_TRUE(Pump([&] { return stamp.has_value(); }));
  EXPECT_FALSE(*stamp) << "a stamp the guild lacks";
}

TEST_F(GuildChatScenario, HistoryPagesDownToTheOldest) {
  // Written before the client connects, so these lines can reach it through paging and not as
  // pushes.
  for (int i = 0; i < 35; ++i) service->SystemMessage("2", 4, "{name} joined");
  ASSERT_TRUE(ConnectClient());
  // more2 starts as true, so finding it false at the end proves the reply set it.
  std::vector<int32_t> first, second;
  bool more1 = false, more2 = true, done1 = false, done2 = false;
  // 0 asks for the newest page: 35 down to 6. The next call passes 6, the oldest id received, and
  // gets the remaining 5 down to 1.
  chat()->GetPreviousMessage(0, [&](bool, const std::vector<ChatMessage>& m, bool more) {
    for (auto& x : m) first.push_back(x.id);
    more1 = more;
    done1 = true;
  });
  ASSERT_TRUE(Pump([&] { return done1; }));
  ASSERT_EQ(first.size(), 30u);
  EXPECT_EQ(first.front(), 35);
  EXPECT_TRUE(more1);
  chat()->GetPreviousMessage(first.back(), [&](bool, const std::vector<ChatMessage>& m, bool more) {
    for (auto& x : m) second.push_back(x.id);
    more2 = more;
    done2 = true;
  });
  ASSERT_TRUE(Pump([&] { return done2; }));
  EXPECT_EQ(second, (std::vector<int32_t>{5, 4, 3, 2, 1}));
  EXPECT_FALSE(more2);
  EXPECT_EQ(chat()->Messages().size(), 35u);
  ChatMessage line = chat()->Messages().at(1);
  EXPECT_NE(line.Comment().find(RichTextEscape::Escape("Beta") + " joined"), std::string::npos) << line.Comment();
}

TEST_F(GuildChatScenario, KickDeleteAndTheServerClosing) {
  ASSERT_TRUE(ConnectClient());
  int announced = 0;
  chat()->OnReceiveNewMessage.Add([&](const ChatMessage&) { ++announced; });
  chat()->Post("doomed");
  ASSERT_TRUE(Pump([&] { return announced == 1; }));
  // Ids start at 1, so this is the post just made. The deletion reaches the client as a push and
  // stays pending until DeleteMessageData applies it.
  service->DeleteChatMessage(1);
  ASSERT_TRUE(Pump([&] { return chat()->IsDeleteMssage(); }));
  chat()->DeleteMessageData();
  EXPECT_TRUE(chat()->Messages().empty());

  // The server going away: Closed, and Connect joins again.
  service->CloseConnections(5);
  ASSERT_TRUE(Pump([&] { return chat()->State() == ConnectState::Closed; }));
  ASSERT_TRUE(ConnectClient());

  // Removed from the guild while the chat is open.
  chatViewOpen = true;
  // The kick line goes out before the removal, while the player is still a member and can receive
  // it.
  service->SystemMessage("1", 6, "{name} was removed");
  service->RemoveMember("1");
  ASSERT_TRUE(Pump([&] { return chat()->State() == ConnectState::Closed; }));
  // This fixture's popup closes itself at once, so the move home follows without a further step.
  EXPECT_EQ(events, (std::vector<std::string>{"close chat view", "self-kick popup", "home"}));
  // A refused join (no longer in a guild) ends Closed as well.
  chat()->Connect();
  // Waiting for the API to fall idle as well makes sure the refused join has really ended and no
  // request is left running at tear-down.
  ASSERT_TRUE(Pump([&] { return chat()->State() == ConnectState::Closed && !ApiManager::Instance()->IsConnecting(); }));
}

// The chat screen against the server: the reconnect button, a stamp tapped while closed, paging.
TEST_F(GuildChatScenario, TheChatScreenReconnectsPostsAStampAndPagesToTheOldest) {
  for (int i = 0; i < 35; ++i) service->SystemMessage("2", 4, "{name} joined");
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  engine::GameObject* window = engine::testing::MakeRect("ChatWindow", canvas->transform(), {}, {1000, 1000});
  ChatView::Build(window);
  ChatView* view = window->GetComponentInChildren<ChatView>(true);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->reconnectButton->gameObject()->activeSelf());
  EXPECT_TRUE(engine::testing::Tap(view->reconnectButton));
  ASSERT_TRUE(Pump([&] { return chat()->State() == ConnectState::Connected && service->OpenConnections(5) == 1; }));
  EXPECT_FALSE(view->reconnectButton->gameObject()->activeSelf());
  EXPECT_EQ(view->stampListView->cells.size(), 3u) << "the guild's stamps once connected";

  // Paging from the top: 30, then the last 5 and the no-more line.
  view->OnReachedTop();
  // A page holds 30 messages, and the rows also hold lines the view adds itself, so more than 30
  // means that the first page is in.
  ASSERT_TRUE(Pump([&] { return view->Rows().size() > 30; }));
  EXPECT_TRUE(view->IsMoreOldMessage());
  view->OnReachedTop();
  ASSERT_TRUE(Pump([&] { return !view->IsMoreOldMessage(); }));
  ASSERT_FALSE(view->Rows().empty());
  EXPECT_EQ(view->Rows().front().type, 899);
  // The no-more line is a row of the view only; the manager's store holds just the 35 messages.
  EXPECT_EQ(chat()->Messages().size(), 35u);

  // The server goes away; a stamp tapped now joins first and posts when the join has come.
  service->CloseConnections(5);
  ASSERT_TRUE(Pump([&] { return chat()->State() == ConnectState::Closed; }));
  EXPECT_TRUE(view->reconnectButton->gameObject()->activeSelf());
  view->PostStamp(*view->stampListView, 2);
  EXPECT_TRUE(Bodies("/legion/chat/post").empty()) << "not before the join";
  ASSERT_TRUE(Pump([&] { return !Bodies("/legion/chat/post").empty() && chat()->State() == ConnectState::Connected; }));
  // One join from the reconnect button and one set off by the stamp.
  EXPECT_EQ(Bodies("/legion/chat/join").size(), 2u);
  EXPECT_NE(LastBody("/legion/chat/post").find(R"("LegionStampId":2)"), std::string::npos);
}

// A member's call for help from the server's co-op rooms: the post carries the room's record; its
// row on the chat screen has the join button, which hands the room to the co-op hook.
TEST_F(GuildChatScenario, ACallForHelpCarriesItsRoomAndItsJoinButtonHandsTheRoomOn) {
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  engine::GameObject* window = engine::testing::MakeRect("ChatWindow", canvas->transform(), {}, {1000, 1000});
  ChatView::Build(window);
  ChatView* view = window->GetComponentInChildren<ChatView>(true);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(ConnectClient());
  const boost::json::object room{{"RoomId", "41"}, {"RoomPassword", "0000"}, {"WsUri", "wss://localhost:1/coop/room/41"}};
  EXPECT_EQ(service->QuestHelp("40", room), 0) << "a player outside every guild posts nothing";
  ASSERT_GT(service->QuestHelp("2", room), 0);
  ChatCell* quest = nullptr;
  // The cell appears only after the push has arrived and the list has been laid out, so the shown
  // cells are searched again on each pass.
  ASSERT_TRUE(Pump([&] {
    for (ChatCell* c : view->ShownCells())
      if (c->ReuseIdentifier() == "quest") quest = c;
    return quest != nullptr;
  }));
  ASSERT_TRUE(quest->message.multi_room_info.has_value());
  EXPECT_EQ(quest->message.multi_room_info->RoomId.value_or(""), "41");
  EXPECT_TRUE(quest->joinButton->gameObject()->activeSelf());

  std::vector<std::string> asked;
  // The hook is shared by the whole process and its replacement captures locals of this test, so
  // the previous one is kept here and put back once the tap has been answered.
  auto kept = GuildChatHooks::JoinQuestHelpRoom();
  GuildChatHooks::JoinQuestHelpRoom() = [&](const MultiRoominfo& r, std::function<void(bool)> done) {
    asked.push_back(r.RoomId.value_or("") + " " + r.WsUri.value_or(""));
    done(true);
  };
  EXPECT_TRUE(engine::testing::Tap(quest->joinButton));
  ASSERT_TRUE(Pump([&] { return !asked.empty(); }));
  GuildChatHooks::JoinQuestHelpRoom() = kept;
  EXPECT_EQ(asked, (std::vector<std::string>{"41 wss://localhost:1/coop/room/41"}));
}

}  // namespace
}  // namespace Ludra
