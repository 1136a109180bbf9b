/*
 * Sets the look of a character's shader by collecting parameter values in one property block and
 * handing that block to the model's marked renderers. Setters only write the block and ask for a
 * late update; LateUpdate passes it on once the animator is disabled, then turns its own frame
 * calls off. Parameter clips enable the animator and so hold the block back until they end or are
 * stopped. Initialize must run before clips or renderers can be used. The presenter forwards to
 * the view and can lock most changes out.
 */
#include "client/characters3d/character/character3d_shader_controller.h"

#include "engine/game_object.h"
#include "engine/ui/material.h"

namespace Ludra {

namespace {

int Id(const char* name) { return engine::Shader::PropertyToID(name); }

engine::Color Grey(float v) { return {v, v, v, 1}; }

// Shaders by name, found once per process (the character shaders are the engine's built-ins).
std::shared_ptr<engine::Shader> ShaderByName(const std::string& name) {
  // The cache holds weak references and so keeps no shader alive. An expired entry, or one whose
  // lookup gave null, is searched for again at the next request.
  static std::map<std::string, std::weak_ptr<engine::Shader>> cache;
  if (auto s = cache[name].lock()) return s;
  auto s = engine::Shader::Find(name);
  cache[name] = s;
  return s;
}

}  // namespace

int Character3dShaderControllerView::MainColorPropertyId() { return Id("_MainColor"); }
int Character3dShaderControllerView::LineColorPropertyId() { return Id("_LineColor"); }
int Character3dShaderControllerView::LineWidthPropertyId() { return Id("_LineWidth"); }
int Character3dShaderControllerView::RimColorPropertyId() { return Id("_RimColor"); }
int Character3dShaderControllerView::RimIntensityPropertyId() { return Id("_RimIntensity"); }
int Character3dShaderControllerView::MinPropertyId() { return Id("_Min"); }
int Character3dShaderControllerView::MaxPropertyId() { return Id("_Max"); }
int Character3dShaderControllerView::RimColor2PropertyId() { return Id("_RimColor2"); }
int Character3dShaderControllerView::RimIntensity2PropertyId() { return Id("_RimIntensity2"); }
int Character3dShaderControllerView::Min2PropertyId() { return Id("_Min2"); }
int Character3dShaderControllerView::Max2PropertyId() { return Id("_Max2"); }
int Character3dShaderControllerView::AlphaLevelPropertyId() { return Id("_AlphaLevel"); }
int Character3dShaderControllerView::WhiteLevelPropertyId() { return Id("_WhiteLevel"); }
int Character3dShaderControllerView::FieldAmbientColorPropertyId() { return Id("_FieldAmbientColor"); }

// The order matters: the block is cleared first, the animator is disabled before the normal set is
// written, and the initial clip plays last because it enables the animator again. With such a
// clip, the normal set reaches the renderers only after the clip has ended.
void Character3dShaderControllerView::Initialize(engine::Animator* animator,
                                                 const std::vector<engine::SkinnedMeshRenderer*>& renderers) {
  _materialPropertyBlock.Clear();
  _hasPropertyBlock = true;
  _animator = animator;
  if (animator) {
    engine::GameObject* owner = animator->gameObject();
    PlayableApiControllerBase* controller = owner->GetComponent<PlayableApiControllerBase>();
    // A second Initialize on the same animator object finds the controller added by the first one
    // and uses it again instead of stacking another.
    if (!controller) {
      controller = owner->AddComponent<PlayableApiControllerBase>();
      controller->SetFrameCalls(kUpdateCall);  // the plain clip player has nothing but its Update
    }
    controller->Initialize(animator);
    // The listener captures a reference rather than the raw pointer, so an animator destroyed
    // before its clip ends is skipped.
    engine::Ref<engine::Animator> a(animator);
    // A parameter clip's end hands the renderers back to the property block.
    controller->OnEndAnimationListener = [a](AnimationClipRef) {
      if (auto* an = a.get()) an->SetEnabled(false);
    };
    _playableApiController = controller;
  }
  // The list is rebuilt from scratch, so a second model does not inherit the renderers of the
  // first.
  _changePossibleSkinnedMeshRendererList.clear();
  for (engine::SkinnedMeshRenderer* r : renderers)
    if (r && r->gameObject()->name().find(ShadedRendererMarker) != std::string::npos)
      _changePossibleSkinnedMeshRendererList.emplace_back(r);
  if (animator) animator->SetEnabled(false);
  InitSharderParam();
  PlayShaderParamClip(_initializeAnimClip);
}

void Character3dShaderControllerView::ChangeShader(ShaderType type) {
  auto it = Character3dEffectNameTable::ShaderDic().find(type);
  if (it == Character3dEffectNameTable::ShaderDic().end()) return;
  const std::string& name = it->second;
  for (const auto& ref : _changePossibleSkinnedMeshRendererList) {
    engine::SkinnedMeshRenderer* r = ref.get();
    if (!r) continue;
    for (const auto& m : r->sharedMaterials()) {
      // A material whose shader name already contains the wanted name is left alone. The change is
      // made on the shared material, so other users of that material see it too.
      if (!m || m->shader()->name().find(name) != std::string::npos) continue;
      m->SetShader(ShaderByName(name));
    }
  }
}

void Character3dShaderControllerView::SetShaderParam(int propertyId, float value) {
  _materialPropertyBlock.SetFloat(engine::Shader::IdToProperty(propertyId), value);
  // The flag marks the block as waiting, and the frame call must be requested with it, since
  // ApplyPropertyBlock switches both off. Several setters in one frame still lead to one
  // application.
  isSetPropertyBlock = true;
  SetFrameCalls(kLateUpdateCall);
}

void Character3dShaderControllerView::SetShaderParam(int propertyId, const engine::Color& value) {
  _materialPropertyBlock.SetColor(engine::Shader::IdToProperty(propertyId), value);
  isSetPropertyBlock = true;
  SetFrameCalls(kLateUpdateCall);
}

void Character3dShaderControllerView::PlayShaderParamClip(std::shared_ptr<engine::AnimationClip> clip) {
  engine::Animator* animator = _animator.get();
  PlayableApiControllerBase* controller = _playableApiController.get();
  // Without a clip the animator must stay disabled: enabling it with nothing to play would hold
  // the property block back with no clip end to release it.
  if (!animator || !controller || !clip) return;
  animator->SetEnabled(true);
  controller->Play(clip, std::nullopt);
}

void Character3dShaderControllerView::StopShaderParamClip() {
  engine::Animator* animator = _animator.get();
  PlayableApiControllerBase* controller = _playableApiController.get();
  // Nothing happens unless a clip is really running, so a stop without a clip leaves the animator
  // and the waiting block as they are.
  if (!animator || !controller || !animator->enabled() || !controller->IsPlaying()) return;
  controller->Stop();
  animator->SetEnabled(false);
}

// Writes the normal look. It sets the same fourteen properties as PetrifySharderParam, so
// whichever of the two ran last fully replaces the other, while the ambient colour comes from the
// stored field in both.
void Character3dShaderControllerView::InitSharderParam() {
  SetShaderParam(MainColorPropertyId(), engine::Color::white());
  SetShaderParam(LineColorPropertyId(), engine::Color::black());
  SetShaderParam(LineWidthPropertyId(), 0.001f);
  SetShaderParam(RimColorPropertyId(), Grey(0.5f));
  SetShaderParam(RimIntensityPropertyId(), 0.0f);
  SetShaderParam(MinPropertyId(), 0.5f);
  SetShaderParam(MaxPropertyId(), 1.0f);
  SetShaderParam(RimColor2PropertyId(), Grey(0.5f));
  SetShaderParam(RimIntensity2PropertyId(), 0.0f);
  SetShaderParam(Min2PropertyId(), 0.9f);
  SetShaderParam(Max2PropertyId(), 1.0f);
  SetShaderParam(AlphaLevelPropertyId(), 1.0f);
  SetShaderParam(WhiteLevelPropertyId(), 0.0f);
  SetShaderParam(FieldAmbientColorPropertyId(), _fieldAmbientColor);
}

void Character3dShaderControllerView::PetrifySharderParam() {
  SetShaderParam(MainColorPropertyId(), engine::Color::white());
  SetShaderParam(LineColorPropertyId(), engine::Color::black());
  SetShaderParam(LineWidthPropertyId(), 0.001f);
  SetShaderParam(RimColorPropertyId(), Grey(0.390625f));
  SetShaderParam(RimIntensityPropertyId(), 1.0f);
  SetShaderParam(MinPropertyId(), 1.0f);
  SetShaderParam(MaxPropertyId(), 0.5f);
  SetShaderParam(RimColor2PropertyId(), Grey(0.5859375f));
  SetShaderParam(RimIntensity2PropertyId(), 0.7f);
  SetShaderParam(Min2PropertyId(), 0.3f);
  SetShaderParam(Max2PropertyId(), 0.3f);
  SetShaderParam(AlphaLevelPropertyId(), 1.0f);
  SetShaderParam(WhiteLevelPropertyId(), 0.0f);
  SetShaderParam(FieldAmbientColorPropertyId(), _fieldAmbientColor);
}

void Character3dShaderControllerView::SetAmbientColor(const engine::Color& color, bool isImmediate) {
  _fieldAmbientColor = color;
  // Before Initialize the colour is only remembered; InitSharderParam writes it into the block
  // later.
  if (!_hasPropertyBlock) return;
  SetShaderParam(FieldAmbientColorPropertyId(), color);
  // The immediate path hands over the whole block, with any other waiting values, and does not
  // check whether the animator is enabled.
  if (isImmediate) ApplyPropertyBlock();
}

// This goes straight to the renderers and not through the block, so it takes effect at once, even
// while a clip runs.
void Character3dShaderControllerView::SetShadowCastEnabled(bool enabled) {
  for (const auto& ref : _changePossibleSkinnedMeshRendererList)
    if (engine::SkinnedMeshRenderer* r = ref.get())
      r->shadowCastingMode = enabled ? engine::ShadowCastingMode::On : engine::ShadowCastingMode::Off;
}

void Character3dShaderControllerView::ApplyPropertyBlock() {
  for (const auto& ref : _changePossibleSkinnedMeshRendererList)
    if (engine::SkinnedMeshRenderer* r = ref.get()) r->SetPropertyBlock(_materialPropertyBlock);
  isSetPropertyBlock = false;
  SetFrameCalls(0);
}

void Character3dShaderControllerView::LateUpdate() {
  engine::Animator* animator = _animator.get();
  // While the animator is enabled the flag and the frame call both stay set, so the block is tried
  // again every late update until the clip is over.
  if (!animator || !isSetPropertyBlock || animator->enabled()) return;
  ApplyPropertyBlock();
}

// ---- presenter -------------------------------------------------------------------------------

void Character3dShaderControllerPresenter::Initialize(engine::Animator* animator,
                                                      const std::vector<engine::SkinnedMeshRenderer*>& renderers) {
  // A lock set for an earlier model does not carry over to the one now being set up.
  IsNotChange = false;
  if (_view) _view->Initialize(animator, renderers);
}
void Character3dShaderControllerPresenter::ChangeShader(ShaderType type) {
  if (!IsNotChange && _view) _view->ChangeShader(type);
}
void Character3dShaderControllerPresenter::SetShaderParam(int propertyId, float value) {
  if (!IsNotChange && _view) _view->SetShaderParam(propertyId, value);
}
void Character3dShaderControllerPresenter::SetShaderParam(int propertyId, const engine::Color& value) {
  if (!IsNotChange && _view) _view->SetShaderParam(propertyId, value);
}
void Character3dShaderControllerPresenter::PlayShaderParamClip(std::shared_ptr<engine::AnimationClip> clip) {
  if (!IsNotChange && _view) _view->PlayShaderParamClip(std::move(clip));
}
void Character3dShaderControllerPresenter::StopShaderParamClip() {
  if (!IsNotChange && _view) _view->StopShaderParamClip();
}
void Character3dShaderControllerPresenter::InitSharderParam() {
  if (!IsNotChange && _view) _view->InitSharderParam();
}
void Character3dShaderControllerPresenter::PetrifySharderParam() {
  if (!IsNotChange && _view) _view->PetrifySharderParam();
}
void Character3dShaderControllerPresenter::SetAmbientColor(const engine::Color& color, bool isImmediate) {
  // The lock is not checked here, so a locked character still follows the ambient light of its
  // surroundings.
  if (_view) _view->SetAmbientColor(color, isImmediate);
}
void Character3dShaderControllerPresenter::SetShadowCastEnabled(bool enabled) {
  if (_view) _view->SetShadowCastEnabled(enabled);
}

}  // namespace Ludra
