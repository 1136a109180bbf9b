/*
 * Estimates how much memory textures take, from their dimensions, format and mipmap count.
 * `GetMemorySize` passes one list through `AnalyzeMemory` for each target, which finds textures on
 * game objects and their descendants or takes a texture directly. Entries are matched by identity
 * as they are added, so a texture shared by several objects or targets counts once.
 */
#include "client/resources/files/texture_memory_analyser.h"

#include <algorithm>
#include <limits>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/renderer.h"
#include "engine/ui/texture.h"

namespace Zel::ResourceControl {

namespace {

// Caps only the upper end: 3000000000 becomes 2147483647 instead of wrapping to a negative size.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::min<int64_t>(v, std::numeric_limits<int32_t>::max())); }

void AddUnique(std::vector<TextureMemoryAnalyser::TextureDetail>& list, TextureMemoryAnalyser::TextureDetail d) {
  // Details with a null identity can't be matched, so each one is kept and counted.
  if (d.identity && std::any_of(list.begin(), list.end(), [&](const auto& x) { return x.identity == d.identity; })) return;
  d.memorySize = TextureMemoryAnalyser::CalculateTextureSizeBytes(d);
  list.push_back(std::move(d));
}

void AddTexture(std::vector<TextureMemoryAnalyser::TextureDetail>& list, const engine::Texture* t) {
  if (t) AddUnique(list, TextureMemoryAnalyser::Describe(t));
}

}  // namespace

// Block-compressed formats use an average per pixel, such as 4 bits for DXT1. An unlisted format
// returns 0, which makes its texture count as zero bytes.
int32_t TextureMemoryAnalyser::GetBitsPerPixel(int32_t format) {
  switch (static_cast<Format>(format)) {
    case Format::Alpha8: return 8;
    case Format::ARGB4444: return 16;
    case Format::RGB24: return 24;
    case Format::RGBA32: return 32;
    case Format::ARGB32: return 32;
    case Format::RGB565: return 16;
    case Format::DXT1: return 4;
    case Format::DXT5: return 8;
    case Format::RGBA4444: return 16;
    case Format::BGRA32: return 32;
    case Format::PVRTC_RGB2:
    case Format::PVRTC_RGBA2: return 2;
    case Format::PVRTC_RGB4:
    case Format::PVRTC_RGBA4:
    case Format::ETC_RGB4:
    case Format::ATC_RGB4: return 4;
    case Format::ATC_RGBA8: return 8;
  }
  return 0;
}

int32_t TextureMemoryAnalyser::CalculateTextureSizeBytes(const TextureDetail& t) {
  const int64_t bits = GetBitsPerPixel(t.format);
  // Six faces at the top level only, with mipmaps left out: 256 x 256 at 32 bits gives 1572864
  // bytes.
  if (t.kind == Kind::Cubemap) return Clamp32(int64_t{t.width} * t.height * bits * 6 / 8);
  if (t.kind != Kind::Texture2D) return 0;
  int64_t w = t.width, h = t.height;
  const Format f = static_cast<Format>(t.format);
  // PVRTC sizes are taken as square on the longer side, so 512 x 256 is counted as 512 x 512.
  if (f == Format::PVRTC_RGB2 || f == Format::PVRTC_RGBA2 || f == Format::PVRTC_RGB4 || f == Format::PVRTC_RGBA4)
    w = h = std::max(w, h);
  int64_t total = 0;
  // At least the base level is counted, even for a mipmap count of 0. A 4 x 4 texture at 32 bits
  // with three levels adds 64 + 16 + 4 = 84 bytes.
  for (int32_t level = 0; level < std::max(1, t.mipmapCount); ++level) {
    // Multiplies before dividing, since 4 or 2 bits divided by 8 first would truncate to 0.
    total += bits * w * h / 8;
    w /= 2;
    h /= 2;
  }
  return Clamp32(total);
}

TextureMemoryAnalyser::TextureDetail TextureMemoryAnalyser::Describe(const engine::Texture* texture) {
  TextureDetail d;
  if (!texture) return d;
  // The address serves as the identity for duplicate checks and doesn't keep the texture alive.
  d.identity = texture;
  d.name = texture->name();
  d.width = texture->width();
  d.height = texture->height();
  if (auto* t2 = dynamic_cast<const engine::Texture2D*>(texture)) {
    d.kind = Kind::Texture2D;
    d.format = static_cast<int32_t>(t2->format());
    d.mipmapCount = t2->mipmapCount();
  } else {
    d.kind = Kind::Other;
  }
  return d;
}

// Appends to the list without clearing it, which lets several targets share one result. Dead
// targets and objects that are neither game objects nor textures add nothing.
void TextureMemoryAnalyser::AnalyzeMemory(const engine::Object* target, std::vector<TextureDetail>& list) {
  if (!engine::IsAlive(target)) return;
  if (auto* g = dynamic_cast<const engine::GameObject*>(target)) {
    // An explicit stack replaces recursion, so a deep hierarchy can't exhaust the call stack.
    std::vector<const engine::GameObject*> stack{g};
    while (!stack.empty()) {
      const engine::GameObject* o = stack.back();
      stack.pop_back();
      for (const auto& c : o->components()) {
        // The three checks are independent, not alternatives: one component may pass several, and
        // `AddUnique` absorbs the overlap.
        if (auto* r = dynamic_cast<const ITextureReferrer*>(c.get()))
          for (TextureDetail& d : r->ReferencedTextures()) AddUnique(list, std::move(d));
        if (auto* rend = dynamic_cast<const engine::Renderer*>(c.get()))
          for (const auto& m : rend->sharedMaterials())
            if (m)
              for (const auto& [name, value] : m->properties().values())
                if (auto* t = std::get_if<std::shared_ptr<engine::Texture>>(&value)) AddTexture(list, t->get());
        if (auto* img = dynamic_cast<const engine::Image*>(c.get()))
          if (img->sprite()) AddTexture(list, img->sprite()->texture().get());
      }
      for (engine::Transform* ch : o->transform()->children()) stack.push_back(ch->gameObject());
    }
    return;
  }
  if (auto* t = dynamic_cast<const engine::Texture*>(target)) AddTexture(list, t);
}

int32_t TextureMemoryAnalyser::GetMemorySize(const std::vector<const engine::Object*>& targets) {
  if (targets.empty()) return 0;
  std::vector<TextureDetail> list;
  for (const engine::Object* t : targets) AnalyzeMemory(t, list);
  // Summed in 64 bits because individually capped sizes can still exceed 32 bits together; the cap
  // is applied again to the result.
  int64_t sum = 0;
  for (const TextureDetail& d : list) sum += d.memorySize;
  return Clamp32(sum);
}

}  // namespace Zel::ResourceControl
