#include "engine/playables/playable_graph.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/run_reset_value.h"

namespace engine {

void PlayableBehaviour::OnGraphStart(Playable) {}
void PlayableBehaviour::OnGraphStop(Playable) {}
void PlayableBehaviour::OnPlayableCreate(Playable) {}
void PlayableBehaviour::OnPlayableDestroy(Playable) {}
void PlayableBehaviour::OnBehaviourPlay(Playable, const FrameData&) {}
void PlayableBehaviour::OnBehaviourPause(Playable, const FrameData&) {}
void PlayableBehaviour::PrepareFrame(Playable, const FrameData&) {}
void PlayableBehaviour::ProcessFrame(Playable, const FrameData&, Object*) {}

void PlayableOutputSink::OnOutputDestroyed(PlayableOutput) {}

namespace detail {

constexpr uint32_t kNone = UINT32_MAX;

// What a walk over the graph checks of every playable, kept apart from the rest so that the
// walk reads little memory.
struct NodeHot {
  uint32_t gen = 1;
  uint8_t alive = 0;
  uint8_t paused = 0;
  uint8_t graph_drives = 1;  // the graph runs its behaviour-play and -pause hooks itself
  uint8_t grouped = 0;       // the compiled walk takes it within its parent's step (a group's leaf)
};

// What an evaluation reads of a playable it visits: one cache line. The inputs lie in the
// graph's input pool (`GraphImpl::pool`), one block per playable, so that the inputs of a whole
// graph sit together instead of in a heap block per playable.
struct alignas(64) Node {
  uint32_t prepared = UINT32_MAX;
  uint32_t processed = UINT32_MAX;
  double time = 0;
  double prev = 0;
  double speed = 1;
  PlayableBehaviour* behaviour_raw = nullptr;  // NodeCold::behaviour.get()
  uint32_t in_first = 0;                       // the block in the pool
  uint32_t in_count = 0;
  double duration = std::numeric_limits<double>::infinity();
  uint8_t time_set = 0;  // a time set since the last evaluation replaces its advance
  uint8_t finite_duration = 0;
  uint8_t done = 0;
  uint8_t frame_hooks = 0;  // Playable::kPrepareFrameHook / kProcessFrameHook the walk calls (0 without a behaviour)
  // NodeHot::gen, repeated for the batch time setter: a handle's generation is only ever the
  // current one while its playable lives (destroying moves it on), so a match means alive.
  uint32_t gen = 0;
  struct Input {
    uint32_t node = kNone;
    uint32_t gen = 0;
    float weight = 0;
  };
};
static_assert(sizeof(Node) == 64);

// The rest of a playable.
struct NodeCold {
  uint32_t in_cap = 0;  // the size of the playable's block in the pool
  std::vector<uint32_t> parents;
  std::unique_ptr<PlayableBehaviour> behaviour;
  std::unique_ptr<PlayableData> data;
};

struct Output {
  bool alive = true;
  uint32_t source = kNone;
  uint32_t source_gen = 0;
  std::unique_ptr<PlayableOutputSink> sink;
};

// What no evaluation reads of an output.
struct OutputCold {
  uint64_t stamp = 0;
  std::string name;
};

struct GraphImpl;

// One track of an owner's steady frame, flattened: the group (a track's mixer) the walk steps,
// its single live input and that input's clock, and what the process step reads. A frame of
// such a graph reads its lanes and the playables they point at, nothing of the compiled lists.
struct alignas(64) Lane {
  Node* group = nullptr;
  Node* leaf = nullptr;               // the group's single live input (null: none)
  PlayableBehaviour* hook = nullptr;  // the leaf's behaviour where its process hook runs
  double start = 0, offset = 0, scale = 1;
  // Copies, as they were at GraphImpl::lane_weights: the leaf's input weight and the output's.
  float weight = 0, out_weight = 0;
  uint16_t out = 0;      // the output whose source the group is
  uint16_t proc = 0;     // its Enter step in the live process list (kNoProc: none)
  uint16_t pass_of = 0;  // GraphImpl::plan_pass_of of the output
  uint8_t port = 0;      // the leaf's port
  uint8_t linear = 0;    // the clock is linear: the walk sets the time
};
constexpr uint16_t kNoProc = UINT16_MAX;
static_assert(sizeof(Lane) == 64);

// How far ahead in the block a lane walk fetches what the lanes point at.
constexpr size_t kLanesAhead = 32;

// Every graph's lanes in one block, a slice per graph slot (a graph made in a slot takes over
// its slice), so that owners advanced one after another in slot order walk it as one table.
// The slices lie apart from the graph slots, which every handle call reads.
std::vector<Lane> g_lanes;
inline std::vector<Lane>& LaneArena() { return g_lanes; }
struct LaneSlice {
  uint32_t first = 0, cap = 0;
};
std::vector<LaneSlice> g_lane_slices;  // by graph slot

struct GraphSlot {
  std::unique_ptr<GraphImpl> impl;
  uint32_t gen = 1;
  bool owned = false;  // GraphImpl::owned, beside the handle: the free graphs' pass reads no owned graph
};

std::vector<GraphSlot> g_graphs;  // slot 0 stays empty: the null handle
inline std::vector<GraphSlot>& Graphs() { return g_graphs; }
std::vector<uint32_t>& FreeGraphSlots() {
  // Never destroyed: graphs freed by an engine torn down from an exit handler still hand their
  // slot back, after statics first made during the run are gone.
  static auto& f = *new std::vector<uint32_t>;
  return f;
}
uint64_t& OutputStamp() {
  static uint64_t s = 0;
  return s;
}

struct GraphImpl {
  uint32_t slot = 0;
  uint32_t gen = 0;
  // What an evaluation reads of the record, side by side (a few lines rather than one each);
  // the compiled walk's and the clocks' members among them are explained with the rest of
  // those further down.
  bool playing = false;
  bool destroying = false;
  bool destroyed = false;
  bool owned = false;
  int depth = 0;
  uint32_t frame = 0;  // counts evaluations (compared for equality only)
  uint32_t pass = 0;
  FrameData flags;  // evaluation type and seek / loop / hold of the evaluation in progress
  std::vector<std::unique_ptr<PlayableBehaviour>> graveyard;
  std::vector<std::unique_ptr<PlayableData>> graveyard_data;
  uint32_t shape = 1;
  uint32_t pauses = 0;
  uint32_t plan_shape = 0, plan_pauses = 0;
  bool plan_shared = false;      // some playable is reached twice
  bool plan_running = false;     // a nested evaluation walks generally: the lists are in use
  bool plan_sinks = false;       // an output with a sink is alive
  bool plan_prep_hooks = false;  // some playable the prepare lists reach has a prepare hook
  size_t live_prep_n = 0, live_proc_n = 0;
  uint32_t live_pauses = 0;
  bool live_ok = false;
  std::vector<uint32_t> plan_pass_of;
  uint32_t plan_passes = 0;
  const PlayableClock* clocks = nullptr;
  double clocks_t = 0;
  struct ClockOrder {
    uint32_t shape = 0, pauses = 0;
    uint64_t version = 0;
    const PlayableClock* block = nullptr;
    size_t n = 0;
    bool ok = false;
    bool lanes = false;  // the steady walk runs over the graph's lanes (BuildLanes)
  } clock_order;
  uint32_t lane_first = 0, lane_n = 0, lane_procs = 0;  // its slice of the lanes' block, and what it holds
  // Counts the edits of input and output weights: the lanes hold copies, taken again when it
  // moved on.
  uint32_t weights = 0, lane_weights = 0;
  // The playables whose input weights were edited since, where a few: only their lanes take
  // their copies again (past kEditsKept, or after an output weight: every lane does).
  static constexpr uint32_t kEditsKept = 4;
  uint32_t weight_edits[kEditsKept] = {};
  uint32_t weight_edit_n = 0;
  bool users_set = false;  // some output was given an object
  std::vector<Node> nodes;
  std::vector<Node::Input> pool;      // every playable's inputs, a block each
  std::vector<float> output_weights;  // beside `outputs`: what the walk reads of them
  std::vector<Ref<Object>> output_users;
  PlayableGraph::HookObserver observer;
  // The rest.
  std::string name;
  std::vector<NodeHot> hot;
  std::vector<NodeCold> cold;
  // Per playable, the ports that may hold a live, playing input (every such port has its bit;
  // up to 64 ports): the general walk looks at these only, instead of every input of a mixer.
  std::vector<uint64_t> live_masks;
  std::vector<uint32_t> free_nodes;
  std::vector<Output> outputs;
  std::vector<OutputCold> outputs_cold;
  DirectorUpdateMode mode = DirectorUpdateMode::GameTime;
  IExposedPropertyTable* resolver = nullptr;

  // The walk compiled for the graph's current shape: which playables an evaluation visits and in
  // what order depend only on what is alive, paused and connected where, so the walk is worked
  // out once per shape and then run as two flat lists. Every change of the shape bumps `shape`;
  // a hook that changes it (or evaluates the graph again) hands the rest of the pass over to the
  // general walk, which carries on from the same point as if it had walked all along.
  //
  // Pausing and playing a playable changes what is walked too (`pauses`), but then the lists are
  // only filtered again: a paused playable is left out with what lies beneath it, as the general
  // walk passes over it. Only where one playable can be reached twice (several parents or
  // outputs) do the lists follow the play states and get worked out again when one changes.
  // Prepare: playables in walk order. `up` is the step of the playable above (kNone: the source
  // of output `out`), `edge` the input slot in the pool joining them, `port` its port there,
  // `skip` the step after everything beneath it.
  //
  // A playable whose inputs are all leaves (a track's mixer of clips, mostly) is a group: its
  // step walks them itself, by the live ports of its mask, so they have no steps of their own and
  // pausing or playing one of them leaves the lists as they are.
  struct PrepStep {
    uint32_t node, up, edge, port, out, skip;
    bool group = false;
  };
  // A step of the live prepare list: the weight it is reached by (an input's or an output's),
  // its playable and the live step above it; `live_src` holds where it stands in `plan_prep`.
  struct LivePrep {
    const float* weight;
    uint32_t node, up;
    uint32_t first;  // a group's inputs in the pool
    bool group;
    // A group's copy of its mask, kept in step with its leaves' play states, and where exactly
    // one port is live, that input: the hook-free walk then reads neither the masks nor the pool.
    uint32_t leaf = kNone, leaf_gen = 0;
    uint64_t mask = 0;
    // That input's behaviour where the process walk calls it: the hint for the next evaluation
    // fetches it from here, without first waiting for the input's own line.
    const PlayableBehaviour* leaf_hook = nullptr;
  };
  struct PrepValues {
    double below;  // the effective speed its inputs advance by
    float ew;
  };
  // Process: `Enter` fixes a playable's weight and speed before its inputs, `Self` runs it after
  // them (`up` is then its own Enter), `Leaf` is an input without inputs, run in place. What
  // has no process hook at all beneath it is left out (unless some playable is reached twice).
  enum class ProcKind : uint8_t { Enter, Self, Leaf };
  struct ProcStep {
    uint32_t node, up, edge, port, out, skip;
    ProcKind kind;
    uint64_t hooks = 0;  // a group's Enter: the ports whose leaves have a process hook
  };
  struct LiveProc {
    const float* weight;
    PlayableBehaviour* hook;  // the behaviour where its process hook runs here, else null
    uint32_t node, up, src;   // `src`: where it stands in `plan_proc`
    uint32_t out;
    ProcKind kind;
    uint64_t hooks;  // as ProcStep::hooks
  };
  struct ProcValues {
    double speed;  // the playable's effective speed
    float w, ew;
  };
  std::vector<PrepStep> plan_prep;
  std::vector<ProcStep> plan_proc;
  std::vector<uint32_t> plan_mark;
  // The general walk begins a process pass (a new `pass`) for every live output with a live
  // source, paused or not; the compiled walk lists fewer outputs, so it numbers its passes by
  // this: per output, how many passes the general walk has begun up to and including it.
  // What an evaluation runs: the lists less what is paused (and lies beneath it), filtered again
  // when a play state changes; `up` names steps of these lists.
  std::vector<LivePrep> live_prep;
  std::vector<uint32_t> live_src;
  std::vector<LiveProc> live_proc;
  std::vector<uint32_t> live_map;
  // Per playable, its step in `plan_prep` and its Enter or Leaf step in `plan_proc` (kNone: none),
  // and the scratch of an edit in place.
  std::vector<uint32_t> prep_step_of, proc_step_of;
  std::vector<LivePrep> edit_prep;
  std::vector<uint32_t> edit_src;
  std::vector<LiveProc> edit_proc;
  // Step s's values are at s + 1 (`up + 1` names the parent's); 0 holds weight and speed 1,
  // what an output's source is reached with.
  std::vector<PrepValues> prep_vals;
  std::vector<ProcValues> proc_vals;
  // An owner's block of clocks handed to the evaluation (EvaluateWithClocks). Where the block's
  // playables are exactly the groups' single live inputs in walk order (a director's active
  // clips, one per track), the hook-free prepare pass sets their times where it reaches them,
  // instead of a pass of its own writing them first; nothing can look at a time in between.
  // Whether they are is worked out again only when the lists, the play states or the block
  // change (`clocks`, `clock_order`, at the top). Where moreover the lists are a row of groups,
  // each an output's source, the graph's lanes (BuildLanes) hold that walk flat.

