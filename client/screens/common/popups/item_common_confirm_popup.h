#pragma once
// The confirm popup shown before a recovery item is used or an item is bought. The OK button
// calls `SuccessEvent`; the popup does not close itself, its user decides.
#include <functional>
#include <memory>
#include <string>

#include "client/screens/common/icons/item_icon_loader.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/ludra_button.h"

namespace Ludra {

class ItemCommonConfirmPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "ItemCommonConfirmPopup";
  enum class ConfirmType : int32_t { UseItem = 0, Purchase = 1, GoldPurchase = 2 };
  // The button sprites by purpose.
  static constexpr const char* PositiveButtonSprite = "common_btn_frame_positive";
  static constexpr const char* PurchaseButtonSprite = "common_btn_frame_purchase";

  engine::Ref<LudraTextMeshProText> titleText, description, buttonText, haveUseText, priceText, goldPriceText, haveText;
  engine::Ref<LudraButton> okButton;
  engine::Ref<LudraImageCustom> buttonImage;
  engine::Ref<engine::GameObject> useGroup, purchaseGroup, goldPurchaseGroup;
  engine::Ref<engine::Transform> iconRoot;
  std::shared_ptr<const ItemIconLoaderScriptableObject> itemIconLoaderSO;
  ConfirmType confirmType = ConfirmType::UseItem;

  // "{label} now → next": the label is the attack-point title for an AP recovery item.
  void InitializeUseRecoveryItem(int32_t itemType, int32_t itemId, int64_t nowValue, int64_t nextValue);
  void InitializePurchaseItem(int32_t itemType, int32_t itemId, int64_t price);
  void InitializeGoldPurchaseItem(int32_t itemId, int64_t haveCount, int64_t price);
  void SetTitle(const std::string& text);
  void SetDescription(const std::string& text);
  const std::function<void()>& SuccessEvent() const { return successEvent_; }
  void SetSuccessEvent(std::function<void()> e) { successEvent_ = std::move(e); }
  // The icon made by the last set-up (none for a gold purchase).
  IconBase* Icon() const { return icon_.get(); }

 protected:
  void OnAwake() override;
  void OnFinalize() override;

 private:
  void ShowGroup(ConfirmType type);
  void CreateIcon(int32_t itemType, int32_t itemId, int32_t count);
  void SetButton(const char* sprite, const char* textKey);
  std::function<void()> successEvent_;
  engine::Ref<IconBase> icon_;
  int64_t okToken_ = 0;
};

}  // namespace Ludra
