// A new player's boot to the home request against the in-process loopback server (fresh data
// folder, frames back to back), against the same downloads done directly in the same run: libcurl
// fetching, over TLS on one connection, exactly the files the boot fetched (the paths of the GET
// requests the server recorded during that boot, in their order), each written and its SHA-1
// taken, every row of the master and the resource list read, and every fetched bundle decoded and
// opened. The fetched paths are checked to be the boot's. The boot's API requests (its POSTs:
// registration, log-in, the checks, the name) are not replayed, since only the client can make
// them; their count is the counter api_requests. Counters: boot_ms, frames, raw_ms, files and
// ratio (boot / raw): what the wake-up's levels, their API round trips and the engine's frames
// cost over fetching and opening the same files. Pinned to three cores of a machine shared by
// eight builds (load ≈18–24), medians of five: the boot 43.6 ms against 32.6 ms (nine files,
// three API requests), 1.40×; the direct side used to fetch every bundle of the content, which the
// boot does not (43.4 ms against 97.1 ms, 0.44×).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include <unistd.h>

#include "client/boot/wakeup/boot_resource_services.h"
#include "client/boot/wakeup/wake_up_download_levels.h"
#include "client/boot/wakeup/wake_up_manage_regist.h"
#include "client/boot/wakeup/wake_up_small_levels.h"
#include "client/core/log/hash_digest_utility.h"
#include "client/core/log/logger_manager.h"
#include "client/data/crypt/sqlite_database.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_services.h"
#include "client/net/testing/recording_api_ui.h"
#include "client/net/http/http_client.h"
#include "client/resources/files/ludra_resource_settings.h"
#include "client/resources/manager/asset_bundle.h"
#include "engine/test_world.h"
#include "testserver/loopback_server.h"
#include "tools/content/content_builder.h"

