/*
 * Registers the templates of the help popups, the menu guide and the tutorial screen, and fills
 * the tutorial state's two opener hooks, so callers of those hooks need not know the popup types.
 * Each opener sets its popup up in the callback given to the creation call and opens it only if a
 * popup came back.
 */
#include "client/features/tutorial/tutorial_install.h"

#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/features/tutorial/personal_tutorial_popup.h"
#include "client/features/tutorial/tutorial_game_manager.h"
#include "client/features/tutorial/tutorial_screen.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"

namespace Ludra {

void InstallTutorial() {
  PersonalTutorialPopup::RegisterTemplate();
  PersonalTutorialSelectPopup::RegisterTemplate();
  InstallTutorialGuide();
  TutorialScreenPresenter::RegisterTemplate();
  TutorialStateHelper::PersonalTutorialOpener() = [](int32_t tutorialNo, int32_t, bool fromInnerData, bool recordOnServer,
                                                     std::function<void()> ended, std::function<void()> destroyed) {
    // Checked on each opening, not just at install, so the popup can still be built if its
    // template is no longer registered by then.
    if (!engine::Templates::Has(PersonalTutorialPopup::PrefabPath)) PersonalTutorialPopup::RegisterTemplate();
    // Captures by copy, so the setup callback holds its own numbers and callbacks.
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
      // Only `ended` runs on this path; `destroyed` belongs to a popup that was never made.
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
