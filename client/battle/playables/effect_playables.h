#pragma once
// Effect tracks of the battle directions: each clip plays one keyed character effect on the unit
// its group binds, keeps it for the clip's length (optionally frozen for a while) and deletes it
// when the clip ends. On a group that names a unit by number the clip also gives the acting unit's
// just-hit signal 0.3 s after its start when the command has heals, added statuses or SP boosts
// to show; the twin (`…DisableStatusDirect…`) only plays the effect.
#include <cstdint>
#include <memory>

#include "client/characters3d/effects/character3d_effect_const.h"
#include "client/battle/playables/unit_visibility_playables.h"
#include "client/timeline/ludra_playable_bases.h"
#include "engine/anim/animation_clip.h"
#include "engine/records.h"

namespace Ludra {

class CinemaDirector;
struct PlayingEffectStatus;

class Character3dEffectPlayableBehaviour : public Character3dBasePlayableBehaviour {
 public:
  static constexpr float JustHitWaitTime = 0.3f;
  Ludra::EffectType EffectType = Ludra::EffectType::Skill;
  Ludra::EmissionPoint EmissionPoint = Ludra::EmissionPoint::Body;
  int32_t EffectId = 0;
  int32_t VariationId = 0;
  engine::Vector3 EffectPositionOffset = engine::Vector3::zero();
  engine::Vector3 EffectRotateOffset = engine::Vector3::zero();
  engine::Vector3 EffectScaleOffset = engine::Vector3::one();
  std::shared_ptr<engine::AnimationClip> AnimationClip;
  bool IsRotateLock = false;
  double StopStartEffectTime = 0;
  double StopTime = 0;
  bool DisableUnitStatusDirect = false;
  Ludra::ParticleSystemSimulationSpace SimulationSpace = Ludra::ParticleSystemSimulationSpace::Non;
  Ludra::Spawner Spawner = Ludra::Spawner::Non;
  Ludra::CinemaDirector* Director = nullptr;
  bool IsTargetCharacterTrack = false;
  // Whether this member gives the just-hit signal (the twin never does).
  bool GivesJustHit = true;

  const std::shared_ptr<PlayingEffectStatus>& EffectInfo() const { return _effectInfo; }
  void DestroyPlayedEffect();

 protected:
  void OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  void OnCharacter3dBaseBehaviourPause(engine::Playable, const engine::FrameData&) override;
  void OnCharacter3dBasePlayableDestroy(engine::Playable) override;

 private:
  void PauseCheck(engine::GameObject* effect);
  void StartJustHitTimer();
  std::shared_ptr<PlayingEffectStatus> _effectInfo;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
class Character3dEffectDisableStatusDirectPlayableBehaviour : public Character3dEffectPlayableBehaviour {
 public:
  Character3dEffectDisableStatusDirectPlayableBehaviour() { GivesJustHit = false; }
};

struct Character3dEffectPlayableClip : LudraPlayableClipBase<Character3dEffectPlayableBehaviour> {
  int32_t EffectType = static_cast<int32_t>(Ludra::EffectType::Skill);
  int32_t EffectId = 0;
  int32_t VariationId = 0;
  int32_t EmissionPoint = 0;
  PlayableFloat3 EffectPositionOffset;
  PlayableFloat3 EffectRotateOffset;
  PlayableFloat3 EffectScaleOffset{1, 1, 1};
  std::shared_ptr<engine::AnimationClip> AnimationClip;  // set by code
  bool IsRotateLock = false;
  int32_t ParticleSystemSimulationSpace = 0;
  double StopStartEffectTime = 0;
  double StopTime = 0;
  bool DisableUnitStatusDirect = false;
  ENGINE_RECORD(Character3dEffectPlayableClip, EffectType, EffectId, VariationId, EmissionPoint, EffectPositionOffset,
                EffectRotateOffset, EffectScaleOffset, IsRotateLock, ParticleSystemSimulationSpace, StopStartEffectTime, StopTime,
                DisableUnitStatusDirect)
};
struct Character3dEffectDisableStatusDirectPlayableClip
    : LudraPlayableClipBase<Character3dEffectDisableStatusDirectPlayableBehaviour> {
  int32_t EffectType = static_cast<int32_t>(Ludra::EffectType::Skill);
  int32_t EffectId = 0;
  int32_t VariationId = 0;
  int32_t EmissionPoint = 0;
  PlayableFloat3 EffectPositionOffset;
  PlayableFloat3 EffectRotateOffset;
  PlayableFloat3 EffectScaleOffset{1, 1, 1};
  std::shared_ptr<engine::AnimationClip> AnimationClip;
  bool IsRotateLock = false;
  int32_t ParticleSystemSimulationSpace = 0;
  double StopStartEffectTime = 0;
  double StopTime = 0;
  ENGINE_RECORD(Character3dEffectDisableStatusDirectPlayableClip, EffectType, EffectId, VariationId, EmissionPoint,
                EffectPositionOffset, EffectRotateOffset, EffectScaleOffset, IsRotateLock, ParticleSystemSimulationSpace,
                StopStartEffectTime, StopTime)
};

class Character3dEffectPlayableTrack
    : public Character3dBasePlayableTrack<Character3dEffectPlayableClip, Character3dEffectPlayableBehaviour> {
 public:
  engine::ScriptPlayable<Character3dEffectPlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                  engine::GameObject* owner,
                                                                                  engine::TimelineClip& clip) override;
};
class Character3dEffectDisableStatusDirectPlayableTrack
    : public Character3dBasePlayableTrack<Character3dEffectDisableStatusDirectPlayableClip,
                                          Character3dEffectDisableStatusDirectPlayableBehaviour> {
 public:
  engine::ScriptPlayable<Character3dEffectDisableStatusDirectPlayableBehaviour> GetPlayableBehaviour(
      engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& clip) override;
};

// True when the track's group name ends in a digit (the group names a unit by number).
bool IsTargetCharacterTrackOf(const engine::TrackAsset& track);
// Player for a group starting "Player", Enemy for "Enemy", else Non.
Ludra::Spawner SpawnerOf(const engine::TrackAsset& track);

// Registers the effect tracks and clips with the timeline reader.
// What a direction's effect tracks need before the direction plays (an overdrive pre-loads
// them): the effect asset keys of the clips of the tracks that are exactly
// `Character3dEffectPlayableTrack` (not the twin's), in track and clip order, and the keys (names)
// of those clips' animation clips.
struct Character3dEffectPlayableKeys {
  static std::vector<std::string> EffectAssetKeyList(const engine::TimelineAsset& asset);
  static std::vector<std::string> AnimationClipAssetKeyList(const engine::TimelineAsset& asset);
};

void RegisterEffectPlayableTypes();

}  // namespace Ludra
