// One frame with 20,000 live tweens, and one with 20,000 reactive subscriptions (per-frame streams
// and running timers), advanced by the engine clock.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/game_object.h"
#include "engine/rx/rx.h"
#include "engine/test_world.h"
#include "engine/tween/tween.h"

namespace {

// Measures what one engine frame costs while many animations or subscriptions are alive. Each
// benchmark fills a fresh TestWorld, runs two untimed frames so that start-up work stays out of
// the result, then times one Tick per iteration. Durations of 1e6 seconds keep the load constant:
// at 60 frames a second a tween would need 60 million frames to finish. BM_EmptyFrame gives the
// base cost to subtract from the others.
constexpr int kCount = 20000;

void BM_FrameWith20kTweens(benchmark::State& state) {
  engine::TestWorld w;
  // Sized once and never resized, because every tween keeps a raw pointer to its element.
  std::vector<float> values(kCount);
  for (int i = 0; i < kCount; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    engine::tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1e6f).SetEase(engine::tween::Ease::OutQuad);
  }
  w.Ticks(2);
  for (auto _ : state) w.Tick();
  // Read from the engine after the timed frames, so it shows whether the tweens were still live.
  state.counters["tweens"] = engine::tween::Tweens::ActiveCount();
}
BENCHMARK(BM_FrameWith20kTweens)->Unit(benchmark::kMicrosecond);

void BM_FrameWith20kTransformSequences(benchmark::State& state) {
  engine::TestWorld w;
  engine::GameObject* root = engine::GameObject::Create("root");
  // Half as many sequences as kCount, because each holds two tweens: 10,000 moves, each joined by
  // a scale that runs alongside it, make 20,000.
  for (int i = 0; i < kCount / 2; ++i) {
    engine::Transform* t = engine::GameObject::Create("t", root->transform())->transform();
    engine::tween::Tweens::NewSequence()
        .Append(engine::tween::LocalMove(t, {1, 2, 3}, 1e6f))
        .Join(engine::tween::Scale(t, 2.0f, 1e6f));
  }
  w.Ticks(2);
  for (auto _ : state) w.Tick();
  state.counters["tweens"] = kCount;
}
BENCHMARK(BM_FrameWith20kTransformSequences)->Unit(benchmark::kMicrosecond);

void BM_FrameWith20kEveryUpdateSubscriptions(benchmark::State& state) {
  engine::TestWorld w;
  int64_t sum = 0;
  // Keeps the handles until the measurement is over. It is declared after sum, so the handles are
  // destroyed before the counter their callbacks write to.
  std::vector<engine::rx::Disposable> subs;
  for (int i = 0; i < kCount; ++i) subs.push_back(engine::rx::EveryUpdate().Subscribe([&sum](const int64_t&) { ++sum; }));
  w.Ticks(2);
  for (auto _ : state) w.Tick();
  benchmark::DoNotOptimize(sum);
  state.counters["subscriptions"] = kCount;
}
BENCHMARK(BM_FrameWith20kEveryUpdateSubscriptions)->Unit(benchmark::kMicrosecond);

void BM_FrameWith20kFilteredEveryUpdateSubscriptions(benchmark::State& state) {
  engine::TestWorld w;
  int64_t sum = 0;
  std::vector<engine::rx::Disposable> subs;
  // The filter passes every value above 0, so this adds the cost of one more operator per
  // subscription rather than saving callbacks.
  for (int i = 0; i < kCount; ++i)
    subs.push_back(
        engine::rx::EveryUpdate().Where([](const int64_t& f) { return f > 0; }).Subscribe([&sum](const int64_t&) { ++sum; }));
  w.Ticks(2);
  for (auto _ : state) w.Tick();
  benchmark::DoNotOptimize(sum);
  state.counters["subscriptions"] = kCount;
}
BENCHMARK(BM_FrameWith20kFilteredEveryUpdateSubscriptions)->Unit(benchmark::kMicrosecond);

void BM_FrameWith20kTimers(benchmark::State& state) {
  engine::TestWorld w;
  int64_t sum = 0;
  std::vector<engine::rx::Disposable> subs;
  // The interval is far longer than the run, so the callbacks are not expected to fire; the frame
  // pays only for timers that are waiting.
  for (int i = 0; i < kCount; ++i) subs.push_back(engine::rx::Interval(1e6f).Subscribe([&sum](const int64_t&) { ++sum; }));
  w.Ticks(2);
  for (auto _ : state) w.Tick();
  benchmark::DoNotOptimize(sum);
  state.counters["subscriptions"] = kCount;
}
BENCHMARK(BM_FrameWith20kTimers)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  engine::TestWorld w;
  w.Ticks(2);
  for (auto _ : state) w.Tick();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
