// The search condition and its request, the level sort, and the recruit list screen against the
// loopback guild store: joining an automatic guild, asking a manual one and taking it back, the
// refused first search, and the before-join popup's two ways.
#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/guild/edit/guild_info_edit_popup.h"
#include "client/features/guild/testing/guild_scenario_testing.h"
#include "client/features/guild/recruit/guild_recruit_list_screen.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/services/guild_entry.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;

// Tags are given as {3, 1} and {1, 3}: construction sorts them, so two conditions with the same
// tags compare and hash alike whatever order the tags were picked in.
TEST(GuildSearchCondition, EqualityAndHashIgnoreWhetherTheLevelTakesPart) {
  const GuildSearchCondition a(1, 30, true, {3, 1});
  const GuildSearchCondition b(1, 30, false, {1, 3});
  EXPECT_EQ(a.PolicyTagIds(), (std::vector<int32_t>{1, 3})) << "sorted ascending";
  EXPECT_TRUE(a == b);
  // Equal conditions must hash alike. The level flag is therefore left out of both the comparison
  // and the hash; leaving it out of just one would break that rule.
  EXPECT_EQ(a.Hash(), b.Hash());
  // By hand: 1×33 = 33, XOR 30 = 63; 1 XOR 63×33 (2079) = 2078; 3 XOR 2078×33 (68574) = 68573.
  EXPECT_EQ(a.Hash(), 68573);
  // With no level and no tags only the first step remains: 2×33 = 66, XOR 0 = 66.
  EXPECT_EQ(GuildSearchCondition(2, std::nullopt, false, {}).Hash(), 66);
  // The first four rows each change one thing against `a`: approval, level missing, level 35 for
  // 30, one tag fewer. The last row changes nothing and must stay equal.
  const struct {
    GuildSearchCondition other;
    bool equal;
  } cases[] = {
      {GuildSearchCondition(0, 30, true, {1, 3}), false}, {GuildSearchCondition(1, std::nullopt, true, {1, 3}), false},
      {GuildSearchCondition(1, 35, true, {1, 3}), false}, {GuildSearchCondition(1, 30, true, {1}), false},
      {GuildSearchCondition(1, 30, true, {1, 3}), true},
  };
  for (const auto& c : cases) EXPECT_EQ(a == c.other, c.equal) << c.other.ApprovalType() << " " << c.other.PolicyTagIds().size();
  // The flag is on here, yet there is no level for it to apply to, so the condition still counts
  // as empty.
  EXPECT_TRUE(GuildSearchCondition(2, std::nullopt, true, {}).IsEmpty());
  EXPECT_FALSE(GuildSearchCondition(2, 25, false, {}).IsEmpty()) << "a decided condition always carries a level";
  EXPECT_FALSE(GuildSearchCondition(2, std::nullopt, false, {4}).IsEmpty());
}

// In the request -1 marks a number that was not set, and an absent optional marks a tag list that
// was not set. A null condition and an empty one must both leave these defaults, so the server
// applies no filter.
TEST(GuildSearchCondition, TheRequestCarriesOnlyWhatTakesPart) {
  const RequestLegionList none = BuildGuildSearchRequest(nullptr);
  EXPECT_EQ(none.ApprovalType, -1) << "no condition: the request as it is made";
  EXPECT_EQ(none.AddConditionPlayerLevel, -1);
  EXPECT_FALSE(none.LegionTagIdList.has_value());
  const RequestLegionList empty =
      BuildGuildSearchRequest(std::make_shared<GuildSearchCondition>(2, std::nullopt, false, std::vector<int32_t>{}));
  EXPECT_EQ(empty.ApprovalType, -1);
  EXPECT_EQ(empty.AddConditionPlayerLevel, -1);

  // The level 25 stays in the condition but does not reach the request. AddConditionPlayerLevel
  // becomes 0, an explicit "off", which differs from the -1 of a request nobody filled in.
  const RequestLegionList off =
      BuildGuildSearchRequest(std::make_shared<GuildSearchCondition>(1, 25, false, std::vector<int32_t>{5, 2}));
  EXPECT_EQ(off.ApprovalType, 1);
  EXPECT_EQ(off.AddConditionPlayerLevel, 0);
  EXPECT_EQ(off.PlayerLowerLevel, -1) << "the level is not set";
  EXPECT_EQ(off.LegionTagIdList, (std::vector<int32_t>{2, 5}));
  // Approval 0 is a real choice and must be sent as 0, not mistaken for "not set".
  const RequestLegionList on =
      BuildGuildSearchRequest(std::make_shared<GuildSearchCondition>(0, 45, true, std::vector<int32_t>{}));
  EXPECT_EQ(on.AddConditionPlayerLevel, 1);
  EXPECT_EQ(on.PlayerLowerLevel, 45);
  EXPECT_EQ(on.ApprovalType, 0);
}

