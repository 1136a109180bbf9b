/*
 * Turns one package from the server into the data a product cell shows and acts on. The
 * constructor joins the server's values with the shop master tables, the purchase limits and the
 * player's VIP time, so flags such as sold out hold for the moment of construction and do not
 * follow later changes. The button hands this same object back to the buy action.
 */
#include "client/features/shop/ui/shop_product_cell_data.h"

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"
#include "client/features/shop/rules/shop_rules.h"

namespace Ludra {

ShopProductScrollViewCellData::ShopProductScrollViewCellData(const ShopPackageInfo& package, Action buttonEvent,
                                                             std::string imagePath) {
  // An end time of 0 means no end, and `LimitTime` then keeps its default. Otherwise the text is
  // given the year, month and day, without the hour.
  if (package.EndTime != 0) {
    const DateTime end = ServerTimeUtility::ConvertToDateTime(package.EndTime);
    LimitTime = Localization::Format(kLimitTimeKey, end.Year(), end.Month(), end.Day());
  }
  ImagePath = std::move(imagePath);
  PackageId = package.ShopPackageId;
  PackageDescriptionId = package.ShopPackageDescriptionId;
  ProductName = package.Name.value_or(std::string());
  Price = package.Price;
  DescriptionMst = ShopMasterRepository::GetMasterShopPackageDescription(package.ShopPackageDescriptionId);
  HaveCount = 0;
  IsFirstLimited = package.LimitBuy == static_cast<int32_t>(ShopLimitedType::FirstLimited);
  EndTime = package.EndTime;
  IsSoldOut = ShopUtility::CheckLimitBuyAction(package);
  if (package.Category == static_cast<int32_t>(ShopCategory::Vip)) {
    // The cell's own test: strictly before the limit second (the player data's `IsVip` counts it in).
    const auto& player = DataManager::PlayerData();
    // With a limit of 1000, second 999 counts as VIP and second 1000 does not. Without player data
    // the flag is false.
    IsVip = player && ServerTimeUtility::GetCurrentUnixTime() < player->VipInfo.LimitTime;
    IsVipData = true;
  }
  IsProduct = true;
  ItemCategory = package.Category;
  ButtonEvent = std::move(buttonEvent);
  LimitBuyCount = ShopUtility::GetLimitBuyCount(package);
  MoneyType = package.MoneyType;
  AvailableDays = ShopMasterRepository::GetMasterShopPackage(package.ShopPackageId)->available_days;
}

void ShopProductScrollViewCellData::OnButtonEvent() {
  // Cell data is held shared by its list; one made on its own hands no data.
  if (ButtonEvent) ButtonEvent(weak_from_this().lock());
}

}  // namespace Ludra
