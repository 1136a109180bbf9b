#pragma once
// The characters' shadow panel (a component of the shadow-map template record): its material's
// colour and the panel's height, as the stage settings and the shadow-colour clips ask.
#include <memory>
#include <string>

#include "client/core/app/mono_base.h"
#include "engine/math.h"
#include "engine/ui/material.h"
#include "engine/ui/renderer.h"

namespace Ludra {

class ShadowMap : public Zel::Common::MonoBase {
 public:
  engine::Color _shadowColor{0, 0, 0, 0.5f};
  engine::Ref<engine::Transform> _shadowPanelTransform;
  engine::Ref<engine::Renderer> _shadowRenderer;
  engine::Ref<engine::GameObject> _light;  // authored; nothing reads it

  // The authored colour becomes the initial one; the renderer's own material instance is kept.
  void Awake() override;
  void RestoreInitialShadowColor();
  void SetShadowColor(const engine::Color& color);
  void SetShadowPositionY(float y);
  engine::Color CurrentColor() const;
  const engine::Color& InitialColor() const { return _initialColor; }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Color _initialColor{0, 0, 0, 0.5f};
  std::shared_ptr<engine::Material> _shadowMaterial;
};

// Registers the shadow map's template under `path` (the resource paths'): a flat panel at the
// field's floor with its own material, coloured half-transparent black until the stage says else.
void RegisterShadowMapTemplate(const std::string& path);

}  // namespace Ludra
