// The member list screen against the loopback guild store: the rows a leader sees, the role menu
// (its direction, the current role that sends nothing, a confirmed change) and an empty tab.
#include "client/features/guild/members/guild_member_list_screen.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/guild.records.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/features/guild/testing/guild_scenario_testing.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/services/player_information_services.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// The fixture founds no guild by itself: each test calls `FoundGuild`, adds members or invitations
// through `CallAs` where it needs them, and only then enters the screen, so that the first load
// already brings them.
class GuildMemberListScreenTest : public guild_testing::GuildScreenScenario {
 protected:
  void SetUp() override {
    GuildScreenScenario::SetUp();
    using master_testing::Row;
    using master_testing::TableOf;
    // The numbers expected below rest on this one level: `legion_people_max` is the 10 in "4/10",
    // and the single seat of `legion_pos1_max` is why role 2 drops out of the offer once one
    // member holds it. The short titles let a test tell which question was asked.
    UseClientData({TableOf<MasterLegionLevel>({Row{
                      {"legion_level", "1"}, {"legion_people_max", "10"}, {"legion_pos1_max", "1"}, {"legion_pos2_max", "2"}}})},
                  "GuildMemberCountFormat,{0}/{1}\nGuildMemberChangeRolePopupTitle,Role?\n"
                  "GuildCancelConfirmPopupTitle,Take back?\n");
  }
  // Dereferences the player's `LegionInfo`, so it may be called only after the guild was founded.
  int32_t GuildId() { return DataManager::PlayerData()->PlayerInfo.LegionInfo->LegionId; }
  // Moves to the screen and pumps until it can be tested. The result is null if the current screen
  // is of another type, so callers check it before use.
  GuildMemberListScreenPresenter* Enter() {
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::GuildMemberListScreen, {.dispose = true});
    GuildMemberListScreenPresenter* screen = nullptr;
    Pump([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      screen = dynamic_cast<GuildMemberListScreenPresenter*>(m->CurrentScreen());
      // The null check has to come first, as the rest reads through `screen`. A loaded list alone
      // is not enough, because the tests index the cells; the own guild has at least its leader,
      // so a finished member tab has a row.
      return screen && !m->IsScreenChanging() && screen->MemberModel()->MemberList.Value() && !screen->View()->Cells().empty();
    });
    return screen;
  }
};

// Runs through the popup twice, once to decide a choice on the member tab and once to reset one on
// the invited tab, since the two tabs differ in both their offered types and their default.
TEST_F(GuildMemberListScreenTest, TheSortPopupOffersEachTabsTypesAndResetsToItsDefault) {
  ASSERT_TRUE(FoundGuild());
  GuildMemberListScreenPresenter* screen = Enter();
  ASSERT_NE(screen, nullptr);
  // Taps the sort button and waits for a popup in the `Active` state; one that exists but is in
  // another state is passed over.
  const auto openSort = [&] {
    EXPECT_TRUE(engine::testing::Tap(screen->View()->selectSortTypeButton));
    GuildMemberSortPopup* popup = nullptr;
    Pump([&] {
      for (auto* p : engine::FindObjectsOfType<GuildMemberSortPopup>())
        if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) popup = p;
      return popup != nullptr;
    });
    return popup;
  };
  GuildMemberSortPopup* members = openSort();
  ASSERT_NE(members, nullptr);
  EXPECT_EQ(members->SortButtons().size(), 5u);
  EXPECT_EQ(members->SortType.Value(), MemberSortType::RoleType);
  // The button at index 2 is the third offered type, `LastLoginTime`, which is also 2 in the enum
  // because this tab leaves no type out.
  EXPECT_TRUE(engine::testing::Tap(members->SortButtons()[2]->toggle->Button()));
  EXPECT_EQ(members->SortType.Value(), MemberSortType::LastLoginTime);
  EXPECT_TRUE(engine::testing::Tap(members->decideButton));
  EXPECT_EQ(screen->MemberModel()->MemberSortTypeValue.Value(), MemberSortType::LastLoginTime);
  // The reference turns false once the popup is destroyed. Waiting for that keeps the next
  // `openSort` from finding this popup instead of the invited tab's.
  engine::Ref<GuildMemberSortPopup> gone(members);
  ASSERT_TRUE(Pump([&] { return !gone; }));

  EXPECT_TRUE(engine::testing::Tap(screen->View()->tabButtons[1]));
  GuildMemberSortPopup* inviting = openSort();
  ASSERT_NE(inviting, nullptr);
  EXPECT_EQ(inviting->SortButtons().size(), 4u) << "no role sort";
  // The value is moved off the default first; otherwise the reset would have nothing to change and
  // the check after it would prove nothing.
  inviting->SortType.SetValue(MemberSortType::UnitCount);
  EXPECT_TRUE(engine::testing::Tap(inviting->resetButton));
  EXPECT_EQ(inviting->SortType.Value(), MemberSortType::GuildPoint) << "reset returns to guild points";
}

