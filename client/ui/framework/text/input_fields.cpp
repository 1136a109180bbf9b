/*
 * Filters typed characters one by one and checks the whole text when the edit ends. Awake installs
 * the filter and, with _isSuspensionCharaLimit set, the two edit handlers. Selecting the field
 * then saves its text and raises the limit; ending the edit either cuts the new text to
 * _baseCharacterLimit or opens an error popup whose closing brings _tempText back.
 */
#include "client/ui/framework/text/input_fields.h"

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "engine/utf.h"

namespace Ludra {
namespace {

// A character outside the basic plane arrives as two units, such as D83D DE00 for U+1F600; both
// lie in this range, so neither half gets in.
bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// A character passes if one listed class has it. The euro sign is in none of them, so a single one
// makes the whole text fail.
bool IsAllowed(char16_t c) {
  using SU = Zel::Common::CharacterTypeUtility;
  return SU::IsHiragana(c) || SU::IsKatakana(c) || SU::IsKanji(c) || SU::IsBasicLatin(c) || SU::IsLatin1Supplement(c) ||
         SU::IsAsciiDigit(c) || SU::IsFullwidthDigit(c) || SU::IsCyrillic(c) || SU::IsGeneralPunctuation(c) ||
         SU::IsNumberForms(c) || SU::IsArrows(c) || SU::IsMathematicalOperators(c) || SU::IsEnclosedAlphanumerics(c) ||
         SU::IsBoxDrawing(c) || SU::IsCJKSymbolsAndPunctuation(c) || SU::IsEnclosedCJKLettersAndMonths(c) ||
         SU::IsHalfwidthAndFullwidthForms(c) || SU::IsMiscellaneousSymbols(c) || c == u' ' || c == u'\u3000';
}

}  // namespace

char16_t LudraInputField::ValidateInput(const std::string&, int, char16_t addedChar) {
  return IsSurrogate(addedChar) ? 0 : addedChar;
}

bool LudraInputField::IsInputTextEdit(const std::string& textStr) {
  for (char16_t c : engine::utf::ToUtf16(textStr))
    if (!IsAllowed(c)) return false;
  return true;
}

void LudraInputField::SetCharacterLimit(int32_t limit) {
  _baseCharacterLimit = limit;
  engine::InputField::SetCharacterLimit(limit);
}

void LudraInputField::Awake() {
  engine::InputField::Awake();
  onValidateInput = &LudraInputField::ValidateInput;
  // Read after the base Awake, so a limit already on the field, from the editor or from code,
  // becomes the base limit.
  _baseCharacterLimit = engine::InputField::characterLimit();
  if (_isSuspensionCharaLimit) {
    OnSelectEdit.AddListener(this, &LudraInputField::OnSelectEditStart);
    onEndEdit.AddListener([this](std::string t) { OnEndEditText(t); });
  }
}

void LudraInputField::OnSelect(engine::BaseEventData& e) {
  engine::InputField::OnSelect(e);
  OnSelectEdit.Invoke();
}

void LudraInputField::OnSelectEditStart() {
  _tempText = text();
  // Calls the base setter, because the class's own would overwrite _baseCharacterLimit: a limit of
  // 10 becomes 1010 here while the base stays 10.
  engine::InputField::SetCharacterLimit(_baseCharacterLimit + kEditingAllowance);
}

void LudraInputField::OnEndEditText(const std::string& entered) {
  if (_restoring) return;
  if (IsInputTextEdit(entered)) {
    engine::InputField::SetCharacterLimit(_baseCharacterLimit);
    std::u16string units;
    for (char16_t c : engine::utf::ToUtf16(entered))
      if (!Zel::Common::CharacterTypeUtility::IsLineFeedCode(c)) units.push_back(c);
    // Line feeds are gone by now and do not count. Twelve units with a limit of 10 keep the first
    // ten; a limit of 0 cuts nothing.
    if (_baseCharacterLimit > 0 && units.size() > static_cast<size_t>(_baseCharacterLimit)) units.resize(_baseCharacterLimit);
    SetText(engine::utf::ToUtf8(units));
    return;
  }
  // The popup may outlive the field, so its action holds a Ref and tests it instead of capturing
  // this.
  engine::Ref<LudraInputField> self = this;
  LudraSimplePopup* popup = SimplePopupFactory::Create([](LudraSimplePopup* p) {
    p->SetTitleText(Localization::Get("InputError"));
    p->SetText(Localization::Get("InputErrorCanNotUse"));
    p->SetOkButtonText(Localization::Get("ConfirmText"));
    p->SetOkButtonFrameType(ButtonFrameType::Positive);
  });
  if (!popup) return;
  popup->SetDepthPriority(DepthPriority::Front);
  popup->SetDestroyedAction([self] {
    LudraInputField* field = self.get();
    if (!field) return;
    field->_restoring = true;
    field->SetText(field->_tempText);
    field->_restoring = false;
    if (field->OnInputTextErrorListener) field->OnInputTextErrorListener(field->_tempText);
  });
  popup->Open();
}

char16_t LudraAlphanumericInputField::ValidateInput(const std::string&, int, char16_t addedChar) const {
  // Integer content refuses the minus sign too, so only unsigned numbers can be typed.
  if (contentType() == ContentType::IntegerNumber && !(addedChar >= u'0' && addedChar <= u'9')) return 0;
  return addedChar;
}

void LudraAlphanumericInputField::Awake() {
  engine::InputField::Awake();
  onValidateInput = [this](const std::string& t, int i, char16_t c) { return ValidateInput(t, i, c); };
}

}  // namespace Ludra