  struct Busy {
    explicit Busy(GraphImpl* g) : g(g) { ++g->depth; }
    ~Busy() {
      if (--g->depth == 0) g->Release();
    }
    GraphImpl* g;
  };

  PlayableGraph Handle() const { return PlayableGraph(slot, gen); }
  Playable HandleOf(uint32_t i) const { return Playable(slot, gen, i, hot[i].gen); }

  // Frees what hooks let go of, and the graph itself once destroyed (outermost call only).
  void Release() {
    graveyard.clear();
    graveyard_data.clear();
    if (!destroyed) return;
    auto& t = Graphs();
    FreeGraphSlots().push_back(slot);
    t[slot].impl.reset();  // deletes this: nothing may follow
  }

  bool NodeOk(uint32_t i, uint32_t g) const { return i < hot.size() && hot[i].alive && hot[i].gen == g; }

  void SetNodeTime(uint32_t i, double t) {
    Node& n = nodes[i];
    n.prev = n.time;
    n.time = t;
    nodes[i].time_set = 1;
    nodes[i].done = std::isfinite(n.duration) && t >= n.duration;
  }

  size_t InputCount(uint32_t i) const { return nodes[i].in_count; }
  // Valid until the next change of any input count.
  Node::Input& InputAt(uint32_t i, size_t k) { return pool[nodes[i].in_first + k]; }
  // Sets the number of ports; new ports are empty. A block that is too small moves to the end of
  // the pool (the old one is left unused: blocks grow geometrically, and a freed playable's block
  // goes to the next playable made in its place).
  void ResizeInputs(uint32_t i, size_t count) {
    Node& n = nodes[i];
    if (count > cold[i].in_cap) {
      const size_t cap = std::max<size_t>(count, std::max<size_t>(4, 2 * static_cast<size_t>(cold[i].in_cap)));
      const size_t first = pool.size();
      pool.resize(first + cap);
      for (size_t k = 0; k < n.in_count; ++k) pool[first + k] = pool[n.in_first + k];
      n.in_first = static_cast<uint32_t>(first);
      cold[i].in_cap = static_cast<uint32_t>(cap);
    }
    for (size_t k = n.in_count; k < count; ++k) pool[n.in_first + k] = Node::Input{};
    n.in_count = static_cast<uint32_t>(count);
    ++shape;
    RefreshMask(i);
  }

  // Every change that can make an input live and playing refreshes its parents' masks at once,
  // before any hook runs: a walk never skips a port it would have entered.
  void RefreshMask(uint32_t i) {
    Node& n = nodes[i];
    uint64_t m = 0;
    if (n.in_count <= 64)
      for (size_t k = 0; k < n.in_count; ++k) {
        const Node::Input& in = pool[n.in_first + k];
        if (NodeOk(in.node, in.gen) && !hot[in.node].paused) m |= uint64_t{1} << k;
      }
    live_masks[i] = m;
  }
  // After live playable i was paused or played: only the bits of the ports holding it change.
  void RefreshParents(uint32_t i) {
    const uint32_t g = hot[i].gen;
    const bool on = !hot[i].paused;
    for (uint32_t p : cold[i].parents) {
      const Node& n = nodes[p];
      if (n.in_count > 64) continue;  // no mask: every port is looked at
      uint64_t m = live_masks[p];
      const Node::Input* in = &pool[n.in_first];
      for (uint32_t k = 0; k < n.in_count; ++k)
        if (in[k].node == i && in[k].gen == g) m = on ? m | (uint64_t{1} << k) : m & ~(uint64_t{1} << k);
      live_masks[p] = m;
    }
  }
  // The first port from k on that may hold a live, playing input (past the end when none).
  size_t NextLive(uint32_t i, size_t k) const {
    const Node& n = nodes[i];
    if (n.in_count > 64 || k >= n.in_count) return k;
    const uint64_t m = live_masks[i] >> k;
    return m ? k + static_cast<size_t>(__builtin_ctzll(m)) : n.in_count;
  }

  template <class Fn>
  void Guard(Fn&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      Debug::LogException(e);
    }
  }

  void Observe(const char* hook, uint32_t i, const FrameData* info) {
    if (__builtin_expect(static_cast<bool>(observer), 0)) {
      auto obs = observer;
      Guard([&] { obs(hook, HandleOf(i), info); });
    }
  }

  // Calls one hook; false when the graph went away meanwhile.
  bool Call(PlayableGraph::Hook hook, uint32_t i, const FrameData& info) {
    if (!hot[i].alive || !nodes[i].behaviour_raw) return !destroyed;
    // A behaviour-play or -pause hook the behaviour inherits unchanged does nothing.
    const uint8_t bit = hook == PlayableGraph::Hook::BehaviourPlay    ? Playable::kPlayHook
                        : hook == PlayableGraph::Hook::BehaviourPause ? Playable::kPauseHook
                                                                      : 0;
    if (bit && !(nodes[i].frame_hooks & bit) && !observer) return !destroyed;
    static const char* kNames[] = {"GraphStart",      "GraphStop",     "PlayableCreate",
                                   "PlayableDestroy", "BehaviourPlay", "BehaviourPause"};
    Observe(kNames[static_cast<int>(hook)], i, &info);
    if (destroyed || !hot[i].alive) return !destroyed;
    PlayableBehaviour* b = nodes[i].behaviour_raw;
    const Playable p = HandleOf(i);
    Guard([&] {
      switch (hook) {
        case PlayableGraph::Hook::GraphStart: b->OnGraphStart(p); break;
        case PlayableGraph::Hook::GraphStop: b->OnGraphStop(p); break;
        case PlayableGraph::Hook::PlayableCreate: b->OnPlayableCreate(p); break;
        case PlayableGraph::Hook::PlayableDestroy: b->OnPlayableDestroy(p); break;
        case PlayableGraph::Hook::BehaviourPlay: b->OnBehaviourPlay(p, info); break;
        case PlayableGraph::Hook::BehaviourPause: b->OnBehaviourPause(p, info); break;
      }
    });
    return !destroyed;
  }

  FrameData Frame(double dt, float w, float ew, double speed) const {
    FrameData f = flags;
    f.deltaTime = dt;
    f.weight = w;
    f.effectiveWeight = ew;
    f.effectiveSpeed = speed;
    f.frameId = frame;
    return f;
  }

  // A playable's time in the prepare pass: advanced by `step`, unless a time was set on it since
  // the last evaluation (that time stands instead).
  static void StepTime(Node& n, double step) {
    if (n.time_set) {
      n.time_set = 0;
    } else {
      n.prev = n.time;
      n.time += step;
    }
    if (n.finite_duration && n.time >= n.duration) n.done = 1;
  }

  // A playable's own step of the prepare pass: 1 to go on to its inputs, 0 when there is
  // nothing more to do for it, -1 when the graph went away.
  __attribute__((always_inline)) int PrepareSelf(uint32_t i, float w, float ew, double parent_speed, double dt) {
    if (!hot[i].alive || hot[i].paused) return 0;
    Node& n = nodes[i];
    if (n.prepared == frame) return 0;
    n.prepared = frame;
    const double speed = parent_speed * n.speed;
    StepTime(n, dt * speed);
    if (n.behaviour_raw && ((nodes[i].frame_hooks & Playable::kPrepareFrameHook) || observer)) {
      const FrameData info = Frame(dt, w, ew, speed);
      Observe("PrepareFrame", i, &info);
      if (destroyed) return -1;
      if (hot[i].alive && (nodes[i].frame_hooks & Playable::kPrepareFrameHook)) {
        PlayableBehaviour* b = nodes[i].behaviour_raw;
        Guard([&] { b->PrepareFrame(HandleOf(i), info); });
        if (destroyed) return -1;
      }
    }
    return hot[i].alive ? 1 : 0;
  }

  // The inputs' part of the prepare pass from port k0 on, `speed` being the playable's effective
  // speed; an input without inputs of its own (a clip, mostly) is stepped here rather than
  // through a further call.
  bool PrepareInputsFrom(uint32_t i, float ew, double speed, double dt, size_t k0) {
    for (size_t k = NextLive(i, k0); k < nodes[i].in_count; k = NextLive(i, k + 1)) {
      const Node::Input in = pool[nodes[i].in_first + k];
      if (!NodeOk(in.node, in.gen) || hot[in.node].paused) continue;
      const float cew = ew * in.weight;
      const int r = PrepareSelf(in.node, in.weight, cew, speed, dt);
      if (r < 0) return false;
      if (r > 0 && nodes[in.node].in_count > 0 && !PrepareInputs(in.node, cew, speed, dt)) return false;
      if (!hot[i].alive) return true;
    }
    return true;
  }
  bool PrepareInputs(uint32_t i, float ew, double parent_speed, double dt) {
    return PrepareInputsFrom(i, ew, parent_speed * nodes[i].speed, dt, 0);
  }

  bool Prepare(uint32_t i, float w, float ew, double parent_speed, double dt) {
    const int r = PrepareSelf(i, w, ew, parent_speed, dt);
    if (r <= 0) return r == 0;
    return nodes[i].in_count == 0 || PrepareInputs(i, ew, parent_speed, dt);
  }

  // A playable's own step of the process pass, after its inputs'; false when the graph went away.
  __attribute__((always_inline)) bool ProcessSelf(uint32_t i, float w, float ew, double speed, double dt, Object* user) {
    if (nodes[i].behaviour_raw && ((nodes[i].frame_hooks & Playable::kProcessFrameHook) || observer)) {
      const FrameData info = Frame(dt, w, ew, speed);
      Observe("ProcessFrame", i, &info);
      if (destroyed) return false;
      if (hot[i].alive && (nodes[i].frame_hooks & Playable::kProcessFrameHook)) {
        PlayableBehaviour* b = nodes[i].behaviour_raw;
        Guard([&] { b->ProcessFrame(HandleOf(i), info, user); });
        if (destroyed) return false;
      }
    }
    return true;
  }

  // The inputs' part of the process pass from port k0 on (`speed`: the playable's effective
  // speed), then the playable itself. An input without inputs of its own (a clip, mostly) is
  // processed here rather than through a further call.
  bool ProcessFrom(uint32_t i, float w, float ew, double speed, double dt, Object* user, size_t k0) {
    for (size_t k = NextLive(i, k0); k < nodes[i].in_count; k = NextLive(i, k + 1)) {
      const Node::Input in = pool[nodes[i].in_first + k];
      if (!NodeOk(in.node, in.gen) || hot[in.node].paused) continue;
      const float cew = ew * in.weight;
      if (nodes[in.node].in_count == 0) {
        if (nodes[in.node].processed != pass) {
          nodes[in.node].processed = pass;
          if (!ProcessSelf(in.node, in.weight, cew, speed * nodes[in.node].speed, dt, user)) return false;
        }
      } else if (!Process(in.node, in.weight, cew, speed, dt, user)) {
        return false;
      }
      if (!hot[i].alive) return true;
    }
    return ProcessSelf(i, w, ew, speed, dt, user);
  }
  bool Process(uint32_t i, float w, float ew, double parent_speed, double dt, Object* user) {
    if (!hot[i].alive || hot[i].paused || nodes[i].processed == pass) return true;
    nodes[i].processed = pass;
    return ProcessFrom(i, w, ew, parent_speed * nodes[i].speed, dt, user, 0);
  }