TEST_F(GuildMemberListScreenTest, ALeaderChangesAMembersRoleThroughItsMenu) {
  ASSERT_TRUE(FoundGuild());
  // These three join without an approval step, so with the founder the list has 1 + 3 = 4 rows.
  for (const char* p : {"2", "3", "4"})
    ASSERT_EQ(CallAs(p, "/legion/applymember/request", {{"LegionId", GuildId()}}).info.at("Code").as_int64(), 0);
  // Player 2 gets role 4 so that one row's role can be changed; 3 and 4 stay rookies. This call is
  // made for the setup and does not enter the count of `updateauthority` requests checked further
  // down.
  ASSERT_EQ(CallAs("1", "/legion/member/updateauthority", {{"TargetPlayerCode", "2"}, {"TargetRoleType", 4}})
                .info.at("Code")
                .as_int64(),
            0);
  GuildMemberListScreenPresenter* screen = Enter();
  ASSERT_NE(screen, nullptr);
  GuildMemberListScreenView* v = screen->View();
  ASSERT_EQ(v->Cells().size(), 4u);
  EXPECT_EQ(v->countText->text(), "4/10");
  EXPECT_TRUE(v->OnAuthorizeObjects->activeSelf());
  // Only the first two codes are compared: players 3 and 4 share a role, and rows of equal keys
  // have no defined order.
  const std::vector<std::string> order = {v->Cells()[0]->PlayerCode(), v->Cells()[1]->PlayerCode()};
  EXPECT_EQ(order, (std::vector<std::string>{"1", "2"})) << "the leader, then the member, then the rookies";
  EXPECT_FALSE(v->Cells()[0]->selectRoleButton->interactable()) << "not the own row";
  EXPECT_TRUE(v->Cells()[1]->selectRoleButton->interactable());
  EXPECT_FALSE(v->Cells()[2]->selectRoleButton->interactable()) << "not a rookie's";

  // Row 1 of 4 opens downwards and offers every role, its own first; its own role sends nothing.
  EXPECT_TRUE(engine::testing::Tap(v->Cells()[1]->selectRoleButton));
  ASSERT_TRUE(v->pulldown->IsOpen());
  EXPECT_FALSE(v->pullup->IsOpen());
  // The four are the member's own role 4 and then 1, 2 and 3, so button 0 is the current role and
  // button 2 is role 2.
  EXPECT_EQ(v->pulldown->ShownCount(), 4u);
  EXPECT_TRUE(engine::testing::Tap(v->pulldown->Buttons[0]));
  EXPECT_FALSE(v->pulldown->IsOpen());
  // A popup that must not appear cannot be waited for, so ten frames give a wrongly asked question
  // time to open before the count.
  for (int i = 0; i < 10; ++i) world->Tick();
  size_t asked = 0;
  for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
    asked += p->CurrentState() == Zel::UI::Popup::PopupState::Active;
  EXPECT_EQ(asked, 0u) << "no question for the current role";

  // Sub-leader (the menu's second row after the current): asked, then changed and reloaded.
  EXPECT_TRUE(engine::testing::Tap(v->Cells()[1]->selectRoleButton));
  EXPECT_TRUE(engine::testing::Tap(v->pulldown->Buttons[2]));
  Popups::LudraSimplePopup* ask = ActiveSimple();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(TitleOf(ask), "Role?");
  EXPECT_TRUE(engine::testing::Tap(ask->_okButton));
  // Waits for the reloaded list, not just for the answer. The size is tested before index 1 is
  // read, and the request must have ended, so the steps below start from a settled screen.
  ASSERT_TRUE(Pump([&] {
    const auto list = screen->MemberModel()->MemberList.Value();
    return list && list->size() == 4 && (*list)[1].RoleType == 2 && !screen->MemberModel()->IsRequesting().Value();
  }));
  EXPECT_EQ(CountRequests("/legion/member/updateauthority"), 1u) << "the client's one change";
  // Role 5 is the rookies'. Role 2 is missing because player 2 now fills its one seat, while role
  // 3 still has room.
  EXPECT_EQ(GuildMemberListScreenModel::GetPullDownRollType(5), (std::vector<int32_t>{1, 3, 4})) << "the seat is taken now";

  // The last of four rows opens upwards.
  v->Cells()[3]->selectRoleButton->SetInteractable(true);
  // A rookie's button is disabled, as checked above, so it was enabled by hand just to reach the
  // direction rule: index 3 of 4 rows is the last and picks `pullup`.
  EXPECT_TRUE(engine::testing::Tap(v->Cells()[3]->selectRoleButton));
  EXPECT_TRUE(v->pullup->IsOpen());
  // It stands at the row's button, raised by half the button's height and then 38 down, and
  // grows from its first height to 20 + the shown buttons' heights in 0.2 s (the tap's frames
  // have begun it).
  engine::RectTransform* menuRect = v->pullup->gameObject()->rectTransform();
  engine::RectTransform* target = v->Cells()[3]->selectRoleButton->rectTransform();
  EXPECT_FLOAT_EQ(menuRect->position().x, target->position().x);
  // For a button 60 high at y 100 this gives 100 + 30 - 38 = 92.
  EXPECT_FLOAT_EQ(menuRect->position().y, target->position().y + target->rect().height / 2 - 38);
  // Four shown buttons of height 50, for example, would give 20 + 4 × 50 = 220.
  const float grown = 20.0f + static_cast<float>(v->pullup->ShownCount()) * v->pullup->Buttons[0]->rectTransform()->sizeDelta().y;
  const float begun = menuRect->sizeDelta().y;
  EXPECT_GT(begun, 20.0f);
  EXPECT_LT(begun, grown);
  // A quarter of the 0.2 s opening: enough to see growth, too little to finish it.
  world->Tick(0.05f);
  EXPECT_GT(menuRect->sizeDelta().y, begun);
  EXPECT_LT(menuRect->sizeDelta().y, grown);
  // These frames use up the remaining time; the height must then rest on the target and not run
  // past it.
  for (int i = 0; i < 12; ++i) world->Tick();
  EXPECT_FLOAT_EQ(menuRect->sizeDelta().y, grown);

  // The applicants' tab is empty: its no-result object and the count of the maximum.
  v->pullup->Close();
  EXPECT_TRUE(engine::testing::Tap(v->tabButtons[2]));
  // A null list means the applicants have not arrived yet, so empty cells alone would not show
  // that the load is done.
  ASSERT_TRUE(Pump([&] { return screen->MemberModel()->PendingMembers.Value() != nullptr && v->Cells().empty(); }));
  EXPECT_TRUE(v->noResultObject->activeSelf());
  EXPECT_FALSE(v->scrollObject->activeSelf());
  // The 30 is the applicants' own maximum, not the level's 10 for members.
  EXPECT_EQ(v->countText->text(), "0/30");
}

