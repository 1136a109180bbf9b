#pragma once
// The generic presenter of every 3D character (battle units, home, gacha and investigation
// characters, the model viewer): it loads a model by its model id through its view, plays
// skeletal motions, timeline motions, faces, effects and shader parameters on it, and owns the UI
// tracking object that follows the character on screen. Timeline clips drive it through
// `ICharacter3dBase`.
//
// Load, in order: the master character (model id / 10000), the view's five steps, the
// `OnEndLoad3dModelEnumerator` hook, the timeline motions (when asked), then `onComplete` once.
// A missing model template ends the load there (nothing loaded) and still calls back once.
//
// Timeline motions play on the character's own PlayableDirector: HomeIdle and TapReaction loop,
// the others hold their last frame. Their end is observed every late update unless
// `IsTimeLineLoop` is set: a held motion ends when its time reaches the duration, and a looping
// one when it wraps past it (a looping time never reaches the duration), so a tap reaction ends
// after one pass while the home idle, with `IsTimeLineLoop`, loops on.
// Before a timeline motion starts, the effects its motion-effect tracks name are registered with
// the effect pool (tap and home-idle timelines add to what is pooled; any other replaces it).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/characters3d/character/character3d_base_view.h"
#include "client/characters3d/character/character3d_model.h"
#include "client/characters3d/character/character3d_types.h"
#include "client/characters3d/effects/character3d_effect_const.h"
#include "client/characters3d/effects/character3d_effect_view.h"
#include "client/core/app/mono_base.h"
#include "client/ui/framework/widgets/ui_tracking_object.h"
#include "engine/component_types.h"
#include "engine/resources.h"
#include "engine/timeline/playable_director.h"

namespace Ludra {

// What timeline clips may ask of a character.
class ICharacter3dBase {
 public:
  virtual ~ICharacter3dBase() = default;
  virtual void PlayMotion(MotionEnum motion, bool isTransition, std::function<void()> callback) = 0;
  virtual float GetMotionLength(MotionEnum motion) = 0;
  virtual void PlayEffect(EffectType type, int32_t id, int32_t variation, EmissionPoint point,
                          Character3dEffectSetting::EffectOption option) = 0;
  virtual void ChangeFace(FaceType face) = 0;
  virtual void PlayShaderParamClip(std::shared_ptr<engine::AnimationClip> clip) = 0;
  virtual bool IsEndMotionPause() const = 0;
  virtual void SetIsEndMotionPause(bool value) = 0;
};

class Character3dBasePresenter : public Zel::Common::MonoBase, public ICharacter3dBase {
 public:
  Character3dBasePresenter() { SetFrameCalls(kLateUpdateCall); }
  static constexpr float kMotionTransitionSeconds = 0.3f;
  // Tracks a world-raid end-of-turn motion plays muted.
  static const std::vector<std::string>& WorldRaidTurnOverMutedTracks();

  engine::Ref<Character3dBaseView> _view;
  engine::Ref<engine::PlayableDirector> _playableDirector;
  // The UI tracking object's template (a template path).
  engine::TemplateRef _uiTrackingObjectPrefab;
  engine::Ref<Ludra::UiTrackingObject> UiTrackingObject;
  // Set on the character template: while true the end of a timeline motion is not observed.
  bool IsTimeLineLoop = false;
  bool IsDisplayIn3dModel = false;
  std::function<void()> OnEndMotionStateListener;

  // ---- set-up and load -------------------------------------------------------------------------
  virtual void Initialize();
  virtual engine::Steps Load3dModelEnumerator(int32_t variationId, bool isTimeLineMotionLoad, std::function<void()> onComplete);
  virtual engine::Steps OnEndLoad3dModelEnumerator();
  bool IsModelLoading() const { return static_cast<bool>(_modelLoadEnumerator); }
  void CancelLoadingModel(bool autoModelDelete);
  void DeleteModel();
  void SetParent(engine::Transform* parent);
  // The root 3D object's transform (null before Initialize).
  engine::Transform* transform3d() const;
  engine::GameObject* RootCharacterObject() const;
  Character3dParts* Parts() const;
  Character3dBaseView* View() const { return _view.get(); }
  Character3dMotionBaseController* MotionController() const;
  Character3dEffectPresenter* EffectPresenter() const;
  Character3dShaderControllerPresenter* ShaderController() const;
  const std::shared_ptr<Character3dModel>& Model() const { return _model; }