  // The three steps of an evaluation, walked generally, from output `first` on.
  bool PreparePass(double dt, size_t first) {
    for (size_t o = first; o < outputs.size(); ++o) {
      const Output& out = outputs[o];
      if (!out.alive || !NodeOk(out.source, out.source_gen)) continue;
      const float w = output_weights[o];
      if (!Prepare(out.source, w, w, 1, dt)) return false;
    }
    return true;
  }
  bool ProcessPass(double dt, size_t first) {
    for (size_t o = first; o < outputs.size(); ++o) {
      const Output& out = outputs[o];
      if (!out.alive || !NodeOk(out.source, out.source_gen)) continue;
      ++pass;
      const float w = output_weights[o];
      if (!Process(out.source, w, w, 1, dt, output_users[o].get())) return false;
    }
    return true;
  }
  void SinkPass() {
    for (size_t o = 0; o < outputs.size(); ++o) {
      if (!outputs[o].alive || !outputs[o].sink) continue;
      PlayableOutputSink* s = outputs[o].sink.get();
      Guard([&] { s->OnGraphEvaluated(PlayableOutput(slot, gen, static_cast<uint32_t>(o))); });
      if (destroyed) return;
    }
  }

  void Evaluate(double dt, const FrameData& how) {
    Busy busy(this);
    if (destroyed) return;
    ++frame;
    flags = how;
    if (!observer && !plan_running) {
      if (!PlanValid()) Compile();
      if (!live_ok || live_pauses != pauses) Filter();
      RunPlan(dt);
      return;
    }
    if (PreparePass(dt, 0) && ProcessPass(dt, 0)) SinkPass();
  }

  // ---- the compiled walk: the general walk's visits, worked out once per shape ----

  bool PlanValid() const { return plan_shape == shape && (!plan_shared || plan_pauses == pauses); }

  void Compile() {
    // Worked out first with every playable playing; where one is reached twice, pausing it or
    // a parent decides where it is walked, so the lists then follow the play states.
    plan_shared = false;
    CompileWith(false);
    if (plan_shared) CompileWith(true);
    plan_shape = shape;
    plan_pauses = pauses;
    live_ok = false;
  }
  void Filter() {
    const size_t np = plan_prep.size(), nq = plan_proc.size();
    // Sized once per compile and never shrunk (the counts say how much is live): a filter
    // touches no more than it writes.
    if (live_map.size() < std::max(np, nq)) live_map.resize(std::max(np, nq));
    if (live_prep.size() < np) {
      live_prep.resize(np);
      live_src.resize(np);
      prep_vals.resize(np + 1);
    }
    if (live_proc.size() < nq) {
      live_proc.resize(nq);
      proc_vals.resize(nq + 1);
    }
    if (prep_vals.empty()) prep_vals.resize(1);
    if (proc_vals.empty()) proc_vals.resize(1);
    size_t m = 0;
    for (size_t s = 0; s < np; ++s) {
      const PrepStep& st = plan_prep[s];
      if (hot[st.node].paused) {
        s = st.skip - 1;  // left out with its inputs
        continue;
      }
      live_map[s] = static_cast<uint32_t>(m);
      live_src[m] = static_cast<uint32_t>(s);
      live_prep[m++] = LiveStep(st, st.up == kNone ? kNone : live_map[st.up]);
    }
    live_prep_n = m;
    m = 0;
    for (size_t e = 0; e < nq; ++e) {
      const ProcStep& st = plan_proc[e];
      if (st.kind != ProcKind::Self && hot[st.node].paused) {
        if (st.kind == ProcKind::Enter) e = st.skip - 1;
        continue;
      }
      live_map[e] = static_cast<uint32_t>(m);
      const float* w = st.kind == ProcKind::Self ? nullptr : st.up == kNone ? &output_weights[st.out] : &pool[st.edge].weight;
      live_proc[m++] = {w,      ProcHook(st), st.node, st.up == kNone ? kNone : live_map[st.up], static_cast<uint32_t>(e),
                        st.out, st.kind,      st.hooks};
    }
    live_proc_n = m;
    prep_vals[0] = PrepValues{1, 1};
    proc_vals[0] = ProcValues{1, 1, 1};
    live_pauses = pauses;
    live_ok = true;
  }
  // After playable i was paused or played: where the live lists matched the play states up to
  // this change, only i's own steps of them are filtered again, in place (a director starting and
  // pausing a clip or two a frame then costs that clip's steps, not a pass over every step).
  // Otherwise the next evaluation filters them whole.
  void PlayStateChanged(uint32_t i) {
    if (!live_ok || plan_running || plan_shared || live_pauses + 1 != pauses || plan_shape != shape || i >= prep_step_of.size())
      return;
    // A group's leaf has no steps: its parent's step follows the mask.
    if (hot[i].grouped) {
      for (uint32_t p : cold[i].parents)
        if (p < prep_step_of.size() && prep_step_of[p] != kNone)
          if (const uint32_t j = LivePrepOf(prep_step_of[p]); j != kNone) FillGroup(live_prep[j]);
      live_pauses = pauses;
      return;
    }
    if (prep_step_of[i] != kNone) RefilterPrep(prep_step_of[i]);
    if (proc_step_of[i] != kNone) RefilterProc(proc_step_of[i]);
    live_pauses = pauses;
  }
  // A live step of a group takes its mask (and single live input) as they are now.
  void FillGroup(LivePrep& e) const {
    e.mask = e.group ? live_masks[e.node] : 0;
    e.leaf = kNone;
    e.leaf_gen = 0;
    e.leaf_hook = nullptr;
    if (e.mask != 0 && (e.mask & (e.mask - 1)) == 0) {
      const Node::Input& x = pool[e.first + static_cast<uint32_t>(__builtin_ctzll(e.mask))];
      e.leaf = x.node;
      e.leaf_gen = x.gen;
      if (x.node < nodes.size() && (nodes[x.node].frame_hooks & Playable::kProcessFrameHook))
        e.leaf_hook = nodes[x.node].behaviour_raw;
    }
  }
  LivePrep LiveStep(const PrepStep& st, uint32_t up) const {
    LivePrep e{st.up == kNone ? &output_weights[st.out] : &pool[st.edge].weight, st.node, up, nodes[st.node].in_first, st.group};
    FillGroup(e);
    return e;
  }
  // The live index of plan step s, or kNone when it is not live.
  uint32_t LivePrepOf(uint32_t s) const {
    const uint32_t* b = live_src.data();
    const uint32_t* it = std::lower_bound(b, b + live_prep_n, s);
    return it != b + live_prep_n && *it == s ? static_cast<uint32_t>(it - b) : kNone;
  }
  uint32_t LiveProcFirst(uint32_t e) const {
    const LiveProc* b = live_proc.data();
    return static_cast<uint32_t>(
        std::lower_bound(b, b + live_proc_n, e, [](const LiveProc& l, uint32_t x) { return l.src < x; }) - b);
  }
  // Replaces live entries [lo, hi) of a list of n by the `add` ones built at lo, renumbering
  // the later entries' `up` (a subtree's steps are contiguous: nothing after it points into it).
  template <class Entry>
  static void Splice(Entry* live, size_t& n, uint32_t lo, uint32_t hi, const Entry* add, uint32_t count) {
    const int64_t delta = static_cast<int64_t>(count) - static_cast<int64_t>(hi - lo);
    if (delta != 0) std::memmove(live + lo + count, live + hi, (n - hi) * sizeof(Entry));
    std::copy(add, add + count, live + lo);
    n = static_cast<size_t>(static_cast<int64_t>(n) + delta);
    if (delta != 0)
      for (size_t k = lo + count; k < n; ++k)
        if (live[k].up != kNone && live[k].up >= hi) live[k].up = static_cast<uint32_t>(live[k].up + delta);
  }
  // Filter's prepare half over the subtree at plan step ps alone.
  void RefilterPrep(uint32_t ps) {
    const PrepStep& top = plan_prep[ps];
    const uint32_t* src = live_src.data();
    const uint32_t lo = static_cast<uint32_t>(std::lower_bound(src, src + live_prep_n, ps) - src);
    const uint32_t hi = static_cast<uint32_t>(std::lower_bound(src + lo, src + live_prep_n, top.skip) - src);
    const uint32_t above = top.up == kNone ? kNone : LivePrepOf(top.up);
    edit_prep.clear();
    edit_src.clear();
    if (top.up == kNone || above != kNone)
      for (uint32_t s = ps; s < top.skip; ++s) {
        const PrepStep& st = plan_prep[s];
        if (hot[st.node].paused) {
          s = st.skip - 1;
          continue;
        }
        live_map[s] = lo + static_cast<uint32_t>(edit_prep.size());
        edit_src.push_back(s);
        edit_prep.push_back(LiveStep(st, st.up == kNone ? kNone : s == ps ? above : live_map[st.up]));
      }
    const uint32_t count = static_cast<uint32_t>(edit_prep.size());
    size_t n = live_prep_n;
    Splice(live_prep.data(), n, lo, hi, edit_prep.data(), count);
    if (count != hi - lo) std::memmove(live_src.data() + lo + count, live_src.data() + hi, (live_prep_n - hi) * sizeof(uint32_t));
    std::copy(edit_src.begin(), edit_src.end(), live_src.begin() + lo);
    live_prep_n = n;
  }
  // Filter's process half over the steps at plan step e (an Enter with all it spans, or a Leaf).
  void RefilterProc(uint32_t e0) {
    const ProcStep& top = plan_proc[e0];
    const uint32_t end = top.kind == ProcKind::Enter ? top.skip : e0 + 1;
    const uint32_t lo = LiveProcFirst(e0);
    const uint32_t hi = LiveProcFirst(end);
    uint32_t above = kNone;
    bool reachable = true;
    if (top.up != kNone) {
      above = LiveProcFirst(top.up);
      reachable = above < live_proc_n && live_proc[above].src == top.up;
    }
    edit_proc.clear();
    if (reachable)
      for (uint32_t e = e0; e < end; ++e) {
        const ProcStep& st = plan_proc[e];
        if (st.kind != ProcKind::Self && hot[st.node].paused) {
          if (st.kind == ProcKind::Enter) e = st.skip - 1;
          continue;
        }
        live_map[e] = lo + static_cast<uint32_t>(edit_proc.size());
        const float* w = st.kind == ProcKind::Self ? nullptr : st.up == kNone ? &output_weights[st.out] : &pool[st.edge].weight;
        edit_proc.push_back({w, ProcHook(st), st.node,
                             st.up == kNone ? kNone
                             : e == e0      ? above
                                            : live_map[st.up],
                             e, st.out, st.kind, st.hooks});
      }
    Splice(live_proc.data(), live_proc_n, lo, hi, edit_proc.data(), static_cast<uint32_t>(edit_proc.size()));
  }
  void CompileWith(bool exact) {
    for (NodeHot& h : hot) h.grouped = 0;
    plan_prep.clear();
    plan_proc.clear();
    plan_mark.assign(nodes.size(), 0);
    prep_step_of.assign(nodes.size(), kNone);
    proc_step_of.assign(nodes.size(), kNone);
    plan_sinks = false;
    plan_prep_hooks = false;
    for (size_t o = 0; o < outputs.size(); ++o) {
      const Output& out = outputs[o];
      plan_sinks = plan_sinks || (out.alive && out.sink);
      if (!out.alive || !NodeOk(out.source, out.source_gen)) continue;
      CompilePrepare(out.source, kNone, kNone, 0, static_cast<uint32_t>(o), exact);
    }
    uint32_t mark = 1;  // the prepare pass's mark; each output's process pass has its own
    plan_pass_of.assign(outputs.size(), 0);
    plan_passes = 0;
    for (size_t o = 0; o < outputs.size(); ++o) {
      const Output& out = outputs[o];
      if (!out.alive || !NodeOk(out.source, out.source_gen)) {
        plan_pass_of[o] = plan_passes;
        continue;
      }
      plan_pass_of[o] = ++plan_passes;
      CompileProcess(out.source, kNone, kNone, 0, static_cast<uint32_t>(o), ++mark, exact);
    }
  }
  // Whether the walk would enter input k of playable i (`exact`: following the play states).
  bool Walkable(const Node::Input& in, bool exact) const { return NodeOk(in.node, in.gen) && !(exact && hot[in.node].paused); }
  size_t NextPort(uint32_t i, size_t k, bool exact) const { return exact ? NextLive(i, k) : k; }
  // As PrepareSelf and PrepareInputs choose what to visit.
  void CompilePrepare(uint32_t i, uint32_t up, uint32_t edge, uint32_t port, uint32_t out, bool exact) {
    if (!hot[i].alive || (exact && hot[i].paused)) return;
    if (plan_mark[i] == 1) {
      plan_shared = true;
      return;
    }
    plan_mark[i] = 1;
    const uint32_t s = static_cast<uint32_t>(plan_prep.size());
    prep_step_of[i] = s;
    plan_prep.push_back({i, up, edge, port, out, 0});
    plan_prep_hooks = plan_prep_hooks || (nodes[i].frame_hooks & Playable::kPrepareFrameHook);
    if (!exact && IsGroup(i)) {
      plan_prep[s].group = true;
      for (size_t k = 0; k < nodes[i].in_count; ++k) {
        const Node::Input in = pool[nodes[i].in_first + k];
        if (!NodeOk(in.node, in.gen)) continue;
        if (plan_mark[in.node] == 1) plan_shared = true;  // reached twice
        plan_mark[in.node] = 1;
        hot[in.node].grouped = 1;
        plan_prep_hooks = plan_prep_hooks || (nodes[in.node].frame_hooks & Playable::kPrepareFrameHook);
      }
      plan_prep[s].skip = s + 1;
      return;
    }
    for (size_t k = NextPort(i, 0, exact); k < nodes[i].in_count; k = NextPort(i, k + 1, exact)) {
      const Node::Input in = pool[nodes[i].in_first + k];
      if (!Walkable(in, exact)) continue;
      CompilePrepare(in.node, s, nodes[i].in_first + static_cast<uint32_t>(k), static_cast<uint32_t>(k), out, exact);
    }
    plan_prep[s].skip = static_cast<uint32_t>(plan_prep.size());
  }
  // Whether the compiled walk (not following the play states) takes playable i as a group: it
  // has ports, a mask for them, and every input it would enter is a leaf.
  bool IsGroup(uint32_t i) const {
    const Node& n = nodes[i];
    if (n.in_count == 0 || n.in_count > 64) return false;
    for (size_t k = 0; k < n.in_count; ++k) {
      const Node::Input& in = pool[n.in_first + k];
      if (NodeOk(in.node, in.gen) && nodes[in.node].in_count > 0) return false;
    }
    return true;
  }
  // The behaviour a process step calls (an Enter calls none: its Self or the walk above does).
  PlayableBehaviour* ProcHook(const ProcStep& st) const {
    return st.kind != ProcKind::Enter && HasProcessHook(st.node) ? nodes[st.node].behaviour_raw : nullptr;
  }
  bool HasProcessHook(uint32_t i) const { return nodes[i].behaviour_raw && (nodes[i].frame_hooks & Playable::kProcessFrameHook); }
  // As Process and ProcessFrom choose what to visit; true when a process hook lies in it.
  bool CompileProcess(uint32_t i, uint32_t up, uint32_t edge, uint32_t port, uint32_t out, uint32_t mark, bool exact) {
    if (!hot[i].alive || (exact && hot[i].paused)) return false;
    if (plan_mark[i] == mark) {
      plan_shared = true;
      return false;
    }
    plan_mark[i] = mark;
    const uint32_t e = static_cast<uint32_t>(plan_proc.size());
    proc_step_of[i] = e;
    plan_proc.push_back({i, up, edge, port, out, 0, ProcKind::Enter});
    bool hooks = HasProcessHook(i);
    const bool group = !exact && IsGroup(i);
    if (group) {
      uint64_t with = 0;
      for (size_t k = 0; k < nodes[i].in_count; ++k) {
        const Node::Input in = pool[nodes[i].in_first + k];
        if (!NodeOk(in.node, in.gen)) continue;
        if (plan_mark[in.node] == mark) plan_shared = true;  // reached twice
        plan_mark[in.node] = mark;
        if (HasProcessHook(in.node)) with |= uint64_t{1} << k;
      }
      plan_proc[e].hooks = with;
      hooks = hooks || with != 0;
    }
    for (size_t k = NextPort(i, 0, exact); !group && k < nodes[i].in_count; k = NextPort(i, k + 1, exact)) {
      const Node::Input in = pool[nodes[i].in_first + k];
      if (!Walkable(in, exact)) continue;
      const uint32_t slot_k = nodes[i].in_first + static_cast<uint32_t>(k);
      if (nodes[in.node].in_count == 0) {
        if (plan_mark[in.node] == mark) {
          plan_shared = true;
        } else {
          plan_mark[in.node] = mark;
          if (exact || HasProcessHook(in.node)) {
            proc_step_of[in.node] = static_cast<uint32_t>(plan_proc.size());
            plan_proc.push_back({in.node, e, slot_k, static_cast<uint32_t>(k), out, 0, ProcKind::Leaf});
            hooks = true;
          }
        }
      } else {
        hooks = CompileProcess(in.node, e, slot_k, static_cast<uint32_t>(k), out, mark, exact) || hooks;
      }
    }
    if (!hooks && !exact) {
      for (size_t k = e; k < plan_proc.size(); ++k) proc_step_of[plan_proc[k].node] = kNone;
      plan_proc.resize(e);  // nothing beneath it runs a process hook
      return false;
    }
    // Its own step only where it has a hook: the values its inputs need come from its Enter.
    if (HasProcessHook(i)) plan_proc.push_back({i, e, edge, port, out, 0, ProcKind::Self});
    plan_proc[e].skip = static_cast<uint32_t>(plan_proc.size());
    return true;
  }

