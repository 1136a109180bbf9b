/*
 * Declares five families of one shape: a clip struct holds the authored values, a track builds a
 * playable for each clip, and a behaviour acts on the unit while the timeline plays. Values travel
 * one way, from clip to behaviour, when the playable is built, which is why most fields appear in
 * both types. Behaviours keep no presenter pointer of their own but ask BoundPresenterOf when a
 * callback runs. Animations are shared pointers assigned by code and are not among the fields
 * listed in ENGINE_RECORD.
 */
#pragma once
// The small battle character tracks, acting on the bound unit only: face, animation clip, shader
// parameter clip, shadow cast and built-in particle stop.
#include <memory>

#include "client/characters3d/character/character3d_types.h"
#include "client/timeline/ludra_playable_bases.h"
#include "client/timeline/playable_curve.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_curve.h"
#include "engine/records.h"

namespace Ludra {

class Character3dInGameBasePresenter;

// The bound unit's presenter (through the director that bound it); none when unbound.
Character3dInGameBasePresenter* BoundPresenterOf(const Character3dBasePlayableBehaviour& b);

// ---- face ----
class Character3dFacePlayableBehaviour : public Character3dBasePlayableBehaviour {
 public:
  // Decides which of the fields below count: an immediate change uses FaceType alone, a gradual
  // one uses them all.
  Ludra::FaceChangeMode FaceChangeMode = Ludra::FaceChangeMode::Immediately;
  Ludra::FaceType FaceType = Ludra::FaceType::F00_Default;
  // The other face of the gradual blend, handed to BlendFace together with FaceType.
  Ludra::FaceType ExtendFaceType = Ludra::FaceType::F00_Default;
  // Maps the elapsed share of the clip to the blend value, so it shapes the speed of the change;
  // its input normally runs from 0 to 1.
  engine::AnimationCurve FaceBlendCurve;
  // In seconds, filled from the timeline clip for gradual changes only. At 0 the curve is read at
  // 0 throughout.
  double ClipLength = 0;

 protected:
  // Sets the face again on each processed frame, so a face set elsewhere during the clip lasts
  // only until the next one.
  void OnCharacter3dBaseProcessFrame(engine::Playable, const engine::FrameData&, engine::Object*) override;
  void OnCharacter3dBasePlayableDestroy(engine::Playable) override;
};
// Enum values are held as plain integers for the record; the track casts them to the enum types
// without a range check.
struct Character3dFacePlayableClip : LudraPlayableClipBase<Character3dFacePlayableBehaviour> {
  int32_t FaceChangeMode = 0;
  int32_t FaceType = 0;
  int32_t ExtendFaceType = 0;
  // The form the curve has in the record; the track converts it with ToCurve when it builds a
  // gradual playable.
  PlayableCurve FaceBlendCurve;
  ENGINE_RECORD(Character3dFacePlayableClip, FaceChangeMode, FaceType, ExtendFaceType, FaceBlendCurve)
};
class Character3dFacePlayableTrack
    : public Character3dBasePlayableTrack<Character3dFacePlayableClip, Character3dFacePlayableBehaviour> {
 public:
  engine::ScriptPlayable<Character3dFacePlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                engine::GameObject* owner,
                                                                                engine::TimelineClip& clip) override;
};

// ---- animation clip ----
class Character3dClipAnimationPlayableBehaviour : public Character3dBasePlayableBehaviour {
 public:
  // May be null, in which case the play callback leaves both the motion and the unit's pause flag
  // alone.
  std::shared_ptr<engine::AnimationClip> AnimationClip;
  // Used twice: when the animation starts and when the unit returns to idle on destroy.
  bool IsMotionBlend = true;
  // Copied to the unit at the clip's start; while it is set there, destroying the playable does
  // not send the unit back to idle.
  bool IsEndMotionPause = false;

