#pragma once
// The animator: a state machine per layer, described by a controller record, that plays clip
// states, moves between them on parameters and exit times, and tells state machine behaviours
// when states are entered, updated and left.
//
// Timing: every enabled animator on an active object is evaluated once per frame in the Update
// phase, after the behaviours' Update (so parameters set in Update take effect in the same frame)
// and before step sequences resume (so a sequence sees this frame's state). `Play` and
// `CrossFade` take effect at the next evaluation; until then the state information shows the
// previous state. `Update(dt)` evaluates at once.
//
// State names are hashed with `StringToHash`: the CRC-32 (IEEE 802.3, reflected, initial and
// final value 0xFFFFFFFF) of the UTF-8 bytes, read as a signed 32-bit number. The full path hash
// is the hash of "<layer name>.<state name>".
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/component.h"
#include "engine/playables/playable_graph.h"

namespace engine {

class Animator;
namespace detail {
struct AnimClipData;
}

int32_t StringToHash(const std::string& name);

enum class AnimatorControllerParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode : int32_t { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
enum class AnimatorUpdateMode : int32_t { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
// Kept for the content's sake: a headless engine draws nothing, so nothing is culled.
enum class AnimatorCullingMode : int32_t { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };

struct AnimatorStateInfo {
  int32_t fullPathHash = 0;
  int32_t shortNameHash = 0;
  int32_t tagHash = 0;
  // Passes through 1, 2, ... as a looping state repeats.
  float normalizedTime = 0;
  float length = 0;  // seconds of one pass
  float speed = 1;
  float speedMultiplier = 1;
  bool loop = false;
  bool IsName(const std::string& name) const {
    const int32_t h = StringToHash(name);
    return h == fullPathHash || h == shortNameHash;
  }
  bool IsTag(const std::string& tag) const { return StringToHash(tag) == tagHash; }
  int32_t nameHash() const { return fullPathHash; }
};

// Callbacks attached to a state. Each animator gets its own instances.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator* /*animator*/, const AnimatorStateInfo& /*info*/, int32_t /*layer*/) {}
  virtual void OnStateUpdate(Animator* /*animator*/, const AnimatorStateInfo& /*info*/, int32_t /*layer*/) {}
  virtual void OnStateExit(Animator* /*animator*/, const AnimatorStateInfo& /*info*/, int32_t /*layer*/) {}
  virtual void OnStateMove(Animator* /*animator*/, const AnimatorStateInfo& /*info*/, int32_t /*layer*/) {}
  virtual void OnStateIK(Animator* /*animator*/, const AnimatorStateInfo& /*info*/, int32_t /*layer*/) {}
  virtual void OnStateMachineEnter(Animator* /*animator*/, int32_t /*path_hash*/) {}
  virtual void OnStateMachineExit(Animator* /*animator*/, int32_t /*path_hash*/) {}
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorStateTransition {
  std::string destination;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0.75f;  // normalised; below 1 on a looping state it recurs each pass
  bool hasFixedDuration = true;
  float duration = 0.25f;  // seconds, or a share of the source state's length
  float offset = 0;        // normalised start time in the destination
};

struct AnimatorStateData {
  std::string name;
  std::string tag;
  std::shared_ptr<AnimationClip> motion;  // may be empty
  float length = -1;                      // seconds; below 0: the clip's length (1 without a clip)
  float speed = 1;
  bool loop = false;
  std::vector<AnimatorStateTransition> transitions;
  std::vector<std::function<std::unique_ptr<StateMachineBehaviour>()>> behaviours;

  template <class T>
  AnimatorStateData& AddBehaviour() {
    behaviours.push_back([] { return std::make_unique<T>(); });
    return *this;
  }
  float Length() const;
};

struct AnimatorLayerData {
  std::string name = "Base Layer";
  std::string defaultState;  // empty: the first state
  float defaultWeight = 1;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;
};

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int32_t defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorLayerData> layers;
};

class Animator : public MonoBehaviour {
 public:
  // Evaluated by the animators' own frame pass, never through the behaviours' hooks.
  Animator() { SetFrameCalls(0); }
  Animator(const Animator& o);
  ~Animator() override;

  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
  // Sets the controller and starts every layer afresh in its default state.
  void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> c);
  // Back to the default states with the parameters at their defaults.
  void Rebind();

  void Play(const std::string& state, int32_t layer = -1, float normalized_time = -std::numeric_limits<float>::infinity());
  void Play(int32_t state_hash, int32_t layer = -1, float normalized_time = -std::numeric_limits<float>::infinity());
  void CrossFade(const std::string& state, float normalized_duration, int32_t layer = -1,
                 float normalized_offset = -std::numeric_limits<float>::infinity());
  void CrossFadeInFixedTime(const std::string& state, float seconds, int32_t layer = -1, float fixed_offset = 0);

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool v);
  void SetFloat(const std::string& name, float v);
  void SetInteger(const std::string& name, int32_t v);
  bool GetBool(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  int32_t GetInteger(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }
  AnimatorUpdateMode updateMode() const { return update_mode_; }
  void SetUpdateMode(AnimatorUpdateMode m) { update_mode_ = m; }
  AnimatorCullingMode cullingMode() const { return culling_mode_; }
  void SetCullingMode(AnimatorCullingMode m) { culling_mode_ = m; }

  int32_t layerCount() const { return static_cast<int32_t>(layers_.size()); }
  std::string GetLayerName(int32_t layer) const;
  int32_t GetLayerIndex(const std::string& name) const;
  float GetLayerWeight(int32_t layer) const;
  void SetLayerWeight(int32_t layer, float w);
  bool HasState(int32_t layer, int32_t state_hash) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer) const;
  // The state being faded to (an empty record when no transition runs).
  AnimatorStateInfo GetNextAnimatorStateInfo(int32_t layer) const;
  bool IsInTransition(int32_t layer) const;

