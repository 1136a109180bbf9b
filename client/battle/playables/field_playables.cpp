/*
 * Turns timeline clips that act on the whole battle field into runtime behaviours: field effects,
 * shadow colour, enemy and map hiding, fades, dynamic backgrounds, time scale and particle
 * prefabs. While a playable graph is built, a track's GetPlayableBehaviour lets the base class
 * create the playable, then copies the clip's settings and the owner's CinemaDirector, or a part
 * of it, into the behaviour. The particle clip has no such step here and fills its behaviour
 * itself. When the clip starts, the play handler applies the change through the director, the
 * global time scale or a scene object. Where the change is temporary, the pause or destroy handler
 * takes it back, so state saved at play time must survive until then.
 */
#include "client/battle/playables/field_playables.h"

#include "client/battle/director/cinema_director.h"
#include "client/characters3d/effects/effect_controller.h"
#include "client/core/util/scene_object_extensions.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/particles/particles.h"
#include "engine/resources.h"
#include "engine/time.h"

namespace Ludra {

// --- field effect

engine::ScriptPlayable<FieldEffectPlayableBehaviour> FieldEffectPlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  // The base call creates the playable and the rest only fills it in. If the behaviour or clip
  // can't be found, the playable is still returned, just without the clip's settings, so the graph
  // gets a valid node.
  auto playable = LudraCinemaDirectorPlayableTrackAssetBase::GetPlayableBehaviour(graph, owner, timelineClip);
  FieldEffectPlayableBehaviour* b = playable.GetBehaviour();
  const FieldEffectPlayableClip* clip = GetPlayableClip(owner, timelineClip);
  if (!b || !clip) return playable;
  b->CinemaDirector = CinemaDirectorOf(owner);
  // Enum settings are held in the clip as plain values and cast here, so renumbering EffectType or
  // ParticleSystemSimulationSpace would change what existing clips mean.
  b->EffectType = static_cast<Ludra::EffectType>(clip->EffectType);
  b->Id = clip->Id;
  b->Variation = clip->Variation;
  b->EffectPosition = clip->EffectPosition.ToVector3();
  b->EffectRotate = clip->EffectRotate.ToVector3();
  b->EffectScale = clip->EffectScale.ToVector3();
  b->AnimationClip = clip->AnimationClip;
  b->SimulationSpace = static_cast<ParticleSystemSimulationSpace>(clip->ParticleSystemSimulationSpace);
  b->StopStartEffectTime = clip->StopStartEffectTime;
  b->StopTime = clip->StopTime;
  b->FollowCamera = clip->FollowCamera;
  return playable;
}

// Starts creating the effect and returns; the object itself arrives later through the callback.
// Without a director or its effect controller nothing is started.
void FieldEffectPlayableBehaviour::OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  Ludra::CinemaDirector* d = CinemaDirector;
  CinemaDirectorEffectController* effects = d ? d->EffectController.get() : nullptr;
  if (!effects) return;
  engine::Camera* camera = d->MainCamera();
  // The camera becomes the parent only when FollowCamera is set and a main camera exists.
  // Otherwise the parent is null and the effect does not move with the camera.
  engine::Transform* parent = FollowCamera && camera ? camera->transform() : nullptr;
  FieldEffectParam param;
  param.EffectType = EffectType;
  param.Id = Id;
  param.Variation = Variation;
  param.EffectPosition = EffectPosition;
  param.EffectRotate = EffectRotate;
  param.EffectScale = EffectScale;
  // The callback works on copies of the slot, the times and the clip and does not capture this,
  // because creation runs as a coroutine on the effect controller and may finish after this
  // behaviour is gone. The slot is shared, so what the callback stores there is what DeleteEffect
  // reads.
  auto slot = _effectObject;
  const auto stopStart = static_cast<float>(StopStartEffectTime), stop = static_cast<float>(StopTime);
  auto clip = AnimationClip;
  effects->StartCoroutine(effects->CreateEffectEnumerator(
      param, SimulationSpace, Spawner::Field, AnimationClip,
      [slot, stopStart, stop, clip](engine::GameObject* effect) {
        *slot = effect;
        // The slot has already been written at this point, so a failed creation leaves null in it
        // and DeleteEffect has nothing to remove.
        if (!effect) return;
        if (auto* controller = effect->GetComponent<EffectController>()) controller->PlayEffect(true);
        // Freezing is skipped only when both times are 0. A start of 0.2 with a stop time of 0
        // still makes the call.
        if (stopStart != 0 || stop != 0) ParticleUtility::PauseParticleAnimation(effect, stopStart, stop, clip);
      },
      parent));
}

