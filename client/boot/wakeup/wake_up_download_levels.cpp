/*
 * Brings the client's data up to date during the wake-up: the master database, the server file
 * database and the files of the first download. The two database levels share one pass that checks
 * the file in place, fetches another if needed, verifies its hash and swaps it in; the subclasses
 * supply path, tag, address and the work after success. The asset level hands a key list to the
 * resource manager and waits for its completion callback. Waiting is done by yielding from
 * coroutines, and a failed download leads to a dialog and another round.
 */
#include "client/boot/wakeup/wake_up_download_levels.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <sstream>

#include "client/core/log/debug_log.h"
#include "client/core/log/hash_digest_utility.h"
#include "client/core/util/file_utility.h"
#include "client/core/util/thread_pool.h"
#include "client/data/master/boot/wake_up_process_master_data_check.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/story_models.h"
#include "client/net/api/api_services.h"
#include "client/resources/files/download_utility.h"
#include "client/resources/files/ludra_resource_manager_logic.h"
#include "client/resources/files/server_asset_utility.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/hook.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using Zel::Common::DebugLog;
using Zel::ResourceControl::Zel_ResourceManager;

// What other parts plug into these levels, kept per engine run. Each hook may be unset: its step
// is then skipped, or its list counts as empty.
struct Hooks {
  engine::Hook<std::vector<std::string>()> possession;
  DownloadingDisplayHooks display;
  engine::Hook<void(bool)> sleepHold;
  engine::Hook<BattleReturnCheck::Resumer> resumer;
  engine::Hook<void()> homeMove;
};
Hooks& H() {
  static engine::RunResetValue<Hooks> h;
  return *h;
}

// Whether `inner` is `root` or lies below it (both made absolute and normal first).
bool IsInside(const fs::path& inner, const fs::path& root) {
  std::error_code ec;
  // weakly_canonical also accepts a path whose tail does not exist. An error on either side counts
  // as "not inside", so that the caller's clean-up then deletes nothing.
  fs::path a = fs::weakly_canonical(inner, ec);
  if (ec) return false;
  fs::path b = fs::weakly_canonical(root, ec);
  if (ec || b.empty()) return false;
  auto ai = a.begin();
  // Compared part by part and not as text: "/data/app2" begins with the characters of "/data/app"
  // but is not inside it.
  for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
    if (bi->empty()) continue;  // a trailing separator
    if (ai == a.end() || *ai != *bi) return false;
  }
  return true;
}

// "1" for whole numbers, "0.5" otherwise: how the size question shows megabytes.
std::string MegabyteText(double mb) {
  std::ostringstream out;
  // The test is on the exact value, not the rounded one: 12.0 gives "12", 3.14 gives "3.1" and
  // 2.96 gives "3.0".
  if (mb == std::floor(mb))
    out << static_cast<int64_t>(mb);
  else
    out << std::fixed << std::setprecision(1) << mb;
  return out.str();
}

// Replaces the first "{0}" only. A text without the placeholder gets the value appended after a
// space, so the size is shown in either case.
std::string FormatOne(std::string text, const std::string& value) {
  auto at = text.find("{0}");
  if (at == std::string::npos) return text + " " + value;
  return text.replace(at, 3, value);
}

}  // namespace

// --- file validation ---

void WakeUpProcessSqliteDbDownloadBase::ValidFileCheckWorker::Work() {
  // Runs on a pool thread. Result_ must be written before the release store of the flag: a reader
  // that sees the flag through an acquire load then sees the result as well.
  IsFinished_.store(false, std::memory_order_relaxed);
  std::error_code ec;
  bool result = false;
  // A missing file or a folder in its place is simply not valid; no hash is computed for it.
  if (fs::is_regular_file(_filePath, ec))
    result = Zel::Common::HashDigestUtility::FileHash(Zel::Common::Algorism::SHA1, _filePath) == _fileHash;
  Result_ = result;
  IsFinished_.store(true, std::memory_order_release);
}

