#pragma once
// The data of one product cell of the shop lists, and of a shop package in particular: made from
// the server's `ShopPackageInfo` with the buy action and the cell's image.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/net/messages/gacha_shop.records.h"
#include "client/screens/common/items/shop_product_cell_data_base.h"

namespace Ludra {

class ShopProductScrollViewCellData : public ShopProductScrollViewCellDataBase,
                                      public std::enable_shared_from_this<ShopProductScrollViewCellData> {
 public:
  static constexpr const char* kLimitTimeKey = "ShopLimitTime";
  using Action = std::function<void(std::shared_ptr<ShopProductScrollViewCellData>)>;

  ShopProductScrollViewCellData(const ShopPackageInfo& package, Action buttonEvent, std::string imagePath);
  ProductType Type() const override { return ProductType::Shop; }
  // Calls the button action with this cell data.
  void OnButtonEvent() override;
  bool IsMoneyTypeStone() const { return MoneyType == static_cast<int32_t>(PurchaseMoneyType::Stone); }

  bool IsVip = false, IsVipData = false;
  int32_t MoneyType = 0;  // `PurchaseMoneyType`
  Action ButtonEvent;
};

}  // namespace Ludra
