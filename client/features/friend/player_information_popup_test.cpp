// The profile popup: the own profile's block and its edits (which change only the popup's copy),
// and another player's friend and guild actions against scripted answers.
#include "client/features/friend/player_information_popup.h"

#include <gtest/gtest.h>

#include "client/boot/title/player_name_popup.h"
#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/friend/achievement_select_popup.h"
#include "client/features/friend/comment_edit_popup.h"
#include "client/features/friend/friend_install.h"
#include "client/screens/header_icons.h"
#include "client/screens/services/player_information_services.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// Titles 3 "Brave" and 5 "Hero"; unit 101 of variation 1011; levels 1–10; 50 friends at most.
class PlayerInformation : public testing_support::ClientScenario {
 protected:
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  // The base set-up comes first, then the master environment is reset and a new master file is
  // written. The caches are cleared only after that, so the first lookup in a test reads these
  // rows and not ones kept from an earlier test.
  void SetUp() override {
    ClientScenario::SetUp();
    MasterDataEnvironment::Reset();
    using master_testing::TableOf;
    std::vector<std::vector<std::pair<std::string, std::string>>> levels;
    // Every level asks for 100 experience, which keeps the gauge easy to work out: 30 experience
    // at level 4 gives 30 / 100 = 0.3. Level 10 is the last row and so the top level.
    for (int i = 1; i <= 10; ++i) levels.push_back({{"level", std::to_string(i)}, {"exp_max", "100"}});
    // The file goes to the path and under the key that the database classes themselves report, so
    // the code under test opens it as it would a real one. The config row's 50 is the right-hand
    // side of the "7/50" friend count.
    mdbuild::WriteMasterFile(
        {TableOf<MasterAchievement>({{{"achievement_id", "3"}, {"name", "Brave"}}, {{"achievement_id", "5"}, {"name", "Hero"}}}),
         TableOf<MasterUnit>({{{"unit_id", "101"}, {"variation_id", "1011"}}}), TableOf<MasterPlayerLevel>(levels),
         TableOf<MasterConfig>({{{"config_id", "4"}, {"param", "50"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    ClearCaches();
    // Only these three keys get a text. The dialogs' titles have no row here, which is why the
    // tests below expect the bare keys, such as "FriendApplyCancelTitle".
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nPlayerInformationFriendCountFormat,{0}/{1}\n"
                            "PlayerInformationTotalLoginFormat,{0} days\nPlayerNameEditTitle,Your name\n");
    // Besides its templates this installs the opener that PlayerInformationServices::Open goes
    // through. The name popup comes from the title area, so its template is registered separately.
    InstallFriend();
    RegisterPlayerNameEditPopupTemplate();
  }
  // The player data and the caches are static and would outlive the test, so they are emptied here
  // before the base class takes its own set-up down.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    ClearCaches();
    MasterDataEnvironment::Reset();
    ClientScenario::TearDown();
  }
  // Runs on both sides of a test: after the master file is written, and again at the end so no row
  // leaks into the next test.
  static void ClearCaches() {
    AchievementMasterCache::CacheClear();
    GameConfigRepository::CacheClear();
  }
  // The signed-in player: code 123456789, level 4 with 30 experience, three units, the first
  // party led by `leader`, title 3.
  static void Own(int32_t leader) {
    PlayerData p;
    p.PlayerCode = "123456789";
    p.PlayerInfo.PlayerName = "Ann";
    p.PlayerInfo.Comment = "Hi";
    p.PlayerInfo.Level = 4;
    p.PlayerInfo.Exp = 30;
    // Shown against the configured maximum of 50 as "7/50".
    p.PlayerInfo.SupporterCount = 7;
    p.PlayerInfo.LoginAccumCount = 1234;
    p.PlayerInfo.AchievementId = 3;
    // The units stay empty because the profile only counts them.
    for (int i = 0; i < 3; ++i) p.UnitList.emplace_back();
    PartyInfo party;
    // The leader is the unit in the party's first slot. A leader of 0 stands for a party without
    // one, which the popup treats as nothing to draw.
    PartySlotInfo slot;
    slot.UnitId = leader;
    party.PartySlotInfoList = std::vector<PartySlotInfo>{slot};
    p.PartyList.push_back(party);
    // Both titles are held, so the edit test can move from 3 to 5.
    for (int32_t id : {3, 5}) {
      AchievementInfo a;
      a.AchievementId = id;
      p.AchievementList.push_back(a);
    }
    // Replaces the whole static player data, so a test may call this again to start from known
    // values.
    DataManager::SetPlayerData(p);
  }
  // Sets the player data before opening, as the popup takes its copy from there. The 40 ticks let
  // the opening finish; the result may be null, so callers assert on it before use.
  PlayerInformationPopup* OpenOwn(int32_t leader = 101) {
    Own(leader);
    auto* p = OpenOwnPlayerInformation();
    world->Ticks(40);
    return p;
  }
  // Another player, a friend in guild 9.
  PlayerInformationPopup* OpenOther() {
    // The signed-in player is set up too, since the popup needs one even when it shows somebody
    // else. The callbacks capture this fixture and record into `closed` and `outEvents`.
    Own(101);
    SupporterInfo s;
    s.PlayerCode = "200";
    s.PlayerName = "Mira";
    s.LeaderUnitId = 101;
    s.Level = 10;
    s.Status = 1;
    LegionInfo g;
    g.LegionId = 9;
    g.Name = "Owls";
    g.Level = 3;
    // Large enough to show the digit grouping: 12345 is drawn as "12,345", while 678 below stays
    // as it is.
    g.LegionTotalPoint = 12345;
    g.PlayerTotalPoint = 678;
    s.LegionInfo = g;
    auto* p = OpenOtherPlayerInformation(
        s, false,
        [this](std::shared_ptr<FriendInformationModel> model, const std::string& code) {
          // One entry for each time the popup hands its model back, such as "200:update" after an
          // action. A null model also counts as ":same", so that suffix means only that no change
          // was reported.
          closed.push_back(code + (model && model->IsUpdate ? ":update" : ":same"));
        },
        [this] { ++outEvents; });
    world->Ticks(40);
    return p;
  }
  // Takes a Ref and not a raw pointer because the popup may already be destroyed when this is
  // asked. A popup that still exists but is no longer active counts as gone too.
  static bool Gone(const engine::Ref<PlayerInformationPopup>& ref) { return !ref.get() || !ref->IsPopupActive(); }
  // The titles of the dialogs opened since `from`.
  std::vector<std::string> TitlesSince(size_t from) const {
    // Works by index, so the caller has to note ui->popups.size() before the press. The titles
    // come out in the order the dialogs were opened.
    std::vector<std::string> out;
    for (size_t i = from; i < ui->popups.size(); ++i) out.push_back(ui->popups[i].content.title);
    return out;
  }
  // Tests compare the whole list, so a callback that runs twice fails as surely as one that
  // doesn't run. Loops that open several popups clear it on each pass.
  std::vector<std::string> closed;
  int outEvents = 0;
};

TEST_F(PlayerInformation, PlayerInformationOwnProfileBlocks) {
  auto* p = OpenOwn();
  ASSERT_NE(p, nullptr);
  CommonInformationView* common = p->CommonInfoPresenter()->view.get();
  PlayerInformationView* own = p->_playerInformationPresenter->view.get();
  EXPECT_EQ(common->RedrawCount, 1) << "drawn once as it opens";
  EXPECT_EQ(common->_nameText->text(), "Ann");
  EXPECT_EQ(common->_levelText->text(), "4");
  // 30 of the 100 experience that level 4 asks for.
  EXPECT_FLOAT_EQ(common->ExpGaugeValue, 0.3f);
  EXPECT_EQ(common->_achievementNameText->text(), "Brave");
  // The image is picked by the unit's variation, 1011, and not by the unit id 101 that the party
  // slot holds.
  EXPECT_EQ(common->LeaderImagePath, ResourcePathUtility::GetCharacterImage(1011));
  EXPECT_EQ(common->ShownVipIcon(), nullptr);
  EXPECT_EQ(own->_unitCountText->text(), "3");
  EXPECT_EQ(own->_friendCountText->text(), "7/50");
  // The code is a string but is shown in groups of three digits, unlike the login count below,
  // which stays "1234" without a comma.
  EXPECT_EQ(own->_playerCodeText->text(), "123,456,789");
  EXPECT_EQ(own->_totalLoginText->text(), "1234 days");
  EXPECT_TRUE(own->_achievementEditIcon->activeSelf());
  for (auto& g : own->_hideList) EXPECT_FALSE(g->activeSelf());
  for (auto& g : own->_notInGuildHideList) EXPECT_FALSE(g->activeSelf()) << "the player is in no guild";
  // The two blocks exclude each other: the own profile shows the player block and hides the friend
  // block, and the guild test further down checks the reverse.
  EXPECT_FALSE(p->_friendInformationPresenter->gameObject()->activeSelf());
}

// Once the extended VIP feature is open, the own badge shows only while the signed-in player is
// VIP; another player's badge shows their class whatever the own state.
TEST_F(PlayerInformation, PlayerInformationAnotherVipPlayersBadgeDoesNotFollowTheOwnVipState) {
  // These hooks are static and shared by all badges. The feature is open and the own player is not
  // VIP, so a badge that followed the own state would be hidden here.
  VipIcon::Services().isVip170Open = [] { return true; };
  VipIcon::Services().isEitherVip = [] { return false; };
  Own(101);
  SupporterInfo s;
  s.PlayerCode = "200";
  s.PlayerName = "Mira";
  s.LeaderUnitId = 101;
  s.Level = 10;
  s.Status = 1;
  s.VipRank = 2;
  s.VipLevel = 3;  // class 6: the second rank's badge, three stars
  auto* p = OpenOtherPlayerInformation(s, false, nullptr, nullptr);
  world->Ticks(40);
  ASSERT_NE(p, nullptr);
  VipIcon* vip = p->CommonInfoPresenter()->view->ShownVipIcon();
  // The hooks are put back before the assertion on the badge, which would leave the test at once
  // and let them reach later tests.
  VipIcon::Services() = {};
  ASSERT_NE(vip, nullptr);
  EXPECT_EQ(vip->VipClass(), 6);
  EXPECT_EQ(vip->ShownBadge(), SpriteNameUtility::GetVipIconSpriteName(2));
  EXPECT_EQ(vip->ShownStars(), 3);
}

TEST_F(PlayerInformation, PlayerInformationWithoutALeaderIsNeverDrawnAndTheTopLevelFillsTheGauge) {
  // A leader of 0 has no unit row, so the popup opens but its common block is not redrawn and the
  // texts keep their laid-out, empty state.
  auto* p = OpenOwn(0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->CommonInfoPresenter()->view->RedrawCount, 0);
  EXPECT_EQ(p->CommonInfoPresenter()->view->_nameText->text(), "") << "as laid out";
  p->Close();
  world->Ticks(40);

  Own(101);
  // Copied from the signed-in player and then raised to the last level in the table. With 0
  // experience an ordinary level would show 0 / 100 = 0, so a full gauge can come only from the
  // top-level rule.
  auto top = std::make_shared<PlayerProfileModel>(*DataManager::PlayerData());
  top->Level = 10;
  top->Exp = 0;
  // OpenOwnPlayerInformation takes no model, so the popup is created directly: the callback hands
  // over the altered model, and Open() follows as a separate step.
  auto* q = LudraPopupManager::CreateOncePopup<PlayerInformationPopup>(
      PlayerInformationPopup::PrefabPath, [top](PlayerInformationPopup* r) { r->SetPlayerData(top); });
  ASSERT_NE(q, nullptr);
  q->Open();
  world->Ticks(40);
  EXPECT_FLOAT_EQ(q->CommonInfoPresenter()->view->ExpGaugeValue, 1.f);
}

TEST_F(PlayerInformation, PlayerInformationEditsChangeOnlyThePopupsCopy) {
  auto* p = OpenOwn();
  ASSERT_NE(p, nullptr);
  PlayerInformationView* own = p->_playerInformationPresenter->view.get();

  EXPECT_TRUE(engine::testing::Tap(own->_commentEditButton));
  world->Ticks(40);
  auto* comment = engine::FindObjectOfType<CommentEditPopup>();
  ASSERT_NE(comment, nullptr);
  // The information popup sets this listener when it opens the edit popup. Calling an empty
  // std::function would throw, so it is asserted first.
  ASSERT_TRUE(comment->OnOkButtonClickedListener);
  // The edit popups' answers alone (what they hand back once their own request went through,
  // tested with them): this test checks what the information popup does with them.
  comment->OnOkButtonClickedListener("New words");
  CommonInformationView* common = p->CommonInfoPresenter()->view.get();
  EXPECT_EQ(common->_commentText->text(), "New words") << "shown at once, not after the popup opens again";
  // Closed and given its ticks before the next button is tapped, so only one edit popup is up at a
  // time.
  comment->Close();
  world->Ticks(40);

  EXPECT_TRUE(engine::testing::Tap(own->_nameEditButton));
  world->Ticks(40);
  auto* name = engine::FindObjectOfType<PlayerNameEditPopup>();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->_titleText->text(), "Your name");
  name->OnPlayerNameEditSuccessListener("Zed");
  EXPECT_EQ(common->_nameText->text(), "Zed");
  name->Close();
  world->Ticks(40);

  // As the settings' title link does (it calls the handler, no tap): only the title popup shows
  // until it goes.
  p->SetViewCanvasGroupActive(false);
  p->OnAchievementEditButtonClicked();
  world->Ticks(40);
  // Opening the title popup must not bring the hidden view back; it stays at alpha 0 until that
  // popup has closed.
  EXPECT_FLOAT_EQ(p->_viewCanvasGroup->alpha(), 0.f);
  auto* title = engine::FindObjectOfType<PlayerAchievementSelectPopup>();
  ASSERT_NE(title, nullptr);
  title->OnOkButtonClickedListener(5);
  title->OnOkButtonClickedListener(99);  // no master row: ignored
  title->Close();
  world->Ticks(60);
  EXPECT_FLOAT_EQ(p->_viewCanvasGroup->alpha(), 1.f);
  // Still "Hero" after the second answer of 99, which shows that an id without a master row leaves
  // both the id and the name alone.
  EXPECT_EQ(common->_achievementNameText->text(), "Hero");

  // Summary() is the popup's own model and carries all three edits, while the static player data
  // checked below keeps "Hi", "Ann" and title 3.
  EXPECT_EQ(p->Summary()->Comment, "New words");
  EXPECT_EQ(p->Summary()->Name, "Zed");
  EXPECT_EQ(p->Summary()->AchievementId, 5);
  EXPECT_EQ(p->Summary()->AchievementName, "Hero");
  const auto& info = DataManager::PlayerData()->PlayerInfo;
  EXPECT_EQ(info.Comment.value_or(""), "Hi") << "the player data belongs to the edit popups' answers";
  EXPECT_EQ(info.PlayerName.value_or(""), "Ann");
  EXPECT_EQ(info.AchievementId, 3);
}

TEST_F(PlayerInformation, PlayerInformationOtherPlayersGuildBlock) {
  auto* p = OpenOther();
  ASSERT_NE(p, nullptr);
  CommonInformationView* common = p->CommonInfoPresenter()->view.get();
  EXPECT_TRUE(common->_guildRoot->activeSelf());
  EXPECT_EQ(common->_guildNameText->text(), "Owls");
  EXPECT_EQ(common->_guildLevelText->text(), "3");
  EXPECT_EQ(common->_guildTotalPointText->text(), "12,345");
  EXPECT_EQ(common->_guildOwnPointText->text(), "678");
  EXPECT_FALSE(p->_playerInformationPresenter->gameObject()->activeSelf());
  EXPECT_TRUE(p->_friendInformationPresenter->gameObject()->activeSelf());
  // Taken before Close(), since the raw pointer may dangle once the popup has been destroyed.
  engine::Ref<PlayerInformationPopup> ref = p;
  p->Close();
  world->Ticks(40);
  EXPECT_TRUE(Gone(ref));
  EXPECT_EQ(closed, (std::vector<std::string>{"200:same"})) << "closing hands the model back";
}

// The action buttons' handlers alone: the popup is opened on one state and shows only that
// state's group.
TEST_F(PlayerInformation, PlayerInformationFriendActionHandlers) {
  // One row for each action and answer. All rows share the same ending, so only the path, the
  // answer and the dialogs differ.
  struct Case {
    const char* name;
    const char* path;
    int code;  // 0 answered, else refused
    // True where the action asks first. That question is a dialog as well, so the delete row lists
    // its title twice: once for the question and once for the result.
    bool confirm;
    // The dialogs expected, in order. An empty list means that the popup closes without saying
    // anything.
    std::vector<std::string> titles;
  } cases[] = {
      {"apply cancel", "/supporterpetition/cancel", 0, false, {"FriendApplyCancelTitle"}},
      {"apply cancel refused", "/supporterpetition/cancel", 704, false, {}},
      {"friend request", "/supporterpetition/apply", 0, false, {"FriendRequestApplyTitle"}},
      {"delete", "/supporter/remove", 0, true, {"FriendDeletePopupTitle", "FriendDeletePopupTitle"}},
      {"guild invite", "/legion/invitation/request", 0, false, {"GuildPopupInviteCompletePopupTitle"}},
      {"guild invite, low level", "/legion/invitation/request", 6900, false, {"GuildLevelLimitErrorPopupTitle"}},
      {"guild invite, already invited", "/legion/invitation/request", 6931, false, {"GuildInviteRequestErrorTitle"}},
      {"guild invite, another code", "/legion/invitation/request", 6999, false, {}},
      {"guild invite cancel", "/legion/invitation/cancel", 0, false, {"GuildPopupInviteCancelPopupTitle"}},
      {"guild invite cancel, another code", "/legion/invitation/cancel", 6999, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    closed.clear();
    if (c.code == 0)
      Answer(c.path, "{}");
    else
      AnswerCode(c.path, 3, c.code);
    auto* p = OpenOther();
    ASSERT_NE(p, nullptr);
    engine::Ref<PlayerInformationPopup> ref = p;
    FriendInformationView* v = p->_friendInformationPresenter->view.get();
    // Counted after the popup is open and just before the press. Several rows use the same path
    // and the recorded requests add up, so only the difference belongs to this row.
    const size_t from = ui->popups.size(), sent = Bodies(c.path).size();
    // Copied into a std::string so that == below compares the text and not the pointers.
    const std::string path = c.path;
    // The path alone picks the button, so rows with the same path press the same one. A new path
    // needs its own branch here, or it falls through to the guild cancel button.
    LudraButton* button = path == "/supporterpetition/cancel"    ? v->_applyCancelButton.get()
                          : path == "/supporterpetition/apply"   ? v->_friendRequestButton.get()
                          : path == "/supporter/remove"          ? v->_deleteButton.get()
                          : path == "/legion/invitation/request" ? v->_guildInviteButton.get()
                                                                 : v->_guildCancelButton.get();
    button->onClick.Invoke();
    if (c.confirm) {
      ASSERT_NE(ui->LastOpen(), nullptr);
      EXPECT_EQ(ui->LastOpen()->content.text, "FriendDeletePopupConfirmMessage");
      // Button 0 agrees to the deletion; the request is sent only after this.
      ui->Press(*ui->LastOpen(), 0);
    }
    // Waits for the scripted answer to arrive and the popup to close, refused or not.
    ASSERT_TRUE(RunUntil([&] { return Gone(ref); }));
    world->Ticks(40);
    // Exactly one more request, so a handler that sends twice fails here.
    EXPECT_EQ(Bodies(c.path).size(), sent + 1);
    // The quotes are part of the search, so the target has to be sent as the string "200".
    EXPECT_NE(LastBody(c.path).find("\"200\""), std::string::npos);
    EXPECT_EQ(TitlesSince(from), c.titles);
    // The refused rows end in ":update" as well: after these codes the opener is told to refresh
    // just as after a success. The 6916 refusal tested further down differs.
    EXPECT_EQ(closed, (std::vector<std::string>{"200:update"}));
    while (ui->LastOpen()) ui->PressClose(*ui->LastOpen());
  }
}

// Other areas (the guild's member list) reach the popup through the opener the friend area
// installs; their change callback runs when the popup goes after an action, not after a plain close.
// The action buttons' handlers alone: the popup is opened on one state and shows only that
// state's group.
TEST_F(PlayerInformation, PlayerInformationOtherAreasOpenItThroughTheInstalledOpenerToItsHandlers) {
  Own(101);
  SupporterInfo found;
  found.PlayerCode = "200";
  found.PlayerName = "Mira";
  found.LeaderUnitId = 101;
  found.Level = 10;
  int changes = 0;
  // Skips popups that still exist but are closed, since the test opens a second one after the
  // first. The cast gives both returns the same type, which the lambda's deduced return type
  // needs.
  auto shown = [] {
    for (auto* p : engine::FindObjectsOfType<PlayerInformationPopup>())
      if (p->IsPopupActive()) return p;
    return static_cast<PlayerInformationPopup*>(nullptr);
  };
  PlayerInformationServices::Open(found, [&] { ++changes; });
  world->Ticks(40);
  PlayerInformationPopup* p = shown();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->Summary(), nullptr);
  EXPECT_EQ(p->Summary()->PlayerCode, "200");
  engine::Ref<PlayerInformationPopup> ref = p;
  p->Close();
  ASSERT_TRUE(RunUntil([&] { return Gone(ref); }));
  EXPECT_EQ(changes, 0) << "closed without a change";

  Answer("/supporterpetition/apply", "{}");
  // `changes` is still 0 at this point, so the 1 expected at the end comes from this second popup
  // alone.
  PlayerInformationServices::Open(found, [&] { ++changes; });
  world->Ticks(40);
  p = shown();
  ASSERT_NE(p, nullptr);
  // Points at the new popup; the old reference would already count as gone and end the wait at
  // once.
  ref = p;
  p->_friendInformationPresenter->view->_friendRequestButton->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return Gone(ref); }));
  world->Ticks(40);
  EXPECT_EQ(changes, 1);
  while (ui->LastOpen()) ui->PressClose(*ui->LastOpen());
}

