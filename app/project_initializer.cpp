#include "app/project_initializer.h"

#include "app/start_up_services.h"
#include "app/title_wiring.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/boot/startup/project_initializer.h"
#include "sdk/gameservices/game_services.h"
#include "client/battle/hud/install_battle_hud.h"
#include "client/battle/presentation/install_battle_presentation.h"
#include "client/boot/battle/battle_return.h"
#include "client/boot/wakeup/boot_resource_services.h"
#include "client/boot/startup/startup_managers.h"
#include "client/boot/wakeup/wake_up_download_levels.h"
#include "client/boot/wakeup/wake_up_manage_regist.h"
#include "client/boot/wakeup/wake_up_small_levels.h"
#include "client/core/log/localization.h"
#include "client/core/log/logger_manager.h"
#include "client/core/util/action_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/net/api/api_services.h"
#include "client/net/http/http_client.h"
#include "client/resources/files/ludra_file_lists.h"
#include "client/features/party/party_select_screen.h"
#include "client/features/character/character_install.h"
#include "client/features/coop/coop_install.h"
#include "client/features/equipment/equipment_install.h"
#include "client/features/event/event_install.h"
#include "client/features/home/home_seams.h"
#include "client/features/gacha/gacha_install.h"
#include "client/features/quest/extra_quest_list_builder.h"
#include "client/features/quest/quest_install.h"
#include "client/features/reward/present_box_screen.h"
#include "client/features/gacha/ui/screen/gacha_screen.h"
#include "client/features/reward/reward_install.h"
#include "client/features/friend/friend_install.h"
#include "client/features/investigation/investigation_install.h"
#include "client/features/shop/ui/shop_install.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/screens/footer_view.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/see_line.h"
#include "client/screens/services/screen_services.h"
#include "client/screens/common/effects/out_game_effects.h"
#include "client/core/app/device_managers.h"
#include "client/net/websocket/web_socket.h"
#include "client/protocol/clients/account_clients.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/steps.h"

namespace ludra_app {
namespace {

using Level = Ludra::WakeUpManager::Level;

// Home's grade-up effect (the tutorial's completion, the login bonus received): the upgrade effect
// with the key's text over the screen, removed once its animation has played. The arrival waits
// for `done`; a tap that clears the effect early counts as its end too, or the arrival would wait
// for an effect that has gone. `done` runs once, whichever comes first.
void HomeGradeupEffect(const std::string& textKey, std::function<void()> done) {
  auto once = std::make_shared<std::function<void()>>(std::move(done));
  auto finish = [once] {
    if (auto f = std::exchange(*once, nullptr)) f();
  };
  const std::string text = Ludra::Localization::Get(textKey);
  Ludra::ScreenPresenterBase* screen =
      Ludra::LudraTransitionScreenManager::Exist() ? Ludra::LudraTransitionScreenManager::Instance()->CurrentScreen() : nullptr;
  Ludra::OutGameEffectLoader loader;
  auto* made = loader.AddUpgradeEffect(screen ? screen->transform() : nullptr);
  Ludra::OutGameEffectData data(Ludra::OutGameEffectConst::EffectType::Gradeup);
  data.UpgradeEffectData.emplace(text, true, true, finish, finish);
  Ludra::SeeLine::Print("see: effect \"" + text + "\"");
  Ludra::OutGameEffectBase* effect = loader.CreateEffect(data);
  // The effect is a copy of the template: the template itself is not needed past this call.
  engine::Object::Destroy(made->gameObject());
  if (!effect) finish();  // nothing to wait for (a missing view has been logged)
}

// An unattended run (`--until wakeup` without a play script) has no screens: it shows what it
// meets on the console. The terms dialog is answered "agree": the run stands for a player who
// reads and accepts them. Other dialogs get their first button (OK to a download, Retry after an
// error), pressed in the next frame; past a bound it gives up, so that a fault that never heals
// ends the run instead of looping. A move the run has no screen for (back to the title after a
// refusal, another screen) ends it with the reason, since nothing would ever happen after it.
class ConsoleApiUi : public Ludra::IApiUi {
 public:
  void SetActiveModal(Ludra::ApiModalKind type, bool active) override {
    if (type == Ludra::ApiModalKind::Server) modalServer_ = active;
  }
  bool IsActiveModalFromModalType(Ludra::ApiModalKind type) const override {
    return type == Ludra::ApiModalKind::Server && modalServer_;
  }
  void ShowLoading() override {}
  void HideLoading() override {}
  void OpenPopup(Ludra::PopupContent popup) override {
    std::string line = "see: popup \"" + popup.title + "\" \"" + popup.text + "\"";
    for (const auto& b : popup.buttons) line += " [" + b.label + "]";
    std::cout << line << std::endl;
    lastPopup_ = popup.title.empty() ? popup.text : popup.title + ": " + popup.text;
    if (popup.buttons.empty() || ++answered_ > kMaxAnswers) return Fail("a dialog needs an answer");
    engine::Engine::Current().StartDetached(PressLater(std::move(popup)));
  }
  void ReloadScene(Ludra::SceneReloadType type) override {
    if (type == Ludra::SceneReloadType::ToTitle)
      return Fail("the server sent the run back to the title" + (lastPopup_.empty() ? std::string() : " (" + lastPopup_ + ")"));
    Fail("a scene reload (" + std::to_string(static_cast<int32_t>(type)) + ") that an unattended wake-up has no screen for");
  }
  void MoveRaidEventTop() override { Fail("a move to the raid event top, which an unattended wake-up has no screen for"); }
  void DisposeMoveScreen(Ludra::ApiScreenTarget target, Ludra::TransitionEffect) override {
    Fail("a screen move (" + std::to_string(static_cast<int32_t>(target)) + ") that an unattended wake-up has no screen for");
  }
  void OpenBrowzer(const std::string& url) override { engine::Application::OpenURL(url); }
  std::string Localize(const std::string& key) const override {
    std::string text = Ludra::Localization::Get(key);
    return text.empty() ? key : text;
  }
  void RunActAccount(std::function<void()> done) override { Zel::Common::SafeCall(done); }
  void QuitApplication() override { engine::Application::Quit(0); }
  void OpenTermsDialog(std::function<void(bool)> destroyed) override {
    std::cout << "see: terms dialog (agreed)" << std::endl;
    Zel::Common::SafeCall(destroyed, true);
  }
  static void Fail(const std::string& why) {
    std::cerr << "ludra: wake-up failed: " << why << std::endl;
    engine::Application::Quit(1);
  }