engine::Steps WakeUpProcessSqliteDbDownloadBase::CheckValidFileEnumerator(std::string localFilePath, std::string hash,
                                                                          std::function<void(bool)> resultCallback) {
  // The worker is shared with the queued job, so it stays alive until the hash is done even if
  // this coroutine is destroyed while it waits.
  auto worker = std::make_shared<ValidFileCheckWorker>(std::move(localFilePath), std::move(hash));
  Zel::Common::ThreadPool::QueueUserWorkItem([worker] { worker->Work(); });
  while (!worker->IsFinished()) co_yield nullptr;
  if (resultCallback) resultCallback(worker->Result());
}

engine::Steps WakeUpProcessSqliteDbDownloadBase::AskRetry(bool storageFullError) {
  // The flag is shared with the button's action, because the popup may outlive this coroutine.
  auto pressed = std::make_shared<bool>(false);
  ShowResourceDownloadErrorDialog(storageFullError, [pressed] { *pressed = true; });
  while (!*pressed) co_yield nullptr;
}

void WakeUpProcessSqliteDbDownloadBase::ShowResourceDownloadErrorDialog(bool storageFullError, std::function<void()> action) {
  IApiUi& ui = ApiServices::Ui();
  PopupContent popup;
  popup.kind = PopupKind::SimpleS;
  popup.title = ui.Localize("Error");
  popup.text = ui.Localize(storageFullError ? "StorageFullError" : "ErrorRetry");
  popup.buttons.push_back({ui.Localize("Retry"), true, std::move(action)});
  // AskRetry waits for the button and has no other way to end, so the popup must not be closable
  // without it.
  popup.closeButton = false;
  popup.front = true;
  ui.OpenPopup(std::move(popup));
}

// --- the database family ---

