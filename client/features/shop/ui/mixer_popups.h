#pragma once
// The mixer's popups: the confirmation before a mix or a sale (with a second question when rare
// materials are among them), the result of a mix, and the material popup with its cost slider.
// Each is a once-popup under its asset name. The two reward lists share one cell and one icon rule.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/core/app/mono_base.h"
#include "client/features/shop/ui/shop_list_scroll_view.h"
#include "client/net/messages/shared.records.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "client/ui/framework/widgets/ui_helpers.h"
#include "engine/ui/text.h"

namespace Ludra {

// One reward of a mixer list: the item's icon and "DailyShopScreenMixerConfirmationItemFormat"
// with its name and count. The two lists' cells below differ only in the money icon.
class DailyShopMixerRewardCell : public ScrollView::LudraScrollViewCell<RewardInfo> {
  using Base = ScrollView::LudraScrollViewCell<RewardInfo>;

 public:
  static constexpr const char* kItemFormatKey = "DailyShopScreenMixerConfirmationItemFormat";
  explicit DailyShopMixerRewardCell(bool withMoneyIcon = true) : _withMoneyIcon(withMoneyIcon) {}
  DailyShopMixerRewardCell(const DailyShopMixerRewardCell& o)
      : Base(o), _icon(o._icon), _name(o._name), _withMoneyIcon(o._withMoneyIcon), _iconKey(o._iconKey) {}
  void RemapReferences(const engine::CloneMap& map) override {
    Base::RemapReferences(map);
    map.Remap(_icon);
    map.Remap(_name);
  }
  engine::Ref<LudraImageCustom> _icon;
  engine::Ref<engine::Text> _name;

  void SetupData(const RewardInfo& reward) override;
  const std::string& IconKey() const { return _iconKey; }
  // The icon asset of an item; empty for a type without one (money only with `withMoney`).
  static std::string IconAssetKey(int32_t itemType, int32_t itemId, bool withMoney);

 private:
  bool _withMoneyIcon;
  std::string _iconKey;
};

// The confirmation's cells give money no icon.
class DailyShopMixerConfirmationScrollViewCell : public DailyShopMixerRewardCell {
 public:
  DailyShopMixerConfirmationScrollViewCell() : DailyShopMixerRewardCell(false) {}
  DailyShopMixerConfirmationScrollViewCell(const DailyShopMixerConfirmationScrollViewCell&) = default;
};

class DailyShopMixerResultScrollViewCell : public DailyShopMixerRewardCell {
 public:
  DailyShopMixerResultScrollViewCell() : DailyShopMixerRewardCell(true) {}
  DailyShopMixerResultScrollViewCell(const DailyShopMixerResultScrollViewCell&) = default;
};

// The popups' reward lists, top to bottom.
class DailyShopMixerConfirmationScrollView : public ShopListScrollView<DailyShopMixerConfirmationScrollViewCell, RewardInfo> {};
class DailyShopMixerResultScrollView : public ShopListScrollView<DailyShopMixerResultScrollViewCell, RewardInfo> {};

class DailyShopMixerConfirmationPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "DailyShopMixerConfirmationPopup";
  static constexpr const char* kRareTextKey = "DailyShopScreenMixerConfirmationRareText";
  DailyShopMixerConfirmationPopup() = default;
  DailyShopMixerConfirmationPopup(const DailyShopMixerConfirmationPopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<DailyShopMixerConfirmationScrollView> _scrollView;
  engine::Ref<LudraColorTintButton> _okButton;
  engine::Ref<engine::Text> _title, _headerText, _footerText;
  std::function<void()> OkTapEvent;

  using LudraPopupBase::Initialize;
  // Lists the rewards and binds OK: the rare question first when one is rare, then `OkTapEvent`
  // and the popup closes.
  void SetData(std::vector<RewardInfo> rewards);
  void SetTitle(const std::string& text);
  void SetHeaderText(const std::string& text);
  void SetFooterText(const std::string& text);
  void OnOkButtonClicked();
  // `callBack` at once without a rare reward; else after OK of the rare question (closing that
  // otherwise leaves the confirmation open).
  static void CheckRare(const std::vector<RewardInfo>& rewards, std::function<void()> callBack);
  static bool IsRare(const RewardInfo& reward);
  const std::vector<RewardInfo>& Rewards() const { return _rewards; }

 private:
  std::vector<RewardInfo> _rewards;
};

class DailyShopMixerResultPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "DailyShopMixerResultPopup";
  DailyShopMixerResultPopup() = default;
  DailyShopMixerResultPopup(const DailyShopMixerResultPopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override {
    LudraPopupBase::RemapReferences(map);
    map.Remap(_scrollView);
    map.Remap(_okButton);
  }
  engine::Ref<DailyShopMixerResultScrollView> _scrollView;
  engine::Ref<LudraColorTintButton> _okButton;
  using LudraPopupBase::Initialize;
  // Lists the rewards; OK closes the popup.
  void SetData(const std::vector<RewardInfo>& rewards);
};

class DailyShopMixerMaterialPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "DailyShopMixerMaterialPopup";
  DailyShopMixerMaterialPopup() = default;
  DailyShopMixerMaterialPopup(const DailyShopMixerMaterialPopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<LudraImageCustom> _materialIcon;
  engine::Ref<engine::Text> _materialPoint, _possession, _savePoint, _requiredGold, _cost;
  engine::Ref<LudraSlider> _costSlider;
  engine::Ref<LudraColorTintButton> _minusCostButton, _plusCostButton, _okButton;

  using LudraPopupBase::Initialize;
  void SetData(const std::string& assetKey, int32_t materialPoint, int32_t possession, int32_t savePoint);
  // The slider's value floored into 0..its maximum.
  void SetCost(float value);
  int32_t CurrentCost() const { return _currentCost; }

 private:
  int32_t _currentCost = 0;
};

// Registers the three popups' templates.
void RegisterMixerPopupTemplates();

}  // namespace Ludra
