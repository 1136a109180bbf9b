#pragma once
// The texture every image source shares: its pixel size and sampling settings. What holds
// pixels (Texture2D, sprites: engine/ui/texture.h) or is drawn into (render textures:
// engine/render) derives from it; a camera only needs the size of the texture it renders into.
#include <cstdint>

#include "engine/object.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };

class Texture : public Object {
 public:
  ~Texture() override = default;
  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;
  // An estimate of the memory the texture takes on a device, mip levels included.
  virtual int64_t byteSizeEstimate() const = 0;

 protected:
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
