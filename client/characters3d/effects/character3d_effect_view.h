#pragma once
// The effects of one 3D character: keyed effects (attack, skill, Overdrive, home-screen, victory)
// at the character's attach points, hit effects, the looping element-charge effects of a charging
// unit and the particle systems built into the model. The view lists the effects it played so
// that offsets, rotation locks and grey-out parameters reach them every frame and so that all of
// them can be stopped or destroyed together; the presenter forwards to it and runs the view's
// step sequences on itself.
//
// Loads ask the effect pool first and then the resource layer, owned by the view's object. A
// missing asset is logged and the play ends without playing or listing anything; a missing
// attach point ends it silently. Listed effects stay listed until DeleteAllEffect or
// DeleteEffect, also after their life end destroyed them (entries whose object is gone are
// passed over everywhere).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/characters3d/effects/character3d_effect_const.h"
#include "client/characters3d/effects/effect_controller.h"
#include "client/core/app/mono_base.h"
#include "engine/particles/particles.h"
#include "engine/steps.h"
#include "engine/ui/material.h"

namespace Ludra {

// What the effects need of a loaded model's parts: the parts object (effects take its layer),
// the model root (its particle systems are the built-in ones) and the attach point of each
// emission point (null when the model has none). The 3D character view fills it from its parts.
struct Character3dEffectParts {
  engine::Ref<engine::GameObject> PartsObject;
  engine::Ref<engine::Transform> Root;
  std::function<engine::Transform*(EmissionPoint)> GetParts;
};

// One effect instance on the character.
struct PlayingEffectStatus {
  PlayingEffectStatus(engine::GameObject* effectObj, bool isRotateLock, const engine::Vector3& positionOffset,
                      const engine::Vector3& rotateOffset, const engine::Vector3& scaleOffset);
  PlayingEffectStatus(engine::GameObject* effectObj, const Character3dEffectSetting::EffectOption& option)
      : PlayingEffectStatus(effectObj, option.IsRotateLock, option.EffectPositionOffset, option.EffectRotateOffset,
                            option.EffectScaleOffset) {}

  engine::Ref<engine::GameObject> EffectObj;
  bool IsRotateLock = false;
  engine::Vector3 EffectPositionOffset;
  engine::Vector3 EffectRotateOffset;  // Euler degrees
  engine::Vector3 EffectScaleOffset = engine::Vector3::one();
  engine::Quaternion _restoreEffectRotation = engine::Quaternion::identity();
  engine::Vector3 _restoreEffectScale = engine::Vector3::one();
  engine::Ref<Ludra::EffectController> EffectController;

  // World position += position offset, Euler angles += rotate offset, local scale = the scale at
  // creation × scale offset. Nothing without an object.
  void AddOffset();
  // Back to the parent's world position and the first world rotation, then AddOffset.
  void RestoreInitRotate();

 private:
  // The locked world rotation (first rotation turned by the rotate offset), kept while neither
  // changes so the Euler round trip is not redone every frame.
  engine::Quaternion _lockedRotation = engine::Quaternion::identity();
  engine::Quaternion _lockedRotationFrom = engine::Quaternion::identity();
  engine::Vector3 _lockedRotationOffset;
  bool _lockedRotationValid = false;
  // The local rotation that holds the locked one under the parent's world rotation it was made for.
  engine::Quaternion _lockedLocalRotation = engine::Quaternion::identity();
  engine::Quaternion _lockedParentRotation = engine::Quaternion::identity();
  bool _lockedLocalRotationValid = false;
};
using PlayingEffectStatusPtr = std::shared_ptr<PlayingEffectStatus>;

// The UV-scroll state of one built-in particle system's renderer.
struct ParticleShaderProperty {
  explicit ParticleShaderProperty(engine::Renderer* renderer);
  engine::Ref<engine::Renderer> _renderer;
  bool _hasUVScroll = false;
  bool _hasUVScroll4DistTex = false;
  float _uVScrollSpeedU = 0;
  float _uVScrollSpeedV = 0;
  float _uVScrollSpeedU4DistTex = 0;
  float _uVScrollSpeedV4DistTex = 0;