engine::Steps WakeUpProcessSqliteDbDownloadBase::GetZelResourceSqliteFile(int32_t& timeoutErrorCount, bool& valid,
                                                                          bool& storageFull) {
  // Both results are set to failure first, so an exit that does not reach the end reports one.
  // They are references into the caller, which has to keep the variables alive while it steps this
  // coroutine.
  valid = false;
  storageFull = false;
  const std::string moveFilePath = GetDatabaseMovePath();
  const bool downloadSkip = IsCheckSkipDownload();
  // Copied before the first yield, so the file in place and the downloaded one are measured
  // against the same hash.
  const std::string hash = GetDatabaseFileHash();
  auto checked = std::make_shared<bool>(false);
  // A matching tag alone is not enough: the file's contents are hashed too, so a damaged file is
  // fetched again although its tag is current. With a different tag the check is left out and the
  // download starts at once.
  if (downloadSkip) {
    engine::Steps check = CheckValidFileEnumerator(moveFilePath, hash, [checked](bool r) { *checked = r; });
    while (check.MoveNext()) co_yield nullptr;
    if (*checked) {
      // The success work runs here as well, so a start without a download leaves the same state
      // behind as one with it.
      OnSuccessEnded();
      valid = true;
      co_return;
    }
  }
  // The new file is fetched beside the one in place and takes its place only once it is valid,
  // so neither a failed download nor a kill leaves a damaged file where the old one stood.
  // Named for this process, so that no other process's download of the same file can write it.
  const std::string newFilePath = moveFilePath + ".new." + std::to_string(::getpid());
  std::error_code ec;
  // A file of this name may be left from an earlier attempt. Usually there is none, so the error
  // code is not looked at.
  fs::remove(newFilePath, ec);
  struct Result {
    bool isDownloadError = false, isStorageFullError = false;
    int32_t timeouts = 0;
  };
  // Shared with the completion callback, which therefore never writes into a frame that is gone.
  auto res = std::make_shared<Result>();
  const std::string url = GetDatabaseFileUrl();
  ApiServices::Ui().ShowLoading();
  {
    engine::Steps download = StepByHand(DownloadUtility::DownloadFileEnumerator(
        url, newFilePath,
        [res](bool error, bool full, int32_t timeouts) {
          res->isDownloadError = error;
          res->isStorageFullError = full;
          res->timeouts = timeouts;
        },
        nullptr, timeoutErrorCount));
    while (download.MoveNext()) co_yield nullptr;
  }
  ApiServices::Ui().HideLoading();
  // Handed back to the caller, which passes it to the next attempt.
  timeoutErrorCount = res->timeouts;
  // A download that ended without an error is still hashed. A wrong hash becomes a download error,
  // with the storage flag left as the download reported it.
  if (!res->isDownloadError) {
    *checked = false;
    engine::Steps check = CheckValidFileEnumerator(newFilePath, hash, [checked](bool r) { *checked = r; });
    while (check.MoveNext()) co_yield nullptr;
    if (!*checked) res->isDownloadError = true;
  }
  if (!res->isDownloadError) {
    // Comes after the hash check, so a failed download leaves the open database alone, and before
    // the rename, since a handle still open would go on reading the replaced file.
    ReleaseDatabase();
    // Both names are in the same folder and so on one file system, where a POSIX rename replaces
    // the old file in one step.
    fs::rename(newFilePath, moveFilePath, ec);
    if (ec) {
      // The file arrived and was valid, yet could not take its place: the player is told of a
      // full disk only when the disk is full; anything else (a folder in the file's place, a
      // permission) is asked about as a failed download, with Retry.
      DebugLog::LogError("the downloaded database could not be put in place: " + ec.message());
      // Joins the common failure exit below, which removes the new file and reports the cause.
      res->isDownloadError = true;
      res->isStorageFullError = ec == std::errc::no_space_on_device || ec.value() == EDQUOT;
    }
  }
  if (res->isDownloadError) {
    // Overwrites `ec`, so the cause of a failed rename has to be read before this point.
    fs::remove(newFilePath, ec);
    storageFull = res->isStorageFullError;
    co_return;
  }
  OnSuccessEnded();
  valid = true;
}

engine::Steps WakeUpProcessSqliteDbDownloadBase::ExecuteTask(Callback callback) {
  // A retry runs the whole pass again (the skip check included), with the time-out count
  // carried along; there is no limit, every failure asks the player again.
  int32_t timeoutErrorCount = 0;
  while (true) {
    // Fresh for each round, unlike the time-out count, so an earlier storage failure does not
    // choose the text of a later dialog.
    bool valid = false, storageFull = false;
    {
      engine::Steps pass = GetZelResourceSqliteFile(timeoutErrorCount, valid, storageFull);
      while (pass.MoveNext()) co_yield nullptr;
    }
    if (valid) break;
    DebugLog::LogError("Download Error");
    engine::Steps ask = AskRetry(storageFull);
    while (ask.MoveNext()) co_yield nullptr;
  }
  // The loop is left only with a valid file, so this level reports success or keeps asking.
  callback(true, kWakeUpScreenNone);
}

