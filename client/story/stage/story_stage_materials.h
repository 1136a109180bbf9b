#pragma once
// The stage's built-in materials, as the application's built-in resources hold them: the story
// camera's image effects (one per id, "_TintColor" carrying the strength in its alpha) and the
// colour-mask wipe (direction id 1: "_TintColor", "_IsReverse", "_IsUpdown", "_Value"). Each
// material's shader is named like its path and registered with every engine run.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/material.h"

namespace Zel::Adventure {

struct StoryStageMaterials {
  // The camera image-effect ids the built-in resources hold (1 sepia, 2 monochrome, 3 flash).
  static const std::vector<int32_t>& CameraEffectIds();
  // The colour-mask direction ids that have a material (only the wipe).
  static const std::vector<int32_t>& ColorMaskDirectionIds();

  // Registers the shaders in this run and at the start of every later run.
  static void Install();
  // The built-in material at `path`, one per engine run shared by whoever loads it (callers copy
  // it before changing it); null when the built-in resources hold none there.
  static std::shared_ptr<engine::Material> Load(const std::string& path);
};

}  // namespace Zel::Adventure
