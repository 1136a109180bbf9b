/*
 * Checks how chat messages turn into the rows a player sees. The first test calls the row builder
 * directly. The fixture tests build a real view under a canvas, feed JSON pushes to the shared
 * chat manager and read back what the cells show, so parsing, storing, the manager's events and
 * the view are exercised together. Expected texts rest on a server clock nine hours ahead of UTC,
 * which is why 15:00 UTC on 1 January falls on 2 January.
 */
#include "client/features/guild/chat/chat_view.h"

#include <gtest/gtest.h>

#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/features/guild/guild_install.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/text/rich_text_escape.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "client/screens/see_line.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_test_util.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

// Builds a push holding one message from player A, named Ann. The comment is pasted into the JSON
// as it is, so a quote or backslash in it has to arrive already escaped.
std::string ChatViewTestPush(int32_t id, int32_t type, int32_t sentAt, const std::string& comment = "hi") {
  return R"({"messages":[{"id":)" + std::to_string(id) + R"(,"type":)" + std::to_string(type) +
         R"(,"player_code":"A","player_name":"Ann","leader_unit_id":1,"role_type":3,"comment":")" + comment +
         R"(","legion_stamp_id":0,"sent_at":)" + std::to_string(sentAt) + "}]}";
}

// Reduces rows to their type numbers, so one comparison covers both which rows exist and their
// order.
std::vector<int32_t> ChatViewTestTypes(const std::vector<ChatMessage>& rows) {
  std::vector<int32_t> out;
  for (const auto& r : rows) out.push_back(r.type);
  return out;
}

TEST(ChatViewRows, DayLinesAndTheNoMoreLine) {
  engine::TestWorld world;
  auto message = [](int32_t id, int32_t type, int32_t sentAt) {
    ChatMessage m;
    m.id = id;
    m.type = type;
    m.sent_at = sentAt;
    m.comment = std::to_string(id);
    return m;
  };
  // 14:00 and 14:59 UTC are one server day (23:00, 23:59); 15:00 UTC is the next (00:00).
  std::vector<ChatMessage> newestFirst{message(4, 1, 15 * 3600), message(3, 11, 15 * 3600), message(2, 1, 14 * 3600 + 3540),
                                       message(1, 4, 14 * 3600)};
  // The input is newest first and the rows come out oldest first: a day line (898), ids 1 and 2,
  // the next day line, then id 4. Id 3 is a deletion (type 11) and gets no row.
  EXPECT_EQ(ChatViewTestTypes(BuildChatRows(newestFirst, false)), (std::vector<int32_t>{898, 4, 1, 898, 1}));
  // With the flag set, the no-more line (899) goes in once, above the oldest day line.
  EXPECT_EQ(ChatViewTestTypes(BuildChatRows(newestFirst, true)), (std::vector<int32_t>{899, 898, 4, 1, 898, 1}));
  EXPECT_TRUE(BuildChatRows({}, false).empty());
}

// Gives each test a fresh world with one built chat view and a player who is in no guild, so
// messages come from the test's own pushes.
class ChatViewScreen : public testing::Test {
 protected:
  void SetUp() override {
    // The leader unit of the senders' portraits.
    MasterDataEnvironment::Reset();
    // Unit 1 is the leader unit named in the pushes, and its variation 5 is what the portrait's
    // asset key is expected to end in.
    mdbuild::WriteMasterFile({master_testing::TableOf<MasterUnit>({{{"unit_id", "1"}, {"variation_id", "5"}}})},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    InstallGuild();
    PlayerData data;
    data.PlayerCode = "P1";
    DataManager::SetPlayerData(std::move(data));  // in no guild: nothing joins
    engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
    root = engine::testing::MakeRect("ChatWindow", canvas->transform(), {}, {1000, 1000});
    ChatView::Build(root);
    view = root->GetComponentInChildren<ChatView>(true);
    world.Tick();
  }
  // Player data and master data are reached through static calls, so they are reset here to keep
  // this player and unit table out of the next test.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    MasterDataEnvironment::Reset();
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (ChatCell* c : view->ShownCells()) out.push_back(c->ReuseIdentifier() + " " + c->ShownText());
    return out;
  }
  engine::TestWorld world;
  engine::GameObject* root = nullptr;
  ChatView* view = nullptr;
};

