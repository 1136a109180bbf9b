/*
 * Drives the co-op popups as a player would: a test opens a popup, taps its buttons and checks
 * what reaches the popup's listener. The fixture loads a test master and a small text table,
 * registers the templates and starts a loopback server that stands in for the password request.
 * Popups open, close and wait for answers over several frames, so a test has to tick the world
 * until the expected state appears before it reads anything. Comment choices and the password go
 * from the settings popup to the listener, and for a private room they take the way through the
 * password popup first.
 */
#include "client/features/coop/multi_room_setting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "client/core/app/zel_singleton.h"
#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/features/coop/testing/coop_test_master.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "client/data/user/data_manager.h"
#include "client/battle/sequence/testing/in_game_test_session.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/ui/event_system.h"
#include "engine/ui/tap_test_util.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace Ludra {
namespace {

// Taps a button whatever its state, so callers need not know whether it is enabled. An enabled
// button goes through the button helper, a disabled one through a raw tap on its game object;
// either way the tap itself has to succeed.
void RoomSettingTestTap(engine::Button* button) {
  // A disabled button is touched where it lies, and the touch must change nothing there.
  if (!button->IsInteractable()) {
    EXPECT_TRUE(engine::InputSimulator::Tap(button->gameObject()));
    return;
  }
  EXPECT_TRUE(engine::testing::Tap(button));
}

// Padding adds leading zeros up to four digits, so "7" becomes "0007", while an input that already
// has four digits, such as "0042", comes back unchanged. Empty input and the number 0 therefore
// share the result "0000".
TEST(CoopRoomSettingSearch, TheSearchPasswordHasFourDigitsAndEmptyMeansNone) {
  struct Case {
    const char* input;
    const char* password;
  };
  for (const Case& c : std::vector<Case>{{"", "0000"}, {"7", "0007"}, {"42", "0042"}, {"0042", "0042"}, {"9999", "9999"}})
    EXPECT_EQ(MultiSearchRoomPopup::SearchPassword(c.input), c.password) << c.input;
}

class CoopRoomSetting : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    coop_testing::WriteCoopTestMaster();
    // {0} takes the password and {1} the player code, which gives "Join room 0427 of PC-7" further
    // down. ConfirmText is the label expected on the password popup's button.
    Localization::LoadTable("Japanese", "Key,Japanese\nSnsShareMultiPassword,Join room {0} of {1}\nConfirmText,確認\n");
    RegisterMultiRoomSettingTemplates();
    StartBattleTestServer(server);  // the tests' one loopback session
  }
  void TearDown() override {
    StopBattleTestServer(server);
    // A test may have set a player code in the shared player data; clearing it here, together with
    // the singletons and the master, keeps one test's state out of the next.
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  // Ticks the world until a popup of type T has reached the Active state, and returns null if that
  // does not happen, so callers assert on the result before using it. When several are active at
  // once, the last one found is returned.
  template <class T>
  T* Active() {
    T* found = nullptr;
    testserver::TickUntil(world, [&] {
      for (auto* p : engine::FindObjectsOfType<T>())
        if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) found = p;
      return found != nullptr;
    });
    return found;
  }
  // The callback prepares the popup, with its buttons and listener, before Open is called. The
  // returned pointer is the popup once it is active, or null. The listener usually refers to
  // locals of the test.
  RoomSettingPopup* OpenSettings(RoomSettingPopup::SettingListener listener) {
    auto* p =
        LudraPopupManager::CreateOncePopup<RoomSettingPopup>(RoomSettingPopup::PrefabPath, [listener](RoomSettingPopup* popup) {
          popup->Initialize();
          popup->SetListener(listener);
        });
    p->Open();
    return Active<RoomSettingPopup>();
  }
  // Finds a button by its comment number, not by its position in the list. Null means that no
  // button carries the number, as with 17 here.
  RoomSettingButtonView* Comment(RoomSettingPopup* p, int32_t no) {
    for (auto& v : p->_roomSettingButtonViewList)
      if (v->ConvertNo() == no) return v.get();
    return nullptr;
  }

  Zel::UI::testing::GameWorld world;
  testserver::LoopbackServer server;
};