TEST(GuildSearchLevelSort, TheButtonCyclesDescendingAscendingNone) {
  GuildRecruitListScreenModel model;
  std::vector<std::optional<bool>> seen;
  // A new model has no sort, so three presses make one full round and end where they began.
  for (int i = 0; i < 3; ++i) {
    model.ChangeLevelSort();
    seen.push_back(model.LevelSortDescending.Value());
  }
  EXPECT_EQ(seen, (std::vector<std::optional<bool>>{true, false, std::nullopt}));
  std::vector<LegionProfileInfo> list(3);
  // Levels 2, 9, 4 are in neither order, so a sort that did nothing could not pass for a
  // descending or an ascending one.
  list[0].Level = 2;
  list[1].Level = 9;
  list[2].Level = 4;
  const auto levels = [](const std::vector<LegionProfileInfo>& l) {
    std::vector<int32_t> out;
    for (const auto& g : l) out.push_back(g.Level);
    return out;
  };
  EXPECT_EQ(levels(GuildRecruitListScreenModel::SortedByLevel(list, true)), (std::vector<int32_t>{9, 4, 2}));
  EXPECT_EQ(levels(GuildRecruitListScreenModel::SortedByLevel(list, false)), (std::vector<int32_t>{2, 4, 9}));
  EXPECT_EQ(levels(GuildRecruitListScreenModel::SortedByLevel(list, std::nullopt)), (std::vector<int32_t>{2, 9, 4}));
}

// The client under test plays as player "1"; the guilds belong to other players, who act through
// CallAs. Tests found those guilds first and then call Enter, because the screen sends its first
// search while it starts.
class GuildSearchScreenTest : public guild_testing::GuildScreenScenario {
 protected:
  void SetUp() override {
    // The base set-up runs first, as the client data below is added to the scenario it prepares.
    GuildScreenScenario::SetUp();
    using master_testing::Row;
    using master_testing::TableOf;
    UseClientData({TableOf<MasterLegionEmblemColor>({Row{{"legion_emblem_color_id", "1"}, {"hex_color_code", "00FF00"}}}),
                   TableOf<MasterLegionTag>({Row{{"legion_tag_id", "1"}, {"name", "Casual"}}})},
                  "GuildApplyConfirmPopupTitle,Join?\nGuildApplyConfirmPopupDescription,Join {0}?\n"
                  "GuildCancelConfirmPopupTitle,Take back?\nGuildRecruitCountFormat,{0}/{1}\nGuildNoneLimit,none\n"
                  "GuildSearchPopupTitle,Search\n");
  }
  // Another player founds a guild.
  void FoundAs(const std::string& player, const std::string& name, int32_t approval) {
    // `approval` uses the guild kinds, 0 for manual and 1 for automatic. The tag list is set but
    // empty, and the level limit is left at -1.
    RequestLegionCreate create;
    create.Name = name;
    create.ApprovalType = approval;
    create.PlayerLowerLevel = -1;
    create.LegionTagIdList = std::vector<int32_t>{};
    create.Comment = "";
    testserver::ApiAnswer a = CallAs(player, "/legion/create", boost::json::parse(engine::json::ToJson(create)).as_object());
    // A zero Code in the answer means the guild was founded. A failure is reported here with the
    // server's text, though the calling test still runs on.
    EXPECT_EQ(a.info.at("Code").as_int64(), 0) << a.bodyError;
  }
  GuildRecruitListScreenPresenter* Enter() {
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::GuildRecruitListScreen, {.dispose = true});
    GuildRecruitListScreenPresenter* screen = nullptr;
    Pump([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      // The cast gives null while another screen is current, so the later conditions are reached
      // only with a recruit screen. Being current is not enough: the transition must be over and
      // the presenter started before a test reads its cells.
      screen = dynamic_cast<GuildRecruitListScreenPresenter*>(m->CurrentScreen());
      return screen && !m->IsScreenChanging() && screen->Started();
    });
    return screen;
  }
  // activeSelf looks at the button's own flag and not at its parents, so this tells which buttons
  // the cell chose for its relation, even if something above it were hidden.
  static bool Shown(const engine::Ref<LudraButton>& b) { return b && b->gameObject()->activeSelf(); }
  // Finds a cell by what it shows now, and gives null when no shown cell carries the name. Cells
  // are reused for other guilds, so look the cell up again after the list is reloaded or the tab
  // changes.
  GuildRecruitScrollCell* CellOf(GuildRecruitListScreenView* v, const std::string& name) {
    for (const auto& c : v->Cells())
      if (c && c->Model() && c->Model()->ProfileInfo.Name == name) return c;
    return nullptr;
  }
};

