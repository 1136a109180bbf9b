/*
 * Drives a popup in which the player picks how many slot units to buy. The choice is kept in
 * slots, and Units() converts it for the display, the cost and the OK callback. Taps and held
 * buttons change the count through the same two handlers, which clamp it and then refresh the
 * texts and buttons through UpdateView. Initialize has to run before use, once the widgets are
 * linked, since it sets the first unit and attaches the listeners that OnFinalize later removes.
 */
#include "client/features/equipment/equipment_extension_purchase_popup.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/util/action_extensions.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"

namespace Ludra {

void EquipmentExtensionPurchasePopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  // A copy starts with references to the source's widgets, and they are redirected here to its
  // own. A new widget reference has to join these lists, or the copy would drive the source's
  // widget.
  for (auto* b : {&okBtn, &plusBtn, &minusBtn}) map.Remap(*b);
  for (auto* t : {&pupupDescriptionText, &extensionCountText, &remainCountText, &haveStoneCountText, &consumedStoneCountText})
    map.Remap(*t);
}

int64_t EquipmentExtensionPurchasePopup::HeldStones() {
  const auto& player = DataManager::PlayerData();
  // Widened before the addition, so two large balances cannot overflow 32 bits; without player
  // data the popup shows 0 stones.
  return player ? int64_t{player->StoneInfo.Free} + player->StoneInfo.Paid : 0;
}

int32_t EquipmentExtensionPurchasePopup::Units() const {
  const int32_t unit = GameConfigRepository::EquipmentLimitExtendCount();
  // With 10 slots a unit, a count of 20 is 2 units. A configured unit size of 0 gives 0 instead of
  // a division by zero.
  return unit == 0 ? 0 : extensionCount / unit;
}

void EquipmentExtensionPurchasePopup::Initialize() {
  extensionCount = GameConfigRepository::EquipmentLimitExtendCount();
  if (pupupDescriptionText)
    pupupDescriptionText->SetText(Localization::Format(DescriptionKey, GameConfigRepository::EquipmentLimitExtendPrice(),
                                                       GameConfigRepository::EquipmentLimitExtendCount()));
  // Initialize may run again on the same popup. That resets the count, but attaching the listeners
  // twice would make one tap add two units.
  if (!listening_ && plusBtn && minusBtn) {
    listening_ = true;
    plusBtn->AddClickListener([this] { OnPlusButtonEvent(); });
    minusBtn->AddClickListener([this] { OnMinusButtonEvent(); });
    plusBtn->isLongPressEnable = minusBtn->isLongPressEnable = true;
    plusBtn->AddLongPressListener([this] { OnPlusButtonLongEvent(); });
    minusBtn->AddLongPressListener([this] { OnMinusButtonLongEvent(); });
    plusBtn->AddPushReleaseListener([this] { OnPlusMinusButtonUp(); });
    minusBtn->AddPushReleaseListener([this] { OnPlusMinusButtonUp(); });
    if (okBtn) okBtn->AddClickListener([this] { OnOkButtonClicked(); });
  }
  UpdateView();
}

void EquipmentExtensionPurchasePopup::UpdateView() {
  const int32_t unit = GameConfigRepository::EquipmentLimitExtendCount();
  const int32_t price = GameConfigRepository::EquipmentLimitExtendPrice();
  const int32_t limit = GameConfigRepository::EquipmentLimitExtendLimit();
  const int32_t purchased = PlayerManager::PlayerModel().PurchaseEquipmentLimit();
  if (plusBtn) plusBtn->SetInteractable(purchased + extensionCount < limit);
  if (minusBtn) minusBtn->SetInteractable(extensionCount > unit);
  if (okBtn) okBtn->SetInteractable(extensionCount > 0);
  if (extensionCountText) extensionCountText->SetText(std::to_string(Units()));
  if (remainCountText) remainCountText->SetText(Localization::Format(FrameCountKey, extensionCount, limit - purchased));
  const int64_t stones = HeldStones();
  if (haveStoneCountText) haveStoneCountText->SetText(std::to_string(stones));
  const int64_t cost = int64_t{Units()} * price;
  // Comes after the slot check because it may overrule it. At 100 a unit, 200 stones with 2 units
  // chosen give 200 < 300, so plus goes off; with 1 unit, 200 < 200 is false and plus stays as the
  // slots left it.
  if (stones < cost + price) {
    // Another unit could not be paid.
    if (plusBtn) {
      plusBtn->SetInteractable(false);
      plusBtn->ReturnOriginalSize(true);
    }
    isLongPress = false;
  }
  if (consumedStoneCountText) consumedStoneCountText->SetText(std::to_string(cost));
}