TEST_F(ChatViewScreen, ShowsMessagesByKindAndSavesTheNewestTime) {
  ASSERT_NE(view, nullptr);
  GuildChatManager* chat = GuildChatManager::SharedInstance();
  EXPECT_TRUE(view->reconnectButton->gameObject()->activeSelf()) << "closed: the reconnect button";
  chat->ReceivePush(ChatViewTestPush(1, 4, 14 * 3600, "{name} joined"));
  chat->ReceivePush(ChatViewTestPush(2, 1, 15 * 3600, "<b>hi</b>"));
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         "time 1970/01/01", "system 23:00 " + RichTextEscape::Escape("Ann") + " joined", "time 1970/01/02",
                         "other " + RichTextEscape::Escape("Ann") + ": " + RichTextEscape::Escape("<b>hi</b>") + " 00:00"}));
  // The saved time is the newest message's, 15:00 UTC written as server time. The unread check
  // asks for a strictly later message, so an equal time counts as read.
  EXPECT_EQ(LudraLocalSaveManager::LocalData().GuildSaveData.NewChatMessageDateTime, "1970-01-02 00:00:00");
  EXPECT_FALSE(chat->IsUnreadMessage()) << "what is shown is read";
  // A deletion removes the line it names, and takes none itself.
  chat->ReceivePush(ChatViewTestPush(3, 11, 15 * 3600, "2"));
  // Four rows drop to two because the second day line goes along with the one message under it.
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown().back(), "system 23:00 " + RichTextEscape::Escape("Ann") + " joined");
}

TEST_F(ChatViewScreen, EachShownMessageIsToldToTheSeeLogOnce) {
  std::vector<std::string> lines;
  // The sink holds a reference to the local list, so it has to be cleared before this test
  // returns.
  SeeLine::Sink() = [&](const std::string& line) { lines.push_back(line); };
  GuildChatManager* chat = GuildChatManager::SharedInstance();
  chat->ReceivePush(ChatViewTestPush(1, 4, 14 * 3600, "{name} joined"));
  chat->ReceivePush(ChatViewTestPush(2, 1, 15 * 3600, "<color=red>hi</color>"));
  // Written out by hand because the helper fixes the stamp id at 0. The time 54000 is the same
  // 15:00 UTC as the message before it.
  chat->ReceivePush(R"({"messages":[{"id":3,"type":10,"player_code":"A","player_name":"Ann","leader_unit_id":1,"role_type":3,)"
                    R"("comment":"","legion_stamp_id":2,"sent_at":54000}]})");
  SeeLine::Sink() = nullptr;
  // The log gets the text with the name filled in but the markup unescaped, unlike the labels.
  // Comparing the whole list also catches a message that is logged again when a later push redraws
  // the rows.
  EXPECT_EQ(lines, (std::vector<std::string>{"see: chat 1 4 Ann: Ann joined", "see: chat 2 1 Ann: <color=red>hi</color>",
                                             "see: chat 3 10 Ann: stamp 2"}));
  // The stamp post shows the stamp's picture; the text rows none.
  std::vector<std::string> pictures;
  for (ChatCell* c : view->ShownCells())
    if (c->ReuseIdentifier() != "time") pictures.push_back(c->StampImagePath);
  EXPECT_EQ(pictures, (std::vector<std::string>{"", "", ResourcePathUtility::GetGuildChatStampPath(2)}));
  // The players' rows show their leader unit's portrait; the system line none.
  std::vector<int32_t> portraits;
  for (ChatCell* c : view->ShownCells())
    if (c->ReuseIdentifier() != "time") portraits.push_back(c->ShownLeaderUnitId());
  EXPECT_EQ(portraits, (std::vector<int32_t>{0, 1, 1}));
  // The key ends in the variation from the master table (5), not in the unit id (1).
  EXPECT_EQ(view->ShownCells().back()->characterIcon->IconAssetKey(), "Icon/Character/chara_icon_5");
}

// The rows' labels themselves read the lines once a message has come (a label that waited for a
// font container would stay empty in a run), each visible in the window.
TEST_F(ChatViewScreen, TheRowsLabelsReadTheirLinesOnceAMessageArrives) {
  GuildChatManager* chat = GuildChatManager::SharedInstance();
  chat->ReceivePush(ChatViewTestPush(1, 4, 14 * 3600, "{name} joined"));
  chat->ReceivePush(ChatViewTestPush(2, 1, 15 * 3600, "hello from beta"));
  world.Tick();  // the list lays its rows out
  struct Row {
    std::string name, text, time;
  };
  std::vector<Row> rows;
  for (ChatCell* c : view->ShownCells()) {
    rows.push_back({c->nameLabel->text(), c->label->text(), c->timeLabel->text()});
    EXPECT_TRUE(engine::ReadVisibleState(c->label->gameObject()).visible) << c->label->text();
  }
  const std::string ann = RichTextEscape::Escape("Ann");
  // An assertion that stops the test, since the checks below index up to row 3.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].text, "1970/01/01");
  EXPECT_EQ(rows[1].text, "23:00 " + ann + " joined");
  // A system line has the name inside its sentence, so its name label stays empty. A player's post
  // splits name, text and time over three labels.
  EXPECT_EQ(rows[1].name, "");
  EXPECT_EQ(rows[2].text, "1970/01/02");
  EXPECT_EQ(rows[3].name, ann);
  EXPECT_EQ(rows[3].text, RichTextEscape::Escape("hello from beta")) << "the post alone, as typed";
  EXPECT_EQ(rows[3].time, "00:00");
}

}  // namespace
}  // namespace Ludra
