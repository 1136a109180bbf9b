#pragma once
// The plain input field. Typed characters arrive through Input::inputString while the field is
// focused (selected); each UTF-16 unit passes the validation hook (or the content type's own
// validation), which may drop it by answering 0, and then the character limit (in UTF-16
// units). Return ends the edit of a single-line field; Escape ends it and puts back the text
// from before the edit; Backspace ("\b" or the key) deletes the last unit (a whole surrogate
// pair).
#include <functional>
#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

class InputField : public Selectable, public IUpdateSelectedHandler, public IPointerClickHandler, public ISubmitHandler {
 public:
  enum class ContentType {
    Standard = 0,
    Autocorrected = 1,
    IntegerNumber = 2,
    DecimalNumber = 3,
    Alphanumeric = 4,
    Name = 5,
    EmailAddress = 6,
    Password = 7,
    Pin = 8,
    Custom = 9
  };
  enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
  enum class CharacterValidation { None = 0, Integer = 1, Decimal = 2, Alphanumeric = 3, Name = 4, EmailAddress = 5 };
  enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };
  // (text so far, index of the new character, the character) -> the character to insert, or 0
  // to drop it.
  using OnValidateInput = std::function<char16_t(const std::string& text, int charIndex, char16_t addedChar)>;

  InputField() = default;
  InputField(const InputField& o);
  void RemapReferences(const CloneMap& map) override;

  const std::string& text() const { return text_; }
  // Sets the text (validated by the content type, cut to the limit) and raises onValueChanged
  // when it changed.
  void SetText(const std::string& t) { SetTextInternal(t, true); }
  void SetTextWithoutNotify(const std::string& t) { SetTextInternal(t, false); }
  int characterLimit() const { return character_limit_; }
  void SetCharacterLimit(int n);
  ContentType contentType() const { return content_type_; }
  void SetContentType(ContentType t);
  LineType lineType() const { return line_type_; }
  void SetLineType(LineType t) { line_type_ = t; }
  CharacterValidation characterValidation() const { return validation_; }
  void SetCharacterValidation(CharacterValidation v) {
    validation_ = v;
    content_type_ = ContentType::Custom;
  }
  InputType inputType = InputType::Standard;
  bool readOnly = false;
  char16_t asteriskChar = u'*';
  Text* textComponent() const { return text_component_.get(); }
  void SetTextComponent(Text* t) {
    text_component_ = t;
    UpdateLabel();
  }
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    UpdateLabel();
  }
  OnValidateInput onValidateInput;
  UIEvent<std::string> onValueChanged;
  UIEvent<std::string> onEndEdit;
  UIEvent<std::string> onSubmit;

  bool isFocused() const { return focused_; }
  bool wasCanceled() const { return was_canceled_; }
  int caretPosition() const { return text_metrics::Utf16Length(text_); }
  void ActivateInputField();
  void DeactivateInputField();
  // Runs one character through validation and the limit, as typing does.
  void ProcessCharacter(char16_t c);

  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnUpdateSelected(BaseEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;

  // The content type's own validation of one character.
  static char16_t Validate(CharacterValidation v, const std::u16string& text, int pos, char16_t c);

 private:
  void SetTextInternal(const std::string& t, bool send);
  void UpdateLabel();
  void Backspace();
  void EndEdit(bool cancel);
  std::string text_;
  std::string original_;
  int character_limit_ = 0;
  ContentType content_type_ = ContentType::Standard;
  LineType line_type_ = LineType::SingleLine;
  CharacterValidation validation_ = CharacterValidation::None;
  Ref<Text> text_component_;
  Ref<Graphic> placeholder_;
  bool focused_ = false, was_canceled_ = false;
  char16_t pending_high_ = 0;
};

}  // namespace engine
