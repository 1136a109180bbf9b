/*
 * Fills the shop's two kinds of product cell from their data and builds their object trees. The
 * create functions put a presenter and a view on one root, link them through `_view` and assign
 * the view's child references, which `SetupData` then writes to. `SetupData` reads the player's
 * balance and VIP state once, so a later change shows only after another call; the stone price
 * alone is repositioned afterwards, by `Update`. Presses run the other way, through listeners that
 * replace the earlier ones. A cell can be set up repeatedly with different data, so several steps
 * clear what the previous data left.
 */
#include "client/features/shop/ui/product_cells.h"

#include <algorithm>
#include <vector>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/config.records.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/item_models.h"
#include "client/data/user/player_data_accessor.h"
#include "client/features/shop/rules/shop_rules.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/screens/common/popups/scroll_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace Ludra {

namespace {

// A null reference is skipped here and in the two helpers below, so a view with some parts
// unassigned can still be filled.
void ProductCellShow(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void ProductCellSetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// Replaces every listener of a cell's button with `action`.
void ProductCellReplaceClick(const engine::Ref<LudraColorTintButton>& button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  // An empty `action` leaves the button with no listener at all, since the old ones are already
  // gone.
  if (action) button->AddClickListener(std::move(action));
}

}  // namespace

// The flags are read from the member because `lineup` has been moved from by then. A sale outranks
// both marks: an entry with Purchased 1 and Recommended 1 gives `IsSoldOut` true and `IsRecommend`
// false. This is worked out once; changing `IsSoldOut` later does not touch the other two flags.
DailyShopProductCellData::DailyShopProductCellData(MerchantLineupInfo lineup, Action buttonEvent)
    : MerchantLineupInfoData(std::move(lineup)), ButtonEvent(std::move(buttonEvent)) {
  IsSoldOut = MerchantLineupInfoData.Purchased == 1;
  IsRecommend = !IsSoldOut && MerchantLineupInfoData.Recommended == 1;
  IsVipOnly = !IsSoldOut && MerchantLineupInfoData.VipOnly == 1;
}

// The write-back is not a plain round trip. An entry that arrived as purchased and recommended had
// its recommend flag dropped by the constructor, so its Recommended goes from 1 to 0 here.
void DailyShopProductCellData::UpdateBoughtMerchantLineupInfo() {
  MerchantLineupInfoData.Purchased = IsSoldOut ? 1 : 0;
  MerchantLineupInfoData.Recommended = IsRecommend ? 1 : 0;
  MerchantLineupInfoData.VipOnly = IsVipOnly ? 1 : 0;
}

void DailyShopProductCellData::OnButtonEvent() {
  // `shared_from_this` needs the object to be owned by a `shared_ptr` and throws otherwise.
  // Without an action it is never reached, so an object on the stack is fine as long as it has
  // none.
  if (ButtonEvent) ButtonEvent(shared_from_this());
}

std::string MerchantLineupDescriptionRepository::GetDescription(int32_t descriptionId) {
  auto row = master_lookup::One<MasterMerchantLineupDescription>("merchant_lineup_description_id", descriptionId);
  return row ? row->description : std::string();
}

// The feature hook may be unset, so it is tested before it is called, and it is called only for a
// player who has passed the VIP or trial test.
bool ShopIsEitherVip() {
  const auto& open = PlayerDataAccessorHooks::VipFeatureOpen();
  const PlayerDataAccessor& player = PlayerManager::PlayerModel();
  return (player.IsVip() || player.IsVipTrial()) && open && open();
}

// ---- the shop package cell ----

void ProductShopCellView::RemapReferences(const engine::CloneMap& map) {
  for (auto* r : {&_backgroundImage, &_packImage}) map.Remap(*r);
  map.Remap(_stoneImage);
  for (auto* r : {&_packNameText, &_packPriceText, &_descriptionText, &_limitTimeText, &_limitedBuyCount, &_vipNextPurchaseLimit,
                  &_availableDays})
    map.Remap(*r);
  for (auto* r : {&_limitTimeFrame, &_limitedBuyCountBatch, &_limitedEditionBatch, &_soldOutMask, &_vipPurchaseNotMask})
    map.Remap(*r);
  map.Remap(_okButton);
  map.Remap(_infoButton);
}

void ProductShopCellView::SetupData(const std::shared_ptr<ShopProductScrollViewCellDataBase>& data) {
  // Stored before the null test on purpose of order: null data clears the stored pointer, which
  // also stops `Update`, while the picture and texts stay as they were.
  _shopProductData = data;
  if (!data) return;
  auto* shop = dynamic_cast<ShopProductScrollViewCellData*>(data.get());
  // Data of another type derived from the base fails the cast and is treated as priced in money,
  // with no VIP state and no available days.
  const bool stone = shop && shop->IsMoneyTypeStone();
  if (_packImage) {
    // An explicit image path wins over the image named by the description row.
    if (!data->ImagePath.empty())
      _packImage->LoadAsset(data->ImagePath);
    else if (data->DescriptionMst)
      _packImage->LoadAsset(ResourcePathUtility::GetShopPackPath(data->DescriptionMst->image_name));
  }
  ProductCellSetText(_packNameText, data->ProductName);
  if (_stoneImage) _stoneImage->gameObject()->SetActive(stone);
  if (_packPriceText) {
    // `Update` moves a stone price sideways, for example to x = 22.5. Going back to x = 0 keeps
    // that shift from staying on a reused cell that now shows a money price, which `Update` leaves
    // alone.
    const float y = _packPriceText->rectTransform()->anchoredPosition().y;
    _packPriceText->rectTransform()->SetAnchoredPosition({0, y});
    if (stone) {
      const std::string text = Zel::Common::StringUtility::Get3digitSeparatorString(data->Price);
      // A shortage changes the colour and nothing else: with 100 stones a price of 1200 shows as a
      // red "1,200" and the button stays enabled. A balance equal to the price is not short.
      const bool short_ = PlayerManager::PlayerModel().Stone() < data->Price;
      _packPriceText->SetText(short_ ? Zel::Common::StringUtility::GetRedColorString(text) : text);
    } else {
      _packPriceText->SetText(Localization::PriceOneliner(data->Price));
    }
  }
  // The name is kept even when there is no background image, so `BackgroundSpriteName` always
  // reflects the last data shown.
  _backgroundSpriteName = SpriteNameUtility::GetListShopFrame(stone);
  if (_backgroundImage) _backgroundImage->SetSprite(_backgroundImage->SpriteContainer(), _backgroundSpriteName);
  ProductCellSetText(_descriptionText, data->DescriptionMst
                                           ? Zel::Common::StringUtility::ConvertNewLine(data->DescriptionMst->description)
                                           : std::string());
  ProductCellShow(_limitTimeFrame, !data->LimitTime.empty());
  ProductCellSetText(_limitTimeText, data->LimitTime);
  ProductCellShow(_limitedEditionBatch, data->IsFirstLimited);
  ProductCellShow(_soldOutMask, data->IsSoldOut);
  const bool runningVip = shop && shop->IsVip;
  ProductCellShow(_vipPurchaseNotMask, runningVip);
  const auto& player = DataManager::PlayerData();
  // Without player data or assigned VIP info the limit falls back to 0. The text is written
  // whether or not the mask holding it is shown, so it needs a value in each case.
  const int32_t vipLimit = player && player->VipInfo.IsAssigned() ? player->VipInfo.LimitTime : 0;
  ProductCellSetText(_vipNextPurchaseLimit,
                     Localization::Format(kVipNextPurchaseKey, ServerTimeUtility::GetRemainingTimeText(vipLimit)));
  // The first-time mark takes the place of the count. A pack limited to 5 with 2 left shows "2"
  // through the count format, one limited to a single purchase shows the first-time mark, and a
  // count of 0 shows neither.
  const bool buyCount = data->LimitBuyCount != 0 && !data->IsFirstLimited;
  ProductCellShow(_limitedBuyCountBatch, buyCount);
  if (buyCount) ProductCellSetText(_limitedBuyCount, Localization::Format(kLimitBuyCountKey, data->LimitBuyCount));
  // A running VIP blocks the purchase just as a sold-out pack does. The balance plays no part
  // here.
  const bool enabled = !data->IsSoldOut && !runningVip;
  if (_okButton) _okButton->SetInteractable(enabled);
  if (_availableDays) {
    // The days are shown for VIP products that can be bought now, so they never appear together
    // with the sold-out or running-VIP mask. The text is left untouched while hidden.
    const bool shown = enabled && shop && shop->IsVipData;
    _availableDays->gameObject()->SetActive(shown);
    if (shown) _availableDays->SetText(Localization::Format(kAvailableDaysKey, data->AvailableDays));
  }
}

void ProductShopCellView::SetButtonEvent(std::function<void()> action) { ProductCellReplaceClick(_okButton, std::move(action)); }

void ProductShopCellView::SetInfoButtonEvent(std::function<void()> action) {
  ProductCellReplaceClick(_infoButton, std::move(action));
}

void ProductShopCellView::EnableInfoButton(bool enable) {
  if (_infoButton) _infoButton->gameObject()->SetActive(enable);
}

void ProductShopCellView::Update() {
  auto* shop = dynamic_cast<ShopProductScrollViewCellData*>(_shopProductData.get());
  if (!shop || !shop->IsMoneyTypeStone() || !_packPriceText || !_stoneImage) return;
  const float w = _packPriceText->rectTransform()->rect().width;
  const float s = _stoneImage->rectTransform()->rect().width;
  // Treats each x as the centre of its element. The pair is w + s + space wide, so its left edge
  // lies at minus half of that and the icon's centre half an icon further right. With w = 160 and
  // s = 40 the pair runs from -102.5 to 102.5. Widths are read anew on each call, so a changed
  // price width is followed.
  const float iconX = s / 2 - (w + s + StoneImageAndTextSpace) / 2;
  _stoneImage->rectTransform()->SetAnchoredPosition({iconX, _stoneImage->rectTransform()->anchoredPosition().y});
  _packPriceText->rectTransform()->SetAnchoredPosition(
      {w / 2 + s / 2 + StoneImageAndTextSpace + iconX, _packPriceText->rectTransform()->anchoredPosition().y});
}

namespace {

// The description row of a package; none when the package or its row is missing (the repository
// hands out an empty row then, which has no detail text to show).
std::shared_ptr<const MasterShopPackageDescription> ProductCellDescriptionRow(int32_t packageId) {
  auto package = ShopMasterRepository::GetMasterShopPackage(packageId);
  if (!package) return nullptr;
  return master_lookup::One<MasterShopPackageDescription>("shop_package_description_id", package->shop_package_description_id);
}

}  // namespace

bool ProductShopCellPresenter::IsEnableInfoButton() {
  const auto& data = Model() ? Model()->ProductData.Value() : nullptr;
  // A package without a description row has no detail text; a row's empty text still counts.
  const bool enable = data && ProductCellDescriptionRow(data->PackageId) != nullptr;
  if (_view) _view->EnableInfoButton(enable);
  return enable;
}

// The base class binds its events first. The info listener is set only when the button is shown;
// for a package without a description row the button is hidden, so a listener left from earlier
// data cannot be pressed.
void ProductShopCellPresenter::SetEvent() {
  ProductCellPresenterOf::SetEvent();
  engine::Ref<ProductShopCellPresenter> self = this;
  if (IsEnableInfoButton() && _view)
    _view->SetInfoButtonEvent([self] {
      // The press comes later than the binding, so the presenter is tested again. `OpenInfo` looks
      // the package up at that moment and therefore follows the model's current data, not the data
      // present when the listener was set.
      if (self) self->OpenInfo();
    });
}

void ProductShopCellPresenter::OpenInfo() {
  const auto& data = Model() ? Model()->ProductData.Value() : nullptr;
  if (!data) return;
  auto package = ShopMasterRepository::GetMasterShopPackage(data->PackageId);
  // The row is looked up again rather than carried over from `IsEnableInfoButton`, and a missing
  // one ends the call before any popup is created.
  auto description = ProductCellDescriptionRow(data->PackageId);
  if (!description) return;
  auto* popup = LudraPopupManager::CreateOncePopup<Popups::LudraScrollCustomPopup>(
      Popups::LudraScrollCustomPopup::PrefabPath, [package, description](Popups::LudraScrollCustomPopup* p) {
        p->SetName(package ? package->name : std::string());
        p->SetDescription(description->DescriptionConvertedNewLine());
        p->SetTitleText(Localization::Get(kInfoTitleKey));
        p->SetText(description->DescriptionDetailConvertedNewLine());
        p->SetDepthPriority(DepthPriority::Front);
      });
  if (!popup) {
    engine::Debug::LogError("product cell: no " + std::string(Popups::LudraScrollCustomPopup::PrefabPath));
    return;
  }
  popup->Open();
}

// ---- the daily-shop cell ----

void DailyProductShopCellView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_itemIconRoot);
  map.Remap(_itemIcon);
  map.Remap(_rtProductNameRange);
  for (auto* r : {&_productNameText, &_priceText, &_description}) map.Remap(*r);
  for (auto* r : {&_recommendObj, &_vipOnlyObj, &_vipDiscountObj, &_soldOutObj, &_vipOnlyMaskObj}) map.Remap(*r);
  map.Remap(_okButton);
  map.Remap(_createIconBase);
}

