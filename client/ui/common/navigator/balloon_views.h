#pragma once
// The navigator's speech balloon: a character-feed text inside a background, and a balloon that
// grows with its text.
#include <functional>
#include <string>

#include "client/ui/framework/text/character_feed.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace Ludra {

class StandCharacterBalloonView : public engine::MonoBehaviour {
 public:
  engine::Ref<Zel::UI::Text::Zel_CharacterFeedBase> _autoText;
  engine::Ref<engine::RectTransform> _backgroundRectTransform;
  // Runs once when the feed has shown the whole line.
  std::function<void()> OnShowAllTextListener;

  void SetText(const std::string& text);
  void SetSize(engine::Vector2 size);
  bool IsCharacterFeeding() const { return _isCharacterFeeding; }
  void Update() override;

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
