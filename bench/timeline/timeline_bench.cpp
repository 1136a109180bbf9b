// One frame of 500 directors x 20 tracks of 5 clips whose behaviours each take one process-frame
// call, beside a plain loop over the same 50,000 clips doing the interval test, local time,
// weight and one virtual call per active clip. Both sides make the same calls with the same
// local times (a check frame compares their call counts and sums before timing), so the ratio
// BM_FrameOf500DirectorsWith100Clips / BM_PlainLoopOver50000Clips is what the directors' graph
// costs over the least a frame of those clips can do (the target: within 4x). The same frame
// with behaviours that take no call shows the graph's cost alone, without a plain side. Last,
// one frame of 1,000 animators cross-fading two 10-curve clips through mixers.
//
// Figures (pinned to two cores of a shared machine, medians of five): 183-188 us against a
// 37-38 us plain loop, 4.9-5.0x (the build before, in turns with it: 195-201 us, 5.1-5.2x;
// before the lanes about 7x); 115-116 us without calls. The cross-fading animators: 590-740 us,
// before they blended the two clips without building pose maps each frame 2.1-2.9 ms. A
// director's steady frame walks its graph's lanes (one per track: the group's and live clip's
// lines, the clip's behaviour, its clock and weights), all graphs' lanes in one block walked in
// turn; a crossing's switches write the clips' lanes themselves. Timed apart
// (BM_FrameOf500DirectorsSteadyAndCrossing), steady frames take about 158 us (4.1x) and the
// quarter of frames in which every director crosses a clip edge about 327 us: those go through
// the clip records, the bound list, the steady list and the graph's play-state lists, scattered
// lines per director.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/animation_playables.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/timeline/playable_director.h"

