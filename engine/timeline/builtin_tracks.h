#pragma once
// The built-in track families: groups (folders) and activation (the bound object is active
// while a clip is active).
#include <cstdint>

#include "engine/game_object.h"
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

// The game object behind a binding (an object or one of its components).
GameObject* BoundGameObject(Object* binding);

namespace detail {
void RegisterBuiltinTimelineTypes();
}

}  // namespace engine
