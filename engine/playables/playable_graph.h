#pragma once
// Playable graphs: trees of playables (nodes with time, speed, play state and weighted inputs)
// that outputs pull from once per evaluation. Script playables carry a `PlayableBehaviour` whose
// hooks the graph calls; the animation share adds clip and mixer playables and outputs bound to
// an animator, the timeline share builds one graph per played timeline.
//
// Handles (`PlayableGraph`, `Playable`, `PlayableOutput`) are small values that read invalid once
// what they name is destroyed, like `engine::Ref`. A graph destroyed from inside one of its own
// hooks ends the pass in progress: nothing freed is touched, and its memory goes once the
// outermost call into the graph has returned.
//
// One evaluation (`Evaluate(dt)`), outputs in creation order:
//   1. prepare: from each output's source down to its inputs, every playing playable advances
//      its time by dt x its effective speed (unless a time was set on it since the last
//      evaluation: that time replaces the advance) and then gets `PrepareFrame`;
//   2. process: from the inputs up, `ProcessFrame` with the output's user object;
//   3. every output with a sink (an animation output) is told the graph was evaluated.
// Paused playables neither advance nor run hooks, and neither do the inputs beneath them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;
class Playable;
class PlayableGraph;
class PlayableOutput;

enum class PlayState : int32_t { Paused = 0, Playing = 1 };
enum class FrameEvaluationType : int32_t { Evaluate = 0, Playback = 1 };
// How a graph's time moves: with the scaled frame time, the unscaled one, or only by hand.
enum class DirectorUpdateMode : int32_t { GameTime = 0, UnscaledGameTime = 1, Manual = 2 };

// What a hook learns about the frame.
struct FrameData {
  double deltaTime = 0;       // the graph's advance this evaluation (0 on a jump)
  float weight = 1;           // the playable's own input weight
  float effectiveWeight = 1;  // weights multiplied from the output down
  double effectiveSpeed = 1;  // speeds multiplied from the output down, the playable's own included
  FrameEvaluationType evaluationType = FrameEvaluationType::Evaluate;
  bool seekOccurred = false;  // the time was set rather than advanced
  bool timeLooped = false;    // a looping owner wrapped its time in this evaluation
  bool timeHeld = false;      // the owner holds its time at the end
  int64_t frameId = 0;        // counts the graph's evaluations
};

// Resolves exposed references by name (a director's reference table).
class IExposedPropertyTable {
 public:
  virtual ~IExposedPropertyTable() = default;
  virtual Object* GetReferenceValue(const std::string& name) const = 0;
};

// The code a script playable runs. Every hook is optional.
class PlayableBehaviour {
 public:
  virtual ~PlayableBehaviour() = default;
  virtual void OnGraphStart(Playable playable);
  virtual void OnGraphStop(Playable playable);
  virtual void OnPlayableCreate(Playable playable);
  virtual void OnPlayableDestroy(Playable playable);
  virtual void OnBehaviourPlay(Playable playable, const FrameData& info);
  virtual void OnBehaviourPause(Playable playable, const FrameData& info);
  virtual void PrepareFrame(Playable playable, const FrameData& info);
  virtual void ProcessFrame(Playable playable, const FrameData& info, Object* playerData);
};

// Kind-specific state of a non-script playable (clip, mixer, ...).
class PlayableData {
 public:
  virtual ~PlayableData() = default;
};

namespace detail {
struct GraphImpl;
}
struct PlayableClock;
struct PlayableSwitch;

class PlayableGraph {
 public:
  PlayableGraph() = default;
  static PlayableGraph Create(std::string name = {});

  bool IsValid() const;
  // Destroys every playable (playable-destroy hooks first) and output. Stopping is the owner's
  // job: destroying does not run graph-stop.
  void Destroy();
  const std::string& GetName() const;