  // Whether the block's playables are the live lists' single group inputs, in order, and reached
  // nowhere else by the hook-free walk: where no playable can be reached twice (`plan_shared`),
  // the first is all it takes.
  bool ClockOrderHolds(const PlayableClock* block, size_t n) const {
    if (plan_shared) return false;
    size_t k = 0;
    for (size_t s = 0; s < live_prep_n; ++s) {
      const uint32_t leaf = live_prep[s].leaf;
      if (leaf == kNone) continue;
      if (k == n) return false;
      const Playable& p = block[k++].playable;
      if (p.index_ != leaf || p.gen_ != live_prep[s].leaf_gen || p.graph_slot_ != slot || p.graph_gen_ != gen) return false;
    }
    return k == n;
  }

  // SetClockTimes and an evaluation: the times taken on the walk's way where that is the same.
  void EvaluateClocked(double dt, const FrameData& how, const PlayableClock* block, size_t n, double t, uint64_t version) {
    if (destroyed) return;
    bool fused = false;
    if (!observer && !plan_running && n > 0) {
      if (!PlanValid()) Compile();
      if (!live_ok || live_pauses != pauses) Filter();
      if (!plan_prep_hooks) {
        ClockOrder& o = clock_order;
        if (o.shape != shape || o.pauses != pauses || o.version != version || o.block != block || o.n != n) {
          // Clips started and paused (the shape as it was): the lanes follow in place.
          if (o.lanes && o.shape == shape && o.block == block && RefreshLanes(block, n)) {
            o = {shape, pauses, version, block, n, true, true};
          } else {
            o = {shape, pauses, version, block, n, ClockOrderHolds(block, n), false};
            o.lanes = o.ok && BuildLanes(block, n);
          }
        }
        fused = o.ok;
      }
    }
    if (!fused) {
      Handle().SetClockTimes(block, n, t);
      Evaluate(dt, how);
      return;
    }
    clocks = block;  // taken by the walk (an evaluation may end with the graph gone)
    clocks_t = t;
    Evaluate(dt, how);
  }

  // Whether the live lists are a row of groups, each an output's source with one live input at
  // most, and the process steps those groups' Enters: then the lanes say all a hook-free
  // prepare pass and the process pass do, and are filled here from the lists and the block.
  bool BuildLanes(const PlayableClock* block, size_t n) {
    if (plan_prep_hooks || plan_shared) return false;
    for (size_t s = 0; s < live_prep_n; ++s) {
      const LivePrep& st = live_prep[s];
      if (!st.group || st.up != kNone || (st.mask != 0 && st.leaf == kNone)) return false;
    }
    if (outputs.size() >= kNoProc || live_proc_n >= kNoProc || plan_passes >= kNoProc) return false;
    for (size_t e = 0; e < live_proc_n; ++e)
      if (live_proc[e].kind != ProcKind::Enter || live_proc[e].up != kNone) return false;
    if (g_lane_slices.size() <= slot) g_lane_slices.resize(slot + 1);
    LaneSlice& gs = g_lane_slices[slot];
    auto& arena = LaneArena();
    if (live_prep_n > gs.cap) {  // a slice that is too small moves to the end
      gs.first = static_cast<uint32_t>(arena.size());
      gs.cap = static_cast<uint32_t>(live_prep_n);
      arena.resize(arena.size() + live_prep_n);
    }
    lane_first = gs.first;
    Lane* lanes = arena.data() + lane_first;
    size_t k = 0, e = 0;
    for (size_t s = 0; s < live_prep_n; ++s) {
      const LivePrep& st = live_prep[s];
      Lane& l = lanes[s];
      l = Lane{};
      l.group = &nodes[st.node];
      l.out = static_cast<uint16_t>(plan_prep[live_src[s]].out);
      l.out_weight = output_weights[l.out];
      l.pass_of = static_cast<uint16_t>(plan_pass_of[l.out]);
      uint64_t hooks = 0;
      l.proc = kNoProc;
      if (e < live_proc_n && live_proc[e].node == st.node) {
        l.proc = static_cast<uint16_t>(e);
        hooks = live_proc[e++].hooks;
      }
      if (st.leaf == kNone) continue;
      if (k == n) return false;
      const PlayableClock& c = block[k++];
      l.leaf = &nodes[st.leaf];
      l.port = static_cast<uint8_t>(__builtin_ctzll(st.mask));
      l.weight = pool[st.first + l.port].weight;
      l.start = c.start;
      l.offset = c.offset;
      l.scale = c.scale;
      l.linear = c.linear ? 1 : 0;
      if ((hooks >> l.port) & 1) l.hook = nodes[st.leaf].behaviour_raw;
    }
    if (e != live_proc_n || k != n) return false;
    lane_weights = weights;
    weight_edit_n = 0;
    lane_n = static_cast<uint32_t>(live_prep_n);
    lane_procs = static_cast<uint32_t>(live_proc_n);
    return true;
  }

