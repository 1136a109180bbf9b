// 1,000 requests for assets already cached, resolved and answered (frames and CPU time); and the
// first download of 300 files of 64 KiB from the loopback server with validation, against `curl`
// fetching the same files in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "client/resources/files/ludra_resource_manager_logic.h"
#include "client/resources/files/ludra_resource_settings.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "testserver/loopback_server.h"

namespace {

using namespace Zel::ResourceControl;

void BM_ThousandCachedRequests(benchmark::State& state) {
  engine::TestWorld world;
  auto logic = std::make_shared<testing::FixtureLogic>(world.dataDir() + "/res");
  auto* mgr = Zel_ResourceManager::Instance();
  mgr->Initialize(logic);
  const int kKeys = 10;
  for (int k = 0; k < kKeys; ++k)
    logic->Publish("b/" + std::to_string(k), testing::MakeBundle(std::to_string(k), "text " + std::to_string(k)));
  auto owner = engine::GameObject::Create("owner");
  int answered = 0;
  auto request = [&](int i) {
    auto res = std::make_shared<Zel_ResObject>("b/" + std::to_string(i % kKeys), std::to_string(i % kKeys));
    mgr->LoadAsset<TextAsset>(res, owner, [&](TextAsset* t) { answered += t ? 1 : 0; });
  };
  // Warm: every bundle downloaded, opened and its asset cached.
  for (int k = 0; k < kKeys; ++k) request(k);
  world.TickUntil([&] { return answered == kKeys; }, 100000);
  int64_t frames = 0;
  for (auto _ : state) {
    answered = 0;
    for (int i = 0; i < 1000; ++i) request(i);
    while (answered < 1000) {
      world.Tick();
      ++frames;
    }
    // The requests' entries stay while their owner lives; release them between rounds.
    state.PauseTiming();
    engine::Object::DestroyImmediate(owner);
    mgr->GCResource();
    owner = engine::GameObject::Create("owner");
    state.ResumeTiming();
  }
  state.counters["frames_per_1000"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ThousandCachedRequests)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The first download of 300 files of 64 KiB through the resource manager (file lists, slots per
// kind, downloads, SHA-1 validation, local rows), `state.range(0)` at a time, against
// `curl --parallel --parallel-max N` fetching the same files from the same server into files.
// Each iteration runs both, in alternating order (the machine is shared, so neither always goes
// first); the counters are the minimum and median of each side's seconds, and "ratio" is
// curl's median time over ours, the share of curl's throughput we reach. Frames run back to
// back, each advancing by the real time it took, and give way to the process's other threads
// between two frames (a game's frame loop waits for the display; spinning, it took one of the
// three cores the transfer worker, the writers and the server share, and their wake-ups waited
// for it). The transfer worker receives a file, writes and closes it and starts the next
// file's transfer, prepared while it waited for the place; the main thread moves the file into
// place, validates it and writes its local row beside the next transfer, where curl runs one
// loop on one thread.
void BM_FirstDownload300Files64KiBAgainstCurl(benchmark::State& state) {
  namespace fs = std::filesystem;
  const int kFiles = 300;
  const int inFlight = static_cast<int>(state.range(0));
  std::vector<double> ours, theirs;
  int64_t failedTotal = 0, frames = 0;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::TestWorld world;
    std::string www = world.dataDir() + "/www";
    Ludra::testserver::ServerOptions o;
    o.root = www;
    Ludra::testserver::LoopbackServer server(o);
    server.Start();
    AssetFileDownloader::SetCaBundlePath(server.CaFile());
    std::string base = server.BaseUrl();
    Ludra::LudraResourceManagerLogic::ResourceDataServerUrlSource() = [base] { return base; };
    auto* db = Ludra::LudraServerFileDatabase::Instance();
    db->CreateTable<Ludra::LudraServerVersionData>();
    db->Insert(Ludra::LudraServerVersionData{"v1"});
    db->CreateTable<Ludra::LudraServerAssetData>();
    std::mt19937 gen(7);
    std::vector<std::string> urls;
    db->BeginTransaction();
    for (int i = 0; i < kFiles; ++i) {
      std::vector<uint8_t> data(65536);
      for (auto& b : data) b = static_cast<uint8_t>(gen());
      std::string key = "bench/file" + std::to_string(i);
      std::string urlPath = "/v1/Android/" + Ludra::LudraResourceManagerLogic::GetResourceUrlFileName(key);
      testing::WriteAll(www + urlPath, data);
      Ludra::LudraServerAssetData r;
      r.key = key;
      r.hash = testing::Sha1Of(data);
      r.size = 65536;
      r.download_type = 1;  // on the first download's list
      db->Insert(r);
      urls.push_back(base + urlPath);
    }
    db->EndTransactionCommit();
    auto* mgr = Zel_ResourceManager::Instance();
    mgr->Initialize(std::make_shared<Ludra::LudraResourceManagerLogic>());
    mgr->CreateORUpdateQueKindSetting(Zel_ResourceManager::QUE_KIND_DEFAULT_VALUE, inFlight);
    Ludra::LudraResourceManagerLogic::SetServerAndLocalFileReadyFlag(true);

    std::string curlDir = world.dataDir() + "/curl";
    fs::create_directories(curlDir);
    std::string cmd = "curl -s --no-progress-meter --cacert " + server.CaFile() + " --parallel --parallel-max " +
                      std::to_string(inFlight) + " --output-dir " + curlDir;
    for (int i = 0; i < kFiles; ++i) cmd += " -o f" + std::to_string(i) + " " + urls[i];
    cmd += " >/dev/null 2>&1";
    auto runCurl = [&] {
      auto c0 = std::chrono::steady_clock::now();
      int rc = std::system(cmd.c_str());
      double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - c0).count();
      if (rc != 0) state.SkipWithError("curl failed");
      theirs.push_back(t);
    };
    auto runOurs = [&] {
      // As the start-up's first download goes: the local list read whole, the server's first
      // download list, then one batch.
      auto t0 = std::chrono::steady_clock::now();
      Ludra::LudraLocalFileManager::Instance()->AllDataCache();
      std::vector<std::string> keys;
      for (auto& row : Ludra::LudraServerFileManager::Instance()->GetFirstDownloadList()) keys.push_back(row->key);
      std::optional<int32_t> failed;
      mgr->Downloads(keys, nullptr, nullptr, [&](int32_t f) { failed = f; });
      auto last = std::chrono::steady_clock::now();
      while (!failed) {
        auto now = std::chrono::steady_clock::now();
        world.Tick(std::chrono::duration<double>(now - last).count());
        std::this_thread::yield();  // see above
        last = now;
        ++frames;
      }
      ours.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      failedTotal += *failed + (kFiles - static_cast<int64_t>(keys.size()));
    };
    state.ResumeTiming();
    if (round++ % 2 == 0) {
      runOurs();
      runCurl();
    } else {
      runCurl();
      runOurs();
    }
    state.PauseTiming();
    Ludra::LudraResourceManagerLogic::ResourceDataServerUrlSource() = nullptr;
    AssetFileDownloader::SetCaBundlePath("");
    state.ResumeTiming();
  }
  auto minOf = [](std::vector<double> v) { return *std::min_element(v.begin(), v.end()); };
  auto medianOf = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  };
  const double mb = kFiles * 65536.0 / 1048576;
  state.counters["ours_min_s"] = minOf(ours);
  state.counters["ours_median_s"] = medianOf(ours);
  state.counters["curl_min_s"] = minOf(theirs);
  state.counters["curl_median_s"] = medianOf(theirs);
  state.counters["ours_MBps"] = mb / medianOf(ours);
  state.counters["curl_MBps"] = mb / medianOf(theirs);
  state.counters["ratio"] = medianOf(theirs) / medianOf(ours);
  state.counters["failed"] = static_cast<double>(failedTotal);
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(ours.size());
  state.SetLabel(std::to_string(inFlight) + " at a time");
}
// The first argument is the start-up's own setting (kind 0's places, which the first download
// uses); the others show what more places bring.
BENCHMARK(BM_FirstDownload300Files64KiBAgainstCurl)
    ->Arg(Zel_ResourceManager::QUE_KIND_DEFAULT_OF_MAX_DOWNLOAD_COUNT)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6)
    ->UseRealTime();

}  // namespace
