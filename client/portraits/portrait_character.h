#pragma once
// One 2D character portrait: its asset container, the presenter and view that load it, size and
// place it, play body, eye and mouth motions on three layers, fade it, grey it out, draw it as a
// two-tone silhouette, follow a voice with its mouth and carry emotion marks.
//
// A portrait whose container is missing is logged and stays empty: it draws nothing and keeps
// its root hidden, but it answers as a loaded one does where screens drive it (opacity, the
// motions asked of it, lip sync), so a screen's talk runs the same with or without the asset.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/portraits/portrait_character_types.h"
#include "client/portraits/portrait_screen_ratio.h"
#include "client/timeline/playable_api_controller_base.h"
#include "client/core/app/mono_base.h"
#include "engine/camera/camera.h"
#include "engine/component_types.h"
#include "engine/rx/rx.h"
#include "engine/steps.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/material.h"
#include "sdk/portrait/portrait.h"

namespace Ludra {

// The asset container of one character and variation: the portrait model's template and every
// motion clip of the character. Template documents name it "LudraCubismContainer".
class LudraCubismContainer : public engine::MonoBehaviour {
 public:
  LudraCubismContainer() = default;
  LudraCubismContainer(const LudraCubismContainer&) = default;
  engine::TemplateRef PrefabObj;
  std::vector<std::shared_ptr<engine::AnimationClip>> AnimationClipList;
  ENGINE_RECORD(LudraCubismContainer, PrefabObj, AnimationClipList)
};

// Registers the component types portrait templates are described with (the container and the
// 2D runtime's own); calling it again changes nothing.
void InstallPortraitComponentTypes();

// The multi-layer controller of the playable controllers, as the portrait uses it (three layers).
class CharacterCubismMultipleAnimationController : public PlayableApiMultipleLayerControllerBase {
 public:
  CharacterCubismMultipleAnimationController() = default;
  CharacterCubismMultipleAnimationController(const CharacterCubismMultipleAnimationController& o)
      : PlayableApiMultipleLayerControllerBase(o) {}
};

// The portrait's size class in the character master (`CubismSize`).
enum class CubismSize : int32_t { S = 1, M = 2, L = 3 };

// What the navigator's talk keeps on its character.
enum class CharacterTalkType : int32_t { None = 0, Text = 1 };

class CubismCharacterDisplayModel {
 public:
  engine::rx::ReactiveProperty<int32_t> _sortingOrder{0};
  engine::rx::ReactiveProperty<float> _scale{1.0f};
  void SetSortingOrder(int32_t v) { _sortingOrder.SetValue(v); }
  void SetScale(float v) { _scale.SetValue(v); }

  engine::Ref<engine::Camera> Camera;
  int32_t CharacterId = 0;
  int32_t VariationId = 0;
  std::optional<CubismMotionSet> EndAnimationMotion;
  bool IsPlayMotionOnEndAnimation = false;
  // The navigator's talk on this character and the system voice it speaks (empty: none).
  CharacterTalkType TalkType = CharacterTalkType::None;
  std::string CurrentPlayingCubismCharaVoiceSoundName;
};

class CharacterCubismView : public Zel::Common::MonoBase {
 public:
  static constexpr const char* DrawablesEmotionRootName = "Emotion";
  static constexpr const char* StencilRefName = "_StencilRef";
  static constexpr const char* ColorTopName = "_ColorTop";
  static constexpr const char* ColorMiddleTopName = "_ColorMidTop";
  static constexpr const char* ColorMiddleBottomName = "_ColorMidBot";
  static constexpr const char* ColorBottomName = "_ColorBot";
  // The silhouette material's middle stops (0..1 from the top).
  static constexpr const char* MiddleTopRateName = "_MidTopRate";
  static constexpr const char* MiddleBottomRateName = "_MidBotRate";
  // The shader of the built-in silhouette material.
  static constexpr const char* SilhouetteShaderName = "Ludra/PortraitSilhouette";
  static constexpr float LoadAfterOpacity = 0.01f;
  static constexpr float SizeS_OffsetY = 172, SizeM_OffsetY = 254, SizeL_OffsetY = 400;
  static constexpr float AnimatinCrossFadeTime = 0.3f;
  static constexpr int32_t BaseStencilRefCount = 1;
  // Stencil values run 1..10 over the silhouettes set up since the engine run began.
  static int32_t& StencilRefCount();

