/*
 * Turns stamina items into cell data and builds, fills and replaces the cells that show them.
 * `StaminaShopCellList::Show` creates one cell per data entry and initialises its presenter, which
 * passes the data to `ProductCellView::SetupData` and wires the button. A tap goes from the button
 * through the presenter to the data's `OnButtonEvent`, which reads `ButtonEvent` at that moment,
 * so the handler may be set after the cell is built. The presenter's model keeps the data alive,
 * while the button's listener holds it only weakly.
 */
#include "client/screens/common/items/stamina_shop_cell_data.h"

#include <cstdlib>

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"

namespace Ludra {

// `master` may be null. It is moved into `_master`, so the body must read the member and not the
// parameter.
StaminaShopScrollViewCellData::StaminaShopScrollViewCellData(const ShopStaminaItemInfo& info,
                                                             std::shared_ptr<const MasterStaminaItem> master)
    : StaminaItemId(info.StaminaItemId), LimitTimeUnix(info.LimitTime), _info(info), _master(std::move(master)),
      ProductName(info.Name.value_or("")), HaveCount(info.Count) {
  // A limit time below 1 leaves the text empty, which is what makes `SetupData` hide the limit
  // frame.
  if (info.LimitTime >= 1) LimitText = Localization::Get("RemainText") + ItemInfoUtility::GetLimitTimeText(info.LimitTime);
  if (_master && _master->limit_time_type == kDatedLimitTimeType) {
    IsLimitedTimeItem = true;
    // The master's date replaces the server's limit time here, but `LimitText` above keeps the
    // time left by the server's. Text without leading digits reads as 0.
    LimitTimeUnix = std::atoi(_master->limit_date.c_str());
  }
  StaminaItemModel model(info.StaminaItemId);
  RecoveryType = model.RecoverType();
  RecoveryCount = model.RecoverCount();
}

bool StaminaShopScrollViewCellData::IsMaxRecovery() const {
  // Both parts are needed: a fixed recovery of 100 points is not a full recovery.
  return RecoveryType == static_cast<int32_t>(Ludra::StaminaRecoverType::Ratio) && RecoveryCount == 100;
}

int32_t RecoveryAmount(int32_t recoveryType, int32_t recoveryCount, int32_t staminaMax) {
  if (recoveryType != static_cast<int32_t>(Ludra::StaminaRecoverType::Ratio)) return recoveryCount;
  // 50 percent of a maximum of 145 is 72.5 and gives 72. Keep the order and the float type:
  // another rounding just below a whole number would lose a point in the truncation.
  float amount = static_cast<float>(recoveryCount) / 100.0f * static_cast<float>(staminaMax);
  return static_cast<int32_t>(amount);
}

namespace {

void StaminaShopCellShow(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Switches the text's parent, not the text itself, so the text needs a root of its own: directly
// under the cell it would switch the whole cell.
void StaminaShopCellShowParent(const engine::Ref<engine::Text>& text, bool shown) {
  if (text && text->transform()->parent()) text->transform()->parent()->gameObject()->SetActive(shown);
}

void StaminaShopCellSetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

// Points a cloned view at its own children. A reference added to the view must be added here too,
// or the clone would go on changing the original's object.
void ProductCellView::RemapReferences(const engine::CloneMap& map) {
  for (auto* r : {&_productNameText, &_productDescriptionText, &_priceText, &_priceIconText, &_haveText, &_buttonText,
                  &_limitedCountText, &_limitedTimeText, &_limitedTimeUseText})
    map.Remap(*r);
  map.Remap(_okButton);
  map.Remap(_buttonImage);
  for (auto* r : {&_firstLimited, &_limitedCount, &_limitTimeFrame}) map.Remap(*r);
  map.Remap(_iconRoot);
  map.Remap(_itemIcon);
}

std::string ProductCellView::RecoveryText(const StaminaShopScrollViewCellData& data, int32_t staminaMax) {
  if (data.IsMaxRecovery()) return Localization::Get(kFullRecoveryKey);
  return Localization::Format(kRecoveryFormatKey, RecoveryAmount(data.RecoveryType, data.RecoveryCount, staminaMax));
}

// Can run many times on one view, since the model notifies even for the data it already holds.
void ProductCellView::SetupData(const std::shared_ptr<StaminaShopScrollViewCellData>& data) {
  if (!data) return;
  // Every entry of the recovery lists is a stamina item: the count held shows, the plain price not.
  if (_priceText) _priceText->gameObject()->SetActive(false);
  if (_haveText) _haveText->gameObject()->SetActive(true);
  StaminaShopCellSetText(_productNameText, data->ProductName);
  StaminaShopCellShow(_firstLimited, false);
  StaminaShopCellShow(_limitedCount, false);
  StaminaShopCellShow(_limitTimeFrame, !data->LimitText.empty());
  StaminaShopCellSetText(_limitedTimeText, data->LimitText);

  // The old icon goes before a new one is made, or icons would pile up under `_iconRoot`. The
  // reference is cleared as well, because no new icon follows without a loader or a root.
  if (_itemIcon) engine::Object::Destroy(_itemIcon->gameObject());
  _itemIcon.Reset(nullptr);

  const std::string price = Zel::Common::StringUtility::Get3digitSeparatorString(data->Info().Price);
  if (data->IsRecoveryStone) {
    StaminaShopCellSetText(_productDescriptionText, "");
    StaminaShopCellShowParent(_priceText, true);
    StaminaShopCellShowParent(_priceIconText, false);
    StaminaShopCellSetText(_priceIconText, price);
    // Five or more give the use button, four or fewer the purchase button, which can be tapped
    // even at a count of 0.
    if (data->HaveCount > 4)
      ChangeButton(true);
    else
      ChangePurchaseButton();
  } else {
    StaminaShopCellSetText(_productDescriptionText, data->IsHiddenDescriptText
                                                        ? std::string()
                                                        : RecoveryText(*data, PlayerManager::PlayerModel().StaminaMax()));
    // None held but a package to buy: the price shows and the button stays tappable. Any package
    // id other than 0 counts, including -1.
    if (data->IsCanBuyState()) {
      StaminaShopCellShowParent(_priceText, false);
      StaminaShopCellShowParent(_priceIconText, true);
      StaminaShopCellSetText(_priceIconText, price);
      ChangeButton(true);
    } else {
      // With no package to buy, a count of 0 disables the button.
      ChangeButton(data->HaveCount != 0);
    }
  }
  StaminaShopCellSetText(
      _haveText, Localization::Format(kHaveCountKey, Zel::Common::StringUtility::Get3digitSeparatorString(data->HaveCount)));
  if (_limitedTimeUseText) {
    _limitedTimeUseText->gameObject()->SetActive(data->IsLimitedTimeItem);
    if (data->IsLimitedTimeItem) {
      _limitedTimeUseText->SetText(
          Localization::Format(kLimitedTimeUseKey, ItemInfoUtility::GetLimitedTimeText(data->LimitTimeUnix)));
      // Must come after the frame was set from `LimitText` above, which it overrides:
      // `CreateProductCell` puts the frame and the limited-use text at the same position, so both
      // would overlap.
      StaminaShopCellShow(_limitTimeFrame, false);
    }
  }

  if (_itemIconLoaderSO && _iconRoot) {
    // The stones icon needs both the package id -1 and the flag; it uses item id 0 and gets no
    // limit text.
    const bool stones = data->Info().ShopPackageId == -1 && data->IsStaminaRepairStone;
    ItemIconData icon(stones ? kFreeStoneItemType : kStaminaItemType, stones ? 0 : data->ItemId(), 0);
    _itemIcon.Reset(_itemIconLoaderSO->CreateIcon(_iconRoot.get(), icon, false));
    // The view shows the count in `_haveText`, so the icon's own is switched off.
    if (auto* counted = dynamic_cast<CountIconBase*>(_itemIcon.get())) counted->SetCountActivity(false);
    if (auto* item = dynamic_cast<ItemIcon*>(_itemIcon.get()); item && !stones) item->SetLimitTimeText(data->LimitText);
  }
}

// The old listeners go first, since each `Initialize` of the presenter calls this again and one
// tap would otherwise run several actions. An empty action leaves the button without a listener.
void ProductCellView::SetButtonEvent(std::function<void()> action) {
  if (!_okButton) return;
  _okButton->onClick.RemoveAllListeners();
  if (action) _okButton->AddClickListener(std::move(action));
}

void ProductCellView::ChangeButton(bool isPositive) {
  _buttonSpriteName = SpriteNameUtility::GetPositiveButtonSpriteName();
  StaminaShopCellSetText(_buttonText, Localization::Get(kUseLabelKey));
  if (_okButton) _okButton->SetInteractable(isPositive);
}

void ProductCellView::ChangePurchaseButton() {
  _buttonSpriteName = SpriteNameUtility::GetPurchaseButtonSpriteName();
  StaminaShopCellSetText(_buttonText, Localization::Get(kPurchaseLabelKey));
  if (_okButton) _okButton->SetInteractable(true);
}

// The returned cell is still empty: the caller must call `Initialize` on its presenter to fill it
// and wire the button.
ProductCellPresenter* CreateProductCell(engine::Transform* parent, engine::Vector2 position) {
  using namespace PopupLayout;
  engine::GameObject* root = MakeRect("ProductCell", parent, position, {260, 320});
  auto* presenter = root->AddComponent<ProductCellPresenter>();
  auto* v = root->AddComponent<ProductCellView>();
  // Must be set before `Initialize`, which copies this reference into its subscription.
  presenter->_view = v;
  engine::Transform* t = root->transform();
  v->_iconRoot = MakeRect("IconRoot", t, {0, 60}, {120, 120})->transform();
  v->_productNameText = MakeText("Name", t, {0, 140}, {240, 40});
  v->_productDescriptionText = MakeText("Description", t, {0, -20}, {240, 40});
  // The price text gets a root of its own for `StaminaShopCellShowParent` to switch.
  v->_priceText = MakeText("Price", MakeRect("PriceRoot", t, {0, -60}, {240, 40})->transform(), {}, {240, 40});
  // The price beside the stone icon shows only for an entry on sale or recovered with stones.
  engine::GameObject* priceIcon = MakeRect("PriceIconRoot", t, {0, -60}, {240, 40});
  v->_priceIconText = MakeText("PriceIcon", priceIcon->transform(), {}, {200, 40});
  priceIcon->SetActive(false);
  v->_haveText = MakeText("Count", t, {0, -100}, {240, 40});
  v->_firstLimited = MakeRect("FirstLimited", t, {-100, 150}, {60, 30});
  v->_limitedCount = MakeRect("LimitedCount", t, {100, 150}, {60, 30});
  v->_limitedCountText = MakeText("LimitedCountText", v->_limitedCount->transform(), {}, {60, 30});
  v->_limitTimeFrame = MakeRect("LimitTimeFrame", t, {0, 110}, {240, 30});
  v->_limitedTimeText = MakeText("LimitTime", v->_limitTimeFrame->transform(), {}, {240, 30});
  v->_limitedTimeUseText = MakeText("LimitedTimeUse", t, {0, 110}, {240, 30});
  // The button lies over the whole cell, last, so a tap anywhere on the cell reaches it.
  LudraButton* button = MakeButton("CellButton", t, {0, 0}, {260, 320});
  v->_okButton = button;
  v->_buttonImage = button->gameObject()->GetComponent<engine::Image>();
  v->_buttonText = MakeText("ButtonText", button->transform(), {0, -140}, {240, 30});
  return presenter;
}

// An empty list gets the default width too, as do four cells or more.
float StaminaShopCellList::Width(size_t n) {
  switch (n) {
    case 1: return OneCellWidth;
    case 2: return TwoCellWidth;
    case 3: return ThreeCellWidth;
    default: return DefaultWidth;
  }
}

// `buttons` is the only record of the cells built before, so the caller must pass the same vector
// each time, or the old cells stay. Without a `root` the old cells are still removed and the
// vector ends empty.
void StaminaShopCellList::Show(const std::vector<std::shared_ptr<StaminaShopScrollViewCellData>>& cells,
                               engine::RectTransform* list, engine::Transform* root,
                               std::vector<engine::Ref<LudraButton>>& buttons) {
  if (list) {
    auto size = list->sizeDelta();
    size.x = Width(cells.size());
    list->SetSizeDelta(size);
  }
  // A cell's button lies on its cell: the cell goes with it.
  for (auto& b : buttons)
    if (b && b->transform()->parent()) engine::Object::DestroyImmediate(b->transform()->parent()->gameObject());
  buttons.clear();
  if (!root) return;
  float x = 0;
  // Cells are 260 wide, so a step of 280 leaves a gap of 20: the third cell stands at x = 560.
  for (size_t i = 0; i < cells.size(); ++i, x += 280) {
    ProductCellPresenter* cell = CreateProductCell(root, {x, 0});
    cell->Initialize(cells[i]);
    // Added for every entry, even a null one, so `buttons[i]` belongs to `cells[i]`.
    buttons.emplace_back(cell->_view->_okButton.get());
  }
}

}  // namespace Ludra