  void Play();  // graph-start for every behaviour, then behaviour-play where the graph drives it
  void Stop();  // behaviour-pause where the graph drives it, then graph-stop for every behaviour
  bool IsPlaying() const;
  // Hints that change nothing: start bringing what the next evaluation reads into the cache,
  // first the graph's own lists, then (once those are in) the playables they name. An owner
  // advancing many graphs calls them for the ones after the one it evaluates.
  void Prefetch() const;
  // True when that fetched every playable the walk reaches (no group had several live inputs,
  // which it leaves to the inputs' own hints).
  bool PrefetchPlayables() const;
  // For a graph whose owner's steady frames run over lanes (a row of tracks with one live clip
  // each, see EvaluateWithClocks): fetches what beside them the walk reads; the lanes and what
  // they point at are fetched by the walk of the graphs before it. False (and nothing fetched)
  // without lanes: the two hints above then do.
  bool PrefetchLanes() const;
  // The step before those: the graph's own record (reads nothing of it).
  void PrefetchRecord() const;
  // Hints for starting or pausing `p`, an input of `parent`, with SwitchPlayable (an owner about
  // to do so issues the first, then the second once what the first fetched is in): what that
  // reads of them, then what those name (its behaviour, its parents' list, the parent's inputs).
  // Change nothing; the first reads nothing of the playables.
  void PrefetchSwitch(Playable p, Playable parent) const;
  void PrefetchSwitchLinks(Playable p, Playable parent) const;
  // Beside PrefetchPlayables: the playables of an owner's block of clocks (SetClockTimes).
  void PrefetchClocks(const PlayableClock* clocks, size_t n) const;
  // One evaluation that advances playing playables by `dt` seconds.
  void Evaluate(float dt = 0);
  void EvaluateDouble(double dt);
  // An evaluation whose frames carry `how`'s evaluation type and seek / loop / hold flags.
  void EvaluateWith(double dt, const FrameData& how);
  // Sets the local times of `n` playables of this graph, as `Playable::SetTime` does each, with
  // one look-up of the graph (an owner setting its active clips' times before an evaluation).
  void SetTimes(const Playable* playables, const double* times, size_t n);
  // The same with the times worked out from the owner's time `t`, one pass over the owner's own
  // block (the clocks that are not linear are left to the owner).
  void SetClockTimes(const PlayableClock* clocks, size_t n, double t);
  // SetClockTimes, then EvaluateWith: where nothing can read a time before the walk reaches its
  // playable, the walk sets the clocks' times on its way. `version` changes whenever the owner
  // edits its block.
  void EvaluateWithClocks(double dt, const FrameData& how, const PlayableClock* clocks, size_t n, double t, uint64_t version);
  // Room for this many playables and inputs in all (a hint: an owner that knows what it builds).
  void Reserve(size_t playables, size_t inputs);

  DirectorUpdateMode GetTimeUpdateMode() const;
  void SetTimeUpdateMode(DirectorUpdateMode m);
  // A graph with an owner (a director, an animator) is advanced by it; the others are advanced
  // once per frame in the Update phase by their time update mode while playing.
  void SetOwned(bool owned);

  int32_t GetOutputCount() const;
  PlayableOutput GetOutput(int32_t i) const;
  // Playables without an output (parent), in creation order.
  int32_t GetRootPlayableCount() const;
  Playable GetRootPlayable(int32_t i) const;
  int32_t GetPlayableCount() const;

  IExposedPropertyTable* GetResolver() const;
  void SetResolver(IExposedPropertyTable* resolver);

  // Observes every hook call (name, playable, frame) — the director's trace.
  using HookObserver = std::function<void(const char* hook, Playable, const FrameData*)>;
  void SetHookObserver(HookObserver fn);
  // Calls a hook of a playable's behaviour as the graph would (observer included). False when
  // the playable has no behaviour or the graph is gone afterwards.
  enum class Hook { GraphStart, GraphStop, PlayableCreate, PlayableDestroy, BehaviourPlay, BehaviourPause };
  bool Invoke(Hook hook, Playable p, const FrameData& info = {});

  // Starts or pauses a playable of this graph in one call, as an owner switching a clip on or
  // off would step by step: `SetTime` (where `s.setTime`), `SetInputWeight` on its parent's port
  // (where `s.setWeight`), `Play` or `Pause`, then `Invoke` of its behaviour-play or
  // behaviour-pause hook with `info`. The same effects in the same order; false as `Invoke` is.
  bool SwitchPlayable(const PlayableSwitch& s, bool play, const FrameData& info);

  // Keeps the graph's memory while code walks its playables and calls their hooks: a graph
  // destroyed meanwhile reads invalid at once but is freed when the last hold ends.
  class Hold {
   public:
    explicit Hold(PlayableGraph g);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    detail::GraphImpl* impl_;
  };

  bool operator==(const PlayableGraph& o) const { return slot_ == o.slot_ && gen_ == o.gen_; }
  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return gen_; }

 private:
  friend class Playable;
  friend class PlayableOutput;
  friend struct detail::GraphImpl;
  PlayableGraph(uint32_t s, uint32_t g) : slot_(s), gen_(g) {}
  detail::GraphImpl* impl() const;
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

