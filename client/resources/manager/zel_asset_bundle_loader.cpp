/*
 * Opens one asset bundle file and serves single assets, sub-assets, whole asset lists and scenes
 * from it, as coroutines that wait a frame at a time. A load opens the bundle if needed, joins or
 * starts the request for its asset name, waits for it, filters the result and stores it in a cache
 * that the synchronous lookups read. Two counts run beside this: one for the whole bundle, which
 * blocks an unforced unload while it is 1 or more, and one for each request. A caller gives a use
 * back through Unuse, under the name the request was stored with.
 */
#include "client/resources/manager/zel_asset_bundle_loader.h"

#include <algorithm>
#include <filesystem>
#include <random>

#include "client/core/log/debug_log.h"
#include "engine/time.h"

namespace Zel::ResourceControl {

using Zel::Common::DebugLog;
using Zel::Common::StringFormatUtility;

namespace {
// A main asset is stored with no sub-name and asked for with an empty string, so those two must
// match. A stored "icon" matches only "icon", never an empty request.
bool SameSub(const std::optional<std::string>& stored, const std::string& asked) {
  if (asked.empty()) return !stored.has_value();
  return stored && *stored == asked;
}
// Gives a divisor from 8 up to 15 for the made-up progress in WaitRequest. The generator is static
// with a fixed seed, so all loaders draw from one sequence that repeats on each run.
float DummyMax() {
  static std::minstd_rand gen(20240101u);
  std::uniform_real_distribution<float> d(8.0f, 15.0f);
  return d(gen);
}
}  // namespace

Zel_AssetBundleLoader::Zel_AssetBundleLoader(std::string p, LoadProcessDelegate cb)
    : path(std::move(p)), loadProcessCallback(std::move(cb)) {
  // The error-code overloads keep a missing or unreadable file from throwing; fileSize then stays
  // at its initial value.
  std::error_code ec;
  if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
    auto size = std::filesystem::file_size(path, ec);
    if (!ec) fileSize = static_cast<int64_t>(size);
  }
}

// Until a measured size exceeds the file size, the answer is an estimate of one and a half times
// the file. With a file of 1000 bytes, a measured 800 gives 1500 and a measured 1200 gives 1200.
int64_t Zel_AssetBundleLoader::UseMemoryAboutByte() const {
  if (useMemoryAboutByte > fileSize) return useMemoryAboutByte;
  return static_cast<int32_t>(static_cast<float>(fileSize) * 1.5f);
}

// True only when the bundle is open and a finished load has put this asset and sub-asset in the
// cache; a request still running does not count.
bool Zel_AssetBundleLoader::IsAssetFileLoaded(const std::string& assetName, const std::string& subAssetName) const {
  if (!createRequest_ || !createRequest_->isDone()) return false;
  for (auto& c : cachedDataList_)
    if (c.assetName == assetName && SameSub(c.subAssetName, subAssetName)) return true;
  return false;
}

Zel_AssetBundleLoader::AssetBundleRequestCache* Zel_AssetBundleLoader::FindRequest(const std::string& assetName) {
  for (auto& r : requestList_)
    if (r.assetName == assetName) return &r;
  return nullptr;
}

// Opens the bundle once. Later calls find createRequest_ set and only wait for it, so several
// loads can share one opening.
engine::Steps Zel_AssetBundleLoader::LoadAssetBundle(GetAssetBundleCreateRequestCustomDelegate custom) {
  // Keeps the loader alive while the coroutine is suspended, since its frame otherwise holds only
  // a plain this pointer. The loader must therefore be owned by a shared_ptr; the other coroutines
  // here do the same.
  auto self = shared_from_this();
  Report(0);
  if (!createRequest_) {
    std::shared_ptr<AssetBundleCreateRequest> got;
    if (custom) {
      // The callback writes into a local of this coroutine, which stays valid because the custom
      // steps are awaited before got is read.
      engine::Steps s = custom(path, [&got](std::shared_ptr<AssetBundleCreateRequest> r) { got = std::move(r); });
      if (s.Valid()) co_yield s;
    } else {
      got = AssetBundle::LoadFromFileAsync(path);
    }
    // createRequest_ stays null on this path, so a later load tries to open the bundle again.
    // Progress is still reported as 1 so that it ends.
    if (!got) {
      DebugLog::LogError("[LoadAssetBundle] Failed to create assetbundle load request.");
      Report(1);
      co_return;
    }
    got->SetAllowSceneActivation(false);
    createRequest_ = got;
  }
  while (!createRequest_->isDone()) {
    co_yield engine::NextFrame{};
    Report(createRequest_->progress());
  }
  Report(1);
}

