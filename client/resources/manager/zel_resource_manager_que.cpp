/*
 * Carries one asset request from its key to a loaded object. PrepareFile makes sure a current
 * local file exists, fetching and validating it where needed, and LoadAsset then has the bundle
 * manager open that file and fills the resource objects. LoadAssetFromCache is the short way for
 * assets the bundle side already holds. The two sequences advance a frame at a time and share the
 * entry's state flags, through which a cancel reaches them between steps. The callbacks stored by
 * StartUpTask are each called at most once.
 */
#include "client/resources/manager/zel_resource_manager_que.h"

#include "client/resources/manager/download_place.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace Zel::ResourceControl {

// A null request still gets an empty resource object of its own, so later code reads
// resourceObject without a check. originalResourceObject may be null and is tested before each
// use.
Zel_ResourceManagerQue::Zel_ResourceManagerQue(Zel_ResourceManager* m, std::shared_ptr<Zel_ResObject> obj,
                                               engine::GameObject* dependant, int32_t requestWeight, int32_t k)
    : manager(m), originalResourceObject(obj) {
  resourceObject = obj ? obj->Clone() : std::make_shared<Zel_ResObject>();
  if (obj && !obj->IsSubAssetRequire()) obj->subAssetName.clear();
  kind = k;
  lastRequestTime = engine::Time::deltaTime();
  dependantGameObject = dependant;
  loadWeight = requestWeight;
}

Zel_ResourceManagerQue::~Zel_ResourceManagerQue() = default;

// Null when the manager is gone or has no logic yet; callers must handle both.
Zel_ResourceManagerLogicBase* Zel_ResourceManagerQue::Logic() const {
  auto* m = manager.get();
  return m ? m->Logic() : nullptr;
}

// The load callback is wrapped so that an empty one can be called without harm. The flags that
// mark a callback as called are not reset here, so callbacks stored after an answer stay unheard
// while those flags are set.
void Zel_ResourceManagerQue::StartUpTask(PathCallback dl, ObjectsCallback load) {
  downloadCallback = std::move(dl);
  resourceLoadCallback = [load](std::optional<ObjectList> objs) {
    if (load) load(std::move(objs));
  };
}

// The flag is set before the call, so a callback that leads back here does not run twice. Moving
// the callback into a local keeps it alive while it runs, even if the member is assigned anew
// meanwhile.
void Zel_ResourceManagerQue::CallDownloadCallback(std::optional<std::string> path) {
  if (isCallDownloadCallback) return;
  isCallDownloadCallback = true;
  if (auto cb = std::move(downloadCallback)) cb(std::move(path));
}

void Zel_ResourceManagerQue::CallResourceLoadcallback(std::optional<ObjectList> objects) {
  if (isCallResourceLoadCallback) return;
  isCallResourceLoadCallback = true;
  if (auto cb = std::move(resourceLoadCallback)) cb(std::move(objects));
}

// Answers with nothing whichever callbacks have not been called yet; a result already delivered
// stands.
void Zel_ResourceManagerQue::ForceCallbackFailed() {
  CallDownloadCallback(std::nullopt);
  CallResourceLoadcallback(std::nullopt);
}

// An entry that is not executing is canceled at once. For a running one only the wish is noted,
// and the sequence ends at its next check, where it can reset its flags and answer its caller.
void Zel_ResourceManagerQue::Cancel() {
  if (executeCount < 1) {
    isCanceled = true;
  } else {
    cachedIsCanceling = true;
    isCanceled = false;
  }
}

// With the same key but different hashes, the answer is true only when isHashMatch is false.
// PrepareFile passes true, so an outdated local file is fetched again.
bool Zel_ResourceManagerQue::IsMatchAssetData(const ServerAssetPtr& server, const LocalAssetPtr& local, bool isHashMatch) {
  if (!server || !local) return false;
  if (server->key != local->key) return false;
  return !isHashMatch || server->hash == local->hash;
}

