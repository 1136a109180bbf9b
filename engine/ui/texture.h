#pragma once
// Textures and sprites. Textures keep their pixels in memory (RGBA32 after decoding) so that
// code can read what was loaded; sprites are rectangles of a texture with border, padding and
// pivot as the UI image draws them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/texture.h"

namespace engine {

enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5, R8 = 63 };

class Texture2D : public Texture {
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
  static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                           bool mipChain = false, std::string name = {});
  // Decodes PNG or JPEG bytes into a new RGBA32 texture; null (and `error` set) when the bytes
  // are not an image the decoder understands.
  static std::shared_ptr<Texture2D> Decode(const std::vector<uint8_t>& bytes, std::string name = {},
                                           std::string* error = nullptr);
  // Replaces size and pixels with the decoded image; false (texture unchanged) on bad bytes.
  bool LoadImage(const std::vector<uint8_t>& bytes);
  // Loads raw pixel bytes in the texture's format; false when the size does not match.
  bool LoadRawTextureData(const std::vector<uint8_t>& bytes);
  const std::vector<uint8_t>& GetRawTextureData() const { return pixels_; }
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  void Apply() {}

  TextureFormat format() const { return format_; }
  int mipmapCount() const { return mip_count_; }
  int64_t byteSizeEstimate() const override;

  // The shared 4 x 4 white texture of the running engine.
  static std::shared_ptr<Texture2D> whiteTexture();

 private:
  static int BytesPerPixel(TextureFormat f);
  static int MipCount(int w, int h);
  TextureFormat format_;
  int mip_count_ = 1;
  std::vector<uint8_t> pixels_;
};

using TexturePtr = std::shared_ptr<Texture>;
using Texture2DPtr = std::shared_ptr<Texture2D>;

class Sprite : public Object {
 public:
  // A sprite over `rect` (pixels) of `texture`; pivot is normalised within the rect; border is
  // (left, bottom, right, top) in pixels.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, Vector4 border = {});
  // A sprite over the whole texture, named after it.
  static std::shared_ptr<Sprite> CreateFromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100.0f);

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Rect textureRect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }  // in pixels from the rect's bottom-left corner
  float pixelsPerUnit() const { return pixels_per_unit_; }
  Vector4 border() const { return border_; }
  // Transparent margins trimmed off the packed rect (left, bottom, right, top), in pixels.
  Vector4 padding() const { return padding_; }
  void SetPadding(Vector4 p) { padding_ = p; }
  Vector2 size() const { return {rect_.width, rect_.height}; }

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixels_per_unit_ = 100;
  Vector4 border_;
  Vector4 padding_;
};

using SpritePtr = std::shared_ptr<Sprite>;

// UV helpers of sprites: the outer UV is the sprite's rect in the texture (x min, y min, x max,
// y max, each 0..1); the inner UV is the same rect shrunk by the border.
namespace sprite_utility {
Vector4 GetOuterUV(const Sprite* sprite);
Vector4 GetInnerUV(const Sprite* sprite);
Vector4 GetPadding(const Sprite* sprite);
Vector2 GetMinSize(const Sprite* sprite);
}  // namespace sprite_utility

}  // namespace engine
