#pragma once
// The exp boosts' shared confirmation: buying one boost for stones, or starting a held one, with
// the request it sends and the refresh its opener asks for once the answer came.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/master/tables/item.records.h"
#include "client/data/master/tables/shop.records.h"
#include "client/net/messages/gacha_shop.records.h"
#include "client/core/app/mono_base.h"
#include "client/screens/common/icons/icons.h"
#include "client/ui/framework/image/ludra_image_custom.h"

#include "client/core/native/date_time.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace Ludra {

// The two faces of the boost popups: using a held boost, or buying one.
enum class ExpBoostPopupType : int32_t { Consume = 0, Purchase = 1 };

class ExpBoostCommonConfirmPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "ExpBoostCommonConfirmPopup";
  static constexpr const char* kPurchaseTitleKey = "ExpBoostPurchasePopupTitle";
  static constexpr const char* kPurchaseSubTitleKey = "ExpBoostPurchasePopupSubTitle";
  static constexpr const char* kConsumeTitleKey = "ExpBoostConsumePopupTitle";
  static constexpr const char* kConsumeSubTitleKey = "ExpBoostConsumePopupSubTitle";
  static constexpr const char* kPurchaseTextKey = "ExpBoostPurchasePopupText";
  static constexpr const char* kConsumeTextKey = "ExpBoostConsumePopupText";
  ExpBoostCommonConfirmPopup() = default;
  ExpBoostCommonConfirmPopup(const ExpBoostCommonConfirmPopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<LudraColorTintButton> _button;
  engine::Ref<engine::Text> _title, _subTitle, _sentence;
  std::function<void()> FinshedAction;
  int32_t ShopPackageId = 0;  // the boost to buy or to start

  using LudraPopupBase::Initialize;
  void Initialize(ExpBoostPopupType type);
  void SetPurchaseSentenseText(const std::string& itemName, int32_t stones, int32_t purchasable);
  void SetConsumeSentenseText(const std::string& itemName, const Zel::Common::DateTime& end);
  // Sends the purchase or the use and closes; `FinshedAction` runs when the answer comes (for a
  // purchase also when it is refused).
  void OnButtonClicked(ExpBoostPopupType type);
  // The short time of day the boost texts use: hours without a leading zero, two-digit minutes.
  static std::string ShortTime(const Zel::Common::DateTime& time);
};

// One boost of the popup: the server's entry and its two master rows (none when missing).
struct PlayerExpBoostInfo {
  ShopPlayerExpBoostItemInfo PlayerItemInfo;
  std::shared_ptr<const MasterPlayerBoostItem> MaterItemInfo;
  std::shared_ptr<const MasterShopPackage> MasterShopPackageInfo;
};

// One boost of the icon row: the held count after a fixed prefix, or the price in stones.
class ExpBoostInfoIcon : public IconBase {
 public:
  static constexpr const char* kUsableNumPrefix = "×";
  ExpBoostInfoIcon() = default;
  ExpBoostInfoIcon(const ExpBoostInfoIcon&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::Text> _usableMumText, _consumeValueText;
  void SetUsableNum(int32_t count);
  void SetConsumeValue(int32_t value);
  void SetExpBoostIconState(const std::string& spriteName);
};

// The row of boost icons: copies of the template `iconBase` under `Content`, up to three centred
// where three would fill the row, each calling the click action with its place in `iconList`.
class ExpBoostIconScrollView : public Zel::Common::MonoBase {
 public:
  ExpBoostIconScrollView() = default;
  ExpBoostIconScrollView(const ExpBoostIconScrollView&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::GameObject> iconBase;
  engine::Ref<engine::RectTransform> Content;
  engine::Ref<engine::ScrollRect> scrollRect;  // the row's scrolling, when it scrolls
  float iconSpacing = 20;
  std::vector<engine::Ref<engine::GameObject>> iconList;
  int32_t iconNum = 0;
  int32_t currentIconIndex = 0;

  // Drops the icons made before; the next `CreatIcon` makes `count`.
  void Initialize(int32_t count);
  void CreatIcon(const std::vector<PlayerExpBoostInfo>& list, ExpBoostPopupType type, std::function<void(int32_t)> onClick);
  // The prices (buy) or held counts (use) of `list` on the icons made.
  void UpdateView(const std::vector<PlayerExpBoostInfo>& list, ExpBoostPopupType type);

 private:
  void DestroyIcons();
};

// A tab of the boost popup: the row of boost icons (held counts or prices), the current boost's
// name, description and icon, and the tab's button.
class ExpBoostViewBase : public Zel::Common::MonoBase {
 public:
  static constexpr const char* ExpBoostItemSpriteName = "item_ts_player_boost_item_";
  ExpBoostViewBase() = default;
  ExpBoostViewBase(const ExpBoostViewBase&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::Text> _itemNameText, _itemDescriptionText;
  engine::Ref<ExpBoostIconScrollView> _expBoostIconScrollView;
  engine::Ref<LudraImageCustom> _currentItemIcon;
  std::function<void()> FinshedAction;

  void Initialize(const std::vector<PlayerExpBoostInfo>& list);
  void UpdateView(const std::vector<PlayerExpBoostInfo>& list);
  void ShowPlayerExpBoostInfo(int32_t index);
  int32_t CurrentIconIndex() const { return _currentIconIndex; }
  // The icon row's cells, left to right: the text of their number (held or price).
  std::vector<engine::Text*> IconNumbers() const;
  void ClickIcon(int32_t index) { ShowPlayerExpBoostInfo(index); }

 protected:
  virtual ExpBoostPopupType Type() const = 0;
  virtual void ShowDetail(const PlayerExpBoostInfo& info) = 0;
  virtual void OnButton() = 0;
  virtual engine::Ref<LudraColorTintButton>& Button() = 0;
  const PlayerExpBoostInfo* Current() const;
  std::vector<PlayerExpBoostInfo> _itemList;

 private:
  int32_t _currentIconIndex = 0;
};

class UseExpBoostView : public ExpBoostViewBase {
 public:
  static constexpr const char* kRunningTitleKey = "ExpBoostConsumeRunningTitle";
  static constexpr const char* kRunningTextKey = "ExpBoostConsumeErrorPopupText";
  UseExpBoostView() = default;
  UseExpBoostView(const UseExpBoostView&) = default;
  void RemapReferences(const engine::CloneMap& map) override {
    ExpBoostViewBase::RemapReferences(map);
    map.Remap(_useButton);
  }
  engine::Ref<LudraColorTintButton> _useButton;

