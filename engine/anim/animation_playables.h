#pragma once
// Animation playables: clips, mixers and layer mixers in a playable graph, and the outputs that
// put the graph's pose on an animator.
//
// The pose is the clips' curves blended by effective weight: a mixer averages its inputs by
// their weights (optionally normalised so they sum to 1), a layer mixer lets each later input
// override the earlier ones by its weight. An animator with outputs applies them in creation
// order, each over the earlier ones by its weight (the first over the values the object had
// when the outputs first wrote them). Clip playables raise no clip events.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/anim/animation_clip.h"
#include "engine/playables/playable_graph.h"

namespace engine {

class Animator;

// A blended value and how much of it counts (0..1 and beyond for unnormalised sums).
struct PoseValue {
  float value = 0;
  float weight = 0;
};
using Pose = std::unordered_map<std::string, PoseValue>;

class AnimationClipPlayable : public Playable {
 public:
  AnimationClipPlayable() = default;
  explicit AnimationClipPlayable(Playable p) : Playable(p) {}
  static AnimationClipPlayable Create(PlayableGraph graph, std::shared_ptr<AnimationClip> clip);
  std::shared_ptr<AnimationClip> GetAnimationClip() const;
  // The clip time it shows at playable time `t`: wrapped for looping clips, else held at the ends.
  static float ClipTime(const AnimationClip& clip, double t);
};

class AnimationMixerPlayable : public Playable {
 public:
  AnimationMixerPlayable() = default;
  explicit AnimationMixerPlayable(Playable p) : Playable(p) {}
  static AnimationMixerPlayable Create(PlayableGraph graph, int32_t inputCount = 0, bool normalizeWeights = false);
};

class AnimationLayerMixerPlayable : public Playable {
 public:
  AnimationLayerMixerPlayable() = default;
  explicit AnimationLayerMixerPlayable(Playable p) : Playable(p) {}
  static AnimationLayerMixerPlayable Create(PlayableGraph graph, int32_t inputCount = 0);
};

struct AnimationPlayableOutput {
  static PlayableOutput Create(PlayableGraph graph, std::string name, Animator* target);
  static Animator* GetTarget(PlayableOutput output);
};

// The pose a playable's tree shows now.
void SamplePose(Playable p, Pose& out);

namespace detail {
struct AnimClipData : PlayableData {
  std::shared_ptr<AnimationClip> clip;
};
struct AnimMixerData : PlayableData {
  bool normalize = false;
  bool layers = false;
};
// How a mixer (or any other playable, `m` null) weighs its inputs: the factor of every input's
// weight (1 / their sum where it normalises), how many weights are above 0 and the last of those.
struct InputWeighing {
  float scale = 1;
  int32_t weighted = 0, last = -1;
};
InputWeighing WeighInputs(Playable p, const AnimMixerData* m);
// The same for a mixer that normalises (or not) as given; with `weights`, which holds room for
// every input, each input's weight as read on the way. Inline: the animators' pose runs it for
// every character every frame.
inline InputWeighing WeighInputs(Playable p, bool normalize, float* weights = nullptr) {
  InputWeighing r;
  float total = 0;
  const int32_t n = p.GetInputCount();
  for (int32_t i = 0; i < n; ++i) {
    const float w = p.GetInputWeight(i);
    if (weights) weights[i] = w;
    total += std::max(0.0f, w);
    if (w > 0) {
      ++r.weighted;
      r.last = i;
    }
  }
  r.scale = normalize && total > 0 ? 1.0f / total : 1.0f;
  return r;
}
}  // namespace detail

}  // namespace engine
