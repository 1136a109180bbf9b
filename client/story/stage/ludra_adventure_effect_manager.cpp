/*
 * Keeps one view per particle effect slot and carries it from loading through play and fading to
 * removal. The manager finds or clones a view under a key built from effect id and index, and the
 * view loads its prefab, hides it and collects the materials that can be faded. Play then places
 * and activates the object, while visibility rows tween the alpha of those materials. A finished
 * fade out and a burned-out effect both end in RemoveView, which drops the map entry and destroys
 * the view. Loads and fades run over several frames, so they hold Refs and test them again after
 * waiting. The image effect at the end is separate and shares no state with the slots.
 */
#include "client/story/stage/ludra_adventure_effect_manager.h"

#include "client/core/util/scene_components.h"
#include "client/core/util/scene_object_extensions.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/story/commands/adventure_command_parameter_parser.h"
#include "client/story/player/story_observer.h"
#include "client/story/stage/adventure_graphic_key_utility.h"
#include "client/story/stage/stage_cells.h"
#include "client/story/stage/stage_fades.h"
#include "client/story/stage/stage_positions.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/particles/particles.h"
#include "engine/render/render_texture.h"
#include "engine/resources.h"

namespace Zel::Adventure {
namespace {
using Ludra::StoryStageChange;
using Ludra::StoryStageKind;

void See(const std::string& name, StoryStageChange change) { Ludra::StorySee::Stage(StoryStageKind::Effect, name, change); }

constexpr const char* kTint = "_TintColor";
constexpr const char* kBlendMode = "_BlendMode";

// The modes whose tint SetParticleAlpha knows how to fade. Renderers in another mode, such as
// Multiply, are never listed and keep their look during a fade.
bool Fades(ShaderBlendMode mode) {
  return mode == ShaderBlendMode::Additive || mode == ShaderBlendMode::AlphaBlended ||
         mode == ShaderBlendMode::AlphaBlendedPremultiply;
}

// Alpha from `from` to `to` over `time`, applied to the view's particles at every update.
engine::tween::Tween ParticleAlpha(LudraAdventureEffectView* view, float from, float to, float time) {
  // The tween can still update after the view is destroyed, so the callback holds a Ref and skips
  // the update once it is empty.
  engine::Ref<LudraAdventureEffectView> ref(view);
  return engine::tween::FromTo(
             from, to,
             [ref](float a) {
               if (ref) ref->SetParticleAlpha(a);
             },
             time)
      .SetTarget(static_cast<const engine::Object*>(view));
}

}  // namespace

// ---- view ----------------------------------------------------------------------------------------

void LudraAdventureEffectView::RemapReferences(const engine::CloneMap& map) {
  Zel_AdventureView::RemapReferences(map);
  map.Remap(effectRootTransform);
}

// A second Load on a filled slot ends at once, so its sorting order and "off" cell have no effect.
// The row is read before the first yield; later steps use the local copies.
engine::Steps LudraAdventureEffectView::Load(const Zel_AdventureUniversalData& data) {
  if (effectObj) co_return;
  const int32_t effectId = AdventureCommandParameterParser::GetEffectId(data);
  const int32_t order = AdventureCommandParameterParser::GetEffectLayerOrder(data.Arg3());
  const bool startHidden = data.Arg4() == "off";
  const std::string key = Ludra::ResourcePathUtility::GetAdvEffectPrefab(effectId);
  engine::Ref<LudraAdventureEffectView> self(this);
  // Shared with the callback, which may answer after this coroutine has ended because the view was
  // destroyed. A flag apart from the object is needed because a failed load also answers, with
  // null.
  auto answered = std::make_shared<bool>(false);
  auto loaded = std::make_shared<engine::Ref<engine::GameObject>>();
  ResourceControl::ResourceLoadUtility::LoadPrefabAsset(key, gameObject(), [answered, loaded](engine::GameObject* asset) {
    if (asset) *loaded = engine::Instantiate(asset);
    *answered = true;
  });
  // If the loader answers during the call, no frame is spent here. Otherwise the view may vanish
  // in any waited frame, so self is tested before a member is touched.
  while (!*answered) {
    co_yield engine::NextFrame{};
    if (!self) co_return;
  }
  engine::GameObject* obj = loaded->get();
  if (!obj) {
    // Left without an object: play, fades and removal pass over the slot.
    engine::Debug::LogError("LudraAdventureEffectView: no effect at " + key + " (" + gameObject()->name() + ")");
    co_return;
  }
  effectObj = obj;
  // Stays true once set, and decides whether In, Out and Gone are reported for this slot.
  loadedEffect_ = true;
  Zel::Common::SceneObjectUtility::SetLayer(obj, gameObject()->layer(), true);
  obj->transform()->SetParent(effectRootTransform ? effectRootTransform.get() : transform(), false);
  obj->transform()->SetLocalPosition({0, 0, 0});
  auto* destroy = obj->AddComponent<Zel::Common::DestroyEffect>();
  // An effect that burns out removes its own slot through the manager. The Ref covers a view that
  // is already gone.
  destroy->OnEffectEndListener = [self] {
    if (self && self->manager) self->manager->RemoveView(self.get());
  };
  Zel::Common::RendererSortingUtility::SetAllRendererSortingOrder(obj->transform(), order);
  particleSystemRenderers.clear();
  // The true argument includes inactive children, so parts that start switched off are listed as
  // well.
  for (engine::ParticleSystemRenderer* r : obj->GetComponentsInChildren<engine::ParticleSystemRenderer>(true)) {
    // The tests read the shared material, because asking for material() makes a copy and only
    // renderers that fade need one.
    std::shared_ptr<engine::Material> shared = r->sharedMaterial();
    if (!shared || !shared->HasProperty(kTint)) continue;
    // The shader property is a float holding the enum's number: 3.0 becomes AlphaBlended and is
    // listed, 6.0 becomes Multiply and is skipped.
    const auto mode = static_cast<ShaderBlendMode>(static_cast<int32_t>(shared->GetFloat(kBlendMode)));
    if (!Fades(mode)) continue;
    std::shared_ptr<engine::Material> own = r->material();  // this instance's copy: the asset stays untouched
    // The tint is stored as loaded. Each alpha is computed from it and not from the current
    // colour, so repeated fades don't darken the effect.
    particleSystemRenderers.push_back({engine::Ref<engine::ParticleSystemRenderer>(r), own, own->GetColor(kTint), mode});
  }
  Hide();
  // Changes the materials only; the object is inactive either way until Play. An "off" effect
  // therefore plays unseen until a row fades it in.
  if (startHidden) SetParticleAlpha(0);
}

void LudraAdventureEffectView::Show() {
  if (effectObj) effectObj->SetActive(true);
}

void LudraAdventureEffectView::Hide() {
  if (effectObj) effectObj->SetActive(false);
}

// With tint (1, 0.5, 0, 0.8) and alpha 0.5, a premultiplied material gets (0.5, 0.25, 0, 0.4) and
// the others get (1, 0.5, 0, 0.4). Premultiplied colour is added as it stands, so lowering only
// its alpha would leave a glow.
void LudraAdventureEffectView::SetParticleAlpha(float a) {
  alpha_ = a;
  for (const ParticleMaterial& p : particleSystemRenderers) {
    if (!p.material) continue;
    const engine::Color t = p.tint;
    if (p.mode == ShaderBlendMode::AlphaBlendedPremultiply)
      p.material->SetColor(kTint, engine::Color{t.r * a, t.g * a, t.b * a, t.a * a});
    else
      p.material->SetColor(kTint, engine::Color{t.r, t.g, t.b, t.a * a});
  }
}

// Not a coroutine: the starting alpha is set during the call, before the returned steps run. It
// doesn't activate the object, which is left to Play.
engine::Steps LudraAdventureEffectView::ShowEnumerator(float time) {
  if (time == 0) {
    SetParticleAlpha(1);
    return engine::Steps::Empty();
  }
  SetParticleAlpha(0);
  return StageFades::WaitTween(ParticleAlpha(this, 0, 1, time));
}

// Starts from full alpha whatever value was set last. The object stays active at alpha 0 until
// FadeOut removes the slot.
engine::Steps LudraAdventureEffectView::HideEnumerator(float time) {
  SetParticleAlpha(1);
  return StageFades::WaitTween(ParticleAlpha(this, 1, 0, time));
}

// ---- manager -------------------------------------------------------------------------------------

void LudraAdventureEffectManager::RemapReferences(const engine::CloneMap& map) {
  map.Remap(originalView);
  map.Remap(areaRectTransform);
}

// Load, Play and visibility rows meet in the same slot only when both id and index agree; the same
// effect under two indexes gives two independent slots.
std::string LudraAdventureEffectManager::GetViewName(const Zel_AdventureUniversalData& data) {
  return AdventureGraphicKeyUtility::GetEffectKey(AdventureCommandParameterParser::GetEffectId(data),
                                                  AdventureCommandParameterParser::GetEffectIndex(data));
}

void LudraAdventureEffectManager::SetUp(Zel_IAdventureManager* manager) {
  adventureManager_ = manager;
  Initialize();
}

void LudraAdventureEffectManager::Initialize() {
  // The map is emptied before anything is destroyed, so a RemoveView call arriving during the
  // destruction finds no entry and does nothing.
  auto views = std::move(viewDic);
  viewDic.clear();
  for (auto& [name, view] : views)
    if (view) engine::Object::DestroyImmediate(view->gameObject());
  if (originalView) originalView->gameObject()->SetActive(false);
}

LudraAdventureEffectView* LudraAdventureEffectManager::GetView(const Zel_AdventureUniversalData& data, bool create) {
  const std::string name = GetViewName(data);
  // An entry whose view was destroyed elsewhere counts as missing, and the new view overwrites it
  // below.
  if (auto it = viewDic.find(name); it != viewDic.end() && it->second) return it->second.get();
  if (!create || !originalView) return nullptr;
  engine::Transform* area = areaRectTransform ? static_cast<engine::Transform*>(areaRectTransform.get()) : transform();
  engine::GameObject* clone = engine::Instantiate(originalView->gameObject(), area);
  auto* view = clone->GetComponent<LudraAdventureEffectView>();
  // Initialize deactivates the template and a clone inherits that state, so it has to be switched
  // on here.
  clone->SetActive(true);
  // Without this pointer the burn-out listener couldn't remove the slot.
  view->manager = this;
  view->SetUp(adventureManager_, name, areaRectTransform.get());
  view->Hide();
  viewDic[name] = view;
  return view;
}

Zel_AdventureView* LudraAdventureEffectManager::GetObjectByName(const std::string& name) {
  auto it = viewDic.find(name);
  return it == viewDic.end() ? nullptr : it->second.get();
}

engine::Steps LudraAdventureEffectManager::Load(const Zel_AdventureUniversalData& data) {
  LudraAdventureEffectView* view = GetView(data, true);
  return view ? view->Load(data) : engine::Steps::Empty();
}

void LudraAdventureEffectManager::Play(const Zel_AdventureUniversalData& data) {
  // Creates the slot when no Load came first, but doesn't load an effect. Such a slot is placed,
  // shows nothing and isn't reported as played.
  LudraAdventureEffectView* view = GetView(data, true);
  if (!view) return;
  view->CachedRectTransform()->SetLocalPosition(StagePosition(adventureManager_, view->AreaRectTransform(), data.Position()));
  view->PlayEffect();
  if (view->EffectObject()) See(GetViewName(data), StoryStageChange::Play);
}

engine::Steps LudraAdventureEffectManager::SetVisibleEnumerator(const Zel_AdventureUniversalData& data) {
  LudraAdventureEffectView* view = GetView(data, false);
  if (!view) return engine::Steps::Empty();
  const float time = StageCells::Seconds(data);
  // Only the exact text "on" fades in. Any other value, an empty cell included, fades out and
  // removes the slot.
  if (data.Arg3() == "on") {
    // The lambda captures nothing on purpose: the closure dies at the end of this statement while
    // its coroutine lives on. Parameters are copied into the coroutine's frame and stay valid.
    return [](std::string name, engine::Ref<LudraAdventureEffectView> view, engine::Steps show) -> engine::Steps {
      LUDRA_STAGE_RUN(show);
      if (view && view->HasLoadedEffect()) See(name, StoryStageChange::In);
    }(GetViewName(data), engine::Ref<LudraAdventureEffectView>(view), view->ShowEnumerator(time));
  }
  return FadeOut(GetViewName(data), engine::Ref<LudraAdventureEffectView>(view), time);
}

engine::Steps LudraAdventureEffectManager::FadeOut(std::string name, engine::Ref<LudraAdventureEffectView> view, float time) {
  engine::Ref<LudraAdventureEffectManager> self(this);
  LUDRA_STAGE_RUN(view->HideEnumerator(time));
  // A slot deleted meanwhile has already been reported gone.
  if (!self || !view) co_return;
  // Out is reported before the removal, so observers see Out and then Gone.
  if (view->HasLoadedEffect()) See(name, StoryStageChange::Out);
  self->RemoveView(view.get());
}

// Searches by pointer, since the burn-out listener knows the view but not its key. Name and loaded
// flag are copied first because erasing and destroying invalidate their sources. The return is
// needed as well: the iterator is dead after the erase.
void LudraAdventureEffectManager::RemoveView(LudraAdventureEffectView* view) {
  for (auto it = viewDic.begin(); it != viewDic.end(); ++it) {
    if (it->second.get() != view) continue;
    std::string name = it->first;
    const bool reported = view->HasLoadedEffect();
    viewDic.erase(it);
    engine::Object::DestroyImmediate(view->gameObject());
    if (reported) See(name, StoryStageChange::Gone);
    return;
  }
}

// ---- camera image effect -------------------------------------------------------------------------

void LudraAdventureImageEffect::SetMaterial(const std::shared_ptr<engine::Material>& source) {
  ReleaseMaterial();
  // A private copy keeps later colour and alpha changes away from the source material.
  if (source) material = engine::Material::Copy(*source);
}

// A colour set while there is no material is dropped, so SetMaterial has to come first.
void LudraAdventureImageEffect::SetMaterialColor(engine::Color color) {
  if (material) material->SetColor(ColorProperty, color);
}

void LudraAdventureImageEffect::SetMaterialAlpha(float alpha) {
  if (!material) return;
  engine::Color c = material->GetColor(ColorProperty);
  c.a = alpha;
  material->SetColor(ColorProperty, c);
}

void LudraAdventureImageEffect::OnRenderImage(const engine::RenderTexturePtr& source,
                                              const engine::RenderTexturePtr& destination) {
  engine::Graphics::Blit(source, destination, material);
}

}  // namespace Zel::Adventure
