#pragma once
// The full-screen limit-break cut: the character's illustration, the level cap before and after,
// and the cut's voice. Its activation part starts the limit-break moment (`OnStartAnimation`);
// its end, or a tap, ends the cut (`OnEndAnimation`, once) and removes it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/sound/sound_defines.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"
#include "engine/steps.h"

namespace Ludra {

// The scale of the cut's character by the master model size.
class CharacterLimitBreakData : public engine::MonoBehaviour {
 public:
  struct CharacterSizeData {
    int32_t MasterModelSize = 1;
    float Size = 1.0f;
  };
  std::vector<CharacterSizeData> CharacterViewSizeList;
  CharacterLimitBreakData() = default;
  CharacterLimitBreakData(const CharacterLimitBreakData& o)
      : engine::MonoBehaviour(o), CharacterViewSizeList(o.CharacterViewSizeList) {}
  // 1 for a size with no entry.
  float SizeOf(int32_t modelSize) const;
};

class CharacterLimitBreakView : public engine::MonoBehaviour {
 public:
  static constexpr const char* BeforeLevelFormat = "CharacterLimitBreak_BeforeLevel";  // {0}: the cap before
  static constexpr const char* AfterLevelFormat = "CharacterLimitBreak_AfterLevel";    // {0}: the new cap

  CharacterLimitBreakView() = default;
  CharacterLimitBreakView(const CharacterLimitBreakView& o)
      : engine::MonoBehaviour(o), _characterImage(o._characterImage), _beforeLevelText(o._beforeLevelText),
        _afterLevelText(o._afterLevelText), _character3dRoot(o._character3dRoot), _touchButton(o._touchButton),
        _cameraObject(o._cameraObject), _resultEffectObject(o._resultEffectObject), ActivationStart(o.ActivationStart),
        ActivationEnd(o.ActivationEnd) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraImageCustom> _characterImage;
  engine::Ref<LudraTextMeshProText> _beforeLevelText, _afterLevelText;
  engine::Ref<engine::Transform> _character3dRoot;
  engine::Ref<LudraButton> _touchButton;
  engine::Ref<engine::GameObject> _cameraObject, _resultEffectObject;
  // The cut's activation part, in seconds from its start (the cut's timing until its timeline
  // document drives it).
  float ActivationStart = 0.5f, ActivationEnd = 3.0f;

  struct ShownTexts {
    std::string BeforeLevel, AfterLevel;
  };
  const ShownTexts& Shown() const { return shown_; }
  void Initialize();
  void SetLimitBreakLevel(int32_t beforeLevel, int32_t afterLevel);

 private:
  ShownTexts shown_;
};

class CharacterLimitBreakPresenter : public engine::MonoBehaviour {
 public:
  CharacterLimitBreakPresenter() = default;
  CharacterLimitBreakPresenter(const CharacterLimitBreakPresenter& o)
      : engine::MonoBehaviour(o), _view(o._view), _sizeData(o._sizeData) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_view);
    map.Remap(_sizeData);
  }
  engine::Ref<CharacterLimitBreakView> _view;
  engine::Ref<CharacterLimitBreakData> _sizeData;
  std::function<void()> OnStartAnimation, OnEndAnimation;

  void Initialize();
  // The voice of the cut by the unit's limit-break count (2 to 5: the first to the fourth; any
  // other count the first).
  void SetLimitBreakVoice(int32_t limitBreakCount, int32_t characterId, int32_t typeId);
  static VoiceDefine::TypePrefix VoicePrefixOf(int32_t limitBreakCount);
  VoiceDefine::TypePrefix VoicePrefix() const { return voicePrefix_; }
  // Scales the character's root by the model size and loads the illustration of `id`;
  // `onLoadEnd` once it has loaded.
  void LoadCharacter(int32_t id, int32_t modelSize, std::function<void()> onLoadEnd);
  void SetLimitBreakLevel(int32_t beforeLevel, int32_t afterLevel) {
    if (_view) _view->SetLimitBreakLevel(beforeLevel, afterLevel);
  }
  void PlayAnimation();
  // Stops the cut, removes it and reports its end (once).
  void EndEffect();
  // A tap: the cut's own end no longer comes; it ends now.
  void TouchSkipEffect();
  bool IsPlaying() const { return playing_; }

 private:
  engine::Steps TimelineEnumerator();
  void OnActivationStart();
  VoiceDefine::TypePrefix voicePrefix_ = VoiceDefine::TypePrefix::Outgame_Limitbreak_01;
  int32_t voiceCharacterId_ = 0, voiceTypeId_ = 0;
  engine::Coroutine timeline_;
  bool playing_ = false, ended_ = false;
};

// The cut's code template, under the limit-break animation's asset path.
void RegisterCharacterLimitBreakTemplate();

}  // namespace Ludra