  enum class AnimationLayer : int32_t { Body = 0, Eye = 1, Mouth = 2, Max = 3 };
  enum class MouthAnimationType : int32_t { Still = 1, LipSynching = 2 };

  CharacterCubismView() = default;
  CharacterCubismView(const CharacterCubismView&) = default;

  engine::Ref<engine::GameObject> RootObj;
  engine::Ref<engine::Transform> EmotionRootTransform;
  engine::Ref<CharacterCubismMultipleAnimationController> _multipleAnimationController;
  engine::Ref<engine::Canvas> _silhouetteCanvas;
  engine::Ref<engine::Image> _silhouetteImage;
  engine::Ref<engine::GameObject> _silhouetteImageRoot;
  std::shared_ptr<engine::Material> _silhouetteMaterial;
  std::function<void()> OnEndAnimationListener;

  void Awake() override;
  void Update() override;

  // Loads the container of the character and variation and builds the portrait (hidden).
  engine::Steps LoadEnumerator(int32_t characterId, int32_t variationId, bool isAspectRatio);
  bool IsLoaded() const { return static_cast<bool>(_cubismModel); }
  sdk::portrait::Model* CubismModel() const { return _cubismModel.get(); }
  sdk::portrait::RenderController* RenderController() const { return _cubismRendererController.get(); }
  CubismSize Size() const { return _cubismSize; }

  bool IsActive() const { return RootObj && RootObj->activeSelf(); }
  void SetCharacterActive(bool active);
  engine::Steps ShowEnumerator(float seconds);
  engine::Steps HideEnumerator(float seconds);

  void SetOpacity(float value);
  float GetOpacity() const;
  void SetGrayout(float rate);
  void SetSortingOrder(int32_t order);
  void SetSortingLayer(const std::string& layerName);

  std::string GetBodyAnimationName(int32_t motionId) const;
  std::string GetEyeAnimationName(int32_t motionId) const;
  std::string GetMouthAnimationName(int32_t motionId) const;
  bool IsBodyAnimation(int32_t motionId) const;
  bool IsEyeAnimation(int32_t motionId) const;
  bool IsMouthAnimation(int32_t motionId) const;
  void LoadBodyAnimation(int32_t motionId, std::function<void()> ended);
  void LoadEyeAnimation(int32_t motionId, std::function<void()> ended);
  void LoadMouthAnimation(int32_t motionId, std::function<void()> ended);
  void PlayBodyAnimation(int32_t motionId, bool isPause);
  void PlayEyeAnimation(int32_t motionId);
  void PlayMouthAnimation(int32_t motionId);
  void PauseBodyAnimation(bool pause);
  // The motion last played on each layer (-1: none yet), also on an empty portrait.
  CubismMotionSet CurrentMotions() const { return _currentMotions; }

  // Lip sync: the mouth clip's last character, 1 still, 2 following a voice.
  bool CanLipSynching() const;
  void StopLipSynching();
  bool IsLipSynching() const;
  // Whether a portrait may follow a voice at all; unset, a loaded portrait answers from its clips
  // and an empty one yes.
  void SetCanLipSynching(std::optional<bool> can) { _canLipSynchingOverride = can; }

  void AddEmotion(int32_t emotionId, int32_t sortingOrder);
  void RemoveEmotion();
  engine::GameObject* EmotionObject() const { return _emotionObj.get(); }
  engine::GameObject* EmotionAnchor() const { return _emotionPositionObj.get(); }

  // Silhouette: the portrait drawn in two tones through a stencil of its own.
  void SetSilhouetteMode();
  bool IsInitSilhouette() const { return _isInitSilhouette; }
  int32_t SilhouetteStencilRef() const { return _stencilRef; }
  // The silhouette image's own material (a copy of `_silhouetteMaterial`).
  engine::Material* SilhouetteImageMaterial() const { return _silhouetteImageMaterial.get(); }
  void SetSilhouetteColor(engine::Color top, engine::Color bottom);
  void SetSilhouetteColorAddMiddleRate(float top, float bottom);
  void SetSilhouetteOpacity(float opacity);
  engine::Steps ShowSilhouetteEnumerator(float seconds);
  engine::Steps HideSilhouetteEnumerator(float seconds);
  // The middle stops (middle-top, middle-bottom) of a size.
  static std::pair<float, float> SilhouetteMiddleRate(CubismSize size);

 private:
  void PauseAllLayers();
  engine::Steps TweenOpacity(float from, float to, float seconds);
  engine::Steps TweenSilhouette(float from, float to, float seconds);
  void StoreSilhouetteColors();
  void OnBodyAnimationEnd();

