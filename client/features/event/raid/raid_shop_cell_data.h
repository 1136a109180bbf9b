#pragma once
// One attack-point item package of a raid shop list, in the form the common shop cells show:
// the package, its price, name, the count held and the time left on sale, with the item's
// recovery from its master row. No screen makes it yet; a raid shop list would.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/net/messages/gacha_shop.records.h"
#include "client/screens/common/items/shop_product_cell_data_base.h"

namespace Ludra {

class RaidShopScrollViewCellData : public ShopProductScrollViewCellDataBase {
 public:
  using Action = std::function<void(RaidShopScrollViewCellData&)>;
  static constexpr const char* RemainTextKey = "RemainText";

  explicit RaidShopScrollViewCellData(const ShopStaminaItemInfo& info);
  ProductType Type() const override { return ProductType::Stamina; }
  // Calls the button action with this cell data, when one is set.
  void OnButtonEvent() override;

  int32_t StaminaItemId() const { return staminaItemId_; }
  int32_t ItemId() const { return staminaItemId_; }
  int32_t LimitTimeUnix() const { return limitTimeUnix_; }
  bool IsStaminaRepairStone() const { return isStaminaRepairStone_; }
  int32_t RecoveryType() const { return recoveryType_; }
  int32_t RecoveryCount() const { return recoveryCount_; }
  const ShopStaminaItemInfo& Info() const { return info_; }
  const Action& ButtonEvent() const { return buttonEvent_; }

  void SetStaminaItemId(int32_t id) { staminaItemId_ = id; }
  void SetLimitTimeUnix(int32_t unixTime) { limitTimeUnix_ = unixTime; }
  void SetIsStaminaRepairStone(bool stone) { isStaminaRepairStone_ = stone; }
  void SetButtonEvent(Action action) { buttonEvent_ = std::move(action); }

 private:
  ShopStaminaItemInfo info_;
  int32_t staminaItemId_ = 0;
  int32_t limitTimeUnix_ = 0;
  bool isStaminaRepairStone_ = false;
  int32_t recoveryType_ = 0;
  int32_t recoveryCount_ = 0;
  Action buttonEvent_;
};

}  // namespace Ludra