  // Material properties (docs/characters.md): the two switches and the four speeds.
  static constexpr const char* kUVScroll = "_UVScroll";
  static constexpr const char* kUVScroll4DistTex = "_UVScroll4DistTex";
  static constexpr const char* kUVScrollSpeedU = "_UVScrollSpeedU";
  static constexpr const char* kUVScrollSpeedV = "_UVScrollSpeedV";
  static constexpr const char* kUVScrollSpeedU4DistTex = "_UVScrollSpeedU4DistTex";
  static constexpr const char* kUVScrollSpeedV4DistTex = "_UVScrollSpeedV4DistTex";
};

class Character3dEffectView : public Zel::Common::MonoBase {
 public:
  Character3dEffectView() { SetFrameCalls(kLateUpdateCall); }
  using ChargeKind = SkillEnum::ElementChargeKind;
  using EffectControllerCallback = std::function<void(Ludra::EffectController*)>;

  void Initialize(const Character3dEffectParts& parts);

  // Loads an effect under `parent` and hands its controller to `onEnd` (once; null when the asset
  // or its controller is missing). Nothing is played or listed.
  engine::Steps CreateEffectEnumerator(EffectType type, int32_t id, int32_t variation, engine::Transform* parent,
                                       EffectControllerCallback onEnd);
  engine::Steps CreateEffectEnumerator(Character3dEffectKey key, engine::Transform* parent, EffectControllerCallback onEnd);
  engine::Steps PlayEmissionEffectEnumerator(EffectType type, int32_t id, int32_t variation, EmissionPoint point,
                                             Character3dEffectSetting::EffectOption option);
  engine::Steps PlayHitEffectEnumerator(int32_t attackTimelineNumber, bool isCritical, EmissionPoint point,
                                        ParticleSystemSimulationSpace space, std::optional<bool> isRotationLock);
  engine::Steps PlayChargeEffectEnumerator(ChargeKind kind, int32_t level);
  // The countered effect's key and option, or none when the kind or level has no entry.
  static std::optional<EffectIdAndVariation> ChargeCounteredEffect(ChargeKind kind, int32_t level) {
    return Character3dChargeEffectTable::GetChargeCounteredEffec(kind, level);
  }

  void SuspendChargeEffec();
  void ResumeChargeEffec();
  void DeleteChargeEffect();
  void StopAllEffect();
  // Destroys the listed effects; with `withChargeEffect` the charge effects too.
  void DeleteAllEffect(bool withChargeEffect = false);
  void DeleteEffect(const PlayingEffectStatusPtr& status);

  void PlayBuiltInParticle();
  void StopBuiltInParticle();
  void StopAndNotLoopClearBuiltInParticle();
  void PauseBuildInParticle();
  void ClearBuiltInParticle();
  void BuiltInParticleEnable(bool enabled);
  void SetBuiltinParticleShaderParameter(int propertyId, float value);

  const std::vector<engine::Ref<EffectShaderController>>& EffectShaderControllers() const { return _effectShaderControllers; }
  const std::vector<PlayingEffectStatusPtr>& PlayingEffectStatusList() const { return _playingEffectStatusList; }
  const std::vector<PlayingEffectStatusPtr>& ChargeEffectInfos() const { return _chargeEffectInfos; }
  const std::vector<engine::Ref<engine::ParticleSystem>>& BuiltInParticles() const { return _builtInParticles; }
  const std::map<engine::ParticleSystem*, ParticleShaderProperty>& ParticlePropertyMap() const { return _particlePropertyMap; }
  ChargeKind CurrentChargeKind() const { return _currentChargeKind; }
  int32_t CurrentChargeLevel() const { return _currentChargeLevel; }

