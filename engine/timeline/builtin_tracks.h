#pragma once
// The built-in track families: groups (folders), activation (the bound object is active while
// a clip is active) and animation (clips of `AnimationClip` on the bound animator).
#include <cstdint>

#include "engine/anim/animation_clip.h"
#include "engine/component.h"
#include "engine/timeline/timeline_asset.h"

namespace engine {

// What an activation track leaves its object as when the graph goes.
enum class PostPlaybackState : int32_t { Active = 0, Inactive = 1, Revert = 2, LeaveAsIs = 3 };

class ActivationPlayableAsset : public PlayableAsset {};

class ActivationTrack : public TrackAsset {
 public:
  PostPlaybackState postPlaybackState = PostPlaybackState::Revert;
  Playable CreateTrackMixer(PlayableGraph graph, GameObject* owner, int32_t inputCount) override;
  ENGINE_RECORD(ActivationTrack, postPlaybackState)
};

// A clip of an animation clip asset, by asset name.
class AnimationPlayableAsset : public PlayableAsset {
 public:
  AssetReference<AnimationClip> clip;
  Playable CreatePlayable(PlayableGraph graph, GameObject* owner) override;
  ClipCaps clipCaps() const override { return ClipCaps::All; }
  double duration() const override;
  ENGINE_RECORD(AnimationPlayableAsset, clip)
};

// Plays its clips on the bound animator (an `Animator`, or an object that has one) through an
// animation output; clips blend by their ease weights; extrapolation holds before and after.
class AnimationTrack : public TrackAsset {
 public:
  PlayableOutput CreateOutput(PlayableGraph graph, Object* binding) override;
  Playable CreateTrackMixer(PlayableGraph graph, GameObject* owner, int32_t inputCount) override;
};

// The game object behind a binding (an object or one of its components).
GameObject* BoundGameObject(Object* binding);

namespace detail {
void RegisterBuiltinTimelineTypes();
}

}  // namespace engine
