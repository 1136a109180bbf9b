#include "client/features/investigation/investigation_install.h"

#include "client/features/investigation/investigation_party_formation_popup.h"
#include "client/features/investigation/investigation_popups.h"

namespace Ludra {

void InstallInvestigation() {
  RegisterInvestigationPopupTemplates();
  RegisterInvestigationPartyFormationPopupTemplate();
}

}  // namespace Ludra
