/*
 * Controls a character's shadow panel: Awake finds the renderer, material and panel transform, and
 * the setters then change the colour or height, doing nothing when the material or transform is
 * absent.
 */
#include "client/characters3d/director/shadow_map.h"

namespace Ludra {

void ShadowMap::Awake() {
  // Saved once, so later SetShadowColor calls never alter what RestoreInitialShadowColor returns
  // to.
  _initialColor = _shadowColor;
  if (!_shadowRenderer) _shadowRenderer = gameObject()->GetComponentInChildren<engine::Renderer>(true);
  if (auto* r = _shadowRenderer.get()) _shadowMaterial = r->material();
  // Must follow the renderer search, whose result it uses; without a renderer, the object's own
  // transform moves.
  if (!_shadowPanelTransform) _shadowPanelTransform = _shadowRenderer ? _shadowRenderer->transform() : transform();
  RestoreInitialShadowColor();
}

void ShadowMap::RestoreInitialShadowColor() { SetShadowColor(_initialColor); }

void ShadowMap::SetShadowColor(const engine::Color& color) {
  if (_shadowMaterial) _shadowMaterial->SetColor(color);
}

void ShadowMap::SetShadowPositionY(float y) {
  if (engine::Transform* t = _shadowPanelTransform.get()) {
    engine::Vector3 p = t->position();
    p.y = y;
    t->SetPosition(p);
  }
}

engine::Color ShadowMap::CurrentColor() const { return _shadowMaterial ? _shadowMaterial->color() : _initialColor; }

void ShadowMap::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_shadowPanelTransform);
  map.Remap(_shadowRenderer);
  map.Remap(_light);
}

}  // namespace Ludra
