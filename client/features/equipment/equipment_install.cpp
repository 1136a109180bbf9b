#include "client/features/equipment/equipment_install.h"

#include "client/features/equipment/equipment_extension_purchase_popup.h"

namespace Ludra {

void InstallEquipment() { RegisterEquipmentExtensionPurchasePopupTemplate(); }

}  // namespace Ludra