engine::Steps Zel_ResourceManagerQue::PrepareFile(std::string assetKey, PathCallback endAction,
                                                  DownloadProgressHandler downloadProgress) {
  // Holding itself keeps the entry alive across the yields, even if its owner drops it from the
  // queue meanwhile.
  auto self = shared_from_this();
  auto end = [&](std::optional<std::string> p) {
    if (endAction) endAction(std::move(p));
  };
  // A cancel asked meanwhile ends the preparation with no file.
  auto endIfCanceled = [&] {
    if (!IsCanceling()) return false;
    SetIsPreparing(false);
    SetIsCanceling(false);
    end(std::nullopt);
    return true;
  };
  SetIsPreparing(true);
  Zel_ResourceManagerLogicBase* logic = Logic();
  Zel_ResourceManager* m = manager.get();
  // Read once for all passes, so each pass fetches and validates against the same hash even if the
  // server's list changes in between.
  ServerAssetPtr server = logic ? logic->GetServerAssetData(assetKey) : nullptr;
  if (!server || !m) {
    SetIsPreparing(false);
    end(std::nullopt);
    co_return;
  }
  int32_t tries = logic->TryFileValidCount();
  // With a count of 0, the logic's default, one pass runs and the file is accepted unhashed. With
  // 3, up to three passes fetch and hash until one yields a valid file.
  bool validate = tries >= 1;
  if (!validate) tries = 1;
  std::optional<std::string> localPath;
  // Fetched once (an unknown kind warns once and shares kind 0's places); the manager keeps
  // its settings for its whole life, and this sequence runs on the manager.
  Zel_ResourceManager::QueKindSetting& setting = m->GetQueKindSettings(kind);
  for (int32_t pass = 1; pass <= tries; ++pass) {
    localPath.reset();
    LocalAssetPtr local = logic->GetLocalAssetData(assetKey);
    if (!IsMatchAssetData(server, local, true)) {
      if (logic->FetchTakesItsDownloadPlace()) {
        // The fetch takes the place right before its transfer. Up to two entries per place stand
        // prepared in line while all places are in use (each finished transfer starts the first;
        // the second keeps the chain going when the frame that would bring the next one in is
        // late); the others wait here, as they would for a place, and a cancel ends the wait.
        while (Zel_ResourceManager::CheckQueKindWait(setting) && setting.line->WaitingCount() >= 2 * setting.maxDownloadCount) {
          // With a maxDownloadCount of 3, an entry is held here while all three places are taken
          // and six others already stand in line.
          if (endIfCanceled()) co_return;
          co_yield engine::NextFrame{};
        }
        // The first function checks and takes a place in one go, so the count cannot pass its
        // maximum. Both functions hold the setting by reference, which stays valid when other
        // kinds are added, since std::map does not move its elements.
        downloadPlace = std::make_shared<DownloadPlace>(
            setting.line,
            [&setting] {
              if (Zel_ResourceManager::CheckQueKindWait(setting)) return false;
              ++setting.nowDownloadCount;
              return true;
            },
            [&setting] { --setting.nowDownloadCount; });
        {
          // The inner block destroys the fetch before its place is given back, so nothing of the
          // old transfer is left when the next one may start.
          engine::Steps fetch = logic->GetServerFileAndUpdateLocalAssetData(server, assetKey, self, downloadProgress);
          co_yield fetch;
        }
        // Given back unless the transfer passed it on to the next in line.
        downloadPlace->GiveBack();
        downloadPlace.reset();
      } else {
        while (Zel_ResourceManager::CheckQueKindWait(setting)) co_yield engine::NextFrame{};
        // No yield lies between the check and this step, so two entries waiting in the same frame
        // cannot both take the last place.
        ++setting.nowDownloadCount;
        {
          engine::Steps fetch = logic->GetServerFileAndUpdateLocalAssetData(server, assetKey, self, downloadProgress);
          co_yield fetch;
        }
        --setting.nowDownloadCount;
      }
      // Checked only after the place has been returned, so a canceled entry leaves none occupied.
      if (endIfCanceled()) co_return;
      local = logic->GetLocalAssetData(assetKey);
    }
    localPath = logic->GetLocalFilePath(assetKey);
    bool ok = true;
    if (validate && localPath) {
      bool done = false;
      bool result = false;
      // Validation is stepped by hand rather than yielded whole, so that a cancel is noticed in
      // each frame of a long hash.
      engine::Steps v = logic->ValidFile(self, server, *localPath, pass, [&](bool r) {
        result = r;
        done = true;
      });
      while (v.MoveNext()) {
        if (endIfCanceled()) co_return;
        co_yield engine::NextFrame{};
      }
      // A validator that ends without answering counts as a failure.
      ok = done && result;
    } else if (!localPath) {
      ok = false;
    }
    // The record is updated only after the file has passed; written earlier, it would match the
    // server's hash and let a bad file skip the next fetch. A failed update fails the pass too.
    if (ok) ok = logic->OnUpdateLocalFileData(server, logic->GetLocalAssetData(assetKey));
    if (!ok) localPath.reset();
    // A valid file needs no further passes: each would only hash the same file again.
    if (localPath) break;
  }
  if (endIfCanceled()) co_return;
  if (localPath) {
    cachedIsCanceling = false;
    downloadedFilePath = localPath;
  }
  // The flag falls before the answer, so a callback that looks at the entry finds its preparation
  // finished.
  SetIsPreparing(false);
  end(localPath);
}

