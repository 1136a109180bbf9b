/*
 * Edits a stored text at its end and keeps a label and a placeholder in step with it. While the
 * field is focused, OnUpdateSelected turns the frame's keys and characters into ProcessCharacter,
 * Backspace and EndEdit calls. Text is stored as UTF-8 but edited as UTF-16, so an edit converts,
 * changes the last units and converts back before refreshing the label and raising onValueChanged.
 * ActivateInputField must come first: it saves the text that a cancelled EndEdit restores.
 */
#include "engine/ui/input_field.h"

#include <cctype>

#include "engine/game_object.h"
#include "engine/ui/input.h"

namespace engine {

// Focus, the cancel flag, the saved original and a pending surrogate stay at their defaults, so a
// copy made in mid-edit starts out unfocused. The two component references still point at the
// source's objects until RemapReferences runs.
InputField::InputField(const InputField& o)
    : Selectable(o), inputType(o.inputType), readOnly(o.readOnly), asteriskChar(o.asteriskChar),
      onValidateInput(o.onValidateInput), onValueChanged(o.onValueChanged), onEndEdit(o.onEndEdit), onSubmit(o.onSubmit),
      text_(o.text_), character_limit_(o.character_limit_), content_type_(o.content_type_), line_type_(o.line_type_),
      validation_(o.validation_), text_component_(o.text_component_), placeholder_(o.placeholder_) {}

void InputField::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(text_component_);
  map.Remap(placeholder_);
}

void InputField::SetContentType(ContentType t) {
  content_type_ = t;
  switch (t) {
    case ContentType::IntegerNumber:
    case ContentType::Pin: validation_ = CharacterValidation::Integer; break;
    case ContentType::DecimalNumber: validation_ = CharacterValidation::Decimal; break;
    case ContentType::Alphanumeric: validation_ = CharacterValidation::Alphanumeric; break;
    case ContentType::Name: validation_ = CharacterValidation::Name; break;
    case ContentType::EmailAddress: validation_ = CharacterValidation::EmailAddress; break;
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password: validation_ = CharacterValidation::None; break;
    case ContentType::Custom: break;
  }
  if (t == ContentType::Password || t == ContentType::Pin) inputType = InputType::Password;
  if (t != ContentType::Custom) line_type_ = LineType::SingleLine;
  // The stored text is filtered again under the new rule: "a1b2" becomes "12" on a switch to
  // IntegerNumber, and listeners are told.
  SetText(text_);
  UpdateLabel();
}

void InputField::SetCharacterLimit(int n) {
  // Zero means no limit, and a negative count is taken as zero.
  character_limit_ = n < 0 ? 0 : n;
  SetText(text_);
}

