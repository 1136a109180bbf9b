/*
 * Steps a layered animation state machine each frame and writes the blended clip values to
 * properties of a game object. Play and the cross-fades only park a request on a layer; Evaluate
 * picks it up on the next Update, moves the state times on, fires events and behaviour callbacks,
 * then looks for a transition. Once the layers have been stepped, ApplyPose mixes their clips and
 * applies the result. While a playable output has a source, Update drives the graph instead and
 * leaves the controller alone; ApplyPlayablePose writes the values of those sources. Callbacks may
 * destroy the animator, so the code after them tests a Ref to it before going on.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

#include "engine/anim/animation_playables.h"
#include "engine/anim/frame_driver.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {

// ---- hashing -----------------------------------------------------------------------------------

namespace {

// Builds the byte table of the reflected CRC-32 at compile time, one shift per bit.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}
constexpr auto kCrcTable = MakeCrcTable();

}  // namespace

// Standard CRC-32 over the bytes, reinterpreted as signed. "123456789" gives 0xCBF43926, which
// comes back as -873187034, so a negative hash is as valid as a positive one.
int32_t StringToHash(const std::string& name) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char ch : name) c = kCrcTable[(c ^ ch) & 0xFF] ^ (c >> 8);
  return static_cast<int32_t>(c ^ 0xFFFFFFFFu);
}

float AnimatorStateData::Length() const {
  // A negative length means "take it from the motion", and a state without a motion then lasts 1
  // second. Length -1 with a 2.5 second clip gives 2.5. The result is above zero, which the
  // divisions by Length() in Evaluate rely on.
  float l = length >= 0 ? length : (motion ? motion->length() : 1.0f);
  return l > 0 ? l : 1.0f;  // an empty state still takes time, so that exit times can pass
}

// ---- the per-frame driver ----------------------------------------------------------------------

namespace {

// Made at static initialisation: its reset then stands where it always did among the others.
detail::FrameDriver<Animator>& D() {
  static detail::FrameDriver<Animator> d{[](Animator& a) {
    a.Update(a.updateMode() == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  }};
  return d;
}

// Calling D() here makes the function-local static during static initialisation rather than when
// the first animator registers.
const bool kRegistered = (D(), true);

}  // namespace

// ---- the animator ------------------------------------------------------------------------------

Animator::Animator(const Animator& o)
    : MonoBehaviour(o), speed_(o.speed_), update_mode_(o.update_mode_), culling_mode_(o.culling_mode_) {
  // The controller is installed anew, so the copy gets behaviours of its own from the factories
  // and starts in the default states. The parameter values must be copied afterwards, because
  // installing the controller resets them to their defaults.
  SetRuntimeAnimatorController(o.controller_);
  params_ = o.params_;
}

Animator::~Animator() {
  if (graph_.IsValid()) graph_.Destroy();
}

void Animator::Awake() { Register(); }

// Can be called repeatedly: the flag keeps the animator from being added to the driver twice, and
// one that is no longer alive is not added.
void Animator::Register() {
  (void)kRegistered;
  if (registered_ || !IsAlive(this)) return;
  registered_ = true;
  D().Add(this);
}

// Replaces the behaviours and the hash tables, then resets the run state through Rebind. hashes_
// runs parallel to the controller's layers and states, so an index found in one is valid in the
// other.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> c) {
  controller_ = std::move(c);
  behaviours_.clear();
  hashes_.clear();
  if (controller_) {
    for (int32_t li = 0; li < static_cast<int32_t>(controller_->layers.size()); ++li) {
      const auto& L = controller_->layers[static_cast<size_t>(li)];
      std::vector<Hashes> hs;
      for (int32_t si = 0; si < static_cast<int32_t>(L.states.size()); ++si) {
        const auto& S = L.states[static_cast<size_t>(si)];
        // The full hash covers layer and state joined by a dot: state "Run" in layer "Base" is
        // hashed as "Base.Run".
        hs.push_back({StringToHash(L.name + "." + S.name), StringToHash(S.name), StringToHash(S.tag)});
        for (const auto& make : S.behaviours)
          if (make)
            if (auto b = make()) behaviours_.push_back({li, si, std::move(b)});
      }
      hashes_.push_back(std::move(hs));
    }
  }
  Rebind();
}

// Puts parameters, layer weights and current states back to the controller's defaults and drops
// running transitions and parked requests. The behaviour objects are kept, so whatever they hold
// in their own fields survives.
void Animator::Rebind() {
  params_.clear();
  layers_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters) {
    Param v{p.type};
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.defaultBool;
    params_[p.name] = v;
  }
  for (const auto& L : controller_->layers) {
    Layer l;
    l.weight = L.defaultWeight;
    // Without a state of the default name the first state is used; if several share the name, the
    // last one wins.
    int32_t def = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(L.states.size()); ++i)
      if (L.states[static_cast<size_t>(i)].name == L.defaultState) def = i;
    // -1 marks a layer without states; Evaluate and ApplyPose skip such a layer.
    l.current.state = L.states.empty() ? -1 : def;
    layers_.push_back(l);
  }
}

// ---- parameters --------------------------------------------------------------------------------

Animator::Param* Animator::FindParam(const std::string& name, AnimatorControllerParameterType type) {
  auto it = params_.find(name);
  // The setters come through here, so writing a parameter of another type warns and changes
  // nothing, just as for an unknown name.
  if (it == params_.end() || it->second.type != type) {
    Debug::LogWarning("Parameter '" + name + "' does not exist.", this);
    return nullptr;
  }
  return &it->second;
}

// The lookup for reading neither checks the type nor warns. Each getter reads its own field of
// whatever parameter bears the name, so GetBool on a trigger tells whether it is still waiting to
// be consumed.
const Animator::Param* Animator::FindParam(const std::string& name) const {
  auto it = params_.find(name);
  return it == params_.end() ? nullptr : &it->second;
}

void Animator::SetTrigger(const std::string& n) {
  if (Param* p = FindParam(n, AnimatorControllerParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(const std::string& n) {
  if (Param* p = FindParam(n, AnimatorControllerParameterType::Trigger)) p->b = false;
}
void Animator::SetBool(const std::string& n, bool v) {
  if (Param* p = FindParam(n, AnimatorControllerParameterType::Bool)) p->b = v;
}
void Animator::SetFloat(const std::string& n, float v) {
  if (Param* p = FindParam(n, AnimatorControllerParameterType::Float)) p->f = v;
}
void Animator::SetInteger(const std::string& n, int32_t v) {
  if (Param* p = FindParam(n, AnimatorControllerParameterType::Int)) p->i = v;
}
bool Animator::GetBool(const std::string& n) const {
  const Param* p = FindParam(n);
  return p && p->b;
}
float Animator::GetFloat(const std::string& n) const {
  const Param* p = FindParam(n);
  return p ? p->f : 0.0f;
}
int32_t Animator::GetInteger(const std::string& n) const {
  const Param* p = FindParam(n);
  return p ? p->i : 0;
}
bool Animator::HasParameter(const std::string& n) const { return FindParam(n) != nullptr; }

// ---- layers and state information ---------------------------------------------------------------

std::string Animator::GetLayerName(int32_t layer) const {
  if (!controller_ || layer < 0 || layer >= layerCount()) return {};
  return controller_->layers[static_cast<size_t>(layer)].name;
}

int32_t Animator::GetLayerIndex(const std::string& name) const {
  for (int32_t i = 0; i < layerCount(); ++i)
    if (controller_->layers[static_cast<size_t>(i)].name == name) return i;
  return -1;
}

float Animator::GetLayerWeight(int32_t layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}
void Animator::SetLayerWeight(int32_t layer, float w) {
  if (layer >= 0 && layer < layerCount()) layers_[static_cast<size_t>(layer)].weight = w;
}

// Matches either the full path hash or the short name hash and returns the first state that fits,
// or -1. Two states of one layer with the same name cannot be told apart here.
int32_t Animator::FindState(int32_t layer, int32_t hash) const {
  if (layer < 0 || layer >= static_cast<int32_t>(hashes_.size())) return -1;
  const auto& hs = hashes_[static_cast<size_t>(layer)];
  for (int32_t i = 0; i < static_cast<int32_t>(hs.size()); ++i)
    if (hs[static_cast<size_t>(i)].full == hash || hs[static_cast<size_t>(i)].short_name == hash) return i;
  return -1;
}

bool Animator::HasState(int32_t layer, int32_t hash) const { return FindState(layer, hash) >= 0; }

// The layer index must be valid; the public callers check it first. A layer without a state yields
// a default-constructed info.
AnimatorStateInfo Animator::Info(int32_t layer, const Playing& p) const {
  AnimatorStateInfo info;
  if (!controller_ || p.state < 0) return info;
  const auto& S = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(p.state)];
  const Hashes& h = hashes_[static_cast<size_t>(layer)][static_cast<size_t>(p.state)];
  info.fullPathHash = h.full;
  info.shortNameHash = h.short_name;
  info.tagHash = h.tag;
  // Time is counted in passes and is not wrapped: 2.25 on a looping state is a quarter of the way
  // through its third pass.
  info.normalizedTime = static_cast<float>(p.time);
  info.length = S.Length();
  info.speed = S.speed;
  info.speedMultiplier = 1;
  info.loop = S.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return Info(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int32_t layer) const {
  // L.next keeps its old content after a transition ends, so it may be shown only while one is
  // running.
  if (layer < 0 || layer >= layerCount() || !layers_[static_cast<size_t>(layer)].in_transition) return {};
  return Info(layer, layers_[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int32_t layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].in_transition;
}

// ---- requests ----------------------------------------------------------------------------------

void Animator::Request(int32_t hash, int32_t layer, Pending p) {
  // A negative layer means "the first layer that has this state". The layer index is checked again
  // before layers_ is touched.
  int32_t li = layer;
  int32_t si = -1;
  if (li < 0) {
    for (int32_t i = 0; i < layerCount() && si < 0; ++i)
      if ((si = FindState(i, hash)) >= 0) li = i;
  } else {
    si = FindState(li, hash);
  }
  if (si < 0 || li < 0 || li >= layerCount()) {
    Debug::LogWarning("Animator: the state could not be found", this);
    return;
  }
  p.state = si;
  // One request is held per layer, so a second one made before the next evaluation replaces the
  // first.
  layers_[static_cast<size_t>(li)].pending = p;
}

void Animator::Play(const std::string& state, int32_t layer, float t) { Play(StringToHash(state), layer, t); }

void Animator::Play(int32_t hash, int32_t layer, float t) {
  Pending p;
  p.kind = Pending::Kind::Play;
  // A time that is not finite stands for "none given". Evaluate then ignores a Play of the state
  // that is already current, whereas a given time restarts it there.
  p.has_time = std::isfinite(t);
  p.time = p.has_time ? t : 0;
  Request(hash, layer, p);
}

void Animator::CrossFade(const std::string& state, float normalized_duration, int32_t layer, float offset) {
  const int32_t hash = StringToHash(state);
  Pending p;
  p.kind = Pending::Kind::Fade;
  p.has_time = std::isfinite(offset);
  p.time = p.has_time ? offset : 0;
  // The share is of the state being left; resolved at the evaluation that starts the fade.
  p.duration_seconds = -std::max(0.0f, normalized_duration);
  Request(hash, layer, p);
}

void Animator::CrossFadeInFixedTime(const std::string& state, float seconds, int32_t layer, float fixed_offset) {
  const int32_t hash = StringToHash(state);
  Pending p;
  p.kind = Pending::Kind::Fade;
  p.has_time = true;
  p.time = fixed_offset;  // seconds; turned into a share of the destination at the evaluation
  // The sign of duration_seconds tells the two kinds of fade apart: a positive value is seconds,
  // while CrossFade stores its share negated.
  p.duration_seconds = std::max(0.0f, seconds);
  Request(hash, layer, p);
}

// ---- evaluation --------------------------------------------------------------------------------

namespace {
// Keeps an exception thrown by one behaviour from cutting short the evaluation: it is logged and
// the next behaviour runs. Only types derived from std::exception are caught.
template <class Fn>
void Guard(Animator* a, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogException(e, a);
  }
}
}  // namespace

void Animator::Enter(int32_t layer, const Playing& p) {
  // Taken once before the loop, so the behaviours of this state are all handed the same snapshot.
  const AnimatorStateInfo info = Info(layer, p);
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (behaviours_[i].layer == layer && behaviours_[i].state == p.state)
      Guard(this, [&] { behaviours_[i].behaviour->OnStateEnter(this, info, layer); });
}

void Animator::Exit(int32_t layer, const Playing& p) {
  const AnimatorStateInfo info = Info(layer, p);
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (behaviours_[i].layer == layer && behaviours_[i].state == p.state)
      Guard(this, [&] { behaviours_[i].behaviour->OnStateExit(this, info, layer); });
}

void Animator::NotifyUpdate(int32_t layer, const Playing& p) {
  const AnimatorStateInfo info = Info(layer, p);
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (behaviours_[i].layer == layer && behaviours_[i].state == p.state)
      Guard(this, [&] { behaviours_[i].behaviour->OnStateUpdate(this, info, layer); });
}

// The conditions are joined by "and": the first that fails ends the check, and an empty list
// holds. A condition on a parameter that does not exist fails, whatever its mode.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
  for (const auto& c : t.conditions) {
    const Param* p = FindParam(c.parameter);
    if (!p) return false;
    const bool is_int = p->type == AnimatorControllerParameterType::Int;
    // Integers are compared as floats, which is exact up to 16777216 in magnitude. Bools and
    // triggers are tested through b in the If and IfNot modes.
    const float v = is_int ? static_cast<float>(p->i) : p->f;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        if (!p->b) return false;
        break;
      case AnimatorConditionMode::IfNot:
        if (p->b) return false;
        break;
      case AnimatorConditionMode::Greater:
        // Both orderings are strict: with threshold 5, a value of 5 satisfies neither Greater nor
        // Less.
        if (!(v > c.threshold)) return false;
        break;
      case AnimatorConditionMode::Less:
        if (!(v < c.threshold)) return false;
        break;
      case AnimatorConditionMode::Equals:
        if (v != c.threshold) return false;
        break;
      case AnimatorConditionMode::NotEqual:
        if (v == c.threshold) return false;
        break;
    }
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimatorStateTransition& t, const AnimatorStateData& s, const Playing& p) const {
  const double e = t.exitTime;
  if (s.loop && e < 1) {
    // The exit point recurs on every pass: it is reached when this frame crossed one.
    const double next = std::floor(p.prev - e) + 1 + e;
    // With exit time 0.75 and a previous time of 1.6, the next exit point is floor(0.85) + 1 +
    // 0.75 = 1.75, so a frame ending at 1.8 reaches it. Starting from exactly 1.75 the next point
    // is 2.75, so one crossing does not count twice.
    return p.time >= next;
  }
  // Here the point does not recur: an exit time of 2.5 on a looping state is reached after two and
  // a half passes and stays reached from then on.
  return p.time >= e;
}

// Marks the transition as running before Enter, so that the callbacks see it through
// IsInTransition and GetNextAnimatorStateInfo. The destination hears OnStateEnter now, while the
// state being left hears OnStateExit only when the transition finishes.
void Animator::StartTransition(int32_t layer, const AnimatorStateTransition& t, int32_t dest) {
  Layer& L = layers_[static_cast<size_t>(layer)];
  const auto& S = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(L.current.state)];
  L.next = Playing{dest, t.offset, t.offset, true};
  L.in_transition = true;
  L.transition_elapsed = 0;
  // A duration that is not fixed is a share of the state being left: 0.25 of a 2 second state is
  // 0.5 seconds.
  L.transition_duration = t.hasFixedDuration ? t.duration : t.duration * S.Length();
  Enter(layer, L.next);
  if (L.transition_duration <= 0 && L.in_transition) FinishTransition(layer);
}

void Animator::FinishTransition(int32_t layer) {
  Layer& L = layers_[static_cast<size_t>(layer)];
  if (!L.in_transition) return;
  // The old state is copied and replaced before Exit runs, so OnStateExit already finds the new
  // state as the current one. The new state keeps the time it gathered during the transition.
  const Playing old = L.current;
  L.current = L.next;
  L.in_transition = false;
  Exit(layer, old);
}

void Animator::FireEvents(int32_t layer, Playing& p) {
  const auto& S = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(p.state)];
  // fresh holds for the first call after a state was entered; it is cleared before any handler
  // runs.
  const bool fresh = p.fresh;
  p.fresh = false;
  if (!S.motion || S.motion->events().empty()) return;
  const double len = S.Length();
  auto clip = S.motion;
  // Events are looked up in seconds, so the pass counts are scaled by the length: from 0.5 to 0.6
  // of a 2 second state covers 1.0 to 1.2 seconds.
  const auto events = clip->EventsBetween(p.prev * len, p.time * len, S.loop, fresh);
  // A handler may destroy this animator. The test after each call stops the loop before listeners_
  // or the next dispatch would touch a dead object.
  Ref<Animator> self(this);
  for (const AnimationEvent* e : events) {
    DispatchAnimationEvent(gameObject(), *e);
    if (!self) return;
    listeners_.Invoke(*e, this);
    if (!self) return;
  }
}

// Steps one layer by dt seconds, already scaled by the animator's speed. The order is entry,
// parked request, time, events, update callbacks, transitions. False means a callback destroyed
// the animator, and the caller must not touch it again.
bool Animator::Evaluate(int32_t layer, double dt) {
  Ref<Animator> self(this);
  const auto& LD = controller_->layers[static_cast<size_t>(layer)];
  Layer& L = layers_[static_cast<size_t>(layer)];
  if (LD.states.empty() || L.current.state < 0) return true;
  // The default state is entered at the first evaluation, not in Rebind. A Play made before that
  // still lets the default state hear its enter and exit callbacks first.
  if (!L.entered) {
    L.entered = true;
    L.current = Playing{L.current.state, 0, 0, true};
    Enter(layer, L.current);
    if (!self) return false;
  }
  if (L.pending.kind != Pending::Kind::None) {
    const Pending p = L.pending;
    // Cleared before any callback runs, so that a Play made from OnStateExit or OnStateEnter stays
    // parked for the next evaluation instead of being wiped here.
    L.pending = {};
    const AnimatorStateData& dest = LD.states[static_cast<size_t>(p.state)];
    if (p.kind == Pending::Kind::Play) {
      const bool same = p.state == L.current.state && !L.in_transition;
      if (!same || p.has_time) {
        // Both ends of a running transition have heard OnStateEnter, so both must hear
        // OnStateExit. Unlike a transition, Play leaves the old state before it enters the new
        // one.
        if (L.in_transition) {
          L.in_transition = false;
          Exit(layer, L.next);
        }
        Exit(layer, L.current);
        L.current = Playing{p.state, p.time, p.time, true};
        Enter(layer, L.current);
      }
    } else {
      // A fade asked for during a transition completes that transition at once and starts from its
      // destination; three states are never mixed.
      if (L.in_transition) FinishTransition(layer);
      const AnimatorStateData& from = LD.states[static_cast<size_t>(L.current.state)];
      // A negative duration is a share of the state being left; a positive one is in seconds
      // and then the offset is in seconds of the destination too.
      const bool fixed = p.duration_seconds >= 0;
      // A stored -0.25 while leaving a 2 second state becomes 0.5 seconds.
      const double seconds = fixed ? p.duration_seconds : -p.duration_seconds * from.Length();
      // States count time in passes, so 0.5 seconds into a 2 second destination becomes 0.25.
      const double offset = fixed ? p.time / dest.Length() : p.time;
      L.next = Playing{p.state, offset, offset, true};
      L.in_transition = true;
      L.transition_elapsed = 0;
      L.transition_duration = seconds;
      Enter(layer, L.next);
      if (seconds <= 0 && L.in_transition) FinishTransition(layer);
    }
    if (!self) return false;
  }

  const AnimatorStateData& S = LD.states[static_cast<size_t>(L.current.state)];
  L.current.prev = L.current.time;
  // Seconds become passes: dt 0.1 at speed 2 in a 4 second state adds 0.05. A negative speed runs
  // the state backwards.
  L.current.time += dt * S.speed / S.Length();
  if (L.in_transition) {
    const AnimatorStateData& N = LD.states[static_cast<size_t>(L.next.state)];
    L.next.prev = L.next.time;
    L.next.time += dt * N.speed / N.Length();
    // Elapsed time ignores the speeds of the two states, but dt carries the animator's own, so an
    // animator at speed 0 also halts its transitions.
    L.transition_elapsed += dt;
  }
  FireEvents(layer, L.current);
  if (!self) return false;
  if (L.in_transition) {
    FireEvents(layer, L.next);
    if (!self) return false;
  }
  NotifyUpdate(layer, L.current);
  if (L.in_transition) NotifyUpdate(layer, L.next);
  if (!self) return false;

  // No other transition is considered while one is running, nor in the frame that finishes it.
  if (L.in_transition) {
    if (L.transition_elapsed >= L.transition_duration) FinishTransition(layer);
    return static_cast<bool>(self);
  }
  auto try_list = [&](const std::vector<AnimatorStateTransition>& list, bool any_state) {
    for (const auto& t : list) {
      int32_t dest = -1;
      // Destinations are found by name within this layer; an entry whose name matches no state is
      // skipped.
      for (int32_t i = 0; i < static_cast<int32_t>(LD.states.size()); ++i)
        if (LD.states[static_cast<size_t>(i)].name == t.destination) dest = i;
      // Without this test, an any-state transition whose conditions stay true would restart its
      // own destination again and again.
      if (dest < 0 || (any_state && dest == L.current.state)) continue;
      if (!t.hasExitTime && t.conditions.empty()) continue;  // never taken, as in the editor
      if (!ConditionsHold(t)) continue;
      if (t.hasExitTime && !ExitTimeReached(t, S, L.current)) continue;
      // Triggers are consumed only by the transition that is taken; one rejected above leaves them
      // set. Parameters are shared between layers, so a trigger used up here is gone for the
      // layers evaluated later in the same frame.
      for (const auto& c : t.conditions) {
        auto it = params_.find(c.parameter);
        if (it != params_.end() && it->second.type == AnimatorControllerParameterType::Trigger) it->second.b = false;
      }
      StartTransition(layer, t, dest);
      return true;
    }
    return false;
  };
  // Any-state transitions take precedence, and within each list the first that qualifies wins, so
  // the order in the controller is the priority.
  if (!try_list(LD.anyStateTransitions, true)) try_list(S.transitions, false);
  return static_cast<bool>(self);
}

void Animator::ApplyPose() {
  AnimationClip::Values pose;
  bool any = false;
  for (int32_t li = 0; li < layerCount(); ++li) {
    const auto& LD = controller_->layers[static_cast<size_t>(li)];
    const Layer& L = layers_[static_cast<size_t>(li)];
    if (L.current.state < 0) continue;
    // Later layers override earlier ones by their weight (the first layer always counts fully):
    // a layer of weight 0 changes nothing and is not sampled.
    const float weight = li == 0 ? 1.0f : mathf::Clamp01(L.weight);
    if (weight <= 0) continue;
    auto sample = [&](const Playing& p, AnimationClip::Values& out) {
      const auto& S = LD.states[static_cast<size_t>(p.state)];
      if (!S.motion || S.motion->bindings().empty()) return false;
      const float len = S.motion->length();
      // The pass count is scaled by the clip's own length, not the state's: a state given 4
      // seconds over a 2 second clip samples second 1 at time 0.5 and so plays at half speed.
      const float t = static_cast<float>(p.time) * len;
      // A looping state wraps, any other holds the clip's end. A clip of length 0 wraps over 1
      // instead, which keeps the period above zero.
      S.motion->Evaluate(S.loop ? mathf::Repeat(t, len > 0 ? len : 1) : mathf::Clamp(t, 0, len), out);
      return true;
    };
    AnimationClip::Values a, b;
    const bool has_a = sample(L.current, a);
    const bool has_b = L.in_transition && sample(L.next, b);
    if (!has_a && !has_b) continue;
    any = true;
    if (has_b) {
      const float w =
          L.transition_duration > 0 ? mathf::Clamp01(static_cast<float>(L.transition_elapsed / L.transition_duration)) : 1.0f;
      for (auto& [k, v] : b) {
        auto it = a.find(k);
        // At 0.1 of 0.4 seconds w is 0.25, so a value going from 10 to 20 stands at 12.5. A
        // property found in just one of the two states takes that state's value unblended.
        a[k] = it == a.end() ? v : it->second + (v - it->second) * w;
      }
    }
    for (auto& [k, v] : a) {
      auto it = pose.find(k);
      // With 2 from the layers below, a value of 6 at weight 0.5 gives 4. A property no earlier
      // layer has set takes the full value, whatever the weight.
      pose[k] = it == pose.end() || weight >= 1 ? v : it->second + (v - it->second) * weight;
    }
  }
  if (any) AnimationClip::Apply(gameObject(), pose);
}

void Animator::Update(float dt) {
  // A playable source shuts the controller out altogether: even when the graph is paused or in
  // manual mode, the state machine does not advance.
  if (HasPlayableSource()) {
    if (graph_.IsPlaying() && graph_.GetTimeUpdateMode() != DirectorUpdateMode::Manual) {
      FrameData how;
      how.evaluationType = FrameEvaluationType::Playback;
      graph_.EvaluateWith(static_cast<double>(dt) * speed_, how);
    }
    return;
  }
  if (!controller_) return;
  Ref<Animator> self(this);
  const double d = static_cast<double>(dt) * speed_;
  // Layers run in index order, and the pose is applied only once they are all through. Leaving
  // early on a destroyed animator keeps ApplyPose from running on it.
  for (int32_t li = 0; li < layerCount(); ++li)
    if (!Evaluate(li, d) || !self) return;
  ApplyPose();
}

// ---- playables ---------------------------------------------------------------------------------

PlayableGraph Animator::playableGraph() {
  // The graph is made on first use, with one output bound to this animator, and is destroyed in
  // the destructor.
  if (!graph_.IsValid()) {
    graph_ = PlayableGraph::Create(name() + ".Animator");
    graph_.SetOwned(true);
    AnimationPlayableOutput::Create(graph_, "Animation", this);
  }
  return graph_;
}

bool Animator::HasPlayableSource() const {
  for (const auto& o : outputs_)
    if (o.GetSourcePlayable().IsValid()) return true;
  return false;
}

void Animator::AddPlayableOutput(PlayableOutput o) {
  // Outputs that have become invalid are swept out whenever one is added or removed, so the list
  // does not collect dead ones.
  std::erase_if(outputs_, [](const PlayableOutput& x) { return !x.IsValid(); });
  outputs_.push_back(o);
}

void Animator::RemovePlayableOutput(PlayableOutput o) {
  std::erase_if(outputs_, [&](const PlayableOutput& x) { return x == o || !x.IsValid(); });
}

namespace {

// Playable::GetData<T> for the animation playables' own kinds: a look at the exact type first,
// which a mixer asked whether it is a clip answers without a failed cast.
template <class T>
T* DataAs(Playable p) {
  PlayableData* d = p.GetData();
  // Needed before typeid, which throws std::bad_typeid when given a dereferenced null pointer.
  if (!d) return nullptr;
  const std::type_info& t = typeid(*d);
  if (t == typeid(T)) return static_cast<T*>(d);
  if (t == typeid(detail::AnimClipData) || t == typeid(detail::AnimMixerData)) return nullptr;
  return dynamic_cast<T*>(d);
}

}  // namespace

// The common cases: one output at full weight whose source shows clips only (a clip, or a
// mixer of clips: one at full weight, or a cross-fade). The values and the order they apply in
// are those of the general path below, worked out without its maps: the order and which clip
// values add up to which property are read once per set of clips from the same maps the general
// path builds.
bool Animator::ApplyClipPose() {
  // True means the work is done, which includes having nothing to apply. False hands over to the
  // general path; each such return comes before a property is written or a default recorded.
  const PlayableOutput* only = nullptr;
  Playable p;
  for (const auto& o : outputs_) {
    if (!o.IsValid()) continue;
    if (Playable src = o.GetSourcePlayable(); src.IsValid()) {
      if (only) return false;
      only = &o;
      p = src;
    }
  }
  if (!only) return true;
  const float ow = only->GetWeight();
  // At weight 0 the general path writes no value but still records the defaults, so it is left to
  // do that.
  if (!(ow > 0)) return false;
  ClipBlend& s = blend_;
  // Kept apart rather than as one record per input: filling records field by field and then
  // reading them back whole stalls on every input.
  const std::shared_ptr<AnimationClip>* clips[kBlendInputs];
  Playable playables[kBlendInputs];
  float weights[kBlendInputs];
  size_t count = 0;
  bool single = false;
  // The source's kind, looked at once per source (DataAs's exact-type look for both kinds).
  SourceKind& k = source_kind_;
  // The kind, the clip data pointer and the mixer flags are reused for as long as the source is
  // the same playable. They are reset before being filled, so nothing carries over from the
  // previous source.
  if (!k.known || !(k.playable == p)) {
    PlayableData* const data = p.GetData();
    const std::type_info& kind = data ? typeid(*data) : typeid(void);
    const bool is_clip = kind == typeid(detail::AnimClipData), is_mixer = kind == typeid(detail::AnimMixerData);
    k = {};
    k.clip = is_clip             ? static_cast<detail::AnimClipData*>(data)
             : is_mixer || !data ? nullptr
                                 : dynamic_cast<detail::AnimClipData*>(data);
    if (!k.clip) {
      const auto* m = is_mixer ? static_cast<const detail::AnimMixerData*>(data)
                      : data   ? dynamic_cast<const detail::AnimMixerData*>(data)
                               : nullptr;
      k.normalize = m && m->normalize;
      k.layers = m && m->layers;
    }
    k.playable = p;
    k.known = true;
  }
  if (detail::AnimClipData* c = k.clip) {
    if (c->clip) {
      clips[count] = &c->clip;
      playables[count] = p;
      weights[count++] = 1;
    }
    single = true;
  } else {
    // A mixer (or another playable that averages its inputs), each weight read once.
    if (k.layers) return false;
    const int32_t n = p.GetInputCount();
    // The arrays above have a fixed size, so a wider mixer takes the general path. This bound also
    // keeps count within them.
    if (n > static_cast<int32_t>(kBlendInputs)) return false;
    float port_weight[kBlendInputs];
    const detail::InputWeighing weighing = detail::WeighInputs(p, k.normalize, port_weight);
    const float scale = weighing.scale;
    // One clip at full weight: its pose as it is (SamplePose's own shortcut).
    single = weighing.weighted == 1 && port_weight[weighing.last] * scale == 1.0f;
    for (int32_t i = 0; i < n; ++i) {
      const float w = port_weight[i] * scale;
      if (w <= 0) continue;
      Playable in = p.GetInput(i);
      if (!in.IsValid()) continue;  // adds nothing
      auto* ic = DataAs<detail::AnimClipData>(in);
      if (!ic) return false;  // a nested mixer: the general path
      if (!ic->clip) continue;
      clips[count] = &ic->clip;
      playables[count] = in;
      weights[count++] = single ? 1.0f : w;
    }
  }
  if (count == 0) return true;  // an empty pose: nothing to apply
  // The cached layout fits if the same clips come in the same order with unchanged binding
  // versions. Clips are compared by ownership, so a new clip at a freed one's address is not
  // mistaken for it. The size test comes first and guards the indexing below.
  bool same = s.single == single && s.clips.size() == count;
  for (size_t i = 0; same && i < count; ++i) {
    const auto& clip = *clips[i];
    same = !s.clips[i].owner_before(clip) && !clip.owner_before(s.clips[i]) && s.versions[i] == clip->bindingsVersion();
  }
  if (!same) BuildClipBlend(single, clips, count);
  // A failed build is remembered with its clips, so it is not tried again each frame for the same
  // set.
  if (!s.usable) return false;
  const size_t n = s.bindings.size();
  std::fill(s.value.begin(), s.value.end(), 0.0f);
  std::fill(s.weight.begin(), s.weight.end(), 0.0f);
  for (size_t i = 0; i < count; ++i) {
    const AnimationClip& clip = **clips[i];
    const float t = AnimationClipPlayable::ClipTime(clip, playables[i].GetTime());
    const float w = weights[i];
    const auto& bindings = clip.bindings();
    const uint32_t* slot = s.slot_of[i].data();
    for (size_t j = 0; j < bindings.size(); ++j) {
      // As the general path adds them up: port by port, each value times its weight.
      s.value[slot[j]] += bindings[j].curve.Evaluate(t) * w;
      s.weight[slot[j]] += w;
    }
  }
  for (size_t k = 0; k < n; ++k) {
    // Turns the sum into an average over the clips that have this key: 10 at weight 0.3 and 20 at
    // 0.1 sum to 5, and 5 / 0.4 is 12.5. A single clip at weight 1 is left exactly as sampled.
    if (!single && s.weight[k] > 0) s.value[k] /= s.weight[k];
    const float w = std::min(1.0f, s.weight[k] * ow);
    if (w <= 0) return false;  // a key the general path would leave out: its order differs
    s.blend[k] = w;
  }
  GameObject* root = gameObject();
  // Slot k's default: the one kept, else the value now (kept from here on); false when the
  // property cannot be read.
  const auto known = [&](size_t k) {
    if (s.has_default[k]) return true;
    const std::string& key = s.bindings[k]->key;
    // The defaults are shared with the general path, so switching between the two paths does not
    // change what a partial weight starts from.
    if (auto d = defaults_.find(key); d != defaults_.end()) {
      s.defaults[k] = d->second;
    } else if (float cur = 0; AnimationClip::ReadValue(root, key, cur)) {
      defaults_.emplace(key, cur);
      s.defaults[k] = cur;
    } else {
      return false;
    }
    s.has_default[k] = 1;
    return true;
  };
  for (size_t k = 0; k < n; ++k) {
    if (s.blend[k] >= 1) continue;
    // A partial weight starts from the key's default.
    const float base = known(k) ? s.defaults[k] : s.value[k];
    // Carrying on with 12.5 at weight 0.4: from a default of 2.5 the result is 2.5 + 10 * 0.4 =
    // 6.5. If the property cannot be read, base equals the value and the weight has no effect.
    s.value[k] = base + (s.value[k] - base) * s.blend[k];
  }
  if (!s.defaults_known) {  // a key written once keeps the value it had before
    bool all = true;
    // known(k) must stand before all, or the short circuit would stop recording defaults after the
    // first unreadable key. The loop has to run before ApplyBindings, which overwrites the values
    // being recorded. While a key stays unreadable, it is repeated on the next call.
    for (size_t k = 0; k < n; ++k) all = known(k) && all;
    s.defaults_known = all;
  }
  AnimationClip::ApplyBindings(root, s.bindings.data(), s.value.data(), n);
  return true;
}

// Works out the slot layout for one set of clips. The clips and versions are stored first and
// usable is set last, so an early return leaves a layout that is recognised next time but not
// used.
void Animator::BuildClipBlend(bool single, const std::shared_ptr<AnimationClip>* const* clips, size_t count) {
  ClipBlend& s = blend_;
  s.single = single;
  s.usable = false;
  s.defaults_known = false;
  s.clips.assign(count, {});
  s.versions.assign(count, 0);
  s.slot_of.assign(count, {});
  s.bindings.clear();
  for (size_t i = 0; i < count; ++i) {
    s.clips[i] = *clips[i];
    s.versions[i] = (*clips[i])->bindingsVersion();
  }
  // The general path's maps, built the same way: each clip's pose from its bindings, their sum
  // and the output's pose from that (or the one clip's pose as it is), then the values from the
  // pose; the values map's order is the order they apply in.
  for (size_t i = 0; i < count; ++i)
    for (const auto& b : (*clips[i])->bindings())
      if (b.path.find('|') != std::string::npos) return;  // its key would not split back into it
  Pose pose;
  if (single) {
    for (const auto& b : (*clips[0])->bindings()) pose[b.key] = {};
    // A smaller map means two bindings of the clip share a key; such a clip is left to the general
    // path.
    if (pose.size() != (*clips[0])->bindings().size()) return;
  } else {
    Pose acc;
    for (size_t i = 0; i < count; ++i) {
      Pose sub;
      for (const auto& b : (*clips[i])->bindings()) sub[b.key] = {};
      if (sub.size() != (*clips[i])->bindings().size()) return;
      for (const auto& [k, v] : sub) acc[k];
    }
    for (const auto& [k, v] : acc) pose[k] = v;
  }
  AnimationClip::Values values;
  for (const auto& [k, v] : pose) values[k] = 0;
  std::unordered_map<std::string, uint32_t> slot;
  // Slots are numbered in the iteration order of values, so writing slots 0 to n - 1 follows that
  // map's order. The size is read before the insertion, so the first key gets 0.
  for (const auto& [k, v] : values) slot.emplace(k, static_cast<uint32_t>(slot.size()));
  s.bindings.assign(slot.size(), nullptr);
  for (size_t i = 0; i < count; ++i)
    for (const auto& b : (*clips[i])->bindings()) {
      const uint32_t k = slot.at(b.key);
      s.slot_of[i].push_back(k);
      // The first clip that has the key supplies the binding used for writing. These pointers lead
      // into the clips' own binding lists, which is why a changed version forces a rebuild.
      if (!s.bindings[k]) s.bindings[k] = &b;
    }
  const size_t n = s.bindings.size();
  s.value.assign(n, 0);
  s.weight.assign(n, 0);
  s.blend.assign(n, 0);
  s.defaults.assign(n, 0);
  s.has_default.assign(n, 0);
  s.usable = true;
}

void Animator::ApplyPlayablePose() {
  if (ApplyClipPose()) return;
  std::vector<PlayableOutput> outs;
  for (const auto& o : outputs_)
    if (o.IsValid() && o.GetSourcePlayable().IsValid()) outs.push_back(o);
  if (outs.empty()) return;
  // Sorted by creation so that a later output blends over an earlier one, regardless of the order
  // in outputs_.
  std::sort(outs.begin(), outs.end(),
            [](const PlayableOutput& a, const PlayableOutput& b) { return a.creationStamp() < b.creationStamp(); });
  AnimationClip::Values values;
  for (const auto& o : outs) {
    Pose pose;
    SamplePose(o.GetSourcePlayable(), pose);
    const float ow = o.GetWeight();
    for (const auto& [k, v] : pose) {
      const float w = std::min(1.0f, v.weight * ow);
      if (w <= 0) continue;
      if (w >= 1) {
        values[k] = v.value;
        continue;
      }
      // The base is the value from earlier outputs, else the recorded default, else the property's
      // present value, else v itself. With default 1, a value of 5 at 0.5 gives 3, and a second
      // output with 9 at 0.25 then gives 4.5.
      float base = v.value;
      if (auto it = values.find(k); it != values.end()) {
        base = it->second;
      } else if (auto d = defaults_.find(k); d != defaults_.end()) {
        base = d->second;
      } else if (float cur = 0; AnimationClip::ReadValue(gameObject(), k, cur)) {
        defaults_.emplace(k, cur);
        base = cur;
      }
      values[k] = base + (v.value - base) * w;
    }
    for (const auto& [k, v] : pose)  // a key written once keeps the value it had before
      if (!defaults_.count(k))
        if (float cur = 0; AnimationClip::ReadValue(gameObject(), k, cur)) defaults_.emplace(k, cur);
  }
  // Everything is gathered first and written once, so the readings above see the object before
  // this frame's pose.
  if (!values.empty()) AnimationClip::Apply(gameObject(), values);
}

}  // namespace engine
