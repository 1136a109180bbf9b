/*
 * Draws a tab as selected, unselected or disabled and passes its clicks on with the tab's index.
 * Initialize must come first, since it records the colours that disabling darkens and enabling
 * restores. The disabled flag outranks selection when deciding whether the button can be pressed.
 * The skip button uses the same replaceable listener, without an index.
 */
#include "client/screens/common/menu/tab_button_views.h"

#include "engine/game_object.h"

namespace Ludra {

namespace {
engine::Color Darkened(engine::Color c, bool disabled) {
  if (!disabled) return c;
  const float r = TabButtonView::DisenableColorRate;
  return engine::Color{c.r * r, c.g * r, c.b * r, c.a};
}
}  // namespace

std::string TabButtonSprites::Name(TabButtonType type, bool selected) {
  const char* side = type == TabButtonType::Left ? "left" : type == TabButtonType::Center ? "middle" : "right";
  return std::string("common_tab_") + side + (selected ? "_on" : "_off");
}

void TabButtonView::Awake() {
  if (_button) _button->SetOnClickedSystemSe(SeDefine::System::Select);
}

void TabButtonView::Initialize(int32_t index, std::function<void(int32_t)> clicked) {
  _buttonIndex = index;
  _onClickListener = std::move(clicked);
  if (_button) {
    // Dropping the earlier listener by its token lets Initialize run again without one click being
    // reported twice.
    _button->RemoveClickListener(clickToken_);
    clickToken_ = _button->AddClickListener([this] {
      if (_onClickListener) _onClickListener(_buttonIndex);
    });
  }
  if (_buttonImage) _defaultButtonImageColor = _buttonImage->color();
  if (_text) _defaultTextColor = _text->color();
}

void TabButtonView::SetText(const std::string& text) {
  if (_text) _text->SetText(text);
}

void TabButtonView::SetSelecting(bool isSelect) {
  // A disabled tab still changes its sprite here, but its button stays off.
  if (!_isDisenableButton && _button) _button->SetInteractable(!isSelect);
  if (_buttonImage) _buttonImage->SetSpriteName(TabButtonSprites::Name(_type, isSelect));
}

void TabButtonView::SetButtonDisenable(bool disenable) {
  // Without this return, enabling an already enabled tab would deselect it.
  if (disenable == _isDisenableButton) return;
  _isDisenableButton = disenable;
  // The flag is already updated here. A tab that is enabled again comes back unselected, so the
  // owner must select it anew if needed.
  SetSelecting(false);
  if (_button) _button->SetInteractable(!disenable);
  if (_buttonImage) _buttonImage->SetColor(Darkened(_defaultButtonImageColor, disenable));
  if (_text) _text->SetColor(Darkened(_defaultTextColor, disenable));
}

void SkipButtonView::Initialize(std::function<void()> clicked) {
  OnButtonClickedListerner = std::move(clicked);
  if (!_button) return;
  _button->RemoveClickListener(clickToken_);
  clickToken_ = _button->AddClickListener([this] {
    if (OnButtonClickedListerner) OnButtonClickedListerner();
  });
}

}  // namespace Ludra
