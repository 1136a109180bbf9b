/*
 * Supplies the default rules for looking up assets, checking files and picking bundles to unload.
 * A look-up answers nothing until the file list it needs is marked ready and exists. File checks
 * rest on one cache that worker threads share with the game's own sequence: ValidFile asks it
 * first, queues a worker to hash the file on a miss, polls once a frame and then asks the cache
 * again. A verdict holds only while the file's size, modification time and inode stay as they were
 * when it was hashed.
 */
#include "client/resources/manager/zel_resource_manager_logic_base.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "client/core/log/debug_log.h"
#include "client/core/log/hash_digest_utility.h"
#include "client/core/util/thread_pool.h"
#include "client/resources/manager/zel_asset_bundle_manager.h"

namespace Zel::ResourceControl {

using Zel::Common::DebugLog;
using Zel::Common::StringFormatUtility;

// Gives nothing for a missing path and for anything but a regular file, such as a directory, so
// neither can be vouched for.
std::optional<FileIdentity> FileIdentity::Of(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  FileIdentity id;
  id.size = static_cast<int64_t>(st.st_size);
  // Seconds are widened to 64 bits before the multiplication: 2 s and 5 ns become 2000000005. The
  // nanoseconds let two writes within one second differ.
  id.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  id.inode = static_cast<uint64_t>(st.st_ino);
  return id;
}

// Costs one stat and no hashing. A different hash leaves the entry in place, while a changed
// identity erases it, so the next check has to hash the file anew.
bool FileConsistencyCheckCache::IsValid(const std::string& path, const std::string& hash) {
  std::lock_guard<std::mutex> g(lock_);
  auto it = map_.find(path);
  if (it == map_.end() || it->second.hash != hash) return false;
  auto now = FileIdentity::Of(path);
  if (!now || !(*now == it->second.id)) {
    map_.erase(it);  // the file went away or was replaced since it was checked
    return false;
  }
  return true;
}

void FileConsistencyCheckCache::Set(const std::string& path, const std::string& hash, const FileIdentity& id) {
  std::lock_guard<std::mutex> g(lock_);
  map_[path] = {hash, id};
}

void FileConsistencyCheckCache::Remove(const std::string& path) {
  std::lock_guard<std::mutex> g(lock_);
  map_.erase(path);
}

size_t FileConsistencyCheckCache::Count() {
  std::lock_guard<std::mutex> g(lock_);
  return map_.size();
}

void WorkerThreads::Queue(std::function<void()> work) { Zel::Common::ThreadPool::QueueUserWorkItem(std::move(work)); }

// The flag is raised last because ValidFile polls it and reads the cache as soon as it is set. A
// throw from the check is swallowed here; otherwise the flag would stay false and ValidFile would
// wait for ever.
void ConsistencyCheckerWorker::WorkerProcess() {
  isFinished = false;
  try {
    FileConsistencyCheck();
  } catch (...) {}
  isFinished = true;
}

// The file is hashed without the cache lock, which IsValid and Set take only briefly, so a large
// file does not hold up other look-ups.
bool ConsistencyCheckerWorker::FileConsistencyCheck() {
  if (fileConsistencyCheckCache->IsValid(filePath, fileHash)) return true;
  auto before = FileIdentity::Of(filePath);
  if (!before) return false;
  std::string digest = Zel::Common::HashDigestUtility::FileHash(Zel::Common::Algorism::SHA1, filePath);
  // An empty digest counts as a failure of its own, so an empty expected hash can never match it.
  if (digest.empty() || digest != fileHash) return false;
  // Only the file that was hashed is vouched for: a change during the read is not cached.
  auto after = FileIdentity::Of(filePath);
  if (!after || !(*after == *before)) return false;
  fileConsistencyCheckCache->Set(filePath, fileHash, *after);
  return true;
}

// Equal hashes mean the record is already right, and nothing is written. Otherwise the new record
// takes key and hash from the server's entry, so call this only once the local file is known to be
// that version.
bool Zel_ResourceManagerLogicBase::OnUpdateLocalFileData(const ServerAssetPtr& downloaded, const LocalAssetPtr& nowLocal) {
  if (nowLocal && downloaded && nowLocal->hash == downloaded->hash) return true;
  if (!downloaded || !LocalFileManager()) return false;
  auto rec = std::make_shared<Zel_LocalAssetData>();
  rec->key = downloaded->key;
  rec->hash = downloaded->hash;
  return LocalFileManager()->UpdateOrInsertData(rec);
}

engine::Steps Zel_ResourceManagerLogicBase::ConvertTextAssetData(std::string, std::string,
                                                                 std::function<void(std::optional<std::string>)> cb) {
  if (cb) cb(std::nullopt);
  co_return;
}

engine::Steps Zel_ResourceManagerLogicBase::ConvertBytesAssetData(std::string, std::vector<uint8_t>,
                                                                  std::function<void(std::optional<std::vector<uint8_t>>)> cb) {
  if (cb) cb(std::nullopt);
  co_return;
}

engine::Steps Zel_ResourceManagerLogicBase::ConvertTextureAssetData(std::string assetKey, std::vector<uint8_t> data,
                                                                    std::function<void(Texture2D*)> cb) {
  // The texture goes to the AssetStore before its bytes are decoded, so a failed decode has to
  // destroy it there. The callback then gets null rather than a blank texture.
  auto* tex = AssetStore::Adopt(Texture2D::Create(2, 2, engine::TextureFormat::ARGB32, false, assetKey));
  if (!tex->LoadImage(data)) {
    DebugLog::LogError(
        StringFormatUtility::Fmt("[ConvertTextureAssetData] Failed to convert texture from assetkey: {0}", {assetKey}));
    AssetStore::Destroy(tex);
    tex = nullptr;
  }
  if (cb) cb(tex);
  co_return;
}

engine::Steps Zel_ResourceManagerLogicBase::ValidFile(QuePtr, ServerAssetPtr server, std::string localFilePath, int32_t,
                                                      std::function<void(bool)> resultCallback) {
  auto cache = fileConsistencyCheckCache;
  if (server && cache->IsValid(localFilePath, server->hash)) {
    if (resultCallback) resultCallback(true);
    co_return;
  }
  std::string hash = server ? server->hash : std::string();
  // The worker owns copies of path and hash and shares the cache, and the queued lambda shares the
  // worker. The hashing can therefore run to its end even if this sequence is dropped while it
  // waits.
  auto worker = std::make_shared<ConsistencyCheckerWorker>(localFilePath, hash, cache);
  WorkerThreads::Queue([worker] { worker->WorkerProcess(); });
  while (!worker->IsFinished()) co_yield engine::NextFrame{};
  // The verdict is read from the cache, not from the worker, so a file replaced since the hashing
  // fails here too. Without server data no file passes.
  if (server && cache->IsValid(localFilePath, server->hash)) {
    if (resultCallback) resultCallback(true);
    co_return;
  }
  std::string key = server ? server->key : std::string();
  DebugLog::LogError(
      StringFormatUtility::Fmt("[ValidFile] The file validation is failed. ServerKey: {0}, ServerHash:{1}, LocalFilePath: {2}",
                               {key, hash, localFilePath}));
  std::error_code ec;
  if (!std::filesystem::exists(localFilePath, ec))
    DebugLog::LogAssertion("[ValidFile] HashCheckFile is not Exist, filePath : " + localFilePath);
  // Dropping the record is what lets the next pass of PrepareFile fetch the file again: a record
  // that still matched the server's hash would skip the fetch.
  RemoveLocalAssetData(key);
  if (resultCallback) resultCallback(false);
}

bool Zel_ResourceManagerLogicBase::IsExternalResource(const std::string&) { return true; }
void Zel_ResourceManagerLogicBase::LoadTaskFirst(const QuePtr&) {}
void Zel_ResourceManagerLogicBase::OnLoadAssetLog(const std::string& message) { DebugLog::LogError(message); }

// Null covers both a list that is not ready and a key it does not give; PrepareFile ends without a
// file in either case.
ServerAssetPtr Zel_ResourceManagerLogicBase::GetServerAssetData(const std::string& assetKey) {
  if (!IsServerFileManagerReady() || !ServerFileManager()) return nullptr;
  return ServerFileManager()->GetData(assetKey);
}

void Zel_ResourceManagerLogicBase::FetchServerAssetData(const std::vector<std::string>& assetKeys) {
  if (IsServerFileManagerReady() && ServerFileManager()) ServerFileManager()->FetchData(assetKeys);
}

LocalAssetPtr Zel_ResourceManagerLogicBase::GetLocalAssetData(const std::string& assetKey) {
  if (!IsLocalFileManagerReady() || !LocalFileManager()) return nullptr;
  return LocalFileManager()->GetData(assetKey);
}

std::optional<std::string> Zel_ResourceManagerLogicBase::GetLocalFilePath(const std::string& assetKey) {
  if (!IsLocalFileManagerReady() || !LocalFileManager()) return std::nullopt;
  return LocalFileManager()->GetFilePath(assetKey);
}

bool Zel_ResourceManagerLogicBase::RemoveLocalAssetData(const std::string& assetKey) {
  if (!IsLocalFileManagerReady() || !LocalFileManager()) return false;
  return LocalFileManager()->RemoveData(assetKey);
}

// The verdict goes before the file does. If the deletion then fails, the file merely has to be
// hashed again at its next check.
bool Zel_ResourceManagerLogicBase::RemoveLocalFile(const std::string& filePath) {
  std::error_code ec;
  if (!std::filesystem::exists(filePath, ec)) return false;
  fileConsistencyCheckCache->Remove(filePath);
  if (!std::filesystem::remove(filePath, ec) || ec) {
    DebugLog::LogError(StringFormatUtility::Fmt("[RemoveLocalFile] failed to delete file with exception: {0}", {ec.message()}));
    return false;
  }
  return true;
}

// Takes candidates in the order given until their sizes pass the target, which is the larger of
// the rate's share of all candidates and the excess over the cache limit. With a total of 260, a
// limit of 200, a rate of 0.4 and four candidates of 30, the share is 48 and the excess 60, so the
// target is 60. Two candidates only reach 60, so a third is taken.
LoaderList Zel_ResourceManagerLogicBase::GetAssetBundleUnloadTargetList(const LoaderList& candidates) {
  int64_t total = Zel_AssetBundleManager::Instance()->GetTotalFileSize();
  if (total <= MaxCacheFileSize()) return {};
  float rate = std::clamp(DeletionRate(), 0.0f, 1.0f);
  SetDeletionRate(rate);
  int64_t sum = 0;
  for (auto& c : candidates) sum += c->UseMemoryAboutByte();
  // The rate is cut to whole percent, so 0.999 counts as 99. Multiplying before dividing keeps
  // small sums exact: 150 at 40 percent gives 60, where dividing first would give 40.
  int64_t percent = static_cast<int64_t>(rate * 100.0f);
  int64_t target = sum * percent / 100;
  target = std::max(target, total - MaxCacheFileSize());
  LoaderList out;
  int64_t taken = 0;
  for (auto& c : candidates) {
    out.push_back(c);
    taken += c->UseMemoryAboutByte();
    // The test comes after the push, so the candidate that crosses the target is included. If all
    // of them together stay below it, the whole list is returned.
    if (taken > target) break;
  }
  return out;
}

}  // namespace Zel::ResourceControl