 private:
  static engine::Steps PressLater(Ludra::PopupContent popup) {
    co_yield nullptr;
    std::cout << "see: popup pressed [" << popup.buttons.front().label << "]" << std::endl;
    Zel::Common::SafeCall(popup.buttons.front().onClick);
    Zel::Common::SafeCall(popup.destroyedAction);
  }
  static constexpr int kMaxAnswers = 30;
  int answered_ = 0;
  bool modalServer_ = false;
  std::string lastPopup_;
};

// The game's answer to the transport, with the login's terms asked through the title's own
// terms popup (the same question the title asks before the first registration).
// A run that waits for the wake-up's end or for home (`--until wakeup|home`) ends with exit 1
// when the server sends it back to the title instead: the title would only wait for a tap.
class TitleGameApiUi : public Ludra::GameApiUi {
 public:
  explicit TitleGameApiUi(bool endOnTitleReturn) : endOnTitleReturn_(endOnTitleReturn) {}
  void OpenTermsDialog(std::function<void(bool)> destroyed) override { OpenTermsPopup({}, std::move(destroyed)); }
  void OpenTermsDialogFor(const std::vector<int32_t>& termsTypeList, std::function<void(bool)> destroyed) override {
    OpenTermsPopup(termsTypeList, std::move(destroyed));
  }
  void OpenPopup(Ludra::PopupContent popup) override {
    lastPopup_ = popup.title.empty() ? popup.text : popup.title + ": " + popup.text;
    Ludra::GameApiUi::OpenPopup(std::move(popup));
  }
  void ReloadScene(Ludra::SceneReloadType type) override {
    if (endOnTitleReturn_ && type == Ludra::SceneReloadType::ToTitle) {
      std::cerr << "ludra: the server sent the run back to the title" << (lastPopup_.empty() ? "" : " (" + lastPopup_ + ")")
                << std::endl;
      return engine::Application::Quit(1);
    }
    Ludra::GameApiUi::ReloadScene(type);
  }

