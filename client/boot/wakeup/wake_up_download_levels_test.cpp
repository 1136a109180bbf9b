// The wake-up's download levels against the loopback server, serving the demo content built at
// test time: a new player's first start, a second start that fetches nothing, and one fault per
// level, each recovered as a player would (Retry).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include <unistd.h>

#include "client/boot/testing/title_wake_up_wiring.h"
#include "client/boot/wakeup/boot_resource_services.h"
#include "client/boot/wakeup/wake_up_download_levels.h"
#include "client/boot/wakeup/wake_up_manage_regist.h"
#include "client/boot/wakeup/wake_up_small_levels.h"
#include "client/core/log/hash_digest_utility.h"
#include "client/data/crypt/sqlite_database.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/net/api/api_services.h"
#include "client/net/testing/recording_api_ui.h"
#include "client/net/http/http_client.h"
#include "client/resources/files/ludra_file_lists.h"
#include "client/resources/files/ludra_resource_manager_logic.h"
#include "client/resources/files/server_asset_utility.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "engine/test_world.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"
#include "tools/content/content_builder.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using Level = WakeUpManager::Level;
using Zel::Common::Algorism;
using Zel::Common::HashDigestUtility;

const std::vector<Level> kTitleRoad = {Level::ManageRegist,    Level::PlatformGametServicesLogin,
                                       Level::MasterDataCheck, Level::ResourceCheck,
                                       Level::CueSheetLoad,    Level::Logger,
                                       Level::FirstDownload};

// The demo content, built once for the suite.
const content::BuiltContent& Content(std::string* rootOut = nullptr) {
  static std::string root = (fs::temp_directory_path() / ("ludra-boot-content-" + std::to_string(::getpid()))).string();
  static content::BuiltContent built = [] {
    fs::remove_all(root);
    return content::BuildContent(LUDRA_DEMO_CONTENT, root);
  }();
  if (rootOut) *rootOut = root;
  return built;
}

