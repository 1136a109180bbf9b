/*
 * Registers the popup and screen templates of the equipment area, then fills two service hooks
 * that callers reach by name. One hook builds the popup command for a full equipment box; the
 * other passes a setting and a list on to EquipmentSortFilter::Sort. Neither lambda captures
 * anything, so the hooks depend on no object's lifetime.
 */
#include "client/features/equipment/equipment_install.h"

#include "client/features/equipment/equipment_count_limit_notify_command.h"
#include "client/features/equipment/equipment_extension_purchase_popup.h"
#include "client/features/equipment/equipment_sort_filter.h"
#include "client/features/equipment/ui/equip_icon_list_screen.h"
#include "client/features/equipment/ui/equip_info_screen.h"
#include "client/features/equipment/ui/equip_reinforce_screen.h"
#include "client/features/equipment/ui/equip_select_screen.h"
#include "client/features/equipment/ui/equip_sell_screen.h"
#include "client/ui/common/equipment/equip_hand_over.h"
#include "client/screens/common/popups/material_limit_notify_command.h"
#include "client/screens/common/sort/sort_models.h"

namespace Ludra {

void InstallEquipment() {
  RegisterEquipmentExtensionPurchasePopupTemplate();
  RegisterEquipInfoScreenTemplate();
  RegisterEquipIconListScreenTemplates();
  RegisterEquipReinforceScreenTemplates();
  RegisterEquipSellScreenTemplates();
  RegisterEquipSelectScreenTemplate();
  // The start checks of quests and investigations, and the gacha's press, stop at a full
  // equipment box.
  CapacityCheckServices::EquipmentCountLimitCommand() = [](engine::MonoBehaviour* host) -> std::shared_ptr<PopupCommandBase> {
    // Each call builds a new command for its own host, so two hosts don't share one.
    return std::make_shared<EquipmentCountLimitOverNotifyPopupCommand>(host);
  };
  // Callers of this hook get the same order as code that calls the filter directly.
  EquipListSortServices::Sort() = [](const SortSetting& setting, const EquipListSortServices::EquipList& list) {
    return EquipmentSortFilter::Sort(setting, list);
  };
}

}  // namespace Ludra
