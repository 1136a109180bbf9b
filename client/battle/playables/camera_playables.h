/*
 * Splits each of the four camera effects into three types: a clip struct with the authored
 * settings, a behaviour with the values and pointers of one playback, and a track whose
 * GetPlayableBehaviour builds the playable for one timeline clip. Control then passes to the
 * behaviour's hooks. The camera clip and the shake act when their clip begins, the noise works
 * frame by frame and on pause, and the post-process uses begin, frame, pause and destroy. Timing
 * such as the clip's length comes from the engine::TimelineClip, since the clip structs hold no
 * length of their own.
 */
#pragma once
// Camera tracks of the battle directions, through the cinema director's camera controller: a clip
// on the overdrive camera, a position shake, a Perlin-noise sway of position and rotation, and a
// screen post-process (radial blur or chromatic aberration) centred on a unit or a point. The
// controller (and the main camera) are handed to each playable's behaviour; the shared clip
// assets are never written.
#include <cstdint>
#include <memory>

#include "client/battle/presentation/camera/perlin_noise_utility.h"
#include "client/characters3d/effects/character3d_effect_const.h"
#include "client/characters3d/postprocess/postprocessing.h"
#include "client/characters3d/postprocess/postprocessing_setting.h"
#include "client/timeline/ludra_playable_bases.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_curve.h"
#include "engine/records.h"

namespace Ludra {

// Declared ahead because the behaviours below hold plain pointers to these two classes, which need
// no full definition here.
class CinemaDirector;
class CinemaDirectorCameraPlayableApiController;

// ---- camera clip ----
class CameraClipPlayableBehaviour : public LudraCinemaDirectorPlayableBehaviourBase {
 public:
  CinemaDirectorCameraPlayableApiController* CameraAnimationPlayable = nullptr;
  // The engine:: prefix is needed, because the member takes the same name as its type. When this
  // is null the behaviour starts nothing and the overdrive camera stays idle.
  std::shared_ptr<engine::AnimationClip> AnimationClip;
  // True lets the battle's time scale act on the animation; false puts the camera's animator on
  // UnscaledTime, so slow motion leaves its pace alone.
  bool IsEffectTimeScale = true;

 protected:
  void OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
};
struct CameraClipPlayableClip : LudraPlayableClipBase<CameraClipPlayableBehaviour> {
  std::shared_ptr<engine::AnimationClip> AnimationClip;  // set by code
  bool _isEffectTimeScale = true;
  // Authoring: the timeline clip holding this asset lasts the camera animation, cut to
  // milliseconds, when both are set.
  void UpdateTrackLength(engine::TimelineClip* timelineClip) const;
  // Only the time-scale flag is in the record. AnimationClip must be assigned on the object before
  // the track builds its playable, or the clip plays nothing.
  ENGINE_RECORD(CameraClipPlayableClip, _isEffectTimeScale)
};
class CameraClipPlayableTrack
    : public LudraCinemaDirectorPlayableTrackAssetBase<CameraClipPlayableClip, CameraClipPlayableBehaviour> {
 public:
  engine::ScriptPlayable<CameraClipPlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph, engine::GameObject* owner,
                                                                           engine::TimelineClip& clip) override;
};

// ---- shake ----
class CameraShakePlayableBehaviour : public LudraCinemaDirectorPlayableBehaviourBase {
 public:
  // The numbers are fixed because the clip asset keeps its choice as a plain int32_t in
  // _easingType, where 2 means CustomEasing. Renumbering would change what existing assets select.
  enum class EasingType : int32_t { None = 0, PresetEasing = 1, CustomEasing = 2 };
  CinemaDirectorCameraPlayableApiController* CameraAnimationPlayable = nullptr;
  float ShakeWidthX = 0, ShakeWidthY = 0, ShakeWidthZ = 0;
  bool IsSuppressShakeWidthY = false;
  float HoldShakeNum = 0;
  bool IsAnchoredRotationAxis = false;
  EasingType Easing = EasingType::None;
  int32_t PresetEase = 0;
  engine::AnimationCurve EaseAnimationCurve;
  // The defaults 50 and 90 are repeated in CameraShakePlayableClip, so a change to one place needs
  // the same change in the other.
  int32_t Vibrato = 50;
  float Randomness = 90;
  // Kept here because the length belongs to the clip's placement on the timeline: one shake asset
  // can be placed twice with different durations.
  double ClipDuration = 0;