class WakeUpDownloads : public ::testing::Test {
 protected:
  static void TearDownTestSuite() {
    std::string root;
    Content(&root);
    fs::remove_all(root);
  }
  void SetUp() override { NewDevice(); }
  void TearDown() override {
    world.reset();
    if (server) server->Stop();
    HttpClient::SetExtraCaFile("");
  }
  // A fresh data folder, and a server with these faults (kept when already running).
  void NewDevice() {
    world.reset();
    world = std::make_unique<engine::TestWorld>();
  }
  void StartServer(const std::string& faults = "") {
    if (server) server->Stop();
    testserver::ServerOptions o;
    Content(&o.root);
    o.faults = faults;
    o.printLine = [this](const std::string& line) {
      std::lock_guard<std::mutex> lock(linesMutex);
      lines.push_back(line);
    };
    server = std::make_unique<testserver::LoopbackServer>(o);
    server->Start();
    HttpClient::SetExtraCaFile(server->CaFile());
  }
  // What start-up wires, then the levels run as the title runs them; the player agrees to the
  // terms and takes the first button of each popup.
  // `until`, when given, also ends the ticking (a run that goes back to the title never ends).
  std::optional<bool> RunWakeUp(const std::vector<Level>& list = kTitleRoad, std::function<bool()> until = {}) {
    ui = std::make_shared<RecordingApiUi>();
    Ludra::testing::WireTitleWakeUp(server->BaseUrl(), ui);
    displayed.clear();
    DownloadingDisplayHooks d;
    d.isViewActive = [this] { return shown; };
    d.show = [this] { shown = true; };
    d.hide = [this] { shown = false; };
    d.setProgress = [this](int32_t now, int32_t max) { displayed.push_back({now, max}); };
    WakeUpProcessFirstDownload::DownloadingDisplay() = d;
    InstallBootResourceServices();
    popups.clear();
    server->ClearRequests();
    std::optional<bool> result;
    WakeUpManager::Instance()->StartWakeUp(list, [&](bool r) { result = r; });
    testserver::TickUntil(
        *world,
        [&] {
          if (!ui->termsDialogs.empty()) ui->CloseTermsDialog(true);
          if (auto* open = ui->LastOpen()) {
            popups.push_back(open->content.title + "/" + open->content.text);
            ui->Press(*open, 0);
          }
          return result.has_value() || (until && until());
        },
        60);
    return result;
  }
  size_t Gets(const std::string& prefix) const {
    size_t n = 0;
    for (const auto& r : server->Requests())
      if (r.method == "GET" && r.path.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  // Every file on the device is sound: the databases match their saved tags and every local
  // row names a file with its hash.
  void ExpectSoundFiles() {
    auto& save = LudraLocalSaveManager::LocalData().PlayerSaveData;
    EXPECT_EQ(save.CurrentClientMasterTag, Content().masterTag);
    EXPECT_EQ(save.CurrentClientResourceTag, Content().resourceTag);
    EXPECT_EQ(HashDigestUtility::FileHash(Algorism::SHA1, MasterDataDatabase::MasterDbFilePath()), Content().masterTag);
    EXPECT_EQ(HashDigestUtility::FileHash(Algorism::SHA1, LudraServerFileDatabase::ServerDBFilePath()), Content().resourceTag);
    auto rows = LudraLocalFileManager::Instance()->GetAllDataList();
    EXPECT_FALSE(rows.empty());
    for (const auto& row : rows) {
      SCOPED_TRACE(row->key);
      EXPECT_EQ(HashDigestUtility::FileHash(Algorism::SHA1, LudraResourcePaths::GetStaticFilePath(row->key)), row->hash);
    }
  }
  static std::string ServedPath(const std::string& key) {
    for (const auto& r : Content().resources)
      if (r.key == key) return "/" + r.servedPath;
    ADD_FAILURE() << "no such key in the content: " << key;
    return {};
  }

  // The server's printed lines (written on its I/O threads).
  std::vector<std::string> Lines() {
    std::lock_guard<std::mutex> lock(linesMutex);
    return lines;
  }
  // "answer: <path> 0" for every API request the server recorded, in order.
  std::vector<std::string> AnswersOfRecordedPosts() const {
    std::vector<std::string> out;
    for (const auto& r : server->Requests())
      if (r.method == "POST") out.push_back("answer: " + r.path + " 0");
    return out;
  }

  std::mutex linesMutex;
  std::vector<std::string> lines;
  std::unique_ptr<engine::TestWorld> world;
  std::unique_ptr<testserver::LoopbackServer> server;
  std::shared_ptr<RecordingApiUi> ui;
  std::vector<std::string> popups;
  std::vector<std::pair<int32_t, int32_t>> displayed;
  bool shown = false;
};

TEST_F(WakeUpDownloads, NewPlayerFetchesEverythingOnceAndASecondStartFetchesNothing) {
  StartServer();
  ASSERT_EQ(RunWakeUp(), true);
  EXPECT_EQ(Gets("/master/"), 1u);
  EXPECT_EQ(Gets("/resource/db/Android/" + Content().resourceTag), 1u);
  // One size question, before anything of the first download was fetched.
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0], "Download/DownloadSizePopupText 0.1");
  // The batch's opening report (0 of n) is not shown; the display ends with everything done.
  ASSERT_FALSE(displayed.empty());
  EXPECT_EQ(displayed.back().first, displayed.back().second);
  EXPECT_FALSE(shown) << "the display is hidden when the level ends";
  ExpectSoundFiles();
  for (const auto& row : LudraServerFileManager::Instance()->GetFirstDownloadList())
    EXPECT_TRUE(Zel::ResourceControl::Zel_ResourceManager::Instance()->IsExistsAsset(row->key, true)) << row->key;

  // Same device, same tags: nothing is fetched, nothing asked, no loading bar.
  ASSERT_EQ(RunWakeUp(), true);
  EXPECT_EQ(Gets("/master/") + Gets("/resource/"), 0u);
  EXPECT_TRUE(popups.empty());
  EXPECT_TRUE(displayed.empty());
}