  // After play states changed and nothing else: the lanes take their groups' live inputs and
  // the block's clocks as they are now, touching only what changed. False where that is not
  // all (a group paused or with several live inputs, the lists grown, the block out of step):
  // BuildLanes then starts afresh.
  bool RefreshLanes(const PlayableClock* block, size_t n) {
    if (live_prep_n != lane_n || live_proc_n != lane_procs || plan_prep_hooks || plan_shared) return false;
    Lane* lanes = LaneArena().data() + lane_first;
    Node* const base = nodes.data();
    size_t k = 0;
    for (uint32_t s = 0; s < lane_n; ++s) {
      const LivePrep& st = live_prep[s];
      Lane& l = lanes[s];
      if (l.group != base + st.node || (st.mask != 0 && st.leaf == kNone)) return false;
      if (st.leaf == kNone) {
        if (l.leaf) {
          l.leaf = nullptr;
          l.hook = nullptr;
        }
        continue;
      }
      if (k == n) return false;
      const PlayableClock& c = block[k++];
      const Playable& p = c.playable;
      if (p.index_ != st.leaf || p.gen_ != st.leaf_gen || p.graph_slot_ != slot || p.graph_gen_ != gen) return false;
      Node* leaf = base + st.leaf;
      if (l.leaf != leaf) {
        if (l.proc != kNoProc && live_proc[l.proc].node != st.node) return false;
        l.leaf = leaf;
        l.port = static_cast<uint8_t>(__builtin_ctzll(st.mask));
        l.weight = pool[st.first + l.port].weight;
        const uint64_t hooks = l.proc == kNoProc ? 0 : live_proc[l.proc].hooks;
        l.hook = (hooks >> l.port) & 1 ? leaf->behaviour_raw : nullptr;
      }
      if (l.start != c.start || l.offset != c.offset || l.scale != c.scale || l.linear != (c.linear ? 1 : 0)) {
        l.start = c.start;
        l.offset = c.offset;
        l.scale = c.scale;
        l.linear = c.linear ? 1 : 0;
      }
    }
    return k == n;
  }
  // After SwitchPlayable played or paused group leaf i, the only change since the lanes were
  // last found current: the leaf's lane takes it in (with `clock`) or lets it go, as
  // RefreshLanes would, and the lanes stay current for the owner's `block`. False (nothing
  // written) where that is not all that changed: the next evaluation then works the lanes out.
  bool FollowLane(uint32_t i, const PlayableClock* clock, const PlayableClockBlock& block) {
    ClockOrder& o = clock_order;
    if (!o.lanes || !o.ok || o.shape != shape || o.pauses + 1 != pauses || observer || plan_running || !PlanValid() || !live_ok ||
        live_pauses != pauses || live_prep_n != lane_n || live_proc_n != lane_procs || !hot[i].grouped ||
        cold[i].parents.size() != 1)
      return false;
    const uint32_t parent = cold[i].parents[0];
    if (parent >= prep_step_of.size() || prep_step_of[parent] == kNone) return false;
    const uint32_t j = LivePrepOf(prep_step_of[parent]);
    if (j == kNone || j >= lane_n) return false;
    const LivePrep& st = live_prep[j];
    Lane& l = LaneArena()[lane_first + j];
    if (l.group != &nodes[parent]) return false;
    if (hot[i].paused) {
      if (st.mask != 0 || l.leaf != &nodes[i]) return false;  // another input is live: no lane then
      l.leaf = nullptr;
      l.hook = nullptr;
    } else {
      if (!clock || st.leaf != i || l.leaf) return false;
      const Playable& p = clock->playable;
      if (p.index_ != i || p.gen_ != hot[i].gen || p.graph_slot_ != slot || p.graph_gen_ != gen) return false;
      if (l.proc != kNoProc && live_proc[l.proc].node != parent) return false;
      l.leaf = &nodes[i];
      l.port = static_cast<uint8_t>(__builtin_ctzll(st.mask));
      l.weight = pool[st.first + l.port].weight;
      const uint64_t hooks = l.proc == kNoProc ? 0 : live_proc[l.proc].hooks;
      l.hook = (hooks >> l.port) & 1 ? nodes[i].behaviour_raw : nullptr;
      l.start = clock->start;
      l.offset = clock->offset;
      l.scale = clock->scale;
      l.linear = clock->linear ? 1 : 0;
    }
    o.pauses = pauses;
    o.version = block.version;
    o.block = block.clocks;
    o.n = block.n;
    return true;
  }
  // An input weight of playable i was set.
  void InputWeightEdited(uint32_t i) {
    ++weights;
    if (weight_edit_n < kEditsKept) weight_edits[weight_edit_n] = i;
    if (weight_edit_n <= kEditsKept) ++weight_edit_n;  // past kEditsKept: too many to list
  }
  void OutputWeightEdited() {
    ++weights;
    weight_edit_n = kEditsKept + 1;
  }
  // The lanes' copies of their weights, taken again from the pool and the outputs: only those of
  // the playables edited where they are listed.
  void ReloadLaneWeights() {
    Lane* lanes = LaneArena().data() + lane_first;
    const bool all = weight_edit_n > kEditsKept;
    Node* const base = nodes.data();
    for (uint32_t s = 0; s < lane_n; ++s) {
      Lane& l = lanes[s];
      if (!all) {
        const uint32_t gi = static_cast<uint32_t>(l.group - base);
        bool edited = false;
        for (uint32_t k = 0; k < weight_edit_n; ++k) edited = edited || weight_edits[k] == gi;
        if (!edited) continue;
      }
      l.out_weight = output_weights[l.out];
      if (l.leaf) l.weight = pool[l.group->in_first + l.port].weight;
    }
    lane_weights = weights;
    weight_edit_n = 0;
  }

  // RunPlan over the lanes (BuildLanes): the same steps in the same order.
  void RunLanes(double dt) {
    const uint32_t at_frame = frame, at_shape = shape, at_pauses = pauses;
    const auto changed = [&] { return destroyed || shape != at_shape || frame != at_frame || pauses != at_pauses; };
    plan_running = true;
    clocks = nullptr;
    const double t = clocks_t;
    if (lane_weights != weights) ReloadLaneWeights();
    const uint32_t first = lane_first, count = lane_n;
    const Lane* lanes = LaneArena().data() + first;
    // The lanes of the graphs after this one follow in the block: their clips' lines and
    // behaviours are fetched meanwhile, a graph or so ahead (only fetched: a lane there may be
    // stale), and those lanes themselves twice as far ahead. (The groups' lines, fetched too,
    // made it no faster: the walk reaches them in order.)
    const Lane* const all = LaneArena().data();
    const size_t size = LaneArena().size();
    for (uint32_t k = 0; k < count; ++k) {
      const size_t ahead = first + k + kLanesAhead;
      if (ahead + kLanesAhead < size) __builtin_prefetch(&all[ahead + kLanesAhead], 0, 3);  // read in its turn below
      if (ahead < size) {
        __builtin_prefetch(all[ahead].leaf, 1, 3);
        __builtin_prefetch(all[ahead].hook, 0, 3);
      }
      const Lane& l = lanes[k];
      Node& m = *l.group;
      m.prepared = frame;
      const double speed = m.speed;
      StepTime(m, dt * speed);
      Node* c = l.leaf;
      if (!c) continue;
      c->prepared = frame;
      if (l.linear) {  // as SetClockTimes just before the evaluation, and the walk after it
        const double time = l.offset + std::max(0.0, t - l.start) * l.scale;
        c->prev = c->time;
        c->time = time;
        c->time_set = 0;
        c->done = c->finite_duration && time >= c->duration;
      } else {
        StepTime(*c, dt * (speed * c->speed));
      }
    }
    Object* user = nullptr;
    const uint32_t pass0 = pass;
    Node* const base = nodes.data();
    for (uint32_t k = 0; k < count; ++k) {
      // Read afresh after every hook: one may give another graph lanes and move the block.
      const Lane& l = LaneArena()[first + k];
      if (l.proc == kNoProc) continue;
      pass = pass0 + l.pass_of;
      // Where no output was ever given an object, none has one.
      user = users_set ? output_users[l.out].get() : nullptr;
      Node& m = *l.group;
      const float w = l.out_weight;
      const double speed = m.speed;
      m.processed = pass;
      PlayableBehaviour* b = l.hook;
      if (!b) continue;
      Node& c = *l.leaf;
      c.processed = pass;
      const float xw = l.weight;
      const FrameData info = Frame(dt, xw, w * xw, speed * c.speed);
      const uint32_t proc = l.proc, port = l.port;
      const Playable p(slot, gen, static_cast<uint32_t>(&c - base), c.gen);
      Guard([&] { b->ProcessFrame(p, info, user); });
      if (changed()) {
        plan_running = false;
        if (destroyed) return;
        proc_vals[proc + 1] = ProcValues{speed, w, w};
        HandOverProcess(proc, dt, user, port);
        return;
      }
      if (lane_weights != weights) ReloadLaneWeights();  // the later steps read the weights as they are
    }
    plan_running = false;
    pass = pass0 + plan_passes;
    if (plan_sinks) SinkPass();
  }
  // Starts bringing what RunLanes reads beside the lanes into the cache (the outputs' objects,
  // where there are any); false without lanes. The lanes and what they point at are fetched by
  // the walk of the graphs before this one in the block.
  bool PrefetchLanes() const {
    if (!clock_order.lanes || !PlanValid() || clock_order.shape != shape || clock_order.pauses != pauses) return false;
    if (users_set) {
      const char* u = reinterpret_cast<const char*>(output_users.data());
      for (size_t b = 0; b < output_users.size() * sizeof(Ref<Object>); b += 64) __builtin_prefetch(u + b, 0, 3);
    }
    return true;
  }

  // One evaluation over the compiled lists, doing at each step what the general walk does there.
  void RunPlan(double dt) {
    if (clocks && clock_order.lanes) return RunLanes(dt);
    const uint32_t at_frame = frame, at_shape = shape, at_pauses = pauses;
    const auto changed = [&] { return destroyed || shape != at_shape || frame != at_frame || pauses != at_pauses; };
    plan_running = true;
    const size_t prep_n = live_prep_n;
    const LivePrep* prep = live_prep.data();
    PrepValues* pv = prep_vals.data();
    // Without a prepare hook nothing can change the graph in the prepare pass and nothing reads
    // the weights there: only the times advance.
    const PlayableClock* ck = clocks;  // in step with the single live inputs (checked)
    clocks = nullptr;                  // taken: an evaluation a hook starts walks without it
    for (size_t s = 0; !plan_prep_hooks && s < prep_n; ++s) {
      const LivePrep& st = prep[s];
      Node& n = nodes[st.node];
      n.prepared = frame;
      const double speed = pv[st.up + 1].below * n.speed;
      StepTime(n, dt * speed);
      if (!st.group) {
        pv[s + 1].below = speed;  // what its inputs advance by (a group's are walked right here)
        continue;
      }
      if (st.leaf != kNone) {  // one live port: its input is in the step
        Node& c = nodes[st.leaf];
        if (ck) {
          const PlayableClock& k = *ck++;
          if (k.linear) {  // as SetClockTimes just before the evaluation, and the walk after it
            const double time = k.offset + std::max(0.0, clocks_t - k.start) * k.scale;
            c.prev = c.time;
            c.time = time;
            c.time_set = 0;
            c.done = c.finite_duration && time >= c.duration;
            c.prepared = frame;
            continue;
          }
        }
        if (c.gen != st.leaf_gen) continue;
        c.prepared = frame;
        StepTime(c, dt * (speed * c.speed));  // as the general walk rounds it
        continue;
      }
      const uint32_t first = st.first;
      for (uint64_t bits = st.mask; bits; bits &= bits - 1) {
        const Node::Input x = pool[first + static_cast<uint32_t>(__builtin_ctzll(bits))];
        Node& c = nodes[x.node];
        if (c.gen != x.gen) continue;
        c.prepared = frame;
        StepTime(c, dt * (speed * c.speed));
      }
    }
    for (size_t s = 0; plan_prep_hooks && s < prep_n; ++s) {
      const LivePrep& st = prep[s];
      PrepValues& v = pv[s + 1];
      const PrepValues& above = pv[st.up + 1];  // 0 for an output's source
      const float w = *st.weight;
      v.ew = above.ew * w;
      Node& n = nodes[st.node];
      n.prepared = frame;
      const double speed = above.below * n.speed;
      StepTime(n, dt * speed);
      if (n.frame_hooks & Playable::kPrepareFrameHook) {
        const FrameData info = Frame(dt, w, v.ew, speed);
        PlayableBehaviour* b = n.behaviour_raw;
        const Playable p(slot, gen, st.node, n.gen);  // HandleOf, from the line in hand
        Guard([&] { b->PrepareFrame(p, info); });
        if (changed()) {
          plan_running = false;
          HandOverPrepare(s, dt);
          return;
        }
        // The hook may have set its own speed: its inputs advance by the new one, as in the
        // general walk.
        v.below = above.below * n.speed;
      } else {
        v.below = speed;  // what its inputs advance by
      }
      if (!st.group) continue;
      // A group's leaves, by its live ports (a changed play state or shape ends the run first).
      const uint32_t first = st.first;
      for (uint64_t bits = st.mask; bits; bits &= bits - 1) {
        const uint32_t k = static_cast<uint32_t>(__builtin_ctzll(bits));
        const Node::Input x = pool[first + k];
        Node& c = nodes[x.node];
        if (c.gen != x.gen) continue;  // as NodeOk: the line holds the generation while it lives
        c.prepared = frame;
        const double cs = v.below * c.speed;
        StepTime(c, dt * cs);
        if (c.frame_hooks & Playable::kPrepareFrameHook) {
          const float cew = v.ew * x.weight;
          const FrameData info = Frame(dt, x.weight, cew, cs);
          PlayableBehaviour* b = c.behaviour_raw;
          const Playable p(slot, gen, x.node, c.gen);
          Guard([&] { b->PrepareFrame(p, info); });
          if (changed()) {
            plan_running = false;
            HandOverPrepare(s, dt, x.node, cew, k);
            return;
          }
        }
      }
    }
    Object* user = nullptr;
    const uint32_t pass0 = pass;
    const size_t proc_n = live_proc_n;
    const LiveProc* proc = live_proc.data();
    ProcValues* qv = proc_vals.data();
    for (size_t e = 0; e < proc_n; ++e) {
      const LiveProc& st = proc[e];
      ProcValues& v = qv[e + 1];
      Node& n = nodes[st.node];
      if (st.kind == ProcKind::Self) {
        v = qv[st.up + 1];
      } else {
        if (st.up == kNone) {
          pass = pass0 + plan_pass_of[st.out];
          user = output_users[st.out].get();
        }
        const ProcValues& above = qv[st.up + 1];
        v.w = *st.weight;
        v.ew = above.ew * v.w;
        v.speed = above.speed * n.speed;
        n.processed = pass;
        if (st.kind == ProcKind::Enter) {
          // A group's leaves with a process hook, by its live ports.
          if (const uint64_t with = st.hooks) {
            const uint32_t first = n.in_first;
            for (uint64_t bits = live_masks[st.node] & with; bits; bits &= bits - 1) {
              const uint32_t k = static_cast<uint32_t>(__builtin_ctzll(bits));
              const Node::Input x = pool[first + k];
              Node& c = nodes[x.node];
              if (c.gen != x.gen || c.processed == pass) continue;
              c.processed = pass;
              const FrameData info = Frame(dt, x.weight, v.ew * x.weight, v.speed * c.speed);
              PlayableBehaviour* b = c.behaviour_raw;
              const Playable p(slot, gen, x.node, c.gen);
              Guard([&] { b->ProcessFrame(p, info, user); });
              if (changed()) {
                plan_running = false;
                HandOverProcess(e, dt, user, k);
                return;
              }
            }
          }
          continue;
        }
      }
      if (PlayableBehaviour* b = st.hook) {
        const FrameData info = Frame(dt, v.w, v.ew, v.speed);
        const Playable p(slot, gen, st.node, n.gen);  // HandleOf, from the line in hand
        Guard([&] { b->ProcessFrame(p, info, user); });
        if (changed()) {
          plan_running = false;
          HandOverProcess(e, dt, user);
          return;
        }
      }
    }
    plan_running = false;
    pass = pass0 + plan_passes;
    if (plan_sinks) SinkPass();
  }

