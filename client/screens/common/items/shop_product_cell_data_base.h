#pragma once
// What every product cell of the shop lists holds, whichever list shows it: the shop's packages,
// stamina and attack-point items, stones, the recommended shop. Kept below the feature areas, so
// the event area's raid shop cells share it with the shop.
#include <cstdint>
#include <memory>
#include <string>

#include "client/data/master/tables/shop.records.h"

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

}  // namespace Ludra