// The chapter a save holds, read without the first read's default (on a copy).
int32_t WakeUpHeldChapter(QuestSelectSaveData save) {
  save.IsFirstChapterGet = false;
  return save.ChapterId();
}

// The content's player has reached story 101, which the master puts in chapter 1: every start
// (a download or a master already in place) puts the quest lists back on that chapter.
TEST_F(WakeUpDownloads, ClearingTheLocalSaveStartsItAgainFromItsDefaults) {
  InstallCacheClearActions();
  auto& quests = LudraLocalSaveManager::LocalData().QuestSelectSaveData;
  quests.SetChapterId(7);
  LudraLocalSaveManager::SaveLocalData();
  CacheClearUtility::ClearLocalSave();
  EXPECT_EQ(WakeUpHeldChapter(LudraLocalSaveManager::LocalData().QuestSelectSaveData), 0);
  EXPECT_TRUE(LudraLocalSaveManager::LocalData().QuestSelectSaveData.IsFirstChapterGet);
  LudraLocalSaveManager::LoadLocalData();
  EXPECT_EQ(WakeUpHeldChapter(LudraLocalSaveManager::LocalData().QuestSelectSaveData), 0) << "the file holds the defaults too";
  EXPECT_TRUE(LudraLocalSaveManager::LocalData().QuestSelectSaveData.IsFirstChapterGet);
}

TEST_F(WakeUpDownloads, EachStartPutsTheQuestListsOnTheChapterOfTheFurthestStory) {
  StartServer();
  auto quests = [] { return &LudraLocalSaveManager::LocalData().QuestSelectSaveData; };
  quests()->SetChapterId(7);
  ASSERT_EQ(RunWakeUp(), true);
  EXPECT_EQ(quests()->OpenedStoryId, 101);
  EXPECT_EQ(WakeUpHeldChapter(*quests()), 1);

  quests()->SetChapterId(7);
  ASSERT_EQ(RunWakeUp(), true);
  EXPECT_EQ(Gets("/master/"), 0u);
  EXPECT_EQ(WakeUpHeldChapter(*quests()), 1);
}

TEST_F(WakeUpDownloads, DamagedLocalDatabaseIsFetchedAgainWithoutAsking) {
  StartServer();
  ASSERT_EQ(RunWakeUp(), true);
  MasterDataDatabase::RemoveInstance();
  LudraServerFileManager::RemoveInstance();
  LudraServerFileDatabase::RemoveInstance();
  for (const std::string& path : {MasterDataDatabase::MasterDbFilePath(), LudraServerFileDatabase::ServerDBFilePath()}) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(100);
    f.put('\x7f');
  }
  ASSERT_EQ(RunWakeUp(), true);
  EXPECT_EQ(Gets("/master/"), 1u);
  EXPECT_EQ(Gets("/resource/db/"), 1u);
  EXPECT_TRUE(popups.empty());
  ExpectSoundFiles();
}

// A local file list overwritten with noise (its log gone too) does not stop the start: it is
// kept aside and made anew from the files in place, which are not fetched again.
TEST_F(WakeUpDownloads, DamagedLocalFileListIsMadeAgainFromTheFilesInPlace) {
  StartServer();
  ASSERT_EQ(RunWakeUp(), true);
  LudraLocalFileManager::RemoveInstance();
  LudraLocalFileDatabase::RemoveInstance();
  const std::string list = LudraLocalFileDatabase::LocalFileDbFilePath();
  {
    std::ofstream noise(list, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 8192; ++i) noise.put(static_cast<char>((i * 7919 + 13) & 0xff));
  }
  std::filesystem::remove(list + "-wal");
  std::filesystem::remove(list + "-shm");
  ASSERT_EQ(RunWakeUp(), true);
  EXPECT_TRUE(std::filesystem::exists(list + ".broken"));
  EXPECT_EQ(Gets("/resource/"), 0u) << "the files in place are entered again, not fetched";
  EXPECT_TRUE(popups.empty());
  ExpectSoundFiles();
}