class Playable {
 public:
  Playable() = default;
  static Playable Null() { return {}; }
  // A playable with no behaviour (a plain junction of inputs).
  static Playable Create(PlayableGraph graph, int32_t inputCount = 0);

  bool IsValid() const;
  bool IsNull() const { return !IsValid(); }
  PlayableGraph GetGraph() const;
  void Destroy();

  int32_t GetInputCount() const;
  void SetInputCount(int32_t n);
  Playable GetInput(int32_t port) const;
  float GetInputWeight(int32_t port) const;
  void SetInputWeight(int32_t port, float weight);
  void SetInputWeight(Playable input, float weight);
  // Connects `source` to the next free port (a new one when none is free); returns the port.
  int32_t AddInput(Playable source, float weight = 0);
  bool ConnectInput(int32_t port, Playable source, float weight = 0);
  void DisconnectInput(int32_t port);
  int32_t GetOutputCount() const;
  Playable GetOutput(int32_t index) const;

  double GetTime() const;
  // Sets the local time; it replaces the next evaluation's advance of this playable.
  void SetTime(double t);
  double GetPreviousTime() const;
  // A hint: starts bringing what reading its time, speed or state reads into the cache. Changes
  // nothing and reads nothing of the playable itself.
  void Prefetch() const;
  double GetSpeed() const;
  void SetSpeed(double s);
  double GetDuration() const;
  void SetDuration(double d);
  PlayState GetPlayState() const;
  void Play();
  void Pause();
  bool IsDone() const;
  void SetDone(bool done);
  // True while the graph plays this playable's behaviour transitions itself (default). An owner
  // that starts and pauses behaviours by its own rules (the director, for clips) clears it.
  void SetGraphDrivesPlayState(bool v);

  PlayableBehaviour* GetBehaviour() const;
  template <class T>
  T* GetBehaviour() const {
    return dynamic_cast<T*>(GetBehaviour());
  }
  PlayableData* GetData() const;
  template <class T>
  T* GetData() const {
    return dynamic_cast<T*>(GetData());
  }

  bool operator==(const Playable& o) const {
    return graph_slot_ == o.graph_slot_ && graph_gen_ == o.graph_gen_ && index_ == o.index_ && gen_ == o.gen_;
  }
  uint32_t index() const { return index_; }

  // Internal: creation with a behaviour or payload. `frameHooks` says which of the behaviour's
  // per-frame and play-state hooks do something (kPrepareFrameHook, kProcessFrameHook,
  // kPlayHook, kPauseHook): the graph does not call the ones a behaviour inherits unchanged,
  // which do nothing (a hook observer still sees every call).
  static constexpr uint8_t kPrepareFrameHook = 1, kProcessFrameHook = 2, kPlayHook = 4, kPauseHook = 8;
  static Playable CreateNode(PlayableGraph graph, std::unique_ptr<PlayableBehaviour> behaviour,
                             std::unique_ptr<PlayableData> data, int32_t inputCount,
                             uint8_t frameHooks = kPrepareFrameHook | kProcessFrameHook | kPlayHook | kPauseHook);
  // The hooks of those a behaviour of exactly type T declares itself or through a base.
  template <class T>
  static constexpr uint8_t FrameHooksOf() {
    using Prepare = void (PlayableBehaviour::*)(Playable, const FrameData&);
    using Process = void (PlayableBehaviour::*)(Playable, const FrameData&, Object*);
    using State = void (PlayableBehaviour::*)(Playable, const FrameData&);
    return (std::is_same_v<decltype(&T::PrepareFrame), Prepare> ? 0 : kPrepareFrameHook) |
           (std::is_same_v<decltype(&T::ProcessFrame), Process> ? 0 : kProcessFrameHook) |
           (std::is_same_v<decltype(&T::OnBehaviourPlay), State> ? 0 : kPlayHook) |
           (std::is_same_v<decltype(&T::OnBehaviourPause), State> ? 0 : kPauseHook);
  }

 private:
  friend class PlayableGraph;
  friend class PlayableOutput;
  friend struct detail::GraphImpl;
  Playable(uint32_t gs, uint32_t gg, uint32_t i, uint32_t g) : graph_slot_(gs), graph_gen_(gg), index_(i), gen_(g) {}
  detail::GraphImpl* impl() const;
  uint32_t graph_slot_ = 0;
  uint32_t graph_gen_ = 0;
  uint32_t index_ = 0;
  uint32_t gen_ = 0;
};

