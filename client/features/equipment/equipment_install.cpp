#include "client/features/equipment/equipment_install.h"

#include "client/features/equipment/equipment_extension_purchase_popup.h"
#include "client/features/equipment/ui/equip_info_screen.h"

namespace Ludra {

void InstallEquipment() {
  RegisterEquipmentExtensionPurchasePopupTemplate();
  RegisterEquipInfoScreenTemplate();
}

}  // namespace Ludra
