#pragma once
// Recovering raid attack points with stones or raid AP items, three popups one after the other:
// the list of what can recover AP (stones first, then the held items), the picker of how many
// points to recover, and the final confirmation, whose yes sends "/raid/bpitem".
//
// One point costs one item or 5 stones; a choice never takes the AP above 6. A recovery that
// sent nothing (the raid closed, the item expired) or whose request failed counts nothing down.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/net/messages/gacha_shop.records.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "client/screens/common/items/stamina_shop_cell_data.h"
#include "client/screens/common/popups/recovery_confirm_popup.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

// The points a choice restores and what it costs, apart from the popup's widgets.
struct AttackPointUseChoice {
  static constexpr int32_t MaxAp = 6;
  static constexpr int32_t StonesPerPoint = 5;
  int32_t CurrentAp = 0;
  int32_t HaveCount = 0;  // items, or stones
  bool IsStone = false;
  int32_t Chosen = 0;

  // Whether `points` more than chosen can still be paid for.
  bool CanPay(int32_t points) const {
    return IsStone ? HaveCount - (Chosen + points) * StonesPerPoint >= 0 : HaveCount - (Chosen + points) >= 0;
  }
  int32_t LeftCount() const { return IsStone ? HaveCount - Chosen * StonesPerPoint : HaveCount - Chosen; }
};

class AttackPointUseConfilmPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "AttackPointUseConfirmPopup";

  AttackPointUseConfilmPopup() = default;
  AttackPointUseConfilmPopup(const AttackPointUseConfilmPopup& o)
      : LudraPopupBase(o), _titleText(o._titleText), _description(o._description), _useItemCountText(o._useItemCountText),
        _haveItemCountText(o._haveItemCountText), _totalItemHaveCountText(o._totalItemHaveCountText), _okButton(o._okButton),
        _resetButton(o._resetButton), _allRecoveryButton(o._allRecoveryButton), _addButton(o._addButton),
        _subButton(o._subButton), _raidAp(o._raidAp), _symbolIcon(o._symbolIcon), _iconRoot(o._iconRoot),
        _itemIconLoaderSO(o._itemIconLoaderSO) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _titleText, _description, _useItemCountText, _haveItemCountText, _totalItemHaveCountText;
  // OK, reset and all-recovery show their state on their own image.
  engine::Ref<LudraButton> _okButton, _resetButton, _allRecoveryButton, _addButton, _subButton;
  std::array<engine::Ref<LudraImageCustom>, AttackPointUseChoice::MaxAp> _raidAp;
  engine::Ref<LudraImageCustom> _symbolIcon;
  engine::Ref<engine::Transform> _iconRoot;
  std::shared_ptr<const ItemIconLoaderScriptableObject> _itemIconLoaderSO;

  // The restored points, after a recovery.
  std::function<void(int32_t)> ApRecoveredListner;
  std::function<void()> SuccessEvent;  // kept for callers; this popup does not run it

  using LudraPopupBase::Initialize;
  // itemType FreeStone (stones, item id 0) or Stamina (a raid AP item); limitTime 0 is none.
  void InitializeUseRecoveryApItem(int32_t itemType, int32_t itemId, int32_t itemHaveCount, int32_t realseStack,
                                   int32_t limitTime);
  void SetTitle(const std::string& text);
  void SetDescription(const std::string& text);

  void OnAddButtonClicked();
  void OnSubButtonClicked();
  void OnAllRecoveryButtonClicked();
  void OnResetButtonClicked();
  void OnOkButtonClicked();

  const AttackPointUseChoice& Choice() const { return choice_; }
  bool IsPushedOkButton() const { return okEnabled_; }
  bool IsAllRecoveryEnabled() const { return allEnabled_; }
  bool IsUseStone() const { return choice_.IsStone; }
  IconBase* Icon() const { return icon_.get(); }

  // The recovery: refusals with their popups, else "/raid/bpitem". `success` runs with whether
  // points were restored; a failed request runs nothing (its error has been shown).
  engine::Steps RecoveryAttackPointpByItemEnumerator(std::function<void(bool recovered)> success);

 protected:
  void OnAwake() override;
  void OnFinalize() override;

 private:
  void SetOkAndReset(bool enabled);
  void SetAllRecovery(bool enabled);
  void SetIcon(int32_t index, bool on);
  void WriteTexts();
  void Reinitialize();
  // Closes `confirm` (releasing the stack) and tells of the points restored.
  void FinishRecovery(engine::Ref<LudraPopupBase> confirm, bool recovered, int32_t restored, bool portion);

  AttackPointUseChoice choice_;
  int32_t itemType_ = 0, staminaItemId_ = 0, staminaItemLimitTime_ = 0, realseStack_ = 0;
  bool okEnabled_ = false, allEnabled_ = true;
  engine::Ref<IconBase> icon_;
  std::vector<std::pair<engine::Ref<LudraButton>, int64_t>> tokens_;
};

class AttackPointConfirmPopup : public RecoveryConfirmPopupBase {
 public:
  static constexpr const char* PrefabPath = "AttackPointConfirmPopup";

  using LudraPopupBase::Initialize;
  void Initialize(int32_t currentAp, int32_t recoverAp, int32_t haveCount, int32_t useCount, std::function<void()> callback);
};

class AttackPointRecoveryPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "AttackPointRecoveryPopup";
  static constexpr float DefaultCellScrollViewWidth = StaminaShopCellList::DefaultWidth,
                         OneCellScrollViewWidth = StaminaShopCellList::OneCellWidth,
                         TwoCellScrollViewWidth = StaminaShopCellList::TwoCellWidth,
                         ThreeCellScrollViewWidth = StaminaShopCellList::ThreeCellWidth;
  static constexpr int32_t StoneCellPackageId = -1;

  AttackPointRecoveryPopup() = default;
  AttackPointRecoveryPopup(const AttackPointRecoveryPopup& o)
      : LudraPopupBase(o), _productScrollListRectTrans(o._productScrollListRectTrans), _cellRoot(o._cellRoot) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::RectTransform> _productScrollListRectTrans;
  engine::Ref<engine::Transform> _cellRoot;
  std::vector<std::shared_ptr<StaminaShopScrollViewCellData>> _productListData;
  int32_t _beforePlayerStone = 0;
  int32_t _realseStack = 0;
  std::function<void()> OnUseRaidItemListener;

  using LudraPopupBase::Initialize;
  // Keeps the release count and the stones held, then loads the list.
  void Initialize(int32_t realseStack);
  void UpdateAttackPointItemList();
  // Stones, the limited-time items still usable, then the other raid AP items.
  void ActivateRaidItemList(const ResponseShopStaminanew& response);
  static float ListWidth(size_t cellCount);
  void OnUseButtonClicked(StaminaShopScrollViewCellData& cell);
  const std::vector<engine::Ref<LudraButton>>& CellButtons() const { return cellButtons_; }

  static void RegisterTemplates();
  // Opens the recovery popup over what is shown; `realseStack` popups close after a recovery.
  static AttackPointRecoveryPopup* OpenPopup(int32_t realseStack);

 protected:
  void OnFinalize() override;

 private:
  void SetStoneCellButton(StaminaShopScrollViewCellData& cell);
  void OpenStoneShop();
  void ActivateScrollView();
  std::shared_ptr<StaminaShopScrollViewCellData> stoneCell_;
  std::vector<engine::Ref<LudraButton>> cellButtons_;
};

// The small popup of a recovery tried while no raid is open (it closes every popup).
void OpenAttackPointRaidNotOpenPopup();

}  // namespace Ludra
