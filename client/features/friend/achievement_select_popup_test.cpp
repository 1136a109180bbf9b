// The title choice against the loopback server's profile answers (the titles the login owns).
#include "client/features/friend/achievement_select_popup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/friend/friend_install.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "testserver/endpoint_answers.h"
#include "testserver/profile_answers.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;

// The process id keeps test runs going on at the same time apart. The path is the same on each
// call within a process, so writing, serving and removing meet in one directory.
fs::path TitleSelectRoot() { return fs::temp_directory_path() / ("title-select-" + std::to_string(::getpid())); }

// Runs as the argument of the base class constructor, so login.json is in place before the base is
// built.
testserver::ServerOptions TitleSelectOptions() {
  fs::create_directories(TitleSelectRoot());
  std::ofstream(TitleSelectRoot() / "login.json") << R"({"AchievementList":[{"AchievementId":3},{"AchievementId":5}]})";
  testserver::ServerOptions o;
  o.root = TitleSelectRoot().string();
  return o;
}

// Titles 3 "Brave" and 5 "Hero" owned.
class TitleSelectPopup : public testing_support::ClientScenario {
 protected:
  // The server comes from the base class, which is complete by the time this body installs the
  // answers.
  TitleSelectPopup() : ClientScenario(TitleSelectOptions()) {
    testserver::InstallProfileAnswers(server, testserver::InstallEndpointAnswers(server));
  }
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    ClientScenario::SetUp();
    MasterDataEnvironment::Reset();
    using master_testing::TableOf;
    mdbuild::WriteMasterFile({TableOf<MasterAchievement>({{{"achievement_id", "3"}, {"name", "Brave"}, {"route_text", "Win"}},
                                                          {{"achievement_id", "5"}, {"name", "Hero"}, {"route_text", "Save"}}})},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // Cleared after the master file is written, so titles cached by an earlier test cannot stand
    // in for the rows above.
    AchievementMasterCache::CacheClear();
    InstallFriend();
  }
  // The player data and the caches are shared by the whole process and would reach the next test.
  // The directory goes last because it is the server's root until the base has been torn down.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    AchievementMasterCache::CacheClear();
    MasterDataEnvironment::Reset();
    ClientScenario::TearDown();
    fs::remove_all(TitleSelectRoot());
  }
  // Sets the player data directly, so the current title may also be one that is not owned. The
  // data has to be set before the popup is created, since Initialize reads it.
  PlayerAchievementSelectPopup* Open(int32_t current) {
    PlayerData player;
    player.PlayerInfo.AchievementId = current;
    // This order makes Cells()[0] title 3 and Cells()[1] title 5 in the tests.
    for (int32_t id : {3, 5}) {
      AchievementInfo a;
      a.AchievementId = id;
      player.AchievementList.push_back(a);
    }
    DataManager::SetPlayerData(player);
    auto* p = LudraPopupManager::CreateOncePopup<PlayerAchievementSelectPopup>(
        PlayerAchievementSelectPopup::PrefabPath, [&](PlayerAchievementSelectPopup* q) {
          q->Initialize();
          // The ids gather in the fixture over several popups until a test clears them.
          q->OnOkButtonClickedListener = [&](int32_t id) { chosen.push_back(id); };
        });
    if (p) p->Open();
    world->Ticks(40);
    return p;
  }
  // Gives texts such as "Achievement3:list_emboss_active", so one comparison checks the order of
  // the rows and the selection together.
  static std::vector<std::string> Frames(PlayerAchievementSelectPopup* p) {
    std::vector<std::string> out;
    for (auto* c : p->Cells()) out.push_back(c->gameObject()->name() + ":" + c->FrameSpriteName);
    return out;
  }
  std::vector<int32_t> chosen;
};

