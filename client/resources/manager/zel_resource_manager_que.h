#pragma once
// One external request: carries a resource object through admission, file preparation (with a
// download when the local copy is missing or stale), the bundle load and the answer. Each of
// its two callbacks is called at most once.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/resources/manager/zel_res_object.h"
#include "client/resources/manager/zel_resource_manager_logic_base.h"
#include "engine/component.h"

namespace Zel::ResourceControl {

class Zel_ResourceManager;
class DownloadPlace;
using PathCallback = std::function<void(std::optional<std::string>)>;
using ObjectsCallback = std::function<void(std::optional<ObjectList>)>;

class Zel_ResourceManagerQue : public std::enable_shared_from_this<Zel_ResourceManagerQue> {
 public:
  Zel_ResourceManagerQue(Zel_ResourceManager* manager, std::shared_ptr<Zel_ResObject> resourceObject,
                         engine::GameObject* dependantGameObject, int32_t requestWeight, int32_t kind);
  ~Zel_ResourceManagerQue();

  void StartUpTask(PathCallback downloadCallback, ObjectsCallback resourceLoadcallback);
  void CallDownloadCallback(std::optional<std::string> path);
  void CallResourceLoadcallback(std::optional<ObjectList> objects);
  void ForceCallbackFailed();
  void Cancel();
  engine::Steps PrepareFile(std::string assetKey, PathCallback getFileEndAction, DownloadProgressHandler downloadProgress);
  static bool IsMatchAssetData(const ServerAssetPtr& server, const LocalAssetPtr& local, bool isHashMatch);
  engine::Steps LoadAsset(ObjectsCallback callback, bool isArray);
  std::optional<ObjectList> LoadAssetFromCache(bool isArray);

  bool IsExecuting() const { return executeCount > 0; }
  bool IsEnded() const { return executeCount < 1; }
  bool IsLoading() const { return cachedIsLoading; }
  void SetIsLoading(bool v) { cachedIsLoading = v; }
  bool IsPreparing() const { return cachePreparing; }
  void SetIsPreparing(bool v) {
    cachePreparing = v;
    isPrepared = !v;
  }
  bool IsPrepared() const { return isPrepared; }
  bool IsCanceling() const { return cachedIsCanceling; }
  // Clearing a pending cancel marks the entry cancelled.
  void SetIsCanceling(bool v) {
    isCanceled = cachedIsCanceling && !v;
    cachedIsCanceling = v;
  }
  bool IsCanceled() const { return isCanceled; }
  bool IsAssetBundleLoaded() const { return isAssetBundleLoaded; }
  bool IsTasking() const { return IsLoading() || IsCanceling() || IsPreparing(); }
  const std::optional<std::string>& DownloadedFilePath() const { return downloadedFilePath; }
  const std::string& AssetKey() const { return resourceObject->assetKey; }

  PathCallback downloadCallback;
  bool isCallDownloadCallback = false;
  ObjectsCallback resourceLoadCallback;
  bool isCallResourceLoadCallback = false;
  float lastRequestTime = 0;
  bool forceUnloadFlag = false;
  int32_t executeCount = 0;
  engine::Ref<Zel_ResourceManager> manager;
  std::shared_ptr<Zel_ResObject> resourceObject;          // working copy
  std::shared_ptr<Zel_ResObject> originalResourceObject;  // the caller's object
  engine::Ref<engine::GameObject> dependantGameObject;
  bool isDownloadOnly = false;
  int32_t loadWeight = 2147483647;
  bool cachedIsLoading = false;
  int32_t kind = 0;
  bool isAssetBundleLoaded = false;
  bool cachePreparing = false;
  bool isPrepared = false;
  std::optional<std::string> downloadedFilePath;
  bool cachedIsCanceling = false;
  bool isCanceled = false;
  // The place among its kind's downloads this entry holds or waits for while its fetch runs, for a
  // logic whose fetch takes it itself; null otherwise.
  std::shared_ptr<DownloadPlace> downloadPlace;
  // Which loaded objects the caller accepts.
  AssetTypeFilter typeFilter = &IsAnyAsset;

 private:
  Zel_ResourceManagerLogicBase* Logic() const;
};

}  // namespace Zel::ResourceControl