  // The walk's place above a step, copied out of the lists before any further hook runs (one
  // may evaluate the graph again and rebuild them).
  struct Level {
    uint32_t node, port;
    float w, ew;
    double speed;
  };

  // The rest of an evaluation after a prepare hook at step s changed the graph, walked generally
  // from that point: the step's own inputs, the ports after it at every level above, the later
  // outputs, then the process pass and the sinks. `leaf`: the hook was that of the group's input
  // at `leaf_port` (reached with effective weight `leaf_ew`), whose own inputs come first.
  void HandOverPrepare(size_t s, double dt, uint32_t leaf = kNone, float leaf_ew = 0, uint32_t leaf_port = 0) {
    if (destroyed) return;
    const LivePrep st = live_prep[s];
    const PrepStep at = plan_prep[live_src[s]];
    const float ew = prep_vals[s + 1].ew;
    const double speed_above = prep_vals[st.up + 1].below;
    std::vector<Level> above;
    if (leaf != kNone) above.push_back({st.node, leaf_port, 0, ew, prep_vals[s + 1].below});
    for (uint32_t port = at.port, u = st.up; u != kNone; port = plan_prep[live_src[u]].port, u = live_prep[u].up)
      above.push_back({live_prep[u].node, port, 0, prep_vals[u + 1].ew, prep_vals[u + 1].below});
    if (leaf != kNone) {
      if (hot[leaf].alive && nodes[leaf].in_count > 0 && !PrepareInputs(leaf, leaf_ew, prep_vals[s + 1].below, dt)) return;
    } else if (hot[st.node].alive && nodes[st.node].in_count > 0 && !PrepareInputs(st.node, ew, speed_above, dt)) {
      return;
    }
    for (const Level& l : above) {
      if (!hot[l.node].alive) continue;  // its inputs end here; the level above carries on
      if (!PrepareInputsFrom(l.node, l.ew, l.speed, dt, l.port + 1)) return;
    }
    if (PreparePass(dt, at.out + 1) && ProcessPass(dt, 0)) SinkPass();
  }

  // The same after a process hook at event e: the ports after it at every level above (each
  // level then runs itself), the later outputs, then the sinks. `leaf_port`: the hook was that
  // of the group's input there.
  void HandOverProcess(size_t e, double dt, Object* user, uint32_t leaf_port = kNone) {
    if (destroyed) return;
    const LiveProc st = live_proc[e];
    const uint32_t out = plan_proc[st.src].out;
    uint32_t u = st.up, port = plan_proc[st.src].port;
    if (st.kind == ProcKind::Self) {
      port = plan_proc[live_proc[st.up].src].port;
      u = live_proc[st.up].up;
    }
    std::vector<Level> above;
    if (leaf_port != kNone)
      above.push_back({st.node, leaf_port, proc_vals[e + 1].w, proc_vals[e + 1].ew, proc_vals[e + 1].speed});
    for (; u != kNone; port = plan_proc[live_proc[u].src].port, u = live_proc[u].up)
      above.push_back({live_proc[u].node, port, proc_vals[u + 1].w, proc_vals[u + 1].ew, proc_vals[u + 1].speed});
    for (const Level& l : above) {
      if (!hot[l.node].alive) continue;
      if (!ProcessFrom(l.node, l.w, l.ew, l.speed, dt, user, l.port + 1)) return;
    }
    if (ProcessPass(dt, out + 1)) SinkPass();
  }

  void Disconnect(uint32_t parent, size_t port) {
    Node::Input& in = InputAt(parent, port);
    if (in.node != kNone && in.node < nodes.size()) {
      auto& ps = cold[in.node].parents;
      for (size_t k = 0; k < ps.size(); ++k)
        if (ps[k] == parent) {
          ps.erase(ps.begin() + static_cast<std::ptrdiff_t>(k));
          break;
        }
    }
    in = Node::Input{};
    ++shape;
    RefreshMask(parent);
  }

  // Play and pause of a live playable (the caller holds the graph busy).
  void PlayNode(uint32_t i) {
    hot[i].paused = 0;
    nodes[i].time_set = 0;
    ++pauses;
    RefreshParents(i);
    PlayStateChanged(i);
    if (playing && hot[i].graph_drives) Call(PlayableGraph::Hook::BehaviourPlay, i, FrameData{});
  }
  void PauseNode(uint32_t i) {
    hot[i].paused = 1;
    ++pauses;
    RefreshParents(i);
    PlayStateChanged(i);
    if (playing && hot[i].graph_drives) {
      FrameData f;
      f.weight = f.effectiveWeight = 0;
      Call(PlayableGraph::Hook::BehaviourPause, i, f);
    }
  }

  void DestroyNode(uint32_t i) {
    if (!hot[i].alive) return;
    Busy busy(this);
    Call(PlayableGraph::Hook::PlayableDestroy, i, FrameData{});
    if (!hot[i].alive) return;
    for (size_t k = 0; k < InputCount(i); ++k) Disconnect(i, k);
    for (uint32_t p : std::vector<uint32_t>(cold[i].parents))
      for (size_t k = 0; k < InputCount(p); ++k)
        if (InputAt(p, k).node == i) {
          InputAt(p, k) = Node::Input{};
          RefreshMask(p);
        }
    for (auto& o : outputs)
      if (o.source == i) o.source = kNone;
    Node& m = nodes[i];
    NodeCold& mc = cold[i];
    mc.parents.clear();
    m.in_count = 0;
    hot[i].alive = 0;
    ++hot[i].gen;
    nodes[i].gen = hot[i].gen;
    ++shape;
    m.behaviour_raw = nullptr;
    m.frame_hooks = 0;
    if (mc.behaviour) graveyard.push_back(std::move(mc.behaviour));
    if (mc.data) graveyard_data.push_back(std::move(mc.data));
    free_nodes.push_back(i);
  }
};

// Every handle call starts here: kept inline in its callers.
inline __attribute__((always_inline)) GraphImpl* Lookup(uint32_t slot, uint32_t gen) {
  auto& t = Graphs();
  if (slot == 0 || slot >= t.size() || t[slot].gen != gen) return nullptr;
  // A destroyed graph's slot has moved on to the next generation already (Destroy does both at
  // once), so a matching generation means a live graph: its own record need not be read here.
  return t[slot].impl.get();
}

void AdvanceFreeGraphs() {
  auto& t = Graphs();
  const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
  for (size_t s = 1; s < t.size(); ++s) {
    if (t[s].owned) continue;
    GraphImpl* g = t[s].impl.get();
    if (!g || g->destroyed || g->owned || !g->playing || g->mode == DirectorUpdateMode::Manual) continue;
    FrameData how;
    how.evaluationType = FrameEvaluationType::Playback;
    g->Evaluate(g->mode == DirectorUpdateMode::GameTime ? scaled : unscaled, how);
  }
}

// The frame hook of each run that advances the graphs no director owns.
RunResetValue<int> g_free_graph_hook{[](int& hook) {
                                       if (!Engine::Exists()) return;
                                       // Graphs of an earlier run are dropped without hooks: their objects are gone.
                                       auto& t = Graphs();
                                       for (size_t s = 1; s < t.size(); ++s)
                                         if (t[s].impl && t[s].impl->depth == 0) {
                                           ++t[s].gen;
                                           t[s].impl.reset();
                                           FreeGraphSlots().push_back(static_cast<uint32_t>(s));
                                         }
                                       hook = Engine::Current().AddFrameHook(FramePhase::Update, [] { AdvanceFreeGraphs(); });
                                     },
                                     kMadeAtRunStart};

}  // namespace detail

using detail::GraphImpl;
using detail::kNone;

// ---- the graph ---------------------------------------------------------------------------------

PlayableGraph PlayableGraph::Create(std::string name) {
  (void)detail::g_free_graph_hook;
  auto& t = detail::Graphs();
  if (t.empty()) t.emplace_back();
  uint32_t slot;
  auto& free = detail::FreeGraphSlots();
  if (!free.empty()) {
    slot = free.back();
    free.pop_back();
  } else {
    slot = static_cast<uint32_t>(t.size());
    t.emplace_back();
  }
  auto impl = std::make_unique<GraphImpl>();
  impl->slot = slot;
  impl->gen = t[slot].gen;
  impl->name = std::move(name);
  t[slot].impl = std::move(impl);
  t[slot].owned = false;  // the slot's last graph may have had an owner
  return PlayableGraph(slot, t[slot].gen);
}

inline __attribute__((always_inline)) GraphImpl* PlayableGraph::impl() const { return detail::Lookup(slot_, gen_); }
bool PlayableGraph::IsValid() const { return impl() != nullptr; }

const std::string& PlayableGraph::GetName() const {
  static const std::string kEmpty;
  GraphImpl* g = impl();
  return g ? g->name : kEmpty;
}

void PlayableGraph::Destroy() {
  GraphImpl* g = impl();
  if (!g || g->destroying) return;
  GraphImpl::Busy busy(g);
  g->destroying = true;
  for (size_t i = 0; i < g->nodes.size(); ++i)
    if (g->hot[i].alive) g->Call(Hook::PlayableDestroy, static_cast<uint32_t>(i), FrameData{});
  for (size_t o = 0; o < g->outputs.size(); ++o)
    if (g->outputs[o].alive && g->outputs[o].sink) {
      PlayableOutputSink* s = g->outputs[o].sink.get();
      g->Guard([&] { s->OnOutputDestroyed(PlayableOutput(g->slot, g->gen, static_cast<uint32_t>(o))); });
    }
  g->destroyed = true;
  g->playing = false;
  ++detail::Graphs()[g->slot].gen;  // every handle reads invalid from here on
}

void PlayableGraph::Play() {
  GraphImpl* g = impl();
  if (!g || g->playing) return;
  GraphImpl::Busy busy(g);
  g->playing = true;
  for (size_t i = 0; i < g->nodes.size(); ++i)
    if (!g->Call(Hook::GraphStart, static_cast<uint32_t>(i), FrameData{})) return;
  for (size_t i = 0; i < g->nodes.size(); ++i) {
    if (g->hot[i].alive && !g->hot[i].paused && g->hot[i].graph_drives)
      if (!g->Call(Hook::BehaviourPlay, static_cast<uint32_t>(i), FrameData{})) return;
  }
}

void PlayableGraph::Stop() {
  GraphImpl* g = impl();
  if (!g || !g->playing) return;
  GraphImpl::Busy busy(g);
  g->playing = false;
  for (size_t i = 0; i < g->nodes.size(); ++i) {
    if (g->hot[i].alive && !g->hot[i].paused && g->hot[i].graph_drives) {
      FrameData f;
      f.weight = f.effectiveWeight = 0;
      if (!g->Call(Hook::BehaviourPause, static_cast<uint32_t>(i), f)) return;
    }
  }
  for (size_t i = 0; i < g->nodes.size(); ++i)
    if (!g->Call(Hook::GraphStop, static_cast<uint32_t>(i), FrameData{})) return;
}

bool PlayableGraph::IsPlaying() const {
  GraphImpl* g = impl();
  return g && g->playing;
}

namespace {
void PrefetchLines(const void* p, size_t bytes) {
  const char* c = static_cast<const char*>(p);
  for (size_t k = 0; k < bytes; k += 64) __builtin_prefetch(c + k, 0, 3);
}
}  // namespace

