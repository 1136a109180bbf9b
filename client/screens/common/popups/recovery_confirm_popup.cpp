/*
 * Wires the single button of the recovery confirmation to a replaceable listener and passes texts
 * to its widgets. The click handler is added on awake and removed on finalize by the token kept
 * between them. Each setter skips a widget that is not set, so a template may leave some out.
 */
#include "client/screens/common/popups/recovery_confirm_popup.h"

#include "client/core/util/action_extensions.h"
#include "client/ui/framework/popup/popup_layout.h"

namespace Ludra {

// After cloning, the copied references still name the template's widgets; a new widget field must
// be added here as well as to the copy constructor.
void RecoveryConfirmPopupBase::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (auto* r : {&_titleText, &_sentenceText, &_textHaveCounter, &_textUseCounter, &_buttonText}) map.Remap(*r);
  map.Remap(_button);
}

void RecoveryConfirmPopupBase::OnAwake() {
  LudraPopupBase::OnAwake();
  // The listener is looked up at click time, so it may be assigned or replaced after awake.
  if (_button) token_ = _button->AddClickListener([this] { Zel::Common::SafeCall(OnButtonClickedListener); });
}

void RecoveryConfirmPopupBase::OnFinalize() {
  if (_button) _button->RemoveClickListener(token_);
  LudraPopupBase::OnFinalize();
}

void RecoveryConfirmPopupBase::SetTitle(const std::string& text) {
  if (_titleText) _titleText->SetText(text);
}
void RecoveryConfirmPopupBase::SetText(const std::string& text) {
  if (_sentenceText && _sentenceText->text() != text) _sentenceText->SetText(text);
}
void RecoveryConfirmPopupBase::SetCounterText(const std::string& have, const std::string& use) {
  if (_textHaveCounter) _textHaveCounter->SetText(have);
  if (_textUseCounter) _textUseCounter->SetText(use);
}
void RecoveryConfirmPopupBase::SetButtonText(const std::string& text) {
  if (_buttonText) _buttonText->SetText(text);
}

void RecoveryConfirmPopupBase::BuildParts(RecoveryConfirmPopupBase* p, engine::Transform* inner) {
  using namespace PopupLayout;
  p->_titleText = MakeText("TitleText", inner, {0, 120}, {500, 40});
  p->_sentenceText = MakeText("SentenceText", inner, {0, 40}, {500, 100});
  p->_textHaveCounter = MakeText("HaveCounter", inner, {-120, -40}, {200, 40});
  p->_textUseCounter = MakeText("UseCounter", inner, {120, -40}, {200, 40});
  p->_button = MakeButton("OkButton", inner, {0, -110}, {200, 60});
  // Parented to the button, so the label moves with it.
  p->_buttonText = MakeText("Text", p->_button->transform(), {}, {200, 60});
}

}  // namespace Ludra
