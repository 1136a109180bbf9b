#pragma once
// A renderer of a 3D object: its materials (shared, or an instance of its own made on first
// use), a property block that overrides material values for this renderer only, its sorting,
// its shadow settings, its world bounds and whether the latest render pass drew it. The mesh,
// skinned, particle and trail renderers (engine/render, engine/particles) derive from it; every
// renderer of the run is known to the render pass.
#include <memory>
#include <vector>

#include "engine/transform.h"
#include "engine/ui/material.h"

namespace engine {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Behaviour {
 public:
  Renderer();
  Renderer(const Renderer& o);
  ~Renderer() override;

  std::shared_ptr<Material> sharedMaterial() const { return shared_.empty() ? nullptr : shared_[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return shared_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) { shared_ = std::move(m); }
  // The first material as this renderer's own copy: made from the shared one on first use, so
  // that changing it changes no other renderer.
  std::shared_ptr<Material> material();
  std::vector<std::shared_ptr<Material>> materials();

  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }

  int sortingLayerID = 0;
  int sortingOrder = 0;
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;

  // World-space bounds, worked out from the current transforms whenever read (never a value
  // of an earlier frame). A plain renderer is a point at its object's position.
  virtual Bounds bounds() const;
  // Drawn by at least one camera in the latest render pass.
  bool isVisible() const { return visible_; }
  void SetVisibleByRenderPass(bool v) { visible_ = v; }

  // Every renderer of the run, in creation order.
  static const std::vector<Renderer*>& all();

 private:
  bool visible_ = false;
  std::vector<std::shared_ptr<Material>> shared_;
  std::vector<bool> instanced_;
  MaterialPropertyBlock block_;
};

}  // namespace engine
