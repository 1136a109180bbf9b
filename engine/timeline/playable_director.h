#pragma once
// The director: plays a timeline asset on its object. Play builds a playable graph (one output,
// mixer and clip playables per output track), then the director moves the time and tells each
// clip's behaviour when it is entered (behaviour-play), left (behaviour-pause, weight 0) and
// evaluated (prepare / process frame through the graph).
//
// Rules (docs/motion.md, "Timelines"):
// - a clip is active on [start, end); a boundary reached within 1e-6 s counts as reached;
// - one evaluation runs the leaves, then the enters, then the frames, in output-track order
//   (depth first, as in the asset) and clip order;
// - a played advance enters, processes (at its end) and leaves a clip it passed wholly; a time
//   set by hand and `Evaluate()` jump: clips in between are not entered;
// - wrap hold stops the time at the duration and keeps evaluating there; loop wraps (once per
//   frame at most); none evaluates at the duration, then stops;
// - hooks may stop, replay, pause or destroy their own director: the pass in progress ends
//   without touching what went away, a stop inside a stop does nothing, and a play asked for
//   inside a hook takes effect after the pass.
// Directors advance in the Update phase after the behaviours' Update, in creation order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/playables/playable_graph.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/hook.h"

namespace engine {

enum class DirectorWrapMode : int32_t { Hold = 0, Loop = 1, None = 2 };
enum class DirectorState : int32_t { Stopped = 0, Playing = 1, Paused = 2 };

class PlayableDirector;

// A multicast callback list of the director's events.
class DirectorEvent {
 public:
  int32_t Add(std::function<void(PlayableDirector&)> fn);
  void Remove(int32_t id);
  void Invoke(PlayableDirector& d) const;

 private:
  std::vector<std::pair<int32_t, std::function<void(PlayableDirector&)>>> fns_;
  int32_t next_ = 0;
};

// One line of a director's trace.
struct DirectorTraceEntry {
  enum class Kind { Evaluation, Hook, ActiveClip };
  Kind kind = Kind::Evaluation;
  int64_t frame = 0;
  double time = 0;
  std::string what;      // evaluation: "Start", "Playback", "Evaluate", "Loop", "Hold"; hook: its name
  std::string clip;      // hooks and active clips: "<track path>/<clip name>"
  double localTime = 0;  // hooks and active clips
  float weight = 0;
};

class PlayableDirector : public MonoBehaviour, public IExposedPropertyTable {
 public:
  // The engine's timeline pass advances directors; none of the behaviour hooks has work.
  PlayableDirector() { SetFrameCalls(0); }
  PlayableDirector(const PlayableDirector& o);
  ~PlayableDirector() override;

  const std::shared_ptr<TimelineAsset>& playableAsset() const { return asset_; }
  void SetPlayableAsset(std::shared_ptr<TimelineAsset> a);

  void Play();
  void Play(std::shared_ptr<TimelineAsset> asset);
  void Play(std::shared_ptr<TimelineAsset> asset, DirectorWrapMode wrap);
  void Stop();
  void Pause();
  void Resume();
  // Evaluates now at the current time (a jump), building the graph when there is none.
  void Evaluate();
  // Builds the graph afresh (mute changes take effect), keeping the time and the state.
  void RebuildGraph();

  double time() const { return time_; }
  // A jump: the next evaluation is at this time (clips in between are not entered).
  void SetTime(double t);
  double initialTime() const { return initial_time_; }
  void SetInitialTime(double t) { initial_time_ = t; }
  double duration() const;
  DirectorState state() const { return state_; }
  DirectorWrapMode wrapMode() const { return wrap_; }
  void SetWrapMode(DirectorWrapMode m) { wrap_ = m; }
  DirectorUpdateMode timeUpdateMode() const { return update_mode_; }
  void SetTimeUpdateMode(DirectorUpdateMode m);
  bool playOnAwake() const { return play_on_awake_; }
  void SetPlayOnAwake(bool v) { play_on_awake_ = v; }
  PlayableGraph playableGraph() const { return graph_; }

  // Objects bound to tracks (by the track, or by its path "Group/Track").
  void SetGenericBinding(const TrackAsset* track, Object* value);
  void SetGenericBinding(const std::string& track_path, Object* value);
  Object* GetGenericBinding(const TrackAsset* track) const;
  // The reference table that exposed references resolve through.
  void SetReferenceValue(const std::string& name, Object* value);
  void ClearReferenceValue(const std::string& name);
  Object* GetReferenceValue(const std::string& name) const override;
  // Resolves asset references when the graph is built; unset: the run's default resolver.
  void SetAssetResolver(TimelineAssetResolver r) { asset_resolver_ = std::move(r); }
  static engine::Hook<TimelineAssetResolver>& DefaultAssetResolver();

  DirectorEvent played;
  DirectorEvent paused;
  DirectorEvent stopped;