 private:
  bool endOnTitleReturn_;
  std::string lastPopup_;
};

int32_t TutorialStep() {
  if (const auto& p = Ludra::DataManager::PlayerData(); p && p->PlayerInfo.IsAssigned()) return p->PlayerInfo.TutorialStep;
  return Ludra::LudraLocalSaveManager::LocalData().PlayerSaveData.TutorialStep;
}

// The title's road without the title: the first half of the wake-up, the second half when the
// tutorial has reached the name entry, then the battle return check, which ends at the request
// for the home screen.
void StartUnattendedWakeUp() {
  Ludra::InstallBootResourceServices();
  Ludra::WakeUpManager::Instance()->StartWakeUpExcludeFirstDownload([](bool result) {
    if (!result) return ConsoleApiUi::Fail("a level reported false (see the lines above)");
    if (TutorialStep() < Ludra::WakeUpProcessInputName::NotGiveNameGoalEffect) {
      std::cout << "see: request TutorialScreen" << std::endl;
      std::cout << "wake-up: done" << std::endl;
      return engine::Application::Quit(0);
    }
    Ludra::WakeUpManager::Instance()->StartWakeUpOnlyFirstDownload([](bool second) {
      if (!second) return ConsoleApiUi::Fail("a level reported false (see the lines above)");
      Ludra::BattleReturnCheck::HomeMove() = [] {
        std::cout << "see: request MyPageScreen (black loading view)" << std::endl;
        std::cout << "wake-up: done" << std::endl;
        engine::Application::Quit(0);
      };
      engine::Engine::Current().StartDetached(Ludra::BattleReturnCheck::ReturnEnumerator(false, true));
    });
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
    // Every start reads the saves (the logger first of all). One that cannot be opened at all
    // ends the run here with its reason: past this point the title never came and the run
    // never ended.
    if (std::string why = Ludra::OpenStartUpSaves(); !why.empty()) {
      engine::Debug::LogError(why);
      engine::Application::Quit(kSaveNotOpenedExitCode);
      return;
    }
    Ludra::ProjectInitializer::InitializeBeforeSceneLoad();

    Ludra::InstallManageRegistWakeUpLevel();
    Ludra::InstallSmallWakeUpLevels();
    Ludra::InstallWakeUpModalLayer();
    // The database and download levels, the saved tutorial step and the downloading display.
    Ludra::InstallDownloadWakeUpLevels();
    Ludra::WakeUpManager::TutorialStepSource() = TutorialStep;
    Ludra::WakeUpProcessInputName::TutorialStepSource() = TutorialStep;
    InstallStartUpServices();
    Ludra::WakeUpManager::LevelObserver() = [](Level level, bool started, bool result) {
      std::string line = std::string("wake-up: ") + Ludra::WakeUpManager::LevelName(level);
      line += started ? " start" : (result ? " end true" : " end false");
      std::cout << line << std::endl;
    };
    if (!options.platformUser.empty()) sdk::gameservices::GameServices::SetPlatformUser(options.platformUser);
    WireTitleScreen(options);
    // The battle screen and the resume check behind the title's battle return check.
    Ludra::InstallBattleReturn();
    // The battle screen plays its HUD sequences and hands its command waits to the battle HUD.
    Ludra::InstallBattleHud();
    // The battle field's real units, banner and unit detail, with the HUD router in front of the
    // HUD's sequences (so installed after the HUD).
    Ludra::InstallBattlePresentation();
    if (options.untilWakeUp && !options.play) {
      Ludra::ApiServices::SetUi(std::make_shared<ConsoleApiUi>());
      InstallConsoleNameEntry([](const std::string& why) { ConsoleApiUi::Fail(why); });
    } else {
      // The screens' hooks (transition and reload modals, popup templates, modal camera), then
      // the game's UI over them.
      Ludra::ScreenServicesOptions screens;
      // A reload first closes the web-socket session and lets the device sleep again.
      screens.beforeReload = [] {
        if (Ludra::WebSocketManager::Exist()) Ludra::WebSocketManager::Instance()->ManualCloseSession();
        if (Ludra::LudraSleepManager::Exist()) Ludra::LudraSleepManager::Instance()->ActiveOffAllNeverSleep();
      };
      Ludra::InstallScreenServices(std::move(screens));
      // The account-stop dialog's confirmation sends the act-account request before it moves on.
      Ludra::GameApiUi::ActAccountHook() = [](std::function<void()> done) {
        engine::Engine::Current().StartDetached(Ludra::ActAccountApiClient::RequestActAccountEnumerator(std::move(done)));
      };
      // The quest popups and the header's stamina button (over the screen services).
      Ludra::InstallQuest();
      // The party select's least form (the sortie into the battle).
      Ludra::InstallParty();
      // The character screens (the character top).
      Ludra::InstallCharacter();
      // The reward area's hooks (title bonuses for the player data and the battle).
      Ludra::InstallReward();
      // The friend area (its popups register their templates there).
      Ludra::InstallFriend();
      // The investigation popups.
      Ludra::InstallInvestigation();
      // The equipment popups (the slot purchase).
      Ludra::InstallEquipment();
      // The event area's hooks (the footer's raid selection).
      Ludra::InstallEvent();
      // The footer's marathon bubble and the gacha link popup's event banner enter the event's top
      // the quest lists' way (its ended check, a first visit's prologue), played solo. The quest
      // and event areas do not link each other; the transition manager hosts the entry, since
      // the popup that asked is gone by then.
      Ludra::NewFooterView::MarathonEventTopHook() = [](int32_t eventId, bool isChangeScreenFromBanner) {
        Ludra::QuestStageStorageModel::Instance().SetIsMulti(false);
        Ludra::QuestStageStorageModel::Instance().SetMultiPlayerType(Ludra::MultiPlayerType::None);
        if (auto* manager = Ludra::LudraTransitionScreenManager::Instance())
          manager->StartCoroutine(
              Ludra::ExtraQuestListBuilder::TransitionMarathonEventTopEnumerator(eventId, isChangeScreenFromBanner));
      };
      // A home banner of a marathon event enters that event's top as the footer's bubble does
      // (solo, the ended check, a first visit's prologue). Its link value is the event id.
      Ludra::HomeServices::Get().bannerEntry = [](const Ludra::BannerInfo& banner) {
        constexpr int32_t kMarathonBannerLink = 5;
        const std::string value = banner.LinkValue.value_or("");
        const int32_t eventId =
            std::all_of(value.begin(), value.end(), ::isdigit) && !value.empty() && value.size() < 10 ? std::stoi(value) : 0;
        if (banner.LinkType == kMarathonBannerLink && eventId > 0)
          Ludra::NewFooterView::MarathonEventTopHook()(eventId, true);
        else
          engine::Debug::LogError("home: banner " + std::to_string(banner.BannerId) + " leads nowhere yet");
      };
      // Home's unread-message notice opens the present box on its message tab.
      Ludra::HomeServices::Get().presentBoxMessageTab = [](Ludra::ScreenPresenterBase* screen) {
        if (auto* box = dynamic_cast<Ludra::PresentBoxScreenPresenter*>(screen))
          box->SetFirstTabType(Ludra::PresentBoxTabType::Message);
      };
      // Home's grade-up effects play the shared upgrade effect.
      Ludra::HomeServices::Get().gradeupEffect = HomeGradeupEffect;
      // A gacha banner on home opens the gacha screen on that banner's gacha, with the list the
      // banner's request fetched (the screen does not ask again).
      Ludra::HomeServices::Get().gachaBannerSetUp = [](Ludra::ScreenPresenterBase* screen, int32_t seriesId,
                                                       const Ludra::ResponseGachaList& list) {
        auto* gacha = dynamic_cast<Ludra::GachaScreenPresenter*>(screen);
        if (!gacha || !gacha->ScreenModel()) {
          engine::Debug::LogError("home: the gacha banner's move reached no gacha screen");
          return;
        }
        gacha->ScreenModel()->SetGachaSeriesId(seriesId);
        gacha->ScreenModel()->SetGachaListResponse(list);
      };
      // The gacha area (its screens register their templates there).
      Ludra::InstallGacha();
      // The co-op popups and the co-op sockets' room hooks.
      Ludra::InstallCoop();
      // The shop screens and the shop's entries from the footer and home.
      Ludra::InstallShop();
      Ludra::ApiServices::SetUi(std::make_shared<TitleGameApiUi>(options.untilWakeUp || options.untilHome));
    }
  });
  // The saves' files and the file list hold every record once the game has quit.
  engine::Engine::AddAfterSceneLoadHook([] {
    Ludra::InstallSaveCheckpointAtQuit();
    Ludra::InstallFileListCheckpointAtQuit();
  });
  if (options.untilWakeUp) {
    engine::Engine::AddAfterSceneLoadHook([] {
      Ludra::EnsurePlayerManager();
      StartUnattendedWakeUp();
    });
    return;
  }
  engine::Engine::AddAfterSceneLoadHook([options] {
    if (options.untilTitle) InstallUntilTitle();
    if (options.untilHome) InstallUntilHome();
    Ludra::ProjectInitializer::InitializeAfterSceneLoad();
    Ludra::InstallBootResourceServices();
  });
}

}  // namespace ludra_app
