#include "client/features/investigation/investigation_install.h"

#include "client/features/investigation/investigation_popups.h"

namespace Ludra {

void InstallInvestigation() { RegisterInvestigationPopupTemplates(); }

}  // namespace Ludra