void PlayableGraph::Prefetch() const {
  const GraphImpl* g = impl();
  if (!g) return;
  PrefetchLines(g->live_prep.data(), g->live_prep_n * sizeof(detail::GraphImpl::LivePrep));
  PrefetchLines(g->live_proc.data(), g->live_proc_n * sizeof(detail::GraphImpl::LiveProc));
  // Of the walk's values only the first (what an output's source is reached with) is read
  // before the walk writes it.
  __builtin_prefetch(g->prep_vals.data(), 0, 3);
  __builtin_prefetch(g->proc_vals.data(), 0, 3);
  PrefetchLines(g->output_weights.data(), g->output_weights.size() * sizeof(float));
  if (g->live_proc_n > 0) PrefetchLines(g->output_users.data(), g->output_users.size() * sizeof(Ref<Object>));
}

void PlayableGraph::PrefetchRecord() const {
  const auto& t = detail::Graphs();
  if (slot_ == 0 || slot_ >= t.size()) return;
  // Only the lines of what an evaluation reads (the record is some twenty lines, mostly what
  // building and editing the walk's lists use).
  if (const GraphImpl* g = t[slot_].impl.get()) {
    const char* first = reinterpret_cast<const char*>(g);
    const char* last = reinterpret_cast<const char*>(&g->observer + 1);
    for (const char* c = first; c < last; c += 64) __builtin_prefetch(c, 0, 3);
    for (const void* p : {static_cast<const void*>(&g->live_prep), static_cast<const void*>(&g->live_proc),
                          static_cast<const void*>(&g->prep_vals), static_cast<const void*>(&g->proc_vals)})
      __builtin_prefetch(p, 0, 3);
  }
}

bool PlayableGraph::PrefetchLanes() const {
  const GraphImpl* g = impl();
  return g && g->PrefetchLanes();
}

bool PlayableGraph::PrefetchPlayables() const {
  const GraphImpl* g = impl();
  if (!g) return false;
  if (!g->live_ok || !g->PlanValid()) return false;  // lists of an earlier shape
  bool all = true;
  for (size_t s = 0; s < g->live_prep_n; ++s) {
    const auto& st = g->live_prep[s];
    __builtin_prefetch(&g->nodes[st.node], 1, 3);
    if (g->plan_prep_hooks) __builtin_prefetch(st.weight, 0, 3);  // read by the prepare hooks' frames only
    if (st.leaf != kNone) {
      __builtin_prefetch(&g->nodes[st.leaf], 1, 3);
      if (st.leaf_hook) __builtin_prefetch(st.leaf_hook, 0, 3);
    } else if (st.mask != 0) {
      __builtin_prefetch(&g->pool[st.first], 0, 3);
      all = false;
    }
  }
  // The behaviours the process steps call: an evaluation mostly waits for these.
  for (size_t e = 0; e < g->live_proc_n; ++e)
    if (const void* b = g->live_proc[e].hook) __builtin_prefetch(b, 0, 3);
  return all;
}

void PlayableGraph::PrefetchClocks(const PlayableClock* clocks, size_t n) const {
  const GraphImpl* g = impl();
  if (!g) return;
  const size_t count = g->nodes.size();
  for (size_t k = 0; k < n; ++k)
    if (const uint32_t i = clocks[k].playable.index_; i < count) __builtin_prefetch(&g->nodes[i], 1, 3);
}

void PlayableGraph::PrefetchSwitch(Playable p, Playable parent) const {
  const GraphImpl* g = impl();
  if (!g || p.graph_slot_ != slot_ || parent.graph_slot_ != slot_) return;
  const uint32_t i = p.index_, m = parent.index_;
  if (i >= g->nodes.size() || m >= g->nodes.size()) return;
  // What playing or pausing a group's input reads (the parent's step is looked up through the
  // live lists' sources when the lists stay as they are).
  __builtin_prefetch(&g->nodes[i], 1, 3);
  __builtin_prefetch(&g->hot[i], 1, 3);
  __builtin_prefetch(&g->cold[i], 0, 3);
  __builtin_prefetch(&g->live_masks[m], 1, 3);
  if (m < g->prep_step_of.size()) __builtin_prefetch(&g->prep_step_of[m], 0, 3);
  const char* src = reinterpret_cast<const char*>(g->live_src.data());
  for (size_t k = 0; k < g->live_prep_n * sizeof(uint32_t); k += 64) __builtin_prefetch(src + k, 0, 3);
}

void PlayableGraph::PrefetchSwitchLinks(Playable p, Playable parent) const {
  const GraphImpl* g = impl();
  if (!g || p.graph_slot_ != slot_ || parent.graph_slot_ != slot_) return;
  const uint32_t i = p.index_, m = parent.index_;
  if (i >= g->nodes.size() || m >= g->nodes.size()) return;
  const detail::Node& n = g->nodes[i];
  // The behaviour only where a play or pause hook of its own is called.
  if (n.frame_hooks & (Playable::kPlayHook | Playable::kPauseHook)) __builtin_prefetch(n.behaviour_raw, 0, 3);
  if (!g->cold[i].parents.empty()) __builtin_prefetch(g->cold[i].parents.data(), 0, 3);
  // The parent's inputs: the port's weight is set and the ports holding the input are looked for.
  const detail::Node& pn = g->nodes[m];
  if (pn.in_count > 0 && pn.in_count <= 16) {
    const char* in = reinterpret_cast<const char*>(&g->pool[pn.in_first]);
    const size_t bytes = pn.in_count * sizeof(detail::Node::Input);
    for (size_t k = 0; k < bytes; k += 64) __builtin_prefetch(in + k, 1, 3);
    __builtin_prefetch(in + bytes - 1, 1, 3);
  }
}

void PlayableGraph::Evaluate(float dt) { EvaluateDouble(dt); }

void PlayableGraph::EvaluateDouble(double dt) {
  if (GraphImpl* g = impl()) g->Evaluate(dt, FrameData{});
}

void PlayableGraph::EvaluateWith(double dt, const FrameData& how) {
  if (GraphImpl* g = impl()) g->Evaluate(dt, how);
}

void PlayableGraph::EvaluateWithClocks(double dt, const FrameData& how, const PlayableClock* clocks, size_t n, double t,
                                       uint64_t version) {
  if (GraphImpl* g = impl()) g->EvaluateClocked(dt, how, clocks, n, t, version);
}

DirectorUpdateMode PlayableGraph::GetTimeUpdateMode() const {
  GraphImpl* g = impl();
  return g ? g->mode : DirectorUpdateMode::GameTime;
}
void PlayableGraph::SetTimeUpdateMode(DirectorUpdateMode m) {
  if (GraphImpl* g = impl()) g->mode = m;
}
void PlayableGraph::SetOwned(bool owned) {
  if (GraphImpl* g = impl()) g->owned = detail::Graphs()[slot_].owned = owned;
}

int32_t PlayableGraph::GetOutputCount() const {
  GraphImpl* g = impl();
  return g ? static_cast<int32_t>(g->outputs.size()) : 0;
}
PlayableOutput PlayableGraph::GetOutput(int32_t i) const {
  GraphImpl* g = impl();
  if (!g || i < 0 || i >= static_cast<int32_t>(g->outputs.size())) return {};
  return PlayableOutput(slot_, gen_, static_cast<uint32_t>(i));
}

int32_t PlayableGraph::GetRootPlayableCount() const {
  GraphImpl* g = impl();
  if (!g) return 0;
  int32_t n = 0;
  for (size_t k = 0; k < g->nodes.size(); ++k)
    if (g->hot[k].alive && g->cold[k].parents.empty()) ++n;
  return n;
}
Playable PlayableGraph::GetRootPlayable(int32_t i) const {
  GraphImpl* g = impl();
  if (!g) return {};
  for (size_t k = 0; k < g->nodes.size(); ++k)
    if (g->hot[k].alive && g->cold[k].parents.empty() && i-- == 0) return g->HandleOf(static_cast<uint32_t>(k));
  return {};
}
int32_t PlayableGraph::GetPlayableCount() const {
  GraphImpl* g = impl();
  if (!g) return 0;
  int32_t n = 0;
  for (const auto& x : g->hot) n += x.alive ? 1 : 0;
  return n;
}

IExposedPropertyTable* PlayableGraph::GetResolver() const {
  GraphImpl* g = impl();
  return g ? g->resolver : nullptr;
}
void PlayableGraph::SetResolver(IExposedPropertyTable* r) {
  if (GraphImpl* g = impl()) g->resolver = r;
}
void PlayableGraph::SetHookObserver(HookObserver fn) {
  if (GraphImpl* g = impl()) {
    g->observer = std::move(fn);
    ++g->shape;
  }
}

bool PlayableGraph::Invoke(Hook hook, Playable p, const FrameData& info) {
  GraphImpl* g = impl();
  if (!g || !p.IsValid() || p.graph_slot_ != slot_) return false;
  GraphImpl::Busy busy(g);
  if (!g->cold[p.index_].behaviour) return false;
  return g->Call(hook, p.index_, info);
}

PlayableGraph::Hold::Hold(PlayableGraph g) : impl_(g.impl()) {
  if (impl_) ++impl_->depth;
}
PlayableGraph::Hold::~Hold() {
  if (impl_ && --impl_->depth == 0) impl_->Release();
}

// ---- playables ---------------------------------------------------------------------------------

inline __attribute__((always_inline)) GraphImpl* Playable::impl() const {
  GraphImpl* g = detail::Lookup(graph_slot_, graph_gen_);
  // The playable's own line holds its generation while it lives (as NodeOk, without reading
  // the separate alive flags): the line the call goes on to read anyway.
  return g && index_ < g->nodes.size() && g->nodes[index_].gen == gen_ ? g : nullptr;
}

Playable Playable::Create(PlayableGraph graph, int32_t inputCount) { return CreateNode(graph, nullptr, nullptr, inputCount); }

Playable Playable::CreateNode(PlayableGraph graph, std::unique_ptr<PlayableBehaviour> behaviour,
                              std::unique_ptr<PlayableData> data, int32_t inputCount, uint8_t frameHooks) {
  GraphImpl* g = graph.impl();
  if (!g) return {};
  GraphImpl::Busy busy(g);
  uint32_t i;
  if (!g->free_nodes.empty()) {
    i = g->free_nodes.back();
    g->free_nodes.pop_back();
  } else {
    i = static_cast<uint32_t>(g->nodes.size());
    g->nodes.emplace_back();
    g->hot.emplace_back();
    g->cold.emplace_back();
    g->live_masks.emplace_back();
  }
  detail::Node& n = g->nodes[i];
  detail::NodeCold& nc = g->cold[i];
  const uint32_t first = n.in_first, cap = nc.in_cap;  // a freed playable's block is reused
  n = detail::Node{};
  n.in_first = first;
  nc = detail::NodeCold{};
  nc.in_cap = cap;
  g->hot[i].alive = 1;
  g->hot[i].paused = 0;
  g->hot[i].graph_drives = 1;
  g->hot[i].grouped = 0;
  g->nodes[i].time_set = 0;
  g->nodes[i].finite_duration = 0;
  g->nodes[i].done = 0;
  g->nodes[i].frame_hooks = frameHooks;
  const uint32_t gen = g->hot[i].gen;
  n.gen = gen;
  nc.behaviour = std::move(behaviour);
  n.behaviour_raw = nc.behaviour.get();
  if (!n.behaviour_raw) n.frame_hooks = 0;
  nc.data = std::move(data);
  g->ResizeInputs(i, static_cast<size_t>(std::max(0, inputCount)));
  const Playable p(g->slot, g->gen, i, gen);
  g->Call(PlayableGraph::Hook::PlayableCreate, i, FrameData{});
  return p;
}

bool Playable::IsValid() const { return impl() != nullptr; }
PlayableGraph Playable::GetGraph() const { return impl() ? PlayableGraph(graph_slot_, graph_gen_) : PlayableGraph(); }

void Playable::Destroy() {
  if (GraphImpl* g = impl()) g->DestroyNode(index_);
}

int32_t Playable::GetInputCount() const {
  GraphImpl* g = impl();
  return g ? static_cast<int32_t>(g->InputCount(index_)) : 0;
}

void Playable::SetInputCount(int32_t n) {
  GraphImpl* g = impl();
  if (!g || n < 0) return;
  for (size_t k = static_cast<size_t>(n); k < g->InputCount(index_); ++k) g->Disconnect(index_, k);
  g->ResizeInputs(index_, static_cast<size_t>(n));
}

Playable Playable::GetInput(int32_t port) const {
  GraphImpl* g = impl();
  if (!g || port < 0 || port >= static_cast<int32_t>(g->InputCount(index_))) return {};
  const auto& in = g->InputAt(index_, static_cast<size_t>(port));
  return g->NodeOk(in.node, in.gen) ? g->HandleOf(in.node) : Playable();
}

