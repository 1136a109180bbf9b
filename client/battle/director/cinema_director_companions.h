#pragma once
// The cinema director's three companions, made under it at set-up: the camera controller (the
// battle's main 3D camera, switched between the common camera work, the overdrive camera and the
// skill cut-in camera work, with the camera effects), the effect controller (the effects direction
// clips spawn, listed by who spawned them and deleted when a direction ends) and the fade (the
// full-screen fade with the skip button). Also the two presenters the director drives: the
// battle fader and the last-kill effect.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/presentation/camera/battle_timeline_playables.h"
#include "client/battle/presentation/models/direction_enums.h"
#include "client/battle/presentation/camera/in_game_camera_effect.h"
#include "client/battle/presentation/camera/in_game_common_camera.h"
#include "client/characters3d/effects/character3d_effect_const.h"
#include "client/characters3d/effects/effect_controller.h"
#include "client/timeline/playable_api_controller_base.h"
#include "client/battle/presentation/models/in_game_small_models.h"
#include "client/core/app/mono_base.h"
#include "client/core/util/easing_functions.h"
#include "client/ui/framework/widgets/ui_helpers.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/camera/camera.h"
#include "engine/steps.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace Ludra {

class Character3dBasePresenter;

// ---- camera ----
class CinemaDirectorCameraPlayableApiController : public Zel::Common::MonoBase {
 public:
  enum class CameraType : int32_t { Common = 0, Overdrive = 1 };

  // Templates (the common camera is the battle camera rig, which carries the camera effects; the
  // overdrive camera is made by code without a template; a cut-in player without a template is
  // an empty entry).
  std::string _inGameCommonCameraPresenterPrefab = "InGameCameraRig";
  std::string OverdriveCameraPresenterPrefab;
  std::string _skillCutinType1CameraWorkPlayerPrefab;
  std::string _skillCutinType2CameraWorkPlayerPrefab;

  engine::Ref<Ludra::InGameCommonCameraPresenter> InGameCommonCameraPresenter;
  engine::Ref<Ludra::OverdriveCameraPresenter> OverdriveCameraPresenter;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<engine::Animator> _cameraAnimtor;
  engine::Ref<InGameCameraEffectPresenter> _effectPresenter;
  engine::Ref<engine::GameObject> _effectRoot, _shakeEffectRoot, _perlinNoiseEffectRoot;
  std::vector<engine::Ref<CutinCameraWorkPlayer>> _skillCutinCameraWorkPlayers;

  engine::Camera* MainCamera() const { return _mainCamera.get(); }
  InGameCameraEffectPresenter* EffectPresenter() const { return _effectPresenter.get(); }

  // The common camera (its clips loaded), the overdrive camera, the camera effects, both cut-in
  // players (type 1 first); the main camera is left disabled.
  engine::Steps Initialize();
  void SetCameraEnebled(bool isEnabled);
  void SwitchDirectionCamera(CameraType cameraType);
  void SetCameraPosition(engine::Transform* transform);
  void PlayInGameCommonCamera(const std::string& clipName, bool isTransition, std::function<void()> callBack);
  void PlayOverdriveCamera(AnimationClipRef clip, engine::AnimatorUpdateMode mode);
  void StopOverdriveCamera();
  void PlayCameraShakeEffect(float duration, float x, float y, float z, bool isSuppress, float holdPositionY,
                             bool isAnchoredRotationAxis, int32_t vibrato, float randomness);
  void PlayCameraShakeEffect(float duration, float x, float y, float z, bool isSuppress, float holdPositionY,
                             bool isAnchoredRotationAxis, PresetEase ease, int32_t vibrato, float randomness);
  void PlayCameraShakeEffect(float duration, float x, float y, float z, bool isSuppress, float holdPositionY,
                             bool isAnchoredRotationAxis, const engine::AnimationCurve& curve, int32_t vibrato, float randomness);
  void UpdateCameraPerlinNoise(const PerlinNoiseParam& posParam, const PerlinNoiseParam& rotParam,
                               float interpolateDurationOnBegin, float interpolateDurationOnEnd, float duration, float time);
  void PlayCameraEffectForClip(InGameCameraEffectView::EffectType effectType);
  void ResetCameraEffectPosition();
  void ResetCameraShakeEffectPosition();
  void ResetCameraPerlinNoiseEffectPosAndRot();
  // One of the two cut-in players at random; an empty entry calls `onFinish` at once and leaves
  // the main camera as it was.
  void PlaySkillCutinCameraWork(Character3dBasePresenter* character3d, std::function<void()> onFinish);

  void RemapReferences(const engine::CloneMap& map) override;
};

