/*
 * Each family below is a trio: a clip holds the authored settings, a track turns every placed clip
 * into a playable, and a behaviour does the work while the graph runs. GetPlayableBehaviour is the
 * bridge, since the behaviours hold no pointer back to their clip and can use only what was put
 * into their fields. The play hook applies a change to the stage. Field effects, enemy hiding,
 * dynamic backgrounds and map hiding also override the pause hook to take it back, while shadow
 * colour, fade and time scale do not, so their result outlasts the clip. The particle player is
 * built by its clip instead.
 */
#pragma once
// Tracks of the battle directions that act on the stage rather than on one unit: field effects,
// the characters' shadow colour, hiding the enemies, fades, hiding the overdrive map, the global
// time scale, and the general particle player.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/characters3d/effects/character3d_effect_const.h"
#include "client/battle/playables/cinema_playable_fields.h"
#include "client/timeline/ludra_playable_bases.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_curve.h"
#include "engine/records.h"
#include "engine/tween/tween.h"

namespace Ludra {

// This header only holds pointers to these two classes, so the declarations are enough and the
// director's own headers stay out of every includer.
class CinemaDirector;
class CinemaDirectorFade;

// ---- field effect ----
class FieldEffectPlayableBehaviour : public LudraCinemaDirectorPlayableBehaviourBase {
 public:
  // The member has the same name as its type and hides it inside the class, so the type has to be
  // written with its namespace here and for the other members named like this. The pointer is raw
  // and owns nothing.
  Ludra::CinemaDirector* CinemaDirector = nullptr;
  Ludra::EffectType EffectType = Ludra::EffectType::Skill;
  int32_t Id = 0, Variation = 0;
  engine::Vector3 EffectPosition = engine::Vector3::zero(), EffectRotate = engine::Vector3::zero(),
                  EffectScale = engine::Vector3::one();
  std::shared_ptr<engine::AnimationClip> AnimationClip;
  ParticleSystemSimulationSpace SimulationSpace = ParticleSystemSimulationSpace::Non;
  double StopStartEffectTime = 0, StopTime = 0;
  bool FollowCamera = false;
  // Null until the effect exists. Creation does not finish within the play call: the test has to
  // wait for the effect to turn up after the clip has started, so callers must check the result.
  engine::GameObject* EffectObject() const { return _effectObject->get(); }

 protected:
  void OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  void OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) override;
  void OnBasePlayableDestroy(engine::Playable) override;

 private:
  void DeleteEffect();
  // The reference sits in a shared holder, so a copy of the shared_ptr keeps a valid place to
  // write to even after this behaviour is destroyed. That matters because the effect can arrive
  // later than the call that asked for it.
  std::shared_ptr<engine::Ref<engine::GameObject>> _effectObject = std::make_shared<engine::Ref<engine::GameObject>>();
};
struct FieldEffectPlayableClip : LudraPlayableClipBase<FieldEffectPlayableBehaviour> {
  // Clips keep enum settings as plain integers in their record, and the behaviour has the typed
  // value. The default has to be cast for the same reason.
  int32_t EffectType = static_cast<int32_t>(Ludra::EffectType::Skill);
  int32_t Id = 0, Variation = 0;
  PlayableVector3 EffectPosition, EffectRotate, EffectScale{1, 1, 1};
  // Absent from the record below, so a clip filled from a record has a null animation until code
  // assigns one.
  std::shared_ptr<engine::AnimationClip> AnimationClip;  // set by code
  int32_t ParticleSystemSimulationSpace = 0;
  double StopStartEffectTime = 0, StopTime = 0;
  bool FollowCamera = false;
  // The names listed here are what the record covers. A new authored field must be added to this
  // list as well as declared, or it keeps its default.
  ENGINE_RECORD(FieldEffectPlayableClip, EffectType, Id, Variation, EffectPosition, EffectRotate, EffectScale,
                ParticleSystemSimulationSpace, StopStartEffectTime, StopTime, FollowCamera)
};
class FieldEffectPlayableTrack
    : public LudraCinemaDirectorPlayableTrackAssetBase<FieldEffectPlayableClip, FieldEffectPlayableBehaviour> {
 public:
  // Overridden because the generic base cannot know which clip fields go to which behaviour
  // fields. A setting added to the clip has no effect until it is carried over here too.
  engine::ScriptPlayable<FieldEffectPlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                            engine::GameObject* owner,
                                                                            engine::TimelineClip& clip) override;
};

// ---- shadow colour ----
class FieldShadowColorBehaviour : public LudraCinemaDirectorPlayableBehaviourBase {
 public:
  // Must be called before the clip starts, since the director is null until then. Both values are
  // private, so this is the one way in.
  void Setup(Ludra::CinemaDirector* director, const engine::Color& color) {
    _cinemaDirector = director;
    _shadowColor = color;
  }

