// The resource road end to end: the game's logic over real file lists, downloads from the
// loopback game server's document root (real HTTPS), validation, bundles, archives, cleaning.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "client/core/util/file_utility.h"
#include "client/resources/files/download_utility.h"
#include "client/resources/files/ludra_resource_manager_logic.h"
#include "client/resources/files/ludra_resource_settings.h"
#include "client/resources/files/server_asset_utility.h"
#include "client/resources/testing/test_tls_server.h"
#include "client/resources/files/zip_utility.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/net/transfer/http_transfer_worker.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/time.h"
#include "testserver/loopback_server.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using namespace Zel::ResourceControl;
using Zel::ResourceControl::testing::ReadAll;
using Zel::ResourceControl::testing::WriteAll;

std::vector<uint8_t> TextBundle(const std::string& name, const std::string& text) {
  BundleBuilder b;
  BundleAssetRecord r;
  r.name = name;
  r.type = "text";
  b.AddAsset(r, std::vector<uint8_t>(text.begin(), text.end()));
  return b.Build(LudraResourceSettings::BundleKey());
}

class ResourcesIntegration : public ::testing::Test {
 protected:
  void SetUp() override {
    www = world.dataDir() + "/www";
    fs::create_directories(www);
    StartServer("");
    auto* db = LudraServerFileDatabase::Instance();
    db->CreateTable<LudraServerVersionData>();
    db->Insert(LudraServerVersionData{"v1"});
    db->CreateTable<LudraServerAssetData>();
    mgr = Zel_ResourceManager::Instance();
    mgr->Initialize(std::make_shared<LudraResourceManagerLogic>());
    LudraResourceManagerLogic::SetServerAndLocalFileReadyFlag(true);
    LudraResourceManagerLogic::ErrorDialog() = [this](const std::string& m, bool, std::function<void(bool)> answer) {
      dialogs.push_back(m);
      answer(retries-- > 0);
    };
  }
  void TearDown() override {
    LudraResourceManagerLogic::ErrorDialog() = nullptr;
    LudraResourceManagerLogic::DownloaderFactory() = &LudraResourceManagerLogic::MakeDownloadClient;
    AssetDownloadClient::Timeouts() = {};
    LudraResourceManagerLogic::ResourceDataServerUrlSource() = nullptr;
    AssetFileDownloader::SetCaBundlePath("");
    UnusedAssetCleaner::SaveSizeMax = 4294967296;
    UnusedAssetCleaner::Margin = 104857600;
  }
  // (Re)starts the loopback server on the document root with the given one-shot faults.
  void StartServer(const std::string& faults) {
    if (server) server->Stop();
    testserver::ServerOptions o;
    o.root = www;
    o.faults = faults;
    server = std::make_unique<testserver::LoopbackServer>(o);
    server->Start();
    UseServer(server->BaseUrl(), server->CaFile());
  }
  void UseServer(std::string base, std::string ca) {
    LudraResourceManagerLogic::ResourceDataServerUrlSource() = [base] { return base; };
    AssetFileDownloader::SetCaBundlePath(ca);
  }
  static std::string UrlPath(const std::string& key) {
    return "/v1/Android/" + LudraResourceManagerLogic::GetResourceUrlFileName(key);
  }
  // Lists the key on the server and (unless `serve` is false) serves the bytes.
  void Publish(const std::string& key, const std::vector<uint8_t>& data, bool serve = true) {
    LudraServerAssetData r;
    r.key = key;
    r.hash = Zel::ResourceControl::testing::Sha1Of(data);
    r.size = static_cast<int32_t>(data.size());
    r.download_type = 1;
    LudraServerFileDatabase::Instance()->Insert(r);
    if (serve) WriteAll(www + UrlPath(key), data);
  }
  bool Until(const std::function<bool()>& done, int frames = 30000) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      world.Tick();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  size_t Fetches(const std::string& key) {
    size_t n = 0;
    for (auto& r : server->Requests())
      if (r.method == "GET" && r.path == UrlPath(key)) ++n;
    return n;
  }
  TextAsset* LoadText(const std::string& key, engine::GameObject* owner) {
    bool called = false;
    TextAsset* got = nullptr;
    auto res = std::make_shared<Zel_ResObject>();
    ResourceLoadUtility::SetResObjectAssetKey(*res, key);
    mgr->LoadAsset<TextAsset>(res, owner, [&](TextAsset* t) {
      got = t;
      called = true;
    });
    EXPECT_TRUE(Until([&] { return called; }));
    return got;
  }

