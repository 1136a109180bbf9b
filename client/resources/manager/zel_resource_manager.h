#pragma once
// The one place through which screens and systems obtain an asset by its asset key: external
// (downloaded) assets become queue entries admitted by weight and per-kind download limit,
// prepared, loaded from their bundle and answered; others come from the built-in resources.
// After every answered load a release pass frees what nobody needs any more.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "client/resources/manager/download_place.h"
#include "client/resources/manager/zel_asset_bundle_manager.h"
#include "client/resources/manager/zel_resource_manager_que.h"
#include "client/resources/manager/zel_ui.h"
#include "engine/application.h"

namespace Zel::ResourceControl {

using ResourceLoadProgressHandler = std::function<void(int32_t remaining, int32_t maximum)>;
using DownloadProgressMultipleHandler = std::function<void(
    int64_t current, int64_t maximum, int32_t downloadedCount, int32_t totalCount, const ServerAssetPtr& current_data,
    const std::vector<ServerAssetPtr>& downloaded, const std::string& downloadedFilePath)>;
using DownloadsInitialize = std::function<void(const std::vector<ServerAssetPtr>&)>;
using AssetDataCallback = std::function<void(const ServerAssetPtr&, const LocalAssetPtr&)>;
// All downloads have ended; `failedCount` of them did not bring a file.
using DownloadsFinished = std::function<void(int32_t failedCount)>;

class Zel_ResourceManager : public Zel::Common::Zel_SingletonBehaviour<Zel_ResourceManager> {
 public:
  static constexpr int32_t QUE_KIND_DEFAULT_VALUE = 0;
  static constexpr int32_t QUE_KIND_DOWNLOAD_VALUE = 1;
  static inline int32_t QUE_KIND_DEFAULT_OF_MAX_DOWNLOAD_COUNT = 1;
  static inline int32_t QUE_KIND_DOWNLOAD_OF_MAX_DOWNLOAD_COUNT = 1;

  struct QueKindSetting {
    QueKindSetting(int32_t k, int32_t max) : kind(k), maxDownloadCount(max) { line->SetLimit(max); }
    int32_t kind = 0;
    int32_t maxDownloadCount = 1;
    int32_t nowDownloadCount = 0;
    // Transfers waiting for a place, to which a finished transfer passes its own (download_place.h).
    std::shared_ptr<DownloadPlaceLine> line = std::make_shared<DownloadPlaceLine>();
  };

  struct RawTextureCacheData {
    std::string assetKey;
    engine::Ref<Texture2D> texture;
    int32_t useCount = 0;
    void Use() { ++useCount; }
    void Unuse() { --useCount; }
    int32_t UseCount() const { return useCount; }
  };
  struct Zel_ResourceManagerRawTextureQue {
    std::string assetKey;
    engine::Ref<engine::GameObject> dependantSceneObject;
    std::shared_ptr<RawTextureCacheData> textureCacheData;
    bool isTasking = false;
    engine::Ref<Zel_SpriteContainerBase> container;  // the container last made for this owner
  };

  void Initialize(std::shared_ptr<Zel_ResourceManagerLogicBase> logic);
  Zel_ResourceManagerLogicBase* Logic() const { return logic.get(); }
  void SetLoadProgressCallback(ResourceLoadProgressHandler cb) { loadProgressCallback = std::move(cb); }

  void CreateORUpdateQueKindSetting(int32_t kind, int32_t maxDownloadCount);
  QueKindSetting& GetQueKindSettings(int32_t kind);
  bool IsExternalAssetLoadReady() const;

  int32_t QueCount() const { return static_cast<int32_t>(queList.size()); }
  int32_t QueIsLoadingCount() const;
  int32_t QueIsPreparingCount() const;
  int32_t QueExecutingCount() const;
  int32_t QueTaskingCount() const;
  int32_t NowDownloadCount() const;
  bool IsLoading() const { return nowExeQueCount > 0; }
  int32_t GetQueExecutingCountByWeight(int32_t weight) const;
  int32_t LoadAvaiableWeight() const { return loadAvaiableWeight; }
  void SetLoadAvaiableWeight(int32_t v) { loadAvaiableWeight = v; }
  int32_t NowRequestMinWeight() const { return nowRequestMinWeight; }

