// The effect components by name for data-described effect templates, and what the object tree
// dump shows of them.
#include "client/characters3d/effects/character3d_effect_view.h"
#include "client/characters3d/effects/effect_controller.h"
#include "client/characters3d/effects/effect_pool_manager.h"
#include "client/core/util/string_format.h"
#include "engine/component_describer.h"
#include "engine/component_types.h"

namespace Ludra {

namespace {

using Zel::Common::StringFormatUtility;

// An effect asset's controller as a document gives it: the root particle system by node path and
// the rotation a play without a lock turns to, in Euler degrees.
struct EffectControllerFields {
  float _duration = 0;
  bool _isLoop = false;
  engine::Ref<engine::ParticleSystem> _particleSystem;
  engine::Vector3 _initEffectRotation = engine::Vector3::zero();
  ENGINE_RECORD(EffectControllerFields, _duration, _isLoop, _particleSystem, _initEffectRotation)

  void ApplyTo(EffectController& c) const {
    c._duration = _duration;
    c._isLoop = _isLoop;
    c._particleSystem = _particleSystem;
    c._initEffectRotation = engine::Quaternion::Euler(_initEffectRotation);
  }
};

const char* SpawnerName(Spawner s) {
  switch (s) {
    case Spawner::Non: return "Non";
    case Spawner::Player: return "Player";
    case Spawner::Enemy: return "Enemy";
    case Spawner::Field: return "Field";
  }
  return "?";
}

template <class List>
size_t Alive(const List& list) {
  size_t n = 0;
  for (const auto& s : list)
    if (s->EffectObj) ++n;
  return n;
}

}  // namespace

void RegisterCharacter3dEffectTypes() {
  engine::ComponentTypes::Register<EffectController, EffectControllerFields>("EffectController");
  engine::ComponentTypes::Register<EffectShaderController>(
      "EffectShaderController", engine::Fields(engine::Field("Spawner", &EffectShaderController::Spawner)));

  // EffectController(t=0.42/1.50 loop=false lifeDelete=true)
  engine::RegisterComponentDescriber<EffectController>([](const EffectController& c) {
    if (!c.IsPlayStart())
      return StringFormatUtility::Fmt("EffectController(idle duration={0:F2} loop={1})", {c.Duration(), c.IsLoop()});
    return StringFormatUtility::Fmt("EffectController(t={0:F2}/{1:F2} loop={2} lifeDelete={3})",
                                    {c.PlayingTime(), c.Duration(), c.IsLoop(), c.IsLifeDelete()});
  });
  // EffectShaderController(spawner=Player renderers=2)
  engine::RegisterComponentDescriber<EffectShaderController>([](const EffectShaderController& c) {
    return StringFormatUtility::Fmt("EffectShaderController(spawner={0} renderers={1})",
                                    {SpawnerName(c.Spawner), static_cast<int32_t>(c.ParticleSystemRenders().size())});
  });
  // Character3dEffectView(effects=2 charge=Blitz/2 builtIn=3)
  engine::RegisterComponentDescriber<Character3dEffectView>([](const Character3dEffectView& v) {
    return StringFormatUtility::Fmt(
        "Character3dEffectView(effects={0} charge={1}/{2} builtIn={3})",
        {static_cast<int32_t>(Alive(v.PlayingEffectStatusList())), ElementChargeKindName(v.CurrentChargeKind()),
         v.CurrentChargeLevel(), static_cast<int32_t>(v.BuiltInParticles().size())});
  });
  // EffectPoolManager(pooled=3 ready=2): instances that still exist, and those of them inactive.
  engine::RegisterComponentDescriber<EffectPoolManager>([](const EffectPoolManager& p) {
    int32_t pooled = 0, ready = 0;
    for (const auto& [key, instance] : p.EffectObjPoolList()) {
      if (!instance) continue;
      ++pooled;
      if (!instance->activeSelf()) ++ready;
    }
    return StringFormatUtility::Fmt("EffectPoolManager(pooled={0} ready={1})", {pooled, ready});
  });
}

}  // namespace Ludra
