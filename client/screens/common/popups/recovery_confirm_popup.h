#pragma once
// The last confirmation of a recovery paid with stones (stamina or raid attack points): a title,
// a sentence, the stones held and spent, and one button that runs the listener (the popup does not
// close itself; its user decides).
#include <cstdint>
#include <functional>
#include <string>

#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

class RecoveryConfirmPopupBase : public LudraPopupBase {
 public:
  RecoveryConfirmPopupBase() = default;
  RecoveryConfirmPopupBase(const RecoveryConfirmPopupBase& o)
      : LudraPopupBase(o), _titleText(o._titleText), _sentenceText(o._sentenceText), _textHaveCounter(o._textHaveCounter),
        _textUseCounter(o._textUseCounter), _buttonText(o._buttonText), _button(o._button) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _titleText, _sentenceText, _textHaveCounter, _textUseCounter, _buttonText;
  engine::Ref<LudraButton> _button;
  std::function<void()> OnButtonClickedListener;

  void SetTitle(const std::string& text);
  // Written only when it differs from what is shown.
  void SetText(const std::string& text);
  void SetCounterText(const std::string& have, const std::string& use);
  void SetButtonText(const std::string& text);
  // The texts and the button of a confirmation template, under `inner`.
  static void BuildParts(RecoveryConfirmPopupBase* p, engine::Transform* inner);

 protected:
  void OnAwake() override;
  void OnFinalize() override;

 private:
  int64_t token_ = 0;
};

}  // namespace Ludra
