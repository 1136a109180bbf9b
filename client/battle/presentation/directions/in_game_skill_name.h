#pragma once
// The skill name banner: the name of the skill a unit uses, its reading above it, shown for a
// fixed time when a skill timeline asks for it. A new banner cuts the previous one short.
#include <cstdint>
#include <string>

#include "client/core/app/mono_base.h"
#include "client/ui/framework/text/multiple_text.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Ludra {

class InGameSkillNameView : public Zel::Common::MonoBase {
 public:
  static constexpr float ShowSeconds = 1.5f;
  // The name's local y below a reading; 0 without one.
  static constexpr float NamePosYWithRuby = -9;

  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Image> _background, _frameTopRight, _frameTopLeft, _frameBottomRight, _frameBottomLeft;
  engine::Ref<LudraText> _nameText, _rubyText;

  // Hidden (alpha 0), both texts empty.
  void Initialize();
  // The skill sound, the texts, visible at once for 1.5 s, hidden again.
  engine::Steps ShowEnumerator(std::string name, std::string ruby);
  // Without a reading the name is centred and the reading hidden; with one the name sits lower.
  void RepositionText(const std::string& ruby);

  void RemapReferences(const engine::CloneMap& map) override;
};

class InGameSkillNamePresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<InGameSkillNameView> _view;
  // The view hidden and the presenter's object off.
  void Initialize();
  // Shows the banner (activating the object), ends when it has been hidden; a banner still
  // showing is cut off, and its own caller ends at once without switching the new one off.
  engine::Steps ShowEnumerator(std::string name, std::string ruby);
  bool IsShowing() const { return _cachedEnumerator.IsRunning(); }

  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_view); }

 private:
  engine::Coroutine _cachedEnumerator;
  int64_t _generation = 0;
};

// The banner's template ("InGameSkillName", engine::Templates): the presenter and view on a root
// with the fade group, the background, four frame corners, the name and the reading.
struct InGameSkillNameTemplate {
  InGameSkillNameTemplate() = delete;
  static constexpr const char* TemplatePath = "InGameSkillName";
};
void RegisterInGameSkillNameTemplate();

}  // namespace Ludra
