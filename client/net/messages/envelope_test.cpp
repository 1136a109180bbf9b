/*
 * Checks how server messages are parsed, written, compared and merged. The envelope tests feed
 * JSON text to ParseResponseMain and look at which nested records survive, then turn requests back
 * into text. The record tests build records by hand to pin down when one counts as assigned, which
 * fields form its key and how PlayerInfo::Set merges. The last test fixes the numbers of the
 * result codes. One test installs a shared hook, which it must take out again before it ends.
 */
#include "client/net/messages/envelope.h"

#include <gtest/gtest.h>

#include "client/net/messages/account_messages.h"
#include "client/net/messages/api_result_codes.h"

namespace Ludra {
namespace {

TEST(ProtocolEnvelope, ResponseWithoutSetInfoParsesAndEmptyRecordsCountAsAbsent) {
  auto main = ParseResponseMain<ResponseManageCheck>(
      R"({"Response":{"Host":"api-2"},"Info":{"Status":0,"Code":0,"Dialog":{},"OnetimeToken":"t1"}})");
  ASSERT_TRUE(main.Response);
  EXPECT_EQ(main.Response->Host, "api-2");
  // The body has no HostType, so the field keeps its default of -1.
  EXPECT_EQ(main.Response->HostType, -1);
  ASSERT_TRUE(main.Info);
  EXPECT_FALSE(main.Info->Dialog) << "a dialog block with none of its keys is absent";
  EXPECT_FALSE(main.SetInfo);

  // A response whose body omits every key is unassigned and so absent; nulls keep defaults.
  auto empty = ParseResponseMain<ResponseManageCheck>(R"({"Response":{},"Info":{"Code":null},"SetInfo":{}})");
  EXPECT_FALSE(empty.Response);
  EXPECT_FALSE(empty.Info);
  EXPECT_FALSE(empty.SetInfo);

  // A response type without fields stays present.
  auto none = ParseResponseMain<ResponseHomeAgreeterms>(R"({"Response":{},"Info":{"Code":0}})");
  EXPECT_TRUE(none.Response);
}

TEST(ProtocolEnvelope, NestedRecordsAreWalkedInsideListsAndRecords) {
  auto main = ParseResponseMain<ResponseManageLogin>(R"({"Response":{
      "PlayerInfo":{"Money":5,"LegionInfo":{},"LegionNotificationInfo":{"MissionInfo":{}, "IsNotifyBanish":1}},
      "PartyList":[{"PartyNo":3,"PartySlotInfoList":[{}]}],
      "TermsTypeList":[1,2]}})");
  // PlayerInfo survives through Money, and LegionNotificationInfo through IsNotifyBanish, although
  // the MissionInfo inside it is dropped. Pruning therefore has to judge each level by its own
  // content.
  ASSERT_TRUE(main.Response && main.Response->PlayerInfo);
  const PlayerInfo& p = *main.Response->PlayerInfo;
  EXPECT_FALSE(p.LegionInfo);
  ASSERT_TRUE(p.LegionNotificationInfo);
  EXPECT_FALSE(p.LegionNotificationInfo->MissionInfo);
  ASSERT_TRUE(main.Response->PartyList);
  EXPECT_EQ((*main.Response->PartyList)[0].PartySlotInfoList->size(), 1u) << "list elements stay, walked only";
  EXPECT_TRUE(main.Response->NeedAgreeToTerms());
}

TEST(ProtocolEnvelope, RequestsSerialiseEveryFieldAndNotTheirBookkeeping) {
  RequestManageLogin login;
  login.ClientId = "c-1";
  login.IsRetry = true;
  login.LastHttpReqId = "123";
  // The whole text is compared, so the order of the fields counts too, and unset fields must
  // appear as null. IsRetry and LastHttpReqId were filled in so that they would show up if they
  // were written.
  EXPECT_EQ(engine::json::ToJson(login),
            R"({"ClientId":"c-1","PushDeviceToken":null,"IdTokenQuarn":null,"ViewerIdVelk":null,"OnetimeTokenVelk":null})");
  EXPECT_EQ(engine::json::ToJson(RequestManageCheck{}), "{}");
  // Wrong types are errors naming the field.
  try {
    ParseResponseMain<ResponseManageCheck>(R"({"Response":{"HostType":"x"}})");
    // Reached only when the mistyped value raises no error.
    FAIL();
  } catch (const engine::json::JsonError& e) {
    EXPECT_NE(std::string(e.what()).find("HostType"), std::string::npos);
  }
  EXPECT_THROW(ParseResponseMain<ResponseManageCheck>("not json"), engine::json::JsonError);
}

