#pragma once
// Owns one bundle loader per bundle file path: answers loads from a loader's cache, starts
// bundle loads, counts loads in flight and uses per bundle, and unloads bundles on request.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "client/resources/manager/zel_asset_bundle_loader.h"

namespace Zel::ResourceControl {

class Zel_AssetBundleManager : public Zel::Common::Zel_SingletonBehaviour<Zel_AssetBundleManager> {
 public:
  using LoaderPtr = std::shared_ptr<Zel_AssetBundleLoader>;

  int32_t LoadingCount() const { return loadingCount; }
  void SetLoadingCount(int32_t v) { loadingCount = v; }
  LoadProcessDelegate loadProcessCallback;

  LoaderPtr GetLoader(const std::string& path, bool isCreate);
  int64_t GetTotalFileSize() const;
  bool IsLoaded(const std::string& path, const std::string& assetName, const std::string& subAssetName) const;
  void SetReleaseOrder(const std::string& path, int32_t releaseOrder);
  void Unuse(const std::string& path, const std::string& assetName, const std::string& subAssetName);

  // A cache hit answers inside the call; otherwise the loader's load runs on this object.
  void LoadAsset(const std::string& path, const std::string& assetName, const std::string& subAssetName, AssetTypeFilter filter,
                 std::function<void(engine::Object*)> callback, GetAssetBundleCreateRequestCustomDelegate custom = {});
  void LoadAssets(const std::string& path, const std::string& assetName, AssetTypeFilter filter,
                  std::function<void(ObjectList)> callback, GetAssetBundleCreateRequestCustomDelegate custom = {});
  engine::Steps LoadAssetTask(std::string path, std::string assetName, std::string subAssetName, AssetTypeFilter filter,
                              std::function<void(engine::Object*)> callback,
                              GetAssetBundleCreateRequestCustomDelegate custom = {});
  engine::Object* LoadAssetByCache(const std::string& path, const std::string& assetName, const std::string& subAssetName,
                                   AssetTypeFilter filter);
  std::optional<ObjectList> LoadAssetsByCache(const std::string& path, const std::string& assetName, AssetTypeFilter filter);
  engine::Steps LoadScene(std::string path, std::string sceneName, engine::LoadSceneMode mode,
                          GetAssetBundleCreateRequestCustomDelegate custom = {},
                          LoadSceneAyncOperationDelegate sceneDelegate = {});

  // Loaders with use count below 1; sorted by release order (high first), then by last request
  // time in whole seconds (old first).
  std::vector<LoaderPtr> GetUnusedAssetList(bool isSortReleaseOrder) const;
  static int32_t GetUnusedAssetListComparer(const Zel_AssetBundleLoader& x, const Zel_AssetBundleLoader& y);
  void UnloadUnusedAsset();
  void UnloadUnusedAssetForTarget(const std::vector<LoaderPtr>* targetList);
  bool Unload(const std::string& path, bool force);
  void ForceUnload(const std::string& path);
  void ForceUnloadAll();

  const std::vector<LoaderPtr>& cachedLoaderList() const { return cachedLoaderList_; }

 private:
  void RemoveLoader(const LoaderPtr& loader);
  std::vector<LoaderPtr> cachedLoaderList_;
  int32_t loadingCount = 0;
};

}  // namespace Zel::ResourceControl