TEST_F(GuildMemberListScreenTest, TheInvitedTabListsTheGuildsInvitationsAndTakesOneBackAfterAQuestion) {
  ASSERT_TRUE(FoundGuild());
  for (const char* p : {"5", "6"})
    ASSERT_EQ(CallAs("1", "/legion/invitation/request", {{"TargetPlayerCode", p}}).info.at("Code").as_int64(), 0);
  GuildMemberListScreenPresenter* screen = Enter();
  ASSERT_NE(screen, nullptr);
  GuildMemberListScreenView* v = screen->View();
  EXPECT_TRUE(engine::testing::Tap(v->tabButtons[1]));
  ASSERT_TRUE(Pump([&] { return screen->MemberModel()->InvitingList.Value() && v->Cells().size() == 2; }));
  EXPECT_EQ(v->countText->text(), "2/30");
  EXPECT_EQ(v->Cells()[0]->CellKind(), GuildMemberScrollCell::Kind::Inviting);
  EXPECT_TRUE(v->Cells()[0]->invitingObjects->activeSelf());

  // Copied before the tap, because the reload after the cancellation replaces the cells.
  const std::string first = v->Cells()[0]->PlayerCode();
  EXPECT_TRUE(engine::testing::Tap(v->Cells()[0]->cancelInviteButton));
  Popups::LudraSimplePopup* ask = ActiveSimple();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(TitleOf(ask), "Take back?");
  EXPECT_EQ(CountRequests("/legion/invitation/cancel"), 0u) << "nothing before the answer";
  EXPECT_TRUE(engine::testing::Tap(ask->_okButton));
  ASSERT_TRUE(Pump([&] { return v->Cells().size() == 1; }));
  EXPECT_NE(v->Cells()[0]->PlayerCode(), first);
  EXPECT_EQ(v->countText->text(), "1/30");
  EXPECT_EQ(CountRequests("/legion/invitation/cancel"), 1u);
  // Asks the store itself, so the row is known to be gone on the server and not only from the
  // view.
  EXPECT_EQ(CallAs("1", "/legion/invitation/inviterlist", {}).response.as_object().at("InviterInfoList").as_array().size(), 1u);
}