// A playable whose local time its owner moves with its own time t: `offset` + max(0, t - start)
// x `scale` where `linear`; otherwise the owner works it out some other way.
struct PlayableClock {
  Playable playable;
  double start = 0, offset = 0, scale = 1;
  bool linear = true;
};

// An owner's block of clocks as it stands after a switch (see PlayableSwitch::block).
struct PlayableClockBlock {
  const PlayableClock* clocks = nullptr;
  size_t n = 0;
  uint64_t version = 0;
};

// What `PlayableGraph::SwitchPlayable` sets on the way.
struct PlayableSwitch {
  Playable playable;
  double time = 0;
  bool setTime = true;
  Playable parent;  // whose input `port` holds the playable
  int32_t port = 0;
  float weight = 0;
  bool setWeight = false;
  // Optional, for an owner whose frames go through EvaluateWithClocks: its block as it will be
  // handed to the next evaluation, which differs from the last evaluation's only by the switches
  // carrying it (the playable taken in with `clock`, its clock in the block, or left out on a
  // pause). Where the graph runs over lanes, the switch then writes the playable's lane itself
  // instead of the next evaluation working out every lane again.
  const PlayableClockBlock* block = nullptr;
  const PlayableClock* clock = nullptr;
};

// A playable owning a behaviour of type T.
template <class T>
class ScriptPlayable : public Playable {
 public:
  ScriptPlayable() = default;
  explicit ScriptPlayable(Playable p) : Playable(p) {}
  static ScriptPlayable Create(PlayableGraph graph, int32_t inputCount = 0) {
    return ScriptPlayable(CreateNode(graph, std::make_unique<T>(), nullptr, inputCount, FrameHooksOf<T>()));
  }
  // Starts the behaviour as a copy of `tmpl`.
  static ScriptPlayable Create(PlayableGraph graph, const T& tmpl, int32_t inputCount = 0) {
    return ScriptPlayable(CreateNode(graph, std::make_unique<T>(tmpl), nullptr, inputCount, FrameHooksOf<T>()));
  }
  // The behaviour may be of a type derived from T: its hooks are all called.
  static ScriptPlayable Create(PlayableGraph graph, std::unique_ptr<T> behaviour, int32_t inputCount = 0) {
    return ScriptPlayable(CreateNode(graph, std::move(behaviour), nullptr, inputCount));
  }
  T* GetBehaviour() const { return Playable::GetBehaviour<T>(); }
};

// Told after every evaluation of its output's graph, and when the output goes.
class PlayableOutputSink {
 public:
  virtual ~PlayableOutputSink() = default;
  virtual void OnGraphEvaluated(PlayableOutput output) = 0;
  virtual void OnOutputDestroyed(PlayableOutput output);
};

class PlayableOutput {
 public:
  PlayableOutput() = default;
  static PlayableOutput Null() { return {}; }
  bool IsValid() const;
  bool IsOutputNull() const { return !IsValid(); }
  PlayableGraph GetGraph() const;
  const std::string& GetName() const;
  Playable GetSourcePlayable() const;
  void SetSourcePlayable(Playable source);
  float GetWeight() const;
  void SetWeight(float w);
  // The object process-frame hooks receive (a track's binding).
  Object* GetUserData() const;
  void SetUserData(Object* obj);
  PlayableOutputSink* GetSink() const;
  // Creation order over every graph of the run (outputs of one animator apply in this order).
  uint64_t creationStamp() const;

  bool operator==(const PlayableOutput& o) const {
    return graph_slot_ == o.graph_slot_ && graph_gen_ == o.graph_gen_ && index_ == o.index_;
  }

  static PlayableOutput Create(PlayableGraph graph, std::string name, std::unique_ptr<PlayableOutputSink> sink);

 private:
  friend class PlayableGraph;
  friend struct detail::GraphImpl;
  PlayableOutput(uint32_t gs, uint32_t gg, uint32_t i) : graph_slot_(gs), graph_gen_(gg), index_(i) {}
  detail::GraphImpl* impl() const;
  uint32_t graph_slot_ = 0;
  uint32_t graph_gen_ = 0;
  uint32_t index_ = 0;
};

// An output that only hands its user object to the process-frame hooks.
struct ScriptPlayableOutput {
  static PlayableOutput Create(PlayableGraph graph, std::string name) {
    return PlayableOutput::Create(graph, std::move(name), nullptr);
  }
};

}  // namespace engine
