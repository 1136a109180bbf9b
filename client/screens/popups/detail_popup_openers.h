#pragma once
// The detail popup of any item: units and equipment open the unit and equipment detail popup,
// every other item the item detail popup.
#include <cstdint>
#include <functional>
#include <memory>

namespace Ludra {

class ItemModelBase;

struct DetailPopupOpeners {
  static constexpr int32_t kUnitType = 2, kEquipmentType = 3;
  // The unit and equipment detail popup (its owner installs it; reset each engine run).
  static std::function<void(int32_t itemType, int32_t itemId, bool isPrevPopupClose)>& UnitAndEquipDetailInfoPopupHook();
  static void OpenUnitAndEquipDetailInfoPopup(int32_t itemType, int32_t itemId, bool isPrevPopupClose = true);
  static void OpenGeneralDetailPopup(std::shared_ptr<const ItemModelBase> data, bool isPrevPopupClose = true);
};

}  // namespace Ludra