// Shared by the pause and destroy handlers, so an effect is also removed when the graph is torn
// down without a pause. It goes through the effect controller that created the object, and does
// nothing while the slot is empty or the controller is missing.
void FieldEffectPlayableBehaviour::DeleteEffect() {
  engine::GameObject* effect = _effectObject->get();
  CinemaDirectorEffectController* effects = CinemaDirector ? CinemaDirector->EffectController.get() : nullptr;
  if (effect && effects) effects->EffectDelete(effect);
}
void FieldEffectPlayableBehaviour::OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) { DeleteEffect(); }
void FieldEffectPlayableBehaviour::OnBasePlayableDestroy(engine::Playable) { DeleteEffect(); }

// --- shadow colour

engine::ScriptPlayable<FieldShadowColorBehaviour> FieldShadowColorTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = LudraCinemaDirectorPlayableTrackAssetBase::GetPlayableBehaviour(graph, owner, timelineClip);
  // Setup runs only when both behaviour and clip are found, so the director and the colour are set
  // together or not at all.
  if (FieldShadowColorBehaviour* b = playable.GetBehaviour())
    if (const FieldShadowColorClip* clip = GetPlayableClip(owner, timelineClip))
      b->Setup(CinemaDirectorOf(owner), clip->ShadowColor.ToColor());
  return playable;
}

void FieldShadowColorBehaviour::OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  // The colour is set once at the clip's start and no earlier colour is saved, so going back to
  // another colour takes another clip.
  if (_cinemaDirector) _cinemaDirector->SetShadowColor(_shadowColor);
}

// --- enemy hiding

engine::ScriptPlayable<FieldEnemyUnvisiblePlayableBehaviour> FieldEnemyUnvisiblePlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = LudraCinemaDirectorPlayableTrackAssetBase::GetPlayableBehaviour(graph, owner, timelineClip);
  // Hiding has no settings of its own, so the clip is not read and the director is all the
  // behaviour needs.
  if (FieldEnemyUnvisiblePlayableBehaviour* b = playable.GetBehaviour()) b->CinemaDirector = CinemaDirectorOf(owner);
  return playable;
}

void FieldEnemyUnvisiblePlayableBehaviour::OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  if (!CinemaDirector) return;
  // Keeps the list of enemies this call changed, because the pause handler must show those and no
  // others. If the list is {0, 2}, index 1 is not passed back when the clip ends.
  _changedIndexList = CinemaDirector->SetEnabled3dDirectionChangeEnemy(false);
  _hidden = true;
}

void FieldEnemyUnvisiblePlayableBehaviour::OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) {
  // The flag separates "played, but the list is empty" from "never played". A pause that comes
  // before any play must not enable enemies.
  if (CinemaDirector && _hidden) CinemaDirector->SetEnabled3dEnemy(true, _changedIndexList);
}

// --- fade

engine::ScriptPlayable<FadePlayableBehaviour> FadePlayableTrack::GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                      engine::GameObject* owner,
                                                                                      engine::TimelineClip& timelineClip) {
  auto playable = LudraCinemaDirectorPlayableTrackAssetBase::GetPlayableBehaviour(graph, owner, timelineClip);
  FadePlayableBehaviour* b = playable.GetBehaviour();
  const FadePlayableClip* clip = GetPlayableClip(owner, timelineClip);
  if (!b || !clip) return playable;
  b->SelectFade = clip->FadeType;
  b->FadeTime = clip->FadeTime;
  Ludra::CinemaDirector* d = CinemaDirectorOf(owner);
  // The fade object is looked up while the graph is built, not when the clip starts. With no
  // director it is null and the play handler skips the fade.
  b->CinemaDirectorFade = d ? d->CinemaDirectorFade.get() : nullptr;
  return playable;
}

void FadePlayableBehaviour::OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  // The fade lasts FadeTime, not the clip's length: a 0.5 s clip with a FadeTime of 1 still asks
  // for a fade of 1.
  if (CinemaDirectorFade) CinemaDirectorFade->StartFade(static_cast<DirectionEnum::FadeType>(SelectFade), FadeTime);
}

// --- overdrive map hiding

