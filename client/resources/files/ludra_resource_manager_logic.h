#pragma once
// The game's resource policy: where an asset's file lives on the download server and on disk,
// which keys are downloaded, how a file is fetched and committed, how a stored bundle is opened
// (deciphered with the bundle key), how a zipped byte asset is unpacked and when the local
// record of a file is refreshed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/resources/files/asset_file_downloader.h"
#include "client/resources/files/ludra_file_lists.h"
#include "client/resources/manager/zel_resource_manager_logic_base.h"
#include "engine/hook.h"

namespace Ludra {

class LudraResourceManagerLogic : public Zel::ResourceControl::Zel_ResourceManagerLogicBase {
 public:
  static constexpr const char* PlatformDirectoryName = "Android";

  // Where the resource server's address, the client resource tag and the free storage come
  // from (the server data record, the data manager and the device); set by the start-up code.
  static engine::Hook<std::string()>& ResourceDataServerUrlSource() {
    static engine::Hook<std::string()> hook;
    return hook;
  }
  static engine::Hook<std::string()>& ClientResourceTagSource() {
    static engine::Hook<std::string()> hook;
    return hook;
  }
  // Free storage in MiB; the default asks the file system of the persistent data folder.
  static engine::Hook<int64_t()>& FreeStorageSource() {
    static engine::Hook<int64_t()> hook;
    return hook;
  }
  // Free storage in MiB: FreeStorageSource()'s, else the file system's of the persistent data folder.
  static int64_t FreeStorageMiB();
  // Whether a failed download failed for want of storage: its file could not be written because
  // the file system has no room, or while the free storage is at most the storage-full threshold.
  // Logs the write's own error, so that the log names the cause.
  static bool IsStorageFullFailure(const Zel::ResourceControl::AssetFileDownloader& d);
  // Whether a file download failed for want of storage since the last call (the call clears it):
  // what a batch of downloads tells the player when some of its files did not arrive.
  static bool TakeStorageFullFailure();
  // The error text of a category and id (the transport's error text builder).
  static engine::Hook<std::string(bool, int32_t)>& ErrorTextBuilder() {
    static engine::Hook<std::string(bool, int32_t)> hook;
    return hook;
  }
  // Shows the download error dialog; `answer(true)` retries. Without one, the download is not
  // retried.
  static engine::Hook<void(const std::string& message, bool storageFullError, std::function<void(bool retry)> answer)>&
  ErrorDialog() {
    static engine::Hook<void(const std::string& message, bool storageFullError, std::function<void(bool retry)> answer)> hook;
    return hook;
  }

  LudraResourceManagerLogic();

  Zel::ResourceControl::Zel_ServerFileManagerBase* ServerFileManager() override;
  Zel::ResourceControl::Zel_LocalFileManagerBase* LocalFileManager() override;
  int32_t TryFileValidCount() const override { return 3; }
  bool FetchTakesItsDownloadPlace() const override { return true; }
  int64_t MaxCacheFileSize() const override { return maxCacheFileSize_; }
  void SetMaxCacheFileSize(int64_t v) override { maxCacheFileSize_ = v; }

  static std::string GetResourceUrlBy(const std::string& assetKey, const std::string& version);
  static std::string GetResourceUrlFileName(const std::string& assetKey);
  static std::string GetFileName(const std::string& assetPath) { return LudraResourcePaths::GetFileName(assetPath); }
  static std::string GetResourceFileName(const std::string& assetKey) { return GetFileName(assetKey); }
  static std::string GetResourceSqliteDatabaseUrl();
  static void SetServerAndLocalFileReadyFlag(bool flag);
  // Start of today (server time, UTC+9) in Unix seconds.
  static int32_t TodayUnixTime();

  bool IsExternalResource(const std::string& assetKey) override;
  bool OnUpdateLocalFileData(const Zel::ResourceControl::ServerAssetPtr& downloaded,
                             const Zel::ResourceControl::LocalAssetPtr& nowLocal) override;
  engine::Steps GetServerFileAndUpdateLocalAssetData(Zel::ResourceControl::ServerAssetPtr serverAssetData, std::string assetKey,
                                                     Zel::ResourceControl::QuePtr que,
                                                     Zel::ResourceControl::DownloadProgressHandler progress) override;
  engine::Steps GetServerFileAndUpdateLocalAssetDataForLudra(Zel::ResourceControl::ServerAssetPtr serverAssetData,
                                                             std::string assetKey, Zel::ResourceControl::QuePtr que,
                                                             Zel::ResourceControl::DownloadProgressHandler progress,
                                                             int32_t timeoutErrorCount);
  engine::Steps GetAssetBundleCreateRequest(
      std::string assetKey, std::string path,
      std::function<void(std::shared_ptr<Zel::ResourceControl::AssetBundleCreateRequest>)> cb) override;
  engine::Steps ConvertBytesAssetData(std::string assetKey, std::vector<uint8_t> data,
                                      std::function<void(std::optional<std::vector<uint8_t>>)> endCallback) override;
  static void ShowResourceDownloadErrorDialog(const std::string& message, std::function<void(bool retry)> action,
                                              bool storageFullError);

  // Makes the client of one download, given the time-out errors its file has met so far (an
  // AssetDownloadClient, whose time-outs grow with them, unless a test puts another in); the
  // resource server is trusted through the downloader's settings.
  static std::shared_ptr<Zel::ResourceControl::AssetFileDownloader> MakeDownloadClient(int32_t timeoutErrorCount) {
    return std::make_shared<Zel::ResourceControl::AssetDownloadClient>(timeoutErrorCount);
  }
  static engine::Hook<std::shared_ptr<Zel::ResourceControl::AssetFileDownloader>(int32_t timeoutErrorCount)>&
  DownloaderFactory() {
    static engine::Hook<std::shared_ptr<Zel::ResourceControl::AssetFileDownloader>(int32_t timeoutErrorCount)> hook =
        &LudraResourceManagerLogic::MakeDownloadClient;
    return hook;
  }
  // The client of one download: the factory's, or the default one when the factory is unset.
  static std::shared_ptr<Zel::ResourceControl::AssetFileDownloader> CreateDownloadClient(int32_t timeoutErrorCount) {
    return DownloaderFactory() ? DownloaderFactory()(timeoutErrorCount) : MakeDownloadClient(timeoutErrorCount);
  }

 private:
  int64_t maxCacheFileSize_;
};

}  // namespace Ludra