TEST_F(GuildSearchScreenTest, AManualGuildIsAskedAndTakenBackAndAnAutomaticOneSeatsThePlayer) {
  FoundAs("2", "Dawn", 0);
  FoundAs("3", "Dusk", 1);
  GuildRecruitListScreenPresenter* screen = Enter();
  ASSERT_NE(screen, nullptr);
  GuildRecruitListScreenView* v = screen->View();
  // Stops the test on a wrong count, since the steps below need both guilds: "Dawn" for asking and
  // taking back, "Dusk" for joining at once.
  ASSERT_EQ(v->Cells().size(), 2u) << "every guild: the first search has no condition";
  EXPECT_FALSE(v->noResultObject->activeSelf());
  EXPECT_FALSE(v->countGroup->activeSelf()) << "no count on the search tab";
  GuildRecruitScrollCell* dawn = CellOf(v, "Dawn");
  ASSERT_NE(dawn, nullptr);
  EXPECT_EQ(dawn->nameText->text(), "Dawn");
  EXPECT_TRUE(dawn->manualApprovalMark->activeSelf());
  EXPECT_FALSE(dawn->autoApprovalMark->activeSelf());
  EXPECT_TRUE(Shown(dawn->requestButton));
  EXPECT_FALSE(Shown(dawn->cancelButton));
  EXPECT_FALSE(dawn->tagTexts[0]->gameObject()->activeSelf()) << "no tags: every slot hidden";

  // Asking the manual guild: the confirmation names it; the cell then waits for the answer.
  EXPECT_TRUE(engine::testing::Tap(dawn->requestButton));
  Popups::LudraSimplePopup* confirm = ActiveSimple();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(TitleOf(confirm), "Join?");
  EXPECT_EQ(confirm->_text->text(), "Join Dawn?");
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  // The wait is on the model's relation, and the buttons are then checked without another wait.
  // The cell must therefore switch its buttons as part of the relation's change notice.
  ASSERT_TRUE(Pump([&] { return dawn->Model()->Relation.Value() == GuildRelation::Requesting; }));
  EXPECT_FALSE(Shown(dawn->requestButton));
  EXPECT_TRUE(Shown(dawn->cancelButton));

  // The requesting tab lists it with its count.
  screen->SelectTab(2);
  // Tabs go by number: 0 is the search, 1 the invitations, 2 the requests. Two guilds were listed
  // before, so a single cell shows that the list was really replaced.
  ASSERT_TRUE(Pump([&] { return !screen->FreezeRefresh() && v->Cells().size() == 1; }));
  EXPECT_TRUE(v->countGroup->activeSelf());
  // One guild asked out of kCountMax, which is 5.
  EXPECT_EQ(v->countText->text(), "1/5");
  GuildRecruitScrollCell* asked = CellOf(v, "Dawn");
  ASSERT_NE(asked, nullptr);
  EXPECT_TRUE(engine::testing::Tap(asked->cancelButton));
  Popups::LudraSimplePopup* takeBack = ActiveSimple();
  ASSERT_NE(takeBack, nullptr);
  EXPECT_EQ(TitleOf(takeBack), "Take back?");
  EXPECT_TRUE(engine::testing::Tap(takeBack->_okButton));
  // Three things must hold together: the server got exactly one cancel, the list is empty and the
  // screen is no longer refreshing. Any one of them alone could be true at a moment when the
  // others are not.
  ASSERT_TRUE(
      Pump([&] { return !screen->FreezeRefresh() && v->Cells().empty() && CountRequests("/legion/applymember/cancel") == 1; }));
  // An empty tab swaps the scroll area for the "no result" object, but keeps its count, now 0 of
  // 5.
  EXPECT_TRUE(v->noResultObject->activeSelf());
  EXPECT_FALSE(v->scrollObject->activeSelf());
  EXPECT_EQ(v->countText->text(), "0/5");

  // The automatic guild seats the player at once and the screen moves to the guild top.
  screen->SelectTab(0);
  // Taking the request back does not remove "Dawn" from the search, so both guilds are listed
  // again.
  ASSERT_TRUE(Pump([&] { return !screen->FreezeRefresh() && v->Cells().size() == 2; }));
  EXPECT_TRUE(engine::testing::Tap(CellOf(v, "Dusk")->requestButton));
  EXPECT_TRUE(engine::testing::Tap(ActiveSimple()->_okButton));
  ASSERT_TRUE(Pump([] {
    auto* m = LudraTransitionScreenManager::Instance();
    return m->CurrentScreenName() == ScreenName::GuildTopScreen && !m->IsScreenChanging();
  }));
  // Membership is read from the client's own player data: reaching the guild top is not enough,
  // the answer to the join must also have been stored there.
  EXPECT_TRUE(DataManager::PlayerData()->PlayerInfo.BelongToGuild());
}

