/*
 * Checks the parser's three outcomes: commands that call nothing back, commands that call back
 * with an empty variant, and commands whose record is filled from Param or rejected. Counting the
 * calls tells the first two apart, since the parser returns true for both.
 */
#include "client/battle/multi/multi_server_command_parser.h"

#include <gtest/gtest.h>

namespace Ludra {
namespace {

MultiMessagePacket Packet(int32_t cmd, std::string param) { return MultiMessagePacket::Create("9", "r1", cmd, std::move(param)); }

TEST(CoopServerCommandParser, CommandsWithoutARecordCallNothingBackAndFiveAndThirteenCallBackEmpty) {
  // The list ends with 500 to cover a number that has no case in the parser's switch.
  for (int32_t cmd : {2, 7, 8, 23, 27, 29, 30, 31, 33, 41, 42, 43, 500}) {
    int calls = 0;
    EXPECT_TRUE(MultiServerCommandParser::ParseServerCommand(Packet(cmd, "{}"), [&](const MultiServerParam&) { ++calls; }));
    EXPECT_EQ(calls, 0) << cmd;
  }
  for (int32_t cmd : {5, 13}) {
    int calls = 0;
    // The text is deliberately not JSON: the call still arrives, which shows that Param is not
    // read for these two commands.
    MultiServerCommandParser::ParseServerCommand(Packet(cmd, "not json"), [&](const MultiServerParam& p) {
      ++calls;
      EXPECT_TRUE(std::holds_alternative<std::monostate>(p));
    });
    EXPECT_EQ(calls, 1) << cmd;
  }
}

TEST(CoopServerCommandParser, RecordsParseWithDefaultsForMissingFieldsAndBadTextCallsNothing) {
  std::optional<MultiIngameCmdStartedParam> started;
  ASSERT_TRUE(MultiServerCommandParser::ParseServerCommand(
      Packet(22, R"({"sequenceNo":4,"randomSeed":-1,"unitControlerList":[{"indexNo":1,"playerCode":"7"}]})"),
      [&](const MultiServerParam& p) { started = std::get<MultiIngameCmdStartedParam>(p); }));
  ASSERT_TRUE(started);
  EXPECT_EQ(started->sequenceNo, 4);
  EXPECT_EQ(started->randomSeed, -1);
  // limitTime is absent from the text above, so this is the record's default.
  EXPECT_EQ(started->limitTime, 0);
  ASSERT_EQ(started->unitControlerList.size(), 1u);
  EXPECT_EQ(started->unitControlerList[0].playerCode, "7");

  int calls = 0;
  // Cut-off text fails while the JSON is read; the next packet is well-formed but fails when a
  // string meets a numeric field.
  EXPECT_FALSE(MultiServerCommandParser::ParseServerCommand(Packet(28, "{"), [&](const MultiServerParam&) { ++calls; }));
  EXPECT_FALSE(
      MultiServerCommandParser::ParseServerCommand(Packet(32, R"({"indexNo":"x"})"), [&](const MultiServerParam&) { ++calls; }));
  EXPECT_EQ(calls, 0);
  // A client parameter travels as its JSON text.
  EXPECT_EQ(MultiServerCommandParser::ToJson(MultiCommandMessage{R"({"a":1})"}), R"({"commandParam":"{\"a\":1}"})");
}

}  // namespace
}  // namespace Ludra
