#pragma once
// The navigator's speech balloon: a character-feed text inside a background, and a balloon that
// grows with its text. The balloon's members are inline so a screen view can hold one without
// linking the shared UI library.
#include <functional>
#include <string>

#include "client/core/native/string_utility.h"
#include "client/ui/framework/text/character_feed.h"
#include "engine/transform.h"
#include "engine/ui/text.h"

namespace Ludra {

class StandCharacterBalloonView : public engine::MonoBehaviour {
 public:
  engine::Ref<Zel::UI::Text::Zel_CharacterFeedBase> _autoText;
  engine::Ref<engine::RectTransform> _backgroundRectTransform;
  // Runs once when the feed has shown the whole line.
  std::function<void()> OnShowAllTextListener;

  void SetText(const std::string& text) {
    if (!_autoText) return;
    _autoText->SetText(Zel::Common::StringUtility::ConvertNewLine(text));
    _autoText->StartCharacterFeed();
    _isCharacterFeeding = true;
  }
  void SetSize(engine::Vector2 size) {
    if (_backgroundRectTransform) _backgroundRectTransform->SetSizeDelta(size);
  }
  bool IsCharacterFeeding() const { return _isCharacterFeeding; }
  void Update() override {
    if (!_isCharacterFeeding || !_autoText || !_autoText->IsShowAllText()) return;
    _isCharacterFeeding = false;
    if (OnShowAllTextListener) OnShowAllTextListener();
  }
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_autoText);
    map.Remap(_backgroundRectTransform);
  }

 private:
  bool _isCharacterFeeding = false;
};

class TextBalloonFitSize : public engine::MonoBehaviour {
 public:
  static constexpr float DefaultMargin = 30;
  engine::Ref<engine::RectTransform> _balloonRectTransform;
  engine::Ref<engine::RichText> _text;
  float _margin = DefaultMargin;

  void SetTextAndAjustSize(const std::string& str);
  // The balloon's height follows the text every frame; its width stays.
  void Update() override;
};

}  // namespace Ludra