void EquipmentExtensionPurchasePopup::OnPlusButtonEvent() {
  const int32_t limit = GameConfigRepository::EquipmentLimitExtendLimit();
  const int32_t purchased = PlayerManager::PlayerModel().PurchaseEquipmentLimit();
  extensionCount += GameConfigRepository::EquipmentLimitExtendCount();
  // With 10 of 50 bought, going from 30 to 40 reaches the limit: the count becomes the 40
  // remaining and a held button stops repeating.
  if (purchased + extensionCount >= limit) {
    extensionCount = limit - purchased;
    isLongPress = false;
    if (plusBtn) plusBtn->ReturnOriginalSize(true);
  }
  UpdateView();
}

void EquipmentExtensionPurchasePopup::OnMinusButtonEvent() {
  const int32_t unit = GameConfigRepository::EquipmentLimitExtendCount();
  extensionCount -= unit;
  // One unit is the floor: from 20 the count lands on 10 and repeating stops; from 10 it would be
  // 0 and is put back to 10.
  if (unit >= extensionCount) {
    extensionCount = unit;
    isLongPress = false;
    if (minusBtn) minusBtn->ReturnOriginalSize(true);
  }
  UpdateView();
}

void EquipmentExtensionPurchasePopup::OnPlusButtonLongEvent() {
  engine::Steps repeat = RepeatChange(true);
  StartCoroutine(repeat);
}
void EquipmentExtensionPurchasePopup::OnMinusButtonLongEvent() {
  engine::Steps repeat = RepeatChange(false);
  StartCoroutine(repeat);
}

engine::Steps EquipmentExtensionPurchasePopup::RepeatChange(bool plus) {
  isLongPress = true;
  int32_t remembered = extensionCount;
  // The flag is read again after each wait, so a release, a clamp or too few stones ends the
  // repeat before another step is made.
  while (isLongPress) {
    // Plays the tap for the change made in the previous pass.
    if (extensionCount != remembered) {
      if (LudraSoundManager::Exist()) LudraSoundManager::Instance()->PlaySeSystem(SeDefine::System::Tap);
      remembered = extensionCount;
    }
    if (plus)
      OnPlusButtonEvent();
    else
      OnMinusButtonEvent();
    co_yield engine::WaitForSeconds{RepeatSeconds};
  }
}

void EquipmentExtensionPurchasePopup::OnOkButtonClicked() {
  // Called first, while the popup and the callback it stores still exist.
  Zel::Common::SafeCall(_purchaseAction, Units());
  if (LudraPopupManager::Exist()) LudraPopupManager::Instance()->DestroyAllPopup(this);
  Close();
}

void EquipmentExtensionPurchasePopup::OnFinalize() {
  // The listeners capture this popup, so they are dropped before it goes; resetting the guard
  // afterwards lets a later Initialize attach them again.
  for (auto* b : {plusBtn.get(), minusBtn.get(), okBtn.get()})
    if (b) {
      b->onClick.RemoveAllListeners();
      b->onLongPress.RemoveAllListeners();
      b->onPointerUp.RemoveAllListeners();
    }
  listening_ = false;
  LudraPopupBase::OnFinalize();
}

void RegisterEquipmentExtensionPurchasePopupTemplate() {
  using namespace PopupLayout;
  engine::Templates::Register(EquipmentExtensionPurchasePopup::PrefabPath, [] {
    EquipmentExtensionPurchasePopup* p = nullptr;
    engine::Transform* inner = nullptr;
    // BuildFrame fills in the popup component and the inner transform that the widgets below are
    // attached to.
    engine::GameObject* root =
        BuildFrame<EquipmentExtensionPurchasePopup>(EquipmentExtensionPurchasePopup::PrefabPath, 600, true, p, inner);
    auto button = [&](const char* name, engine::Vector2 pos, engine::Vector2 size) {
      engine::GameObject* g = MakeRect(name, inner, pos, size);
      g->AddComponent<engine::Image>();
      return g->AddComponent<LudraColorTintButton>();
    };
    p->pupupDescriptionText = MakeText("DescriptionText", inner, {0, 120}, {500, 60});
    p->minusBtn = button("MinusButton", {-160, 40}, {60, 60});
    p->extensionCountText = MakeText("ExtensionCountText", inner, {0, 40}, {200, 60});
    p->plusBtn = button("PlusButton", {160, 40}, {60, 60});
    p->remainCountText = MakeText("RemainCountText", inner, {0, -20}, {400, 40});
    p->haveStoneCountText = MakeText("HaveStoneCountText", inner, {-120, -70}, {200, 40});
    p->consumedStoneCountText = MakeText("ConsumedStoneCountText", inner, {120, -70}, {200, 40});
    p->okBtn = button("OkButton", {0, -140}, {237.4f, 60});
    return root;
  });
}

}  // namespace Ludra
