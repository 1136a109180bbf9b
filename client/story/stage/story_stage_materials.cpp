/*
 * Builds the stage's materials on demand and keeps one per path for the length of an engine run.
 * The two id lists feed Paths, which drives both the shader registration and the check in Load, so
 * a new id reaches both. Load installs the shaders first, since it then looks the shader up by
 * that same path.
 */
#include "client/story/stage/story_stage_materials.h"

#include <map>

#include "client/resources/paths/asset_path_table.h"
#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace Zel::Adventure {
namespace {

std::vector<std::string> Paths() {
  std::vector<std::string> out;
  for (int32_t id : StoryStageMaterials::CameraEffectIds())
    out.push_back(Ludra::AssetPathTable::GetAdvCameraImageEffectMaterial(id));
  for (int32_t id : StoryStageMaterials::ColorMaskDirectionIds())
    out.push_back(Ludra::AssetPathTable::GetAdvColorMaskMaterial(id));
  return out;
}

void RegisterShaders() {
  for (const std::string& p : Paths()) engine::Shader::Register(p);
}

std::map<std::string, std::shared_ptr<engine::Material>>& Loaded() {
  static engine::RunResetValue<std::map<std::string, std::shared_ptr<engine::Material>>> v;
  return *v;
}

}  // namespace

const std::vector<int32_t>& StoryStageMaterials::CameraEffectIds() {
  static const std::vector<int32_t> ids = {1, 2, 3};
  return ids;
}

const std::vector<int32_t>& StoryStageMaterials::ColorMaskDirectionIds() {
  static const std::vector<int32_t> ids = {1};
  return ids;
}

void StoryStageMaterials::Install() {
  // Registered in this run first, so that at each later run start the shader registry is emptied
  // before we fill it again.
  RegisterShaders();
  // Constructed on the first call only; from then on its reset callback registers the shaders at
  // each run start.
  static engine::RunResetValue<bool> registered{[](bool& done) { done = (RegisterShaders(), true); }, engine::kMadeAtRunStart};
  (void)registered;
}

std::shared_ptr<engine::Material> StoryStageMaterials::Load(const std::string& path) {
  Install();
  auto& loaded = Loaded();
  if (auto it = loaded.find(path); it != loaded.end()) return it->second;
  bool known = false;
  for (const std::string& p : Paths()) known = known || p == path;
  // Unknown paths are not cached, so each request for one goes through the list again.
  if (!known) return nullptr;
  // The name is what follows the last slash. Without a slash, npos + 1 wraps to 0 and the whole
  // path is the name.
  auto m = engine::Material::Create(engine::Shader::Find(path), path.substr(path.find_last_of('/') + 1));
  // The shaders' defaults, as the built-in assets carry them.
  m->SetColor("_TintColor", engine::Color{1, 1, 1, 1});
  // The wipe is told by its path text, not its id: a mask path without this word would get only
  // the tint.
  if (path.find("color_mask") != std::string::npos) {
    m->SetFloat("_IsReverse", 0);
    m->SetFloat("_IsUpdown", 0);
    m->SetFloat("_Value", 0);
  }
  loaded.emplace(path, m);
  return m;
}

}  // namespace Zel::Adventure