void DailyProductShopCellView::SetupData(const std::shared_ptr<DailyShopProductCellData>& data) {
  if (!data) return;
  const MerchantLineupInfo& lineup = data->MerchantLineupInfoData;
  // A lineup without an item list counts as one with an empty list.
  const std::vector<ItemInfo> items = lineup.ItemList.value_or(std::vector<ItemInfo>{});
  if (items.empty()) {
    engine::Debug::LogError("daily shop cell: pack " + std::to_string(lineup.PackId) + " has no items");
    // Returns before anything on screen is changed, so a reused cell keeps its previous name,
    // price and marks.
    return;
  }
  if (_itemIcon) _itemIcon->gameObject()->SetActive(items.size() > 1);
  // The icon is created anew at each set-up, so the old one is destroyed first or icons would pile
  // up under the root. The reference is cleared at once because the branches below do not always
  // make a new one.
  if (_createIconBase) {
    engine::Object::Destroy(_createIconBase->gameObject());
    _createIconBase = nullptr;
  }
  if (items.size() == 1) {
    const ItemInfo& item = items[0];
    ProductCellSetText(_productNameText, ItemInfoUtility::GetItemName(item.ItemType, item.ItemId));
    if (_itemIconLoaderSO && _itemIconRoot) {
      // The icon shows the entry's count.
      const ItemIconData icon(RewardInfoModel(item.ItemType, item.ItemId, item.Count), false);
      _createIconBase = _itemIconLoaderSO->CreateIcon(_itemIconRoot.get(), icon, false);
    }
  } else {
    ProductCellSetText(_productNameText, std::string());
    if (_itemIcon) _itemIcon->LoadAsset(ResourcePathUtility::GetDailyShopPackPath(lineup.PackId));
  }
  // The price and the marks are decided together from one VIP test. With prices 500 and 400 a VIP
  // sees 400 and the discount mark; with a VIP price of 0 the VIP sees 500 and no discount.
  const DailyCellMarks marks = ComputeDailyCellMarks(ShopIsEitherVip(), data->IsVipOnly, lineup.Price, lineup.VipPrice);
  SetPriceText(marks.price);
  ProductCellShow(_recommendObj, data->IsRecommend);
  ProductCellShow(_soldOutObj, data->IsSoldOut);
  ProductCellShow(_vipOnlyObj, data->IsVipOnly);
  ProductCellShow(_vipOnlyMaskObj, marks.vipOnlyMask);
  if (_okButton) _okButton->SetInteractable(marks.buttonInteractable);
  ProductCellShow(_vipDiscountObj, marks.vipDiscount);
  if (marks.vipDiscount && _productNameText) _productNameText->transform()->SetLocalPosition(VipDiscountProductNamePosition);
  ProductCellSetText(_description, Zel::Common::StringUtility::ConvertNewLine(
                                       MerchantLineupDescriptionRepository::GetDescription(lineup.DescriptionId)));
  // Started last, once the name is in place, because the fitting measures the name's text.
  StartCoroutine(FontJustSizeEnumerator());
}

