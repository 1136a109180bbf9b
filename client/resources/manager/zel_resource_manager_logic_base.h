#pragma once
// The seam between the resource manager and the game: the file lists, fetching files, opening
// bundles and the cache policy. The base implements look-ups, local record upkeep, removal,
// default conversions, the unload target choice and file validation off the main thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/resources/manager/asset_data.h"
#include "client/resources/manager/zel_asset_bundle_loader.h"
#include "engine/steps.h"

namespace Zel::ResourceControl {

class Zel_ResourceManagerQue;
using QuePtr = std::shared_ptr<Zel_ResourceManagerQue>;
using DownloadProgressHandler = std::function<void(int64_t current, int64_t max)>;
using LoaderList = std::vector<std::shared_ptr<Zel_AssetBundleLoader>>;

// What a validated file was when its hash was checked: a file replaced or re-created under the
// same path has a different identity, so its old verdict no longer holds.
struct FileIdentity {
  int64_t size = -1;
  int64_t mtimeNs = 0;
  uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
  static std::optional<FileIdentity> Of(const std::string& path);
};

// Local file path -> the hash that last validated the file, with the file's identity then.
class FileConsistencyCheckCache {
 public:
  bool IsValid(const std::string& path, const std::string& hash);
  void Set(const std::string& path, const std::string& hash, const FileIdentity& id);
  void Remove(const std::string& path);
  size_t Count();

 private:
  struct Entry {
    std::string hash;
    FileIdentity id;
  };
  std::mutex lock_;
  std::unordered_map<std::string, Entry> map_;
};

class ConsistencyCheckerWorker {
 public:
  ConsistencyCheckerWorker(std::string filePath, std::string fileHash, std::shared_ptr<FileConsistencyCheckCache> cache)
      : filePath(std::move(filePath)), fileHash(std::move(fileHash)), fileConsistencyCheckCache(std::move(cache)) {}
  void WorkerProcess();
  bool FileConsistencyCheck();
  bool IsFinished() const { return isFinished.load(); }

  std::string filePath;
  std::string fileHash;
  std::shared_ptr<FileConsistencyCheckCache> fileConsistencyCheckCache;

 private:
  std::atomic<bool> isFinished{false};
};

class Zel_ResourceManagerLogicBase {
 public:
  virtual ~Zel_ResourceManagerLogicBase() = default;

  virtual Zel_ServerFileManagerBase* ServerFileManager() = 0;
  virtual Zel_LocalFileManagerBase* LocalFileManager() = 0;
  virtual bool IsServerFileManagerReady() const { return isServerFileManagerReady; }
  virtual void SetIsServerFileManagerReady(bool v) { isServerFileManagerReady = v; }
  virtual bool IsLocalFileManagerReady() const { return isLocalFileManagerReady; }
  virtual void SetIsLocalFileManagerReady(bool v) { isLocalFileManagerReady = v; }
  virtual int32_t TryFileValidCount() const { return 0; }
  virtual int64_t MaxCacheFileSize() const { return defaultMaxCacheFileSize; }
  virtual void SetMaxCacheFileSize(int64_t v) { defaultMaxCacheFileSize = v; }
  virtual float DeletionRate() const { return defaultDeletionRate; }
  virtual void SetDeletionRate(float v) { defaultDeletionRate = v; }

  // Fetches the file of `assetKey` (the local record is written afterwards by the manager).
  virtual engine::Steps GetServerFileAndUpdateLocalAssetData(ServerAssetPtr serverAssetData, std::string assetKey, QuePtr que,
                                                             DownloadProgressHandler downloadProgress) = 0;
  // True when the fetch above takes its entry's place itself, through the entry's
  // `downloadPlace` (download_place.h), right before its transfer starts: the entry then calls it
  // while it still waits, and the transfer stands prepared in its kind's line. False: the entry
  // holds a place for the whole fetch, taken before it.
  virtual bool FetchTakesItsDownloadPlace() const { return false; }
  virtual bool OnUpdateLocalFileData(const ServerAssetPtr& downloaded, const LocalAssetPtr& nowLocal);
  // Opens the bundle file at `path` and hands its open request to the callback (null on failure).
  virtual engine::Steps GetAssetBundleCreateRequest(std::string assetKey, std::string path,
                                                    std::function<void(std::shared_ptr<AssetBundleCreateRequest>)> cb) = 0;
  // Null answers mean "no conversion".
  virtual engine::Steps ConvertTextAssetData(std::string assetKey, std::string data,
                                             std::function<void(std::optional<std::string>)> endCallback);
  virtual engine::Steps ConvertTextureAssetData(std::string assetKey, std::vector<uint8_t> data,
                                                std::function<void(Texture2D*)> endCallback);
  virtual engine::Steps ConvertBytesAssetData(std::string assetKey, std::vector<uint8_t> data,
                                              std::function<void(std::optional<std::vector<uint8_t>>)> endCallback);
  virtual engine::Steps ValidFile(QuePtr que, ServerAssetPtr serverAssetData, std::string localFilePath, int32_t tryValidCount,
                                  std::function<void(bool)> resultCallback);
  virtual bool IsExternalResource(const std::string& assetKey);
  virtual void LoadTaskFirst(const QuePtr& que);
  virtual void OnLoadAssetLog(const std::string& message);

  ServerAssetPtr GetServerAssetData(const std::string& assetKey);
  // Reads ahead what `GetServerAssetData` answers for these keys (see Zel_ServerFileManagerBase).
  void FetchServerAssetData(const std::vector<std::string>& assetKeys);
  LocalAssetPtr GetLocalAssetData(const std::string& assetKey);
  std::optional<std::string> GetLocalFilePath(const std::string& assetKey);
  bool RemoveLocalAssetData(const std::string& assetKey);
  bool RemoveLocalFile(const std::string& filePath);
  // Call when a file at `path` is replaced: its previous verdict is dropped.
  void ForgetFileValidation(const std::string& path) { fileConsistencyCheckCache->Remove(path); }
  virtual LoaderList GetAssetBundleUnloadTargetList(const LoaderList& candidates);

  const std::shared_ptr<FileConsistencyCheckCache>& fileConsistencyCheckCacheRef() const { return fileConsistencyCheckCache; }

 protected:
  bool isServerFileManagerReady = false;
  bool isLocalFileManagerReady = false;
  std::shared_ptr<FileConsistencyCheckCache> fileConsistencyCheckCache = std::make_shared<FileConsistencyCheckCache>();
  int64_t defaultMaxCacheFileSize = 209715200;
  float defaultDeletionRate = 0.4f;
};

// Runs work off the main thread; the work must own (share) everything it touches.
struct WorkerThreads {
  static void Queue(std::function<void()> work);
};

}  // namespace Zel::ResourceControl
