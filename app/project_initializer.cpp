#include "app/project_initializer.h"

#include "app/title_wiring.h"

#include <iostream>
#include <memory>
#include <vector>

#include "client/boot/startup/project_initializer.h"
#include "sdk/gameservices/game_services.h"
#include "client/boot/wake_up_manage_regist.h"
#include "client/boot/wake_up_small_levels.h"
#include "client/core/log/localization.h"
#include "client/core/log/logger_manager.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_services.h"
#include "client/net/http/http_client.h"
#include "client/screens/services/screen_services.h"
#include "engine/application.h"
#include "engine/engine.h"

namespace ludra_app {
namespace {

using Level = Ludra::WakeUpManager::Level;

// No title screen or popups are wired yet, so an unattended run shows what it meets on the
// console. The terms dialog is answered "agree": the run stands for a player who reads and
// accepts them. Any other dialog stops the run, since nobody is there to answer it.
class ConsoleApiUi : public Ludra::RecordingApiUi {
 public:
  void OpenPopup(Ludra::PopupContent popup) override {
    std::string line = "see: popup \"" + popup.title + "\" \"" + popup.text + "\"";
    for (const auto& b : popup.buttons) line += " [" + b.label + "]";
    std::cout << line << std::endl;
    Ludra::RecordingApiUi::OpenPopup(std::move(popup));
    Fail("a dialog needs an answer");
  }
  void OpenTermsDialog(std::function<void(bool)> destroyed) override {
    std::cout << "see: terms dialog (agreed)" << std::endl;
    Zel::Common::SafeCall(destroyed, true);
  }
  static void Fail(const std::string& why) {
    std::cerr << "ludra: wake-up failed: " << why << std::endl;
    engine::Application::Quit(1);
  }
};

// The game's answer to the transport, with the login's terms asked through the title's own
// terms popup (the same question the title asks before the first registration).
class TitleGameApiUi : public Ludra::GameApiUi {
 public:
  void OpenTermsDialog(std::function<void(bool)> destroyed) override { OpenTermsPopup(std::move(destroyed)); }
};

void StartUnattendedWakeUp() {
  // The levels of the wake-up's first half that exist; the databases, downloads and cue sheets
  // need the resource pipeline, which start-up does not wire yet.
  std::vector<Level> list = {Level::ManageRegist, Level::PlatformGametServicesLogin, Level::Logger};
  Ludra::WakeUpManager::Instance()->StartWakeUp(list, [](bool result) {
    if (result) {
      std::cout << "wake-up: done" << std::endl;
      engine::Application::Quit(0);
    } else {
      ConsoleApiUi::Fail("a level reported false (see the lines above)");
    }
  });
}

}  // namespace

void InstallProjectInitializer(const StartUpOptions& options) {
  engine::Engine::AddBeforeSceneLoadHook([options] {
    Ludra::HttpClient::SetExtraCaFile(options.caFile);
    Ludra::DataManager::InstallCoreHooks();
    Ludra::ApiServices::SetSession(Ludra::DataManager::CreateApiSession());
    if (!options.serverUrl.empty()) {
      Ludra::ServerData& server = Ludra::ApiServices::Session().GetServerData();
      server.ApiDefaultServerUrl = options.serverUrl;
      server.MasterDataServerUrl = options.serverUrl + "/master";
      server.ResourceDataServerUrl = options.serverUrl + "/resource";
    }
    Ludra::LudraLoggerManager::RegisterTemplate(Zel::Common::LoggerConfig{});
    Ludra::ProjectInitializer::RegisterStartUpTemplates();
    Ludra::ProjectInitializer::InitializeBeforeSceneLoad();

    Ludra::InstallManageRegistWakeUpLevel();
    Ludra::InstallSmallWakeUpLevels();
    Ludra::WakeUpManager::SetLevelObserver([](Level level, bool started, bool result) {
      std::string line = std::string("wake-up: ") + Ludra::WakeUpManager::LevelName(level);
      line += started ? " start" : (result ? " end true" : " end false");
      std::cout << line << std::endl;
    });
    if (!options.platformUser.empty()) sdk::gameservices::GameServices::SetPlatformUser(options.platformUser);
    WireTitleScreen(options);
    if (options.untilWakeUp && !options.play)
      Ludra::ApiServices::SetUi(std::make_shared<ConsoleApiUi>());
    else {
      // The screens' hooks (transition and reload modals, popup templates, modal camera), then
      // the game's UI over them.
      Ludra::InstallScreenServices();
      Ludra::ApiServices::SetUi(std::make_shared<TitleGameApiUi>());
    }
  });
  if (options.untilWakeUp) {
    engine::Engine::AddAfterSceneLoadHook([] { StartUnattendedWakeUp(); });
    return;
  }
  engine::Engine::AddAfterSceneLoadHook([options] {
    if (options.untilTitle) InstallUntilTitle();
    Ludra::ProjectInitializer::InitializeAfterSceneLoad();
  });
}

}  // namespace ludra_app