// The invited tab: the guilds that invited the player (the invitation notice cleared on asking);
// a refused invitation leaves the list, an accepted one seats the player and leads to the guild
// top.
TEST_F(GuildSearchScreenTest, TheInvitedTabRejectsOneInvitationAndAcceptsAnother) {
  FoundAs("2", "Dawn", 0);
  FoundAs("3", "Dusk", 0);
  // Each guild's founder sends the invitation, to the client's player "1". Both must be accepted
  // by the server before the screen opens, or the tab would list fewer than two.
  for (const char* officer : {"2", "3"}) {
    testserver::ApiAnswer invited = CallAs(officer, "/legion/invitation/request", {{"TargetPlayerCode", "1"}});
    ASSERT_EQ(invited.info.at("Code").as_int64(), 0) << invited.bodyError;
  }
  // The player's notice of the invitations, as a login would bring it.
  PlayerData data = *DataManager::PlayerData();
  // The player data is copied, changed and set again as a whole, before Enter, so the screen
  // starts with the notice already on.
  LegionNotificationInfo notice;
  notice.IsNotifyInvitation = 1;
  data.PlayerInfo.LegionNotificationInfo = notice;
  DataManager::SetPlayerData(data);
  GuildRecruitListScreenPresenter* screen = Enter();
  ASSERT_NE(screen, nullptr);
  GuildRecruitListScreenView* v = screen->View();
  screen->SelectTab(1);
  // The search tab lists the same two guilds, so names and count alone do not prove the switch.
  // The invitee list request counted next does.
  ASSERT_TRUE(Pump([&] { return !screen->FreezeRefresh() && v->Cells().size() == 2 && CellOf(v, "Dawn"); }));
  EXPECT_EQ(CountRequests("/legion/invitation/inviteelist"), 1u);
  EXPECT_TRUE(Pump([&] { return CountRequests("/legion/offnotify") == 1; })) << "the invitation notice is cleared";
  EXPECT_FALSE(v->invitationBadge->activeSelf());
  EXPECT_NE(LastBody("/legion/offnotify").find('3'), std::string::npos);
  GuildRecruitScrollCell* dusk = CellOf(v, "Dusk");
  ASSERT_NE(dusk, nullptr);
  // An invited player answers the invitation, so the cell offers approve and reject in place of
  // the request button.
  EXPECT_TRUE(Shown(dusk->approveButton));
  EXPECT_TRUE(Shown(dusk->rejectButton));
  EXPECT_FALSE(Shown(dusk->requestButton));

  EXPECT_TRUE(engine::testing::Tap(dusk->rejectButton));
  Popups::LudraSimplePopup* reject = ActiveSimple();
  ASSERT_NE(reject, nullptr);
  EXPECT_TRUE(engine::testing::Tap(reject->_okButton));
  // Waits for the server's count and for the reloaded list, because the cells are looked up by
  // name right after this.
  ASSERT_TRUE(Pump(
      [&] { return CountRequests("/legion/invitation/reject") == 1 && !screen->FreezeRefresh() && v->Cells().size() == 1; }));
  EXPECT_EQ(CellOf(v, "Dusk"), nullptr);
  EXPECT_FALSE(DataManager::PlayerData()->PlayerInfo.BelongToGuild());

  EXPECT_TRUE(engine::testing::Tap(CellOf(v, "Dawn")->approveButton));
  // The question may come in the very popup object the refusal used (popups are kept for reuse),
  // so it is found by being open now, not by being another object.
  Popups::LudraSimplePopup* accept = ActiveSimple();
  ASSERT_NE(accept, nullptr);
  EXPECT_TRUE(engine::testing::Tap(accept->_okButton));
  ASSERT_TRUE(Pump([] {
    auto* m = LudraTransitionScreenManager::Instance();
    return m->CurrentScreenName() == ScreenName::GuildTopScreen && !m->IsScreenChanging();
  }));
  EXPECT_EQ(CountRequests("/legion/invitation/accept"), 1u);
  EXPECT_TRUE(DataManager::PlayerData()->PlayerInfo.BelongToGuild()) << "seated by the accepted invitation";
}