void DailyProductShopCellView::SetButtonEvent(std::function<void()> action) {
  ProductCellReplaceClick(_okButton, std::move(action));
}

void DailyProductShopCellView::SetPriceText(int32_t price) {
  const std::string text = Zel::Common::StringUtility::Get3digitSeparatorString(price);
  // Compares with the price actually shown, so a VIP holding 450 is not short for an entry at 500
  // with a VIP price of 400. Money equal to the price is enough.
  const bool short_ = PlayerManager::PlayerModel().Money() < price;
  ProductCellSetText(_priceText, short_ ? Localization::Format(kPriceShortageKey, text) : text);
}

// The references are tested after the wait, not before it. The loop itself does not yield, so the
// name goes straight from its old size to the final one within a single step; from size 30 that is
// at most 20 rounds. It only lowers the size and never raises it.
engine::Steps DailyProductShopCellView::FontJustSizeEnumerator() {
  co_yield nullptr;
  if (!_productNameText || !_rtProductNameRange) co_return;
  const float range = _rtProductNameRange->rect().width;
  while (_productNameText->fontSize() > MinimumNameFontSize && _productNameText->preferredWidth() > range)
    _productNameText->SetFontSize(_productNameText->fontSize() - 1);
}

// ---- the cells' layouts ----

ProductShopCellPresenter* CreateProductShopCell(engine::Transform* parent) {
  using namespace PopupLayout;
  engine::GameObject* root = MakeRect("ProductShopCell", parent, {}, {560, 300});
  auto* presenter = root->AddComponent<ProductShopCellPresenter>();
  auto* v = root->AddComponent<ProductShopCellView>();
  presenter->_view = v;
  v->_backgroundImage = root->AddComponent<LudraImageCustom>();
  v->_packImage = MakeRect("PackImage", root->transform(), {0, 60}, {500, 160})->AddComponent<LudraImageCustom>();
  v->_packNameText = MakeText("PackName", root->transform(), {0, -40}, {500, 40});
  v->_descriptionText = MakeText("Description", root->transform(), {0, -80}, {500, 40});
  // The price root has no width, so the icon and the price are placed around a single centre line,
  // which is what the arithmetic in `Update` counts from.
  engine::GameObject* price = MakeRect("PriceRoot", root->transform(), {0, -125}, {0, 40});
  v->_stoneImage = MakeRect("StoneImage", price->transform(), {}, {40, 40})->AddComponent<engine::Image>();
  v->_packPriceText = MakeText("Price", price->transform(), {}, {160, 40});
  v->_limitTimeFrame = MakeRect("LimitTimeFrame", root->transform(), {0, 130}, {300, 30});
  // Texts that belong to a frame, badge or mask are its children, so hiding the parent hides them
  // too and `SetupData` toggles just the parent.
  v->_limitTimeText = MakeText("LimitTime", v->_limitTimeFrame->transform(), {}, {300, 30});
  v->_limitedEditionBatch = MakeRect("LimitedEdition", root->transform(), {-230, 130}, {80, 30});
  v->_limitedBuyCountBatch = MakeRect("LimitedBuyCountBatch", root->transform(), {230, 130}, {80, 30});
  v->_limitedBuyCount = MakeText("LimitedBuyCount", v->_limitedBuyCountBatch->transform(), {}, {80, 30});
  v->_soldOutMask = MakeRect("SoldOutMask", root->transform(), {}, {560, 300});
  v->_vipPurchaseNotMask = MakeRect("VipPurchaseNotMask", root->transform(), {}, {560, 300});
  v->_vipNextPurchaseLimit = MakeText("VipNextPurchaseLimit", v->_vipPurchaseNotMask->transform(), {}, {500, 40});
  v->_availableDays = MakeText("AvailableDays", root->transform(), {0, -160}, {300, 30});
  auto button = [&](const char* name, engine::Vector2 pos, engine::Vector2 size) {
    engine::GameObject* g = MakeRect(name, root->transform(), pos, size);
    g->AddComponent<engine::Image>();
    return g->AddComponent<LudraColorTintButton>();
  };
  // The buy button covers the whole cell. The info button lies inside that area, from x = 210 to
  // 270, and is created after it so that it comes later among the siblings.
  v->_okButton = button("OkButton", {}, {560, 300});
  v->_infoButton = button("InfoButton", {240, 60}, {60, 60});
  return presenter;
}

