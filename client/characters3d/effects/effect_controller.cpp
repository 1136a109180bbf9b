/*
 * Playing an effect restarts its particle systems and sets the state that the frame calls read:
 * Update counts the time and decides when the object is destroyed, and LateUpdate writes rotation
 * and scale. Playing, stopping, hiding and pausing share one list of particle systems, gathered on
 * first use. Shader values take a separate route, through renderers that must be collected by an
 * explicit call before the first write. Timed pauses run as a coroutine on a helper component,
 * which goes through the controller when the object has one and straight to the particle systems
 * otherwise.
 */
#include "client/characters3d/effects/effect_controller.h"

#include "client/core/log/debug_log.h"
#include "client/core/util/string_format.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace Ludra {

using Zel::Common::DebugLog;

// ---- EffectController -----------------------------------------------------------------------

const std::vector<engine::Ref<engine::ParticleSystem>>& EffectController::AllParticles() {
  // The flag, not an empty list, marks the search as done, so an effect without particle systems
  // is searched only once. Systems added after the first call are not picked up.
  if (!_allParticlesCollected) {
    _allParticlesCollected = true;
    for (engine::ParticleSystem* p : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
      _allParticles.emplace_back(p);
  }
  return _allParticles;
}

void EffectController::PlayEffect(bool isLifeDelete, std::optional<bool> isRotationLock) {
  engine::ParticleSystem* root = _particleSystem.get();
  // Leaves before `_isPlayStart` is set, so Update stays idle for an effect that has never had a
  // root system to play.
  if (!root) return;
  if (!isRotationLock) {
    _restoreEffectRotation.reset();
  } else if (*isRotationLock) {
    // Taken at the moment of play; LateUpdate writes it back each frame.
    _restoreEffectRotation = root->transform()->rotation();
  } else {
    // An older lock has to go, or LateUpdate would undo the rotation set on the next line.
    _restoreEffectRotation.reset();
    root->transform()->SetRotation(_initEffectRotation);
  }
  for (const auto& p : AllParticles()) {
    if (!p) continue;
    // Simulating zero seconds with a restart rewinds the system, and Play then runs it from its
    // start.
    p->Simulate(0, true, true);
    p->Play(true);
  }
  _playingTime = 0;
  _isLifeDelete = isLifeDelete;
  _isPlayStart = true;
}

// The play state is left alone, so a non-looping effect played with life deletion is still
// destroyed when its duration is reached.
void EffectController::StopEffect(bool isImmediate) {
  if (!_particleSystem) return;
  for (const auto& p : AllParticles()) {
    if (!p) continue;
    p->Stop(true, isImmediate ? engine::ParticleSystemStopBehavior::StopEmittingAndClear
                              : engine::ParticleSystemStopBehavior::StopEmitting);
  }
}

// Only drawing is switched. Simulation and playing time go on, so an effect shown again appears at
// the point it has reached meanwhile.
void EffectController::ForEachRenderer(bool enabled) {
  if (!_particleSystem) return;
  for (const auto& p : AllParticles()) {
    if (!p) continue;
    if (auto* r = p->GetComponent<engine::ParticleSystemRenderer>()) r->SetEnabled(enabled);
  }
}

void EffectController::HydeEffect() { ForEachRenderer(false); }
void EffectController::UnhydeEffect() { ForEachRenderer(true); }

// Resuming calls Play without the rewind of PlayEffect, so the systems continue from where they
// stood. Update keeps adding to the playing time during a pause.
void EffectController::PauseEffect(bool isPause) {
  for (const auto& p : AllParticles()) {
    if (!p) continue;
    if (isPause)
      p->Pause(true);
    else
      p->Play(true);
  }
}

void EffectController::DeleteLoopEffect() { _loopEffectDeletedFrame = engine::Time::frameCount() + 1; }

bool EffectController::IsBattleScreen() {
  return LudraTransitionScreenManager::Exist() &&
         LudraTransitionScreenManager::Instance()->CurrentScreenName() == ScreenName::InGameScreen;
}

void EffectController::Update() {
  if (!_isPlayStart) return;
  _playingTime += engine::Time::deltaTime();
  // `>=` also catches a frame that was passed without an Update: a request made in frame 100
  // stores 101 and still works if the next Update comes in frame 105.
  if (_loopEffectDeletedFrame && engine::Time::frameCount() >= *_loopEffectDeletedFrame) {
    engine::Object::Destroy(gameObject());
    return;
  }
  if (!_isLoop && _isLifeDelete && _playingTime >= _duration) engine::Object::Destroy(gameObject());
}

void EffectController::LateUpdate() {
  // Comes before the screen check, so a rotation lock holds on every screen.
  if (_restoreEffectRotation && _particleSystem) _particleSystem->transform()->SetRotation(*_restoreEffectRotation);
  if (!IsBattleScreen()) return;
  engine::Transform* t = transform();
  engine::Vector3 world = t->lossyScale();
  if (world.magnitude() <= 0) return;
  engine::Vector3 local = t->localScale();
  // Local divided by world leaves the inverse of the parents' scale. Under a parent scaled by 2,
  // local 1 and world 2 give 0.5, so the world scale becomes 1; the next frame computes 0.5 / 1
  // and stays at 0.5.
  t->SetLocalScale(
      {local.x / world.x * _defaultScale.x, local.y / world.y * _defaultScale.y, local.z / world.z * _defaultScale.z});
}

// ---- EffectShaderController -----------------------------------------------------------------

void EffectShaderController::Initialize() {
  // A repeated call rebuilds the list instead of adding the same renderers twice.
  _particleSystemRenders.clear();
  for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true))
    _particleSystemRenders.emplace_back(r);
  _materialPropertyBlock = engine::MaterialPropertyBlock();
  _initialized = true;
}

