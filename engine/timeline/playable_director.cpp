#include "engine/timeline/playable_director.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/ui_query.h"
#include "engine/hook.h"
#include "engine/run_reset_value.h"

namespace engine {

namespace {

// A boundary reached within this much counts as reached: float frame deltas and a 0.016 s grid
// never put an enter or a leave one frame late.
constexpr double kEps = 1e-6;
constexpr double kInf = std::numeric_limits<double>::infinity();

// The directors of the run; made at every run start, which adds the run's frame hook.
RunResetValue<std::vector<Ref<PlayableDirector>>> g_live_directors{
    [](std::vector<Ref<PlayableDirector>>&) {
      if (!Engine::Exists()) return;
      Engine::Current().AddFrameHook(FramePhase::Director, [] {
        auto& live = *g_live_directors;
        bool gone = false;
        for (size_t i = 0; i < live.size(); ++i) {  // directors made meanwhile join at the end
          // An advance mostly waits for memory: what the next two directors read is fetched
          // meanwhile, their lists first, then what the lists name.
          if (i + 4 < live.size())
            if (const PlayableDirector* n = live[i + 4].get()) n->Prefetch(4);
          if (i + 3 < live.size())
            if (const PlayableDirector* n = live[i + 3].get()) n->Prefetch(3);
          if (i + 2 < live.size())
            if (const PlayableDirector* n = live[i + 2].get()) n->Prefetch(2);
          if (i + 1 < live.size())
            if (const PlayableDirector* n = live[i + 1].get()) n->Prefetch(1);
          PlayableDirector* d = live[i].get();
          if (!d) {
            gone = true;
            continue;
          }
          if (d->isActiveAndEnabled()) d->Advance();
        }
        if (gone) std::erase_if(live, [](const Ref<PlayableDirector>& r) { return !r; });
      });
    },
    kMadeAtRunStart};

// The default resolver is a setting of the program and stays from run to run.
engine::Hook<TimelineAssetResolver>& DefaultResolver() {
  static engine::Hook<TimelineAssetResolver> r;
  return r;
}

const bool kInstalled = [] {
  RegisterComponentDescriber<PlayableDirector>(
      [](const PlayableDirector& d) { return "PlayableDirector(" + d.Describe() + ")"; });
  return true;
}();

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

double Wrap(double x, double len) {
  if (len <= 0) return 0;
  double r = std::fmod(x, len);
  return r < 0 ? r + len : r;
}

}  // namespace

// ---- events ------------------------------------------------------------------------------------

int32_t DirectorEvent::Add(std::function<void(PlayableDirector&)> fn) {
  if (!fn) return 0;
  fns_.emplace_back(++next_, std::move(fn));
  return next_;
}
void DirectorEvent::Remove(int32_t id) {
  std::erase_if(fns_, [id](const auto& f) { return f.first == id; });
}
void DirectorEvent::Invoke(PlayableDirector& d) const {
  Ref<PlayableDirector> self(&d);
  auto fns = fns_;  // a listener may add or remove others
  for (auto& [id, fn] : fns) {
    if (!self) return;
    try {
      fn(d);
    } catch (const std::exception& e) {
      Debug::LogException(e, self ? &d : nullptr);
    }
  }
}

// ---- set-up ------------------------------------------------------------------------------------

PlayableDirector::PlayableDirector(const PlayableDirector& o)
    : MonoBehaviour(o), IExposedPropertyTable(), wrap_(o.wrap_), update_mode_(o.update_mode_), asset_(o.asset_),
      initial_time_(o.initial_time_), play_on_awake_(o.play_on_awake_), bindings_(o.bindings_), path_bindings_(o.path_bindings_),
      references_(o.references_), asset_resolver_(o.asset_resolver_) {
  time_ = initial_time_;
}

PlayableDirector::~PlayableDirector() {
  // Normally stopped in OnDestroy; a graph left over (an object never awoken) goes quietly.
  if (graph_.IsValid() && !stopping_) graph_.Destroy();
}

void PlayableDirector::Awake() {
  (void)kInstalled;
  if (!registered_) {
    registered_ = true;
    g_live_directors->emplace_back(this);
  }
  if (play_on_awake_ && asset_) Play();
}

void PlayableDirector::OnDestroy() { Stop(); }

auto PlayableDirector::DefaultAssetResolver() -> engine::Hook<TimelineAssetResolver>& {
  (void)kInstalled;
  return DefaultResolver();
}

void PlayableDirector::SetPlayableAsset(std::shared_ptr<TimelineAsset> a) {
  if (a == asset_) return;
  if (graph_.IsValid()) Stop();
  asset_ = std::move(a);
}

void PlayableDirector::SetTimeUpdateMode(DirectorUpdateMode m) {
  update_mode_ = m;
  graph_.SetTimeUpdateMode(m);
}

double PlayableDirector::duration() const {
  if (graph_.IsValid()) return graph_duration_;
  return asset_ ? asset_->duration() : 0;
}

void PlayableDirector::SetTraceEnabled(bool on) {
  trace_on_ = on;
  InstallObserver();
}

void PlayableDirector::InstallObserver() {
  if (!graph_.IsValid()) return;
  if (!trace_on_) {
    graph_.SetHookObserver(nullptr);  // the trace costs nothing while off
    return;
  }
  Ref<PlayableDirector> self(this);
  graph_.SetHookObserver([self](const char* hook, Playable p, const FrameData* f) {
    if (PlayableDirector* d = self.get()) d->Observe(hook, p, f);
  });
}

void PlayableDirector::SetWeight(RuntimeClip& c, float w) {
  if (c.weight == w) return;
  c.weight = w;
  c.mixer.SetInputWeight(c.port, w);
}

void PlayableDirector::Switch(PlayableGraph g, RuntimeClip& c, bool setTime, double local, float w, bool play,
                              const FrameData& info, bool follow, size_t clip) {
  if (trace_on_) {
    // The same steps one by one (a traced director is what an untraced one is checked against).
    if (setTime) c.playable.SetTime(local);
    SetWeight(c, w);
    if (play)
      c.playable.Play();
    else
      c.playable.Pause();
    g.Invoke(play ? PlayableGraph::Hook::BehaviourPlay : PlayableGraph::Hook::BehaviourPause, c.playable, info);
    return;
  }
  PlayableSwitch s;
  s.playable = c.playable;
  s.time = local;
  s.setTime = setTime;
  s.parent = c.mixer;
  s.port = c.port;
  s.weight = w;
  s.setWeight = c.weight != w;
  c.weight = w;
  PlayableClockBlock block;
  PlayableClock clock;
  if (follow) {
    block = {steady_.data(), steady_.size(), steady_version_};
    s.block = &block;
    if (play) {
      clock = SteadyClockOf(clip);
      s.clock = &clock;
    }
  }
  g.SwitchPlayable(s, play, info);
}

void PlayableDirector::SetTime(double t) {
  time_ = t;
  time_set_ = true;
}

// ---- bindings and references -------------------------------------------------------------------

void PlayableDirector::SetGenericBinding(const TrackAsset* track, Object* value) { bindings_[track] = Ref<Object>(value); }
void PlayableDirector::SetGenericBinding(const std::string& path, Object* value) { path_bindings_[path] = Ref<Object>(value); }
Object* PlayableDirector::GetGenericBinding(const TrackAsset* track) const {
  if (auto it = bindings_.find(track); it != bindings_.end()) return it->second.get();
  if (track)
    if (auto it = path_bindings_.find(track->path()); it != path_bindings_.end()) return it->second.get();
  return nullptr;
}
void PlayableDirector::SetReferenceValue(const std::string& name, Object* value) { references_[name] = Ref<Object>(value); }
void PlayableDirector::ClearReferenceValue(const std::string& name) { references_.erase(name); }
Object* PlayableDirector::GetReferenceValue(const std::string& name) const {
  auto it = references_.find(name);
  return it == references_.end() ? nullptr : it->second.get();
}

// ---- the graph ---------------------------------------------------------------------------------

bool PlayableDirector::BuildGraph() {
  if (!asset_) return false;
  graph_ = PlayableGraph::Create(asset_->name());
  graph_.SetOwned(true);
  graph_.SetTimeUpdateMode(update_mode_);
  graph_.SetResolver(this);
  Ref<PlayableDirector> self(this);
  InstallObserver();
  clips_.clear();
  names_.clear();
  windows_.clear();
  bounds_ok_ = false;
  clip_of_node_.clear();
  steady_until_ = -kInf;
  graph_duration_ = asset_->duration();
  PlayableGraph g = graph_;
  PlayableGraph::Hold hold(g);
  {
    // Sized once: grown playable by playable, the graph's and the director's tables would leave
    // their earlier blocks behind, and what a frame reads would lie spread over more pages.
    size_t playables = 1, n_clips = 0;
    for (TrackAsset* track : asset_->GetOutputTracks())
      if (!track->inert() && !track->mutedInHierarchy()) {
        playables += 1 + track->clips().size();
        n_clips += track->clips().size();
      }
    g.Reserve(playables, playables);
    clips_.reserve(n_clips);
    names_.reserve(n_clips);
    windows_.reserve(n_clips);
  }
  Playable root = Playable::Create(g);  // the timeline's root: its speed scales the advance
  root_ = root;
  const TimelineAssetResolver& resolver = asset_resolver_ ? asset_resolver_ : DefaultResolver();
  for (TrackAsset* track : asset_->GetOutputTracks()) {
    if (track->inert() || track->mutedInHierarchy()) continue;
    auto& clips = track->clips();
    for (auto& c : clips)
      if (c.asset && c.asset->resolve_) c.asset->resolve_(*c.asset, resolver);
    PlayableOutput out = track->CreateOutput(g, GetGenericBinding(track));
    Playable mixer = track->CreateTrackMixer(g, gameObject(), static_cast<int32_t>(clips.size()));
    if (!self || !g.IsValid()) return false;
    if (!mixer.IsValid()) mixer = Playable::Create(g, static_cast<int32_t>(clips.size()));
    root.AddInput(mixer, 1);
    if (out.IsValid()) out.SetSourcePlayable(mixer);
    const std::string path = track->path();
    for (size_t i = 0; i < clips.size(); ++i) {
      TimelineClip& c = clips[i];
      Playable p = track->CreatePlayable(g, gameObject(), c);
      if (!self || !g.IsValid()) return false;
      if (!p.IsValid()) p = Playable::Create(g);
      p.SetGraphDrivesPlayState(false);
      p.Pause();
      p.SetDuration(c.clipIn + c.duration * c.timeScale);
      mixer.ConnectInput(static_cast<int32_t>(i), p, 0);
      RuntimeClip rc;
      rc.start = c.start;
      rc.end = c.end();
      rc.clipIn = c.clipIn;
      rc.timeScale = c.timeScale;
      rc.easeIn = c.easeInDuration;
      rc.easeOut = c.easeOutDuration;
      rc.playable = p;
      rc.mixer = mixer;
      rc.port = static_cast<int32_t>(i);
      rc.blending = HasCap(c.clipCaps(), ClipCaps::Blending);
      rc.window_start = c.start;
      rc.window_end = c.end();
      if (HasCap(c.clipCaps(), ClipCaps::Extrapolation)) {
        // Extrapolation fills the gap up to the neighbouring clips on the track.
        if (c.preExtrapolation != ClipExtrapolation::None) {
          rc.window_start = -kInf;
          for (const auto& o : clips)
            if (&o != &c && o.end() <= c.start + kEps) rc.window_start = std::max(rc.window_start, o.end());
        }
        if (c.postExtrapolation != ClipExtrapolation::None) {
          rc.window_end = kInf;
          for (const auto& o : clips)
            if (&o != &c && o.start >= c.end() - kEps) rc.window_end = std::min(rc.window_end, o.start);
        }
        rc.pre_loop = c.preExtrapolation == ClipExtrapolation::Loop;
        rc.post_loop = c.postExtrapolation == ClipExtrapolation::Loop;
      }
      clip_of_node_[p.index()] = clips_.size();
      clips_.push_back(rc);
      windows_.push_back({rc.window_start - kEps, rc.window_end - kEps, p.GetBehaviour(), false});
      names_.push_back({path, !c.displayName.empty() ? c.displayName : c.assetType});
    }
  }
  return true;
}

void PlayableDirector::Observe(const char* hook, Playable p, const FrameData* info) {
  if (!trace_on_) return;
  std::string clip;
  double local = p.GetTime();
  if (auto it = clip_of_node_.find(p.index());
      it != clip_of_node_.end() && it->second < clips_.size() && clips_[it->second].playable == p)
    clip = names_[it->second].path + "/" + names_[it->second].name;
  Record(DirectorTraceEntry::Kind::Hook, hook, clip, local, info ? info->weight : 0);
}

void PlayableDirector::Record(DirectorTraceEntry::Kind k, std::string what, std::string clip, double local, float w) {
  if (!trace_on_) return;
  DirectorTraceEntry e;
  e.kind = k;
  e.frame = Time::frameCount();
  e.time = time_;
  e.what = std::move(what);
  e.clip = std::move(clip);
  e.localTime = local;
  e.weight = w;
  trace_.push_back(std::move(e));
}

std::string PlayableDirector::TraceText() const {
  std::string out;
  for (const auto& e : trace_) {
    switch (e.kind) {
      case DirectorTraceEntry::Kind::Evaluation:
        out += "eval " + e.what + " frame=" + std::to_string(e.frame) + " t=" + Num(e.time) + "\n";
        break;
      case DirectorTraceEntry::Kind::Hook:
        out += "  " + e.what + " " + e.clip + " local=" + Num(e.localTime) + " w=" + Num(e.weight) + "\n";
        break;
      case DirectorTraceEntry::Kind::ActiveClip:
        out += "  active " + e.clip + " local=" + Num(e.localTime) + " w=" + Num(e.weight) + "\n";
        break;
    }
  }
  return out;
}

// ---- clip timing -------------------------------------------------------------------------------

double PlayableDirector::LocalTime(const RuntimeClip& c, double t) const {
  const double duration = c.end - c.start;
  double rel;
  if (t < c.start - kEps) {
    rel = c.window_start < c.start && c.pre_loop ? Wrap(t - c.start, duration) : 0;
  } else if (t >= c.end - kEps) {
    rel = c.window_end > c.end && c.post_loop ? Wrap(t - c.start, duration) : duration;
  } else {
    rel = std::max(0.0, t - c.start);
  }
  return c.clipIn + rel * c.timeScale;
}

float PlayableDirector::Weight(const RuntimeClip& c, double t) const {
  if (!c.blending) return 1;
  double w = 1;
  if (c.easeIn > 0 && t < c.start + c.easeIn) w = std::min(w, (t - c.start) / c.easeIn);
  if (c.easeOut > 0 && t > c.end - c.easeOut) w = std::min(w, (c.end - t) / c.easeOut);
  return static_cast<float>(std::clamp(w, 0.0, 1.0));
}

bool PlayableDirector::Alive(const Ref<PlayableDirector>& self, uint64_t epoch) {
  // Read through the handle: once the director is gone nothing of it may be read.
  const PlayableDirector* d = self.get();
  return d && d->epoch_ == epoch && d->graph_.IsValid();
}

// ---- evaluation --------------------------------------------------------------------------------

bool PlayableDirector::CrossingLikely() const {
  return bounds_ok_ && steady_until_ > -kInf && last_dt_ > 0 && bound_at_ < bounds_.size() &&
         steady_from_ + 1.5 * last_dt_ >= steady_until_;
}

void PlayableDirector::Prefetch(int stage) const {
  if (stage != 4 && state_ != DirectorState::Playing) return;
  const auto lines = [](const void* p, size_t bytes) {  // every line the bytes touch
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    for (uintptr_t c = a & ~uintptr_t{63}; c < a + bytes; c += 64) __builtin_prefetch(reinterpret_cast<const void*>(c), 0, 3);
  };
  // A frame that crosses a bound starts and pauses clips: what that reads is scattered (the
  // clips' records, their playables' state), so it is fetched ahead too when a crossing is near
  // (worked out once, at the first stage that reads the director).
  if (stage == 3) prefetch_crossing_ = CrossingLikely();
  const bool crossing = prefetch_crossing_ && bounds_ok_;
  const auto crossed = [&](auto&& fn) {
    for (size_t k = bound_at_; k < bounds_.size() && k < bound_at_ + 4 && bounds_[k].at <= steady_from_ + 1.5 * last_dt_; ++k)
      if (bounds_[k].clip < clips_.size()) fn(bounds_[k]);
  };
  if (stage == 4) {
    // Only the lines of what an advance reads: the base's first lines and the block of members
    // kept together for it (the director is some seventeen lines, mostly its tables of bindings
    // and references).
    lines(this, sizeof(MonoBehaviour));
    const char* hot = reinterpret_cast<const char*>(&graph_);
    lines(hot, static_cast<size_t>(reinterpret_cast<const char*>(&pending_ + 1) - hot));
    return;
  }
  if (stage == 3) {
    graph_.PrefetchRecord();
    if (crossing) lines(&bounds_[bound_at_], 4 * sizeof(Bound));
  } else if (stage == 2) {
    // Without lanes the graph's lists and the block of clocks are what the evaluation reads (a
    // crossing now writes its lanes in place, so it needs them no more than a steady frame).
    prefetch_lanes_ = graph_.PrefetchLanes();
    if (!prefetch_lanes_) {
      lines(steady_.data(), steady_.size() * sizeof(PlayableClock));
      graph_.Prefetch();
    }
    root_.Prefetch();  // its speed scales the advance; the walk does not reach it
    if (crossing) {
      lines(steady_clips_.data(), steady_clips_.size() * sizeof(uint32_t));
      crossed([&](const Bound& b) {
        __builtin_prefetch(&windows_[b.clip]);
        lines(&clips_[b.clip], sizeof(RuntimeClip));
        graph_.PrefetchSwitch(b.playable, b.mixer);
      });
    }
  } else {
    // With lanes, the walk of the graphs before fetches what this one's point at; otherwise the
    // clocks' playables are among the walk's unless a group has several live inputs.
    if (!prefetch_lanes_ && !graph_.PrefetchPlayables()) graph_.PrefetchClocks(steady_.data(), steady_.size());
    if (crossing)
      crossed([&](const Bound& b) {
        __builtin_prefetch(&windows_[b.clip]);  // again: read first, and often gone again by now
        graph_.PrefetchSwitchLinks(b.playable, b.mixer);
      });
  }
}

void PlayableDirector::BuildBounds() {
  // Sorted as small keys (value, then clip and side: the order a stable sort of the bounds in
  // clip order gives), the records built once in that order.
  std::vector<std::pair<double, uint32_t>> keys;
  keys.reserve(2 * windows_.size());
  for (size_t i = 0; i < windows_.size(); ++i) {
    const Window& w = windows_[i];
    if (std::isfinite(w.lo)) keys.emplace_back(w.lo, static_cast<uint32_t>(2 * i));
    if (std::isfinite(w.hi)) keys.emplace_back(w.hi, static_cast<uint32_t>(2 * i + 1));
  }
  std::sort(keys.begin(), keys.end());
  bounds_.clear();
  bounds_.reserve(keys.size());
  for (const auto& [at, side] : keys) {
    const uint32_t i = side / 2;
    bounds_.push_back({at, i, clips_[i].playable, clips_[i].mixer});
  }
  bounds_ok_ = true;
}

double PlayableDirector::CrossBounds(double from, double to, ClipList& leaves, ClipList& entering, ClipList& passed) {
  if (!bounds_ok_) BuildBounds();
  // The first bound after `from` is mostly where the last boundary frame stopped: checked there
  // first, searched for otherwise.
  const auto above = [](double t, const Bound& b) { return t < b.at; };
  const size_t n = bounds_.size();
  const size_t k = bound_at_;
  const bool hint = k <= n && (k == 0 || bounds_[k - 1].at <= from) && (k == n || bounds_[k].at > from);
  const auto first =
      hint ? bounds_.begin() + static_cast<std::ptrdiff_t>(k) : std::upper_bound(bounds_.begin(), bounds_.end(), from, above);
  auto last = first;
  while (last != bounds_.end() && last->at <= to) ++last;
  bound_at_ = static_cast<size_t>(last - bounds_.begin());
  ClipList candidates;
  for (auto it = first; it != last; ++it) candidates.push_back(it->clip);
  std::sort(candidates.begin(), candidates.end());
  candidates.resize_down(static_cast<size_t>(std::unique(candidates.begin(), candidates.end()) - candidates.begin()));
  // The same decisions as the full scan makes for a forward advance, in clip order.
  for (size_t i : candidates) {
    const Window& c = windows_[i];
    const bool now = InWindow(c, to);
    if (c.active && !now) leaves.push_back(i);
    if (now && !c.active) {
      entering.push_back(i);
    } else if (!c.active && !now && from < c.lo && to >= c.hi) {
      passed.push_back(i);
      entering.push_back(i);
    }
  }
  // The clips active at `to`: the steady list less the leaves, plus the enters that stay, kept
  // in clip order by erasing and inserting in place (a frame changes a few of them at most).
  const auto at = [&](size_t i) {
    return std::lower_bound(steady_clips_.begin(), steady_clips_.end(), static_cast<uint32_t>(i)) - steady_clips_.begin();
  };
  if (!leaves.empty() || !entering.empty()) ++steady_version_;
  if (ReplaceSteady(leaves, entering, passed)) return last != bounds_.end() ? last->at : kInf;
  for (size_t i : leaves) {
    const auto k = at(i);
    if (k == static_cast<std::ptrdiff_t>(steady_clips_.size()) || steady_clips_[static_cast<size_t>(k)] != i) continue;
    steady_nonlinear_ -= steady_[static_cast<size_t>(k)].linear ? 0 : 1;
    steady_clips_.erase(steady_clips_.begin() + k);
    steady_.erase(steady_.begin() + k);
  }
  for (size_t i : entering) {
    if (!passed.empty() && std::binary_search(passed.begin(), passed.end(), i)) continue;
    const auto k = at(i);
    steady_clips_.insert(steady_clips_.begin() + k, static_cast<uint32_t>(i));
    steady_.insert(steady_.begin() + k, SteadyClockOf(i));
    steady_nonlinear_ += steady_[static_cast<size_t>(k)].linear ? 0 : 1;
  }
  return last != bounds_.end() ? last->at : kInf;
}

bool PlayableDirector::ReplaceSteady(const ClipList& leaves, const ClipList& entering, const ClipList& passed) {
  // Mostly a clip takes the place of the one before it on its track: the k-th clip that stays
  // then goes where the k-th leaving clip stood, as long as its neighbours there stay in order.
  constexpr size_t kMost = 8;
  size_t at[kMost], in[kMost];
  size_t pairs = 0, stays = 0;
  for (size_t i : entering) {
    if (!passed.empty() && std::binary_search(passed.begin(), passed.end(), i)) continue;
    if (stays == kMost) return false;
    in[stays++] = i;
  }
  if (stays != leaves.size()) return false;
  const size_t n = steady_clips_.size();
  for (size_t i : leaves) {
    const size_t k = static_cast<size_t>(std::lower_bound(steady_clips_.begin(), steady_clips_.end(), static_cast<uint32_t>(i)) -
                                         steady_clips_.begin());
    if (k == n || steady_clips_[k] != i) return false;
    at[pairs++] = k;
  }
  for (size_t p = 0; p < pairs; ++p) {
    const size_t k = at[p], x = in[p];
    // A neighbour that is replaced too takes a clip in order with x (both lists are in clip order).
    if (k > 0 && (p == 0 || at[p - 1] != k - 1) && steady_clips_[k - 1] >= x) return false;
    if (k + 1 < n && (p + 1 == pairs || at[p + 1] != k + 1) && steady_clips_[k + 1] <= x) return false;
  }
  for (size_t p = 0; p < pairs; ++p) {
    const size_t k = at[p];
    steady_nonlinear_ -= steady_[k].linear ? 0 : 1;
    steady_clips_[k] = static_cast<uint32_t>(in[p]);
    steady_[k] = SteadyClockOf(in[p]);
    steady_nonlinear_ += steady_[k].linear ? 0 : 1;
  }
  return true;
}

PlayableClock PlayableDirector::SteadyClockOf(size_t i) const {
  const RuntimeClip& rc = clips_[i];
  return {rc.playable, rc.start, rc.clipIn, rc.timeScale, !rc.blending && rc.window_start == rc.start && rc.window_end == rc.end};
}

void PlayableDirector::SetNonlinearTimes(double to) {
  for (size_t k = 0; steady_nonlinear_ > 0 && k < steady_.size(); ++k) {
    if (steady_[k].linear) continue;
    RuntimeClip& rc = clips_[steady_clips_[k]];
    rc.playable.SetTime(LocalTime(rc, to));
    SetWeight(rc, Weight(rc, to));
  }
}

bool PlayableDirector::EvaluateSteady(double to, double dt) {
  Ref<PlayableDirector> self(this);
  const uint64_t epoch = epoch_;
  PlayableGraph g = graph_;
  const double until = steady_until_;
  steady_until_ = -kInf;  // valid again only once this evaluation has completed
  FrameData base;
  base.deltaTime = dt;
  base.evaluationType = FrameEvaluationType::Playback;
  base.timeHeld = wrap_ == DirectorWrapMode::Hold && to >= graph_duration_ - kEps;
  SetNonlinearTimes(to);
  ++busy_;  // a play asked for by a hook waits for the end of the pass
  g.EvaluateWithClocks(dt, base, steady_.data(), steady_.size(), to, steady_version_);
  PlayableDirector* me = self.get();
  if (!me) return false;
  --busy_;
  if (epoch_ != epoch || !graph_.IsValid()) return false;
  steady_until_ = until;
  steady_from_ = to;
  return true;
}

bool PlayableDirector::EvaluateAt(double from, double to, Kind kind, bool looped, double dt) {
  if (kind == Kind::Playback && !looped && !trace_on_ && from == steady_from_ && to >= from && to < steady_until_)
    return EvaluateSteady(to, dt);
  Ref<PlayableDirector> self(this);
  const uint64_t epoch = epoch_;
  PlayableGraph g = graph_;
  if (!g.IsValid()) return false;
  PlayableGraph::Hold hold(g);
  struct Busy {
    Ref<PlayableDirector> self;
    explicit Busy(PlayableDirector* d) : self(d) { ++d->busy_; }
    ~Busy() {
      if (PlayableDirector* d = self.get()) --d->busy_;
    }
  } busy(this);

  const bool held = kind == Kind::Playback && wrap_ == DirectorWrapMode::Hold && to >= graph_duration_ - kEps;
  if (trace_on_)
    Record(DirectorTraceEntry::Kind::Evaluation,
           kind == Kind::Start  ? "Start"
           : kind == Kind::Jump ? "Evaluate"
           : looped             ? "Loop"
           : held               ? "Hold"
                                : "Playback",
           {}, 0, 0);
  FrameData base;
  base.deltaTime = kind == Kind::Playback ? dt : 0;
  base.evaluationType = kind == Kind::Playback ? FrameEvaluationType::Playback : FrameEvaluationType::Evaluate;
  base.seekOccurred = kind == Kind::Jump;
  base.timeLooped = looped;
  base.timeHeld = held;

  // The pass's own lists (a nested pass, a hook evaluating its director, takes others).
  // `frames`: the clips active once the enters are done, in clip order.
  ClipList leaves, entering, passed, frames;
  const double until = steady_until_;
  const bool steady = kind == Kind::Playback && !looped && from == steady_from_ && to >= from && to < until;
  steady_until_ = -kInf;  // valid again only once this evaluation has completed
  if (steady) {
    for (uint32_t c : steady_clips_) frames.push_back(c);
    for (size_t i : frames) {
      __builtin_prefetch(&clips_[i]);  // read below: fetched now, all at once
      __builtin_prefetch(windows_[i].behaviour);
    }
  }
  // The scan also works out what the evaluation leaves behind once it completes: the clips
  // active at `to` (they take the place of `steady_`, which only a completed pass makes valid)
  // and the next boundary after it.
  double next = kInf;
  // A forward advance from a completed evaluation: every flag matches its window at `from`,
  // so only a clip with a bound in (from, to] can enter, leave or be passed.
  const bool crossing =
      !steady && !trace_on_ && kind == Kind::Playback && !looped && until > -kInf && from == steady_from_ && to >= from;
  if (crossing) next = CrossBounds(from, to, leaves, entering, passed);
  if (!steady && !crossing) {
    ++steady_version_;
    steady_.clear();
    steady_clips_.clear();
    steady_nonlinear_ = 0;
  }
  for (size_t i = 0; !steady && !crossing && i < windows_.size(); ++i) {
    const Window& c = windows_[i];
    const bool now = InWindow(c, to);
    if (c.lo > to) next = std::min(next, c.lo);
    if (c.hi > to) next = std::min(next, c.hi);
    if (now) {
      frames.push_back(i);
      steady_.push_back(SteadyClockOf(i));
      steady_clips_.push_back(static_cast<uint32_t>(i));
      steady_nonlinear_ += steady_.back().linear ? 0 : 1;
    } else if (c.active) {
      __builtin_prefetch(&clips_[i]);
    }
    if (kind == Kind::Start) {
      (now ? entering : leaves).push_back(i);
      continue;
    }
    if (c.active && (!now || looped)) leaves.push_back(i);
    if (now && (!c.active || looped)) {
      entering.push_back(i);
    } else if (kind == Kind::Playback && !c.active && !now) {
      // A clip the advance went over wholly is still entered, processed and left.
      const bool over = looped ? (from < c.lo || to >= c.hi) : (from < c.lo && to >= c.hi);
      if (over) {
        passed.push_back(i);
        entering.push_back(i);  // in clip order with the others
        frames.push_back(i);
      }
    }
  }

  auto frame = [&](float w) {
    FrameData f = base;
    f.weight = f.effectiveWeight = w;
    return f;
  };
  // Leaves (and at the start, the pause of every clip that is not active: local time 0, weight 0).
  for (size_t i : leaves) {
    RuntimeClip& c = clips_[i];
    const double local = kind == Kind::Start ? 0 : LocalTime(c, looped ? c.end : to);
    SetActive(i, false);
    Switch(g, c, true, local, 0, false, frame(0), crossing, i);
    if (!Alive(self, epoch)) return false;
  }
  // Enters, the passed clips among them in clip order.
  for (size_t i : entering) {
    RuntimeClip& c = clips_[i];
    const bool was_passed = !passed.empty() && std::binary_search(passed.begin(), passed.end(), i);
    const double at = was_passed ? c.end : to;
    const float w = was_passed ? 1.0f : Weight(c, at);
    SetActive(i, true);
    Switch(g, c, true, LocalTime(c, at), w, true, frame(w), crossing && !was_passed, i);
    if (!Alive(self, epoch)) return false;
  }
  // Frames: every active clip at its local time and weight, through the graph.
  // The times go to the graph in one batch; the weights only when they changed.
  if (!trace_on_) {
    // The clips active at `to` are those of the new steady list (the graph sets the linear
    // ones with the evaluation); the passed ones follow.
    SetNonlinearTimes(to);
    for (size_t i : passed) {
      RuntimeClip& c = clips_[i];
      c.playable.SetTime(LocalTime(c, c.end));
      SetWeight(c, 1.0f);
    }
    frames.clear();
  }
  // (Untraced the frames are the graph's: their lists are not read at all.)
  if (!frames.empty()) {
    frame_playables_.clear();
    frame_times_.clear();
  }
  for (size_t i : frames) {
    if (!windows_[i].active) continue;
    RuntimeClip& c = clips_[i];
    const bool was_passed = !passed.empty() && std::binary_search(passed.begin(), passed.end(), i);
    const double at = was_passed ? c.end : to;
    const float w = was_passed ? 1.0f : Weight(c, at);
    const double local = LocalTime(c, at);
    frame_playables_.push_back(c.playable);
    frame_times_.push_back(local);
    SetWeight(c, w);
    if (trace_on_) Record(DirectorTraceEntry::Kind::ActiveClip, {}, names_[i].path + "/" + names_[i].name, local, w);
  }
  if (!frames.empty()) g.SetTimes(frame_playables_.data(), frame_times_.data(), frame_playables_.size());
  if (trace_on_)
    g.EvaluateWith(base.deltaTime, base);
  else
    g.EvaluateWithClocks(base.deltaTime, base, steady_.data(), steady_.size(), to, steady_version_);
  if (!Alive(self, epoch)) return false;
  // The passed clips leave in the same evaluation.
  for (size_t i : passed) {
    RuntimeClip& c = clips_[i];
    SetActive(i, false);
    Switch(g, c, false, 0, 0, false, frame(0));
    if (!Alive(self, epoch)) return false;
  }
  // Every clip's active flag now matches its window at `to`: until the next boundary after it
  // a forward advance changes no flag.
  steady_until_ = steady ? until : next;
  steady_from_ = to;
  return true;
}

void PlayableDirector::Advance() {
  if (state_ != DirectorState::Playing || !graph_.IsValid() || update_mode_ == DirectorUpdateMode::Manual) return;
  Ref<PlayableDirector> self(this);
  const double d = duration();
  const double from = time_;
  if (time_set_) {
    // A time set by hand jumps; the wrap still applies to it.
    time_set_ = false;
    double t = time_;
    if (t >= d - kEps) {
      if (wrap_ == DirectorWrapMode::Loop)
        t = Wrap(t, d);
      else
        t = d;
    }
    time_ = t;
    const bool ok = EvaluateAt(from, t, Kind::Jump, false, 0);
    if (PlayableDirector* me = self.get();
        ok && me && me->wrap_ == DirectorWrapMode::None && t >= d - kEps && me->state_ == DirectorState::Playing)
      me->Stop();
  } else {
    const double speed = root_.GetSpeed();  // 1 without a root
    const double dt = (update_mode_ == DirectorUpdateMode::GameTime ? Time::deltaTime() : Time::unscaledDeltaTime()) * speed;
    last_dt_ = dt;
    const double t = from + dt;
    if (t >= d - kEps) {
      switch (wrap_) {
        case DirectorWrapMode::Hold:
          time_ = d;
          EvaluateAt(from, d, Kind::Playback, false, dt);
          break;
        case DirectorWrapMode::Loop: {
          double w = t - d;  // one wrap per frame at most
          if (w >= d) w = Wrap(w, d);
          if (d <= 0) w = 0;
          time_ = w;
          EvaluateAt(from, w, Kind::Playback, true, dt);
          break;
        }
        case DirectorWrapMode::None:
          time_ = d;
          if (EvaluateAt(from, d, Kind::Playback, false, dt))
            if (PlayableDirector* me = self.get(); me && me->state_ == DirectorState::Playing) me->Stop();
          break;
      }
    } else {
      time_ = t;
      EvaluateAt(from, t, Kind::Playback, false, dt);
    }
  }
  if (PlayableDirector* me = self.get(); me && me->busy_ == 0) me->RunPending();
}

void PlayableDirector::Evaluate() {
  Ref<PlayableDirector> self(this);
  if (!graph_.IsValid() && !BuildGraph()) return;
  if (!self) return;
  time_set_ = false;
  if (busy_ > 0) ++epoch_;  // evaluated from a hook: the pass in progress ends after it
  EvaluateAt(time_, time_, Kind::Jump, false, 0);
  if (PlayableDirector* me = self.get(); me && me->busy_ == 0) me->RunPending();
}

// ---- play, pause, stop -------------------------------------------------------------------------

void PlayableDirector::Play() {
  if (busy_ > 0) {
    pending_ = PendingPlay{true, asset_, false, wrap_};
    return;
  }
  if (!asset_) {
    Debug::LogWarning("PlayableDirector: nothing to play", this);
    return;
  }
  if (state_ == DirectorState::Playing) return;
  if (state_ == DirectorState::Paused) {
    Resume();
    return;
  }
  Ref<PlayableDirector> self(this);
  if (graph_.IsValid()) DestroyGraph();  // one built by an evaluation while stopped
  if (!self || !BuildGraph() || !self) return;
  state_ = DirectorState::Playing;
  time_ = initial_time_;
  time_set_ = false;
  const uint64_t epoch = ++epoch_;
  {
    PlayableGraph g = graph_;
    PlayableGraph::Hold hold(g);
    ++busy_;
    g.Play();
    if (Alive(self, epoch)) EvaluateAt(time_, time_, Kind::Start, false, 0);
    if (PlayableDirector* me = self.get()) --me->busy_;
  }
  if (PlayableDirector* me = self.get(); me && me->epoch_ == epoch) me->played.Invoke(*me);
  if (PlayableDirector* me = self.get(); me && me->busy_ == 0) me->RunPending();
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset) {
  if (busy_ > 0) {
    pending_ = PendingPlay{true, std::move(asset), false, wrap_};
    return;
  }
  if (asset != asset_) {
    Ref<PlayableDirector> self(this);
    Stop();
    if (!self) return;
    asset_ = std::move(asset);
  }
  Play();
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset, DirectorWrapMode wrap) {
  if (busy_ > 0) {
    pending_ = PendingPlay{true, std::move(asset), true, wrap};
    return;
  }
  wrap_ = wrap;
  Play(std::move(asset));
}

void PlayableDirector::RunPending() {
  while (pending_.wanted) {
    PendingPlay p = std::move(pending_);
    pending_ = {};
    Ref<PlayableDirector> self(this);
    if (p.has_wrap)
      Play(std::move(p.asset), p.wrap);
    else
      Play(std::move(p.asset));
    if (!self) return;
  }
}

void PlayableDirector::Pause() {
  if (state_ != DirectorState::Playing || !graph_.IsValid()) return;
  Ref<PlayableDirector> self(this);
  state_ = DirectorState::Paused;
  ++epoch_;  // a pass in progress ends here
  PlayableGraph g = graph_;
  PlayableGraph::Hold hold(g);
  std::vector<Playable> active;
  for (const auto& c : clips_)
    if (c.active) active.push_back(c.playable);
  FrameData f;
  f.weight = f.effectiveWeight = 0;
  for (const Playable& p : active)
    if (!g.Invoke(PlayableGraph::Hook::BehaviourPause, p, f)) break;
  g.Stop();
  if (PlayableDirector* me = self.get(); me && me->state_ == DirectorState::Paused) me->paused.Invoke(*me);
}

void PlayableDirector::Resume() {
  if (state_ != DirectorState::Paused || !graph_.IsValid()) return;
  Ref<PlayableDirector> self(this);
  state_ = DirectorState::Playing;
  const uint64_t epoch = ++epoch_;
  PlayableGraph g = graph_;
  PlayableGraph::Hold hold(g);
  g.Play();
  for (size_t i = 0; Alive(self, epoch) && i < clips_.size(); ++i) {
    if (!clips_[i].active) continue;
    FrameData f;
    f.weight = f.effectiveWeight = clips_[i].mixer.GetInputWeight(clips_[i].port);
    g.Invoke(PlayableGraph::Hook::BehaviourPlay, clips_[i].playable, f);
  }
  if (PlayableDirector* me = self.get(); me && me->epoch_ == epoch) me->played.Invoke(*me);
}

void PlayableDirector::Stop() {
  if (stopping_ || !graph_.IsValid()) {
    if (!stopping_) pending_ = {};
    return;
  }
  Ref<PlayableDirector> self(this);
  stopping_ = true;
  pending_ = {};
  ++epoch_;  // a pass in progress ends here
  ++busy_;   // a play asked for by a hook of the stop waits for its end
  PlayableGraph g = graph_;
  PlayableGraph::Hold hold(g);
  // Everything the steps need is copied out: a hook may destroy this director meanwhile.
  std::vector<std::pair<Playable, std::pair<Playable, int32_t>>> active;
  if (state_ == DirectorState::Playing)
    for (auto& c : clips_)
      if (c.active) {
        active.push_back({c.playable, {c.mixer, c.port}});
        c.weight = 0;
      }
  FrameData f;
  f.weight = f.effectiveWeight = 0;
  for (auto& [p, input] : active) {
    input.first.SetInputWeight(input.second, 0);
    if (!g.Invoke(PlayableGraph::Hook::BehaviourPause, p, f)) break;
  }
  g.Stop();
  g.Destroy();
  if (!self) return;
  --busy_;
  graph_ = {};
  root_ = {};
  clips_.clear();
  names_.clear();
  windows_.clear();
  bounds_ok_ = false;
  clip_of_node_.clear();
  steady_until_ = -kInf;
  time_ = initial_time_;
  time_set_ = false;
  state_ = DirectorState::Stopped;
  stopping_ = false;
  stopped.Invoke(*this);
  if (PlayableDirector* me = self.get(); me && me->busy_ == 0) me->RunPending();
}

void PlayableDirector::DestroyGraph() {
  Ref<PlayableDirector> self(this);
  ++epoch_;
  PlayableGraph g = graph_;
  g.Stop();
  g.Destroy();
  if (!self) return;
  graph_ = {};
  root_ = {};
  clips_.clear();
  names_.clear();
  windows_.clear();
  bounds_ok_ = false;
  clip_of_node_.clear();
  steady_until_ = -kInf;
}

void PlayableDirector::RebuildGraph() {
  if (!graph_.IsValid() || stopping_) return;
  Ref<PlayableDirector> self(this);
  const DirectorState was = state_;
  const double t = time_;
  if (was == DirectorState::Stopped) {
    DestroyGraph();
    if (self) BuildGraph();
    return;
  }
  Stop();
  if (!self) return;
  const double initial = initial_time_;
  initial_time_ = t;
  Play();
  initial_time_ = initial;
  if (PlayableDirector* me = self.get(); me && was == DirectorState::Paused) me->Pause();
}

// ---- inspection --------------------------------------------------------------------------------

std::vector<PlayableDirector::ActiveClip> PlayableDirector::ActiveClips() const {
  std::vector<ActiveClip> out;
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].active)
      out.push_back(
          {names_[i].path, names_[i].name, clips_[i].playable.GetTime(), clips_[i].mixer.GetInputWeight(clips_[i].port)});
  return out;
}

std::string PlayableDirector::Describe() const {
  std::string s = "asset=\"" + (asset_ ? asset_->name() : std::string()) + "\" ";
  s += state_ == DirectorState::Playing ? "Playing" : state_ == DirectorState::Paused ? "Paused" : "Stopped";
  s += " t=" + Num(time_);
  s += std::string(" wrap=") + (wrap_ == DirectorWrapMode::Hold ? "Hold" : wrap_ == DirectorWrapMode::Loop ? "Loop" : "None");
  std::string clips;
  for (const auto& c : ActiveClips()) {
    if (!clips.empty()) clips += ",";
    clips += c.trackPath + ":" + Num(c.localTime) + "@" + Num(c.weight);
  }
  if (!clips.empty()) s += " clips=" + clips;
  return s;
}

}  // namespace engine
