#pragma once
// Font-asset containers: the rich-text font asset and its material presets (outline, shadow and
// the like), loaded from a bundle so that one layout shows the font of the current language.
// Preset index 0 is the font asset's own material, index n is materials[n - 1].
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/resources/manager/zel_res_object.h"
#include "engine/records.h"
#include "engine/ui/material.h"
#include "engine/ui/text.h"

namespace Zel::ResourceControl {

class Zel_FontAssetContainer : public Zel_FontAssetContainerBase {
 public:
  std::shared_ptr<engine::FontAsset> fontAsset;
  std::vector<std::shared_ptr<engine::Material>> materials;
};

// The bundle entry of a `font_container` asset (JSON).
struct FontMaterialRecord {
  std::string name;
  std::string shader = "TextMeshPro/Distance Field";
  std::map<std::string, float> floats;
  std::map<std::string, std::vector<float>> colors;  // r, g, b, a (0..1)
  ENGINE_RECORD(FontMaterialRecord, name, shader, floats, colors)
};

struct FontContainerRecord {
  std::string fontName;
  float pointSize = 36;
  FontMaterialRecord fontMaterial;
  std::vector<FontMaterialRecord> materials;
  ENGINE_RECORD(FontContainerRecord, fontName, pointSize, fontMaterial, materials)
};

// A container named `name` made from a FontContainerRecord's JSON (a bundle entry, or a file of
// the built-in resources); null, with the reason in `error`, when the JSON does not read as one.
Zel_FontAssetContainer* MakeFontAssetContainer(const std::string& name, const std::string& json, std::string* error);

}  // namespace Zel::ResourceControl