// ---- effects ----
struct CinemaEffectKey {
  Ludra::EffectType EffectType = Ludra::EffectType::Skill;
  int32_t Id = 0;
  int32_t Variation = 0;
};
struct FieldEffectParam {
  Ludra::EffectType EffectType = Ludra::EffectType::Skill;
  int32_t Id = 0;
  int32_t Variation = 0;
  engine::Vector3 EffectPosition = engine::Vector3::zero();
  engine::Vector3 EffectRotate = engine::Vector3::zero();  // Euler degrees
  engine::Vector3 EffectScale = engine::Vector3::one();
};

class CinemaDirectorEffectController : public Zel::Common::MonoBase {
 public:
  using ShaderControllers = std::vector<engine::Ref<EffectShaderController>>;
  static constexpr const char* kMissingEffectFormat = "CinemaDirectorEffectController: no effect {0}";

  void Initialize(engine::Transform* effectRoot);
  // The effect of a type, id and variation from the pool, else loaded; `callback` gets it (none
  // when it does not come). Without `initTransform` its shader controller goes to the field list,
  // with one to its spawner's list (none for `Non`).
  engine::Steps CreateEffectEnumerator(EffectType effectType, int32_t id, int32_t variation,
                                       ParticleSystemSimulationSpace simulationSpace, Spawner spawner,
                                       std::function<void(engine::GameObject*)> callback);
  engine::Steps CreateEffectEnumerator(EffectType effectType, int32_t id, int32_t variation,
                                       ParticleSystemSimulationSpace simulationSpace, Spawner spawner,
                                       engine::Transform* initTransform, std::function<void(engine::GameObject*)> callback);
  // A field effect placed by the record: under `parent` by local values, else in the world (the
  // record is taken by value: the sequence outlives its caller's frame).
  engine::Steps CreateEffectEnumerator(FieldEffectParam param, ParticleSystemSimulationSpace simulationSpace, Spawner spawner,
                                       std::shared_ptr<engine::AnimationClip> animationClip,
                                       std::function<void(engine::GameObject*)> callback, engine::Transform* parent);
  void EffectDelete(engine::GameObject* effectObj);
  // Destroys every playing effect. The shader controller lists drop the entries whose effect is
  // gone, so they do not grow over a battle.
  void EffectAllDelete();

  const std::vector<engine::Ref<engine::GameObject>>& PlayingEffect() const { return _playingEffect; }
  const ShaderControllers& FieldEffectShaderControllers() const { return _fiedEffectShaderControllers; }
  const ShaderControllers& PlayerEffectShaderControllers() const { return _playerEffectShaderControllers; }
  const ShaderControllers& EnemyEffectShaderControllers() const { return _enemyEffectShaderControllers; }

 private:
  engine::Steps Create(EffectType effectType, int32_t id, int32_t variation, ParticleSystemSimulationSpace simulationSpace,
                       Spawner spawner, bool placed, engine::Ref<engine::Transform> initTransform,
                       std::function<void(engine::GameObject*)> callback);
  std::vector<engine::Ref<engine::GameObject>> _playingEffect;
  ShaderControllers _fiedEffectShaderControllers, _playerEffectShaderControllers, _enemyEffectShaderControllers;
  engine::Ref<engine::Transform> _effectRoot;
};

// ---- fade ----
// The battle's full-screen fader: a colour curtain that closes (fade out: opaque) and opens (fade
// in: transparent) by a tween, along an easing preset or along a curve, and swallows touches
// while it can be seen. Two fades started together both write the alpha each frame; callers that
// may overlap stop the earlier one (the director's fade does). Without a view (a bare presenter)
// the requests end at once. Every request is kept in `Calls` ("FadeOut(1)", "FadeIn(0.5,ease=3)",
// "FadeOut(1,curve)", "FadeImmediate(in)") for inspection.
class InGameFaderView : public Zel::Common::MonoBase {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Image> image;

  // Open: alpha 0, not blocking, the image inactive.
  void Initialize();
  void FadeImmediate(bool isFadeIn);
  engine::Steps FadeOutEnumerator(float duration);
  engine::Steps FadeOutEnumerator(float duration, Zel::Common::PresetEase ease);
  engine::Steps FadeOutEnumerator(float duration, std::shared_ptr<engine::AnimationCurve> easeAnimationCurve);
  engine::Steps FadeInEnumerator(float duration);
  engine::Steps FadeInEnumerator(float duration, Zel::Common::PresetEase ease);
  engine::Steps FadeInEnumerator(float duration, std::shared_ptr<engine::AnimationCurve> easeAnimationCurve);
  void SetColor(const engine::Color& color);
  void SetBlockRaycast(bool block);
  bool IsShowing() const;

