#pragma once
// The game's message boxes over the framework's popups: a title, a text and one button (OK) or
// two (Yes and No), each running its action and then closing the popup; the dynamic-font kind
// that fits its text area to 24 full-width characters; the auto-close kinds; and the two popup
// commands that show a small simple popup as an entry of a popup command queue.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "engine/ui/text.h"

namespace Ludra::Popups {

using FrameType = ButtonFrameType;

class LudraSimplePopupBase : public Ludra::LudraSimplePopup {
 public:
  static constexpr float Normal_Width = 197.4f;
  static constexpr float Large_Width = 504.0f;
  static constexpr const char* kOkKey = "SimplePopupTextBtn_Ok";
  static constexpr const char* kYesKey = "SimplePopupTextBtn_Yes";
  static constexpr const char* kNoKey = "SimplePopupTextBtn_No";

  LudraSimplePopupBase() = default;
  LudraSimplePopupBase(const LudraSimplePopupBase& o)
      : Ludra::LudraSimplePopup(o), _noButton(o._noButton), _noButtonText(o._noButtonText),
        _isCloseWhenButtonClicked(o._isCloseWhenButtonClicked) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // One button: the label `buttonText`, or the localised OK text when it is nullopt (an empty
  // text stays empty); the No button hidden.
  void SetOkButton(std::function<void()> onClickListener, std::optional<std::string> buttonText = std::nullopt);
  // Two buttons, labelled `yesBtnText` and `noBtnText` or the localised Yes and No texts.
  void SetYesNoButton(std::function<void()> onClickYesListener, std::function<void()> onClickNoListener,
                      std::optional<std::string> yesBtnText = std::nullopt, std::optional<std::string> noBtnText = std::nullopt);
  void SetIsCloseWhenButtonClicked(bool v) { _isCloseWhenButtonClicked = v; }
  void SetOkButtonActive(bool v);
  void SetOkButtonLargeWidthEnabled(bool large);
  void SetNoButtonFrameType(FrameType type) { _noButtonFrameType = type; }
  FrameType NoButtonFrameType() const { return _noButtonFrameType; }
  // Each kind sets its labels on its own text parts.
  virtual void SetOkButtonText(const std::string& text) { Ludra::LudraSimplePopup::SetOkButtonText(text); }
  virtual void SetNoButtonText(const std::string& text);
  const std::string& NoButtonText() const;
  bool IsOkButtonShown() const;
  bool IsNoButtonShown() const;
  // A sensitive popup keeps its body out of the log.
  void SetIsSensitive(bool v) { _isSensitive = v; }

  void OnOkButtonClicked();
  void OnNoButtonClicked();

  engine::Ref<LudraButton> _noButton;
  engine::Ref<engine::Text> _noButtonText;

 protected:
  void OnAwake() override;
  void OnFinalize() override;
  void OnInitializeBegin() override;
  void OnOpenBefore() override;
  bool IsSensitive() const { return _isSensitive; }
  // The title and body of the open log line; a kind whose texts hold their text back until their
  // font has arrived answers with the texts as last set.
  virtual std::string LoggedTitle() const { return _titleText ? TitleText() : std::string(); }
  virtual std::string LoggedBody() const { return _text ? Text() : std::string(); }

 private:
  std::function<void()> _onOkButtonClickedListener, _onNoButtonClickedListener;
  bool _isCloseWhenButtonClicked = true;
  bool _isSensitive = false;
  FrameType _noButtonFrameType = FrameType::Normal;
  int64_t okToken_ = 0, noToken_ = 0;
};

class LudraSimplePopup : public LudraSimplePopupBase {
 public:
  void SetTextRectSizeOption(float x, float y);
  void SetTextFontSize(float size);
  void SetTextLineSpacing(float spacing);
  void SetOkButtonWidth(float width);
  void SetNoButtonWidth(float width);
  void DescriptionChangeOverflowMode();
};

class LudraSimpleDynamicFontPopup : public LudraSimplePopupBase {
 public:
  static constexpr float MessageAddWidth = 8.0f;
  static constexpr const char* kWidthSample = "ああああああああああああああああああああああああ";
  // The text area becomes as wide as 24 full-width characters of its font (plus 8), then the
  // text is set.
  void SetText(const std::string& text);
};

class LudraAutoClosePopup : public LudraAutoClosePopupBase {
 public:
  LudraAutoClosePopup() = default;
  LudraAutoClosePopup(const LudraAutoClosePopup& o) : LudraAutoClosePopupBase(o), _titleText(o._titleText), _text(o._text) {}
  void RemapReferences(const engine::CloneMap& map) override {
    LudraAutoClosePopupBase::RemapReferences(map);
    map.Remap(_titleText);
    map.Remap(_text);
  }
  void SetTitleText(const std::string& text) {
    if (_titleText) _titleText->SetText(text);
  }
  void SetText(const std::string& text) {
    if (_text) _text->SetText(text);
  }
  engine::Ref<engine::Text> _titleText, _text;
};

class LudraAutoCloseDynamicFontPopup : public LudraAutoClosePopup {};

// A size-S simple popup as one entry of a popup command queue.
class SimplePopupSCommand : public PopupCommandBase {
 public:
  std::string Title, Text;
  std::optional<std::string> OkButtonText;
  FrameType OkButtonFrameType = FrameType::Normal;
  std::function<void()> OnOkButtonClickedListener, OnPopupClosedListener;
  bool IsForceEndWhenDestroyed = false;
  // Complete once its popup is gone, whatever closed or destroyed it.
  bool IsComplete() const { return *complete_; }
  engine::Steps Execute(std::function<void()> openEvent) override;

 private:
  std::shared_ptr<bool> complete_ = std::make_shared<bool>(false);
};

// The popup of an input the server refused (43: a banned word; 502, 2000: only spaces).
class InputErrorPopupCommand : public PopupCommandBase {
 public:
  static constexpr const char* kTypeError = "InputErrorPopupCommand Type Error";
  explicit InputErrorPopupCommand(int32_t error) : Error(error) {}
  int32_t Error;
  // The text key of a code; the generic input-error key for a code without its own text.
  static std::string TextKeyOf(int32_t error);
  bool IsComplete() const { return *complete_; }
  engine::Steps Execute(std::function<void()> openEvent) override;

 private:
  std::shared_ptr<bool> complete_ = std::make_shared<bool>(false);
};

// Registers the templates of the simple popups (S, M, L), the dynamic-font and auto-close kinds.
void RegisterCommonPopupTemplates();

}  // namespace Ludra::Popups