// The action buttons' handlers alone: the popup is opened on one state and shows only that
// state's group.
TEST_F(PlayerInformation, PlayerInformationGuildInviteCancelRefusalHandlerClosesOnlyAfterItsPopup) {
  AnswerCode("/legion/invitation/cancel", 3, 6916);
  auto* p = OpenOther();
  ASSERT_NE(p, nullptr);
  engine::Ref<PlayerInformationPopup> ref = p;
  p->_friendInformationPresenter->view->_guildCancelButton->onClick.Invoke();
  // Waits for the refusal's dialog and not for the popup to go, because here the popup stays open
  // behind it.
  ASSERT_TRUE(RunUntil([&] { return ui->LastOpen() != nullptr; }));
  EXPECT_EQ(ui->LastOpen()->content.title, "GuildApproveErrorPopupTitle");
  // As many ticks as a plain close gets elsewhere, so a popup still active after them is being
  // held and is not just slow.
  world->Ticks(40);
  EXPECT_FALSE(Gone(ref)) << "held until the refusal is read";
  ui->Press(*ui->LastOpen(), 0);
  ASSERT_TRUE(RunUntil([&] { return Gone(ref); }));
  world->Ticks(40);
  // Unlike the refusals in the table above, this one reports no change.
  EXPECT_EQ(closed, (std::vector<std::string>{"200:same"})) << "off the friend screen it only closes";
}

