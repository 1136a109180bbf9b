/*
 * Plays a character effect for the length of a timeline clip and lists the assets such clips need.
 * The two track types copy a clip's settings into its behaviour and add what the clip cannot know:
 * the director, the spawner side and whether the track belongs to a numbered unit group. On play
 * the behaviour asks the unit's presenter for the effect and keeps the status that arrives through
 * a callback; pause and destroy use that status to delete the effect. Play may also start a timer
 * that notifies the unit that used the command. The key lists at the end work on the timeline
 * asset alone, without a playing graph.
 */
#include "client/battle/playables/effect_playables.h"

#include <typeinfo>

#include <cctype>

#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/director/cinema_director.h"
#include "client/characters3d/effects/character3d_effect_view.h"
#include "client/characters3d/effects/effect_controller.h"
#include "engine/rx/rx.h"

namespace Ludra {

namespace {

// Serves both clip types, which need just the same field names. DisableUnitStatusDirect is left
// out and set by the one track that reads it from its clip.
template <class Clip>
void CopyClip(const Clip& clip, Character3dEffectPlayableBehaviour& b) {
  b.EffectId = clip.EffectId;
  b.EffectType = static_cast<Ludra::EffectType>(clip.EffectType);
  b.EmissionPoint = static_cast<Ludra::EmissionPoint>(clip.EmissionPoint);
  b.VariationId = clip.VariationId;
  b.EffectPositionOffset = clip.EffectPositionOffset.ToVector3();
  b.EffectRotateOffset = clip.EffectRotateOffset.ToVector3();
  b.EffectScaleOffset = clip.EffectScaleOffset.ToVector3();
  b.AnimationClip = clip.AnimationClip;
  b.IsRotateLock = clip.IsRotateLock;
  b.SimulationSpace = static_cast<Ludra::ParticleSystemSimulationSpace>(clip.ParticleSystemSimulationSpace);
  b.StopStartEffectTime = clip.StopStartEffectTime;
  b.StopTime = clip.StopTime;
}

// Whether a command result has something the status sequences show (heals, added statuses, SP).
bool HasStatusToShow(const InGameOneCommandResultData& result) {
  // An effect that carries damage alone does not count, so a plain attack yields false and starts
  // no just hit timer.
  for (const auto& effect : result.EffectResultList)
    if (effect && (!effect->HealUnitDataList.empty() || !effect->StatusList.empty() || !effect->SpBoostUnits.empty()))
      return true;
  return false;
}
}  // namespace

// Judges by the last character of the parent group's name: a track under "Player1" qualifies, one
// under "Player" or without a parent does not.
bool IsTargetCharacterTrackOf(const engine::TrackAsset& track) {
  const engine::TrackAsset* parent = track.parent();
  if (!parent || parent->name().empty()) return false;
  // The cast is needed because isdigit is undefined for negative char values, which bytes of
  // non-ASCII names can be.
  return std::isdigit(static_cast<unsigned char>(parent->name().back())) != 0;
}

// A case-sensitive prefix test on the parent group's name: "Player1" gives Player, "Enemy2" gives
// Enemy, and another name or no group gives Non.
Ludra::Spawner SpawnerOf(const engine::TrackAsset& track) {
  const std::string group = track.parent() ? track.parent()->name() : std::string();
  if (group.rfind("Player", 0) == 0) return Ludra::Spawner::Player;
  if (group.rfind("Enemy", 0) == 0) return Ludra::Spawner::Enemy;
  return Ludra::Spawner::Non;
}

engine::ScriptPlayable<Character3dEffectPlayableBehaviour> Character3dEffectPlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = Character3dBasePlayableTrack::GetPlayableBehaviour(graph, owner, timelineClip);
  Character3dEffectPlayableBehaviour* b = playable.GetBehaviour();
  const Character3dEffectPlayableClip* clip = GetPlayableClip(owner, timelineClip);
  // Without a clip of the expected type the playable is still returned, with its behaviour's
  // settings left as they were.
  if (!b || !clip) return playable;
  CopyClip(*clip, *b);
  b->DisableUnitStatusDirect = clip->DisableUnitStatusDirect;
  b->Director = CinemaDirectorOf(owner);
  b->IsTargetCharacterTrack = IsTargetCharacterTrackOf(*this);
  b->Spawner = SpawnerOf(*this);
  return playable;
}

