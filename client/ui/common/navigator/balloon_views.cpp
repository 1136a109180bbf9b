/*
 * Setting the text leaves the balloon's size alone; the next Update reads the new preferred height
 * and adds the margin to it.
 */
#include "client/ui/common/navigator/balloon_views.h"

namespace Ludra {

void TextBalloonFitSize::SetTextAndAjustSize(const std::string& str) {
  if (_text) _text->SetText(str);
}

void TextBalloonFitSize::Update() {
  if (!_balloonRectTransform || !_text) return;
  engine::Vector2 size = _balloonRectTransform->sizeDelta();
  _balloonRectTransform->SetSizeDelta({size.x, _text->preferredHeight() + _margin});
}

}  // namespace Ludra