  template <class T>
  T* GetBehaviour() const {
    for (auto& b : behaviours_)
      if (auto* p = dynamic_cast<T*>(b.behaviour.get())) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetBehaviours() const {
    std::vector<T*> out;
    for (auto& b : behaviours_)
      if (auto* p = dynamic_cast<T*>(b.behaviour.get())) out.push_back(p);
    return out;
  }

  // Events of the playing clips also reach these listeners (after the object's message handlers).
  int32_t AddEventListener(std::function<void(const AnimationEvent&)> fn) { return listeners_.Add(std::move(fn)); }
  void RemoveEventListener(int32_t id) { listeners_.Remove(id); }

  // The animator's own playable graph, made on first use, with output 0 on this animator. While
  // any output of this animator (of this graph or another, e.g. a director's) has a source, the
  // animator shows the outputs' pose instead of its controller; it advances its own graph (when
  // playing, by the animator's update mode and speed) once per frame.
  PlayableGraph playableGraph();
  bool HasPlayableSource() const;
  // Used by animation outputs.
  void AddPlayableOutput(PlayableOutput o);
  void RemovePlayableOutput(PlayableOutput o);
  // Blends every output's pose and applies it (each output's graph calls it after evaluating).
  void ApplyPlayablePose();

  // Evaluates now by `dt` seconds (scaled by `speed`).
  using MonoBehaviour::Update;
  void Update(float dt);
  void Awake() override;

 private:
  struct Playing {
    int32_t state = -1;  // index in the layer's states
    double time = 0;     // normalised
    double prev = 0;
    bool fresh = true;  // events exactly at the current time are still due
  };
  struct Pending {
    enum class Kind { None, Play, Fade } kind = Kind::None;
    int32_t state = -1;
    float time = 0;
    bool has_time = false;
    float duration_seconds = 0;
  };
  struct Layer {
    Playing current;
    Playing next;
    bool in_transition = false;
    double transition_elapsed = 0;
    double transition_duration = 0;
    bool entered = false;
    float weight = 1;
    Pending pending;
  };
  struct BehaviourSlot {
    int32_t layer;
    int32_t state;
    std::unique_ptr<StateMachineBehaviour> behaviour;
  };
  struct Param {
    AnimatorControllerParameterType type;
    float f = 0;
    int32_t i = 0;
    bool b = false;
  };

  void Reset();
  void Register();
  Param* FindParam(const std::string& name, AnimatorControllerParameterType type);
  const Param* FindParam(const std::string& name) const;
  int32_t FindState(int32_t layer, int32_t hash) const;
  void Request(int32_t hash, int32_t layer, Pending p);
  AnimatorStateInfo Info(int32_t layer, const Playing& p) const;
  void Enter(int32_t layer, const Playing& p);
  void Exit(int32_t layer, const Playing& p);
  void NotifyUpdate(int32_t layer, const Playing& p);
  bool Evaluate(int32_t layer, double dt);
  bool ConditionsHold(const AnimatorStateTransition& t) const;
  bool ExitTimeReached(const AnimatorStateTransition& t, const AnimatorStateData& s, const Playing& p) const;
  void StartTransition(int32_t layer, const AnimatorStateTransition& t, int32_t dest);
  void FinishTransition(int32_t layer);
  void FireEvents(int32_t layer, Playing& p);
  void ApplyPose();
  bool ApplyClipPose();
  void BuildClipBlend(bool single, const std::shared_ptr<AnimationClip>* const* clips, size_t count);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Layer> layers_;
  struct Hashes {
    int32_t full = 0, short_name = 0, tag = 0;
  };
  std::vector<std::vector<Hashes>> hashes_;
  std::unordered_map<std::string, Param> params_;
  std::vector<BehaviourSlot> behaviours_;
  AnimationEventListeners listeners_;
  float speed_ = 1;
  AnimatorUpdateMode update_mode_ = AnimatorUpdateMode::Normal;
  AnimatorCullingMode culling_mode_ = AnimatorCullingMode::AlwaysAnimate;
  bool registered_ = false;
  PlayableGraph graph_;
  std::vector<PlayableOutput> outputs_;
  std::unordered_map<std::string, float> defaults_;  // values before outputs first wrote them
  // What the pose of one output over clips only needs that stays while the clips' bindings do:
  // which property each binding adds to, in the order the blended values apply in, and each
  // property's default once known.
  static constexpr size_t kBlendInputs = 8;
  struct ClipBlend {
    std::vector<std::weak_ptr<const AnimationClip>> clips;  // compared by owner: no other clip passes for one
    std::vector<uint64_t> versions;
    bool single = false;  // one clip at full weight: its pose as it is
    bool usable = false;  // keys unique and splittable at their bar: the general path otherwise
    bool defaults_known = false;
    std::vector<std::vector<uint32_t>> slot_of;           // per clip and binding, its property's slot
    std::vector<const AnimationClip::Binding*> bindings;  // per slot, in the order they apply
    std::vector<float> value, weight, blend, defaults;
    std::vector<uint8_t> has_default;
  } blend_;
  // The kind of the source the pose came from last time: a playable keeps its payload for life,
  // so a live handle seen before needs no second look at it.
  struct SourceKind {
    Playable playable;
    bool known = false;
    detail::AnimClipData* clip = nullptr;    // a clip's payload
    bool normalize = false, layers = false;  // a mixer's
  } source_kind_;
};

}  // namespace engine