// Same wiring as the track above, but its clip has no DisableUnitStatusDirect flag to pass on.
engine::ScriptPlayable<Character3dEffectDisableStatusDirectPlayableBehaviour>
Character3dEffectDisableStatusDirectPlayableTrack::GetPlayableBehaviour(engine::PlayableGraph graph, engine::GameObject* owner,
                                                                        engine::TimelineClip& timelineClip) {
  auto playable = Character3dBasePlayableTrack::GetPlayableBehaviour(graph, owner, timelineClip);
  Character3dEffectDisableStatusDirectPlayableBehaviour* b = playable.GetBehaviour();
  const Character3dEffectDisableStatusDirectPlayableClip* clip = GetPlayableClip(owner, timelineClip);
  if (!b || !clip) return playable;
  CopyClip(*clip, *b);
  b->Director = CinemaDirectorOf(owner);
  b->IsTargetCharacterTrack = IsTargetCharacterTrackOf(*this);
  b->Spawner = SpawnerOf(*this);
  return playable;
}

void Character3dEffectPlayableBehaviour::OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  // Looked up at play time rather than stored, since the unit may be gone by then; the effect is
  // then skipped.
  Character3dInGameBasePresenter* unit = Director ? Director->PresenterOf(InGameCharacter3d) : nullptr;
  if (unit) {
    Character3dEffectSetting::EffectOption option;
    option.IsRotateLock = IsRotateLock;
    option.AnimationClip = AnimationClip;
    option.ParticleSystemSimulationSpace = SimulationSpace;
    option.Spawner = Spawner;
    option.EffectPositionOffset = EffectPositionOffset;
    option.EffectRotateOffset = EffectRotateOffset;
    option.EffectScaleOffset = EffectScaleOffset;
    // The callback may run after this behaviour is destroyed. It holds a weak reference to _alive
    // and checks it before touching any member through this.
    std::weak_ptr<bool> alive = _alive;
    option.Callback = [this, alive](std::shared_ptr<PlayingEffectStatus> status) {
      if (alive.expired()) return;
      _effectInfo = status;
      if (status) PauseCheck(status->EffectObj.get());
    };
    unit->PlayEffect(EffectType, EffectId, VariationId, EmissionPoint, option);
  }
  // Outside the unit check, so the timer does not depend on this track's own unit being found.
  if (GivesJustHit) StartJustHitTimer();
}

// Starts the delayed just hit notice, provided the track is in a numbered group, the clip does not
// disable it, the director is not in Overdrive mode and the result has heals, statuses or SP
// boosts to show.
void Character3dEffectPlayableBehaviour::StartJustHitTimer() {
  if (!IsTargetCharacterTrack || DisableUnitStatusDirect || !Director) return;
  if (Director->PlayingDirectorModeValue() == CinemaDirectorDefine::DirectorMode::Overdrive) return;
  const CommandResultPtr& result = Director->UnitDirectionData.OneCommandResultData();
  if (!result || !HasStatusToShow(*result)) return;
  // The notice goes to the unit that used the command, which need not be the unit this track plays
  // on.
  auto* user = dynamic_cast<Character3dInGameBasePresenter*>(result->UsedUnit().get());
  if (!user) return;
  // The timer captures this reference and not the behaviour, so it can fire after the clip has
  // ended; AddTo ties the subscription to the user.
  engine::Ref<Character3dInGameBasePresenter> ref(user);
  engine::rx::Timer(JustHitWaitTime)
      .Subscribe([ref](const int64_t&) {
        if (auto* u = ref.get()) u->OnJustHitGameCommandListener();
      })
      .AddTo(user);
}

