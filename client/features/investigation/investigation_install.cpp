/*
 * Makes the investigation feature available by calling the registration function of each popup
 * group and of the top screen in turn; it keeps no state of its own.
 */
#include "client/features/investigation/investigation_install.h"

#include "client/features/investigation/investigation_party_formation_popup.h"
#include "client/features/investigation/investigation_popups.h"
#include "client/features/investigation/investigation_result_popup.h"
#include "client/features/investigation/investigation_top_screen.h"

namespace Ludra {

void InstallInvestigation() {
  RegisterInvestigationPopupTemplates();
  RegisterInvestigationPartyFormationPopupTemplate();
  RegisterInvestigationResultPopupTemplate();
  RegisterInvestigationTopScreenTemplate();
}

}  // namespace Ludra
