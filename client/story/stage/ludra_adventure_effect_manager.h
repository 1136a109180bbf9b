#pragma once
// Story particle effects: one view per effect slot (effect id Arg1, index Arg2), its effect object
// instantiated from the effect template, placed, started, its particles faded through their
// materials' "_TintColor", and the slot dropped when the effect has burned out, been faded out or
// deleted. Also the story camera's full-screen image effect.
//
// An effect asset that loads as none leaves its slot without an object (logged): play, fades and
// removal pass over it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/story/framework/zel_adventure_views.h"
#include "engine/render/render_pass.h"
#include "engine/steps.h"
#include "engine/transform.h"
#include "engine/ui/material.h"

namespace engine {
class ParticleSystemRenderer;
}

namespace Zel::Adventure {

// The effect shaders' "_BlendMode".
enum class ShaderBlendMode : int32_t {
  Manual = 0,
  Additive = 1,
  AdditiveMultiply = 2,
  AlphaBlended = 3,
  AlphaBlendedPremultiply = 4,
  Blend = 5,
  Multiply = 6,
};

class LudraAdventureEffectManager;

class LudraAdventureEffectView : public Zel_AdventureView {
 public:
  struct ParticleMaterial {
    engine::Ref<engine::ParticleSystemRenderer> renderer;
    std::shared_ptr<engine::Material> material;
    engine::Color tint;
    ShaderBlendMode mode = ShaderBlendMode::Manual;
  };

  // Loads the effect object once: the template of Arg1 instantiated under the effect root, on the
  // view's layer, its particle renderers at the sorting order of Arg3, the fading materials
  // listed, the object hidden; Arg4 "off" starts it at alpha 0.
  engine::Steps Load(const Zel_AdventureUniversalData& data) override;
  // Activate (Show, PlayEffect) or deactivate (Hide) the effect object, when there is one.
  void Show() override;
  void Hide() override;
  void PlayEffect() { Show(); }
  // Particle alpha from 0 to 1 (time 0: 1 at once) / from 1 to 0, over `time`.
  engine::Steps ShowEnumerator(float time);
  engine::Steps HideEnumerator(float time);
  // Premultiplied modes scale every channel, the others only the tint's alpha.
  void SetParticleAlpha(float alpha);
  engine::Steps ShowAsync() override { return engine::Steps::Empty(); }
  engine::Steps HideAsync() override { return engine::Steps::Empty(); }
  void StopEffect() {}

  engine::GameObject* EffectObject() const { return effectObj.get(); }
  // Whether an effect object was ever loaded into the slot (an asset that loads as none: false).
  bool HasLoadedEffect() const { return loadedEffect_; }
  const std::vector<ParticleMaterial>& ParticleMaterials() const { return particleSystemRenderers; }
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Transform> effectRootTransform;
  // Set by the manager when it makes the view.
  LudraAdventureEffectManager* manager = nullptr;

 private:
  engine::Ref<engine::GameObject> effectObj;
  std::vector<ParticleMaterial> particleSystemRenderers;
  float alpha_ = 1;
  bool loadedEffect_ = false;
};

class LudraAdventureEffectManager : public engine::MonoBehaviour {
 public:
  // Stores the player, then Initialize.
  virtual void SetUp(Zel_IAdventureManager* manager);
  // Destroys every view, empties the map, hides the template.
  virtual void Initialize();
  // The row's slot; made (hidden) when missing and `create` is set.
  virtual LudraAdventureEffectView* GetView(const Zel_AdventureUniversalData& data, bool create);
  virtual Zel_AdventureView* GetObjectByName(const std::string& name);
  // Gets or makes the slot and runs its Load.
  virtual engine::Steps Load(const Zel_AdventureUniversalData& data);
  // Gets or makes the slot, places it at the row's Position and starts it.
  void Play(const Zel_AdventureUniversalData& data);
  // An existing slot's particles faded in (Arg3 "on") or out and then removed, in Time seconds.
  engine::Steps SetVisibleEnumerator(const Zel_AdventureUniversalData& data);
  // Removes the view's slot (nothing when it is not registered).
  void RemoveView(LudraAdventureEffectView* view);

  static std::string GetViewName(const Zel_AdventureUniversalData& data);
  const std::map<std::string, engine::Ref<LudraAdventureEffectView>>& ViewDic() const { return viewDic; }
  Zel_IAdventureManager* adventureManager() const { return adventureManager_; }
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraAdventureEffectView> originalView;
  engine::Ref<engine::RectTransform> areaRectTransform;

 private:
  engine::Steps FadeOut(std::string name, engine::Ref<LudraAdventureEffectView> view, float time);
  Zel_IAdventureManager* adventureManager_ = nullptr;
  std::map<std::string, engine::Ref<LudraAdventureEffectView>> viewDic;
};

// The story camera's image effect: the camera's image copied through its material (one
// full-screen pass), or copied unchanged without one. Its material's "_TintColor" alpha is the
// effect's strength.
class LudraAdventureImageEffect : public engine::MonoBehaviour, public engine::IImageEffect {
 public:
  static constexpr const char* ColorProperty = "_TintColor";

  LudraAdventureImageEffect() = default;
  LudraAdventureImageEffect(const LudraAdventureImageEffect& o) : engine::MonoBehaviour(o), engine::IImageEffect() {}

  // Releases the current copy, then keeps a copy of `source` (none for null).
  void SetMaterial(const std::shared_ptr<engine::Material>& source);
  void SetMaterialColor(engine::Color color);
  // Keeps the tint's colour, replaces its alpha.
  void SetMaterialAlpha(float alpha);
  void ReleaseMaterial() { material.reset(); }
  engine::Material* Material() const { return material.get(); }

  void OnRenderImage(const engine::RenderTexturePtr& source, const engine::RenderTexturePtr& destination) override;
  void OnDestroy() override { ReleaseMaterial(); }

 private:
  std::shared_ptr<engine::Material> material;
};

}  // namespace Zel::Adventure
