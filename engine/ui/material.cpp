/*
 * Holds the shader registry lookups, the property name table, typed reads of material values, and
 * the renderer's bookkeeping. Shaders and renderers are listed in ui::State(), while property ids
 * and write versions sit in function-local statics. A material gets its shader through the
 * registry and keeps its values in a MaterialPropertyBlock; a renderer swaps its shared materials
 * for copies of its own when material() or materials() is called. Reading a missing name or an
 * unsuitable type gives a zero, default or null value instead of an error.
 */
#include "engine/ui/material.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "engine/log.h"
#include "engine/ui/renderer.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
// The name with id n sits at names[n - 1], so both containers must grow together and nothing may
// be removed from either.
struct PropertyIds {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};
// Property ids are process-wide and never change, as on a device.
PropertyIds& Ids() {
  static PropertyIds p;
  return p;
}
}  // namespace

const std::vector<std::string>& Shader::BuiltinNames() {
  static const std::vector<std::string> names = {"UI/Default",
                                                 "UI/Default_SoftClip",
                                                 "UI/DefaultFont",
                                                 "Sprites/Default",
                                                 "TextMeshPro/Distance Field",
                                                 "TextMeshPro/Mobile/Distance Field",
                                                 "Particles/Additive",
                                                 "Particles/AlphaBlended",
                                                 "Particles/AlphaBlendedPremultiply",
                                                 "Hidden/InternalErrorShader"};
  return names;
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  auto& m = ui::State().shaders;
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

std::shared_ptr<Shader> Shader::Register(const std::string& name) {
  auto& m = ui::State().shaders;
  // operator[] adds a null entry for a new name, which the next line fills; a name registered
  // before keeps its object, so pointers handed out earlier still match the registry.
  auto& slot = m[name];
  if (!slot) slot = std::make_shared<Shader>(name);
  return slot;
}

std::shared_ptr<Shader> Shader::ErrorShader() { return Register("Hidden/InternalErrorShader"); }

std::shared_ptr<Shader> Shader::FindOrFallback(const std::string& name, const std::vector<std::string>& fallbacks) {
  if (auto s = Find(name)) return s;
  for (const auto& f : fallbacks)
    if (auto s = Find(f)) {
      Debug::LogWarning("Shader \"" + name + "\" not found; using \"" + f + "\"");
      return s;
    }
  Debug::LogWarning("Shader \"" + name + "\" not found; using the error shader");
  return ErrorShader();
}

int Shader::PropertyToID(const std::string& name) {
  auto& p = Ids();
  auto it = p.ids.find(name);
  if (it != p.ids.end()) return it->second;
  // Ids start at 1: the first name gets 1 and lands at names[0]. The size has to be read before
  // the push_back below.
  int id = static_cast<int>(p.names.size()) + 1;
  p.ids.emplace(name, id);
  p.names.push_back(name);
  return id;
}

const std::string& Shader::IdToProperty(int id) {
  static const std::string none;
  auto& p = Ids();
  if (id < 1 || id > static_cast<int>(p.names.size())) return none;
  return p.names[static_cast<size_t>(id - 1)];
}

// Returns 1 first and a new number on each later call, across all blocks. 0 is not handed out, so
// the version of an empty FloatPlace matches no block. Relaxed order is enough because the number
// has to be unique but orders no other memory.
uint64_t MaterialPropertyBlock::Version::Next() {
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

float MaterialPropertyBlock::GetFloat(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return 0;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  return 0;
}

Color MaterialPropertyBlock::GetColor(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return Color{};
  if (auto* c = std::get_if<Color>(&it->second)) return *c;
  if (auto* v = std::get_if<Vector4>(&it->second)) return {v->x, v->y, v->z, v->w};
  return Color{};
}

Material::Material(std::shared_ptr<Shader> shader) { SetShader(std::move(shader)); }

// Copying props_ gives the new block its own version, so a FloatPlace taken from the source sets
// nothing through the copy. The shader and textures are shared, not duplicated.
Material::Material(const Material& source)
    : Object(source), renderQueue(source.renderQueue), shader_(source.shader_), props_(source.props_),
      keywords_(source.keywords_) {}

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader, std::string name) {
  auto m = std::make_shared<Material>(std::move(shader));
  m->SetName(name.empty() && m->shader() ? m->shader()->name() : std::move(name));
  return m;
}

std::shared_ptr<Material> Material::Create(const std::string& shaderName, std::string name) {
  return Create(Shader::FindOrFallback(shaderName), std::move(name));
}

int Material::GetInt(const std::string& name) const {
  auto it = props_.values().find(name);
  if (it == props_.values().end()) return 0;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  // A stored float is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
  if (auto* f = std::get_if<float>(&it->second)) return static_cast<int>(*f);
  return 0;
}

Vector4 Material::GetVector(const std::string& name) const {
  auto it = props_.values().find(name);
  if (it == props_.values().end()) return {};
  if (auto* v = std::get_if<Vector4>(&it->second)) return *v;
  if (auto* c = std::get_if<Color>(&it->second)) return {c->r, c->g, c->b, c->a};
  return {};
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
  auto it = props_.values().find(name);
  if (it == props_.values().end()) return nullptr;
  if (auto* t = std::get_if<std::shared_ptr<Texture>>(&it->second)) return *t;
  return nullptr;
}

}  // namespace engine

// ----------------------------------------------------------------------------- Renderer

namespace engine {

Renderer::Renderer() { ui::State().renderers.push_back(this); }
Renderer::Renderer(const Renderer& o)
    : Behaviour(o), sortingLayerID(o.sortingLayerID), sortingOrder(o.sortingOrder), shadowCastingMode(o.shadowCastingMode),
      receiveShadows(o.receiveShadows), shared_(o.shared_), instanced_(o.instanced_), block_(o.block_) {
  ui::State().renderers.push_back(this);
}
Renderer::~Renderer() {
  // A renderer can be destroyed after the state is gone; there is then no list left to leave.
  if (!ui::StateExists()) return;
  auto& v = ui::State().renderers;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}
Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3::zero()); }
const std::vector<Renderer*>& Renderer::all() { return ui::State().renderers; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (shared_.empty()) shared_.resize(1);
  shared_[0] = std::move(m);
  // Clears the flag so that the next materials() call copies the new material. The flags stay
  // empty until that method first runs, hence the check.
  if (!instanced_.empty()) instanced_[0] = false;
}

// Replaces each shared material in place with a copy, so sharedMaterial() returns the copy
// afterwards too. Slots already copied or null are skipped, which makes repeated calls return the
// same objects.
std::vector<std::shared_ptr<Material>> Renderer::materials() {
  instanced_.resize(shared_.size(), false);
  for (size_t i = 0; i < shared_.size(); ++i) {
    if (instanced_[i] || !shared_[i]) continue;
    auto copy = Material::Copy(*shared_[i]);
    copy->SetName(shared_[i]->name() + " (Instance)");
    shared_[i] = copy;
    instanced_[i] = true;
  }
  return shared_;
}

std::shared_ptr<Material> Renderer::material() {
  // Gives every non-null slot its own copy, not just the first one returned here.
  auto all = materials();
  return all.empty() ? nullptr : all[0];
}

}  // namespace engine
