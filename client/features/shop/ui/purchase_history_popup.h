#pragma once
// The paid stone history: the paid and free stones held, and a paged list of the stone movements
// the server keeps, one row per movement with its time, reason and amounts (consumptions
// negative). Opened by its template name from the settings.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/core/app/mono_base.h"
#include "client/features/shop/rules/shop_rules.h"
#include "client/net/messages/gacha_shop.records.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/slide/ludra_slide_view.h"
#include "engine/ui/text.h"

namespace Ludra {

class PaymentStoneHistoryModel {
 public:
  explicit PaymentStoneHistoryModel(ShopStoneHistory h) : _h(std::move(h)) {}
  int32_t Date() const { return _h.Date; }
  int32_t Free() const { return _h.Free; }
  int32_t Paid() const { return _h.Paid; }
  int32_t InoutType() const { return _h.InoutType; }
  std::string Reason() const { return _h.Reason.value_or(std::string()); }

 private:
  ShopStoneHistory _h;
};

struct PurchaseHistoryCellData {
  PaymentStoneHistoryModel ShopStoneHistoryModel;
  bool IsLastCell = false;
};

// One movement: "yyyy/M/d HH:mm", the reason, the paid and free amounts.
class PurchaseHistoryScrollViewCell : public Zel::Common::MonoBase {
 public:
  static constexpr const char* DateFormat = "yyyy/M/d HH:mm";  // the slashes are literal
  PurchaseHistoryScrollViewCell() = default;
  PurchaseHistoryScrollViewCell(const PurchaseHistoryScrollViewCell&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::Text> _useDateAndTimeText, _useText, _paidRemainingValueText, _freeRemainingValueText;
  engine::Ref<engine::GameObject> _separateLineImage;
  void SetupData(const PurchaseHistoryCellData& data);
  // The time of a movement as the row writes it.
  static std::string DateText(int32_t unixTime);
};

class PurchaseHistoryPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "PurchaseHistoryPopup";
  static constexpr const char* kNotFoundKey = "PurchaseHistoryNotFoundMessage";
  PurchaseHistoryPopup() = default;
  PurchaseHistoryPopup(const PurchaseHistoryPopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::Transform> _scrollView;  // the rows, top to bottom
  engine::Ref<engine::GameObject> _notFound;
  engine::Ref<Ludra::PageView> PageView;
  engine::Ref<engine::Text> _explanationText, _commentText, _titleText, _paidStoneRemainingText, _paidStoneRemainingValueText,
      _freeStoneRemainingText, _freeStoneRemainingValueText, _useDateAndTimeHeaderText, _useHeaderText, _paidHeaderText,
      _freeHeaderText;

  using LudraPopupBase::Initialize;
  void OnLeftButtonClicked();
  void OnRightButtonClicked();
  engine::Steps RequestPaymentStoneHistoryEnumerator(int32_t page);
  void UpdatePageScrollView();
  const PaidStoneHistoryPaging& Paging() const { return _paging; }
  const std::optional<ResponseShopPaymentStoneHistory>& ResponseData() const { return _responseData; }

 protected:
  void OnAwake() override;
  engine::Steps OnOpenPopupBegin() override;

 private:
  void Press(int32_t delta);
  std::optional<ResponseShopPaymentStoneHistory> _responseData;
  PaidStoneHistoryPaging _paging;
};

// Registers "PurchaseHistoryPopup".
void RegisterPurchaseHistoryPopupTemplate();

}  // namespace Ludra