  struct ActiveClip {
    std::string trackPath;
    std::string name;
    double localTime = 0;
    float weight = 0;
  };
  std::vector<ActiveClip> ActiveClips() const;
  // The dump text, e.g. `asset="skill_x" Playing t=1.016 wrap=Hold clips=Player1/Motion:0.2@1`.
  std::string Describe() const;

  void SetTraceEnabled(bool on);
  const std::vector<DirectorTraceEntry>& trace() const { return trace_; }
  void ClearTrace() { trace_.clear(); }
  std::string TraceText() const;

  void Awake() override;
  void OnDestroy() override;
  // The per-frame advance (the engine calls it).
  void Advance();
  // A hint for the advance to come, each stage fetching what the one before brought in names
  // (3: the clip bounds of a crossing ahead; 2: the director's and its graph's lists and the
  // crossing clips; 1: the playables the lists name). Changes nothing.
  void Prefetch(int stage) const;

 private:
  // What every evaluation reads of a clip, kept small; the names live apart (ClipNames). Two
  // whole lines each: a crossing reads a few clips' records, and one straddling three lines
  // costs it a wait more.
  struct alignas(128) RuntimeClip {
    double window_start = 0, window_end = 0;  // the activity window (extrapolation widens it)
    double start = 0, end = 0, clipIn = 0, timeScale = 1, easeIn = 0, easeOut = 0;
    Playable playable;
    Playable mixer;
    int32_t port = 0;
    float weight = -1;  // the mixer input weight last set
    bool blending = false;
    bool active = false;
    bool pre_loop = false, post_loop = false;
  };
  // The part of a clip the per-evaluation scan reads, packed for the scan.
  // Its bounds are stored less the 1e-6 s by which a boundary counts as reached.
  struct Window {
    double lo = 0, hi = 0;  // window start and end, each - 1e-6
    // The clip's behaviour, only ever prefetched (never dereferenced): an evaluation mostly
    // waits for the behaviours the walk calls, so the scan starts fetching them all at once.
    const void* behaviour = nullptr;
    bool active = false;
  };
  struct ClipNames {
    std::string path;  // track path
    std::string name;
  };
  enum class Kind { Start, Playback, Jump };
  // A short list of clip indices kept on the stack (one evaluation's leaves, enters, ...), moving
  // to the heap past its room: most evaluations change a few clips, and their lists then read
  // no memory of their own.
  class ClipList {
   public:
    ClipList() = default;
    ClipList(const ClipList&) = delete;
    ClipList& operator=(const ClipList&) = delete;
    void push_back(size_t i) {
      if (data_ == room_ && n_ < kRoom) {
        room_[n_++] = i;
        return;
      }
      if (data_ == room_) heap_.assign(room_, room_ + n_);
      heap_.push_back(i);
      data_ = heap_.data();
      ++n_;
    }
    void clear() {
      n_ = 0;
      heap_.clear();
      data_ = room_;
    }
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    size_t* begin() { return data_; }
    size_t* end() { return data_ + n_; }
    const size_t* begin() const { return data_; }
    const size_t* end() const { return data_ + n_; }
    size_t operator[](size_t k) const { return data_[k]; }
    // Keeps the first n.
    void resize_down(size_t n) {
      if (n < n_) n_ = n;
      if (data_ != room_) heap_.resize(n_);
    }

   private:
    static constexpr size_t kRoom = 24;
    size_t room_[kRoom];
    size_t* data_ = room_;
    size_t n_ = 0;
    std::vector<size_t> heap_;
  };

  bool BuildGraph();
  void DestroyGraph();
  void Observe(const char* hook, Playable p, const FrameData* info);
  void InstallObserver();
  void SetWeight(RuntimeClip& c, float w);
  // Starts (`play`) or pauses a clip: its local time (where `setTime`), its weight, its play
  // state and its behaviour-play or behaviour-pause hook, in that order.
  // `follow`: the steady block already holds what this switch changes (a crossing's leaves and
  // enters), and the graph's lanes may follow it without being worked out again.
  void Switch(PlayableGraph g, RuntimeClip& c, bool setTime, double local, float w, bool play, const FrameData& info,
              bool follow = false, size_t clip = 0);
  double LocalTime(const RuntimeClip& c, double t) const;
  float Weight(const RuntimeClip& c, double t) const;
  // A boundary reached within 1e-6 s counts as reached.
  static bool InWindow(const Window& w, double t) { return t >= w.lo && t < w.hi; }
  void SetActive(size_t i, bool on) {
    clips_[i].active = on;
    windows_[i].active = on;
  }
  // One evaluation at `to`; false when the director or its graph went away meanwhile.
  bool EvaluateAt(double from, double to, Kind kind, bool looped, double dt);
  // The same for a forward advance that crosses no clip boundary (no enters or leaves).
  bool EvaluateSteady(double to, double dt);
  // Sets the times and weights of the clips in `steady_` that are not linear; the graph sets the
  // linear ones (EvaluateWithClocks).
  void SetNonlinearTimes(double to);
  static bool Alive(const Ref<PlayableDirector>& self, uint64_t epoch);
  void RunPending();
  void Record(DirectorTraceEntry::Kind k, std::string what, std::string clip, double local, float w);