  engine::TestWorld world;
  std::string www;
  std::unique_ptr<testserver::LoopbackServer> server;
  Zel_ResourceManager* mgr = nullptr;
  std::vector<std::string> dialogs;
  int retries = 0;
};

TEST_F(ResourcesIntegration, ThreeKeysAreDownloadedToTheirFilesWithLocalRows) {
  std::vector<std::string> keys = {"ui/icon/hero", "sound/se/tap.acb", "xeno/x_face"};
  for (auto& k : keys) Publish(k, TextBundle(k.substr(k.find_last_of('/') + 1), "text of " + k));
  std::optional<int32_t> failed;
  DownloadUtility::SimpleDownloadAssets(keys, nullptr, [&](int32_t f) { failed = f; });
  ASSERT_TRUE(Until([&] { return failed.has_value(); }));
  EXPECT_EQ(*failed, 0);
  EXPECT_TRUE(dialogs.empty());
  // Read the rows back from the file itself, not from the manager's cache.
  LudraLocalFileManager::RemoveInstance();
  LudraLocalFileDatabase::RemoveInstance();
  auto rows = LudraLocalFileDatabase::Instance()->FetchAll<LudraLocalAssetData>();
  ASSERT_EQ(rows->size(), 3u);
  for (auto& k : keys) {
    SCOPED_TRACE(k);
    std::string path = LudraResourcePaths::GetStaticFilePath(k);
    std::string name = k.substr(k.find_last_of('/') + 1);
    EXPECT_EQ(path, Zel::Common::FileUtility::PersistentDataPath() + "/r/" + name.substr(0, 1) + "/" +
                        LudraResourcePaths::GetFileName(k));
    EXPECT_EQ(ReadAll(path), ReadAll(www + UrlPath(k)));
    EXPECT_EQ(Fetches(k), 1u);
    auto row = std::find_if(rows->begin(), rows->end(), [&](auto& r) { return r.key == k; });
    ASSERT_NE(row, rows->end());
    EXPECT_EQ(row->hash, Zel::ResourceControl::testing::Sha1Of(ReadAll(path)));
    EXPECT_EQ(row->size, static_cast<int32_t>(ReadAll(path).size()));
    EXPECT_EQ(row->update_time, LudraResourceManagerLogic::TodayUnixTime());
  }
  // The stored bundle is deciphered with the bundle key and its asset loads.
  auto owner = engine::GameObject::Create("owner");
  TextAsset* t = LoadText("xeno/x_face", owner);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text, "text of xeno/x_face");
  EXPECT_EQ(Fetches("xeno/x_face"), 1u) << "a valid local copy is not fetched again";
}

// The local list is written once per downloaded file, so its connection stays open; clearing
// the cache closes it before the file goes, and takes the file's log with it, so that the next
// list starts empty rather than with rows from the one removed.
TEST_F(ResourcesIntegration, LocalListKeepsItsConnectionUntilTheCacheIsCleared) {
  Publish("ui/icon/hero", TextBundle("hero", "hero"));
  std::optional<int32_t> failed;
  DownloadUtility::SimpleDownloadAssets({"ui/icon/hero"}, nullptr, [&](int32_t f) { failed = f; });
  ASSERT_TRUE(Until([&] { return failed.has_value(); }));
  ASSERT_EQ(*failed, 0);
  std::string lfd = LudraLocalFileDatabase::LocalFileDbFilePath();
  auto connection = LudraLocalFileDatabase::Instance()->SqliteDatabase();
  EXPECT_TRUE(connection->IsConnectionOpend());
  EXPECT_TRUE(fs::exists(lfd + "-wal"));

  CacheClearUtility::ClearCacheData();
  EXPECT_FALSE(connection->IsConnectionOpend());
  for (const auto& f : SqliteDatabase::SideFiles(lfd)) EXPECT_FALSE(fs::exists(f)) << f;
  EXPECT_FALSE(fs::exists(lfd));
  EXPECT_EQ(LudraLocalFileManager::Instance()->GetData("ui/icon/hero"), nullptr);
  EXPECT_EQ(LudraLocalFileDatabase::Instance()->Count<LudraLocalAssetData>(), 0);
}

