#pragma once
// The confirmation before an item is consumed: the held count before and after, and, when the
// stock does not cover the cost, only a close button (no consuming action can run from it).
#include <functional>
#include <string>

#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "client/ui/framework/widgets/tint_buttons.h"

namespace Ludra {

class LudraConsumptionPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "LudraConsumptionPopup";
  static constexpr const char* StoneAttentionKey = "ConsumPopupStoneAttention";
  static constexpr const char* NotEnoughKey = "PopupNotEnoughItemValueDescription";
  static constexpr const char* LogFormat = "Simple Popup Title:{0} Body:{1}";

  engine::Ref<LudraTextMeshProText> _titleText, _text, _okButtonText, _attentionText, _noButtontext, _beforeLabelText,
      _beforeValue, _afterLabelText, _afterValue;
  engine::Ref<LudraImageCustom> _beforeIcon, _afterIcon;
  engine::Ref<LudraColorTintButton> _notEnoughCloseButton;
  engine::Ref<engine::GameObject> _arrowObj, _afterValueTextRootObj;
  // The OK and No buttons: each runs its action, then closes.
  engine::Ref<LudraButton> _okButton, _noButton;
  std::function<void()> OnOkButtonClickedListener, OnNoButtonClickedListener;

  void SetTitleText(const std::string& text);
  void SetText(const std::string& text);
  void SetOkButtonText(const std::string& text);
  void SetNoButtonText(const std::string& text);
  void SetTextRectSizeOption(float vec_x, float vec_y);
  void SetOkButtonWidth(float width);
  void SetNoButtonWidth(float width);
  void SetConsumptionItem(int32_t type, int32_t itemId, int32_t consumptionCount);
  // A sensitive popup leaves its body out of the open log line.
  void SetIsSensitive(bool sensitive) { isSensitive_ = sensitive; }
  bool IsNotEnough() const { return _isNotEnough; }

  // The texts as last set (a text component holds its text back until its font has arrived).
  struct ShownTexts {
    std::string Title, Body, Attention, BeforeLabel, BeforeValue, AfterLabel, AfterValue;
  };
  const ShownTexts& Shown() const { return shown_; }

 protected:
  void OnAwake() override;
  void OnFinalize() override;
  void OnOpenBefore() override;
  engine::Steps OnOpenPopupComplete() override;

 private:
  bool _isNotEnough = false;
  int32_t _itemType = 0;
  int32_t _itemId = 0;
  bool isSensitive_ = false;
  ShownTexts shown_;
};

}  // namespace Ludra
