#pragma once
// The motion-effect track of a character's timeline motions, as far as the character reads it:
// its clips name the effects (type, id, variation) that the timeline will play, so the character
// can pool them before the timeline starts. The clip's play behaviour (the effect shown at its
// attach point) belongs with the character-family playables; until then the clip is data only.
#include <cstdint>

#include "engine/anim/animation_clip.h"
#include "engine/records.h"
#include "engine/timeline/timeline_asset.h"

namespace Ludra {

class Character3dMotionEffectPlayableClip : public engine::PlayableAsset {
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

class Character3dMotionEffectPlayableTrack : public engine::TrackAsset {
 public:
  static constexpr const char* kTypeName = "Character3dMotionEffectPlayableTrack";
};

// Registers the track and clip types with the timeline reader (idempotent).
void RegisterCharacter3dMotionEffectTrack();

}  // namespace Ludra
