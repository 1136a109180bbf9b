#include "client/ui/common/navigator/balloon_views.h"

#include "client/core/native/string_utility.h"

namespace Ludra {

void StandCharacterBalloonView::SetText(const std::string& text) {
  if (!_autoText) return;
  _autoText->SetText(Zel::Common::StringUtility::ConvertNewLine(text));
  _autoText->StartCharacterFeed();
  _isCharacterFeeding = true;
}

void StandCharacterBalloonView::SetSize(engine::Vector2 size) {
  if (_backgroundRectTransform) _backgroundRectTransform->SetSizeDelta(size);
}

void StandCharacterBalloonView::Update() {
  if (!_isCharacterFeeding || !_autoText || !_autoText->IsShowAllText()) return;
  _isCharacterFeeding = false;
  if (OnShowAllTextListener) OnShowAllTextListener();
}

void TextBalloonFitSize::SetTextAndAjustSize(const std::string& str) {
  if (_text) _text->SetText(str);
}

void TextBalloonFitSize::Update() {
  if (!_balloonRectTransform || !_text) return;
  engine::Vector2 size = _balloonRectTransform->sizeDelta();
  _balloonRectTransform->SetSizeDelta({size.x, _text->preferredHeight() + _margin});
}

}  // namespace Ludra
