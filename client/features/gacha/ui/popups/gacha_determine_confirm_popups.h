#pragma once
// The confirmations of a draw: what it consumes, what is held now and after it. The one button
// checks the gacha's period again at the press (the popup may have stayed open past the end):
// within it the draw starts with the summon sound, otherwise the expiry notice opens with the OK
// sound; the popup closes either way. Closing without the button starts nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/screens/common/gacha/gacha_models.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/ui/text.h"

namespace Ludra {

// What every confirmation shares: the sentence, the one button and its press rule over the term.
class GachaConfirmPressPopupBase : public LudraPopupBase {
 public:
  GachaConfirmPressPopupBase() = default;
  GachaConfirmPressPopupBase(const GachaConfirmPressPopupBase&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _sentenceText;
  engine::Ref<LudraColorTintButton> _button;
  std::function<void()> OnButtonClickedListener;
  int32_t _startTime = 0, _endTime = 0;

  using LudraPopupBase::Initialize;
  void Initialize() { SetEvent(); }
  // Once per popup.
  void SetEvent();
  void SetTerm(int32_t startTime, int32_t endTime) {
    _startTime = startTime;
    _endTime = endTime;
  }
  void OnButtonClicked();

 protected:
  void OnFinalize() override;

 private:
  bool listening_ = false;
};

class GachaDetermineConfirmPopupBase : public GachaConfirmPressPopupBase {
 public:
  GachaDetermineConfirmPopupBase() = default;
  GachaDetermineConfirmPopupBase(const GachaDetermineConfirmPopupBase&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _consumeValueText, _havingValueText, _consumedValueText;

  // Values with three-digit group separators; after = having − consume.
  void SetChangeValue(int32_t havingValue, int32_t consumeValue);
};

class FreeStoneGachaDetermineConfirmPopup : public GachaDetermineConfirmPopupBase {
 public:
  static constexpr const char* PrefabPath = "FreeStoneGachaDetermineConfirmPopup";
  static constexpr const char* SentenceKey = "Gacha_ConsumeStoneConfirm";
  static constexpr const char* PriorityCommentKey = "Gacha_FreeStoneCosumePriorityComment";
  void SetupSentenseText(int32_t times);
};

class PaidStoneGachaDetermineConfirmPopup : public GachaDetermineConfirmPopupBase {
 public:
  static constexpr const char* PrefabPath = "PaidStoneGachaDetermineConfirmPopup";
  static constexpr const char* SentenceKey = "Gacha_ConsumePaidStoneConfirm";
  void SetupSentenseText(int32_t times);
};

class FriendPointGachaDetermineConfirmPopup : public GachaDetermineConfirmPopupBase {
 public:
  static constexpr const char* PrefabPath = "FriendPointGachaDetermineConfirmPopup";
  static constexpr const char* SentenceKey = "Gacha_ConsumeFrinedPointConfirm";
  void SetupSentenseText(int32_t times);
};

class TicketGachaDetermineConfirmPopup : public GachaDetermineConfirmPopupBase {
 public:
  static constexpr const char* PrefabPath = "TicketGachaDetermineConfirmPopup";
  static constexpr const char* TicketSentenceKey = "Gacha_ConsumTicketConfirm";
  static constexpr const char* EventTicketSentenceKey = "Gacha_ConsumEventTicketConfirm";
  // The ticket's name by id (1 bronze, 2 silver, 3 gold); any other id keeps the sentence.
  void SetupSentenseText(int32_t ticketId);
  // The event ticket's master name; without its row the error is logged and the sentence kept.
  void SetupSentenseText(int32_t eventTicketId, int32_t times);
  // A gacha ticket's sprite on the ticket images, the event ones hidden.
  void SetTicketImage(int32_t ticketId);
  // An event ticket's icon on the event ticket images, the ticket ones hidden.
  struct EventTicket {
    int32_t id = 0;
  };
  void SetTicketImage(EventTicket eventTicket);
  void RemapReferences(const engine::CloneMap& map) override;

  std::vector<engine::Ref<LudraImageCustom>> _ticketImageList, _eventTicketImageList;
  // The asset key the event ticket images were loaded from.
  std::string EventTicketIconPath;
};

// The free draw's confirmation: no values, the same press rule.
class FreeGachaDetermineConfirmPopup : public GachaConfirmPressPopupBase {
 public:
  static constexpr const char* PrefabPath = "FreeGachaDetermineConfirmPopup";
  static constexpr const char* SentenceKey = "Gacha_FreeConfirm";
  void SetupSentenseText(int32_t times);
};

// Too few friend points for a draw: the points held, a confirm button and the way to more points
// (the gacha's link popup, above this notice).
class FriendPointShortageNotifyPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "FriendPointShortageNotifyPopup";
  static constexpr const char* HavingTextKey = "HavingText";
  static constexpr const char* TitleKey = "Gacha_SummonsInfo";
  static constexpr const char* ButtonTextKey = "ConfirmText";
  static constexpr const char* SentenceKey = "Gacha_FrindPointShortage";

  FriendPointShortageNotifyPopup() = default;
  FriendPointShortageNotifyPopup(const FriendPointShortageNotifyPopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  using LudraPopupBase::Initialize;
  // Wires the buttons for the pressed button's gacha and writes the texts.
  void Initialize(std::shared_ptr<const GachaButtonInfoModel> button);
  // Plain digits, no group separators.
  void SetHavingFriendPointText(int32_t friendPoint);
  void SetHavingText(const std::string& text);
  void SetTitle(const std::string& text);
  void SetButtonText(const std::string& text);
  void SetText(const std::string& text);

  engine::Ref<engine::Text> _titleText, _sentenceText, _buttonText, _havingText, _friendPointText;
  engine::Ref<LudraButton> _button, _getButton;
  std::function<void()> OnButtonClickedListener;

 private:
  void SetEvent(std::shared_ptr<const GachaButtonInfoModel> button);
  bool wired_ = false;
};

// The built-in templates of the five confirmations.
void RegisterGachaDetermineConfirmPopupTemplates();

}  // namespace Ludra
