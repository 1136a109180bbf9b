#pragma once
// The product cells of the shop lists: the shop package cell (shop screens, recommended shop) and
// the daily-shop cell. Each is a presenter over a model holding the cell data and a view that
// shows it; the cells decide nothing about a purchase, their buy button hands the cell data to
// the list's owner through the data's `OnButtonEvent`.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/core/app/mono_base.h"
#include "client/features/shop/ui/shop_product_cell_data.h"
#include "client/net/messages/gacha_shop.records.h"
#include "client/screens/common/items/product_cell.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/rx/rx.h"
#include "engine/steps.h"
#include "engine/ui/text.h"

namespace Ludra {

// One entry of the merchant's daily lineup with the cell's buy action.
class DailyShopProductCellData : public std::enable_shared_from_this<DailyShopProductCellData> {
 public:
  using Action = std::function<void(std::shared_ptr<DailyShopProductCellData>)>;
  DailyShopProductCellData(MerchantLineupInfo lineup, Action buttonEvent);

  MerchantLineupInfo MerchantLineupInfoData;
  Action ButtonEvent;
  bool IsSoldOut = false, IsRecommend = false, IsVipOnly = false;

  // Writes the three flags back into the lineup entry as 1 or 0.
  void UpdateBoughtMerchantLineupInfo();
  void OnButtonEvent();
};

// The description texts of the merchant's lineup entries.
struct MerchantLineupDescriptionRepository {
  // The row's `description`; empty without a row.
  static std::string GetDescription(int32_t descriptionId);
};

// The VIP test of the shops' prices and VIP-only entries: a VIP or a VIP trial running, while
// the extended VIP feature is open.
bool ShopIsEitherVip();

using ProductShopCellModel = ProductCellModelOf<ShopProductScrollViewCellDataBase>;
using DailyShopProductCellModel = ProductCellModelOf<DailyShopProductCellData>;

// The shop package cell's view: image, name, price (stones or money), description and marks.
class ProductShopCellView : public Zel::Common::MonoBase {
 public:
  static constexpr float StoneImageAndTextSpace = 5.0f;
  static constexpr const char* kVipNextPurchaseKey = "ShopVipNextPurchaseLimit";
  static constexpr const char* kLimitBuyCountKey = "ShopLimitBuyCount";
  static constexpr const char* kAvailableDaysKey = "ShopVipAvailableDays";

  ProductShopCellView() = default;
  ProductShopCellView(const ProductShopCellView&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraImageCustom> _backgroundImage, _packImage;
  engine::Ref<engine::Image> _stoneImage;
  engine::Ref<engine::Text> _packNameText, _packPriceText, _descriptionText, _limitTimeText, _limitedBuyCount,
      _vipNextPurchaseLimit, _availableDays;
  engine::Ref<engine::GameObject> _limitTimeFrame, _limitedBuyCountBatch, _limitedEditionBatch, _soldOutMask, _vipPurchaseNotMask;
  engine::Ref<LudraColorTintButton> _okButton, _infoButton;

  void SetupData(const std::shared_ptr<ShopProductScrollViewCellDataBase>& data);
  void SetButtonEvent(std::function<void()> action);
  void SetInfoButtonEvent(std::function<void()> action);
  void EnableInfoButton(bool enable);
  // Centres the stone icon and the price as a pair while the price is in stones.
  void Update() override;
  const std::shared_ptr<ShopProductScrollViewCellDataBase>& ShownData() const { return _shopProductData; }
  const std::string& BackgroundSpriteName() const { return _backgroundSpriteName; }

 private:
  std::shared_ptr<ShopProductScrollViewCellDataBase> _shopProductData;
  std::string _backgroundSpriteName;
};

// The daily-shop cell's view: one item's icon and name or the pack image, the price (VIP price
// for a VIP), the marks and the lineup description.
class DailyProductShopCellView : public Zel::Common::MonoBase {
 public:
  static constexpr const char* kPriceShortageKey = "ShopDailyPriceShortage";
  // The name fitting stops at this size, however long the name.
  static constexpr int32_t MinimumNameFontSize = 10;
  inline static const engine::Vector3 VipDiscountProductNamePosition{0, 10, 0};

  DailyProductShopCellView() = default;
  DailyProductShopCellView(const DailyProductShopCellView&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Transform> _itemIconRoot;
  engine::Ref<LudraImageCustom> _itemIcon;
  engine::Ref<engine::RectTransform> _rtProductNameRange;
  engine::Ref<engine::Text> _productNameText, _priceText, _description;
  engine::Ref<engine::GameObject> _recommendObj, _vipOnlyObj, _vipDiscountObj, _soldOutObj, _vipOnlyMaskObj;
  engine::Ref<LudraColorTintButton> _okButton;
  const ItemIconLoaderScriptableObject* _itemIconLoaderSO = nullptr;
  engine::Ref<IconBase> _createIconBase;

  void SetupData(const std::shared_ptr<DailyShopProductCellData>& data);
  void SetButtonEvent(std::function<void()> action);
  // The separated price, in the shortage format when the player's money is below it.
  void SetPriceText(int32_t price);
  // After a frame, lowers the name's font size by 1 while it is wider than its range (not below
  // `MinimumNameFontSize`).
  engine::Steps FontJustSizeEnumerator();
};

class ProductShopCellPresenter : public ProductCellPresenterOf<ProductShopCellView, ShopProductScrollViewCellDataBase> {
 public:
  static constexpr const char* kInfoTitleKey = "ShopPackageInfoTitle";
  // Shows the info button exactly when the package's description has a detail text (an empty
  // text counts); returns the same.
  bool IsEnableInfoButton();
  // The package's detail text in a scrollable popup.
  void OpenInfo();

 protected:
  void SetEvent() override;
};

using DailyProductShopCellPresenter = ProductCellPresenterOf<DailyProductShopCellView, DailyShopProductCellData>;

// The template the daily product list's cells make their product cell from.
inline constexpr const char* DailyProductShopCellTemplate = "DailyProductShopCell";

// Builds a shop package cell or a daily-shop cell under `parent` (the shops' list cells).
ProductShopCellPresenter* CreateProductShopCell(engine::Transform* parent);
DailyProductShopCellPresenter* CreateDailyProductShopCell(engine::Transform* parent);

}  // namespace Ludra
