/*
 * Builds and runs the playable behaviours of the character tracks. A track's
 * `GetPlayableBehaviour` has the base template create the playable and bind the owner's character,
 * then copies the clip asset's settings onto the behaviour. The engine's callbacks go through the
 * base behaviour, which passes them to a hook only when a character is bound, and the start hooks
 * turn the settings into calls on that character. The types have to be registered for the timeline
 * reader, and two clip types can fit their timeline clip to the length of their content.
 */
#include "client/characters3d/character/character3d_motion_effect_track.h"

#include <algorithm>

#include "client/characters3d/character/character3d_base_presenter.h"
#include "client/characters3d/effects/character3d_effect_view.h"
#include "client/characters3d/effects/effect_controller.h"
#include "client/core/util/safe_math_utility.h"
#include "client/resources/paths/motion_enum.h"

namespace Ludra {

// ---- the family's bases

ICharacter3dBase* Character3dBaseOf(engine::GameObject* owner) {
  // A null owner, or one without the presenter, gives null and so switches the clip off.
  // Behaviours keep the result as a raw pointer, so the presenter has to outlive the calls made on
  // them.
  if (!owner) return nullptr;
  if (auto* presenter = owner->GetComponent<Character3dBasePresenter>()) return presenter;
  return nullptr;
}

// These `final` overrides hold the null check for the whole family, so the `OnCharacter3dBase...`
// hooks can use `Character3dBase` without testing it.
void Character3dMotionBasePlayableBehaviour::OnGraphStart(engine::Playable p) {
  if (Character3dBase) OnCharacter3dBaseGraphStart(p);
}
void Character3dMotionBasePlayableBehaviour::OnGraphStop(engine::Playable p) {
  if (Character3dBase) OnCharacter3dBaseGraphStop(p);
}
void Character3dMotionBasePlayableBehaviour::OnPlayableCreate(engine::Playable p) {
  if (Character3dBase) OnCharacter3dBasePlayableCreate(p);
}
void Character3dMotionBasePlayableBehaviour::OnBehaviourPlay(engine::Playable p, const engine::FrameData& info) {
  // Once per behaviour, and only while the graph plays; the flag is never cleared.
  if (!Character3dBase || !p.GetGraph().IsPlaying() || _isFirstFrameHappened) return;
  // A call made before the graph plays returns above with the flag still down, so a later call can
  // still run the hook.
  OnCharacter3dBaseBehaviourPlay(p, info);
  _isFirstFrameHappened = true;
}
void Character3dMotionBasePlayableBehaviour::OnBehaviourPause(engine::Playable p, const engine::FrameData& info) {
  if (Character3dBase) OnCharacter3dBaseBehaviourPause(p, info);
}
void Character3dMotionBasePlayableBehaviour::OnPlayableDestroy(engine::Playable p) {
  if (Character3dBase) OnCharacter3dBasePlayableDestroy(p);
}
void Character3dMotionBasePlayableBehaviour::ProcessFrame(engine::Playable p, const engine::FrameData& info,
                                                          engine::Object* playerData) {
  if (Character3dBase) OnCharacter3dBaseProcessFrame(p, info, playerData);
}

// ---- common motion

engine::ScriptPlayable<Character3dMotionCommonPlayableBehaviour> Character3dMotionCommonPlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  // The base call has to come first: it creates the playable, binds the character and, through
  // `GetPlayableClip`, refreshes `_director`.
  auto playable = Character3dBaseMotionPlayableTrack::GetPlayableBehaviour(graph, owner, timelineClip);
  Character3dMotionCommonPlayableBehaviour* b = playable.GetBehaviour();
  const Character3dMotionCommonPlayableClip* clip = GetPlayableClip(owner, timelineClip);
  // An asset of another type makes the cast give null; the behaviour then keeps its defaults, so
  // it would still play motion 1012 with blending.
  if (!b || !clip) return playable;
  b->MotionType = clip->MotionType;
  b->IsMotionBlend = clip->IsMotionBlend;
  b->IsEndIdleMotion = clip->IsEndIdleMotion;
  b->IsEndMotionPause = clip->IsEndMotionPause;
  b->ClipDuration = static_cast<float>(timelineClip.duration);
  return playable;
}
void Character3dMotionCommonPlayableBehaviour::OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  // Set before the motion starts, so that the end of even a very short motion finds this clip's
  // choice and not one left by an earlier clip.
  Character3dBase->SetIsEndMotionPause(IsEndMotionPause);
  Character3dBase->PlayMotion(static_cast<MotionEnum>(MotionType), IsMotionBlend, nullptr);
}
// Tests the character's current pause flag, not this clip's own copy. If clip A asks for idle, but
// clip B started later and set the flag to true, destroying A does not force the character to
// idle.
void Character3dMotionCommonPlayableBehaviour::OnCharacter3dBasePlayableDestroy(engine::Playable) {
  if (IsEndIdleMotion && !Character3dBase->IsEndMotionPause())
    Character3dBase->PlayMotion(MotionEnum::Idle, IsMotionBlend, nullptr);
}

