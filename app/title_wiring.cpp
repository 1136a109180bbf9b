#include "app/title_wiring.h"

#include <iostream>

#include "client/boot/title/data_link_popups.h"
#include "client/boot/title/data_transfer_popups.h"
#include "client/boot/title/platform_link_popups.h"
#include "client/boot/title/player_name_popup.h"
#include "client/core/log/localization.h"
#include "client/boot/title/terms_popups.h"
#include "client/boot/title/title_screen.h"
#include "client/story/screen/adventure_play_confirm_popup_utility.h"
#include "client/battle/sequence/in_game_resource_list_builder.h"
#include "client/battle/rules/battle_info.h"
#include "client/features/settings/config_top_screen.h"
#include "client/features/friend/player_information_popup.h"
#include "client/features/quest/quest_seams.h"
#include "client/platform/store_review.h"
#include "client/features/event/marathon/limited_event_models.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/boot/title/title_support_popup.h"
#include "sdk/native/native_plugin.h"
#include "client/boot/wakeup/wake_up_download_levels.h"
#include "client/boot/wakeup/wake_up_manager.h"
#include "client/boot/wakeup/wake_up_small_levels.h"
#include "client/core/util/action_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/features/guild/guild_install.h"
#include "client/features/home/home_install.h"
#include "client/features/home/my_page_screen_presenter.h"
#include "client/features/settings/settings_install.h"
#include "client/features/tutorial/tutorial_install.h"
#include "client/features/home/home_seams.h"
#include "client/boot/purchase/ludra_iap_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/movie_display.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include <memory>
#include "engine/application.h"
#include "sdk/sound/sound.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace ludra_app {
namespace {

// The saved player's code, whether a client id is stored, and the tutorial step the login gave.
// Both live in the host save, so a returning player has them before the first login answers.
std::string SavedPlayerCode() { return Ludra::HostSaveText(&Ludra::HostSaveData::PlayerCode).Get(); }
void SeeNameTaken(const std::string& name) { std::cout << "see: name taken \"" << name << "\"" << std::endl; }

int32_t SavedTutorialStep() {
  const auto& player = Ludra::DataManager::PlayerData();
  return player ? player->PlayerInfo.TutorialStep : 1000;
}

// The title's neighbours as far as they exist: the movie display of the UI root, and a home
// request that ends the run when `--until home` asks for it (the home screen is not built).
void WireTitle(const StartUpOptions&) {
  // A reload "between title and home" lands on the title, which goes on to home by itself.
  Ludra::LudraSceneManager::ReloadHooks().autoMypageMove = [](Ludra::ScreenPresenterBase* title) {
    if (auto* presenter = dynamic_cast<Ludra::TitleScreenPresenter*>(title)) presenter->Model().IsAutoMypageMove = true;
  };
  // The built-in sound sheets lie in the app's resources folder.
  sdk::sound::SoundSystem::SetFolder(engine::Application::dataPath());
  Ludra::RegisterTermsPopupTemplates();
  Ludra::InstallTitlePurchaseHooks();
  Ludra::RegisterTitleScreenTemplate();
  Ludra::RegisterTitleSupportPopupTemplate();
  Ludra::RegisterDataTransferPopupTemplates();
  Ludra::RegisterDataLinkPopupTemplates();
  Ludra::RegisterPlatformLinkPopupTemplates();
  Ludra::DataTransferServices::Get().moveToTitle = [] {
    Ludra::LudraTransitionScreenManager::Instance()->MoveScreen(Ludra::ScreenName::TitleScreen,
                                                                {.dispose = true, .loading = Ludra::LoadingConst::Type::Black});
  };
  Ludra::DataLinkServices::Get().moveToTitle = Ludra::DataTransferServices::Get().moveToTitle;
  auto& support = Ludra::TitleSupportPopup::SupportServices();
  support.openDataLink = [] { Ludra::QuarnDataLinkExecutePopup::Create(); };
  // The transfer's entry; issuing an ID waits until the tutorial step saved on the device is done
  // (a device that has saved none, a fresh one, has not played the tutorial through).
  support.openDataTransfer = [] { Ludra::DataTransferTopPopup::Create(true); };
  Ludra::DataTransferServices::Get().isTutorialPlaying = Ludra::TutorialStateHelper::IsLocalSaveDataTutorialPlaying;
  // The account that came over has its own progress: the device's saved tutorial is over.
  Ludra::DataTransferServices::Get().clearTutorialState = Ludra::TutorialStateHelper::LocalSaveDataTutorialPlayingClear;
  Ludra::InstallSettings();  // the help pages' support mail
  Ludra::InstallTutorial();  // the help pages of each feature
  support.openBrowser = [](const std::string& url) { std::cout << "see: browser " << url << std::endl; };
  auto& services = Ludra::TitleScreenPresenter::TitleServices();
  services.playerCode = SavedPlayerCode;
  services.hasAgreedTerms = [] { return !Ludra::HostSaveText(&Ludra::HostSaveData::ClientId).Get().empty(); };
  services.tutorialStep = SavedTutorialStep;
  services.clearHomeFirstCameraZoom = [] { Ludra::MyPageScreenPresenter::IsFirstCameraZoomEnd() = false; };
  services.playMovie = [](const std::string& path) -> engine::Steps {
    Ludra::MovieDisplayPresenter* movie = Ludra::UIRootManager::Instance()->GetMovieDisplayPresenter();
    return movie->PlayMovie(engine::Application::dataPath() + "/" + path, true, nullptr);
  };
  // After the wake-up the battle return check runs: a quest still being played is offered again,
  // else the move home (`--until home` ends the run once the home screen has ended its move).
  Ludra::InstallHome();
  Ludra::InstallGuild();
  // The store review after a first clear: the platform's lead condition and prompt for the main
  // story's episode, the events area's check for a marathon story (run on the popup's owner).
  Ludra::QuestSeams::IsLeadMainStoryClear() = Ludra::StoreReviewLeadCondition::IsLeadMainStoryClear;
  Ludra::QuestSeams::TryReview() = [](bool isAutoDestroy) { Ludra::LudraStoreReview::Instance()->TryReview(isAutoDestroy); };
  Ludra::QuestSeams::MarathonCheckStoreReview() = [](engine::MonoBehaviour* owner) {
    if (owner) owner->StartCoroutine(Ludra::MarathonEventUtility::CheckStoreReviewEnumerator());
  };
  // The settings' own-profile entry (a mission link to the title select): the profile popup of the
  // friend area, its view hidden under the title select when asked; `destroyed` once it has gone.
  Ludra::ConfigTopScreenPresenter::PlayerInformationHook() = [](bool hiddenForTitleSelect, std::function<void()> destroyed) {
    Ludra::PlayerInformationPopup* popup = Ludra::OpenOwnPlayerInformation();
    if (!popup) {
      Zel::Common::SafeCall(destroyed);
      return;
    }
    popup->SetDestroyedAction(std::move(destroyed));
    if (!hiddenForTitleSelect) return;
    popup->SetViewCanvasGroupActive(false);
    popup->OnAchievementEditButtonClicked();
  };
  // The story's play-or-skip question counts the coming battle's first download too.
  Ludra::AdventurePlayConfirmPopupUtility::FirstDownloadResourceListSource() = [](const Ludra::InGameSingleStartData& start) {
    const Ludra::InGameQuestStageData stage(&start);
    return Ludra::InGameResourceListBuilder::GetFirstDownloadResourceList(stage);
  };
  Ludra::HomeServices::Get().checkRestore = [](std::function<void()> done) {
    Ludra::LudraIAPManager::Instance()->CheckRestore(Ludra::LudraIAPManager::NormalRestoreWaitForTimeoutByIdleTime, false,
                                                     [done](bool, bool) { Zel::Common::SafeCall(done); });
  };
  Ludra::BattleReturnCheck::HomeMove() = [] {
    std::cout << "see: request MyPageScreen" << std::endl;
    Ludra::LudraTransitionScreenManager::Instance()->MoveScreen(Ludra::ScreenName::MyPageScreen,
                                                                {.dispose = true, .loading = Ludra::LoadingConst::Type::Black});
  };
  services.returnCheck = [](std::function<void()> done) {
    engine::Engine::Current().StartDetached([](std::function<void()> then) -> engine::Steps {
      engine::Steps check = Ludra::BattleReturnCheck::ReturnEnumerator(false, true);
      co_yield check;
      Zel::Common::SafeCall(then);
    }(std::move(done)));
  };
  Ludra::RegisterPlayerNameEditPopupTemplate();
  Ludra::WakeUpProcessInputName::OpenerHook() = [](std::function<void(const std::string&)> onSuccess) {
    auto* popup = Ludra::LudraPopupManager::CreateOncePopup<Ludra::PlayerNameEditPopup>(
        Ludra::PlayerNameEditPopup::TemplatePath, [onSuccess](Ludra::PlayerNameEditPopup* p) {
          p->Initialize("");
          p->SetTitleText(Ludra::Localization::Get("PlayerNameEntryTitle"));
          p->SetSentenceText(Ludra::Localization::Get("PlayerNameEntrySentence"));
          p->SetCloseButtonActive(false);
          p->SetDepthPriority(Ludra::DepthPriority::Front);
          p->OnPlayerNameEditSuccessListener = [onSuccess](const std::string& name) {
            SeeNameTaken(name);
            if (onSuccess) onSuccess(name);
          };
        });
    if (popup) popup->Open();
  };
}

// `--until title`: quits once the title screen has ended its move.
class UntilTitle : public engine::MonoBehaviour {
 public:
  void LateUpdate() override {
    if (!Ludra::LudraTransitionScreenManager::Exist()) return;
    auto* screens = Ludra::LudraTransitionScreenManager::Instance();
    if (screens->IsScreenChanging() || screens->CurrentScreenName() != Ludra::ScreenName::TitleScreen) return;
    std::cout << "ludra: reached title" << std::endl;
    engine::Application::Quit(0);
  }
};

// `--until home`: quits once the home screen has ended its move. It outlives scene reloads, as
// the road home may reload the main scene on the way.
class UntilHome : public engine::MonoBehaviour {
 public:
  void LateUpdate() override {
    if (!Ludra::LudraTransitionScreenManager::Exist()) return;
    auto* screens = Ludra::LudraTransitionScreenManager::Instance();
    if (screens->IsScreenChanging() || screens->CurrentScreenName() != Ludra::ScreenName::MyPageScreen) return;
    std::cout << "ludra: reached home" << std::endl;
    engine::Application::Quit(0);
  }
};

}  // namespace

void InstallUntilHome() {
  auto* go = engine::GameObject::Create("UntilHome");
  go->AddComponent<UntilHome>();
  engine::SceneManager::DontDestroyOnLoad(go);
}

void WireTitleScreen(const StartUpOptions& options) { WireTitle(options); }
void OpenTermsPopup(const std::vector<int32_t>& termsTypeList, std::function<void(bool)> destroyed) {
  Ludra::TermsQuestion::Open(termsTypeList, std::move(destroyed));
}

void InstallUntilTitle() { engine::GameObject::Create("UntilTitle")->AddComponent<UntilTitle>(); }

void InstallConsoleNameEntry(std::function<void(const std::string&)> fail) {
  Ludra::WakeUpProcessInputName::OpenerHook() = [fail](std::function<void(const std::string&)> onSuccess) {
    const std::string name = "Player";
    std::cout << "see: name entry (typed \"" << name << "\")" << std::endl;
    engine::Engine::Current().StartDetached(Ludra::PlayerNameEditPopup::Send(name, [name, onSuccess, fail](bool ok) {
      if (!ok) return fail("the name was refused");
      SeeNameTaken(name);
      Zel::Common::SafeCall(onSuccess, name);
    }));
  };
}

}  // namespace ludra_app
