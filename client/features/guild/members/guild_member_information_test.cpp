// A guild member's information: the groups each friend state and invitation status show, who may
// be banished, the trust gauge, and the buttons' effect on the model before the caller's action.
#include "client/features/guild/members/guild_member_information.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/config.records.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// The trust maximum is 100, 50 friends at most; the signed-in player is in guild 8.
class GuildMemberInformationTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    using master_testing::TableOf;
    // Config row 3 holds the trust maximum and row 4 the friend maximum. The only level row is 30,
    // the level of the sample member.
    Install({TableOf<MasterConfig>({{{"config_id", "3"}, {"param", "100"}}, {{"config_id", "4"}, {"param", "50"}}}),
             TableOf<MasterPlayerLevel>({{{"level", "30"}, {"exp_max", "3000"}}})});
    PlayerData data;
    LegionInfo legion;
    legion.LegionId = 8;
    data.PlayerInfo.LegionInfo = legion;
    // From reads the signed-in player from this shared data, so it must be in place before any
    // member is converted.
    DataManager::SetPlayerData(std::move(data));
    engine::GameObject* root = engine::GameObject::CreateUI("Popup");
    presenter = root->AddComponent<GuildMemberInformationPresenter>();
    // The view is built in code under the presenter's own object and assigned by hand, so no
    // template or cloning is involved.
    presenter->view = BuildGuildMemberInformationView(root->transform());
  }
  void TearDown() override {
    // The player data is shared by the whole process, so it is cleared here; guild 8 would
    // otherwise carry over into the next test.
    DataManager::SetPlayerData(std::nullopt);
    MasterFixture::TearDown();
  }
  // Fields not set here keep their defaults. Level 30 matches the installed level row, which gives
  // a next experience of 3000, and 1234 units show the digit separator.
  static LegionMemberInfo Member() {
    LegionMemberInfo m;
    m.PlayerCode = "M-1";
    m.PlayerName = "Ada";
    m.PlayerLevel = 30;
    m.UnitCount = 1234;
    return m;
  }
  GuildMemberInformationPresenter* presenter = nullptr;
};