  // ---- UI tracking object ----------------------------------------------------------------------
  virtual void CreateUiTrackingObject(engine::RectTransform* parent, engine::Camera* targetCamera, engine::Camera* uiCamera,
                                      engine::RectTransform* canvasRect);
  void DestroyUiTrackingObject();
  void FadeUiTrackingObject(bool isFadeIn);
  virtual void OnDisplay3dModel(bool display);
  void AddVisibleIsTargetCameraComponent(engine::Camera* camera) {
    if (_view) _view->AddVisibleIsTargetCameraComponent(camera);
  }
  virtual void OnChanged3dVisible(bool visible);

  // ---- skeletal motions ------------------------------------------------------------------------
  void PlayMotion(MotionEnum motion, bool isTransition, std::function<void()> callback) override;
  virtual void ReversePlayMotion(MotionEnum motion, bool isTransition, std::function<void()> callback);
  void PlayMotion(MotionCategory category, bool isTransition, std::function<void()> callback);
  void ReversePlayMotion(MotionCategory category, bool isTransition, std::function<void()> callback);
  virtual void PlayMotion(std::shared_ptr<engine::AnimationClip> clip, bool isTransition, std::function<void()> callback);
  void PauseMotion(bool pause);
  void SetCurrentMotionFirstTime();
  float GetMotionLength(MotionEnum motion) override;
  float GetMotionLength(MotionCategory category);
  virtual void OnEndAnimation(MotionEnum motion, bool isLoopMotion, bool isReverse);
  void SetMotionTransition(MotionEnum before, MotionEnum after);
  MotionEnum GetMotionTransition(MotionEnum key) const;
  bool IsEndMotionPause() const override { return _isEndMotionPause; }
  void SetIsEndMotionPause(bool value) override { _isEndMotionPause = value; }

  // ---- timeline motions ------------------------------------------------------------------------
  // Motion -> asset path, of the motions whose asset the server lists.
  virtual std::vector<std::pair<TimelineMotion, std::string>> GetTimeLineMotionAssetFilePathDic();
  engine::Steps LoadTimeLineMotionAssetEnumerator();
  virtual void PlayMotion(TimelineMotion motion, std::function<void()> callback, std::function<void()> stopMotion);
  float GetTimelineLength(TimelineMotion motion) const;
  void StopTimeLineMotion();
  void StopTimeLineMotionLooping();
  virtual void ObserveTimelineMotion();
  virtual void EndTimelineMotionInitialize(TimelineMotion motion);
  void PreLoadTimelineMotionAsset(const engine::TimelineAsset& asset, std::function<void(bool)> callback);
  void RemovePreLoadTimelineMotionAsset(bool force);
  void RemovePreLoadTimelineMotionAsset(const std::vector<std::string>& keys);
  bool IsTimelinePlaying() const;
  TimelineMotion PlayingTimelineMotion() const { return _playingTimelineMotion; }
  const std::map<TimelineMotion, std::shared_ptr<engine::TimelineAsset>>& TimeLineMotionDic() const { return _timeLineMotionDic; }
  const std::vector<std::string>& PreLoadTimelineMotionEffectAssetKeyList() const {
    return _preLoadTimelineMotionEffectAssetKeyList;
  }

  // ---- faces -----------------------------------------------------------------------------------
  void ChangeFace(FaceType face) override;
  void BlendFace(FaceType face, FaceType extendFace, float blendFactor);
  FaceType CurrentFace() const;