// The open condition popup of the screen.
GuildSearchConditionPopup* GuildSearchOpenCondition(GuildRecruitListScreenPresenter* screen,
                                                    const std::function<bool(const std::function<bool()>&)>& pump) {
  EXPECT_TRUE(engine::testing::Tap(screen->View()->searchButton));
  GuildSearchConditionPopup* popup = nullptr;
  pump([&] {
    // The search for objects can also return popups that are closed and kept for reuse, so only
    // one in the Active state is taken.
    for (auto* p : engine::FindObjectsOfType<GuildSearchConditionPopup>())
      if (p->CurrentState() == PopupState::Active) popup = p;
    return popup != nullptr;
  });
  // Null when no popup became active in time; callers assert on it before use.
  return popup;
}

// Two decisions are made in one visit: automatic guilds only, then everything again. The second
// opening also shows that the popup starts from the condition kept by the screen.
TEST_F(GuildSearchScreenTest, TheConditionPopupDecidesWhatTheSearchAsks) {
  FoundAs("2", "Dawn", 0);
  FoundAs("3", "Dusk", 1);
  GuildRecruitListScreenPresenter* screen = Enter();
  ASSERT_NE(screen, nullptr);
  const auto pump = [this](const std::function<bool()>& done) { return Pump(done); };
  GuildSearchConditionPopup* popup = GuildSearchOpenCondition(screen, pump);
  ASSERT_NE(popup, nullptr);
  // With no condition yet the popup starts at 2, any approval, and with the level limit off.
  EXPECT_EQ(popup->SelectedApproval(), 2);
  EXPECT_EQ(popup->lowerLevelInput->text(), "none") << "no limit: the localised text";

  // The approval toggles: 0 forces itself on; 1 and 2 flip and fall back to 0 when off.
  const struct {
    int32_t press;
    int32_t selected;
  } presses[] = {{1, 1}, {2, 2}, {2, 0}, {1, 1}, {1, 0}, {0, 0}};
  // Each press builds on the row before it. From 2: pressing 1 selects 1, pressing 2 selects 2,
  // pressing 2 again turns it off and falls to 0; 1 selects 1, 1 again falls to 0, and 0 stays 0.
  // Reordering the rows changes the expected values.
  for (const auto& c : presses) {
    popup->PressApproval(c.press);
    EXPECT_EQ(popup->SelectedApproval(), c.selected) << "after pressing " << c.press;
    EXPECT_EQ(popup->approvalOnMarks[static_cast<size_t>(c.selected)]->activeSelf(), true);
  }
  // The table ends at 0, so automatic is selected again here; the search below then finds "Dusk"
  // alone.
  popup->PressApproval(1);
  // The level field: a limit on at "48" keeps 45.
  popup->noLevelLimitToggle->State().SetValue(false);
  popup->lowerLevelInput->onEndEdit.Invoke("48");
  EXPECT_EQ(popup->lowerLevelInput->text(), "45");
  // Switching the limit off drops the 45 just entered: the decided condition carries 25, with the
  // level not taking part.
  popup->noLevelLimitToggle->State().SetValue(true);
  // Entering the screen has already sent a search, so the count is taken now and the checks ask
  // for one more, then two more.
  const size_t before = CountRequests("/legion/list");
  EXPECT_TRUE(engine::testing::Tap(popup->decideButton));
  ASSERT_TRUE(Pump([&] { return CountRequests("/legion/list") == before + 1 && !screen->FreezeRefresh(); }));
  const auto condition = screen->RecruitModel()->SearchCondition.Value();
  ASSERT_NE(condition, nullptr);
  // Approval 1 would be enough to make it non-empty; the exact level is checked on the next lines.
  EXPECT_FALSE(condition->IsEmpty()) << "the limit off still carries level 25";
  EXPECT_EQ(condition->PlayerLevelLimit(), 25);
  EXPECT_EQ(screen->View()->Cells().size(), 1u) << "automatic guilds only";
  EXPECT_TRUE(screen->View()->searchActiveImage->activeSelf());

  // Back to any approval, no limit, no tags: one more search, every guild again.
  popup = GuildSearchOpenCondition(screen, pump);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->SelectedApproval(), 1) << "the kept condition is shown";
  popup->PressApproval(2);
  EXPECT_TRUE(engine::testing::Tap(popup->decideButton));
  ASSERT_TRUE(Pump([&] { return CountRequests("/legion/list") == before + 2 && !screen->FreezeRefresh(); }));
  // Both guilds return although a decided condition still carries a level, because a level that
  // takes no part is left out of the request.
  EXPECT_EQ(screen->View()->Cells().size(), 2u);
}

