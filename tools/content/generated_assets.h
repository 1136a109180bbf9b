#pragma once
// Assets the content build draws or writes itself, so that the demo content holds small text
// sources instead of binary files: a picture drawn by code (a flat colour told apart by its key,
// framed by a darker border) as a texture or a sprite container, and a template or timeline
// document written in place in content.json.
//
//   {"keys": ["Icon/Character/chara_icon_101", ...], "picture": {"size": [64, 64]}}
//   {"key": "bg/effect/bg_effect_01", "template": {"root": {"components": [...]}}}
//   {"key": "3d/timeline/motion/md_0_home_idle", "timeline": {"durationMode": 1, "duration": 1, "tracks": []}}
//
// A picture's fields: "type" ("sprite_container", the default, or "texture"), "size" ([w, h],
// 16 × 16 by default, each 1 to 1024) and "sprites" (the sprite names; by default one sprite
// named as the asset, covering the picture). A template's document is written as it stands,
// with "format" and "version" filled in and the root named as the asset when it has no name; a
// timeline's likewise, named as the asset when it has no name.
// The asset is named after the key's last part, or "name".
#include <cstdint>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "client/resources/manager/asset_bundle.h"

namespace Ludra::content {

// The PNG bytes of a w × h picture whose colour follows `seed`.
std::vector<uint8_t> DrawPicturePng(const std::string& seed, int width, int height);

// Whether a resource of content.json is one the build generates ("picture", "template" or
// "timeline").
bool IsGeneratedResource(const boost::json::object& resource);

// The bundle of a generated resource for `key`. Raises std::runtime_error naming what is wrong.
Zel::ResourceControl::BundleBuilder GeneratedBundle(const std::string& key, const boost::json::object& resource);

}  // namespace Ludra::content
