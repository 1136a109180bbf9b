/*
 * Routes an asset request either to a downloaded file, when logic knows the key as external and
 * has server data for it, or to the built-in resources. An external request is listed in queList
 * and runs through LoadTaskFinal: wait for its turn by weight, fetch the file, load from it,
 * answer the callbacks. Text, bytes and raw textures use that path for the download alone and read
 * the file themselves. GCResource releases what is no longer used. Initialize must supply logic
 * before Download or Downloads is called, because both throw without it.
 */
#include "client/resources/manager/zel_resource_manager.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "client/core/log/debug_log.h"
#include "client/core/util/file_utility.h"
#include "client/resources/manager/resources_folder_loader.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/time.h"

namespace Zel::ResourceControl {

using Zel::Common::DebugLog;
using Zel::Common::StringFormatUtility;

// Registers these two kinds up front, so GetQueKindSettings finds them without its fallback.
void Zel_ResourceManager::OnInitialize() {
  CreateORUpdateQueKindSetting(QUE_KIND_DEFAULT_VALUE, QUE_KIND_DEFAULT_OF_MAX_DOWNLOAD_COUNT);
  CreateORUpdateQueKindSetting(QUE_KIND_DOWNLOAD_VALUE, QUE_KIND_DOWNLOAD_OF_MAX_DOWNLOAD_COUNT);
}

void Zel_ResourceManager::Initialize(std::shared_ptr<Zel_ResourceManagerLogicBase> l) {
  logic = std::move(l);
  UpdateLoadProcessDelegate();
}

void Zel_ResourceManager::CreateORUpdateQueKindSetting(int32_t kind, int32_t maxDownloadCount) {
  auto it = queKindSettings.find(kind);
  if (it == queKindSettings.end())
    queKindSettings.emplace(kind, QueKindSetting(kind, maxDownloadCount));
  else
    it->second.maxDownloadCount = maxDownloadCount;
  // The limit is held both in the setting and in its line, so the line is set on creation and
  // update alike.
  queKindSettings.find(kind)->second.line->SetLimit(maxDownloadCount);
}

Zel_ResourceManager::QueKindSetting& Zel_ResourceManager::GetQueKindSettings(int32_t kind) {
  auto it = queKindSettings.find(kind);
  if (it != queKindSettings.end()) return it->second;
  DebugLog::LogWarning("指定されたkindによる種別設定が見つからない");
  auto def = queKindSettings.find(QUE_KIND_DEFAULT_VALUE);
  // A reference has to be returned, so a default kind with a limit of 1 is made if none is
  // registered.
  if (def == queKindSettings.end())
    def = queKindSettings.emplace(QUE_KIND_DEFAULT_VALUE, QueKindSetting(QUE_KIND_DEFAULT_VALUE, 1)).first;
  return def->second;
}

// Needs logic and both of its file managers; while this is false, LoadTaskFinal fails a request at
// once.
bool Zel_ResourceManager::IsExternalAssetLoadReady() const {
  return logic && logic->IsServerFileManagerReady() && logic->IsLocalFileManagerReady();
}

int32_t Zel_ResourceManager::QueIsLoadingCount() const {
  return static_cast<int32_t>(std::count_if(queList.begin(), queList.end(), [](auto& q) { return q->IsLoading(); }));
}
int32_t Zel_ResourceManager::QueIsPreparingCount() const {
  return static_cast<int32_t>(std::count_if(queList.begin(), queList.end(), [](auto& q) { return q->IsPreparing(); }));
}
int32_t Zel_ResourceManager::QueExecutingCount() const {
  return static_cast<int32_t>(std::count_if(queList.begin(), queList.end(), [](auto& q) { return q->IsExecuting(); }));
}
int32_t Zel_ResourceManager::QueTaskingCount() const {
  return static_cast<int32_t>(std::count_if(queList.begin(), queList.end(), [](auto& q) { return q->IsTasking(); }));
}
int32_t Zel_ResourceManager::NowDownloadCount() const {
  int32_t n = 0;
  for (auto& [k, s] : queKindSettings) n += s.nowDownloadCount;
  return n;
}
// Counts requests that have not ended and weigh at most the given value: with weights 0, 3 and 7
// pending, asking for 3 gives 2.
int32_t Zel_ResourceManager::GetQueExecutingCountByWeight(int32_t weight) const {
  return static_cast<int32_t>(
      std::count_if(queList.begin(), queList.end(), [weight](auto& q) { return !q->IsEnded() && q->loadWeight <= weight; }));
}

void Zel_ResourceManager::StartSteps(engine::Steps s) { StartCoroutine(std::move(s)); }

// Both conditions count: a key that is external but has no server data is looked for in the
// built-in resources instead.
bool Zel_ResourceManager::IsExternalWithServerData(const std::string& assetKey) const {
  return logic && logic->IsExternalResource(assetKey) && logic->GetServerAssetData(assetKey) != nullptr;
}

// --- loading --------------------------------------------------------------------------------

void Zel_ResourceManager::LoadAssetOf(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant,
                                      AssetTypeFilter filter, std::function<void(engine::Object*)> callback,
                                      int32_t requestWeight, int32_t queKind) {
  if (resourceObject && IsExternalWithServerData(resourceObject->assetKey)) {
    LoadAssetInExternal(std::move(resourceObject), dependant, filter, std::move(callback), requestWeight, queKind);
    return;
  }
  // No editor folders in this build: the built-in folder is the only other source.
  LoadAssetPostProcess(std::move(resourceObject), dependant, filter, std::move(callback), nullptr);
}

void Zel_ResourceManager::LoadAssetsOf(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant,
                                       AssetTypeFilter filter, std::function<void(std::optional<ObjectList>)> callback,
                                       int32_t requestWeight, int32_t queKind) {
  if (resourceObject && IsExternalWithServerData(resourceObject->assetKey)) {
    LoadAssetsInExternal(std::move(resourceObject), dependant, filter, std::move(callback), requestWeight, queKind);
    return;
  }
  LoadAssetsPostProcess(std::move(resourceObject), dependant, filter, std::move(callback), std::nullopt);
}

void Zel_ResourceManager::LoadAssetInExternal(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant,
                                              AssetTypeFilter filter, std::function<void(engine::Object*)> callback,
                                              int32_t requestWeight, int32_t queKind) {
  // Refs, not raw pointers, because the load spans frames and the owner or the manager can be
  // destroyed before the answer. Once the manager is gone, the callback is dropped.
  engine::Ref<engine::GameObject> dep(dependant);
  engine::Ref<Zel_ResourceManager> self(this);
  QuePtr que = CreateQue(std::move(resourceObject), dependant, requestWeight, queKind);
  que->typeFilter = filter;
  // LoadTask cuts the result list down to its first object. The path callback is an empty
  // function, since only the object is wanted here.
  StartSteps(LoadTask(
      que, [](std::optional<std::string>) {}, nullptr,
      [self, dep, callback](engine::Object* o) {
        if (auto* m = self.get()) m->LoadAssetCallback(dep, o, callback);
      }));
}

void Zel_ResourceManager::LoadAssetsInExternal(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant,
                                               AssetTypeFilter filter, ObjectsCallback callback, int32_t requestWeight,
                                               int32_t queKind) {
  engine::Ref<engine::GameObject> dep(dependant);
  engine::Ref<Zel_ResourceManager> self(this);
  QuePtr que = CreateQue(std::move(resourceObject), dependant, requestWeight, queKind);
  que->typeFilter = filter;
  // Goes straight to LoadTaskFinal with isArray set, because LoadTask would pass on just one
  // object.
  StartSteps(LoadTaskFinal(
      que, [](std::optional<std::string>) {}, nullptr,
      [self, dep, callback](std::optional<ObjectList> o) {
        if (auto* m = self.get()) m->LoadAssetsCallback(dep, std::move(o), callback);
      },
      true));
}

void Zel_ResourceManager::LoadAssetPostProcess(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant,
                                               AssetTypeFilter filter, std::function<void(engine::Object*)> callback,
                                               engine::Object* loadResult) {
  // A result that is present and alive ends the request; null or a destroyed object leads to the
  // built-in resources. LoadAssetOf passes null and so takes that second way.
  if (engine::IsAlive(loadResult)) {
    LoadAssetCallback(engine::Ref<engine::GameObject>(dependant), loadResult, callback);
    return;
  }
  LoadAssetInBuiltInResources(std::move(resourceObject), dependant, filter, std::move(callback));
}

void Zel_ResourceManager::LoadAssetsPostProcess(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant,
                                                AssetTypeFilter filter, ObjectsCallback callback,
                                                std::optional<ObjectList> loadResult) {
  // An empty list counts as a result here; nullopt is what leads to the built-in resources.
  if (loadResult) {
    LoadAssetsCallback(engine::Ref<engine::GameObject>(dependant), std::move(loadResult), callback);
    return;
  }
  LoadAssetsInBuiltInResources(std::move(resourceObject), dependant, filter, std::move(callback));
}

void Zel_ResourceManager::LoadAssetInBuiltInResources(std::shared_ptr<Zel_ResObject> resourceObject,
                                                      engine::GameObject* dependant, AssetTypeFilter filter,
                                                      std::function<void(engine::Object*)> callback) {
  engine::Ref<engine::GameObject> dep(dependant);
  engine::Ref<Zel_ResourceManager> self(this);
  // Copied now because the object can be renamed before the answer arrives, as
  // Zel_PrefabLoaderBase does with its own; the log then still names what was asked for.
  std::string key = resourceObject ? resourceObject->assetKey : std::string();
  std::string name = resourceObject ? resourceObject->assetName : std::string();
  std::string sub = resourceObject ? resourceObject->subAssetName : std::string();
  StartSteps(ResourcesFolderLoader::LoadAssetTaskInBuiltInResources(
      resourceObject, filter, [self, dep, callback, key, name, sub](engine::Object* o) {
        auto* m = self.get();
        if (!m) return;
        if (!o && m->logic)
          m->logic->OnLoadAssetLog(StringFormatUtility::Fmt(
              "[LoadAssetInBuiltInResources single] load error, AssetKey : {0}, AssetName : {1}, SubAssetName : {2}",
              {key, name, sub}));
        m->LoadAssetCallback(dep, o, callback);
      }));
}

void Zel_ResourceManager::LoadAssetsInBuiltInResources(std::shared_ptr<Zel_ResObject> resourceObject,
                                                       engine::GameObject* dependant, AssetTypeFilter filter,
                                                       ObjectsCallback callback) {
  engine::Ref<engine::GameObject> dep(dependant);
  engine::Ref<Zel_ResourceManager> self(this);
  std::string key = resourceObject ? resourceObject->assetKey : std::string();
  std::string name = resourceObject ? resourceObject->assetName : std::string();
  StartSteps(ResourcesFolderLoader::LoadAssetsTaskInBuiltInResources(
      resourceObject, filter, [self, dep, callback, key, name](std::optional<ObjectList> o) {
        auto* m = self.get();
        if (!m) return;
        // A missing list is logged as an error; an empty one passes as a result.
        if (!o && m->logic)
          m->logic->OnLoadAssetLog(StringFormatUtility::Fmt(
              "[LoadAssetsInBuiltInResources multiple] load error, AssetKey : {0}, AssetName : {1}, SubAssetName : {2}",
              {key, name, ""}));
        m->LoadAssetsCallback(dep, std::move(o), callback);
      }));
}

// Turns the callback of Download into steps that another task can yield. The flag ends the wait
// rather than the path, because a failed download also answers, with no path. Both are shared with
// the callback, which may run in a later frame.
engine::Steps Zel_ResourceManager::DownloadAndWait(std::string assetKey, int32_t requestWeight, int32_t queKind,
                                                   std::shared_ptr<std::optional<std::string>> path) {
  auto arrived = std::make_shared<bool>(false);
  Download(
      assetKey,
      [path, arrived](std::optional<std::string> p) {
        *path = std::move(p);
        *arrived = true;
      },
      nullptr, requestWeight, queKind);
  while (!*arrived) co_yield engine::NextFrame{};
}

engine::Steps Zel_ResourceManager::LoadTextAssetInExternal(std::string assetKey, int32_t requestWeight, int32_t queKind,
                                                           std::function<void(std::optional<std::string>)> done) {
  auto path = std::make_shared<std::optional<std::string>>();
  {
    engine::Steps wait = DownloadAndWait(assetKey, requestWeight, queKind, path);
    co_yield wait;
  }
  // No path means the download failed: done is answered with nothing and no read is tried.
  if (!*path || (*path)->empty()) {
    done(std::nullopt);
    co_return;
  }
  {
    engine::Steps read = Zel::Common::FileUtility::ReadTextAsync(**path, done);
    co_yield read;
  }
}

// Mirrors LoadTextAssetInExternal with raw bytes; LoadBytesAsset and LoadRawTextureAsset both
// build on it.
engine::Steps Zel_ResourceManager::LoadBytesAssetInExternal(std::string assetKey, int32_t requestWeight, int32_t queKind,
                                                            std::function<void(std::optional<std::vector<uint8_t>>)> done) {
  auto path = std::make_shared<std::optional<std::string>>();
  {
    engine::Steps wait = DownloadAndWait(assetKey, requestWeight, queKind, path);
    co_yield wait;
  }
  if (!*path || (*path)->empty()) {
    done(std::nullopt);
    co_return;
  }
  {
    engine::Steps read = Zel::Common::FileUtility::ReadBytesAsync(**path, done);
    co_yield read;
  }
}

void Zel_ResourceManager::LoadTextAsset(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant,
                                        std::function<void(std::optional<std::string>)> callback, int32_t requestWeight,
                                        int32_t queKind) {
  engine::Ref<engine::GameObject> dep(dependant);
  engine::Ref<Zel_ResourceManager> self(this);
  std::string key = resourceObject ? resourceObject->assetKey : std::string();
  if (!IsExternalWithServerData(key)) {
    // The lambda has no captures and takes what it needs as parameters: a coroutine copies its
    // parameters into its frame, while captures would die with the temporary lambda at the end of
    // this statement. The other coroutine lambdas below follow the same rule.
    StartSteps([](engine::Ref<Zel_ResourceManager> mgr, std::string k, engine::Ref<engine::GameObject> d,
                  std::function<void(std::optional<std::string>)> cb) -> engine::Steps {
      // The yield keeps the callback from running inside the LoadTextAsset call, so both sources
      // answer through steps.
      co_yield engine::NextFrame{};
      std::optional<std::string> text;
      if (auto bytes = engine::Resources::LoadBytes(k)) text = std::string(bytes->begin(), bytes->end());
      if (mgr) mgr->LoadAssetCallback(d, std::move(text), cb);
    }(self, key, dep, std::move(callback)));
    return;
  }
  StartSteps([](engine::Ref<Zel_ResourceManager> mgr, std::string k, int32_t w, int32_t q, engine::Ref<engine::GameObject> d,
                std::function<void(std::optional<std::string>)> cb) -> engine::Steps {
    auto text = std::make_shared<std::optional<std::string>>();
    {
      engine::Steps read = mgr->LoadTextAssetInExternal(k, w, q, [text](std::optional<std::string> t) { *text = std::move(t); });
      co_yield read;
    }
    // The logic's converter may replace the text; no answer from it keeps the text as read.
    if (*text && mgr && mgr->logic) {
      // The converter writes to a separate variable, so an answer of nothing cannot wipe the text
      // that was read.
      auto conv = std::make_shared<std::optional<std::string>>();
      {
        engine::Steps convert =
            mgr->logic->ConvertTextAssetData(k, **text, [conv](std::optional<std::string> c) { *conv = std::move(c); });
        co_yield convert;
      }
      if (*conv) *text = std::move(*conv);
    }
    // Also reached after a failed read, in which case nullopt is passed on.
    if (mgr) mgr->LoadAssetCallback(d, std::move(*text), cb);
  }(self, key, requestWeight, queKind, dep, std::move(callback)));
}

void Zel_ResourceManager::LoadBytesAsset(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant,
                                         std::function<void(std::optional<std::vector<uint8_t>>)> callback, int32_t requestWeight,
                                         int32_t queKind) {
  engine::Ref<engine::GameObject> dep(dependant);
  engine::Ref<Zel_ResourceManager> self(this);
  std::string key = resourceObject ? resourceObject->assetKey : std::string();
  if (!IsExternalWithServerData(key)) {
    StartSteps([](engine::Ref<Zel_ResourceManager> mgr, std::string k, engine::Ref<engine::GameObject> d,
                  std::function<void(std::optional<std::vector<uint8_t>>)> cb) -> engine::Steps {
      co_yield engine::NextFrame{};
      // A missing built-in file is passed on as nullopt, without a log.
      if (mgr) mgr->LoadAssetCallback(d, engine::Resources::LoadBytes(k), cb);
    }(self, key, dep, std::move(callback)));
    return;
  }
  StartSteps([](engine::Ref<Zel_ResourceManager> mgr, std::string k, int32_t w, int32_t q, engine::Ref<engine::GameObject> d,
                std::function<void(std::optional<std::vector<uint8_t>>)> cb) -> engine::Steps {
    auto bytes = std::make_shared<std::optional<std::vector<uint8_t>>>();
    {
      engine::Steps read =
          mgr->LoadBytesAssetInExternal(k, w, q, [bytes](std::optional<std::vector<uint8_t>> b) { *bytes = std::move(b); });
      co_yield read;
    }
    // The logic's converter may replace the bytes; no answer from it keeps the bytes as read.
    if (*bytes && mgr && mgr->logic) {
      auto conv = std::make_shared<std::optional<std::vector<uint8_t>>>();
      {
        engine::Steps convert = mgr->logic->ConvertBytesAssetData(
            k, **bytes, [conv](std::optional<std::vector<uint8_t>> c) { *conv = std::move(c); });
        co_yield convert;
      }
      if (*conv) *bytes = std::move(*conv);
    }
    if (mgr) mgr->LoadAssetCallback(d, std::move(*bytes), cb);
  }(self, key, requestWeight, queKind, dep, std::move(callback)));
}

void Zel_ResourceManager::LoadRawTextureAsset(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant,
                                              std::function<void(Texture2D*)> callback, int32_t requestWeight, int32_t queKind) {
  engine::Ref<engine::GameObject> dep(dependant);
  engine::Ref<Zel_ResourceManager> self(this);
  auto answer = [self, dep, callback](Texture2D* t) {
    if (auto* m = self.get()) m->LoadAssetCallback(dep, t, callback);
  };
  std::string key = resourceObject ? resourceObject->assetKey : std::string();
  bool external = IsExternalWithServerData(key);
  StartSteps([](engine::Ref<Zel_ResourceManager> mgr, std::string k, int32_t w, int32_t q, bool ext,
                decltype(answer) a) -> engine::Steps {
    auto bytes = std::make_shared<std::optional<std::vector<uint8_t>>>();
    if (ext) {
      {
        engine::Steps step_ =
            mgr->LoadBytesAssetInExternal(k, w, q, [bytes](std::optional<std::vector<uint8_t>> b) { *bytes = std::move(b); });
        co_yield step_;
      }
    } else {
      co_yield engine::NextFrame{};
      *bytes = engine::Resources::LoadBytes(k);
      // A missing built-in file answers null quietly; an empty file or a failed download goes
      // through the logged error below.
      if (!*bytes) {
        a(nullptr);
        co_return;
      }
    }
    if (!*bytes || (*bytes)->empty()) {
      DebugLog::LogError(
          StringFormatUtility::Fmt("[LoadRawTextureAssetAfter] must need valid assetKey. specified key: {0}", {k}));
      a(nullptr);
      co_return;
    }
    auto tex = std::make_shared<Texture2D*>(nullptr);
    // With logic set, its converter makes the texture from the bytes; without it they are decoded
    // directly. The result starts as null, so a converter that gives no answer ends as a failed
    // load.
    if (mgr && mgr->logic) {
      {
        engine::Steps step_ = mgr->logic->ConvertTextureAssetData(k, **bytes, [tex](Texture2D* t) { *tex = t; });
        co_yield step_;
      }
    } else {
      *tex = AssetStore::Adopt(Texture2D::Decode(**bytes, k));
    }
    // A destroyed texture is answered as null, so the receiver can simply test the pointer.
    a(engine::IsAlive(*tex) ? *tex : nullptr);
  }(self, key, requestWeight, queKind, external, answer));
}

void Zel_ResourceManager::LoadRawTextureSpriteContainer(std::shared_ptr<Zel_ResObject> resourceObject,
                                                        engine::GameObject* dependant,
                                                        std::function<void(Zel_SpriteContainerBase*)> callback,
                                                        int32_t requestWeight, int32_t queKind) {
  StartSteps(LoadRawTextureSpriteContainerTask(std::move(resourceObject), engine::Ref<engine::GameObject>(dependant),
                                               std::move(callback), requestWeight, queKind));
}

// Builds a sprite container around a raw texture, with one container per key and dependant. The
// texture is shared through rawTextureCacheDataList and its uses are counted per entry: two owners
// of one key get two containers, one texture and two uses.
engine::Steps Zel_ResourceManager::LoadRawTextureSpriteContainerTask(std::shared_ptr<Zel_ResObject> resourceObject,
                                                                     engine::Ref<engine::GameObject> dependant,
                                                                     std::function<void(Zel_SpriteContainerBase*)> callback,
                                                                     int32_t requestWeight, int32_t queKind) {
  engine::Ref<Zel_ResourceManager> self(this);
  auto answer = [self, dependant, callback](Zel_SpriteContainerBase* c) {
    if (auto* m = self.get()) m->LoadAssetCallback(dependant, c, callback);
  };
  if (!resourceObject || resourceObject->assetKey.empty()) {
    DebugLog::LogError("[LoadRawTextureSpriteContainerTask] resourceObject is null, or Assetkey is empty, Invalid!");
    UnloadUnuseRawTexture();
    answer(nullptr);
    co_return;
  }
  std::string key = resourceObject->assetKey;
  // Requests with the same key and living dependant share this entry and go one at a time.
  // isTasking makes the second one wait, and it also keeps UnloadUnuseRawTexture from removing the
  // entry while its texture loads.
  auto que = GetRawTextureQue(key, dependant.get());
  while (que->isTasking) co_yield engine::NextFrame{};
  que->isTasking = true;
  std::shared_ptr<RawTextureCacheData> entry;
  // This entry already holds the texture, so no further use is counted; just the container is made
  // anew below.
  if (que->textureCacheData && que->textureCacheData->assetKey == key) {
    entry = que->textureCacheData;
  } else if (auto found = GetRawTextureByCache(key)) {
    // The texture is cached through another entry. This one takes a use of its own and first gives
    // back whatever it held before.
    if (que->textureCacheData) que->textureCacheData->Unuse();
    found->Use();
    que->textureCacheData = found;
    entry = found;
  } else {
    struct Got {
      bool arrived = false;
      engine::Ref<Texture2D> tex;
    };
    auto got = std::make_shared<Got>();
    // The owner may go away meanwhile: the texture is still wanted for the cache, so the load
    // is made with the manager as its dependant.
    LoadRawTextureAsset(
        std::make_shared<Zel_ResObject>(key, resourceObject->assetName), gameObject(),
        [got](Texture2D* t) {
          got->tex = t;
          got->arrived = true;
        },
        requestWeight, queKind);
    while (!got->arrived) co_yield engine::NextFrame{};
    if (!got->tex) {
      // Cleared before the cleanup, so the entry can go in the same call if its dependant is gone.
      que->isTasking = false;
      UnloadUnuseRawTexture();
      answer(nullptr);
      co_return;
    }
    // Looked up again, because a request of another dependant may have cached the same key during
    // the wait.
    entry = GetRawTextureByCache(key);
    if (!entry) {
      entry = std::make_shared<RawTextureCacheData>();
      entry->assetKey = key;
      entry->texture = got->tex;
      rawTextureCacheDataList.push_back(entry);
    } else if (entry->texture != got->tex) {
      AssetStore::Destroy(got->tex.get());  // another request cached this key first
    }
    if (que->textureCacheData) que->textureCacheData->Unuse();
    // The use is counted in the same step that lists the entry, with no yield between, so a
    // cleanup cannot meet the new texture before it is counted.
    entry->Use();
    que->textureCacheData = entry;
  }
  // The entry's earlier container is replaced, so a pointer kept from an earlier answer must not
  // be used after this.
  AssetStore::Destroy(que->container.get());
  auto* container = AssetStore::Create<Zel_SpriteContainer>(key);
  container->mainTexture = entry->texture;
  que->container = container;
  // Stored in the caller's own request object too, so the container can be read there as well as
  // from the callback.
  resourceObject->SetResource(container);
  // isTasking stays set during this cleanup and the callback, so UnloadUnuseRawTexture leaves the
  // entry being delivered alone, even if the callback triggers it.
  UnloadUnuseRawTexture();
  answer(container);
  que->isTasking = false;
}

// --- downloads and asset data ---------------------------------------------------------------

void Zel_ResourceManager::Download(const std::string& assetKey, PathCallback downloadCallback,
                                   DownloadProgressHandler downloadProgress, int32_t requestWeight, int32_t queKind) {
  // Missing logic throws, while a key that is not external is an ordinary failure, logged and
  // answered with nullopt inside this call.
  if (!logic) throw std::logic_error("logic is null, Invalid.");
  if (!logic->IsExternalResource(assetKey)) {
    DebugLog::LogError("download failed, is not External Asset. assetKey : " + assetKey);
    if (downloadCallback) downloadCallback(std::nullopt);
    return;
  }
  auto res = std::make_shared<Zel_ResObject>(assetKey, "");
  // The manager's own game object serves as the dependant, as no scene object owns a plain
  // download. RemoveAsset relies on this and does not take such a request as a use of the asset.
  QuePtr que = CreateQue(res, gameObject(), requestWeight, queKind);
  // Must be set before the steps start: CreateQue leaves it false, and LoadTaskFinal reads it to
  // skip the asset load.
  que->isDownloadOnly = true;
  StartSteps(LoadTask(que, std::move(downloadCallback), std::move(downloadProgress), [](engine::Object*) {}));
}

void Zel_ResourceManager::Downloads(std::vector<std::string> assetKeys, DownloadProgressMultipleHandler progressCallback,
                                    DownloadsInitialize downloadsTargetAssetCallback, DownloadsFinished allFinishCallback,
                                    int32_t requestWeight, int32_t queKind) {
  if (!logic) throw std::logic_error("logic is null, Invalid.");
  StartSteps(DownloadsTask(std::move(assetKeys), std::move(progressCallback), std::move(downloadsTargetAssetCallback),
                           std::move(allFinishCallback), requestWeight, queKind));
}

// Works in three stages: pick the keys whose local file is missing or outdated, start their
// downloads together, then wait until the last has ended. With no targets the wait is over at once
// and the finish callback receives 0 failures.
engine::Steps Zel_ResourceManager::DownloadsTask(std::vector<std::string> assetKeys,
                                                 DownloadProgressMultipleHandler progressCallback,
                                                 DownloadsInitialize downloadsTargetAssetCallback,
                                                 DownloadsFinished allFinishCallback, int32_t requestWeight, int32_t queKind) {
  engine::Ref<Zel_ResourceManager> self(this);
  std::vector<ServerAssetPtr> targets;
  for (size_t i = 0; i < assetKeys.size(); ++i) {
    const std::string& key = assetKeys[i];
    if (logic && logic->IsExternalResource(key)) {
      ServerAssetPtr server;
      // Capturing server by reference works because IsExistsAsset calls the lambda before it
      // returns. A key without server data leaves server null and is passed over.
      bool present = IsExistsAsset(key, true, [&server](const ServerAssetPtr& s, const LocalAssetPtr&) { server = s; });
      // A key listed twice is fetched once, since targets are compared by their server key.
      if (!present && server && std::none_of(targets.begin(), targets.end(), [&](auto& t) { return t->key == server->key; }))
        targets.push_back(server);
    }
    // Gives up the frame after indexes 50, 100 and so on, which spreads a long check over several
    // frames: 120 keys make two pauses.
    if (i > 0 && i % 50 == 0) co_yield engine::NextFrame{};
  }
  if (downloadsTargetAssetCallback) downloadsTargetAssetCallback(targets);
  struct Progress {
    std::vector<ServerAssetPtr> downloaded;
    int32_t finished = 0;
    int32_t failed = 0;
  };
  auto state = std::make_shared<Progress>();
  int32_t total = static_cast<int32_t>(targets.size());
  // An opening report of zero out of total, left out when nothing has to be downloaded.
  if (progressCallback && !targets.empty()) progressCallback(0, 0, 0, total, nullptr, state->downloaded, "");
  for (auto& target : targets) {
    // One per target. The progress handler notes the latest size here, and the closing report
    // passes it as both current and max, so that the target reads as complete. It stays 0 if no
    // progress was reported.
    auto maxBytes = std::make_shared<int64_t>(0);
    Download(
        target->key,
        [state, target, maxBytes, progressCallback, total](std::optional<std::string> path) {
          // Raised for success and failure alike, because the wait ends when this reaches total.
          // With three targets and one failure it ends at 3, with two entries in downloaded and
          // failed at 1.
          ++state->finished;
          if (!path || path->empty()) {
            // Counted as ended so the wait below ends, and reported so the caller can tell.
            ++state->failed;
            DebugLog::LogError(StringFormatUtility::Fmt("[DownloadTask] failed to download. <AssetKey: {0}", {target->key}));
          } else if (std::any_of(state->downloaded.begin(), state->downloaded.end(), [&](auto& d) { return d == target; })) {
            DebugLog::LogError(
                StringFormatUtility::Fmt("[DownloadTask] elseに入るなんてありえない. <AssetKey: {0}", {target->key}));
          } else {
            state->downloaded.push_back(target);
          }
          if (progressCallback)
            progressCallback(*maxBytes, *maxBytes, static_cast<int32_t>(state->downloaded.size()), total, target,
                             state->downloaded, path.value_or(""));
        },
        [state, target, maxBytes, progressCallback, total](int64_t current, int64_t max) {
          *maxBytes = max;
          if (progressCallback)
            progressCallback(current, max, static_cast<int32_t>(state->downloaded.size()), total, target, state->downloaded, "");
        },
        requestWeight, queKind);
  }
  while (state->finished < total) co_yield engine::NextFrame{};
  if (allFinishCallback) allFinishCallback(state->failed);
}

// A given cb is called once on each path, before the return: with nulls when logic or the server
// data is missing, otherwise with the server record and whatever local record logic has. Callers
// may therefore capture locals by reference.
bool Zel_ResourceManager::IsExistsAsset(const std::string& assetKey, bool isHashMatch, AssetDataCallback cb) {
  if (!logic) {
    DebugLog::LogError(StringFormatUtility::Fmt("[IsExistsAsset] logic is null. <assetKey: {0}", {assetKey}));
    if (cb) cb(nullptr, nullptr);
    return false;
  }
  ServerAssetPtr server = logic->GetServerAssetData(assetKey);
  if (!server) {
    DebugLog::LogError(
        StringFormatUtility::Fmt("[EsExistsAsset] There are no matched asset data on server. <assetKey: {0}", {assetKey}));
    if (cb) cb(nullptr, nullptr);
    return false;
  }
  LocalAssetPtr local = logic->GetLocalAssetData(assetKey);
  if (cb) cb(server, local);
  return Zel_ResourceManagerQue::IsMatchAssetData(server, local, isHashMatch);
}

bool Zel_ResourceManager::IsExistAssetOnServer(const std::string& assetKey) const {
  return logic && logic->GetServerAssetData(assetKey) != nullptr;
}

std::vector<std::string> Zel_ResourceManager::FilterExistAssetOnServer(const std::vector<std::string>& assetKeys) const {
  std::vector<std::string> out;
  if (!logic) return out;
  // The whole list is fetched in one call ahead of the single lookups. The result keeps the order
  // and repeats of the input.
  logic->FetchServerAssetData(assetKeys);
  for (const auto& k : assetKeys)
    if (logic->GetServerAssetData(k)) out.push_back(k);
  return out;
}

// Also returns true when no matching local asset was found, since there is nothing to remove.
// False means that it was refused, or that logic, the path or the record removal failed.
bool Zel_ResourceManager::RemoveAsset(const std::string& assetKey) {
  if (!logic) return false;
  if (!IsExistsAsset(assetKey, false)) return true;
  std::optional<std::string> path = logic->GetLocalFilePath(assetKey);
  if (!path || path->empty()) {
    DebugLog::LogError(StringFormatUtility::Fmt(
        "[RemoveAssetTask] Failed to remove asset. cuz local file path is empty. and <assetKey: {0}", {assetKey}));
    return false;
  }
  // A request of a living owner blocks the removal; the manager's own download requests are left
  // out of this check.
  for (auto& q : queList)
    if (q->AssetKey() == assetKey && q->dependantGameObject && q->dependantGameObject.get() != gameObject()) {
      DebugLog::LogError(
          StringFormatUtility::Fmt("[RemoveAssetTask] The using resource was tried to delete. <assetKey: {0}", {assetKey}));
      return false;
    }
  // The bundle is unloaded before its file is deleted. The list holds unused loaders only, so one
  // that still has uses is not closed here.
  auto* bundles = Zel_AssetBundleManager::Instance();
  LoaderList same;
  for (auto& l : bundles->GetUnusedAssetList(false))
    if (l->Path() == *path) same.push_back(l);
  bundles->UnloadUnusedAssetForTarget(&same);
  // The record goes first: if logic refuses to drop it, the file is left alone.
  if (!logic->RemoveLocalAssetData(assetKey)) return false;
  logic->RemoveLocalFile(*path);
  return true;
}

void Zel_ResourceManager::CancelAllQue() {
  for (size_t i = queList.size(); i-- > 0;) queList[i]->Cancel();
}

// --- release --------------------------------------------------------------------------------

void Zel_ResourceManager::GCResource() {
  // The order matters: CheckUnusedAllQue gives back bundle uses, and UnloadAssetBundle considers
  // just the bundles whose use count is below 1. Swapped, a bundle freed in this pass would stay
  // open until the next one.
  UnloadUnuseRawTexture();
  CheckUnusedAllQue();
  UnloadAssetBundle();
}

// An entry at work is kept even when its owner is gone, because the running task still fills it.
bool Zel_ResourceManager::IsUnuseCheckRawTexture(const Zel_ResourceManagerRawTextureQue& que) {
  return !que.dependantSceneObject && !que.isTasking;
}

void Zel_ResourceManager::UnloadUnuseRawTexture() {
  // Works in two passes: removing entries lowers use counts, then cached textures at zero are
  // destroyed. A texture shared by two entries drops from 2 to 1 when the first owner dies and
  // stays until the second does. Both loops run backwards so that erasing does not skip an
  // element.
  for (size_t i = rawTextureQueList.size(); i-- > 0;) {
    auto& q = rawTextureQueList[i];
    if (!IsUnuseCheckRawTexture(*q)) continue;
    if (q->textureCacheData) q->textureCacheData->Unuse();
    AssetStore::Destroy(q->container.get());
    rawTextureQueList.erase(rawTextureQueList.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (size_t i = rawTextureCacheDataList.size(); i-- > 0;) {
    auto& e = rawTextureCacheDataList[i];
    if (e->UseCount() == 0) {
      AssetStore::Destroy(e->texture.get());
      e->texture = nullptr;
      rawTextureCacheDataList.erase(rawTextureCacheDataList.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (e->UseCount() < 0) {
      DebugLog::LogError("[UnloadUnuseRawTexture] zero or less use count looks something wrong.");
    }
  }
}

// Ignores owners, running tasks and use counts: the containers and textures are destroyed whatever
// still points at them.
void Zel_ResourceManager::ForceUnloadRawTexture() {
  for (auto& q : rawTextureQueList) AssetStore::Destroy(q->container.get());
  rawTextureQueList.clear();
  for (auto& e : rawTextureCacheDataList) AssetStore::Destroy(e->texture.get());
  rawTextureCacheDataList.clear();
}

// An ended request stays listed while its owner lives, which keeps its bundle use counted.
// Cancelled and download-only requests do not wait for the owner.
bool Zel_ResourceManager::IsUnusedQue(const Zel_ResourceManagerQue& que) {
  return que.IsEnded() && (!que.dependantGameObject || que.IsCanceled() || que.isDownloadOnly);
}

void Zel_ResourceManager::CheckUnusedAllQue() {
  auto* bundles = Zel_AssetBundleManager::Instance();
  for (size_t i = queList.size(); i-- > 0;) {
    QuePtr q = queList[i];
    if (!IsUnusedQue(*q)) continue;
    // The top release order marks the bundle for UnloadAssetBundle, which unloads such bundles
    // without asking logic.
    if (q->forceUnloadFlag && q->DownloadedFilePath()) bundles->SetReleaseOrder(*q->DownloadedFilePath(), INT32_MAX);
    // Gives the request's use back to its bundle; a request that loaded no bundle has none to
    // return.
    if (q->IsAssetBundleLoaded() && q->DownloadedFilePath())
      bundles->Unuse(*q->DownloadedFilePath(), q->resourceObject->assetName, q->resourceObject->subAssetName);
    // Dropping the callbacks frees what they captured, even if something else still holds the
    // request.
    q->downloadCallback = nullptr;
    q->resourceLoadCallback = nullptr;
    queList.erase(queList.begin() + static_cast<std::ptrdiff_t>(i));
    UpdateLoadProcessDelegate();
  }
}

void Zel_ResourceManager::UnloadAssetBundle() {
  auto* bundles = Zel_AssetBundleManager::Instance();
  // Splits the unused bundles in two: those marked with INT32_MAX are unloaded outright, and the
  // rest are offered to logic, which names the ones to close. Without logic the rest stay open.
  LoaderList candidates = bundles->GetUnusedAssetList(true);
  LoaderList first;
  for (size_t i = candidates.size(); i-- > 0;)
    if (candidates[i]->ReleaseOrder() == INT32_MAX) {
      first.push_back(candidates[i]);
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    }
  bundles->UnloadUnusedAssetForTarget(&first);
  if (!logic) return;
  LoaderList targets = logic->GetAssetBundleUnloadTargetList(candidates);
  if (!targets.empty()) bundles->UnloadUnusedAssetForTarget(&targets);
}

void Zel_ResourceManager::ForceUnloadAll() {
  ForceUnloadRawTexture();
  Zel_AssetBundleManager::Instance()->ForceUnloadAll();
  queList.clear();
  // No request is left at this point, so with a peak of 5 this reports 5 of 5 and then sets the
  // peak back to 0.
  UpdateLoadProcessDelegate();
}

void Zel_ResourceManager::ForceUnloadUnuseAll() {
  UnloadUnuseRawTexture();
  CheckUnusedAllQue();
  UnloadAssetBundle();
  UnloadUnuseRawTexture();
  // Goes further than GCResource: this closes the unused bundles that logic chose to keep.
  Zel_AssetBundleManager::Instance()->UnloadUnusedAsset();
}

// Only sets a flag, which takes effect when CheckUnusedAllQue removes the request.
void Zel_ResourceManager::ReleaseReservation(const std::string& assetKey) {
  for (auto& q : queList)
    if (q->AssetKey() == assetKey) q->forceUnloadFlag = true;
}

void Zel_ResourceManager::ForceUnload(const std::string& assetKey, bool rightNowRelease) {
  for (auto& q : queList)
    if (q->AssetKey() == assetKey) {
      q->forceUnloadFlag = true;
      // Without a dependant the request counts as unused once it has ended, even though its owner
      // may be alive. One that is still running is left for a later pass.
      q->dependantGameObject = nullptr;
    }
  if (rightNowRelease) GCResource();
}

// Gives one entry per key and living dependant. A null dependant matches nothing and gets a new
// entry, which a cleanup can remove as soon as its task is over.
std::shared_ptr<Zel_ResourceManager::Zel_ResourceManagerRawTextureQue> Zel_ResourceManager::GetRawTextureQue(
    const std::string& key, engine::GameObject* dependant) {
  for (auto& q : rawTextureQueList)
    if (q->assetKey == key && q->dependantSceneObject.get() == dependant && q->dependantSceneObject) return q;
  auto q = std::make_shared<Zel_ResourceManagerRawTextureQue>();
  q->assetKey = key;
  q->dependantSceneObject = dependant;
  rawTextureQueList.push_back(q);
  return q;
}

std::shared_ptr<Zel_ResourceManager::RawTextureCacheData> Zel_ResourceManager::GetRawTextureByCache(
    const std::string& key) const {
  for (auto& e : rawTextureCacheDataList)
    if (e->assetKey == key) return e;
  return nullptr;
}

// --- the request sequence -------------------------------------------------------------------

QuePtr Zel_ResourceManager::CreateQue(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant,
                                      int32_t requestWeight, int32_t queKind) {
  auto q = std::make_shared<Zel_ResourceManagerQue>(this, std::move(resourceObject), dependant, requestWeight, queKind);
  q->isDownloadOnly = false;
  queList.push_back(q);
  return q;
}

// Matches by identity, not by name: requests made from the same object are found, while separate
// objects with equal keys are not.
std::vector<QuePtr> Zel_ResourceManager::FindQueByResObject(const Zel_ResObject* resourceObject, const QuePtr& ignoreQue) const {
  std::vector<QuePtr> out;
  for (auto& q : queList)
    if (q != ignoreQue && q->originalResourceObject.get() == resourceObject) out.push_back(q);
  return out;
}

std::vector<QuePtr> Zel_ResourceManager::GetNowQueListByAssetKey(const std::string& assetKey) const {
  std::vector<QuePtr> out;
  for (auto& q : queList)
    if (q->AssetKey() == assetKey) out.push_back(q);
  return out;
}

// True while another request for the same key is at work. Holding the later one back means one
// download per key at a time, and lets it find the earlier result in the cache.
bool Zel_ResourceManager::CheckDuplicateWaitQue(const QuePtr& que) const {
  for (auto& q : queList)
    if (q != que && q->IsTasking() && q->AssetKey() == que->AssetKey()) return true;
  return false;
}

// Lower weights go first. With weights 0 and 5 pending, nowRequestMinWeight is 0 and the 5 is
// held; when the 0 has ended, UpdateNowRequestMinWeight raises the value to 5 and the other
// passes. loadAvaiableWeight is a separate ceiling, and isLoadEnable holds back new loads
// altogether.
bool Zel_ResourceManager::IsLoadAdmitted(const QuePtr& que) const {
  return isLoadEnable && !que->IsTasking() && loadAvaiableWeight >= que->loadWeight && nowRequestMinWeight >= que->loadWeight &&
         !CheckDuplicateWaitQue(que);
}

// Can lower the value but not raise it; raising takes the full scan in UpdateNowRequestMinWeight.
void Zel_ResourceManager::SetNowRequestMinWeight(int32_t weight) {
  if (weight <= nowRequestMinWeight) nowRequestMinWeight = weight;
}

void Zel_ResourceManager::UpdateNowRequestMinWeight() {
  // Starts at the highest value, so with nothing pending no weight is held back.
  nowRequestMinWeight = INT32_MAX;
  for (auto& q : queList) {
    if (q->IsEnded()) continue;
    nowRequestMinWeight = std::min(nowRequestMinWeight, q->loadWeight);
    // No weight can be lower than this, so the scan can stop.
    if (nowRequestMinWeight == INT32_MIN) break;
  }
}

void Zel_ResourceManager::UpdateLoadProcessDelegate() {
  int32_t count = QueExecutingCount();
  // The peak of the count serves as the total of a batch. With a peak of 4 and 1 still running it
  // reports 3 of 4; at 0 it reports 4 of 4, and the peak then starts over for the next batch.
  if (maxLoadProgessCount < count) maxLoadProgessCount = count;
  if (loadProgressCallback) loadProgressCallback(std::max(maxLoadProgessCount - count, 0), maxLoadProgessCount);
  if (count < 1) maxLoadProgessCount = 0;
}

engine::Steps Zel_ResourceManager::DownloadTask(QuePtr que, PathCallback pathCallback, DownloadProgressHandler downloadProgress) {
  {
    engine::Steps step_ = que->PrepareFile(que->AssetKey(), std::move(pathCallback), std::move(downloadProgress));
    co_yield step_;
  }
}

// Fits LoadTaskFinal to callers that want one object: the first of the list is passed on, and a
// missing or empty list becomes null.
engine::Steps Zel_ResourceManager::LoadTask(QuePtr que, PathCallback downloadCallback, DownloadProgressHandler downloadProgress,
                                            std::function<void(engine::Object*)> resourceLoadcallback) {
  {
    engine::Steps step_ = LoadTaskFinal(
        que,
        [downloadCallback](std::optional<std::string> p) {
          if (downloadCallback) downloadCallback(std::move(p));
        },
        std::move(downloadProgress),
        [resourceLoadcallback](std::optional<ObjectList> objs) {
          engine::Object* first = objs && !objs->empty() ? (*objs)[0].get() : nullptr;
          if (resourceLoadcallback) resourceLoadcallback(first);
        },
        false);
    co_yield step_;
  }
}

// Takes one request from start to answer. Once executeCount has been raised, each way out lowers
// it, reports progress, answers the callbacks and refreshes the minimum weight. A new way out has
// to do the same, or progress stays short of its total and heavier requests remain held.
engine::Steps Zel_ResourceManager::LoadTaskFinal(QuePtr que, PathCallback downloadCallback,
                                                 DownloadProgressHandler downloadProgress, ObjectsCallback resourceLoadcallback,
                                                 bool isArray) {
  engine::Ref<Zel_ResourceManager> self(this);
  que->StartUpTask(downloadCallback, resourceLoadcallback);
  if (!IsExternalAssetLoadReady()) {
    DebugLog::LogError("[LoadTaskFinal] External resource has not prepared.");
    if (downloadCallback) downloadCallback(std::nullopt);
    if (!que->isDownloadOnly && resourceLoadcallback) resourceLoadcallback(std::nullopt);
    co_return;
  }
  // Takes effect at once, so heavier requests still waiting in the loop below hold back from here
  // on.
  SetNowRequestMinWeight(que->loadWeight);
  logic->LoadTaskFirst(que);
  if (!logic->GetServerAssetData(que->AssetKey())) {
    que->ForceCallbackFailed();
    co_return;
  }
  que->lastRequestTime = engine::Time::time();
  ++que->executeCount;
  UpdateLoadProcessDelegate();
  // A new request for the same resource object replaces the older ones, which are cancelled and
  // answered as failed. Download-only requests neither replace others nor get replaced.
  if (!que->isDownloadOnly)
    for (auto& other : FindQueByResObject(que->originalResourceObject.get(), que))
      if (!other->isDownloadOnly) {
        other->Cancel();
        other->ForceCallbackFailed();
      }
  // Recomputed because a cancelled request may have been the one with the lowest weight.
  UpdateNowRequestMinWeight();

  // Ends the request without LoadTaskEnd, because LoadTaskBegin has not run at either place that
  // calls this.
  auto finishFromCache = [&](std::optional<ObjectList> result) {
    que->CallDownloadCallback(que->DownloadedFilePath());
    --que->executeCount;
    UpdateLoadProcessDelegate();
    que->CallResourceLoadcallback(std::move(result));
    UpdateNowRequestMinWeight();
  };

  while (que->IsTasking()) co_yield engine::NextFrame{};
  // Checked ahead of the weight gate, since an asset already in memory needs no turn.
  if (!que->isDownloadOnly)
    if (auto hit = que->LoadAssetFromCache(isArray)) {
      finishFromCache(std::move(hit));
      co_return;
    }
  while (true) {
    // Cancelling is noticed here, while the request waits; past this loop the function does not
    // look at it again.
    if (que->IsCanceling()) {
      que->SetIsCanceling(false);
      --que->executeCount;
      UpdateLoadProcessDelegate();
      que->ForceCallbackFailed();
      UpdateNowRequestMinWeight();
      co_return;
    }
    // Asked again in each round, because another request may have loaded the asset during the
    // wait.
    if (!que->isDownloadOnly)
      if (auto hit = que->LoadAssetFromCache(isArray)) {
        finishFromCache(std::move(hit));
        co_return;
      }
    // No yield lies between this check and LoadTaskBegin, so its conditions still hold when the
    // load begins.
    if (IsLoadAdmitted(que)) break;
    co_yield engine::NextFrame{};
  }
  LoadTaskBegin(que);
  auto path = std::make_shared<std::optional<std::string>>();
  {
    engine::Steps step_ = DownloadTask(
        que, [path](std::optional<std::string> p) { *path = std::move(p); }, downloadProgress);
    co_yield step_;
  }
  // The path is answered before the asset is loaded, so the receiver learns of the file even if
  // loading from it then fails.
  que->CallDownloadCallback(*path);
  if (!*path || (*path)->empty()) {
    que->CallResourceLoadcallback(std::nullopt);
    --que->executeCount;
    UpdateLoadProcessDelegate();
    UpdateNowRequestMinWeight();
    // The failed download must also reach LoadTaskEnd, because LoadTaskBegin has run by now.
    LoadTaskEnd(que);
    co_return;
  }
  // A download-only request is complete with its file, so neither the load nor the resource
  // callback follows.
  if (!que->isDownloadOnly) {
    auto result = std::make_shared<std::optional<ObjectList>>();
    {
      engine::Steps step_ = que->LoadAsset([result](std::optional<ObjectList> r) { *result = std::move(r); }, isArray);
      co_yield step_;
    }
    que->CallResourceLoadcallback(std::move(*result));
  }
  --que->executeCount;
  UpdateLoadProcessDelegate();
  // A load that got its file ends with a release pass, so ended requests of dead owners, and the
  // bundles they held, are cleared as new assets arrive.
  GCResource();
  UpdateNowRequestMinWeight();
  LoadTaskEnd(que);
}

void Zel_ResourceManager::LoadPrefabAsset(std::shared_ptr<Zel_ResObject> resourceObject, engine::GameObject* dependant,
                                          std::function<void(engine::GameObject*)> callback, int32_t requestWeight,
                                          int32_t queKind) {
  LoadAsset<engine::GameObject>(std::move(resourceObject), dependant, std::move(callback), requestWeight, queKind);
}

}  // namespace Zel::ResourceControl
