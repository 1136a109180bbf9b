#include "client/story/text/ludra_adventure_auto_text.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/utf.h"

namespace Ludra {
namespace {

// Characters due after `seconds`, rounded up. Frame times are sums of single-precision steps,
// so a count within a thousandth of a whole number is that number (as the character feeds
// count): 30 characters at 60 a second are all shown at 0.5 s, not a frame early.
int32_t DueCharacters(float seconds, int32_t perSecond) {
  return static_cast<int32_t>(std::ceil(seconds * static_cast<float>(perSecond) - 1e-3f));
}

}  // namespace

engine::Text* LudraAdventureAutoText::TextComponent() {
  if (!_textComponent) _textComponent = GetComponent<engine::Text>();
  return _textComponent.get();
}

void LudraAdventureAutoText::ChangeText(const std::string& text) {
  _allText = text;
  _allTextLength = GetRichTextLength(text);
  _hasTextChanged = true;
}

void LudraAdventureAutoText::StartTask() {
  if (_task.Valid()) StopCoroutine(_task);
  _task = RevealCharactersEnumerator();
  engine::Steps task = _task;
  StartCoroutine(task);
}

bool LudraAdventureAutoText::IsShowAllText() {
  engine::Text* label = TextComponent();
  const size_t shown = label ? engine::utf::Utf16Length(label->text()) : 0;
  return shown >= engine::utf::Utf16Length(_allText);
}

bool LudraAdventureAutoText::ShowAllText() {
  if (IsShowAllText()) return false;
  _calcTime = static_cast<float>(_allTextLength) / static_cast<float>(_showTextPerSec);
  return true;
}

void LudraAdventureAutoText::SetDisplayText(int32_t count) {
  if (engine::Text* label = TextComponent()) label->SetText(GetRichText(_allText, count));
}

engine::Steps LudraAdventureAutoText::RevealCharactersEnumerator() {
  engine::Text* label = TextComponent();
  int32_t total = label ? static_cast<int32_t>(engine::utf::Utf16Length(label->text())) : 0;
  _calcTime = 0;
  float loopWait = 0;
  while (true) {
    if (_hasTextChanged) {
      total = _allTextLength;
      _hasTextChanged = false;
    }
    const int32_t visible = std::clamp(DueCharacters(_calcTime, _showTextPerSec), 0, total);
    SetDisplayText(visible);
    if (visible < total) {
      _calcTime += engine::Time::deltaTime();
    } else if (_isLoop) {
      if (loopWait >= _loopDelaySec) {
        _calcTime = 0;
        loopWait = 0;
      } else {
        loopWait += engine::Time::deltaTime();
      }
    }
    co_yield nullptr;
  }
}

}  // namespace Ludra
