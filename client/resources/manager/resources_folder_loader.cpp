#include "client/resources/manager/resources_folder_loader.h"

#include <map>

#include "client/core/log/debug_log.h"
#include "client/resources/manager/font_asset_container.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/run_reset_value.h"

namespace Zel::ResourceControl {

namespace {
struct BuiltInCache {
  std::map<std::string, engine::Ref<TextAsset>> texts;
  std::map<std::string, engine::Ref<Texture2D>> textures;
  std::map<std::string, engine::Ref<Sprite>> sprites;
  std::map<std::string, engine::Ref<Zel_SpriteContainer>> containers;
  std::map<std::string, engine::Ref<Zel_FontAssetContainer>> fonts;
};
BuiltInCache& Cache() {
  static engine::RunResetValue<BuiltInCache> c;
  return *c;
}

// An image file of the folder: the name with its picture extension (a text or byte asset of
// the same name is found by the engine without one).
std::optional<std::vector<uint8_t>> LoadImageFile(const std::string& path) {
  for (const char* ext : {".png", ".jpg", ".jpeg"})
    if (auto bytes = engine::Resources::LoadBytes(path + ext)) return bytes;
  return std::nullopt;
}
}  // namespace

engine::Object* ResourcesFolderLoader::LoadBuiltIn(const std::string& path, AssetTypeFilter filter) {
  if (path.empty()) return nullptr;
  if (engine::Templates::Has(path)) {
    engine::Object* g = engine::Resources::LoadTemplate(path);
    if (g && filter(g)) return g;
  }
  auto& c = Cache();
  TextAsset* text = c.texts[path].get();
  if (!text) {
    if (auto t = engine::Resources::LoadText(path)) {
      text = AssetStore::Create<TextAsset>(path);
      text->text = std::move(*t);
      c.texts[path] = text;
    }
  }
  if (text && filter(text)) return text;
  // A font container ships as its JSON (as in a bundle), so that texts shown before the resource
  // list is known (the title's) have their font.
  if (text && text->text.starts_with("{") && text->text.find("\"fontName\"") != std::string::npos) {
    Zel_FontAssetContainer* font = c.fonts[path].get();
    std::string error;
    if (!font) font = MakeFontAssetContainer(path.substr(path.rfind('/') + 1), text->text, &error);
    if (font) {
      c.fonts[path] = font;
      if (filter(font)) return font;
    }
  }
  Texture2D* tex = c.textures[path].get();
  if (!tex) {
    std::optional<std::vector<uint8_t>> bytes = text ? std::optional(text->bytes()) : LoadImageFile(path);
    if (!bytes) return nullptr;
    tex = AssetStore::Adopt(Texture2D::Decode(*bytes, path));
    if (!tex) return nullptr;
    c.textures[path] = tex;
  }
  if (filter(tex)) return tex;
  // A picture asked for as a sprite is one sprite over the whole of it, and asked for as a sprite
  // container (as images load theirs) a container of that picture and that sprite.
  Sprite* sprite = c.sprites[path].get();
  if (!sprite) {
    sprite = AssetStore::Adopt(Sprite::CreateFromTexture(AssetStore::Shared(tex)));
    c.sprites[path] = sprite;
  }
  if (filter(sprite)) return sprite;
  Zel_SpriteContainer* container = c.containers[path].get();
  if (!container) {
    container = AssetStore::Create<Zel_SpriteContainer>(path);
    container->mainTexture = tex;
    container->sprites = {engine::Ref<Sprite>(sprite)};
    c.containers[path] = container;
  }
  return filter(container) ? container : nullptr;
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

engine::Steps ResourcesFolderLoader::LoadAssetsTaskInBuiltInResources(std::shared_ptr<Zel_ResObject> resourceObject,
                                                                      AssetTypeFilter filter,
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