// ---- motion effect

engine::ScriptPlayable<Character3dMotionEffectPlayableBehaviour> Character3dMotionEffectPlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = Character3dBaseMotionPlayableTrack::GetPlayableBehaviour(graph, owner, timelineClip);
  Character3dMotionEffectPlayableBehaviour* b = playable.GetBehaviour();
  const Character3dMotionEffectPlayableClip* clip = GetPlayableClip(owner, timelineClip);
  if (!b || !clip) return playable;
  // Refreshed from this owner by the calls above; null when the owner has no director, and then no
  // effect is kept for removal.
  b->Director = _director;
  // The track's length (its last clip's end) is no longer than this clip.
  double trackEnd = 0;
  for (const engine::TimelineClip& c : clips()) trackEnd = std::max(trackEnd, c.end());
  // Compares an end time with a duration, so a late start counts against the clip. Alone on the
  // track, a clip from 0 to 2 gives 2 <= 2, true; one that starts at 0.5 and lasts 1.5 also ends
  // at 2, and 2 <= 1.5 is false.
  b->IsFulltimeClip = trackEnd <= timelineClip.duration;
  b->EffectId = clip->EffectId;
  b->EffectType = static_cast<Ludra::EffectType>(clip->EffectType);
  b->EmissionPoint = static_cast<Ludra::EmissionPoint>(clip->EmissionPoint);
  b->VariationId = clip->VariationId;
  b->AnimationClip = clip->AnimationClip.asset;
  b->IsRotateLock = clip->IsRotateLock;
  b->SimulationSpace = static_cast<ParticleSystemSimulationSpace>(clip->ParticleSystemSimulationSpace);
  // `rfind(text, 0) == 0` is a starts-with test: a parent named `Player01` gives `Player`, while
  // `MyPlayer` or no parent at all gives `Non`. Renaming the parent track can therefore change the
  // spawner.
  const std::string group = parent() ? parent()->name() : std::string();
  b->EffectSpawner = group.rfind("Player", 0) == 0  ? Spawner::Player
                     : group.rfind("Enemy", 0) == 0 ? Spawner::Enemy
                                                    : Spawner::Non;
  return playable;
}
void Character3dMotionEffectPlayableBehaviour::OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  Character3dEffectSetting::EffectOption option;
  option.IsRotateLock = IsRotateLock;
  option.AnimationClip = AnimationClip;
  option.ParticleSystemSimulationSpace = SimulationSpace;
  option.Spawner = EffectSpawner;
  const engine::PlayableDirector* director = Director.get();
  const bool keep = director && director->wrapMode() == engine::DirectorWrapMode::Loop && IsFulltimeClip;
  // The callback captures the shared list rather than `this`, so it stays valid even if it is
  // called after the behaviour has been destroyed.
  auto list = _loopEffectInfoList;
  option.Callback = [keep, list](std::shared_ptr<PlayingEffectStatus> status) {
    if (keep && status) list->push_back(std::move(status));
  };
  Character3dBase->PlayEffect(EffectType, EffectId, VariationId, EmissionPoint, option);
}
// The wrap mode is read again here, so if the director no longer loops when the graph stops, the
// listed effects are left alone. Entries whose controller is already gone are skipped.
void Character3dMotionEffectPlayableBehaviour::OnCharacter3dBaseGraphStop(engine::Playable) {
  const engine::PlayableDirector* director = Director.get();
  if (!director || director->wrapMode() != engine::DirectorWrapMode::Loop) return;
  for (const auto& status : *_loopEffectInfoList)
    if (status)
      if (Ludra::EffectController* controller = status->EffectController.get()) controller->DeleteLoopEffect();
}

// ---- face

engine::ScriptPlayable<Character3dMotionFacePlayableBehaviour> Character3dMotionFacePlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = Character3dBaseMotionPlayableTrack::GetPlayableBehaviour(graph, owner, timelineClip);
  // Without a matching clip asset the behaviour keeps `F00_Default`.
  if (Character3dMotionFacePlayableBehaviour* b = playable.GetBehaviour())
    if (const Character3dMotionFacePlayableClip* clip = GetPlayableClip(owner, timelineClip))
      b->FaceType = static_cast<Ludra::FaceType>(clip->FaceType);
  return playable;
}
void Character3dMotionFacePlayableBehaviour::OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  Character3dBase->ChangeFace(FaceType);
}

