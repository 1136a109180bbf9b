#include "client/features/tutorial/tutorial_install.h"

#include "client/core/log/localization.h"
#include "client/boot/title/title_screen.h"
#include "client/core/util/action_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/features/tutorial/personal_tutorial_popup.h"
#include "client/features/tutorial/tutorial_game_manager.h"
#include "client/features/tutorial/tutorial_screen.h"
#include "client/protocol/clients/tutorial_api_client.h"
#include "client/resources/files/server_asset_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/engine.h"

namespace Ludra {

void InstallTutorial() {
  PersonalTutorialPopup::RegisterTemplate();
  PersonalTutorialSelectPopup::RegisterTemplate();
  InstallTutorialGuide();
  TutorialScreenPresenter::RegisterTemplate();
  // The title's start of a new player's tutorial: step 0 moves to 100 on the server, and the size
  // of what the first scenes still need is asked before the tutorial screen.
  auto& title = TitleScreenPresenter::TitleServices();
  title.updateTutorialStep = [](int32_t step, std::function<void()> done) {
    engine::Engine::Current().StartDetached([](int32_t to, std::function<void()> then) -> engine::Steps {
      engine::Steps request = TutorialApiClient::RequestTutorialUpdateStepEnumerator(to, nullptr);
      co_yield request;
      Zel::Common::SafeCall(then);
    }(step, std::move(done)));
  };
  title.tutorialDownloadBytes = [] {
    return ServerAssetUtility::GetDownloadRequiredAssetSize(TutorialScreenPresenter::GetDownloadingFirstAssetList());
  };
  TutorialStateHelper::PersonalTutorialOpener() = [](int32_t tutorialNo, int32_t, bool fromInnerData, bool recordOnServer,
                                                     std::function<void()> ended, std::function<void()> destroyed) {
    if (!engine::Templates::Has(PersonalTutorialPopup::PrefabPath)) PersonalTutorialPopup::RegisterTemplate();
    auto* popup = LudraPopupManager::CreateOncePopup<PersonalTutorialPopup>(PersonalTutorialPopup::PrefabPath,
                                                                            [=](PersonalTutorialPopup* p) {
                                                                              p->IsTutorialApi = recordOnServer;
                                                                              p->OnConfirmButtonClickedListener = ended;
                                                                              if (destroyed) p->SetDestroyedAction(destroyed);
                                                                              p->SetData(tutorialNo, fromInnerData);
                                                                            });
    if (popup) {
      popup->Open();
    } else if (ended) {
      ended();  // nothing to show: the caller goes on
    }
  };
  TutorialStateHelper::PersonalTutorialSelectOpener() =
      [](const std::vector<TutorialStateHelper::PersonalTutorialSelectButton>& buttons) {
        auto* popup = LudraPopupManager::CreateOncePopup<PersonalTutorialSelectPopup>(
            PersonalTutorialSelectPopup::PrefabPath, [buttons](PersonalTutorialSelectPopup* p) {
              for (const auto& b : buttons)
                p->SetButton(b.TutorialNo, static_cast<PersonalTutorialSelectPopup::ButtonArrangementType>(b.Arrangement),
                             Localization::Get(b.LabelKey));
            });
        if (popup) popup->Open();
      };
}

}  // namespace Ludra
