/*
 * Carries mesh bounds into world space on read and turns clip values into edits of a renderer's
 * property block. Each constructor, copying ones too, calls render::EnsureInstalled. Cloning a
 * skinned renderer takes two steps: the copy constructor, then RemapReferences.
 */
#include "engine/render/renderers.h"

#include <string>

#include "engine/game_object.h"
#include "engine/render/render_pass.h"

namespace engine {

bool SetAnimatedMaterialValue(Renderer& r, std::string_view property, float value) {
  constexpr std::string_view kPrefix = "material.";
  if (property.substr(0, kPrefix.size()) != kPrefix) return false;
  std::string name(property.substr(kPrefix.size()));
  if (name.empty()) return false;
  int channel = -1;
  // "material._Tint.g" becomes "_Tint" with channel 1. Another ending, as in "_Tint.x", keeps its
  // full name and is written as a float.
  if (name.size() > 2 && name[name.size() - 2] == '.') {
    switch (name.back()) {
      case 'r': channel = 0; break;
      case 'g': channel = 1; break;
      case 'b': channel = 2; break;
      case 'a': channel = 3; break;
      default: break;
    }
    if (channel >= 0) name.resize(name.size() - 2);
  }
  MaterialPropertyBlock block;
  r.GetPropertyBlock(block);
  if (channel < 0) {
    block.SetFloat(name, value);
  } else {
    Color c;
    if (block.HasProperty(name)) {
      c = block.GetColor(name);
    } else if (auto m = r.sharedMaterial(); m && m->HasProperty(name)) {
      c = m->GetColor(name);
    }
    float* parts[4] = {&c.r, &c.g, &c.b, &c.a};
    *parts[channel] = value;
    block.SetColor(name, c);
  }
  r.SetPropertyBlock(block);
  return true;
}

MeshRenderer::MeshRenderer() { render::EnsureInstalled(); }
// filter_ is not copied, so a clone finds the filter of its own object.
MeshRenderer::MeshRenderer(const MeshRenderer& o) : Renderer(o), IAnimatable(o) { render::EnsureInstalled(); }
SkinnedMeshRenderer::SkinnedMeshRenderer() { render::EnsureInstalled(); }
// A new field must be added to this list by hand. Bones still point at the original's transforms
// until RemapReferences runs.
SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& o)
    : Renderer(o), IAnimatable(o), bones(o.bones), rootBone(o.rootBone), localBounds(o.localBounds),
      skinnedMotionVectors(o.skinnedMotionVectors), updateWhenOffscreen(o.updateWhenOffscreen), quality(o.quality),
      mesh_(o.mesh_) {
  render::EnsureInstalled();
}

Bounds MeshRenderer::bounds() const {
  const MeshFilter* f = filter_.get();
  // A cached filter counts only while it sits on this renderer's object.
  if (!f || f->gameObject() != gameObject()) {
    f = GetComponent<MeshFilter>();
    filter_ = const_cast<MeshFilter*>(f);
  }
  if (!f || !f->sharedMesh) return Renderer::bounds();
  return f->sharedMesh->bounds.Transformed(transform()->localToWorldMatrix());
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> m) {
  mesh_ = std::move(m);
  // A null mesh leaves the previous local bounds in place.
  if (mesh_) localBounds = mesh_->bounds;
}

Bounds SkinnedMeshRenderer::bounds() const {
  const Transform* root = rootBone.get();
  if (!root) root = transform();
  return localBounds.Transformed(root->localToWorldMatrix());
}

void SkinnedMeshRenderer::RemapReferences(const CloneMap& map) {
  map.Remap(bones);
  map.Remap(rootBone);
}

}  // namespace engine
