/*
 * Turns PNG or JPEG bytes into pixels held in memory, gives access to single pixels in five
 * formats, and describes sprites as rectangles of a texture with their UVs. Decode makes a texture
 * and hands the bytes to LoadImage, which checks a PNG's chunk lengths before the stb decoder sees
 * them and then stores the rows bottom first. Size, format and pixel buffer have to agree, since
 * pixel access computes byte offsets from the first two. The sprite helpers divide pixel
 * rectangles by the texture's size to get UVs.
 */
#include "engine/ui/texture.h"

#include <algorithm>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// Image bytes may come from downloads: refuse sizes no texture of this client has, before the
// decoder allocates for them.
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>

#include "engine/ui/ui_system.h"

namespace engine {

int Texture2D::BytesPerPixel(TextureFormat f) {
  switch (f) {
    case TextureFormat::Alpha8:
    case TextureFormat::R8: return 1;
    case TextureFormat::RGB24: return 3;
    case TextureFormat::RGBA32:
    case TextureFormat::ARGB32: return 4;
  }
  // Reached only by a value outside the enum.
  return 4;
}

// Halves both sides, rounding down but not below 1, until both are 1, and counts the full size as
// the first level: 5 x 3, 2 x 1, 1 x 1 gives 3. A zero size gives 1.
int Texture2D::MipCount(int w, int h) {
  int n = 1;
  while (w > 1 || h > 1) {
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    ++n;
  }
  return n;
}

// Negative sizes become 0. The buffer holds the full-size level only, zero-filled; a mip chain
// changes the count and the size estimate but allocates nothing more.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) : format_(format) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  mip_count_ = mipChain ? MipCount(width_, height_) : 1;
  pixels_.assign(static_cast<size_t>(width_) * height_ * BytesPerPixel(format_), 0);
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, bool mipChain, std::string name) {
  auto t = std::make_shared<Texture2D>(width, height, format, mipChain);
  t->SetName(std::move(name));
  return t;
}

std::shared_ptr<Texture2D> Texture2D::Decode(const std::vector<uint8_t>& bytes, std::string name, std::string* error) {
  // The 2 x 2 size is a placeholder that LoadImage replaces on success; on failure the texture is
  // dropped and the caller gets null.
  auto t = std::make_shared<Texture2D>(2, 2);
  t->SetName(std::move(name));
  if (!t->LoadImage(bytes)) {
    if (error) {
      // The decoder keeps its last failure reason, and PngChunksFit records its own there too, so
      // both kinds of refusal are reported from here.
      const char* why = stbi_failure_reason();
      *error = why ? why : "unknown image format";
    }
    return nullptr;
  }
  return t;
}

namespace {

// A PNG's chunks declare their own lengths, and the decoder grows its buffer to a declared length
// before it reads the data: a few bytes declaring a gigabyte would allocate two. Every chunk's
// data must be there (its checksum may be missing, as the decoder does not read it).
bool PngChunksFit(const std::vector<uint8_t>& b) {
  static const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  if (b.size() < 8 || std::memcmp(b.data(), kSignature, 8) != 0) return true;  // not a PNG
  size_t at = 8;
  // `at` never passes the end of the buffer, so the unsigned subtraction cannot wrap. Fewer than 8
  // bytes left cannot hold a chunk's length and type, which ends the walk.
  while (b.size() - at >= 8) {
    // The length is big-endian; 64 bits keep the additions below from overflowing.
    const uint64_t length = (uint64_t{b[at]} << 24) | (uint64_t{b[at + 1]} << 16) | (uint64_t{b[at + 2]} << 8) | b[at + 3];
    // stbi__err stores the message and returns 0, so this returns false.
    if (length > b.size() - at - 8) return stbi__err("a PNG chunk runs past the end of the image", "Corrupt PNG") != 0;
    if (std::memcmp(&b[at + 4], "IEND", 4) == 0) break;
    // Steps over length, type, data and the 4-byte checksum, or whatever part of the checksum is
    // left at the end.
    at += 8 + length + std::min<size_t>(4, b.size() - at - 8 - length);
  }
  return true;
}

}  // namespace

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
  // The decoder takes the length as an int, so larger inputs are turned away before the cast
  // below.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
  if (!PngChunksFit(bytes)) return false;
  int w = 0, h = 0, n = 0;
  // The final 4 asks for four channels whatever the file has; the file's own count lands in n and
  // is not used. No member is touched until decoding has succeeded, which keeps the texture
  // unchanged on bad bytes.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data) return false;
  // Images are stored bottom row first, as texture coordinates run upward.
  format_ = TextureFormat::RGBA32;
  width_ = w;
  height_ = h;
  pixels_.resize(static_cast<size_t>(w) * h * 4);
  size_t row = static_cast<size_t>(w) * 4;
  // With h = 3, decoded row 0 goes to stored row 2 and row 2 to row 0.
  for (int y = 0; y < h; ++y) std::memcpy(&pixels_[static_cast<size_t>(h - 1 - y) * row], data + y * row, row);
  stbi_image_free(data);
  // A texture made with a mip chain keeps one, recounted for the new size.
  if (mip_count_ > 1) mip_count_ = MipCount(w, h);
  return true;
}

