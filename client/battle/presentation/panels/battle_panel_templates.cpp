/*
 * Gathers the registration of every battle panel template into one call. Each function called
 * registers its own templates and no panel is opened here, so this must run before a panel is
 * created by its template name.
 */
#include "client/battle/presentation/panels/battle_panel_templates.h"

#include "client/battle/presentation/panels/battle_menu_popup.h"
#include "client/battle/presentation/panels/enemy_status_popups.h"
#include "client/battle/presentation/panels/in_game_notification.h"
#include "client/battle/presentation/panels/in_game_unit_detail.h"
#include "client/battle/presentation/panels/unit_status_detail.h"

namespace Ludra {

void RegisterBattlePanelTemplates() {
  RegisterUnitStatusDetailTemplate();
  RegisterInGameNotificationTemplate();
  RegisterInGameUnitDetailTemplate();
  RegisterBattleMenuPopupTemplate();
  RegisterEnemyStatusPopupTemplates();
}

}  // namespace Ludra
