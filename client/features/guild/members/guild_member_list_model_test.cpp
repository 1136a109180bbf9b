// The member list's model against the loopback guild store: the member order and its switch,
// a role change and the role menu under the position limits, join requests answered, the notice
// cleared once, and which row opens its menu upwards.
#include "client/features/guild/members/guild_member_list_model.h"

#include <gtest/gtest.h>

#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/guild.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/guild/testing/guild_scenario_testing.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

// The pair 2 of 3 is a last row that still opens downwards, because its index is not above 2; 3 of
// 4 is the first that opens upwards. 2 of 4 and 5 of 7 are rows just before the last.
TEST(GuildMemberListMenu, OnlyTheLastRowOfFourOrMoreOpensUpwards) {
  const struct {
    size_t index, count;
    bool last;
  } cases[] = {{2, 3, false}, {0, 1, false}, {3, 4, true}, {2, 4, false}, {6, 7, true}, {5, 7, false}};
  for (const auto& c : cases)
    EXPECT_EQ(GuildMemberListScreenModel::IsLastCell(c.index, c.count), c.last) << c.index << " of " << c.count;
}

// Gives the tests a master table with a single guild level row, so that the position limits are
// small enough to fill with one role change.
class GuildMemberListScenario : public guild_testing::GuildScenario {
 protected:
  void SetUp() override {
    GuildScenario::SetUp();
    using master_testing::Row;
    using master_testing::TableOf;
    // As the server's level 1: one sub-leader seat, two elite seats, ten members.
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile(
        {TableOf<MasterLegionLevel>(
            {Row{{"legion_level", "1"}, {"legion_people_max", "10"}, {"legion_pos1_max", "1"}, {"legion_pos2_max", "2"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  }
  void TearDown() override {
    MasterDataEnvironment::Reset();
    GuildScenario::TearDown();
  }
  // Dereferences the guild without a check, so a test must have founded one first.
  int32_t GuildId() { return DataManager::PlayerData()->PlayerInfo.LegionInfo->LegionId; }
  void JoinAs(const std::string& player) {
    EXPECT_EQ(CallAs(player, "/legion/applymember/request", {{"LegionId", GuildId()}}).info.at("Code").as_int64(), 0) << player;
  }
  // Turns each member into code and role, such as "3:5" for player 3 with role 5, so order and
  // roles are compared in one go.
  static std::vector<std::string> Codes(const std::vector<LegionMemberInfo>& list) {
    std::vector<std::string> out;
    for (const auto& m : list) out.push_back(m.PlayerCode.value_or("") + ":" + std::to_string(m.RoleType));
    return out;
  }
};

TEST_F(GuildMemberListScenario, TheLeaderComesFirstAndARoleChangeClosesTheSubLeaderSeat) {
  ASSERT_TRUE(FoundGuild());
  JoinAs("2");
  JoinAs("3");
  GuildMemberListScreenModel model;
  bool failed = false;
  model.RequestMemberList([&](int32_t) { failed = true; });
  // The flag rises inside the call itself, before any answer is pumped.
  EXPECT_TRUE(model.IsRequesting().Value());
  ASSERT_TRUE(Pump([&] { return model.MemberList.Value() != nullptr; }));
  EXPECT_FALSE(failed);
  EXPECT_FALSE(model.IsRequesting().Value());
  EXPECT_TRUE(model.AuthorizableRole.Value());
  ASSERT_EQ(model.MemberList.Value()->size(), 3u);
  EXPECT_EQ(model.MemberList.Value()->front().RoleType, 1) << "the leader first";
  // The direction starts as false, which puts the smallest role number first; switching it to
  // ascending turns the list round.
  model.SwitchMemberSortAscending();
  model.SortMemberList();
  EXPECT_EQ(model.MemberList.Value()->front().RoleType, 5) << "the order button puts rookies first";
  EXPECT_EQ(model.MemberList.Value()->back().RoleType, 1);

  // With the seat free every role is offered; the rookie made sub-leader closes it for others.
  EXPECT_EQ(GuildMemberListScreenModel::GetPullDownRollType(4), (std::vector<int32_t>{4, 1, 2, 3}));
  // Keeps the old list pointer. A reload publishes a newly made vector, so a changed pointer
  // proves the reload, which an in-place sort would not.
  const auto before = model.MemberList.Value();
  model.RequestUpdateAuthority("2", 2, nullptr);
  ASSERT_TRUE(Pump([&] { return model.MemberList.Value() != before; }));
  ASSERT_TRUE(Pump([&] { return !model.IsRequesting().Value(); }));
  EXPECT_EQ(Codes(*model.MemberList.Value()), (std::vector<std::string>{"3:5", "2:2", "1:1"})) << "reloaded, still rookies first";
  // One sub-leader against a maximum of 1 closes that seat, while no elite against a maximum of 2
  // leaves that one open.
  EXPECT_FALSE(GuildMemberListScreenModel::CanChangeMemberSubLeader());
  EXPECT_TRUE(GuildMemberListScreenModel::CanChangeMemberElite());
  EXPECT_EQ(GuildMemberListScreenModel::GetPullDownRollType(4), (std::vector<int32_t>{4, 1, 3})) << "no sub-leader seat left";
  EXPECT_EQ(GuildMemberListScreenModel::GetPullDownRollType(2), (std::vector<int32_t>{2, 1, 3, 4}))
      << "except on the sub-leader's own menu";
}

TEST_F(GuildMemberListScenario, JoinRequestsAreAnsweredAndTheNoticeIsClearedOnce) {
  ASSERT_TRUE(FoundGuild());
  // The guild asks by hand from now on; two players ask.
  RequestLegionEdit manual;
  manual.LegionId = GuildId();
  manual.Name = "Alpha";
  manual.Comment = "";
  manual.ApprovalType = 0;
  manual.LegionTagIdList = std::vector<int32_t>{};
  manual.PlayerLowerLevel = -1;
  ASSERT_EQ(CallAs("1", "/legion/edit", boost::json::parse(engine::json::ToJson(manual)).as_object()).bodyError, "");
  JoinAs("4");
  JoinAs("5");
  LegionNotificationInfo notices;
  notices.IsNotifyApplyMember = 1;
  // Must be set before the model is built, since its constructor is the only place that reads the
  // notices.
  DataManager::MutablePlayerData().PlayerInfo.LegionNotificationInfo = notices;

  GuildMemberListScreenModel model;
  EXPECT_TRUE(model.ApplyMemberNotice.Value());
  model.RequestRequestedList(nullptr);
  // Already false here, although the list has not been pumped in yet: the notice goes down with
  // the sending.
  EXPECT_FALSE(model.ApplyMemberNotice.Value());
  ASSERT_TRUE(Pump([&] { return model.PendingMembers.Value() != nullptr; }));
  EXPECT_EQ(model.PendingMembers.Value()->size(), 2u);
  EXPECT_EQ(model.MaxRequestedCount.Value(), 30);
  model.RequestRequestedList(nullptr);
  // Waits for the second list request to be counted and finished, so that a second clearing, if
  // one were sent, would have had its chance to show up.
  ASSERT_TRUE(Pump([&] { return !model.IsRequesting().Value() && CountRequests("/legion/member/pendinglist") == 2; }));
  EXPECT_EQ(CountRequests("/legion/offnotify"), 1u) << "the notice is cleared once";

  int published = 0;
  // Subscribing hands over the current list at once, which counts as 1; the accepted player makes
  // it 2 and the rejected one 3.
  auto counting = model.PendingMembers.Subscribe([&](const auto&) { ++published; });
  model.RequestAcceptPendingMember("4", nullptr);
  ASSERT_TRUE(Pump([&] { return model.PendingMembers.Value()->size() == 1; }));
  model.RequestRejectPendingMember("5", nullptr);
  ASSERT_TRUE(Pump([&] { return model.PendingMembers.Value()->empty(); }));
  EXPECT_EQ(published, 3) << "the first replay and one for each answer";
  counting.Dispose();

  // The two members are the founder and player 4. Player 5 was rejected and must not appear.
  model.RequestMemberList(nullptr);
  ASSERT_TRUE(Pump([&] { return model.MemberList.Value() && model.MemberList.Value()->size() == 2; }))
      << "the accepted player is seated";
}

// No guild is founded here, which is what makes the server refuse the list.
TEST_F(GuildMemberListScenario, ARefusedMemberListLeavesAnEmptyList) {
  GuildMemberListScreenModel model;
  int32_t code = 0;
  model.RequestMemberList([&](int32_t c) { code = c; });
  ASSERT_TRUE(Pump([&] { return code != 0; }));
  EXPECT_EQ(code, 6907);
  // The model publishes the empty list before it calls the error callback, so it is already there
  // once code has changed.
  ASSERT_NE(model.MemberList.Value(), nullptr);
  EXPECT_TRUE(model.MemberList.Value()->empty());
}

}  // namespace
}  // namespace Ludra
