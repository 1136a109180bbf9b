// The client against the loopback server's guilds: founding through the real request road, the
// chat joining on its own after the profile merge, a second player seated by automatic approval
// and the chat carrying both.
#include "client/features/guild/testing/guild_scenario_testing.h"

namespace Ludra {
namespace {

class GuildStoreScenario : public guild_testing::GuildScenario {};

TEST_F(GuildStoreScenario, FoundingJoinsTheChatAndASecondMemberShowsUpInIt) {
  ASSERT_TRUE(FoundGuild());
  GuildChatManager* chat = GuildChatManager::SharedInstance();
  // The merged guild record starts the chat's join; the socket opens with the server's token.
  ASSERT_TRUE(Pump([&] { return chat->State() == ConnectState::Connected; }))
      << "created " << created << ", state " << static_cast<int>(chat->State()) << ", in guild "
      << (DataManager::PlayerData() && DataManager::PlayerData()->PlayerInfo.BelongToGuild());
  const PlayerInfo* info = DataManager::PlayerData() ? &DataManager::PlayerData()->PlayerInfo : nullptr;
  ASSERT_TRUE(info && info->BelongToGuild());
  EXPECT_EQ(info->LegionInfo->RoleType, testserver::GuildStore::Leader);
  EXPECT_EQ(store->GuildOf("1"), info->LegionInfo->LegionId);

  std::vector<std::string> seen;
  chat->OnReceiveNewMessage.Add([&](const ChatMessage& m) {
    seen.push_back(std::to_string(m.type) + " " + m.player_code.value_or("") + " " + m.comment.value_or(""));
  });
  // The client's state turns connected before the server has the socket among the guild's; a
  // line pushed in between would reach nobody.
  ASSERT_TRUE(Pump([&] { return store->Chat()->OpenConnections(info->LegionInfo->LegionId) == 1; }));
  ASSERT_EQ(CallAs("2", "/legion/applymember/request", {{"LegionId", info->LegionInfo->LegionId}}).info.at("Code").as_int64(), 0);
  ASSERT_TRUE(Pump([&] { return seen.size() == 1; }));
  EXPECT_EQ(seen[0], "4 2 {name}");
  chat->Post("hello");
  ASSERT_TRUE(Pump([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen[1], "1 1 hello");
}

}  // namespace
}  // namespace Ludra