// A local file list that has lost its table gets it again with the files in place entered, as a
// broken one does: none of them is fetched again.
TEST_F(WakeUpDownloads, ALocalFileListWithoutItsTableIsMadeAgainFromTheFilesInPlace) {
  StartServer();
  ASSERT_EQ(RunWakeUp(), true);
  LudraLocalFileDatabase* files = LudraLocalFileDatabase::Instance();
  files->ExecuteNonQuery("drop table " + files->QuotedName("LocalAssetData"));
  LudraLocalFileManager::RemoveInstance();
  LudraLocalFileDatabase::RemoveInstance();
  ASSERT_EQ(RunWakeUp(), true);
  EXPECT_EQ(Gets("/resource/"), 0u) << "the files in place are entered again, not fetched";
  EXPECT_TRUE(popups.empty());
  ExpectSoundFiles();
}

// At the application's quit the file list writes its log into its file: the file alone, copied
// without its "-wal", still lists every downloaded file.
TEST_F(WakeUpDownloads, AtTheQuitTheFileListAloneHoldsEveryRow) {
  StartServer();
  ASSERT_EQ(RunWakeUp(), true);
  InstallFileListCheckpointAtQuit();
  const std::string list = LudraLocalFileDatabase::LocalFileDbFilePath();
  const std::string table = LudraLocalFileDatabase::Instance()->QuotedName("LocalAssetData");
  const size_t rows = LudraLocalFileManager::Instance()->GetAllDataList().size();
  ASSERT_GT(rows, 0u);
  ASSERT_GT(fs::file_size(list + "-wal"), 0u);
  world->engine().RequestQuit(0);
  world->Tick();
  ASSERT_TRUE(world->engine().hasQuit());
  const std::string copy = world->dataDir() + "/lfd-copy";
  fs::copy_file(list, copy);
  auto rowsOf = [&](const std::string& path) -> int64_t {
    try {
      SqliteDatabase db(path, SqliteOpenMode::ReadWrite);
      int64_t n = -1;
      db.ForEachRow("select count(*) from " + table, {}, [&](const SqliteRowView& r) { n = r.Int64(0); });
      return n;
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      return -1;
    }
  };
  EXPECT_EQ(rowsOf(copy), static_cast<int64_t>(rows));
}

