#pragma once
// The full-screen limit-break cut: the character in 3D and its illustration, the level cap before
// and after, and the cut's voice, played by the cut's timeline. The timeline's activation-action
// clip starts the limit-break moment (the character's win motion, `OnStartAnimation`); its end, or
// a tap, ends the cut (`OnEndAnimation`, once) and removes it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/characters3d/character/character3d_out_game.h"
#include "client/timeline/ludra_playable_bases.h"
#include "client/sound/sound_defines.h"
#include "client/sound/timeline/sound_tracks.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/steps.h"
#include "engine/timeline/playable_director.h"
#include "engine/transform.h"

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

  // The names the cut's timeline gives its two clips' scene objects.
  static constexpr const char* ActiveActionReference = "ActiveAction";
  static constexpr const char* VoiceTypeReference = "VoiceType";

  CharacterLimitBreakView() = default;
  CharacterLimitBreakView(const CharacterLimitBreakView& o)
      : engine::MonoBehaviour(o), _characterImage(o._characterImage), _beforeLevelText(o._beforeLevelText),
        _afterLevelText(o._afterLevelText), _character3dPrefab(o._character3dPrefab), _character3dRoot(o._character3dRoot),
        _playableDirector(o._playableDirector), _touchButton(o._touchButton), _cameraObject(o._cameraObject),
        _resultEffectObject(o._resultEffectObject) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraImageCustom> _characterImage;
  engine::Ref<LudraTextMeshProText> _beforeLevelText, _afterLevelText;
  // The 3D character's template, its root and the character made there.
  std::string _character3dPrefab;
  engine::Ref<engine::Transform> _character3dRoot;
  engine::Ref<Character3dOutGameWorldPresenter> _character3d;
  engine::Ref<engine::PlayableDirector> _playableDirector;
  engine::Ref<LudraButton> _touchButton;
  engine::Ref<engine::GameObject> _cameraObject, _resultEffectObject;

  struct ShownTexts {
    std::string BeforeLevel, AfterLevel;
  };
  const ShownTexts& Shown() const { return shown_; }
  void Initialize();
  void SetLimitBreakLevel(int32_t beforeLevel, int32_t afterLevel);

 private:
  ShownTexts shown_;
};

// The cut's model: it holds nothing; the cut is driven by its timeline.
struct CharacterLimitBreakModel {};

class CharacterLimitBreakPresenter : public engine::MonoBehaviour {
 public:
  CharacterLimitBreakPresenter() = default;
  CharacterLimitBreakPresenter(const CharacterLimitBreakPresenter& o)
      : engine::MonoBehaviour(o), _view(o._view), _sizeData(o._sizeData), _activeActionData(o._activeActionData),
        _voiceTypeData(o._voiceTypeData) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_view);
    map.Remap(_sizeData);
    map.Remap(_activeActionData);
    map.Remap(_voiceTypeData);
  }
  engine::Ref<CharacterLimitBreakView> _view;
  engine::Ref<CharacterLimitBreakData> _sizeData;
  // What the timeline's activation-action and voice-type clips refer to.
  engine::Ref<ActiveActionTimelinePlayableAssetData> _activeActionData;
  engine::Ref<VoiceTypeTimelinePlayableData> _voiceTypeData;
  std::function<void()> OnStartAnimation, OnEndAnimation;
  // Made by `Initialize`.
  const CharacterLimitBreakModel* Model() const { return model_.get(); }

  void Initialize();
  // The voice of the cut by the unit's limit-break count (2 to 5: the first to the fourth; any
  // other count the first).
  void SetLimitBreakVoice(int32_t limitBreakCount, int32_t characterId, int32_t typeId);
  static VoiceDefine::TypePrefix VoicePrefixOf(int32_t limitBreakCount);
  VoiceDefine::TypePrefix VoicePrefix() const { return voicePrefix_; }
  // Scales the character's root by the model size, makes the 3D character there and loads its
  // model for `id`, then loads the illustration of `id`; `onLoadEnd` once that has loaded.
  void LoadCharacter(int32_t id, int32_t modelSize, std::function<void()> onLoadEnd);
  void SetLimitBreakLevel(int32_t beforeLevel, int32_t afterLevel) {
    if (_view) _view->SetLimitBreakLevel(beforeLevel, afterLevel);
  }
  void PlayAnimation();
  // Stops the cut, removes it and reports its end (once).
  void EndEffect();
  // A tap: the timeline's end no longer reaches the cut; it ends now.
  void TouchSkipEffect();
  bool IsPlaying() const { return playing_; }

 private:
  engine::Steps LoadCharacterEnumerator(int32_t id, std::function<void()> onLoadEnd);
  void OnActivationStart();
  std::shared_ptr<CharacterLimitBreakModel> model_;
  VoiceDefine::TypePrefix voicePrefix_ = VoiceDefine::TypePrefix::Outgame_Limitbreak_01;
  bool playing_ = false, ended_ = false;
};

// The cut's timeline document: the activation-action clip from 0.5 s to 3 s and the voice at
// 0.5 s, over 3.5 s.
std::shared_ptr<engine::TimelineAsset> CharacterLimitBreakTimeline();

// The cut's code template, under the limit-break animation's asset path.
void RegisterCharacterLimitBreakTemplate();

}  // namespace Ludra