std::string WakeUpProcessMasterDataCheck::GetDatabaseMovePath() { return MasterDataDatabase::MasterDbFilePath(); }
// Both conditions are needed: the tag is kept in the save data apart from the file, so it can
// match while the file has been deleted.
bool WakeUpProcessMasterDataCheck::IsCheckSkipDownload() {
  std::error_code ec;
  return fs::exists(GetDatabaseMovePath(), ec) &&
         MasterDataEnvironment::ClientMasterTag() == MasterDataEnvironment::CurrentClientMasterTag();
}
// The master tag serves two purposes: compared with the saved tag it tells whether the version
// changed, and it is also the SHA-1 text the file must match.
std::string WakeUpProcessMasterDataCheck::GetDatabaseFileHash() { return MasterDataEnvironment::ClientMasterTag(); }
std::string WakeUpProcessMasterDataCheck::GetDatabaseFileUrl() { return MasterDataDatabase::GetMasterDataDatabaseUrl(); }
void WakeUpProcessMasterDataCheck::ReleaseDatabase() { MasterDataDatabase::RemoveInstance(); }
void WakeUpProcessMasterDataCheck::OnSuccessEnded() {
  // The quest lists open on the chapter of the furthest story the player has reached, read from
  // the master now in place, before its tag is saved.
  auto& restore = MasterFileCheck::OnRestoreSavedChapter();
  // Subscribed just for the call of Succeeded() below, which is expected to raise the event at the
  // right moment.
  const int64_t token = restore.Add([] {
    auto& quests = LudraLocalSaveManager::LocalData().QuestSelectSaveData;
    quests.SetChapterId(MainStoryModel(quests.OpenedStoryId, {}).MasterMainStoryModel().ChapterId());
  });
  // Removes the subscription on every way out, an exception included. Otherwise each further check
  // would add one more handler to the event.
  struct Unsubscribe {
    Zel::Common::Event<>& event;
    int64_t token;
    ~Unsubscribe() { event.Remove(token); }
  } unsubscribe{restore, token};
  MasterFileCheck::Succeeded();
}

std::string WakeUpProcessResourceCheck::GetDatabaseMovePath() { return LudraServerFileDatabase::ServerDBFilePath(); }
bool WakeUpProcessResourceCheck::IsCheckSkipDownload() {
  std::error_code ec;
  return fs::exists(GetDatabaseMovePath(), ec) && DataManager::ClientResourceTag().value_or("") ==
                                                      LudraLocalSaveManager::LocalData().PlayerSaveData.CurrentClientResourceTag;
}
// As with the master data, the resource tag is both the version mark and the expected hash of the
// file.
std::string WakeUpProcessResourceCheck::GetDatabaseFileHash() { return DataManager::ClientResourceTag().value_or(""); }
std::string WakeUpProcessResourceCheck::GetDatabaseFileUrl() { return LudraResourceManagerLogic::GetResourceSqliteDatabaseUrl(); }
// Two objects are let go here, the file list manager before the database.
void WakeUpProcessResourceCheck::ReleaseDatabase() {
  LudraServerFileManager::RemoveInstance();
  LudraServerFileDatabase::RemoveInstance();
}
// The tag is saved only once the file is in place. If the app is killed between the two steps, the
// old tag remains and the next start does not take the skip path on the strength of a tag without
// its file.
void WakeUpProcessResourceCheck::OnSuccessEnded() {
  LudraLocalSaveManager::LocalData().PlayerSaveData.SetCurrentClientResourceTag(GetDatabaseFileHash());
  LudraLocalSaveManager::SaveLocalData();
}

engine::Steps WakeUpProcessResourceCheck::ExecuteTask(Callback callback) {
  // The base class reports into these members instead of to the caller, so that the ready flag can
  // be set before the caller's callback runs.
  baseResult = false;
  baseResultScreenName = kWakeUpScreenNone;
  {
    engine::Steps base = WakeUpProcessSqliteDbDownloadBase::ExecuteTask([this](bool result, WakeUpScreen screen) {
      baseResult = result;
      baseResultScreenName = screen;
    });
    while (base.MoveNext()) co_yield nullptr;
  }
  // Set after the base pass, when the server file database is valid and in place.
  LudraResourceManagerLogic::SetServerAndLocalFileReadyFlag(true);
  callback(baseResult, baseResultScreenName);
}

// --- asset downloads ---

struct WakeUpProcessResourcelDownloadBase::BatchState {
  // Back pointer to the level. It is cleared when the level is destroyed or starts another batch;
  // the callbacks test it before use.
  WakeUpProcessResourcelDownloadBase* level = nullptr;
  bool isDownloading = true;
  bool isFirstProgressSkiped = false;
  int32_t failed = 0;
};

