#pragma once
// The built-in assets of the image effects: their shaders (registered with every engine run)
// and the materials over them, as the built-in resources hold them. Each material's shader is
// named like the material's path; the pass numbers each shader has are listed here, and the
// effects draw with no others.
//
//   "PostEffect/RadialBlur"          0 blur step
//   "PostEffect/ChromaticAberration" 0 radial, 1 assigned directions
//   "PostEffect/BloomPostEffect"     0 prefilter (first down-sample), 1 down-sample, 2 up-sample,
//                                    3 combine, 4 debug combine
//   "Hidden/Ludra/RadialBlur"        0 zoom blur (RadialBlur's shader; no material asset)
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/material.h"

namespace Ludra {

struct PostEffectResources {
  struct BuiltinShader {
    std::string name;
    std::vector<std::string> passes;  // pass i's name
    bool hasMaterial = true;          // a material asset of the same path exists
  };
  static const std::vector<BuiltinShader>& Builtins();

  // Registers the shaders in this run, and from then on at the start of every run. Called by
  // every component of the image effects when it is made, so no effect looks up before it.
  static void Install();

  // The built-in material at `path`: one asset per engine run, shared by whoever loads it. Null,
  // with an error logged, when the built-in resources hold none there.
  static std::shared_ptr<engine::Material> LoadMaterial(const std::string& path);

  // Tests: for the rest of this run the material at `path` is missing from the built-in
  // resources, as in a build that lost it.
  static void WithholdForTest(const std::string& path);
};

}  // namespace Ludra