TEST_F(ResourcesIntegration, CorruptedFileFailsValidationAndIsFetchedAgain) {
  Publish("ui/bg/sky", TextBundle("sky", "blue"));
  auto owner = engine::GameObject::Create("owner");
  ASSERT_NE(LoadText("ui/bg/sky", owner), nullptr);
  engine::Object::Destroy(owner);
  world.Tick();
  mgr->ForceUnloadAll();
  std::string path = LudraResourcePaths::GetStaticFilePath("ui/bg/sky");
  auto bytes = ReadAll(path);
  bytes[bytes.size() / 2] ^= 0x01;
  WriteAll(path, bytes);
  auto owner2 = engine::GameObject::Create("owner2");
  TextAsset* t = LoadText("ui/bg/sky", owner2);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text, "blue");
  EXPECT_EQ(Fetches("ui/bg/sky"), 2u);
  EXPECT_EQ(ReadAll(path), ReadAll(www + UrlPath("ui/bg/sky")));
}

TEST_F(ResourcesIntegration, NotFoundReachesTheFailurePath) {
  Publish("ui/missing/one", TextBundle("one", "x"), false);
  auto owner = engine::GameObject::Create("owner");
  EXPECT_EQ(LoadText("ui/missing/one", owner), nullptr);
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_FALSE(fs::exists(LudraResourcePaths::GetStaticFilePath("ui/missing/one")));
  EXPECT_FALSE(LudraLocalFileManager::Instance()->GetData("ui/missing/one"));
}

TEST_F(ResourcesIntegration, CutConnectionFailsAndARetryFromTheDialogSucceeds) {
  auto bundle = TextBundle("cut", "after the cut");
  Publish("ui/cut/cut", bundle, false);
  std::atomic<int> connections{0};
  std::string body(bundle.begin(), bundle.end());
  Zel::ResourceControl::testing::TestTlsServer cutting([&](const std::string&, auto& conn) {
    std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    if (connections++ == 0)
      conn.Write(head + body.substr(0, body.size() / 2));  // then the connection ends
    else
      conn.Write(head + body);
  });
  UseServer("https://localhost:" + std::to_string(cutting.Port()), cutting.CaFile());
  retries = 1;
  auto owner = engine::GameObject::Create("owner");
  TextAsset* t = LoadText("ui/cut/cut", owner);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text, "after the cut");
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(connections.load(), 2);
}

TEST_F(ResourcesIntegration, PasswordProtectedZipAssetIsUnpacked) {
  std::string dir = world.dataDir() + "/zipsrc";
  fs::create_directories(dir);
  std::string table = "id,name\n1,sword\n2,shield\n";
  WriteAll(dir + "/table.csv", std::vector<uint8_t>(table.begin(), table.end()));
  ASSERT_EQ(ZipUtility::Zip(dir + "/table.zip", {dir + "/table.csv"}, LudraResourceSettings::ArchivePassword()),
            ZipStatus::Success);
  Publish("data/table.bytes", ReadAll(dir + "/table.zip"));
  auto owner = engine::GameObject::Create("owner");
  std::optional<std::vector<uint8_t>> got;
  bool called = false;
  ResourceLoadUtility::LoadBytesAsset("data/table.bytes", owner, [&](std::optional<std::vector<uint8_t>> b) {
    got = b;
    called = true;
  });
  ASSERT_TRUE(Until([&] { return called; }));
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(std::string(got->begin(), got->end()), table);
  // A wrong password fails the asset, and neither secret reaches the console.
  LudraResourceSettings::SetArchivePassword("WRONGPASSWORD0000000000000000000000000000");
  bool failedCalled = false;
  ResourceLoadUtility::LoadBytesAsset("data/table.bytes", owner, [&](std::optional<std::vector<uint8_t>> b) {
    got = b;
    failedCalled = true;
  });
  ASSERT_TRUE(Until([&] { return failedCalled; }));
  LudraResourceSettings::ResetToDefaults();
  EXPECT_TRUE(world.LogContains("unZip Failed, assetKey : data/table.bytes"));
  EXPECT_FALSE(world.LogContains(LudraResourceSettings::ArchivePassword()));
  EXPECT_FALSE(world.LogContains("WRONGPASSWORD"));
  EXPECT_FALSE(world.LogContains(LudraResourceSettings::BundleKey()));
}

