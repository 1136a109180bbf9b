#pragma once
// Trading an exchange ticket: the ticket's fixed choice of units and equipment, one of which the
// player picks, and the confirmation that says what the trade gives, sends it, replays the draw
// performance for the item received and then shows the result in the same popup.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/master/tables/shop.records.h"
#include "client/data/user/item_models.h"
#include "client/net/messages/gacha_shop.records.h"
#include "client/net/messages/shared.records.h"
#include "client/screens/common/icons/icons.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/ui/text.h"

namespace Ludra {

// The item model of an exchange ticket: name and description from its master row, read once.
class ExchangeTicketModel : public ItemModelBase {
 public:
  ExchangeTicketModel(int32_t id, int32_t count);
  ItemType Type() const override { return ItemType::ExchangeTicket; }
  std::string Name() const override;
  std::string Description() const override;
  bool CanUse() const override { return true; }

 private:
  const MasterExchangeTicket* Row() const;
  mutable std::shared_ptr<const MasterExchangeTicket> _row;
  mutable bool _read = false;
};

// One choice of a ticket: a unit (2) or an equipment (3), whether the player owns it, and whether
// it is the one picked.
class ExchangeableItemSelectScrollViewCellData : public ItemModelBase {
 public:
  ExchangeableItemSelectScrollViewCellData(ItemType type, int32_t id, bool inPossession);
  ItemType Type() const override { return _type; }
  std::string Description() const override { return _description; }
  bool InPossession() const { return _inPossession; }
  bool IsSelectedTarget() const { return _isSelectedTarget; }
  void ChangeSelectedFlag() { _isSelectedTarget = !_isSelectedTarget; }
  void ResetSelectedFlag() { _isSelectedTarget = false; }

