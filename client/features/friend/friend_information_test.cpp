// Which friend and guild actions another player's information shows, and what its buttons record.
#include "client/features/friend/friend_information.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// Trust tops at 100, friends at 50.
class FriendInformation : public master_testing::MasterTimeFixture {
 protected:
  // The base fixture goes first, since the tables and the clock set here build on it; TearDown
  // undoes things in the reverse order.
  void SetUp() override {
    MasterTimeFixture::SetUp();
    Install(
        {master_testing::TableOf<MasterConfig>({{{"config_id", "3"}, {"param", "100"}}, {{"config_id", "4"}, {"param", "50"}}})});
    // Cleared after the tables are installed, so that a limit cached by an earlier test cannot be
    // used in place of the 100 and 50 above.
    GameConfigRepository::CacheClear();
    SetServerTime(1'700'000'000);
    Localization::LoadTable("Japanese", "Key,Japanese\nFriendInformationFriendCountFormat,{0}/{1}\n");
  }
  void TearDown() override {
    // The signed-in player is held statically by DataManager and would otherwise carry over into
    // the next test.
    DataManager::SetPlayerData(std::nullopt);
    GameConfigRepository::CacheClear();
    MasterTimeFixture::TearDown();
  }
  // The signed-in player in guild `guild` (0: none) as `role`.
  static void Own(int32_t guild, int32_t role) {
    PlayerData p;
    p.PlayerCode = "100";
    // Guild 0 leaves the guild record unset here, while Other turns 0 into a record whose id is 0;
    // only -1 leaves the record out there.
    if (guild != 0) {
      LegionInfo g;
      g.LegionId = guild;
      g.RoleType = role;
      p.PlayerInfo.LegionInfo = g;
    }
    DataManager::SetPlayerData(p);
  }
  // Another player: `guild` -1 for no guild record, 0 for a record without a guild.
  static std::shared_ptr<PlayerInformationModel> Other(int32_t status, int32_t guild, InviteeStatus invitee,
                                                       bool readOnly = false) {
    SupporterInfo s;
    s.PlayerCode = "200";
    // Raw status as the cases below use it: 0 is no relation, 1 a friend, 2 a request already
    // sent, 4 a friend at full trust.
    s.Status = status;
    s.FriendlyPoint = 10;
    s.UnitCount = 1234;
    s.SupporterCount = 7;
    s.InviteeStatus = static_cast<int32_t>(invitee);
    if (guild >= 0) {
      LegionInfo g;
      g.LegionId = guild;
      s.LegionInfo = g;
    }
    return std::make_shared<PlayerInformationModel>(s, readOnly);
  }
  // The shown groups: R request sent, F friend, T trust, O other, I invitable, V inviting,
  // B banishable, S same-guild badge, f friend badge.
  static std::string Shown(const FriendInformationView& v) {
    // Letters are appended in the order of the array, so an expected string must keep the order
    // RFTOIVBSf: "OBS" can match, "SBO" never can.
    std::string out;
    const std::pair<char, const engine::Ref<engine::GameObject>*> groups[] = {
        {'R', &v._friendRequestGroup},   {'F', &v._friendGroup},         {'T', &v._trustRoot},
        {'O', &v._otherGroup},           {'I', &v._guildInvitableGroup}, {'V', &v._guildInvitingGroup},
        {'B', &v._guildBanishableGroup}, {'S', &v._sameGuildBadge},      {'f', &v._friendBadge}};
    for (const auto& [letter, g] : groups)
      if ((*g)->activeSelf()) out += letter;
    return out;
  }
};

// Friends and non-friends differ on invitations. A leader still gets the invite button (I) for a
// guildless friend whose status is MemberLimit, but a guildless non-friend with that status shows
// "O" alone. Both kinds show the cancel (V) while Inviting. Banishing needs the same guild and the
// leader role: own guild 7, other guild 7 and status 0 give "OBS" for role 1, but "OS" for role 2.
TEST_F(FriendInformation, FriendInformationActionsByStateGuildsRoleAndInvitation) {
  constexpr int32_t kLeader = 1, kSubLeader = 2, kMember = 4;
  struct Case {
    const char* name;
    int32_t ownGuild, role, status, otherGuild;
    InviteeStatus invitee;
    bool readOnly;
    const char* shown;
  } cases[] = {
      {"read-only hides every friend group", 7, kLeader, 1, 7, InviteeStatus::Possible, true, "S"},
      {"a friend without a guild, seen by a leader", 7, kLeader, 1, 0, InviteeStatus::Possible, false, "FTIf"},
      {"... inviting shows the cancel", 7, kLeader, 1, 0, InviteeStatus::Inviting, false, "FTVf"},
      {"... whatever else the status is", 7, kLeader, 1, 0, InviteeStatus::Impossible, false, "FTIf"},
      {"... a full guild", 7, kLeader, 1, 0, InviteeStatus::MemberLimit, false, "FTIf"},
      {"... the guild's invitations used up", 7, kLeader, 1, 0, InviteeStatus::GuildSolicitationLimit, false, "FTIf"},
      {"... seen by a member", 7, kMember, 1, 0, InviteeStatus::Possible, false, "FTf"},
      {"a non-friend of the leader's guild", 7, kLeader, 0, 7, InviteeStatus::Possible, false, "OBS"},
      {"... seen by a sub-leader", 7, kSubLeader, 0, 7, InviteeStatus::Possible, false, "OS"},
      {"a request sent to another guild's player", 7, kLeader, 2, 8, InviteeStatus::Possible, false, "R"},
      {"a trust-max friend of another guild", 7, kLeader, 4, 8, InviteeStatus::Possible, false, "FTf"},
      {"a non-friend without a guild being invited", 7, kLeader, 0, 0, InviteeStatus::Inviting, false, "OV"},
      {"a non-friend without a guild, not invitable", 7, kLeader, 0, 0, InviteeStatus::SelfNotSubscribedGuild, false, "O"},
      {"... a full guild", 7, kLeader, 0, 0, InviteeStatus::MemberLimit, false, "O"},
      {"no guild of one's own", 0, 0, 1, 0, InviteeStatus::Possible, false, "FTf"},
      {"no guild record of the other", 7, kLeader, 1, -1, InviteeStatus::Possible, false, "FTIf"},
  };
  for (const auto& c : cases) {
    // The signed-in player is set before Initialize, because the groups shown depend on that
    // player's guild and role.
    Own(c.ownGuild, c.role);
    auto* root = engine::GameObject::CreateUI("Root");
    FriendInformationView* v = BuildFriendInformationView(root->transform());
    auto* presenter = root->AddComponent<FriendInformationPresenter>();
    // The view is assigned by hand before Initialize, which fills and switches the view's objects.
    presenter->view = v;
    presenter->Initialize(Other(c.status, c.otherGuild, c.invitee, c.readOnly));
    EXPECT_EQ(Shown(*v), c.shown) << c.name;
    // Each case gets its own objects, so a group left on by one case cannot show up in the next.
    engine::Object::Destroy(root);
  }
}

// Status 4 with 10 trust points out of 100 is chosen on purpose: the full slider expected below
// must come from the status, as the points alone would give 0.1.
TEST_F(FriendInformation, FriendInformationButtonsRecordTheStateBeforeTheirAction) {
  Own(7, 1);
  auto* root = engine::GameObject::CreateUI("Root");
  FriendInformationView* v = BuildFriendInformationView(root->transform());
  auto* presenter = root->AddComponent<FriendInformationPresenter>();
  presenter->view = v;
  presenter->Initialize(Other(4, 8, InviteeStatus::Possible));
  EXPECT_EQ(v->_unitCountText->text(), "1,234");
  // The 7 is the record's SupporterCount and the 50 the installed friend limit, joined by the
  // "{0}/{1}" format from SetUp.
  EXPECT_EQ(v->_friendCountText->text(), "7/50");
  EXPECT_FLOAT_EQ(v->TrustSliderValue, 1.f) << "trust max";
  EXPECT_EQ(v->TrustIconSpriteName, "friend_trust_max");

  std::vector<FriendState> seen;
  int invites = 0;
  // The action reads the model at the moment of the click, which checks the order: were the state
  // set after the action, the first entry would be the initial friend state instead of
  // FriendRequest.
  presenter->SetFriendRequestButtonClickdEvent([&] { seen.push_back(presenter->Model->FriendState); });
  presenter->SetDeleteButtonClickdEvent([&] { seen.push_back(presenter->Model->FriendState); });
  presenter->SetGuildInviteButtonClickdEvent([&] { ++invites; });
  // Registered twice on purpose, so a single Invoke must count 2; a setter that replaced the
  // earlier listener would give 1.
  presenter->SetGuildInviteButtonClickdEvent([&] { ++invites; });
  // The handlers alone (the view stands on no canvas; its groups show by state).
  v->_friendRequestButton->onClick.Invoke();
  // Delete is clicked after the request, so the model ends as Other, which the last check on its
  // state relies on.
  v->_deleteButton->onClick.Invoke();
  v->_guildInviteButton->onClick.Invoke();
  EXPECT_EQ(seen, (std::vector<FriendState>{FriendState::FriendRequest, FriendState::Other}));
  EXPECT_EQ(invites, 2) << "each call adds a listener";
  EXPECT_EQ(presenter->Model->FriendState, FriendState::Other);

  // Must come before Close, as the close handler reads IsUpdate, which starts as false.
  presenter->SetUpdate(true);
  std::string closedCode;
  bool updated = false;
  // Both results start at values the checks reject, so the test also fails if Close does not call
  // the handler before it returns.
  presenter->OnClose = [&](std::shared_ptr<FriendInformationModel> m, const std::string& code) {
    closedCode = code;
    updated = m->IsUpdate;
  };
  presenter->Close();
  EXPECT_EQ(closedCode, "200");
  EXPECT_TRUE(updated);
}

}  // namespace
}  // namespace Ludra