TEST_F(GuildSearchScreenTest, AGuildCodeOpensItsInformationOrTellsItIsUnknown) {
  FoundAs("2", "Dawn", 0);
  GuildRecruitListScreenPresenter* screen = Enter();
  ASSERT_NE(screen, nullptr);
  const auto pump = [this](const std::function<bool()>& done) { return Pump(done); };
  GuildSearchConditionPopup* popup = GuildSearchOpenCondition(screen, pump);
  ASSERT_NE(popup, nullptr);
  // The text is put in silently and the end of editing is raised by hand, so the lookup runs once
  // and the field holds something that can be seen to be cleared.
  popup->guildIdInput->SetTextWithoutNotify("NOSUCHCODE");
  popup->guildIdInput->onEndEdit.Invoke("NOSUCHCODE");
  Popups::LudraSimplePopup* unknown = ActiveSimple();
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(TitleOf(unknown), "Search");
  EXPECT_EQ(popup->guildIdInput->text(), "") << "the field is cleared";
  // Closed before the next code is entered, so the refusal does not stay in front of the guild's
  // information.
  unknown->Close();

  ASSERT_EQ(screen->View()->Cells().size(), 1u);
  const int32_t id = screen->View()->Cells()[0]->Model()->ProfileInfo.LegionId;
  // The guild's code is not in anything the test set up, so its founder asks the server for it,
  // using the id taken from the single cell.
  const std::string code =
      CallAs("2", "/legion/show", {{"LegionId", id}}).response.as_object().at("LegionCode").as_string().c_str();
  popup->guildIdInput->onEndEdit.Invoke(code);
  GuildInfoEditPopup* info = nullptr;
  ASSERT_TRUE(Pump([&] {
    for (auto* p : engine::FindObjectsOfType<GuildInfoEditPopup>())
      if (p->CurrentState() == PopupState::Active) info = p;
    return info != nullptr;
  }));
  EXPECT_EQ(info->Relation(), GuildRelation::BeforeApproval);
  // activeInHierarchy also requires the parents to be active, so this proves that the reading side
  // of the popup is shown, not just that the button is switched on.
  EXPECT_TRUE(info->read->beforeApprovalRequestButton->gameObject()->activeInHierarchy());
}