TEST_F(TitleSelectPopup, TitleSelectOneRowAtATimeAndOkOnlySendsAChange) {
  // The current title not owned: no row selected.
  auto* p = Open(9);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Frames(p), (std::vector<std::string>{"Achievement3:list_emboss", "Achievement5:list_emboss"}));
  EXPECT_EQ(p->Cells()[1]->_nameText->text(), "Hero");
  EXPECT_EQ(p->Cells()[1]->_routeText->text(), "Save");
  p->Close();
  world->Ticks(40);

  // OK without a change sends nothing and closes.
  p = Open(3);
  ASSERT_NE(p, nullptr);
  // The raw pointer may be stale once the popup has closed, so the Ref is asked instead; a missing
  // object and an inactive popup both count as closed.
  engine::Ref<PlayerAchievementSelectPopup> ref = p;
  EXPECT_EQ(Frames(p), (std::vector<std::string>{"Achievement3:list_emboss_active", "Achievement5:list_emboss"}));
  EXPECT_TRUE(engine::testing::Tap(p->_okButton));
  world->Ticks(40);
  // The choice and the current title are both 3, so the OK listener closes before any request is
  // made.
  EXPECT_TRUE(Bodies("/achievement/change").empty());
  EXPECT_TRUE(!ref.get() || !ref->IsPopupActive());

  // A tap selects exactly that row; OK sends it and hands it over once accepted.
  p = Open(3);
  ASSERT_NE(p, nullptr);
  ref = p;
  ASSERT_NE(p->_view, nullptr);
  EXPECT_EQ(p->_view->_scrollView->Cells().size(), 2u) << "the cells are the view's list's";
  EXPECT_TRUE(engine::testing::Tap(p->Cells()[1]->_button));
  EXPECT_EQ(Frames(p), (std::vector<std::string>{"Achievement3:list_emboss", "Achievement5:list_emboss_active"}));
  // The row flags are checked apart from the frames because a cell's look and its row's data are
  // separate state.
  EXPECT_FALSE(p->Rows()[0].IsSelecting);
  EXPECT_TRUE(p->Rows()[1].IsSelecting);
  EXPECT_TRUE(engine::testing::Tap(p->_okButton));
  // The listener is called for an accepted answer only, so waiting for an id also waits for the
  // server.
  ASSERT_TRUE(RunUntil([&] { return !chosen.empty(); }));
  EXPECT_EQ(chosen, std::vector<int32_t>{5});
  EXPECT_NE(LastBody("/achievement/change").find(R"("AchievementId":5)"), std::string::npos);
  world->Ticks(40);
  EXPECT_TRUE(!ref.get() || !ref->IsPopupActive());
}

// A refused change keeps the popup open with the choice as it was: a server dialog the player
// closed, and a result code. The popup still takes another OK, which the server then accepts.
TEST_F(TitleSelectPopup, TitleSelectRefusedChangeKeepsThePopupOpen) {
  // The status decides what the test must do: 2 opens a dialog that has to be pressed away, while
  // 3 needs no press.
  struct Refusal {
    const char* name;
    int status, code;
  } refusals[] = {{"server dialog closed", 2, 1}, {"result code", 3, 1900}};
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    // The first round ends with 5 in the list, which would make the later checks pass too early.
    chosen.clear();
    auto* p = Open(3);
    ASSERT_NE(p, nullptr);
    engine::Ref<PlayerAchievementSelectPopup> ref = p;
    // Set before the taps, so that this round's first change request meets the refusal.
    AnswerCode("/achievement/change", refusal.status, refusal.code);
    // Bodies keeps the requests of earlier rounds. Each round sends two, so the second starts at 2
    // and has to wait for a third.
    const size_t sent = Bodies("/achievement/change").size();
    EXPECT_TRUE(engine::testing::Tap(p->Cells()[1]->_button));
    EXPECT_TRUE(engine::testing::Tap(p->_okButton));
    ASSERT_TRUE(RunUntil([&] { return Bodies("/achievement/change").size() > sent; }));
    if (refusal.status == 2) {
      ASSERT_TRUE(RunUntil([&] { return ui->LastOpen() != nullptr; }));
      ui->Press(*ui->LastOpen(), 0);
    }
    // That nothing was chosen and the popup is still open proves something only after the answer
    // has been handled.
    ASSERT_TRUE(Idle());
    world->Ticks(40);
    ASSERT_TRUE(ref.get());
    EXPECT_TRUE(ref->IsPopupActive());
    EXPECT_TRUE(chosen.empty());
    // The log line belongs to an answer of false; a refusal leaves the result unset, and
    // ChangeEnumerator returns before it.
    EXPECT_EQ(Logs().find(PlayerAchievementSelectPopup::kChangeErrorLog), std::string::npos);
    // The choice stays 5 while the player's title is still 3, so the next OK sends again instead
    // of closing.
    EXPECT_EQ(ref->SelectedAchievementId(), 5);

    // The script answered once: the next OK reaches the server's own answer.
    EXPECT_TRUE(engine::testing::Tap(ref->_okButton));
    // This also shows that _sending was cleared after the refusal, as the tap would otherwise be
    // dropped and the wait would fail.
    ASSERT_TRUE(RunUntil([&] { return !chosen.empty(); }));
    EXPECT_EQ(chosen, std::vector<int32_t>{5});
    world->Ticks(40);
    EXPECT_TRUE(!ref.get() || !ref->IsPopupActive());
  }
}

}  // namespace
}  // namespace Ludra