// Expects the file to be there already: without a local path it answers nothing at once and
// fetches nothing. An array load and a single load end in the same list form, a single object as a
// list of one.
engine::Steps Zel_ResourceManagerQue::LoadAsset(ObjectsCallback callback, bool isArray) {
  auto self = shared_from_this();
  auto answer = [&](std::optional<ObjectList> r) {
    if (callback) callback(std::move(r));
  };
  if (IsCanceling()) {
    SetIsCanceling(false);
    answer(std::nullopt);
    co_return;
  }
  SetIsLoading(true);
  Zel_ResourceManagerLogicBase* logic = Logic();
  std::optional<std::string> path = logic ? logic->GetLocalFilePath(resourceObject->assetKey) : std::nullopt;
  downloadedFilePath = path;
  std::optional<ObjectList> result;
  if (path && Zel_AssetBundleManager::Instance()) {
    // The bundle side may answer after this sequence was stopped, so the answer lands in a
    // state of its own rather than in this frame.
    struct Answer {
      bool answered = false;
      std::optional<ObjectList> result;
    };
    auto state = std::make_shared<Answer>();
    std::string key = resourceObject->assetKey;
    // The bundle side may hold this function longer than the entry lives, so it keeps only a weak
    // reference. If the entry or its logic is gone by then, the null request tells the bundle side
    // that nothing could be opened.
    std::weak_ptr<Zel_ResourceManagerQue> weak = self;
    GetAssetBundleCreateRequestCustomDelegate open =
        [weak, key](const std::string& p, std::function<void(std::shared_ptr<AssetBundleCreateRequest>)> cb) {
          auto q = weak.lock();
          Zel_ResourceManagerLogicBase* lg = q ? q->Logic() : nullptr;
          if (!lg) {
            cb(nullptr);
            return engine::Steps::Empty();
          }
          return lg->GetAssetBundleCreateRequest(key, p, std::move(cb));
        };
    auto* bundles = Zel_AssetBundleManager::Instance();
    if (isArray) {
      bundles->LoadAssets(
          *path, resourceObject->assetName, typeFilter,
          [state](ObjectList objs) {
            // An empty list is left as no result, so a result that is set holds at least one
            // object.
            if (!objs.empty()) state->result = std::move(objs);
            state->answered = true;
          },
          open);
    } else {
      bundles->LoadAsset(
          *path, resourceObject->assetName, resourceObject->subAssetName, typeFilter,
          [state](engine::Object* o) {
            if (engine::IsAlive(o)) state->result = ObjectList{engine::Ref<engine::Object>(o)};
            state->answered = true;
          },
          open);
    }
    while (!state->answered) co_yield engine::NextFrame{};
    result = std::move(state->result);
  }
  if (result) {
    // Noted before the cancel check, because the bundle has been loaded even if the caller no
    // longer wants it. After a cancel only the entry's own copy keeps the objects; the requester's
    // object stays unfilled and the answer is nothing.
    isAssetBundleLoaded = true;
    resourceObject->SetResources(*result);
  }
  if (IsCanceling()) {
    SetIsCanceling(false);
    SetIsLoading(false);
    answer(std::nullopt);
    co_return;
  }
  if (result && originalResourceObject) originalResourceObject->SetResources(*result);
  SetIsLoading(false);
  cachedIsCanceling = false;
  answer(std::move(result));
}

// Answers within the calling frame, with no yield and no callback. A miss returns nothing and
// leaves both resource objects as they were, though downloadedFilePath has been refreshed. A hit
// fills both and marks the bundle as loaded, just as LoadAsset does.
std::optional<ObjectList> Zel_ResourceManagerQue::LoadAssetFromCache(bool isArray) {
  Zel_ResourceManagerLogicBase* logic = Logic();
  downloadedFilePath = logic ? logic->GetLocalFilePath(resourceObject->assetKey) : std::nullopt;
  if (!downloadedFilePath || !Zel_AssetBundleManager::Exist()) return std::nullopt;
  auto* bundles = Zel_AssetBundleManager::Instance();
  if (isArray) {
    auto r = bundles->LoadAssetsByCache(*downloadedFilePath, resourceObject->assetName, typeFilter);
    if (!r) return std::nullopt;
    resourceObject->SetResources(*r);
    if (originalResourceObject) originalResourceObject->SetResources(*r);
    isAssetBundleLoaded = true;
    return r;
  }
  engine::Object* o =
      bundles->LoadAssetByCache(*downloadedFilePath, resourceObject->assetName, resourceObject->subAssetName, typeFilter);
  if (!o) return std::nullopt;
  resourceObject->SetResource(o);
  if (originalResourceObject) originalResourceObject->SetResource(o);
  isAssetBundleLoaded = true;
  return ObjectList{engine::Ref<engine::Object>(o)};
}

}  // namespace Zel::ResourceControl