TEST_F(CoopRoomSetting, AtMostTwoCommentsGoOnInButtonOrder) {
  std::vector<std::vector<int32_t>> got;
  std::vector<std::string> passwords;
  RoomSettingPopup* p = OpenSettings([&](const std::vector<int32_t>& comments, const std::string& password) {
    got.push_back(comments);
    passwords.push_back(password);
  });
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->_roomSettingButtonViewList.size(), 16u) << "no bonus event is held: the bonus comment has no button";
  EXPECT_EQ(Comment(p, 17), nullptr);
  EXPECT_EQ(p->_roomSettingButtonViewList.front()->ConvertNo(), 1);

  RoomSettingTestTap(Comment(p, 2)->_button.get());
  RoomSettingTestTap(Comment(p, 5)->_button.get());
  // Comments 2 and 5 already fill the two places, so this tap is refused. Tapping 5 again frees a
  // place and 9 is then accepted, leaving {2, 9}. Removing 2 and adding 3 ends at {3, 9}.
  RoomSettingTestTap(Comment(p, 9)->_button.get());
  EXPECT_FALSE(Comment(p, 9)->IsSelected()) << "a third comment is refused";
  RoomSettingTestTap(Comment(p, 5)->_button.get());
  EXPECT_FALSE(Comment(p, 5)->IsSelected());
  RoomSettingTestTap(Comment(p, 9)->_button.get());
  EXPECT_TRUE(Comment(p, 9)->IsSelected());
  RoomSettingTestTap(Comment(p, 2)->_button.get());
  RoomSettingTestTap(Comment(p, 3)->_button.get());
  RoomSettingTestTap(p->_decisionButton.get());
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (std::vector<int32_t>{3, 9})) << "selected 9 then 3, passed in button order";
  EXPECT_EQ(passwords[0], "");
}

TEST_F(CoopRoomSetting, TheStoredSettingsComeBackAndTheKeyMatchesWithoutCase) {
  std::vector<std::string> passwords;
  RoomSettingPopup* p = OpenSettings([&](const std::vector<int32_t>&, const std::string& pw) { passwords.push_back(pw); });
  ASSERT_NE(p, nullptr);
  // Preselection is applied to the buttons of a popup that is already open, so it works after
  // Initialize has made them.
  p->SetupSelectingCommentNoList({4, 12});
  p->SetPassword("0815");
  EXPECT_TRUE(Comment(p, 4)->IsSelected());
  EXPECT_TRUE(Comment(p, 12)->IsSelected());
  RoomSettingTestTap(p->_decisionButton.get());
  EXPECT_EQ(passwords, (std::vector<std::string>{"0815"}));

  // A bare view is enough here, because the number is looked up from the key text alone. An
  // unknown key gives 0, which is distinct from the first button's number, 1.
  RoomSettingButtonView view;
  view.SetConvertText("roomsettinghealertext");
  EXPECT_EQ(view.ConvertNo(), 10);
  view.SetConvertText("NoSuchComment");
  EXPECT_EQ(view.ConvertNo(), 0);
}

// The party select's opening: its texts, the stored comments preselected and the stored
// password handed back with the choice; an empty stored list preselects nothing.
TEST_F(CoopRoomSetting, ThePartySelectsOpeningShowsItsTextsAndStoredSettings) {
  struct Case {
    std::vector<int32_t> stored;
    std::string password;
  };
  for (const Case& c : std::vector<Case>{{{4, 12}, "0815"}, {{}, ""}}) {
    std::vector<std::vector<int32_t>> got;
    std::vector<std::string> passwords;
    PartySortieServices::RoomSettingOpening opening;
    opening.Title = "Room settings";
    opening.DecisionText = "Decide";
    opening.CommentNoList = c.stored;
    opening.Password = c.password;
    opening.Listener = [&](const std::vector<int32_t>& comments, const std::string& pw) {
      got.push_back(comments);
      passwords.push_back(pw);
    };
    ASSERT_NE(RoomSettingPopup::OpenForPartySelect(opening), nullptr);
    RoomSettingPopup* p = Active<RoomSettingPopup>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->_titleText->text(), "Room settings");
    EXPECT_EQ(p->_decisionButtonText->text(), "Decide");
    int32_t selected = 0;
    for (auto& v : p->_roomSettingButtonViewList) selected += v->IsSelected() ? 1 : 0;
    EXPECT_EQ(selected, static_cast<int32_t>(c.stored.size()));
    RoomSettingTestTap(p->_decisionButton.get());
    // Exactly one call is expected in both rounds. With nothing stored, the listener still runs
    // once, with an empty list, rather than not at all.
    EXPECT_EQ(got, std::vector<std::vector<int32_t>>{c.stored});
    EXPECT_EQ(passwords, std::vector<std::string>{c.password});
    // The next round looks for an active settings popup by type, so this round's popup must be
    // gone first or it could be found instead.
    testserver::TickUntil(world, [&] { return engine::FindObjectsOfType<RoomSettingPopup>().empty(); });
  }
}

