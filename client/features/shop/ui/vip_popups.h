#pragma once
// The VIP membership's popups: the purchase popup (the class reached or on offer, its rank card
// or the appeal of the next class, the daily present and the login bonuses, the days left) and
// the free trial's popup (the offer until the trial starts, then the trial's card).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/core/native/date_time.h"
#include "client/net/messages/gacha_shop.records.h"
#include "client/net/messages/inventory.records.h"
#include "client/screens/common/effects/out_game_effects.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/ui/text.h"

namespace Ludra {

class VipPurchaseConfirmPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "VipPurchaseConfirmPopup";
  static constexpr const char* kVipGetKey = "ShopVipGet";
  static constexpr const char* kVipRankUpKey = "ShopVipRankUp";
  static constexpr const char* kSettlementTitleKey = "ShopFundSettlementPopupTitle";
  static constexpr int32_t kVipTutorial = 15, kVip170Tutorial = 21;
  struct VipRankLeveData {
    engine::Ref<engine::GameObject> Root;
    std::vector<engine::Ref<engine::GameObject>> VipRankLevelList;
  };
  struct BonusDayPresentData {
    engine::Ref<engine::Text> CountText, DayText;
    engine::Ref<engine::GameObject> CompleteImage;
  };
  VipPurchaseConfirmPopup() = default;
  VipPurchaseConfirmPopup(const VipPurchaseConfirmPopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::GameObject> _root, _vipPurchaseDateObject, _vipPurchaseDateHyphen, _staminaRootObj;
  engine::Ref<LudraColorTintButton> _vipBuyButton, _settlementButton, _tutorialBtn;
  engine::Ref<LudraImageCustom> _vipCardImage, _vipAppealImage;
  engine::Ref<engine::Text> _vipPrice, _vipBuyText, _everyDayPresent, _vipPurchaseDateYearText, _vipPurchaseDateMonthText,
      _vipPurchaseDateDayText, _vipLimitTimeText, _staminaRate;
  std::vector<VipRankLeveData> _vipRankLevelDataList;
  std::vector<BonusDayPresentData> _bonusDayPresentList;
  OutGameEffectLoader _effectLoader;

  void Awake() override;
  using LudraPopupBase::Initialize;
  void Init(const ResponseShopVip& response);
  void SetEvent();
  void UpdateView(int32_t vipClass);
  // The card of `rank`.
  void SetVipRank(int32_t rank);
  // Of the rank entries, only the one of `rank` (counting from 1) shows, with its first `level` marks.
  void SetVipRankLevel(int32_t rank, int32_t level);
  void ChangePurchaseView(bool showAppeal);
  // The appeal of the class after `vipClass` (0: rank 1 level 1; 15 stays at rank 5 level 3).
  void LoadVipAppealImage(int32_t vipClass);
  void OnBuyButtonClicked();
  // From now to the end of the membership; none without one.
  std::optional<Zel::Common::TimeSpan> VipLImitTimeSpan() const;
  // The membership has ended (or never ran).
  bool IsVipLimit() const;
  int32_t NextVipClass() const;
  int32_t PackageId() const { return _packageId; }
  const std::string& CardPath() const { return _cardPath; }
  const std::string& AppealPath() const { return _appealPath; }
  // The class-up text of a class reached by a purchase: 1 "ShopVipGet", 4, 7, 10 and 13
  // "ShopVipRankUp", else none.
  static std::optional<std::string> ClassUpTextKey(int32_t vipClass);
  // Plays the upgrade effect with `text`; false (logged) without an effect template.
  static bool PlayUpgradeEffect(const OutGameEffectLoader& loader, const std::string& text);
  const std::string& LastEffectText() const { return _lastEffectText; }

 private:
  void PlayClassUp(int32_t vipClass);
  std::optional<VipInfo> _vipInfo;
  int32_t _packageId = 0;
  std::optional<int32_t> _vipLimitTime;
  bool _hideRootOnClose = false;
  std::string _cardPath, _appealPath, _lastEffectText;
};

class VipTrialPurchaseConfirmPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "VipTrialPurchaseConfirmPopup";
  static constexpr float DisableButtonHeight = 80;
  static constexpr const char* kStartKey = "ShopVipTrialStartButton";
  static constexpr const char* kVipNowKey = "ShopVipNow";
  static constexpr const char* kTrialNowKey = "ShopVipTrialNow";
  static constexpr const char* kTrialStartEffectKey = "ShopVipTrialStart";
  static constexpr const char* kHelpTitleKey = "ConfigTopScreenHelpTitle";
  VipTrialPurchaseConfirmPopup() = default;
  VipTrialPurchaseConfirmPopup(const VipTrialPurchaseConfirmPopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::Text> _everyDayPresent, _vipPurchaseDateYearText, _vipPurchaseDateMonthText, _vipPurchaseDateDayText,
      _vipLimitTimeText, _trialButtonText, _disableTrialButtonText, _staminaRate;
  engine::Ref<LudraColorTintButton> _trialStartButton, _notesInfoButton, _buyButton;
  engine::Ref<LudraImageCustom> _appealImage, _trialCardImage, _trialButtonImage;
  engine::Ref<engine::RectTransform> _trialButtonRect;
  OutGameEffectLoader _effectLoader;
  std::function<void(bool)> OnVipButtonListener;

  void Awake() override;
  void ChangeView(bool isCard);
  void SetOnVipButtonListener(std::function<void(bool)> listener) { OnVipButtonListener = std::move(listener); }
  void OnTrialStartButtonClicked();
  void OnBuyButtonClicked();
  bool IsCardView() const { return _isCard; }

 private:
  void SetTrialButtonText(bool interactable);
  std::optional<int32_t> _vipLimitTime;
  bool _isCard = false;
};

// One row of the VIP present list: after `PresentDays` logins, `PresentItemCount` of the item;
// `Isreceived` once taken.
struct VipPrivilegeCellData {
  int32_t PresentDays = 0;
  int32_t ItemType = 0;
  int32_t ItemId = 0;
  int32_t PresentItemCount = 0;
  bool Isreceived = false;
};

// A row: the item's icon, the login days ("CounterText"), the count ("Counter") and the received
// mask.
class VipPrivilegeScrollCell : public ScrollView::LudraScrollViewCell<VipPrivilegeCellData> {
  using Base = ScrollView::LudraScrollViewCell<VipPrivilegeCellData>;