 protected:
  void OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  void OnCharacter3dBasePlayableDestroy(engine::Playable) override;
};
struct Character3dClipAnimationPlayableClip : LudraPlayableClipBase<Character3dClipAnimationPlayableBehaviour> {
  std::shared_ptr<engine::AnimationClip> AnimationClip;  // set by code
  bool IsMotionBlend = true;
  bool IsEndMotionPause = false;
  // Authoring: the timeline clip holding this asset lasts the animation clip, cut to
  // milliseconds, when both are set.
  void UpdateTrackLength(engine::TimelineClip* timelineClip) const;
  // AnimationClip is not listed, so a clip read from a document has no animation until code
  // assigns one.
  ENGINE_RECORD(Character3dClipAnimationPlayableClip, IsMotionBlend, IsEndMotionPause)
};
class Character3dClipAnimationPlayableTrack
    : public Character3dBasePlayableTrack<Character3dClipAnimationPlayableClip, Character3dClipAnimationPlayableBehaviour> {
 public:
  // Overridden because the base track does not copy these clip fields; a field added to the clip
  // has to be copied here as well to have an effect.
  engine::ScriptPlayable<Character3dClipAnimationPlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                         engine::GameObject* owner,
                                                                                         engine::TimelineClip& clip) override;
};

// ---- shader parameter clip ----
class Character3dSharderParamClipPlayableBehaviour : public Character3dBasePlayableBehaviour {
 public:
  // Played on the unit once at the clip's start; null plays nothing.
  std::shared_ptr<engine::AnimationClip> SharderParamClip;

 protected:
  void OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
};
struct Character3dSharderParamClipPlayableClip : LudraPlayableClipBase<Character3dSharderParamClipPlayableBehaviour> {
  std::shared_ptr<engine::AnimationClip> _sharderParamClip;  // set by code
  // Authoring: as the animation clip's, but a clip of length 0 leaves the duration alone.
  void UpdateTrackLength(engine::TimelineClip* timelineClip) const;
};
class Character3dSharderParamClipPlayableTrack
    : public Character3dBasePlayableTrack<Character3dSharderParamClipPlayableClip, Character3dSharderParamClipPlayableBehaviour> {
 public:
  engine::ScriptPlayable<Character3dSharderParamClipPlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                            engine::GameObject* owner,
                                                                                            engine::TimelineClip& clip) override;
};

// ---- shadow cast ----
class Character3dShadowCastBehaviour : public Character3dBasePlayableBehaviour {
 public:
  // The state to apply, not a request to change it: true switches the shadow on even if another
  // clip had turned it off.
  bool ShadowCastEnabled = true;

 protected:
  // The only callback of this behaviour, so the state it sets outlives the clip.
  void OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
};
struct Character3dShadowCastClip : LudraPlayableClipBase<Character3dShadowCastBehaviour> {
  bool _shadowCastEnabled = true;
  ENGINE_RECORD(Character3dShadowCastClip, _shadowCastEnabled)
};
class Character3dShadowCastTrack
    : public Character3dBasePlayableTrack<Character3dShadowCastClip, Character3dShadowCastBehaviour> {
 public:
  engine::ScriptPlayable<Character3dShadowCastBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                              engine::GameObject* owner,
                                                                              engine::TimelineClip& clip) override;
};

// ---- built-in particle stop ----
class Character3dBuiltInParticleStopBehaviour : public Character3dBasePlayableBehaviour {
 protected:
  void OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  // Restarts the particles that the play callback cleared, so they are gone only for the clip's
  // duration.
  void OnCharacter3dBaseBehaviourPause(engine::Playable, const engine::FrameData&) override;
  // Restarts them too, for a playable destroyed before its clip has ended.
  void OnCharacter3dBasePlayableDestroy(engine::Playable) override;
};
struct Character3dBuiltInParticleStopClip : LudraPlayableClipBase<Character3dBuiltInParticleStopBehaviour> {
  enum class StopType : int32_t { Clear = 1, Pause = 2 };
};
// The clip has no fields to hand over, so the base track's GetPlayableBehaviour is enough.
class Character3dBuiltInParticleStopTrack
    : public Character3dBasePlayableTrack<Character3dBuiltInParticleStopClip, Character3dBuiltInParticleStopBehaviour> {};

// Has to run before a timeline document naming these tracks or clips is read. A new track or clip
// type needs its own entry there.
void RegisterCharacterSmallPlayableTypes();

}  // namespace Ludra
