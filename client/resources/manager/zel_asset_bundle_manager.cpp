/*
 * Keeps a flat list of bundle loaders, looked up by file path, and forwards loads, cache reads and
 * releases to the one that matches. A load first makes sure its loader exists; the counter of
 * loads in flight goes up before the loader's steps run and comes down when they answer. Releasing
 * has two stages: Unuse passes the release to the loader, and a later unload pass closes loaders
 * whose use count is below 1 and drops them from the list. Unload by itself asks the loader to
 * close but leaves it listed.
 */
#include "client/resources/manager/zel_asset_bundle_manager.h"

#include <algorithm>
#include <cmath>

namespace Zel::ResourceControl {

// The search by exact path keeps one loader per path, because a new one is made only after the
// search found none. A new loader gets a copy of loadProcessCallback as it is now, so a callback
// assigned later does not reach loaders that already exist.
Zel_AssetBundleManager::LoaderPtr Zel_AssetBundleManager::GetLoader(const std::string& path, bool isCreate) {
  for (auto& l : cachedLoaderList_)
    if (l->Path() == path) return l;
  if (!isCreate) return nullptr;
  auto l = std::make_shared<Zel_AssetBundleLoader>(path, loadProcessCallback);
  cachedLoaderList_.push_back(l);
  return l;
}

// Adds up UseMemoryAboutByte, not FileSize, over the listed loaders.
int64_t Zel_AssetBundleManager::GetTotalFileSize() const {
  int64_t total = 0;
  for (auto& l : cachedLoaderList_) total += l->UseMemoryAboutByte();
  return total;
}

bool Zel_AssetBundleManager::IsLoaded(const std::string& path, const std::string& assetName,
                                      const std::string& subAssetName) const {
  for (auto& l : cachedLoaderList_)
    if (l->Path() == path) return l->IsAssetFileLoaded(assetName, subAssetName);
  return false;
}

void Zel_AssetBundleManager::SetReleaseOrder(const std::string& path, int32_t releaseOrder) {
  if (auto l = GetLoader(path, false)) l->SetReleaseOrder(releaseOrder);
}

void Zel_AssetBundleManager::Unuse(const std::string& path, const std::string& assetName, const std::string& subAssetName) {
  GetLoader(path, true)->Unuse(assetName, subAssetName);
}

void Zel_AssetBundleManager::LoadAsset(const std::string& path, const std::string& assetName, const std::string& subAssetName,
                                       AssetTypeFilter filter, std::function<void(engine::Object*)> callback,
                                       GetAssetBundleCreateRequestCustomDelegate custom) {
  auto loader = GetLoader(path, true);
  // A cached asset is answered inside this call, without touching loadingCount or starting steps.
  // Null means no hit and goes on to a real load.
  if (engine::Object* hit = loader->LoadAssetByCache(assetName, subAssetName, filter)) {
    if (callback) callback(hit);
    return;
  }
  ++loadingCount;
  // The load can outlive this object, so the callback holds a Ref and lowers the count only while
  // the manager is still there; the caller is answered either way.
  engine::Ref<Zel_AssetBundleManager> self(this);
  StartCoroutine(loader->LoadAsset(
      assetName, subAssetName, filter,
      [self, callback](engine::Object* o) {
        if (auto* m = self.get()) --m->loadingCount;
        if (callback) callback(o);
      },
      custom));
}

void Zel_AssetBundleManager::LoadAssets(const std::string& path, const std::string& assetName, AssetTypeFilter filter,
                                        std::function<void(ObjectList)> callback,
                                        GetAssetBundleCreateRequestCustomDelegate custom) {
  auto loader = GetLoader(path, true);
  // The optional tells a hit from a miss, so an empty list would still count as a hit.
  if (auto hit = loader->LoadAssetsByCache(assetName, filter)) {
    if (callback) callback(*hit);
    return;
  }
  ++loadingCount;
  engine::Ref<Zel_AssetBundleManager> self(this);
  StartCoroutine(loader->LoadAssets(
      assetName, filter,
      [self, callback](ObjectList o) {
        if (auto* m = self.get()) --m->loadingCount;
        if (callback) callback(std::move(o));
      },
      custom));
}

// Counts like LoadAsset, but the caller runs the steps, and there is no cache lookup up front:
// even a cached asset is answered from within the loader's steps.
engine::Steps Zel_AssetBundleManager::LoadAssetTask(std::string path, std::string assetName, std::string subAssetName,
                                                    AssetTypeFilter filter, std::function<void(engine::Object*)> callback,
                                                    GetAssetBundleCreateRequestCustomDelegate custom) {
  auto loader = GetLoader(path, true);
  ++loadingCount;
  engine::Ref<Zel_AssetBundleManager> self(this);
  {
    engine::Steps step_ = loader->LoadAsset(
        assetName, subAssetName, filter,
        [self, callback](engine::Object* o) {
          if (auto* m = self.get()) --m->loadingCount;
          if (callback) callback(o);
        },
        custom);
    co_yield step_;
  }
}

engine::Object* Zel_AssetBundleManager::LoadAssetByCache(const std::string& path, const std::string& assetName,
                                                         const std::string& subAssetName, AssetTypeFilter filter) {
  // A cache read must not create a loader, or a path that was merely asked about would appear in
  // the list as an unused bundle.
  auto l = GetLoader(path, false);
  return l ? l->LoadAssetByCache(assetName, subAssetName, filter) : nullptr;
}

std::optional<ObjectList> Zel_AssetBundleManager::LoadAssetsByCache(const std::string& path, const std::string& assetName,
                                                                    AssetTypeFilter filter) {
  auto l = GetLoader(path, false);
  if (!l) return std::nullopt;
  return l->LoadAssetsByCache(assetName, filter);
}

engine::Steps Zel_AssetBundleManager::LoadScene(std::string path, std::string sceneName, engine::LoadSceneMode mode,
                                                GetAssetBundleCreateRequestCustomDelegate custom,
                                                LoadSceneAyncOperationDelegate sceneDelegate) {
  auto loader = GetLoader(path, true);
  ++loadingCount;
  {
    engine::Steps step_ = loader->LoadSceneAsync(sceneName, mode, custom, sceneDelegate);
    co_yield step_;
  }
  // No callback reports a scene, so the count comes down once the loader's steps have ended. An
  // additive load then takes one more frame before this task ends.
  --loadingCount;
  if (mode == engine::LoadSceneMode::Additive) co_yield engine::NextFrame{};
}

int32_t Zel_AssetBundleManager::GetUnusedAssetListComparer(const Zel_AssetBundleLoader& x, const Zel_AssetBundleLoader& y) {
  // Compared, never subtracted: 2147483647 and -1 would overflow a difference.
  if (x.ReleaseOrder() != y.ReleaseOrder()) return x.ReleaseOrder() > y.ReleaseOrder() ? -1 : 1;
  // Whole seconds decide: 12.9 and 12.1 both become 12 and compare equal, while 11.9 becomes 11
  // and sorts before them.
  double tx = std::trunc(static_cast<double>(x.LastRequestTime()));
  double ty = std::trunc(static_cast<double>(y.LastRequestTime()));
  if (tx == ty) return 0;
  return tx < ty ? -1 : 1;
}

std::vector<Zel_AssetBundleManager::LoaderPtr> Zel_AssetBundleManager::GetUnusedAssetList(bool isSortReleaseOrder) const {
  std::vector<LoaderPtr> out;
  for (auto& l : cachedLoaderList_)
    if (l->UseCount() < 1) out.push_back(l);
  // The sort is stable, so loaders that compare equal keep their listed order. Release order 5
  // comes before 0, and of two loaders with order 0 the one last requested at second 3 comes
  // before the one at second 8.
  if (isSortReleaseOrder)
    std::stable_sort(out.begin(), out.end(),
                     [](const LoaderPtr& a, const LoaderPtr& b) { return GetUnusedAssetListComparer(*a, *b) < 0; });
  return out;
}

void Zel_AssetBundleManager::RemoveLoader(const LoaderPtr& loader) {
  cachedLoaderList_.erase(std::remove(cachedLoaderList_.begin(), cachedLoaderList_.end(), loader), cachedLoaderList_.end());
}

void Zel_AssetBundleManager::UnloadUnusedAsset() {
  // This list is a copy, so RemoveLoader can erase from cachedLoaderList_ while the loop walks the
  // targets.
  auto list = GetUnusedAssetList(false);
  UnloadUnusedAssetForTarget(&list);
}

void Zel_AssetBundleManager::UnloadUnusedAssetForTarget(const std::vector<LoaderPtr>* targetList) {
  if (!targetList) return;
  // The use count is checked again because a caller's list may be older than the latest use. A
  // loader whose unload reports false stays listed for a later pass.
  for (auto& l : *targetList)
    if (l && l->UseCount() < 1 && Unload(l->Path(), false)) RemoveLoader(l);
}

bool Zel_AssetBundleManager::Unload(const std::string& path, bool force) {
  auto l = GetLoader(path, false);
  if (!l) return false;
  return l->Unload(force, true);
}

void Zel_AssetBundleManager::ForceUnload(const std::string& path) {
  if (path.empty()) return;
  auto l = GetLoader(path, false);
  if (l && l->Unload(true, true)) RemoveLoader(l);
}

void Zel_AssetBundleManager::ForceUnloadAll() {
  // Runs backwards, since RemoveLoader erases entry i and shifts just the ones behind it, which
  // have been visited.
  for (size_t i = cachedLoaderList_.size(); i-- > 0;) {
    // This has to be a copy, not a reference into the list: RemoveLoader compares against its
    // argument while it shifts elements, and an aliased element would change under it.
    auto l = cachedLoaderList_[i];
    if (l->Unload(true, true)) RemoveLoader(l);
  }
}

}  // namespace Zel::ResourceControl
