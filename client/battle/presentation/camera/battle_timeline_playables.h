#pragma once
// Clips of the battle timelines that belong to the battle presentation, and the small camera
// tools the cinema director uses: the overdrive configuration clip, the overdrive camera and the
// skill cut-in camera work. (The battle sound clips are the sound tracks', client/sound/timeline.)
#include <functional>
#include <memory>

#include "client/characters3d/effects/character3d_effect_const.h"
#include "client/timeline/playable_api_controller_base.h"
#include "client/core/app/mono_base.h"
#include "client/timeline/ludra_playable_bases.h"
#include "client/sound/timeline/sound_tracks.h"
#include "engine/anim/animator.h"
#include "engine/camera/camera.h"
#include "engine/render/virtual_camera.h"
#include "engine/rx/disposable.h"
#include "engine/timeline/timeline_asset.h"

namespace Ludra {

class Character3dBasePresenter;

// What the overdrive configuration asks of the cinema director, which implements it on the
// timeline's owner.
class IOverdriveSingleTargetPlacement {
 public:
  virtual ~IOverdriveSingleTargetPlacement() = default;
  virtual void SetEnemyCharacterPostionWhenOverdriveAndSingleTarget(bool disableOffset, bool isEnableRotationMatch) = 0;
};

struct OverdriveConfigurationPlayableClip : engine::PlayableAsset {
  static constexpr double DefaultDuration = 4;
  bool DisableEnemyPostionOffsetWhenOverdriveAndSingleTarget = false;
  double duration() const override { return DefaultDuration; }
  engine::ClipCaps clipCaps() const override { return engine::ClipCaps::None; }
  ENGINE_RECORD(OverdriveConfigurationPlayableClip, DisableEnemyPostionOffsetWhenOverdriveAndSingleTarget)
};
class OverdriveConfigurationPlayableBehaviour : public LudraCinemaDirectorPlayableBehaviourBase {
 public:
  // The owner's component that places the units (none when the owner has none).
  engine::Ref<engine::MonoBehaviour> CinemaDirector;
  bool DisableEnemyPostionOffsetWhenOverdriveAndSingleTarget = false;

 protected:
  void OnBaseBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
};
class OverdriveConfigurationPlayableTrack
    : public LudraCinemaDirectorPlayableTrackAssetBase<OverdriveConfigurationPlayableClip,
                                                       OverdriveConfigurationPlayableBehaviour> {
 public:
  engine::ScriptPlayable<OverdriveConfigurationPlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                       engine::GameObject* owner,
                                                                                       engine::TimelineClip& clip) override;

 private:
  static void CopyOverdriveConfiguration(const OverdriveConfigurationPlayableClip& clip,
                                         OverdriveConfigurationPlayableBehaviour& b, engine::GameObject* owner);
};

// Plays camera clips on the overdrive camera's animator.
class OverdriveCameraPresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<PlayableApiControllerBase> _playableApiControllerBase;
  engine::Ref<engine::Animator> _cameraAnimator;

  void Initialize(engine::Animator* cameraAnimator);
  void SetEnabledCamera(bool isEnabled);
  void Play(AnimationClipRef clip);
  void Stop();
  bool IsPlaying() const;
  void SetAnimatorUpdateMode(engine::AnimatorUpdateMode mode);

  void RemapReferences(const engine::CloneMap& map) override;
};

// The skill cut-in's camera: a blend list of virtual cameras that follows one character, on for
// the list's length, then off again.
class CutinCameraWorkPlayer : public Zel::Common::MonoBase {
 public:
  engine::Ref<engine::GameObject> _camera;
  engine::Ref<engine::BlendListCamera> _cmBlendListCamera;
  EmissionPoint _followEmissionPoint = EmissionPoint::Body;
  EmissionPoint _lookAtEmissionPoint = EmissionPoint::Head;
  float _duration = 0;

  // Both cameras off; the duration is the blend list's (hold + blend of the entries with a camera).
  void Awake() override;
  void Play(engine::GameObject* follow, engine::GameObject* lookAt);
  void Play(engine::GameObject* follow, engine::GameObject* lookAt, std::function<void()> onFinish);
  void Play(Character3dBasePresenter* character3d, std::function<void()> onFinish);

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void SetCamerasActive(bool active);
};

// Registers the overdrive configuration track and clip with the timeline reader.
void RegisterBattleTimelineTypes();

}  // namespace Ludra
