// The found player's popup (its request against scripted answers), the trust-max popup and the
// friend point count.
#include "client/features/friend/friend_popups.h"

#include <gtest/gtest.h>

#include "client/battle/hud/result/in_game_friend_result.h"
#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/friend/friend_install.h"
#include "client/features/friend/friend_point_model.h"
#include "client/features/friend/player_information_popup.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/screens/services/player_information_services.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

// Runs on the client scenario, so requests get scripted answers, inside a game world that has to
// be ticked before popups open, animate or close. SetUp loads a small Japanese table; the texts
// expected below are formatted from its rows, as Lv.{0} becomes Lv.42.
class FriendPopups : public testing_support::ClientScenario {
 protected:
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    ClientScenario::SetUp();
    Localization::LoadTable(
        "Japanese", "Key,Japanese\nLevel_s,Lv.{0}\nFriendTrustMaxPopupBottomText,{0} players\nFriendRequest,Friend request\n");
    InstallFriend();
  }
  template <class T>
  T* Open(const char* path, std::function<void(T*)> init = nullptr) {
    // The preparation runs a frame after creation and refers to init by reference. That holds
    // because the forty ticks below pass before Open returns; a helper returning sooner would
    // leave the reference dangling.
    auto* p = LudraPopupManager::CreateOncePopup<T>(path, [&](T* q) {
      if (init) init(q);
    });
    if (p) p->Open();
    world->Ticks(40);
    return p;
  }
  // A fixed player apart from the status, so the cases differ in that one value and a change of
  // the OK button can be put down to it.
  static SupporterInfo Found(int32_t status) {
    SupporterInfo s;
    s.PlayerCode = "200";
    s.PlayerName = "Mira";
    s.Level = 42;
    s.Comment = "Hi";
    s.Status = status;
    s.AchievementId = 5;
    return s;
  }
};

TEST_F(FriendPopups, FriendSearchResultOkOnlyForPlayersNotYetAsked) {
  // The pairs are status and expected OK: 0 and 3 leave the button tappable, 1, 2 and 4 turn it
  // off.
  struct Case {
    int32_t status;
    bool ok;
  } cases[] = {{0, true}, {1, false}, {2, false}, {3, true}, {4, false}};
  for (const auto& c : cases) {
    auto* p = Open<FriendSearchResultsPopup>(FriendSearchResultsPopup::PrefabPath,
                                             [&](FriendSearchResultsPopup* q) { q->SetPlayerInfo(Found(c.status), "200"); });
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->_okButton->interactable(), c.ok) << c.status;
    EXPECT_EQ(p->_levelText->text(), "Lv.42");
    EXPECT_EQ(p->_nameText->text(), "Mira");
    p->Close();
    world->Ticks(40);
  }
}

TEST_F(FriendPopups, FriendSearchResultAppliesThenAlwaysTellsAndCloses) {
  struct Case {
    bool answered;
  } cases[] = {{true}, {false}};
  // The first case gets an empty but valid answer, the second a refusal with code 702. Both must
  // end in the connected event and a closed popup.
  for (const auto& c : cases) {
    if (c.answered)
      Answer("/supporterpetition/apply", "{}");
    else
      AnswerCode("/supporterpetition/apply", 3, 702);
    std::vector<std::string> events;
    // The popup list keeps growing over both cases. Searching from this index on stops the popup
    // of the answered case from being counted in the refused one.
    const size_t popupsBefore = ui->popups.size();
    auto* p = Open<FriendSearchResultsPopup>(FriendSearchResultsPopup::PrefabPath, [&](FriendSearchResultsPopup* q) {
      q->SetPlayerInfo(Found(0), "200");
      q->OnOkButtonClickedListener = [&] { events.push_back("ok"); };
      q->OnSupporterApplySuccessListener = [&](const ResponseSupporterpetitionApply&) { events.push_back("applied"); };
      q->OnSupporterApiConnectListener = [&] { events.push_back("connected"); };
    });
    ASSERT_NE(p, nullptr);
    // The reference outlives the popup: once the object is destroyed it reads as null. The last
    // check therefore accepts either a popup that is gone or one that is no longer active.
    engine::Ref<FriendSearchResultsPopup> ref = p;
    EXPECT_TRUE(engine::testing::Tap(p->_okButton));
    ASSERT_TRUE(RunUntil([&] { return !events.empty() && events.back() == "connected"; })) << c.answered;
    world->Ticks(40);
    // The whole sequence is compared, so order counts as well: ok at the tap, applied for an
    // answer, connected last. A refusal drops the middle event.
    EXPECT_EQ(events, c.answered ? (std::vector<std::string>{"ok", "applied", "connected"})
                                 : (std::vector<std::string>{"ok", "connected"}));
    EXPECT_NE(LastBody("/supporterpetition/apply").find(R"("PlayerCode":"200")"), std::string::npos);
    bool applyPopup = false;
    for (size_t i = popupsBefore; i < ui->popups.size(); ++i)
      if (ui->popups[i].content.title == "FriendRequestApplyTitle") applyPopup = true;
    EXPECT_EQ(applyPopup, c.answered);
    EXPECT_TRUE(!ref.get() || !ref->IsPopupActive());
  }
}