// ---- shadow cast

engine::ScriptPlayable<Character3dMotionShadowCastBehaviour> Character3dMotionShadowCastTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = Character3dBaseMotionPlayableTrack::GetPlayableBehaviour(graph, owner, timelineClip);
  if (Character3dMotionShadowCastBehaviour* b = playable.GetBehaviour())
    if (const Character3dMotionShadowCastClip* clip = GetPlayableClip(owner, timelineClip))
      b->ShadowCastEnabled = clip->_shadowCastEnabled;
  return playable;
}
void Character3dMotionShadowCastBehaviour::OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  // The interface is looked up on the character's actual object at run time, so `ICharacter3dBase`
  // itself need not offer shadow casting.
  if (auto* unit = dynamic_cast<ICharacter3dInGameShadowCast*>(Character3dBase)) unit->SetShadowCastEnabled(ShadowCastEnabled);
}

// ---- shader parameter clip

engine::ScriptPlayable<Character3dMotionSharderParamClipPlayableBehaviour>
Character3dMotionSharderParamClipPlayableTrack::GetPlayableBehaviour(engine::PlayableGraph graph, engine::GameObject* owner,
                                                                     engine::TimelineClip& timelineClip) {
  auto playable = Character3dBaseMotionPlayableTrack::GetPlayableBehaviour(graph, owner, timelineClip);
  if (Character3dMotionSharderParamClipPlayableBehaviour* b = playable.GetBehaviour())
    if (const Character3dMotionSharderParamClipPlayableClip* clip = GetPlayableClip(owner, timelineClip))
      b->SharderParamClip = clip->_sharderParamClip.asset;
  return playable;
}
void Character3dMotionSharderParamClipPlayableBehaviour::OnCharacter3dBaseBehaviourPlay(engine::Playable,
                                                                                        const engine::FrameData&) {
  if (SharderParamClip) Character3dBase->PlayShaderParamClip(SharderParamClip);
}

// The strings are the names the reader knows the types by, so they have to keep matching the names
// it is given, including the spelling `Sharder`. A new track needs both its track and its clip
// type registered here.
void RegisterCharacter3dMotionEffectTrack() {
  using engine::TimelineTypes;
  TimelineTypes::RegisterTrack<Character3dMotionEffectPlayableTrack>(Character3dMotionEffectPlayableTrack::kTypeName);
  TimelineTypes::RegisterClip<Character3dMotionEffectPlayableClip>(Character3dMotionEffectPlayableClip::kTypeName);
  TimelineTypes::RegisterTrack<Character3dMotionCommonPlayableTrack>("Character3dMotionCommonPlayableTrack");
  TimelineTypes::RegisterClip<Character3dMotionCommonPlayableClip>("Character3dMotionCommonPlayableClip");
  TimelineTypes::RegisterTrack<Character3dMotionFacePlayableTrack>("Character3dMotionFacePlayableTrack");
  TimelineTypes::RegisterClip<Character3dMotionFacePlayableClip>("Character3dMotionFacePlayableClip");
  TimelineTypes::RegisterTrack<Character3dMotionShadowCastTrack>("Character3dMotionShadowCastTrack");
  TimelineTypes::RegisterClip<Character3dMotionShadowCastClip>("Character3dMotionShadowCastClip");
  TimelineTypes::RegisterTrack<Character3dMotionSharderParamClipPlayableTrack>("Character3dMotionSharderParamClipPlayableTrack");
  TimelineTypes::RegisterClip<Character3dMotionSharderParamClipPlayableClip>("Character3dMotionSharderParamClipPlayableClip");
}

void Character3dMotionCommonPlayableClip::UpdateTrackLength(engine::TimelineClip* timelineClip,
                                                            ICharacter3dBase* character) const {
  if (!timelineClip || !character) return;
  const double length = character->GetMotionLength(static_cast<MotionEnum>(MotionType));
  if (length == 0) return;
  // Rounded down so that the clip does not outlast the motion: 1.2345 becomes 1.234.
  timelineClip->duration = Zel::Common::SafeMathUtility::ToRoundDown(3, length);
}

// Needs no character, unlike the common motion's version, since the length comes from the asset
// itself.
void Character3dMotionSharderParamClipPlayableClip::UpdateTrackLength(engine::TimelineClip* timelineClip) const {
  const engine::AnimationClip* clip = _sharderParamClip.asset.get();
  if (!timelineClip || !clip || clip->length() == 0) return;
  timelineClip->duration = Zel::Common::SafeMathUtility::ToRoundDown(3, clip->length());
}

}  // namespace Ludra