TEST_F(GuildMemberInformationTest, EachFriendStateShowsItsGroupsAndAReadOnlyMemberNone) {
  struct Case {
    FriendState state;
    bool readOnly;
    bool friendGroup, otherGroup, requestGroup, trust;
  };
  // Waiting for approval shows the same group as no relation, and TrustMax the same groups as
  // Friend. In the last row the state is not used, because From sets ReadOnly itself.
  const Case cases[] = {
      {FriendState::Other, false, false, true, false, false},
      {FriendState::Friend, false, true, false, false, true},
      {FriendState::FriendRequest, false, false, false, true, false},
      {FriendState::ApprovalWait, false, false, true, false, false},
      {FriendState::TrustMax, false, true, false, false, true},
      {FriendState::Other, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    // The trace number ends in 1 for a read-only case and in 0 otherwise, which tells the two rows
    // with the state Other apart.
    SCOPED_TRACE(static_cast<int>(c.state) * 10 + c.readOnly);
    GuildMemberInformationData data = GuildMemberInformationData::From(Member(), 8, c.readOnly);
    if (!c.readOnly) {
      // From leaves the friendship and invitation at their defaults, so the test sets them in the
      // caller's place.
      data.FriendState = c.state;
      data.InviteeStatus = InviteeStatus::Possible;
    }
    // One presenter serves all the cases, so each also proves that groups shown by the case before
    // are hidden again.
    presenter->Initialize(data);
    const GuildMemberInformationView& v = *presenter->view;
    EXPECT_EQ(v.friendGroup->activeSelf(), c.friendGroup);
    EXPECT_EQ(v.otherGroup->activeSelf(), c.otherGroup);
    EXPECT_EQ(v.friendRequestGroup->activeSelf(), c.requestGroup);
    EXPECT_EQ(v.trustRoot->activeSelf(), c.trust);
    EXPECT_EQ(v.guildInvitableGroup->activeSelf(), !c.readOnly);
    // The member's guild and the player's are both 8, so only the read-only flag decides whether
    // banishing is offered.
    EXPECT_EQ(v.guildBanishableGroup->activeSelf(), !c.readOnly);
    EXPECT_EQ(v.unitCountText->text(), "1,234");
  }
  // The last case was read-only, so this also shows that the summary is filled before From returns
  // early.
  EXPECT_EQ(presenter->Model->FriendInfoData.NextExp, 3000u);
}

TEST_F(GuildMemberInformationTest, OnlyAMemberOfThePlayersOwnGuildIsBanishableAndTrustMaxFillsTheGauge) {
  EXPECT_TRUE(GuildMemberInformationData::From(Member(), 8, false).IsBanishable);
  EXPECT_FALSE(GuildMemberInformationData::From(Member(), 9, false).IsBanishable) << "another guild's member";
  EXPECT_FALSE(GuildMemberInformationData::From(Member(), 8, true).IsBanishable) << "read only";
  // Now both ids are LegionIdNotBelong and would compare equal; the result must still be false,
  // because belonging to a guild is checked first.
  DataManager::MutablePlayerData().PlayerInfo.LegionInfo->LegionId = PlayerInfo::LegionIdNotBelong;
  EXPECT_FALSE(GuildMemberInformationData::From(Member(), PlayerInfo::LegionIdNotBelong, false).IsBanishable)
      << "the player is in no guild";

  GuildMemberInformationData data = GuildMemberInformationData::From(Member(), 8, false);
  // 30 against the installed maximum of 100 gives 0.3. The same 30 stays in place for the TrustMax
  // check below, which must ignore it.
  data.Trust = 30;
  EXPECT_FLOAT_EQ(data.TrustValue(), 0.3f);
  data.FriendState = FriendState::TrustMax;
  EXPECT_FLOAT_EQ(data.TrustValue(), 1.f) << "whatever the trust";
  presenter->Initialize(data);
  EXPECT_FLOAT_EQ(presenter->view->TrustSliderValue, 1.f);
  // Compared with the name a fresh view starts with, so the check says only that some icon was
  // chosen, not which one.
  EXPECT_NE(presenter->view->TrustIconSpriteName, GuildMemberInformationView().TrustIconSpriteName);
  // The same view goes from hiding both invitation groups to showing the inviting one alone.
  data.InviteeStatus = InviteeStatus::Inviting;
  presenter->Initialize(data);
  EXPECT_FALSE(presenter->view->guildInvitableGroup->activeSelf());
  EXPECT_TRUE(presenter->view->guildInvitingGroup->activeSelf());
}

// The buttons' handlers alone: the view stands on no canvas, and its groups show by state.
TEST_F(GuildMemberInformationTest, FriendButtonHandlersSetTheStateBeforeTheActionAndGuildButtonHandlersOnlyRunTheirs) {
  GuildMemberInformationData data = GuildMemberInformationData::From(Member(), 8, false);
  data.FriendState = FriendState::Friend;
  presenter->Initialize(data);
  std::vector<std::string> ran;
  // Starts at a state that the delete button never sets, so the check below fails if the action
  // did not run or ran before the change.
  FriendState seen = FriendState::ReadOnly;
  presenter->SetDeleteButtonClickdEvent([&] {
    seen = presenter->Model->FriendState;
    ran.push_back("delete");
  });
  presenter->SetFriendRequestButtonClickdEvent([&] { ran.push_back("request"); });
  presenter->SetGuildBanishButtonClickdEvent([&] { ran.push_back("banish"); });
  // The model goes from Friend to Other here, then to FriendRequest, stays there through the
  // banish click and ends at Other. Invoking the click event directly reaches buttons whose group
  // is hidden, which matters because the handlers do not repaint the view.
  presenter->view->deleteButton->onClick.Invoke();
  EXPECT_EQ(seen, FriendState::Other);
  presenter->view->friendRequestButton->onClick.Invoke();
  EXPECT_EQ(presenter->Model->FriendState, FriendState::FriendRequest);
  presenter->view->guildBanishButton->onClick.Invoke();
  EXPECT_EQ(presenter->Model->FriendState, FriendState::FriendRequest) << "a guild button leaves the model";
  presenter->SetApplyCancelButtonClickdEvent(nullptr);  // no action: only the state changes
  presenter->view->applyCancelButton->onClick.Invoke();
  EXPECT_EQ(presenter->Model->FriendState, FriendState::Other);
  // The cancel button had no action, so it leaves no entry; the others ran once each, in click
  // order.
  EXPECT_EQ(ran, (std::vector<std::string>{"delete", "request", "banish"}));

  presenter->Close();  // no callback: nothing happens
  // The flag is set on the model, so it reaches the callback only through the model that Close
  // hands over.
  presenter->SetUpdate(true);
  std::string closedCode;
  bool updated = false;
  // Assigned after the first Close, so the values checked below can come only from the second.
  presenter->OnClose = [&](std::shared_ptr<GuildMemberInformationModel> m, const std::string& code) {
    closedCode = code;
    updated = m && m->IsUpdate;
  };
  presenter->Close();
  EXPECT_EQ(closedCode, "M-1");
  EXPECT_TRUE(updated);
}

}  // namespace
}  // namespace Ludra
