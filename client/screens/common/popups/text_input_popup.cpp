/*
 * Ties the popup's four reactive strings to its widgets and carries finished edits back. Start
 * subscribes each string to its widget, so a value set beforehand still appears. Text returns only
 * through OnInputEnd, which stores what the field holds.
 */
#include "client/screens/common/popups/text_input_popup.h"

#include "engine/game_object.h"

namespace Ludra {

void TextInputPopup::Start() {
  LudraPopupBase::Start();
  if (_decideButton) _decideButton->AddClickListener([this] { OnDecideButtonClicked(); });
  if (_inputField) {
    // After an error the field has already put back the text from before the edit.
    _inputField->OnInputTextErrorListener = [this](const std::string&) { OnInputEnd(); };
    _inputField->onEndEdit.AddListener([this](std::string) { OnInputEnd(); });
  }
  auto show = [](engine::Ref<LudraTextMeshProText> text) {
    return [text](const std::string& v) {
      if (text) text->SetText(v);
    };
  };
  _title.Subscribe(show(_titleText)).AddTo(subscriptions_);
  _sentence.Subscribe(show(_sentenceText)).AddTo(subscriptions_);
  _placeholder.Subscribe(show(_placeholderText)).AddTo(subscriptions_);
  engine::Ref<LudraInputField> field = _inputField;
  // The comparison keeps a finished edit from being written back into its own field: once
  // OnInputEnd has stored "Bob", the field already reads "Bob" and SetText is skipped.
  _input
      .Subscribe([field](const std::string& v) {
        if (field && field->text() != v) field->SetText(v);
      })
      .AddTo(subscriptions_);
}

void TextInputPopup::OnDestroy() {
  // The subscriptions end first, so no widget is written to while the properties are being
  // disposed.
  subscriptions_.Dispose();
  _title.Dispose();
  _sentence.Dispose();
  _input.Dispose();
  _placeholder.Dispose();
  LudraPopupBase::OnDestroy();
}

void TextInputPopup::SetCharacterLimit(int32_t limit) {
  if (_inputField) _inputField->SetCharacterLimit(limit);
}

void TextInputPopup::OnInputChanged(const std::string& text) {
  if (_decideButton) _decideButton->SetInteractable(!text.empty());
}

void TextInputPopup::OnDecideButtonClicked() {
  if (OnDecided) OnDecided(this);
}

void TextInputPopup::OnInputEnd() {
  if (_inputField) SetInput(_inputField->text());
}

}  // namespace Ludra
