/*
 * Sets up one confirmation popup for three uses: using a recovery item, a purchase at a price, and
 * a purchase with gold. Each Initialize method replaces the icon, shows its own group of widgets
 * and sets the button's sprite and label; the title and description are set separately. A tap on
 * OK only runs the stored success event, so nothing here closes the popup. Widgets that are not
 * assigned are skipped.
 */
#include "client/screens/common/popups/item_common_confirm_popup.h"

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/item.records.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/net/messages/shared.records.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {
void SetTextSafe(const engine::Ref<LudraTextMeshProText>& t, const std::string& text) {
  if (t) t->SetText(text);
}
std::string Digits(int64_t v) { return Zel::Common::StringUtility::Get3digitSeparatorString(v); }
}  // namespace

// The listener holds a plain `this`, so OnFinalize has to remove it through the stored token. The
// event is looked up at the click, so it may be set after this runs.
void ItemCommonConfirmPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  if (okButton)
    okToken_ = okButton->AddClickListener([this] {
      if (successEvent_) successEvent_();
    });
}

void ItemCommonConfirmPopup::OnFinalize() {
  if (okButton) okButton->RemoveClickListener(okToken_);
  LudraPopupBase::OnFinalize();
}

// Hides the other two groups as well, so a popup initialized again for another use shows no
// leftovers.
void ItemCommonConfirmPopup::ShowGroup(ConfirmType type) {
  confirmType = type;
  if (useGroup) useGroup->SetActive(type == ConfirmType::UseItem);
  if (purchaseGroup) purchaseGroup->SetActive(type == ConfirmType::Purchase);
  if (goldPurchaseGroup) goldPurchaseGroup->SetActive(type == ConfirmType::GoldPurchase);
}

// The former icon goes first, so repeated calls do not stack icons. When the loader or the root is
// missing, the popup is left without an icon.
void ItemCommonConfirmPopup::CreateIcon(int32_t itemType, int32_t itemId, int32_t count) {
  if (icon_) engine::Object::Destroy(icon_->gameObject());
  icon_.Reset(nullptr);
  if (!itemIconLoaderSO || !iconRoot) return;
  icon_.Reset(itemIconLoaderSO->CreateIcon(iconRoot.get(), ItemIconData(itemType, itemId, count), false));
  if (itemType == static_cast<int32_t>(ItemType::Stamina))
    if (auto* counted = dynamic_cast<CountIconBase*>(icon_.get())) counted->SetCountActivity(false);
}

void ItemCommonConfirmPopup::SetButton(const char* sprite, const char* textKey) {
  if (buttonImage) buttonImage->SetSpriteName(sprite);
  SetTextSafe(buttonText, Localization::Get(textKey));
}

void ItemCommonConfirmPopup::InitializeUseRecoveryItem(int32_t itemType, int32_t itemId, int64_t nowValue, int64_t nextValue) {
  CreateIcon(itemType, itemId, 0);
  ShowGroup(ConfirmType::UseItem);
  // An id without a row in the stamina table falls back to the stamina label, because `ap` is then
  // false.
  auto row = master_lookup::One<MasterStaminaItem>("stamina_item_id", itemId);
  const bool ap = row && row->IsApRecoveryItem();
  std::string label = Localization::Get(ap ? "AttackPointTitle" : "StaminaTitle");
  SetTextSafe(haveUseText, Localization::Format("UseCount", label, Digits(nowValue), Digits(nextValue)));
  SetButton(PositiveButtonSprite, "SimplePopupTextBtn_Yes");
}

void ItemCommonConfirmPopup::InitializePurchaseItem(int32_t itemType, int32_t itemId, int64_t price) {
  CreateIcon(itemType, itemId, 1);
  ShowGroup(ConfirmType::Purchase);
  SetTextSafe(priceText, Localization::Price(price));
  SetButton(PurchaseButtonSprite, "ShopPurchaseText");
}

// Shows no icon: an earlier one is removed and none is created, so the item id is not needed.
void ItemCommonConfirmPopup::InitializeGoldPurchaseItem(int32_t /*itemId*/, int64_t haveCount, int64_t price) {
  if (icon_) engine::Object::Destroy(icon_->gameObject());
  icon_.Reset(nullptr);
  ShowGroup(ConfirmType::GoldPurchase);
  SetTextSafe(goldPriceText, Digits(price));
  SetTextSafe(haveText, Digits(haveCount));
  SetButton(PurchaseButtonSprite, "ShopPurchaseText");
}

void ItemCommonConfirmPopup::SetTitle(const std::string& text) { SetTextSafe(titleText, text); }
void ItemCommonConfirmPopup::SetDescription(const std::string& text) { SetTextSafe(description, text); }

}  // namespace Ludra
