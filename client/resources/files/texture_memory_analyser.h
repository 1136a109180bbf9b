#pragma once
// Estimates how many bytes of texture memory a set of loaded engine objects holds, from each
// texture's size, pixel format and mip levels. Each texture is counted once per analysis, however
// many objects refer to it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Object;
class Texture;
}  // namespace engine

namespace Zel::ResourceControl {

class TextureMemoryAnalyser {
 public:
  // Pixel formats by the engine's format numbers (the engine's own textures use a few of them;
  // the others come from assets built for devices).
  enum class Format : int32_t {
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    RGB565 = 7,
    DXT1 = 10,
    DXT5 = 12,
    RGBA4444 = 13,
    BGRA32 = 14,
    PVRTC_RGB2 = 30,
    PVRTC_RGBA2 = 31,
    PVRTC_RGB4 = 32,
    PVRTC_RGBA4 = 33,
    ETC_RGB4 = 34,
    ATC_RGB4 = 35,
    ATC_RGBA8 = 36
  };
  enum class Kind : int32_t { Texture2D = 0, Cubemap = 1, Other = 2 };

  struct TextureDetail {
    const void* identity = nullptr;  // the same texture twice is counted once
    std::string name;
    Kind kind = Kind::Texture2D;
    int32_t width = 0, height = 0;
    int32_t format = 0;
    int32_t mipmapCount = 1;
    int32_t memorySize = 0;
  };

  // Scripts that hold textures (or describe textures the engine cannot hold itself, such as
  // cube maps) implement this; the analyser asks every component of an analysed object.
  class ITextureReferrer {
   public:
    virtual ~ITextureReferrer() = default;
    virtual std::vector<TextureDetail> ReferencedTextures() const = 0;
  };

  // The sum over every target (a game object with its whole tree, or a texture); 0 for none.
  // A sum beyond the 32-bit range reads as the largest 32-bit value.
  static int32_t GetMemorySize(const std::vector<const engine::Object*>& targets);
  // Adds the textures of one target: for a game object those referred to by its scripts, by every
  // material of every renderer and by the sprite of every image, below it included; a texture
  // target adds itself.
  static void AnalyzeMemory(const engine::Object* target, std::vector<TextureDetail>& list);

  static int32_t GetBitsPerPixel(int32_t format);
  static int32_t GetBitsPerPixel(Format format) { return GetBitsPerPixel(static_cast<int32_t>(format)); }
  // 2D: per mip level bits x width x height / 8, halving both (integer division) after each;
  // PVRTC formats first square the size to the larger side. Cube map: width x height x bits x
  // 6 / 8 (no mips). Other kinds: 0.
  static int32_t CalculateTextureSizeBytes(const TextureDetail& texture);
  static TextureDetail Describe(const engine::Texture* texture);
};

}  // namespace Zel::ResourceControl