TEST_F(ResourcesIntegration, CleanerKeepsTheNewestFilesUnderItsLimit) {
  auto* local = LudraLocalFileManager::Instance();
  struct F {
    const char* key;
    int32_t size, time;
  };
  std::vector<F> files = {{"c/old", 100, 1000}, {"c/newest", 100, 4000}, {"c/older", 100, 500}, {"c/new", 100, 3000}};
  for (auto& f : files) {
    auto r = std::make_shared<LudraLocalAssetData>();
    r->key = f.key;
    r->hash = "h";
    r->size = f.size;
    r->update_time = f.time;
    ASSERT_TRUE(local->InsertData(r));
    WriteAll(LudraResourcePaths::GetStaticFilePath(f.key), std::vector<uint8_t>(static_cast<size_t>(f.size), 1));
  }
  UnusedAssetCleaner::SaveSizeMax = 300;
  UnusedAssetCleaner::Margin = 50;
  engine::Coroutine c = world.engine().StartDetached(ServerAssetUtility::DeleteUnusedAssetEnumerator());
  // The cleaner works on a pool thread: a quick one may be done before the first frame.
  if (c.IsRunning()) {
    EXPECT_FALSE(mgr->isLoadEnable) << "loading waits while the cleaner runs";
  }
  ASSERT_TRUE(Until([&] { return !c.IsRunning(); }));
  EXPECT_TRUE(mgr->isLoadEnable);
  for (auto& f : files) {
    bool kept = std::string(f.key) == "c/new" || std::string(f.key) == "c/newest";
    SCOPED_TRACE(f.key);
    EXPECT_EQ(fs::exists(LudraResourcePaths::GetStaticFilePath(f.key)), kept);
    EXPECT_EQ(local->GetData(f.key) != nullptr, kept);
  }
}

TEST_F(ResourcesIntegration, EmptyDownloadListEndsAtOnce) {
  std::optional<int32_t> ended;
  bool barShown = false;
  DownloadUtility::View.ShowLoadingBar = [&](bool s) { barShown = barShown || s; };
  world.engine().StartDetached(DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator({}, [&](int32_t f) { ended = f; }));
  EXPECT_TRUE(ended.has_value());
  EXPECT_EQ(*ended, 0);
  // Keys that are all present locally: nothing to fetch, no bar, ended at once when checked.
  Publish("ui/here", TextBundle("here", "x"));
  std::optional<int32_t> first;
  DownloadUtility::SimpleDownloadAssets({"ui/here"}, nullptr, [&](int32_t f) { first = f; });
  ASSERT_TRUE(Until([&] { return first.has_value(); }));
  std::optional<int32_t> again;
  world.engine().StartDetached(
      DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator({"ui/here"}, [&](int32_t f) { again = f; }));
  EXPECT_TRUE(again.has_value());
  EXPECT_FALSE(barShown);
  DownloadUtility::View = {};
}