 protected:
  // There is no matching pause override, so the colour stays after the clip. It lasts until
  // something else sets it, as ViewSwitchMap(true) does when it brings back black at alpha 0.5.
  void OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;

 private:
  Ludra::CinemaDirector* _cinemaDirector = nullptr;
  engine::Color _shadowColor{0, 0, 0, 1};
};
struct FieldShadowColorClip : LudraPlayableClipBase<FieldShadowColorBehaviour> {
  // The default is opaque black and not a neutral value: a clip left untouched still changes a
  // panel whose own colour is half transparent.
  PlayableColor4 ShadowColor{0, 0, 0, 1};
  ENGINE_RECORD(FieldShadowColorClip, ShadowColor)
};
class FieldShadowColorTrack : public LudraCinemaDirectorPlayableTrackAssetBase<FieldShadowColorClip, FieldShadowColorBehaviour> {
 public:
  engine::ScriptPlayable<FieldShadowColorBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph, engine::GameObject* owner,
                                                                         engine::TimelineClip& clip) override;
};

// ---- enemy hiding ----
class FieldEnemyUnvisiblePlayableBehaviour : public LudraCinemaDirectorPlayableBehaviourBase {
 public:
  Ludra::CinemaDirector* CinemaDirector = nullptr;
  const std::vector<int32_t>& ChangedIndexList() const { return _changedIndexList; }

 protected:
  void OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  void OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) override;

 private:
  // Indices of the enemies this clip itself hid, which is what makes overlapping clips work. With
  // enemies 0, 1 and 2 and number 2 already hidden, the first clip records 0 and 1; a second clip
  // starting meanwhile records none, so its end shows nobody.
  std::vector<int32_t> _changedIndexList;
  bool _hidden = false;
};
// No settings: where the clip lies on the timeline and how long it lasts say everything.
struct FieldEnemyUnvisiblePlayableClip : LudraPlayableClipBase<FieldEnemyUnvisiblePlayableBehaviour> {};
class FieldEnemyUnvisiblePlayableTrack
    : public LudraCinemaDirectorPlayableTrackAssetBase<FieldEnemyUnvisiblePlayableClip, FieldEnemyUnvisiblePlayableBehaviour> {
 public:
  engine::ScriptPlayable<FieldEnemyUnvisiblePlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                    engine::GameObject* owner,
                                                                                    engine::TimelineClip& clip) override;
};

// ---- fade ----
class FadePlayableBehaviour : public LudraCinemaDirectorPlayableBehaviourBase {
 public:
  // Filled from the clip's FadeType. Type 1 with a FadeTime of 0.5 reaches the fader as
  // FadeOut(0.5).
  int32_t SelectFade = 0;  // DirectionDefine FadeType: FadeIn 0, FadeOut 1
  float FadeTime = 1;
  Ludra::CinemaDirectorFade* CinemaDirectorFade = nullptr;

 protected:
  void OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
};
struct FadePlayableClip : LudraPlayableClipBase<FadePlayableBehaviour> {
  int32_t FadeType = 0;
  float FadeTime = 1;
  ENGINE_RECORD(FadePlayableClip, FadeType, FadeTime)
};
class FadePlayableTrack : public LudraCinemaDirectorPlayableTrackAssetBase<FadePlayableClip, FadePlayableBehaviour> {
 public:
  engine::ScriptPlayable<FadePlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph, engine::GameObject* owner,
                                                                     engine::TimelineClip& clip) override;
};

// ---- dynamic background: a stage the dynamic model loader brought in, shown for the clip ----
class FieldDynamicBackgroundPlayableBehaviour : public LudraCinemaDirectorPlayableBehaviourBase {
 public:
  Ludra::CinemaDirector* CinemaDirector = nullptr;
  // The behaviour has no background id, so the stage must be resolved into these references before
  // the clip plays. They stay empty for an id the loader does not know, and both hooks must cope
  // with that.
  engine::Ref<engine::GameObject> Background, BackgroundEffect;
  engine::Vector3 Position{0, 0, 0}, Rotation{0, 0, 0}, Scale{1, 1, 1};

 protected:
  void OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  void OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) override;
  void OnBasePlayableDestroy(engine::Playable) override;
};
struct FieldDynamicBackgroundPlayableClip : LudraPlayableClipBase<FieldDynamicBackgroundPlayableBehaviour> {
  // Key into the dynamic model loader. The stage has to be loaded under this id beforehand, as the
  // clip does not start a load.
  int32_t BackgroundId = 0;
  bool IsShowBackgroundEffect = false;
  PlayableVector3 Position;
  PlayableVector3 Rotation;  // Euler angles in degrees
  // Set explicitly to one, because a scale of zero would shrink the stage to nothing when the
  // author leaves the field alone.
  PlayableVector3 Scale{1, 1, 1};
  ENGINE_RECORD(FieldDynamicBackgroundPlayableClip, BackgroundId, IsShowBackgroundEffect, Position, Rotation, Scale)
};
class FieldDynamicBackgroundPlayableTrack
    : public LudraCinemaDirectorPlayableTrackAssetBase<FieldDynamicBackgroundPlayableClip,
                                                       FieldDynamicBackgroundPlayableBehaviour> {
 public:
  engine::ScriptPlayable<FieldDynamicBackgroundPlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                       engine::GameObject* owner,
                                                                                       engine::TimelineClip& clip) override;
};

