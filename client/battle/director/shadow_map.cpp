/*
 * Controls the colour and height of a shadow panel and registers the template it is made from.
 * Awake finds the renderer, material and transform that the setters then work on.
 */
#include "client/battle/director/shadow_map.h"

#include "engine/game_object.h"
#include "engine/render/renderers.h"
#include "engine/resources.h"

namespace Ludra {

// References that are already set are kept. The renderer is looked up before the panel transform,
// which falls back to the renderer's transform, or to this object's own if there is no renderer.
void ShadowMap::Awake() {
  _initialColor = _shadowColor;
  if (!_shadowRenderer) _shadowRenderer = gameObject()->GetComponentInChildren<engine::Renderer>(true);
  if (auto* r = _shadowRenderer.get()) _shadowMaterial = r->material();
  if (!_shadowPanelTransform) _shadowPanelTransform = _shadowRenderer ? _shadowRenderer->transform() : transform();
  RestoreInitialShadowColor();
}

void ShadowMap::RestoreInitialShadowColor() { SetShadowColor(_initialColor); }

// Leaves the initial colour alone, so RestoreInitialShadowColor can undo any change. Without a
// material it does nothing.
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

// Without a material this gives the initial colour, whatever was last set.
engine::Color ShadowMap::CurrentColor() const { return _shadowMaterial ? _shadowMaterial->color() : _initialColor; }

// Points a clone's references at its own objects instead of the source's.
void ShadowMap::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_shadowPanelTransform);
  map.Remap(_shadowRenderer);
  map.Remap(_light);
}

void RegisterShadowMapTemplate(const std::string& path) {
  engine::Templates::Register(path, [] {
    engine::GameObject* root = engine::GameObject::Create("Shadowmap");
    engine::GameObject* panel = engine::GameObject::Create("ShadowPanel");
    panel->transform()->SetParent(root->transform(), false);
    auto* renderer = panel->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(engine::Material::Create("Ludra/Character/AlphaOnly", "mt_shadow"));
    auto* map = root->AddComponent<ShadowMap>();
    map->_shadowColor = {0, 0, 0, 0.5f};
    map->_shadowRenderer = engine::Ref<engine::Renderer>(renderer);
    map->_shadowPanelTransform = engine::Ref<engine::Transform>(panel->transform());
    return root;
  });
}

}  // namespace Ludra
