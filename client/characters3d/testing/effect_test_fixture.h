#pragma once
// The effect tests' world: a resource manager over the resources layer's folder "server", effect
// assets published there as bundles holding one template document each, and a character whose
// parts carry attach points and a built-in particle system.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "client/characters3d/effects/character3d_effect_view.h"
#include "client/characters3d/effects/effect_controller.h"
#include "client/characters3d/effects/effect_pool_manager.h"
#include "client/resources/manager/asset_bundle.h"
#include "client/resources/testing/resource_test_world.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "engine/template_document.h"
#include "engine/test_world.h"

namespace Ludra::effects_testing {

// An effect asset: a root with the controller, a child "animation_root" with the root particle
// system and its renderer, and a second system below it. `shaderSpawner` >= 0 gives the asset a
// shader controller of its own with that spawner.
inline std::string EffectDocument(const std::string& name, float duration, bool loop, float scale = 1, bool withController = true,
                                  int shaderSpawner = -1) {
  std::string controller = withController
                               ? R"({"type":"EffectController","fields":{"_duration":)" + std::to_string(duration) +
                                     R"(,"_isLoop":)" + (loop ? "true" : "false") +
                                     R"(,"_particleSystem":"animation_root","_initEffectRotation":{"x":0,"y":90,"z":0}}})"
                               : std::string();
  if (shaderSpawner >= 0)
    controller += std::string(withController ? "," : "") + R"({"type":"EffectShaderController","fields":{"Spawner":)" +
                  std::to_string(shaderSpawner) + "}}";
  std::string s = std::to_string(scale);
  return R"({"format":"ludra-template","version":1,"root":{"name":")" + name + R"(","scale":{"x":)" + s + R"(,"y":)" + s +
         R"(,"z":)" + s + R"(},"components":[)" + controller + R"(],"children":[{"name":"animation_root","components":[
           {"type":"ParticleSystem","fields":{"duration":2,"loop":)" +
         (loop ? "true" : "false") + R"(,"startLifetime":3,"rateOverTime":20}},
           {"type":"ParticleSystemRenderer","fields":{"materials":[{"name":"fx","floats":{"_GrayRate":0}}]}}],
         "children":[{"name":"sub","components":[{"type":"ParticleSystem","fields":{"rateOverTime":10}}]}]}]}})";
}

// Builds a document's tree directly (no bundle), for the controller's own rules.
inline engine::GameObject* BuildDocument(const std::string& text) {
  std::string error;
  auto doc = engine::TemplateDocument::Parse(text, nullptr, &error);
  if (!doc) return nullptr;
  return doc->Build();
}

class EffectWorld : public Zel::ResourceControl::testing::ResourceTestWorld {
 public:
  explicit EffectWorld(double dt = 1.0 / 60.0) : ResourceTestWorld(dt, /*untilFrames=*/600, /*fetchFrames=*/2) {
    RegisterCharacter3dEffectTypes();
  }

  // Publishes a bundle holding the template document under the key.
  void Publish(const std::string& key, const std::string& document) { ResourceTestWorld::Publish(key, "template", document); }
  int Fetches(const std::string& key) const {
    auto it = logic->fetches.find(key);
    return it == logic->fetches.end() ? 0 : it->second;
  }
};

// A character's parts: "Unit" (layer 9) holds the model root with Foot, Body and Head and a
// built-in particle system "aura" whose material scrolls both UV sets; the effect presenter and
// view sit on "Effects".
struct EffectCharacter {
  static constexpr int kLayer = 9;
  engine::GameObject* unit = engine::GameObject::Create("Unit");
  engine::Transform* root = engine::GameObject::Create("Root", unit->transform())->transform();
  engine::Transform* foot = engine::GameObject::Create("Foot", root)->transform();
  engine::Transform* body = engine::GameObject::Create("Body", root)->transform();
  engine::Transform* head = engine::GameObject::Create("Head", root)->transform();
  engine::ParticleSystem* aura = nullptr;
  engine::ParticleSystem* dust = nullptr;
  engine::GameObject* effects = engine::GameObject::Create("Effects");
  Character3dEffectView* view = effects->AddComponent<Character3dEffectView>();
  Character3dEffectPresenter* presenter = effects->AddComponent<Character3dEffectPresenter>();

  EffectCharacter() {
    unit->SetLayer(kLayer);
    body->SetLocalPosition({0, 1, 0});
    head->SetLocalPosition({0, 1.6f, 0});
    auto* auraObj = engine::GameObject::Create("aura", root);
    aura = auraObj->AddComponent<engine::ParticleSystem>();
    auto* r = auraObj->AddComponent<engine::ParticleSystemRenderer>();
    auto m = engine::Material::Create(std::shared_ptr<engine::Shader>(), "aura");
    m->SetFloat(ParticleShaderProperty::kUVScroll, 1);
    m->SetFloat(ParticleShaderProperty::kUVScrollSpeedU, 0.25f);
    m->SetFloat(ParticleShaderProperty::kUVScrollSpeedV, -0.5f);
    m->SetFloat(ParticleShaderProperty::kUVScroll4DistTex, 1);
    m->SetFloat(ParticleShaderProperty::kUVScrollSpeedU4DistTex, 2);
    m->SetFloat(ParticleShaderProperty::kUVScrollSpeedV4DistTex, 3);
    r->SetSharedMaterial(m);
    // A one-shot system without a renderer.
    dust = engine::GameObject::Create("dust", root)->AddComponent<engine::ParticleSystem>();
    dust->main.loop = false;
    presenter->_view = view;
    Character3dEffectParts parts;
    parts.PartsObject = unit;
    parts.Root = root;
    parts.GetParts = [this](EmissionPoint p) -> engine::Transform* {
      switch (p) {
        case EmissionPoint::Foot: return foot;
        case EmissionPoint::Body: return body;
        case EmissionPoint::Head: return head;
        case EmissionPoint::Root: return root;
        default: return nullptr;
      }
    };
    presenter->Initialize(parts);
  }
};

}  // namespace Ludra::effects_testing