// Finds or creates the shared request for an asset and counts one use of it. On failure it logs
// and leaves *out untouched, so the caller must pass it in as null. The resolved name can differ
// from the one asked for, and later calls must use it.
engine::Steps Zel_AssetBundleLoader::StartRequest(std::string assetName, const char* tag,
                                                  GetAssetBundleCreateRequestCustomDelegate custom,
                                                  std::shared_ptr<AssetBundleRequest>* out, std::string* resolvedName) {
  auto self = shared_from_this();
  *resolvedName = assetName;
  // A known request is joined without touching the bundle.
  if (AssetBundleRequestCache* r = FindRequest(assetName)) {
    ++r->useCount;
    *out = r->assetBundleRequest;
    co_return;
  }
  {
    engine::Steps step_ = LoadAssetBundle(custom);
    co_yield step_;
  }
  std::string t = tag;
  if (!createRequest_) {
    DebugLog::LogError(
        StringFormatUtility::Fmt(t + " createRequest is null, failed. path : {0}, assetName : {1}", {path, assetName}));
    co_return;
  }
  auto bundle = createRequest_->assetBundle;
  // Unload keeps createRequest_, so a load started after it ends here and does not reopen the
  // file.
  if (!bundle || bundle->unloaded()) {
    DebugLog::LogError(StringFormatUtility::Fmt(
        t + " createRequest doesn't have assetbundle. request path : {0}, assetName : {1}", {path, assetName}));
    co_return;
  }
  // An empty name means the first asset of the bundle: with "hero" listed first, an empty request
  // resolves to "hero".
  if (assetName.empty()) {
    auto names = bundle->GetAllAssetNames();
    if (!names.empty()) assetName = names[0];
  }
  if (assetName.empty()) {
    DebugLog::LogError(t + " assetName is null. invalid!!");
    co_return;
  }
  *resolvedName = assetName;
  // Looked up again because the name may just have been resolved, and because another load may
  // have added the same request while this one waited for the bundle. Without this there could be
  // two entries for one name.
  if (AssetBundleRequestCache* r = FindRequest(assetName)) {
    ++r->useCount;
    *out = r->assetBundleRequest;
    co_return;
  }
  // One request per asset name, shared by single, sub-asset and array loads: it yields the main
  // object followed by its sub-assets.
  auto req = bundle->LoadAssetWithSubAssetsAsync(assetName, &IsAnyAsset);
  // An empty result is not stored in requestList_, so a failed name can be requested afresh.
  if (!req || req->allAssets.empty()) {
    DebugLog::LogError(StringFormatUtility::Fmt(
        t + " failed to load contents of assetbundle. request path : {0}, assetName : {1}", {path, assetName}));
    co_return;
  }
  requestList_.push_back({1, assetName, req});
  *out = req;
}

// Waits for a request and keeps the progress moving meanwhile. A null request ends at once.
engine::Steps Zel_AssetBundleLoader::WaitRequest(std::shared_ptr<AssetBundleRequest> req) {
  int waitCount = 0;
  float dummyMax = DummyMax();
  while (req && !req->isDone()) {
    co_yield engine::NextFrame{};
    ++waitCount;
    if (loadProcessCallback) {
      float p = createRequest_ ? createRequest_->progress() : 0.0f;
      // Below one half, the progress is made up from the frames waited, capped at 0.5. With a
      // divisor of 10, the third frame shows 0.3 and the fifth and later ones 0.5.
      if (p < 0.5f) p = std::min(0.5f, static_cast<float>(waitCount) / dummyMax);
      Report(p);
    }
  }
}

// The common start of single and list loads: takes a use of the bundle, gets the request and waits
// until it is done.
engine::Steps Zel_AssetBundleLoader::AcquireRequest(std::string assetName, const char* tag,
                                                    GetAssetBundleCreateRequestCustomDelegate custom,
                                                    std::shared_ptr<AssetBundleRequest>* out, std::string* resolvedName) {
  auto self = shared_from_this();
  // Counted before the first wait, so an unforced Unload is refused while this load is suspended.
  ++useCount;
  lastRequestTime = engine::Time::realtimeSinceStartup();
  {
    engine::Steps step_ = StartRequest(assetName, tag, custom, out, resolvedName);
    co_yield step_;
  }
  if (!*out) {
    --useCount;  // a failed load holds no use of the bundle
    co_return;
  }
  engine::Steps wait = WaitRequest(*out);
  co_yield wait;
}