void EffectShaderController::SetShaderParam(int propertyId, float value) {
  if (!_initialized) return;
  const std::string& name = engine::Shader::IdToProperty(propertyId);
  for (const auto& r : _particleSystemRenders) {
    if (!r) continue;
    // Reading the renderer's own block first keeps its other properties when the block is written
    // back.
    r->GetPropertyBlock(_materialPropertyBlock);
    _materialPropertyBlock.SetFloat(name, value);
    r->SetPropertyBlock(_materialPropertyBlock);
  }
}

// ---- ParticleUtility ------------------------------------------------------------------------

void ParticleUtility::ChangeParticleSystemSimulationSpace(engine::GameObject* effectObj, ParticleSystemSimulationSpace space) {
  if (space == ParticleSystemSimulationSpace::Non || !effectObj) return;
  const auto& dic = Character3dEffectConst::ParticleSystemSimulationSpaceDic();
  engine::ParticleSystemSimulationSpace engineSpace = engine::ParticleSystemSimulationSpace::Local;
  if (auto it = dic.find(space); it != dic.end()) {
    engineSpace = it->second;
  } else {
    DebugLog::LogError(
        Zel::Common::StringFormatUtility::Fmt("ParticleUtility: simulation space {0} has no engine space; {1} simulates locally",
                                              {static_cast<int32_t>(space), effectObj->name()}));
  }
  for (engine::ParticleSystem* p : effectObj->GetComponentsInChildren<engine::ParticleSystem>(true))
    p->main.simulationSpace = engineSpace;
}

namespace {

// The pause timers of one effect object: a behaviour on it, so that they end with it.
class ParticlePauseTimer : public engine::MonoBehaviour {
 public:
  // The clip is taken by value, so the coroutine keeps it alive across both waits.
  engine::Steps Run(float stopStartTime, float stopTime, std::shared_ptr<engine::AnimationClip> clip) {
    co_yield engine::WaitForSeconds{stopStartTime};
    engine::GameObject* go = gameObject();
    auto* controller = go->GetComponent<EffectController>();
    auto* animator = go->GetComponent<engine::Animator>();
    float normalizedTime = 0;
    if (controller) {
      controller->PauseEffect(true);
    } else {
      for (engine::ParticleSystem* p : go->GetComponentsInChildren<engine::ParticleSystem>(true)) p->Pause(true);
    }
    if (animator && clip) {
      animator->SetEnabled(false);
      normalizedTime = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    }
    co_yield engine::WaitForSeconds{stopTime};
    if (controller) {
      controller->PauseEffect(false);
    } else {
      for (engine::ParticleSystem* p : go->GetComponentsInChildren<engine::ParticleSystem>(true)) p->Play(true);
    }
    if (animator && clip) {
      animator->SetEnabled(true);
      // Looks the state up by the clip's name on layer 0, so the two names must match.
      animator->Play(clip->name(), 0, normalizedTime);
    }
  }
};

}  // namespace

void ParticleUtility::PauseParticleAnimation(engine::GameObject* effectObj, float stopStartTime, float stopTime,
                                             std::shared_ptr<engine::AnimationClip> clip) {
  if (!effectObj) return;
  // Each call gets its own timer, so a second call doesn't replace a pause that is already
  // waiting.
  auto* timer = effectObj->AddComponent<ParticlePauseTimer>();
  timer->StartCoroutine(timer->Run(stopStartTime, stopTime, std::move(clip)));
}

}  // namespace Ludra
