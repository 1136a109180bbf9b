#pragma once
// What the pack and recommended tabs share: the package cells of their lists and the ways a
// package is bought (stones, with the stone shop when they fall short; real money through the
// store; the VIP package through the VIP popups), with the shop top asked for again afterwards.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/features/shop/ui/product_cells.h"
#include "client/features/shop/ui/shop_product_cell_data.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/ui/text.h"

namespace Ludra {

// Buying a package for stones: the stones to spend, held and left after it.
class ShopPurchaseByStoneConfirmPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "ShopPurchaseByStoneConfirmPopup";
  static constexpr const char* kTextKey = "ShopPurchaseByStoneConfirmText";
  ShopPurchaseByStoneConfirmPopup() = default;
  ShopPurchaseByStoneConfirmPopup(const ShopPurchaseByStoneConfirmPopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<LudraColorTintButton> button;
  engine::Ref<engine::Text> sentenceText, consumeValueText, havingValueText, consumedValueText;
  std::function<void()> OnButtonClickedListener;

  using LudraPopupBase::Initialize;
  void Initialize() { SetEvent(); }
  // The button runs the listener, then closes; set once however often it is called.
  void SetEvent();
  void SetPopupInfo(const std::string& itemName, int32_t havingValue, int32_t consumeValue);
  void OnButtonClicked();
};

// One cell of a package list: the shop-cell presenter on the shop screens, the plain product
// presenter elsewhere (not used by this build's lists).
class ShopProductScrollViewCell : public Zel::Common::MonoBase {
 public:
  ShopProductScrollViewCell() = default;
  ShopProductScrollViewCell(const ShopProductScrollViewCell&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  bool isShopScreen = true;
  engine::Ref<ProductShopCellPresenter> ProductShopCell;

  void SetupData(std::shared_ptr<ShopProductScrollViewCellDataBase> data);
  const std::shared_ptr<ShopProductScrollViewCellDataBase>& Data() const { return _data; }
  int32_t PackageId() const;

 private:
  std::shared_ptr<ShopProductScrollViewCellDataBase> _data;
};

// The package list: one cell per data under `content`, top to bottom.
class ShopProductScrollPresenter : public Zel::Common::MonoBase {
 public:
  static constexpr float kCellHeight = 320.0f;
  ShopProductScrollPresenter() = default;
  ShopProductScrollPresenter(const ShopProductScrollPresenter&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::Transform> content;

  void Activate(const std::vector<std::shared_ptr<ShopProductScrollViewCellDataBase>>& list);
  // The first cell of that package set up again with `data`; none: nothing.
  void UpdateScrollViewData(std::shared_ptr<ShopProductScrollViewCellDataBase> data);
  // Every cell set up again with the data it holds.
  void UpdateAllScrollViewData();
  const std::vector<engine::Ref<ShopProductScrollViewCell>>& Cells() const { return _cells; }

 private:
  std::vector<engine::Ref<ShopProductScrollViewCell>> _cells;
};

// What a tab does around a purchase.
struct ShopPackagePurchaseActions {
  std::function<void()> refresh;         // ask for the shop top again and rebuild the list
  std::function<void()> updateAllCells;  // the stone shop closed: show the cells again
  std::function<void()> vipPurchase;     // the VIP package, bought the tab's way
  std::function<void()> vipConfirm;      // the VIP package on a trial, after the duplicate notice
};

// The buy paths of a package cell: stone packages with too few stones (free and paid) open the
// stone purchase confirmation, whose stone shop's closing updates the cells; other stone packages
// the purchase-by-stone confirmation and "/shop/buypackage" (completion popup, then the refresh;
// 1300 the limit-time-over popup); the VIP package the tab's VIP purchase, or on a trial the
// duplicate notice leading to the VIP confirmation; anything else the store purchase of the package's product (1300: the
// limit-time-over popup; a success: the refresh). `runner` runs the requests.
void BuyShopPackage(engine::MonoBehaviour* runner, const std::shared_ptr<ShopProductScrollViewCellData>& data,
                    const ShopPackagePurchaseActions& actions);

// The sale of an item is over: a small popup whose destruction runs `destroyed`.
void OpenShopLimitTimeOverPopup(std::function<void()> destroyed);

// A VIP trial is running: a small popup whose "Decision" runs `action`.
void OpenVipDuplicatePopup(std::function<void()> action);

// Registers "ShopPurchaseByStoneConfirmPopup".
void RegisterShopPackagePurchaseTemplates();

}  // namespace Ludra
