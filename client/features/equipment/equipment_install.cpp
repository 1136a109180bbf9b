#include "client/features/equipment/equipment_install.h"

#include "client/features/equipment/equipment_extension_purchase_popup.h"
#include "client/features/equipment/equipment_count_limit_notify_command.h"
#include "client/features/equipment/ui/equip_info_screen.h"
#include "client/ui/common/equipment/equip_hand_over.h"

namespace Ludra {

void InstallEquipment() {
  RegisterEquipmentExtensionPurchasePopupTemplate();
  RegisterEquipInfoScreenTemplate();
  EquipmentCountLimitHooks::NotifyCommand() = [](engine::MonoBehaviour* host) -> std::shared_ptr<PopupCommandBase> {
    return std::make_shared<EquipmentCountLimitOverNotifyPopupCommand>(host);
  };
}

}  // namespace Ludra