// Ten guilds on a list that shows about five: the list reuses a few cells, each named after the
// guild it shows (a hidden one takes back the plain name), with the level in guild-level digits;
// a tap on a cell's request button reaches it through the event system.
TEST_F(GuildSearchScreenTest, TheListReusesFewCellsNamedAfterTheirGuildsWithTheLevelInDigits) {
  // Players "2" to "11" found "G0" to "G9", one guild each, leaving player "1" without a guild.
  for (int i = 0; i < 10; ++i) FoundAs(std::to_string(i + 2), "G" + std::to_string(i), 0);
  GuildRecruitListScreenPresenter* screen = Enter();
  ASSERT_NE(screen, nullptr);
  GuildRecruitListScreenView* v = screen->View();
  ASSERT_TRUE(Pump([&] { return !v->Cells().empty(); }));
  const std::vector<GuildRecruitScrollCell*> shown = v->Cells();
  EXPECT_LT(shown.size(), 10u) << "no cell for a guild out of sight";
  // All ten guilds are in the list's data even though fewer cells exist.
  EXPECT_EQ(v->scrollView->DataSortList().size(), 10u);
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i]->Index(), static_cast<int32_t>(i));
    EXPECT_EQ(shown[i]->gameObject()->name(), "GuildRecruitCell" + std::to_string(shown[i]->Model()->ProfileInfo.LegionId));
    std::vector<std::string> digits;
    // A missing image is written as "-", so a stray empty digit slot makes the comparison fail
    // instead of going unnoticed.
    for (const auto& im : shown[i]->levelDigits->ImageNumberList()) digits.push_back(im ? im->SpriteName() : "-");
    EXPECT_EQ(digits, (std::vector<std::string>{"num_guild_level_1"})) << "a new guild is level 1";
  }
  GuildRecruitScrollCell* first = shown[0];
  const int32_t firstId = first->Model()->ProfileInfo.LegionId;
  const std::string path = "GuildRecruitListScreen/Scroll/Content/GuildRecruitCell" + std::to_string(firstId) + "/RequestButton";
  engine::GameObject* button = engine::FindUiObject(path, false);
  // The path contains the guild's id, so finding the very button of the first cell shows that the
  // object's name and its model agree.
  ASSERT_EQ(button, first->requestButton->gameObject()) << path;

  // A real tap asks to join that guild.
  ASSERT_TRUE(engine::InputSimulator::Tap(button));
  Popups::LudraSimplePopup* confirm = nullptr;
  // This tap goes through the event system, so the popup is waited for and not expected at once.
  ASSERT_TRUE(Pump([&] { return (confirm = ActiveSimple()) != nullptr; }));
  EXPECT_EQ(confirm->_text->text(), "Join " + first->Model()->ProfileInfo.Name.value_or("") + "?");
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  ASSERT_TRUE(Pump([&] { return first->Model()->Relation.Value() == GuildRelation::Requesting; }));

  // The requesting tab shows one guild: the other cells are hidden under the plain name.
  screen->SelectTab(2);
  ASSERT_TRUE(Pump([&] { return !screen->FreezeRefresh() && v->Cells().size() == 1; }));
  EXPECT_EQ(v->Cells()[0]->gameObject()->name(), "GuildRecruitCell" + std::to_string(firstId));
  size_t plain = 0;
  for (GuildRecruitScrollCell* c : v->scrollView->CellList())
    if (c && !c->IsActiveCell()) plain += c->gameObject()->name() == "GuildRecruitCell";
  // Everything but the one shown cell must be hidden and carry the plain name. With six cells in
  // the list, for example, the count must be five.
  EXPECT_EQ(plain, v->scrollView->CellList().size() - 1);

  // The cell's information popup closes once its guild's relation changes.
  GuildRecruitScrollCell* asked = v->Cells()[0];
  EXPECT_TRUE(engine::testing::Tap(asked->cellButton));
  GuildInfoEditPopup* info = nullptr;
  ASSERT_TRUE(Pump([&] {
    for (auto* p : engine::FindObjectsOfType<GuildInfoEditPopup>())
      if (p->CurrentState() == PopupState::Active) info = p;
    return info != nullptr;
  }));
  EXPECT_EQ(info->Relation(), GuildRelation::Requesting);
  // The reference can be tested after the popup object is gone, which the raw pointer cannot.
  // Closing may destroy the popup or keep it for reuse, so the wait accepts either, and tests the
  // reference before reading the state.
  engine::Ref<GuildInfoEditPopup> opened(info);
  // The relation is changed on the model directly, with no request to the server, so the
  // property's notice alone must close the popup.
  asked->Model()->Relation.SetValue(GuildRelation::Another);
  EXPECT_TRUE(Pump([&] { return !opened || opened->CurrentState() != PopupState::Active; }));
}

TEST_F(GuildSearchScreenTest, ARefusedFirstSearchShowsItsPopupAndAnEmptyList) {
  // Set before Enter, because the first search goes out while the screen starts.
  server.Handle("/legion/list", [](const testserver::ApiCall&) { return testserver::ApiAnswer::Error(3, 6999); });
  GuildRecruitListScreenPresenter* screen = Enter();
  ASSERT_NE(screen, nullptr) << "the start does not wait for ever";
  EXPECT_TRUE(screen->View()->noResultObject->activeSelf());
  EXPECT_NE(ActiveSimple(), nullptr);
}

