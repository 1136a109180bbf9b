// One frame with 10,000 live behaviours (empty Update) and 10,000 running sequences that each
// yield one frame, without the frame report (/0) and with it keeping the 5 longest frames (/1):
// the ratio of the two is what timing every piece of work costs; and the cost of reaching a
// registered singleton.
#include <benchmark/benchmark.h>

#include "client/core/app/zel_singleton.h"
#include "engine/frame_report.h"
#include "engine/game_object.h"
#include "engine/test_world.h"

namespace {

class Empty : public engine::MonoBehaviour {
 public:
  void Update() override {}
};

engine::Steps Forever() {
  while (true) co_yield engine::NextFrame{};
}

void BM_FrameWith10kBehavioursAnd10kSequences(benchmark::State& state) {
  engine::TestWorld w;
  engine::GameObject* host = engine::GameObject::Create("host");
  auto* runner = host->AddComponent<Empty>();
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("b")->AddComponent<Empty>();
  for (int i = 0; i < 10000; ++i) runner->StartCoroutine(Forever());
  if (state.range(0) != 0) engine::FrameReport::Start(5);
  w.Ticks(2);
  for (auto _ : state) w.Tick();
  state.counters["behaviours"] = static_cast<double>(w.engine().behaviourCount());
  state.counters["sequences"] = static_cast<double>(w.engine().runningCoroutineCount());
}
BENCHMARK(BM_FrameWith10kBehavioursAnd10kSequences)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

class Manager : public Zel::Common::Zel_SingletonBehaviour<Manager> {};

void BM_SingletonInstance(benchmark::State& state) {
  engine::TestWorld w;
  Manager::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(Manager::Instance());
}
BENCHMARK(BM_SingletonInstance);

}  // namespace