  // --- loading ---
  template <class T>
  void LoadAsset(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant, std::function<void(T*)> callback,
                 int32_t requestWeight = 0, int32_t queKind = 0) {
    LoadAssetOf(
        std::move(resourceObject), dependant, &IsAssetOfType<T>,
        [callback](engine::Object* o) {
          if (callback) callback(dynamic_cast<T*>(o));
        },
        requestWeight, queKind);
  }
  template <class T>
  void LoadAssets(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant,
                  std::function<void(std::optional<ObjectList>)> callback, int32_t requestWeight = 0, int32_t queKind = 0) {
    LoadAssetsOf(std::move(resourceObject), dependant, &IsAssetOfType<T>, std::move(callback), requestWeight, queKind);
  }
  // LoadAsset<engine::GameObject>, out of line: its type check and cast need the object model.
  void LoadPrefabAsset(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant,
                       std::function<void(engine::GameObject*)> callback, int32_t requestWeight = 0, int32_t queKind = 0);
  void LoadAssetOf(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant, AssetTypeFilter filter,
                   std::function<void(engine::Object*)> callback, int32_t requestWeight, int32_t queKind);
  void LoadAssetsOf(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant, AssetTypeFilter filter,
                    std::function<void(std::optional<ObjectList>)> callback, int32_t requestWeight, int32_t queKind);
  void LoadTextAsset(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant,
                     std::function<void(std::optional<std::string>)> callback, int32_t requestWeight = 0, int32_t queKind = 0);
  void LoadBytesAsset(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant,
                      std::function<void(std::optional<std::vector<uint8_t>>)> callback, int32_t requestWeight = 0,
                      int32_t queKind = 0);
  void LoadRawTextureAsset(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant,
                           std::function<void(Texture2D*)> callback, int32_t requestWeight = 0, int32_t queKind = 0);
  void LoadRawTextureSpriteContainer(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant,
                                     std::function<void(Zel_SpriteContainerBase*)> callback, int32_t requestWeight = 0,
                                     int32_t queKind = 0);

  // The roads of one load. LoadAssetOf / LoadAssetsOf choose: an external key the server lists
  // goes to its queue entry; anything else to the built-in folder through the post-process.
  // Every road answers through LoadAssetCallback / LoadAssetsCallback.
  void LoadAssetInExternal(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant, AssetTypeFilter filter,
                           std::function<void(engine::Object*)> callback, int32_t requestWeight, int32_t queKind);
  void LoadAssetsInExternal(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant, AssetTypeFilter filter,
                            ObjectsCallback callback, int32_t requestWeight, int32_t queKind);
  void LoadAssetInBuiltInResources(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant,
                                   AssetTypeFilter filter, std::function<void(engine::Object*)> callback);
  void LoadAssetsInBuiltInResources(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant,
                                    AssetTypeFilter filter, ObjectsCallback callback);
  // A result found elsewhere is answered as it is; none falls back to the built-in folder.
  void LoadAssetPostProcess(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant, AssetTypeFilter filter,
                            std::function<void(engine::Object*)> callback, engine::Object* loadResult);
  void LoadAssetsPostProcess(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant, AssetTypeFilter filter,
                             ObjectsCallback callback, std::optional<ObjectList> loadResult);
  // The caller hears the result only while the object it asked for still exists; the release
  // pass runs either way.
  template <class V, class Cb>
  void LoadAssetCallback(const engine::Ref<engine::GameObject>& dependant, V&& result, const Cb& callback) {
    if (dependant && callback) callback(std::forward<V>(result));
    GCResource();
  }
  void LoadAssetsCallback(const engine::Ref<engine::GameObject>& dependant, std::optional<ObjectList> result,
                          const ObjectsCallback& callback) {
    LoadAssetCallback(dependant, std::move(result), callback);
  }
  // Downloads the file of an external key and reads it; nothing when the file did not come or
  // could not be read. The logic's converters are applied by the callers.
  engine::Steps LoadTextAssetInExternal(std::string assetKey, int32_t requestWeight, int32_t queKind,
                                        std::function<void(std::optional<std::string>)> done);
  engine::Steps LoadBytesAssetInExternal(std::string assetKey, int32_t requestWeight, int32_t queKind,
                                         std::function<void(std::optional<std::vector<uint8_t>>)> done);

  // At play time: starts the element's own load.
  void OnUIAwake(IZel_UI* ui) {
    if (ui && engine::Application::isPlaying()) ui->LoadAsset();
  }

  // --- downloads and asset data ---
  void Download(const std::string& assetKey, PathCallback downloadCallback, DownloadProgressHandler downloadProgress,
                int32_t requestWeight = 0, int32_t queKind = 0);
  void Download(const std::string& assetKey, PathCallback downloadCallback) {
    Download(assetKey, std::move(downloadCallback), nullptr);
  }
  void Downloads(std::vector<std::string> assetKeys, DownloadProgressMultipleHandler progressCallback,
                 DownloadsInitialize downloadsTargetAssetCallback, DownloadsFinished allFinishCallback, int32_t requestWeight = 0,
                 int32_t queKind = 0);
  bool IsExistsAsset(const std::string& assetKey, bool isHashMatch, AssetDataCallback assetDatacallback = nullptr);
  bool IsExistAssetOnServer(const std::string& assetKey) const;
  // The keys of `assetKeys` the server's file list has, in their order: one read of the list for
  // all of them instead of one per key.
  std::vector<std::string> FilterExistAssetOnServer(const std::vector<std::string>& assetKeys) const;
  bool RemoveAsset(const std::string& assetKey);
  void CancelAllQue();

