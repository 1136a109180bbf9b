/*
 * Pins down the text form of the co-op room packets in both directions. Records are turned into
 * JSON and packed into a packet's Param, and hand-written Param texts are run through the parser
 * to check the record that comes back. The last test fixes enum numbers and comment keys.
 */
#include <gtest/gtest.h>

#include "client/battle/multi/multi_define.h"
#include "client/battle/multi/multi_server_command_parser.h"

namespace Ludra {
namespace {

// The player code and room are fixed fillers, since the parser looks only at Cmd and Param.
MultiMessagePacket CoopPacketOf(int32_t cmd, std::string param) {
  return MultiMessagePacket::Create("9", "r1", cmd, std::move(param));
}

TEST(CoopPacket, RoomRecordsTravelAsTheirFieldNamesAndTheDoubledStartIsEscapedInParam) {
  EXPECT_EQ(MultiMessageParamBase::ToJson(MultiRoomStampParam{3}), R"({"iconNo":3})");
  // A zero field is still written out, not dropped.
  EXPECT_EQ(MultiMessageParamBase::ToJson(MultiQuestStartParam{0}), R"({"twiceFlag":0})");
  // The typed pointer selects the overload for absent records; a bare nullptr would not match it.
  const MultiQuestStartParam* none = nullptr;
  EXPECT_EQ(MultiMessageParamBase::ToJson(none), "") << "a command without a record sends an empty Param";

  auto start = MultiMessagePacket::Create("42", "r1", static_cast<int32_t>(ClientCommand::QuestStart),
                                          MultiMessageParamBase::ToJson(MultiQuestStartParam{1}));
  // Param is a string holding JSON, so its quotes are escaped once more when the packet itself is
  // written.
  EXPECT_EQ(start.ToJson(), R"({"PlayerCode":"42","RoomId":"r1","Cmd":4,"Param":"{\"twiceFlag\":1}"})");
  auto retrieve = MultiMessagePacket::Create("42", "r1", static_cast<int32_t>(ClientCommand::Retrieve), "");
  EXPECT_EQ(retrieve.ToJson(), R"({"PlayerCode":"42","RoomId":"r1","Cmd":3,"Param":""})");
}

TEST(CoopPacket, TheParserGivesTheRoomRecordsOfOneThreeFourAndSix) {
  std::vector<MultiServerParam> got;
  // Keeps a copy, because the parser passes a temporary that is gone once the call returns.
  auto keep = [&](const MultiServerParam& p) { got.push_back(p); };
  ASSERT_TRUE(
      MultiServerCommandParser::ParseServerCommand(CoopPacketOf(1, R"({"indexNo":2,"iconNo":9,"playerCode":"77"})"), keep));
  ASSERT_TRUE(MultiServerCommandParser::ParseServerCommand(
      CoopPacketOf(3, R"({"indexNo":1,"playerData":{"PlayerCode":"77","PlayerName":"Beta","LeaderUnitId":1001,)"
                      R"("SecondUnitId":1002,"SecondUnitLevel":30}})"),
      keep));
  ASSERT_TRUE(MultiServerCommandParser::ParseServerCommand(CoopPacketOf(4, R"({"indexNo":1,"retrievePlayerCode":"77"})"), keep));
  ASSERT_TRUE(MultiServerCommandParser::ParseServerCommand(CoopPacketOf(6, R"({"inGameUri":"wss://h:1/coop/multi/5"})"), keep));
  // Four parses and four entries: each packet called back exactly once.
  ASSERT_EQ(got.size(), 4u);

  // std::get throws when the variant holds another type, so these lines also check which record
  // each command chose.
  const auto& icon = std::get<MultiPlayerIconParam>(got[0]);
  EXPECT_EQ(icon.indexNo, 2);
  EXPECT_EQ(icon.iconNo, 9);
  EXPECT_EQ(icon.playerCode, "77");
  const auto& join = std::get<MultiPlayerJoinParam>(got[1]);
  EXPECT_EQ(join.indexNo, 1);
  EXPECT_EQ(join.playerData.PlayerCode, "77");
  EXPECT_EQ(join.playerData.PlayerName, "Beta");
  EXPECT_EQ(join.playerData.LeaderUnitId, 1001);
  EXPECT_EQ(join.playerData.SecondUnitLevel, 30);
  const auto& leave = std::get<MultiPlayerRetrieveParam>(got[2]);
  EXPECT_EQ(leave.indexNo, 1);
  EXPECT_EQ(leave.retrievePlayerCode, "77");
  EXPECT_EQ(std::get<MultiStartedParam>(got[3]).inGameUri, "wss://h:1/coop/multi/5");

  // A parameter that is not the record's JSON calls nothing back and reports the failure.
  got.clear();
  // An array is valid JSON but not an object, so it is turned down before any field is read. The
  // next check uses an object whose indexNo is text, which fails while the fields are converted.
  for (int32_t cmd : {1, 3, 4, 6})
    EXPECT_FALSE(MultiServerCommandParser::ParseServerCommand(CoopPacketOf(cmd, "[1]"), keep)) << cmd;
  EXPECT_FALSE(MultiServerCommandParser::ParseServerCommand(CoopPacketOf(3, R"({"indexNo":"one"})"), keep));
  EXPECT_TRUE(got.empty());
}

TEST(CoopPacket, TheHolderNamesTheValuesAndTheCommentKeys) {
  EXPECT_EQ(static_cast<int32_t>(MultiDefine::MultiPlayerType::Guest), 2);
  EXPECT_EQ(static_cast<int32_t>(MultiDefine::QuestType::KeyRelease), 51);
  // Client and server commands are numbered separately: 7 is ReadyToStart from the client but
  // PlayerRefused from the server.
  EXPECT_EQ(static_cast<int32_t>(MultiDefine::ClientCommand::ReadyToStart), 7);
  EXPECT_EQ(static_cast<int32_t>(MultiDefine::ServerCommand::PlayerRefused), 7);
  struct Case {
    MultiDefine::RoomComment comment;
    int32_t value;
    const char* key;
  };
  // Keys must match letter for letter, including spellings such as Macth and Spilit.
  for (const Case& c :
       std::vector<Case>{{MultiDefine::RoomComment::None, 0, ""},
                         {MultiDefine::RoomComment::RoomSettingSeriousCaptureText, 1, "RoomSettingSeriousCaptureText"},
                         {MultiDefine::RoomComment::RoomSettingMacthTypeText, 7, "RoomSettingMacthTypeText"},
                         {MultiDefine::RoomComment::RoomSettingSpilitTypeText, 12, "RoomSettingSpilitTypeText"},
                         {MultiDefine::RoomComment::RoomSettingBonusTypeText, 17, "RoomSettingBonusTypeText"}}) {
    EXPECT_EQ(static_cast<int32_t>(c.comment), c.value);
    EXPECT_EQ(MultiDefine::RoomCommentKey(c.comment), c.key) << c.value;
  }
}

}  // namespace
}  // namespace Ludra
