#pragma once
// The cell record the stamina and attack-point recovery lists share.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/master/tables/item.records.h"
#include "client/net/messages/gacha_shop.records.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "client/screens/common/items/product_cell.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/transform.h"
#include "engine/ui/text.h"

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

// The stamina a recovery item restores: a fixed count, or for type 1 that percentage of the
// stamina maximum, in single precision, truncated toward zero.
int32_t RecoveryAmount(int32_t recoveryType, int32_t recoveryCount, int32_t staminaMax);

// The recovery item cell's view: name, recovery text, price or count held, the use/buy button and
// the item's icon.
class ProductCellView : public Zel::Common::MonoBase {
 public:
  static constexpr const char* kFullRecoveryKey = "StaminaShopFullRecovery";
  static constexpr const char* kRecoveryFormatKey = "StaminaShopRecoveryFormat";
  static constexpr const char* kHaveCountKey = "StaminaShopHaveCount";
  static constexpr const char* kLimitedTimeUseKey = "StaminaShopLimitedTimeUse";
  static constexpr const char* kUseLabelKey = "StaminaShopUseButton";
  static constexpr const char* kPurchaseLabelKey = "StaminaShopPurchaseButton";
  static constexpr int32_t kStaminaItemType = 9, kFreeStoneItemType = 6;

  ProductCellView() = default;
  ProductCellView(const ProductCellView&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _productNameText, _productDescriptionText, _priceText, _priceIconText, _haveText, _buttonText,
      _limitedCountText, _limitedTimeText, _limitedTimeUseText;
  engine::Ref<LudraButton> _okButton;
  engine::Ref<engine::Image> _buttonImage;
  engine::Ref<engine::GameObject> _firstLimited, _limitedCount, _limitTimeFrame;
  engine::Ref<engine::Transform> _iconRoot;
  const ItemIconLoaderScriptableObject* _itemIconLoaderSO = nullptr;
  engine::Ref<IconBase> _itemIcon;

  void SetupData(const std::shared_ptr<StaminaShopScrollViewCellData>& data);
  void SetButtonEvent(std::function<void()> action);
  // The use button: positive sprite and label, tappable when `isPositive`.
  void ChangeButton(bool isPositive);
  // The purchase button: purchase sprite and label, tappable.
  void ChangePurchaseButton();
  const std::string& ButtonSpriteName() const { return _buttonSpriteName; }
  // The recovery text: the full-recovery text, or the amount (a percent of `staminaMax`, truncated).
  static std::string RecoveryText(const StaminaShopScrollViewCellData& data, int32_t staminaMax);

 private:
  std::string _buttonSpriteName;
};

using ProductCellModel = ProductCellModelOf<StaminaShopScrollViewCellData>;
using ProductCellPresenter = ProductCellPresenterOf<ProductCellView, StaminaShopScrollViewCellData>;

// Builds a recovery item cell under `parent`; its button is named "CellButton".
ProductCellPresenter* CreateProductCell(engine::Transform* parent, engine::Vector2 position);

// What the recovery lists show of their cells: the list's width by its cell count, and one
// recovery item cell per cell data, whose button runs the cell's button event.
struct StaminaShopCellList {
  static constexpr float OneCellWidth = 500, TwoCellWidth = 800, ThreeCellWidth = 1100, DefaultWidth = 1137;
  static float Width(size_t cellCount);
  // Replaces `buttons` with the buttons of new cells under `root` and sizes `list` (either may be none).
  static void Show(const std::vector<std::shared_ptr<StaminaShopScrollViewCellData>>& cells, engine::RectTransform* list,
                   engine::Transform* root, std::vector<engine::Ref<LudraButton>>& buttons);
};

}  // namespace Ludra