  // Locked effects follow their attach point's position but keep their first world rotation.
  void RestorePlayingEffectInitRotate();
  void LateUpdate() override;
  void OnDestroy() override;

  static constexpr const char* kMissingEffectFormat = "アニメーションルートが存在しないエフェクトです EffectAssetKey:{0}";
  static constexpr const char* kMissingControllerFormat = "エフェクト制御コンポーネントが見つかりませんでした Effect:{0}{1}";

 private:
  // Pool first, then the resource layer; `onLoaded(instance, world scale of its source)`, with a
  // null instance and scale 1 when the asset is missing.
  void LoadEffectAsset(const std::string& key, engine::Transform* parent,
                       std::function<void(engine::GameObject*, engine::Vector3)> onLoaded);
  engine::Transform* AttachPoint(EmissionPoint point) const;
  int PartsLayer() const;
  // Takes the effect's shader controller or adds one and lists it. A new one gets the spawner and
  // is initialised; for a keyed effect the asset's own one is too (charge effects keep theirs).
  void ListShaderController(engine::GameObject* effect, Ludra::Spawner spawner, bool keyedEffect);

  std::vector<PlayingEffectStatusPtr> _playingEffectStatusList;
  std::vector<PlayingEffectStatusPtr> _chargeEffectInfos;
  std::vector<engine::Ref<EffectShaderController>> _effectShaderControllers;
  std::vector<engine::Ref<engine::ParticleSystem>> _builtInParticles;
  std::vector<engine::Ref<engine::Renderer>> _builtInParticleRenderers;
  engine::MaterialPropertyBlock _materialPropertyBlock;
  engine::MaterialPropertyBlock _particleMaterialPropertyBlock;
  std::map<engine::ParticleSystem*, ParticleShaderProperty> _particlePropertyMap;
  Character3dEffectParts _character3dParts;
  ChargeKind _currentChargeKind = ChargeKind::None;
  int32_t _currentChargeLevel = 0;
};

class Character3dEffectPresenter : public Zel::Common::MonoBase {
 public:
  Character3dEffectPresenter() { SetFrameCalls(0); }  // the view keeps the effects each frame
  using ChargeKind = SkillEnum::ElementChargeKind;

  engine::Ref<Character3dEffectView> _view;

  void Initialize(const Character3dEffectParts& parts);
  engine::Steps CreateEffectEnumerator(EffectType type, int32_t id, int32_t variation, engine::Transform* parent,
                                       Character3dEffectView::EffectControllerCallback onEnd);
  engine::Steps CreateEffectEnumerator(Character3dEffectKey key, engine::Transform* parent,
                                       Character3dEffectView::EffectControllerCallback onEnd);
  // Start the view's sequences on the presenter.
  void PlayEmissionEffect(EffectType type, int32_t id, int32_t variation, EmissionPoint point,
                          Character3dEffectSetting::EffectOption option);
  void PlayHitEffect(int32_t attackTimelineNumber, bool isCritical, EmissionPoint point, ParticleSystemSimulationSpace space,
                     std::optional<bool> isRotationLock = std::nullopt);
  void PlayChargeEffect(ChargeKind kind, int32_t level);
  // The countered effect at `Body`, rotation-locked, as a `Skill` effect; nothing without an entry.
  void PlayChargeCounteredEffect(ChargeKind kind, int32_t level);
  void SuspendChargeEffec();
  void ResumeChargeEffec();
  void DeleteChargeEffect();
  void StopAllEffect();
  void DeleteAllEffect();
  void DeleteEffect(const PlayingEffectStatusPtr& status);
  void PlayBuiltInParticle();
  void StopBuiltInParticle();
  void StopAndNotLoopClearBuiltInParticle();
  void PauseBuiltInParticle();
  void ClearBuiltInParticle();
  void BuiltInParticleEnable(bool enabled);
};

}  // namespace Ludra