 protected:
  // The shake is started from this hook alone. Later frames inside the same clip add no further
  // shake, whichever easing is chosen.
  void OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
};
struct CameraShakePlayableClip : LudraPlayableClipBase<CameraShakePlayableBehaviour> {
  float _shakeWidthX = 0, _shakeWidthY = 0, _shakeWidthZ = 0;
  bool _isSuppressShakeWidthY = false;
  float _holdShakeNum = 0;
  bool _isAnchoredRotationAxis = false;
  int32_t _easingType = 0;
  int32_t _presetEase = 0;
  engine::AnimationCurve _animationCurveEase;  // set by code
  int32_t _vibrato = 50;
  float _randomness = 90;
  // _animationCurveEase is left out of the record, so an asset with _easingType 2 needs its curve
  // assigned by code. A new field likewise has to be added to this list to be part of the record.
  ENGINE_RECORD(CameraShakePlayableClip, _shakeWidthX, _shakeWidthY, _shakeWidthZ, _isSuppressShakeWidthY, _holdShakeNum,
                _isAnchoredRotationAxis, _easingType, _presetEase, _vibrato, _randomness)
};
class CameraShakePlayableTrack
    : public LudraCinemaDirectorPlayableTrackAssetBase<CameraShakePlayableClip, CameraShakePlayableBehaviour> {
 public:
  engine::ScriptPlayable<CameraShakePlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                            engine::GameObject* owner,
                                                                            engine::TimelineClip& clip) override;
};

// ---- Perlin noise ----
class CameraPerlinNoisePlayableBehaviour : public LudraCinemaDirectorPlayableBehaviourBase {
 public:
  CinemaDirectorCameraPlayableApiController* CameraAnimationPlayable = nullptr;
  // Position and rotation have separate parameters, so one can sway strongly while the other
  // barely moves.
  PerlinNoiseParam CameraPosPerlinNoiseParam, CameraRotPerlinNoiseParam;
  float InterpolateDurationOnBegin = 0, InterpolateDurationOnEnd = 0;
  double ClipDuration = 0;

 protected:
  // The sway is a function of time and has no single start call, so it is applied again on every
  // processed frame.
  void OnBaseProcessFrame(engine::Playable, const engine::FrameData&, engine::Object*) override;
  // Needed because the last sway offset would otherwise stay on the noise root: after the clip its
  // local position has to be exactly zero.
  void OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) override;
};
struct CameraPerlinNoisePlayableClip : LudraPlayableClipBase<CameraPerlinNoisePlayableBehaviour> {
  // Neither parameter set is in the record below, which carries just the two interpolation
  // durations.
  PerlinNoiseParam _cameraPosPerlinNoiseParam, _cameraRotPerlinNoiseParam;  // set by code
  float _interpolateDurationOnBegin = 0, _interpolateDurationOnEnd = 0;
  ENGINE_RECORD(CameraPerlinNoisePlayableClip, _interpolateDurationOnBegin, _interpolateDurationOnEnd)
};
class CameraPerlinNoisePlayableTrack
    : public LudraCinemaDirectorPlayableTrackAssetBase<CameraPerlinNoisePlayableClip, CameraPerlinNoisePlayableBehaviour> {
 public:
  engine::ScriptPlayable<CameraPerlinNoisePlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                  engine::GameObject* owner,
                                                                                  engine::TimelineClip& clip) override;
};

// ---- post-process ----
class CameraPostProcessPlayableBehaviour : public LudraCinemaDirectorPlayableBehaviourBase {
 public:
  using Define = PostprocessingDefine;
  // Written as Ludra::CinemaDirector because the member has the same name as the class and hides
  // it within this scope.
  Ludra::CinemaDirector* CinemaDirector = nullptr;
  double ClipLength = 0;
  engine::Ref<engine::Camera> camera;
  // The effect component sits on the main camera's object and is shared by successive clips of the
  // same type. It is disabled when a clip ends and stays attached, so the next clip finds it
  // instead of adding a second one.
  engine::Ref<PostprocessingBase> postprocess;
  Define::PostprocessingType PostProcessType = Define::PostprocessingType::RadialBlur;
  // Held by value, so the parameters can change during playback without reaching the clip asset.
  PostprocessingSetting::PostProcessingParam PostProcessingParameter;
  // The Define:: prefix matters here too: from this line on, the bare name CenterType means the
  // member and not the enum.
  Define::CenterType CenterType = Define::CenterType::PosInGame;
  Define::SkillType SkillType = Define::SkillType::Single;
  Ludra::EmissionPoint Part = Ludra::EmissionPoint::Body;
  bool IsPartFollowing = false;
  bool IsTarget = true;
  // The unit the centre follows (none for the point centres).
  engine::GameObject* CentreUnitPart() const;

