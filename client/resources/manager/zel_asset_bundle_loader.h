#pragma once
// One asset bundle file on the device: opened once, its loaded assets cached, its uses counted.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/resources/manager/asset_bundle.h"
#include "engine/scene.h"
#include "engine/steps.h"

namespace Zel::ResourceControl {

using LoadProcessDelegate = std::function<void(float)>;
// Opens the bundle at `path` in the caller's own way and hands the open request back.
using GetAssetBundleCreateRequestCustomDelegate = std::function<engine::Steps(
    const std::string& path, std::function<void(std::shared_ptr<AssetBundleCreateRequest>)> createRequestCallback)>;
using LoadSceneAyncOperationDelegate = std::function<engine::Steps(std::shared_ptr<engine::AsyncOperation>, LoadProcessDelegate)>;

class Zel_AssetBundleLoader : public std::enable_shared_from_this<Zel_AssetBundleLoader> {
 public:
  struct CacheData {
    ObjectList Data;
    bool isArray = false;
    std::string assetName;
    std::optional<std::string> subAssetName;  // an empty sub-asset name is stored as none
  };
  struct AssetBundleRequestCache {
    int32_t useCount = 0;
    std::string assetName;
    std::shared_ptr<AssetBundleRequest> assetBundleRequest;  // null for a scene entry
  };

  Zel_AssetBundleLoader(std::string path, LoadProcessDelegate loadProcessCallback);

  const std::string& Path() const { return path; }
  int64_t FileSize() const { return fileSize; }
  int32_t UseCount() const { return useCount; }
  void SetUseCount(int32_t v) { useCount = v; }
  int32_t ReleaseOrder() const { return releaseOrder; }
  void SetReleaseOrder(int32_t v) { releaseOrder = v; }
  float LastRequestTime() const { return lastRequestTime; }
  void SetLastRequestTime(float v) { lastRequestTime = v; }
  int64_t UseMemoryAboutByte() const;
  void SetUseMemoryAboutByte(int64_t v) { useMemoryAboutByte = v; }

  bool IsAssetFileLoaded(const std::string& assetName, const std::string& subAssetName) const;
  engine::Steps LoadAssetBundle(GetAssetBundleCreateRequestCustomDelegate custom);
  engine::Steps LoadAsset(std::string assetName, std::string subAssetName, AssetTypeFilter filter,
                          std::function<void(engine::Object*)> callback, GetAssetBundleCreateRequestCustomDelegate custom);
  engine::Steps LoadAssets(std::string assetName, AssetTypeFilter filter, std::function<void(ObjectList)> callback,
                           GetAssetBundleCreateRequestCustomDelegate custom);
  engine::Object* LoadAssetByCache(const std::string& assetName, const std::string& subAssetName, AssetTypeFilter filter);
  std::optional<ObjectList> LoadAssetsByCache(const std::string& assetName, AssetTypeFilter filter);
  void AddCache(ObjectList data, bool isArray, const std::string& assetName, const std::string& subAssetName);
  void Unuse(const std::string& assetName, const std::string& subAssetName);
  bool Unload(bool force, bool unloadAllLoadedObjects);
  engine::Steps LoadSceneAsync(std::string name, engine::LoadSceneMode mode, GetAssetBundleCreateRequestCustomDelegate custom,
                               LoadSceneAyncOperationDelegate sceneDelegate);

  const std::vector<CacheData>& cachedDataList() const { return cachedDataList_; }
  const std::vector<AssetBundleRequestCache>& cachedAssetBundleRequestList() const { return requestList_; }
  const std::shared_ptr<AssetBundleCreateRequest>& createRequest() const { return createRequest_; }

 private:
  void Report(float p) const {
    if (loadProcessCallback) loadProcessCallback(p);
  }
  AssetBundleRequestCache* FindRequest(const std::string& assetName);
  engine::Steps WaitRequest(std::shared_ptr<AssetBundleRequest> req);
  // Opens the bundle if needed and starts (or reuses) the request of the asset name; null when
  // it fails (the failure has been logged).
  // Counts a use, then starts the request and waits for it; on failure the use is given back
  // and `*out` stays null.
  engine::Steps AcquireRequest(std::string assetName, const char* tag, GetAssetBundleCreateRequestCustomDelegate custom,
                               std::shared_ptr<AssetBundleRequest>* out, std::string* resolvedName);
  engine::Steps StartRequest(std::string assetName, const char* tag, GetAssetBundleCreateRequestCustomDelegate custom,
                             std::shared_ptr<AssetBundleRequest>* out, std::string* resolvedName);

  int32_t releaseOrder = 0;
  int32_t useCount = 0;
  std::string path;
  int64_t fileSize = 0;
  int64_t useMemoryAboutByte = 0;
  float lastRequestTime = 0;
  std::vector<CacheData> cachedDataList_;
  std::shared_ptr<AssetBundleCreateRequest> createRequest_;
  bool isError = false;
  LoadProcessDelegate loadProcessCallback;
  std::vector<AssetBundleRequestCache> requestList_;
};

}  // namespace Zel::ResourceControl
