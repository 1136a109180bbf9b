#pragma once
// The character family of timeline tracks: the tracks of timelines whose owner object is itself a
// 3D character (the home screen's, the gacha's, a character's own timeline motions). Each clip
// acts on the owner's `ICharacter3dBase`; without one it does nothing. Its start hook runs once
// per behaviour while the graph plays; its pause hook every time the clip is left.
//
// Tracks: common motion, motion effect (its clips also name the effects the character pools
// before the timeline starts), face, shadow cast and shader parameter clip.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/characters3d/character/character3d_types.h"
#include "client/characters3d/effects/character3d_effect_const.h"
#include "engine/anim/animation_clip.h"
#include "engine/records.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"

namespace Ludra {

class ICharacter3dBase;
struct PlayingEffectStatus;

// ---- the family's bases ----
class Character3dMotionBasePlayableBehaviour : public engine::PlayableBehaviour {
 public:
  ICharacter3dBase* Character3dBase = nullptr;  // the owner's character; none: the clip is inert

  void OnGraphStart(engine::Playable p) final;
  void OnGraphStop(engine::Playable p) final;
  void OnPlayableCreate(engine::Playable p) final;
  void OnBehaviourPlay(engine::Playable p, const engine::FrameData& info) final;
  void OnBehaviourPause(engine::Playable p, const engine::FrameData& info) final;
  void OnPlayableDestroy(engine::Playable p) final;
  void ProcessFrame(engine::Playable p, const engine::FrameData& info, engine::Object* playerData) final;

 protected:
  virtual void OnCharacter3dBaseGraphStart(engine::Playable) {}
  virtual void OnCharacter3dBaseGraphStop(engine::Playable) {}
  virtual void OnCharacter3dBasePlayableCreate(engine::Playable) {}
  virtual void OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {}
  virtual void OnCharacter3dBaseBehaviourPause(engine::Playable, const engine::FrameData&) {}
  virtual void OnCharacter3dBasePlayableDestroy(engine::Playable) {}
  virtual void OnCharacter3dBaseProcessFrame(engine::Playable, const engine::FrameData&, engine::Object*) {}
  bool _isFirstFrameHappened = false;
};

template <class TBehaviour>
class Character3dMotionBasePlayableClip : public engine::PlayableAsset {
 public:
  engine::Playable CreatePlayable(engine::PlayableGraph graph, engine::GameObject*) override {
    return engine::ScriptPlayable<TBehaviour>::Create(graph);
  }
};

// The owner's character (none when the owner is not one) for the behaviours of a track.
ICharacter3dBase* Character3dBaseOf(engine::GameObject* owner);

template <class TClip, class TBehaviour>
class Character3dBaseMotionPlayableTrack : public engine::TrackAsset {
 public:
  engine::Ref<engine::PlayableDirector> _director;
  engine::Playable CreatePlayable(engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& clip) override {
    return GetPlayableBehaviour(graph, owner, clip);
  }
  TClip* GetPlayableClip(engine::GameObject* owner, engine::TimelineClip& clip) {
    _director = owner ? owner->GetComponent<engine::PlayableDirector>() : nullptr;
    return dynamic_cast<TClip*>(clip.asset.get());
  }
  virtual engine::ScriptPlayable<TBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph, engine::GameObject* owner,
                                                                  engine::TimelineClip& clip) {
    GetPlayableClip(owner, clip);
    auto playable = engine::ScriptPlayable<TBehaviour>::Create(graph);
    if (TBehaviour* b = playable.GetBehaviour()) b->Character3dBase = Character3dBaseOf(owner);
    return playable;
  }
};

// ---- common motion ----
class Character3dMotionCommonPlayableBehaviour : public Character3dMotionBasePlayableBehaviour {
 public:
  int32_t MotionType = 1012;  // `Idle`
  bool IsMotionBlend = true;
  bool IsEndIdleMotion = true;
  bool IsEndMotionPause = false;
  float ClipDuration = 0;

 protected:
  void OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  void OnCharacter3dBasePlayableDestroy(engine::Playable) override;
};
class Character3dMotionCommonPlayableClip : public Character3dMotionBasePlayableClip<Character3dMotionCommonPlayableBehaviour> {
 public:
  int32_t MotionType = 1012;
  bool IsMotionBlend = true;
  bool IsEndIdleMotion = true;
  bool IsEndMotionPause = false;
  // Authoring: the timeline clip holding this asset lasts the character's motion, cut to
  // milliseconds. Nothing without the timeline clip or the character, or for a length of 0.
  void UpdateTrackLength(engine::TimelineClip* timelineClip, ICharacter3dBase* character) const;
  ENGINE_RECORD(Character3dMotionCommonPlayableClip, MotionType, IsMotionBlend, IsEndIdleMotion, IsEndMotionPause)
};
class Character3dMotionCommonPlayableTrack
    : public Character3dBaseMotionPlayableTrack<Character3dMotionCommonPlayableClip, Character3dMotionCommonPlayableBehaviour> {
 public:
  engine::ScriptPlayable<Character3dMotionCommonPlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                        engine::GameObject* owner,
                                                                                        engine::TimelineClip& clip) override;
};

