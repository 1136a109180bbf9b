#pragma once
// The character shader's parameters on one loaded model. Parameters are written into one
// property block that the late update applies to the model's shaded renderers, and only while the
// shader-parameter animator is disabled: a parameter clip (played on the geometry root's
// animator) writes the renderers' blocks itself while it runs, and its end disables the animator
// again. The renderers are those whose object name contains `ShadedRendererMarker`.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/characters3d/effects/character3d_effect_const.h"
#include "client/timeline/playable_api_controller_base.h"
#include "client/core/app/mono_base.h"
#include "engine/anim/animator.h"
#include "engine/render/renderers.h"

namespace Ludra {

class Character3dShaderControllerView : public Zel::Common::MonoBase {
 public:
  // The late update hands a set property block to the renderers; it runs only while one waits.
  Character3dShaderControllerView() { SetFrameCalls(0); }
  static constexpr const char* ShadedRendererMarker = "_mesh";
  // The battle background's default ambient colour.
  static constexpr engine::Color DefaultAmbientColor{0.5f, 0.5f, 0.5f, 1};

  static int MainColorPropertyId();
  static int LineColorPropertyId();
  static int LineWidthPropertyId();
  static int RimColorPropertyId();
  static int RimIntensityPropertyId();
  static int MinPropertyId();
  static int MaxPropertyId();
  static int RimColor2PropertyId();
  static int RimIntensity2PropertyId();
  static int Min2PropertyId();
  static int Max2PropertyId();
  static int AlphaLevelPropertyId();
  static int WhiteLevelPropertyId();
  static int FieldAmbientColorPropertyId();

  // Played once by Initialize (set on the template; may be null).
  std::shared_ptr<engine::AnimationClip> _initializeAnimClip;

  void Initialize(engine::Animator* animator, const std::vector<engine::SkinnedMeshRenderer*>& renderers);
  void ChangeShader(ShaderType type);
  void SetShaderParam(int propertyId, float value);
  void SetShaderParam(int propertyId, const engine::Color& value);
  void PlayShaderParamClip(std::shared_ptr<engine::AnimationClip> clip);
  void StopShaderParamClip();
  void InitSharderParam();
  void PetrifySharderParam();
  void SetAmbientColor(const engine::Color& color, bool isImmediate);
  void SetShadowCastEnabled(bool enabled);

  bool IsInitialized() const { return _animator.get() != nullptr; }
  bool IsSetPropertyBlock() const { return isSetPropertyBlock; }
  const engine::MaterialPropertyBlock& PropertyBlock() const { return _materialPropertyBlock; }
  engine::Animator* ShaderAnimator() const { return _animator.get(); }
  const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& Renderers() const {
    return _changePossibleSkinnedMeshRendererList;
  }

  void LateUpdate() override;

 private:
  void ApplyPropertyBlock();

  engine::Color _fieldAmbientColor = DefaultAmbientColor;
  engine::MaterialPropertyBlock _materialPropertyBlock;
  bool _hasPropertyBlock = false;
  engine::Ref<PlayableApiControllerBase> _playableApiController;
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> _changePossibleSkinnedMeshRendererList;
  engine::Ref<engine::Animator> _animator;
  bool isSetPropertyBlock = false;
};

class Character3dShaderControllerPresenter : public Zel::Common::MonoBase {
 public:
  Character3dShaderControllerPresenter() { SetFrameCalls(0); }  // no per-frame work: the view has it
  engine::Ref<Character3dShaderControllerView> _view;
  // While set, every operation but the ambient colour and the shadow casting does nothing.
  bool IsNotChange = false;

  void Initialize(engine::Animator* animator, const std::vector<engine::SkinnedMeshRenderer*>& renderers);
  void ChangeShader(ShaderType type);
  void SetShaderParam(int propertyId, float value);
  void SetShaderParam(int propertyId, const engine::Color& value);
  void PlayShaderParamClip(std::shared_ptr<engine::AnimationClip> clip);
  void StopShaderParamClip();
  void InitSharderParam();
  void PetrifySharderParam();
  void SetAmbientColor(const engine::Color& color, bool isImmediate);
  void SetShadowCastEnabled(bool enabled);
};

}  // namespace Ludra