TEST_F(GuildMemberListScreenTest, ARowOpensThePlayerInformationOfTheFoundPlayerWithItsTabsChangeEvent) {
  ASSERT_TRUE(FoundGuild());
  ASSERT_EQ(CallAs("2", "/legion/applymember/request", {{"LegionId", GuildId()}}).info.at("Code").as_int64(), 0);
  ASSERT_EQ(CallAs("1", "/legion/invitation/request", {{"TargetPlayerCode", "5"}}).info.at("Code").as_int64(), 0);
  // Answers with the code it was asked for, so the code that reaches the popup shows which row's
  // player was searched.
  server.Handle("/supporter/find", [](const testserver::ApiCall& call) {
    const auto* code = call.body.if_contains("PlayerCode");
    return testserver::ApiAnswer::Ok(
        boost::json::object{{"FoundPlayerInfo", boost::json::object{{"PlayerCode", code ? *code : boost::json::value("")},
                                                                    {"PlayerName", "Found"}}}});
  });
  struct Opened {
    std::string code;
    std::function<void()> changed;
  };
  std::vector<Opened> opened;
  // Records each opening instead of showing the popup, and keeps the change event so the test can
  // fire it by hand.
  PlayerInformationServices::Get().open = [&](const SupporterInfo& p, std::function<void()> changed) {
    opened.push_back({p.PlayerCode.value_or(""), std::move(changed)});
  };
  GuildMemberListScreenPresenter* screen = Enter();
  ASSERT_NE(screen, nullptr);
  GuildMemberListScreenView* v = screen->View();
  ASSERT_EQ(v->Cells().size(), 2u);

  // Tapped before the other row, so that a search it wrongly sent would be in the count of 1
  // below.
  EXPECT_TRUE(engine::testing::Tap(v->Cells()[0]->informationButton));  // the own row
  EXPECT_TRUE(engine::testing::Tap(v->Cells()[1]->informationButton));
  ASSERT_TRUE(Pump([&] { return !opened.empty(); }));
  EXPECT_EQ(CountRequests("/supporter/find"), 1u) << "the own row finds no one";
  EXPECT_EQ(opened[0].code, "2");
  // The leader's member rows reload the members after a change.
  ASSERT_TRUE(opened[0].changed);
  // Entering the screen has already requested the list, so the reload is measured as one more than
  // the count so far.
  const size_t lists = CountRequests("/legion/member/list");
  opened[0].changed();
  ASSERT_TRUE(Pump([&] { return CountRequests("/legion/member/list") == lists + 1; }));

  // An invited player's row has no change event.
  ASSERT_TRUE(Pump([&] { return !screen->MemberModel()->IsRequesting().Value(); }));
  EXPECT_TRUE(engine::testing::Tap(v->tabButtons[1]));
  ASSERT_TRUE(Pump([&] { return screen->MemberModel()->InvitingList.Value() && v->Cells().size() == 1; }));
  EXPECT_TRUE(engine::testing::Tap(v->Cells()[0]->informationButton));
  ASSERT_TRUE(Pump([&] { return opened.size() == 2; }));
  EXPECT_EQ(opened[1].code, "5");
  // An empty function, so the popup has nothing to run after a change.
  EXPECT_FALSE(opened[1].changed);
}

