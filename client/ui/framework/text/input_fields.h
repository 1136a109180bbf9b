#pragma once
// The game's text entry: characters outside the basic plane are refused, and optionally the
// character limit is lifted while the player edits (so an input method composes freely); the
// finished text is then checked against the characters the game can show, cut to the limit, or,
// for a forbidden character, put back to the text from before the edit after an error popup.
#include <functional>
#include <string>

#include "engine/ui/input_field.h"
#include "engine/ui/ui_event.h"

namespace Ludra {

class LudraInputField : public engine::InputField {
 public:
  static constexpr int32_t kEditingAllowance = 1000;

  bool _isSuspensionCharaLimit = false;
  engine::UIEvent<> OnSelectEdit;
  std::function<void(const std::string&)> OnInputTextErrorListener;

  int32_t characterLimit() const { return engine::InputField::characterLimit(); }
  // Sets the limit of finished texts and the field's limit.
  void SetCharacterLimit(int32_t limit);
  int32_t BaseCharacterLimit() const { return _baseCharacterLimit; }

  static char16_t ValidateInput(const std::string& text, int charIndex, char16_t addedChar);
  static bool IsInputTextEdit(const std::string& textStr);

  void Awake() override;
  void OnSelect(engine::BaseEventData& e) override;

 private:
  void OnSelectEditStart();
  void OnEndEditText(const std::string& text);

  int32_t _baseCharacterLimit = 0;
  std::string _tempText;
  bool _restoring = false;
};

// Rich-text style entry of numbers: with integer content only ASCII digits pass.
class LudraAlphanumericInputField : public engine::InputField {
 public:
  char16_t ValidateInput(const std::string& text, int charIndex, char16_t addedChar) const;
  void Awake() override;
};

}  // namespace Ludra
