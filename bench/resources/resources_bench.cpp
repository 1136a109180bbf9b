// 1,000 requests for assets already cached, resolved and answered (frames and CPU time); and a
// download of 200 files of 64 KiB from the loopback server with validation, against `curl`
// fetching the same files in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "client/resources/files/ludra_resource_manager_logic.h"
#include "client/resources/files/ludra_resource_settings.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/manager/resources_test_fixture.h"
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

void BM_Download200Files64KiB(benchmark::State& state) {
  namespace fs = std::filesystem;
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
    Ludra::LudraResourceManagerLogic::ResourceDataServerUrlSource = [base] { return base; };
    auto* db = Ludra::LudraServerFileDatabase::Instance();
    db->CreateTable<Ludra::LudraServerVersionData>();
    db->Insert(Ludra::LudraServerVersionData{"v1"});
    db->CreateTable<Ludra::LudraServerAssetData>();
    std::mt19937 gen(7);
    std::vector<std::string> keys, urls;
    db->BeginTransaction();
    for (int i = 0; i < 200; ++i) {
      std::vector<uint8_t> data(65536);
      for (auto& b : data) b = static_cast<uint8_t>(gen());
      std::string key = "bench/file" + std::to_string(i);
      std::string urlPath = "/v1/Android/" + Ludra::LudraResourceManagerLogic::GetResourceUrlFileName(key);
      testing::WriteAll(www + urlPath, data);
      Ludra::LudraServerAssetData r;
      r.key = key;
      r.hash = testing::Sha1Of(data);
      r.size = 65536;
      db->Insert(r);
      keys.push_back(key);
      urls.push_back(base + urlPath);
    }
    db->EndTransactionCommit();
    auto* mgr = Zel_ResourceManager::Instance();
    mgr->Initialize(std::make_shared<Ludra::LudraResourceManagerLogic>());
    Ludra::LudraResourceManagerLogic::SetServerAndLocalFileReadyFlag(true);

    // curl, one file after another as the client fetches them.
    std::string cmd = "curl -s --cacert " + server.CaFile();
    for (auto& u : urls) cmd += " -o /dev/null " + u;
    auto c0 = std::chrono::steady_clock::now();
    int rc = std::system(cmd.c_str());
    double curlSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - c0).count();
    state.ResumeTiming();

    auto t0 = std::chrono::steady_clock::now();
    std::optional<int32_t> failed;
    mgr->Downloads(keys, nullptr, nullptr, [&](int32_t f) { failed = f; });
    // Frames advance by the real time they took, as on the device (the silence timer counts
    // frame time).
    auto last = std::chrono::steady_clock::now();
    while (!failed) {
      auto now = std::chrono::steady_clock::now();
      world.Tick(std::chrono::duration<double>(now - last).count());
      last = now;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    state.PauseTiming();
    const double mb = 200.0 * 65536 / 1048576;
    state.counters["client_MBps"] = mb / seconds;
    state.counters["curl_MBps"] = rc == 0 ? mb / curlSeconds : 0;
    state.counters["ratio"] = rc == 0 ? curlSeconds / seconds : 0;
    state.counters["failed"] = *failed;
    Ludra::LudraResourceManagerLogic::ResourceDataServerUrlSource = nullptr;
    AssetFileDownloader::SetCaBundlePath("");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Download200Files64KiB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
