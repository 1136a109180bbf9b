#include "client/screens/popups/detail_popup_openers.h"

#include "client/core/log/debug_log.h"
#include "client/ui/common/popups/item_detail_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/run_reset_value.h"

namespace Ludra {

std::function<void(int32_t, int32_t, bool)>& DetailPopupOpeners::UnitAndEquipDetailInfoPopupHook() {
  static engine::RunResetValue<std::function<void(int32_t, int32_t, bool)>> hook;
  return *hook;
}

void DetailPopupOpeners::OpenUnitAndEquipDetailInfoPopup(int32_t itemType, int32_t itemId, bool isPrevPopupClose) {
  if (auto& open = UnitAndEquipDetailInfoPopupHook()) {
    open(itemType, itemId, isPrevPopupClose);
    return;
  }
  Zel::Common::DebugLog::LogWarning("OpenUnitAndEquipDetailInfoPopup: the detail popup is not installed");
}

void DetailPopupOpeners::OpenGeneralDetailPopup(std::shared_ptr<const ItemModelBase> data, bool isPrevPopupClose) {
  if (!data) return;
  const int32_t type = static_cast<int32_t>(data->Type());
  if (type == kUnitType || type == kEquipmentType) {
    OpenUnitAndEquipDetailInfoPopup(type, data->Id(), isPrevPopupClose);
    return;
  }
  ItemDetailPopup* popup = LudraPopupManager::CreateOncePopup<ItemDetailPopup>(ItemDetailPopup::PrefabPath);
  if (!popup) return;
  popup->Initialize(std::move(data));
  popup->IsPrevPopupClose = isPrevPopupClose;
  popup->Open();
}

}  // namespace Ludra