// The action buttons' handlers alone: the popup is opened on one state and shows only that
// state's group.
TEST_F(PlayerInformation, PlayerInformationBanishHandlerTellsTheOpenerOnOkAndOnClose) {
  // The completion dialog can be dismissed in two ways, and both have to tell the opener.
  for (bool byOk : {true, false}) {
    SCOPED_TRACE(byOk ? "OK" : "close");
    outEvents = 0;
    closed.clear();
    Answer("/legion/member/banish", "{}");
    auto* p = OpenOther();
    ASSERT_NE(p, nullptr);
    engine::Ref<PlayerInformationPopup> ref = p;
    p->_friendInformationPresenter->view->_guildBanishButton->onClick.Invoke();
    ASSERT_NE(ui->LastOpen(), nullptr);
    EXPECT_EQ(ui->LastOpen()->content.title, "GuildBanishConfirmPopupTitle");
    // Pressed by its label, so the test doesn't depend on the order of the dialog's buttons.
    ui->PressByLabel(*ui->LastOpen(), "GuildBanishConfirmPopupYesButtonText");
    // The information popup goes first and the completion dialog is left standing. The opener's
    // callback waits for that dialog, hence the 0 below.
    ASSERT_TRUE(RunUntil([&] { return Gone(ref); }));
    world->Ticks(40);
    ASSERT_NE(ui->LastOpen(), nullptr);
    EXPECT_EQ(ui->LastOpen()->content.title, "GuildPopupBanishCompletePopupTitle");
    EXPECT_EQ(outEvents, 0);
    if (byOk)
      ui->Press(*ui->LastOpen(), 0);
    else
      ui->PressClose(*ui->LastOpen());
    // Runs during the press itself, with no tick in between, and exactly once.
    EXPECT_EQ(outEvents, 1);
    EXPECT_EQ(closed, (std::vector<std::string>{"200:update"}));
    // Checks the field name along with the code, more strictly than the table test does.
    EXPECT_NE(LastBody("/legion/member/banish").find(R"("TargetPlayerCode":"200")"), std::string::npos);
  }
}

}  // namespace
}  // namespace Ludra
