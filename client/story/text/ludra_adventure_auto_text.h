#pragma once
// A label that types its own text: placed beside a plain UI text in a screen layout, it shows the
// text character by character at ShowTextPerSec, keeps size and colour markup balanced while doing
// so (LudraAutoText's rich-text rules), and with IsLoop starts over after LoopDelaySec. The story
// windows do not use it; they type through their character feed.
//
// ChangeText never restarts the typing: the new text is shown at once up to the count reached
// and typed on from there. StartTask does restart it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/app/mono_base.h"
#include "client/ui/framework/text/character_feed.h"
#include "engine/steps.h"
#include "engine/ui/text.h"

namespace Ludra {

class LudraAdventureAutoText : public Zel::Common::MonoBase {
 public:
  engine::Text* TextComponent();
  bool IsLoop() const { return _isLoop; }
  void SetIsLoop(bool v) { _isLoop = v; }
  float LoopDelaySec() const { return _loopDelaySec; }
  void SetLoopDelaySec(float v) { _loopDelaySec = v; }
  int32_t ShowTextPerSec() const { return _showTextPerSec; }
  void SetShowTextPerSec(int32_t v) { _showTextPerSec = v; }

  void ChangeText(const std::string& text);
  // Stops the running typing, if any, and starts it afresh.
  void StartTask();
  // The label holds at least as many characters as the full text (markup counted).
  virtual bool IsShowAllText();
  // False when all is shown already; otherwise the next step shows everything.
  virtual bool ShowAllText();
  void SetDisplayText(int32_t count);
  const std::string& AllText() const { return _allText; }

  static int32_t GetRichTextLength(std::string_view text) { return LudraAutoText::GetRichTextLength(text); }
  static std::string GetRichText(std::string_view text, int32_t countString) {
    return LudraAutoText::GetRichText(text, countString);
  }
  static bool IsFirstRichTextStartTag(std::u16string_view text, RichTextTagKind& checkTagKind) {
    return LudraAutoText::IsFirstRichTextStartTag(text, checkTagKind);
  }
  static bool IsFirstRichTextEndTag(std::u16string_view text, const std::vector<RichTextTagKind>& tagList,
                                    RichTextTagKind& checkTagKind) {
    return LudraAutoText::IsFirstRichTextEndTag(text, tagList, checkTagKind);
  }

 protected:
  void OnStart() override { StartTask(); }

 private:
  engine::Steps RevealCharactersEnumerator();

  std::string _allText;
  int32_t _allTextLength = 0;
  engine::Ref<engine::Text> _textComponent;
  bool _hasTextChanged = false;
  bool _isLoop = false;
  float _loopDelaySec = 1.0f;
  int32_t _showTextPerSec = 60;
  float _calcTime = 0;
  engine::Steps _task;
};

}  // namespace Ludra
