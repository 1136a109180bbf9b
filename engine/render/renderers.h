#pragma once
// The 3D renderers: a mesh filter with its mesh renderer, and the skinned renderer (a shared
// mesh deformed by bones, bounded by local bounds around its root bone). Their world bounds are
// worked out from the transforms whenever they are read. Clip properties "material.<name>"
// (colours by ".r", ".g", ".b", ".a") write the renderer's property block, so that shader
// parameter clips drive this renderer only.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/ui/graphic.h"
#include "engine/ui/renderer.h"

namespace engine {

// Writes one animated value "material.<name>[.r|.g|.b|.a]" into the renderer's property block;
// a colour channel keeps the other channels (from the block, else the shared material).
// False when the property is not a material value.
bool SetAnimatedMaterialValue(Renderer& r, std::string_view property, float value);

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  MeshFilter(const MeshFilter&) = default;
  std::shared_ptr<Mesh> sharedMesh;
  // The mesh this filter draws (the shared one; meshes are not copied on access).
  std::shared_ptr<Mesh> mesh() const { return sharedMesh; }
  void SetMesh(std::shared_ptr<Mesh> m) { sharedMesh = std::move(m); }
};

class MeshRenderer : public Renderer, public IAnimatable {
 public:
  MeshRenderer();
  MeshRenderer(const MeshRenderer& o);
  // The mesh filter's mesh bounds carried into world space; a point at the object without one.
  Bounds bounds() const override;
  bool SetAnimatedFloat(std::string_view property, float value) override {
    return SetAnimatedMaterialValue(*this, property, value);
  }

 private:
  mutable Ref<MeshFilter> filter_;  // found on first read, looked up again once gone
};

enum class SkinQuality { Auto = 0, Bone1 = 1, Bones2 = 2, Bones4 = 4 };

class SkinnedMeshRenderer : public Renderer, public IAnimatable {
 public:
  SkinnedMeshRenderer();
  SkinnedMeshRenderer(const SkinnedMeshRenderer& o);

  std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
  // Also takes the mesh's bounds as the local bounds.
  void SetSharedMesh(std::shared_ptr<Mesh> m);
  std::vector<Ref<Transform>> bones;
  Ref<Transform> rootBone;
  // Around the root bone (or the renderer's own transform without one), in its space.
  Bounds localBounds;
  bool skinnedMotionVectors = true;
  bool updateWhenOffscreen = false;
  SkinQuality quality = SkinQuality::Auto;

  Bounds bounds() const override;
  bool SetAnimatedFloat(std::string_view property, float value) override {
    return SetAnimatedMaterialValue(*this, property, value);
  }
  void RemapReferences(const CloneMap& map) override;

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
