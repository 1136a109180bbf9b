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

namespace Zel::ResourceControl {

class TextAsset : public engine::Object {
 public:
  std::string text;
  std::vector<uint8_t> bytes() const { return std::vector<uint8_t>(text.begin(), text.end()); }
};

// A texture as the device would hold it: its size and the encoded image (PNG or JPEG).
class Texture2D : public engine::Object {
 public:
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> encoded;
  bool readable = true;
  // Decodes the size of a PNG or JPEG image; false (and nothing changed) when it is neither.
  bool LoadImage(const std::vector<uint8_t>& data, bool markNonReadable = false);
  // Memory the texture takes on the device: four bytes per pixel.
  int64_t MemorySize() const { return static_cast<int64_t>(width) * height * 4; }
};

class Sprite : public engine::Object {
 public:
  engine::Ref<Texture2D> texture;
  engine::Rect rect;
  engine::Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  engine::Vector4 border;
};

// Animation clips, timeline playables and other data carried by a bundle as JSON.
class DataAsset : public engine::Object {
 public:
  std::string kind;  // "clip", "playable", ...
  std::string json;
};

class AnimationClip : public DataAsset {};
class PlayableAsset : public DataAsset {};

// Owner of every asset object made at run time. Destroy frees the object at once (its
// handles read null); each engine run starts with an empty store.
class AssetStore {
 public:
  template <class T>
  static T* Create(std::string name = {}) {
    auto p = std::make_unique<T>();
    p->SetName(std::move(name));
    T* raw = p.get();
    Adopt(std::move(p));
    return raw;
  }
  static void Destroy(engine::Object* obj);
  static bool Owns(const engine::Object* obj);
  static size_t Count();
  static void Clear();

 private:
  static void Adopt(std::unique_ptr<engine::Object> obj);
};

// The texture memory (bytes) the objects use, each texture counted once.
struct AssetMemoryAnalyzer {
  static int32_t GetMemorySize(const std::vector<engine::Ref<engine::Object>>& objects);
  static int32_t GetMemorySize(const engine::Object* object);
};

}  // namespace Zel::ResourceControl