TEST_F(ResourcesIntegration, FileNamesAndPaths) {
  EXPECT_EQ(LudraResourceManagerLogic::GetResourceUrlFileName("UI/Hero"), LudraResourcePaths::GetFileName("aui/hero"));
  // Known answers from Python's hashlib: SHA-1 of the lower-cased key, and of "a" + key for the
  // URL; a file's digest as the validation computes it.
  EXPECT_EQ(LudraResourcePaths::GetFileName("UI/Hero"), "360173c4763c8ab15068ca597a34c7d65d8f3386");
  EXPECT_EQ(LudraResourceManagerLogic::GetResourceUrlFileName("UI/Hero"), "f523cb556389ed4266c56b9b27a94b5988e843c4");
  std::vector<uint8_t> every(1024);
  for (size_t i = 0; i < every.size(); ++i) every[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(Zel::ResourceControl::testing::Sha1Of(every), "5b00669c480d5cffbdfa8bdba99561160f2d1b77");
  EXPECT_EQ(LudraResourcePaths::GetStaticFileNameBy("ui/x_face"), "x/" + LudraResourcePaths::GetFileName("ui/x_face"));
  // A key with no file-name part has a folder of its own instead of failing.
  EXPECT_EQ(LudraResourcePaths::GetStaticFileNameBy("ui/"), "_/" + LudraResourcePaths::GetFileName("ui/"));
  EXPECT_EQ(LudraResourcePaths::GetStaticFileNameBy(""), "_/" + LudraResourcePaths::GetFileName(""));
  auto logic = std::make_shared<LudraResourceManagerLogic>();
  EXPECT_TRUE(logic->IsExternalResource("movie/op.usm"));
  EXPECT_EQ(logic->TryFileValidCount(), 3);
  EXPECT_EQ(logic->MaxCacheFileSize(), 125829120);
  EXPECT_EQ(LudraResourceManagerLogic::GetResourceSqliteDatabaseUrl(), server->BaseUrl() + "/db/Android/");
}

TEST_F(ResourcesIntegration, UnknownServerKeyIsLookedUpOnce) {
  auto* m = LudraServerFileManager::Instance();
  EXPECT_EQ(m->GetData("nope/none"), nullptr);
  LudraServerAssetData r;
  r.key = "nope/none";
  r.hash = "h";
  LudraServerFileDatabase::Instance()->Insert(r);
  EXPECT_EQ(m->GetData("nope/none"), nullptr) << "the absence is cached";
  auto rec = std::make_shared<LudraLocalAssetData>();
  rec->key = "k";
  rec->hash = "1";
  auto* local = LudraLocalFileManager::Instance();
  EXPECT_TRUE(local->UpdateOrInsertData(rec));
  rec->hash = "2";
  EXPECT_TRUE(local->UpdateOrInsertData(rec));
  EXPECT_EQ(LudraLocalFileDatabase::Instance()->Count<LudraLocalAssetData>(), 1);
}

// The server list's answers for many keys, read ahead in slices: the same answers as one read
// per key, each key read once (what was read ahead no longer depends on the table).
TEST_F(ResourcesIntegration, ServerKeysReadAheadAnswerAsTheirOwnReads) {
  std::vector<std::string> asked;
  for (int i = 0; i < 450; ++i) {
    const std::string key = "many/k" + std::to_string(i);
    asked.push_back(key);
    if (i % 3 == 0) continue;  // not on the server
    LudraServerAssetData r;
    r.key = key;
    r.hash = "h" + std::to_string(i);
    LudraServerFileDatabase::Instance()->Insert(r);
  }
  asked.push_back("many/k1");  // asked twice: kept twice, as a filter one by one keeps it
  std::vector<std::string> expected;
  for (int i = 0; i < 450; ++i)
    if (i % 3 != 0) expected.push_back("many/k" + std::to_string(i));
  expected.push_back("many/k1");
  auto* m = LudraServerFileManager::Instance();
  m->FetchData(asked);
  // From here on the table holds one other row: every answer comes from what was read ahead.
  LudraServerFileDatabase::Instance()->TruncateTable<LudraServerAssetData>();
  LudraServerAssetData late;
  late.key = "many/k0";
  late.hash = "late";
  LudraServerFileDatabase::Instance()->Insert(late);
  EXPECT_EQ(mgr->FilterExistAssetOnServer(asked), expected);
  ASSERT_NE(m->GetData("many/k449"), nullptr);
  EXPECT_EQ(m->GetData("many/k449")->hash, "h449");
  EXPECT_EQ(m->GetData("many/k0"), nullptr) << "an absence read ahead is kept as a read of its own keeps it";
  EXPECT_EQ(mgr->FilterExistAssetOnServer({"many/k2", "many/k3"}), std::vector<std::string>{"many/k2"});
}

TEST_F(ResourcesIntegration, MegabyteSizes) {
  EXPECT_EQ(ServerAssetUtility::GetAssetMBSize(0), 0);
  EXPECT_EQ(ServerAssetUtility::GetAssetMBSize(1), 0.1);
  EXPECT_EQ(ServerAssetUtility::GetAssetMBSize(524288), 0.5);
  EXPECT_EQ(ServerAssetUtility::GetAssetMBSize(3 * 1048576 + 1048575), 3);
}

// Each kind fetches up to its own limit at once. A file that fails holds its place while its
// error dialog waits, the others go on through the remaining places, and whatever the answer,
// the failure reaches the batch once.
TEST_F(ResourcesIntegration, DownloadsRunUpToTheKindsLimitAtOnceAndAFailureStopsNoOther) {
  const int kFiles = 8, kMax = 3;
  std::vector<std::string> keys;
  for (int i = 0; i < kFiles; ++i) keys.push_back("ui/many/f" + std::to_string(i));
  for (auto& k : keys) Publish(k, std::vector<uint8_t>(65536, static_cast<uint8_t>(k.back())));
  struct Case {
    bool retry;
    int32_t failed;
  };
  for (Case c : {Case{true, 0}, Case{false, 1}}) {
    SCOPED_TRACE(c.retry ? "retried" : "given up");
    for (auto& k : keys) {
      fs::remove(LudraResourcePaths::GetStaticFilePath(k));
      LudraLocalFileManager::Instance()->RemoveData(k);
    }
    StartServer(UrlPath(keys[1]) + " status 503\n");
    mgr->CreateORUpdateQueKindSetting(Zel_ResourceManager::QUE_KIND_DOWNLOAD_VALUE, kMax);
    std::function<void(bool)> pending;
    LudraResourceManagerLogic::ErrorDialog() = [&](const std::string& m, bool, std::function<void(bool)> answer) {
      dialogs.push_back(m);
      pending = std::move(answer);
    };
    dialogs.clear();
    int finishedCalls = 0;
    int32_t failed = -1;
    int32_t downloaded = 0;
    mgr->Downloads(
        keys, [&](int64_t, int64_t, int32_t done, int32_t, const auto&, const auto&, const auto&) { downloaded = done; }, nullptr,
        [&](int32_t f) {
          ++finishedCalls;
          failed = f;
        },
        0, Zel_ResourceManager::QUE_KIND_DOWNLOAD_VALUE);
    int32_t mostAtOnce = 0;
    size_t mostTransfers = 0;
    auto sample = [&] {
      mostAtOnce = std::max(mostAtOnce, mgr->NowDownloadCount());
      mostTransfers = std::max(mostTransfers, HttpTransferWorker::Instance().ActiveCount());
    };
    sample();  // the places as the batch starts, before a slow frame lets the line run dry
    ASSERT_TRUE(Until([&] {
      sample();
      return pending && downloaded == kFiles - 1;
    })) << "the others finish while the failed file's dialog waits";
    EXPECT_EQ(mgr->GetQueKindSettings(Zel_ResourceManager::QUE_KIND_DOWNLOAD_VALUE).nowDownloadCount, 1)
        << "the failed file keeps its place";
    pending(c.retry);
    ASSERT_TRUE(Until([&] {
      sample();
      return finishedCalls > 0;
    }));
    world.Ticks(5);
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(mostAtOnce, kMax);
    EXPECT_LE(mostTransfers, static_cast<size_t>(kMax));
    EXPECT_EQ(mgr->NowDownloadCount(), 0);
    for (auto& k : keys) {
      SCOPED_TRACE(k);
      bool expected = c.retry || k != keys[1];
      EXPECT_EQ(fs::exists(LudraResourcePaths::GetStaticFilePath(k)), expected);
    }
  }
}

// With one place, each file's download is under way by the frame the previous file is in place:
// the first download of many files pays no frame of its own per file beside the transfer.
TEST_F(ResourcesIntegration, WithOnePlaceTheNextDownloadStartsNoLaterThanThePreviousEnds) {
  const int kFiles = 4;
  std::vector<std::string> keys;
  for (int i = 0; i < kFiles; ++i) keys.push_back("ui/row/r" + std::to_string(i));
  for (auto& k : keys) Publish(k, std::vector<uint8_t>(4096, static_cast<uint8_t>(k.back())));
  std::vector<int64_t> started;  // the frame each file's download client is made in
  LudraResourceManagerLogic::DownloaderFactory() = [&](int32_t timeouts) {
    started.push_back(engine::Time::frameCount());
    return LudraResourceManagerLogic::MakeDownloadClient(timeouts);
  };
  std::optional<int32_t> failed;
  mgr->Downloads(keys, nullptr, nullptr, [&](int32_t f) { failed = f; });
  std::vector<int64_t> inPlace(kFiles, -1);  // the frame each file appeared at its path in
  ASSERT_TRUE(Until([&] {
    for (int i = 0; i < kFiles; ++i)
      if (inPlace[i] < 0 && fs::exists(LudraResourcePaths::GetStaticFilePath(keys[i])))
        inPlace[i] = engine::Time::frameCount();  // looked at after the frame
    return failed.has_value();
  }));
  EXPECT_EQ(*failed, 0);
  ASSERT_EQ(started.size(), static_cast<size_t>(kFiles));
  for (int i = 0; i + 1 < kFiles; ++i) {
    SCOPED_TRACE(keys[i]);
    EXPECT_LE(started[i + 1], inPlace[i]);
  }
}

// With one place, the next two files wait in line with their transfers prepared, and the end of
// each transfer starts the next on the transfer worker: they reach the server with no frame run
// in between. Order, validation and local rows stay as they were, and every place comes back.
TEST_F(ResourcesIntegration, WithOnePlaceAFinishedTransferStartsTheNextWithoutAFrame) {
  const int kFiles = 4;
  std::vector<std::string> keys;
  for (int i = 0; i < kFiles; ++i) keys.push_back("ui/line/l" + std::to_string(i));
  for (auto& k : keys) Publish(k, std::vector<uint8_t>(4096, static_cast<uint8_t>(k.back())));
  auto& setting = mgr->GetQueKindSettings(Zel_ResourceManager::QUE_KIND_DEFAULT_VALUE);
  ASSERT_EQ(setting.maxDownloadCount, 1);
  // The place is taken, as by a download already running, until the first two files stand in line.
  auto holder = std::make_shared<DownloadPlace>(
      setting.line,
      [&] {
        if (Zel_ResourceManager::CheckQueKindWait(setting)) return false;
        ++setting.nowDownloadCount;
        return true;
      },
      [&] { --setting.nowDownloadCount; });
  ASSERT_EQ(setting.line->TryClaim(setting.line->Wait(holder, [] {})), DownloadPlaceLine::Claim::Taken);
  std::optional<int32_t> failed;
  mgr->Downloads(keys, nullptr, nullptr, [&](int32_t f) { failed = f; });
  ASSERT_TRUE(Until([&] { return setting.line->WaitingCount() == 2; })) << "the first two files stand in line";
  world.Ticks(3);
  EXPECT_EQ(Fetches(keys[0]), 0u);
  // No frame from here on: the held place's end starts the first file, whose end starts the second.
  ASSERT_TRUE(setting.line->PassOn(*holder));
  bool reached = false;
  for (int i = 0; i < 10000 && !reached; ++i) {
    reached = Fetches(keys[0]) == 1 && Fetches(keys[1]) == 1;
    if (!reached) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(reached) << "each request was sent when the transfer before it ended";
  EXPECT_LE(HttpTransferWorker::Instance().ActiveCount(), 1u);
  EXPECT_EQ(Fetches(keys[2]), 0u) << "nothing starts the third file but a frame";
  EXPECT_LE(HttpTransferWorker::Instance().ActiveCount(), 1u);
  ASSERT_TRUE(Until([&] { return failed.has_value(); }));
  EXPECT_EQ(*failed, 0);
  // The files take the place in the order the batch lists them.
  std::vector<std::string> order, expectedOrder;
  for (auto& r : server->Requests())
    if (r.method == "GET") order.push_back(r.path);
  for (auto& k : keys) expectedOrder.push_back(UrlPath(k));
  EXPECT_EQ(order, expectedOrder);
  for (auto& k : keys) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Fetches(k), 1u);
    auto row = LudraLocalFileManager::Instance()->GetData(k);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->hash, Zel::ResourceControl::testing::Sha1Of(std::vector<uint8_t>(4096, static_cast<uint8_t>(k.back()))));
  }
  EXPECT_EQ(mgr->NowDownloadCount(), 0);
  EXPECT_EQ(setting.line->WaitingCount(), 0);
}

