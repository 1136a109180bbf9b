/*
 * Turns a resource entry of content.json into a bundle holding a single asset. GeneratedBundle
 * settles the asset's name, checks that exactly one kind of source is given and passes that field
 * to the builder for its kind. A picture is drawn in memory and encoded as PNG, with its colour
 * taken from a hash of the key; a template or timeline is copied, completed and serialized as JSON
 * text. Nothing is kept between calls, so the same entry gives the same asset again. A malformed
 * entry raises std::runtime_error with the key in its message.
 */
#include "tools/content/generated_assets.h"

#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace Ludra::content {
namespace {

namespace json = boost::json;

// Write callback for the PNG encoder; `context` is the vector that DrawPicturePng passes in. It
// appends, so the result stays whole however many pieces arrive.
void AppendPngBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// FNV-1a: a stable colour per key, the same on every build.
uint32_t GeneratedSeedHash(const std::string& text) {
  uint32_t h = 2166136261u;
  // Bytes are read as unsigned: a signed char above 127 would extend its sign into the upper bits
  // and change the colour between platforms.
  for (unsigned char c : text) {
    h ^= c;
    // Unsigned overflow wraps modulo 2^32, which the hash relies on.
    h *= 16777619u;
  }
  return h;
}

// An explicit "name" wins; otherwise the part after the last slash is used, so "ui/home" gives
// "home", and a key without a slash is used whole.
std::string GeneratedAssetName(const std::string& key, const json::object& resource) {
  if (const auto* n = resource.if_contains("name")) {
    if (!n->is_string() || n->as_string().empty())
      throw std::runtime_error("content.json: resource " + key + ": \"name\" must be text");
    return std::string(n->as_string());
  }
  const auto slash = key.find_last_of('/');
  return slash == std::string::npos ? key : key.substr(slash + 1);
}

int PictureSide(const json::value& v, const std::string& key) {
  // A number written as 64.0 is parsed as a double and refused. The range is checked before the
  // cast, so narrowing to int loses nothing.
  if (!v.is_int64() || v.as_int64() < 1 || v.as_int64() > 1024)
    throw std::runtime_error("content.json: resource " + key + ": a picture's size is two whole numbers from 1 to 1024");
  return static_cast<int>(v.as_int64());
}

Zel::ResourceControl::BundleBuilder PictureBundle(const std::string& key, const std::string& name, const json::value& entry) {
  if (!entry.is_object()) throw std::runtime_error("content.json: resource " + key + ": \"picture\" must be an object");
  const json::object& picture = entry.as_object();
  int width = 16, height = 16;
  if (const auto* size = picture.if_contains("size")) {
    if (!size->is_array() || size->as_array().size() != 2)
      throw std::runtime_error("content.json: resource " + key + ": a picture's size is two whole numbers from 1 to 1024");
    width = PictureSide(size->as_array()[0], key);
    height = PictureSide(size->as_array()[1], key);
  }
  std::string type = "sprite_container";
  if (const auto* t = picture.if_contains("type")) {
    if (!t->is_string() || (t->as_string() != "sprite_container" && t->as_string() != "texture"))
      throw std::runtime_error("content.json: resource " + key + ": a picture is a \"sprite_container\" or a \"texture\"");
    type = std::string(t->as_string());
  }
  std::vector<std::string> spriteNames;
  // A missing "sprites" gives one sprite named as the asset, while an empty list gives a record
  // with no sprites.
  if (const auto* s = picture.if_contains("sprites")) {
    if (!s->is_array()) throw std::runtime_error("content.json: resource " + key + ": \"sprites\" must be a list of names");
    for (const auto& n : s->as_array()) {
      if (!n.is_string() || n.as_string().empty())
        throw std::runtime_error("content.json: resource " + key + ": \"sprites\" must be a list of names");
      spriteNames.emplace_back(n.as_string());
    }
  } else {
    spriteNames.push_back(name);
  }
  Zel::ResourceControl::BundleAssetRecord record;
  record.name = name;
  record.type = type;
  record.entry = "assets/" + name + ".png";
  for (const auto& s : spriteNames) {
    Zel::ResourceControl::BundleSpriteRecord sprite;
    sprite.name = s;
    // Sprites do not divide the picture: each one listed covers it whole, so several names show
    // the same image.
    sprite.rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    record.sprites.push_back(std::move(sprite));
  }
  Zel::ResourceControl::BundleBuilder bundle;
  // The colour is seeded with the full key and not the asset name, so keys that share a last part
  // still have different seeds.
  bundle.AddAsset(std::move(record), DrawPicturePng(key, width, height));
  return bundle;
}

// A bundle of one document asset: `type` "template" or "playable", its entry named by `extension`.
Zel::ResourceControl::BundleBuilder DocumentBundle(const std::string& name, const char* type, const char* extension,
                                                   const json::object& document) {
  const std::string text = json::serialize(document);
  Zel::ResourceControl::BundleAssetRecord record;
  record.name = name;
  record.type = type;
  record.entry = "assets/" + name + extension;
  Zel::ResourceControl::BundleBuilder bundle;
  bundle.AddAsset(std::move(record), std::vector<uint8_t>(text.begin(), text.end()));
  return bundle;
}

// The document of a "template" or "timeline" field, its format and version filled in.
json::object GeneratedDocument(const std::string& key, const json::value& entry, const char* field, const char* format) {
  if (!entry.is_object()) throw std::runtime_error("content.json: resource " + key + ": \"" + field + "\" must be an object");
  // Works on a copy, leaving the parsed content.json unchanged. The two assignments below replace
  // any "format" or "version" written there.
  json::object document = entry.as_object();
  document["format"] = format;
  document["version"] = 1;
  return document;
}

Zel::ResourceControl::BundleBuilder TemplateBundle(const std::string& key, const std::string& name, const json::value& entry) {
  json::object document = GeneratedDocument(key, entry, "template", "ludra-template");
  json::value* root = document.if_contains("root");
  // The pointer stays valid because nothing is added to `document` itself after this; the name
  // below goes into the nested root object.
  if (!root) root = &(document["root"] = json::object{});
  if (!root->is_object()) throw std::runtime_error("content.json: resource " + key + ": a template's root must be an object");
  if (!root->as_object().contains("name")) root->as_object()["name"] = name;
  return DocumentBundle(name, "template", ".template", document);
}

Zel::ResourceControl::BundleBuilder TimelineBundle(const std::string& key, const std::string& name, const json::value& entry) {
  json::object document = GeneratedDocument(key, entry, "timeline", "ludra-timeline");
  // A timeline has its name at the top level of the document, where a template has it in its root.
  if (!document.contains("name")) document["name"] = name;
  return DocumentBundle(name, "playable", ".playable", document);
}

}  // namespace

