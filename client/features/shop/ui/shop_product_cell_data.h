#pragma once
// The data of one product cell of the shop lists, and of a shop package in particular: made from
// the server's `ShopPackageInfo` with the buy action and the cell's image.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/data/master/tables/shop.records.h"
#include "client/protocol/messages/gacha_shop.records.h"

namespace Ludra {

class ShopProductScrollViewCellDataBase {
 public:
  enum class ProductType : int32_t { Shop = 0, Stamina = 1, Stone = 2, Recommended = 3 };
  virtual ~ShopProductScrollViewCellDataBase() = default;
  virtual ProductType Type() const = 0;
  virtual void OnButtonEvent() {}

  std::string ImagePath;
  int32_t PackageId = 0, PackageDescriptionId = 0;
  std::string ProductName;
  int32_t Price = 0;
  std::shared_ptr<const MasterShopPackageDescription> DescriptionMst;
  int32_t HaveCount = 0;
  bool IsFirstLimited = false;
  std::string LimitTime;  // the end date in the "ShopLimitTime" format; empty without an end
  int32_t EndTime = 0;
  bool IsSoldOut = false;
  int32_t ItemCategory = 0;  // `ShopCategory`
  bool IsProduct = false;
  int32_t LimitBuyCount = 0, AvailableDays = 0;
  bool IsNoUse = false;
  std::string SaleText;
};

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