 private:
  void BeginClose();
  void EndOpen();
  // Frame by frame from 0 to the duration along `value(t)` (t = elapsed / duration).
  engine::Steps CloseAlong(float duration, std::function<float(float)> value);
  engine::Steps OpenAlong(float duration, std::function<float(float)> value);
};

class InGameFaderPresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<InGameFaderView> view;
  engine::Color Color{0, 0, 0, 1};
  std::vector<std::string> Calls;
  // The view's set-up and an empty model.
  void Initialize();
  const std::shared_ptr<InGameFaderModel>& Model() const { return model_; }
  void SetColor(const engine::Color& color);
  engine::Steps FadeOutEnumerator(float fadeTime, std::optional<int32_t> ease = std::nullopt);
  engine::Steps FadeOutEnumerator(float fadeTime, std::shared_ptr<engine::AnimationCurve> easeAnimationCurve);
  engine::Steps FadeInEnumerator(float fadeTime, std::optional<int32_t> ease = std::nullopt);
  engine::Steps FadeInEnumerator(float fadeTime, std::shared_ptr<engine::AnimationCurve> easeAnimationCurve);
  void FadeImmediate(bool isFadeIn);
  bool IsShowing() const { return view && view->IsShowing(); }

 private:
  // Runs the view's sequence on this behaviour and ends when it ends.
  engine::Steps OnSelf(engine::Steps steps);
  std::shared_ptr<InGameFaderModel> model_;
};

class CinemaDirectorFade : public Zel::Common::MonoBase {
 public:
  static constexpr float FadeTime = 1.0f;
  // The skip button's template; without one a plain button is made.
  std::string _skipButtonPrefab;
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::Transform> _skipButtonRootTransform;
  engine::Ref<engine::GameObject> _skipButtonView;
  engine::Ref<InGameFaderPresenter> _fadePresenter;
  engine::Color FadeInColor{0, 0, 0, 1};
  std::function<void()> OnSkipButtonClickListener;
  bool IsOverDriveEffectSkipped = false;

  void Initialize(InGameFaderPresenter* fadePresenter, engine::Canvas* inGameCanvas);
  void StartFade(DirectionEnum::FadeType fadeType, float fadeTime);
  void StartFade(DirectionEnum::FadeType fadeType, float fadeTime, PresetEase ease);
  void StartFade(DirectionEnum::FadeType fadeType, float fadeTime, const engine::AnimationCurve& curve);
  void FadeImmediate(bool isFadeIn, const engine::Color& color);
  void SetSkipButtonActive(bool isActive);
  bool IsFading() const { return _fadeCoroutine.IsRunning(); }

 private:
  void Run(engine::Steps steps);
  engine::Coroutine _fadeCoroutine;
};

// ---- last kill ----
// The blow that ends the last wave: a clip (one for boss waves, one for the others) plays while
// the whole game runs at the slow-down time scale, which is put back when the clip ends.
class LastKillEffectView : public Zel::Common::MonoBase {
 public:
  engine::Ref<engine::Image> _whiteOutImage;
  std::shared_ptr<engine::AnimationClip> _normalTimeScaleClip, _bossTimeScaleClip;
  // The time scale held while the clip plays (editor data).
  float _finishTimeScaleValue = 0.2f;
  engine::Ref<PlayableApiControllerBase> _clipPlayer;
  engine::Ref<engine::Animator> _animator;
  float _originTimeScale = 1;
  bool _isEndClipAnimation = true;

  void Initialize();
  engine::Steps Play(bool isBossWave);
  void OnEndAnimation(const std::shared_ptr<engine::AnimationClip>& clip);
};

class LastKillEffectPresenter : public Zel::Common::MonoBase {
 public:
  // The effect made by code (objects named after the view's fields; clip lengths ours).
  static constexpr const char* TemplatePath = "Battle/LastKillEffect";
  static constexpr float NormalClipSeconds = 0.5f, BossClipSeconds = 1.0f;
  static void RegisterTemplate();

  engine::Ref<LastKillEffectView> _view;
  // Each play asked for ("Play" / "Play(boss)"), the ignored ones included.
  std::vector<std::string> Calls;
  void Initialize();
  // A play while one runs ends at once without playing.
  engine::Steps Play(bool isBossWave);
  bool IsPlaying() const { return _playTask.IsRunning(); }

 private:
  engine::Coroutine _playTask;
};

// Registers the director's component types for templates. Idempotent.
void RegisterCinemaDirectorCompanionTypes();

}  // namespace Ludra