std::vector<uint8_t> DrawPicturePng(const std::string& seed, int width, int height) {
  // The low seven bits of each of the three lower bytes give one channel: a byte of 0xFF becomes
  // 96 + 127 = 223. The other bits are dropped, so different seeds can share a colour.
  const uint32_t h = GeneratedSeedHash(seed);
  // Light enough that a dark border shows; each channel from 96 to 223.
  const uint8_t fill[3] = {static_cast<uint8_t>(96 + (h & 0x7F)), static_cast<uint8_t>(96 + ((h >> 8) & 0x7F)),
                           static_cast<uint8_t>(96 + ((h >> 16) & 0x7F))};
  // Four bytes per pixel, rows packed without padding; the largest picture content.json allows
  // takes 1024 * 1024 * 4 = 4194304 bytes.
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The frame is one pixel wide, so a picture with a side of 1 or 2 is all border.
      const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      // The border keeps the hue at a third of the brightness: a channel of 150 becomes 50.
      for (int c = 0; c < 3; ++c) p[c] = border ? static_cast<uint8_t>(fill[c] / 3) : fill[c];
      p[3] = 255;
    }
  std::vector<uint8_t> png;
  // The last argument is the row stride in bytes and must match the packed layout above. A zero
  // result means the encoding failed.
  if (!stbi_write_png_to_func(AppendPngBytes, &png, width, height, 4, rgba.data(), width * 4))
    throw std::runtime_error("a " + std::to_string(width) + "x" + std::to_string(height) + " picture could not be encoded");
  return png;
}

// Only the field's presence counts. A field set to null is still taken as generated, and
// GeneratedBundle then refuses it because it is not an object.
bool IsGeneratedResource(const json::object& resource) {
  return resource.contains("picture") || resource.contains("template") || resource.contains("timeline");
}

Zel::ResourceControl::BundleBuilder GeneratedBundle(const std::string& key, const json::object& resource) {
  const std::string name = GeneratedAssetName(key, resource);
  const auto* picture = resource.if_contains("picture");
  const auto* document = resource.if_contains("template");
  const auto* timeline = resource.if_contains("timeline");
  // Each comparison adds 1 for a field that is present, so two or more are refused instead of one
  // silently winning by the order of the checks below.
  if ((picture != nullptr) + (document != nullptr) + (timeline != nullptr) > 1)
    throw std::runtime_error("content.json: resource " + key + " names more than one of a picture, a template and a timeline");
  if (picture) return PictureBundle(key, name, *picture);
  if (document) return TemplateBundle(key, name, *document);
  if (timeline) return TimelineBundle(key, name, *timeline);
  // Reached when the caller did not ask IsGeneratedResource first.
  throw std::runtime_error("content.json: resource " + key + " names no picture, template or timeline");
}

}  // namespace Ludra::content