  // ---- effects (the effect presenter's) --------------------------------------------------------
  void PlayEffect(EffectType type, int32_t id, int32_t variation, EmissionPoint point,
                  Character3dEffectSetting::EffectOption option) override;
  void StopAllEffect();
  void DeleteAllEffect();
  void DeleteEffect(const PlayingEffectStatusPtr& status);
  void PlayChargeEffect(SkillEnum::ElementChargeKind kind, int32_t level);
  void PlayChargeCounteredEffect(SkillEnum::ElementChargeKind kind, int32_t level);
  void SuspendChargeEffec();
  void ResumeChargeEffec();
  void DeleteChargeEffect();
  // Listed effects whose object still exists.
  int32_t PlayingEffectCount() const;

  // ---- shader (the shader controller's) --------------------------------------------------------
  void ChangeShader(ShaderType type);
  void SetShaderParam(int propertyId, float value);
  void SetShaderParam(int propertyId, const engine::Color& value);
  void PlayShaderParamClip(std::shared_ptr<engine::AnimationClip> clip) override;
  void StopShaderParamClip();
  void InitSharderParam();
  void SetAmbientColor(const engine::Color& color, bool isImmediate);
  void SetShadowCastEnabled(bool enabled);

  // Observes the timeline motion; while the director plays none, the late phase rests until one
  // of the director's events says its state changed.
  void LateUpdate() override;
  void OnDestroy() override;
  // A copied template drives the copy's view and director, not the template's.
  void RemapReferences(const engine::CloneMap& map) override;

  // `Character3d(model=10010101 motion=1012 face=F02_Attack effects=2)`.
  std::string Describe() const;

 protected:
  virtual std::shared_ptr<Character3dModel> CreateModel() const { return std::make_shared<Character3dModel>(); }
  void Bind();
  void SetEvent();
  void PlayLoadedTimeline(TimelineMotion motion, std::shared_ptr<engine::TimelineAsset> asset, std::function<void()> callback,
                          std::function<void()> stopMotion);
  void SetTracksMuted(engine::TimelineAsset& asset, bool muted);

  std::shared_ptr<Character3dModel> _model;
  engine::Coroutine _modelLoadEnumerator;
  bool _isEndMotionPause = false;
  std::map<TimelineMotion, std::shared_ptr<engine::TimelineAsset>> _timeLineMotionDic;
  TimelineMotion _playingTimelineMotion = TimelineMotion::None;
  engine::Coroutine _uiTrackingObjectFadeInCoroutine;
  std::optional<std::map<MotionEnum, MotionEnum>> _motionTransitionMap;
  std::vector<std::string> _preLoadTimelineMotionEffectAssetKeyList;
  // The director time seen at the previous late update: a looping timeline whose time went back
  // has wrapped past its duration.
  double _lastObservedTimelineTime = 0;
  engine::rx::Disposable _enabledSubscription;

 private:
  void WakeOnDirectorEvents(engine::PlayableDirector* director);
  void StopWatchingDirector();
  // The director whose played, paused and stopped events wake the late phase, and their ids.
  engine::Ref<engine::PlayableDirector> _watchedDirector;
  int32_t _directorEventIds[3] = {-1, -1, -1};
};

// A presenter typed by its view and model.
template <class TView, class TModel>
class Character3dPresenter : public Character3dBasePresenter {
 public:
  TView* TypedView() const { return dynamic_cast<TView*>(_view.get()); }
  TModel* TypedModel() const { return static_cast<TModel*>(_model.get()); }

 protected:
  std::shared_ptr<Character3dModel> CreateModel() const override { return std::make_shared<TModel>(); }
};

// Registers the character's components by name (data-described templates), the character shaders,
// the motion-effect track and the presenter's dump line. Idempotent.
void RegisterCharacter3dTypes();
// The area's installer: the character's and the effects' types (run once per engine run, before a
// bundle with models or effects materialises).
void InstallCharacters3d();

}  // namespace Ludra