engine::ScriptPlayable<BackgroundUnvisiblePlayableBehaviour> BackgroundUnvisiblePlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = LudraCinemaDirectorPlayableTrackAssetBase::GetPlayableBehaviour(graph, owner, timelineClip);
  if (BackgroundUnvisiblePlayableBehaviour* b = playable.GetBehaviour()) b->CinemaDirector = CinemaDirectorOf(owner);
  return playable;
}
void BackgroundUnvisiblePlayableBehaviour::OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  if (CinemaDirector) CinemaDirector->SetActiveOverdriveMap(false);
}
void BackgroundUnvisiblePlayableBehaviour::OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) {
  // Shows the map whatever its state was before the clip; unlike the enemy hiding above, nothing
  // is remembered from the play handler.
  if (CinemaDirector) CinemaDirector->SetActiveOverdriveMap(true);
}

// --- dynamic background

engine::ScriptPlayable<FieldDynamicBackgroundPlayableBehaviour> FieldDynamicBackgroundPlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = LudraCinemaDirectorPlayableTrackAssetBase::GetPlayableBehaviour(graph, owner, timelineClip);
  FieldDynamicBackgroundPlayableBehaviour* b = playable.GetBehaviour();
  const FieldDynamicBackgroundPlayableClip* clip = GetPlayableClip(owner, timelineClip);
  if (!b || !clip) return playable;
  b->CinemaDirector = CinemaDirectorOf(owner);
  // The background is looked up by id during graph building, so the loader should already have it
  // by then. BackgroundEffect is filled only when the clip asks for it; otherwise the handlers
  // below pass on an unset reference.
  if (DynamicModelLoadController* loader = b->CinemaDirector ? b->CinemaDirector->DynamicModelLoadController() : nullptr) {
    b->Background = loader->GetDynamicBackground(clip->BackgroundId);
    if (clip->IsShowBackgroundEffect) b->BackgroundEffect = loader->GetDynamicBackgroundEffect(clip->BackgroundId);
  }
  b->Position = clip->Position.ToVector3();
  b->Rotation = clip->Rotation.ToVector3();
  b->Scale = clip->Scale.ToVector3();
  return playable;
}
void FieldDynamicBackgroundPlayableBehaviour::OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  // The transform is set before activation so that the background does not appear at its previous
  // place. Position and rotation are set together, while the scale is local to the parent.
  if (engine::GameObject* background = Background.get()) {
    background->transform()->SetPositionAndRotation(Position, engine::Quaternion::Euler(Rotation));
    background->transform()->SetLocalScale(Scale);
  }
  Zel::Common::SceneObjectSafeExtensions::SetActiveSafe(Background.get(), true);
  Zel::Common::SceneObjectSafeExtensions::SetActiveSafe(BackgroundEffect.get(), true);
}
void FieldDynamicBackgroundPlayableBehaviour::OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) {
  Zel::Common::SceneObjectSafeExtensions::SetActiveSafe(Background.get(), false);
  Zel::Common::SceneObjectSafeExtensions::SetActiveSafe(BackgroundEffect.get(), false);
}
// Repeats the hiding done on pause, for a graph destroyed while the clip is still running. Hiding
// twice does no harm.
void FieldDynamicBackgroundPlayableBehaviour::OnBasePlayableDestroy(engine::Playable) {
  Zel::Common::SceneObjectSafeExtensions::SetActiveSafe(Background.get(), false);
  Zel::Common::SceneObjectSafeExtensions::SetActiveSafe(BackgroundEffect.get(), false);
}

// --- time scale

engine::ScriptPlayable<TimeScalePlayableBehaviour> TimeScalePlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = LudraCinemaDirectorPlayableTrackAssetBase::GetPlayableBehaviour(graph, owner, timelineClip);
  TimeScalePlayableBehaviour* b = playable.GetBehaviour();
  const TimeScalePlayableClip* clip = GetPlayableClip(owner, timelineClip);
  if (!b || !clip) return playable;
  b->StartTimeScale = clip->_startTimeScale;
  b->EndTimeScale = clip->_endTimeScale;
  b->TimeScaleEase = clip->_timeScaleEase;
  b->Curve = clip->Curve;
  // The length comes from the timeline's clip entry rather than the clip's own data, so stretching
  // the clip on the track also stretches the time scale change.
  b->ClipDuration = timelineClip.duration;
  return playable;
}

