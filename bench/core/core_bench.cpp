// The file logger seen from the main thread: 100,000 log calls, the writing left to the
// worker. Target: under 1 µs per call on the calling thread, and every entry in the file once
// the logger has ended right after the last call.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "client/core/log/file_logger.h"

namespace fs = std::filesystem;

namespace {

void BM_FileLogger100kCalls(benchmark::State& state) {
  constexpr int kCalls = 100000;
  fs::path root = fs::temp_directory_path() / "ludra_core_bench_logs";
  Zel::Common::LoggerConfig config;
  config.ExportPathType = Zel::Common::ExportPathType::Custom;
  config.CustomExportPath = root.string();
  config.LogFileName = "bench";
  config.MaxLogFile = 100;
  const std::string message = "[ScreenPresenter.OnOpen][MyPageScreen] opened in 16 ms";
  double callSeconds = 0, endSeconds = 0;
  int64_t lost = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(root);
    auto log = std::make_unique<Zel::Common::FileLogger>(config);  // the system clock, as in a real run
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls; ++i) log->Log(message);
    auto t1 = std::chrono::steady_clock::now();
    log.reset();  // the process would quit here: everything queued must still reach the file
    auto t2 = std::chrono::steady_clock::now();
    state.PauseTiming();
    callSeconds += std::chrono::duration<double>(t1 - t0).count();
    endSeconds += std::chrono::duration<double>(t2 - t1).count();
    int64_t lines = 0;
    for (auto& e : fs::directory_iterator(root / "Logs")) {
      std::ifstream in(e.path(), std::ios::binary);
      lines += std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
    }
    lost += kCalls - lines / 2;
    state.ResumeTiming();
  }
  fs::remove_all(root);
  const double runs = static_cast<double>(state.iterations());
  state.counters["main_ns_per_call"] = callSeconds / runs / kCalls * 1e9;
  state.counters["drain_ms_after_last_call"] = endSeconds / runs * 1e3;
  state.counters["entries_lost"] = static_cast<double>(lost);
}
BENCHMARK(BM_FileLogger100kCalls)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
