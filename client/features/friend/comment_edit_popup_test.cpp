// The comment edit against the loopback server's profile answers (their banned words).
#include "client/features/friend/comment_edit_popup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "client/features/friend/friend_install.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "testserver/endpoint_answers.h"
#include "testserver/profile_answers.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;

fs::path CommentEditRoot() { return fs::temp_directory_path() / ("comment-edit-" + std::to_string(::getpid())); }

// Only the address of the vector is kept. It is a member of the derived fixture, built after the
// base class, so nothing may be printed through it before then.
testserver::ServerOptions CommentEditOptions(std::vector<std::string>* lines) {
  fs::create_directories(CommentEditRoot());
  // Written before the options reach the server, which takes its banned words from this root.
  std::ofstream(CommentEditRoot() / "profile.json") << R"({"ngWords":["badword"]})";
  testserver::ServerOptions o;
  o.root = CommentEditRoot().string();
  o.printLine = [lines](const std::string& line) { lines->push_back(line); };
  return o;
}

class ProfileEditComment : public testing_support::ClientScenario {
 protected:
  ProfileEditComment() : ClientScenario(CommentEditOptions(&lines)) {
    testserver::InstallProfileAnswers(server, testserver::InstallEndpointAnswers(server));
  }
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    ClientScenario::SetUp();
    InstallFriend();
  }
  void TearDown() override {
    ClientScenario::TearDown();
    // The directory is the server's root, so it goes only after the base has been torn down.
    fs::remove_all(CommentEditRoot());
  }
  CommentEditPopup* Open() {
    auto* p = LudraPopupManager::CreateOncePopup<CommentEditPopup>(CommentEditPopup::PrefabPath, [&](CommentEditPopup* q) {
      q->Initialize("Hello");
      q->OnOkButtonClickedListener = [&](const std::string& c) { accepted.push_back(c); };
    });
    if (p) p->Open();
    world->Ticks(40);
    return p;
  }
  // Types `text` and ends the edit, as the player leaving the field does.
  static void Type(CommentEditPopup* p, const std::string& text) {
    // Both steps are needed: sending reads the field's text, while the state of OK is refreshed by
    // onEndEdit.
    p->_inputComment->SetText(text);
    p->_inputComment->onEndEdit.Invoke(text);
  }
  void Send(CommentEditPopup* p) {
    // Earlier requests stay in Bodies, so the wait looks for one more than before. A failed ASSERT
    // in here leaves only this helper, not the test that called it.
    const size_t before = Bodies("/profile/comment").size();
    EXPECT_TRUE(engine::testing::Tap(p->_okButton));
    ASSERT_TRUE(RunUntil([&] { return Bodies("/profile/comment").size() > before; }));
    ASSERT_TRUE(Idle());
    // Gives a popup that was told to close time to do so before the caller looks at it.
    world->Ticks(40);
  }
  std::vector<std::string> lines, accepted;
};

TEST_F(ProfileEditComment, ProfileEditCommentOkStateRefusalAndAcceptance) {
  auto* p = Open();
  ASSERT_NE(p, nullptr);
  engine::Ref<CommentEditPopup> ref = p;
  EXPECT_FALSE(p->_okButton->interactable()) << "opened: nothing changed yet";
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {{"", false}, {"Hello", false}, {"Hello!", true}, {"hello", true}};
  // Typing does not change the stored comment, so each case is measured against "Hello", not
  // against the case before it.
  for (const auto& c : cases) {
    Type(p, c.text);
    EXPECT_EQ(p->_okButton->interactable(), c.ok) << '"' << c.text << '"';
  }

  // A banned word: the popup closes first, then the input-error popup (43).
  Type(p, "so badword");
  Send(p);
  EXPECT_TRUE(!ref.get() || !ref->IsPopupActive());
  // The whole history is compared, so a second error popup would fail the test as well.
  EXPECT_EQ(ui->inputErrorHistory, (std::vector<int32_t>{43}));
  ui->CloseInputErrorPopup();
  world->Ticks(10);
  EXPECT_TRUE(accepted.empty());

  p = Open();
  ASSERT_NE(p, nullptr);
  ref = p;
  Type(p, "Nice to meet you");
  Send(p);
  // The refused text never reached the list, so this send must be its single entry.
  EXPECT_EQ(accepted, std::vector<std::string>{"Nice to meet you"});
  EXPECT_TRUE(!ref.get() || !ref->IsPopupActive());
  // The server's state line writes the spaces of the comment as underscores.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "state: profile Action=comment Comment=Nice_to_meet_you"), lines.end());
}

}  // namespace
}  // namespace Ludra
