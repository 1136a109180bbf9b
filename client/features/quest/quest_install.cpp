#include "client/features/quest/quest_install.h"

#include "client/features/quest/stamina_recovery_popup.h"
#include "client/screens/header_presenter.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"

namespace Ludra {

void RegisterQuestTemplates() { RegisterStaminaPopupTemplates(); }

void InstallQuest() {
  RegisterQuestTemplates();
  // The header's stamina button opens the recovery popup and hears of its close.
  HeaderPresenter::Services().staminaRecovery = [](std::function<void(bool)> destroyed) {
    LudraPopupManager::CreateOncePopup<StaminaRecoveryPopup>(StaminaRecoveryPopup::PrefabPath,
                                                             [destroyed](StaminaRecoveryPopup* p) {
                                                               if (!p) return;
                                                               engine::Ref<StaminaRecoveryPopup> popup(p);
                                                               p->Initialize();
                                                               p->SetDestroyedAction([popup, destroyed] {
                                                                 if (destroyed) destroyed(!popup || popup->IsSameStoneCount());
                                                               });
                                                               p->Open();
                                                             });
  };
}

}  // namespace Ludra