 protected:
  ExpBoostPopupType Type() const override { return ExpBoostPopupType::Consume; }
  void ShowDetail(const PlayerExpBoostInfo& info) override;
  // A boost running: the refusal; else the confirmation with the end the boost would have.
  void OnButton() override;
  engine::Ref<LudraColorTintButton>& Button() override { return _useButton; }
};

class PurchaseExpBoostView : public ExpBoostViewBase {
 public:
  static constexpr const char* kPurchasableKey = "ExpBoostPurchasableCount";
  static constexpr const char* kShortageTitleKey = "ExpBoostStoneShortageTitle";
  PurchaseExpBoostView() = default;
  PurchaseExpBoostView(const PurchaseExpBoostView&) = default;
  void RemapReferences(const engine::CloneMap& map) override {
    ExpBoostViewBase::RemapReferences(map);
    map.Remap(_purchaseButton);
    map.Remap(_purchasableText);
    map.Remap(_purchaseButtonText);
  }
  engine::Ref<LudraColorTintButton> _purchaseButton;
  engine::Ref<engine::Text> _purchasableText, _purchaseButtonText;

 protected:
  ExpBoostPopupType Type() const override { return ExpBoostPopupType::Purchase; }
  void ShowDetail(const PlayerExpBoostInfo& info) override;
  // Too few stones (free and paid): the stone shortage; else the purchase confirmation.
  void OnButton() override;
  engine::Ref<LudraColorTintButton>& Button() override { return _purchaseButton; }
};

// The boost popup: a tab to use a held boost and one to buy boosts, refreshed from the server
// after each answer and when the server day turns while it is open.
class ExpBoostConfirmPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "ExpBoostConfirmPopup";
  static constexpr const char* kResetTitleKey = "ExpBoostPurchaseResetPopupTitle";
  static constexpr const char* kResetTextKey = "ExpBoostPurchaseResetPopupText";
  using PopupType = ExpBoostPopupType;
  ExpBoostConfirmPopup() = default;
  ExpBoostConfirmPopup(const ExpBoostConfirmPopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<LudraColorTintButton> _useTab, _purchaseTab;
  engine::Ref<engine::GameObject> _useItemRoot, _purchaseItemRoot;
  engine::Ref<UseExpBoostView> _useExpBoostView;
  engine::Ref<PurchaseExpBoostView> _purchaseExpBoostView;
  std::vector<PlayerExpBoostInfo> PlayerExpBoostInfoList;

  using LudraPopupBase::Initialize;
  void Initialize(const ResponseShopPlayerExpBoost& response, PopupType type);
  void UpdatePlayerExpBoostList(const ResponseShopPlayerExpBoost& response);
  void OnClickAction(PopupType type);
  // Asks the server again; the shown tab keeps its current boost.
  void GetPlayerExpBoostItemInfo();
  PopupType TabType() const { return _tabType; }
  // The day-change notice, checked every frame.
  void Update() override;

 private:
  void SetEvent();
  PopupType _tabType = PopupType::Consume;
  int32_t _dayEnterPopup = 0;
};

// Using the held boost `row`: while a boost runs a system popup titled `runningTitle` with its end;
// else the confirmation with the end the boost would have, `finished` running with the answer.
void OpenExpBoostUseConfirm(const MasterPlayerBoostItem& row, const std::string& runningTitle, std::function<void()> finished);

// The boost popup on `type`: the boost help first when it is due, then the boosts of the server.
void OpenExpBoostConfirmPopup(ExpBoostPopupType type);

// Registers "ExpBoostCommonConfirmPopup" and "ExpBoostConfirmPopup".
void RegisterExpBoostPopupTemplates();

}  // namespace Ludra
