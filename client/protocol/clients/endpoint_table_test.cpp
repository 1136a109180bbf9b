// Every end point of the table: its request reaches the loopback server with every key of its
// type in order, and a sample answer with every field set decodes into an equal response.
#include <boost/json.hpp>

#include <set>

#include "client/protocol/clients/endpoint_check.h"
#include "client/net/messages/endpoints.h"

namespace Ludra {
namespace {

using testing_support::FieldNames;
using testing_support::KeysOf;

TEST(ProtocolEndpoint, TheTableHoldsEveryEndPointOnce) {
  EXPECT_EQ(kEndpointCount, 208);
  std::set<std::string> paths;
  int count = 0;
  // Only the paths are read here; the round trips run per group.
  ForEachEndpoint([&]<class TReq, class TRes>(const char* path, bool) {
    ++count;
    paths.insert(path);
  });
  EXPECT_EQ(count, 208);
  EXPECT_EQ(paths.size(), 208u);
}

TEST(ProtocolEndpoint, LoginKeysInOrderAndEmptyResponsesAreEmptyObjects) {
  const std::vector<std::string> login = {"ClientId",
                                          "PlayerToken",
                                          "ParameterSalt",
                                          "PlayerCode",
                                          "PersonalKey",
                                          "TutorialStep",
                                          "TermsTypeList",
                                          "ClientMasterTag",
                                          "ClientResourceTag",
                                          "PlayerInfo",
                                          "CharacterList",
                                          "MainEpisodeList",
                                          "EquipmentList",
                                          "PartyList",
                                          "UnitLimitBreakCrystalList",
                                          "UnitLimitBreakMaterialList",
                                          "UnitList",
                                          "UnitSkillLimitBreakMaterialList",
                                          "UnitSkillUpgradeMaterialList",
                                          "UnitUpgradeMaterialList",
                                          "AchievementList",
                                          "GachaTicketList",
                                          "StaminaItemList",
                                          "StoneInfo",
                                          "VipInfo",
                                          "VipTrialInfo",
                                          "LimitedEventEpisodeList",
                                          "CharacterEpisodeList",
                                          "RotationEventEpisodeList",
                                          "UnitEpisodeList",
                                          "KeyEpisodeList",
                                          "AdventEpisodeList",
                                          "PushNotice",
                                          "TutorialList",
                                          "MedalList",
                                          "UnlockKeyItemList",
                                          "EventGachaTicketList",
                                          "ShopExpBoostItemList",
                                          "QuestPlayingInfo",
                                          "MultiQuestPlayingInfo",
                                          "PushDeviceTokenStatus",
                                          "InvestigationTimesavingItemList",
                                          "ExchangeTicketList"};
  EXPECT_EQ(FieldNames<ResponseManageLogin>(), login);
  EXPECT_EQ(KeysOf(engine::json::ToJson(ServerRecords::Sample<ResponseManageLogin>())), login);

  EXPECT_EQ(engine::json::ToJson(ResponseActAccount{}), "{}");
  EXPECT_EQ(engine::json::ToJson(RequestLegionChatResponseMultiQuest{}), "{}");
  // Unassigned texts, records and lists are written as null, numbers as -1.
  EXPECT_EQ(engine::json::ToJson(LinkPlayerInfo{}), R"({"PlayerCode":null,"PlayerName":null,"Level":-1})");
  // The one lower-case record keeps its keys.
  auto chat = FieldNames<LegionChatMessageInfo>();
  ASSERT_FALSE(chat.empty());
  EXPECT_EQ(chat.front(), "id");
  EXPECT_NE(std::find(chat.begin(), chat.end(), "sent_at"), chat.end());
}

}  // namespace
}  // namespace Ludra