// Calls back with one object, or null on failure. Without a sub-name it takes the first object the
// filter accepts; with one, both filter and name must match.
engine::Steps Zel_AssetBundleLoader::LoadAsset(std::string assetName, std::string subAssetName, AssetTypeFilter filter,
                                               std::function<void(engine::Object*)> callback,
                                               GetAssetBundleCreateRequestCustomDelegate custom) {
  auto self = shared_from_this();
  std::shared_ptr<AssetBundleRequest> req;
  std::string name;
  {
    engine::Steps step_ = AcquireRequest(assetName, "[LoadAssetTask single]", custom, &req, &name);
    co_yield step_;
  }
  if (!req) {
    if (callback) callback(nullptr);
    co_return;
  }
  if (subAssetName.empty()) {
    Report(1);
    engine::Object* found = nullptr;
    // The list starts with the main object, but the filter decides: for a texture followed by its
    // sprite, a filter for sprites skips the texture and returns the sprite.
    for (auto& o : req->allAssets)
      if (filter(o.get())) {
        found = o.get();
        break;
      }
    useMemoryAboutByte = AssetMemoryAnalyzer::GetMemorySize(found);
    // Stored under the resolved name, so a load asked for with an empty name is cached under the
    // real asset name.
    AddCache({engine::Ref<engine::Object>(found)}, false, name, {});
    if (callback) callback(found);
    co_return;
  }
  useMemoryAboutByte = AssetMemoryAnalyzer::GetMemorySize(req->allAssets);
  for (auto& o : req->allAssets) {
    engine::Object* obj = o.get();
    if (obj && filter(obj) && obj->name() == subAssetName) {
      Report(1);
      AddCache({o}, false, name, subAssetName);
      if (callback) callback(obj);
      co_return;
    }
  }
  DebugLog::LogError(StringFormatUtility::Fmt("LoadAssetTask single] There are no subasset have such name: {0}", {subAssetName}));
  // Undoes both counts taken by AcquireRequest and StartRequest. It needs the resolved name,
  // because the request is stored under that.
  Unuse(name, subAssetName);  // the failed load gives its use back
  if (callback) callback(nullptr);
}

engine::Steps Zel_AssetBundleLoader::LoadAssets(std::string assetName, AssetTypeFilter filter,
                                                std::function<void(ObjectList)> callback,
                                                GetAssetBundleCreateRequestCustomDelegate custom) {
  auto self = shared_from_this();
  std::shared_ptr<AssetBundleRequest> req;
  std::string name;
  {
    engine::Steps step_ = AcquireRequest(assetName, "[LoadAssetsTask]", custom, &req, &name);
    co_yield step_;
  }
  if (!req) {
    if (callback) callback({});
    co_return;
  }
  Report(1);
  useMemoryAboutByte = AssetMemoryAnalyzer::GetMemorySize(req->allAssets);
  ObjectList out;
  // A rejected object leaves an empty reference in its place, so positions and length match the
  // request: three objects with the second rejected give first, empty, third.
  for (auto& o : req->allAssets) out.push_back(o && filter(o.get()) ? o : engine::Ref<engine::Object>());
  AddCache(out, true, name, {});
  if (callback) callback(out);
}

// The synchronous lookup. A hit counts as a use of the bundle and of its request, as a full load
// would, and has to be given back with Unuse.
engine::Object* Zel_AssetBundleLoader::LoadAssetByCache(const std::string& assetName, const std::string& subAssetName,
                                                        AssetTypeFilter filter) {
  for (auto& c : cachedDataList_) {
    if (c.assetName != assetName || !SameSub(c.subAssetName, subAssetName)) continue;
    ++useCount;
    if (AssetBundleRequestCache* r = FindRequest(assetName)) ++r->useCount;
    lastRequestTime = engine::Time::realtimeSinceStartup();
    // A list stored by LoadAssets has no sub-name either and so can match here, but it is not
    // answered as a single object.
    if (c.isArray || c.Data.empty()) return nullptr;
    engine::Object* o = c.Data[0].get();
    return o && filter(o) ? o : nullptr;
  }
  return nullptr;
}