// One fault at each level; each is met with Retry (or heals by itself) and the run still ends
// with every file sound.
TEST_F(WakeUpDownloads, OneFaultPerLevelIsRecovered) {
  struct Case {
    const char* name;
    std::string fault;
    std::string popup;  // the popup that must have been shown; empty: none required
  } cases[] = {
      {"login answered with an error status", "/manage/login status 500", ""},
      {"damaged master file", "/master/* damage", "Error/ErrorRetry"},
      {"master file missing once", "/master/* status 404", "Error/ErrorRetry"},
      {"server file list cut mid-body", "/resource/db/* cut 200", ""},
      {"damaged server file list", "/resource/db/* damage", "Error/ErrorRetry"},
      // A file the resource manager fetches: its own dialog names the error, and Retry fetches it again.
      {"first-download file refused", ServedPath("ui/home/home_ui") + " status 500", "Error/ErrorRetry\nErrorCodeLabel 0-1"},
      {"first-download bundle cut after some bytes", ServedPath("adv/chara/chara_100101") + " cut 40", ""},
      // A damaged file is fetched again by the resource manager itself (its file check).
      {"first-download sound bank damaged", ServedPath("sound/bgm/bgm_home.acb") + " damage", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewDevice();
    StartServer(c.fault);
    ASSERT_EQ(RunWakeUp(), true);
    if (!c.popup.empty()) {
      EXPECT_NE(std::find(popups.begin(), popups.end(), c.popup), popups.end()) << popups.size();
    }
    ExpectSoundFiles();
  }
}

// A master that arrives but cannot be put in place because a folder stands where the file goes is
// no full disk: the player is asked to retry, never told the storage is full (the disk has room).
TEST_F(WakeUpDownloads, AMasterThatCannotBePutInPlaceIsNoFullDisk) {
  StartServer();
  const std::string master = MasterDataDatabase::MasterDbFilePath();
  std::filesystem::create_directories(master + "/held");
  RunWakeUp(kTitleRoad, [&] { return !popups.empty() && popups.back() != "Download/DownloadSizePopupText 0.1"; });
  ASSERT_FALSE(popups.empty());
  EXPECT_EQ(popups.back(), "Error/ErrorRetry");
  EXPECT_EQ(std::find(popups.begin(), popups.end(), "Error/StorageFullError"), popups.end());
  EXPECT_TRUE(world->LogContains("the downloaded database could not be put in place"));
}

// A cue-sheet table that does not arrive: the resource manager's download error dialog tells the
// player with the error's code, and its Retry fetches the table again, so the run goes on.
TEST_F(WakeUpDownloads, CueSheetTableThatDoesNotArriveIsToldAndItsRetryFetchesItAgain) {
  for (const char* fault : {" status 404", " status 500", " cut 10"}) {
    SCOPED_TRACE(fault);
    NewDevice();
    StartServer(ServedPath("text/cuesheet") + fault);
    EXPECT_EQ(RunWakeUp(), true);
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.front(), "Error/ErrorRetry\nErrorCodeLabel 0-1");
    EXPECT_FALSE(world->LogContains("キューシートの読み込みに失敗しました"));
    ExpectSoundFiles();
  }
}

// For want of storage the dialog offers the title instead: the download is given up, the scene
// goes back to the title and the level reports false.
TEST_F(WakeUpDownloads, AFileDownloadWithoutStorageOffersRetryOrTheTitle) {
  InstallBootResourceServices();
  ui = std::make_shared<RecordingApiUi>();
  ApiServices::SetUi(ui);
  std::optional<bool> retry;
  LudraResourceManagerLogic::ShowResourceDownloadErrorDialog(
      "\nErrorCodeLabel 0-1", [&](bool r) { retry = r; }, true);
  auto* open = ui->LastOpen();
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->content.title + "/" + open->content.text, "Error/StorageFullError");
  ASSERT_EQ(open->content.buttons.size(), 2u);
  EXPECT_FALSE(open->content.closeButton);
  ui->PressByLabel(*open, "ToTitle");
  EXPECT_EQ(retry, false);
  EXPECT_EQ(ui->reloads, std::vector<SceneReloadType>{SceneReloadType::ToTitle});
}

