/*
 * Hands the authored values of each small character clip to its playable and applies them to the
 * bound unit. While a graph is being built, a track's GetPlayableBehaviour lets the base track
 * create the playable, then copies the clip's fields into the behaviour, so changing a field
 * afterwards does not reach that playable. During playback the callbacks look the presenter up
 * afresh and do nothing without one. The face acts on every processed frame, the other behaviours
 * when their clip starts. Face, animation clip and particle stop also act on destroy; shader
 * parameters and shadow cast leave their effect on the unit.
 */
#include "client/battle/playables/character_small_playables.h"

#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/director/cinema_director.h"
#include "client/core/util/safe_math_utility.h"
#include "client/resources/paths/motion_enum.h"

namespace Ludra {

// The dynamic_cast gives null both for a missing director and for one that is not a
// CinemaDirector, so callers have to test the result before using it.
Character3dInGameBasePresenter* BoundPresenterOf(const Character3dBasePlayableBehaviour& b) {
  auto* director = dynamic_cast<CinemaDirector*>(b.CinemaDirector);
  return director ? director->PresenterOf(b.InGameCharacter3d) : nullptr;
}

// --- face

engine::ScriptPlayable<Character3dFacePlayableBehaviour> Character3dFacePlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = Character3dBasePlayableTrack::GetPlayableBehaviour(graph, owner, timelineClip);
  Character3dFacePlayableBehaviour* b = playable.GetBehaviour();
  const Character3dFacePlayableClip* clip = GetPlayableClip(owner, timelineClip);
  // The playable is returned even when there is nothing to copy; its behaviour then runs with the
  // field defaults.
  if (!b || !clip) return playable;
  b->FaceChangeMode = static_cast<Ludra::FaceChangeMode>(clip->FaceChangeMode);
  b->FaceType = static_cast<Ludra::FaceType>(clip->FaceType);
  // The second face, the curve and the length are read only when blending, so an immediate clip
  // leaves them at their defaults.
  if (b->FaceChangeMode == Ludra::FaceChangeMode::Gradually) {
    // The length belongs to the timeline clip, not to the asset, so the same asset placed with
    // another duration blends at another speed.
    b->ClipLength = timelineClip.duration;
    b->ExtendFaceType = static_cast<Ludra::FaceType>(clip->ExtendFaceType);
    b->FaceBlendCurve = clip->FaceBlendCurve.ToCurve();
  }
  return playable;
}

void Character3dFacePlayableBehaviour::OnCharacter3dBaseProcessFrame(engine::Playable playable, const engine::FrameData&,
                                                                     engine::Object*) {
  Character3dInGameBasePresenter* unit = BoundPresenterOf(*this);
  if (!unit) return;
  // Any mode other than `Gradually`, including an unknown number from the record, is handled as an
  // immediate change.
  if (FaceChangeMode != Ludra::FaceChangeMode::Gradually) {
    unit->ChangeFace(FaceType);
    return;
  }
  // Turns the playable's time into a share of the clip: 0.1 s into a 0.4 s clip gives 0.25. A
  // length of 0 gives 0 instead of a division by zero. The share is not clamped here, so beyond
  // the clip's length the curve decides the value.
  const float t = ClipLength > 0 ? static_cast<float>(playable.GetTime() / ClipLength) : 0.0f;
  unit->BlendFace(FaceType, ExtendFaceType, FaceBlendCurve.Evaluate(t));
}

void Character3dFacePlayableBehaviour::OnCharacter3dBasePlayableDestroy(engine::Playable) {
  // Goes to the default face, not to the one the unit wore before the clip. Nothing in this class
  // resets the face when the clip merely ends.
  if (Character3dInGameBasePresenter* unit = BoundPresenterOf(*this)) unit->ChangeFace(Ludra::FaceType::F00_Default);
}

// --- animation clip

engine::ScriptPlayable<Character3dClipAnimationPlayableBehaviour> Character3dClipAnimationPlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = Character3dBasePlayableTrack::GetPlayableBehaviour(graph, owner, timelineClip);
  Character3dClipAnimationPlayableBehaviour* b = playable.GetBehaviour();
  const Character3dClipAnimationPlayableClip* clip = GetPlayableClip(owner, timelineClip);
  if (!b || !clip) return playable;
  // Shares ownership of the animation with the clip asset; the animation itself is not copied.
  b->AnimationClip = clip->AnimationClip;
  b->IsMotionBlend = clip->IsMotionBlend;
  b->IsEndMotionPause = clip->IsEndMotionPause;
  return playable;
}

void Character3dClipAnimationPlayableBehaviour::OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  Character3dInGameBasePresenter* unit = BoundPresenterOf(*this);
  if (!unit || !AnimationClip) return;
  // The flag is kept on the unit, and the destroy step below reads it from there. With several
  // animation clips on one unit, the one that started last therefore decides. Without an animation
  // the early return leaves the flag untouched.
  unit->SetIsEndMotionPause(IsEndMotionPause);
  unit->PlayMotion(AnimationClip, IsMotionBlend, nullptr);
}

void Character3dClipAnimationPlayableBehaviour::OnCharacter3dBasePlayableDestroy(engine::Playable) {
  Character3dInGameBasePresenter* unit = BoundPresenterOf(*this);
  // A set flag leaves the unit in its last motion; otherwise it returns to idle with this clip's
  // own blend setting.
  if (unit && !unit->IsEndMotionPause()) unit->PlayMotion(MotionEnum::Idle, IsMotionBlend, nullptr);
}