TEST_F(FriendPopups, TheBattlesFriendResultAsksAMemberAndIsToldOnlyOfAnAnsweredApplication) {
  for (bool answered : {true, false}) {
    if (answered)
      Answer("/supporterpetition/apply", "{}");
    else
      AnswerCode("/supporterpetition/apply", 3, 702);
    OtherMemberInfo member;
    member.PlayerCode = std::string("300");
    member.PlayerName = std::string("Ren");
    member.Level = 12;
    // Passed on as it stands, status 2 would turn OK off, as the case table of the first test
    // shows. Since OK must take the tap here, the opener has to translate a member's status.
    member.Status = 2;  // not a friend
    // Comparing the list with a single expected value checks two things together, how often the
    // callback ran and what it was told.
    std::vector<bool> told;
    InGameResultFriendGroupPresenter::FriendRequestOpener()(member, [&told](bool a) { told.push_back(a); });
    world->Ticks(40);
    FriendSearchResultsPopup* popup = nullptr;
    // The opener hands back no popup, so it is looked up in the world. The active check skips one
    // that may remain from the round before.
    for (auto* p : engine::FindObjectsOfType<FriendSearchResultsPopup>())
      if (p->IsPopupActive()) popup = p;
    ASSERT_NE(popup, nullptr) << answered;
    EXPECT_EQ(popup->_nameText->text(), "Ren");
    EXPECT_EQ(popup->_titleText->text(), "Friend request");
    EXPECT_FALSE(popup->_lastLoginText->gameObject()->activeSelf()) << "a member's record has no last login to show";
    ASSERT_TRUE(popup->_okButton->interactable()) << "a member who is not a friend can be asked";
    EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
    ASSERT_TRUE(RunUntil([&] { return !told.empty(); })) << answered;
    world->Ticks(40);
    EXPECT_EQ(told, std::vector<bool>{answered}) << "told once, when the popup is gone";
    EXPECT_NE(LastBody("/supporterpetition/apply").find(R"("PlayerCode":"300")"), std::string::npos);
  }
  // Names and count are separate arguments: the two names become the lines of the name text, while
  // the 2 goes into the count text.
  InGameFriendResultPresenter::FriendTrustMaxOpener()({"Ren", "Mira"}, 2);
  world->Ticks(40);
  FriendTrustMaxPopup* trust = nullptr;
  for (auto* p : engine::FindObjectsOfType<FriendTrustMaxPopup>())
    if (p->IsPopupActive()) trust = p;
  ASSERT_NE(trust, nullptr);
  EXPECT_EQ(trust->_nameText->text(), "Ren\nMira");
  EXPECT_EQ(trust->_countText->text(), "2 players");
}

TEST_F(FriendPopups, FriendTrustMaxNamesOneALineAndTheFriendPointsUnknownFirst) {
  int oks = 0;
  auto* p = Open<FriendTrustMaxPopup>(FriendTrustMaxPopup::PrefabPath, [&](FriendTrustMaxPopup* q) {
    q->SetTrusMaxNameText(std::vector<std::string>{"Ann", "Ben", "Cy"});
    q->SetTrusMaxCountText(3);
    q->OnOkButtonClickedListener = [&] { ++oks; };
  });
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_nameText->text(), "Ann\nBen\nCy");
  EXPECT_EQ(p->_countText->text(), "3 players");
  EXPECT_TRUE(engine::testing::Tap(p->_okButton));
  EXPECT_EQ(oks, 1);

  FriendPointModel points;
  // A new model starts at -1, which keeps a count not yet known apart from a real balance of zero.
  EXPECT_EQ(points.FriendPoint.Value(), -1);
  points.SetFriendPoint(250);
  EXPECT_EQ(points.FriendPoint.Value(), 250);
}

// The found player's leader: the icon made once under its root from the character icon's
// template, the unit's picture and rarity from its master row, the record's level, its button off.
TEST_F(FriendPopups, FriendSearchResultShowsTheLeadersIcon) {
  // Reset before the file is written and again at the end, so that the unit row made here belongs
  // to this test.
  MasterDataEnvironment::Reset();
  mdbuild::WriteMasterFile({master_testing::TableOf<MasterUnit>({{{"unit_id", "101"}, {"variation_id", "7"}, {"rarity", "4"}}})},
                           MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  // The table of SetUp has no Icon_LevelFormat, which the icon's level text uses, so a table with
  // both level formats is loaded before the popup opens.
  Localization::LoadTable("Japanese", "Key,Japanese\nLevel_s,Lv.{0}\nIcon_LevelFormat,Lv.{0}\n");
  SupporterInfo found = Found(0);
  found.LeaderUnitId = 101;
  found.LeaderUnitLevel = 60;
  auto* p = Open<FriendSearchResultsPopup>(FriendSearchResultsPopup::PrefabPath,
                                           [&](FriendSearchResultsPopup* q) { q->SetPlayerInfo(found, "200"); });
  ASSERT_NE(p, nullptr);
  CharacterIcon* icon = p->_characterIcon.get();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->transform()->parent(), p->_characterIconRoot.get());
  // The 7 in the key comes from the row's variation_id, not from the unit id 101; the frame name
  // below comes from its rarity 4.
  EXPECT_EQ(icon->IconAssetKey(), "Icon/Character/chara_icon_7");
  EXPECT_EQ(icon->rarityFrame->SpriteName(), IconTexts::RarityFrameName(4));
  EXPECT_EQ(icon->levelText->text(), "Lv.60");
  EXPECT_TRUE(icon->levelText->gameObject()->activeSelf());
  EXPECT_FALSE(icon->iconButton->interactable());
  EXPECT_FALSE(icon->iconButton->enabled());
  p->Close();
  world->Ticks(40);
  MasterDataEnvironment::Reset();
}

}  // namespace
}  // namespace Ludra
