/*
 * Registers the image effects' shaders with the engine and hands out one material per path and
 * engine run. Install fills the shader registry at once and again at each run start. LoadMaterial
 * calls it first, so that Shader::Find knows the names, then answers from the cache or makes the
 * material if the Builtins table has one. Cache and withheld paths share one run-reset value.
 */
#include "client/characters3d/postprocess/post_effect_resources.h"

#include <map>
#include <set>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/run_reset_value.h"

namespace Ludra {

void RegisterPostProcessDescribers();  // post_process_dump.cpp

namespace {

struct RunAssets {
  std::map<std::string, std::shared_ptr<engine::Material>> materials;
  std::set<std::string> withheld;
};

RunAssets& Assets() {
  static engine::RunResetValue<RunAssets> v;
  return *v;
}

void RegisterShaders() {
  for (const auto& s : PostEffectResources::Builtins()) engine::Shader::Register(s.name);
}

}  // namespace

const std::vector<PostEffectResources::BuiltinShader>& PostEffectResources::Builtins() {
  static const std::vector<BuiltinShader> list = {
      {"PostEffect/RadialBlur", {"Blur"}},
      {"PostEffect/ChromaticAberration", {"Radial", "AssignedDirection"}},
      {"PostEffect/BloomPostEffect", {"Prefilter", "Downsample", "Upsample", "Combine", "Debug"}},
      {"Hidden/Ludra/RadialBlur", {"ZoomBlur"}, false},
  };
  return list;
}

void PostEffectResources::Install() {
  // Registered in this run first: the shader registry's own reset then stands before ours, so at
  // each later run start the registry is emptied before we fill it again.
  RegisterShaders();
  static engine::RunResetValue<bool> registered{[](bool& done) { done = (RegisterShaders(), true); }, engine::kMadeAtRunStart};
  static const bool described = (RegisterPostProcessDescribers(), true);
  (void)registered;
  (void)described;
}

std::shared_ptr<engine::Material> PostEffectResources::LoadMaterial(const std::string& path) {
  Install();
  RunAssets& a = Assets();
  if (auto it = a.materials.find(path); it != a.materials.end()) return it->second;
  bool known = false;
  // A shader alone is not enough: Hidden/Ludra/RadialBlur is registered but has hasMaterial false,
  // so its path counts as unknown here.
  for (const auto& s : Builtins()) known = known || (s.hasMaterial && s.name == path);
  if (!known || a.withheld.count(path)) {
    engine::Debug::LogError("PostEffectResources: no built-in material at " + path);
    return nullptr;
  }
  // The part after the last slash becomes the name: PostEffect/RadialBlur gives RadialBlur.
  auto m = engine::Material::Create(engine::Shader::Find(path), path.substr(path.find_last_of('/') + 1));
  a.materials.emplace(path, m);
  return m;
}

void PostEffectResources::WithholdForTest(const std::string& path) {
  Assets().withheld.insert(path);
  // LoadMaterial looks in the cache before the withheld set, so a material already made has to
  // leave the cache too.
  Assets().materials.erase(path);
}

}  // namespace Ludra