  int32_t _characterId = 0;
  int32_t _variationId = 0;
  engine::Ref<sdk::portrait::Model> _cubismModel;
  engine::Ref<sdk::portrait::RenderController> _cubismRendererController;
  engine::Ref<engine::GameObject> _emotionObj;
  engine::Ref<engine::GameObject> _emotionPositionObj;
  std::shared_ptr<engine::Material> _silhouetteImageMaterial;
  engine::Color _silhouetteTopColor = engine::Color::black();
  engine::Color _silhouetteBottomColor = engine::Color::black();
  CubismSize _cubismSize = CubismSize::M;
  bool _isInitSilhouette = false;
  int32_t _stencilRef = 0;
  float _opacity = 1;
  CubismMotionSet _currentMotions;
  std::optional<bool> _canLipSynchingOverride;
};

class CharacterCubismPresenter : public Zel::Common::MonoBase {
 public:
  CharacterCubismPresenter() = default;
  CharacterCubismPresenter(const CharacterCubismPresenter& o) : Zel::Common::MonoBase(o), _view(o._view) {}

  engine::Ref<CharacterCubismView> _view;
  CharacterCubismView* View() const { return _view.get(); }
  // Null before `InitializeEnumerator`.
  CubismCharacterDisplayModel* Model() const { return _model.get(); }
  // Which character this is and where a screen last placed it.
  CubismCharacterPlacement Data;

  engine::Steps InitializeEnumerator(int32_t characterId, int32_t variationId, bool isAspectRatio, std::function<void()> ended);
  bool IsActive() const;
  void SetCharacterActive(bool active);
  engine::Steps ShowEnumerator(float seconds);
  engine::Steps HideEnumerator(float seconds);
  engine::Steps ShowSilhouetteEnumerator(float seconds);
  engine::Steps HideSilhouetteEnumerator(float seconds);
  void SetSilhouetteColor(engine::Color top, engine::Color bottom);
  void SetSilhouetteColorAddMiddleRate(float top, float bottom);
  bool IsBodyAnimation(int32_t id) const;
  bool IsEyeAnimation(int32_t id) const;
  bool IsMouthAnimation(int32_t id) const;
  std::string GetBodyAnimationName(int32_t id) const;
  std::string GetEyeAnimationName(int32_t id) const;
  std::string GetMouthAnimationName(int32_t id) const;
  void LoadBodyAnimation(int32_t id, std::function<void()> ended);
  void LoadEyeAnimation(int32_t id, std::function<void()> ended);
  void LoadMouthAnimation(int32_t id, std::function<void()> ended);
  void PlayBodyAnimation(int32_t id, bool isPause);
  void PlayEyeAnimation(int32_t id);
  void PlayMouthAnimation(int32_t id);
  void PauseBodyAnimation(bool pause);
  void StopLipSynching();
  bool CanLipSynching() const;
  bool IsLipSynching() const;
  void SetCanLipSynching(bool can);
  void AddEmotion(int32_t emotionId, int32_t sortingOrder);
  void RemoveEmotion();
  void SetEndAnimationMotion(const CubismMotionSet& motion);
  std::optional<CubismMotionSet> EndAnimationMotion() const;
  // Plays the stored end set (body unpaused, eye, mouth); nothing without one.
  void PlayEndAnimation();
  void SetGrayout(float rate);
  void SetOpacity(float value);
  float Alpha() const;
  void SetSortingOrder(int32_t order);
  void SetSortingLayer(const std::string& layerName);

  // What screens asked of this portrait, for the dump and for tests: the motion sets in order
  // (those a screen played and the end sets) and how often the end motion was asked for.
  void NoteMotionSet(const CubismMotionSet& motion) { _playedMotions.push_back(motion); }
  const std::vector<CubismMotionSet>& PlayedMotions() const { return _playedMotions; }
  int EndAnimationCount() const { return _endAnimationCount; }
  std::string Describe() const;

 private:
  void OnEndAnimation();
  std::unique_ptr<CubismCharacterDisplayModel> _model;
  std::vector<CubismMotionSet> _playedMotions;
  int _endAnimationCount = 0;
};

// Builds the built-in portrait object: presenter, view and controller on the root, with the
// model root, the emotion root and the silhouette (canvas and image, inactive) below it.
engine::GameObject* BuildPortraitCharacterObject();

}  // namespace Ludra
