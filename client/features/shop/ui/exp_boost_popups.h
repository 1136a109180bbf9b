#pragma once
// The exp boosts' shared confirmation: buying one boost for stones, or starting a held one, with
// the request it sends and the refresh its opener asks for once the answer came.
#include <cstdint>
#include <functional>
#include <string>

#include "client/core/native/date_time.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/tint_buttons.h"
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

// Registers "ExpBoostCommonConfirmPopup".
void RegisterExpBoostPopupTemplates();

}  // namespace Ludra
