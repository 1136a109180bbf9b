// Loopback server under load: session requests from many client threads over kept-alive
// connections (every tenth connection also cut mid-body), each answer checked; requests per
// second and the process's peak memory.
#include <benchmark/benchmark.h>

#include "client/net/api/api_config.h"
#include "testserver/loopback_server.h"
#include "testserver/test_client.h"

namespace {

void BM_LoopbackServerLoad(benchmark::State& state) {
  Ludra::testserver::ServerOptions options;
  options.threads = static_cast<int>(state.range(1));
  Ludra::testserver::LoopbackServer server(options);
  Ludra::testserver::InstallLoadEcho(server);
  server.Start();
  Ludra::testserver::LoadOptions o;
  o.port = server.Port();
  o.caFile = server.CaFile();
  o.fixedKey = Ludra::ApiConfig::kDefaultSecureKeyDefault;
  o.workers = static_cast<int>(state.range(0));
  o.requests = 10000;
  o.requestsPerConnection = 50;
  o.cutEvery = 10;
  size_t answered = 0;
  for (auto _ : state) {
    auto r = Ludra::testserver::RunLoad(o);
    if (!r.failures.empty() || r.correct != r.answered) {
      state.SkipWithError(r.failures.empty() ? "wrong answers" : r.failures.front().c_str());
      break;
    }
    answered += r.correct;
  }
  state.SetItemsProcessed(static_cast<int64_t>(answered));
  state.counters["peak_MiB"] = static_cast<double>(Ludra::testserver::PeakResidentBytes()) / 1048576.0;
  server.Stop();
}
// {client threads, server I/O threads}
BENCHMARK(BM_LoopbackServerLoad)->Args({16, 4})->Args({16, 1})->Args({4, 4})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