// The server prints one `answer:` line per API request once its reply is out: the wake-up's
// requests in order with their codes, and a failed answer with the code it carried.
TEST_F(WakeUpDownloads, AnswerLinesFollowTheWakeUpsRequests) {
  StartServer();
  ASSERT_EQ(RunWakeUp(), true);
  std::vector<std::string> answers = Lines();
  EXPECT_EQ(answers, AnswersOfRecordedPosts()) << "file downloads print nothing";
  EXPECT_NE(std::find(answers.begin(), answers.end(), "answer: /manage/login 0"), answers.end());

  // A login that fails once: with a bare HTTP status (a fault), or with an error code (a script).
  struct Case {
    const char* fault;
    int32_t scriptedCode;  // 0: none
    const char* line;
  } cases[] = {
      {"/manage/login status 503", 0, "answer: /manage/login http 503"},
      {"", 31, "answer: /manage/login 31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    NewDevice();
    StartServer(c.fault);
    {
      std::lock_guard<std::mutex> lock(linesMutex);
      lines.clear();
    }
    if (c.scriptedCode) {
      testserver::ScriptedResponse refused;
      refused.info = R"({"Status":1,"Code":)" + std::to_string(c.scriptedCode) + "}";
      server->Script("/manage/login", refused);
    }
    auto loginLines = [this] {
      std::vector<std::string> out;
      for (const std::string& l : Lines())
        if (l.rfind("answer: /manage/login ", 0) == 0) out.push_back(l);
      return out;
    };
    RunWakeUp(kTitleRoad, [&] { return !loginLines().empty(); });
    std::vector<std::string> logins = loginLines();
    ASSERT_FALSE(logins.empty());
    EXPECT_EQ(logins[0], c.line);
  }
}

TEST_F(WakeUpDownloads, RefusedDownloadReloadsTheTitleAndReportsFalse) {
  StartServer();
  ASSERT_EQ(RunWakeUp({Level::ManageRegist, Level::MasterDataCheck, Level::ResourceCheck}), true);
  // The player closes the size question without OK.
  std::optional<bool> result;
  WakeUpManager::Instance()->StartWakeUp({Level::FirstDownload}, [&](bool r) { result = r; });
  testserver::TickUntil(
      *world,
      [&] {
        if (auto* open = ui->LastOpen()) ui->Dismiss(*open);
        return result.has_value();
      },
      30);
  EXPECT_EQ(result, false);
  EXPECT_EQ(ui->reloads, (std::vector<SceneReloadType>{SceneReloadType::ToTitle}));
  EXPECT_EQ(Gets("/resource/1/"), 0u) << "nothing is fetched without consent";
}

void RunToEnd(engine::Steps steps) {
  while (steps.MoveNext()) {}
}

// Old temporary files beside the cache folder go only when that folder's parent is the app's
// own data root; nothing inside the cache folder and no folder is touched.
TEST(WakeUpFirstDownloadCache, NeighboursOfTheCacheAreDeletedOnlyInsideTheDataRoot) {
  for (bool inside : {true, false}) {
    SCOPED_TRACE(inside ? "cache inside the data root" : "cache beside the data root");
    std::string tmpl = (fs::temp_directory_path() / "ludra-cache-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    const fs::path base = tmpl, data = base / "data", cache = inside ? data / "cache" : base / "cache";
    fs::create_directories(cache);
    fs::create_directories(data);
    const fs::path parent = cache.parent_path();
    for (const char* name : {"cache.tmp1", "cacheX", "other"}) std::ofstream(parent / name) << "x";
    std::ofstream(cache / "cache.inner") << "x";
    fs::create_directories(parent / "cache.dir");
    {
      engine::EngineOptions o;
      o.persistent_data_path = data.string();
      o.temporary_cache_path = cache.string();
      engine::TestWorld world(o);
      RunToEnd(WakeUpProcessFirstDownload::DeleteOldCacheEnumerator());
    }
    EXPECT_EQ(fs::exists(parent / "cache.tmp1"), !inside);
    EXPECT_EQ(fs::exists(parent / "cacheX"), !inside);
    EXPECT_TRUE(fs::exists(parent / "other"));
    EXPECT_TRUE(fs::exists(cache / "cache.inner"));
    EXPECT_TRUE(fs::is_directory(parent / "cache.dir"));
    fs::remove_all(base);
  }
}

TEST(WakeUpBattleReturn, GoesHomeUnlessAQuestIsResumed) {
  engine::TestWorld world;
  int homeMoves = 0;
  BattleReturnCheck::HomeMove() = [&] { ++homeMoves; };
  RunToEnd(BattleReturnCheck::ReturnEnumerator(false, true));
  EXPECT_EQ(homeMoves, 1) << "nothing to resume: home";
  std::vector<std::pair<bool, bool>> asked;
  BattleReturnCheck::ResumerHook() = [&](bool multi, bool restore, bool& resumed) -> engine::Steps {
    asked.push_back({multi, restore});
    resumed = true;
    co_return;
  };
  RunToEnd(BattleReturnCheck::ReturnEnumerator(true, false));
  EXPECT_EQ(homeMoves, 1) << "a resumed quest stays where the resume took it";
  EXPECT_EQ(asked, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

}  // namespace
}  // namespace Ludra