namespace {

constexpr int kDirectors = 500;
constexpr int kTracks = 20;
constexpr int kClips = 5;
// Where the directors loop: the last track's last clip ends there.
constexpr double kTimelineDuration = kClips * 1.0 + (kTracks - 1) * 0.01;

// What one frame's calls added up to, on either side: the check frame compares the two.
struct FrameTally {
  int64_t calls = 0;
  double sum = 0;
};
FrameTally g_directorTally;

struct Empty : engine::PlayableBehaviour {};
// One virtual call per active clip and frame, as the plain loop makes.
struct Framed : engine::PlayableBehaviour {
  void ProcessFrame(engine::Playable p, const engine::FrameData& f, engine::Object*) override {
    ++g_directorTally.calls;
    g_directorTally.sum += p.GetTime() * f.weight;
  }
};
template <class B>
struct EmptyClip : engine::PlayableAsset {
  engine::Playable CreatePlayable(engine::PlayableGraph g, engine::GameObject*) override {
    return engine::ScriptPlayable<B>::Create(g);
  }
};

template <class B>
std::shared_ptr<engine::TimelineAsset> MakeTimeline() {
  auto t = std::make_shared<engine::TimelineAsset>();
  t->SetName("bench");
  for (int k = 0; k < kTracks; ++k) {
    auto track = std::make_shared<engine::TrackAsset>();
    track->SetName("T" + std::to_string(k));
    for (int c = 0; c < kClips; ++c) track->AddClip(std::make_shared<EmptyClip<B>>(), c * 1.0 + k * 0.01, 1.0);
    t->AddRootTrack(track);
  }
  return t;
}

// The plain loop the directors are measured against.
struct PlainBehaviour {
  virtual ~PlainBehaviour() = default;
  virtual void Frame(double local, float weight) = 0;
};
// Two behaviour types, alternating: with one, the compiler sees every override there is and
// inlines it, and the loop would make no call at all.
struct PlainEmpty : PlainBehaviour {
  double sum = 0;
  __attribute__((aligned(64))) void Frame(double local, float weight) override { sum += local * weight; }
};
struct PlainEmptyToo : PlainBehaviour {
  double sum = 0;
  __attribute__((aligned(64))) void Frame(double local, float weight) override { sum += local * weight; }
};
struct PlainClip {
  double start, end, clipIn, scale;
  PlainBehaviour* behaviour;
};

// The directors' clips as a flat table: director after director, track after track.
std::vector<PlainClip> PlainClips(std::vector<std::unique_ptr<PlainBehaviour>>& behaviours) {
  std::vector<PlainClip> clips;
  for (int i = 0; i < kDirectors * kTracks; ++i)
    for (int c = 0; c < kClips; ++c) {
      if (c % 2)
        behaviours.push_back(std::make_unique<PlainEmptyToo>());
      else
        behaviours.push_back(std::make_unique<PlainEmpty>());
      const double start = c * 1.0 + (i % kTracks) * 0.01;
      clips.push_back({start, start + 1.0, 0, 1, behaviours.back().get()});
    }
  return clips;
}

// The directors' calls of one frame at time `t`, tallied the plain way.
FrameTally PlainTally(const std::vector<PlainClip>& clips, double t) {
  FrameTally tally;
  for (const auto& c : clips)
    if (t >= c.start - 1e-6 && t < c.end - 1e-6) {
      ++tally.calls;
      tally.sum += c.clipIn + (t - c.start) * c.scale;
    }
  return tally;
}

// Whether an advance of the directors from `before` to `after` crosses a clip edge (or loops).
bool CrossesAnEdge(double before, double after) {
  if (after < before) return true;
  for (int k = 0; k < kTracks; ++k)
    for (int c = 0; c <= kClips; ++c) {
      const double edge = c * 1.0 + k * 0.01 - 1e-6;
      if (before < edge && after >= edge) return true;
    }
  return false;
}

template <class B, bool kSplit = false>
void FrameOf500Directors(benchmark::State& state) {
  engine::TestWorld w;
  auto timeline = MakeTimeline<B>();
  engine::PlayableDirector* first = nullptr;
  for (int i = 0; i < kDirectors; ++i) {
    auto* d = engine::GameObject::Create("d")->AddComponent<engine::PlayableDirector>();
    d->Play(timeline, engine::DirectorWrapMode::Loop);
    if (!first) first = d;
  }
  w.Ticks(2);
  if constexpr (std::is_same_v<B, Framed>) {
    // One frame's calls against the plain table's at the directors' time: same clips, same local times.
    std::vector<std::unique_ptr<PlainBehaviour>> behaviours;
    const std::vector<PlainClip> clips = PlainClips(behaviours);
    g_directorTally = {};
    w.Tick();
    const FrameTally plain = PlainTally(clips, first->time());
    if (g_directorTally.calls != plain.calls || std::abs(g_directorTally.sum - plain.sum) > 1e-6 * plain.calls)
      return state.SkipWithError(("the directors made " + std::to_string(g_directorTally.calls) + " calls summing " +
                                  std::to_string(g_directorTally.sum) + ", the plain loop " + std::to_string(plain.calls) +
                                  " summing " + std::to_string(plain.sum))
                                     .c_str());
    if (plain.calls == 0) return state.SkipWithError("the check frame had no active clip");
  }
  g_directorTally = {};
  if constexpr (kSplit) {
    // Each frame timed on its own, apart by whether the directors cross a clip edge in it.
    double ns[2] = {0, 0};
    int64_t frames[2] = {0, 0};
    for (auto _ : state) {
      const double before = first->time();
      const auto t0 = std::chrono::steady_clock::now();
      w.Tick();
      const auto t1 = std::chrono::steady_clock::now();
      const int crossing = CrossesAnEdge(before, first->time()) ? 1 : 0;
      ns[crossing] += std::chrono::duration<double, std::nano>(t1 - t0).count();
      ++frames[crossing];
    }
    state.counters["steady_us"] = ns[0] / 1000 / static_cast<double>(std::max<int64_t>(1, frames[0]));
    state.counters["crossing_us"] = ns[1] / 1000 / static_cast<double>(std::max<int64_t>(1, frames[1]));
    state.counters["crossing_share"] =
        static_cast<double>(frames[1]) / static_cast<double>(std::max<int64_t>(1, frames[0] + frames[1]));
  } else {
    for (auto _ : state) w.Tick();
  }
  state.counters["clips"] = kDirectors * kTracks * kClips;
  if constexpr (std::is_same_v<B, Framed>)
    state.counters["calls/frame"] = static_cast<double>(g_directorTally.calls) / static_cast<double>(state.iterations());
}
void BM_FrameOf500DirectorsWith100Clips(benchmark::State& state) { FrameOf500Directors<Framed>(state); }
BENCHMARK(BM_FrameOf500DirectorsWith100Clips)->Unit(benchmark::kMicrosecond);
// The same frames timed one by one: those in which every director crosses a clip edge apart
// from the steady ones (what each kind costs, and how often the first comes).
void BM_FrameOf500DirectorsSteadyAndCrossing(benchmark::State& state) { FrameOf500Directors<Framed, true>(state); }
BENCHMARK(BM_FrameOf500DirectorsSteadyAndCrossing)->Unit(benchmark::kMicrosecond);
// The same frame with behaviours that take no call: the graph's own cost.
void BM_FrameOf500DirectorsWith100ClipsWithoutCalls(benchmark::State& state) { FrameOf500Directors<Empty>(state); }
BENCHMARK(BM_FrameOf500DirectorsWith100ClipsWithoutCalls)->Unit(benchmark::kMicrosecond);

// Aligned, with the behaviours' calls, so that where the rest of the program happens to put
// them does not move the figure (it moved by 15 % between builds otherwise).
__attribute__((aligned(64))) void BM_PlainLoopOver50000Clips(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBehaviour>> behaviours;
  const std::vector<PlainClip> clips = PlainClips(behaviours);
  double t = 0.5;
  int64_t calls = 0;
  for (auto _ : state) {
    t += 1.0 / 60;
    if (t >= kTimelineDuration) t -= kTimelineDuration;
    for (const auto& c : clips) {
      if (t >= c.start - 1e-6 && t < c.end - 1e-6) {
        const double local = c.clipIn + (t - c.start) * c.scale;
        const float weight = 1;
        c.behaviour->Frame(local, weight);
        ++calls;
      }
    }
    benchmark::ClobberMemory();
  }
  state.counters["clips"] = static_cast<double>(clips.size());
  state.counters["calls/frame"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlainLoopOver50000Clips)->Unit(benchmark::kMicrosecond);

std::shared_ptr<engine::AnimationClip> TenCurves(const std::string& name, float v) {
  auto c = std::make_shared<engine::AnimationClip>(name);
  const char* props[] = {"localPosition.x", "localPosition.y",    "localPosition.z",    "localScale.x",      "localScale.y",
                         "localScale.z",    "localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z"};
  for (const char* p : props) c->SetCurve("", p, engine::AnimationCurve::Linear(0, v, 1, v + 1));
  c->SetCurve("hand", "localPosition.x", engine::AnimationCurve::Linear(0, v, 1, v + 1));
  c->SetWrapMode(engine::WrapMode::Loop);
  return c;
}

void BM_FrameOf1000AnimatorsCrossFading(benchmark::State& state) {
  engine::TestWorld w;
  auto a = TenCurves("a", 0), b = TenCurves("b", 1);
  std::vector<engine::AnimationMixerPlayable> mixers;
  for (int i = 0; i < 1000; ++i) {
    engine::GameObject* unit = engine::GameObject::Create("u");
    engine::GameObject::Create("hand", unit->transform());
    auto* animator = unit->AddComponent<engine::Animator>();
    engine::PlayableGraph g = animator->playableGraph();
    auto mixer = engine::AnimationMixerPlayable::Create(g, 2, true);
    mixer.ConnectInput(0, engine::AnimationClipPlayable::Create(g, a), 0.5f);
    mixer.ConnectInput(1, engine::AnimationClipPlayable::Create(g, b), 0.5f);
    g.GetOutput(0).SetSourcePlayable(mixer);
    g.Play();
    mixers.push_back(mixer);
  }
  w.Ticks(2);
  float f = 0;
  for (auto _ : state) {
    f = f >= 1 ? 0 : f + 0.01f;
    for (auto& m : mixers) {
      m.SetInputWeight(0, 1 - f);
      m.SetInputWeight(1, f);
    }
    w.Tick();
  }
  state.counters["animators"] = 1000;
}
BENCHMARK(BM_FrameOf1000AnimatorsCrossFading)->Unit(benchmark::kMicrosecond);

}  // namespace