// Cancelled while they wait (in line, or for a turn in line), files never reach the server, the
// batch hears every file fail once, and no place stays taken: the next batch downloads them all.
TEST_F(ResourcesIntegration, AFileCancelledInLineNeverStartsAndGivesNoPlaceAway) {
  const int kFiles = 4;
  std::vector<std::string> keys;
  for (int i = 0; i < kFiles; ++i) keys.push_back("ui/gone/g" + std::to_string(i));
  for (auto& k : keys) Publish(k, std::vector<uint8_t>(4096, static_cast<uint8_t>(k.back())));
  StartServer(UrlPath(keys[0]) + " stall\n");  // the first file's transfer never ends by itself
  auto& setting = mgr->GetQueKindSettings(Zel_ResourceManager::QUE_KIND_DEFAULT_VALUE);
  int finishedCalls = 0;
  std::optional<int32_t> failed;
  mgr->Downloads(keys, nullptr, nullptr, [&](int32_t f) {
    ++finishedCalls;
    failed = f;
  });
  ASSERT_TRUE(Until([&] { return setting.line->WaitingCount() == 2; }));
  mgr->CancelAllQue();
  ASSERT_TRUE(Until([&] { return failed.has_value(); }));
  world.Ticks(5);
  EXPECT_EQ(finishedCalls, 1);
  EXPECT_EQ(*failed, kFiles);
  for (int i = 1; i < kFiles; ++i) EXPECT_EQ(Fetches(keys[i]), 0u) << keys[i];
  EXPECT_EQ(mgr->NowDownloadCount(), 0);
  EXPECT_EQ(setting.line->WaitingCount(), 0);
  for (auto& k : keys) EXPECT_FALSE(fs::exists(LudraResourcePaths::GetStaticFilePath(k))) << k;

  failed.reset();
  mgr->Downloads(keys, nullptr, nullptr, [&](int32_t f) { failed = f; });
  ASSERT_TRUE(Until([&] { return failed.has_value(); }));
  EXPECT_EQ(*failed, 0);
  for (auto& k : keys) EXPECT_TRUE(fs::exists(LudraResourcePaths::GetStaticFilePath(k))) << k;
}