// Jumps to the start scale, then tweens the global time scale to the end scale over the clip's
// length. The jump must come first because the tween reads its starting value from the current
// time scale. The lambdas capture at most the end value, so the tween doesn't depend on this
// behaviour staying alive.
void TimeScalePlayableBehaviour::OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  engine::Time::SetTimeScale(StartTimeScale);
  const float end = EndTimeScale;
  engine::tween::Tween t =
      engine::tween::To([] { return engine::Time::timeScale(); }, [](float v) { engine::Time::SetTimeScale(v); }, end,
                        static_cast<float>(ClipDuration));
  // An ease of 0 selects the clip's own curve; other values are taken as the tween library's ease
  // numbers.
  if (TimeScaleEase != 0)
    t.SetEase(static_cast<engine::tween::Ease>(TimeScaleEase));
  else
    t.SetEase(Curve);
  // Sets the exact end value, even if the curve doesn't finish at 1. Going from 0.2 to 1 with a
  // curve that ends at 0.9 would otherwise stop near 0.92.
  t.OnComplete([end] { engine::Time::SetTimeScale(end); });
}

// --- particle player

engine::Playable ParticlePlayerPlayableClip::GetCreatePlayable(engine::PlayableGraph graph, engine::GameObject*) {
  auto playable = engine::ScriptPlayable<ParticlePlayerBehaviour>::Create(graph);
  if (ParticlePlayerBehaviour* b = playable.GetBehaviour()) {
    b->ParticleSystemPrefab = ParticleSystemPrefab;
    // The parent is stored in the clip as a reference that only the graph's resolver can turn into
    // a scene object, so it is resolved here, where the graph is at hand.
    b->CreateParentRoot = CreateParentRoot.Resolve(graph.GetResolver());
    b->CreatePosition = CreatePosition.ToVector3();
  }
  return playable;
}

// The base handler runs first, even when nothing is spawned. In the editor, or with an empty
// prefab key, no instance is made.
void ParticlePlayerBehaviour::OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) {
  LudraPlayableBehaviourBase::OnBehaviourPlay(playable, info);
  if (engine::Application::isEditor() || ParticleSystemPrefab.empty()) return;
  engine::GameObject* instance = engine::InstantiateTemplate(ParticleSystemPrefab, CreateParentRoot.get());
  if (!instance) return;
  // The position is local, so it is measured from CreateParentRoot when there is one.
  instance->transform()->SetLocalPosition(CreatePosition);
  _particleSystem = instance;
  if (auto* ps = instance->GetComponent<engine::ParticleSystem>()) ps->Play();
}

// Registers tracks and clips under fixed strings. Those strings are the lookup keys, so renaming a
// class must not change its string while timeline data still uses it. Call this before such
// timelines are read, and add a new track together with its clip.
void RegisterFieldPlayableTypes() {
  using engine::TimelineTypes;
  TimelineTypes::RegisterTrack<FieldEffectPlayableTrack>("FieldEffectPlayableTrack");
  TimelineTypes::RegisterClip<FieldEffectPlayableClip>("FieldEffectPlayableClip");
  TimelineTypes::RegisterTrack<FieldShadowColorTrack>("FieldShadowColorTrack");
  TimelineTypes::RegisterClip<FieldShadowColorClip>("FieldShadowColorClip");
  TimelineTypes::RegisterTrack<FieldEnemyUnvisiblePlayableTrack>("FieldEnemyUnvisiblePlayableTrack");
  TimelineTypes::RegisterClip<FieldEnemyUnvisiblePlayableClip>("FieldEnemyUnvisiblePlayableClip");
  TimelineTypes::RegisterTrack<FadePlayableTrack>("FadePlayableTrack");
  TimelineTypes::RegisterClip<FadePlayableClip>("FadePlayableClip");
  TimelineTypes::RegisterTrack<FieldDynamicBackgroundPlayableTrack>("FieldDynamicBackgroundPlayableTrack");
  TimelineTypes::RegisterClip<FieldDynamicBackgroundPlayableClip>("FieldDynamicBackgroundPlayableClip");
  TimelineTypes::RegisterTrack<BackgroundUnvisiblePlayableTrack>("BackgroundUnvisiblePlayableTrack");
  TimelineTypes::RegisterClip<BackgroundUnvisiblePlayableClip>("BackgroundUnvisiblePlayableClip");
  TimelineTypes::RegisterTrack<TimeScalePlayableTrack>("TimeScalePlayableTrack");
  TimelineTypes::RegisterClip<TimeScalePlayableClip>("TimeScalePlayableClip");
  TimelineTypes::RegisterTrack<ParticlePlayerPlayableTrack>("ParticlePlayerPlayableTrack");
  TimelineTypes::RegisterClip<ParticlePlayerPlayableClip>("ParticlePlayerPlayableClip");
}

}  // namespace Ludra