TEST_F(CoopRoomSetting, APrivateRoomTakesTheIssuedPasswordAndOnlyThat) {
  // Each request is issued another password: a second request would show (and hand on) "0999".
  auto asked = std::make_shared<std::atomic<int>>(0);
  // The counter is shared with the handler, which the server keeps beyond the end of the test
  // body.
  server.Handle("/multi/getpassword", [asked](const testserver::ApiCall&) {
    return testserver::ApiAnswer::Ok(boost::json::object{{"Password", ++*asked == 1 ? "0427" : "0999"}});
  });
  DataManager::MutablePlayerData().PlayerCode = std::string("PC-7");
  std::vector<std::pair<std::vector<int32_t>, std::string>> got;
  RoomSettingPopup* p = OpenSettings(
      [&](const std::vector<int32_t>& comments, const std::string& password) { got.emplace_back(comments, password); });
  ASSERT_NE(p, nullptr);
  // Chosen before the private button is tapped, to show that the comment choice survives the
  // detour through the password popup.
  RoomSettingTestTap(Comment(p, 6)->_button.get());
  RoomSettingTestTap(p->_privateButton.get());
  // The password popup comes once the settings popup has gone: a closing popup opens the one in
  // front of the rest again, which would be the password popup.
  engine::Ref<RoomSettingPopup> settings(p);
  bool early = false;
  // The reference turns false once the settings popup is destroyed. Looking before each tick
  // covers the whole closing, and the limit of 600 frames turns a popup that never closes into a
  // failed assertion instead of an endless loop.
  for (int frame = 0; settings && frame < 600; ++frame) {
    early = early || !engine::FindObjectsOfType<PasswordIssueNotifyPopup>().empty();
    world.Tick();
  }
  ASSERT_FALSE(settings) << "the settings popup did not close";
  EXPECT_FALSE(early) << "the password popup was made while the settings popup closed";
  PasswordIssueNotifyPopup* issue = Active<PasswordIssueNotifyPopup>();
  ASSERT_NE(issue, nullptr);
  // Opened again all the same (as a popup closing below it does), it keeps its password.
  issue->Open();
  ASSERT_NE(Active<PasswordIssueNotifyPopup>(), nullptr);
  // Gives a second request time to be sent and answered; checking the count straight after
  // reopening could miss it.
  world.Ticks(30);
  EXPECT_EQ(asked->load(), 1);
  ASSERT_EQ(issue->CurrentState(), Zel::UI::Popup::PopupState::Active);
  EXPECT_EQ(issue->_passwordText->text(), "0427");
  EXPECT_EQ(issue->_buttonText->text(), "確認");
  EXPECT_EQ(issue->GetSnsSendMessage(), "Join room 0427 of PC-7");
  RoomSettingTestTap(issue->_button.get());
  // The listener may be called more than once for one decision, so it has to cope with the same
  // comments and password arriving again.
  ASSERT_TRUE(testserver::TickUntil(world, [&] { return got.size() >= 2; }));
  for (const auto& [comments, password] : got) {
    EXPECT_EQ(comments, (std::vector<int32_t>{6}));
    EXPECT_EQ(password, "0427") << "handed on by the button and again by the close";
  }
}

// The request succeeds, but its answer carries no Password field. The listener must still be
// called, with an empty password, so that the room can be made.
TEST_F(CoopRoomSetting, WithoutAnIssuedPasswordThePopupClosesAndTheRoomStaysPublic) {
  server.Handle("/multi/getpassword",
                [](const testserver::ApiCall&) { return testserver::ApiAnswer::Ok(boost::json::object{}); });
  std::vector<std::string> passwords;
  RoomSettingPopup* p = OpenSettings([&](const std::vector<int32_t>&, const std::string& pw) { passwords.push_back(pw); });
  ASSERT_NE(p, nullptr);
  RoomSettingTestTap(p->_privateButton.get());
  ASSERT_TRUE(testserver::TickUntil(world, [&] { return !passwords.empty(); }));
  // Closed counts as either destroyed or no longer active. The emptiness check comes first, which
  // keeps front() from being called on an empty list.
  ASSERT_TRUE(testserver::TickUntil(world, [&] {
    return engine::FindObjectsOfType<PasswordIssueNotifyPopup>().empty() ||
           engine::FindObjectsOfType<PasswordIssueNotifyPopup>().front()->CurrentState() != Zel::UI::Popup::PopupState::Active;
  }));
  for (const auto& pw : passwords) EXPECT_EQ(pw, "") << "nothing the server did not issue";
}

}  // namespace
}  // namespace Ludra