// --- shader parameter clip

engine::ScriptPlayable<Character3dSharderParamClipPlayableBehaviour>
Character3dSharderParamClipPlayableTrack::GetPlayableBehaviour(engine::PlayableGraph graph, engine::GameObject* owner,
                                                               engine::TimelineClip& timelineClip) {
  auto playable = Character3dBasePlayableTrack::GetPlayableBehaviour(graph, owner, timelineClip);
  // If the behaviour or the clip is missing, SharderParamClip stays null and the play callback
  // does nothing.
  if (Character3dSharderParamClipPlayableBehaviour* b = playable.GetBehaviour())
    if (const Character3dSharderParamClipPlayableClip* clip = GetPlayableClip(owner, timelineClip))
      b->SharderParamClip = clip->_sharderParamClip;
  return playable;
}

void Character3dSharderParamClipPlayableBehaviour::OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  Character3dInGameBasePresenter* unit = BoundPresenterOf(*this);
  if (unit && SharderParamClip) unit->PlayShaderParamClip(SharderParamClip);
}

// --- shadow cast

engine::ScriptPlayable<Character3dShadowCastBehaviour> Character3dShadowCastTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = Character3dBasePlayableTrack::GetPlayableBehaviour(graph, owner, timelineClip);
  // Without a clip the behaviour keeps its default of true, so playing it would switch the shadow
  // on.
  if (Character3dShadowCastBehaviour* b = playable.GetBehaviour())
    if (const Character3dShadowCastClip* clip = GetPlayableClip(owner, timelineClip))
      b->ShadowCastEnabled = clip->_shadowCastEnabled;
  return playable;
}

void Character3dShadowCastBehaviour::OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  // Set once at the clip's start and not put back here at its end; switching the shadow off for a
  // while takes a second clip that turns it on again.
  if (Character3dInGameBasePresenter* unit = BoundPresenterOf(*this)) unit->SetShadowCastEnabled(ShadowCastEnabled);
}

// --- built-in particle stop

void Character3dBuiltInParticleStopBehaviour::OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  if (Character3dInGameBasePresenter* unit = BoundPresenterOf(*this)) unit->ClearBuiltInParticle();
}
void Character3dBuiltInParticleStopBehaviour::OnCharacter3dBaseBehaviourPause(engine::Playable, const engine::FrameData&) {
  if (Character3dInGameBasePresenter* unit = BoundPresenterOf(*this)) unit->PlayBuiltInParticle();
}
void Character3dBuiltInParticleStopBehaviour::OnCharacter3dBasePlayableDestroy(engine::Playable) {
  // Covers a graph torn down while the clip is still running. After an ordinary end the pause
  // callback has already restarted the particles, so this is a repeated call.
  if (Character3dInGameBasePresenter* unit = BoundPresenterOf(*this)) unit->PlayBuiltInParticle();
}

// The strings are the `type` names by which a timeline document refers to tracks and clips, so
// renaming one breaks the documents that use it. Run this before such a document is read.
void RegisterCharacterSmallPlayableTypes() {
  using engine::TimelineTypes;
  TimelineTypes::RegisterTrack<Character3dFacePlayableTrack>("Character3dFacePlayableTrack");
  TimelineTypes::RegisterClip<Character3dFacePlayableClip>("Character3dFacePlayableClip");
  TimelineTypes::RegisterTrack<Character3dClipAnimationPlayableTrack>("Character3dClipAnimationPlayableTrack");
  TimelineTypes::RegisterClip<Character3dClipAnimationPlayableClip>("Character3dClipAnimationPlayableClip");
  TimelineTypes::RegisterTrack<Character3dSharderParamClipPlayableTrack>("Character3dSharderParamClipPlayableTrack");
  TimelineTypes::RegisterClip<Character3dSharderParamClipPlayableClip>("Character3dSharderParamClipPlayableClip");
  TimelineTypes::RegisterTrack<Character3dShadowCastTrack>("Character3dShadowCastTrack");
  TimelineTypes::RegisterClip<Character3dShadowCastClip>("Character3dShadowCastClip");
  TimelineTypes::RegisterTrack<Character3dBuiltInParticleStopTrack>("Character3dBuiltInParticleStopTrack");
  TimelineTypes::RegisterClip<Character3dBuiltInParticleStopClip>("Character3dBuiltInParticleStopClip");
}

void Character3dClipAnimationPlayableClip::UpdateTrackLength(engine::TimelineClip* timelineClip) const {
  if (!timelineClip || !AnimationClip) return;
  // Rounding down keeps the clip from outlasting its animation: 0.9999 s becomes 0.999, not 1.0.
  // An animation of length 0 is taken as it is and sets the duration to 0.
  timelineClip->duration = Zel::Common::SafeMathUtility::ToRoundDown(3, AnimationClip->length());
}

void Character3dSharderParamClipPlayableClip::UpdateTrackLength(engine::TimelineClip* timelineClip) const {
  // Unlike the animation clip above, a length of 0 counts as nothing to measure, and the authored
  // duration stays.
  if (!timelineClip || !_sharderParamClip || _sharderParamClip->length() == 0) return;
  timelineClip->duration = Zel::Common::SafeMathUtility::ToRoundDown(3, _sharderParamClip->length());
}

}  // namespace Ludra
