/*
 * Copies a stamina item package into the fields a shop cell shows, looks up the item's recovery by
 * its id, and hands a button press to the stored action with the cell data itself.
 */
#include "client/features/event/raid/raid_shop_cell_data.h"

#include "client/core/log/localization.h"
#include "client/data/user/player_data_accessor.h"
#include "client/screens/common/items/item_info_utility.h"

namespace Ludra {

RaidShopScrollViewCellData::RaidShopScrollViewCellData(const ShopStaminaItemInfo& info)
    : info_(info), staminaItemId_(info.StaminaItemId), limitTimeUnix_(info.LimitTime) {
  PackageId = info.ShopPackageId;
  Price = info.Price;
  ProductName = info.Name.value_or("");
  HaveCount = info.Count;
  // A package without an end has no time text.
  if (info.LimitTime >= 1) LimitTime = Localization::Get(RemainTextKey) + ItemInfoUtility::GetLimitTimeText(info.LimitTime);
  // Recovery is read only here: a later SetStaminaItemId changes the id alone and leaves these two
  // values as they were.
  const StaminaItemModel item(info.StaminaItemId);
  recoveryType_ = item.RecoverType();
  recoveryCount_ = item.RecoverCount();
}

void RaidShopScrollViewCellData::OnButtonEvent() {
  if (buttonEvent_) buttonEvent_(*this);
}

}  // namespace Ludra
