/*
 * Fills in the confirmation shown before an item is spent and blocks it when the stock is short.
 * SetConsumptionItem compares the held count with the cost, writes the before and after values and
 * records a shortage; OnOpenPopupComplete then acts on that record and loads the icons.
 * SetConsumptionItem therefore has to run before the popup opens: without it the shortage flag
 * stays false and the icons are asked for with type 0 and id 0. The text setters write to the
 * widget and to `shown_`, from which the logged title and body are taken.
 */
#include "client/screens/common/popups/consumption_popup.h"

#include "client/core/log/localization.h"
#include "client/net/messages/shared.records.h"
#include "client/screens/common/items/item_info_utility.h"
#include "engine/game_object.h"

namespace Ludra::Popups {

namespace {
// The copy in `shown` is updated even when the widget is missing, so Shown() and the log do not
// depend on it.
void SetConsumptionTextSafe(const engine::Ref<LudraTextMeshProText>& t, const std::string& text, std::string* shown) {
  *shown = text;
  if (t) t->SetText(text);
}
// Changes the width only; the current height is read back and kept.
void SetWidth(engine::Component* c, float width) {
  if (!c) return;
  auto* rt = c->gameObject()->rectTransform();
  if (rt) rt->SetSizeDelta({width, rt->sizeDelta().y});
}
}  // namespace

// The copy constructor copies the references as they are, so each one has to be remapped here to
// point into the clone. A new Ref field must be added to this method as well.
void LudraConsumptionPopup::RemapReferences(const engine::CloneMap& map) {
  LudraSimplePopupBase::RemapReferences(map);
  for (auto* t : {&_titleText, &_text, &_okButtonText, &_attentionText, &_noButtontext, &_beforeLabelText, &_beforeValue,
                  &_afterLabelText, &_afterValue})
    map.Remap(*t);
  map.Remap(_beforeIcon);
  map.Remap(_afterIcon);
  map.Remap(_notEnoughCloseButton);
  map.Remap(_arrowObj);
  map.Remap(_afterValueTextRootObj);
}

void LudraConsumptionPopup::OnFinalize() {
  if (_notEnoughCloseButton) _notEnoughCloseButton->onClick.RemoveAllListeners();
  LudraSimplePopupBase::OnFinalize();
}

void LudraConsumptionPopup::SetTitleText(const std::string& text) { SetConsumptionTextSafe(_titleText, text, &shown_.Title); }
void LudraConsumptionPopup::SetText(const std::string& text) { SetConsumptionTextSafe(_text, text, &shown_.Body); }
void LudraConsumptionPopup::SetOkButtonText(const std::string& text) {
  SetConsumptionTextSafe(_okButtonText, text, &shown_.OkLabel);
}
void LudraConsumptionPopup::SetNoButtonText(const std::string& text) {
  SetConsumptionTextSafe(_noButtontext, text, &shown_.NoLabel);
}
void LudraConsumptionPopup::SetTextRectSizeOption(float vec_x, float vec_y) {
  if (_text) _text->gameObject()->rectTransform()->SetSizeDelta({vec_x, vec_y});
}
void LudraConsumptionPopup::SetOkButtonWidth(float width) { SetWidth(_okButton.get(), width); }
void LudraConsumptionPopup::SetNoButtonWidth(float width) { SetWidth(_noButton.get(), width); }

// Can be called again: each call replaces the values, the attention text and the shortage flag.
// With 10 and 25 stones held and a cost of 30 it shows 35 before and 5 after.
void LudraConsumptionPopup::SetConsumptionItem(int32_t type, int32_t itemId, int32_t consumptionCount) {
  _itemType = type;
  _itemId = itemId;
  const bool stones = type == static_cast<int32_t>(ItemType::FreeStone) || type == static_cast<int32_t>(ItemType::PaidStone);
  int64_t held = 0;
  int32_t labelType = type;
  if (stones) {
    if (_attentionText) _attentionText->gameObject()->SetActive(true);
    SetConsumptionTextSafe(_attentionText, Localization::Get(StoneAttentionKey), &shown_.Attention);
    // The first count is widened before the addition, so the sum is made in 64 bits.
    held = int64_t{ItemInfoUtility::GetItemCount(static_cast<int32_t>(ItemType::FreeStone))} +
           ItemInfoUtility::GetItemCount(static_cast<int32_t>(ItemType::PaidStone));
    // The sum covers both kinds of stone, so both labels use one name. `_itemType` keeps the
    // caller's type, which the icons and the shortage text use.
    labelType = static_cast<int32_t>(ItemType::FreeStone);
  } else {
    if (_attentionText) _attentionText->gameObject()->SetActive(false);
    shown_.Attention.clear();
    held = ItemInfoUtility::GetItemCount(type);
  }
  std::string label = ItemInfoUtility::GetItemName(labelType, itemId);
  SetConsumptionTextSafe(_beforeLabelText, label, &shown_.BeforeLabel);
  SetConsumptionTextSafe(_afterLabelText, label, &shown_.AfterLabel);
  SetConsumptionTextSafe(_beforeValue, std::to_string(held), &shown_.BeforeValue);
  int64_t after = held - consumptionCount;
  // A shortage shows 0 instead of a negative count: 4 held at a cost of 5 gives -1, shown as 0.
  SetConsumptionTextSafe(_afterValue, std::to_string(after < 1 ? 0 : after), &shown_.AfterValue);
  // Compares the unclamped numbers, because an exact match also shows 0 afterwards: 5 held at a
  // cost of 5 is enough, 4 is not.
  _isNotEnough = held < consumptionCount;
}

engine::Steps LudraConsumptionPopup::OnOpenPopupComplete() {
  if (_isNotEnough) {
    for (LudraButton* b : {_okButton.get(), _noButton.get()}) {
      if (!b) continue;
      // Hiding a button does not stop its onClick from being invoked by code, so the consuming
      // action is detached too.
      b->onClick.RemoveAllListeners();
      b->gameObject()->SetActive(false);
    }
    if (_arrowObj) _arrowObj->SetActive(false);
    if (_afterValueTextRootObj) _afterValueTextRootObj->SetActive(false);
    if (_afterValue) _afterValue->SetColor(engine::Color{1, 0, 0, 1});
    // Replaces the body the caller set, in `shown_.Body` as well.
    SetText(Localization::Format(NotEnoughKey, ItemInfoUtility::GetItemName(_itemType, _itemId)));
    if (_notEnoughCloseButton) {
      _notEnoughCloseButton->gameObject()->SetActive(true);
      // Cleared first, so that one click leads to a single Close even if this hook runs again.
      _notEnoughCloseButton->onClick.RemoveAllListeners();
      engine::Ref<LudraConsumptionPopup> self = this;
      _notEnoughCloseButton->AddClickListener([self] {
        if (self) self->Close();
      });
    }
  } else if (_notEnoughCloseButton) {
    _notEnoughCloseButton->gameObject()->SetActive(false);
  }
  ItemInfoUtility::LoadItemAsset(_beforeIcon.get(), _itemType, _itemId);
  ItemInfoUtility::LoadItemAsset(_afterIcon.get(), _itemType, _itemId);
  // The base hook comes last, so whatever it does on completion finds the buttons and the body
  // already settled.
  ZEL_RUN_HOOK(LudraSimplePopupBase::OnOpenPopupComplete());
}

}  // namespace Ludra::Popups
