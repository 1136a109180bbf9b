/*
 * Drives the name popup by typing, tapping OK and ticking the world, since opening, sending and
 * closing are spread over ticks. The first test replaces the sender with a local function that
 * refuses one word; the fixture sends real requests to a loopback server whose profile file bans
 * the same word. The fixture's test also switches the tutorial step, which decides whether a
 * refusal closes the popup.
 */
#include "client/boot/title/player_name_popup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/core/log/logger_manager.h"
#include "client/data/user/data_manager.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/test_world.h"
#include "testserver/endpoint_answers.h"
#include "testserver/profile_answers.h"
#include "engine/ui/tap_test_util.h"

using namespace Ludra;

TEST(TitleNameEntry, OkNeedsANewNameAndARefusalKeepsThePopupForAnotherTry) {
  engine::TestWorld w;
  LudraLoggerManager::RegisterTemplate(Zel::Common::LoggerConfig{});
  // The templates have to be registered before CreateOncePopup can build a popup from its path.
  Zel::UI::RegisterUiFrameworkTemplates();
  Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = LudraPopupStoringObject::PREFAB_PATH_NAME;
  RegisterPlayerNameEditPopupTemplate();
  std::vector<std::string> sent;
  PlayerNameEditPopup::SenderHook() = [&](std::string name, std::function<void(bool)> done) {
    sent.push_back(name);
    // Answers inside the call and returns no steps, so the verdict is already set when the popup's
    // coroutine yields.
    done(name != "badword");
    return engine::Steps::Empty();
  };
  std::vector<std::string> named;
  auto* p =
      LudraPopupManager::CreateOncePopup<PlayerNameEditPopup>(PlayerNameEditPopup::TemplatePath, [&](PlayerNameEditPopup* q) {
        q->Initialize("Ludra");
        q->OnPlayerNameEditSuccessListener = [&](const std::string& n) { named.push_back(n); };
      });
  ASSERT_NE(p, nullptr);
  p->Open();
  w.Ticks(40);
  EXPECT_FALSE(p->_okButton->interactable()) << "the given name is not a new one";
  p->_inputName->SetText("");
  EXPECT_FALSE(p->_okButton->interactable());
  p->_inputName->SetText("badword");
  EXPECT_TRUE(p->_okButton->interactable());
  EXPECT_TRUE(engine::testing::Tap(p->_okButton));
  w.Ticks(40);
  EXPECT_TRUE(p->IsPopupActive()) << "a refused name leaves the popup open";
  EXPECT_TRUE(named.empty());
  // Taken before the accepted send: the popup may be destroyed on closing, and then only the Ref
  // can still be asked.
  engine::Ref<PlayerNameEditPopup> ref = p;
  p->_inputName->SetText("Aoi");
  EXPECT_TRUE(engine::testing::Tap(p->_okButton));
  w.Ticks(40);
  EXPECT_EQ(sent, (std::vector<std::string>{"badword", "Aoi"}));
  EXPECT_EQ(named, std::vector<std::string>{"Aoi"});
  EXPECT_TRUE(!ref.get() || !ref->IsPopupActive()) << "accepted: the popup closes";
}

// ---- against the loopback server's profile answers (its banned words)

namespace {

namespace fs = std::filesystem;

// The process ID keeps test processes that run side by side out of each other's directory.
fs::path NameEntryRoot() { return fs::temp_directory_path() / ("name-entry-" + std::to_string(::getpid())); }

testserver::ServerOptions NameEntryOptions() {
  fs::create_directories(NameEntryRoot());
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the server gets its root.
  std::ofstream(NameEntryRoot() / "profile.json") << R"({"ngWords":["badword"]})";
  testserver::ServerOptions o;
  o.root = NameEntryRoot().string();
  return o;
}

class TitleNameEntryServer : public testing_support::ClientScenario {
 protected:
  // The options are built first, as the base's argument, so the banned words are on disk before
  // the base is constructed.
  TitleNameEntryServer() : ClientScenario(NameEntryOptions()) {
    testserver::InstallProfileAnswers(server, testserver::InstallEndpointAnswers(server));
  }
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    ClientScenario::SetUp();
    RegisterPlayerNameEditPopupTemplate();
  }
  // Clears the player so this test's tutorial step doesn't reach the next one, and removes the
  // directory only after the base has shut down.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    ClientScenario::TearDown();
    fs::remove_all(NameEntryRoot());
  }
  PlayerNameEditPopup* Open() {
    auto* p =
        LudraPopupManager::CreateOncePopup<PlayerNameEditPopup>(PlayerNameEditPopup::TemplatePath, [&](PlayerNameEditPopup* q) {
          q->Initialize("Ludra");
          q->OnPlayerNameEditSuccessListener = [&](const std::string& n) { named.push_back(n); };
        });
    if (p) p->Open();
    world->Ticks(40);
    return p;
  }
  // Types `name`, takes OK and waits for the answer.
  void Enter(PlayerNameEditPopup* p, const std::string& name) {
    // Counting the earlier requests makes the wait below end on this entry's request and not on
    // one already recorded.
    const size_t before = Bodies("/profile/playername").size();
    p->_inputName->SetText(name);
    EXPECT_TRUE(engine::testing::Tap(p->_okButton));
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(RunUntil([&] { return Bodies("/profile/playername").size() > before; }));
    ASSERT_TRUE(Idle());
    world->Ticks(40);
  }
  // Closes the recorded input-error popup and lets the refused request end.
  void CloseInputError() {
    ui->CloseInputErrorPopup();
    world->Ticks(10);
  }
  std::vector<std::string> named;
};

TEST_F(TitleNameEntryServer, TitleNameEntryRefusedNamesCloseItOutsideTheTutorialOnly) {
  // In the tutorial a refused name keeps the entry open; the accepted one is handed over.
  PlayerData player;
  // Step 100 stands inside the tutorial for this test, and 99999 further down stands past it.
  player.PlayerInfo.TutorialStep = 100;
  DataManager::SetPlayerData(player);
  auto* p = Open();
  ASSERT_NE(p, nullptr);
  engine::Ref<PlayerNameEditPopup> ref = p;
  // The banned word sits inside a longer name here, so the refusal has to come from a match on
  // part of the text.
  Enter(p, "mybadword");
  ASSERT_TRUE(ref.get() && ref->IsPopupActive()) << "refused (43) in the tutorial: kept open";
  // The refused request ends only once its error popup is closed. Until then the entry still
  // counts as sending and would ignore the next OK.
  CloseInputError();
  Enter(p, "Aoi");
  EXPECT_EQ(named, std::vector<std::string>{"Aoi"});
  EXPECT_TRUE(!ref.get() || !ref->IsPopupActive());

  // Past the tutorial a refusal closes the entry (the input-error popup follows).
  player.PlayerInfo.TutorialStep = 99999;
  DataManager::SetPlayerData(player);
  p = Open();
  ASSERT_NE(p, nullptr);
  ref = p;
  Enter(p, "badword");
  EXPECT_TRUE(!ref.get() || !ref->IsPopupActive()) << "refused outside the tutorial: closed before the error popup";
  EXPECT_EQ(ui->inputErrors.size(), 1u) << "the error popup still up";
  CloseInputError();
  // One code for each of the two refusals; the accepted name between them adds none.
  EXPECT_EQ(ui->inputErrorHistory, (std::vector<int32_t>{43, 43}));
  EXPECT_EQ(named, std::vector<std::string>{"Aoi"});
}

}  // namespace