// A file whose server goes silent ends at the read and write time-out as a time-out error
// (status 408); the retry that the dialog asks for gets a client with the longer time-out.
TEST_F(ResourcesIntegration, AStalledDownloadTimesOutAndItsRetryWaitsLonger) {
  auto bundle = TextBundle("slow", "after the stall");
  Publish("ui/slow/slow", bundle);
  StartServer(UrlPath("ui/slow/slow") + " stall\n");
  AssetDownloadClient::Timeouts().readWriteTimeoutMs = 300;
  AssetDownloadClient::Timeouts().readWriteTimeoutStepMs = 200;
  std::vector<int32_t> counts;
  std::vector<double> readWrite, connect;
  LudraResourceManagerLogic::DownloaderFactory() = [&](int32_t n) {
    auto client = LudraResourceManagerLogic::MakeDownloadClient(n);
    client->NonCommunicationTimeoutSec = 1e6;  // frames run fast here; the transport's own limit decides
    counts.push_back(n);
    readWrite.push_back(client->ReadWriteTimeoutSec);
    connect.push_back(client->ConnectTimeoutSec);
    return client;
  };
  retries = 1;
  auto owner = engine::GameObject::Create("owner");
  TextAsset* t = LoadText("ui/slow/slow", owner);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text, "after the stall");
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(counts, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(readWrite, (std::vector<double>{0.3, 0.5}));
  EXPECT_EQ(connect, (std::vector<double>{10, 10}));
  EXPECT_EQ(Fetches("ui/slow/slow"), 2u);
}

}  // namespace
}  // namespace Ludra
