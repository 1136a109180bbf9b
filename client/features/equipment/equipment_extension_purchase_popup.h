#pragma once
// The purchase of equipment storage slots: the player chooses a number of units (each of the
// configured slot count and stone price), up to the slots still purchasable and the stones
// held; OK hands the number of units to the opener, which sends the purchase.
#include <cstdint>
#include <functional>

#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/steps.h"
#include "engine/ui/text.h"

namespace Ludra {

class EquipmentExtensionPurchasePopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "EquipmentExtensionPurchasePopup";
  static constexpr const char* DescriptionKey = "EquipExtension_PopupDescription";
  static constexpr const char* FrameCountKey = "EquipExtension_FrameCount";
  static constexpr float RepeatSeconds = 0.03f;  // a held plus or minus repeats at this pace

  EquipmentExtensionPurchasePopup() = default;
  EquipmentExtensionPurchasePopup(const EquipmentExtensionPurchasePopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraColorTintButton> okBtn, plusBtn, minusBtn;
  engine::Ref<engine::Text> pupupDescriptionText, extensionCountText, remainCountText, haveStoneCountText, consumedStoneCountText;

  // One unit chosen, the description and the buttons' listeners set, the view refreshed. (The
  // popup framework's own initialisation, with its callback, stays beside it.)
  using LudraPopupBase::Initialize;
  void Initialize();
  void SetPurchaseAction(std::function<void(int32_t)> action) { _purchaseAction = std::move(action); }
  void UpdateView();
  void OnPlusButtonEvent();
  void OnMinusButtonEvent();
  void OnPlusButtonLongEvent();
  void OnMinusButtonLongEvent();
  void OnPlusMinusButtonUp() { isLongPress = false; }
  void OnOkButtonClicked();

  int32_t ExtensionCount() const { return extensionCount; }
  bool IsLongPress() const { return isLongPress; }

 protected:
  void OnFinalize() override;

 private:
  engine::Steps RepeatChange(bool plus);
  int32_t Units() const;
  static int64_t HeldStones();

  int32_t extensionCount = 0;
  bool isLongPress = false;
  std::function<void(int32_t)> _purchaseAction;
  bool listening_ = false;
};

// The built-in template of the popup.
void RegisterEquipmentExtensionPurchasePopupTemplate();

}  // namespace Ludra