  // A finite window bound of a clip (see BuildBounds).
  struct Bound {
    double at = 0;
    uint32_t clip = 0;
    Playable playable, mixer;  // the clip's, for fetching ahead what a crossing reads
  };

  struct PendingPlay {
    bool wanted = false;
    std::shared_ptr<TimelineAsset> asset;
    bool has_wrap = false;
    DirectorWrapMode wrap = DirectorWrapMode::Hold;
  };

  // What an advance reads, side by side (a few cache lines instead of one each).
  PlayableGraph graph_;
  Playable root_;
  DirectorState state_ = DirectorState::Stopped;
  DirectorWrapMode wrap_ = DirectorWrapMode::Hold;
  DirectorUpdateMode update_mode_ = DirectorUpdateMode::GameTime;
  bool time_set_ = false;
  bool trace_on_ = false;
  bool bounds_ok_ = false;
  mutable bool prefetch_crossing_ = false;  // CrossingLikely, kept from the hint's first stage
  mutable bool prefetch_lanes_ = false;     // the graph runs over lanes (the hint's stage 2 found)
  // Re-entrancy: a stop in progress, passes in progress (and what a hook asked for: pending_).
  bool stopping_ = false;
  int busy_ = 0;
  uint64_t epoch_ = 0;
  double time_ = 0;
  double graph_duration_ = 0;  // the asset's duration when the graph was built
  double steady_from_ = 0;
  double steady_until_ = -1e300;  // below every time: no evaluation to build on
  double last_dt_ = 0;            // the last played advance: whether the next one may cross a bound
  size_t bound_at_ = SIZE_MAX;    // where the last crossing stopped in `bounds_` (a hint only)
  size_t steady_nonlinear_ = 0;   // how many of the steady clips are not linear
  uint64_t steady_version_ = 0;   // changes with every edit of `steady_`
  // Between clip boundaries the set of active clips stays the same: a completed evaluation at
  // `steady_from_` leaves the active clips in `steady_` and the next boundary after it in
  // `steady_until_`, and a forward advance that stays below that boundary skips the scan.
  // Such an advance only moves the active clips' times: the graph works them out from one block
  // of clocks in clip order (`steady_`). A simple clip (no blending, no extrapolation) is at
  // clip-in + (t - start) x time scale with weight 1 anywhere in its window: its clock is
  // linear; the others go the long way.
  // The steady clips, in clip order: their clocks (`linear`: simple) and their indices.
  std::vector<PlayableClock> steady_;
  std::vector<uint32_t> steady_clips_;
  std::vector<Bound> bounds_;
  std::vector<Window> windows_;  // mirrors clips_' windows and active flags
  std::vector<RuntimeClip> clips_;
  PendingPlay pending_;

  std::shared_ptr<TimelineAsset> asset_;
  double initial_time_ = 0;
  std::vector<ClipNames> names_;
  PlayableClock SteadyClockOf(size_t clip) const;
  // Every finite window bound (lo and hi, as in `windows_`) sorted by value: a forward advance
  // from a completed evaluation can only change the clips with a bound in (from, to], so a
  // boundary frame looks at those alone instead of scanning every clip. Built on first use
  // after each graph build.
  void BuildBounds();
  // Works out a forward advance's leaves, enters and passed clips from the bounds it crosses,
  // updates `steady_` to the clips active at `to`, and gives the next bound after `to`.
  double CrossBounds(double from, double to, ClipList& leaves, ClipList& entering, ClipList& passed);
  // CrossBounds' edit of the steady list where every clip that stays replaces a leaving one in
  // place; false (nothing changed) otherwise.
  bool ReplaceSteady(const ClipList& leaves, const ClipList& entering, const ClipList& passed);
  // Whether the next advance is likely to cross a bound (a guess, for fetching ahead only).
  bool CrossingLikely() const;
  std::vector<Playable> frame_playables_;  // the active clips' times, set in one batch
  std::vector<double> frame_times_;
  bool play_on_awake_ = true;
  bool registered_ = false;
  std::unordered_map<const TrackAsset*, Ref<Object>> bindings_;
  std::unordered_map<std::string, Ref<Object>> path_bindings_;
  std::unordered_map<std::string, Ref<Object>> references_;
  TimelineAssetResolver asset_resolver_;
  std::vector<DirectorTraceEntry> trace_;
  std::unordered_map<uint32_t, size_t> clip_of_node_;  // playable index -> clips_ index, for the trace
};

}  // namespace engine
