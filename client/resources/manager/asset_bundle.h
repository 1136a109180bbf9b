#pragma once
// The project's asset bundle: a zip archive (libzip) holding "manifest.json" and one entry per
// asset, stored enciphered with the payload cipher (docs/asset-bundles.md). Opening a bundle
// and loading its assets answer through engine async operations; the work itself is done at
// once, so an operation is complete when it is handed out.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "client/resources/files/zip_utility.h"
#include "client/resources/manager/assets.h"
#include "engine/records.h"
#include "engine/steps.h"

namespace Zel::ResourceControl {

// Which loaded objects a caller accepts.
using AssetTypeFilter = bool (*)(const engine::Object*);
template <class T>
bool IsAssetOfType(const engine::Object* o) {
  return dynamic_cast<const T*>(o) != nullptr;
}
inline bool IsAnyAsset(const engine::Object* o) { return o != nullptr; }
using ObjectList = std::vector<engine::Ref<engine::Object>>;

struct BundleSpriteRecord {
  std::string name;
  std::vector<float> rect;   // x, y, width, height in pixels
  std::vector<float> pivot;  // 0..1, default centre
  float pixelsPerUnit = 100;
  std::vector<float> border;
  ENGINE_RECORD(BundleSpriteRecord, name, rect, pivot, pixelsPerUnit, border)
};

struct BundleAssetRecord {
  std::string name;
  std::string type;        // text, bytes, texture, sprite_container, template, clip, playable
  std::string entry;       // zip entry of the asset's data (templates: their document; none: a code factory)
  std::string alphaEntry;  // sprite containers: entry of the alpha texture
  std::string subTextureAssetKey;
  std::string templateName;  // templates without a document: the registered factory name
  std::map<std::string, std::string> properties;
  std::vector<BundleSpriteRecord> sprites;
  std::vector<std::string> dependencies;
  ENGINE_RECORD(BundleAssetRecord, name, type, entry, alphaEntry, subTextureAssetKey, templateName, properties, sprites,
                dependencies)
};

struct BundleManifest {
  std::string format = "ludra-bundle";
  int32_t version = 1;
  std::vector<BundleAssetRecord> assets;
  ENGINE_RECORD(BundleManifest, format, version, assets)

  static std::optional<BundleManifest> Parse(const std::string& json, std::string* error = nullptr);
  std::string ToJson() const;
  const BundleAssetRecord* Find(const std::string& assetName) const;
};

// Enciphering of stored bundle bytes (shared with the content build and `ludra-bundle`).
struct BundleCodec {
  static std::vector<uint8_t> Encode(const std::vector<uint8_t>& zip, const std::string& key);
  // Null when the key is wrong or the data damaged.
  static std::optional<std::vector<uint8_t>> Decode(const std::vector<uint8_t>& stored, const std::string& key);
};

class AssetBundle;

class AssetBundleCreateRequest : public engine::AsyncOperation {
 public:
  std::shared_ptr<AssetBundle> assetBundle;  // null when the data is not a bundle
};

class AssetBundleRequest : public engine::AsyncOperation {
 public:
  engine::Ref<engine::Object> asset;
  std::vector<engine::Ref<engine::Object>> allAssets;
};

class AssetBundle {
 public:
  ~AssetBundle();
  // The largest entry a bundle may hold; an entry declared larger is not read (the limits of
  // every zip read, ZipUtility::EntrySizeFits).
  static constexpr uint64_t kMaxEntryBytes = ZipUtility::kMaxEntryBytes;
  static constexpr uint64_t kMaxDeflateRatio = ZipUtility::kMaxDeflateRatio, kDeflateSlack = ZipUtility::kDeflateSlack;
  // Opens plain (deciphered) zip bytes.
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(std::vector<uint8_t> zipBytes);
  // Reads the file and opens it as plain zip bytes.
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);

  const BundleManifest& manifest() const { return manifest_; }
  std::vector<std::string> GetAllAssetNames() const;
  // The main object of the asset.
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& name, AssetTypeFilter filter);
  // The main object followed by its sub-assets.
  std::shared_ptr<AssetBundleRequest> LoadAssetWithSubAssetsAsync(const std::string& name, AssetTypeFilter filter);
  std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync(AssetTypeFilter filter);
  // Closes the bundle; with `unloadAllLoadedObjects` the objects it made are destroyed too. The
  // template factories its documents registered are unregistered either way.
  void Unload(bool unloadAllLoadedObjects);
  bool unloaded() const { return unloaded_; }

 private:
  struct Impl;
  AssetBundle() = default;
  std::vector<engine::Ref<engine::Object>> Materialise(const BundleAssetRecord& rec);
  std::optional<std::vector<uint8_t>> ReadEntry(const std::string& entry);
  // A template record's factory key; for a record with a document, its factory is registered
  // (the document parsed once). Empty when the document is unreadable.
  std::string TemplateKey(const BundleAssetRecord& rec);
  // What a template document's asset names resolve to: assets of this bundle.
  std::shared_ptr<void> ResolveTemplateAsset(const std::string& name, std::type_index type);
  void UnregisterTemplates();

  std::vector<uint8_t> bytes_;
  void* zip_ = nullptr;
  BundleManifest manifest_;
  // Objects made per asset name: main object first, then sub-assets.
  std::map<std::string, std::vector<engine::Ref<engine::Object>>> loaded_;
  bool unloaded_ = false;
  // Template documents registered as factories, by record name: the key registered (empty:
  // the document was unreadable and is not read again).
  std::map<std::string, std::string> templateKeys_;
};

// Writes bundles: used by `ludra-bundle` and by tests that build fixtures.
class BundleBuilder {
 public:
  void AddAsset(BundleAssetRecord record, std::vector<uint8_t> data = {});
  void AddEntry(const std::string& entry, std::vector<uint8_t> data);
  // Plain zip bytes; throws std::runtime_error on failure.
  std::vector<uint8_t> BuildZip() const;
  // Zip bytes enciphered with `key`.
  std::vector<uint8_t> Build(const std::string& key) const;
  void WriteFile(const std::string& path, const std::string& key) const;
  // Packs every file below `folder` (an optional "bundle.json" there adds or overrides records).
  static BundleBuilder FromFolder(const std::string& folder);

  BundleManifest manifest;

 private:
  std::vector<std::pair<std::string, std::vector<uint8_t>>> entries_;
};

}  // namespace Zel::ResourceControl
