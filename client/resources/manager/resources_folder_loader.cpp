#include "client/resources/manager/resources_folder_loader.h"

#include <map>

#include "client/core/log/debug_log.h"
#include "engine/engine.h"
#include "engine/resources.h"

namespace Zel::ResourceControl {

namespace {
struct BuiltInCache {
  std::map<std::string, engine::Ref<TextAsset>> texts;
  std::map<std::string, engine::Ref<Texture2D>> textures;
};
BuiltInCache& Cache() {
  static BuiltInCache c;
  return c;
}
const bool kReset = [] {
  engine::Engine::AddRunResetHook([] { Cache() = BuiltInCache{}; });
  return true;
}();
}  // namespace

engine::Object* ResourcesFolderLoader::LoadBuiltIn(const std::string& path, AssetTypeFilter filter) {
  (void)kReset;
  if (path.empty()) return nullptr;
  if (engine::Templates::Has(path)) {
    engine::Object* g = engine::Resources::LoadTemplate(path);
    if (g && filter(g)) return g;
  }
  auto& c = Cache();
  TextAsset* text = c.texts[path].get();
  if (!text) {
    auto t = engine::Resources::LoadText(path);
    if (!t) return nullptr;
    text = AssetStore::Create<TextAsset>(path);
    text->text = std::move(*t);
    c.texts[path] = text;
  }
  if (filter(text)) return text;
  Texture2D* tex = c.textures[path].get();
  if (!tex) {
    tex = AssetStore::Adopt(Texture2D::Decode(text->bytes(), path));
    if (!tex) return nullptr;
    c.textures[path] = tex;
  }
  return filter(tex) ? tex : nullptr;
}

engine::Steps ResourcesFolderLoader::LoadAssetTaskInBuiltInResources(std::shared_ptr<Zel_ResObject> resourceObject,
                                                                     AssetTypeFilter filter,
                                                                     std::function<void(engine::Object*)> callback) {
  co_yield engine::NextFrame{};  // the engine answers built-in loads asynchronously
  engine::Object* o = nullptr;
  if (resourceObject) {
    if (resourceObject->subAssetName.empty()) {
      o = LoadBuiltIn(resourceObject->assetKey, filter);
    } else {
      engine::Object* main = LoadBuiltIn(resourceObject->assetKey, &IsAnyAsset);
      if (main && filter(main) && main->name() == resourceObject->subAssetName) o = main;
    }
  }
  if (callback) callback(o);
}

engine::Steps ResourcesFolderLoader::LoadAssetsTaskInBuiltInResources(
    std::shared_ptr<Zel_ResObject> resourceObject, AssetTypeFilter filter,
    std::function<void(std::optional<ObjectList>)> callback) {
  co_yield engine::NextFrame{};
  std::optional<ObjectList> out;
  if (resourceObject)
    if (engine::Object* o = LoadBuiltIn(resourceObject->assetKey, filter)) out = ObjectList{engine::Ref<engine::Object>(o)};
  if (callback) callback(std::move(out));
}

engine::Steps BuiltInResourceLoader::LoadAssetEnumerator(std::string filePath, AssetTypeFilter filter,
                                                         std::function<void(engine::Object*)> callback) {
  co_yield engine::NextFrame{};
  engine::Object* o = ResourcesFolderLoader::LoadBuiltIn(filePath, filter);
  if (!o) Zel::Common::DebugLog::LogError("Cannot load asset : " + filePath);
  if (callback) callback(o);
}

}  // namespace Zel::ResourceControl