 protected:
  void OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  void OnBaseProcessFrame(engine::Playable, const engine::FrameData&, engine::Object*) override;
  void OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) override;
  void OnBasePlayableDestroy(engine::Playable) override;

 private:
  void CalRadialCenter();
  void Disable();
};
// Enum choices are stored as int32_t so that they fit the record; code that fills a clip casts the
// enum value, as in static_cast<int32_t>(EmissionPoint::Body).
struct CameraPostProcessPlayableClip : LudraPlayableClipBase<CameraPostProcessPlayableBehaviour> {
  // The default 0 selects the radial blur, so a clip that sets nothing else drives a
  // PostprocessingRadialBlur.
  int32_t PostprocessType = 0;
  int32_t Part = 0;
  bool IsShowRange = false;
  int32_t SkillType = 0;
  bool IsPartFollowing = false;
  // Screen UVs run from 0 to 1, so 0.5 on both axes is the middle of the screen.
  float PosInScreenUVX = 0.5f, PosInScreenUVY = 0.5f;
  float PosInWorldX = 0, PosInWorldY = 0, PosInWorldZ = 0;
  int32_t CenterType = 0;
  int32_t DistortionType = 0;
  float Factor = 0;
  bool IsBlurCenterLock = false;
  bool InvertRGBOrder = false;
  float AngleR = 0, AngleG = 0, AngleB = 0;
  // Curves (set by code; the defaults are the authoring defaults).
  engine::AnimationCurve FactorCurve = engine::AnimationCurve::Linear(0, 2, 1, 2);
  // Both keys hold the same value, which makes the curve flat: 2 at time 0, at 0.5 and at 1. The
  // other default curves are flat in the same way.
  engine::AnimationCurve BlurFactor = engine::AnimationCurve::Linear(0, 2, 1, 2);
  engine::AnimationCurve NoBlurRadius = engine::AnimationCurve::Linear(0, 0.1f, 1, 0.1f);
  // The default 0.3 lies outside the 0.1 of NoBlurRadius, which leaves a band between the two
  // radii.
  engine::AnimationCurve SoftBlurRadius = engine::AnimationCurve::Linear(0, 0.3f, 1, 0.3f);
  engine::AnimationCurve XYRatio = engine::AnimationCurve::Linear(0, 1, 1, 1);
  // The three channel curves start out equal at 1, so by default no channel is weighted
  // differently from another.
  engine::AnimationCurve RFactor = engine::AnimationCurve::Linear(0, 1, 1, 1);
  engine::AnimationCurve GFactor = engine::AnimationCurve::Linear(0, 1, 1, 1);
  engine::AnimationCurve BFactor = engine::AnimationCurve::Linear(0, 1, 1, 1);
  // The eight curves above are not listed, so they keep their flat defaults unless code assigns
  // them.
  ENGINE_RECORD(CameraPostProcessPlayableClip, PostprocessType, Part, IsShowRange, SkillType, IsPartFollowing, PosInScreenUVX,
                PosInScreenUVY, PosInWorldX, PosInWorldY, PosInWorldZ, CenterType, DistortionType, Factor, IsBlurCenterLock,
                InvertRGBOrder, AngleR, AngleG, AngleB)
};
class CameraPostProcessPlayableTrack
    : public LudraCinemaDirectorPlayableTrackAssetBase<CameraPostProcessPlayableClip, CameraPostProcessPlayableBehaviour> {
 public:
  engine::ScriptPlayable<CameraPostProcessPlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                  engine::GameObject* owner,
                                                                                  engine::TimelineClip& clip) override;
};

void RegisterCameraPlayableTypes();

}  // namespace Ludra
