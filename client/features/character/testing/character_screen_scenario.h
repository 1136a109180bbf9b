#pragma once
// A logged-in scenario on the game's UI world for the character screens: the loopback server
// with the scenario's master rows and login, a stand-in list screen below the screen under test,
// and the move onto that screen with its hand-over (the unit and the units to page through).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/user/data_manager.h"
#include "client/features/character/character_install.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/ui_root_manager.h"
#include "client/screens/common/character/character_hand_over.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "testserver/endpoint_answers.h"
#include "tools/content/content_builder.h"

namespace Ludra::character_testing {

template <ScreenName List>
class CharacterScreenScenarioList : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return List; }
};

template <ScreenName List>
class CharacterScreenScenario : public testing_support::LoginScenario {
 protected:
  // The base is built before `lines` and `root_`, so it gets only the address of `lines`, and the
  // directory is worked out by Root(name) for each of the two.
  explicit CharacterScreenScenario(const std::string& name) : LoginScenario(Options(Root(name), &lines)), root_(Root(name)) {}
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  // Writes the rows and the login, installs the answers, logs in and registers the screens.
  void SetUpScenario(
      const std::vector<mdbuild::MasterTable>& tables, const std::string& login,
      const std::function<void(testserver::LoopbackServer&, std::shared_ptr<testserver::EndpointAnswerState>)>& install) {
    std::filesystem::create_directories(root_);
    content::WriteServerTables(tables, root_.string());
    std::ofstream(root_ / "login.json") << login;
    install(server, testserver::InstallEndpointAnswers(server));
    ClientScenario::SetUp();
    // A failed login returns from here, so neither the character features nor the list template
    // are registered.
    ASSERT_TRUE(LogIn(tables));
    InstallCharacter();
    const std::string list(ScreenNameText(List));
    engine::Templates::Register(list, [list] {
      LudraScreenView* view = nullptr;
      return BuildScreenTemplateRoot<CharacterScreenScenarioList<List>>(list, view);
    });
  }
  void TearDown() override { TearDownLoggedIn(root_); }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  template <class P>
  P* WaitFor() {
    P* screen = nullptr;
    // Each poll casts the current screen again, so the pointer returned comes from the last poll
    // and is null if another type of screen was current then.
    RunUntil([&] {
      screen = dynamic_cast<P*>(M()->CurrentScreen());
      return screen && !M()->IsScreenChanging();
    });
    return screen;
  }
  // The screen `P` (`screen`) on `unit`, paging through `list`, over the list screen.
  template <class P>
  P* Open(ScreenName screen, int32_t unit, std::vector<int32_t> list) {
    // The list has to be current before the second move, which leaves it undisposed underneath.
    M()->MoveScreen(List, {.dispose = true});
    if (!WaitFor<CharacterScreenScenarioList<List>>()) return nullptr;
    MoveScreenOptions<> p{.dispose = true};
    p.dispose = false;
    // The ids are captured by value and turned into unit models only when the hand-over runs. A
    // screen that is no ICharacterUnitListReceiver opens without any units.
    p.sendParam = [unit, list](ScreenPresenterBase* s) {
      CharacterUnitList units;
      for (int32_t id : list) units.push_back(PlayerManager::PlayerModel().GetUnitInfoModel(id));
      if (auto* target = dynamic_cast<ICharacterUnitListReceiver*>(s))
        target->SetUnitInfoModel(PlayerManager::PlayerModel().GetUnitInfoModel(unit), units);
    };
    M()->MoveScreen(screen, std::move(p));
    return WaitFor<P>();
  }
  // Without a header this counts as enabled.
  static bool HeaderEnabled() {
    auto* header = UIRootManager::HeaderOrNull();
    return !header || header->HeaderBtnEnabled();
  }
  static bool CommonModal() {
    auto* modal = LudraModalManager::Instance();
    return modal && modal->IsActiveModalFromModalType(static_cast<int32_t>(ModalType::Common));
  }
  bool Printed(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  std::vector<std::string> lines;

 private:
  // The process id keeps test processes running side by side apart: name "info" in process 4321
  // gives "info-4321".
  static std::filesystem::path Root(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  }
  static testserver::ServerOptions Options(const std::filesystem::path& root, std::vector<std::string>* lines) {
    testserver::ServerOptions o;
    o.root = root.string();
    o.printLine = [lines](const std::string& line) { lines->push_back(line); };
    return o;
  }
  std::filesystem::path root_;
};

}  // namespace Ludra::character_testing
