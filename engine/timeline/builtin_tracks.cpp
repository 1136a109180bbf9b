/*
 * Supplies the playables and outputs behind the activation and animation tracks and registers the
 * built-in types under their document names. An activation track's mixer reads its inputs each
 * frame and switches the bound object; an animation track pairs a mixer of clip playables with an
 * output aimed at an Animator. Both find their target through BoundGameObject, which accepts an
 * object or one of its components.
 */
#include "engine/timeline/builtin_tracks.h"

#include <limits>

#include "engine/anim/animation_playables.h"
#include "engine/anim/animator.h"

namespace engine {

GameObject* BoundGameObject(Object* binding) {
  if (auto* g = dynamic_cast<GameObject*>(binding)) return g;
  if (auto* c = dynamic_cast<Component*>(binding)) return c->gameObject();
  return nullptr;
}

namespace {

// Sets the bound object active while any clip of the track is active; when the graph goes,
// leaves it as the track says.
class ActivationMixer : public PlayableBehaviour {
 public:
  explicit ActivationMixer(PostPlaybackState s) : post_(s) {}
  void ProcessFrame(Playable playable, const FrameData&, Object* playerData) override {
    GameObject* go = BoundGameObject(playerData);
    if (!go) return;
    // The state to revert to is taken once, before the first SetActive below changes it.
    if (!bound_) {
      bound_ = Ref<GameObject>(go);
      initial_ = go->activeSelf();
    }
    bool any = false;
    // An input counts when it has weight and is playing; the loop ends at the first such input.
    for (int32_t i = 0; i < playable.GetInputCount() && !any; ++i)
      any = playable.GetInputWeight(i) > 0 && playable.GetInput(i).GetPlayState() == PlayState::Playing;
    if (go->activeSelf() != any) go->SetActive(any);
  }
  void OnPlayableDestroy(Playable) override {
    GameObject* go = bound_.get();
    // Null when no frame was processed with a bound object, or when that object has since been
    // destroyed; nothing is restored then.
    if (!go) return;
    switch (post_) {
      case PostPlaybackState::Active: go->SetActive(true); break;
      case PostPlaybackState::Inactive: go->SetActive(false); break;
      case PostPlaybackState::Revert: go->SetActive(initial_); break;
      case PostPlaybackState::LeaveAsIs: break;
    }
  }

 private:
  PostPlaybackState post_;
  Ref<GameObject> bound_;
  bool initial_ = true;
};

}  // namespace

Playable ActivationTrack::CreateTrackMixer(PlayableGraph graph, GameObject*, int32_t inputCount) {
  return ScriptPlayable<ActivationMixer>::Create(graph, std::make_unique<ActivationMixer>(postPlaybackState), inputCount);
}

Playable AnimationPlayableAsset::CreatePlayable(PlayableGraph graph, GameObject*) {
  return AnimationClipPlayable::Create(graph, clip.asset);
}

double AnimationPlayableAsset::duration() const {
  // Without a resolved clip there is no length to report, so the asset sets no finite bound.
  return clip.asset ? clip.asset->length() : std::numeric_limits<double>::infinity();
}

PlayableOutput AnimationTrack::CreateOutput(PlayableGraph graph, Object* binding) {
  Animator* a = dynamic_cast<Animator*>(binding);
  // An Animator bound directly is used as it is; otherwise the one on the bound object is looked
  // up, and the output is created even when a stays null.
  if (!a)
    if (GameObject* g = BoundGameObject(binding)) a = g->GetComponent<Animator>();
  return AnimationPlayableOutput::Create(graph, name(), a);
}

Playable AnimationTrack::CreateTrackMixer(PlayableGraph graph, GameObject*, int32_t inputCount) {
  return AnimationMixerPlayable::Create(graph, inputCount);
}

namespace detail {
void RegisterBuiltinTimelineTypes() {
  TimelineTypes::RegisterTrack<GroupTrack>("GroupTrack");
  TimelineTypes::RegisterTrack<ActivationTrack>("ActivationTrack");
  TimelineTypes::RegisterClip<ActivationPlayableAsset>("ActivationPlayableAsset");
  TimelineTypes::RegisterTrack<AnimationTrack>("AnimationTrack");
  TimelineTypes::RegisterClip<AnimationPlayableAsset>("AnimationPlayableAsset");
}
}  // namespace detail

}  // namespace engine