 public:
  static constexpr const char* kDaysFormatKey = "CounterText";
  static constexpr const char* kCountFormatKey = "Counter";
  VipPrivilegeScrollCell() = default;
  VipPrivilegeScrollCell(const VipPrivilegeScrollCell& o)
      : Base(o), _presetImage(o._presetImage), _presetDays(o._presetDays), _presetItem(o._presetItem),
        _receivedMask(o._receivedMask) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const VipPrivilegeCellData& data) override;

  engine::Ref<LudraImageCustom> _presetImage;
  engine::Ref<engine::Text> _presetDays, _presetItem;
  engine::Ref<engine::GameObject> _receivedMask;
};

// The VIP present list; no flow of the game fills it yet, it is a component for the VIP views.
class VipPrivilegeScrollView : public ScrollView::LudraScrollView<VipPrivilegeScrollCell, VipPrivilegeCellData> {
  using Base = ScrollView::LudraScrollView<VipPrivilegeScrollCell, VipPrivilegeCellData>;

 public:
  VipPrivilegeScrollView() = default;
  VipPrivilegeScrollView(const VipPrivilegeScrollView& o) : Base(o) {}
  using Base::Activate;
  // The rows from the top.
  void Activate(DataList list) { Base::Activate(std::move(list), 0, false, true); }
};

class VipPrivilegeScrollPresenter : public engine::MonoBehaviour {
 public:
  VipPrivilegeScrollPresenter() = default;
  VipPrivilegeScrollPresenter(const VipPrivilegeScrollPresenter& o) : engine::MonoBehaviour(o), ScrollView(o.ScrollView) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(ScrollView); }
  engine::Ref<VipPrivilegeScrollView> ScrollView;
};

// The VIP purchase popup as the VIP package and the header open it: the VIP help first when it is
// due, then "/shop/vip"; with its answer `apiSuccess` runs, the popup opens with it and
// `destroyed` runs once it is gone.
void OpenVipConfirmPopup(std::function<void()> destroyed, std::function<void()> apiSuccess);

// The trial popup, only while the extended VIP feature is open: the card while a trial runs
// (`isHeaderOpen`), else the offer; `onBuyButton` hears whether the purchase popup answered.
void OpenVipTrialPurchaseConfirmPopup(bool isHeaderOpen, std::function<void(bool)> onBuyButton);

// Registers "VipPurchaseConfirmPopup" and "VipTrialPurchaseConfirmPopup".
void RegisterVipPopupTemplates();

}  // namespace Ludra