float Playable::GetInputWeight(int32_t port) const {
  GraphImpl* g = impl();
  if (!g || port < 0 || port >= static_cast<int32_t>(g->InputCount(index_))) return 0;
  return g->InputAt(index_, static_cast<size_t>(port)).weight;
}

void Playable::SetInputWeight(int32_t port, float weight) {
  GraphImpl* g = impl();
  if (!g || port < 0 || port >= static_cast<int32_t>(g->InputCount(index_))) return;
  g->InputAt(index_, static_cast<size_t>(port)).weight = weight;
  g->InputWeightEdited(index_);
}

void Playable::SetInputWeight(Playable input, float weight) {
  GraphImpl* g = impl();
  if (!g) return;
  for (size_t k = 0; k < g->InputCount(index_); ++k)
    if (auto& in = g->InputAt(index_, k); in.node == input.index_ && in.gen == input.gen_) {
      in.weight = weight;
      g->InputWeightEdited(index_);
    }
}

bool Playable::ConnectInput(int32_t port, Playable source, float weight) {
  GraphImpl* g = impl();
  if (!g || port < 0 || !source.IsValid() || source.graph_slot_ != graph_slot_) return false;
  if (port >= static_cast<int32_t>(g->InputCount(index_))) g->ResizeInputs(index_, static_cast<size_t>(port) + 1);
  if (g->InputAt(index_, static_cast<size_t>(port)).node != kNone) g->Disconnect(index_, static_cast<size_t>(port));
  g->InputAt(index_, static_cast<size_t>(port)) = {source.index_, source.gen_, weight};
  g->cold[source.index_].parents.push_back(index_);
  ++g->shape;
  g->RefreshMask(index_);
  return true;
}

int32_t Playable::AddInput(Playable source, float weight) {
  GraphImpl* g = impl();
  if (!g) return -1;
  const size_t count = g->InputCount(index_);
  int32_t port = static_cast<int32_t>(count);
  for (size_t k = 0; k < count; ++k)
    if (const auto& in = g->InputAt(index_, k); !g->NodeOk(in.node, in.gen)) {
      port = static_cast<int32_t>(k);
      break;
    }
  return ConnectInput(port, source, weight) ? port : -1;
}

void Playable::DisconnectInput(int32_t port) {
  GraphImpl* g = impl();
  if (!g || port < 0 || port >= static_cast<int32_t>(g->InputCount(index_))) return;
  g->Disconnect(index_, static_cast<size_t>(port));
}

int32_t Playable::GetOutputCount() const {
  GraphImpl* g = impl();
  return g ? static_cast<int32_t>(g->cold[index_].parents.size()) : 0;
}

Playable Playable::GetOutput(int32_t i) const {
  GraphImpl* g = impl();
  if (!g || i < 0 || i >= static_cast<int32_t>(g->cold[index_].parents.size())) return {};
  return g->HandleOf(g->cold[index_].parents[static_cast<size_t>(i)]);
}

double Playable::GetTime() const {
  GraphImpl* g = impl();
  return g ? g->nodes[index_].time : 0;
}
void Playable::SetTime(double t) {
  GraphImpl* g = impl();
  if (!g) return;
  g->SetNodeTime(index_, t);
}

void PlayableGraph::SetTimes(const Playable* playables, const double* times, size_t n) {
  GraphImpl* g = impl();
  if (!g) return;
  const size_t count = g->nodes.size();
  for (size_t k = 0; k < n; ++k) {
    const Playable& p = playables[k];
    const uint32_t i = p.index_;
    if (p.graph_slot_ != slot_ || p.graph_gen_ != gen_ || i >= count) continue;
    detail::Node& node = g->nodes[i];  // as SetNodeTime
    if (node.gen != p.gen_) continue;  // as NodeOk
    node.prev = node.time;
    node.time = times[k];
    node.time_set = 1;
    node.done = node.finite_duration && times[k] >= node.duration;
  }
}

void PlayableGraph::Reserve(size_t playables, size_t inputs) {
  GraphImpl* g = impl();
  if (!g) return;
  g->nodes.reserve(playables);
  g->hot.reserve(playables);
  g->cold.reserve(playables);
  g->live_masks.reserve(playables);
  g->pool.reserve(std::max<size_t>(inputs, 4 * playables));
  ++g->shape;  // the tables may have moved: what points into them is worked out again
}

void PlayableGraph::SetClockTimes(const PlayableClock* clocks, size_t n, double t) {
  GraphImpl* g = impl();
  if (!g) return;
  const size_t count = g->nodes.size();
  detail::Node* nodes = g->nodes.data();
  for (size_t k = 0; k < n; ++k) {
    const PlayableClock& c = clocks[k];
    const Playable& p = c.playable;
    const uint32_t i = p.index_;
    if (!c.linear || p.graph_slot_ != slot_ || p.graph_gen_ != gen_ || i >= count) continue;
    detail::Node& node = nodes[i];  // as SetTimes
    if (node.gen != p.gen_) continue;
    const double time = c.offset + std::max(0.0, t - c.start) * c.scale;
    node.prev = node.time;
    node.time = time;
    node.time_set = 1;
    node.done = node.finite_duration && time >= node.duration;
  }
}

void Playable::Prefetch() const {
  GraphImpl* g = detail::Lookup(graph_slot_, graph_gen_);
  if (!g || index_ >= g->nodes.size()) return;
  __builtin_prefetch(&g->nodes[index_], 0, 3);
}
double Playable::GetPreviousTime() const {
  GraphImpl* g = impl();
  return g ? g->nodes[index_].prev : 0;
}
double Playable::GetSpeed() const {
  GraphImpl* g = impl();
  return g ? g->nodes[index_].speed : 1;
}
void Playable::SetSpeed(double s) {
  if (GraphImpl* g = impl()) g->nodes[index_].speed = s;
}
double Playable::GetDuration() const {
  GraphImpl* g = impl();
  return g ? g->nodes[index_].duration : 0;
}
void Playable::SetDuration(double d) {
  if (GraphImpl* g = impl()) {
    g->nodes[index_].duration = d;
    g->nodes[index_].finite_duration = std::isfinite(d) ? 1 : 0;
  }
}
PlayState Playable::GetPlayState() const {
  GraphImpl* g = impl();
  return g && !g->hot[index_].paused ? PlayState::Playing : PlayState::Paused;
}

void Playable::Play() {
  GraphImpl* g = impl();
  if (!g || !g->hot[index_].paused) return;
  GraphImpl::Busy busy(g);
  g->PlayNode(index_);
}

void Playable::Pause() {
  GraphImpl* g = impl();
  if (!g || g->hot[index_].paused) return;
  GraphImpl::Busy busy(g);
  g->PauseNode(index_);
}

bool PlayableGraph::SwitchPlayable(const PlayableSwitch& s, bool play, const FrameData& info) {
  GraphImpl* g = impl();
  if (!g) return false;
  const Playable p = s.playable;
  const uint32_t i = p.index_;
  if (p.graph_slot_ != slot_ || p.graph_gen_ != gen_ || i >= g->nodes.size() || g->nodes[i].gen != p.gen_) {
    // Not a live playable of this graph: what the single calls would do with it.
    Playable q = p, m = s.parent;
    if (s.setTime) q.SetTime(s.time);
    if (s.setWeight) m.SetInputWeight(s.port, s.weight);
    if (play)
      q.Play();
    else
      q.Pause();
    return Invoke(play ? Hook::BehaviourPlay : Hook::BehaviourPause, q, info);
  }
  GraphImpl::Busy busy(g);
  if (s.setTime) g->SetNodeTime(i, s.time);
  if (s.setWeight) {
    const Playable& m = s.parent;
    if (m.graph_slot_ == slot_ && m.graph_gen_ == gen_) {
      // As Playable::SetInputWeight, without looking the graph up again.
      if (m.index_ < g->nodes.size() && g->nodes[m.index_].gen == m.gen_ && s.port >= 0 &&
          static_cast<size_t>(s.port) < g->InputCount(m.index_)) {
        g->InputAt(m.index_, static_cast<size_t>(s.port)).weight = s.weight;
        g->InputWeightEdited(m.index_);
      }
    } else {
      Playable(m).SetInputWeight(s.port, s.weight);
    }
  }
  if (play != !g->hot[i].paused) {
    if (play)
      g->PlayNode(i);
    else
      g->PauseNode(i);
    // A hook the graph ran itself may have destroyed the graph or the playable.
    if (g->destroyed || g->nodes[i].gen != p.gen_) return false;
    if (s.block && !g->hot[i].graph_drives) g->FollowLane(i, s.clock, *s.block);
  }
  if (!g->nodes[i].behaviour_raw) return false;
  return g->Call(play ? Hook::BehaviourPlay : Hook::BehaviourPause, i, info);
}

bool Playable::IsDone() const {
  GraphImpl* g = impl();
  return g && g->nodes[index_].done;
}
void Playable::SetDone(bool d) {
  if (GraphImpl* g = impl()) g->nodes[index_].done = d;
}
void Playable::SetGraphDrivesPlayState(bool v) {
  if (GraphImpl* g = impl()) g->hot[index_].graph_drives = v ? 1 : 0;
}

PlayableBehaviour* Playable::GetBehaviour() const {
  GraphImpl* g = impl();
  return g ? g->cold[index_].behaviour.get() : nullptr;
}
PlayableData* Playable::GetData() const {
  GraphImpl* g = impl();
  return g ? g->cold[index_].data.get() : nullptr;
}

// ---- outputs -----------------------------------------------------------------------------------

inline __attribute__((always_inline)) GraphImpl* PlayableOutput::impl() const {
  GraphImpl* g = detail::Lookup(graph_slot_, graph_gen_);
  return g && index_ < g->outputs.size() && g->outputs[index_].alive ? g : nullptr;
}

PlayableOutput PlayableOutput::Create(PlayableGraph graph, std::string name, std::unique_ptr<PlayableOutputSink> sink) {
  GraphImpl* g = graph.impl();
  if (!g) return {};
  detail::Output o;
  detail::OutputCold oc;
  oc.name = std::move(name);
  o.sink = std::move(sink);
  oc.stamp = ++detail::OutputStamp();
  g->outputs_cold.push_back(std::move(oc));
  g->outputs.push_back(std::move(o));
  g->output_weights.push_back(1);
  g->output_users.emplace_back();
  ++g->shape;
  return PlayableOutput(g->slot, g->gen, static_cast<uint32_t>(g->outputs.size() - 1));
}

bool PlayableOutput::IsValid() const { return impl() != nullptr; }
PlayableGraph PlayableOutput::GetGraph() const { return impl() ? PlayableGraph(graph_slot_, graph_gen_) : PlayableGraph(); }
const std::string& PlayableOutput::GetName() const {
  static const std::string kEmpty;
  GraphImpl* g = impl();
  return g ? g->outputs_cold[index_].name : kEmpty;
}
Playable PlayableOutput::GetSourcePlayable() const {
  GraphImpl* g = impl();
  if (!g) return {};
  const auto& o = g->outputs[index_];
  return g->NodeOk(o.source, o.source_gen) ? g->HandleOf(o.source) : Playable();
}
void PlayableOutput::SetSourcePlayable(Playable source) {
  GraphImpl* g = impl();
  if (!g) return;
  auto& o = g->outputs[index_];
  ++g->shape;
  if (source.IsValid() && source.graph_slot_ == graph_slot_) {
    o.source = source.index_;
    o.source_gen = source.gen_;
  } else {
    o.source = kNone;
  }
}
float PlayableOutput::GetWeight() const {
  GraphImpl* g = impl();
  return g ? g->output_weights[index_] : 0;
}
void PlayableOutput::SetWeight(float w) {
  if (GraphImpl* g = impl()) {
    g->output_weights[index_] = w;
    g->OutputWeightEdited();
  }
}
Object* PlayableOutput::GetUserData() const {
  GraphImpl* g = impl();
  return g ? g->output_users[index_].get() : nullptr;
}
void PlayableOutput::SetUserData(Object* obj) {
  if (GraphImpl* g = impl()) {
    g->output_users[index_].Reset(obj);
    g->users_set = g->users_set || obj;
  }
}
PlayableOutputSink* PlayableOutput::GetSink() const {
  GraphImpl* g = impl();
  return g ? g->outputs[index_].sink.get() : nullptr;
}
uint64_t PlayableOutput::creationStamp() const {
  GraphImpl* g = impl();
  return g ? g->outputs_cold[index_].stamp : 0;
}

}  // namespace engine
