#pragma once
// The cell record the stamina and attack-point recovery lists share.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/master/tables/item.records.h"
#include "client/protocol/messages/gacha_shop.records.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"

namespace Ludra {

// One cell of a recovery list: an owned item or a package on sale, or the stones cell the
// attack-point popup puts first.
class StaminaShopScrollViewCellData {
 public:
  static constexpr int32_t kDatedLimitTimeType = 3;  // the item expires at the master's fixed date
  StaminaShopScrollViewCellData() = default;         // unset (the attack-point popup fills its own)
  StaminaShopScrollViewCellData(const ShopStaminaItemInfo& info, std::shared_ptr<const MasterStaminaItem> master);

  int32_t StaminaItemId = 0;
  int32_t LimitTimeUnix = 0;
  bool IsStaminaRepairStone = false;
  int32_t RecoveryType = 0;
  int32_t RecoveryCount = 0;
  bool IsRecoveryStone = false;
  bool IsHiddenDescriptText = false;
  ShopStaminaItemInfo _info;
  std::shared_ptr<const MasterStaminaItem> _master;
  bool IsLimitedTimeItem = false;
  std::function<void(StaminaShopScrollViewCellData&)> ButtonEvent;
  // The cell's texts.
  std::string ProductName, LimitText;
  int32_t HaveCount = 0;

  int32_t ItemId() const { return StaminaItemId; }
  const ShopStaminaItemInfo& Info() const { return _info; }
  bool IsCanBuyState() const { return HaveCount < 1 && _info.ShopPackageId != 0; }
  bool IsMaxRecovery() const;
  bool IsStaminaItemHave() const { return HaveCount > 0; }
  void OnButtonEvent() {
    if (ButtonEvent) ButtonEvent(*this);
  }
};

// What the recovery lists show of their cells: the list's width by its cell count, and one
// button per cell (its name and count) that runs the cell's button event.
struct StaminaShopCellList {
  static constexpr float OneCellWidth = 500, TwoCellWidth = 800, ThreeCellWidth = 1100, DefaultWidth = 1137;
  static float Width(size_t cellCount);
  // Replaces `buttons` with the cells' buttons under `root` and sizes `list` (either may be none).
  static void Show(const std::vector<std::shared_ptr<StaminaShopScrollViewCellData>>& cells, engine::RectTransform* list,
                   engine::Transform* root, std::vector<engine::Ref<LudraButton>>& buttons);
};

}  // namespace Ludra