TEST(ProtocolRecords, UnassignedRuleAndKeys) {
  EXPECT_FALSE(LegionInfo{}.IsAssigned());
  LegionInfo legion;
  legion.PlayerTotalPoint = 0;  // any number other than -1 counts, 64-bit ones too
  EXPECT_TRUE(legion.IsAssigned());
  EXPECT_FALSE(ApiSetInfo{}.IsAssigned());
  ApiSetInfo set;
  set.TutorialClearStaminaHalfLimitTime = 10;
  EXPECT_TRUE(set.IsAssigned());

  StaminaItemInfo a, b, c;
  a.StaminaItemId = b.StaminaItemId = c.StaminaItemId = 4;
  a.LimitTime = 100;
  b.LimitTime = 200;
  c.LimitTime = 100;
  c.Count = 9;
  // The key is the item id together with LimitTime: a and b share id 4 but differ in 100 and 200.
  // Count is not part of it, so c with 9 still matches a.
  EXPECT_FALSE(a.HasSameKey(b));
  EXPECT_TRUE(a.HasSameKey(c));
  PartyInfo p3, p4;
  p3.PartyNo = 3;
  p4.PartyNo = 4;
  EXPECT_FALSE(p3.HasSameKey(p4));
  EXPECT_TRUE(StoneInfo{}.HasSameKey(StoneInfo{}));
  // The value is above 2147483647, so a conversion that passes through 32 bits would fail here.
  EXPECT_EQ(ResponseMessageBase::ConvertToLong(int64_t{5000000000}), 5000000000);
  EXPECT_EQ(ResponseMessageBase::ConvertToLong(std::string("-42")), -42);
}

TEST(ProtocolRecords, PlayerInfoSetMergesByRule) {
  std::vector<bool> chat;
  SharedRecordServices::GuildChatConnect() = [&](bool belong) { chat.push_back(belong); };
  PlayerInfo held;
  held.Money = 1;
  held.Level = 7;
  held.PlayerName = "name";
  held.Comment = "hi";
  held.LegionInfo = LegionInfo{};
  held.LegionInfo->LegionId = 12;
  held.TicketInfoList = std::vector<TicketInfo>(1);
  PlayerInfo newer;
  newer.Money = 50;
  held.Set(newer);
  EXPECT_EQ(held.Money, 50);
  // Level was not set in newer, so the held 7 stays. The legion and the ticket list follow another
  // rule: their absence in newer clears them.
  EXPECT_EQ(held.Level, 7);
  EXPECT_EQ(held.PlayerName, "name");
  EXPECT_EQ(held.Comment, "hi");
  EXPECT_FALSE(held.LegionInfo);
  EXPECT_FALSE(held.TicketInfoList);
  newer.LegionInfo = LegionInfo{};
  newer.LegionInfo->LegionId = 3;
  held.Set(newer);
  // The first Set carried no legion and reported false; the second carried legion 3 and reported
  // true.
  EXPECT_EQ(chat, (std::vector<bool>{false, true}));
  // The hook refers to the local chat list, so it must be gone before the test returns.
  SharedRecordServices::GuildChatConnect() = nullptr;

  EXPECT_EQ(LegionInfo::GetGuildRoleNameByType(0), "");
  EXPECT_EQ(LegionInfo::GetGuildRoleNameByType(6), "");
  EXPECT_EQ(LegionInfo::GetGuildRoleNameByType(1), "GuildRoleLeader");
}

TEST(ProtocolResultCodes, MembersAndChecks) {
  EXPECT_EQ(ToInt(ApiError::InfoCodeAccountStop), 26);
  EXPECT_EQ(ToInt(ApiError::InfoCodeVelkPointBalanceShortage), 6504);
  EXPECT_EQ(ToInt(ApiError::InfoCodeUnitTestError), 999999999);
  EXPECT_EQ(ToInt(NetworkError::ErrorStatusCode400Over), 1031);
  EXPECT_TRUE(ApiErrorCheck::IsNoneError(0));
  EXPECT_TRUE(ApiErrorCheck::IsItemNotFoundError(1000));
  EXPECT_TRUE(ApiResultCodes::IsSuccess(-5));
  EXPECT_FALSE(ApiResultCodes::IsSuccess(8));  // a gap is still a failure
}

}  // namespace
}  // namespace Ludra