// Returns nullopt when nothing is cached, which differs from a list whose entries are all empty.
// An entry stored by a single load comes back as a list of one.
std::optional<ObjectList> Zel_AssetBundleLoader::LoadAssetsByCache(const std::string& assetName, AssetTypeFilter filter) {
  for (auto& c : cachedDataList_) {
    if (c.assetName != assetName || c.subAssetName.has_value()) continue;
    ++useCount;
    lastRequestTime = engine::Time::realtimeSinceStartup();
    ObjectList out;
    for (auto& o : c.Data) out.push_back(o && filter(o.get()) ? o : engine::Ref<engine::Object>());
    return out;
  }
  return std::nullopt;
}

// The first entry for an asset and sub-asset pair stays; a later one is dropped, even if one is a
// list and the other a single object.
void Zel_AssetBundleLoader::AddCache(ObjectList data, bool isArray, const std::string& assetName,
                                     const std::string& subAssetName) {
  for (auto& c : cachedDataList_)
    if (c.assetName == assetName && SameSub(c.subAssetName, subAssetName)) return;
  CacheData c;
  c.Data = std::move(data);
  c.isArray = isArray;
  c.assetName = assetName;
  if (!subAssetName.empty()) c.subAssetName = subAssetName;
  cachedDataList_.push_back(std::move(c));
}

// Lowers both counts together, and only if the request is known, so an unknown name changes
// nothing.
void Zel_AssetBundleLoader::Unuse(const std::string& assetName, const std::string& /*subAssetName*/) {
  if (AssetBundleRequestCache* r = FindRequest(assetName)) {
    --useCount;
    --r->useCount;
  }
}

// Returns true only if this call unloaded the bundle. Without force, any use still held refuses
// it.
bool Zel_AssetBundleLoader::Unload(bool force, bool unloadAllLoadedObjects) {
  if (!force && useCount >= 1) return false;
  if (!createRequest_) return false;
  // Opening completes within its request here, so there is nothing pending to wait for.
  if (auto bundle = createRequest_->assetBundle; bundle && !bundle->unloaded()) {
    // A forced unload also destroys the loaded objects, whatever the second argument says.
    bundle->Unload(unloadAllLoadedObjects || force);
    // Both lists refer to content of the closed bundle; keeping them would let lookups and new
    // loads answer from it.
    cachedDataList_.clear();
    requestList_.clear();
    return true;
  }
  DebugLog::LogError("[Unload] the asset bundle to unload is missing. path : " + path);
  return false;
}

// Opens the bundle that holds the scene, then lets the engine load the scene by name. The use
// taken here is kept after success and returned only if the bundle fails to open.
engine::Steps Zel_AssetBundleLoader::LoadSceneAsync(std::string name, engine::LoadSceneMode mode,
                                                    GetAssetBundleCreateRequestCustomDelegate custom,
                                                    LoadSceneAyncOperationDelegate sceneDelegate) {
  auto self = shared_from_this();
  ++useCount;
  lastRequestTime = engine::Time::realtimeSinceStartup();
  AssetBundleRequestCache* entry = FindRequest(name);
  if (!entry) {
    {
      engine::Steps step_ = LoadAssetBundle(custom);
      co_yield step_;
    }
    if (!createRequest_ || !createRequest_->assetBundle) {
      DebugLog::LogError(
          StringFormatUtility::Fmt("[LoadSceneAsync] Failed to load assetbundle. SceneName: {0}, FilePath: {1}", {name, path}));
      --useCount;
      co_return;
    }
    // Starts at 0 because the line after this block counts the use for new and known entries
    // alike. A scene has no asset request, hence the null.
    requestList_.push_back({0, name, nullptr});
    entry = &requestList_.back();
  }
  ++entry->useCount;
  // The engine is given the bare scene name: "scenes/Town.unity" becomes "Town".
  std::shared_ptr<engine::AsyncOperation> op =
      engine::SceneManager::LoadSceneAsync(std::filesystem::path(name).stem().string(), mode);
  // A delegate takes over the waiting and the progress; without one, the loop below polls the
  // operation each frame.
  if (sceneDelegate) {
    {
      engine::Steps step_ = sceneDelegate(op, loadProcessCallback);
      co_yield step_;
    }
    Report(1);
    co_return;
  }
  while (op && !op->isDone()) {
    co_yield engine::NextFrame{};
    Report(createRequest_ ? createRequest_->progress() : 0.0f);
  }
  Report(1);
}

}  // namespace Zel::ResourceControl