WakeUpProcessResourcelDownloadBase::~WakeUpProcessResourcelDownloadBase() {
  // The manager's callbacks may still hold the state after the level is gone; with the pointer
  // cleared they drop their reports.
  if (batch_) batch_->level = nullptr;
}

engine::Steps WakeUpProcessResourcelDownloadBase::DownloadTask() {
  Zel_ResourceManager* manager = Zel_ResourceManager::Instance();
  auto* logic = manager ? manager->Logic() : nullptr;
  auto* localFileManager = logic ? dynamic_cast<LudraLocalFileManager*>(logic->LocalFileManager()) : nullptr;
  // Covers each broken link of the chain: no manager, no logic, or a local file list of another
  // type.
  if (!localFileManager) throw std::logic_error("the resource manager has no local file list of this game");
  localFileManager->AllDataCache();
  co_yield nullptr;
  std::vector<std::string> downloadKeys;
  for (const auto& entry : GetDownloadDataList())
    if (entry) downloadKeys.push_back(entry->key);
  // Cuts off the earlier batch, so a late report from it cannot move the progress of the new one.
  if (batch_) batch_->level = nullptr;
  auto st = std::make_shared<BatchState>();
  st->level = this;
  batch_ = st;
  lastFailedCount_ = 0;
  LudraResourceManagerLogic::TakeStorageFullFailure();  // what this batch meets, not an earlier one
  manager->Downloads(
      downloadKeys,
      [st](int64_t, int64_t, int32_t downloadedCount, int32_t totalCount, const auto&, const auto&, const auto&) {
        if (!st->isDownloading || !st->level) return;
        // The first report is swallowed. OnDownloadProgress opens the download display, so a batch
        // that reports only once ends without showing it.
        if (!st->isFirstProgressSkiped) {
          st->isFirstProgressSkiped = true;
          return;
        }
        st->level->OnDownloadProgress(downloadedCount, totalCount);
      },
      nullptr,
      [st](int32_t failedCount) {
        // The count is stored before the flag that ends the wait, because it is read right after
        // the loop.
        st->failed = failedCount;
        st->isDownloading = false;
      },
      0, 0);
  while (st->isDownloading) co_yield nullptr;
  lastFailedCount_ = st->failed;
  co_yield nullptr;
}

engine::Steps WakeUpProcessResourcelDownloadBase::ExecuteTask(Callback callback) {
  // Each round calls DownloadTask afresh, which asks GetDownloadDataList again instead of reusing
  // the old keys. Only a batch with no failed file ends the loop.
  while (true) {
    {
      engine::Steps batch = DownloadTask();
      while (batch.MoveNext()) co_yield nullptr;
    }
    if (lastFailedCount_ == 0) break;
    DebugLog::LogError("Download Error: " + std::to_string(lastFailedCount_) + " files did not arrive");
    // A file that could not be written for want of storage makes it the storage's fault.
    engine::Steps ask = WakeUpProcessSqliteDbDownloadBase::AskRetry(LudraResourceManagerLogic::TakeStorageFullFailure());
    while (ask.MoveNext()) co_yield nullptr;
  }
  callback(true, kWakeUpScreenNone);
}

auto WakeUpProcessFirstDownload::PossessionKeyCandidates() -> engine::Hook<std::vector<std::string>()>& { return H().possession; }
DownloadingDisplayHooks& WakeUpProcessFirstDownload::DownloadingDisplay() { return H().display; }
auto WakeUpProcessFirstDownload::SleepHold() -> engine::Hook<void(bool on)>& { return H().sleepHold; }

std::vector<std::string> WakeUpProcessFirstDownload::PlayerPossessionAssetKey() {
  std::vector<std::string> keys;
  Zel_ResourceManager* manager = Zel_ResourceManager::Instance();
  // Without a source of candidates, or without the resource manager, there is nothing to add to
  // the first download.
  if (!H().possession || !manager) return keys;
  // Keeps the keys that are not on the device but are on the server. A key the server does not
  // know is left out, since it could not be fetched.
  for (const auto& key : H().possession())
    if (!manager->IsExistsAsset(key, true) && manager->IsExistAssetOnServer(key)) keys.push_back(key);
  return keys;
}

