#pragma once
// The confirmation of one shop package bought with real money or stones: the package's image,
// name, price (red when the stones held fall short) and detail text, a link to the payment notice,
// and OK, which hands the package back to the opener.
#include <functional>
#include <memory>
#include <string>

#include "client/features/shop/ui/shop_product_cell_data.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/ui/text.h"

namespace Ludra {

class PurchaseConfirmPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "PurchaseConfirmPopup";
  static constexpr float StoneImageAndTextSpace = 4.0f;

  PurchaseConfirmPopup() = default;
  PurchaseConfirmPopup(const PurchaseConfirmPopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraColorTintButton> _okButton, _settlementButton;
  engine::Ref<LudraImageCustom> _packImage;
  engine::Ref<engine::Image> _stoneImage;
  engine::Ref<engine::Text> _productName, _price, _description;

  using LudraPopupBase::Initialize;
  void Initialize(std::shared_ptr<ShopProductScrollViewCellData> data);
  void SetProductDescription(const std::string& text);
  const std::shared_ptr<ShopProductScrollViewCellData>& ProductData() const { return _productData; }
  void SetOnOkButtonClickedListener(std::function<void(std::shared_ptr<ShopProductScrollViewCellData>)> listener) {
    _onOkButtonClickedListener = std::move(listener);
  }
  void OnOkButtonClicked();
  void OnSettlementButtonClicked();
  // Keeps price and stone icon ending at the origin as the price's width changes.
  void Update() override;

 protected:
  void OnFinalize() override;

 private:
  std::shared_ptr<ShopProductScrollViewCellData> _productData;
  std::function<void(std::shared_ptr<ShopProductScrollViewCellData>)> _onOkButtonClickedListener;
};

void RegisterPurchaseConfirmPopupTemplate();

}  // namespace Ludra