DailyProductShopCellPresenter* CreateDailyProductShopCell(engine::Transform* parent) {
  using namespace PopupLayout;
  engine::GameObject* root = MakeRect("DailyProductShopCell", parent, {}, {300, 360});
  auto* presenter = root->AddComponent<DailyProductShopCellPresenter>();
  auto* v = root->AddComponent<DailyProductShopCellView>();
  // `_itemIconLoaderSO` is not assigned here. Until the owner sets it, an entry with one item
  // shows its name but no icon.
  presenter->_view = v;
  v->_itemIconRoot = MakeRect("ItemIconRoot", root->transform(), {0, 60}, {150, 150})->transform();
  v->_itemIcon = MakeRect("PackImage", root->transform(), {0, 60}, {200, 150})->AddComponent<LudraImageCustom>();
  // This width of 260 is the limit that `FontJustSizeEnumerator` fits the name to; the name is its
  // child and starts with the same size.
  v->_rtProductNameRange =
      MakeRect("ProductNameRange", root->transform(), {0, -40}, {260, 40})->GetComponent<engine::RectTransform>();
  v->_productNameText = MakeText("ProductName", v->_rtProductNameRange->transform(), {}, {260, 40});
  v->_priceText = MakeText("Price", root->transform(), {0, -140}, {200, 40});
  v->_description = MakeText("Description", root->transform(), {0, -90}, {260, 40});
  v->_recommendObj = MakeRect("Recommend", root->transform(), {-110, 160}, {80, 30});
  v->_vipOnlyObj = MakeRect("VipOnly", root->transform(), {110, 160}, {80, 30});
  v->_vipDiscountObj = MakeRect("VipDiscount", root->transform(), {0, 10}, {100, 30});
  v->_soldOutObj = MakeRect("SoldOut", root->transform(), {}, {300, 360});
  v->_vipOnlyMaskObj = MakeRect("VipOnlyMask", root->transform(), {}, {300, 360});
  engine::GameObject* ok = MakeRect("OkButton", root->transform(), {}, {300, 360});
  ok->AddComponent<engine::Image>();
  v->_okButton = ok->AddComponent<LudraColorTintButton>();
  return presenter;
}

}  // namespace Ludra
