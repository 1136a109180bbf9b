#pragma once
// The asset objects a bundle or the resources folder hands out: texts and bytes, textures
// (kept as their encoded image with its size), sprites over a texture, data assets (clips and
// playables) and the sprite container. They are engine objects, so code keeps them as
// engine::Ref and sees them turn null once destroyed; the asset store owns them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/texture.h"

namespace engine {
class AnimationClip;
class TimelineAsset;
}  // namespace engine

namespace Zel::ResourceControl {

class TextAsset : public engine::Object {
 public:
  std::string text;
  std::vector<uint8_t> bytes() const { return std::vector<uint8_t>(text.begin(), text.end()); }
};

// The base of the framework's own asset kinds (font and diced-picture containers), which a
// bundle hands out whole rather than as a data document.
class Zel_CustomScriptableObject : public engine::Object {};

// Textures and sprites are the UI layer's own.
using Texture2D = engine::Texture2D;
using Sprite = engine::Sprite;

// Animation clips, timeline playables and other data carried by a bundle as JSON.
class DataAsset : public engine::Object {
 public:
  std::string kind;  // "clip", "playable", ...
  std::string json;
};

// A clip document, parsed once when its bundle entry is loaded.
class AnimationClip : public DataAsset {
 public:
  std::shared_ptr<engine::AnimationClip> clip;
};
// A timeline document, parsed once when its bundle entry is loaded.
class PlayableAsset : public DataAsset {
 public:
  std::shared_ptr<engine::TimelineAsset> timeline;
};

// Parses a `clip` or `playable` entry into its asset (owned by the store); null, with an error
// logged, when the document is malformed. Parsed clips become what directors' asset references
// by that name resolve to (the latest load of a name wins; the store's hold ends with the run).
DataAsset* MakeDataAsset(const std::string& type, const std::string& name, std::string json);

// Owner of every asset object made at run time. Destroy drops the store's hold at once (its
// handles read null unless another holder, such as a sprite, keeps a texture alive); each engine
// run starts with an empty store.
class AssetStore {
 public:
  template <class T>
  static T* Create(std::string name = {}) {
    auto p = std::make_shared<T>();
    p->SetName(std::move(name));
    T* raw = p.get();
    Adopt(std::move(p));
    return raw;
  }
  template <class T>
  static T* Adopt(std::shared_ptr<T> obj) {
    T* raw = obj.get();
    if (raw) AdoptObject(std::shared_ptr<engine::Object>(std::move(obj)));
    return raw;
  }
  // The store's own handle of an object it holds (null otherwise).
  template <class T>
  static std::shared_ptr<T> Shared(const T* obj) {
    return std::dynamic_pointer_cast<T>(SharedObject(obj));
  }
  static void Destroy(engine::Object* obj);
  static bool Owns(const engine::Object* obj);
  static size_t Count();
  static void Clear();

 private:
  static void AdoptObject(std::shared_ptr<engine::Object> obj);
  static std::shared_ptr<engine::Object> SharedObject(const engine::Object* obj);
};

// The texture memory (bytes) the objects use, each texture counted once.
struct AssetMemoryAnalyzer {
  static int32_t GetMemorySize(const std::vector<engine::Ref<engine::Object>>& objects);
  static int32_t GetMemorySize(const engine::Object* object);
};

}  // namespace Zel::ResourceControl
