// The shared HTTPS transfer worker against curl in the same run: 200 files of 64 KiB from the
// loopback server, each fetched by an AssetFileDownloader into its temporary file and validated
// by its SHA-1, one at a time as curl fetches them and then 8 at a time; first on an idle machine, then with every core kept busy
// by spinning processes (curl runs under the same load). Frames run back to back but yield a millisecond between them, as a
// device's main thread sleeps until its next frame, so the frame loop does not compete with the transfer for a core. "ratio" is
// curl's time over ours: 1 is as fast as curl.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <thread>

#include "client/net/crypto/sha1_hash_utility.h"
#include "client/resources/files/asset_file_downloader.h"
#include "engine/engine.h"
#include "engine/test_world.h"
#include "testserver/loopback_server.h"

namespace {

using Zel::ResourceControl::AssetFileDownloader;

// One spinning process per core, for as long as it lives.
class CoreLoad {
 public:
  explicit CoreLoad(bool on) {
    if (!on) return;
    unsigned n = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < n; ++i) {
      pid_t pid = fork();
      if (pid == 0) {
        volatile uint64_t x = 0;
        for (;;) x = x + 1;
      }
      if (pid > 0) pids_.push_back(pid);
    }
  }
  ~CoreLoad() {
    for (pid_t p : pids_) kill(p, SIGKILL);
    for (pid_t p : pids_) waitpid(p, nullptr, 0);
  }

 private:
  std::vector<pid_t> pids_;
};

std::string Sha1OfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Ludra::Sha1HashUtility::GetSha1Hash(data);
}

void BM_Download200Files64KiBAgainstCurl(benchmark::State& state) {
  namespace fs = std::filesystem;
  const bool loaded = state.range(0) != 0;
  const int kInFlight = static_cast<int>(state.range(1));
  constexpr int kFiles = 200;
  double clientTotal = 0, curlTotal = 0;
  int64_t failedTotal = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::TestWorld world;
    std::string www = world.dataDir() + "/www";
    fs::create_directories(www);
    Ludra::testserver::ServerOptions o;
    o.root = www;
    Ludra::testserver::LoopbackServer server(o);
    server.Start();
    AssetFileDownloader::SetCaBundlePath(server.CaFile());
    std::mt19937 gen(7);
    std::vector<std::string> urls, hashes;
    for (int i = 0; i < kFiles; ++i) {
      std::vector<uint8_t> data(65536);
      for (auto& b : data) b = static_cast<uint8_t>(gen());
      std::string name = "/f" + std::to_string(i) + ".bin";
      std::ofstream(www + name, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), data.size());
      urls.push_back(server.BaseUrl() + name);
      hashes.push_back(Ludra::Sha1HashUtility::GetSha1Hash(data));
    }

    CoreLoad load(loaded);
    // curl, one file after another.
    std::string cmd = "curl -s --cacert " + server.CaFile();
    for (auto& u : urls) cmd += " -o /dev/null " + u;
    auto c0 = std::chrono::steady_clock::now();
    int rc = std::system(cmd.c_str());
    double curlSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - c0).count();
    state.ResumeTiming();

    auto t0 = std::chrono::steady_clock::now();
    int next = 0, done = 0, failed = 0;
    // A queue as the client keeps one: a finished download's callback starts the next.
    std::function<void()> startNext = [&] {
      if (next >= kFiles) return;
      const int i = next++;
      auto dl = std::make_shared<AssetFileDownloader>();
      engine::Steps s = dl->DownloadTask(
          urls[i],
          [&, i, dl](const std::string& path, AssetFileDownloader& d) {
            if (d.IsError() || Sha1OfFile(path) != hashes[i]) ++failed;
            std::error_code ec;
            fs::remove(path, ec);
            ++done;
            startNext();
          },
          nullptr);
      world.engine().StartDetached(s);
    };
    for (int k = 0; k < kInFlight; ++k) startNext();
    auto last = std::chrono::steady_clock::now();
    while (done < kFiles) {
      auto now = std::chrono::steady_clock::now();
      world.Tick(std::chrono::duration<double>(now - last).count());
      last = now;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    state.PauseTiming();
    clientTotal += seconds;
    curlTotal += rc == 0 ? curlSeconds : 0;
    failedTotal += failed;
    AssetFileDownloader::SetCaBundlePath("");
    state.ResumeTiming();
  }
  const double mb = kFiles * 65536.0 / 1048576 * static_cast<double>(state.iterations());
  state.counters["client_MBps"] = mb / clientTotal;
  state.counters["curl_MBps"] = curlTotal > 0 ? mb / curlTotal : 0;
  state.counters["ratio"] = curlTotal > 0 ? curlTotal / clientTotal : 0;
  state.counters["failed"] = static_cast<double>(failedTotal);
  state.SetLabel(std::string(loaded ? "every core busy" : "idle") + ", " + std::to_string(kInFlight) + " at a time");
}
BENCHMARK(BM_Download200Files64KiBAgainstCurl)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 8})
    ->Args({1, 8})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