// A row's leader unit and achievement: the icon made once under its root, by the unit's variation;
// a unit without its master row leaves the icon as it was.
class GuildMemberCellIcons : public master_testing::MasterFixture {};

TEST_F(GuildMemberCellIcons, GuildMemberListCellShowsLeaderUnitAndAchievement) {
  // Unit 101 has variation 7, and it is the variation, not the unit id, that ends the icon key
  // `chara_icon_7`.
  Install({master_testing::TableOf<MasterUnit>({{{"unit_id", "101"}, {"variation_id", "7"}, {"rarity", "3"}}})});
  // Must precede `ShowCommon`, which makes the icon from this template.
  RegisterCharacterIconTemplate();
  using namespace PopupLayout;
  engine::GameObject* root = MakeRect("Cell", nullptr, {}, {1400, 140});
  // Only the icon root and the achievement image are set here, so `ShowCommon` has to work with
  // the cell's other references unset.
  auto* cell = root->AddComponent<GuildMemberScrollCell>();
  cell->characterIconRoot = MakeRect("CharacterIconRoot", root->transform(), {}, {100, 100})->transform();
  cell->achievementIcon = MakeRect("AchievementIcon", root->transform(), {}, {240, 40})->AddComponent<LudraImageCustom>();
  world_->Tick();
  IGuildMemberScrollCellCommonData row;
  row.LeaderUnitId = 101;
  row.LeaderUnitLevel = 40;
  row.AchievementId = 12;
  cell->ShowCommon(row);
  CharacterIcon* icon = cell->characterIcon.get();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->transform()->parent(), cell->characterIconRoot.get());
  EXPECT_EQ(icon->IconAssetKey(), "Icon/Character/chara_icon_7");
  EXPECT_EQ(cell->AchievementIconPath, ResourcePathUtility::GetAchievementIconPath(12));

  // No master row has the id 999. The icon keeps variation 7, and the root still has one child, so
  // no second icon was made.
  row.LeaderUnitId = 999;
  cell->ShowCommon(row);
  EXPECT_EQ(cell->characterIcon.get(), icon) << "made once";
  EXPECT_EQ(icon->IconAssetKey(), "Icon/Character/chara_icon_7") << "a missing unit changes nothing";
  EXPECT_EQ(cell->characterIconRoot->childCount(), 1);
}

}  // namespace
}  // namespace Ludra