// ---- overdrive map hiding ----
class BackgroundUnvisiblePlayableBehaviour : public LudraCinemaDirectorPlayableBehaviourBase {
 public:
  Ludra::CinemaDirector* CinemaDirector = nullptr;

 protected:
  void OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  // Needed as a pair with the play hook, or the map would stay hidden once the clip is over.
  void OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) override;
};
struct BackgroundUnvisiblePlayableClip : LudraPlayableClipBase<BackgroundUnvisiblePlayableBehaviour> {};
class BackgroundUnvisiblePlayableTrack
    : public LudraCinemaDirectorPlayableTrackAssetBase<BackgroundUnvisiblePlayableClip, BackgroundUnvisiblePlayableBehaviour> {
 public:
  engine::ScriptPlayable<BackgroundUnvisiblePlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                    engine::GameObject* owner,
                                                                                    engine::TimelineClip& clip) override;
};

// ---- time scale ----
class TimeScalePlayableBehaviour : public LudraCinemaDirectorPlayableBehaviourBase {
 public:
  // With both at 1 the clip asks for normal speed. The end value is what remains: a clip from 0.5
  // to 0.5 leaves the whole game at half speed until something sets the scale again.
  float StartTimeScale = 1, EndTimeScale = 1;
  int32_t TimeScaleEase = 0;  // an ease of the tween library; 0 = the curve
  engine::AnimationCurve Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  // Not an authored setting, so the clip record has no such field; the length belongs to the
  // placed TimelineClip.
  double ClipDuration = 0;

 protected:
  void OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
};
struct TimeScalePlayableClip : LudraPlayableClipBase<TimeScalePlayableBehaviour> {
  float _startTimeScale = 1, _endTimeScale = 1;
  int32_t _timeScaleEase = 0;
  // Not part of the record, so a clip read from one uses this straight line from (0, 0) to (1, 1)
  // unless code replaces it.
  engine::AnimationCurve Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);  // set by code
  ENGINE_RECORD(TimeScalePlayableClip, _startTimeScale, _endTimeScale, _timeScaleEase)
};
class TimeScalePlayableTrack
    : public LudraCinemaDirectorPlayableTrackAssetBase<TimeScalePlayableClip, TimeScalePlayableBehaviour> {
 public:
  engine::ScriptPlayable<TimeScalePlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph, engine::GameObject* owner,
                                                                          engine::TimelineClip& clip) override;
};

// ---- particle player (general family) ----
class ParticlePlayerBehaviour : public LudraPlayableBehaviourBase {
 public:
  std::string ParticleSystemPrefab;
  engine::Ref<engine::Transform> CreateParentRoot;
  engine::Vector3 CreatePosition = engine::Vector3::zero();
  // Null before the first play.
  engine::GameObject* Instance() const { return _particleSystem.get(); }
  // Overrides the raw play callback, not the OnBase hook used above, because this family derives
  // from the general base and has no cinema director.
  void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;

 private:
  engine::Ref<engine::GameObject> _particleSystem;
};
struct ParticlePlayerPlayableClip : LudraPlayableClipBase<ParticlePlayerBehaviour> {
  std::string ParticleSystemPrefab;  // a particle template path
  // A scene object cannot be stored in the clip directly, so this is resolved when the playable is
  // created; the behaviour then gets a plain reference.
  engine::ExposedReference<engine::Transform> CreateParentRoot;
  PlayableVector3 CreatePosition;
  engine::Playable GetCreatePlayable(engine::PlayableGraph graph, engine::GameObject* owner) override;
  ENGINE_RECORD(ParticlePlayerPlayableClip, ParticleSystemPrefab, CreateParentRoot, CreatePosition)
};
// Empty on purpose: the clip's GetCreatePlayable does the setup that the other tracks do in
// GetPlayableBehaviour.
class ParticlePlayerPlayableTrack : public LudraPlayableTrackAssetBase<ParticlePlayerPlayableClip, ParticlePlayerBehaviour> {};

// A track or clip type added above needs its registration here as well, in the way
// RegisterLayoutPlayableTypes does it for the layout track.
void RegisterFieldPlayableTypes();

}  // namespace Ludra