namespace {

namespace fs = std::filesystem;
using namespace Ludra;
using Clock = std::chrono::steady_clock;
using Level = WakeUpManager::Level;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

size_t Collect(char* data, size_t size, size_t n, void* out) {
  auto* body = static_cast<std::vector<uint8_t>*>(out);
  body->insert(body->end(), data, data + size * n);
  return size * n;
}

std::vector<uint8_t> CurlGet(CURL* curl, const std::string& url, const std::string& ca) {
  std::vector<uint8_t> body;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  if (curl_easy_perform(curl) != CURLE_OK) throw std::runtime_error("fetch failed: " + url);
  return body;
}

// Every row of every table of a database file, read as text.
int64_t ReadAllRows(const std::string& path) {
  SqliteDatabase db(path, SqliteOpenMode::ReadOnly);
  std::vector<std::string> tables;
  db.ForEachRow("select name from sqlite_master where type='table'", {},
                [&](const SqliteRowView& row) { tables.emplace_back(row.Text(0)); });
  int64_t bytes = 0;
  for (const auto& t : tables)
    db.ForEachRow("select * from \"" + t + "\"", {}, [&](const SqliteRowView& row) {
      for (int32_t i = 0; i < row.ColumnCount(); ++i) bytes += static_cast<int64_t>(row.Text(i).size());
    });
  return bytes;
}

void BM_BootToHome(benchmark::State& state) {
  std::string root = (fs::temp_directory_path() / ("ludra-boot-bench-" + std::to_string(::getpid()))).string();
  fs::remove_all(root);
  content::BuiltContent built = content::BuildContent(LUDRA_DEMO_CONTENT, root);
  testserver::ServerOptions o;
  o.root = root;
  testserver::LoopbackServer server(o);
  server.Start();
  HttpClient::SetExtraCaFile(server.CaFile());
  double bootMs = 0, rawMs = 0;
  std::map<std::string, double> levelMs;
  Clock::time_point levelStart;
  int64_t frames = 0, apiRequests = 0, files = 0;
  std::vector<std::string> rawFetched;
  server.ClearRequests();
  for (auto _ : state) {
    // The client's boot.
    {
      engine::TestWorld world;
      auto start = Clock::now();
      DataManager::InstallCoreHooks();
      ApiServices::SetSession(DataManager::CreateApiSession());
      ServerData& sd = ApiServices::Session().GetServerData();
      sd.ApiDefaultServerUrl = server.BaseUrl();
      sd.MasterDataServerUrl = server.BaseUrl() + "/master";
      sd.ResourceDataServerUrl = server.BaseUrl() + "/resource";
      auto ui = std::make_shared<RecordingApiUi>();
      ApiServices::SetUi(ui);
      // The account log level writes through the logger, as the client's start-up sets it up.
      LudraLoggerManager::RegisterTemplate(Zel::Common::LoggerConfig{});
      InstallManageRegistWakeUpLevel();
      InstallSmallWakeUpLevels();
      InstallDownloadWakeUpLevels();
      WakeUpManager::TutorialStepSource() = [] { return 790; };
      InstallBootResourceServices();
      WakeUpManager::LevelObserver() = [&](Level level, bool started, bool) {
        if (!started) levelMs[WakeUpManager::LevelName(level)] += Ms(Clock::now() - levelStart);
        levelStart = Clock::now();
      };
      levelStart = Clock::now();
      bool home = false;
      BattleReturnCheck::HomeMove() = [&] { home = true; };
      WakeUpManager::Instance()->StartWakeUp(
          {Level::ManageRegist, Level::PlatformGametServicesLogin, Level::MasterDataCheck, Level::ResourceCheck,
           Level::CueSheetLoad, Level::Logger, Level::FirstDownload, Level::InputName},
          [&](bool ok) {
            if (ok) engine::Engine::Current().StartDetached(BattleReturnCheck::ReturnEnumerator(false, true));
          });
      int64_t n = 0;
      auto deadline = start + std::chrono::seconds(60);
      // No frame waits for the frame time; each advances the engine clock by the real time it
      // took, so that time-outs keep their real length.
      auto last = Clock::now();
      while (!home && Clock::now() < deadline) {
        if (!ui->termsDialogs.empty()) ui->CloseTermsDialog(true);
        if (auto* open = ui->LastOpen()) ui->Press(*open, 0);
        auto now = Clock::now();
        world.Tick(std::max(1e-6, std::chrono::duration<double>(now - last).count()));
        last = now;
        ++n;
      }
      if (!home) state.SkipWithError("the boot did not reach the home request");
      bootMs += Ms(Clock::now() - start);
      frames += n;
    }
    // What the boot fetched, from the server's record of it.
    std::vector<std::string> fetched;
    int64_t posts = 0;
    for (const auto& r : server.Requests()) {
      if (r.method == "GET") fetched.push_back(r.path);
      if (r.method == "POST") ++posts;
    }
    server.ClearRequests();
    apiRequests = posts;
    files = static_cast<int64_t>(fetched.size());
    // The same downloads done directly.
    {
      auto start = Clock::now();
      CURL* curl = curl_easy_init();
      std::string dir = root + "/raw";
      fs::create_directories(dir);
      auto fetchAndHash = [&](const std::string& path) {
        auto body = CurlGet(curl, server.BaseUrl() + path, server.CaFile());
        std::string file = dir + "/" + std::to_string(std::hash<std::string>{}(path));
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
        benchmark::DoNotOptimize(Zel::Common::HashDigestUtility::FileHash(Zel::Common::Algorism::SHA1, file));
        return std::make_pair(file, body);
      };
      for (const std::string& path : fetched) {
        auto file = fetchAndHash(path);
        if (path.rfind("/master/", 0) == 0 || path.rfind("/resource/db/", 0) == 0) {
          benchmark::DoNotOptimize(ReadAllRows(file.first));
        } else if (auto plain = Zel::ResourceControl::BundleCodec::Decode(file.second, LudraResourceSettings::BundleKey())) {
          benchmark::DoNotOptimize(Zel::ResourceControl::AssetBundle::LoadFromMemoryAsync(std::move(*plain)));
        }
      }
      curl_easy_cleanup(curl);
      rawMs += Ms(Clock::now() - start);
    }
    for (const auto& r : server.Requests())
      if (r.method == "GET") rawFetched.push_back(r.path);
    server.ClearRequests();
    if (rawFetched != fetched) return state.SkipWithError("the direct side fetched other files than the boot");
    rawFetched.clear();
  }
  server.Stop();
  HttpClient::SetExtraCaFile("");
  fs::remove_all(root);
  double it = static_cast<double>(state.iterations());
  state.counters["boot_ms"] = bootMs / it;
  state.counters["frames"] = static_cast<double>(frames) / it;
  state.counters["raw_ms"] = rawMs / it;
  state.counters["ratio"] = rawMs > 0 ? bootMs / rawMs : 0;
  state.counters["files"] = static_cast<double>(files);
  state.counters["api_requests"] = static_cast<double>(apiRequests);
  for (const auto& [name, ms] : levelMs) state.counters[name + "_ms"] = ms / it;
}
BENCHMARK(BM_BootToHome)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
