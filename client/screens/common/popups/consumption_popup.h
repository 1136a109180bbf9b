#pragma once
// The confirmation before an item is consumed: the held count before and after, and, when the
// stock does not cover the cost, only a close button (no consuming action can run from it). Its
// OK and No buttons, their actions and layouts are those of the simple popups.
#include <functional>
#include <string>

#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/tint_buttons.h"

namespace Ludra::Popups {

class LudraConsumptionPopup : public LudraSimplePopupBase {
 public:
  static constexpr const char* PrefabPath = "LudraConsumptionPopup";
  static constexpr const char* StoneAttentionKey = "ConsumPopupStoneAttention";
  static constexpr const char* NotEnoughKey = "PopupNotEnoughItemValueDescription";

  LudraConsumptionPopup() = default;
  LudraConsumptionPopup(const LudraConsumptionPopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  // The popup's own text parts (rich texts; they stand in for the plain texts of the base).
  engine::Ref<LudraTextMeshProText> _titleText, _text, _okButtonText, _attentionText, _noButtontext, _beforeLabelText,
      _beforeValue, _afterLabelText, _afterValue;
  engine::Ref<LudraImageCustom> _beforeIcon, _afterIcon;
  engine::Ref<LudraColorTintButton> _notEnoughCloseButton;
  engine::Ref<engine::GameObject> _arrowObj, _afterValueTextRootObj;

  void SetTitleText(const std::string& text);
  void SetText(const std::string& text);
  void SetOkButtonText(const std::string& text) override;
  void SetNoButtonText(const std::string& text) override;
  void SetTextRectSizeOption(float vec_x, float vec_y);
  void SetOkButtonWidth(float width);
  void SetNoButtonWidth(float width);
  void SetConsumptionItem(int32_t type, int32_t itemId, int32_t consumptionCount);
  bool IsNotEnough() const { return _isNotEnough; }

  // The texts as last set (a rich text holds its text back until its font has arrived).
  struct ShownTexts {
    std::string Title, Body, Attention, BeforeLabel, BeforeValue, AfterLabel, AfterValue, OkLabel, NoLabel;
  };
  const ShownTexts& Shown() const { return shown_; }

 protected:
  void OnFinalize() override;
  engine::Steps OnOpenPopupComplete() override;
  std::string LoggedTitle() const override { return shown_.Title; }
  std::string LoggedBody() const override { return shown_.Body; }

 private:
  bool _isNotEnough = false;
  int32_t _itemType = 0;
  int32_t _itemId = 0;
  ShownTexts shown_;
};

}  // namespace Ludra::Popups
