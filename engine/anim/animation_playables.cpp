/*
 * Builds the animation nodes of a playable graph and turns a tree of them into one pose. The node
 * data attached at creation tells `SamplePose` what it is looking at: a clip, a layer mixer, or
 * anything else, which is averaged as a mixer. It recurses through the inputs and carries a weight
 * beside each value, so partial weights survive nesting. Outputs connect the graph to an animator
 * through a sink, which asks the animator to apply its pose after the graph is evaluated.
 */
#include "engine/anim/animation_playables.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/math.h"

namespace engine {

AnimationClipPlayable AnimationClipPlayable::Create(PlayableGraph graph, std::shared_ptr<AnimationClip> clip) {
  auto d = std::make_unique<detail::AnimClipData>();
  d->clip = std::move(clip);
  // Length and looping are read before `d` is moved into the node. The duration is a snapshot, so
  // later edits of the clip's length do not reach it; without a clip it is 0.
  const double len = d->clip ? d->clip->length() : 0;
  const bool loops = d->clip && d->clip->isLooping();
  AnimationClipPlayable p(CreateNode(graph, nullptr, std::move(d), 0));
  if (!loops) p.SetDuration(len);
  return p;
}

std::shared_ptr<AnimationClip> AnimationClipPlayable::GetAnimationClip() const {
  auto* d = GetData<detail::AnimClipData>();
  return d ? d->clip : nullptr;
}

float AnimationClipPlayable::ClipTime(const AnimationClip& clip, double t) {
  const float len = clip.length();
  if (clip.isLooping()) return AnimationClip::Wrap(clip.wrapMode(), static_cast<float>(t), len);
  return mathf::Clamp(static_cast<float>(t), 0, len);
}

AnimationMixerPlayable AnimationMixerPlayable::Create(PlayableGraph graph, int32_t inputCount, bool normalize) {
  auto d = std::make_unique<detail::AnimMixerData>();
  d->normalize = normalize;
  return AnimationMixerPlayable(CreateNode(graph, nullptr, std::move(d), inputCount));
}

AnimationLayerMixerPlayable AnimationLayerMixerPlayable::Create(PlayableGraph graph, int32_t inputCount) {
  auto d = std::make_unique<detail::AnimMixerData>();
  d->layers = true;
  return AnimationLayerMixerPlayable(CreateNode(graph, nullptr, std::move(d), inputCount));
}

// The bool argument selects the other overload, so this does not call itself. A null `m` means no
// normalising.
detail::InputWeighing detail::WeighInputs(Playable p, const AnimMixerData* m) { return WeighInputs(p, m && m->normalize); }

// Adds to or overwrites keys in `out` without clearing it, so a caller that wants this pose alone
// passes an empty map.
void SamplePose(Playable p, Pose& out) {
  if (!p.IsValid()) return;
  if (auto* c = p.GetData<detail::AnimClipData>()) {
    if (!c->clip) return;
    const float t = AnimationClipPlayable::ClipTime(*c->clip, p.GetTime());
    for (const auto& b : c->clip->bindings()) out[b.key] = {b.curve.Evaluate(t), 1};
    return;
  }
  auto* m = p.GetData<detail::AnimMixerData>();
  const int32_t n = p.GetInputCount();
  if (m && m->layers) {
    // Each later layer overrides the earlier ones by its weight.
    for (int32_t i = 0; i < n; ++i) {
      const float w = p.GetInputWeight(i);
      if (w <= 0) continue;
      Pose sub;
      SamplePose(p.GetInput(i), sub);
      for (const auto& [k, v] : sub) {
        const float ww = w * v.weight;
        auto it = out.find(k);
        if (it == out.end()) {
          // The value is stored whole and its partial strength goes into the weight, to be applied
          // by whoever blends this pose further.
          out[k] = {v.value, ww};
        } else {
          // Unnormalised weights may exceed 1; without the cap the blend would overshoot the
          // layer's own value.
          const float a = std::min(1.0f, ww);
          it->second.value += (v.value - it->second.value) * a;
          it->second.weight = std::max(it->second.weight, ww);
        }
      }
    }
    return;
  }
  // A mixer (or any other playable): the inputs averaged by weight.
  const detail::InputWeighing weighing = detail::WeighInputs(p, m);
  const float scale = weighing.scale;
  // One clip at full weight (a mixer between cross-fades): the average is that clip's pose, so
  // it is sampled straight into the output (the same values, without the two scratch poses).
  if (weighing.weighted == 1 && p.GetInputWeight(weighing.last) * scale == 1.0f) {
    // Only a clip takes this path, because it writes each key with weight 1. A single input at 0.5
    // under a normalising mixer also qualifies, as its scale is 2.
    Playable input = p.GetInput(weighing.last);
    if (input.IsValid() && input.GetData<detail::AnimClipData>()) {
      SamplePose(input, out);
      return;
    }
  }
  Pose acc;
  for (int32_t i = 0; i < n; ++i) {
    const float w = p.GetInputWeight(i) * scale;
    if (w <= 0) continue;
    Pose sub;
    SamplePose(p.GetInput(i), sub);
    for (const auto& [k, v] : sub) {
      PoseValue& a = acc[k];
      // Values 2 and 6 at plain weights of 0.25 sum to 0.5 + 1.5 = 2 with weight 0.5; the division
      // below gives 4, still at weight 0.5.
      a.value += v.value * w * v.weight;
      a.weight += w * v.weight;
    }
  }
  for (auto& [k, a] : acc) {
    // Dividing by the key's own weight keeps a property bound by only one input at its full value,
    // with just the weight reduced.
    if (a.weight > 0) a.value /= a.weight;
    out[k] = a;
  }
}

namespace {

class AnimatorSink : public PlayableOutputSink {
 public:
  explicit AnimatorSink(Animator* a) : target(a) {}
  void OnGraphEvaluated(PlayableOutput) override {
    // The target is fetched anew at each callback, and a null one makes the callback do nothing.
    if (Animator* a = target.get()) a->ApplyPlayablePose();
  }
  void OnOutputDestroyed(PlayableOutput o) override {
    if (Animator* a = target.get()) a->RemovePlayableOutput(o);
  }
  Ref<Animator> target;
};

}  // namespace

PlayableOutput AnimationPlayableOutput::Create(PlayableGraph graph, std::string name, Animator* target) {
  PlayableOutput o = PlayableOutput::Create(graph, std::move(name), std::make_unique<AnimatorSink>(target));
  o.SetUserData(target);
  // Registration lets the animator find this output when the sink asks it to apply the pose;
  // `OnOutputDestroyed` undoes it.
  if (target && o.IsValid()) target->AddPlayableOutput(o);
  return o;
}

Animator* AnimationPlayableOutput::GetTarget(PlayableOutput output) {
  // The cast gives null for an output with another kind of sink or none.
  auto* s = dynamic_cast<AnimatorSink*>(output.GetSink());
  return s ? s->target.get() : nullptr;
}

}  // namespace engine