void Character3dEffectPlayableBehaviour::PauseCheck(engine::GameObject* effect) {
  // Both times at 0 mean that the clip asks for no pause; one non-zero value is enough to go on.
  if (!effect || (StopStartEffectTime == 0 && StopTime == 0)) return;
  ParticleUtility::PauseParticleAnimation(effect, static_cast<float>(StopStartEffectTime), static_cast<float>(StopTime),
                                          AnimationClip);
}

void Character3dEffectPlayableBehaviour::DestroyPlayedEffect() {
  // Empty until the effect's callback has delivered a status, so a clip that ends before that has
  // nothing to delete here.
  if (!_effectInfo) return;
  if (auto* unit = Director ? Director->PresenterOf(InGameCharacter3d) : nullptr) unit->DeleteEffect(_effectInfo);
}

void Character3dEffectPlayableBehaviour::OnCharacter3dBaseBehaviourPause(engine::Playable, const engine::FrameData&) {
  DestroyPlayedEffect();
}
void Character3dEffectPlayableBehaviour::OnCharacter3dBasePlayableDestroy(engine::Playable) {
  DestroyPlayedEffect();
  // Expires the weak reference held by pending callbacks, so a late one returns without using this
  // object.
  _alive.reset();
}

namespace {
template <class F>
void ForEachEffectClip(const engine::TimelineAsset& asset, F&& f) {
  for (engine::TrackAsset* track : asset.GetOutputTracks()) {
    // Compares the exact type, so tracks of a derived type are skipped, as are the
    // DisableStatusDirect tracks; their clips add no keys to the lists below.
    if (!track || typeid(*track) != typeid(Character3dEffectPlayableTrack)) continue;
    for (const engine::TimelineClip& clip : track->clips())
      if (auto* effect = dynamic_cast<const Character3dEffectPlayableClip*>(clip.asset.get())) f(*effect);
  }
}
}  // namespace

// Gives one key per clip in track order and keeps duplicates, so two clips with the same effect
// yield its key twice.
std::vector<std::string> Character3dEffectPlayableKeys::EffectAssetKeyList(const engine::TimelineAsset& asset) {
  std::vector<std::string> keys;
  ForEachEffectClip(asset, [&](const Character3dEffectPlayableClip& c) {
    keys.push_back(
        Character3dEffectNameTable::GetEffectAssetKey(static_cast<Ludra::EffectType>(c.EffectType), c.EffectId, c.VariationId));
  });
  return keys;
}

std::vector<std::string> Character3dEffectPlayableKeys::AnimationClipAssetKeyList(const engine::TimelineAsset& asset) {
  std::vector<std::string> keys;
  ForEachEffectClip(asset, [&](const Character3dEffectPlayableClip& c) {
    // Clips without an animation are skipped, so this list can be shorter than the effect key list
    // and the two do not match by index.
    if (c.AnimationClip) keys.push_back(c.AnimationClip->name());
  });
  return keys;
}

// The strings are the type names that timeline documents use, so they must stay as written and be
// registered before such a document is loaded.
void RegisterEffectPlayableTypes() {
  using engine::TimelineTypes;
  TimelineTypes::RegisterTrack<Character3dEffectPlayableTrack>("Character3dEffectPlayableTrack");
  TimelineTypes::RegisterClip<Character3dEffectPlayableClip>("Character3dEffectPlayableClip");
  TimelineTypes::RegisterTrack<Character3dEffectDisableStatusDirectPlayableTrack>(
      "Character3dEffectDisableStatusDirectPlayableTrack");
  TimelineTypes::RegisterClip<Character3dEffectDisableStatusDirectPlayableClip>(
      "Character3dEffectDisableStatusDirectPlayableClip");
}

}  // namespace Ludra