// ---- motion effect ----
class Character3dMotionEffectPlayableBehaviour : public Character3dMotionBasePlayableBehaviour {
 public:
  engine::Ref<engine::PlayableDirector> Director;
  bool IsFulltimeClip = false;
  Ludra::EffectType EffectType = Ludra::EffectType::Other;
  Ludra::EmissionPoint EmissionPoint = Ludra::EmissionPoint::Foot;
  int32_t EffectId = 0, VariationId = 0;
  std::shared_ptr<engine::AnimationClip> AnimationClip;
  bool IsRotateLock = false;
  Ludra::ParticleSystemSimulationSpace SimulationSpace = Ludra::ParticleSystemSimulationSpace::Non;
  Ludra::Spawner EffectSpawner = Ludra::Spawner::Non;
  // The effects of a full-length clip of a looping timeline, removed when the graph stops.
  std::shared_ptr<std::vector<std::shared_ptr<PlayingEffectStatus>>> _loopEffectInfoList =
      std::make_shared<std::vector<std::shared_ptr<PlayingEffectStatus>>>();

 protected:
  void OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  void OnCharacter3dBaseGraphStop(engine::Playable) override;
};
class Character3dMotionEffectPlayableClip : public Character3dMotionBasePlayableClip<Character3dMotionEffectPlayableBehaviour> {
 public:
  static constexpr const char* kTypeName = "Character3dMotionEffectPlayableClip";
  int32_t EffectType = 0;
  int32_t EmissionPoint = 0;
  int32_t EffectId = 0;
  int32_t VariationId = 0;
  engine::AssetReference<engine::AnimationClip> AnimationClip;
  bool IsRotateLock = false;
  int32_t ParticleSystemSimulationSpace = 0;
  ENGINE_RECORD(Character3dMotionEffectPlayableClip, EffectType, EmissionPoint, EffectId, VariationId, AnimationClip,
                IsRotateLock, ParticleSystemSimulationSpace)
};
class Character3dMotionEffectPlayableTrack
    : public Character3dBaseMotionPlayableTrack<Character3dMotionEffectPlayableClip, Character3dMotionEffectPlayableBehaviour> {
 public:
  static constexpr const char* kTypeName = "Character3dMotionEffectPlayableTrack";
  engine::ScriptPlayable<Character3dMotionEffectPlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                        engine::GameObject* owner,
                                                                                        engine::TimelineClip& clip) override;
};

// ---- face ----
class Character3dMotionFacePlayableBehaviour : public Character3dMotionBasePlayableBehaviour {
 public:
  Ludra::FaceType FaceType = Ludra::FaceType::F00_Default;

 protected:
  void OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
};
class Character3dMotionFacePlayableClip : public Character3dMotionBasePlayableClip<Character3dMotionFacePlayableBehaviour> {
 public:
  int32_t FaceType = 0;
  ENGINE_RECORD(Character3dMotionFacePlayableClip, FaceType)
};
class Character3dMotionFacePlayableTrack
    : public Character3dBaseMotionPlayableTrack<Character3dMotionFacePlayableClip, Character3dMotionFacePlayableBehaviour> {
 public:
  engine::ScriptPlayable<Character3dMotionFacePlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                      engine::GameObject* owner,
                                                                                      engine::TimelineClip& clip) override;
};

// ---- shadow cast ----
// What the shadow-cast clip may switch: only battle units take their shadow casting from a
// character timeline (the battle's unit presenter implements it); on an out-game character the
// clip does nothing, so the home and gacha lighting keep the shadows their views set.
class ICharacter3dInGameShadowCast {
 public:
  virtual ~ICharacter3dInGameShadowCast() = default;
  virtual void SetShadowCastEnabled(bool enabled) = 0;
};
class Character3dMotionShadowCastBehaviour : public Character3dMotionBasePlayableBehaviour {
 public:
  bool ShadowCastEnabled = true;

 protected:
  void OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
};
class Character3dMotionShadowCastClip : public Character3dMotionBasePlayableClip<Character3dMotionShadowCastBehaviour> {
 public:
  bool _shadowCastEnabled = true;
  ENGINE_RECORD(Character3dMotionShadowCastClip, _shadowCastEnabled)
};
class Character3dMotionShadowCastTrack
    : public Character3dBaseMotionPlayableTrack<Character3dMotionShadowCastClip, Character3dMotionShadowCastBehaviour> {
 public:
  engine::ScriptPlayable<Character3dMotionShadowCastBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                    engine::GameObject* owner,
                                                                                    engine::TimelineClip& clip) override;
};

// ---- shader parameter clip ----
class Character3dMotionSharderParamClipPlayableBehaviour : public Character3dMotionBasePlayableBehaviour {
 public:
  std::shared_ptr<engine::AnimationClip> SharderParamClip;

 protected:
  void OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
};
class Character3dMotionSharderParamClipPlayableClip
    : public Character3dMotionBasePlayableClip<Character3dMotionSharderParamClipPlayableBehaviour> {
 public:
  engine::AssetReference<engine::AnimationClip> _sharderParamClip;
  // Authoring: the timeline clip holding this asset lasts the animation clip, cut to
  // milliseconds. Nothing without either, or for a length of 0.
  void UpdateTrackLength(engine::TimelineClip* timelineClip) const;
  ENGINE_RECORD(Character3dMotionSharderParamClipPlayableClip, _sharderParamClip)
};
class Character3dMotionSharderParamClipPlayableTrack
    : public Character3dBaseMotionPlayableTrack<Character3dMotionSharderParamClipPlayableClip,
                                                Character3dMotionSharderParamClipPlayableBehaviour> {
 public:
  engine::ScriptPlayable<Character3dMotionSharderParamClipPlayableBehaviour> GetPlayableBehaviour(
      engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& clip) override;
};

// Registers the family's track and clip types with the timeline reader (idempotent).
void RegisterCharacter3dMotionEffectTrack();

}  // namespace Ludra
