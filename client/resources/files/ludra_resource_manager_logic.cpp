/*
 * Fetches asset files from the download server to their paths on disk and opens what is stored
 * there, decoding bundles and unpacking zipped bytes. A fetch hands its transfer to a download
 * client and shares one state object with the completion handler and a detached cancel watcher;
 * when the transfer ends, that state decides between finishing, a retry and giving up. Writing the
 * local record is a separate step that the fetch does not call. Failures for want of storage also
 * raise a process-wide flag that stays up until it is taken.
 */
#include "client/resources/files/ludra_resource_manager_logic.h"

#include <atomic>
#include <filesystem>
#include <memory>

#include "client/core/log/debug_log.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/util/file_utility.h"
#include "engine/engine.h"
#include "client/resources/files/ludra_resource_settings.h"
#include "client/resources/files/zel_archive_file.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/manager/zel_resource_manager_que.h"

namespace Ludra {

using namespace Zel::ResourceControl;
using Zel::Common::DebugLog;

namespace {
// Without a builder, (true, 1899) gives "1-1899" and (false, 2) gives "0-2". The fetch reads an
// empty text as success, so an installed builder has to return some text for each id.
std::string ErrorText(bool category, int32_t id) {
  if (LudraResourceManagerLogic::ErrorTextBuilder()) return LudraResourceManagerLogic::ErrorTextBuilder()(category, id);
  return std::string(category ? "1" : "0") + "-" + std::to_string(id);
}
// One flag for all downloads: it tells that some file failed for want of storage, not which one.
std::atomic<bool> g_storageFullFailure{false};
// The size test comes first because the subtraction would wrap around for a string shorter than
// the suffix. Case matters.
bool EndsWith(const std::string& s, const char* suffix) {
  std::string x(suffix);
  return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

// What one file's download learns, shared by its sequence, its completion handler and its
// cancel watcher.
struct DownloadState {
  // Set by the watcher once it has aborted the client; from then on the handler reports no error
  // and no dialog opens.
  bool canceled = false;
  bool storageFull = false;
  // Cleared when the transfer's block is left, which ends the watcher's loop.
  bool running = true;
  // Empty means that nothing went wrong.
  std::string errorText;
  // Starts at the count handed to this attempt and goes on to the retry's client.
  int32_t timeouts = 0;
};

// Every frame while the download runs: a cancel of its entry aborts the client (once). The
// first look is at the end of the frame the download starts in, once its transfer stands.
engine::Steps WatchForCancel(QuePtr que, std::shared_ptr<AssetFileDownloader> client, std::shared_ptr<DownloadState> st) {
  co_yield engine::WaitForEndOfFrame{};
  while (st->running) {
    if (que && que->IsCanceling() && !st->canceled) {
      que->Cancel();
      client->Abort();
      st->canceled = true;
    }
    co_yield engine::NextFrame{};
  }
}
}  // namespace

int64_t LudraResourceManagerLogic::FreeStorageMiB() {
  if (FreeStorageSource()) return FreeStorageSource()();
  std::error_code ec;
  auto s = std::filesystem::space(Zel::Common::FileUtility::PersistentDataPath(), ec);
  // A failed query counts as unlimited room, so it cannot pass for full storage. The division
  // rounds down: 53,000,000 bytes are 50 MiB, which still meets a threshold of 50.
  return ec ? INT64_MAX : static_cast<int64_t>(s.available / (1024 * 1024));
}

bool LudraResourceManagerLogic::IsStorageFullFailure(const AssetFileDownloader& d) {
  // Without a write error the answer is no, however little storage is left.
  if (!d.WriteError) return false;
  DebugLog::LogError("download write error, Message: " + d.WriteError->Message());
  const bool full = d.WriteError->IsNoSpace() || FreeStorageMiB() <= LudraResourceSettings::StorageFullThreshold();
  // Only ever raised here, so a later failure of another kind does not wipe out an earlier storage
  // failure.
  if (full) g_storageFullFailure = true;
  return full;
}

// Reading and clearing are one atomic step, so a failure reported at the same moment is either
// returned now or kept for the next call.
bool LudraResourceManagerLogic::TakeStorageFullFailure() { return g_storageFullFailure.exchange(false); }

LudraResourceManagerLogic::LudraResourceManagerLogic() : maxCacheFileSize_(LudraResourceSettings::kDefaultCacheSize) {}

Zel_ServerFileManagerBase* LudraResourceManagerLogic::ServerFileManager() { return LudraServerFileManager::Instance(); }
Zel_LocalFileManagerBase* LudraResourceManagerLogic::LocalFileManager() { return LudraLocalFileManager::Instance(); }

// With base B and version v1 the result is B/v1/Android/ and the file name. The slash is added
// here, so the base must not end in one.
std::string LudraResourceManagerLogic::GetResourceUrlBy(const std::string& assetKey, const std::string& version) {
  std::string base = ResourceDataServerUrlSource() ? ResourceDataServerUrlSource()() : std::string();
  return base + "/" + version + "/" + PlatformDirectoryName + "/" + GetResourceUrlFileName(assetKey);
}

// The "a" makes the name on the server differ from the one on disk, which is built from the bare
// key.
std::string LudraResourceManagerLogic::GetResourceUrlFileName(const std::string& assetKey) { return GetFileName("a" + assetKey); }

std::string LudraResourceManagerLogic::GetResourceSqliteDatabaseUrl() {
  std::string base = ResourceDataServerUrlSource() ? ResourceDataServerUrlSource()() : std::string();
  std::string tag = ClientResourceTagSource() ? ClientResourceTagSource()() : std::string();
  return base + "/db/" + PlatformDirectoryName + "/" + tag;
}

// Does nothing while there is no manager or it has no logic. Both flags move together.
void LudraResourceManagerLogic::SetServerAndLocalFileReadyFlag(bool flag) {
  if (!Zel_ResourceManager::Exist()) return;
  if (auto* logic = Zel_ResourceManager::Instance()->Logic()) {
    logic->SetIsServerFileManagerReady(flag);
    logic->SetIsLocalFileManagerReady(flag);
  }
}

// Shifts to local time, cuts down to whole days and shifts back. For 1700000000 the local time is
// 1700032400, day 19676, and the result is 1699974000.
int32_t LudraResourceManagerLogic::TodayUnixTime() {
  int64_t now = ServerTimeUtility::GetCurrentUnixTime();
  const int64_t zone = static_cast<int64_t>(ServerTimeUtility::JstTime * 3600);
  int64_t local = now + zone;
  // Integer division rounds toward zero, so negative times need the correction to round down: -1
  // gives day -1, not day 0.
  int64_t day = local >= 0 ? local / 86400 : (local - 86399) / 86400;
  return static_cast<int32_t>(day * 86400 - zone);
}

bool LudraResourceManagerLogic::IsExternalResource(const std::string& assetKey) {
  return Zel_ResourceManagerLogicBase::IsExternalResource(assetKey) || EndsWith(assetKey, ".usm") || EndsWith(assetKey, ".acb") ||
         EndsWith(assetKey, ".awb");
}

bool LudraResourceManagerLogic::OnUpdateLocalFileData(const ServerAssetPtr& downloaded, const LocalAssetPtr& nowLocal) {
  if (!downloaded) return false;
  int32_t today = TodayUnixTime();
  auto local = std::dynamic_pointer_cast<LudraLocalAssetData>(nowLocal);
  // Same content already stamped today needs no write, so repeated use costs one write a day. On a
  // later day the stamp is renewed even if the hash is unchanged.
  if (local && local->hash == downloaded->hash && local->update_time == today) return true;
  auto rec = std::make_shared<LudraLocalAssetData>();
  rec->key = downloaded->key;
  rec->hash = downloaded->hash;
  // Server data of another type leaves the record's size at its default.
  if (auto s = std::dynamic_pointer_cast<LudraServerAssetData>(downloaded)) rec->size = s->size;
  rec->update_time = today;
  return LocalFileManager()->UpdateOrInsertData(rec);
}

engine::Steps LudraResourceManagerLogic::GetServerFileAndUpdateLocalAssetData(ServerAssetPtr serverAssetData,
                                                                              std::string assetKey, QuePtr que,
                                                                              DownloadProgressHandler progress) {
  engine::Steps s = GetServerFileAndUpdateLocalAssetDataForLudra(serverAssetData, assetKey, que, progress, 0);
  co_yield s;
}

// Runs one attempt and, if the dialog asks for it, the next one nested inside. It hands back no
// result: success, a cancel and a refused retry all simply end the sequence.
engine::Steps LudraResourceManagerLogic::GetServerFileAndUpdateLocalAssetDataForLudra(ServerAssetPtr serverAssetData,
                                                                                      std::string assetKey, QuePtr que,
                                                                                      DownloadProgressHandler progress,
                                                                                      int32_t timeoutErrorCount) {
  auto version = LudraServerFileManager::Instance()->GetVersionData();
  std::string uri = GetResourceUrlBy(assetKey, version ? version->version : std::string());
  std::shared_ptr<AssetFileDownloader> client = CreateDownloadClient(timeoutErrorCount);
  auto st = std::make_shared<DownloadState>();
  st->timeouts = timeoutErrorCount;
  std::string dest = LocalFileManager()->GetFilePath(assetKey);
  // The temporary file goes into the destination's own folder, so the final move does not cross
  // file systems.
  client->temporaryFolder = std::filesystem::path(dest).parent_path().string();
  client->downloadPlace = que ? que->downloadPlace : nullptr;
  engine::Steps task = client->DownloadTask(
      uri,
      [cache = fileConsistencyCheckCache, st, que, assetKey, dest](const std::string& tmp, AssetFileDownloader& d) {
        // Tested before anything else, so that an abort is not reported as a download error.
        if (st->canceled) {
          std::error_code ec;
          std::filesystem::remove(tmp, ec);
          return;
        }
        // Has to come before the status code is read, which needs a response.
        if (!d.LastResponse()) {
          st->errorText = ErrorText(false, 2);
          return;
        }
        // Counted before the error branch returns: an attempt that began with 1 and ends in 408
        // passes 2 to its retry.
        if (d.LastResponse()->statusCode == 408) ++st->timeouts;
        if (d.IsError()) {
          std::error_code ec;
          std::filesystem::remove(tmp, ec);
          // The entry may be cancelled before the watcher's next look; leaving the error text
          // empty keeps the dialog away then too.
          if (que && que->IsCanceling()) return;
          if (IsStorageFullFailure(d)) st->storageFull = true;
          if (d.ClientError) DebugLog::LogError("download client error, Message: " + d.ClientError->Message());
          st->errorText = ErrorText(false, 1);
          return;
        }
        try {
          // The destination is touched only after a complete transfer, so a failed one leaves any
          // earlier file there as it was.
          Zel::Common::FileUtility::Move(tmp, dest);
          cache->Remove(dest);  // whatever was checked at this path before is gone
        } catch (const std::exception& e) {
          DebugLog::LogError("GetServerFileAndUpdateLocalAssetDataForLudra FileMoveError=" + std::string(e.what()) +
                             " assetKey=" + assetKey + " downloadedTmpFilePath=" + tmp + " toMoveFilePath=" + dest);
          st->errorText = ErrorText(true, 1899);
          std::error_code ec;
          std::filesystem::remove(tmp, ec);
        }
      },
      [progress](const DownloadResponse&, int64_t downloaded, int64_t total) {
        if (progress) progress(downloaded, total);
      });
  // The task runs inside this sequence, so that the entry gives its place back in the frame its
  // file is in place and the next entry starts in that same frame (run beside it, the task's end
  // was seen a frame later: a frame per file, with one place, on top of the transfer).
  {
    // Ends the watcher with the task, also when this sequence is stopped while it runs.
    struct EndWatch {
      std::shared_ptr<DownloadState> st;
      ~EndWatch() { st->running = false; }
    } endWatch{st};
    engine::Steps watch = WatchForCancel(que, client, st);
    // Detached, so that it looks for a cancel while this sequence is held up by the task.
    engine::Engine::Current().StartDetached(watch);
    co_yield task;
  }
  if (st->canceled || st->errorText.empty()) co_return;
  // The dialog answers when the player taps, perhaps after this sequence has been stopped: the
  // answer goes to a state of its own, not into this sequence.
  struct Answer {
    bool answered = false, retry = false;
  };
  auto answer = std::make_shared<Answer>();
  // Without a dialog hook the answer is already there on return, and the wait below takes no
  // frame.
  ShowResourceDownloadErrorDialog(
      st->errorText,
      [answer](bool r) {
        answer->retry = r;
        answer->answered = true;
      },
      st->storageFull);
  while (!answer->answered) co_yield engine::NextFrame{};
  if (answer->retry) {
    // The caller keeps waiting through the retry, which keeps the same entry and progress handler.
    // The time-outs met so far go along to its client.
    engine::Steps again = GetServerFileAndUpdateLocalAssetDataForLudra(serverAssetData, assetKey, que, progress, st->timeouts);
    co_yield again;
    co_return;
  }
  // Giving up on one file cancels its own entry first and then the manager's whole queue.
  if (que) que->Cancel();
  if (Zel_ResourceManager::Exist()) Zel_ResourceManager::Instance()->CancelAllQue();
}

// The fetch waits frame after frame until `action` is called, so an installed dialog must answer
// in the end.
void LudraResourceManagerLogic::ShowResourceDownloadErrorDialog(const std::string& message,
                                                                std::function<void(bool retry)> action, bool storageFullError) {
  if (ErrorDialog()) {
    ErrorDialog()(message, storageFullError, std::move(action));
    return;
  }
  DebugLog::LogError("[ResourceDownload] " + message);
  if (action) action(false);
}

engine::Steps LudraResourceManagerLogic::GetAssetBundleCreateRequest(
    std::string assetKey, std::string path, std::function<void(std::shared_ptr<AssetBundleCreateRequest>)> cb) {
  // The optional tells a failed read from an empty file.
  auto bytes = std::make_shared<std::optional<std::vector<uint8_t>>>();
  engine::Steps read =
      Zel::Common::FileUtility::ReadBytesAsync(path, [bytes](std::optional<std::vector<uint8_t>> b) { *bytes = std::move(b); });
  co_yield read;
  std::optional<std::vector<uint8_t>> plain;
  if (*bytes) plain = BundleCodec::Decode(**bytes, LudraResourceSettings::BundleKey());
  // A failed read and a failed decode both end here, and the callback gets null.
  if (!plain) {
    DebugLog::LogError("[GetAssetBundleCreateRequest] the bundle could not be read or deciphered. assetKey : " + assetKey);
    if (cb) cb(nullptr);
    co_return;
  }
  if (cb) cb(AssetBundle::LoadFromMemoryAsync(std::move(*plain)));
}

engine::Steps LudraResourceManagerLogic::ConvertBytesAssetData(
    std::string assetKey, std::vector<uint8_t> data, std::function<void(std::optional<std::vector<uint8_t>>)> endCallback) {
  auto archive = std::make_shared<Zel_ArchiveFileZip>();
  auto result = std::make_shared<std::optional<std::vector<uint8_t>>>();
  engine::Steps unzip = archive->AsyncDeompressMemoryToMemoryCoroutine(
      std::move(data), LudraResourceSettings::ArchivePassword(),
      [result, assetKey](const Zel_ArchiveFileBase::Status& s, const std::vector<uint8_t>& bytes) {
        // An empty reason means success. On failure the result stays unset, so the callback can
        // tell it from an asset that unpacks to no bytes.
        if (s.reason.empty())
          *result = bytes;
        else
          DebugLog::LogError("unZip Failed, assetKey : " + assetKey + ", reason :" + s.reason);
      });
  co_yield unzip;
  if (endCallback) endCallback(std::move(*result));
}

}  // namespace Ludra