std::vector<std::shared_ptr<LudraServerAssetData>> WakeUpProcessFirstDownload::GetDownloadDataList() {
  Zel_ResourceManager* manager = Zel_ResourceManager::Instance();
  auto* logic = manager ? manager->Logic() : nullptr;
  auto* serverFileManager = logic ? dynamic_cast<LudraServerFileManager*>(logic->ServerFileManager()) : nullptr;
  if (!serverFileManager) throw std::logic_error("the resource manager has no server file list of this game");
  auto list = serverFileManager->GetFirstDownloadList();
  // Adds the player's own assets to the fixed list; a key without a row in the server list is
  // passed over.
  for (const auto& key : PlayerPossessionAssetKey())
    if (auto row = serverFileManager->GetAssetData(key)) list.push_back(row);
  return list;
}

void WakeUpProcessFirstDownload::OnDownloadProgress(int32_t currentCount, int32_t maxCount) {
  const auto& d = H().display;
  // With no isViewActive hook the display counts as hidden and show is called on each report; the
  // presenter's Show ignores a repeated call.
  if (!d.isViewActive || !d.isViewActive()) {
    // The display takes the screen; the wake-up layer would hide nothing but block its slides.
    WakeUpManager::SetModalLayerActive(false);
    if (d.show) d.show();
  }
  if (d.setProgress) d.setProgress(currentCount, maxCount);
}

// Undoes the work of OnDownloadProgress in the opposite order: the display goes first, then the
// modal layer comes back.
void WakeUpProcessFirstDownload::OnEndProcess() {
  if (H().display.hide) H().display.hide();
  WakeUpManager::SetModalLayerActive(true);
}

engine::Steps WakeUpProcessFirstDownload::DeleteOldCacheEnumerator() {
  std::error_code ec;
  const fs::path cache = engine::Application::temporaryCachePath();
  if (cache.empty() || !fs::is_directory(cache, ec)) co_return;
  fs::path normal = cache.lexically_normal();
  // A trailing separator leaves an empty last part: "/data/app/cache/" becomes "/data/app/cache",
  // with "cache" as the prefix and "/data/app" as the folder to search.
  if (normal.filename().empty()) normal = normal.parent_path();
  const fs::path parent = normal.parent_path();
  // Stops at a bare relative name, whose parent is empty, and at the root, which is its own
  // parent.
  if (parent.empty() || parent == normal) {
    DebugLog::LogError("Cache dir parent is null, invalid.");
    co_return;
  }
  // The cache folder's neighbours belong to whoever owns its parent: only the app's own data
  // root is ours to clean.
  if (!IsInside(parent, Zel::Common::FileUtility::GetPersistentDataPath())) co_return;
  const std::string prefix = normal.filename().string();
  // The names are gathered before anything is deleted, because what a directory walk shows of
  // entries removed during it is unspecified. Only regular files whose names begin with the cache
  // folder's name are taken, so the folder itself stays.
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(parent, ec))
    if (entry.is_regular_file(ec) && entry.path().filename().string().rfind(prefix, 0) == 0) files.push_back(entry.path());
  for (const auto& file : files) {
    // One file per step, which spreads a long clean-up out. Time passes at each yield, so the
    // file's existence is tested again before it is removed.
    co_yield nullptr;
    try {
      // These calls are the throwing forms; the catch below turns the first failure into the end
      // of the clean-up.
      if (file.filename().string().rfind(prefix, 0) == 0 && fs::exists(file)) fs::remove(file);
    } catch (const std::exception&) {
      co_return;  // what is left stays; the download goes on
    }
  }
}

