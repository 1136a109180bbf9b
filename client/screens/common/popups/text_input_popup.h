#pragma once
// The popup that asks for one line of text. Title, sentence, input and placeholder are reactive
// strings shown as they change (a caller may set them before the popup starts). Deciding hands
// the popup to `OnDecided`; the popup does not close itself, the caller checks `Input` and closes.
#include <functional>
#include <string>

#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/text/input_fields.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/rx/disposable.h"
#include "engine/rx/rx.h"

namespace Ludra {

class TextInputPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "TextInputPopup";

  engine::Ref<LudraColorTintButton> _decideButton;
  engine::Ref<LudraInputField> _inputField;
  engine::Ref<LudraTextMeshProText> _titleText, _sentenceText, _placeholderText;

  std::string Title() const { return _title.Value(); }
  void SetTitle(const std::string& v) { _title.SetValue(v); }
  std::string Sentence() const { return _sentence.Value(); }
  void SetSentence(const std::string& v) { _sentence.SetValue(v); }
  std::string Input() const { return _input.Value(); }
  void SetInput(const std::string& v) { _input.SetValue(v); }
  std::string Placeholder() const { return _placeholder.Value(); }
  void SetPlaceholder(const std::string& v) { _placeholder.SetValue(v); }
  std::function<void(TextInputPopup*)> OnDecided;

  void SetCharacterLimit(int32_t limit);
  // The decide button takes clicks exactly when the text is not empty (the template's value-
  // changed event calls this).
  void OnInputChanged(const std::string& text);

  void Start() override;
  void OnDestroy() override;

 private:
  void OnDecideButtonClicked();
  void OnInputEnd();

  engine::rx::ReactiveProperty<std::string> _title, _sentence, _input, _placeholder;
  engine::rx::CompositeDisposable subscriptions_;
};

}  // namespace Ludra
