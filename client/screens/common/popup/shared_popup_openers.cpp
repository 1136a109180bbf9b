// The openers of CommonPopupUtility whose popups belong to the shared game UI.
#include "client/screens/common/detail/unit_equip_detail_popup.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popups/consumption_popup.h"
#include "client/screens/common/popups/item_detail_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"

namespace Ludra {

// Only creates the popup and hands `prepared` to the manager; unlike the two functions below, it
// leaves the Open call to the caller.
Popups::LudraConsumptionPopup* CommonPopupUtility::CreateLudraConsumptionPopup(
    std::function<void(Popups::LudraConsumptionPopup*)> prepared) {
  return LudraPopupManager::CreateOncePopup<Popups::LudraConsumptionPopup>(kConsumptionPopup, std::move(prepared));
}

void CommonPopupUtility::OpenUnitAndEquipDetailInfoPopup(int32_t itemType, int32_t itemId, bool isPrevPopupClose) {
  // The callback fills the popup with its data, so nothing has to be set here before Open. A null
  // result opens nothing.
  auto* popup = LudraPopupManager::CreateOncePopup<UnitAndEquipDetailInfoPopupL>(
      UnitAndEquipDetailInfoPopupL::PrefabPath, [itemType, itemId, isPrevPopupClose](UnitAndEquipDetailInfoPopupL* p) {
        p->IsPrevPopupClose = isPrevPopupClose;
        p->SetData(itemType, itemId);
      });
  if (popup) popup->Open();
}

// Units and equipment go by type and ID to the shared detail popup, while other types open
// ItemDetailPopup, which receives the whole model. Null data returns without opening anything.
void CommonPopupUtility::OpenGeneralDetailPopup(std::shared_ptr<const ItemModelBase> data, bool isPrevPopupClose) {
  if (!data) return;
  const int32_t type = static_cast<int32_t>(data->Type());
  if (type == static_cast<int32_t>(ItemType::Unit) || type == static_cast<int32_t>(ItemType::Equipment)) {
    OpenUnitAndEquipDetailInfoPopup(type, data->Id(), isPrevPopupClose);
    return;
  }
  auto* popup = LudraPopupManager::CreateOncePopup<ItemDetailPopup>(ItemDetailPopup::PrefabPath);
  if (!popup) return;
  // The data and the close flag are both in place before Open.
  popup->Initialize(data);
  popup->IsPrevPopupClose = isPrevPopupClose;
  popup->Open();
}

}  // namespace Ludra
