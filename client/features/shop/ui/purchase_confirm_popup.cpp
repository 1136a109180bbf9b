/*
 * Shows one shop product and asks for OK. Initialize binds the shared product data to the widgets
 * and hooks up both buttons, Update lines up the price and the stone icon from the laid-out width,
 * and OK passes the same data to the listener before closing. The listener is set separately from
 * Initialize, and OnFinalize drops it. The registered template builds the widget tree that these
 * methods fill.
 */
#include "client/features/shop/ui/purchase_confirm_popup.h"

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/user/data_manager.h"
#include "client/features/shop/ui/common_shop_screen.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

// Points the widget references at the clone's own children. A widget field missing from this list
// would go on referring to the template's widget.
void PurchaseConfirmPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_okButton);
  map.Remap(_settlementButton);
  map.Remap(_packImage);
  map.Remap(_stoneImage);
  map.Remap(_productName);
  map.Remap(_price);
  map.Remap(_description);
}

// Null data is stored and ends the call early: labels and button handlers stay as they were, and
// Update does nothing either.
void PurchaseConfirmPopup::Initialize(std::shared_ptr<ShopProductScrollViewCellData> data) {
  _productData = std::move(data);
  if (!_productData) return;
  // The description row may be null; the image is then left alone and the detail text becomes
  // empty.
  const auto& description = _productData->DescriptionMst;
  if (_packImage && description) _packImage->LoadAsset(ResourcePathUtility::GetShopPackPath(description->image_name));
  if (_productName) _productName->SetText(_productData->ProductName);
  const bool stone = _productData->IsMoneyTypeStone();
  if (_stoneImage) _stoneImage->gameObject()->SetActive(stone);
  if (_price) {
    auto p = _price->rectTransform()->anchoredPosition();
    // Only x is reset; Update sets the final x once the new text has a width.
    _price->rectTransform()->SetAnchoredPosition({0, p.y});
    if (stone) {
      const std::string text = Zel::Common::StringUtility::Get3digitSeparatorString(_productData->Price);
      // Holding exactly the price is enough: at 1,500, a holder of 1,499 sees red and one of 1,500
      // does not. Only the text changes, not the OK button.
      const bool short_ = PlayerManager::PlayerModel().Stone() < _productData->Price;
      _price->SetText(short_ ? Zel::Common::StringUtility::GetRedColorString(text) : text);
    } else {
      _price->SetText(Localization::Price(_productData->Price));
    }
  }
  SetProductDescription(description ? description->description_detail : std::string());
  if (_okButton) {
    // Clearing first keeps a repeated Initialize from stacking handlers, so one tap makes one
    // call.
    _okButton->onClick.RemoveAllListeners();
    _okButton->AddClickListener(this, &PurchaseConfirmPopup::OnOkButtonClicked);
  }
  if (_settlementButton) {
    _settlementButton->onClick.RemoveAllListeners();
    _settlementButton->AddClickListener(this, &PurchaseConfirmPopup::OnSettlementButtonClicked);
  }
}

void PurchaseConfirmPopup::SetProductDescription(const std::string& text) {
  if (_description) _description->SetText(Zel::Common::StringUtility::ConvertNewLine(text));
}

void PurchaseConfirmPopup::OnOkButtonClicked() {
  // Called ahead of Close, while the listener is still set, since OnFinalize empties it.
  if (_onOkButtonClickedListener) _onOkButtonClickedListener(_productData);
  Close();
}

void PurchaseConfirmPopup::OnSettlementButtonClicked() { CommonShopScreenPresenter::OpenFundSettlementPage(); }

void PurchaseConfirmPopup::Update() {
  if (!_productData || !_price) return;
  const float w = _price->rectTransform()->rect().width;
  const float y = _price->rectTransform()->anchoredPosition().y;
  // With centred pivots, a price 100 wide sits at x -50 and spans -100 to 0. A 40 wide icon then
  // goes to -100 - 4 - 20 = -124 and ends at -104, leaving the gap of 4.
  _price->rectTransform()->SetAnchoredPosition({-w / 2, y});
  if (_productData->IsMoneyTypeStone() && _stoneImage) {
    const float s = _stoneImage->rectTransform()->rect().width;
    const float sy = _stoneImage->rectTransform()->anchoredPosition().y;
    _stoneImage->rectTransform()->SetAnchoredPosition({-w - StoneImageAndTextSpace - s / 2, sy});
  }
}

void PurchaseConfirmPopup::OnFinalize() {
  // Frees whatever the callback captured from the opener.
  _onOkButtonClickedListener = nullptr;
  LudraPopupBase::OnFinalize();
}

void RegisterPurchaseConfirmPopupTemplate() {
  using namespace PopupLayout;
  engine::Templates::Register(PurchaseConfirmPopup::PrefabPath, [] {
    PurchaseConfirmPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<PurchaseConfirmPopup>(PurchaseConfirmPopup::PrefabPath, 700, true, p, inner);
    auto button = [&](const char* name, engine::Vector2 pos, engine::Vector2 size) {
      engine::GameObject* g = MakeRect(name, inner, pos, size);
      g->AddComponent<engine::Image>();
      return g->AddComponent<LudraColorTintButton>();
    };
    p->_packImage = MakeRect("PackImage", inner, {0, 170}, {400, 160})->AddComponent<LudraImageCustom>();
    p->_productName = MakeText("ProductName", inner, {0, 60}, {500, 50});
    // Zero width puts the parent's centre and edges at the same x, the origin Update aligns to.
    engine::GameObject* priceRoot = MakeRect("PriceRoot", inner, {0, 0}, {0, 50});
    p->_stoneImage = MakeRect("StoneImage", priceRoot->transform(), {0, 0}, {40, 40})->AddComponent<engine::Image>();
    p->_price = MakeText("Price", priceRoot->transform(), {0, 0}, {200, 50});
    p->_description = MakeText("Description", inner, {0, -90}, {500, 120});
    p->_settlementButton = button("SettlementButton", {-150, -220}, {200, 60});
    p->_okButton = button("OkButton", {150, -220}, {237.4f, 60});
    return root;
  });
}

}  // namespace Ludra
