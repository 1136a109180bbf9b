#pragma once
// What every effect asset carries on its root: `EffectController` plays, stops, hides, pauses
// and at the end of its life destroys the effect's particle systems, keeps a rotation-locked
// effect at its first world rotation and, on the battle screen only, keeps the effect's world
// scale at its default scale whatever its parent's scale. `EffectShaderController` writes shader
// floats into the property blocks of every renderer of one effect. `ParticleUtility` holds two
// operations on an effect object.
//
// Timing (docs/characters.md): the life check runs in Update, after the frame's delta is added
// to the playing time, so a non-looping effect of duration d played with life deletion is
// destroyed at the end of the first frame whose accumulated time reaches d; `DeleteLoopEffect`
// destroys it at the end of the next frame. Nothing is destroyed before the first play.
#include <memory>
#include <optional>
#include <vector>

#include "client/characters3d/effects/character3d_effect_const.h"
#include "client/core/app/mono_base.h"
#include "engine/anim/animation_clip.h"
#include "engine/math.h"
#include "engine/particles/particles.h"
#include "engine/ui/material.h"
#include "engine/ui/renderer.h"

namespace Ludra {

class EffectController : public Zel::Common::MonoBase {
 public:
  EffectController() { SetFrameCalls(kUpdateCall | kLateUpdateCall); }
  // Set on the asset.
  float _duration = 0;
  bool _isLoop = false;
  engine::Ref<engine::ParticleSystem> _particleSystem;
  engine::Quaternion _initEffectRotation = engine::Quaternion::identity();

  float Duration() const { return _duration; }
  bool IsLoop() const { return _isLoop; }
  // Every particle system under the effect's object (inactive ones too), collected on first use.
  const std::vector<engine::Ref<engine::ParticleSystem>>& AllParticles();

  // Restarts every particle system. `isRotationLock`: absent keeps the rotation as it is, true
  // holds the current world rotation every frame, false turns to `_initEffectRotation`.
  void PlayEffect(bool isLifeDelete, std::optional<bool> isRotationLock = std::nullopt);
  // Immediate: stops and clears the live particles; otherwise they run out.
  void StopEffect(bool isImmediate);
  void HydeEffect();
  void UnhydeEffect();
  void PauseEffect(bool isPause);
  // Destroys the effect at the end of the next frame (looping effects included).
  void DeleteLoopEffect();
  void SetDefaultScale(const engine::Vector3& scale) { _defaultScale = scale; }

  // Read by tests and the describer.
  float PlayingTime() const { return _playingTime; }
  bool IsPlayStart() const { return _isPlayStart; }
  bool IsLifeDelete() const { return _isLifeDelete; }
  const engine::Vector3& DefaultScale() const { return _defaultScale; }
  const std::optional<engine::Quaternion>& RestoreEffectRotation() const { return _restoreEffectRotation; }
  const std::optional<int64_t>& LoopEffectDeletedFrame() const { return _loopEffectDeletedFrame; }

  // True while the current screen is the battle screen (world scales are kept only then).
  static bool IsBattleScreen();

  void Update() override;
  void LateUpdate() override;

 private:
  void ForEachRenderer(bool enabled);

  std::vector<engine::Ref<engine::ParticleSystem>> _allParticles;
  bool _allParticlesCollected = false;
  bool _isLifeDelete = false;
  float _playingTime = 0;
  bool _isPlayStart = false;
  std::optional<engine::Quaternion> _restoreEffectRotation;
  std::optional<int64_t> _loopEffectDeletedFrame;
  engine::Vector3 _defaultScale = engine::Vector3::one();
};

class EffectShaderController : public engine::MonoBehaviour {
 public:
  EffectShaderController() { SetFrameCalls(0); }  // set when asked, never per frame
  Ludra::Spawner Spawner = Ludra::Spawner::Non;

  // Collects every renderer under the object, inactive ones included.
  void Initialize();
  // One float on every collected renderer, through its property block; nothing before Initialize.
  void SetShaderParam(int propertyId, float value);
  bool IsInitialized() const { return _initialized; }
  const std::vector<engine::Ref<engine::Renderer>>& ParticleSystemRenders() const { return _particleSystemRenders; }

 private:
  std::vector<engine::Ref<engine::Renderer>> _particleSystemRenders;
  engine::MaterialPropertyBlock _materialPropertyBlock;
  bool _initialized = false;
};

struct ParticleUtility {
  // `Non` changes nothing; a space without an engine entry is logged and taken as local.
  static void ChangeParticleSystemSimulationSpace(engine::GameObject* effectObj, ParticleSystemSimulationSpace space);
  // Pauses the effect after `stopStartTime` seconds and resumes it `stopTime` seconds later (scaled
  // time). With an animator on the object and a clip, the animator is held too and resumes the
  // clip's state from where it stood. The timers belong to the object: destroying it cancels them.
  static void PauseParticleAnimation(engine::GameObject* effectObj, float stopStartTime, float stopTime,
                                     std::shared_ptr<engine::AnimationClip> clip = nullptr);
};

// Registers the effect components by name for data-described templates ("EffectController",
// "EffectShaderController") and their describers for the object tree dump. Idempotent.
void RegisterCharacter3dEffectTypes();

}  // namespace Ludra