engine::Steps WakeUpProcessFirstDownload::ExecuteTask(Callback callback) {
  {
    engine::Steps clean = DeleteOldCacheEnumerator();
    while (clean.MoveNext()) co_yield nullptr;
  }
  std::vector<std::string> keys;
  for (const auto& row : GetDownloadDataList())
    if (row) keys.push_back(row->key);
  // The size decides whether the player is asked. With 0 there is no question, and the flow goes
  // straight on to the download step.
  const int64_t assetSize = ServerAssetUtility::GetDownloadRequiredAssetSize(keys);
  if (assetSize > 0) {
    // Two flags, because the popup can also close without OK. The wait ends when the popup is
    // destroyed, and only then is the click looked at.
    struct Answer {
      bool isOkButtonClicked = false, isComplete = false;
    };
    auto answer = std::make_shared<Answer>();
    IApiUi& ui = ApiServices::Ui();
    PopupContent popup;
    popup.kind = PopupKind::SimpleS;
    popup.title = ui.Localize("Download");
    popup.text = FormatOne(ui.Localize("DownloadSizePopupText"), MegabyteText(ServerAssetUtility::GetAssetMBSize(assetSize)));
    popup.buttons.push_back({ui.Localize("OK"), true, [answer] { answer->isOkButtonClicked = true; }});
    popup.destroyedAction = [answer] { answer->isComplete = true; };
    popup.front = true;
    ui.OpenPopup(std::move(popup));
    while (!answer->isComplete) co_yield nullptr;
    // Closed without OK: the player returns to the title and the level reports failure. The sleep
    // hold has not been switched on yet, so there is nothing to release.
    if (!answer->isOkButtonClicked) {
      ui.ReloadScene(SceneReloadType::ToTitle);
      callback(false, kWakeUpScreenNone);
      co_return;
    }
  }
  // Held over the whole base task, so retry dialogs and repeated batches fall under it too.
  if (H().sleepHold) H().sleepHold(true);
  bool result = false;
  {
    // Capturing `result` by reference works because the base coroutine is destroyed at the end of
    // this block, while `result` is still alive.
    engine::Steps base = WakeUpProcessResourcelDownloadBase::ExecuteTask([&result](bool r, WakeUpScreen) { result = r; });
    while (base.MoveNext()) co_yield nullptr;
  }
  if (H().sleepHold) H().sleepHold(false);
  callback(result, kWakeUpScreenNone);
}

// --- the battle return check ---

auto BattleReturnCheck::ResumerHook() -> engine::Hook<Resumer>& { return H().resumer; }
auto BattleReturnCheck::HomeMove() -> engine::Hook<void()>& { return H().homeMove; }

engine::Steps BattleReturnCheck::ReturnEnumerator(bool isMultiSuspendMode, bool isRestoreCheck) {
  // Passed to the resumer by reference as its answer. If there is no resumer it stays false, and
  // the player is sent on through the home move.
  bool resumed = false;
  if (H().resumer) {
    engine::Steps resume = StepByHand(H().resumer(isMultiSuspendMode, isRestoreCheck, resumed));
    while (resume.MoveNext()) co_yield nullptr;
  }
  if (!resumed && H().homeMove) H().homeMove();
}

// Must run before the manager creates these levels. Each factory call makes a new object, so no
// state of a level carries over from an earlier wake-up.
void InstallDownloadWakeUpLevels() {
  using L = WakeUpManager::Level;
  WakeUpManager::SetProcessFactory(L::MasterDataCheck, [] { return std::make_unique<WakeUpProcessMasterDataCheck>(); });
  WakeUpManager::SetProcessFactory(L::ResourceCheck, [] { return std::make_unique<WakeUpProcessResourceCheck>(); });
  WakeUpManager::SetProcessFactory(L::FirstDownload, [] { return std::make_unique<WakeUpProcessFirstDownload>(); });
}

}  // namespace Ludra