char16_t InputField::Validate(CharacterValidation v, const std::u16string& text, int pos, char16_t c) {
  auto digit = [](char16_t ch) { return ch >= u'0' && ch <= u'9'; };
  auto alpha = [](char16_t ch) { return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z'); };
  switch (v) {
    case CharacterValidation::None: return c;
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal: {
      if (digit(c)) return c;
      // A minus sign passes only as the first character, and a decimal takes one separator in all:
      // after "1.5" both a dot and a comma are dropped.
      bool has_minus = !text.empty() && text[0] == u'-';
      if (c == u'-' && pos == 0 && !has_minus) return c;
      if (v == CharacterValidation::Decimal && (c == u'.' || c == u',') && text.find(u'.') == std::u16string::npos &&
          text.find(u',') == std::u16string::npos)
        return c;
      return 0;
    }
    case CharacterValidation::Alphanumeric: return digit(c) || alpha(c) ? c : 0;
    case CharacterValidation::Name:
      if (alpha(c) || c >= 0x80) return c;
      // A space or apostrophe may not come first or repeat itself, though one may follow the
      // other.
      if (c == u' ' || c == u'\'') return pos > 0 && text[static_cast<size_t>(pos - 1)] != c ? c : 0;
      return 0;
    case CharacterValidation::EmailAddress: {
      if (digit(c) || alpha(c)) return c;
      if (c == u'@') return text.find(u'@') == std::u16string::npos ? c : 0;
      static const std::u16string allowed = u"!#$%&'*+-/=?^_`{|}~.";
      return allowed.find(c) != std::u16string::npos ? c : 0;
    }
  }
  return c;
}

void InputField::SetTextInternal(const std::string& t, bool send) {
  std::u16string in = text_metrics::ToUtf16(t), out;
  for (char16_t c : in) {
    if (validation_ != CharacterValidation::None) {
      // Each character is judged against the text accepted so far, not the raw input, so under
      // Integer "a-5" gives "-5": the a is dropped and the minus is then at position 0.
      char16_t v = Validate(validation_, out, static_cast<int>(out.size()), c);
      if (!v) continue;
      c = v;
    }
    out.push_back(c);
  }
  if (character_limit_ > 0 && static_cast<int>(out.size()) > character_limit_) {
    out.resize(static_cast<size_t>(character_limit_));
    // The cut may fall inside a surrogate pair; with a limit of 3, two letters and an emoji (four
    // units) shrink to the two letters.
    if (!out.empty() && out.back() >= 0xD800 && out.back() <= 0xDBFF) out.pop_back();
  }
  std::string next = text_metrics::ToUtf8(out);
  if (next == text_) {
    UpdateLabel();
    return;
  }
  text_ = next;
  UpdateLabel();
  if (send) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
  if (Text* t = text_component_.get()) {
    if (inputType == InputType::Password) {
      std::u16string stars(static_cast<size_t>(text_metrics::Utf16Length(text_)), asteriskChar);
      t->SetText(text_metrics::ToUtf8(stars));
    } else {
      t->SetText(text_);
    }
  }
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::ProcessCharacter(char16_t c) {
  if (readOnly) return;
  std::u16string cur = text_metrics::ToUtf16(text_);
  int pos = static_cast<int>(cur.size());
  // A hook replaces the built-in validation altogether. It receives the UTF-8 text, while pos
  // counts UTF-16 units.
  if (onValidateInput)
    c = onValidateInput(text_, pos, c);
  else if (validation_ != CharacterValidation::None)
    c = Validate(validation_, cur, pos, c);
  if (c == 0) return;
  if (character_limit_ > 0 && static_cast<int>(cur.size()) >= character_limit_) return;
  // A high surrogate waits for its low half, so that a pair is inserted whole or not at all.
  if (c >= 0xD800 && c <= 0xDBFF) {
    pending_high_ = c;
    return;
  }
  if (c >= 0xDC00 && c <= 0xDFFF) {
    if (!pending_high_) return;
    // The high half was let through with one unit free, but the pair needs two: at 4 units with a
    // limit of 5, both halves are dropped.
    if (character_limit_ > 0 && static_cast<int>(cur.size()) + 2 > character_limit_) {
      pending_high_ = 0;
      return;
    }
    cur.push_back(pending_high_);
  }
  pending_high_ = 0;
  cur.push_back(c);
  text_ = text_metrics::ToUtf8(cur);
  UpdateLabel();
  onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
  if (readOnly) return;
  std::u16string cur = text_metrics::ToUtf16(text_);
  if (cur.empty()) return;
  cur.pop_back();
  if (!cur.empty() && cur.back() >= 0xD800 && cur.back() <= 0xDBFF) cur.pop_back();
  text_ = text_metrics::ToUtf8(cur);
  UpdateLabel();
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  // Returning when already focused keeps original_ as it was before the edit; a second click would
  // otherwise make half-typed text the restore point.
  if (!IsActive() || !IsInteractable() || focused_) return;
  focused_ = true;
  was_canceled_ = false;
  original_ = text_;
  pending_high_ = 0;
}

void InputField::EndEdit(bool cancel) {
  if (!focused_) return;
  if (cancel) {
    was_canceled_ = true;
    if (text_ != original_) {
      text_ = original_;
      UpdateLabel();
      onValueChanged.Invoke(text_);
    }
  }
  // Focus is cleared before the callbacks below, so a listener that deactivates the field does not
  // end the edit twice, and a deselect after Return raises nothing more.
  focused_ = false;
  onEndEdit.Invoke(text_);
  if (!cancel) onSubmit.Invoke(text_);
}

// Losing the selection counts as a commit: onEndEdit and onSubmit are both raised, as with Return.
void InputField::DeactivateInputField() { EndEdit(false); }

void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
  if (!IsActive() || !IsInteractable()) return;
  if (!focused_) ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData&) {
  if (!focused_) return;
  if (Input::GetKeyDown(KeyCode::Escape)) {
    EndEdit(true);
    return;
  }
  if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
  for (char16_t c : text_metrics::ToUtf16(Input::inputString())) {
    if (c == u'\b') {
      Backspace();
    } else if (c == u'\n' || c == u'\r') {
      if (line_type_ == LineType::MultiLineNewline) {
        ProcessCharacter(u'\n');
      } else {
        EndEdit(false);
        return;
      }
    } else {
      ProcessCharacter(c);
    }
  }
  // Covers a Return key press that put no line break into inputString.
  if (Input::GetKeyDown(KeyCode::Return) && line_type_ != LineType::MultiLineNewline) EndEdit(false);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  // The edit is dropped without onEndEdit or onSubmit, and the text typed so far stays.
  focused_ = false;
  Selectable::OnDisable();
}

}  // namespace engine
