#pragma once
// A renderer of a 3D object: its materials (shared, or an instance of its own made on first
// use), a property block that overrides material values for this renderer only, and its sorting.
#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/material.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  Renderer() = default;
  Renderer(const Renderer& o) = default;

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

 private:
  std::vector<std::shared_ptr<Material>> shared_;
  std::vector<bool> instanced_;
  MaterialPropertyBlock block_;
};

}  // namespace engine