 private:
  ItemType _type;
  bool _inPossession = false, _isSelectedTarget = false;
  std::string _description;
};

// One icon of the choice: a character icon in the unit list, an equipment icon in the other,
// each made once from the cell's template.
class ExchangeableItemSelectScrollViewCell : public Zel::Common::MonoBase {
 public:
  ExchangeableItemSelectScrollViewCell() = default;
  ExchangeableItemSelectScrollViewCell(const ExchangeableItemSelectScrollViewCell&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<CharacterIcon> characterIconPrefab, characterIcon;
  engine::Ref<EquipIcon> equipIconPrefab, equipIcon;
  std::function<void(ExchangeableItemSelectScrollViewCell*)> OnIconButtonClickedListener, OnIconButtonLongPressedListener;

  void SetupData(std::shared_ptr<ExchangeableItemSelectScrollViewCellData> data);
  std::shared_ptr<ExchangeableItemSelectScrollViewCellData> ChangeSelect();
  std::shared_ptr<ExchangeableItemSelectScrollViewCellData> ResetSelect();
  const std::shared_ptr<ExchangeableItemSelectScrollViewCellData>& Data() const { return _data; }
  IconBase* Icon() const;

 private:
  void ShowSelect();
  std::shared_ptr<ExchangeableItemSelectScrollViewCellData> _data;
};

// The cells of one list, made from the cell template under the list's content, in data order.
class ExchangeableItemSelectScrollView : public Zel::Common::MonoBase {
 public:
  ExchangeableItemSelectScrollView() = default;
  ExchangeableItemSelectScrollView(const ExchangeableItemSelectScrollView&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<ExchangeableItemSelectScrollViewCell> cellPrefab;
  engine::Ref<engine::Transform> content;
  std::function<void(ExchangeableItemSelectScrollViewCell*)> OnIconClickedListener, OnIconLongPressedListener;

  // Replaces the cells by one per data and binds each cell's tap and long press to the listeners.
  void Activate(const std::vector<std::shared_ptr<ExchangeableItemSelectScrollViewCellData>>& list);
  const std::vector<engine::Ref<ExchangeableItemSelectScrollViewCell>>& Cells() const { return _cells; }

 private:
  std::vector<engine::Ref<ExchangeableItemSelectScrollViewCell>> _cells;
};

// One choice entry handed to `SetData`.
struct ExchangeableItemEntry {
  ItemType Type = ItemType::Unit;
  int32_t Id = 0;
  bool InPossession = false;
};

class ExchangeableItemSelectPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "ExchangeableItemSelectPopup";
  static constexpr const char* kTitleKey = "ExchangeableItemSelectPopupTitle";
  ExchangeableItemSelectPopup() = default;
  ExchangeableItemSelectPopup(const ExchangeableItemSelectPopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<ExchangeableItemSelectScrollView> unitListScrollView, equipListScrollView;
  engine::Ref<engine::Text> Title;
  engine::Ref<LudraColorTintButton> confirmButton;
  engine::Ref<LudraImageCustom> confirmButtonImage;
  int32_t TicketId = 0;

  using LudraPopupBase::Initialize;
  void SetData(const std::vector<ExchangeableItemEntry>& entries);
  void OnIconClicked(ExchangeableItemSelectScrollViewCell* cell);
  void OnIconLongPressed(ExchangeableItemSelectScrollViewCell* cell);
  void OnConfirmButtonClicked();
  void UpdateConfirmButton();
  void OpenExchangeConfirmPopup();
  const std::shared_ptr<ExchangeableItemSelectScrollViewCellData>& SelectedData() const { return selectedExchangeableItemData; }

  static std::vector<std::shared_ptr<ExchangeableItemSelectScrollViewCellData>> CreateUnitListScrollViewCellDataList(
      const std::vector<std::pair<int32_t, bool>>& list);
  static std::vector<std::shared_ptr<ExchangeableItemSelectScrollViewCellData>> CreateEquipListScrollViewCellDataList(
      const std::vector<std::pair<int32_t, bool>>& list);

 private:
  std::shared_ptr<ExchangeableItemSelectScrollViewCellData> selectedExchangeableItemData;
};

// The last step of the trade: first the confirmation (its button sends the exchange), then, in
// the same popup, the result (its button closes it).
class ExchangeConfirmPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "ExchangeConfirmPopup";
  static constexpr const char* kConfirmTitleKey = "ExchangeConfirmPopupConfirmTitle";
  static constexpr const char* kResultTitleKey = "ExchangeConfirmPopupResultTitle";
  static constexpr const char* kWithTicketKey = "ExchangeConfrimPopupExchangeWithTicketText";
  static constexpr const char* kCrystalGetKey = "ExchangeConfirmPopupCrystalGetText";
  static constexpr const char* kNotGetCrystalKey = "HaveUnitPopup_NotGetCrystal";
  static constexpr const char* kOverdriveUpKey = "ExchangeConfirmPopupOverdriveLevelUpText";
  static constexpr const char* kLuckUpKey = "ExchangeConfirmPopupLuckyLevelUpText";
  static constexpr const char* kResultKey = "ExchangeConfirmPopupExchangeResult";
  static constexpr const char* kResultItemGetKey = "ExchangeConfirmPopupExchangeResultItemGet";
  static constexpr const char* kTipsHeldKey = "ExchangeConfirmPopupTips1";
  static constexpr const char* kTipsOtherKey = "ExchangeConfirmPopupTips2";
  static constexpr const char* kDecisionKey = "Decision";
  ExchangeConfirmPopup() = default;
  ExchangeConfirmPopup(const ExchangeConfirmPopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::Text> titleText, sentenceText, buttonText, tips;
  engine::Ref<LudraColorTintButton> button;
  engine::Ref<LudraImageCustom> buttonImg;
  engine::Ref<engine::Transform> itemIconParentTransform;
  engine::Ref<ItemIcon> itemIcon, itemIconPrefab;
  engine::Ref<engine::GameObject> farBg;
  std::function<void()> OnButtonClickedListener;
  bool IsPrevPopupClose = true;
  int32_t TicketId = 0;

  using LudraPopupBase::Initialize;
  void Initialize(std::shared_ptr<const ItemModelBase> model);
  void SetTitle(const std::string& text);
  void SetText(const std::string& text);
  void SetButtonText(const std::string& text);
  void SetButtonImage(bool positive);
  void OnButtonClicked();
  void UpdatePopupAfterExchange(const ExchangeTicketItemInfo& info);
  void TransitionGachaPerformence(const ExchangeTicketItemInfo& info);
  // The body of the confirmation for `type` / `id` as the player holds it now.
  static std::string ConfirmationText(ItemType type, int32_t id);
  // The body of the result for the item received.
  static std::string ResultText(const ExchangeTicketItemInfo& info);
  bool IsResultState() const { return _isResult; }

 protected:
  engine::Steps OnOpenPopupBegin() override;
  engine::Steps OnClosePopupComplete() override;

 private:
  void SetIcon(int32_t type, int32_t id);
  void OnExchanged(const ResponseExchangeTicket& response);
  std::shared_ptr<const ItemModelBase> model;
  bool _isResult = false;
};

// The choice of `ticketId` as the belongings screen opens it: the ticket's reward rows in table
// order with the player's possession, the title, the ticket. False (logged) without a template.
bool OpenExchangeableItemSelectPopup(int32_t ticketId);

// Registers "ExchangeableItemSelectPopup" and "ExchangeConfirmPopup".
void RegisterExchangeTicketPopupTemplates();

}  // namespace Ludra
