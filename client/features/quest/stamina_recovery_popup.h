#pragma once
// The stamina recovery popup: the player's stamina items and the stamina packages on sale, used
// or bought from one list; its confirmation popup for a purchase with stones; and the popup
// command the quest start checks queue when the stamina is short of an episode's cost.
//
// Requests ("/shop/staminanew", "/shop/staminarecover", "/shop/buystamina") show the modal and
// end on every outcome; a failed list request leaves the list as it was, a failed use or
// purchase leaves the popup open (the request layer has shown its error).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/screens/common/items/stamina_shop_cell_data.h"
#include "client/screens/common/popups/recovery_confirm_popup.h"
#include "client/net/messages/gacha_shop.records.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

enum class StaminaItemId : int32_t { ApRecover = 3 };

class StaminaRecoveryPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "StaminaRecoveryPopup";
  static constexpr float OneCellScrollViewWidth = 500, TwoCellScrollViewWidth = 800, ThreeCellScrollViewWidth = 1100,
                         DefaultCellScrollViewWidth = 1137;
  static constexpr const char* kTitleKey = "StaminaRecoveryConfirmTitle";

  // The list's rectangle and the parent of its cells (each cell: a button named "CellButton"
  // with its name and count texts).
  engine::Ref<engine::RectTransform> _productScrollListRectTrans;
  engine::Ref<engine::Transform> _cellRoot;
  std::vector<std::shared_ptr<StaminaShopScrollViewCellData>> _productListData;
  int32_t _beforePlayerStone = 0;
  std::function<void(int32_t)> OnUseStaminaItemListener;

  using LudraPopupBase::Initialize;
  // Notes the stones owned, then loads the list.
  void Initialize();
  bool IsSameStoneCount() const;
  void UpdateStaminaItemList();
  void ActivateStaminaItemList(const ResponseShopStaminanew& response);
  // Points a cell restores: the cap for a full recovery, the count, or the percentage of the
  // cap (single precision, truncated).
  static int32_t GetStaminaRecoverCount(const StaminaShopScrollViewCellData& cell);
  static float ListWidth(size_t cellCount);
  void OnUseButtonClicked(StaminaShopScrollViewCellData& cell);
  void OnBuyStaminaByStoneButtonClicked(StaminaShopScrollViewCellData& cell);
  // The cells on screen, in list order.
  const std::vector<engine::Ref<LudraButton>>& CellButtons() const { return cellButtons_; }

 protected:
  void OnFinalize() override;

 private:
  void SetButtonEvent(StaminaShopScrollViewCellData& cell);
  void ActivateScrollView();
  engine::Steps RecoveryStaminaByItemEnumerator(std::shared_ptr<StaminaShopScrollViewCellData> cell);
  engine::Steps RecoveryStaminaByStoneEnumerator(int32_t shopPackageId, engine::Ref<LudraPopupBase> confirm);
  std::vector<engine::Ref<LudraButton>> cellButtons_;
  engine::Ref<LudraPopupBase> confirm_;  // the item confirmation being answered
};

class StaminaRepairConfirmPopup : public RecoveryConfirmPopupBase {
 public:
  static constexpr const char* PrefabPath = "StaminaConfirmPopup";

  using LudraPopupBase::Initialize;
  // The button runs `callback` (the popup does not close itself).
  void Initialize(const ShopStaminaItemInfo& staminaInfo, int32_t staminaRecoverCount, std::function<void()> callback);
};

// Opens the recovery popup and ends the queue once it is gone: the quest does not start after a
// refill; the player taps the episode again.
class StaminaRecoveryPopupCommand : public PopupCommandBase {
 public:
  engine::Steps Execute(std::function<void()> openEvent) override;
};

// Built-in templates of the two popups (the quest install registers them).
void RegisterStaminaPopupTemplates();

}  // namespace Ludra