// A member whose device does not know its guild (the server refuses the search with 6901): the
// screen still settles behind the popup, whose OK and close button leave it for the guild top and
// whose back key closes it over the settled list (left by its own back).
TEST_F(GuildSearchScreenTest, AMemberRefusedTheSearchCanLeaveItsPopup) {
  UseClientData({},
                "GuildAlreadyJoinErrorPopupTitle,In a guild\nGuildAlreadyJoinErrorPopupDescription,You are in a guild\n"
                "GuildNoneLimit,none\n");
  ASSERT_TRUE(FoundGuild());
  // The player really founded a guild on the server; only the client's copy of the id is reset.
  // The client therefore opens the recruit screen as if without a guild, and the server refuses
  // its search.
  DataManager::MutablePlayerData().PlayerInfo.LegionInfo->LegionId = PlayerInfo::LegionIdNotBelong;
  struct Case {
    const char* control;
    ScreenName then;
  };
  for (const Case& c : {Case{"ok", ScreenName::GuildTopScreen}, Case{"close", ScreenName::GuildTopScreen},
                        Case{"back", ScreenName::GuildRecruitListScreen}}) {
    const std::string control = c.control;
    // Every round enters the screen anew. The client's id is still out of step with the server, so
    // the refusal and its popup come again.
    GuildRecruitListScreenPresenter* screen = Enter();
    ASSERT_NE(screen, nullptr) << control << ": the screen waits for ever behind the popup";
    Popups::LudraSimplePopup* popup = ActiveSimple();
    ASSERT_NE(popup, nullptr) << control;
    EXPECT_EQ(TitleOf(popup), "In a guild");
    EXPECT_EQ(TextOf(popup), "You are in a guild");
    if (control == "ok") {
      EXPECT_TRUE(engine::testing::Tap(popup->_okButton.get()));
    } else if (control == "close") {
      EXPECT_TRUE(engine::testing::Tap(popup->_closeButton.get()));
    } else {
      // What the back key reaches with the popup in front (the app's back-key routes are not
      // installed here): its own back handler, raised directly.
      popup->AndroidBack();
    }
    engine::Ref<Popups::LudraSimplePopup> held(popup);
    // `held` must become false, so the popup has to be gone and not merely inactive. The current
    // screen is tested for null first, as the wait also runs during a transition.
    EXPECT_TRUE(Pump([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      return !held && m->CurrentScreen() && m->CurrentScreen()->GetScreenName() == c.then && !m->IsScreenChanging();
    })) << control
        << ": the popup stays or the screen after it does not come";
  }
}

TEST_F(GuildSearchScreenTest, TheBeforeJoinPopupFoundsOrLeadsToTheRecruitList) {
  // The hook is emptied before InstallGuild runs, so one left by earlier code cannot be what
  // answers the guild button.
  GuildEntry::BeforeJoinPopupHook() = nullptr;
  InstallGuild();
  DataManager::MutablePlayerData().PlayerInfo.Level = 30;
  GuildEntry::GuildBtnEvent();
  GuildBeforeJoinPopup* before = nullptr;
  ASSERT_TRUE(Pump([&] {
    for (auto* p : engine::FindObjectsOfType<GuildBeforeJoinPopup>())
      if (p->CurrentState() == PopupState::Active) before = p;
    return before != nullptr;
  }));
  ASSERT_NE(before->AvailableEmblemInfo, nullptr);
  EXPECT_TRUE(engine::testing::Tap(before->establishButton));
  GuildInfoEditPopup* found = nullptr;
  ASSERT_TRUE(Pump([&] {
    for (auto* p : engine::FindObjectsOfType<GuildInfoEditPopup>())
      if (p->CurrentState() == PopupState::Active) found = p;
    return found != nullptr;
  }));
  // Founding uses the same popup type as a guild's information, opened in edit mode with the
  // establish button showing.
  EXPECT_TRUE(found->IsOnEdit());
  EXPECT_TRUE(found->edit->establishButton->gameObject()->activeSelf());
  // Cancelling founds nothing, so the player is still without a guild and the before-join popup
  // underneath can be used again for the second way.
  EXPECT_TRUE(engine::testing::Tap(found->edit->cancelButton));

  EXPECT_TRUE(engine::testing::Tap(before->joinButton));
  // Waits for the same readiness as Enter, but the move to the screen is made by the join button
  // here.
  ASSERT_TRUE(Pump([] {
    auto* m = LudraTransitionScreenManager::Instance();
    auto* s = dynamic_cast<GuildRecruitListScreenPresenter*>(m->CurrentScreen());
    return s && !m->IsScreenChanging() && s->Started();
  }));
}

}  // namespace
}  // namespace Ludra