bool Texture2D::LoadRawTextureData(const std::vector<uint8_t>& bytes) {
  // The expected size is that of the full-size level alone: 16 bytes for a 2 x 2 RGBA32 texture,
  // with or without mips.
  if (bytes.size() != pixels_.size()) return false;
  pixels_ = bytes;
  return true;
}

// Coordinates outside the texture read the nearest edge pixel, unlike SetPixel, which ignores
// them. An empty texture has to return first, as clamping to width - 1 would have no valid range.
Color Texture2D::GetPixel(int x, int y) const {
  if (width_ == 0 || height_ == 0) return Color::clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  int bpp = BytesPerPixel(format_);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * bpp];
  auto f = [](uint8_t v) { return v / 255.0f; };
  switch (format_) {
    // Channels the format does not store read as 1 for Alpha8's colour and as 0 for R8's green and
    // blue.
    case TextureFormat::Alpha8: return {1, 1, 1, f(p[0])};
    case TextureFormat::R8: return {f(p[0]), 0, 0, 1};
    case TextureFormat::RGB24: return {f(p[0]), f(p[1]), f(p[2]), 1};
    case TextureFormat::ARGB32: return {f(p[1]), f(p[2]), f(p[3]), f(p[0])};
    case TextureFormat::RGBA32: break;
  }
  return {f(p[0]), f(p[1]), f(p[2]), f(p[3])};
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  int bpp = BytesPerPixel(format_);
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * bpp];
  // Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
  auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  switch (format_) {
    case TextureFormat::Alpha8: p[0] = b(c.a); return;
    case TextureFormat::R8: p[0] = b(c.r); return;
    case TextureFormat::RGB24:
      p[0] = b(c.r);
      p[1] = b(c.g);
      p[2] = b(c.b);
      return;
    case TextureFormat::ARGB32:
      p[0] = b(c.a);
      p[1] = b(c.r);
      p[2] = b(c.g);
      p[3] = b(c.b);
      return;
    case TextureFormat::RGBA32: break;
  }
  p[0] = b(c.r);
  p[1] = b(c.g);
  p[2] = b(c.b);
  p[3] = b(c.a);
}

// Sums all mip levels as if they were stored, so the result can exceed the pixel buffer's size.
int64_t Texture2D::byteSizeEstimate() const {
  int64_t total = 0;
  int w = width_, h = height_;
  for (int i = 0; i < mip_count_; ++i) {
    total += static_cast<int64_t>(w) * h * BytesPerPixel(format_);
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
  }
  return total;
}

// Made on first use and kept in the shared UI state, so later calls return the same object for as
// long as that state holds it. New textures are zero-filled, hence the fill with 255.
std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
  auto& st = ui::State();
  if (!st.white_texture) {
    st.white_texture = Create(4, 4, TextureFormat::RGBA32, false, "WhiteTexture");
    std::fill(st.white_texture->pixels_.begin(), st.white_texture->pixels_.end(), 255);
  }
  return st.white_texture;
}

// ----------------------------------------------------------------------------- Sprite

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
  auto s = std::make_shared<Sprite>();
  // The name has to be read before the pointer is moved away on the next line.
  if (texture) s->SetName(texture->name());
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  // Turns the normalised pivot into pixels: 0.5 across a 50-wide rect is stored as 25.
  s->pivot_ = {pivot.x * rect.width, pivot.y * rect.height};
  s->pixels_per_unit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  s->border_ = border;
  return s;
}

std::shared_ptr<Sprite> Sprite::CreateFromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
  // The size is read here, ahead of the move below; a null texture gives an empty rect.
  Rect r{0, 0, texture ? static_cast<float>(texture->width()) : 0.0f, texture ? static_cast<float>(texture->height()) : 0.0f};
  return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit);
}

namespace sprite_utility {
Vector4 GetOuterUV(const Sprite* s) {
  // Without a texture, or with an empty one, the full 0..1 range is returned, which also avoids
  // dividing by zero.
  if (!s || !s->texture() || s->texture()->width() == 0 || s->texture()->height() == 0) return {0, 0, 1, 1};
  float tw = static_cast<float>(s->texture()->width()), th = static_cast<float>(s->texture()->height());
  Rect r = s->rect();
  return {r.x / tw, r.y / th, r.xMax() / tw, r.yMax() / th};
}
Vector4 GetInnerUV(const Sprite* s) {
  if (!s || !s->texture() || s->texture()->width() == 0 || s->texture()->height() == 0) return {0, 0, 1, 1};
  float tw = static_cast<float>(s->texture()->width()), th = static_cast<float>(s->texture()->height());
  Rect r = s->rect();
  Vector4 b = s->border();
  return {(r.x + b.x) / tw, (r.y + b.y) / th, (r.xMax() - b.z) / tw, (r.yMax() - b.w) / th};
}
Vector4 GetPadding(const Sprite* s) { return s ? s->padding() : Vector4{}; }
// The smallest size at which opposite borders fit side by side: left + right by bottom + top.
Vector2 GetMinSize(const Sprite* s) {
  if (!s) return {};
  Vector4 b = s->border();
  return {b.x + b.z, b.y + b.w};
}
}  // namespace sprite_utility

}  // namespace engine