  // --- release ---
  void GCResource();
  void UnloadUnuseRawTexture();
  void ForceUnloadRawTexture();
  void CheckUnusedAllQue();
  void UnloadAssetBundle();
  void ForceUnloadAll();
  void ForceUnloadUnuseAll();
  void ReleaseReservation(const std::string& assetKey);
  void ForceUnload(const std::string& assetKey, bool rightNowRelease);
  static bool IsUnuseCheckRawTexture(const Zel_ResourceManagerRawTextureQue& que);
  std::shared_ptr<Zel_ResourceManagerRawTextureQue> GetRawTextureQue(const std::string& key, engine::GameObject* dependant);
  std::shared_ptr<RawTextureCacheData> GetRawTextureByCache(const std::string& key) const;
  static bool IsUnusedQue(const Zel_ResourceManagerQue& que);

  // --- the request sequence and its parts ---
  QuePtr CreateQue(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant, int32_t requestWeight,
                   int32_t queKind);
  std::vector<QuePtr> FindQueByResObject(const Zel_ResObject* resourceObject, const QuePtr& ignoreQue) const;
  std::vector<QuePtr> GetNowQueListByAssetKey(const std::string& assetKey) const;
  bool CheckDuplicateWaitQue(const QuePtr& que) const;
  bool CheckQueKindWait(int32_t kind) { return CheckQueKindWait(GetQueKindSettings(kind)); }
  static bool CheckQueKindWait(const QueKindSetting& s) { return s.nowDownloadCount >= s.maxDownloadCount; }
  bool IsLoadAdmitted(const QuePtr& que) const;
  void LoadTaskBegin(const QuePtr&) { ++nowExeQueCount; }
  void LoadTaskEnd(const QuePtr&) { --nowExeQueCount; }
  void SetNowRequestMinWeight(int32_t weight);
  void UpdateNowRequestMinWeight();
  void UpdateLoadProcessDelegate();
  engine::Steps DownloadTask(QuePtr que, PathCallback pathCallback, DownloadProgressHandler downloadProgress);
  engine::Steps LoadTask(QuePtr que, PathCallback downloadCallback, DownloadProgressHandler downloadProgress,
                         std::function<void(engine::Object*)> resourceLoadcallback);
  engine::Steps LoadTaskFinal(QuePtr que, PathCallback downloadCallback, DownloadProgressHandler downloadProgress,
                              ObjectsCallback resourceLoadcallback, bool isArray);

  const std::vector<QuePtr>& QueList() const { return queList; }
  const std::vector<std::shared_ptr<RawTextureCacheData>>& RawTextureCacheDataList() const { return rawTextureCacheDataList; }
  const std::vector<std::shared_ptr<Zel_ResourceManagerRawTextureQue>>& RawTextureQueList() const { return rawTextureQueList; }

  bool isLoadEnable = true;

 protected:
  void OnInitialize() override;

 private:
  engine::Steps LoadRawTextureSpriteContainerTask(std::shared_ptr<Zel_ResObject> resourceObject,
                                                  engine::Ref<engine::GameObject> dependant,
                                                  std::function<void(Zel_SpriteContainerBase*)> callback, int32_t requestWeight,
                                                  int32_t queKind);
  // Waits for the download of an external key; `path` gets the local file path, or nothing.
  engine::Steps DownloadAndWait(std::string assetKey, int32_t requestWeight, int32_t queKind,
                                std::shared_ptr<std::optional<std::string>> path);
  engine::Steps DownloadsTask(std::vector<std::string> assetKeys, DownloadProgressMultipleHandler progressCallback,
                              DownloadsInitialize downloadsTargetAssetCallback, DownloadsFinished allFinishCallback,
                              int32_t requestWeight, int32_t queKind);
  bool IsExternalWithServerData(const std::string& assetKey) const;
  engine::Steps Run(engine::Steps s);
  void StartSteps(engine::Steps s);

  std::vector<std::shared_ptr<RawTextureCacheData>> rawTextureCacheDataList;
  std::vector<std::shared_ptr<Zel_ResourceManagerRawTextureQue>> rawTextureQueList;
  std::map<int32_t, QueKindSetting> queKindSettings;
  int32_t nowExeQueCount = 0;
  std::shared_ptr<Zel_ResourceManagerLogicBase> logic;
  ResourceLoadProgressHandler loadProgressCallback;
  std::vector<QuePtr> queList;
  int32_t loadAvaiableWeight = 2147483647;
  int32_t nowRequestMinWeight = 2147483647;
  int32_t maxLoadProgessCount = 0;
};

}  // namespace Zel::ResourceControl
